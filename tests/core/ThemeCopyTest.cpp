// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ThemeCopy.h"

#include "core/FileIo.h"
#include "core/ThemeCatalog.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace mte {
namespace {

using test::readBytes;
using test::TempDir;

// Every entry below dir, folders and hidden ones included, with the bytes of
// the files: what "nothing half made" compares.
QMap<QString, QByteArray> entries(const QString& dir)
{
    // Paths are kept relative to dir and the map sorts them, so two snapshots taken at different
    // times compare equal whatever order the iterator yields.
    QMap<QString, QByteArray> found;
    QDirIterator it(
        dir, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // A folder gets a fixed text in place of bytes, so even an empty folder left behind by a
        // failed copy makes two snapshots differ.
        found.insert(
            QDir(dir).relativeFilePath(path), QFileInfo(path).isDir() ? "<folder>" : readBytes(path));
    }
    return found;
}

// A theme whose files are in three encodings and two kinds of line ends: the
// theme in Windows-1252 with CR LF, a skin in UTF-8 with a byte-order mark and
// LF, and one in plain ASCII with LF in another folder, which names its theme.
class ThemeCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The byte E9 is é in Windows-1252 and, with CR after it, is not valid UTF-8, so the file
        // cannot pass for UTF-8. This is what later refuses a new name with a letter that code
        // page lacks.
        game.write("Themes/Old.ini", "[Theme]\r\nName=Old\r\nCreator=Andr\xe9\r\n\r\n[Main]\r\nTex=Bg\r\n");
        // This skin has no Theme= and belongs to Old through its folder. Its picture names differ
        // from the disk in letter case and in the kind of slash, and Gone names no file. Bg stands
        // twice, and the first one counts: other.jpg is not expected among the missing pictures.
        game.write("Skins/Old/Day.ini",
            "\xEF\xBB\xBF[Skin]\nName=Day\nAutor=Zo\xc3\xab\n\n[Textures]\nBg=[BG]Day.JPG\nButton=sub\\b."
            "png\n"
            "Gone=missing.jpg\nBg=[bg]other.jpg\n");
        game.write("Skins/Old/[bg]day.jpg", "day picture");
        game.write("Skins/Old/sub/b.png", "button picture");
        game.write("Skins/Old/unused.jpg", "named by no skin");
        game.write("Skins/Shared/Night.ini", "[Skin]\nName=old\nTheme=Old\n\n[Textures]\nBg=n.jpg\n");
        game.write("Skins/Shared/n.jpg", "night picture");
        game.write("Skins/Shared/Other.ini", "[Skin]\nName=Other\nTheme=Else\n");
        // The result is dereferenced unchecked, so the theme file has to be on disk before this
        // lookup.
        theme = *findTheme(game.path(), "Old");
    }
    // The hook is set through a free function and its lambdas capture locals of the test body by
    // reference, so it must be gone before another test writes a file.
    void TearDown() override { setWriteFaultHook({}); }

    // The skins are looked up afresh on each call, so one made during the test is found as well.
    // The name has to exist, since the result is dereferenced unchecked.
    SkinEntry skinNamed(const QString& name) const { return *findSkin(game.path(), theme, name); }

    TempDir game;
    ThemeEntry theme;
};

