#include "core/IniFile.h"

#include "core/FileIo.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <optional>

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

std::optional<QString> none()
{
    return std::nullopt;
}

} // namespace

TEST(IniFile, ReadFollowsTheProfileSemantics)
{
    const TempDir dir;
    const QString file = dir.write("theme.ini", Sample);
    const struct {
        const char* section;
        std::optional<QString> key;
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
        { "Main", none(), "KEYS" }, // key list in file order
        { "Empty", none(), "default" },
        { "Missing", none(), "default" },
    };
    const QString keyList = QString::fromLatin1(QByteArray("X\0x\0Text\0Tab\0AfterBroken\0", 25));
    for (const auto& c : cases) {
        const QString expected = qstrcmp(c.expected, "KEYS") == 0 ? keyList : QString::fromLatin1(c.expected);
        EXPECT_EQ(readIni(c.section, c.key, "default", file), expected)
            << c.section << " / " << (c.key ? c.key->toStdString() : "(key list)");
    }
    EXPECT_EQ(readIni("Main", "X", "default", dir.file("missing.ini")), "default");
    EXPECT_EQ(readIni("Main", "X", "default", dir.path()), "default"); // a folder
}

TEST(IniFile, ResultIsCutToSizeLessOne)
{
    const TempDir dir;
    const QString value(300, u'v');
    const QString file = dir.write("a.ini", "[A]\nLong=" + value.toLatin1() + "\nK1=1\nK2=2\n");
    EXPECT_EQ(readIni("A", "Long", "", file, 256), value.left(255));
    EXPECT_EQ(readIni("A", "Long", "", file, 32000), value);
    EXPECT_EQ(readIni("A", "Long", "", file, 1), "");
    EXPECT_EQ(readIni("A", "Long", "", file, 0), "");
    EXPECT_EQ(readIni("A", "Missing", "abcdef", file, 4), "abc");
    EXPECT_EQ(readIni("A", std::nullopt, "", file, 8), QString::fromLatin1("Long\0K1", 7));
}

TEST(IniFile, WritesChangeOnlyTheirOwnLine)
{
    // Each case in "\n" notation, run with every line ending in place of "\n".
    const struct {
        const char* before;
        const char* section;
        const char* key;
        std::optional<QString> value;
        const char* after;
    } cases[] = {
        { "[A]\n  x = 1 ; old\ny=2\n", "A", "x", "5", "[A]\n  x =5\ny=2\n" },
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
        { "[A]\nx=1\ny=2", "A", "Y", std::nullopt, "[A]\nx=1\n" },
        { "[A]\nx=1\n", "A", "z", std::nullopt, "[A]\nx=1\n" },
        { "[A]\nx=1\n", "B", "x", std::nullopt, "[A]\nx=1\n" },
        { "[A]\nx=1\nx=2\n[A]\nx=3\n", "A", "x", "9", "[A]\nx=9\nx=2\n[A]\nx=3\n" },
        { "[A]\nx=1\n[A]\ny=3\n", "A", "y", "9", "[A]\nx=1\ny=9\n[A]\ny=3\n" },
        { "\t[ A ]  ; c\n\tk\t=\t1\n", "a", "K", "2", "\t[ A ]  ; c\n\tk\t=2\n" },
    };
    const TempDir dir;
    for (const char* eol : { "\r\n", "\n", "\r" }) {
        const auto withEol = [&](const char* text) { return QByteArray(text).replace("\n", eol); };
        for (const auto& c : cases) {
            const QString file = dir.write("case.ini", withEol(c.before));
            const WriteResult result = writeIni(c.section, c.key, c.value, file);
            EXPECT_TRUE(result) << result.error.toStdString();
            EXPECT_EQ(readBytes(file), withEol(c.after))
                << QByteArray(eol).toHex().constData() << ": " << c.before << " / " << c.key;
            EXPECT_EQ(readIni(c.section, c.key, "<none>", file), c.value.value_or("<none>")) << c.before;
        }
    }
}

TEST(IniFile, MissingFilesAreCreatedOnlyToHoldAValue)
{
    const TempDir dir;
    const QString file = dir.file("config.ini");
    ASSERT_TRUE(writeIni("Setup", "EXEDirectory", std::nullopt, file));
    EXPECT_FALSE(QFileInfo::exists(file));
    ASSERT_TRUE(writeIni("Setup", "EXEDirectory", "/games/melodrex/", file));
    EXPECT_EQ(readBytes(file), "[Setup]\r\nEXEDirectory=/games/melodrex/\r\n");
    // A file without any line ending gets CR LF, as a new one does.
    ASSERT_TRUE(writeIni("A", "k", "v", dir.write("empty.ini", "")));
    EXPECT_EQ(readBytes(dir.file("empty.ini")), "[A]\r\nk=v\r\n");
    ASSERT_TRUE(writeIni("A", "k", "v", dir.write("one.ini", "[A]")));
    EXPECT_EQ(readBytes(dir.file("one.ini")), "[A]\r\nk=v");
    EXPECT_FALSE(writeIni("Setup", "K", "v", dir.file("no/such/folder.ini")));
}

