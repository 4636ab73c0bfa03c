// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ThemeDocument.h"

#include "core/EditLock.h"
#include "core/EditorState.h"
#include "core/FileIo.h"
#include "core/IniFile.h"
#include "core/StatusLine.h"
#include "support/GameFolder.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mte {
namespace {

using Recovery = ThemeDocument::Recovery;
using Overwrite = ThemeDocument::Overwrite;

// A game folder with one theme, a skin and a language, and a document on it.
class ThemeDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests count on these contents: X=1 in [Main] is the key setX changes, and SING in
        // [Text] serves steps that touch a second file.
        game_.write(
            "Themes/Aurora.ini", "[Theme]\r\nName=Aurora\r\n[Main]\r\nX=1\r\n[Colors]\r\nSky=1 2 3\r\n");
        game_.write("Skins/Aurora/Day.ini", "[Skin]\r\nName=Day\r\n[Textures]\r\nSky=sky.png\r\n");
        game_.write("Languages/English.ini", "[Text]\r\nSING=Sing\r\n");
        test::useGameFolder(state_, game_.path());
    }

    // A hook left in place would make the writes of the next test fail, and it may hold references
    // to locals that no longer exist.
    void TearDown() override { setWriteFaultHook({}); }

    ThemeChoice choice() const
    {
        // The order is theme file, skin folder, skin file, language file. Only paths are put
        // together here, so calling this has no effect on the disk.
        return { game_.file("Themes/Aurora.ini"), game_.file("Skins/Aurora"),
            game_.file("Skins/Aurora/Day.ini"), game_.file("Languages/English.ini") };
    }
    // The skin folder is left out, since working copies and locks are made for files.
    QStringList reals() const { return { choice().themeFile, choice().skinFile, choice().languageFile }; }

    // Opens, answering a recovery question with answer (and counting it).
    ThemeDocument::Outcome open(ThemeDocument& document, Recovery answer = Recovery::Cancel)
    {
        // With the default answer Cancel, a question the test did not expect makes the open fail
        // instead of passing unseen. Both lists grow by one entry for each question, and tests
        // that loop clear them between cases.
        ThemeDocument::OpenQuestions questions;
        questions.recover = [this, answer](const ThemeDocument::RecoveryQuestion& question) {
            recoveryAsked_.append(question.workingCopy);
            realChangedSince_.append(question.realChangedSince);
            return answer;
        };
        return document.open(choice(), questions);
    }

    bool setX(ThemeDocument& document, const QString& value)
    {
        // The result is that of the edit as a whole, so a refused write and a document that is not
        // open both give false. Setting the value X already has gives true, though no step is
        // added.
        return document.edit(QStringLiteral("X of Main"), { QStringLiteral("Main"), QStringLiteral("X") },
            [&](ThemeDocument::Recorder& change) {
                return change
                    .set(ThemeDocument::Part::Theme, QStringLiteral("Main"), QStringLiteral("X"), value)
                    .ok;
            });
    }

    // Another editor opens the theme, runs work and ends without closing it,
    // as a kill or a power loss leaves the files.
    void leaveAsACrash(const std::function<void(ThemeDocument&)>& work = {})
    {
        // The child works on its own copy of state_, so nothing it does there reaches the parent;
        // what the two share is the game folder on disk.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto* document = new ThemeDocument(state_); // never destroyed: nothing is cleaned up
            ThemeDocument::OpenQuestions discard; // what an earlier crash left
            discard.recover = [](const ThemeDocument::RecoveryQuestion&) { return Recovery::Discard; };
            // The child leaves through _exit, which runs no destructors and no exit handlers, so
            // the locks and copies stay as they are. The exit code tells the parent whether the
            // theme could be opened.
            const bool opened = document->open(choice(), discard).ok;
            if (opened && work)
                work(*document);
            ::_exit(opened ? 0 : 1);
        }
        int status = 0;
        // Waiting also reaps the child. Until then its process id would still name a process, and
        // the lock it left could pass for that of a running editor.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // Tests built on this need a lock without an owner; if the child had cleaned up after
        // itself they would prove nothing.
        ASSERT_TRUE(QFileInfo::exists(choice().themeFile + ".lock"));
    }

    // A second theme with its own skin, sharing the language.
    ThemeChoice otherTheme() const
    {
        // Calling this writes the two files, and leftovers() lists them because it leaves out just
        // the three files of Aurora. The shared language file is what makes the two themes compete
        // for a lock.
        game_.write("Themes/Other.ini", "[Theme]\r\nName=Other\r\n");
        game_.write("Skins/Other/Night.ini", "[Skin]\r\nName=Night\r\n");
        return { game_.file("Themes/Other.ini"), game_.file("Skins/Other"),
            game_.file("Skins/Other/Night.ini"), choice().languageFile };
    }

    // What is in the game folder, but the three real files.
    QStringList leftovers() const
    {
        QStringList names;
        // Hidden entries are needed because files of an interrupted save start with a dot, and
        // System brings in links whose target is gone.
        QDirIterator it(game_.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
            QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Folders are skipped, so an empty folder would go unnoticed here. The sort further
            // down makes the result comparable with a list written out by hand.
            if (!it.fileInfo().isDir() && !reals().contains(path))
                names << QDir(game_.path()).relativeFilePath(path);
        }
        names.sort();
        return names;
    }

    test::TempDir game_;
    // Documents of the tests work on this object itself, so a test reads the paths and the status
    // line here after each call. Tests create their documents as locals, which end before these
    // members do.
    EditorState state_;
    QStringList recoveryAsked_;
    QList<bool> realChangedSince_;
};

TEST_F(ThemeDocumentTest, OpenCopiesTheThreeFilesAndPointsTheStateAtTheCopies)
{
    ThemeDocument document(state_);
    ASSERT_TRUE(open(document).ok);

    EXPECT_TRUE(document.isOpen());
    EXPECT_FALSE(document.isModified());
    EXPECT_TRUE(state_.files.loaded());
    // From here on the editor's paths lead to the copies. An edit reaches a real file through
    // save() and not before.
    EXPECT_EQ(state_.files.theme(), choice().themeFile + ".tmp");
    EXPECT_EQ(state_.files.skin(), choice().skinFile + ".tmp");
    EXPECT_EQ(state_.files.language(), choice().languageFile + ".tmp");
    // The folder stays the real one, since only the skin file is copied and not the pictures
    // beside it.
    EXPECT_EQ(state_.files.skinDirectory(), game_.file("Skins/Aurora"));
    for (const QString& real : reals()) {
        EXPECT_EQ(test::readBytes(real + ".tmp"), test::readBytes(real)) << real.toStdString();
        EXPECT_TRUE(QFileInfo::exists(real + ".lock")) << real.toStdString();
    }
    EXPECT_TRUE(recoveryAsked_.isEmpty());
}

