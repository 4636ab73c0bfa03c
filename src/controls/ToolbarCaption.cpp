// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ToolbarCaption.h"

#include <QFontMetrics>

namespace mte::controls {

namespace {

// Wraps a caption character by character, measuring each candidate line with the function given;
// the font overload supplies one from QFontMetrics. Anything but an ASCII letter or '_' is
// remembered as a place to cut, and that character opens the next line, where leading blanks are
// trimmed. CR LF pairs are taken out first, so a caption of nothing else gives no lines.
bool isWordCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'_';
}

QString trimmedLeft(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == u' ')
        ++i;
    return s.mid(i);
}

QString trimmedBlanks(const QString& s)
{
    QString out = trimmedLeft(s);
    while (out.endsWith(u' '))
        out.chop(1);
    return out;
}

} // namespace

QStringList wrapCaption(const QString& text, int maxWidth, const TextWidthFunction& textWidth)
{
    QString source = text;
    source.remove(QStringLiteral("\r\n"));
    if (source.isEmpty())
        return {};

    QStringList lines;
    QString current;
    qsizetype breakAt = -1; // latest break candidate within current
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QChar c = source.at(i);
        if (i + 1 < source.size() && textWidth(current + c) >= maxWidth) {
            // At one unit a character and maxWidth 4, "ab cd" is cut at the blank once "ab c"
            // measures 4, giving "ab" and "cd". A candidate at 0 would leave the line empty, so
            // all of current is taken instead.
            const qsizetype cut = breakAt > 0 ? breakAt : current.size();
            lines.append(trimmedBlanks(current.left(cut)));
            current = current.mid(cut);
            breakAt = current.isEmpty() ? -1 : 0;
        }
        current += c;
        if (!isWordCharacter(c))
            breakAt = current.size() - 1;
    }
    lines.append(trimmedLeft(current));
    return lines;
}

QStringList wrapCaption(const QString& text, int maxWidth, const QFont& font)
{
    const QFontMetrics metrics(font);
    return wrapCaption(text, maxWidth, [&metrics](const QString& s) { return metrics.horizontalAdvance(s); });
}

} // namespace mte::controls
