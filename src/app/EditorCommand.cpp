#include "Commands.h"

#include <QTextStream>

int RunEditor(int&, char**, const QStringList&)
{
    QTextStream(stdout) << "The editor's windows are not built yet; see --help.\n";
    return 0;
}