TEST_F(ThemeDocumentTest, AFailedOpenLeavesTheStateAsItWas)
{
    ThemeDocument document(state_);
    ThemeChoice missing = choice();
    // The language comes last of the three files, so a failure here also shows that what was done
    // for the theme and the skin is taken back.
    missing.languageFile = game_.file("Languages/Missing.ini");

    EXPECT_FALSE(document.open(missing).ok);

    EXPECT_FALSE(document.isOpen());
    EXPECT_FALSE(state_.files.loaded());
    EXPECT_TRUE(state_.files.theme().isEmpty());
    // Status texts are matched from the closing bracket on, which leaves out whatever stands in
    // front of the message.
    EXPECT_TRUE(state_.status.text().contains("] Error while saving temporary files ["))
        << state_.status.text().toStdString();
    EXPECT_TRUE(state_.status.text().endsWith(']'));
    for (const QString& real : reals())
        EXPECT_FALSE(QFileInfo::exists(real + ".lock")) << "a lock stayed behind";
}

// Each kind of edit is the same to the history: bytes of working copies.
TEST_F(ThemeDocumentTest, UndoAndRedoPutBackTheBytesOfEachStepAndTheUnsavedStateFollows)
{
    ThemeDocument document(state_);
    ASSERT_TRUE(open(document).ok);
    // The spies start after the open, so the counts below hold signals of the edits, undos and
    // redos alone.
    QSignalSpy modified(&document, &ThemeDocument::modifiedChanged);
    QSignalSpy changed(&document, &ThemeDocument::changed);
    const QByteArray opened = test::readBytes(state_.files.theme());

    ASSERT_TRUE(setX(document, "250"));
    const QByteArray afterFirst = test::readBytes(state_.files.theme());
    // One step may change two files: a text "&Update".
    ASSERT_TRUE(document.edit("TEXT of Main", { "Main", "TEXT" }, [&](ThemeDocument::Recorder& change) {
        // The second set runs only if the first succeeded, and the lambda's result decides whether
        // the edit as a whole succeeded. Both writes become one step, so the history counts 2 and
        // not 3.
        return change.set(ThemeDocument::Part::Language, "Text", "SING", "Go").ok
            && change.set(ThemeDocument::Part::Theme, "Main", "TEXT", "SING").ok;
    }));
    const QByteArray themeAfterSecond = test::readBytes(state_.files.theme());
    const QByteArray languageAfterSecond = test::readBytes(state_.files.language());
    EXPECT_TRUE(document.isModified());
    EXPECT_EQ(document.history().count(), 2);
    EXPECT_EQ(document.history().undoText(), "TEXT of Main");

    document.undo();
    EXPECT_EQ(test::readBytes(state_.files.theme()), afterFirst);
    // Undoing the second step takes the language back to the bytes of its real file, while the
    // theme goes back just to the state after the first step, where X is 250.
    EXPECT_EQ(test::readBytes(state_.files.language()), test::readBytes(choice().languageFile));
    EXPECT_EQ(readIni("Main", "X", "", state_.files.theme()), "250"); // the parse cache sees it
    document.undo();
    EXPECT_EQ(test::readBytes(state_.files.theme()), opened);
    EXPECT_FALSE(document.isModified()) << "undone back to the opened state";
    // Two redos are needed to get from index 0 to index 2; after the second one both files must
    // match byte for byte what the edits had written.
    document.redo();
    document.redo();
    EXPECT_EQ(test::readBytes(state_.files.theme()), themeAfterSecond);
    EXPECT_EQ(test::readBytes(state_.files.language()), languageAfterSecond);
    EXPECT_TRUE(document.isModified());
    // Every edit, undo and redo is announced, each naming what its step wrote.
    ASSERT_EQ(changed.count(), 6);
    using Cause = ThemeDocument::Change::Cause;
    // The six signals are two edits at 0 and 1, two undos at 2 and 3, and two redos at 4 and 5.
    // The step over two files is at 1, at 2, because the last step is undone first, and at 5.
    const auto change = [&](int i) { return changed.at(i).at(0).value<ThemeDocument::Change>(); };
    EXPECT_EQ(change(1).cause, Cause::Edit);
    EXPECT_EQ(change(2).cause, Cause::Undo);
    EXPECT_EQ(change(5).cause, Cause::Redo);
    for (const int i : { 1, 2, 5 }) {
        EXPECT_EQ(change(i).target.tag, "Main");
        EXPECT_TRUE(change(i).touches(ThemeDocument::Part::Theme));
        EXPECT_TRUE(change(i).touches(ThemeDocument::Part::Language));
        EXPECT_FALSE(change(i).touches(ThemeDocument::Part::Skin));
        // The file has [Text] and the question is put as text: section names match without regard
        // to letter case.
        EXPECT_TRUE(change(i).touchesSection(ThemeDocument::Part::Language, "text"));
        EXPECT_EQ(change(i).keys.size(), 2);
    }
    // The unsaved state turns true with the first edit, false with the second undo and true again
    // with a redo, which makes three changes at least.
    EXPECT_GE(modified.count(), 3);

    // A write that changes nothing is no step; a failed one that changed
    // nothing neither.
    EXPECT_TRUE(setX(document, "250"));
    // This edit writes nothing and reports failure. X was already 250 in the setX above, so after
    // both calls the count is still 2.
    EXPECT_FALSE(document.edit("bad", {}, [&](ThemeDocument::Recorder& change) { return false; }));
    EXPECT_EQ(document.history().count(), 2);
}

// A step holds only the bytes it changed: over a working copy another
// program changed it cannot be undone, and says so instead of writing a mix.
TEST_F(ThemeDocumentTest, AnUndoOverAWorkingCopyChangedOutsideIsRefused)
{
    ThemeDocument document(state_);
    ASSERT_TRUE(open(document).ok);
    ASSERT_TRUE(setX(document, "250"));
    ASSERT_TRUE(setX(document, "260"));

    // The new section goes behind the key X, so the bytes the step would change are still in their
    // place. The undo has to be refused all the same, because the file as a whole is not the one
    // the step was made on.
    const QByteArray outside = test::readBytes(state_.files.theme()) + "[Outside]\r\nK=1\r\n";
    test::writeBytes(state_.files.theme(), outside);
    document.undo();
    EXPECT_EQ(test::readBytes(state_.files.theme()), outside);
    EXPECT_TRUE(state_.status.text().contains("changed by another program"))
        << state_.status.text().toStdString();
}

