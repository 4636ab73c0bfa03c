// The profile reader and writer. Input: section NUL key NUL value NUL file.
// A value starting with DEL (0x7F) removes the key instead.
// Invariants: nothing crashes; a refused write leaves the file as it was; a
// write's value reads back; every line the write did not touch is kept byte
// for byte, and every other key reads as before.

#include "FuzzSupport.h"

#include "core/IniFile.h"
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

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f';
}

QString Trimmed(const QString& text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && IsBlank(text.at(from)))
        ++from;
    while (to > from && IsBlank(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}

struct RawLine {
    QByteArray content;
    QByteArray ending;
};

std::vector<RawLine> RawLines(const QByteArray& bytes)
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
// last line may gain the ending it lacked.
void CheckUntouchedLines(const QByteArray& before, const QByteArray& after)
{
    const std::vector<RawLine> oldLines = RawLines(before), newLines = RawLines(after);
    const auto same = [&](std::size_t o, std::size_t n) {
        const RawLine& a = oldLines[o];
        const RawLine& b = newLines[n];
        const bool lastWithoutEnding = o + 1 == oldLines.size() && a.ending.isEmpty();
        return a.content == b.content && (a.ending == b.ending || lastWithoutEnding);
    };
    std::size_t prefix = 0;
    while (prefix < oldLines.size() && prefix < newLines.size() && same(prefix, prefix))
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < oldLines.size() - prefix && suffix < newLines.size() - prefix
        && same(oldLines.size() - 1 - suffix, newLines.size() - 1 - suffix))
        ++suffix;
    Check(oldLines.size() - prefix - suffix <= 1, "the write changed more than one line");
    Check(newLines.size() - prefix - suffix <= 2, "the write added more than two lines");
    Check(before.startsWith("\xEF\xBB\xBF") == after.startsWith("\xEF\xBB\xBF"), "the byte-order mark changed");
}

// Section names as the reader sees them: trimmed lines "[" ... "]".
QStringList SectionNames(const QByteArray& bytes)
{
    QStringList names;
    for (const QString& line : SplitLines(DecodeText(bytes, DetectEncoding(bytes)))) {
        const QString trimmed = Trimmed(line);
        const qsizetype close = trimmed.indexOf(u']');
        if (trimmed.startsWith(u'[') && close > 0)
            names << Trimmed(trimmed.mid(1, close - 1));
    }
    return names;
}

struct Lookup {
    QString section;
    QString key;
    QString value;
};

// Every key readable by name, up to a bound that keeps one run quick.
std::vector<Lookup> ReadableKeys(const QString& file, const QByteArray& bytes)
{
    constexpr std::size_t Bound = 64;
    std::vector<Lookup> keys;
    QHash<QString, bool> seen;
    for (const QString& section : SectionNames(bytes)) {
        if (keys.size() >= Bound)
            break;
        if (seen.contains(section.toCaseFolded()))
            continue;
        seen.insert(section.toCaseFolded(), true);
        const QString list = ReadIni(section, std::nullopt, QString(), file, Unlimited);
        for (const QString& key : list.split(QChar(0), Qt::SkipEmptyParts)) {
            if (keys.size() >= Bound)
                break;
            keys.push_back({ section, key, ReadIni(section, key, Missing, file, Unlimited) });
        }
    }
    return keys;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    QByteArray content;
    const auto fields = SplitFields<3>(input, content);
    const QString section = QString::fromUtf8(fields[0]);
    const QString key = QString::fromUtf8(fields[1]);
    const std::optional<QString> value
        = fields[2].startsWith('\x7f') ? std::nullopt : std::optional<QString>(QString::fromUtf8(fields[2]));

    const QString file = ScratchDir() + QStringLiteral("/profile.ini");
    WriteFile(file, content);

    // Reading alone must hold up against anything.
    ReadIni(section, key, QString(), file, int(size % 300));
    ReadIni(section, std::nullopt, QString(), file);
    const std::vector<Lookup> before = ReadableKeys(file, content);

    const WriteResult result = WriteIni(section, key, value, file);
    const QByteArray after = ReadFile(file);
    if (!result.ok) {
        Check(after == content, "a refused write changed the file");
        return 0;
    }
    CheckUntouchedLines(content, after);

    const QString writtenSection = Trimmed(section).toCaseFolded();
    const QString writtenKey = Trimmed(key).toCaseFolded();
    if (value)
        Check(ReadIni(section, key, Missing, file, Unlimited) == Trimmed(*value), "the value does not read back");
    for (const Lookup& old : before) {
        // A name taken from the key list may hold blanks that a lookup trims.
        if (Trimmed(old.section).toCaseFolded() == writtenSection && Trimmed(old.key).toCaseFolded() == writtenKey)
            continue;
        const QString now = ReadIni(old.section, old.key, Missing, file, Unlimited);
        if (now != old.value) {
            qWarning("[%s] %s: %s -> %s (wrote [%s] %s)", qPrintable(old.section), qPrintable(old.key), qPrintable(old.value),
                qPrintable(now), qPrintable(writtenSection), qPrintable(writtenKey));
            Fail("another key changed");
        }
    }
    return 0;
}
