// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TagIndex.h"

#include "core/EditorState.h"
#include "core/ScreenCatalogue.h"
#include "core/TagKeys.h"
#include "core/ThemeSession.h"
#include "support/TestFiles.h"

#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <QThread>
#include <gtest/gtest.h>

using namespace mte;

namespace {

// A theme working copy made of the given lines, each ended by `eol`.
QString writeTheme(const test::TempDir& dir, const QStringList& lines, const QByteArray& eol = "\r\n")
{
    // The last line gets its ending too, so the file ends with a complete line.
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + eol;
    // The name is fixed, so a second call with the same folder overwrites the first file. The
    // rewrite test at the end relies on this.
    return dir.write(QStringLiteral("Themes/Test.ini.tmp"), bytes);
}

QStringList listTags(const QString& themeFile, const QString& screen)
{
    // Each call starts with a new state and an empty listing, so the result holds just the tags of
    // this one reading.
    EditorState state;
    TagKeys keys;
    // The screens must be filled before the listing: a screen text that is not among them is
    // itself taken as the prefix, as the "Level" case shows.
    state.screens.fill();
    pointAt(state, { themeFile, {}, {}, {} });
    EXPECT_TRUE(listScreenTags(state, screen));
    return state.listing.tags();
}

bool reportsFailure(const EditorState& state, const QString& text)
{
    // The whole status must be wrapped in brackets. Callers pass a text that begins with "]",
    // since another bracketed part stands before the message.
    return state.status.text().startsWith(QLatin1Char('[')) && state.status.text().endsWith(QLatin1Char(']'))
        && state.status.text().contains(text);
}

} // namespace

// Headers are listed by the screen's prefix until another screen's main section comes. For [Song],
// [SongBG], [SongMenu], [SongMenuBG] the listing ends at [SongMenu], although it has the prefix.
// When [SongMenu] comes first nothing is listed yet, so it is taken, and the later [Main] is what
// stops the listing before [SongLate].
TEST(TagIndex, ListScreenTagsFollowsPrefixStopRuleAndFilters)
{
    // Put before each case's sections: headers without the prefix must neither be listed nor end
    // the search before the first match.
    const QStringList body = { "[Theme]", "Name=Test", "", "[Colors]", "Frame=1 2 3" };
    const struct {
        const char* what;
        QStringList sections;
        const char* screen;
        QStringList expected;
    } cases[] = {
        { "stop at another screen's main section", { "[Song]", "[SongBG]", "[SongMenu]", "[SongMenuBG]" },
            "Song Screen (Single)", { "Song", "SongBG" } },
        { "no stop before the first listed tag",
            { "[SongMenu]", "[SongMenuBG]", "[Song]", "[SongBG]", "[Main]", "[SongLate]" },
            "Song Screen (Single)", { "SongMenu", "SongMenuBG", "Song", "SongBG" } },
        { "the stop rule compares with case",
            { "[Options]", "[optionsgame]", "[OptionsBG]", "[OptionsGame]", "[OptionsX]" }, "Options Screen",
            { "Options", "optionsgame", "OptionsBG" } },
        { "rows sharing the prefix do not stop", { "[Song]", "[SongBG]", "[Song]" }, "Song Screen (Party)",
            { "Song", "SongBG", "Song" } },
        { "prefix ignores case", { "[MAIN]", "[mainbutton]", "[Theme]", "[MainEnd]" }, "Main Screen",
            { "MAIN", "mainbutton", "MainEnd" } },
        { "header with a trailing blank", { "[Song]", "[SongBG] " }, "Song Screen (Single)",
            { "Song", "SongBG]" } },
        { "the header is upper-cased as a whole", { "[Song]", "[\u017FongBG]", "[\u00DFong]" },
            "Song Screen (Single)", { "Song", "\u017FongBG" } },
        { "indented header is no header", { "[Song]", " [SongBG]" }, "Song Screen (Single)", { "Song" } },
        { "filters leave out other variants", { "[Song]", "[SongStaticNonParty]", "[SongStaticParty]" },
            "Song Screen (Party)", { "Song", "SongStaticParty" } },
        { "uncatalogued chooser text is the prefix", { "[Song]", "[Level]", "[LevelBG]", "[Main]" }, "Level",
            { "Level", "LevelBG" } },
        { "no sections of the screen", { "[Main]" }, "Error Popup", {} },
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        // A key line closes the file, so the last header is followed by content as in a real
        // section.
        const QString file = writeTheme(dir, body + c.sections + QStringList { "X=1" });
        EXPECT_EQ(listTags(file, c.screen), c.expected) << c.what;
    }
}

