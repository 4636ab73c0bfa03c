#include "core/TagIndex.h"

#include "core/EditorState.h"
#include "core/ScreenCatalogue.h"
#include "support/TestFiles.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace mte;

namespace {

// A theme working copy made of the given lines, each ended by `eol`.
QString WriteTheme(const test::TempDir& dir, const QStringList& lines, const QByteArray& eol = "\r\n")
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + eol;
    return dir.write(QStringLiteral("Themes/Test.ini.tmp"), bytes);
}

QStringList ListTags(const QString& themeFile, const QString& screen)
{
    EditorState state;
    FillScreenTable(state);
    state.ThemeFile = themeFile;
    state.ChosenScreen = screen;
    SetScreenFilters(state, screen);
    EXPECT_TRUE(ListScreenTags(state));
    return state.TagList;
}

bool ReportsFailure(const EditorState& state, const QString& text)
{
    return state.StatusText.startsWith(QLatin1Char('[')) && state.StatusText.endsWith(QLatin1Char(']'))
        && state.StatusText.contains(text);
}

} // namespace

TEST(TagIndex, ListScreenTagsFollowsPrefixStopRuleAndFilters)
{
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
        { "indented header is no header", { "[Song]", " [SongBG]" }, "Song Screen (Single)", { "Song" } },
        { "filters leave out other variants", { "[Song]", "[SongStaticNonParty]", "[SongStaticParty]" },
            "Song Screen (Party)", { "Song", "SongStaticParty" } },
        { "uncatalogued chooser text is the prefix", { "[Song]", "[Level]", "[LevelBG]", "[Main]" }, "Level",
            { "Level", "LevelBG" } },
        { "no sections of the screen", { "[Main]" }, "Error Popup", {} },
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        const QString file = WriteTheme(dir, body + c.sections + QStringList { "X=1" });
        EXPECT_EQ(ListTags(file, c.screen), c.expected) << c.what;
    }
}

TEST(TagIndex, ListScreenTagsReadsEveryLineEnding)
{
    const QStringList lines = { "[Main]", "X=1", "[MainBG]", "", "[Song]", "[MainLate]" };
    for (const QByteArray& eol : { QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r") }) {
        test::TempDir dir;
        EXPECT_EQ(ListTags(WriteTheme(dir, lines, eol), "Main Screen"), QStringList({ "Main", "MainBG" }))
            << eol.toHex().constData();
    }
}

TEST(TagIndex, ListScreenTagsAppendsAndYieldsPerTag)
{
    test::TempDir dir;
    EditorState state;
    FillScreenTable(state);
    state.ThemeFile = WriteTheme(dir, { "[Main]", "[MainA]", "[MainB]" });
    state.ChosenScreen = "Main Screen";
    state.TagList = QStringList { "Kept" };
    int yields = 0;
    EXPECT_TRUE(ListScreenTags(state, [&] { EXPECT_EQ(state.TagList.size(), ++yields + 1); }));
    EXPECT_EQ(yields, 3);
    EXPECT_EQ(state.TagList, QStringList({ "Kept", "Main", "MainA", "MainB" }));
}

TEST(TagIndex, ListScreenTagsReportsAnUnreadableFile)
{
    test::TempDir dir;
    EditorState state;
    FillScreenTable(state);
    state.ThemeFile = dir.file("missing.ini.tmp");
    state.ChosenScreen = "Main Screen";
    state.TagList = QStringList { "Kept" };
    EXPECT_FALSE(ListScreenTags(state));
    EXPECT_TRUE(ReportsFailure(state, "] Error while reading Tags [")) << state.StatusText.toStdString();
    EXPECT_GT(state.StatusText.size(), state.StatusText.indexOf("Tags [") + 7); // a reason is given
    EXPECT_EQ(state.TagList, QStringList { "Kept" });
}

TEST(TagIndex, ReadTagKeysFillsKeyRowsAndCurrentTagValues)
{
    test::TempDir dir;
    EditorState state;
    state.ThemeFile = WriteTheme(dir,
        { "[Main]", "X=1", "FONT=7", "[MainButton]", " X = 100 ", "Y=20", "W=30.5", "H=abc", "TEXT=a=b",
            "SIZE=12.5", "FONT=2.5", "#X=5", ";X=5", "X", "", "Color = Frame", "Y=21", "[Next]", "X=9" });

    ReadTagKeys(state, "mainbutton");
    const QVector<KeyRow> expected = { { " X ", "100" }, { "Y", "20" }, { "W", "30.5" }, { "H", "abc" },
        { "TEXT", "a" }, { "SIZE", "12.5" }, { "FONT", "2.5" }, { "Color ", "Frame" }, { "Y", "21" } };
    ASSERT_EQ(state.KeyList.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(state.KeyList[i].key, expected[i].key) << i;
        EXPECT_EQ(state.KeyList[i].value, expected[i].value) << i;
    }
    EXPECT_EQ(state.TagX, " 100 ");
    EXPECT_EQ(state.TagY, "21"); // the later occurrence wins
    EXPECT_EQ(state.TagW, "30.5");
    EXPECT_EQ(state.TagH, "abc");
    EXPECT_EQ(state.TagText, "a");
    EXPECT_EQ(state.TagSize, 12); // halves go to the even neighbour
    EXPECT_EQ(state.TagFont, 2);
    EXPECT_TRUE(state.StatusText.isEmpty());

    // A tag without FONT keeps the previous tag's font; the last section reads to the end.
    ReadTagKeys(state, "Next");
    ASSERT_EQ(state.KeyList.size(), 1);
    EXPECT_EQ(state.TagX, "9");
    EXPECT_TRUE(state.TagY.isEmpty() && state.TagText.isEmpty());
    EXPECT_EQ(state.TagSize, 0);
    EXPECT_EQ(state.TagFont, 2);

    // An unknown tag clears the list and the values, FONT still kept.
    ReadTagKeys(state, "Missing");
    EXPECT_TRUE(state.KeyList.isEmpty());
    EXPECT_TRUE(state.TagX.isEmpty());
    EXPECT_EQ(state.TagFont, 2);
}

TEST(TagIndex, ReadTagKeysReportsValuesOutOfRange)
{
    const struct {
        const char* line;
        const char* reason;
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
        state.TagFont = 4;
        state.ThemeFile = WriteTheme(dir, { "[MainText]", "X=10", c.line, "TEXT=Hi" });
        ReadTagKeys(state, "MainText");
        EXPECT_EQ(state.KeyList.size(), 3) << c.line;
        EXPECT_EQ(state.TagX, "10") << c.line;
        EXPECT_EQ(state.TagText, "Hi") << c.line;
        EXPECT_EQ(state.TagSize, c.size) << c.line;
        EXPECT_EQ(state.TagFont, c.font) << c.line;
        if (c.reason)
            EXPECT_TRUE(ReportsFailure(state, QStringLiteral("] Error while reading Tags [") + c.reason))
                << c.line << ": " << state.StatusText.toStdString();
        else
            EXPECT_TRUE(state.StatusText.isEmpty()) << c.line;
    }
}

TEST(TagIndex, ReadTagKeysReportsAnUnreadableFile)
{
    test::TempDir dir;
    EditorState state;
    state.ThemeFile = dir.file("missing.ini.tmp");
    state.TagX = "5";
    state.KeyList = { { "X", "5" } };
    ReadTagKeys(state, "Main");
    EXPECT_TRUE(state.KeyList.isEmpty());
    EXPECT_TRUE(state.TagX.isEmpty());
    EXPECT_TRUE(ReportsFailure(state, "] Error while reading Tags [")) << state.StatusText.toStdString();
}