TEST_F(ThemeCopyTest, ANewThemeCopiesTheThemeItsSkinsAndTheirPicturesInTheirOwnBytes)
{
    const CopyResult made = copyTheme(game.path(), theme, QStringLiteral("Zo\u00eb Nova"));
    ASSERT_TRUE(made) << made.message.toStdString();
    // The list runs theme, then skins, then pictures. Skins from Skins/Old and Skins/Shared meet
    // in one new folder, a subfolder such as sub is kept, and a picture takes its name from the
    // disk: [BG]Day.JPG in the skin becomes [bg]day.jpg.
    EXPECT_EQ(made.made,
        (QStringList { "Themes/Zo\u00eb Nova.ini", "Skins/Zo\u00eb Nova/Day.ini",
            "Skins/Zo\u00eb Nova/Night.ini", "Skins/Zo\u00eb Nova/[bg]day.jpg",
            "Skins/Zo\u00eb Nova/sub/b.png", "Skins/Zo\u00eb Nova/n.jpg" }));
    // A picture that is not there does not stop the copy. It is reported with the skin and the key
    // that name it, and the key is still copied as it stands.
    EXPECT_EQ(made.missing, QStringList { "Skins/Old/Day.ini: Gone=missing.jpg" });
    EXPECT_EQ(made.themeFile, game.file("Themes/Zo\u00eb Nova.ini"));

    // Each in its own code page and line ends; the name keys changed, and a
    // skin's Name= where it named the old theme.
    const QString folder = game.file("Skins/Zo\u00eb Nova/");
    EXPECT_EQ(readBytes(made.themeFile),
        QByteArray("[Theme]\r\nName=Zo\xeb Nova\r\nCreator=Andr\xe9\r\n\r\n[Main]\r\nTex=Bg\r\n"));
    // The source had no Theme=, and in the new folder it gets one as the last key of [Skin], ahead
    // of the blank line. ë becomes the two bytes C3 AB here, against the single EB in the theme.
    // Name=Day stays because it does not name the old theme.
    EXPECT_EQ(readBytes(folder + "Day.ini"),
        QByteArray("\xEF\xBB\xBF[Skin]\nName=Day\nAutor=Zo\xc3\xab\nTheme=Zo\xc3\xab Nova\n\n[Textures]\n"
                   "Bg=[BG]Day.JPG\nButton=sub\\b.png\nGone=missing.jpg\nBg=[bg]other.jpg\n"));
    // Name=old matched the theme Old without regard to letter case and so was renamed. The source
    // was plain ASCII, and the new letter is written as the Windows-1252 byte EB, not as UTF-8.
    EXPECT_EQ(readBytes(folder + "Night.ini"),
        QByteArray("[Skin]\nName=Zo\xeb Nova\nTheme=Zo\xeb Nova\n\n[Textures]\nBg=n.jpg\n"));
    EXPECT_EQ(readBytes(folder + "sub/b.png"), QByteArray("button picture"));
    EXPECT_FALSE(QFileInfo::exists(folder + "unused.jpg")) << "only what the skins name";
    EXPECT_FALSE(QFileInfo::exists(folder + "Other.ini")) << "a skin of another theme";

    // The game finds the new theme with its skins; the old one is as it was.
    const std::optional<ThemeEntry> fresh = findTheme(game.path(), QStringLiteral("zo\u00cb nova"));
    // The lookup was made with a capital Ë where the file has a small one, so names have to match
    // without regard to case beyond ASCII too.
    ASSERT_TRUE(fresh);
    QStringList skins;
    for (const SkinEntry& skin : skinsOf(game.path(), *fresh))
        skins << skin.file;
    EXPECT_EQ(skins, (QStringList { folder + "Day.ini", folder + "Night.ini" }));
    EXPECT_EQ(skinsOf(game.path(), theme).size(), 2);
    for (const QString& entry : entries(game.path()).keys())
        EXPECT_FALSE(entry.contains(".mte-")) << entry.toStdString();
}

TEST_F(ThemeCopyTest, TheOpenThemesWorkingCopiesAreReadInPlaceOfItsFiles)
{
    // The working copy says Edited where the real file still has the old creator, so the bytes of
    // the new theme show which of the two was read.
    const QString copy = game.write("Themes/Old.ini.tmp", "[Theme]\r\nName=Old\r\nCreator=Edited\r\n");
    const CopyResult made = copyTheme(game.path(), theme, QStringLiteral("New"), { { theme.file, copy } });
    ASSERT_TRUE(made) << made.message.toStdString();
    EXPECT_EQ(readBytes(made.themeFile), QByteArray("[Theme]\r\nName=New\r\nCreator=Edited\r\n"));
    EXPECT_EQ(readBytes(theme.file).indexOf("Edited"), -1);
}