TEST(TagIndex, ListScreenTagsReadsEveryLineEnding)
{
    // The blank line between sections must not end the listing; [Song] does, and so [MainLate]
    // stays out.
    const QStringList lines = { "[Main]", "X=1", "[MainBG]", "", "[Song]", "[MainLate]" };
    for (const QByteArray& eol : { QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r") }) {
        test::TempDir dir;
        // If one of the endings were not recognised, the file would be read as a single line and
        // the tags would be missing.
        EXPECT_EQ(listTags(writeTheme(dir, lines, eol), "Main Screen"), QStringList({ "Main", "MainBG" }))
            << eol.toHex().constData();
    }
}

TEST(TagIndex, ListScreenTagsAppendsAndYieldsPerTag)
{
    test::TempDir dir;
    EditorState state;
    TagKeys keys;
    state.screens.fill();
    pointAt(state, { writeTheme(dir, { "[Main]", "[MainA]", "[MainB]" }), {}, {}, {} });
    // The listing is not emptied by listScreenTags, so a caller that wants a new list has to clear
    // it first.
    state.listing.setTags(QStringList { "Kept" });
    int yields = 0;
    // The callback runs after each tag has been added. At its first call the list holds "Kept" and
    // "Main": yields becomes 1 and the expected size is 2.
    EXPECT_TRUE(
        listScreenTags(state, "Main Screen", [&] { EXPECT_EQ(state.listing.tags().size(), ++yields + 1); }));
    EXPECT_EQ(yields, 3);
    EXPECT_EQ(state.listing.tags(), QStringList({ "Kept", "Main", "MainA", "MainB" }));
}

TEST(TagIndex, ListScreenTagsReportsAnUnreadableFile)
{
    test::TempDir dir;
    EditorState state;
    TagKeys keys;
    state.screens.fill();
    pointAt(state, { dir.file("missing.ini.tmp"), {}, {}, {} });
    state.listing.setTags(QStringList { "Kept" });
    EXPECT_FALSE(listScreenTags(state, "Main Screen"));
    EXPECT_TRUE(reportsFailure(state, "] Error while reading Tags [")) << state.status.text().toStdString();
    // "Tags [" has six characters and the closing bracket takes one more, so a size beyond index +
    // 7 means at least one character of reason.
    EXPECT_GT(state.status.text().size(), state.status.text().indexOf("Tags [") + 7); // a reason is given
    // A failed reading leaves the earlier entries in place.
    EXPECT_EQ(state.listing.tags(), QStringList { "Kept" });
}

TEST(TagIndex, ReadTagKeysFillsKeyRowsAndCurrentTagValues)
{
    test::TempDir dir;
    EditorState state;
    TagKeys keys;
    pointAt(state,
        { writeTheme(dir,
              { "[Main]", "X=1", "FONT=7", "[MainButton]", " X = 100 ", "Y=20", "W=30.5", "H=abc", "TEXT=a=b",
                  "SIZE=12.5", "FONT=2.5", "#X=5", ";X=5", "X", "", "Color = Frame", "Y=21", "[Next]",
                  "X=9" }),
            {}, {}, {} });

    // The section is found whatever its case, and the X and FONT of [Main] before it must not leak
    // into the result.
    readTagKeys(state, "mainbutton", keys);
    // A row splits at the first "=", keeps the blanks of its key and trims its value. Lines that
    // start with # or ;, a line without "=" and an empty line give no row, and none of them ends
    // the section: Color and the second Y still follow.
    const QVector<KeyRow> expected = { { " X ", "100" }, { "Y", "20" }, { "W", "30.5" }, { "H", "abc" },
        { "TEXT", "a=b" }, { "SIZE", "12.5" }, { "FONT", "2.5" }, { "Color ", "Frame" }, { "Y", "21" } };
    ASSERT_EQ(keys.rows.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(keys.rows[i].key, expected[i].key) << i;
        EXPECT_EQ(keys.rows[i].value, expected[i].value) << i;
    }
    // Unlike the row's value, this one keeps the blanks around it.
    EXPECT_EQ(keys.x, " 100 ");
    EXPECT_EQ(keys.y, "20"); // the first copy, which the game reads and an Update writes
    EXPECT_EQ(keys.w, "30.5");
    EXPECT_EQ(keys.h, "abc");
    EXPECT_EQ(keys.text, "a=b"); // the whole value, so that writing it back loses nothing
    // 12.5 lies halfway between 12 and 13 and becomes 12; in the same way FONT=2.5 becomes 2.
    EXPECT_EQ(keys.size, 12); // halves go to the even neighbour
    EXPECT_EQ(keys.font, 2);
    EXPECT_TRUE(state.status.text().isEmpty());

    // A tag without FONT keeps the previous tag's font; the last section reads to the end.
    readTagKeys(state, "Next", keys);
    // The rows are replaced, not appended to those of the tag read before.
    ASSERT_EQ(keys.rows.size(), 1);
    EXPECT_EQ(keys.x, "9");
    EXPECT_TRUE(keys.y.isEmpty() && keys.text.isEmpty());
    // SIZE goes back to 0 when the tag has none, whereas FONT below carries over.
    EXPECT_EQ(keys.size, 0);
    EXPECT_EQ(keys.font, 2);

    // An unknown tag clears the list and the values, FONT still kept.
    readTagKeys(state, "Missing", keys);
    EXPECT_TRUE(keys.rows.isEmpty());
    EXPECT_TRUE(keys.x.isEmpty());
    EXPECT_EQ(keys.font, 2);
}

TEST(TagIndex, ReadTagKeysReportsValuesOutOfRange)
{
    const struct {
        const char* line;
        const char* reason;
        // SIZE must fit a signed 16-bit number and FONT an unsigned 8-bit one. A SIZE out of range
        // is left at 0, a FONT out of range keeps the earlier 4. 32767.5 is refused because it
        // lies above the greatest size, 32767.
        std::int16_t size;
        std::uint8_t font;
    } cases[] = {
        { "FONT=300", "FONT value 300", 0, 4 },
        { "font = -1", "FONT value -1", 0, 4 },
        { "SIZE=40000", "SIZE value 40000", 0, 4 },
        { "SIZE=32767.5", "SIZE value 32767.5", 0, 4 },
        { "SIZE=-32769", "SIZE value -32769", 0, 4 },
        { "SIZE=-32768", nullptr, -32768, 4 },
        { "FONT=255", nullptr, 0, 255 },
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        EditorState state;
        TagKeys keys;
        // A font from an earlier tag, different from 0, so that keeping it can be told from
        // resetting it.
        keys.font = 4;
        // The tested line stands between two good ones, so X and TEXT show that a refused value
        // does not stop the reading.
        pointAt(state, { writeTheme(dir, { "[MainText]", "X=10", c.line, "TEXT=Hi" }), {}, {}, {} });
        readTagKeys(state, "MainText", keys);
        // The refused value still gets its row; only the number taken from it is dropped.
        EXPECT_EQ(keys.rows.size(), 3) << c.line;
        EXPECT_EQ(keys.x, "10") << c.line;
        EXPECT_EQ(keys.text, "Hi") << c.line;
        EXPECT_EQ(keys.size, c.size) << c.line;
        EXPECT_EQ(keys.font, c.font) << c.line;
        if (c.reason)
            EXPECT_TRUE(reportsFailure(state, QStringLiteral("] Error while reading Tags [") + c.reason))
                << c.line << ": " << state.status.text().toStdString();
        else
            EXPECT_TRUE(state.status.text().isEmpty()) << c.line;
    }
}

TEST(TagIndex, ReadTagKeysReportsAnUnreadableFile)
{
    test::TempDir dir;
    EditorState state;
    TagKeys keys;
    pointAt(state, { dir.file("missing.ini.tmp"), {}, {}, {} });
    // Filled beforehand, as if another tag had been shown, so that the failure must visibly clear
    // the values and the rows.
    keys.x = "5";
    keys.rows = { { "X", "5" } };
    readTagKeys(state, "Main", keys);
    EXPECT_TRUE(keys.rows.isEmpty());
    EXPECT_TRUE(keys.x.isEmpty());
    EXPECT_TRUE(reportsFailure(state, "] Error while reading Tags [")) << state.status.text().toStdString();
}

// A listing may keep the lines of a file that has not changed for a while; a
// rewrite that keeps the size and the modification time is still seen.
TEST(TagIndex, ListScreenTagsSeesARewriteThatKeepsSizeAndTime)
{
    test::TempDir dir;
    const QString file = writeTheme(dir, { "[Main]", "[MainA]" });
    // Computed once and used for both versions of the file, so their modification times are the
    // same.
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    // An ASSERT that fails in here leaves the lambda alone, not the test.
    const auto age = [&] {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    };
    age();
    // Past the window in which file times cannot be trusted.
    QThread::msleep(3100);
    // This listing gives the reader its chance to keep the lines; the file's modification time is
    // by now an hour back.
    EXPECT_EQ(listTags(file, "Main Screen"), QStringList({ "Main", "MainA" }));

    // [MainB] is as long as [MainA], so the size stays the same too. Lines kept from the first
    // listing would wrongly give MainA.
    writeTheme(dir, { "[Main]", "[MainB]" });
    // Sets the modification time back after the rewrite. On Unix the file's change time cannot be
    // set back this way and still moves on.
    age();
    EXPECT_EQ(listTags(file, "Main Screen"), QStringList({ "Main", "MainB" }));
}
