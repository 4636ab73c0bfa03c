// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TextFile.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace mte;
using mte::test::TempDir;

namespace {

CodePage page(const char* name)
{
    // An unknown name is reported by EXPECT and not ASSERT, because ASSERT cannot be used in a
    // function that returns a value. The default page is then returned, so the test goes on but
    // has failed.
    const std::optional<CodePage> found = CodePage::fromName(QString::fromLatin1(name));
    EXPECT_TRUE(found) << name;
    return found.value_or(CodePage());
}

} // namespace

// Bytes count as UTF-8 only when they hold a valid sequence beyond ASCII or start with the mark;
// one invalid sequence makes the whole text code page text, mark or not. "Caf\xC3\xA9" is UTF-8,
// while "Caf\xE9" is read in the code page.
TEST(TextFile, OnlyUtf8ThatShowsItselfIsUtf8)
{
    const CodePage cp1250 = page("windows-1250");
    const EncodingRule game { cp1250 };
    // The second value settles what happens when the bytes give no sign: with it, empty or plain
    // ASCII text is UTF-8, without it code page text.
    const EncodingRule own { cp1250, true }; // the editor's config.ini
    const TextEncoding utf8 { TextForm::Utf8 }, bom { TextForm::Utf8Bom },
        codePage { TextForm::CodePage, cp1250 };
    const struct {
        // One literal is written in two parts because the "A" after \xBF would otherwise be read
        // as a further hex digit.
        QByteArray bytes;
        // The two results differ in the first two rows alone, where nothing beyond ASCII is
        // present.
        TextEncoding game, own;
    } cases[] = {
        { "", codePage, utf8 }, // a new file
        { "[Setup]\r\nA=1\r\n", codePage, utf8 }, // plain ASCII
        { "A=Caf\xC3\xA9", utf8, utf8 },
        { "\xEF\xBB\xBF"
          "A=1",
            bom, bom },
        { "A=Caf\xE9", codePage, codePage }, // a lone high byte
        { "\xC0\x80", codePage, codePage }, // overlong
        { "\xED\xA0\x80", codePage, codePage }, // surrogate
        { "\xF4\x90\x80\x80", codePage, codePage }, // above U+10FFFF
        { "\xE2\x82", codePage, codePage }, // cut short
        { "\xEF\xBB\xBF\xE9", codePage, codePage }, // mark, then invalid
        { "\xF0\x9F\x8E\xA4", utf8, utf8 }, // outside the BMP
    };
    for (const auto& c : cases) {
        EXPECT_EQ(detectEncoding(c.bytes, game), c.game) << c.bytes.toHex().constData();
        EXPECT_EQ(detectEncoding(c.bytes, own), c.own) << c.bytes.toHex().constData();
    }
    EXPECT_EQ(codePage.name(), QStringLiteral("Windows-1250"));
    EXPECT_EQ(utf8.name(), QStringLiteral("UTF-8"));
}