TEST(IniFile, EachFileKeepsItsEncoding)
{
    const TempDir dir;
    QString error;
    const struct {
        const char* name;
        QByteArray before;
        QByteArray after;
    } cases[] = {
        { "latin.ini", "[Text]\r\nA=Caf\xE9\r\n", "[Text]\r\nA=Caf\xE9\r\nB=Cr\xE8me \x80\r\n" },
        { "utf8.ini", "[Text]\r\nA=Caf\xC3\xA9\r\n",
            "[Text]\r\nA=Caf\xC3\xA9\r\nB=Cr\xC3\xA8me \xE2\x82\xAC\r\n" },
        { "bom.ini", "\xEF\xBB\xBF[Text]\r\nA=Caf\xC3\xA9\r\n",
            "\xEF\xBB\xBF[Text]\r\nA=Caf\xC3\xA9\r\nB=Cr\xC3\xA8me \xE2\x82\xAC\r\n" },
    };
    for (const auto& c : cases) {
        const QString file = dir.write(c.name, c.before);
        EXPECT_EQ(readIni("Text", "A", "", file), QStringLiteral("Caf\u00E9")) << c.name;
        ASSERT_TRUE(writeIni("Text", "B", QStringLiteral("Cr\u00E8me \u20AC"), file)) << c.name;
        EXPECT_EQ(readBytes(file), c.after) << c.name;
        EXPECT_EQ(readIni("Text", "B", "", file), QStringLiteral("Cr\u00E8me \u20AC")) << c.name;
    }

    const QString latin = dir.file("latin.ini");
    const QByteArray kept = readBytes(latin);
    for (const auto& [section, key] : { std::pair { "Text", "\u0151" }, std::pair { "\u0151", "K" } }) {
        const WriteResult result = writeIni(QString::fromUtf8(section), QString::fromUtf8(key), "x", latin);
        EXPECT_FALSE(result);
        EXPECT_TRUE(result.error.contains("Windows-1252")) << result.error.toStdString();
    }
    const WriteResult refused = writeIni("Text", "A", QStringLiteral("Gr\u0151f"), latin);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.error,
        QStringLiteral("the character '\u0151' cannot be stored in this file's encoding (Windows-1252)"));
    EXPECT_EQ(readBytes(latin), kept);
}

TEST(IniFile, RefusesNamesAndValuesThatWouldBreakTheFile)
{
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
        EXPECT_FALSE(result.error.isEmpty());
    }
    EXPECT_EQ(readBytes(file), before);
}

TEST(IniFile, ChangesOnDiskAreSeenAtTheNextRead)
{
    const TempDir dir;
    const QString file = dir.write("a.ini", "[A]\nk=1\n");
    EXPECT_EQ(readIni("A", "k", "", file), "1");
    writeBytes(file, "[A]\nk=2\n"); // in place, same size, within the same clock tick
    EXPECT_EQ(readIni("A", "k", "", file), "2");
    ASSERT_TRUE(writeIni("A", "k", "3", file));
    EXPECT_EQ(readIni("A", "k", "", file), "3");
    QFile::remove(file);
    EXPECT_EQ(readIni("A", "k", "gone", file), "gone");

    // Two files read by turns never mix, and a file replaced by rename is seen.
    const QString other = dir.write("b.ini", "[A]\nk=b\n");
    const QString next = dir.write("c.ini", "[A]\nk=c\n");
    writeBytes(file, "[A]\nk=a\n");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(readIni("A", "k", "", file), "a");
        EXPECT_EQ(readIni("A", "k", "", other), "b");
    }
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::rename(next, file));
    EXPECT_EQ(readIni("A", "k", "", file), "c");
}

TEST(IniFile, FailedWriteReportsAndKeepsTheFile)
{
    const TempDir dir;
    const QByteArray before = "[A]\r\nk=1\r\n";
    const QString file = dir.write("a.ini", before);
    setWriteFaultHook([](const QString&, const QByteArray&) { return false; });
    const WriteResult result = writeIni("A", "k", "2", file);
    setWriteFaultHook(nullptr);
    EXPECT_FALSE(result);
    EXPECT_EQ(readBytes(file), before);
    EXPECT_EQ(readIni("A", "k", "", file), "1");
}

TEST(IniFile, HostileBytesNeitherCrashNorSpreadIntoTheWrite)
{
    QByteArray noise;
    for (int i = 0; i < 4096; ++i)
        noise.append(char((i * 7919 + 13) % 256));
    const QByteArray before
        = "[A]\r\n" + noise + "\r\n[\r\n[]\r\n[B\r\nk=\0v\r\n" + QByteArray(1 << 20, 'x') + "\r\n";
    const TempDir dir;
    const QString file = dir.write("noise.ini", before);
    EXPECT_EQ(readIni("Missing", "k", "d", file), "d");
    (void)readIni("A", std::nullopt, "", file, 32000);
    ASSERT_TRUE(writeIni("C", "k", "v", file));
    EXPECT_EQ(readBytes(file), before + "[C]\r\nk=v\r\n");
    EXPECT_EQ(readIni("C", "k", "", file), "v");
}
