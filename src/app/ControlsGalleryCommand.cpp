#include "Commands.h"

#include <QTextStream>

int RunControlsGallery(const QStringList&)
{
    QTextStream(stderr) << "not built yet\n";
    return 2;
}