TEST_F(ThemeCopyTest, RefusedNamesAndFailedWritesLeaveNothing)
{
    // Neither skin belongs to a theme that exists. The first only makes the folder Skins/Taken
    // exist; the second names a theme Claimed, so a new theme of that name would pick up a skin
    // nobody copied.
    game.write("Skins/Taken/Any.ini", "[Skin]\nName=Any\nTheme=Nobody\n");
    game.write("Skins/Else/Claimed.ini", "[Skin]\nName=Claimed\nTheme=Claimed\n");
    const struct {
        QString name;
        QString fails; // the write that fails half way, by the end of its path
        CopyResult::Status status;
        const char* message;
    } cases[] = {
        { "", {}, CopyResult::Status::Refused, "a name is needed" },
        { "a/b", {}, CopyResult::Status::Refused, "it holds \"/\"" },
        { "a\\b", {}, CopyResult::Status::Refused, "it holds \"\\\"" },
        { "a:b", {}, CopyResult::Status::Refused, "it holds \":\"" },
        { "tab\there", {}, CopyResult::Status::Refused, "a control character" },
        { ".hidden", {}, CopyResult::Status::Refused, "starts with a dot" },
        { " Lead", {}, CopyResult::Status::Refused, "starts with a blank" },
        { "Trail.", {}, CopyResult::Status::Refused, "ends with a dot or a blank" },
        { "com1.x", {}, CopyResult::Status::Refused, "com1 is the name of a device" },
        { QString(300, u'x'), {}, CopyResult::Status::Refused, "is too long" },
        { "OLD", {}, CopyResult::Status::Refused,
            "there is a theme called \"Old\" already (Themes/Old.ini)" },
        { "taken", {}, CopyResult::Status::Refused, "Skins/Taken exists already" },
        { "Claimed", {}, CopyResult::Status::Refused, "(Skins/Else/Claimed.ini)" },
        { "\u03a9mega", {}, CopyResult::Status::Refused, "Themes/Old.ini is written in Windows-1252" },
        { "New", "/New.ini", CopyResult::Status::Failed, "was interrupted" },
        { "New", "/Night.ini", CopyResult::Status::Failed, "was interrupted" },
        { "New", "/sub/b.png", CopyResult::Status::Failed, "was interrupted" },
    };
    const QMap<QString, QByteArray> before = entries(game.path());
    for (const auto& c : cases) {
        // The name is cut to 20 letters so that the case with 300 of them does not flood the
        // message.
        const std::string what = c.name.left(20).toStdString() + " " + c.fails.toStdString();
        // The hook returns true to let a write through and false to make it fail. The test for an
        // empty suffix has to come first: any path ends with an empty string, so without it the
        // Refused cases would have their writes fail too.
        setWriteFaultHook([&](const QString& path, const QByteArray&) {
            return c.fails.isEmpty() || !path.endsWith(c.fails);
        });
        const CopyResult made = copyTheme(game.path(), theme, c.name);
        EXPECT_EQ(made.status, c.status) << what;
        EXPECT_TRUE(made.message.contains(QString::fromUtf8(c.message)))
            << what << ": " << made.message.toStdString();
        EXPECT_TRUE(made.made.isEmpty()) << what;
        // Comparing the whole folder covers the old theme, half-written files and the new folder
        // Skins/New at once.
        EXPECT_EQ(entries(game.path()), before) << what;
    }
    // A key written into a copy that fails: the skin after its bytes were copied.
    int writes = 0;
    // The counter moves only for paths ending in Day.ini: the first such write gives 1 < 2 and
    // passes, the second gives 2 < 2 and fails. Files made before that point have to be removed
    // again.
    setWriteFaultHook(
        [&](const QString& path, const QByteArray&) { return !path.endsWith("Day.ini") || ++writes < 2; });
    EXPECT_EQ(copyTheme(game.path(), theme, "New").status, CopyResult::Status::Failed);
    EXPECT_EQ(entries(game.path()), before);
}

TEST_F(ThemeCopyTest, ThemesWithoutSkinsOrWithClashingCopiesAreRefused)
{
    game.write("Themes/Bare.ini", "[Theme]\r\nName=Bare\r\n");
    const CopyResult bare = copyTheme(game.path(), *findTheme(game.path(), "Bare"), "New");
    EXPECT_EQ(bare.status, CopyResult::Status::Refused);
    EXPECT_EQ(bare.message.toStdString(),
        "theme \"Bare\" has no skin to copy: no skin file in a folder of Skins names it in [Skin] Theme=, "
        "and "
        "Skins/Bare holds none without that key");

    // Two folders' skins or pictures that would meet under one name.
    game.write("Skins/Shared/day.ini", "[Skin]\nTheme=Old\n");
    // Day.ini and day.ini come from different folders, yet skins clash even when their names
    // differ in letter case only.
    const CopyResult skins = copyTheme(game.path(), theme, "New");
    EXPECT_EQ(skins.status, CopyResult::Status::Refused);
    EXPECT_TRUE(
        skins.message.contains("Skins/Old/Day.ini and Skins/Shared/day.ini would both become Skins/New/"))
        << skins.message.toStdString();
    // With this skin gone, the next copy gets past the check of the skins and reaches the one of
    // the pictures.
    QFile::remove(game.file("Skins/Shared/day.ini"));
    // One skin now names both b.png and B.png, which needs a file system that tells letter case
    // apart.
    game.write("Skins/Shared/Night.ini", "[Skin]\nTheme=Old\n[Textures]\nBg=sub/b.png\nDot=sub/B.png\n");
    game.write("Skins/Shared/sub/b.png", "another button");
    game.write("Skins/Shared/sub/B.png", "a dot");
    const CopyResult pictures = copyTheme(game.path(), theme, "New");
    EXPECT_EQ(pictures.status, CopyResult::Status::Refused);
    EXPECT_EQ(pictures.message.toStdString(),
        "Skins/Old/sub/b.png and Skins/Shared/sub/b.png would both become Skins/New/sub/b.png; rename one of "
        "them first");
    // The same bytes under one name are one picture; names that differ in
    // letter case only are two, as in the folders they come from.
    game.write("Skins/Shared/sub/b.png", "button picture");
    const CopyResult same = copyTheme(game.path(), theme, "New");
    ASSERT_TRUE(same) << same.message.toStdString();
    // Two skins name b.png, but it is listed once because its bytes are the same in both folders.
    EXPECT_EQ(same.made.filter("sub/"), (QStringList { "Skins/New/sub/b.png", "Skins/New/sub/B.png" }));
}

