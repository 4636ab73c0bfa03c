// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ProgramRun.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace mte::test {
namespace {

// Runs the new-theme command on a copy of the demo game in a temporary folder, so the demo itself
// stays untouched. One test makes a theme, checks the printed list of files and then renders
// original and copy to compare their pictures; the other passes arguments the command must refuse
// and compares the folder before and after.
ProgramRun newTheme(const QStringList& args)
{
    return runProgram(QStringList { "new-theme" } + args);
}

// The copy is the whole theme: the game draws it as it draws the original.
TEST(NewThemeCommand, MakesAThemeTheGameDrawsAsTheOriginalAndPrintsItsFiles)
{
    TempDir dir;
    const QString game = copyDemoGame(dir.path());
    // "plain" finds the theme Plain, as letter case is forgiven.
    const ProgramRun run = newTheme({ "--game", game, "--from", "plain", "--name", "Mine" });
    ASSERT_EQ(run.exitCode, 0) << run.errors().toStdString();
    // The order is part of the check: theme file, skins, then pictures. Only folder and theme file
    // take the new name; the pictures keep their [plain] prefix.
    EXPECT_EQ(run.out,
        "Themes/Mine.ini\nSkins/Mine/Basic.ini\nSkins/Mine/Contrast.ini\nSkins/Mine/[plain]bg-light.png\n"
        "Skins/Mine/[plain]button.png\nSkins/Mine/[plain]box.gif\nSkins/Mine/[plain]dot.png\n"
        "Skins/Mine/[plain]bg-dark.jpg\nSkins/Mine/[plain]button-contrast.gif\n");
    EXPECT_TRUE(run.err.isEmpty()) << run.errors().toStdString();

    for (const char* look : { "editor", "game" }) {
        QList<QImage> pictures;
        for (const char* theme : { "Plain", "Mine" }) {
            const QString out = dir.file(QStringLiteral("%1-%2.png").arg(theme, look));
            const ProgramRun render = runProgram({ "render", "--game", game, "--theme", theme, "--skin",
                "Contrast", "--screen", "Main Screen", "--look", look, "--out", out });
            // ASSERT, so that both pictures are in the list when at(0) and at(1) are read.
            ASSERT_EQ(render.exitCode, 0) << render.errors().toStdString();
            pictures << QImage(out);
        }
        EXPECT_EQ(pictures.at(0), pictures.at(1)) << look;
    }
}

TEST(NewThemeCommand, RefusesWhatItCannotMakeAndChangesNothing)
{
    TempDir dir;
    const QString game = copyDemoGame(dir.path());
    // Covers the whole temporary folder, so a stray file beside the game is noticed too.
    const QMap<QString, QByteArray> before = snapshotFiles(dir.path());
    // The first row shows that a name differing only in letter case is taken: "plain" collides
    // with Plain.
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        { { "--game", game, "--from", "Aurora", "--name", "plain" },
            "new-theme: there is a theme called \"Plain\" already (Themes/Plain.ini); choose another "
            "name\n" },
        { { "--game", game, "--from", "Aurora", "--name", "Mine?" }, "it holds \"?\"" },
        { { "--game", game, "--from", "Nope", "--name", "Mine" },
            "unknown theme \"Nope\" (the themes: Aurora, Plain)" },
        { { "--game", game, "--from", "Aurora" }, "missing --name" },
        { { "--game", dir.file("nowhere"), "--from", "Aurora", "--name", "Mine" }, "game folder not found" },
        { { "--game", game, "--from", "Aurora", "--name", "A", "--name", "B" }, "--name given twice" },
    };
    for (const auto& c : cases) {
        const ProgramRun run = newTheme(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_TRUE(run.out.isEmpty()) << c.message;
        EXPECT_TRUE(run.err.contains(c.message)) << run.errors().toStdString();
    }
    EXPECT_EQ(snapshotFiles(dir.path()), before);
}

} // namespace
} // namespace mte::test
