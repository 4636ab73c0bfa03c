/*
 * Takes ThemeDocument through opening, editing, undoing, saving and closing in a temporary game
 * folder. Opening gives each of the three real files a ".tmp" working copy and a ".lock" and
 * points the EditorState at the copies; edits change the copies, and saving carries them to the
 * real files. The fixture provides the files and one state, on which the tests create their
 * documents after SetUp has filled it. Results are read mainly from the bytes on disk, and also
 * from the status line, the signals and the questions the document asks.
 */
#include "core/ThemeDocument.h"

#include "core/EditorState.h"
#include "core/FileIo.h"
#include "core/IniFile.h"
#include "core/StatusLine.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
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
        game_.write(
            "Themes/Aurora.ini", "[Theme]\r\nName=Aurora\r\n[Main]\r\nX=1\r\n[Colors]\r\nSky=1 2 3\r\n");
        game_.write("Skins/Aurora/Day.ini", "[Skin]\r\nName=Day\r\n[Textures]\r\nSky=sky.png\r\n");
        game_.write("Languages/English.ini", "[Text]\r\nSING=Sing\r\n");
        // The state's game folder ends in a slash, which the next line relies on when it appends
        // the folder name.
        state_.gameDirectory = game_.path() + QLatin1Char('/');
        state_.languagesDirectory = state_.gameDirectory + QStringLiteral("Languages");
    }

    // The hook is set for the whole process and not for one document. Clearing it here also covers
    // a test that stopped at an ASSERT; otherwise the hook would refuse writes in later tests and
    // use variables that are gone.
    void TearDown() override { setWriteFaultHook({}); }

    // Always gives the real files. After opening, the paths in state_ are those of the copies, so
    // tests compare the two sides through choice() and state_.
    ThemeChoice choice() const
    {
        return { game_.file("Themes/Aurora.ini"), game_.file("Skins/Aurora"),
            game_.file("Skins/Aurora/Day.ini"), game_.file("Languages/English.ini") };
    }
    QStringList reals() const { return { choice().themeFile, choice().skinFile, choice().languageFile }; }

    // Opens, answering a recovery question with answer (and counting it).
    ThemeDocument::Outcome open(ThemeDocument& document, Recovery answer = Recovery::Cancel)
    {
        ThemeDocument::OpenQuestions questions;
        // With the default answer, Cancel, opening fails if a question comes up, so a test that
        // expects none notices it.
        questions.recover = [this, answer](const QString& copy, const QDateTime&) {
            // Kept so that tests can check which copies were asked about, and that nothing was
            // asked when there was no reason.
            recoveryAsked_.append(copy);
            return answer;
        };
        return document.open(choice(), questions);
    }

    // Passes through edit, so a change of the value becomes one step of the history. It writes to
    // the file state_ names at that moment, which is the working copy only while a theme is open.
    bool setX(ThemeDocument& document, const QString& value)
    {
        // edit takes the text shown for the step, the tag and key it concerns, and a function that
        // does the writing and tells whether it worked.
        return document.edit(
            QStringLiteral("X of Main"), { QStringLiteral("Main"), QStringLiteral("X") }, [&] {
                return writeIni(QStringLiteral("Main"), QStringLiteral("X"), value, state_.themeFile).ok;
            });
    }

    test::TempDir game_;
    // Shared by the documents of a test unless the test makes a second state, as the one about
    // locked files does.
    EditorState state_;
    QStringList recoveryAsked_;
};

TEST_F(ThemeDocumentTest, OpenCopiesTheThreeFilesAndPointsTheStateAtTheCopies)
{
    ThemeDocument document(state_);
    ASSERT_TRUE(open(document).ok);

    EXPECT_TRUE(document.isOpen());
    EXPECT_FALSE(document.isModified());
    EXPECT_TRUE(state_.themeLoaded);
    EXPECT_EQ(state_.themeFile, choice().themeFile + ".tmp");
    EXPECT_EQ(state_.skinFile, choice().skinFile + ".tmp");
    EXPECT_EQ(state_.languageFile, choice().languageFile + ".tmp");
    // The skin folder stays the real one, as only the three ini files get working copies.
    EXPECT_EQ(state_.skinDirectory, game_.file("Skins/Aurora"));
    for (const QString& real : reals()) {
        EXPECT_EQ(test::readBytes(real + ".tmp"), test::readBytes(real)) << real.toStdString();
        EXPECT_TRUE(QFileInfo::exists(real + ".lock")) << real.toStdString();
    }
    // No copies lay there before, so there was nothing to recover.
    EXPECT_TRUE(recoveryAsked_.isEmpty());
}

