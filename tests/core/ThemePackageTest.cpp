// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ThemePackage.h"

#include "core/FileIo.h"
#include "core/ThemePackageZip.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace mte {
namespace {

using test::readBytes;
using test::TempDir;

// Builds a small game folder on disk and checks how a theme is gathered and zipped:
// packageContents turns a theme name into a file list with notes, and writePackage turns that list
// into an archive, which readZipArchive opens again for comparison. The fixture writes its folder
// anew before each test, so a test may add or delete files freely. Contents must be gathered
// before they are written, and they refer to files on disk rather than holding their bytes.
// Failures are covered too: an unusable theme, a target folder that does not exist and a picture
// deleted between the two steps.
QStringList archivePaths(const QList<PackageFile>& files)
{
    QStringList paths;
    for (const PackageFile& file : files)
        paths << file.archivePath;
    return paths;
}

// Matches a substring, so a test can pin the telling part of a note without its full wording. An
// empty list gives false.
bool anyNoteHas(const QStringList& notes, const QString& text)
{
    return std::any_of(
        notes.cbegin(), notes.cend(), [&](const QString& note) { return note.contains(text); });
}

// A theme "Up" with two skins: "Day" in its own folder, whose textures name
// pictures in another letter case, twice, in a shared folder, nowhere,
// outside the game and on the author's disk; "Night" in another folder, named by its key Theme. The
// editor's files lie beside them, and pictures no skin names.
class ThemePackageTest : public ::testing::Test {
protected:
    TempDir dir_;
    // Lies one level below the root of dir_, which leaves room for files that are outside the game
    // yet still inside the temporary folder.
    QString game_;

