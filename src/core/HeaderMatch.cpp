// SPDX-License-Identifier: GPL-3.0-or-later
#include "HeaderMatch.h"

#include <algorithm>

namespace mte {

// Tests a line's start against an upper-cased prefix, through Unicode capitals for decoded text or
// byte by byte for ASCII.
bool startsUpperCased(const QString& line, const QString& upperStart)
{
    // Cutting first keeps the cost independent of the line's length: a 5-unit upperStart
    // upper-cases at most 11 units.
    return line.left(2 * upperStart.size() + 1).toUpper().startsWith(upperStart);
}

bool isAsciiText(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

bool startsUpperCasedAscii(QByteArrayView line, const QString& upperStart)
{
    if (line.size() < upperStart.size())
        return false;
    for (qsizetype i = 0; i < upperStart.size(); ++i) {
        char c = line[i];
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (c != upperStart[i].unicode())
            return false;
    }
    return true;
}

} // namespace mte