TEST_F(ThemeDocumentTest, AFailedOpenLeavesTheStateAsItWas)
{
    ThemeDocument document(state_);
    ThemeChoice missing = choice();
    // The theme and the skin are in order and only the last file is missing, so a failed open also
    // has to give back what it took for the first two.
    missing.languageFile = game_.file("Languages/Missing.ini");

    EXPECT_FALSE(document.open(missing).ok);

    EXPECT_FALSE(document.isOpen());
    EXPECT_FALSE(state_.themeLoaded);
    EXPECT_TRUE(state_.themeFile.isEmpty());
    EXPECT_TRUE(state_.statusText.contains("] Error while saving temporary files ["))
        << state_.statusText.toStdString();
    EXPECT_TRUE(state_.statusText.endsWith(']'));
    for (const QString& real : reals())
        EXPECT_FALSE(QFileInfo::exists(real + ".lock")) << "a lock stayed behind";
}

// Each kind of edit is the same to the history: bytes of working copies.
TEST_F(ThemeDocumentTest, UndoAndRedoPutBackTheBytesOfEachStepAndTheUnsavedStateFollows)
{
    ThemeDocument document(state_);
    ASSERT_TRUE(open(document).ok);
    // Both spies start after opening, so signals sent while opening are not in the counts below.
    QSignalSpy modified(&document, &ThemeDocument::modifiedChanged);
    QSignalSpy applied(&document, &ThemeDocument::stepApplied);
    const QByteArray opened = test::readBytes(state_.themeFile);

    ASSERT_TRUE(setX(document, "250"));
    const QByteArray afterFirst = test::readBytes(state_.themeFile);
    // One step may change two files: a text "&Update".
    ASSERT_TRUE(document.edit("TEXT of Main", { "Main", "TEXT" }, [&] {
        return writeIni("Text", "SING", "Go", state_.languageFile).ok
            && writeIni("Main", "TEXT", "SING", state_.themeFile).ok;
    }));
    const QByteArray themeAfterSecond = test::readBytes(state_.themeFile);
    const QByteArray languageAfterSecond = test::readBytes(state_.languageFile);
    EXPECT_TRUE(document.isModified());
    EXPECT_EQ(document.history().count(), 2);
    EXPECT_EQ(document.history().undoText(), "TEXT of Main");

    // Takes back both files of the second step at once. The first step did not touch the language,
    // so its copy is equal to the real file again.
    document.history().undo();
    EXPECT_EQ(test::readBytes(state_.themeFile), afterFirst);
    EXPECT_EQ(test::readBytes(state_.languageFile), test::readBytes(choice().languageFile));
    EXPECT_EQ(readIni("Main", "X", "", state_.themeFile), "250"); // the parse cache sees it
    document.history().undo();
    EXPECT_EQ(test::readBytes(state_.themeFile), opened);
    EXPECT_FALSE(document.isModified()) << "undone back to the opened state";
    document.history().redo();
    document.history().redo();
    EXPECT_EQ(test::readBytes(state_.themeFile), themeAfterSecond);
    EXPECT_EQ(test::readBytes(state_.languageFile), languageAfterSecond);
    EXPECT_TRUE(document.isModified());
    // Two undos and two redos. The two edits themselves do not send this signal.
    EXPECT_EQ(applied.count(), 4);
    // The last redo was "TEXT of Main", so the target must carry that step's tag.
    EXPECT_EQ(applied.last().at(0).value<ThemeDocument::StepTarget>().tag, "Main");
    // At least three changes are certain: modified by the first edit, unmodified after the second
    // undo, modified again by the redo. Extra signals are allowed.
    EXPECT_GE(modified.count(), 3);

    // A write that changes nothing is no step; a failed one that changed
    // nothing neither.
    EXPECT_TRUE(setX(document, "250"));
    EXPECT_FALSE(document.edit("bad", {}, [] { return false; }));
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

    // The line X=260 that the step wrote is still in place and only a section is added at the end.
    // The undo is refused all the same, so it depends on the whole file and not just on the step's
    // own bytes.
    const QByteArray outside = test::readBytes(state_.themeFile) + "[Outside]\r\nK=1\r\n";
    test::writeBytes(state_.themeFile, outside);
    document.history().undo();
    EXPECT_EQ(test::readBytes(state_.themeFile), outside);
    EXPECT_TRUE(state_.statusText.contains("changed outside the editor")) << state_.statusText.toStdString();
}

