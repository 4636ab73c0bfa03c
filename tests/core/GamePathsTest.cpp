// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/GamePaths.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace mte;
using mte::test::TempDir;

TEST(GamePaths, JoinPathUsesOneSeparator)
{
    // Backslashes become slashes, and a run of them counts as one. "Skins\\Blue\" joined to "/g/"
    // gives "/g/Skins/Blue/", so a separator at the end is kept. An empty folder adds no slash,
    // which would turn a relative path into an absolute one.
    const struct {
        const char* folder;
        const char* relative;
        const char* expected;
    } cases[] = {
        { "/g/", "Themes\\a.ini", "/g/Themes/a.ini" },
        { "/g", "Themes\\a.ini", "/g/Themes/a.ini" },
        { "/g/", "\\Languages", "/g/Languages" },
        { "/g/", "Skins\\\\Blue\\", "/g/Skins/Blue/" },
        { "/g/", "", "/g/" },
        { "", "Themes\\a.ini", "Themes/a.ini" },
        { "/g/", "[main]button.jpg", "/g/[main]button.jpg" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(joinPath(c.folder, c.relative), c.expected) << c.folder << " + " << c.relative;
}

TEST(GamePaths, ResolveInFolderForgivesCaseButNeverLeavesTheFolder)
{
    // A folder of its own, not one below root, so that links to it really lead out.
    const TempDir outside;
    const QString secret = outside.write("secret.png", "x");
    const TempDir dir;
    const QString root = dir.path();
    // Brackets and stars are ordinary characters in these names. A lookup that took them for a
    // pattern would miss this file or match the wrong one.
    dir.write("Skins/Blue/[Main]Button.JPG", "x");
    dir.write("Skins/Blue/star*.png", "x");
    dir.write("a.ini", "x");
    // Begins with the same letters as "Blue", so matching only the start of a folder's name would
    // not be enough.
    QDir(root).mkpath("Skins/blue2");
    // One link to a file outside, one to a file inside and one to a folder outside: what counts is
    // where a link leads, not that it is a link.
    ASSERT_TRUE(QFile::link(secret, root + "/Skins/Blue/out.png"));
    ASSERT_TRUE(QFile::link(root + "/a.ini", root + "/Skins/Blue/in.png"));
    ASSERT_TRUE(QFile::link(outside.path(), root + "/Skins/OutFolder"));

    // Each part of a name is matched on its own and the result has the spelling on disk:
    // "skins\BLUE\[main]button.jpg" becomes "Skins/Blue/[Main]Button.JPG". Empty parts and "." are
    // passed over, while ".." is refused even where it would stay inside, as in "Skins/../a.ini".
    // Absolute paths and drive letters are refused too.
    const struct {
        const char* name;
        const char* expected; // relative to root; nullptr: missing
    } cases[] = {
        { "a.ini", "a.ini" },
        { "A.INI", "a.ini" },
        { "skins\\BLUE\\[main]button.jpg", "Skins/Blue/[Main]Button.JPG" },
        { "Skins/Blue/[Main]Button.JPG", "Skins/Blue/[Main]Button.JPG" },
        { "Skins//blue/./star*.png", "Skins/Blue/star*.png" },
        { "Skins/Blue/star?.png", nullptr }, // no patterns
        { "Skins/Blue/*.JPG", nullptr },
        { "Skins/Blue/[m]ain]button.jpg", nullptr },
        { "Skins/Blue/in.png", "Skins/Blue/in.png" }, // a link that stays inside
        { "Skins/Blue/out.png", nullptr }, // a link that points out
        { "skins/blue/IN.PNG", "Skins/Blue/in.png" },
        { "SKINS/BLUE/OUT.PNG", nullptr },
        { "skins/outfolder/SECRET.png", nullptr },
        { "Skins/OutFolder/secret.png", nullptr },
        { "../x", nullptr },
        { "Skins/../a.ini", nullptr },
        { "Skins\\..\\a.ini", nullptr },
        { "/etc/passwd", nullptr },
        { "\\a.ini", nullptr },
        { "C:a.ini", nullptr },
        { "c:\\a.ini", nullptr },
        { "a.ini/b", nullptr },
        { "missing.png", nullptr },
        { "", nullptr },
        { ".", nullptr },
    };
    for (const auto& c : cases) {
        // A missing file is expected as an empty string, without the root in front.
        const QString expected = c.expected ? root + "/" + c.expected : QString();
        EXPECT_EQ(resolveInFolder(root, c.name), expected) << c.name;
        // A separator at the end of the folder must not show up twice in the result.
        EXPECT_EQ(resolveInFolder(root + "/", c.name), expected) << c.name << " (folder with separator)";
    }
}

// A skin folder named the way real skins are: lookups that forgive case
// list the folder once and keep the listing until the folder changes.
TEST(GamePaths, ResolveInFolderListsAFolderOnceUntilItChanges)
{
    const TempDir dir;
    dir.write("Skin/[score]Line.jpg", "x");
    // Differs from the file above only in case, so a lookup that forgives case has two candidates
    // and needs a fixed order.
    dir.write("Skin/[SCORE]LINE.jpg", "x");
    const QString skin = dir.file("Skin");
    // The folder has to look old, because one changed just now is listed again at each lookup and
    // the count below would be higher.
    const timespec hourAgo { ::time(nullptr) - 3600, 0 };
    const timespec times[2] = { hourAgo, hourAgo };
    // Has to come after the last file is written, since adding a file sets the folder's time to
    // now again.
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(skin).constData(), times, 0), 0);

    // The counter runs on through the whole process, so only its difference means anything.
    const int before = folderListingCount();
    // Capital letters come before small ones in the order of character codes, so "[SCORE]" wins
    // over "[score]".
    EXPECT_EQ(resolveInFolder(skin, "[score]line.jpg"), skin + "/[SCORE]LINE.jpg"); // the first in order
    EXPECT_EQ(resolveInFolder(skin, "[Score]Line.JPG"), skin + "/[SCORE]LINE.jpg");
    // A miss is answered from the kept listing as well and costs no second one.
    EXPECT_EQ(resolveInFolder(skin, "[score]bar.png"), QString());
    EXPECT_EQ(resolveInFolder(skin, "[score]Line.jpg"), skin + "/[score]Line.jpg"); // exact: no listing
    // Three lookups needed the listing and shared one; the exact name needed none.
    EXPECT_EQ(folderListingCount(), before + 1);

    // Adding, removing or renaming a file gives the folder a new time.
    dir.write("Skin/[Score]Bar.png", "x");
    // The same name was a miss a moment ago, so an answer from the old listing would fail here.
    EXPECT_EQ(resolveInFolder(skin, "[score]bar.png"), skin + "/[Score]Bar.png");
    ASSERT_TRUE(QFile::remove(skin + "/[SCORE]LINE.jpg"));
    // With the first candidate gone the second one answers.
    EXPECT_EQ(resolveInFolder(skin, "[score]line.jpg"), skin + "/[score]Line.jpg");
    ASSERT_TRUE(QFile::rename(skin + "/[score]Line.jpg", skin + "/[Score]LINE.jpg"));
    EXPECT_EQ(resolveInFolder(skin, "[score]line.jpg"), skin + "/[Score]LINE.jpg");
}