TEST_F(ThemeDocumentTest, SavingMarksTheStateSavedAndWritesOnlyTheFilesThatDiffer)
{
    ThemeDocument document(state_);
    ASSERT_TRUE(open(document).ok);
    ASSERT_TRUE(setX(document, "250"));
    const QFileInfo skinBefore(choice().skinFile);
    const QDateTime skinTime = skinBefore.lastModified();
    // The modification time alone could be set back after a write. The metadata change time moves
    // with any write or replacement and cannot be set by a program, so comparing both shows that
    // the file was left alone.
    const auto skinChanged = QFileInfo(choice().skinFile).fileTime(QFileDevice::FileMetadataChangeTime);

    ASSERT_TRUE(document.save());

    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(test::readBytes(choice().themeFile), test::readBytes(state_.files.theme()));
    EXPECT_EQ(QFileInfo(choice().skinFile).lastModified(), skinTime) << "an untouched file was written";
    EXPECT_EQ(QFileInfo(choice().skinFile).fileTime(QFileDevice::FileMetadataChangeTime), skinChanged);

    // Undo after Save is a change again; redo is back at the saved state.
    document.undo();
    // The saved state is a place in the history, here index 1. Undo leads away from it to index 0
    // and redo back to it, so being modified depends on that place and not on whether edits were
    // made since the save.
    EXPECT_TRUE(document.isModified());
    document.redo();
    EXPECT_FALSE(document.isModified());
}

// The status line says what went well too, so an error gives way to the
// next message.
TEST_F(ThemeDocumentTest, TheStatusLineSaysWhatWasDoneAndSaved)
{
    ThemeDocument document(state_);
    ASSERT_TRUE(open(document).ok);
    // This edit puts an error in the status line and fails. The successful edit after it has to
    // replace that text, or an old error would seem to belong to the new step.
    EXPECT_FALSE(document.edit("bad", {}, [&](ThemeDocument::Recorder& change) {
        showFailure(state_, Failure::WritingTempfile, QStringLiteral("no"));
        return false;
    }));
    ASSERT_TRUE(document.edit("X of Main", {}, [&](ThemeDocument::Recorder& change) {
        return change.set(ThemeDocument::Part::Theme, "Main", "X", "250").ok
            && change.set(ThemeDocument::Part::Language, "Text", "SING", "Go").ok;
    }));
    EXPECT_TRUE(state_.status.text().endsWith("] Done: X of Main")) << state_.status.text().toStdString();
    document.undo();
    EXPECT_TRUE(state_.status.text().endsWith("] Undone: X of Main")) << state_.status.text().toStdString();
    document.redo();
    EXPECT_TRUE(state_.status.text().endsWith("] Redone: X of Main")) << state_.status.text().toStdString();
    ASSERT_TRUE(document.save());
    // The skin is missing from the message because the step did not touch it and the save did not
    // write it.
    EXPECT_TRUE(state_.status.text().endsWith("] Saved Aurora.ini and English.ini"))
        << state_.status.text().toStdString();
}

TEST_F(ThemeDocumentTest, AFailedSaveLeavesThatRealFileWholeAndKeepsTheChange)
{
    ThemeDocument document(state_);
    ASSERT_TRUE(open(document).ok);
    // One step changes all three files, so each of them needs saving and a failure in the middle
    // leaves work on both sides of it.
    ASSERT_TRUE(document.edit("all", {}, [&](ThemeDocument::Recorder& change) {
        return change.set(ThemeDocument::Part::Theme, "Main", "X", "250").ok
            && change.set(ThemeDocument::Part::Skin, "Skin", "Name", "Dusk").ok
            && change.set(ThemeDocument::Part::Language, "Text", "SING", "Go").ok;
    }));
    const QByteArray realSkin = test::readBytes(choice().skinFile);
    const QByteArray realLanguage = test::readBytes(choice().languageFile);
    // The files are saved in the order theme, skin, language. The hook stops the real skin file,
    // so the theme is already written by then and the language is not reached.
    setWriteFaultHook([&](const QString& path, const QByteArray&) { return path != choice().skinFile; });

    EXPECT_FALSE(document.save());

    // The theme keeps what was saved before the failure; it is not put back. The document as a
    // whole stays modified because the skin and the language still differ from their copies.
    EXPECT_EQ(test::readBytes(choice().themeFile), test::readBytes(state_.files.theme()));
    EXPECT_EQ(test::readBytes(choice().skinFile), realSkin);
    EXPECT_EQ(test::readBytes(choice().languageFile), realLanguage);
    EXPECT_TRUE(document.isModified());
    EXPECT_TRUE(state_.status.text().contains("] Error while saving files ["))
        << state_.status.text().toStdString();
    EXPECT_TRUE(state_.status.text().endsWith(']'));

    // The saved theme file is no longer what "undo everything" gives.
    setWriteFaultHook({});
    // The undo brings the copies back to the opened bytes, but the real theme file now holds
    // X=250. Index 0 may therefore no longer count as the saved state.
    document.undo();
    EXPECT_TRUE(document.isModified());
}

TEST_F(ThemeDocumentTest, SaveOrEditWithoutAnOpenThemeTouchesNoFile)
{
    ThemeDocument document(state_);
    // The state has a theme path although the document never opened one. An edit that looked at
    // the path alone would write straight into the real file.
    pointAt(state_, { choice().themeFile, {}, {}, {} }); // a real file, no working copy
    const QByteArray before = test::readBytes(state_.files.theme());
    EXPECT_FALSE(document.save());
    EXPECT_FALSE(setX(document, "7"));
    EXPECT_EQ(test::readBytes(state_.files.theme()), before);
    EXPECT_TRUE(state_.status.text().contains("Error while writing tempfile ["));
}

TEST_F(ThemeDocumentTest, CloseForgetsTheThemeAndItsHistoryAndReleasesTheLocks)
{
    ThemeDocument document(state_);
    ASSERT_TRUE(open(document).ok);
    ASSERT_TRUE(setX(document, "250"));
    const QString copy = state_.files.theme();

    // Closing asks nothing and throws the edit away. Whoever wants to keep it has to save first.
    document.close();

    EXPECT_FALSE(document.isOpen());
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(document.history().count(), 0);
    EXPECT_FALSE(state_.files.loaded());
    EXPECT_TRUE(state_.files.theme().isEmpty());
    // leftovers() leaves out the three real files, so an empty list means that copies and locks
    // are both gone.
    EXPECT_EQ(leftovers(), QStringList {}) << "nothing of the editor stays in the game folder";
}