TEST_F(ThemeDocumentTest, SavingMarksTheStateSavedAndWritesOnlyTheFilesThatDiffer)
{
    ThemeDocument document(state_);
    ASSERT_TRUE(open(document).ok);
    ASSERT_TRUE(setX(document, "250"));
    const QFileInfo skinBefore(choice().skinFile);
    const QDateTime skinTime = skinBefore.lastModified();
    // The modification time can be set back by a program, but the metadata change time moves with
    // every write or replacement. Comparing both shows that the skin was really left alone.
    const auto skinChanged = QFileInfo(choice().skinFile).fileTime(QFileDevice::FileMetadataChangeTime);

    ASSERT_TRUE(document.save());

    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(test::readBytes(choice().themeFile), test::readBytes(state_.themeFile));
    EXPECT_EQ(QFileInfo(choice().skinFile).lastModified(), skinTime) << "an untouched file was written";
    EXPECT_EQ(QFileInfo(choice().skinFile).fileTime(QFileDevice::FileMetadataChangeTime), skinChanged);

    // Undo after Save is a change again; redo is back at the saved state.
    document.history().undo();
    EXPECT_TRUE(document.isModified());
    document.history().redo();
    EXPECT_FALSE(document.isModified());
}

// The status line says what went well too, so an error gives way to the
// next message.
TEST_F(ThemeDocumentTest, TheStatusLineSaysWhatWasDoneAndSaved)
{
    ThemeDocument document(state_);
    ASSERT_TRUE(open(document).ok);
    // Puts an error on the status line first, so that the edit after it has something to replace.
    EXPECT_FALSE(document.edit("bad", {}, [&] {
        showFailure(state_, QStringLiteral("Error while writing tempfile ["), QStringLiteral("no"));
        return false;
    }));
    // Changes two of the three files in one step. That is why the message after saving names the
    // theme and the language but not the skin.
    ASSERT_TRUE(document.edit("X of Main", {}, [&] {
        return writeIni("Main", "X", "250", state_.themeFile).ok
            && writeIni("Text", "SING", "Go", state_.languageFile).ok;
    }));
    EXPECT_TRUE(state_.statusText.endsWith("] Done: X of Main")) << state_.statusText.toStdString();
    document.history().undo();
    EXPECT_TRUE(state_.statusText.endsWith("] Undone: X of Main")) << state_.statusText.toStdString();
    document.history().redo();
    EXPECT_TRUE(state_.statusText.endsWith("] Redone: X of Main")) << state_.statusText.toStdString();
    ASSERT_TRUE(document.save());
    EXPECT_TRUE(state_.statusText.endsWith("] Saved Aurora.ini and English.ini"))
        << state_.statusText.toStdString();
}

TEST_F(ThemeDocumentTest, AFailedSaveLeavesThatRealFileWholeAndKeepsTheChange)
{
    ThemeDocument document(state_);
    ASSERT_TRUE(open(document).ok);
    // All three files must differ, or saving would skip some of them and the failure in the middle
    // would prove nothing.
    ASSERT_TRUE(document.edit("all", {}, [&] {
        return writeIni("Main", "X", "250", state_.themeFile).ok
            && writeIni("Skin", "Name", "Dusk", state_.skinFile).ok
            && writeIni("Text", "SING", "Go", state_.languageFile).ok;
    }));
    const QByteArray realSkin = test::readBytes(choice().skinFile);
    const QByteArray realLanguage = test::readBytes(choice().languageFile);
    // The hook gets the path about to be written and lets the write fail by returning false, here
    // for the real skin file alone.
    setWriteFaultHook([&](const QString& path, const QByteArray&) { return path != choice().skinFile; });

    EXPECT_FALSE(document.save());

    // Saving goes theme, skin, language and stops at the first failure: the theme is already
    // written, the skin keeps its old bytes and the language is not reached. The document
    // therefore stays modified.
    EXPECT_EQ(test::readBytes(choice().themeFile), test::readBytes(state_.themeFile));
    EXPECT_EQ(test::readBytes(choice().skinFile), realSkin);
    EXPECT_EQ(test::readBytes(choice().languageFile), realLanguage);
    EXPECT_TRUE(document.isModified());
    EXPECT_TRUE(state_.statusText.contains("] Error while saving files ["))
        << state_.statusText.toStdString();
    EXPECT_TRUE(state_.statusText.endsWith(']'));

    // The saved theme file is no longer what "undo everything" gives.
    setWriteFaultHook({});
    // The copies are back at the bytes they had on opening, but the real theme now holds X=250, so
    // they still differ.
    document.history().undo();
    EXPECT_TRUE(document.isModified());
}

