// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ThemePackageZip.h"
#include "support/DemoGameTest.h"
#include "support/ProgramRun.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace mte::test {
namespace {

// Runs the package command on a demo game and looks at the archive by unpacking it again. The
// first test plants files that don't belong in a package, then compares three things: what the
// command printed, what came out of the archive, and what the demo's own folders lead one to
// expect. The second goes through arguments and failures that must end with a message and without
// an archive.
ProgramRun package(const QStringList& args)
{
    return runProgram(QStringList { "package" } + args);
}

// Every file below folder, relative to it, with its bytes.
QMap<QString, QByteArray> filesBelow(const QString& folder)
{
    // Hidden files are included, so a dot file packed by mistake is seen. A QMap keeps its keys
    // sorted, which is why the tests sort their lists before comparing them with keys().
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), readBytes(path));
    }
    return files;
}

// The archive unpacked into folder: by the standard unzip program when it is
// installed, else by the library's reader.
void unpack(const QString& zip, const QString& folder)
{
    const QString unzip = QStandardPaths::findExecutable("unzip");
    if (unzip.isEmpty()) {
        QString error;
        const auto entries = readZipArchive(zip, &error);
        // An ASSERT here ends only unpack(), not the test that called it; the caller goes on and
        // its comparisons fail on the missing files.
        ASSERT_TRUE(entries) << error.toStdString();
        for (const ZipEntry& entry : *entries)
            writeBytes(QDir(folder).filePath(entry.name), entry.bytes);
        return;
    }
    QProcess test;
    // The first run only tests the archive's checksums and writes nothing; the second one unpacks.
    test.start(unzip, { "-tq", zip });
    ASSERT_TRUE(test.waitForFinished(60000));
    EXPECT_EQ(test.exitCode(), 0) << test.readAll().toStdString();
    QProcess run;
    run.start(unzip, { "-q", zip, "-d", folder });
    ASSERT_TRUE(run.waitForFinished(60000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
}

// The fixture's game_ has to end with a slash, since the tests append relative paths to it
// directly.
class PackageCommandTest : public DemoGameTest<> { };

// Unpacked into an empty game folder, the archive gives back the theme as
// it lies in the game: its file, its skins and the pictures they name, and
// nothing of the editor's nor of other themes.
TEST_F(PackageCommandTest, TheArchiveUnpacksIntoTheThemesFilesAndItsReadme)
{
    // Four files that must stay out of the archive: a working copy, a lock, a half-written save
    // and a picture that no skin names. The lock also brings up the note checked below.
    writeBytes(game_ + "Themes/Aurora.ini.tmp", "a working copy");
    writeBytes(game_ + "Skins/Aurora/Midnight.ini.lock", "1\r\n");
    writeBytes(game_ + "Skins/Aurora/.Midnight.ini.mte-save-x1Y2z3", "half a save");
    writeBytes(game_ + "Skins/Aurora/[bg]unnamed.jpg", "no skin names it");
    // Taken after the planted files are written, so these have to survive the run as well.
    const QMap<QString, QByteArray> before = snapshotFiles(game_);

    const QString zip = dir_.file("Aurora.zip");
    const ProgramRun run = package({ "--game", game_, "--theme", "aurora", "--out", zip });
    ASSERT_EQ(run.exitCode, 0) << run.errors().toStdString();
    EXPECT_EQ(snapshotFiles(game_), before) << "the game folder is left as it was";
    EXPECT_TRUE(run.errors().contains("package: note: Skins/Aurora/Midnight.ini is open in the editor"))
        << run.errors().toStdString();

    const QString unpacked = dir_.file("unpacked");
    QDir().mkpath(unpacked);
    unpack(zip, unpacked);
    const QMap<QString, QByteArray> files = filesBelow(unpacked);
    // The printed order is checked first, with the readme and then the theme file at the top.
    // Sorting comes after that, as it loses this order.
    QStringList listed = QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(listed.first(), "README-Aurora.txt");
    EXPECT_EQ(listed.at(1), "Themes/Aurora.ini");
    listed.sort();
    EXPECT_EQ(files.keys(), listed) << "the command lists what it packed";

    // The demo's skins name every picture of their folder.
    QStringList expected = { "README-Aurora.txt", "Themes/Aurora.ini" };
    // Read from the original demo and not from game_, where the planted files would be counted as
    // expected.
    for (const QString& file : QDir(demoGameDir() + "/Skins/Aurora").entryList(QDir::Files))
        expected << "Skins/Aurora/" + file;
    expected.sort();
    EXPECT_EQ(files.keys(), expected);
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        // The readme is made for the archive and has no counterpart in the game folder to compare
        // with.
        if (it.key() != "README-Aurora.txt") {
            // EXPECT_TRUE on the comparison, so a mismatch reports the path and not the bytes of a
            // whole picture.
            EXPECT_TRUE(it.value() == readBytes(game_ + it.key())) << it.key().toStdString();
        }
    }
    EXPECT_TRUE(files.value("README-Aurora.txt").contains("Skins: Daylight, Midnight\r\n"));
}

TEST_F(PackageCommandTest, BadArgumentsAndFailuresWriteNoArchive)
{
    // A theme file to which no skin belongs, for the "has no skin" case.
    writeBytes(game_ + "Themes/Bare.ini", "[Theme]\r\n");
    const QString zip = dir_.file("out.zip");
    // Exit code 2 stands for arguments the command won't accept, among them an unknown theme or
    // game folder. Code 1 is for requests that are well formed but can't be carried out: a theme
    // without a skin, or a target folder that doesn't exist.
    const struct {
        QStringList args;
        int exitCode;
        const char* message;
    } cases[] = {
        { { "--game", game_, "--theme", "Aurora" }, 2, "missing --out" },
        { { "--theme", "Aurora", "--out", zip }, 2, "missing --game" },
        { { "--game", game_, "--out", zip }, 2, "missing --theme" },
        { { "--game", game_, "--theme", "Aurora", "--out", dir_.file("out.tar") }, 2,
            "--out wants a .zip file" },
        { { "--game", dir_.file("nowhere"), "--theme", "Aurora", "--out", zip }, 2, "game folder not found" },
        { { "--game", game_, "--theme", "Nowhere", "--out", zip }, 2, "unknown theme \"Nowhere\"" },
        { { "--game", game_, "--theme", "Bare", "--out", zip }, 1, "theme \"Bare\" has no skin" },
        { { "--game", game_, "--theme", "Aurora", "--out", dir_.file("missing/out.zip") }, 1, "the folder" },
        { { "--game", game_, "--theme", "Aurora", "--out", zip, "extra" }, 2, "unexpected argument: extra" },
    };
    for (const auto& c : cases) {
        const ProgramRun run = package(c.args);
        const std::string line = c.args.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, c.exitCode) << line << ": " << run.errors().toStdString();
        // The message must open the error stream, right after the command's name, so no other line
        // may come before it.
        EXPECT_TRUE(run.errors().startsWith(QString("package: ") + c.message))
            << line << ": " << run.errors().toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << line;
    }
    // Looks at the top level of the temporary folder, where out.zip would lie. Folders aren't
    // listed, and hidden files are, so a half-written archive under a dot name would show.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << "no file is left";
}

} // namespace
} // namespace mte::test
