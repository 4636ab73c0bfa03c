/*
 * Turns a profile file into an outline of its sections and keys with their line numbers, leaving
 * the values out. readProfileOutline goes through the lines once, and firstLineOf gives each name
 * the line of its first copy, from which isRead later tells the copy that counts.
 */
#include "ThemeCheckOutline.h"

#include "TextFile.h"

#include <QHash>

namespace mte {

namespace {

// The profile reader's blanks; wider Unicode spaces are part of a name.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f';
}

QStringView trimBlanks(QStringView text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && isBlank(text[from]))
        ++from;
    while (to > from && isBlank(text[to - 1]))
        --to;
    return text.sliced(from, to - from);
}

// The line of the first copy of a name, recording this one when it is the first.
int firstLineOf(QHash<QString, int>& seen, const QString& name, int line)
{
    const QString folded = name.toCaseFolded();
    const auto it = seen.constFind(folded);
    if (it != seen.cend())
        return *it;
    seen.insert(folded, line);
    return line;
}

} // namespace

// The pointer leads into sections, so it holds only while the outline lives and that list is
// unchanged.
const OutlineSection* ProfileOutline::section(const QString& name) const
{
    const QString folded = name.toCaseFolded();
    for (const OutlineSection& s : sections) {
        if (s.isRead() && s.name.toCaseFolded() == folded)
            return &s;
    }
    return nullptr;
}

std::optional<ProfileOutline> readProfileOutline(const QString& path, QString* error)
{
    const std::optional<QStringList> lines = readTextLines(path, error);
    if (!lines)
        return std::nullopt;

    ProfileOutline outline;
    QHash<QString, int> sectionLines;
    QHash<QString, int> keyLines; // of the section being read
    for (qsizetype index = 0; index < lines->size(); ++index) {
        const int number = int(index) + 1;
        const QStringView line = trimBlanks(lines->at(index));
        if (line.isEmpty() || line.front() == u';' || line.front() == u'#')
            continue;
        if (line.front() == u'[') {
            const qsizetype close = line.indexOf(u']');
            // Keys after a broken header therefore go to the section before it.
            if (close < 0)
                continue; // a broken header opens nothing
            OutlineSection section;
            // Text after the bracket is ignored: "[ Colors ] x" opens "Colors".
            section.name = trimBlanks(line.sliced(1, close - 1)).toString();
            section.line = number;
            section.firstLine = firstLineOf(sectionLines, section.name, number);
            outline.sections.append(section);
            // Keys are counted afresh in each copy of a section, so a key in an unread copy can
            // still say isRead; callers must test the section as well.
            keyLines.clear();
            continue;
        }
        if (outline.sections.isEmpty())
            continue;
        // Only the first "=" splits, so "A=B=C" has the name "A".
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QStringView name = trimBlanks(line.first(equals));
        if (name.isEmpty())
            continue;
        OutlineKey key;
        key.name = name.toString();
        key.line = number;
        key.firstLine = firstLineOf(keyLines, key.name, number);
        outline.sections.last().keys.append(key);
    }
    return outline;
}

} // namespace mte
