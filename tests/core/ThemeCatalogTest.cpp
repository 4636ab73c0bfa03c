// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ThemeCatalog.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace mte {
namespace {

using test::TempDir;

// Takes lists of themes and languages alike, since it needs no more than a name member, and keeps
// their order, so a comparison with the result also tests the sorting.
QStringList namesOf(const auto& entries)
{
    QStringList names;
    for (const auto& entry : entries)
        names << entry.name;
    return names;
}

// "name in folder" for each skin, folders relative to the game's "Skins".
QStringList skinRows(const QList<SkinEntry>& skins)
{
    QStringList rows;
    for (const SkinEntry& skin : skins) {
        // Comparing one character more than the folder's length includes the slash: for a folder
        // "Skins/Aurora" the file "Skins/Aurora/Day.ini" passes, while "Skins/Aurora2/Day.ini"
        // does not. A mismatch fails the test but still adds the row.
        EXPECT_EQ(skin.file.left(skin.folder.size() + 1), skin.folder + "/") << skin.file.toStdString();
        rows << skin.name + " in " + QFileInfo(skin.folder).fileName();
    }
    return rows;
}

// A skin file without the key "Theme", and one with it.
QByteArray skin(const QByteArray& name)
{
    return "[Skin]\r\nName=" + name + "\r\n";
}
QByteArray skin(const QByteArray& name, const QByteArray& theme)
{
    // Appending to the shorter form keeps the key inside [Skin]. An empty theme still writes the
    // line "Theme=", which is a different case from having no such line.
    return skin(name) + "Theme=" + theme + "\r\n";
}

TEST(ThemeCatalog, ListsRealFilesSortedIgnoringCaseAndNeverCopiesOrLocks)
{
    const TempDir game;
    game.write("Themes/Up.INI", "[Theme]\r\n");
    game.write("Themes/aurora.ini", "[Theme]\r\n");
    game.write("Themes/Aurora.ini", "[Theme]\r\n");
    // This name and the next contain ".ini" without ending in it, so a search for the suffix
    // anywhere in the name would list them.
    game.write("Themes/Aurora.ini.tmp", "stale\r\n");
    game.write("Themes/Aurora.ini.lock", "1\r\n");
    game.write("Themes/bare.Ini", "[Theme]\r\n");
    game.write("Themes/.hidden.ini", "[Theme]\r\n");
    // With the suffix cut off, this file would be a theme called ".." and the next one a theme
    // without a name.
    game.write("Themes/...ini", "[Theme]\r\n");
    game.write("Themes/.ini", "[Theme]\r\n");
    game.write("Themes/Notes.txt", "x");
    // A folder whose name ends like a theme file must not be listed as one.
    QDir(game.path()).mkpath("Themes/Folder.ini");

    const QList<ThemeEntry> themes = listThemes(game.path());
    // Plain character order would put "Up" before "aurora", since capitals come first there. Two
    // names that differ only in case still need a fixed order, and the capital goes first.
    EXPECT_EQ(namesOf(themes), (QStringList { "Aurora", "aurora", "bare", "Up" }));
    // The size is asserted because the lines below index up to 3.
    ASSERT_EQ(themes.size(), 4);
    // The name loses its suffix, but the path keeps the spelling on disk, which a case-sensitive
    // file system needs to open the file.
    EXPECT_EQ(themes.at(3).file, game.file("Themes/Up.INI"));
    EXPECT_EQ(themes.at(2).file, game.file("Themes/bare.Ini"));
    // Whole entries are compared, so a doubled slash in a path would show here.
    EXPECT_EQ(listThemes(game.path() + "/"), themes) << "the game folder keeps its trailing separator";
    EXPECT_TRUE(listThemes(game.file("nowhere")).isEmpty());
    EXPECT_TRUE(listThemes({}).isEmpty());
}

TEST(ThemeCatalog, FindsNamesIgnoringCasePreferringTheExactOneAndNeverAPath)
{
    const TempDir game;
    game.write("Themes/Up.INI", "[Theme]\r\n");
    game.write("Themes/Aurora.ini", "[Theme]\r\n");
    game.write("Themes/aurora.ini", "[Theme]\r\n");
    // The star is part of the file's name; the rows below check that a lookup takes it literally
    // and does not expand it.
    game.write("Themes/star*.ini", "[Theme]\r\n");
    game.write("Outside.ini", "[Theme]\r\n");

    const struct {
        const char* name;
        const char* file; // relative to the game; nullptr: none
    } cases[] = {
        { "Up", "Themes/Up.INI" },
        { "up", "Themes/Up.INI" },
        { "UP", "Themes/Up.INI" },
        { "aurora", "Themes/aurora.ini" },
        { "Aurora", "Themes/Aurora.ini" },
        { "AURORA", "Themes/Aurora.ini" }, // the first in listing order
        { "star*", "Themes/star*.ini" },
        { "Star*", "Themes/star*.ini" },
        { "st*", nullptr }, // no patterns
        { "Up.INI", nullptr },
        { "Up.ini", nullptr },
        { "", nullptr },
        { "../Outside", nullptr },
        { "..\\Outside", nullptr },
        { "../Themes/Up", nullptr },
        { "/Themes/Up", nullptr },
        { ".", nullptr },
        { "..", nullptr },
    };
    for (const auto& c : cases) {
        const std::optional<ThemeEntry> found = findTheme(game.path(), c.name);
        // A row without a file expects no match, and has to be left before the optional is
        // dereferenced.
        if (!c.file) {
            EXPECT_FALSE(found) << c.name;
            continue;
        }
        // An assertion ends the whole test, not just this row, because the next line dereferences
        // the result.
        ASSERT_TRUE(found) << c.name;
        EXPECT_EQ(found->file, game.file(c.file)) << c.name;
    }
}

// The real game's "Streetlight lite": its only skin lies in Skins/Streetlight.
TEST(ThemeCatalog, SkinsBelongToTheThemeTheirFileNames)
{
    const TempDir game;
    game.write("Themes/Streetlight.ini", "[Theme]\r\n");
    game.write("Themes/Streetlight lite.ini", "[Theme]\r\n");
    game.write("Themes/Bare.ini", "[Theme]\r\n");
    // This skin lies in the folder of one theme and names another; the key outweighs the folder.
    game.write("Skins/Streetlight/Lite.ini", skin("Lite", "Streetlight lite"));
    game.write("Skins/Streetlight/Classic.ini", skin("Classic"));
    game.write("Skins/Streetlight/Empty key.ini", skin("Empty key", "")); // an empty key names no theme
    game.write("Skins/Streetlight/Own.ini", skin("Own", "streetLIGHT"));
    game.write("Skins/Elsewhere/Borrowed.ini", skin("Borrowed", "Streetlight"));
    game.write("Skins/Elsewhere/Stray.ini", skin("Stray")); // its folder names no theme
    game.write("Skins/Streetlight lite/Night.ini", skin("Night"));
    game.write("Skins/Streetlight lite/Foreign.ini", skin("Foreign", "Streetlight"));
    // Only one folder level below "Skins" counts, as the game lays them out.
    game.write("Skins/Loose.ini", skin("Loose", "Streetlight"));
    game.write("Skins/Elsewhere/Deeper/Deep.ini", skin("Deep", "Streetlight"));
    // The content is a valid skin of Streetlight, so nothing but the suffix keeps this file out.
    game.write("Skins/Streetlight/Lite.ini.tmp", skin("Lite", "Streetlight"));
    game.write("Skins/Streetlight/Lite.ini.lock", "1\r\n");

    const std::optional<ThemeEntry> streetlight = findTheme(game.path(), "Streetlight");
    const std::optional<ThemeEntry> lite = findTheme(game.path(), "streetlight LITE");
    const std::optional<ThemeEntry> bare = findTheme(game.path(), "Bare");
    ASSERT_TRUE(streetlight && lite && bare);

    // Rows are ordered by skin name across folders, so "Borrowed" from Elsewhere precedes
    // "Classic". "Foreign" is here by its key although it lies in the other theme's folder, and
    // "Lite" is absent for the same reason.
    EXPECT_EQ(skinRows(skinsOf(game.path(), *streetlight)),
        (QStringList { "Borrowed in Elsewhere", "Classic in Streetlight", "Empty key in Streetlight",
            "Foreign in Streetlight lite", "Own in Streetlight" }));
    // "Lite" belongs by its key, "Night" by its folder's name; both ways have to feed one list.
    EXPECT_EQ(skinRows(skinsOf(game.path(), *lite)),
        (QStringList { "Lite in Streetlight", "Night in Streetlight lite" }));
    EXPECT_TRUE(skinsOf(game.path(), *bare).isEmpty());

    const std::optional<SkinEntry> found = findSkin(game.path(), *lite, "LITE");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->file, game.file("Skins/Streetlight/Lite.ini"));
    // The folder is the one the file lies in, not one derived from the theme's name "Streetlight
    // lite".
    EXPECT_EQ(found->folder, game.file("Skins/Streetlight"));
    EXPECT_FALSE(findSkin(game.path(), *streetlight, "Lite")) << "a skin of another theme";
    // Classic shares its folder with Lite, so a lookup that went by folder instead of by theme
    // would find it.
    EXPECT_FALSE(findSkin(game.path(), *lite, "Classic"));
}