// A folder written just now is listed anew at each lookup, but once for a
// whole scope (a drawing pass), and again in the next one.
TEST(GamePaths, AYoungFolderIsListedOnceAScope)
{
    const TempDir dir;
    dir.write("Skin/[score]Line.jpg", "x");
    const QString skin = dir.file("Skin");
    // Returns how many listings three equal lookups cost. The case of the name differs from the
    // file's, so none of them can be answered by an exact match.
    const auto lookups = [&] {
        const int before = folderListingCount();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(resolveInFolder(skin, "[SCORE]line.jpg"), skin + "/[score]Line.jpg");
        return folderListingCount() - before;
    };
    EXPECT_EQ(lookups(), 3);
    // The second pass must count 1 again, not 0: a listing kept by the first scope does not live
    // on into the next.
    for (int pass = 0; pass < 2; ++pass) {
        const FolderListingScope scope;
        EXPECT_EQ(lookups(), 1) << pass;
    }
}

TEST(GamePaths, ListFilesWithExtensionListsOrdinaryFilesInAStableOrder)
{
    const TempDir dir;
    // Written out of order on purpose. Left out of the result are the name that goes on after
    // ".ini", the hidden file, the other extension and "ini", which has no dot.
    for (const char* name : { "b.ini", "A.INI", "c.Ini", "theme.ini.tmp", ".hidden.ini", "notes.txt", "ini" })
        dir.write(name, "x");
    // A folder and a FIFO with the right ending, which the name alone would let through.
    QDir(dir.path()).mkdir("folder.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.file("pipe.ini")).constData(), 0600), 0);
    // The extension is matched without regard to case, and the names keep their spelling.
    EXPECT_EQ(listFilesWithExtension(dir.path(), ".ini"), (QStringList { "A.INI", "b.ini", "c.Ini" }));
    EXPECT_TRUE(listFilesWithExtension(dir.file("missing"), ".ini").isEmpty());
}
