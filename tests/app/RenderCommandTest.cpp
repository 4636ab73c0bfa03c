// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/ScreenSheet.h"
#include "support/DemoGameTest.h"
#include "support/ProgramRun.h"
#include "support/TestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

namespace mte::test {
namespace {

ProgramRun render(const QStringList& args)
{
    // Allows four minutes; a run with --all has 32 screens to draw and encode.
    return runProgram(QStringList { "render" } + args, { .environment = {}, .timeoutMs = 240000 });
}

// Every file below folder with its size and modification time.
QStringList listing(const QString& folder)
{
    QStringList rows;
    // Hidden and system entries count too, so a leftover such as a dot file shows up. Folders
    // themselves are not listed: a new empty one goes unseen.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        rows << QString("%1 %2 %3")
                    .arg(QDir(folder).relativeFilePath(info.filePath()))
                    .arg(info.size())
                    .arg(info.lastModified().toMSecsSinceEpoch());
    }
    // QDirIterator promises no order; without sorting, two listings of an unchanged folder could
    // differ.
    rows.sort();
    return rows;
}

class RenderCommandTest : public DemoGameTest<> {
protected:
    QString skin_;

    void SetUp() override
    {
        DemoGameTest::SetUp();
        const QStringList skins
            = QDir(game_ + "Skins/Aurora").entryList({ "*.ini" }, QDir::Files, QDir::Name);
        ASSERT_FALSE(skins.isEmpty()) << "the demo game has no Aurora skin";
        skin_ = QFileInfo(skins.first()).completeBaseName();
    }

