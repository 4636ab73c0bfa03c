// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/EditorState.h"
#include "core/ThemeCheck.h"
#include "core/ThemeDocument.h"
#include "support/CheckFixtures.h"
#include "support/HostileGames.h"
#include "support/ProgramRun.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace mte;

namespace {

// Puts the command's name in front, so a test lists only the options it is about. The exit codes
// expected below are 0 when nothing printed counts as a failure, 1 when a finding or a fault of
// the files does, and 2 when the arguments are refused.
test::ProgramRun check(const QStringList& args)
{
    return test::runProgram(QStringList { "check" } + args);
}

// The theme Tee with two skins: both share the theme's faults, the second
// spells its texture file in another letter case.
struct TeeGame {
    // Public so that a test can add files after construction, as the language test does; write()
    // is const, so this works on a const game too.
    test::TempDir dir;
    TeeGame(const QByteArray& theme)
    {
        // The skins lie in a folder of the theme's name, so --theme Tee finds both of them.
        dir.write("Themes/Tee.ini", theme);
        dir.write("Skins/Tee/One.ini", "[Textures]\r\nBox=box.png\r\n");
        dir.write("Skins/Tee/Two.ini", "[Textures]\r\nBox=BOX.png\r\n");
        dir.write("Skins/Tee/box.png", test::jpegHeader());
        // The one language every Tee game has. It holds MENU_SOLO, so a theme that uses this key
        // lacks nothing in English.
        dir.write("Languages/English.ini", "[Text]\r\nMENU_SOLO=Sing\r\n");
    }
    QString path() const { return dir.path(); }
};

const QByteArray TeeTheme = "[Main]\r\n[MainStatic1]\r\nTex=Box\r\nX=12px\r\nColor=Nope\r\nType=Plain\r\n";

// 250 statics naming an unknown colour (errors at lines 4, 8, ... 1000), then
// 120 copies of the first (warnings at lines 1001 on); both skins share them.
QByteArray manyFaults()
{
    QByteArray theme;
    for (int n = 1; n <= 250; ++n)
        theme += "[MainStatic" + QByteArray::number(n) + "]\r\nTex=Box\r\nType=Plain\r\nColor=Nope\r\n";
    for (int n = 0; n < 120; ++n)
        theme += "[MainStatic1]\r\n";
    return theme;
}

} // namespace

// The whole output is compared as one string, so wording, order and line numbers are all part of
// what is tested. The order is by file, then by line; the theme's two findings appear once
// although both skins are checked with it.
TEST(CheckCommand, PrintsEachFindingOnceAsACompilerLine)
{
    const TeeGame game(TeeTheme);
    // The theme is asked for as "tee" but the findings name Tee.ini: letter case is forgiven in
    // the argument and the file's own spelling is printed.
    const test::ProgramRun all = check({ "--game", game.path(), "--theme", "tee" });
    EXPECT_EQ(all.exitCode, 1) << all.errors().toStdString(); // an error among them
    EXPECT_EQ(all.out.toStdString(),
        "Skins/Tee/Two.ini:2: warning: texture \"Box\" names \"BOX.png\", but the file is \"box.png\": found "
        "only where file names ignore letter case (used by [MainStatic1]) [texture-case]\n"
        "Themes/Tee.ini:4: warning: X holds \"12px\", which is not a number [bad-number]\n"
        "Themes/Tee.ini:5: error: Color names \"Nope\", which is no colour of the theme, no built-in colour "
        "and no skin shade [unknown-colour]\n");
    // Findings belong to standard output even when they fail the run; standard error stays empty.
    EXPECT_TRUE(all.err.isEmpty());

    // Skin names forgive letter case too. Without Two.ini its texture warning is gone, but the
    // exit code stays 1 because Color=Nope is a fault of the theme itself.
    const test::ProgramRun one = check({ "--game", game.path(), "--theme", "Tee", "--skin", "ONE" });
    EXPECT_EQ(one.exitCode, 1);
    EXPECT_FALSE(one.out.contains("Two.ini")) << one.out.constData();

    // Warnings and notes alone pass.
    const TeeGame clean("[MainStatic1]\r\nTex=Box\r\nX=12px\r\nType=Plain\r\n");
    const test::ProgramRun warned
        = check({ "--game", clean.path(), "--theme", "Tee", "--language", "english" });
    EXPECT_EQ(warned.exitCode, 0) << warned.errors().toStdString();
    // Every finding ends in one newline, so counting newlines counts findings: the texture case in
    // Two.ini and X=12px.
    EXPECT_EQ(warned.out.count('\n'), 2) << warned.out.constData();

    // The searched text begins with a newline, so the path must start a line and at least one
    // other line must come before it. The exit code is 0 because the demo theme brings no error.
    const test::ProgramRun demo = check({ "--game", test::demoGameDir(), "--theme", "Plain" });
    EXPECT_EQ(demo.exitCode, 0) << demo.errors().toStdString();
    EXPECT_TRUE(demo.out.contains(
        "\nSkins/Plain/Basic.ini:8: warning: texture \"Box\" names \"[Plain]Box.GIF\", but"))
        << demo.out.constData();
}

