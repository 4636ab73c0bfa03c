#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream(stdout) << "usage: melodrex-theme-edit COMMAND [OPTIONS]\n";
    return 0;
}