TEST(ThemeCatalog, FolderAndSkinNamesForgiveLetterCase)
{
    const TempDir game;
    game.write("themes/Aurora.ini", "[Theme]\r\n");
    // Two folders differ only in case and both match the theme Aurora, so their skins have to be
    // merged.
    game.write("skins/AURORA/Day.INI", skin("Day"));
    game.write("skins/aurora/Night.ini", skin("Night"));
    game.write("languages/english.ini", "[Text]\r\n");

    const std::optional<ThemeEntry> aurora = findTheme(game.path(), "aurora");
    ASSERT_TRUE(aurora);
    EXPECT_EQ(aurora->file, game.file("themes/Aurora.ini"));
    EXPECT_EQ(skinRows(skinsOf(game.path(), *aurora)), (QStringList { "Day in AURORA", "Night in aurora" }));

    QString why;
    // Each name is given in another case than its file has, and the paths checked below must come
    // back as spelled on disk.
    const std::optional<ThemeChoice> choice = findChoice(game.path(), "AURORA", "day", "English", &why);
    ASSERT_TRUE(choice) << why.toStdString();
    EXPECT_EQ(choice->themeFile, game.file("themes/Aurora.ini"));
    EXPECT_EQ(choice->skinDirectory, game.file("skins/AURORA"));
    EXPECT_EQ(choice->skinFile, game.file("skins/AURORA/Day.INI"));
    EXPECT_EQ(choice->languageFile, game.file("languages/english.ini"));
}

