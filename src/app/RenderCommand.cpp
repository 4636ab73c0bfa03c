#include "Commands.h"

#include <QTextStream>

int RunRender(const QStringList&)
{
    QTextStream(stderr) << "not built yet\n";
    return 2;
}
