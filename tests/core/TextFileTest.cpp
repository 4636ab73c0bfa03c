#include "core/TextFile.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

using namespace mte;
using mte::test::TempDir;

TEST(TextFile, DetectEncodingAcceptsOnlyStrictUtf8)
{
    const struct {
        const char* bytes;
        int size;
        TextEncoding expected;
    } cases[] = {
        { "", 0, TextEncoding::Utf8 }, { "[Setup]\r\n", 9, TextEncoding::Utf8 },
        { "A=Caf\xC3\xA9", 8, TextEncoding::Utf8 },
        { "\xEF\xBB\xBF"
          "A=1",
            6, TextEncoding::Utf8Bom },
        { "A=Caf\xE9", 7, TextEncoding::Windows1252 }, // lone Latin-1 byte
        { "\xC0\x80", 2, TextEncoding::Windows1252 }, // overlong
        { "\xED\xA0\x80", 3, TextEncoding::Windows1252 }, // surrogate
        { "\xF4\x90\x80\x80", 4, TextEncoding::Windows1252 }, // above U+10FFFF
        { "\xE2\x82", 2, TextEncoding::Windows1252 }, // cut short
        { "\xEF\xBB\xBF\xE9", 4, TextEncoding::Windows1252 }, // mark, then invalid
        { "\xF0\x9F\x8E\xA4", 4, TextEncoding::Utf8 }, // outside the BMP
    };
    for (const auto& c : cases)
        EXPECT_EQ(detectEncoding(QByteArray(c.bytes, c.size)), c.expected)
            << QByteArray(c.bytes, c.size).toHex().constData();
}

TEST(TextFile, Windows1252RoundTripIsByteExact)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = decodeText(all, TextEncoding::Windows1252);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text.at(0x80), QChar(0x20AC));
    EXPECT_EQ(text.at(0x9F), QChar(0x0178));
    EXPECT_EQ(text.at(0x81), QChar(0x0081)); // unassigned: its C1 control
    EXPECT_EQ(text.at(0xE9), QChar(0x00E9));
    EXPECT_EQ(encodeText(text, TextEncoding::Windows1252), all);
}

TEST(TextFile, EncodeTextRefusesWhatTheEncodingCannotHold)
{
    QString error;
    EXPECT_FALSE(encodeText(QStringLiteral("Gr\u0151f"), TextEncoding::Windows1252, &error));
    EXPECT_EQ(error,
        QStringLiteral("the character '\u0151' cannot be stored in this file's encoding (Windows-1252)"));

    // U+0080 is no Windows-1252 character: byte 0x80 is the euro sign.
    EXPECT_FALSE(encodeText(QString(QChar(0x80)), TextEncoding::Windows1252, &error));
    EXPECT_FALSE(encodeText(QString::fromUtf8("\xF0\x9F\x8E\xA4"), TextEncoding::Windows1252, &error));
    EXPECT_TRUE(error.contains(QString::fromUtf8("'\xF0\x9F\x8E\xA4'"))) << error.toStdString();

    EXPECT_FALSE(encodeText(QString(QChar(0xD800)), TextEncoding::Utf8, &error));
    EXPECT_EQ(
        encodeText(QStringLiteral("\u20AC\u0151"), TextEncoding::Utf8), QByteArray("\xE2\x82\xAC\xC5\x91"));
    EXPECT_EQ(encodeText(QStringLiteral("\u20AC"), TextEncoding::Windows1252), QByteArray("\x80"));
}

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

TEST(TextFile, ReadTextLinesDecodesEachFileByItsOwnEncoding)
{
    const TempDir dir;
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        { "latin.ini", QByteArray("[Text]\r\nA=Caf\xE9\r\nB=\x80") },
        { "utf8.ini", QByteArray("[Text]\nA=Caf\xC3\xA9\nB=\xE2\x82\xAC\n") },
        { "bom.ini", QByteArray("\xEF\xBB\xBF[Text]\rA=Caf\xC3\xA9\rB=\xE2\x82\xAC") },
    };
    const QStringList expected { "[Text]", QStringLiteral("A=Caf\u00E9"), QStringLiteral("B=\u20AC") };
    for (const auto& f : files) {
        const auto lines = readTextLines(dir.write(f.name, f.bytes));
        ASSERT_TRUE(lines) << f.name;
        EXPECT_EQ(*lines, expected) << f.name;
    }

    QString error;
    EXPECT_FALSE(readTextLines(dir.file("missing.ini"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(readTextLines(dir.path(), &error)); // a folder
    EXPECT_TRUE(error.contains("not an ordinary file")) << error.toStdString();
}
