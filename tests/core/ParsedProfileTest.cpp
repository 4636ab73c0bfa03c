// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ParsedProfile.h"

#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>

using namespace mte;

namespace {

// Checks that a parsed INI file which is changed in place stays the same as one parsed from its
// new bytes. Fixed and random files are changed by random writes or byte replacements, and after
// each accepted change the whole form is compared with a new parse. A refused change must leave
// the form as it was. The random generators have fixed seeds, so the same choices come up on each
// run. A separate test looks up names in different letter cases.
struct StartingFile {
    const char* name;
    QByteArray bytes;
    // Passed again to each new parse of the changed bytes; with another rule the same bytes could
    // be decoded differently and the comparison would mean nothing.
    EncodingRule rule;
};

std::vector<StartingFile> startingFiles()
{
    const EncodingRule codePage {};
    const EncodingRule utf8 { CodePage(), true };
    // In the case with a single non-UTF-8 byte, replacing that value can turn the whole file into
    // valid UTF-8. The untouched "caf\xC3\xA9" may then read differently, so a patch cannot look
    // at the changed line alone.
    return {
        { "empty", QByteArray(), codePage },
        { "CR LF with blanks, comments, duplicates and a broken header",
            "Orphan=1\r\n[Main]\r\n  X = 250 \r\n; Y=c\r\nx=second\r\n\r\n[Main\r\nK=v\r\n\r\n"
            "[ Spaced ] ; c\r\nKey=s\r\n[MAIN]\r\nX=dup\r\n[Empty]\r\n[]\r\nK=odd",
            codePage },
        { "LF and a lone CR, no ending at the end", "[A]\nX=1\rY=2\n[B]\nZ=3", codePage },
        { "lone CRs that a change joins with the LF of an empty line", "[A]\rX=1\rY=2\n\n[B]\rK=1\n\n",
            codePage },
        { "UTF-8 after a byte-order mark", "\xEF\xBB\xBF[Main]\r\nText=Gr\xC3\xBC\xC3\x9F\r\n", utf8 },
        { "code page bytes", "[Main]\r\nText=Gr\xFC\xDF\r\n[Other]\r\nX=1\r\n", codePage },
        { "the only non-UTF-8 byte", "[Main]\r\nText=\xE9\r\nOther=caf\xC3\xA9\r\n", codePage },
        { "plain ASCII read as UTF-8", "[Setup]\r\nEXEDirectory=\r\n", utf8 },
    };
}

// Files of random lines with random endings: every way lines and endings meet.
std::vector<StartingFile> randomFiles()
{
    // The bounds in the loop below are the sizes of these arrays, 10 and 4, and must change with
    // them.
    const char* const pieces[]
        = { "[A]", "[B]", "[Main", "X=1", " Y = 2 ", "K=", "; X=0", "", "  ", "Text=a=b" };
    const char* const endings[] = { "\r\n", "\n", "\r", "" };
    std::vector<StartingFile> files;
    QRandomGenerator random(11);
    for (int n = 0; n < 40; ++n) {
        QByteArray bytes;
        // The empty ending comes last and is within reach just for the final line, when lines is
        // 1; anywhere else it would join two pieces into one line. A count of 0 gives an empty
        // file.
        for (int lines = random.bounded(8); lines > 0; --lines)
            bytes += QByteArray(pieces[random.bounded(10)]) + endings[random.bounded(lines == 1 ? 4 : 3)];
        files.push_back({ "random lines", bytes, EncodingRule {} });
    }
    return files;
}

} // namespace

// Every kind of write, at random, on files of every shape: after each one the
// patched form is exactly the form of its bytes parsed anew.
TEST(ParsedProfile, APatchedFormEqualsTheFileParsedAnew)
{
    // Mixes names the files hold, the same names in other letter cases, names they lack,
    // characters outside ASCII and an empty section name.
    const QStringList sections { "Main", "main", "A", "B", "Spaced", "Empty", "New", "Neu\u00DF", "" };
    const QStringList keys { "X", "x", "Y", "Text", "K", "Key", "Z", "Other", "New\u00E9", "EXEDirectory" };
    const QStringList values { "", "1", " padded ", "a=b", "caf\u00E9", "\u00E9", "Gr\u00FC\u00DF", "\u4E2D",
        "longer value than before" };
    std::vector<StartingFile> files = startingFiles();
    const std::vector<StartingFile> random = randomFiles();
    files.insert(files.end(), random.begin(), random.end());
    for (const StartingFile& start : files) {
        for (quint32 seed = 1; seed <= 20; ++seed) {
            QRandomGenerator random(seed);
            // Parsed once per seed and then kept through all 30 steps, so a small error in one
            // patch can still show up in a later one.
            const std::shared_ptr<ParsedProfile> patched = ParsedProfile::parse(start.bytes, start.rule);
            for (int step = 0; step < 30; ++step) {
                const QString section = sections[random.bounded(int(sections.size()))];
                const QString key = keys[random.bounded(int(keys.size()))];
                // About one write in four passes no value, which removes the key.
                const std::optional<QString> value = random.bounded(4) == 0
                    ? std::nullopt
                    : std::optional<QString>(values[random.bounded(int(values.size()))]);
                const QByteArray before = patched->bytes();
                const ParsedProfile::Change change = patched->write(section, key, value);
                SCOPED_TRACE(testing::Message()
                    << start.name << ", seed " << seed << ", step " << step << ": [" << section.toStdString()
                    << "] " << key.toStdString() << " = " << value.value_or("(removed)").toStdString());
                // Whatever the reason a write reports no change, the bytes must be as before, and
                // the checks further down apply to real changes.
                if (!change.changed) {
                    ASSERT_EQ(patched->bytes(), before);
                    continue;
                }
                ASSERT_TRUE(change.refusal.isEmpty());
                // Compares the complete form and not just the bytes, which would match trivially
                // here as they are the input of the new parse.
                ASSERT_TRUE(*patched == *ParsedProfile::parse(patched->bytes(), start.rule))
                    << patched->bytes().toStdString();
                if (value) {
                    // Blanks around a value are lost on reading, so " padded " comes back as
                    // "padded".
                    EXPECT_EQ(patched->value(section, key), value->trimmed());
                }
            }
        }
    }
}

