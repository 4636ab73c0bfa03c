// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace mte::test {

TempDir::TempDir()
{
    dir_.setAutoRemove(true);
}

QString TempDir::file(const QString& name) const
{
    return dir_.filePath(name);
}

QString TempDir::write(const QString& name, const QByteArray& bytes) const
{
    const QString path = file(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeBytes(path, bytes);
    return path;
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives the same empty result as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QString demoGameDir()
{
    return QStringLiteral(MTE_DEMO_GAME_DIR);
}

QString copyDemoGame(const QString& dest)
{
    const QDir source(demoGameDir());
    QDirIterator it(source.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = dest + QLatin1Char('/') + source.relativeFilePath(from);
        QDir().mkpath(QFileInfo(to).absolutePath());
        // QFile::copy does not overwrite, so a file already in dest keeps its content.
        QFile::copy(from, to);
    }
    return QDir(dest).absolutePath() + QLatin1Char('/');
}

QMap<QString, QByteArray> snapshotFiles(const QString& dir)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The keys begin with dir as given, so snapshots compare equal only when taken through the
        // same path.
        files.insert(path, readBytes(path));
    }
    return files;
}

} // namespace mte::test