// --language all checks the text keys against every language file: a key
// missing in two of them is told once for each; the theme's own findings once.
TEST(CheckCommand, EveryLanguageAtOnceTellsEachMissingKeyOncePerLanguage)
{
    const TeeGame game("[MainStatic1]\r\nTex=Box\r\nX=12px\r\nType=Plain\r\n"
                       "[MainText1]\r\nText=MENU_SOLO\r\nSize=10\r\n");
    // This file has a key, but not the one the theme uses, while Polski.ini has none at all. Both
    // must count as lacking MENU_SOLO.
    game.dir.write("Languages/Deutsch.ini", "[Text]\r\nMENU_PARTY=Feier\r\n");
    game.dir.write("Languages/Polski.ini", "[Text]\r\n");
    // The word "ALL" is taken in any letter case. --only keeps the texture warning of Two.ini out,
    // so the lines left are those of the two checks counted below.
    const test::ProgramRun all = check({ "--game", game.path(), "--theme", "Tee", "--language", "ALL",
        "--only", "missing-text,bad-number" });
    // Exit code 0 also shows that a missing text key ranks below an error, as the bad number does.
    EXPECT_EQ(all.exitCode, 0) << all.errors().toStdString();
    const QStringList lines = QString::fromUtf8(all.out).split(u'\n', Qt::SkipEmptyParts);
    // Three languages and two skins make six combinations that share the line X=12px, yet it may
    // be told only once.
    EXPECT_EQ(lines.filter("[bad-number]").size(), 1) << all.out.constData();
    const QStringList missing = lines.filter("[missing-text]");
    // Three language files less English, which has the key. The next lines make sure that the two
    // are one for each language and not the same one twice.
    EXPECT_EQ(missing.size(), 2) << all.out.constData();
    EXPECT_EQ(missing.filter("\"Deutsch\"").size(), 1) << all.out.constData();
    EXPECT_EQ(missing.filter("\"Polski\"").size(), 1) << all.out.constData();
    EXPECT_TRUE(missing.filter("\"English\"").isEmpty()) << all.out.constData();
}

