// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

namespace mte::test {

// A fresh temporary folder for one test, removed when the test ends.
class TempDir {
public:
    TempDir();
    QString path() const { return dir_.path(); }
    // Absolute path of a name inside the folder ("a/b.ini" creates no folders).
    QString file(const QString& name) const;
    // Writes bytes to a name inside the folder, creating sub-folders; returns the path.
    QString write(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir dir_;
};

QByteArray readBytes(const QString& path);
// Every file below dir with its bytes, to show that a run wrote nothing.
QMap<QString, QByteArray> snapshotFiles(const QString& dir);
void writeBytes(const QString& path, const QByteArray& bytes);

// Copies the bundled demo game into dest (a folder that exists) and returns
// dest with a trailing separator, as the editor keeps its game folder.
QString copyDemoGame(const QString& dest);
QString demoGameDir();

} // namespace mte::test