TEST(TextFile, CodePagesMapEveryByteBothWays)
{
    // Holds each byte value at its own index, so after decoding, text.at(b) is the character for
    // byte b.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const struct {
        const char* name;
        QString sample; // typed text
        // Letters such as "a" and "d" are written as \x61 and \x64 where they follow a hex escape,
        // which would otherwise take them in.
        QByteArray bytes; // its bytes there
        // Such a byte still needs a character of its own, or a file holding it could not be
        // written back unchanged. In windows-1252 byte 0x81 becomes U+0081; in windows-1253 byte
        // 0xD2 becomes U+F7D2, in the private use area.
        std::vector<std::pair<int, char16_t>> undefined; // bytes the code page leaves undefined
    } cases[] = {
        { "windows-1252", QStringLiteral("\u20AC\u0178\u00E9"), "\x80\x9F\xE9",
            { { 0x81, 0x81 }, { 0x9D, 0x9D } } },
        { "windows-1250", QStringLiteral("\u015Bpiewaj \u0141\u00F3d\u017A"), "\x9Cpiewaj \xA3\xF3\x64\x9F",
            { { 0x83, 0x83 } } },
        { "windows-1251", QStringLiteral("\u041F\u0435\u0441\u043D\u044F"), "\xCF\xE5\xF1\xED\xFF",
            { { 0x98, 0x98 } } },
        { "windows-1253", QStringLiteral("\u03A9\u03B4\u03AE"), "\xD9\xE4\xDE",
            { { 0xD2, 0xF7D2 }, { 0xFF, 0xF7FF } } },
        { "windows-1254", QStringLiteral("\u015Eark\u0131"), "\xDE\x61rk\xFD", { { 0x8E, 0x8E } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TextEncoding encoding { TextForm::CodePage, page(c.name) };
        const QString text = decodeText(all, encoding);
        // One character for each byte. This is an ASSERT because the checks below index the text
        // by byte value.
        ASSERT_EQ(text.size(), 256);
        // Getting all 256 bytes back means that no two of them share a character.
        EXPECT_EQ(encodeText(text, encoding), all); // undefined bytes included
        // The lower half must be plain ASCII in each page.
        for (int b = 0; b < 0x80; ++b)
            EXPECT_EQ(text.at(b), QChar(b));
        for (const auto& [byte, character] : c.undefined)
            EXPECT_EQ(text.at(byte).unicode(), character) << byte;
        EXPECT_EQ(encodeText(c.sample, encoding), c.bytes);
        EXPECT_EQ(decodeText(c.bytes, encoding), c.sample);
    }
}

TEST(TextFile, CodePageNamesAreQtsSingleByteOnes)
{
    EXPECT_EQ(CodePage().name(), QStringLiteral("windows-1252"));
    // Pages are compared by what the name resolves to, so an alias equals the full name.
    EXPECT_EQ(page("cp1250"), page("Windows-1250"));
    // Blanks around the name are dropped, as they may stand in a hand-written setting.
    EXPECT_EQ(page(" windows-1251 ").name(), QStringLiteral("windows-1251"));
    EXPECT_EQ(page("ISO-8859-2").displayName(), QStringLiteral("ISO-8859-2"));
    EXPECT_FALSE(page("windows-1250") == page("windows-1252"));
    // Encodings that use more than one byte for some characters are refused as well as unknown
    // names, since a code page here maps one byte to one character.
    for (const char* refused : { "", "windows-9999", "UTF-8", "UTF-16LE", "UTF-32", "Shift_JIS", "GBK",
             "UTF-7", "CESU-8", "system" })
        EXPECT_FALSE(CodePage::fromName(QString::fromLatin1(refused))) << refused;
}

TEST(TextFile, EncodeTextRefusesWhatTheEncodingCannotHold)
{
    const TextEncoding cp1252 { TextForm::CodePage, CodePage() };
    QString error;
    // The result is empty when a single character does not fit, so no partly converted text
    // reaches a file. The message names the character and the encoding.
    EXPECT_FALSE(encodeText(QStringLiteral("Gr\u0151f"), cp1252, &error));
    EXPECT_EQ(error,
        QStringLiteral("the character '\u0151' cannot be stored in this file's encoding (Windows-1252)"));
    EXPECT_FALSE(encodeText(QStringLiteral("\u015Bpiewaj"), cp1252, &error));

    // U+0080 is no Windows-1252 character: byte 0x80 is the euro sign.
    EXPECT_FALSE(encodeText(QString(QChar(0x80)), cp1252, &error));
    // This character takes two QChars. The message must show it whole, not half of the pair.
    EXPECT_FALSE(encodeText(QString::fromUtf8("\xF0\x9F\x8E\xA4"), cp1252, &error));
    EXPECT_TRUE(error.contains(QString::fromUtf8("'\xF0\x9F\x8E\xA4'"))) << error.toStdString();

    const TextEncoding utf8 { TextForm::Utf8 };
    // Half of a surrogate pair is no character, so even UTF-8 cannot hold it.
    EXPECT_FALSE(encodeText(QString(QChar(0xD800)), utf8, &error));
    // The error argument may be left out.
    EXPECT_EQ(encodeText(QStringLiteral("\u20AC\u0151"), utf8), QByteArray("\xE2\x82\xAC\xC5\x91"));
}

// CR LF counts as one ending, while LF CR counts as two. In "a\r\r\nb" the first CR ends "a" and
// the CR LF after it ends an empty line, giving "a", "", "b". An ending at the close of the text
// starts no further line, and empty text has no lines.
TEST(TextFile, SplitLinesAtEveryKindOfEnding)
{
    const struct {
        const char* text;
        QStringList lines;
    } cases[] = {
        { "a\r\nb\nc\rd", { "a", "b", "c", "d" } },
        { "a\n", { "a" } },
        { "a\n\n", { "a", "" } },
        { "", {} },
        { "\r\n", { "" } },
        { "a\r\r\nb", { "a", "", "b" } },
        { "a\n\rb", { "a", "", "b" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitLines(QString::fromLatin1(c.text)), c.lines) << c.text;
}

// No encoding is passed in: it follows from the bytes and, where they give no sign of UTF-8, from
// the file's path.
TEST(TextFile, ReadTextLinesDecodesEachFileByItsOwnEncoding)
{
    const TempDir dir;
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        { "latin.ini", QByteArray("[Text]\r\nA=\x9C\r\nB=\x80") },
        { "utf8.ini", QByteArray("[Text]\nA=\xC5\x93\nB=\xE2\x82\xAC\n") },
        { "bom.ini", QByteArray("\xEF\xBB\xBF[Text]\rA=\xC5\x93\rB=\xE2\x82\xAC") },
        { "Languages/Polish.ini", QByteArray("[Text]\r\nA=\x9C\r\nB=\x80") }, // Windows-1250 by its name
    };
    const QString oe = QStringLiteral("A=\u0153"), sAcute = QStringLiteral("A=\u015B");
    for (const auto& f : files) {
        const auto lines = readTextLines(dir.write(f.name, f.bytes));
        ASSERT_TRUE(lines) << f.name;
        const bool polish = QByteArray(f.name).startsWith("Languages");
        // The first line is compared too, so a byte order mark left in front of "[Text]" would be
        // noticed.
        EXPECT_EQ(*lines, QStringList({ "[Text]", polish ? sAcute : oe, QStringLiteral("B=\u20AC") }))
            << f.name;
    }

    QString error;
    EXPECT_FALSE(readTextLines(dir.file("missing.ini"), &error));
    EXPECT_FALSE(error.isEmpty());
    // A folder exists but has no lines to read, so it must fail with a reason of its own and not
    // give an empty list.
    EXPECT_FALSE(readTextLines(dir.path(), &error)); // a folder
    EXPECT_TRUE(error.contains("not an ordinary file")) << error.toStdString();
}
