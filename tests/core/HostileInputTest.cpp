// SPDX-License-Identifier: GPL-3.0-or-later
// Theme, skin and language files that no author would write: the core reads
// them without crashing or hanging, reports through the status line in the
// conventional form, and never changes a file by reading it.

#include "core/Colors.h"
#include "core/EditorState.h"
#include "core/IniFile.h"
#include "core/ScreenCatalogue.h"
#include "core/TagIndex.h"
#include "core/TagKeys.h"
#include "core/ThemeSession.h"
#include "support/HostileSupport.h"
#include "support/TestFiles.h"

#include <QRandomGenerator>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace mte::test {
namespace {

// The same seed gives the same bytes on each run, so a failing case can be repeated.
QByteArray noise(qsizetype size, quint32 seed)
{
    QRandomGenerator random(seed);
    // The bytes may stay unset here because the loop below assigns each of them.
    QByteArray bytes(size, Qt::Uninitialized);
    // The bound is exclusive, so values run from 0 to 255 and can include NULs, line breaks and
    // brackets.
    for (char& c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

// Section i holds the single key X with the value i: a count of 2 gives MainStatic0 with X=0 and
// MainStatic1 with X=1. The second is the one the edit test changes.
QByteArray manySections(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += "[MainStatic" + QByteArray::number(i) + "]\r\nX=" + QByteArray::number(i) + "\r\n";
    return bytes;
}

// The content is a function, so the files of several megabytes are built when a test asks for them
// and not when the program starts.
struct HostileFile {
    const char* name;
    std::function<QByteArray()> bytes;
};
// GoogleTest finds this through the type's namespace and uses it to print a parameter. It prints
// the name alone, never the content.
void PrintTo(const HostileFile& param, std::ostream* os)
{
    *os << param.name;
}

// Each entry runs through every parameterised test below, so an entry must not assume which
// sections or keys a test will ask for.
const HostileFile HostileFiles[] = {
    { "binary noise", [] { return noise(64 * 1024, 7); } },
    { "noise after a valid header", [] { return "[Main]\r\n[MainStatic1]\r\nX=1\r\n" + noise(4096, 11); } },
    { "NUL bytes in names, keys and values",
        [] {
            // A plain literal would end at the first NUL, so the content goes through the helper.
            // The NULs stand inside a header, a key and a value, and in front of a header.
            return bytes("[Main]\r\n[Main\0Static1]\r\nX\0=1\r\nY=\0\0\r\nText=a\0b\r\n\0\0\0[Colors]\r\nA\0="
                         "1 2 3\r\n");
        } },
    { "a line of several megabytes",
        [] { return "[Main]\r\n[MainText1]\r\nText=" + QByteArray(6 * 1024 * 1024, 'A') + "\r\nX=1\r\n"; } },
    { "a header of several megabytes",
        [] { return "[Main" + QByteArray(3 * 1024 * 1024, 'B') + "]\r\nX=1\r\n"; } },
    { "a hundred thousand sections", [] { return manySections(100000); } },
    { "numbers beyond 16 and 32 bits",
        [] {
            // The values lie just or far outside a range: 70000 is above 65535, 5000000000 is
            // above 4294967295, -32769 is one below the smallest signed 16-bit number, and 256 is
            // one above the largest FONT.
            return QByteArray(
                "[Main]\r\n[MainStatic1]\r\nX=70000\r\nY=5000000000\r\nW=-5\r\nH=-32769\r\n"
                "Size=99999999999999999999999\r\nFont=256\r\n[MainText1]\r\nSize=-1e309\r\nFont=-1\r\n");
        } },
    { "colour texts that are no colours",
        [] {
            // 1e309 is more than a double can hold (about 1.8e308). The others are words, blanks,
            // too few parts, and notations such as 0x10 or 1,5 that a lenient number parser might
            // take halfway.
            return QByteArray("[Colors]\r\nA=1e309 -5 NaN\r\nB=inf -inf nan\r\nC=\r\nD=1\r\nE=   \r\n"
                              "F=99999 99999 99999\r\nG=0x10 1,5 +-3\r\n");
        } },
    { "names with brackets, blanks and letters outside ASCII",
        [] {
            // Two of the names are valid UTF-8, but the byte FF never occurs in UTF-8, so the file
            // as a whole is not.
            return QByteArray("[Main [1]]\r\nX=1\r\n[Main Static 1]\r\nX=2\r\n[MainSt\xC3\xA4tic1]\r\nX=3\r\n"
                              "[\xE4\xB8\xBB]\r\nX=4\r\n[MainStatic\xFF]\r\nX=5\r\n");
        } },
    { "broken headers",
        [] { return QByteArray("[\r\n[]\r\n[Main\r\nX=1\r\n[Main]   \r\n ]Main[\r\nY=2\r\n[[Main]]\r\n"); } },
    { "only line breaks", [] { return QByteArray(100000, '\r'); } },
    { "an empty file", [] { return QByteArray(); } },
};

// Gives each test its own folder, state and copy of the content. A test then works on the file
// through state_ and compares it with bytes_ at the end.
class HostileInputTest : public ::testing::TestWithParam<HostileFile> {
protected:
    TempDir dir_;
    EditorState state_;
    // What was written to the file, kept so that the tests can compare byte for byte.
    QByteArray bytes_;

    void SetUp() override
    {
        bytes_ = GetParam().bytes();
        const QString file = dir_.write("theme.ini.tmp", bytes_);
        pointAt(state_, { file, {}, file, file }); // each file the theme, skin and language at once
        state_.screens.fill();
        // Connected last, so the list holds what the test itself causes and nothing from the
        // setup.
        QObject::connect(
            &state_.status, &StatusLine::changed, [this](const QString& text) { statuses_ << text; });
    }

    // Keeps each text in turn, so a later message cannot hide an earlier one of the wrong form.
    QStringList statuses_;
};

// Either nothing to report, or the conventional "[time] Error while ... [reason]".
void expectConventionalStatuses(const QStringList& statuses)
{
    // An empty list passes: a file may be odd and still give nothing to report.
    for (const QString& status : statuses) {
        // The time in front is not compared; only the bracket that closes it is.
        EXPECT_TRUE(status.contains(QLatin1String("] Error while reading Tags ["))
            || status.contains(QLatin1String("] Error while reading Colors [")))
            << status.left(200).toStdString();
        // The reason must be closed by its bracket. Only the first 200 characters are printed, to
        // keep a failure readable.
        EXPECT_TRUE(status.endsWith(u']')) << status.left(200).toStdString();
    }
}

TEST_P(HostileInputTest, EveryScreenListsAndReadsWithoutChangingTheFile)
{
    const Watchdog watchdog(120);
    // One object serves all tags, because reading a tag can keep values of the tag before it, and
    // that path should meet odd input too.
    TagKeys keys;
    for (const ScreenRow& row : state_.screens.rows()) {
        // Emptied for each screen, so the tags read below belong to this screen alone.
        state_.listing.clear();
        // Listing has to succeed even when the file holds none of the screen's sections.
        EXPECT_TRUE(listScreenTags(state_, row.displayName)) << row.displayName.toStdString();
        // A few tags of each screen: reading one scans the whole file.
        for (qsizetype i = 0; i < std::min<qsizetype>(state_.listing.tags().size(), 3); ++i)
            readTagKeys(state_, state_.listing.tags().at(i), keys);
    }
    state_.preview.skinColorName = QStringLiteral("Blue");
    loadColors(state_);
    // Whatever the text says, the parsed colour must fit into 24 bits, 0xFFFFFF at most.
    for (const ColorRow& row : state_.colors.theme)
        EXPECT_LE(parseColor(resolveColor(state_, row.name)), 0xFFFFFFu);
    (void)profileKeyNames(QStringLiteral("Main"), state_.files.theme());
    // The value does not matter here, only that the read comes to an end.
    readIni(QStringLiteral("Textures"), QStringLiteral("Background"), QString(), state_.files.skin());

    expectConventionalStatuses(statuses_);
    // Checked last, after every kind of read has gone over the file.
    EXPECT_EQ(readBytes(state_.files.theme()), bytes_);
}

// Writes one short key and measures how much of the file differs, by counting the equal bytes from
// the front and from the back. What lies between the two is the change.
TEST_P(HostileInputTest, AnEditChangesOnlyItsOwnLine)
{
    const Watchdog watchdog(60);
    const WriteResult result = writeIni(
        QStringLiteral("MainStatic1"), QStringLiteral("X"), QStringLiteral("42"), state_.files.theme());
    const QByteArray after = readBytes(state_.files.theme());
    // Refusing is allowed for such input, but then the file must be untouched.
    if (!result.ok) {
        EXPECT_EQ(after, bytes_) << result.error.toStdString();
        return;
    }
    EXPECT_EQ(readIni(QStringLiteral("MainStatic1"), QStringLiteral("X"), QString(), state_.files.theme()),
        QStringLiteral("42"));
    // At most one line replaced or a header and a key added: the rest is byte for byte the old file.
    qsizetype prefix = 0;
    while (prefix < bytes_.size() && prefix < after.size() && bytes_[prefix] == after[prefix])
        ++prefix;
    // Stops where the prefix ended, so no byte is counted twice. With "11" before and "111" after,
    // the prefix is 2 and the suffix 0, which leaves one new byte.
    qsizetype suffix = 0;
    while (suffix < bytes_.size() - prefix && suffix < after.size() - prefix
        && bytes_[bytes_.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    // The longest change expected is a new section: "[MainStatic1]" with its line ending takes 15
    // bytes and "X=42" with its own takes 6, so 21, with room for an ending in front.
    EXPECT_LE(after.size() - prefix - suffix, qsizetype(32)) << "more than one short line changed";
    // Only the old value may go, such as the five bytes of 70000.
    EXPECT_LE(bytes_.size() - prefix - suffix, qsizetype(16)) << "an old value of more than 16 bytes went";
}

// A new entry in HostileFiles runs through both tests without further code.
INSTANTIATE_TEST_SUITE_P(Files, HostileInputTest, ::testing::ValuesIn(HostileFiles), CaseName());

// What the documented reading rules make of the odd cases.
TEST(HostileInput, BrokenHeadersOpenNothingAndOversizeNumbersAreReported)
{
    TempDir dir;
    EditorState state;
    state.screens.fill();
    // Only the theme is given; the other paths stay empty.
    pointAt(state,
        { dir.write("theme.ini.tmp",
              "[Main\r\nX=1\r\n[]\r\nY=2\r\n[Main]   \r\nW=3\r\n[MainStatic1]\r\nSize=40000\r\nFont=300\r\n"
              "[MainText1]\r\nSize=12\r\nFont=1\r\n"),
            {}, {}, {} });

    EXPECT_EQ(readIni("Main", "X", "none", state.files.theme()), "none"); // "[Main" opens no section
    EXPECT_EQ(readIni("", "Y", "none", state.files.theme()), "2"); // "[]" is a section without a name
    EXPECT_EQ(readIni("Main", "W", "none", state.files.theme()), "3"); // trailing blanks are trimmed
    // The key Y belongs to the section without a name and must not be found in the one that
    // follows.
    EXPECT_EQ(readIni("Main", "Y", "none", state.files.theme()), "none");

    TagKeys keys;
    // Has to be read first: it leaves size 12 and font 1 in keys, and the next read shows which of
    // them survive values out of range.
    readTagKeys(state, "MainText1", keys);
    readTagKeys(state, "MainStatic1", keys);
    // 40000 is above 32767 and gives 0, not the 12 of the tag before. Size and font differ in
    // this.
    EXPECT_EQ(keys.size, 0);
    EXPECT_EQ(keys.font, 1) << "an out-of-range FONT keeps the previous tag's font";
    EXPECT_TRUE(state.status.text().contains("Error while reading Tags [FONT value 300 is outside 0 to 255]"))
        << state.status.text().toStdString();
}

} // namespace
} // namespace mte::test
