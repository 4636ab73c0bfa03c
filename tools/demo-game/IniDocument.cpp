#include "IniDocument.h"

#include <QHash>
#include <cstdio>
#include <cstdlib>

namespace demogame {
namespace {

[[noreturn]] void fail(const QString& line)
{
    std::fprintf(stderr, "make-demo-game: cannot encode line: %s\n", qPrintable(line));
    std::exit(1);
}

// Windows-1252 differs from Latin-1 only in 0x80..0x9F.
QByteArray toWindows1252(const QString& line)
{
    static const QHash<char16_t, char> extras = {
        { u'\u20AC', '\x80' },
        { u'\u201A', '\x82' },
        { u'\u201E', '\x84' },
        { u'\u2026', '\x85' },
        { u'\u2013', '\x96' },
        { u'\u2014', '\x97' },
        { u'\u2018', '\x91' },
        { u'\u2019', '\x92' },
        { u'\u201C', '\x93' },
        { u'\u201D', '\x94' },
        { u'\u2122', '\x99' },
    };
    QByteArray out;
    for (const QChar c : line) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
            out.append(char(u));
        else if (const auto it = extras.constFind(u); it != extras.constEnd())
            out.append(it.value());
        else
            fail(line);
    }
    return out;
}

QByteArray encode(const QString& line, IniDocument::Encoding encoding)
{
    switch (encoding) {
    case IniDocument::Encoding::Ascii:
        for (const QChar c : line)
            if (c.unicode() >= 0x80)
                fail(line);
        return line.toLatin1();
    case IniDocument::Encoding::Windows1252:
        return toWindows1252(line);
    case IniDocument::Encoding::Utf8:
        return line.toUtf8();
    }
    fail(line);
}

} // namespace

IniDocument& IniDocument::section(const QString& name)
{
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