TEST(ThemeCatalog, NothingListedLeadsOutOfTheGameFolder)
{
    // A separate temporary folder gives the links below real targets beyond the game, so they are
    // dropped for where they lead and not for being broken.
    const TempDir outside;
    outside.write("Evil.ini", "[Theme]\r\n");
    outside.write("Aurora/Out.ini", skin("Out", "Aurora"));
    const TempDir game;
    game.write("Themes/Aurora.ini", "[Theme]\r\n");
    game.write("Shared/Day.ini", skin("Day"));
    game.write("Skins/Aurora/Night.ini", skin("Night"));
    // Links are asserted, since a link that was not made would be missing from the list for the
    // wrong reason.
    ASSERT_TRUE(QFile::link(outside.file("Evil.ini"), game.file("Themes/Evil.ini")));
    ASSERT_TRUE(QFile::link(game.file("Themes/Aurora.ini"), game.file("Themes/Inside.ini")));
    ASSERT_TRUE(QFile::link(game.file("Themes/missing.ini"), game.file("Themes/Dangling.ini")));
    // The skin behind this link names Aurora in its key, so it would be listed if the linked
    // folder were entered.
    ASSERT_TRUE(QFile::link(outside.file("Aurora"), game.file("Skins/Out")));
    ASSERT_TRUE(QFile::link(outside.file("Aurora/Out.ini"), game.file("Skins/Aurora/Out.ini")));
    // Day has no key, so it belongs by the folder its link lies in, Aurora, and not by its
    // target's folder, Shared.
    ASSERT_TRUE(QFile::link(game.file("Shared/Day.ini"), game.file("Skins/Aurora/Day.ini")));
    // Opening a FIFO for reading can block until something writes to it, so it must be left out by
    // its file type, before any attempt to read it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(game.file("Themes/Fifo.ini")).constData(), 0644), 0);
    // On this file system a backslash is an ordinary character in a name. The file after it lies
    // where the same name would lead if the backslash were taken as a separator.
    game.write("Themes/a\\b.ini", "[Theme]\r\n");
    game.write("Themes/a/b.ini", "[Theme]\r\n");

    EXPECT_EQ(namesOf(listThemes(game.path())), (QStringList { "Aurora", "Inside" }));
    EXPECT_FALSE(findTheme(game.path(), "a\\b"));
    const std::optional<ThemeEntry> aurora = findTheme(game.path(), "Aurora");
    ASSERT_TRUE(aurora);
    // A link that stays inside the game folder is the game's own business.
    EXPECT_EQ(skinRows(skinsOf(game.path(), *aurora)), (QStringList { "Day in Aurora", "Night in Aurora" }));
}