// Names match when folded alike, whether or not either side is ASCII.
TEST(ParsedProfile, NamesMatchWithoutRegardToCase)
{
    // The names below are UTF-8 and are found under the default rule, so that rule does not rule
    // out reading a file as UTF-8.
    const EncodingRule rule {};
    const std::shared_ptr<ParsedProfile> file = ParsedProfile::parse("[Main]\r\nKey=ascii\r\n\xE2\x84\xAA"
                                                                     "elvin=sign\r\n[Gr\xC3\x96\xC3\x9F"
                                                                     "e]\r\n\xC3\x84=umlaut\r\n",
        rule);
    // "Ke" is there to show that the start of a name is not enough for a match.
    const struct {
        const char* section;
        const char* key;
        std::optional<QString> value;
    } cases[] = {
        { "MAIN", "KEY", "ascii" },
        { "main", "\u212Aey", "ascii" }, // the Kelvin sign folds to k
        { "Main", "kelvin", "sign" },
        { "Main", "KELVIN", "sign" },
        { "GR\u00D6\u00DFE", "\u00E4", "umlaut" },
        { "grösse", "\u00C4", std::nullopt }, // no section: ß folds to itself
        { "Main", "Ke", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(file->value(QString::fromUtf8(c.section), QString::fromUtf8(c.key)), c.value)
            << c.section << " " << c.key;
}

// Undo and redo put back the bytes of a value: patched in when the change
// lies within one key's value, refused with nothing changed otherwise.
TEST(ParsedProfile, AChangeWithinAValueIsPatchedInAndAnyOtherRefused)
{
    // Chosen to upset the structure of a line or the encoding: "\r" ends a line, and a lone "\xE9"
    // is not valid UTF-8 while "\xC3\xA9" is.
    const QByteArray pieces[] = { "", "x", "=", " ", "[", "\xC3\xA9", "\xE9", "\r" };
    std::vector<StartingFile> files = startingFiles();
    const std::vector<StartingFile> random = randomFiles();
    files.insert(files.end(), random.begin(), random.end());
    int patched = 0;
    for (const StartingFile& start : files) {
        const std::shared_ptr<const ParsedProfile> original = ParsedProfile::parse(start.bytes, start.rule);
        QRandomGenerator generator(5);
        for (int round = 0; round < 60; ++round) {
            const qsizetype size = start.bytes.size();
            // The position may equal the size, which appends. The length is at most 3 and stays
            // within the file: with 10 bytes and position 9 it is 0 or 1.
            const qsizetype at = generator.bounded(int(size) + 1);
            const qsizetype length = generator.bounded(int(std::min<qsizetype>(size - at, 3)) + 1);
            const QByteArray inserted = pieces[generator.bounded(8)] + pieces[generator.bounded(8)];
            // A fresh copy each round, so that expected, built from start.bytes, fits it.
            ParsedProfile changed = *original;
            SCOPED_TRACE(testing::Message() << start.name << " at " << at << " length " << length
                                            << " inserted " << inserted.toHex().toStdString());
            QByteArray expected = start.bytes;
            expected.replace(at, length, inserted);
            // Bytes that are not the change made are refused.
            ParsedProfile unchanged = *original;
            // The extra "x" makes the stated result differ from what the replacement gives, so
            // even a change that lies within a value has to be refused.
            EXPECT_FALSE(unchanged.replaceInValue(at, length, inserted, expected + "x"));
            EXPECT_TRUE(unchanged == *original);
            if (!changed.replaceInValue(at, length, inserted, expected)) {
                EXPECT_TRUE(changed == *original);
                continue;
            }
            ++patched;
            ASSERT_EQ(changed.bytes(), expected);
            ASSERT_TRUE(changed == *ParsedProfile::parse(expected, start.rule));
        }
    }
    // Refusals pass the loop as well, so without this count a replaceInValue that refused
    // everything would go unnoticed.
    EXPECT_GT(patched, 50) << "values were changed too";
}