TEST_F(ThemeDocumentTest, SaveOrEditWithoutAnOpenThemeTouchesNoFile)
{
    ThemeDocument document(state_);
    state_.themeFile = choice().themeFile; // a real file, no working copy
    const QByteArray before = test::readBytes(state_.themeFile);
    EXPECT_FALSE(document.save());
    // The edit is refused before its function can write, otherwise the real file named in the
    // state would now hold X=7.
    EXPECT_FALSE(setX(document, "7"));
    EXPECT_EQ(test::readBytes(state_.themeFile), before);
    EXPECT_TRUE(state_.statusText.contains("Error while writing tempfile ["));
}

TEST_F(ThemeDocumentTest, CloseForgetsTheThemeAndItsHistoryAndReleasesTheLocks)
{
    ThemeDocument document(state_);
    ASSERT_TRUE(open(document).ok);
    ASSERT_TRUE(setX(document, "250"));
    // Kept beforehand because closing empties the path in the state.
    const QString copy = state_.themeFile;

    document.close();

    EXPECT_FALSE(document.isOpen());
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(document.history().count(), 0);
    EXPECT_FALSE(state_.themeLoaded);
    EXPECT_TRUE(state_.themeFile.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(copy)) << "working copies stay on disk";
    for (const QString& real : reals())
        EXPECT_FALSE(QFileInfo::exists(real + ".lock")) << real.toStdString();
}

TEST_F(ThemeDocumentTest, ASecondDocumentCannotOpenLockedFilesAndChangesNothingOfTheFirst)
{
    ThemeDocument first(state_);
    ASSERT_TRUE(open(first).ok);
    ASSERT_TRUE(setX(first, "250"));
    const QByteArray edited = test::readBytes(state_.themeFile);

    // A state of its own, so that the refusal can come only from the files on disk and not from
    // anything the two documents share in memory.
    EditorState otherState;
    otherState.gameDirectory = state_.gameDirectory;
    ThemeDocument second(otherState);
    const ThemeDocument::Outcome refused = second.open(choice());

    EXPECT_FALSE(refused.ok);
    // The message has to name the file that is in use and the process that holds it. Here that is
    // this very process, so a lock also keeps out a second document in the same program.
    EXPECT_TRUE(refused.message.contains(QDir::toNativeSeparators(choice().themeFile)))
        << refused.message.toStdString();
    EXPECT_TRUE(refused.message.contains(QString::number(QCoreApplication::applicationPid())))
        << refused.message.toStdString();
    EXPECT_FALSE(second.isOpen());
    EXPECT_TRUE(otherState.themeFile.isEmpty());
    EXPECT_EQ(test::readBytes(state_.themeFile), edited);

    // The shared language file alone is enough to refuse.
    game_.write("Themes/Other.ini", "[Theme]\r\nName=Other\r\n");
    game_.write("Skins/Other/Night.ini", "[Skin]\r\nName=Night\r\n");
    // A different theme and skin, with only the language in common. The language is locked last,
    // so the locks on the other two must be released again when it is refused.
    const ThemeChoice other { game_.file("Themes/Other.ini"), game_.file("Skins/Other"),
        game_.file("Skins/Other/Night.ini"), choice().languageFile };
    EXPECT_FALSE(second.open(other).ok);
    EXPECT_FALSE(QFileInfo::exists(other.themeFile + ".lock")) << "locks taken before the refusal stayed";

    // Once the first has closed, the files are free; its unsaved edit
    // is offered for recovery.
    first.close();
    EXPECT_TRUE(open(second, Recovery::Discard).ok);
    // Asked about the theme alone. The copies of the skin and the language also stayed on disk,
    // but they equal their real files and hold nothing to recover.
    EXPECT_EQ(recoveryAsked_, QStringList { choice().themeFile + ".tmp" });
}

