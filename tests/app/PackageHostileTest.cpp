// SPDX-License-Identifier: GPL-3.0-or-later
// The package command over a game folder whose files are hostile: it exits
// 0 with an archive of files from inside the game folder, or 1 or 2 with a
// message and no archive, and changes no file.

#include "core/ThemePackageZip.h"
#include "support/DemoGameTest.h"
#include "support/HostileGames.h"
#include "support/HostileSupport.h"
#include "support/ProgramRun.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace mte::test {
namespace {

class PackageHostileTest : public DemoGameTest<::testing::TestWithParam<hostile::Game>> { };

TEST_P(PackageHostileTest, PacksOnlyRegularFilesOfTheGameOrSaysWhyNot)
{
    GetParam().spoil(game_);
    const QMap<QString, QByteArray> before = snapshotFiles(game_);
    const QString zip = dir_.file("out.zip");
    const ProgramRun outcome = runProgram({ "package", "--game", game_, "--theme", "Aurora", "--out", zip });
    EXPECT_EQ(snapshotFiles(game_), before);
    ASSERT_TRUE(outcome.exitCode >= 0 && outcome.exitCode <= 2) << outcome.errors().toStdString();
    if (outcome.exitCode != 0) {
        EXPECT_TRUE(outcome.errors().startsWith("package: ")) << outcome.errors().toStdString();
        EXPECT_FALSE(QFileInfo::exists(zip));
        return;
    }
    QString error;
    const auto entries = readZipArchive(zip, &error);
    ASSERT_TRUE(entries) << error.toStdString();
    const QString root = QFileInfo(game_).canonicalFilePath() + '/';
    for (const ZipEntry& entry : entries->mid(1)) {
        const QString path = game_ + entry.name;
        EXPECT_FALSE(entry.name.startsWith('/') || entry.name.split('/').contains(".."))
            << entry.name.toStdString();
        EXPECT_TRUE(QFileInfo(path).isFile()) << entry.name.toStdString();
        EXPECT_TRUE(QFileInfo(path).canonicalFilePath().startsWith(root)) << entry.name.toStdString();
        EXPECT_TRUE(entry.bytes == readBytes(path)) << entry.name.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Games, PackageHostileTest, ::testing::ValuesIn(hostile::games()), CaseName());

} // namespace
} // namespace mte::test
