// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "preview/GameSource.h"
#include "support/TestFiles.h"

#include <QByteArray>
#include <QString>

namespace mte::test {

// A small game folder: one theme with one skin, and the languages asked for.
class SmallGame {
public:
    // Sets up theme and skin only. No language file is chosen until language() is called.
    SmallGame()
    {
        // The game directory ends in a slash, while the skin directory does not.
        source_.gameDirectory = dir_.path() + QLatin1Char('/');
        source_.themeFile = dir_.write(QStringLiteral("Themes/T.ini"), "[Theme]\n");
        source_.skinDirectory = dir_.path() + QStringLiteral("/Skins/T");
        source_.skinFile = dir_.write(QStringLiteral("Skins/T/S.ini"), "[Skin]\nName=Sky\n");
        source_.skinColorName = QStringLiteral("Blue");
    }

    const GameSource& source() const { return source_; }
    GameSource& source() { return source_; }
    QString write(const QString& name, const QByteArray& bytes) const { return dir_.write(name, bytes); }

    // Writes to the same theme path on repeated calls, so a loop can give each case its own theme.
    void theme(const QByteArray& text) { writeBytes(source_.themeFile, text); }
    // Languages/<name>.ini, made the open language.
    void language(const QString& name, const QByteArray& text)
    {
        source_.languageFile = dir_.write(QStringLiteral("Languages/") + name + QStringLiteral(".ini"), text);
    }
    // Leaves the open language as it is, so this file serves only as the fallback.
    void english(const QByteArray& text) { dir_.write(QStringLiteral("Languages/English.ini"), text); }

private:
    // Has to stay alive while source_ is in use, as its paths point in here.
    TempDir dir_;
    GameSource source_;
};

} // namespace mte::test