TEST_F(ThemeDocumentTest, ASecondDocumentCannotOpenLockedFilesAndChangesNothingOfTheFirst)
{
    ThemeDocument first(state_);
    ASSERT_TRUE(open(first).ok);
    ASSERT_TRUE(setX(first, "250"));
    const QByteArray edited = test::readBytes(state_.files.theme());

    EditorState otherState;
    // The second document gets a state of its own on the same game folder, as a second editor
    // would have, so the locks on disk are what the two share.
    otherState.game.setDirectory(state_.game.directory());
    ThemeDocument second(otherState);
    const ThemeDocument::Outcome refused = second.open(choice());

    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.message.contains(QDir::toNativeSeparators(choice().themeFile)))
        << refused.message.toStdString();
    // Both documents run in this process, so the lock names our own process id. A lock must hold
    // even then and may not be taken over as one of ours.
    EXPECT_TRUE(refused.message.contains(QString::number(QCoreApplication::applicationPid())))
        << refused.message.toStdString();
    EXPECT_FALSE(second.isOpen());
    EXPECT_TRUE(otherState.files.theme().isEmpty());
    EXPECT_EQ(test::readBytes(state_.files.theme()), edited);

    // The shared language file alone is enough to refuse.
    const ThemeChoice other = otherTheme();
    // The theme and skin of the other choice are free and just the language is locked. The refusal
    // comes after locks were taken, and those have to be given back.
    EXPECT_FALSE(second.open(other).ok);
    EXPECT_FALSE(QFileInfo::exists(other.themeFile + ".lock")) << "locks taken before the refusal stayed";

    // Once the first has closed, the files are free; its edit was thrown
    // away with the close.
    first.close();
    // The answer Discard would let the open succeed even if edits had been found, so the check
    // that nothing was asked is what shows that close() removed them.
    EXPECT_TRUE(open(second, Recovery::Discard).ok);
    EXPECT_EQ(recoveryAsked_, QStringList {});
}

// Close, Exit or another Open after "do not save": the edits are gone for
// good and the next Open of the same theme asks nothing.
TEST_F(ThemeDocumentTest, DiscardedEditsStayDiscarded)
{
    const QMap<QString, QByteArray> before = test::snapshotFiles(game_.path());
    {
        // The inner block also runs the destructor after close(), and the folder is compared after
        // both.
        ThemeDocument document(state_);
        ASSERT_TRUE(open(document).ok);
        ASSERT_TRUE(setX(document, "250"));
        document.close();
    }
    EXPECT_EQ(leftovers(), QStringList {});
    EXPECT_EQ(test::snapshotFiles(game_.path()), before);

    ThemeDocument document(state_);
    // Recover is passed so that, should the question come up after all, the discarded edit would
    // return and the checks below would notice it.
    ASSERT_TRUE(open(document, Recovery::Recover).ok);
    EXPECT_EQ(recoveryAsked_, QStringList {});
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(test::readBytes(state_.files.theme()), before.value(choice().themeFile));
}

// Opening another theme (after "do not save") leaves nothing of the first
// but what the two share.
TEST_F(ThemeDocumentTest, OpeningAnotherThemeRemovesTheFirstOnesFiles)
{
    const ThemeChoice other = otherTheme();
    ThemeDocument document(state_);
    ASSERT_TRUE(open(document).ok);
    ASSERT_TRUE(setX(document, "250"));
    // The open document moves to the other theme without a close() in between, so the open itself
    // has to drop the old history, copies and locks.
    ASSERT_TRUE(document.open(other).ok);
    EXPECT_FALSE(document.isModified());
    // Night.ini and Other.ini show up as files of the second theme. The language's copy and lock
    // remain because the new theme needs them too, while nothing of Aurora is left.
    EXPECT_EQ(leftovers(),
        QStringList({ "Languages/English.ini.lock", "Languages/English.ini.tmp", "Skins/Other/Night.ini",
            "Skins/Other/Night.ini.lock", "Skins/Other/Night.ini.tmp", "Themes/Other.ini",
            "Themes/Other.ini.lock", "Themes/Other.ini.tmp" }));
    document.close();
    EXPECT_EQ(leftovers(), QStringList({ "Skins/Other/Night.ini", "Themes/Other.ini" }));
}

// Without unsaved edits nothing remains, however the editor ends; with them
// an end from outside keeps the copies and locks for recovery.
TEST_F(ThemeDocumentTest, NothingOfTheEditorRemainsButEditsAnEndFromOutsideKeeps)
{
    struct Case {
        const char* name;
        std::function<void(ThemeDocument&)> end;
        bool editsKept;
    };
    const Case cases[] = {
        { "saved, then closed",
            [&](ThemeDocument& d) {
                ASSERT_TRUE(setX(d, "250"));
                ASSERT_TRUE(d.save());
                d.close();
            },
            false },
        { "discarded",
            [&](ThemeDocument& d) {
                ASSERT_TRUE(setX(d, "250"));
                d.close();
            },
            false },
        { "ended from outside without edits", [&](ThemeDocument& d) { d.closeKeepingEdits(); }, false },
        { "ended from outside after an undone edit",
            [&](ThemeDocument& d) {
                // What counts is whether unsaved edits are left, not whether there were any: after
                // the undo the copy is back at the opened bytes and can go.
                ASSERT_TRUE(setX(d, "255"));
                ASSERT_TRUE(d.undo());
                d.closeKeepingEdits();
            },
            false },
        { "ended from outside with edits",
            [&](ThemeDocument& d) {
                ASSERT_TRUE(setX(d, "260"));
                d.closeKeepingEdits();
            },
            true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            ThemeDocument document(state_);
            ASSERT_TRUE(open(document, Recovery::Discard).ok);
            c.end(document);
            EXPECT_FALSE(document.isOpen());
        }
        if (!c.editsKept) {
            EXPECT_EQ(leftovers(), QStringList {});
            continue;
        }
        // Copies and locks of all three files stay although just the theme was edited. The next
        // open has to work out from them which copy really holds edits.
        EXPECT_EQ(leftovers(),
            QStringList(
                { "Languages/English.ini.lock", "Languages/English.ini.tmp", "Skins/Aurora/Day.ini.lock",
                    "Skins/Aurora/Day.ini.tmp", "Themes/Aurora.ini.lock", "Themes/Aurora.ini.tmp" }));
        recoveryAsked_.clear();
        ThemeDocument document(state_);
        ASSERT_TRUE(open(document, Recovery::Recover).ok);
        EXPECT_EQ(recoveryAsked_, QStringList { choice().themeFile + ".tmp" }) << "only the edited file";
        EXPECT_EQ(readIni("Main", "X", "", state_.files.theme()), "260");
        document.close();
    }
}

