// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/IniFile.h"

#include "CodePageSettingGuard.h"
#include "core/FileCodePages.h"
#include "core/FileIo.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <optional>
#include <utility>

using namespace mte;
using mte::test::readBytes;
using mte::test::TempDir;
using mte::test::writeBytes;

namespace {

// Blanks, comments, duplicates, broken headers and a key before any section.
const QByteArray Sample = "Orphan=1\r\n"
                          "[Main]\r\n"
                          "  X = 250 \r\n"
                          "x=second\r\n"
                          "; Y=commented\r\n"
                          "# Z=commented\r\n"
                          "no equals sign\r\n"
                          "=nameless\r\n"
                          "Text=a=b\r\n"
                          "Tab\t=\tvalue with  inner  blanks\t\r\n"
                          "[Main\r\n"
                          "AfterBroken=still Main\r\n"
                          "\r\n"
                          "[ Spaced Name ] ; comment\r\n"
                          "Key=spaced\r\n"
                          "[MAIN]\r\n"
                          "X=duplicate section\r\n"
                          "W=duplicate section\r\n"
                          "[Empty]\r\n"
                          "[]\r\n"
                          "K=odd\r\n";

} // namespace

// Looks up keys in Sample, whose odd lines each stand for one rule. A default that no line
// contains tells a miss apart from an empty value.
TEST(IniFile, ReadFollowsTheProfileSemantics)
{
    const TempDir dir;
    const QString file = dir.write("theme.ini", Sample);
    // For X in Main the line "  X = 250 " comes first and gives "250", so "x=second" is never
    // reached. W stands only in the later [MAIN], which is not searched, and Orphan stands before
    // any header, so both give the default.
    const struct {
        const char* section;
        QString key;
        const char* expected;
    } cases[] = {
        { "Main", "X", "250" }, // first key, trimmed
        { "main", " x ", "250" }, // names without regard to case, trimmed
        { "Main", "Text", "a=b" }, // after the first "="
        { "Main", "tab", "value with  inner  blanks" },
        { "Main", "Y", "default" },
        { "Main", "; Y", "default" },
        { "Main", "no equals sign", "default" },
        { "Main", "", "default" },
        { "Main", "AfterBroken", "still Main" }, // "[Main" opens nothing
        { "Main", "W", "default" }, // only the first matching section counts
        { "Spaced Name", "key", "spaced" },
        { "Orphan", "Orphan", "default" },
        { "Missing", "X", "default" },
        { "", "K", "odd" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(readIni(c.section, c.key, "default", file), QString::fromLatin1(c.expected))
            << c.section << " / " << c.key.toStdString();
    // A file that cannot be read behaves like one without the key.
    EXPECT_EQ(readIni("Main", "X", "default", dir.file("missing.ini")), "default");
    EXPECT_EQ(readIni("Main", "X", "default", dir.path()), "default"); // a folder
}

TEST(IniFile, KeyNamesComeWholeAndInFileOrder)
{
    const TempDir dir;
    const QString file = dir.write("theme.ini", Sample);
    // Both X and x are listed although a read finds only the first. Comments, the line without an
    // equals sign and "=nameless" give no name, and W is absent because it stands in the second
    // section of that name.
    const struct {
        const char* section;
        QStringList names;
    } cases[] = {
        { "Main", { "X", "x", "Text", "Tab", "AfterBroken" } }, // only the first matching section
        { " main ", { "X", "x", "Text", "Tab", "AfterBroken" } },
        { "Spaced Name", { "Key" } },
        { "", { "K" } },
        { "Empty", {} },
        { "Missing", {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(profileKeyNames(c.section, file), c.names) << c.section;
    EXPECT_TRUE(profileKeyNames("Main", dir.file("missing.ini")).isEmpty());
    EXPECT_TRUE(profileKeyNames("Main", dir.path()).isEmpty());

    // Names of far more than 32000 characters in all, and one holding a NUL:
    // nothing is cut, nothing split.
    QByteArray many = "[Long]\r\n";
    QStringList expected;
    // Each name is its number followed by 400 letters, which makes the names distinct. In all that
    // is 80000 letters and 490 digits.
    for (int i = 0; i < 200; ++i) {
        const QByteArray name = QByteArray::number(i) + QByteArray(400, 'n');
        many += name + "=" + QByteArray::number(i) + "\r\n";
        expected << QString::fromLatin1(name);
    }
    // The length of 7 counts the NUL and the line ending; without it the literal would end after
    // "a".
    many += QByteArray("a\0b=1\r\n", 7);
    expected << QString::fromLatin1("a\0b", 3);
    EXPECT_EQ(profileKeyNames("Long", dir.write("long.ini", many)), expected);
}

// The size counts a closing NUL, as a C buffer would, so a size of n leaves room for n - 1
// characters.
TEST(IniFile, ResultIsCutToSizeLessOne)
{
    const TempDir dir;
    const QString value(300, u'v');
    const QString file = dir.write("a.ini", "[A]\nLong=" + value.toLatin1() + "\nK1=1\nK2=2\n");
    // 256 leaves 255 of the 300 characters.
    EXPECT_EQ(readIni("A", "Long", "", file, 256), value.left(255));
    EXPECT_EQ(readIni("A", "Long", "", file, 32000), value);
    EXPECT_EQ(readIni("A", "Long", "", file, 1), "");
    // Size 0 has no room even for the NUL and must give an empty text, not a length of -1.
    EXPECT_EQ(readIni("A", "Long", "", file, 0), "");
    // The default is cut in the same way as a value from the file: 4 leaves three characters.
    EXPECT_EQ(readIni("A", "Missing", "abcdef", file, 4), "abc");
}

// Runs a table of edits and compares the whole file each time, so a byte changed anywhere else
// fails too.
TEST(IniFile, WritesChangeOnlyTheirOwnLine)
{
    // Each case in "\n" notation, run with every line ending in place of "\n".
    const struct {
        // In "  x = 1 ; old" everything after the blank behind the equals sign is the value, so
        // the "; old" goes with it while the blanks in front stay. A new key goes after the last
        // line of the section that is not blank, before the empty lines that separate it from the
        // next header.
        const char* before;
        const char* section;
        const char* key;
        // No value removes the key with its line; an empty text keeps the key with nothing after
        // the equals sign.
        std::optional<QString> value;
        // Where the last line has no ending, a key added to that section leaves the file without
        // one: "[A]", "x=1" becomes "[A]", "x=1", "z=3" with nothing after the 3. A new section
        // does end with one.
        const char* after;
    } cases[] = {
        { "[A]\n  x = 1 ; old\ny=2\n", "A", "x", "5", "[A]\n  x = 5\ny=2\n" },
        // The blanks around the value stay.
        { "[Textures]\nButton         = [main]button.jpg\n", "Textures", "Button", "[main]buttonf.jpg",
            "[Textures]\nButton         = [main]buttonf.jpg\n" },
        { "[A]\nx=  1\t \n", "A", "x", "two", "[A]\nx=  two\t \n" },
        { "[A]\nx =  \n", "A", "x", "v", "[A]\nx =  v\n" },
        { "[a]\nX=1\n", "A", "x", "two  words", "[a]\nX=two  words\n" },
        { "[A]\nx=1\n", "A", "x", "", "[A]\nx=\n" },
        { "[A]\nx=1\n\n[B]\ny=2\n", "A", "z", "3", "[A]\nx=1\nz=3\n\n[B]\ny=2\n" },
        { "[A]\nx=1\n\n; B\n[B]\n", "A", "z", "3", "[A]\nx=1\n\n; B\nz=3\n[B]\n" }, // a comment is no blank
        { "[A]\nx=1\n; note\n\n", "A", "z", "3", "[A]\nx=1\n; note\nz=3\n\n" },
        { "[A]\n", "A", "z", "3", "[A]\nz=3\n" },
        { "[A]\nx=1\n", "B", "k", "v", "[A]\nx=1\n[B]\nk=v\n" },
        { "[A]\nx=1", "B", "k", "v", "[A]\nx=1\n[B]\nk=v\n" },
        { "[A]\nx=1", "A", "z", "3", "[A]\nx=1\nz=3" },
        { "[A]\nx=1\ny=2\n", "A", "x", std::nullopt, "[A]\ny=2\n" },
        { "[A]\nx=1\ny=2", "A", "Y", std::nullopt, "[A]\nx=1" }, // the ending it was added with goes too
        { "[A]\nx=1\n\ny=2", "A", "Y", std::nullopt, "[A]\nx=1\n\n" }, // a blank line keeps its ending
        { "[A]\nx=1\n", "A", "z", std::nullopt, "[A]\nx=1\n" },
        { "[A]\nx=1\n", "B", "x", std::nullopt, "[A]\nx=1\n" },
        { "[A]\nx=1\nx=2\n[A]\nx=3\n", "A", "x", "9", "[A]\nx=9\nx=2\n[A]\nx=3\n" },
        { "[A]\nx=1\n[A]\ny=3\n", "A", "y", "9", "[A]\nx=1\ny=9\n[A]\ny=3\n" },
        { "\t[ A ]  ; c\n\tk\t=\t1\n", "a", "K", "2", "\t[ A ]  ; c\n\tk\t=\t2\n" },
    };
    const TempDir dir;
    // A carriage return alone counts as a line ending as well.
    for (const char* eol : { "\r\n", "\n", "\r" }) {
        // Applied to both the text before and the text expected, so an ending of another kind
        // slipped in by the write shows up.
        const auto withEol = [&](const char* text) { return QByteArray(text).replace("\n", eol); };
        for (const auto& c : cases) {
            // The same path is written anew for each case, so the file a case starts from never
            // carries an earlier edit.
            const QString file = dir.write("case.ini", withEol(c.before));
            const WriteResult result = writeIni(c.section, c.key, c.value, file);
            EXPECT_TRUE(result) << result.error.toStdString();
            // The line ending is printed in hex, such as 0d0a, because the characters themselves
            // would break up the message.
            EXPECT_EQ(readBytes(file), withEol(c.after))
                << QByteArray(eol).toHex().constData() << ": " << c.before << " / " << c.key;
            // After a removal the read has to fall back to its default.
            EXPECT_EQ(readIni(c.section, c.key, "<none>", file), c.value.value_or("<none>")) << c.before;
        }
    }
}

// Removing a key must undo all that adding it did, including a line ending put behind the old last
// line.
TEST(IniFile, AddingAKeyAndRemovingItGivesBackTheSameBytes)
{
    // In the first file adding the key has to end the line "Button = [main]button.jpg" first, and
    // the removal must take that ending out again. The byte order mark has to stay in front, and
    // "Text" must not be taken for the start of "Textures".
    const struct {
        const char* section;
        QByteArray bytes;
    } files[] = {
        { "Textures", "[Skin]\r\nName=Blue\r\n[Textures]\r\nButton = [main]button.jpg" }, // no last ending
        { "Textures", "[Skin]\r\nName=Blue\r\n[Textures]\r\nButton = [main]button.jpg\r\n" },
        { "Textures", "[Textures]\r\nButton=b.jpg\r\n\r\n  \r\n[Next]\r\nK=1" },
        { "Textures", "\xEF\xBB\xBF[Textures]\nButton=b.jpg" },
        { "Textures", "[Textures]\rButton=b.jpg\r" },
        { "Textures", "[Textures]" },
        { "Text", "[Text]\r\nA=1\r\n[Textures]\r\nB=2" },
    };
    const TempDir dir;
    for (const auto& f : files) {
        const QString file = dir.write("Blue.ini", f.bytes);
        // An empty text is a value, so this adds the line "NewKey=".
        ASSERT_TRUE(writeIni(f.section, "NewKey", "", file));
        // Without this check a write that did nothing at all would pass the round trip.
        ASSERT_NE(readBytes(file), f.bytes);
        ASSERT_TRUE(writeIni(f.section, "NewKey", std::nullopt, file));
        EXPECT_EQ(readBytes(file), f.bytes) << f.bytes.toStdString();
    }
}

TEST(IniFile, MissingFilesAreCreatedOnlyToHoldAValue)
{
    const TempDir dir;
    const QString file = dir.file("config.ini");
    // Removing a key from a missing file succeeds, since there is nothing to remove, and must not
    // leave an empty file behind.
    ASSERT_TRUE(writeIni("Setup", "EXEDirectory", std::nullopt, file));
    EXPECT_FALSE(QFileInfo::exists(file));
    ASSERT_TRUE(writeIni("Setup", "EXEDirectory", "/games/melodrex/", file));
    EXPECT_EQ(readBytes(file), "[Setup]\r\nEXEDirectory=/games/melodrex/\r\n");
    // A file without any line ending gets CR LF, as a new one does.
    ASSERT_TRUE(writeIni("A", "k", "v", dir.write("empty.ini", "")));
    EXPECT_EQ(readBytes(dir.file("empty.ini")), "[A]\r\nk=v\r\n");
    ASSERT_TRUE(writeIni("A", "k", "v", dir.write("one.ini", "[A]")));
    // The line ending goes between the header and the key; the end of the file stays without one,
    // as before.
    EXPECT_EQ(readBytes(dir.file("one.ini")), "[A]\r\nk=v");
    // Folders that do not exist are not created for the file.
    EXPECT_FALSE(writeIni("Setup", "K", "v", dir.file("no/such/folder.ini")));
}

// Each file is read, given a second key and read again. Comparing the raw bytes shows the encoding
// that was used, which reading back alone would not.
TEST(IniFile, EachFileIsReadAndWrittenInItsEncoding)
{
    const TempDir dir;
    const struct {
        const char* name; // in the game folder
        QByteArray before;
        QString read; // the value of A
        QString typed; // written as B
        QByteArray written; // the bytes of B
    } cases[] = {
        // Plain ASCII is the code page's (Windows-1252 by default), as the game reads it.
        { "Languages/English.ini", "[Text]\r\nA=Sing\r\n", "Sing", QStringLiteral("Caf\u00E9 \u20AC"),
            "Caf\xE9 \x80" },
        { "Themes/latin.ini", "[Text]\r\nA=Caf\xE9\r\n", QStringLiteral("Caf\u00E9"),
            QStringLiteral("\u0153"), "\x9C" },
        { "Languages/Polish.ini", "[Text]\r\nA=\x9Cpiewaj\r\n", QStringLiteral("\u015Bpiewaj"),
            QStringLiteral("\u0141\u00F3d\u017A"), "\xA3\xF3\x64\x9F" },
        { "Languages/Polish.ini", "[Text]\r\nA=Sing\r\n", "Sing", QStringLiteral("\u015B"), "\x9C" },
        { "Languages/russian.INI", "[Text]\r\nA=\xCF\xE5\xF1\xED\xFF\r\n",
            QStringLiteral("\u041F\u0435\u0441\u043D\u044F"), QStringLiteral("\u0416"), "\xC6" },
        { "Languages/Greek.ini", "[Text]\r\nA=\xD9\r\n", QStringLiteral("\u03A9"), QStringLiteral("\u03B4"),
            "\xE4" },
        { "Languages/Turkish.ini", "[Text]\r\nA=\xDE\r\n", QStringLiteral("\u015E"), QStringLiteral("\u0131"),
            "\xFD" },
        // UTF-8 shows itself and stays so, in a code page's language file too.
        { "Languages/Polish.ini", "[Text]\r\nA=\xC5\x9B\r\n", QStringLiteral("\u015B"),
            QStringLiteral("\u0141"), "\xC5\x81" },
        { "Themes/bom.ini", "\xEF\xBB\xBF[Text]\r\nA=Sing\r\n", "Sing", QStringLiteral("\u015B"),
            "\xC5\x9B" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.write(c.name, c.before);
        EXPECT_EQ(readIni("Text", "A", "", file), c.read);
        const WriteResult result = writeIni("Text", "B", c.typed, file);
        ASSERT_TRUE(result) << result.error.toStdString();
        // The old bytes must come first and unchanged, so adding a key may not convert the rest of
        // the file.
        EXPECT_EQ(readBytes(file), c.before + "B=" + c.written + "\r\n");
        EXPECT_EQ(readIni("Text", "B", "", file), c.typed);
        // So is its working copy.
        const QString copy = dir.write(QString::fromLatin1(c.name) + ".tmp", c.before);
        // The file name decides the code page even with ".tmp" behind it.
        EXPECT_EQ(readIni("Text", "A", "", copy), c.read);
    }
    // A new file is in its code page too.
    ASSERT_TRUE(writeIni("Text", "A", QStringLiteral("\u015B"), dir.file("Languages/Czech.ini")));
    // The name alone decides here, since there are no bytes to go by. The Languages folder exists
    // already from the cases above.
    EXPECT_EQ(readBytes(dir.file("Languages/Czech.ini")), "[Text]\r\nA=\x9C\r\n");
}

TEST(IniFile, WhatTheFilesEncodingCannotHoldIsRefused)
{
    const TempDir dir;
    // The byte E9 followed by a line break is not valid UTF-8, so this file can only be read
    // through its code page.
    const QString english = dir.write("Languages/English.ini", "[Text]\r\nA=Caf\xE9\r\n");
    const QByteArray kept = readBytes(english);
    for (const auto& [section, key] : { std::pair { "Text", "\u0151" }, std::pair { "\u0151", "K" } }) {
        const WriteResult result = writeIni(QString::fromUtf8(section), QString::fromUtf8(key), "x", english);
        EXPECT_FALSE(result);
        EXPECT_TRUE(result.error.contains("Windows-1252")) << result.error.toStdString();
    }
    const WriteResult refused = writeIni("Text", "A", QStringLiteral("\u015Bpiewaj"), english);
    EXPECT_FALSE(refused);
    // The message names the one character that does not fit, not the whole value.
    EXPECT_EQ(refused.error,
        QStringLiteral("the character '\u015B' cannot be stored in this file's encoding (Windows-1252)"));

    // Code page bytes that happen to form UTF-8 would make the file read as
    // UTF-8: "\u00C3\u00A9" is C3 A9 in Windows-1252, "\u00E9" in UTF-8.
    const QString ascii = dir.write("Languages/German.ini", "[Text]\r\nA=1\r\n");
    const WriteResult switched = writeIni("Text", "A", QStringLiteral("\u00C3\u00A9"), ascii);
    EXPECT_FALSE(switched);
    // Both characters exist in Windows-1252, so the check on single characters lets them pass.
    // What is refused is the effect on a file that was plain ASCII until then.
    EXPECT_EQ(switched.error, QStringLiteral("the change would make this Windows-1252 file read as UTF-8"));
    EXPECT_EQ(readBytes(ascii), "[Text]\r\nA=1\r\n");
    // All three refusals on this file must have left it alone.
    EXPECT_EQ(readBytes(english), kept);
}

// Some byte values stand for no character in a code page. They still have to survive an edit of
// another line, and a read followed by a write.
TEST(IniFile, BytesKeepTheirValueThroughReadsAndWrites)
{
    // Bytes each code page leaves undefined, and bytes outside ASCII.
    const struct {
        // The name selects the code page, so each row holds bytes that are odd for its own: 81,
        // 8D, 8F, 90 and 9D have no character in Windows-1252, while E9 does.
        const char* name;
        QByteArray odd;
    } cases[] = {
        { "Languages/English.ini", "\x81\x8D\x8F\x90\x9D\xE9" },
        { "Languages/Polish.ini", "\x81\x83\x88\x90\x98\x9C" },
        { "Languages/Russian.ini", "\x98\xFF" },
        { "Languages/Greek.ini", "\xAA\xD2\xFF\x81" },
        { "Languages/Turkish.ini", "\x8E\x9E\xFD" },
    };
    const TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray before = "[Text]\r\nOdd=" + c.odd + "\r\nOther=1\r\n";
        const QString file = dir.write(c.name, before);
        // Changes the other key first, so the odd bytes only have to be carried along.
        ASSERT_TRUE(writeIni("Text", "Other", "2", file));
        EXPECT_EQ(readBytes(file), "[Text]\r\nOdd=" + c.odd + "\r\nOther=2\r\n");
        // The value read and written back is the same bytes.
        const QString odd = readIni("Text", "Odd", "", file);
        // One character for each byte: none is dropped or merged, which a decoder that skips
        // undefined bytes would do.
        EXPECT_EQ(odd.size(), c.odd.size());
        ASSERT_TRUE(writeIni("Text", "Odd", odd, file));
        // Writes the text under a new key too, so the bytes must come from encoding it and not
        // from the line already there.
        ASSERT_TRUE(writeIni("Text", "Copy", odd, file));
        EXPECT_EQ(readBytes(file), "[Text]\r\nOdd=" + c.odd + "\r\nOther=2\r\nCopy=" + c.odd + "\r\n");
    }
}

TEST(IniFile, ACodePageSettingIsSeenAtTheNextRead)
{
    const test::CodePageSettingGuard guard;
    const TempDir dir;
    const QString theme = dir.write("Themes/Aurora.ini", "[Text]\r\nA=\x9C\r\n");
    const QString polish = dir.write("Languages/Polish.ini", "[Text]\r\nA=\x9C\r\n");
    EXPECT_EQ(readIni("Text", "A", "", theme), QStringLiteral("\u0153"));
    for (const auto& [name, expected] :
        { std::pair { "windows-1250", u"\u015B" }, std::pair { "windows-1251", u"\u045A" } }) {
        const IniReadScope scope; // a setting changed within a drawing pass counts at once too
        // Read once inside the scope before the setting changes, so that a text kept from this
        // read would be caught by the next one.
        EXPECT_EQ(readIni("Text", "A", "", theme), QStringLiteral("\u0153"));
        // The result is used without a check, so the names in the loop have to be ones that
        // fromName knows.
        setCodePageSetting({ *CodePage::fromName(QString::fromLatin1(name)), QString() });
        EXPECT_EQ(readIni("Text", "A", "", theme), QString::fromUtf16(expected)) << name;
        EXPECT_EQ(readIni("Text", "A", "", polish), QStringLiteral("\u015B")); // its name says its code page
        setCodePageSetting({});
    }
}

TEST(IniFile, RefusesNamesAndValuesThatWouldBreakTheFile)
{
    // Each of these would be read back as something else. A line break starts a new line, "=" in a
    // key moves the point where the value begins, "[", ";" or "#" in front turns the key into a
    // header or a comment, and "]" closes a section name early. A key of blanks alone is trimmed
    // to nothing.
    const struct {
        const char* section;
        QString key;
        QString value;
    } cases[] = {
        { "A", "k", "two\nlines" },
        { "A", "k", "two\rlines" },
        { "A", "", "v" },
        { "A", "   ", "v" },
        { "A", "a=b", "v" },
        { "A", "[k", "v" },
        { "A", ";k", "v" },
        { "A", "#k", "v" },
        { "A", "k\nj", "v" },
        { "A", QString::fromLatin1("k\0j", 3), "v" },
        { "A]B", "k", "v" },
        { "A\nB", "k", "v" },
        { "A\rB", "k", "v" },
    };
    const TempDir dir;
    const QByteArray before = "[A]\r\nk=1\r\n";
    const QString file = dir.write("a.ini", before);
    for (const auto& c : cases) {
        const WriteResult result = writeIni(c.section, c.key, c.value, file);
        EXPECT_FALSE(result) << c.section << " / " << c.key.toStdString();
        // A refusal has to carry a reason.
        EXPECT_FALSE(result.error.isEmpty());
    }
    // All cases share one file and none may touch it, so a single comparison at the end covers
    // them.
    EXPECT_EQ(readBytes(file), before);
}

// Reads a file again after each way it can change: written in place, by writeIni, removed, and
// replaced by another file. No answer may come from an earlier read.
TEST(IniFile, ChangesOnDiskAreSeenAtTheNextRead)
{
    const TempDir dir;
    const QString file = dir.write("a.ini", "[A]\nk=1\n");
    EXPECT_EQ(readIni("A", "k", "", file), "1");
    // Neither the size nor the file's time can be relied on to show this change.
    writeBytes(file, "[A]\nk=2\n"); // in place, same size, within the same clock tick
    EXPECT_EQ(readIni("A", "k", "", file), "2");
    ASSERT_TRUE(writeIni("A", "k", "3", file));
    EXPECT_EQ(readIni("A", "k", "", file), "3");
    // A file that is gone gives the default, not the last value seen.
    QFile::remove(file);
    EXPECT_EQ(readIni("A", "k", "gone", file), "gone");

    // Two files read by turns never mix, and a file replaced by rename is seen.
    const QString other = dir.write("b.ini", "[A]\nk=b\n");
    const QString next = dir.write("c.ini", "[A]\nk=c\n");
    writeBytes(file, "[A]\nk=a\n");
    // Going back and forth makes each read follow one of the other file, where a text kept for the
    // wrong path would show.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(readIni("A", "k", "", file), "a");
        EXPECT_EQ(readIni("A", "k", "", other), "b");
    }
    // QFile::rename does not replace an existing file, so the old one has to go first.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::rename(next, file));
    // The same path now leads to a file written before the last read and of the same size.
    EXPECT_EQ(readIni("A", "k", "", file), "c");
}

TEST(IniFile, FailedWriteReportsAndKeepsTheFile)
{
    const TempDir dir;
    const QByteArray before = "[A]\r\nk=1\r\n";
    const QString file = dir.write("a.ini", before);
    setWriteFaultHook([](const QString&, const QByteArray&) { return false; });
    const WriteResult result = writeIni("A", "k", "2", file);
    // Taken away before the checks, since the hook is shared and would make the writes of later
    // tests fail.
    setWriteFaultHook(nullptr);
    EXPECT_FALSE(result);
    EXPECT_EQ(readBytes(file), before);
    // The read must give the value on disk, not the one that could not be saved.
    EXPECT_EQ(readIni("A", "k", "", file), "1");
}

TEST(IniFile, HostileBytesNeitherCrashNorSpreadIntoTheWrite)
{
    QByteArray noise;
    // 7919 is odd, so 256 steps in a row reach each byte value once, and 4096 steps reach each one
    // 16 times. The first byte is 13, a carriage return.
    for (int i = 0; i < 4096; ++i)
        noise.append(char((i * 7919 + 13) % 256));
    // Puts headers that are empty or never closed behind the noise, and then a line with more than
    // a million characters.
    const QByteArray before
        = "[A]\r\n" + noise + "\r\n[\r\n[]\r\n[B\r\nk=\0v\r\n" + QByteArray(1 << 20, 'x') + "\r\n";
    const TempDir dir;
    const QString file = dir.write("noise.ini", before);
    // Looking for a section that is not there makes the read go through the whole file.
    EXPECT_EQ(readIni("Missing", "k", "d", file), "d");
    (void)profileKeyNames("A", file);
    // No section C exists, so header and key go to the very end. The content already ends with a
    // line break and needs no other in front.
    ASSERT_TRUE(writeIni("C", "k", "v", file));
    // The noise has to come through a read and a write byte for byte, with only the new lines
    // behind it.
    EXPECT_EQ(readBytes(file), before + "[C]\r\nk=v\r\n");
    EXPECT_EQ(readIni("C", "k", "", file), "v");
}
