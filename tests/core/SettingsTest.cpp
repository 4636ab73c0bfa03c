// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Settings.h"

#include "CodePageSettingGuard.h"
#include "core/CodePage.h"
#include "core/EditorState.h"
#include "core/FileIo.h"
#include "core/IniFile.h"
#include "support/TestFiles.h"
#include "support/UserConfigHome.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <iostream>
#include <unistd.h>

using namespace mte;
using mte::test::readBytes;
using mte::test::TempDir;
using mte::test::UserConfigHome;
using mte::test::writeBytes;

namespace {

// The exact bytes of a settings file made from nothing, line ends included. Tests compare whole
// files with it, so a change to what ensureConfigFile writes must be made here too.
const QByteArray FreshConfig = "[Setup]\r\nEXEDirectory=\r\n";
// A fixed time far before the test run. A file stamped with it and then rewritten gets a new time,
// which shows the write even when the bytes come out the same.
const QDateTime LongAgo = QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);

// A game folder as the dialog would find it: it holds Melx.exe.
QString makeGame(const TempDir& dir, const QString& name)
{
    // An empty file is enough, since these tests need it only to be present. The folder is
    // returned with its trailing slash, because the callers append "Languages" or "Melx.exe"
    // straight to it and findGameDirectory refuses a stored folder without one.
    dir.write(name + "/Melx.exe", "");
    return dir.file(name) + "/";
}

// A program folder that cannot be written, as /usr/bin is to its users;
// writable again when the test ends, so that it can be removed.
class ReadOnlyFolder {
public:
    // The old permissions are read in the initialiser list, before the body changes them. path_
    // and old_ are initialised in the order of their declaration below.
    explicit ReadOnlyFolder(const QString& path)
        : path_(path)
        , old_(QFile::permissions(path))
    {
        // The owner can still list and enter the folder, but not add or remove entries. Root is
        // not held back by these bits, so under root it is the later snapshot comparison that
        // shows whether the file beside the program was touched.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
    }
    ~ReadOnlyFolder() { QFile::setPermissions(path_, old_); }
    // A copy would put the permissions back when it is destroyed, while the other object still
    // counts on a folder that cannot be written.
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    QString path_;
    QFile::Permissions old_;
};

// What there is of a file: its bytes and when it was last written.
struct Snapshot {
    // Kept apart from the bytes so that a file newly created empty differs from no file at all.
    bool exists;
    QByteArray bytes;
    QDateTime modified;
    // Compares all three members, so equality means the same presence, content and modification
    // time.
    bool operator==(const Snapshot&) const = default;
};
Snapshot snapshot(const QString& path)
{
    const QFileInfo info(path);
    // The time is taken in UTC so that both snapshots are compared on one scale.
    return { info.exists(), readBytes(path), info.lastModified().toUTC() };
}

} // namespace