// The filters choose what is printed, and the exit code follows what is
// printed: errors fail, and with --severity whatever it lets through.
TEST(CheckCommand, FiltersChooseWhatIsPrintedAndTheExitCodeFollows)
{
    const TeeGame game(TeeTheme); // a texture-case and a bad-number warning, an unknown-colour error
    const struct {
        QStringList args;
        // The order is that of the output, not of the arguments: "bad-number, texture-case" still
        // prints texture-case first, since the skin's file comes before the theme's. That case
        // also shows that a space after the comma is allowed.
        QStringList checks; // printed, in order
        // Compare the two cases that ignore unknown-colour: alone it leaves two warnings and exit
        // code 0, but with --severity warning the same two warnings give 1. An error that a filter
        // hides does not fail the run, as --only bad-number shows.
        int exitCode;
    } cases[] = {
        { {}, { "texture-case", "bad-number", "unknown-colour" }, 1 },
        { { "--severity", "error" }, { "unknown-colour" }, 1 },
        { { "--severity", "warning" }, { "texture-case", "bad-number", "unknown-colour" }, 1 },
        { { "--severity", "note" }, { "texture-case", "bad-number", "unknown-colour" }, 1 },
        { { "--only", "bad-number" }, { "bad-number" }, 0 },
        { { "--only", "bad-number, texture-case" }, { "texture-case", "bad-number" }, 0 },
        { { "--ignore", "unknown-colour" }, { "texture-case", "bad-number" }, 0 },
        { { "--severity", "warning", "--ignore", "unknown-colour" }, { "texture-case", "bad-number" }, 1 },
        { { "--severity", "error", "--only", "bad-number" }, {}, 0 },
        { { "--only", "bad-number", "--ignore", "bad-number" }, {}, 0 },
        { { "--format", "json", "--only", "unknown-colour" }, { "unknown-colour" }, 1 },
    };
    for (const auto& c : cases) {
        const test::ProgramRun run = check(QStringList { "--game", game.path(), "--theme", "Tee" } + c.args);
        const std::string args = c.args.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, c.exitCode) << args << ": " << run.errors().toStdString();
        // Both output formats are reduced to the same list of check names, so one table of
        // expectations serves text and JSON.
        QStringList checks;
        if (c.args.contains("json")) {
            for (const QJsonValue& finding : QJsonDocument::fromJson(run.out).array())
                checks << finding.toObject().value("check").toString();
        } else {
            // Anchored to the end of the line because messages hold brackets of their own: in
            // "(used by [MainStatic1]) [texture-case]" only the last pair is the check's name.
            static const QRegularExpression name(QStringLiteral("\\[([a-z-]+)\\]$"));
            // The output ends in a newline, so without SkipEmptyParts the split would add an empty
            // last line and with it an empty check name.
            for (const QString& line : QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts))
                checks << name.match(line).captured(1);
        }
        // Joined into strings so that a failure prints the names side by side; a case that prints
        // nothing compares two empty strings.
        EXPECT_EQ(checks.join(' ').toStdString(), c.checks.join(' ').toStdString()) << args;
    }
}

// --fix writes the sure fixes into the files as a Save would (only the
// files it changes, their code page kept) and says what it changed; a theme
// open in an editor is refused and left as it is.
TEST(CheckCommand, FixAppliesTheSureFixesAndRefusesAThemeOpenInAnEditor)
{
    test::TempDir dir;
    // "\xe9" is a windows-1252 byte, which must stay one.
    const QByteArray theme = "[MainStatic1]\r\nTex=box\r\nType=FontBlack\r\nX=1\r\nx=2\r\n"
                             "[MainText1]\r\nText=Caf\xe9\r\nSize=10\r\nColor=Nope\r\n";
    const QString themeFile = dir.write("Themes/T.ini", theme);
    // Folder and file both differ in letter case from sub/box.jpg on disk. The fix must correct
    // both parts and keep the backslash the skin was written with.
    const QString skinFile = dir.write("Skins/T/S.ini", "[Textures]\r\nBox=Sub\\BOX.JPG\r\n");
    const QString languageFile = dir.write("Languages/English.ini", "[Text]\r\n");
    dir.write("Skins/T/sub/box.jpg", test::jpegHeader());
    // Taken before anything opens the theme, so it serves both the refusal, which must change
    // nothing, and the language file, which no fix below touches.
    const QMap<QString, QByteArray> before = test::snapshotFiles(dir.path());

    {
        // The editor's document lives in this process while the check runs as a program of its
        // own, so the refusal has to work between processes. The block ends the document before
        // the files are compared.
        EditorState state;
        state.game.setDirectory(dir.path() + '/');
        ThemeDocument document(state);
        // An assertion, because with no theme open the check would have nothing to refuse and
        // would apply the fix.
        ASSERT_TRUE(document.open({ themeFile, dir.file("Skins/T"), skinFile, languageFile }).ok);
        const test::ProgramRun refused
            = check({ "--game", dir.path(), "--theme", "T", "--fix", "texture-case" });
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_TRUE(refused.err.contains("open in an editor")) << refused.err.constData();
        // Must come before the comparison below: the files the editor keeps beside an open theme
        // would otherwise appear as differences.
        document.close();
    }
    EXPECT_EQ(test::snapshotFiles(dir.path()), before);

    // Four checks in one run, with fixes in two files. Color=Nope is not among them: it stays in
    // the theme, and neither the output nor the exit code speaks of it.
    const test::ProgramRun run = check({ "--game", dir.path(), "--theme", "T", "--fix",
        "texture-case,texture-name-case,texture-type,duplicate-key" });
    EXPECT_EQ(run.exitCode, 0) << run.errors().toStdString();
    EXPECT_EQ(run.out.toStdString(),
        "Skins/T/S.ini:2: fixed: texture \"Box\" names \"sub\\box.jpg\" [texture-case]\n"
        "Themes/T.ini:2: fixed: Tex names \"Box\" [texture-name-case]\n"
        "Themes/T.ini:3: fixed: Type is \"Font Black\" [texture-type]\n"
        "Themes/T.ini:5: fixed: the later, unread line of x goes [duplicate-key]\n");
    // X=1 stays and the later x=2 goes, as keys are compared without letter case. The byte \xe9
    // must come back as it was; written as UTF-8 it would have become two bytes.
    EXPECT_EQ(test::readBytes(themeFile),
        "[MainStatic1]\r\nTex=Box\r\nType=Font Black\r\nX=1\r\n"
        "[MainText1]\r\nText=Caf\xe9\r\nSize=10\r\nColor=Nope\r\n");
    EXPECT_EQ(test::readBytes(skinFile), "[Textures]\r\nBox=sub\\box.jpg\r\n");
    EXPECT_EQ(test::readBytes(languageFile), before.value(languageFile));
    // The run has to release the theme again, or the next start would find it locked.
    EXPECT_FALSE(QFileInfo::exists(themeFile + ".lock"));

    // Checks without a sure fix are refused by name.
    const test::ProgramRun unfixable
        = check({ "--game", dir.path(), "--theme", "T", "--fix", "unknown-colour" });
    EXPECT_EQ(unfixable.exitCode, 2);
    EXPECT_TRUE(unfixable.err.contains("no sure fix")) << unfixable.err.constData();
}

