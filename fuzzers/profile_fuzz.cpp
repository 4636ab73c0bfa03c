// SPDX-License-Identifier: GPL-3.0-or-later
// The profile reader and writer. Input: section NUL key NUL value NUL file.
// A value starting with DEL (0x7F) removes the key instead.
// Invariants: nothing crashes; a refused write leaves the file as it was; a
// write's value reads back; every line the write did not touch is kept byte
// for byte, and every other key reads as before; the parsed form the write
// patched is the written file parsed anew.

#include "FuzzSupport.h"
#include "core/FileCodePages.h"
#include "core/IniFile.h"
#include "core/ParsedProfile.h"
#include "core/TextFile.h"

#include <QHash>
#include <QStringList>
#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

using namespace mte;
using namespace mte::fuzz;

constexpr int Unlimited = INT_MAX;
const QString Missing = QStringLiteral("\x01missing");

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f';
}

QString trimmed(const QString& text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && isBlank(text.at(from)))
        ++from;
    while (to > from && isBlank(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}

struct RawLine {
    QByteArray content;
    QByteArray ending;
};

std::vector<RawLine> rawLines(const QByteArray& bytes)
{
    std::vector<RawLine> lines;
    qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        qsizetype next = end;
        if (next < bytes.size())
            next += bytes[next] == '\r' && next + 1 < bytes.size() && bytes[next + 1] == '\n' ? 2 : 1;
        lines.push_back({ bytes.mid(start, end - start), bytes.mid(end, next - end) });
        start = next;
    }
    return lines;
}

// One write changes one line, or adds at most a header and a key; the old
// last line may gain the ending it lacked, and when the last line is
// removed, the new last line may lose its ending.
void checkUntouchedLines(const QByteArray& before, const QByteArray& after)
{
    const std::vector<RawLine> oldLines = rawLines(before), newLines = rawLines(after);
    const bool removed = newLines.size() < oldLines.size();
    const auto same = [&](std::size_t o, std::size_t n) {
        const RawLine& a = oldLines[o];
        const RawLine& b = newLines[n];
        const bool lastWithoutEnding = o + 1 == oldLines.size() && a.ending.isEmpty();
        const bool endingTaken = removed && n + 1 == newLines.size() && b.ending.isEmpty();
        return a.content == b.content && (a.ending == b.ending || lastWithoutEnding || endingTaken);
    };
    std::size_t prefix = 0;
    while (prefix < oldLines.size() && prefix < newLines.size() && same(prefix, prefix))
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < oldLines.size() - prefix && suffix < newLines.size() - prefix
        && same(oldLines.size() - 1 - suffix, newLines.size() - 1 - suffix))
        ++suffix;
    check(oldLines.size() - prefix - suffix <= 1, "the write changed more than one line");
    check(newLines.size() - prefix - suffix <= 2, "the write added more than two lines");
    check(
        before.startsWith("\xEF\xBB\xBF") == after.startsWith("\xEF\xBB\xBF"), "the byte-order mark changed");
}

// Section names as the reader sees them: trimmed lines "[" ... "]".
QStringList sectionNames(const QString& file, const QByteArray& bytes)
{
    QStringList names;
    for (const QString& line : splitLines(decodeText(bytes, detectEncoding(bytes, encodingRuleOf(file))))) {
        const QString bare = trimmed(line);
        const qsizetype close = bare.indexOf(u']');
        if (bare.startsWith(u'[') && close > 0)
            names << trimmed(bare.mid(1, close - 1));
    }
    return names;
}

struct Lookup {
    QString section;
    QString key;
    QString value;
};

// Every key readable by name, up to a bound that keeps one run quick.
std::vector<Lookup> readableKeys(const QString& file, const QByteArray& bytes)
{
    constexpr std::size_t Bound = 64;
    std::vector<Lookup> keys;
    QHash<QString, bool> seen;
    for (const QString& section : sectionNames(file, bytes)) {
        if (keys.size() >= Bound)
            break;
        if (seen.contains(section.toCaseFolded()))
            continue;
        seen.insert(section.toCaseFolded(), true);
        for (const QString& key : profileKeyNames(section, file)) {
            if (keys.size() >= Bound)
                break;
            keys.push_back({ section, key, readIni(section, key, Missing, file, Unlimited) });
        }
    }
    return keys;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    QByteArray content;
    const auto fields = splitFields<3>(input, content);
    const QString section = QString::fromUtf8(fields[0]);
    const QString key = QString::fromUtf8(fields[1]);
    const std::optional<QString> value
        = fields[2].startsWith('\x7f') ? std::nullopt : std::optional<QString>(QString::fromUtf8(fields[2]));

    const QString file = scratchDir() + QStringLiteral("/profile.ini");
    writeFile(file, content);

    // Reading alone must hold up against anything.
    readIni(section, key, QString(), file, int(size % 300));
    (void)profileKeyNames(section, file);
    const std::vector<Lookup> before = readableKeys(file, content);

    const WriteResult result = writeIni(section, key, value, file);
    const QByteArray after = readFile(file);
    if (!result.ok) {
        check(after == content, "a refused write changed the file");
        return 0;
    }
    checkUntouchedLines(content, after);
    if (const auto patched = readProfile(file))
        check(*patched == *ParsedProfile::parse(after, encodingRuleOf(file)),
            "the patched parsed form differs from the file parsed anew");

    const QString writtenSection = trimmed(section).toCaseFolded();
    const QString writtenKey = trimmed(key).toCaseFolded();
    if (value)
        check(readIni(section, key, Missing, file, Unlimited) == trimmed(*value),
            "the value does not read back");
    for (const Lookup& old : before) {
        // A name taken from the key list may hold blanks that a lookup trims.
        if (trimmed(old.section).toCaseFolded() == writtenSection
            && trimmed(old.key).toCaseFolded() == writtenKey)
            continue;
        const QString now = readIni(old.section, old.key, Missing, file, Unlimited);
        if (now != old.value) {
            qWarning("[%s] %s: %s -> %s (wrote [%s] %s)", qPrintable(old.section), qPrintable(old.key),
                qPrintable(old.value), qPrintable(now), qPrintable(writtenSection), qPrintable(writtenKey));
            fail("another key changed");
        }
    }
    return 0;
}