// config.ini lives in the user's configuration folder; one beside the program
// (an older editor's) is only ever read, once, to start the user's file.
TEST(Settings, TheUserFileStartsFreshOrAsACopyOfTheOneBesideTheProgram)
{
    // Holds a code page and a comment line besides the folder. Finding all of it in the user's
    // file shows that the bytes were copied, not rebuilt from known keys.
    const QByteArray older = "[Setup]\r\nEXEDirectory=/old/game/\r\nCodePage=windows-1250\r\n; kept\r\n";
    const struct {
        const char* name;
        QByteArray beside; // config.ini beside the program; none when empty
        bool besideIsFolder;
        bool besideOfAnotherUser;
        QByteArray user; // the user's file before the start; none when empty
        QByteArray expected; // the user's file after it
    } cases[] = {
        { "a first start", {}, false, false, {}, FreshConfig },
        { "an older file beside the program", older, false, false, {}, older },
        { "an older file of another user", older, false, true, {}, FreshConfig },
        { "a folder of that name", {}, true, false, {}, FreshConfig },
        { "a user file already there", older, false, false, "[Setup]\nEXEDirectory=/mine/\n",
            "[Setup]\nEXEDirectory=/mine/\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both folders are new for each case, so the user file made by one case cannot be found by
        // the next and pass for a copy.
        const UserConfigHome home;
        const TempDir program;
        const QString beside = program.file("config.ini");
        if (c.besideIsFolder)
            QDir().mkpath(beside);
        // The folder case leaves these bytes empty, so nothing is written over the folder just
        // made under the same name.
        if (!c.beside.isEmpty()) {
            program.write("config.ini", c.beside);
            QFile file(beside);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(LongAgo, QFileDevice::FileModificationTime));
        }
        if (c.besideOfAnotherUser) {
            // Changing a file's owner needs root. For other users the case ends here, before the
            // program folder is made read-only, and the loop goes on with the next one.
            if (::geteuid() != 0) {
                std::cout << "skipped: only root can give a file to another user\n";
                continue;
            }
            ASSERT_EQ(::chown(QFile::encodeName(beside).constData(), 65534, 65534), 0);
        }
        if (!c.user.isEmpty())
            home.writeConfig(c.user);
        // Taken after the last change made by the setup and before the start, so that a later
        // difference can come only from the code under test.
        const Snapshot before = snapshot(beside);

        // Made after the setup has written to the folder. As it is declared after `program`, it is
        // destroyed first, and the folder is writable again by the time the TempDir goes.
        const ReadOnlyFolder readOnly(program.path());
        EditorState state;
        ensureConfigFile(state, program.path());
        EXPECT_EQ(state.game.configFile(), home.configFile());
        // Bytes are compared, not values: the user file already there has bare LF line ends, and a
        // start must leave them so.
        EXPECT_EQ(readBytes(home.configFile()), c.expected);
        EXPECT_TRUE(state.status.text().isEmpty()) << state.status.text().toStdString();

        // What the editor stores goes to the user's file alone.
        const TempDir games;
        // A real store follows the start, because an editor that had chosen the file beside the
        // program would show it only when writing.
        setGameDirectory(state, makeGame(games, "Game"));
        EXPECT_EQ(readIni("Setup", "EXEDirectory", "", home.configFile()), games.file("Game") + "/");
        EXPECT_EQ(snapshot(beside), before);
    }
}

// The two files are given different folders, so the value read back tells which one a start used.
// The first start copies /old/game/, and then setGameDirectory changes the user's file alone.
TEST(Settings, TheOneBesideTheProgramIsTakenOverOnlyOnce)
{
    const UserConfigHome home;
    const TempDir program;
    program.write("config.ini", "[Setup]\r\nEXEDirectory=/old/game/\r\n");
    const TempDir games;
    const QString game = makeGame(games, "Game");

    EditorState first;
    ensureConfigFile(first, program.path());
    EXPECT_EQ(readIni("Setup", "EXEDirectory", "", first.game.configFile()), "/old/game/");
    // From here the user's file names the new game folder and the one beside the program still
    // names /old/game/.
    setGameDirectory(first, game);

    // The user's change is what a later start finds, beside file or not; a
    // missing user file starts from the one beside the program again.
    for (const bool fileRemoved : { false, true }) {
        SCOPED_TRACE(fileRemoved ? "user file removed" : "user file kept");
        if (fileRemoved)
            ASSERT_TRUE(QFile::remove(home.configFile()));
        // A new EditorState stands for a new program start, so what it finds comes from the files
        // and not from the session before.
        EditorState again;
        ensureConfigFile(again, program.path());
        EXPECT_EQ(again.game.configFile(), home.configFile());
        // With the file kept the stored game folder is read. With it removed the copy is made
        // again and gives /old/game/.
        EXPECT_EQ(readIni("Setup", "EXEDirectory", "", home.configFile()), fileRemoved ? "/old/game/" : game);
    }
    EXPECT_EQ(readBytes(program.file("config.ini")), "[Setup]\r\nEXEDirectory=/old/game/\r\n");
}