TEST(CheckCommand, JsonIsOneArrayWithTheFindingsFields)
{
    const TeeGame game(TeeTheme);
    const test::ProgramRun run = check({ "--game", game.path(), "--theme", "Tee", "--format", "json" });
    EXPECT_EQ(run.exitCode, 1);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.constData();
    ASSERT_TRUE(document.isArray());
    const QJsonArray findings = document.array();
    ASSERT_EQ(findings.size(), 3);
    const QJsonObject colour = findings.at(2).toObject();
    EXPECT_EQ(colour.value("file").toString(), "Themes/Tee.ini");
    EXPECT_EQ(colour.value("line").toInt(), 5);
    EXPECT_EQ(colour.value("severity").toString(), "error");
    EXPECT_EQ(colour.value("check").toString(), "unknown-colour");
    // What the text line leaves out: the section is split into the screen it belongs to and its
    // tag, and the key stands apart from the message.
    EXPECT_EQ(colour.value("screen").toString(), "Main Screen");
    EXPECT_EQ(colour.value("tag").toString(), "MainStatic1");
    EXPECT_EQ(colour.value("key").toString(), "Color");
    EXPECT_TRUE(colour.value("message").toString().contains("\"Nope\""));

    const TeeGame clean("[MainStatic1]\r\nTex=Box\r\nType=Plain\r\n");
    // --skin One is needed for an empty result, since Two.ini would add its texture-case warning
    // to any theme that uses Box.
    const test::ProgramRun none
        = check({ "--game", clean.path(), "--theme", "Tee", "--skin", "One", "--format", "json" });
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_EQ(QJsonDocument::fromJson(none.out).array(), QJsonArray()) << none.out.constData();
}