TEST_F(ThemeDocumentTest, ALockLeftByADeadEditorIsTakenOver)
{
    leaveAsACrash();
    ThemeDocument document(state_);
    // The open uses the default answer Cancel, so it could not succeed if a question came up.
    EXPECT_TRUE(open(document).ok);
    EXPECT_EQ(recoveryAsked_, QStringList {}) << "that editor left no edits";
}

// Edits left by an editor that ended without closing the theme.
TEST_F(ThemeDocumentTest, EditsLeftByACrashAreRecoveredOrDiscardedOnlyWhenTheAuthorSays)
{
    const QByteArray real = test::readBytes(choice().themeFile);
    struct Case {
        Recovery answer;
        bool opens;
        bool modified;
    };
    // Cancel comes first and leaves the edits on disk. The next leaveAsACrash() discards them in
    // its child and then makes new ones, so the cases do not build on each other.
    for (const Case& c : { Case { Recovery::Cancel, false, false }, Case { Recovery::Recover, true, true },
             Case { Recovery::Discard, true, false } }) {
        SCOPED_TRACE(int(c.answer));
        leaveAsACrash([&](ThemeDocument& d) { ASSERT_TRUE(setX(d, "999")); });
        const QByteArray leftBehind = test::readBytes(choice().themeFile + ".tmp");
        recoveryAsked_.clear();
        realChangedSince_.clear();
        ThemeDocument document(state_);
        EXPECT_EQ(open(document, c.answer).ok, c.opens);
        EXPECT_EQ(recoveryAsked_, QStringList { choice().themeFile + ".tmp" });
        EXPECT_EQ(realChangedSince_, QList<bool> { false });
        // Cancel and Recover must leave the copy byte for byte as the dead editor left it. Discard
        // makes it anew from the real file.
        EXPECT_EQ(
            test::readBytes(choice().themeFile + ".tmp"), c.answer == Recovery::Discard ? real : leftBehind);
        EXPECT_EQ(document.isModified(), c.modified);
        EXPECT_EQ(test::readBytes(choice().themeFile), real);
        if (c.answer == Recovery::Cancel) {
            // Nothing changed: the next Open asks again.
            recoveryAsked_.clear();
            // The first document never opened, so it holds no locks that could stand in the way of
            // this one.
            ThemeDocument again(state_);
            EXPECT_FALSE(open(again, Recovery::Cancel).ok);
            EXPECT_EQ(recoveryAsked_.size(), 1);
        }
        if (c.answer == Recovery::Recover) {
            // The kept edits are saved like any other; undo cannot make
            // them look saved.
            ASSERT_TRUE(setX(document, "5"));
            // The undo brings the history back to its start, yet the recovered X=999 still differs
            // from the real file. Here the start of the history is not a saved state.
            ASSERT_TRUE(document.undo());
            EXPECT_TRUE(document.isModified());
            ASSERT_TRUE(document.save());
            EXPECT_EQ(test::readBytes(choice().themeFile), leftBehind);
            // The save wrote X=999 into the real file; the next case starts from the first bytes
            // again.
            test::writeBytes(choice().themeFile, real);
        }
        // After Cancel nothing was open, so this close() does not remove the files of the dead
        // editor, and the check for leftovers is skipped for that case.
        document.close();
        if (c.answer != Recovery::Cancel)
            EXPECT_EQ(leftovers(), QStringList {});
    }
}

// The real file's record of that editor's Open stays with its copies, so a
// hand edit of the real file made since is never overwritten unasked.
TEST_F(ThemeDocumentTest, ARealFileChangedSinceACrashIsOverwrittenOnlyWhenTheAuthorSays)
{
    for (const Overwrite answer : { Overwrite::Cancel, Overwrite::Overwrite }) {
        SCOPED_TRACE(int(answer));
        // In an earlier round the real file got the line of a text editor, so it starts here from
        // fixed bytes.
        test::writeBytes(
            choice().themeFile, "[Theme]\r\nName=Aurora\r\n[Main]\r\nX=1\r\n[Colors]\r\nSky=1 2 3\r\n");
        leaveAsACrash([&](ThemeDocument& d) { ASSERT_TRUE(setX(d, "999")); });
        const QByteArray recovered = test::readBytes(choice().themeFile + ".tmp");
        // A text editor saves by rename.
        const QByteArray hand = test::readBytes(choice().themeFile) + "[Hand]\r\nK=1\r\n";
        // The new bytes are written beside the file and then moved over it, which gives the real
        // file a new inode as well as new contents.
        game_.write("Themes/Aurora.ini.new", hand);
        ASSERT_EQ(::rename(QFile::encodeName(choice().themeFile + ".new").constData(),
                      QFile::encodeName(choice().themeFile).constData()),
            0);

        realChangedSince_.clear();
        ThemeDocument document(state_);
        ASSERT_TRUE(open(document, Recovery::Recover).ok);
        // The question says that the real file changed, although this document opens it for the
        // first time: the comparison is with what the crashed editor had seen.
        EXPECT_EQ(realChangedSince_, QList<bool> { true });
        QStringList asked;
        ThemeDocument::SaveQuestions questions;
        questions.overwrite = [&](const QString& real) {
            asked << real;
            return answer;
        };
        EXPECT_EQ(document.save(questions), answer == Overwrite::Overwrite);
        EXPECT_EQ(asked, QStringList { choice().themeFile });
        // Cancel leaves the text editor's version, with X=1 and the section [Hand]. Overwrite puts
        // the recovered bytes with X=999 in its place, and [Hand] is lost.
        EXPECT_EQ(test::readBytes(choice().themeFile), answer == Overwrite::Cancel ? hand : recovered);
        EXPECT_EQ(document.isModified(), answer == Overwrite::Cancel);
        document.close();
    }
}