// Without a settings file to write, the editor still runs: the reason and the
// file are in the status line, and the session keeps the folder it was given.
TEST(Settings, AConfigFolderThatCannotBeWrittenIsReportedAndTheSessionGoesOn)
{
    const TempDir games;
    const QString game = makeGame(games, "Game");
    const QString other = makeGame(games, "Other");
    const struct {
        const char* name;
        bool folderBlocked; // a plain file where the configuration folder would be
        bool configIsFolder;
        // A part of the message that tells the two causes apart; the rest of the message is the
        // same for both.
        const char* reason;
    } cases[] = {
        { "configuration folder cannot be made", true, false, "cannot be made" },
        { "config.ini is a folder", false, true, "it is no file" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const UserConfigHome home;
        const TempDir program;
        // The name of the needed folder is taken by a plain file, so nothing can be created
        // beneath it.
        if (c.folderBlocked)
            writeBytes(home.path() + "/melodrex-theme-edit", "in the way");
        // mkpath makes the parent folders too, so here the configuration folder exists and only
        // the name config.ini is blocked.
        if (c.configIsFolder)
            QDir().mkpath(home.configFile());

        EditorState state;
        ensureConfigFile(state, program.path());
        // The path is set even though the file could not be made, since later messages must be
        // able to name it.
        EXPECT_EQ(state.game.configFile(), home.configFile());
        EXPECT_TRUE(state.status.text().contains("Error while writing Settings [" + home.configFile() + ": "))
            << state.status.text().toStdString();
        EXPECT_TRUE(state.status.text().contains(c.reason)) << state.status.text().toStdString();
        // The program folder is no fallback: a failed start must not leave a config.ini there.
        EXPECT_FALSE(QFileInfo::exists(program.file("config.ini")));

        // Nothing stored: Open asks.
        int asked = 0;
        // Answers with the path of the program file, as a file dialog does; findGameDirectory has
        // to take the folder from it. The counter is shared by both sessions below.
        const auto ask = [&] {
            ++asked;
            return other + "Melx.exe";
        };
        // Emptied so that the text checked next comes from setGameDirectory and not from the
        // failed start.
        state.status.setText(QString());
        setGameDirectory(state, game);
        EXPECT_EQ(state.game.directory(), game);
        EXPECT_TRUE(state.status.text().contains(home.configFile())) << state.status.text().toStdString();
        // The session already uses a folder that holds Melx.exe, so it is accepted without the
        // callback, although nothing could be stored.
        EXPECT_TRUE(findGameDirectory(state, ask));
        EXPECT_EQ(state.game.directory(), game);
        EXPECT_EQ(asked, 0);

        // This session has neither a stored folder nor one of its own, so it asks once and takes
        // the answer.
        EditorState next;
        ensureConfigFile(next, program.path());
        EXPECT_TRUE(findGameDirectory(next, ask));
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(next.game.directory(), other);
    }
}

// The session's own folder comes first, then the stored one, then the dialog. A folder counts only
// if it ends with a separator and holds Melx.exe: game.chopped(1) names a real game folder but
// lacks the slash, so the dialog is asked.
TEST(Settings, FindGameDirectoryAcceptsOrAsks)
{
    const TempDir dir;
    const QString game = makeGame(dir, "Melodrex");
    const QString other = makeGame(dir, "Other Game");
    // Its name merely ends in Melx.exe. The folder must be refused, which shows that the whole
    // file name has to match.
    dir.write("HiddenOnly/.Melx.exe", "");
    const QString hiddenOnly = dir.file("HiddenOnly") + "/";

    const struct {
        QString stored;
        QString answer; // the dialog's; empty: cancelled
        bool asked;
        bool found;
        QString expected; // gameDirectory, and the stored value after a dialog
        // Empty by default, so most rows leave it out. With `other` stored and `game` in use the
        // result is `game`; with a session folder that is gone, the stored `other` is taken.
        QString session = {}; // the folder this session already uses
    } cases[] = {
        { game, "", false, true, game },
        { game.chopped(1), other + "Melx.exe", true, true, other }, // no trailing separator
        { dir.file("Gone") + "/", other + "Melx.exe", true, true, other },
        { hiddenOnly, other + "Melx.exe", true, true, other },
        { "", other + "Melx.exe", true, true, other },
        { game.chopped(1), "", true, false, "" },
        { other, "", false, true, game, game }, // one config.ini could not keep
        { other, "", false, true, other, dir.file("Gone") + "/" },
        { "", other + "Melx.exe", true, true, other, hiddenOnly },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.session.toStdString());
        const QString config = dir.file("config.ini");
        // All cases share one path, so the file is removed first and then holds this case's value
        // and nothing else.
        QFile::remove(config);
        ASSERT_TRUE(writeIni("Setup", "EXEDirectory", c.stored, config));
        const QByteArray before = readBytes(config);

        EditorState state;
        // Set directly instead of through ensureConfigFile, so this test needs no user
        // configuration folder.
        state.game.setConfigFile(config);
        state.game.setDirectory(c.session);
        bool asked = false;
        const bool found = findGameDirectory(state, [&] {
            asked = true;
            return c.answer;
        });
        EXPECT_EQ(asked, c.asked) << c.stored.toStdString();
        EXPECT_EQ(found, c.found) << c.stored.toStdString();
        // A cancelled dialog must leave the session's folder as it was.
        EXPECT_EQ(state.game.directory(), c.found ? c.expected : c.session);
        if (c.found) {
            EXPECT_EQ(state.game.languagesDirectory(), c.expected + "Languages");
            // Only an answered dialog is stored. Where the session's folder wins over a usable
            // stored one, the file keeps the stored value.
            EXPECT_EQ(readIni("Setup", "EXEDirectory", "", config), c.asked ? c.expected : c.stored);
        } else {
            EXPECT_TRUE(state.game.languagesDirectory().isEmpty());
            EXPECT_EQ(readBytes(config), before); // a cancelled dialog changes nothing
        }
    }
}

