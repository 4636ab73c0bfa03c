#include "Commands.h"

#include <QTextStream>

int RunListTags(const QStringList&)
{
    QTextStream(stderr) << "not built yet\n";
    return 2;
}