    QStringList base() const { return { "--game", game_, "--theme", "Aurora", "--skin", skin_ }; }
};

TEST_F(RenderCommandTest, AllWritesEveryScreenAndChangesNothingInTheGame)
{
    const QStringList before = listing(game_);
    const QString out = dir_.file("out");
    const ProgramRun all = render(base() + QStringList { "--all", "--out", out });
    ASSERT_EQ(all.exitCode, 0) << all.errors().toStdString();
    EXPECT_EQ(listing(game_), before);

    const QStringList files = QDir(out).entryList({ "*.png" }, QDir::Files);
    EXPECT_EQ(files.size(), 32);
    for (const QString& file : files) {
        const QImage image(QDir(out).filePath(file));
        EXPECT_EQ(image.size(), QSize(800, 600)) << file.toStdString();
    }
    ASSERT_TRUE(files.contains("Song Screen (Single).png"));

    // One progress line per screen, in order, while it works.
    const QStringList progress = all.errors().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(progress.size(), 32) << all.errors().toStdString();
    for (qsizetype i = 0; i < progress.size(); ++i) {
        const QString prefix = QString("%1/32 ").arg(i + 1);
        ASSERT_TRUE(progress.at(i).startsWith(prefix)) << progress.at(i).toStdString();
        EXPECT_TRUE(files.contains(progress.at(i).mid(prefix.size()) + ".png"))
            << progress.at(i).toStdString();
    }
    EXPECT_TRUE(progress.contains("3/32 Song Screen (Single)")) << all.errors().toStdString();

    const QString quietOut = dir_.file("quiet");
    const ProgramRun quiet = render(base() + QStringList { "--all", "--quiet", "--out", quietOut });
    ASSERT_EQ(quiet.exitCode, 0) << quiet.errors().toStdString();
    EXPECT_TRUE(quiet.err.isEmpty()) << quiet.errors().toStdString();
    EXPECT_EQ(QDir(quietOut).entryList(QDir::Files), QDir(out).entryList(QDir::Files));

    // One screen alone is drawn exactly as in the full run.
    const QString single = dir_.file("single.png");
    const ProgramRun one
        = render(base() + QStringList { "--screen", "Song Screen (Single)", "--out", single });
    ASSERT_EQ(one.exitCode, 0) << one.errors().toStdString();
    EXPECT_TRUE(QImage(single) == QImage(QDir(out).filePath("Song Screen (Single).png")));
    EXPECT_FALSE(QImage(single) == QImage(QDir(out).filePath("Main Screen.png")));
    // The screen's name ignores letter case, as the other names do.
    const QString lower = dir_.file("lower.png");
    ASSERT_EQ(
        render(base() + QStringList { "--screen", "song screen (SINGLE)", "--out", lower }).exitCode, 0);
    EXPECT_TRUE(QImage(lower) == QImage(single));
    EXPECT_EQ(listing(game_), before);
}

// The screens are drawn and encoded on several threads; the files, the
// sheet and the progress lines must not show it, in either look.
TEST_F(RenderCommandTest, AllWritesTheSameBytesWithAnyNumberOfJobs)
{
    for (const char* look : { "editor", "game" }) {
        QStringList names[2];
        QList<QByteArray> files[2];
        QStringList progress[2];
        const char* jobs[2] = { "1", "4" };
        for (int run = 0; run < 2; ++run) {
            const QString out = dir_.file(QString("%1-%2").arg(look, jobs[run]));
            const QString sheet = out + ".png";
            const ProgramRun all = render(base()
                + QStringList {
                    "--all", "--look", look, "--jobs", jobs[run], "--out", out, "--sheet", sheet });
            ASSERT_EQ(all.exitCode, 0) << look << ": " << all.errors().toStdString();
            names[run] = QDir(out).entryList(QDir::Files, QDir::Name);
            for (const QString& name : names[run])
                files[run] << readBytes(QDir(out).filePath(name));
            files[run] << readBytes(sheet);
            progress[run] = all.errors().split('\n', Qt::SkipEmptyParts);
        }
        EXPECT_EQ(names[0].size(), 32) << look;
        EXPECT_EQ(names[0], names[1]) << look;
        EXPECT_TRUE(files[0] == files[1]) << look;
        EXPECT_EQ(progress[0].size(), 32) << look;
        EXPECT_EQ(progress[0], progress[1]) << look;
    }
}

// A write that fails is told, the first in screen order, and the command
// ends with 1; no screen is begun after it, and no sheet is written.
TEST_F(RenderCommandTest, AllTellsAFileThatCannotBeWritten)
{
    const QString out = dir_.file("out");
    // Folders where the second and the third picture go.
    ASSERT_TRUE(QDir().mkpath(out + "/Main Screen.png"));
    ASSERT_TRUE(QDir().mkpath(out + "/Song Screen (Single).png"));
    const QString sheet = dir_.file("sheet.png");
    for (const QString jobs : { "1", "3" }) {
        const ProgramRun all
            = render(base() + QStringList { "--all", "--jobs", jobs, "--out", out, "--sheet", sheet });
        EXPECT_EQ(all.exitCode, 1) << jobs.toStdString();
        EXPECT_TRUE(all.errors().contains("cannot write " + out + "/Main Screen.png"))
            << jobs.toStdString() << ": " << all.errors().toStdString();
        EXPECT_FALSE(all.errors().contains("cannot write " + out + "/Song Screen (Single).png"))
            << jobs.toStdString() << ": " << all.errors().toStdString();
        EXPECT_FALSE(QFileInfo::exists(sheet)) << jobs.toStdString();
        if (jobs != "1")
            continue;
        // One at a time, the run ends at the second screen.
        EXPECT_EQ(all.errors().split('\n', Qt::SkipEmptyParts),
            (QStringList { "1/32 Loading Screen", "2/32 Main Screen",
                "render: cannot write " + out + "/Main Screen.png" }));
        EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
            (QStringList { "Loading Screen.png", "Main Screen.png", "Song Screen (Single).png" }));
    }
}

TEST_F(RenderCommandTest, SelectDrawsAnotherElementAsChosen)
{
    const QString first = dir_.file("first.png");
    const QString second = dir_.file("second.png");
    ASSERT_EQ(render(base() + QStringList { "--screen", "Main Screen", "--out", first }).exitCode, 0);
    // Element 2 is picked in place of the default, so the two pictures must differ. Both runs are
    // asserted first, because a missing file would differ as well.
    const ProgramRun chosen
        = render(base() + QStringList { "--screen", "Main Screen", "--select", "2", "--out", second });
    ASSERT_EQ(chosen.exitCode, 0) << chosen.errors().toStdString();
    EXPECT_FALSE(QImage(first) == QImage(second));
}