// Of each check in a file the first 100 findings are printed, then one line
// for the rest; the errors left out are errors still.
TEST(CheckCommand, PrintsTheFirstFindingsOfACheckAndOneLineForTheRest)
{
    const TeeGame game(manyFaults());
    const test::ProgramRun text = check({ "--game", game.path(), "--theme", "Tee" });
    EXPECT_EQ(text.exitCode, 1) << text.errors().toStdString();
    const QStringList lines = QString::fromUtf8(text.out).split('\n', Qt::SkipEmptyParts);
    // One texture warning of Two.ini, then 100 errors and their summary, then 100 warnings and
    // theirs: 203 lines. The fixed indices up to 202 depend on this, so the test stops here if it
    // fails.
    ASSERT_EQ(lines.size(), 1 + 101 + 101) << text.out.left(2000).constData();
    EXPECT_TRUE(lines.at(0).startsWith("Skins/Tee/Two.ini:2: warning: ")) << lines.at(0).toStdString();
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(lines.at(1 + i).startsWith(QStringLiteral("Themes/Tee.ini:%1: error: ").arg(4 * (i + 1))))
            << lines.at(1 + i).toStdString();
        EXPECT_TRUE(
            lines.at(102 + i).startsWith(QStringLiteral("Themes/Tee.ini:%1: warning: ").arg(1001 + i)))
            << lines.at(102 + i).toStdString();
    }
    // 250 errors less the 100 printed leave 150. The summary names the file but no line, and keeps
    // the severity of the findings it stands for; the 120 warnings leave 20 in the same way.
    EXPECT_EQ(lines.at(101), "Themes/Tee.ini: error: 150 more [unknown-colour]");
    EXPECT_EQ(lines.at(202), "Themes/Tee.ini: warning: 20 more [duplicate-section]");

    const test::ProgramRun json = check({ "--game", game.path(), "--theme", "Tee", "--format", "json" });
    EXPECT_EQ(json.exitCode, 1);
    const QJsonArray findings = QJsonDocument::fromJson(json.out).array();
    // JSON has the same limit and the same order as the text, so the summaries are again at 101
    // and 202.
    ASSERT_EQ(findings.size(), lines.size()) << json.out.left(2000).constData();
    for (qsizetype i = 0; i < findings.size(); ++i) {
        const QJsonObject finding = findings.at(i).toObject();
        // The key "more" marks a summary, so ordinary findings must lack it altogether rather than
        // hold 0.
        EXPECT_EQ(finding.contains("more"), i == 101 || i == 202) << i;
        EXPECT_EQ(finding.value("file").toString(), i == 0 ? "Skins/Tee/Two.ini" : "Themes/Tee.ini") << i;
    }
    const QJsonObject rest = findings.at(101).toObject();
    EXPECT_EQ(rest.value("more").toInt(), 150);
    EXPECT_EQ(rest.value("line").toInt(), 0);
    EXPECT_EQ(rest.value("severity").toString(), "error");
    EXPECT_EQ(rest.value("message").toString(), "150 more");
    EXPECT_EQ(rest.value("check").toString(), "unknown-colour");
    EXPECT_EQ(rest.value("tag").toString(), "");
}

// A file the check cannot read fails the run; its finding has no line.
TEST(CheckCommand, AnUnreadableFileIsAnErrorOfTheWholeFile)
{
    // A theme without faults, checked with the skin that has none, so the language file is the one
    // source of findings.
    const TeeGame game("[MainStatic1]\r\nTex=Box\r\nType=Plain\r\n");
    QFile language(game.dir.file("Languages/English.ini"));
    // Asserted because a file left at its small size would be read normally and the run would
    // pass.
    ASSERT_TRUE(language.resize(qint64(257) * 1024 * 1024)); // sparse, beyond what a profile may be
    const test::ProgramRun run = check({ "--game", game.path(), "--theme", "Tee", "--skin", "One" });
    EXPECT_EQ(run.exitCode, 1);
    // The colon after the path is followed by the severity at once, which shows that no line
    // number is given. The reason after "cannot be read: " is left open by testing only the start
    // and the end.
    EXPECT_TRUE(run.out.startsWith("Languages/English.ini: error: cannot be read: ")) << run.out.constData();
    EXPECT_TRUE(run.out.endsWith(" [unreadable-file]\n")) << run.out.constData();
}

