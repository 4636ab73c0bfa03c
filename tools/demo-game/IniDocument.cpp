// SPDX-License-Identifier: GPL-3.0-or-later
#include "IniDocument.h"

#include "core/TextFile.h"

#include <cstdio>
#include <cstdlib>

namespace demogame {
namespace {

// Collects INI lines as text and encodes them only when bytes() is called, so one document can be
// output in several encodings. The building methods append to one shared list of lines, which
// makes call order the file order, and return the document for chaining. A line that cannot be
// encoded ends the process with status 1, so callers get no partial result.
[[noreturn]] void fail(const QString& line)
{
    std::fprintf(stderr, "make-demo-game: cannot encode line: %s\n", qPrintable(line));
    std::exit(1);
}

QByteArray encode(const QString& line, IniDocument::Encoding encoding)
{
    switch (encoding) {
    case IniDocument::Encoding::Ascii:
        for (const QChar c : line)
            if (c.unicode() >= 0x80)
                fail(line);
        // Exact here, since the loop has rejected everything from 0x80 up.
        return line.toLatin1();
    case IniDocument::Encoding::Windows1252:
        if (const std::optional<QByteArray> bytes
            = mte::encodeText(line, { mte::TextForm::CodePage, mte::CodePage() }))
            return *bytes;
        fail(line);
    case IniDocument::Encoding::Utf8:
        return line.toUtf8();
    }
    fail(line);
}

} // namespace

IniDocument& IniDocument::section(const QString& name)
{
    // Skipped for an empty document, so the output does not begin with a blank line.
    if (!lines_.empty())
        lines_.emplace_back();
    lines_.push_back(QLatin1Char('[') + name + QLatin1Char(']'));
    return *this;
}

IniDocument& IniDocument::key(const QString& name, const QString& value)
{
    lines_.push_back(name + QLatin1Char('=') + value);
    return *this;
}

IniDocument& IniDocument::key(const QString& name, int value)
{
    return key(name, QString::number(value));
}

IniDocument& IniDocument::comment(const QString& text)
{
    lines_.push_back(QLatin1Char(';') + text);
    return *this;
}

QByteArray IniDocument::bytes(Encoding encoding) const
{
    QByteArray out;
    for (const QString& line : lines_) {
        out += encode(line, encoding);
        out += "\r\n";
    }
    return out;
}

} // namespace demogame
