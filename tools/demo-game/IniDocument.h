// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace demogame {

// An INI file as written by hand on Windows: sections in the order added,
// keys in the order added, CR LF line ends, a blank line between sections.
class IniDocument {
public:
    enum class Encoding { Ascii, Windows1252, Utf8 };

    // Starts a new section; later keys go into it.
    IniDocument& section(const QString& name);
    IniDocument& key(const QString& name, const QString& value);
    IniDocument& key(const QString& name, int value);
    IniDocument& comment(const QString& text);

    // Every character must be representable; the generator aborts otherwise,
    // so a typo can never slip into the fixture as a '?'.
    QByteArray bytes(Encoding encoding) const;

private:
    std::vector<QString> lines_;
};

} // namespace demogame