TEST(ThemeCatalog, TheDefaultLanguageIsEnglishIgnoringCaseElseTheFirst)
{
    const TempDir game;
    game.write("Languages/Polski.ini", "[Text]\r\n");
    game.write("Languages/deutsch.ini", "[Text]\r\n");
    // Without English the first in sorted order is taken: "deutsch" precedes "Polski" although its
    // small letter would come later in plain character order.
    EXPECT_EQ(defaultLanguageIndex(listLanguages(game.path())), 0);
    game.write("Languages/ENGLISH.INI", "[Text]\r\n");
    const QList<LanguageEntry> languages = listLanguages(game.path());
    EXPECT_EQ(namesOf(languages), (QStringList { "deutsch", "ENGLISH", "Polski" }));
    // The index refers to the sorted list, so English is at 1, behind "deutsch"; it is not moved
    // to the front.
    EXPECT_EQ(defaultLanguageIndex(languages), 1);
    // An empty list has no default, and -1 tells that apart from the first entry.
    EXPECT_EQ(defaultLanguageIndex({}), -1);

    const std::optional<LanguageEntry> english = findLanguage(game.path(), "English");
    ASSERT_TRUE(english);
    EXPECT_EQ(english->file, game.file("Languages/ENGLISH.INI"));
}

TEST(ThemeCatalog, AChoiceNamesWhatIsUnknown)
{
    const TempDir game;
    game.write("Themes/Aurora.ini", "[Theme]\r\n");
    game.write("Themes/Bare.ini", "[Theme]\r\n");
    game.write("Skins/Aurora/Day.ini", skin("Day"));
    game.write("Skins/Aurora/Night.ini", skin("Night"));
    game.write("Languages/Deutsch.ini", "[Text]\r\n");

    // No language named: the default one.
    const std::optional<ThemeChoice> choice = findChoice(game.path(), "Aurora", "Night", {});
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->languageFile, game.file("Languages/Deutsch.ini"));

    const struct {
        const char* theme;
        const char* skin;
        const char* language;
        const char* why;
    } cases[] = {
        { "Nope", "Day", "Deutsch", "unknown theme \"Nope\" (the themes: Aurora, Bare)" },
        { "Aurora", "Dusk", "Deutsch", "unknown skin \"Dusk\" of theme \"Aurora\" (its skins: Day, Night)" },
        { "bare", "Day", "Deutsch",
            "unknown skin \"Day\" of theme \"Bare\" (it has no skins: no skin file in a folder of Skins "
            "names it "
            "in [Skin] Theme=, and Skins/Bare holds none without that key)" },
        { "Aurora", "Day", "English", "unknown language \"English\" (the languages: Deutsch)" },
    };
    for (const auto& c : cases) {
        // A fresh string for each row keeps an earlier row's reason from passing for this one.
        QString why;
        EXPECT_FALSE(findChoice(game.path(), c.theme, c.skin, c.language, &why)) << c.why;
        // The whole text is compared. For the theme typed as "bare" it must say "Bare", the listed
        // spelling, while an unknown name is quoted as it was typed.
        EXPECT_EQ(why, QString::fromUtf8(c.why));
    }

    QString why;
    EXPECT_FALSE(findChoice(game.file("nowhere"), "Aurora", "Day", {}, &why));
    // The rest of the message depends on the temporary folder, so the start alone is compared.
    EXPECT_TRUE(why.startsWith("unknown theme \"Aurora\" (no themes in ")) << why.toStdString();
}

} // namespace
} // namespace mte