    void SetUp() override
    {
        game_ = dir_.file("game");
        const auto write
            = [&](const QString& name, const QByteArray& bytes) { dir_.write("game/" + name, bytes); };
        write("Themes/Up.ini", "[Theme]\r\nName=Up and away\r\nCreator=Ann\r\n");
        write("Themes/Other.ini", "[Theme]\r\n");
        // Day has no key Theme, so it belongs to Up through its folder alone. Button and button
        // differ only in case: the first one counts, which is why [bg]unused.jpg is expected
        // nowhere. Again names the same picture as Button, so that picture must be listed once.
        write("Skins/Up/Day.ini",
            "[Skin]\r\nName=Day\r\nColor=Green\r\n\r\n[Textures]\r\nButton=[Main]Button.PNG\r\n"
            "Back=[bg]day.jpg\r\nbutton=[bg]unused.jpg\r\nAgain=[main]button.png\r\nShared=..\\Shared\\dot."
            "jpg\r\n"
            "Gone=[bg]gone.jpg\r\nFar=..\\..\\..\\outside.jpg\r\nMine=C:\\Games\\x.jpg\r\nEmpty=\r\n");
        write("Skins/Up/[main]button.png", "button");
        write("Skins/Up/[bg]day.jpg", "day");
        write("Skins/Up/[bg]unused.jpg", "unused");
        write("Skins/Shared/dot.jpg", "dot");
        // Theme=up differs in case from Up.ini and must still match. With neither Name nor Color,
        // this skin appears in the readme as plain "Night", after its file.
        write("Skins/Moon/Night.ini", "[Skin]\r\nTheme=up\r\n[Textures]\r\nBack=night.jpg\r\n");
        write("Skins/Moon/night.jpg", "night");
        // Shares Night's folder but belongs to Other, so neither this skin nor else.jpg may be
        // packed with Up.
        write("Skins/Moon/Else.ini", "[Skin]\r\nTheme=Other\r\n[Textures]\r\nBack=else.jpg\r\n");
        write("Skins/Moon/else.jpg", "else");
        write("Themes/Up.ini.tmp", "working copy");
        write("Themes/Up.ini.lock", "1\r\n");
        write("Themes/.Up.ini.mte-save-Ab12Cd", "half");
        write("Skins/Up/Day.ini.tmp", "working copy");
        // This is the file Far reaches: from Skins/Up, three steps up lead past Skins and game to
        // the root of dir_. Because it exists, its note must come from its place and not from its
        // absence.
        dir_.write("outside.jpg", "outside");
    }
};

TEST_F(ThemePackageTest, HoldsTheThemeItsSkinsAndThePicturesTheyNameEachOnce)
{
    QString why;
    // Asks for "UP" although the file is Up.ini: the lookup ignores case, and the result carries
    // the spelling on disk.
    const std::optional<PackageContents> contents = packageContents(game_, "UP", &why);
    ASSERT_TRUE(contents) << why.toStdString();
    EXPECT_EQ(contents->theme, "Up");
    EXPECT_EQ(contents->themeName, "Up and away");
    EXPECT_EQ(contents->creator, "Ann");
    // The order matters here: the theme, then its skins, then the pictures sorted by path.
    // Pictures carry the letter case of the disk, so [Main]Button.PNG becomes [main]button.png.
    EXPECT_EQ(archivePaths(contents->files),
        (QStringList { "Themes/Up.ini", "Skins/Up/Day.ini", "Skins/Moon/Night.ini", "Skins/Moon/night.jpg",
            "Skins/Shared/dot.jpg", "Skins/Up/[bg]day.jpg", "Skins/Up/[main]button.png" }));
    // Stops the test on a wrong count, since the at() calls below need two elements.
    ASSERT_EQ(contents->skins.size(), 2);
    EXPECT_EQ(contents->skins.at(0).name, "Day");
    EXPECT_EQ(contents->skins.at(0).color, "Green");
    EXPECT_EQ(contents->skins.at(1).archivePath, "Skins/Moon/Night.ini");
    for (const PackageFile& file : contents->files)
        EXPECT_TRUE(QFileInfo(file.file).isFile()) << file.file.toStdString();

    const QStringList& notes = contents->notes;
    EXPECT_TRUE(anyNoteHas(notes, "texture \"Gone\" of skin \"Day\" names \"[bg]gone.jpg\""))
        << notes.join('\n').toStdString();
    EXPECT_TRUE(anyNoteHas(notes, "texture \"Far\"")) << "a picture outside the game is not sent";
    EXPECT_TRUE(
        anyNoteHas(notes, "texture \"Mine\" of skin \"Day\" names \"C:\\Games\\x.jpg\", a place on this"));
    EXPECT_TRUE(anyNoteHas(notes, "Themes/Up.ini is open in the editor"));
    // Three textures and the open theme make four. The empty value of Empty and the duplicate key
    // button must add no note.
    EXPECT_EQ(notes.size(), 4) << notes.join('\n').toStdString();
}

TEST_F(ThemePackageTest, TheArchiveHoldsTheReadmeAndTheFilesByteForByte)
{
    const std::optional<PackageContents> contents = packageContents(game_, "Up", nullptr);
    ASSERT_TRUE(contents);
    const QString zip = dir_.file("Up.zip");
    const WriteResult written = writePackage(*contents, zip);
    ASSERT_TRUE(written) << written.error.toStdString();

    QString error;
    const std::optional<QList<ZipEntry>> entries = readZipArchive(zip, &error);
    ASSERT_TRUE(entries) << error.toStdString();
    // The extra entry is the readme, which comes first, so file i of the contents is entry i + 1
    // in the loop below.
    ASSERT_EQ(entries->size(), contents->files.size() + 1);
    EXPECT_EQ(entries->first().name, "README-Up.txt");
    const QString readme = QString::fromUtf8(entries->first().bytes);
    for (const char* line : { "Up, a theme for Melodrex\r\n", "Its name in the game: Up and away\r\n",
             "By Ann\r\n", "Skins: Day (Green), Night\r\n", "  Skins/Up/[main]button.png\r\n" })
        EXPECT_TRUE(readme.contains(line)) << line << " in\n" << readme.toStdString();
    for (qsizetype i = 0; i < contents->files.size(); ++i) {
        const ZipEntry& entry = entries->at(i + 1);
        EXPECT_EQ(entry.name, contents->files.at(i).archivePath);
        EXPECT_EQ(entry.bytes, readBytes(contents->files.at(i).file)) << entry.name.toStdString();
        // Halving both sides drops the odd second: a file time of 1001 is stored as 1000, and both
        // give 500.
        EXPECT_EQ(entry.modified.toSecsSinceEpoch() / 2,
            QFileInfo(contents->files.at(i).file).lastModified().toSecsSinceEpoch() / 2)
            << "a zip keeps times in steps of two seconds";
    }
    // Packing the same files again gives the same archive.
    ASSERT_TRUE(writePackage(*contents, dir_.file("again.zip")));
    // The two archives have different file names, so equal bytes also show that the name of the
    // archive does not get into its content.
    EXPECT_EQ(readBytes(dir_.file("again.zip")), readBytes(zip));
}

TEST_F(ThemePackageTest, WhatCannotBePackedLeavesNoArchive)
{
    // Must exist before the loop: it is the theme without a skin, and it also appears in the list
    // of known themes in the first message.
    dir_.write("game/Themes/Bare.ini", "[Theme]\r\n");
    const struct {
        const char* theme;
        const char* message;
    } unpackable[] = {
        { "Nowhere", "unknown theme \"Nowhere\" (the themes: Bare, Other, Up)" },
        { "Bare",
            "theme \"Bare\" has no skin: a skin belongs to it through the key Theme of its section [Skin]" },
    };
    for (const auto& c : unpackable) {
        QString why;
        EXPECT_FALSE(packageContents(game_, c.theme, &why)) << c.theme;
        EXPECT_EQ(why.toStdString(), c.message);
    }

    const std::optional<PackageContents> contents = packageContents(game_, "Up", nullptr);
    ASSERT_TRUE(contents);
    const QString missingFolder = dir_.file("missing/Up.zip");
    EXPECT_FALSE(writePackage(*contents, missingFolder));
    // The missing folder must not be created along the way, or the archive would exist.
    EXPECT_FALSE(QFileInfo::exists(missingFolder));

    // A picture that vanished after the listing fails the write, and an
    // earlier archive stays whole.
    const QString zip = dir_.write("Up.zip", "an earlier archive");
    // Removed only after packageContents has listed it. Removed earlier, it would merely become a
    // note, as Gone does, and the write would have nothing to fail on.
    ASSERT_TRUE(QFile::remove(game_ + "/Skins/Up/[bg]day.jpg"));
    const WriteResult failed = writePackage(*contents, zip);
    EXPECT_FALSE(failed);
    EXPECT_TRUE(failed.error.contains("[bg]day.jpg")) << failed.error.toStdString();
    EXPECT_EQ(readBytes(zip), "an earlier archive");
    EXPECT_FALSE(readZipArchive(zip)) << "no archive";
    // Hidden files are included so that a leftover with a leading dot would show up. QDir sorts by
    // name ignoring case, which puts outside.jpg before Up.zip.
    EXPECT_EQ(
        QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), (QStringList { "outside.jpg", "Up.zip" }))
        << "no temporary left";
}

} // namespace
} // namespace mte
