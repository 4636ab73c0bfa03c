// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestFiles.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace mte::test {

// Points the per-user configuration folder at a fresh temporary one while it
// lives, so a test starts without settings and leaves none to the next.
class UserConfigHome {
public:
    UserConfigHome()
        : old_(qgetenv("XDG_CONFIG_HOME"))
        , had_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.path()));
    }
    ~UserConfigHome()
    {
        if (had_)
            qputenv("XDG_CONFIG_HOME", old_);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    UserConfigHome(const UserConfigHome&) = delete;
    UserConfigHome& operator=(const UserConfigHome&) = delete;

    QString path() const { return dir_.path(); }
    // The editor's config.ini in it.
    QString configFile() const { return dir_.file(ConfigName); }
    // Writes the editor's config.ini, making its folder; returns its path.
    QString writeConfig(const QByteArray& bytes) const { return dir_.write(ConfigName, bytes); }

private:
    static inline const QString ConfigName = QStringLiteral("melodrex-theme-edit/config.ini");
    TempDir dir_;
    QByteArray old_;
    bool had_;
};

} // namespace mte::test