// Names as the editor finds them: letter case forgiven in names, files and
// folders, and a skin that names its theme in its key "Theme" from another
// theme's folder.
TEST_F(RenderCommandTest, FindsThemesSkinsAndLanguagesAsTheEditorDoes)
{
    // Drawn with the exact names before anything is renamed; each case that succeeds below has to
    // give this same picture.
    const QString reference = dir_.file("reference.png");
    ASSERT_EQ(render(base() + QStringList { "--screen", "Main Screen", "--out", reference }).exitCode, 0);

    ASSERT_TRUE(QDir().rename(game_ + "Themes/Aurora.ini", game_ + "Themes/Aurora.INI"));
    ASSERT_TRUE(QDir().rename(game_ + "Skins/Aurora", game_ + "Skins/AURORA"));
    ASSERT_TRUE(QFile::copy(game_ + "Themes/Aurora.INI", game_ + "Themes/Aurora lite.ini"));
    // Lite.ini is the chosen skin with one more key. The replacement looks for the header with its
    // CRLF line end and does nothing if the file ends its lines otherwise. The skin then belongs
    // to Aurora lite although it stays in the folder AURORA.
    QByteArray lite = readBytes(game_ + "Skins/AURORA/" + skin_ + ".ini");
    lite.replace("[Skin]\r\n", "[Skin]\r\nTheme=Aurora lite\r\n");
    writeBytes(game_ + "Skins/AURORA/Lite.ini", lite);

    const struct {
        QStringList names;
        int exitCode;
    } cases[] = {
        { { "--theme", "aurora", "--skin", skin_.toUpper(), "--language", "english" }, 0 },
        { { "--theme", "AURORA LITE", "--skin", "lite" }, 0 },
        { { "--theme", "Aurora", "--skin", "Lite" }, 2 }, // not a skin of Aurora
        { { "--theme", "Aurora lite", "--skin", skin_ }, 2 },
        { { "--theme", "Aurora.INI", "--skin", skin_ }, 2 },
    };
    for (const auto& c : cases) {
        const QString out = dir_.file("found.png");
        // The path is shared by the cases, so a picture left by an earlier one would pass for the
        // result of a run that wrote nothing.
        QFile::remove(out);
        const ProgramRun run = render(QStringList { "--game", game_ } + c.names
            + QStringList { "--screen", "Main Screen", "--out", out });
        ASSERT_EQ(run.exitCode, c.exitCode)
            << c.names.join(' ').toStdString() << ": " << run.errors().toStdString();
        if (c.exitCode == 0)
            EXPECT_TRUE(QImage(out) == QImage(reference)) << c.names.join(' ').toStdString();
        else
            EXPECT_TRUE(run.errors().contains("unknown ")) << run.errors().toStdString();
    }
}