TEST_F(ThemeDocumentTest, ALockLeftByADeadEditorIsTakenOver)
{
    // A child takes the lock and dies without releasing it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Leaving through _exit skips destructors, so the lock is not released and its file stays.
        // It also keeps the child from running the fixture's clean-up on the parent's folder. A
        // timeout of 0 means the lock is tried once without waiting.
        QLockFile lock(choice().themeFile + ".lock");
        ::_exit(lock.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    // The child must be waited for before opening. Until then its process id still exists, and the
    // lock would look as if its owner were alive.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFileInfo::exists(choice().themeFile + ".lock"));

    ThemeDocument document(state_);
    EXPECT_TRUE(open(document).ok);
}

// A working copy with edits that never reached its real file, as a
// killed editor leaves it.
TEST_F(ThemeDocumentTest, AWorkingCopyLeftWithEditsIsRecoveredOrDiscardedOnlyWhenTheAuthorSays)
{
    const QByteArray leftBehind = "[Theme]\r\nName=Aurora\r\n[Main]\r\nX=999\r\n";
    const QByteArray real = test::readBytes(choice().themeFile);

    struct Case {
        Recovery answer;
        bool opens;
        // Cancel and Recover leave the copy as it was found, while Discard replaces it with the
        // bytes of the real file.
        QByteArray copyAfter;
        bool modified;
    };
    for (const Case& c : { Case { Recovery::Cancel, false, leftBehind, false },
             Case { Recovery::Recover, true, leftBehind, true },
             Case { Recovery::Discard, true, real, false } }) {
        // The Recover turn ends by saving the left edits into the real file. Without this reset
        // the Discard turn would find both files equal and have nothing to ask.
        test::writeBytes(choice().themeFile, real);
        game_.write("Themes/Aurora.ini.tmp", leftBehind);
        recoveryAsked_.clear();
        // A new document each turn. The Recover turn does not close its own, so the next open also
        // relies on the locks going away with the document.
        ThemeDocument document(state_);
        EXPECT_EQ(open(document, c.answer).ok, c.opens) << int(c.answer);
        // One question in each turn, also when the answer is Cancel, and only about the copy that
        // differs.
        EXPECT_EQ(recoveryAsked_, QStringList { choice().themeFile + ".tmp" });
        EXPECT_EQ(test::readBytes(choice().themeFile + ".tmp"), c.copyAfter) << int(c.answer);
        EXPECT_EQ(document.isModified(), c.modified) << int(c.answer);
        if (c.answer == Recovery::Recover) {
            // The kept edits are saved like any other; undo cannot make
            // them look saved.
            ASSERT_TRUE(setX(document, "5"));
            // Undoing the edit leads back to the recovered bytes, X=999, which are still not what
            // the real file holds.
            document.history().undo();
            EXPECT_TRUE(document.isModified());
            ASSERT_TRUE(document.save());
            EXPECT_EQ(test::readBytes(choice().themeFile), leftBehind);
        }
    }
}

TEST_F(ThemeDocumentTest, ARealFileChangedOutsideIsOverwrittenOnlyWhenTheAuthorSays)
{
    for (const Overwrite answer : { Overwrite::Cancel, Overwrite::Overwrite }) {
        ThemeDocument document(state_);
        // In the second turn the copy from the first is still on disk with its unsaved X=250, so a
        // recovery question comes up and has to be answered with Discard.
        ASSERT_TRUE(open(document, Recovery::Discard).ok);
        ASSERT_TRUE(setX(document, "250"));
        // A text editor appends a key to the theme and the language.
        const QByteArray outside = test::readBytes(choice().themeFile) + "[Extra]\r\nK=1\r\n";
        test::writeBytes(choice().themeFile, outside);
        // The language has changed outside too but has no edit in this document. It is therefore
        // neither asked about nor written, and the added key must survive both answers.
        const QByteArray language = test::readBytes(choice().languageFile) + "K=2\r\n";
        test::writeBytes(choice().languageFile, language);

        QStringList asked;
        ThemeDocument::SaveQuestions questions;
        questions.overwrite = [&](const QString& real) {
            asked << real;
            return answer;
        };
        // Saving reports success only when the overwrite was allowed; a refused question counts as
        // a save that did not happen.
        EXPECT_EQ(document.save(questions), answer == Overwrite::Overwrite);

        EXPECT_EQ(asked, QStringList { choice().themeFile }) << "only a file to be written is asked about";
        EXPECT_EQ(test::readBytes(choice().languageFile), language) << "an untouched file was written";
        if (answer == Overwrite::Cancel) {
            EXPECT_EQ(test::readBytes(choice().themeFile), outside);
            EXPECT_TRUE(document.isModified());
        } else {
            // The working copy replaces the file as a whole, so the section appended from outside
            // is gone. Nothing is merged.
            EXPECT_EQ(test::readBytes(choice().themeFile), test::readBytes(state_.themeFile));
            EXPECT_FALSE(document.isModified());
        }
        document.close();
        // Puts back the text from SetUp, so the second turn starts with the same language file as
        // the first.
        test::writeBytes(choice().languageFile, "[Text]\r\nSING=Sing\r\n");
    }
}

TEST_F(ThemeDocumentTest, AWorkingCopyNameThatIsALinkOrAFolderIsNeverWrittenThrough)
{
    const QString outside = game_.write("outside.txt", "keep me");
    // Writing to the copy's name would pass through this link and replace the text of outside.txt.
    ASSERT_TRUE(QFile::link(outside, choice().skinFile + ".tmp"));
    // A folder in the place of the language's working copy is the second obstacle. The refusal
    // names the skin's copy, which comes first.
    QDir().mkpath(choice().languageFile + ".tmp");

    ThemeDocument document(state_);
    // Even the answer Discard must not clear the way, since it is about left edits and not about
    // links or folders.
    const ThemeDocument::Outcome refused = open(document, Recovery::Discard);

    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.message.contains(QDir::toNativeSeparators(choice().skinFile + ".tmp")))
        << refused.message.toStdString();
    EXPECT_EQ(test::readBytes(outside), "keep me");
    // The theme comes before the skin, and its own copy could have been written. That it is
    // missing shows that the names are checked before the first copy is made.
    EXPECT_FALSE(QFileInfo::exists(choice().themeFile + ".tmp")) << "nothing is written before the refusal";
    EXPECT_FALSE(document.isOpen());
}

