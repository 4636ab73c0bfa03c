// SPDX-License-Identifier: GPL-3.0-or-later
// The render command over a game folder whose files are hostile: it exits 0
// with a picture or 2 with a message, in good time, and changes no file.

#include "support/DemoGameTest.h"
#include "support/HostileGames.h"
#include "support/HostileSupport.h"
#include "support/ProgramRun.h"
#include "support/TestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace mte::test {
namespace {

using hostile::Theme;

ProgramRun render(const QStringList& args)
{
    return runProgram(QStringList { "render" } + args);
}

// Every entry below folder with its kind, size, modification time and content.
QStringList listing(const QString& folder)
{
    QStringList rows;
    // Hidden and System bring in dot files, broken links, pipes and sockets, which the default
    // filter could leave out. Links to folders are listed but not entered, so a link that points
    // back up cannot make the walk endless.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString name = QDir(folder).relativeFilePath(info.filePath());
        // isSymLink comes first because isFile and isDir look at what a link points to. These
        // entries are never opened: reading a pipe that has no writer would block the test.
        if (info.isSymLink() || !info.isFile()) {
            rows << name + (info.isSymLink() ? " link" : info.isDir() ? " folder" : " special");
            continue;
        }
        // The time shows a file that was written again with the same bytes, and the hash shows a
        // changed one of equal size.
        rows << QString("%1 %2 %3 %4")
                    .arg(name)
                    .arg(info.size())
                    .arg(info.lastModified().toMSecsSinceEpoch())
                    .arg(qHash(readBytes(info.filePath())));
    }
    // The iterator promises no order, so two listings can be compared only once sorted.
    rows.sort();
    return rows;
}

class HostileGameTest : public DemoGameTest<::testing::TestWithParam<hostile::Game>> { };

// Returns nothing because a failed ASSERT leaves by a plain return. It leaves only this function,
// so the caller still compares the listings.
void expectPictureOrMessage(const ProgramRun& outcome, const QString& out)
{
    // Exit code 1 is a failure here too.
    ASSERT_TRUE(outcome.exitCode == 0 || outcome.exitCode == 2)
        << outcome.exitCode << " " << outcome.errors().toStdString();
    if (outcome.exitCode == 0) {
        // An image that cannot be loaded has the size 0 x 0, so this also catches a missing or
        // broken picture.
        EXPECT_EQ(QImage(out).size(), QSize(800, 600));
    } else {
        EXPECT_TRUE(outcome.errors().contains("render: ")) << outcome.errors().toStdString();
        // A refused render may not leave a partly written picture behind.
        EXPECT_FALSE(QFileInfo::exists(out));
    }
}

TEST_P(HostileGameTest, RenderExitsCleanlyAndChangesNoFile)
{
    GetParam().spoil(game_);
    // Listed after spoil(), so the hostile files belong to the state that must stay as it is. The
    // picture is written outside the game folder and does not show in the listing.
    const QStringList before = listing(game_);
    const QString out = dir_.file("out.png");
    const ProgramRun outcome = render({ "--game", game_, "--theme", "Aurora", "--skin", "Daylight",
        "--screen", "Main Screen", "--out", out });
    expectPictureOrMessage(outcome, out);
    EXPECT_EQ(listing(game_), before);
}

// Each game becomes a test of its own, so one that fails does not hide the rest.
INSTANTIATE_TEST_SUITE_P(Games, HostileGameTest, ::testing::ValuesIn(hostile::games()), CaseName());

// Theme, skin and language names with brackets, blanks and letters
// outside ASCII are names like any other.
TEST(HostileGameNames, OddNamesRenderAndPathNamesAreRefused)
{
    TempDir dir;
    QDir().mkpath(dir.file("game"));
    const QString game = copyDemoGame(dir.file("game"));
    // Read as a file pattern, "[1]" would stand for the single character 1, and the name would not
    // match its own file.
    const QString odd = QString::fromUtf8("Br\xC3\xA4nd [1] x");
    QFile::copy(game + Theme, game + "Themes/" + odd + ".ini");
    // A skin is looked for in the folder named after its theme, so the odd name is needed for both
    // the folder and the file.
    QDir().mkpath(game + "Skins/" + odd);
    QFile::copy(game + "Skins/Aurora/Daylight.ini", game + "Skins/" + odd + "/" + odd + ".ini");
    QFile::copy(game + "Languages/English.ini", game + "Languages/" + odd + ".ini");
    const QStringList before = listing(game);

    const QString out = dir.file("odd.png");
    const ProgramRun fine = render({ "--game", game, "--theme", odd, "--skin", odd, "--language", odd,
        "--screen", "Main Screen", "--out", out });
    EXPECT_EQ(fine.exitCode, 0) << fine.errors().toStdString();
    EXPECT_EQ(QImage(out).size(), QSize(800, 600));

    // Each of these would reach Aurora if the name were used loosely, except the empty one. Put
    // between "Themes/" and ".ini", "../Themes/Aurora" leads back to the real file; "Aur*" matches
    // it as a pattern, and "Aurora\n" equals it once trimmed.
    for (const QString& theme : { QString("../Themes/Aurora"), QString(game + "Themes/Aurora"),
             QString("Aur*"), QString("Aurora\n"), QString("") }) {
        const QString refused = dir.file("refused.png");
        const ProgramRun outcome = render({ "--game", game, "--theme", theme, "--skin", "Daylight",
            "--screen", "Main Screen", "--out", refused });
        EXPECT_EQ(outcome.exitCode, 2) << theme.toStdString();
        EXPECT_TRUE(outcome.errors().contains("render: unknown theme")) << outcome.errors().toStdString();
        EXPECT_FALSE(QFileInfo::exists(refused));
    }
    // Covers the accepted run and all the refused ones.
    EXPECT_EQ(listing(game), before);
}

} // namespace
} // namespace mte::test