TEST(Settings, SetGameDirectoryStoresAnAbsoluteFolder)
{
    const UserConfigHome home;
    const TempDir dir;
    EditorState state;
    ensureConfigFile(state, dir.path());
    const QString game = makeGame(dir, "Game");
    // Passes a path relative to the working directory and without its last slash; both must be
    // made good before it is stored, or a later start from elsewhere would not find the folder.
    setGameDirectory(state, QDir::current().relativeFilePath(game.chopped(1)));
    EXPECT_EQ(state.game.directory(), game);
    EXPECT_EQ(state.game.languagesDirectory(), game + "Languages");
    EXPECT_EQ(readBytes(state.game.configFile()), "[Setup]\r\nEXEDirectory=" + game.toUtf8() + "\r\n");

    bool asked = false;
    EditorState next;
    // Shares the file but not the session folder, so the lookup has to rely on the stored text
    // alone.
    next.game.setConfigFile(state.game.configFile());
    EXPECT_TRUE(findGameDirectory(next, [&] {
        asked = true;
        return QString();
    }));
    EXPECT_FALSE(asked);
    EXPECT_EQ(next.game.directory(), game);
}

// Three calls read the code page: ensureConfigFile, setGameDirectory and findGameDirectory. Each
// is checked against the same expected name.
TEST(Settings, TheCodePageComesFromConfigAtStartAndWhenTheGameFolderIsSet)
{
    // The code page setting lies outside EditorState and is replaced many times below, so the
    // guard is held for the whole test.
    const test::CodePageSettingGuard guard;
    const struct {
        QByteArray setup; // the lines after [Setup]
        // The key ignores case, blanks around the value are dropped and aliases are resolved:
        // "codepage = CP1251" gives windows-1251. A missing or empty value means windows-1252
        // without a message; a refused name means the same with one.
        const char* codePage;
        bool reported;
    } cases[] = {
        { "EXEDirectory=\r\n", "windows-1252", false },
        { "EXEDirectory=\r\nCodePage=windows-1250\r\n", "windows-1250", false },
        { "codepage = CP1251\r\n", "windows-1251", false },
        { "CodePage=\r\n", "windows-1252", false },
        { "CodePage=UTF-8\r\n", "windows-1252", true },
        { "CodePage=Shift_JIS\r\n", "windows-1252", true },
        { "CodePage=nonsense\r\n", "windows-1252", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setup.toStdString());
        const UserConfigHome home;
        const TempDir exe;
        const QString game = makeGame(exe, "Game");
        home.writeConfig("[Setup]\r\n" + c.setup);
        // No case expects windows-1253, so it stands for "not read yet". Without it a setting left
        // at windows-1252 would pass for one read from the file.
        setCodePageSetting({ *CodePage::fromName(QStringLiteral("windows-1253")), QString() });
        EditorState state;
        ensureConfigFile(state, exe.path());
        EXPECT_EQ(codePageSetting().codePage.name(), QString::fromLatin1(c.codePage));
        EXPECT_EQ(codePageSetting().settingsFile, state.game.configFile());
        EXPECT_EQ(state.status.text().contains(QStringLiteral("Error while reading Settings [CodePage ")),
            c.reported)
            << state.status.text().toStdString();

        // Put back before each of the next two calls, so that each has to read the code page
        // itself and cannot pass on the result of the one before.
        setCodePageSetting({ *CodePage::fromName(QStringLiteral("windows-1253")), QString() });
        setGameDirectory(state, game);
        EXPECT_EQ(codePageSetting().codePage.name(), QString::fromLatin1(c.codePage));
        setCodePageSetting({ *CodePage::fromName(QStringLiteral("windows-1253")), QString() });
        // The callback is empty because the folder just set is usable and no dialog should be
        // reached.
        EXPECT_TRUE(findGameDirectory(state, {}));
        EXPECT_EQ(codePageSetting().codePage.name(), QString::fromLatin1(c.codePage));
    }
}