// An editor that ended without edits leaves nothing to recover, even when
// the real file changed since.
TEST_F(ThemeDocumentTest, ACrashWithoutEditsAsksNothing)
{
    // The edit was saved before the end, so the copy equals what the editor last wrote to the real
    // file. That it differs from the real file after the hand edit does not make it an unsaved
    // edit.
    leaveAsACrash([&](ThemeDocument& d) {
        ASSERT_TRUE(setX(d, "999"));
        ASSERT_TRUE(d.save());
    });
    const QByteArray hand = test::readBytes(choice().themeFile) + "[Hand]\r\nK=1\r\n";
    test::writeBytes(choice().themeFile, hand);
    ThemeDocument document(state_);
    ASSERT_TRUE(open(document, Recovery::Recover).ok);
    EXPECT_EQ(recoveryAsked_, QStringList {});
    // Without edits to keep, the old copy is replaced by one made from the real file as it is now.
    EXPECT_EQ(test::readBytes(state_.files.theme()), hand);
}

// Locks of older versions name the real file's bytes by their SHA-1 and
// no stamps: what they left is still told apart by those bytes.
TEST_F(ThemeDocumentTest, AnOlderEditorsLockIsReadByItsDigest)
{
    const QByteArray opened = test::readBytes(choice().themeFile);
    struct Case {
        const char* name;
        bool edits; // the crashed editor's copy holds an edit
        QByteArray realNow; // what the real file holds at the next Open
        bool asked;
        bool changedSince;
    };
    const Case cases[] = {
        { "edits, real file only touched", true, opened, true, false },
        { "edits, real file changed", true, opened + "[Hand]\r\nK=1\r\n", true, true },
        { "no edits, real file changed", false, opened + "[Hand]\r\nK=1\r\n", false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::writeBytes(choice().themeFile, opened);
        leaveAsACrash([&](ThemeDocument& d) {
            if (c.edits)
                ASSERT_TRUE(setX(d, "999"));
        });
        const QString lock = choice().themeFile + ".lock";
        std::optional<EditLock::Contents> contents = EditLock::parse(test::readBytes(lock));
        ASSERT_TRUE(contents);
        // Only the payload is exchanged; the other fields, taken from the lock the dead editor
        // wrote, are formatted again unchanged. The digest is that of the bytes the file had when
        // it was opened.
        contents->payload
            = "sha1=" + QCryptographicHash::hash(opened, QCryptographicHash::Sha1).toHex() + "\n";
        test::writeBytes(lock, EditLock::format(*contents));
        // Even in the first case, with the same bytes, the file gets a new inode. A comparison by
        // inode or time would report a change, so the digest has to settle that there was none.
        test::writeBytes(choice().themeFile + ".new", c.realNow); // a new inode: another stamp
        ASSERT_EQ(::rename(QFile::encodeName(choice().themeFile + ".new").constData(),
                      QFile::encodeName(choice().themeFile).constData()),
            0);

        recoveryAsked_.clear();
        realChangedSince_.clear();
        ThemeDocument document(state_);
        ASSERT_TRUE(open(document, Recovery::Discard).ok);
        // In the third case the copy still matches the digest and therefore holds no edits, so
        // nothing is asked even though the real file changed.
        EXPECT_EQ(recoveryAsked_.size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(realChangedSince_, QList<bool> { c.changedSince });
        } else {
            EXPECT_TRUE(realChangedSince_.isEmpty()); // two empty lists compare through a null pointer
        }
        // Discard answers the cases with edits, and the third one has none, so each open has to
        // end with a fresh copy of what the real file holds now.
        EXPECT_EQ(test::readBytes(state_.files.theme()), c.realNow);
        document.close();
    }
}

TEST_F(ThemeDocumentTest, WhatAnInterruptedSaveLeftIsRemovedByTheNextOpen)
{
    for (const char* name : { "Themes/.Aurora.ini.mte-save-Ab12Cd", "Themes/.Aurora.ini.tmp.mte-save-Ab12Cd",
             "Themes/.Aurora.ini.lock.mte-save-Ab12Cd", "Languages/.English.ini.mte-save-Zz99Zz",
             "Themes/.Other.ini.mte-save-Ab12Cd" })
        game_.write(name, "half a file");
    ThemeDocument document(state_);
    ASSERT_TRUE(open(document).ok);
    // The close removes the copies and locks, so what is left in the list comes from the files
    // written above. The remains for Aurora and English are gone, those for Other stay because
    // that theme was not opened.
    document.close();
    EXPECT_EQ(leftovers(), QStringList { "Themes/.Other.ini.mte-save-Ab12Cd" }) << "not ours to remove";
}

// Another program truncates, replaces or links a working copy: Save never
// copies that over a real file, and asks for the files the editor changed.
TEST_F(ThemeDocumentTest, SaveWritesOnlyWhatTheEditorWrote)
{
    // The file lies inside the game folder, so it appears in leftovers() at the end; its bytes
    // show whether something was written through a link.
    const QString outside = game_.write("outside.ini", "[Outside]\r\nK=1\r\n");
    struct Tamper {
        const char* name;
        std::function<void(const QString& copy)> apply;
    };
    // The first two shorten the file in place and keep its inode, the third puts another file
    // under the name, and the fourth turns the name into a link. A check of the contents alone or
    // of the inode alone would not fit them all.
    const Tamper tampers[] = {
        { "truncated",
            [](const QString& copy) { ASSERT_EQ(::truncate(QFile::encodeName(copy).constData(), 0), 0); } },
        { "cut",
            [](const QString& copy) {
                ASSERT_EQ(
                    ::truncate(QFile::encodeName(copy).constData(), test::readBytes(copy).size() / 2), 0);
            } },
        { "replaced",
            [&](const QString& copy) {
                game_.write("swap.tmp", "[Theme]\r\nName=Other\r\n");
                ASSERT_EQ(::rename(QFile::encodeName(game_.file("swap.tmp")).constData(),
                              QFile::encodeName(copy).constData()),
                    0);
            } },
        { "linked outside",
            [&](const QString& copy) {
                ASSERT_TRUE(QFile::remove(copy));
                ASSERT_TRUE(QFile::link(outside, copy));
            } },
    };
    for (const Tamper& tamper : tampers) {
        for (const Overwrite answer : { Overwrite::Cancel, Overwrite::Overwrite }) {
            SCOPED_TRACE(std::string(tamper.name) + (answer == Overwrite::Cancel ? ", cancel" : ", save"));
            const QByteArray realTheme = test::readBytes(choice().themeFile);
            const QByteArray realLanguage = test::readBytes(choice().languageFile);
            ThemeDocument document(state_);
            ASSERT_TRUE(open(document).ok);
            ASSERT_TRUE(setX(document, "250"));
            const QByteArray edited = test::readBytes(state_.files.theme());
            // Both copies are damaged, but they are treated differently: the theme holds an
            // unsaved edit and needs a decision, while the language has none and can be made anew
            // unasked.
            tamper.apply(state_.files.theme());
            tamper.apply(state_.files.language());

            // An edit over it is refused and changes nothing; the copy
            // without edits holds the editor's version again.
            EXPECT_FALSE(setX(document, "260"));
            EXPECT_TRUE(state_.status.text().contains("Error while writing tempfile [the working copy "))
                << state_.status.text().toStdString();
            EXPECT_EQ(document.history().count(), 1);
            EXPECT_EQ(test::readBytes(state_.files.language()), realLanguage);
            EXPECT_FALSE(QFileInfo(state_.files.language()).isSymLink());
            // The refused edit has just restored this copy, so it is damaged once more to let the
            // save meet it too.
            tamper.apply(state_.files.language());

            QStringList asked;
            ThemeDocument::SaveQuestions questions;
            questions.workingCopyChanged = [&](const QString& copy) {
                asked << copy;
                return answer;
            };
            // Saving takes the editor's own version as its source and not the bytes found in the
            // copy. The answer decides whether that version may replace what another program put
            // there.
            EXPECT_EQ(document.save(questions), answer == Overwrite::Overwrite);
            EXPECT_EQ(asked, QStringList { state_.files.theme() }) << "only a file with edits is asked about";
            EXPECT_EQ(test::readBytes(choice().languageFile), realLanguage)
                << "a file never edited was written";
            EXPECT_EQ(test::readBytes(outside), "[Outside]\r\nK=1\r\n");
            if (answer == Overwrite::Cancel) {
                EXPECT_EQ(test::readBytes(choice().themeFile), realTheme);
                EXPECT_TRUE(document.isModified());
            } else {
                EXPECT_EQ(test::readBytes(choice().themeFile), edited);
                EXPECT_FALSE(QFileInfo(state_.files.theme()).isSymLink());
                EXPECT_EQ(test::readBytes(state_.files.theme()), edited)
                    << "the copy holds the editor's version again";
                // The save put back the theme's copy but not the language's, which had nothing to
                // be saved. The first edit finds that one damaged, restores it and is refused; the
                // second then goes through.
                EXPECT_FALSE(setX(document, "270")) << "the language's copy is put back first";
                EXPECT_TRUE(setX(document, "270")) << "and edits work again";
                // The save changed the real theme file, so it is set back for the next round.
                // After Cancel it was never written.
                test::writeBytes(choice().themeFile, realTheme);
            }
            document.close();
            EXPECT_EQ(test::readBytes(outside), "[Outside]\r\nK=1\r\n");
            EXPECT_EQ(leftovers(), QStringList({ "outside.ini" }));
        }
    }
}

// A step over two files whose second write fails puts the first back: the
// step is applied whole or not at all.
TEST_F(ThemeDocumentTest, AStepOverTwoFilesIsUndoneWholeOrNotAtAll)
{
    ThemeDocument document(state_);
    ASSERT_TRUE(open(document).ok);
    ASSERT_TRUE(document.edit("TEXT of Main", { "Main", "TEXT" }, [&](ThemeDocument::Recorder& change) {
        return change.set(ThemeDocument::Part::Theme, "Main", "TEXT", "SING").ok
            && change.set(ThemeDocument::Part::Language, "Text", "SING", "Go").ok;
    }));
    const QByteArray theme = test::readBytes(state_.files.theme());
    const QByteArray language = test::readBytes(state_.files.language());
    const QString languageCopy = state_.files.language();
    // The hook lets the theme's copy be written and stops the language's. The theme is written
    // back once more after the failure, which this hook allows as well.
    setWriteFaultHook([&](const QString& path, const QByteArray&) { return path != languageCopy; });

    EXPECT_FALSE(document.undo());
    setWriteFaultHook({});
    EXPECT_EQ(test::readBytes(state_.files.theme()), theme) << "the theme was left undone";
    EXPECT_EQ(test::readBytes(state_.files.language()), language);
    // The index stays at 1, so the step can still be undone, and the undo below succeeds with
    // nothing else changed.
    EXPECT_EQ(document.history().index(), 1);

    ASSERT_TRUE(document.undo());
    EXPECT_EQ(test::readBytes(state_.files.theme()), test::readBytes(choice().themeFile));
    EXPECT_EQ(test::readBytes(state_.files.language()), test::readBytes(choice().languageFile));
    ASSERT_TRUE(document.redo());
    EXPECT_EQ(test::readBytes(state_.files.theme()), theme);
    EXPECT_EQ(test::readBytes(state_.files.language()), language);
}

// A disk that refuses, or a working copy another program changed: the
// history stays where it was, and the same step works once the cause is gone.
TEST_F(ThemeDocumentTest, AStepThatCannotBeAppliedChangesNothing)
{
    struct Cause {
        const char* name;
        std::function<void()> start;
        std::function<void()> end;
    };
    QByteArray held;
    // Each cause comes with its own end, which removes it completely. The second one keeps the
    // bytes in held for this, so the copy is exactly as before when the step is tried again.
    const Cause causes[] = {
        { "the write fails",
            [] { setWriteFaultHook([](const QString&, const QByteArray&) { return false; }); },
            [] { setWriteFaultHook({}); } },
        { "the copy changed outside",
            [&] {
                held = test::readBytes(state_.files.theme());
                test::writeBytes(state_.files.theme(), held + "[Outside]\r\n");
            },
            [&] { test::writeBytes(state_.files.theme(), held); } },
    };
    for (const Cause& cause : causes) {
        for (const bool forward : { false, true }) {
            SCOPED_TRACE(std::string(cause.name) + (forward ? ", redo" : ", undo"));
            ThemeDocument document(state_);
            ASSERT_TRUE(open(document).ok);
            ASSERT_TRUE(setX(document, "250"));
            ASSERT_TRUE(setX(document, "260"));
            // A redo needs an undone step, so here the test starts from index 1 with X at 250,
            // against index 2 with X at 260 for the undo.
            if (forward)
                ASSERT_TRUE(document.undo());
            const int index = document.history().index();
            const bool modified = document.isModified();
            const QByteArray copy = test::readBytes(state_.files.theme());
            // The spy starts after the preparation, so any signal it counts would come from the
            // step that failed.
            QSignalSpy applied(&document, &ThemeDocument::changed);

            cause.start();
            EXPECT_FALSE(forward ? document.redo() : document.undo());
            // The cause ends before the checks, since one of them compares the copy with its
            // earlier bytes and would otherwise see the outside change.
            cause.end();
            EXPECT_TRUE(state_.status.text().contains("Error while writing tempfile ["))
                << state_.status.text().toStdString();
            EXPECT_EQ(document.history().index(), index);
            EXPECT_EQ(document.isModified(), modified);
            EXPECT_TRUE(forward ? document.history().canRedo() : document.history().canUndo());
            EXPECT_EQ(test::readBytes(state_.files.theme()), copy);
            EXPECT_EQ(applied.count(), 0);

            EXPECT_TRUE(forward ? document.redo() : document.undo());
            // The undo goes from 2 to 1 and gives X=250; the redo goes from 1 to 2 and gives
            // X=260.
            EXPECT_EQ(document.history().index(), forward ? index + 1 : index - 1);
            EXPECT_EQ(readIni("Main", "X", "", state_.files.theme()), forward ? "260" : "250");
            document.close();
        }
    }
}

TEST_F(ThemeDocumentTest, ARealFileChangedOutsideIsOverwrittenOnlyWhenTheAuthorSays)
{
    for (const Overwrite answer : { Overwrite::Cancel, Overwrite::Overwrite }) {
        ThemeDocument document(state_);
        ASSERT_TRUE(open(document, Recovery::Discard).ok);
        ASSERT_TRUE(setX(document, "250"));
        // A text editor appends a key to the theme and the language.
        const QByteArray outside = test::readBytes(choice().themeFile) + "[Extra]\r\nK=1\r\n";
        // The change comes after the open, so the save has to compare the real file with what it
        // held then. The language is changed as well but not edited, so it is neither asked about
        // nor written.
        test::writeBytes(choice().themeFile, outside);
        const QByteArray language = test::readBytes(choice().languageFile) + "K=2\r\n";
        test::writeBytes(choice().languageFile, language);

        QStringList asked;
        ThemeDocument::SaveQuestions questions;
        questions.overwrite = [&](const QString& real) {
            asked << real;
            return answer;
        };
        EXPECT_EQ(document.save(questions), answer == Overwrite::Overwrite);

        EXPECT_EQ(asked, QStringList { choice().themeFile }) << "only a file to be written is asked about";
        EXPECT_EQ(test::readBytes(choice().languageFile), language) << "an untouched file was written";
        if (answer == Overwrite::Cancel) {
            EXPECT_EQ(test::readBytes(choice().themeFile), outside);
            EXPECT_TRUE(document.isModified());
        } else {
            EXPECT_EQ(test::readBytes(choice().themeFile), test::readBytes(state_.files.theme()));
            EXPECT_FALSE(document.isModified());
        }
        document.close();
        // The language starts afresh for the next round. The theme needs no such reset, because
        // its expected bytes are read anew in each round.
        test::writeBytes(choice().languageFile, "[Text]\r\nSING=Sing\r\n");
    }
}

TEST_F(ThemeDocumentTest, AWorkingCopyNameThatIsALinkOrAFolderIsNeverWrittenThrough)
{
    const QString outside = game_.write("outside.txt", "keep me");
    // Two of the three copy names are taken, one by a link and one by a folder. Discard allows old
    // copies to be replaced, but it does not extend to such entries.
    ASSERT_TRUE(QFile::link(outside, choice().skinFile + ".tmp"));
    QDir().mkpath(choice().languageFile + ".tmp");

    ThemeDocument document(state_);
    const ThemeDocument::Outcome refused = open(document, Recovery::Discard);

    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.message.contains(QDir::toNativeSeparators(choice().skinFile + ".tmp")))
        << refused.message.toStdString();
    EXPECT_EQ(test::readBytes(outside), "keep me");
    // The theme comes first and its name is free. That it has no copy shows that the names are
    // checked before the first write.
    EXPECT_FALSE(QFileInfo::exists(choice().themeFile + ".tmp")) << "nothing is written before the refusal";
    EXPECT_FALSE(document.isOpen());
}