TEST(CheckCommand, RefusesBadArgumentsAndUnknownNamesWithExitCode2)
{
    const TeeGame game(TeeTheme);
    const QString dir = game.path();
    // A game of its own, because every Tee game has two skins; its theme is used only after the
    // table.
    test::TempDir skinless;
    skinless.write("Themes/Bare.ini", "[Main]\r\n");
    const struct {
        QStringList args;
        // A part of the message that must appear on standard error. "../Themes/Tee" is in the
        // table because it would reach an existing file if names were joined into paths, and
        // --theme twice is refused even with the same value.
        const char* message;
    } cases[] = {
        { { "--theme", "Tee" }, "missing --game" },
        { { "--game", dir }, "missing --theme" },
        { { "--game", dir + "/nowhere", "--theme", "Tee" }, "game folder not found" },
        { { "--game", dir, "--theme", "Toe" }, "unknown theme \"Toe\"" },
        { { "--game", dir, "--theme", "../Themes/Tee" }, "unknown theme" },
        { { "--game", dir, "--theme", "Tee", "--skin", "Three" }, "unknown skin \"Three\"" },
        { { "--game", dir, "--theme", "Tee", "--language", "Klingon" }, "unknown language \"Klingon\"" },
        { { "--help", "extra" }, "unexpected argument after --help" },
        { { "--game", dir, "--theme", "Tee", "--format", "xml" }, "text or json" },
        { { "--game", dir, "--theme", "Tee", "--theme", "Tee" }, "given twice" },
        { { "--game", dir, "--theme", "Tee", "--colour" }, "colour" },
        { { "--game", dir, "--theme", "Tee", "extra" }, "unexpected argument" },
        { { "--game", dir, "--theme", "Tee", "--severity", "fatal" }, "error, warning or note" },
        { { "--game", dir, "--theme", "Tee", "--only", "bad-number,nope" }, "unknown check \"nope\"" },
        { { "--game", dir, "--theme", "Tee", "--ignore", "," }, "--ignore wants the names of checks" },
        { { "--game", dir, "--theme", "Tee", "--only", "a", "--only", "b" }, "given twice" },
    };
    for (const auto& c : cases) {
        const test::ProgramRun run = check(c.args);
        const std::string args = c.args.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, 2) << args;
        // A refused run prints nothing on standard output, so a reader of the findings never gets
        // half a result.
        EXPECT_TRUE(run.out.isEmpty()) << args;
        EXPECT_TRUE(run.err.contains(c.message)) << args << ": " << run.err.constData();
    }
    // A theme without skins is a fault of the files, not of the arguments.
    const test::ProgramRun bare = check({ "--game", skinless.path(), "--theme", "Bare" });
    EXPECT_EQ(bare.exitCode, 1);
    EXPECT_TRUE(bare.err.contains("has no skin")) << bare.err.constData();
}

TEST(CheckCommand, HelpExplainsEveryCheck)
{
    const test::ProgramRun help = check({ "--help" });
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("usage: melodrex-theme-edit check --game DIR --theme NAME"));
    // The names come from the program's own table of checks, so a check added there without a line
    // in the help fails this test with no change here.
    for (const ThemeCheckInfo& info : themeChecks()) {
        EXPECT_TRUE(help.out.contains(
            QStringLiteral("\n  %1 (%2)\n").arg(info.name, severityName(info.severity)).toUtf8()))
            << info.name.toStdString();
    }
    const test::ProgramRun usage = test::runProgram({ "--help" });
    EXPECT_TRUE(usage.out.contains("melodrex-theme-edit check --game DIR --theme NAME"));
}

namespace {

// Each instance gets one way of spoiling a game as its parameter.
class HostileCheckTest : public ::testing::TestWithParam<test::hostile::Game> { };

} // namespace

// Spoiled games give findings, never a crash, a hang or a changed file.
TEST_P(HostileCheckTest, ChecksEverySkinAndChangesNoFile)
{
    test::TempDir dir;
    QDir().mkpath(dir.file("game"));
    // Spoiling alters the files, so it needs a copy and never the demo game itself.
    const QString game = test::copyDemoGame(dir.file("game"));
    GetParam().spoil(game);
    // Taken after the spoiling, so that only changes made by the check itself can differ.
    const QMap<QString, QByteArray> before = test::snapshotFiles(game);
    const test::ProgramRun run = check({ "--game", game, "--theme", "Aurora" });
    // How a game is spoiled decides whether an error is among the findings, so both 0 and 1 are
    // right. 2 would mean that the arguments were refused and nothing was checked.
    ASSERT_TRUE(run.exitCode == 0 || run.exitCode == 1) << run.exitCode << ' ' << run.errors().toStdString();
    // The line number is optional, for findings of a whole file and for summaries, but where it is
    // given it starts at 1. Both "Themes/Tee.ini:4: warning: ... [bad-number]" and
    // "Themes/Tee.ini: error: 150 more [unknown-colour]" fit.
    static const QRegularExpression line(
        QStringLiteral("^[^:\\n]+(:[1-9][0-9]*)?: (error|warning|note): [^\\n]+ \\[[a-z-]+\\]$"));
    for (const QString& text : QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(line.match(text).hasMatch()) << text.left(300).toStdString();
    EXPECT_EQ(test::snapshotFiles(game), before);
}

// Makes one test of every spoiled game the support code lists, named by CaseName(), so a new game
// there is checked here as well.
INSTANTIATE_TEST_SUITE_P(
    Games, HostileCheckTest, ::testing::ValuesIn(test::hostile::games()), test::CaseName());