TEST_F(ThemeDocumentTest, ModesOwnersAndLinksOfTheRealFilesAreKept)
{
    const QString real = choice().themeFile;
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0600), 0);
    // The skin is a link to a file elsewhere in the game folder.
    const QString target = game_.write("Shared/Day.ini", test::readBytes(choice().skinFile));
    // The file has to go first, because a link cannot be created over an existing name.
    ASSERT_TRUE(QFile::remove(choice().skinFile));
    ASSERT_TRUE(QFile::link(target, choice().skinFile));
    // Only root may give a file to another user, so the owner and group are tested just in that
    // case. The other checks run for everyone.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(QFile::encodeName(real).constData(), 12345, 23456), 0);
    }

    ThemeDocument document(state_);
    ASSERT_TRUE(open(document).ok);
    struct stat copy { };
    ASSERT_EQ(::stat(QFile::encodeName(state_.themeFile).constData(), &copy), 0);
    // The mask 07777 removes the file type and leaves the permission bits. The real file is
    // readable by its owner alone, and a copy with wider rights would show its content to other
    // users.
    EXPECT_EQ(copy.st_mode & 07777, 0600u) << "a private file's working copy is readable by others";

    ASSERT_TRUE(document.edit("both", {}, [&] {
        return writeIni("Main", "X", "250", state_.themeFile).ok
            && writeIni("Skin", "Name", "Dusk", state_.skinFile).ok;
    }));
    ASSERT_TRUE(document.save());

    struct stat saved { };
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &saved), 0);
    EXPECT_EQ(saved.st_mode & 07777, 0600u);
    if (root) {
        EXPECT_EQ(saved.st_uid, 12345u);
        EXPECT_EQ(saved.st_gid, 23456u);
    }
    // Putting a new file in place of the name would lose the link, so saving has to write to the
    // file it points at. The next line checks that the edit arrived there.
    EXPECT_TRUE(QFileInfo(choice().skinFile).isSymLink()) << "the link was replaced by a file";
    EXPECT_EQ(test::readBytes(target), test::readBytes(state_.skinFile));
}

} // namespace
} // namespace mte