TEST_F(ThemeDocumentTest, ModesOwnersAndLinksOfTheRealFilesAreKept)
{
    const QString real = choice().themeFile;
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0600), 0);
    // The skin is a link to a file elsewhere in the game folder.
    const QString target = game_.write("Shared/Day.ini", test::readBytes(choice().skinFile));
    // The skin's place is taken by a link to a file with the same bytes, so the theme opens as
    // before, but saving has two paths to choose from.
    ASSERT_TRUE(QFile::remove(choice().skinFile));
    ASSERT_TRUE(QFile::link(target, choice().skinFile));
    const bool root = ::geteuid() == 0;
    // Only root may give a file to another user, so without those rights the test checks the mode
    // and the link and leaves out the owner.
    if (root) {
        ASSERT_EQ(::chown(QFile::encodeName(real).constData(), 12345, 23456), 0);
    }

    ThemeDocument document(state_);
    ASSERT_TRUE(open(document).ok);
    struct stat copy { };
    ASSERT_EQ(::stat(QFile::encodeName(state_.files.theme()).constData(), &copy), 0);
    // The mask 07777 drops the bits for the kind of file and keeps the permissions with setuid,
    // setgid and sticky. The copy shows the same contents as the real file, so it may not be open
    // to more users.
    EXPECT_EQ(copy.st_mode & 07777, 0600u) << "a private file's working copy is readable by others";

    ASSERT_TRUE(document.edit("both", {}, [&](ThemeDocument::Recorder& change) {
        return change.set(ThemeDocument::Part::Theme, "Main", "X", "250").ok
            && change.set(ThemeDocument::Part::Skin, "Skin", "Name", "Dusk").ok;
    }));
    ASSERT_TRUE(document.save());

    struct stat saved { };
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &saved), 0);
    EXPECT_EQ(saved.st_mode & 07777, 0600u);
    if (root) {
        // A file newly made by root would belong to root, so these ids have to be carried over
        // when the file is saved.
        EXPECT_EQ(saved.st_uid, 12345u);
        EXPECT_EQ(saved.st_gid, 23456u);
    }
    EXPECT_TRUE(QFileInfo(choice().skinFile).isSymLink()) << "the link was replaced by a file";
    // The new bytes have to arrive in the file the link points to. If the link itself were
    // replaced, the target would keep the old name Day.
    EXPECT_EQ(test::readBytes(target), test::readBytes(state_.files.skin()));
}

} // namespace
} // namespace mte