TEST_F(ThemeCopyTest, ANewSkinIsACopyOfOneWithItsNameAndColourBesideIt)
{
    // The working copy lacks the byte-order mark and the Autor key of the real file, so the
    // expected bytes below show that it was the source.
    const QString copy
        = game.write("Skins/Old/Day.ini.tmp", "[Skin]\nName=Day\n\n[Textures]\nBg=[BG]Day.JPG\n");
    const CopyResult made = copySkin(
        game.path(), theme, skinNamed("Day"), "Lime", "green", { { skinNamed("Day").file, copy } });
    ASSERT_TRUE(made) << made.message.toStdString();
    // Pictures are not copied: the new skin lies in the same folder, so its Bg still finds them.
    // The colour was given as green and is written as Green.
    EXPECT_EQ(made.made, QStringList { "Skins/Old/Lime.ini" });
    EXPECT_EQ(readBytes(game.file("Skins/Old/Lime.ini")),
        QByteArray("[Skin]\nName=Lime\nColor=Green\n\n[Textures]\nBg=[BG]Day.JPG\n"));
    EXPECT_EQ(skinNamed("Lime").file, game.file("Skins/Old/Lime.ini")) << "listed as the theme's";

    const struct {
        QString name;
        QString color;
        const char* message;
    } refused[] = {
        { "day", "Green", "theme \"Old\" has a skin called \"Day\" already (Skins/Old/Day.ini)" },
        { "", "Green", "a name is needed" },
        { "Mint", "Teal", "unknown skin colour \"Teal\"" },
        { "a|b", "Green", "it holds \"|\"" },
    };
    for (const auto& c : refused) {
        const CopyResult result = copySkin(game.path(), theme, skinNamed("Day"), c.name, c.color);
        EXPECT_EQ(result.status, CopyResult::Status::Refused) << c.message;
        EXPECT_TRUE(result.message.contains(QString::fromUtf8(c.message))) << result.message.toStdString();
    }
    // A file of that name in the folder, of no skin of this theme.
    game.write("Skins/Shared/Mint.INI", "[Skin]\nTheme=Else\n");
    // Night lies in Skins/Shared, so its copy would go there. The check of skin names does not
    // catch Mint.INI, which belongs to another theme; the file name itself has to be compared,
    // without regard to case.
    const CopyResult beside = copySkin(game.path(), theme, skinNamed("Night"), "mint", "Green");
    EXPECT_EQ(beside.status, CopyResult::Status::Refused);
    EXPECT_EQ(beside.message.toStdString(), "Skins/Shared/Mint.INI exists already; choose another name");

    const QMap<QString, QByteArray> before = entries(game.path());
    // Day lies in Skins/Old, where no Mint.ini exists, so this call gets as far as the write that
    // fails.
    setWriteFaultHook([](const QString& path, const QByteArray&) { return !path.endsWith("/Mint.ini"); });
    EXPECT_EQ(
        copySkin(game.path(), theme, skinNamed("Day"), "Mint", "Green").status, CopyResult::Status::Failed);
    EXPECT_EQ(entries(game.path()), before);
}

} // namespace
} // namespace mte
