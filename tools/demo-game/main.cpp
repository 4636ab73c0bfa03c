// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the demo game folder (themes, skins, textures, languages).
// Usage: make-demo-game <output folder>
#include "AuroraTheme.h"
#include "Languages.h"
#include "PlainTheme.h"
#include "Skins.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Creates the whole demo folder from one command line argument. main() resolves the path, then
// writes the marker file and themes itself through this helper and leaves skins and languages to
// their own functions. Each step reports success as a bool, and the first failure stops the rest.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv); // image format plugins (JPEG) need it
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: make-demo-game <output folder>\n");
        return 2;
    }
    // Made absolute so that the error message shows the full path.
    const QString out = QDir(args.at(1)).absolutePath();
    // mkpath comes first, as it creates the output folder along with Themes. The {} makes Melx.exe
    // an empty file.
    const bool ok = QDir().mkpath(out + u"/Themes"_s) && writeFile(out + u"/Melx.exe"_s, {})
        && writeFile(out + u"/Themes/Aurora.ini"_s, demogame::auroraTheme())
        && writeFile(out + u"/Themes/Plain.ini"_s, demogame::plainTheme()) && demogame::writeSkins(out)
        && demogame::writeLanguages(out);
    // Exit code 1 means a failed write, 2 a wrong call. Files written before the failure are left
    // in place.
    if (!ok) {
        std::fprintf(stderr, "make-demo-game: cannot write into %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