TEST_F(RenderCommandTest, BadNamesAndValuesExitWithTwoAndAMessage)
{
    const QString out = dir_.file("bad.png");
    const QStringList screen = { "--screen", "Main Screen", "--out", out };
    const QList<QStringList> cases = {
        { "--game", dir_.file("nowhere"), "--theme", "Aurora", "--skin", skin_, "--all", "--out", out },
        { "--game", game_, "--theme", "Nowhere", "--skin", skin_, "--all", "--out", out },
        { "--game", game_, "--theme", "../Themes/Aurora", "--skin", skin_, "--all", "--out", out },
        { "--game", game_, "--theme", "Aurora", "--skin", "Nowhere", "--all", "--out", out },
        base() + QStringList { "--language", "Klingon" } + screen,
        base() + QStringList { "--screen", "MainScreen", "--out", out }, // no screen has this name
        base() + QStringList { "--skin-color", "Mauve" } + screen,
        base() + QStringList { "--look", "shiny" } + screen,
        base() + QStringList { "--look" } + screen,
        base() + QStringList { "--background", "1,2" } + screen,
        base() + QStringList { "--background", "1,2,256" } + screen,
        base() + QStringList { "--select", "0" } + screen,
        base() + QStringList { "--select", "200" } + screen, // more than the screen holds
        base() + QStringList { "--select" } + screen,
        base() + QStringList { "--all" } + screen,
        base() + QStringList { "--out", out },
        base() + QStringList { "--screen", "Main Screen" },
        base() + QStringList { "--colour", "Blue" } + screen,
        base() + QStringList { "--jobs", "0" } + screen,
        base() + QStringList { "--jobs", "many" } + screen,
        base() + QStringList { "--jobs", "257" } + screen,
        base() + QStringList { "--sheet", out } + screen, // one screen is no sheet
        base() + QStringList { "--all" },
        base() + QStringList { "--all", "--sheet", dir_.file("sheet.gif") },
        base() + QStringList { "--all", "--sheet", out, "--quality", "50" }, // only JPEG has one
        base() + QStringList { "--all", "--sheet", dir_.file("s.jpg"), "--sheet", out },
    };
    for (const QStringList& args : cases) {
        const ProgramRun outcome = render(args);
        EXPECT_EQ(outcome.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(outcome.errors().contains("render: ")) << outcome.errors().toStdString();
        EXPECT_FALSE(QFileInfo::exists(out)) << args.join(' ').toStdString();
    }
}

// Where and in which order the screens lie on the sheet: each cell holds its
// screen at half size, in the order of the catalogue (and of the progress
// lines).
TEST_F(RenderCommandTest, SheetShowsEveryScreenInItsCellAtHalfSize)
{
    const QString out = dir_.file("out");
    const QString sheetFile = dir_.file("sheet.png");
    const ProgramRun all = render(base() + QStringList { "--all", "--out", out, "--sheet", sheetFile });
    ASSERT_EQ(all.exitCode, 0) << all.errors().toStdString();
    const QStringList progress = all.errors().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(progress.size(), 32) << all.errors().toStdString();

    const QImage sheet(sheetFile);
    const SheetLayout layout = sheetLayout(32);
    ASSERT_EQ(sheet.size(), layout.size);
    QImage previous;
    for (qsizetype i = 0; i < progress.size(); ++i) {
        const QString name = progress.at(i).section(' ', 1);
        const QImage screen
            = QImage(QDir(out).filePath(name + ".png"))
                  .scaled(layout.cells.at(i).size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .convertToFormat(QImage::Format_RGB32);
        const QImage cell = sheet.copy(layout.cells.at(i)).convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(cell == screen) << name.toStdString();
        EXPECT_FALSE(cell == previous) << name.toStdString();
        previous = cell;
    }

    // Without --out only the sheet is written, here as JPEG in the game look.
    const QString jpeg = dir_.file("sheet.jpg");
    const ProgramRun game = render(
        base() + QStringList { "--all", "--quiet", "--look", "game", "--sheet", jpeg, "--quality", "70" });
    ASSERT_EQ(game.exitCode, 0) << game.errors().toStdString();
    EXPECT_TRUE(readBytes(jpeg).startsWith("\xFF\xD8"));
    EXPECT_EQ(QImage(jpeg).size(), layout.size);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        (QStringList { "game", "out", "sheet.jpg", "sheet.png" }));
}

// The extension of --out names the format; a file that cannot be written
// fails with 1, an unknown format with 2, and neither leaves a file.
TEST_F(RenderCommandTest, OutPicksTheFormatFromTheExtension)
{
    const QStringList screen = base() + QStringList { "--screen", "Main Screen" };
    // start holds the signature of the format: 0xFF 0xD8 opens a JPEG file, BM a bitmap. x.jpg and
    // x.JPEG are written as two files, with the default quality and with 40, for the size
    // comparison at the end.
    const struct {
        QString out;
        QStringList more;
        int exitCode;
        QByteArray start; // of the file written
    } cases[] = {
        { "x.png", {}, 0, "\x89PNG" },
        { "x.jpg", {}, 0, "\xFF\xD8" },
        { "x.JPEG", { "--quality", "40" }, 0, "\xFF\xD8" },
        { "x.bmp", {}, 0, "BM" },
        { "x.gif", {}, 2, {} },
        { "x", {}, 2, {} },
        { "q.jpg", { "--quality", "101" }, 2, {} },
        { "q.png", { "--quality", "50" }, 2, {} }, // only JPEG has one
        { "missing/x.png", {}, 1, {} },
    };
    for (const auto& c : cases) {
        const QString out = dir_.file(c.out);
        const ProgramRun run = render(screen + c.more + QStringList { "--out", out });
        ASSERT_EQ(run.exitCode, c.exitCode) << c.out.toStdString() << ": " << run.errors().toStdString();
        if (c.exitCode != 0) {
            EXPECT_FALSE(QFileInfo::exists(out)) << c.out.toStdString();
            EXPECT_TRUE(run.errors().startsWith("render: ")) << run.errors().toStdString();
            continue;
        }
        // The signature proves the format independently of the name; decoding then proves that the
        // picture has the full size.
        EXPECT_TRUE(readBytes(out).startsWith(c.start)) << c.out.toStdString();
        EXPECT_EQ(QImage(out).size(), QSize(800, 600)) << c.out.toStdString();
    }
    // Lower quality, smaller file: the quality reaches the writer.
    EXPECT_LT(QFileInfo(dir_.file("x.JPEG")).size(), QFileInfo(dir_.file("x.jpg")).size());
}

} // namespace
} // namespace mte::test
