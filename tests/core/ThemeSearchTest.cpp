// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ThemeSearch.h"

#include "core/IniFile.h"
#include "support/TestFiles.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace mte;

namespace {

// Every entry gets a CRLF after it, the last one included, so entry n of the list is line n of the
// file. The numbers noted beside the entries of Theme and Skin are therefore the line numbers the
// hits must carry.
QByteArray lines(const QStringList& text)
{
    return text.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

// A theme with tags on a few screens, and lines no screen shows.
const QStringList Theme = {
    "[Theme]", // 1
    "Name=Button Test", // 2: on no screen
    "[Colors]", // 3
    "Button=1 2 3", // 4
    "[Main]", // 5
    ";Tex=Button", // 6: a comment
    "[MainButtonSolo]", // 7
    "Tex=Button", // 8
    "X=10", // 9
    "Tex = button ", // 10: written twice, both found
    "[MainButtonMulti]", // 11
    "Text=A=Button", // 12
    "Button", // 13: no key line
    "[Song]", // 14
    "[SongStaticNonParty]", // 15: the single screen's only
    "Tex=Panel", // 16
    "[SongStaticParty]", // 17: the party screen's only
    "Tex=Panel", // 18
    "[SongMenu]", // 19
    "[SongMenuButton]", // 20
    "Color=Frame", // 21
};

const QStringList Skin = {
    "Button=before any section", // 1
    "[Skin]", // 2
    "Name=Day", // 3
    "Color=Blue", // 4
    "[Textures]", // 5
    "Button=[main]button.png", // 6
    "Panel=[panel]box.jpg", // 7
};

// "file:line screen|tag|key|value" of each hit, one a line.
std::string describe(const QList<SearchHit>& hits)
{
    // The hits keep the order in which the search returned them, so comparing the text checks the
    // order as well as the content.
    QStringList out;
    for (const SearchHit& hit : hits) {
        // The single arg() calls fill the lowest markers first, %1 and then %2. The last call
        // replaces its four markers in one pass, so a "%1" inside a found value would not be taken
        // for a marker. Empty fields keep their bars: a skin hit has no screen and reads "skin:6
        // |Textures|...", and a hit on a tag itself ends in "||".
        out << QStringLiteral("%1:%2 %3|%4|%5|%6")
                   .arg(hit.file == SearchHit::File::Theme ? "theme" : "skin")
                   .arg(hit.line)
                   .arg(hit.screen, hit.tag, hit.key, hit.value);
    }
    return out.join('\n').toStdString();
}

// Uses the same separator as describe(), so the two texts can be compared directly; an empty list
// gives "", which is what describe() gives for no hits.
std::string joined(const QStringList& lines)
{
    return lines.join('\n').toStdString();
}

} // namespace

TEST(ThemeSearch, FindsTagsKeysAndValuesOfTheScreensAndTheSkin)
{
    // The two files are written once and loaded once, and the whole table searches the same
    // sources, so a search must not depend on the one before it.
    test::TempDir dir;
    const QString theme = dir.write("Themes/Test.ini", lines(Theme));
    const QString skin = dir.write("Skins/Test/Day.ini", lines(Skin));
    const SearchSources sources = searchSources(theme, skin);

    const struct {
        const char* text;
        QStringList expected;
    } cases[] = {
        { "button",
            { "theme:7 Main Screen|MainButtonSolo||", "theme:8 Main Screen|MainButtonSolo|Tex|Button",
                "theme:10 Main Screen|MainButtonSolo|Tex|button", "theme:11 Main Screen|MainButtonMulti||",
                "theme:12 Main Screen|MainButtonMulti|Text|A=Button", "theme:20 Song Menu|SongMenuButton||",
                "skin:6 |Textures|Button|[main]button.png" } },
        // Each variant's own tag under its screen, the shared one under the first.
        { "SONG",
            { "theme:14 Song Screen (Single)|Song||", "theme:15 Song Screen (Single)|SongStaticNonParty||",
                "theme:17 Song Screen (Party)|SongStaticParty||", "theme:19 Song Menu|SongMenu||",
                "theme:20 Song Menu|SongMenuButton||" } },
        { "A=B", { "theme:12 Main Screen|MainButtonMulti|Text|A=Button" } },
        // Across the "=", blanks left out.
        { "tex=button",
            { "theme:8 Main Screen|MainButtonSolo|Tex|Button",
                "theme:10 Main Screen|MainButtonSolo|Tex|button" } },
        { "blue", { "skin:4 |Skin|Color|Blue" } },
        { "frame", { "theme:21 Song Menu|SongMenuButton|Color|Frame" } },
        { "nothing like it", {} },
        { "", {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(describe(searchTheme(sources, c.text)), joined(c.expected)) << c.text;

    // Without a skin, and without a theme.
    EXPECT_EQ(describe(searchTheme(searchSources(theme, QString()), "blue")), "");
    // Works on a copy, so the theme is dropped here without touching the sources used above. The
    // skin must still be searched when there is no theme.
    SearchSources skinOnly = sources;
    skinOnly.theme.reset();
    EXPECT_EQ(describe(searchTheme(skinOnly, "button")), "skin:6 |Textures|Button|[main]button.png");
}

// Letter case is ignored beyond ASCII, in UTF-8 and in a code page, and an
// ASCII text is found in a line that is not.
TEST(ThemeSearch, IgnoresLetterCaseInEveryEncoding)
{
    // The code page file is written from raw bytes. Its \xE9 is followed by "]", which cannot
    // continue a UTF-8 sequence, so the file is not valid UTF-8 and has to be read in another
    // encoding for "CAFÉ" to match.
    test::TempDir dir;
    const QString utf8 = dir.write(
        "Themes/Utf8.ini", lines({ "[MainTextGrüße]", "Text=ÉTÉ Button", "[MainTextPlain]", "Text=\u212A" }));
    // "Café" and "ÉTÉ" in windows-1252.
    const QString codePage
        = dir.write("Themes/Cp.ini", QByteArray("[MainTextCaf\xE9]\r\nText=\xC9T\xC9 Button\r\n"));
    const struct {
        const char* what;
        // A reference to one of the two paths above, which therefore have to outlive the table.
        const QString& file;
        const char* text;
        QStringList expected;
    } cases[] = {
        { "UTF-8 tag", utf8, "GRÜ", { "theme:1 Main Screen|MainTextGrüße||" } },
        { "UTF-8 value", utf8, "été", { "theme:2 Main Screen|MainTextGrüße|Text|ÉTÉ Button" } },
        { "ASCII in UTF-8", utf8, "BUTTON", { "theme:2 Main Screen|MainTextGrüße|Text|ÉTÉ Button" } },
        { "the Kelvin sign folds to k", utf8, "k", { "theme:4 Main Screen|MainTextPlain|Text|\u212A" } },
        { "code page tag", codePage, "CAFÉ", { "theme:1 Main Screen|MainTextCafé||" } },
        { "code page value", codePage, "été button", { "theme:2 Main Screen|MainTextCafé|Text|ÉTÉ Button" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(describe(searchTheme(searchSources(c.file, QString()), QString::fromUtf8(c.text))),
            joined(c.expected))
            << c.what << ": " << c.text;
}

TEST(ThemeSearch, StopsWhenAskedAndNamesAnUnreadableFile)
{
    test::TempDir dir;
    const QString theme = dir.write("Themes/Test.ini", lines(Theme));
    const QString skin = dir.write("Skins/Test/Day.ini", lines(Skin));
    // The callback asks to stop from its first call on. The same search without it has seven hits,
    // six in the theme and one in the skin, so an empty result can come only from stopping.
    EXPECT_TRUE(searchTheme(searchSources(theme, skin), "button", [] { return true; }).isEmpty());

    QString error;
    // One unreadable file must not cost the other: the skin is still loaded, the theme is left
    // unset, and the error text names the file that failed.
    const SearchSources missing = searchSources(dir.file("Themes/Gone.ini"), skin, &error);
    EXPECT_FALSE(missing.theme);
    EXPECT_TRUE(missing.skin);
    EXPECT_TRUE(error.contains("Gone.ini")) << error.toStdString();
}