TEST(Settings, TheGameFolderIsStoredWholeInThisSystemsFileNames)
{
    const test::CodePageSettingGuard guard;
    const UserConfigHome home;
    const TempDir dir;
    EditorState state;
    ensureConfigFile(state, dir.path());
    // Letters no Windows-1252 holds, and a path longer than 255 characters.
    for (const QString& name : { QStringLiteral("Gra \u0141\u00F3d\u017A \u041F\u0435\u0441\u043D\u044F"),
             QString(120, u'a') + QLatin1Char('/') + QString(150, u'b') }) {
        // The long path has 120 + 1 + 150 = 271 characters below the temporary folder. It is split
        // in two because common file systems allow at most 255 bytes for one name.
        SCOPED_TRACE(name.toStdString());
        const QString game = makeGame(dir, name);
        setGameDirectory(state, game);
        // The same state is used for both names, so comparing the whole file also shows that the
        // second folder replaces the first and adds no second key.
        EXPECT_EQ(readBytes(state.game.configFile()), "[Setup]\r\nEXEDirectory=" + game.toUtf8() + "\r\n");
        EditorState next;
        next.game.setConfigFile(state.game.configFile());
        EXPECT_TRUE(findGameDirectory(next, {}));
        EXPECT_EQ(next.game.directory(), game);
    }
}

TEST(Settings, TheLookIsKeptAndAnythingButGameIsTheEditingLook)
{
    const UserConfigHome home;
    const TempDir dir;
    EditorState state;
    ensureConfigFile(state, dir.path());
    // The fresh file has no Look key yet; its absence means the editing look.
    EXPECT_EQ(readLookSetting(state), PreviewLook::Editing);

    storeLookSetting(state, PreviewLook::Game);
    EXPECT_EQ(readBytes(home.configFile()), "[Setup]\r\nEXEDirectory=\r\nLook=game\r\n");
    EXPECT_EQ(readLookSetting(state), PreviewLook::Game);
    // The second store must replace the value in place, leaving a single Look line.
    storeLookSetting(state, PreviewLook::Editing);
    EXPECT_EQ(readBytes(home.configFile()), "[Setup]\r\nEXEDirectory=\r\nLook=editor\r\n");

    // Blanks and case are ignored, so " GAME " is the game look, but the whole word must match:
    // "games" is not.
    const struct {
        const char* stored;
        PreviewLook look;
    } cases[] = { { "game", PreviewLook::Game }, { " GAME ", PreviewLook::Game },
        { "editor", PreviewLook::Editing }, { "games", PreviewLook::Editing }, { "", PreviewLook::Editing } };
    for (const auto& c : cases) {
        ASSERT_TRUE(writeIni("Setup", "Look", QString::fromLatin1(c.stored), home.configFile()));
        EXPECT_EQ(readLookSetting(state), c.look) << c.stored;
    }

    // A write that fails says so and leaves the file as it was.
    const QByteArray before = readBytes(home.configFile());
    // The hook refuses each write by returning false.
    setWriteFaultHook([](const QString&, const QByteArray&) { return false; });
    // The last case above left Look empty, so a write that got through would change the bytes and
    // be noticed.
    storeLookSetting(state, PreviewLook::Game);
    // Taken out again at once, as the hook is not tied to this EditorState and would make later
    // writes fail too.
    setWriteFaultHook({});
    EXPECT_TRUE(state.status.text().contains("the look is not kept for the next start"))
        << state.status.text().toStdString();
    EXPECT_EQ(readBytes(home.configFile()), before);
}
