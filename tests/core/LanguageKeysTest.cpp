// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LanguageKeys.h"

#include "core/EditorState.h"
#include "core/IniFile.h"
#include "support/GameFolder.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mte {
namespace {

using Recovery = ThemeDocument::Recovery;

// The language files of a small game, each in the code page its name says
// (English and Deutsch the setting's Windows-1252), one in UTF-8.
struct Language {
    const char* file;
    QByteArray bytes;
    QByteArray withKey; // after PARA§ was added
};

// The tests pick entries by position: 1 is Polski, 2 is Russian and 5 is Greek, so new files
// belong at the end. Deutsch has neither a [Text] section nor a line ending after its last line,
// so both have to be added before the key. In Russian the key goes below the closing comment line.
const Language Languages[] = {
    { "English.ini", "[Text]\r\nSING=Sing\r\n", "[Text]\r\nSING=Sing\r\nPARA\xA7=\r\n" },
    { "Polski.ini", "[Text]\r\nSING=\x8Cpiewaj\r\n", "[Text]\r\nSING=\x8Cpiewaj\r\nPARA\xA7=\r\n" },
    { "Russian.ini", "[Text]\r\nSING=\xCF\xEE\xE9\r\n;end\r\n",
        "[Text]\r\nSING=\xCF\xEE\xE9\r\n;end\r\nPARA\xA7=\r\n" },
    { "Japanese.ini", "[Text]\r\nSING=\xE6\xAD\x8C\xE3\x81\x86\r\n",
        "[Text]\r\nSING=\xE6\xAD\x8C\xE3\x81\x86\r\nPARA\xC2\xA7=\r\n" },
    { "Deutsch.ini", "[Info]\r\nName=Deutsch", "[Info]\r\nName=Deutsch\r\n[Text]\r\nPARA\xA7=\r\n" },
    // Holds the key already: left as it is.
    { "Greek.ini", "[Text]\r\npara\xA7=\xF7\r\n", "[Text]\r\npara\xA7=\xF7\r\n" },
};

// The section sign shows which encoding was used: it is the one byte A7 in the code page files but
// the two bytes C2 A7 in the UTF-8 one.
const QString Key = QStringLiteral("PARA\u00A7");

// Gives each test a small game folder with a theme, a skin and six languages, and helpers that
// open it, add a key to the languages lacking it and list the working copies and locks on disk.
// The tests compare raw bytes, since the same key is stored differently from file to file.
// GoogleTest builds a new fixture for each test, so changes to the folder do not reach the next
// one.
class LanguageKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        game_.write("Themes/Aurora.ini", "[Theme]\r\nName=Aurora\r\n");
        game_.write("Skins/Aurora/Day.ini", "[Skin]\r\nName=Day\r\n");
        for (const Language& language : Languages)
            game_.write(QStringLiteral("Languages/") + language.file, language.bytes);
        test::useGameFolder(state_, game_.path());
    }

    // Theme and skin stay the same and only the language varies, so two documents opened with
    // choice() share more than a language unless a test replaces the other files.
    ThemeChoice choice(const char* language = "English.ini") const
    {
        return { game_.file("Themes/Aurora.ini"), game_.file("Skins/Aurora"),
            game_.file("Skins/Aurora/Day.ini"), game_.file(QStringLiteral("Languages/") + language) };
    }
    QString language(const Language& l) const { return game_.file(QStringLiteral("Languages/") + l.file); }

    // Gives the same answer to every recovery question and notes the working copy's file name in
    // asked_, in the order of asking. The callback captures the fixture, so it must not outlive
    // the test.
    ThemeDocument::OpenQuestions answering(Recovery answer)
    {
        ThemeDocument::OpenQuestions questions;
        questions.recover = [this, answer](const ThemeDocument::RecoveryQuestion& question) {
            asked_.append(QFileInfo(question.workingCopy).fileName());
            return answer;
        };
        return questions;
    }

    // languagesLacking leaves out the open language, yet that file gets the key too:
    // addKeyToLanguages writes the open language as well as those in the list. The empty QString
    // is the value, which is why the files end in "PARA§=" with nothing after the sign.
    ThemeDocument::Outcome addEverywhere(ThemeDocument& document, const QString& key = Key)
    {
        return addKeyToLanguages(document, QStringLiteral("Add TextKey ") + key, QStringLiteral("Text"), key,
            QString(), languagesLacking(document, QStringLiteral("Text"), key));
    }

    // The editor's files in the game folder: working copies and locks.
    QStringList editorFiles() const
    {
        QStringList names;
        // Hidden files are included so that a leftover whose name starts with a dot is counted as
        // well.
        QDirIterator it(game_.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.endsWith(".tmp") || path.endsWith(".lock"))
                names << QDir(game_.path()).relativeFilePath(path);
        }
        // QDirIterator promises no order, and the tests compare whole lists.
        names.sort();
        return names;
    }

    // Declared before state_, so it is destroyed after it and the folder outlasts the state that
    // refers to it.
    test::TempDir game_;
    EditorState state_;
    QStringList asked_;
};

TEST_F(LanguageKeysTest, AKeyAddedToAllLanguagesInEachCodePageIsUndoneAndRedoneInOneStep)
{
    ThemeDocument document(state_);
    ASSERT_TRUE(document.open(choice()).ok);
    EXPECT_EQ(languagesLacking(document, "Text", Key).size(), 4) << "Greek holds it, English is open";
    // Created after open, so the counts below cover just the edit, the undo and the redo.
    QSignalSpy changed(&document, &ThemeDocument::changed);

    ASSERT_TRUE(addEverywhere(document).ok) << state_.status.text().toStdString();
    // Five files change but the history gains one entry, which is what lets a single undo take the
    // key out of all of them.
    EXPECT_EQ(document.history().count(), 1);
    // Reads through languageText, which leads to the text being edited, so this holds before
    // anything is saved. For a language the document has not taken it returns the path it was
    // given, as the check on Greek shows.
    const auto expectFiles = [&](bool added, const char* when) {
        for (const Language& l : Languages)
            EXPECT_EQ(test::readBytes(document.languageText(language(l))), added ? l.withKey : l.bytes)
                << when << ": " << l.file;
    };
    expectFiles(true, "added");
    EXPECT_EQ(document.languageText(language(Languages[5])), language(Languages[5])) << "Greek was not taken";
    // The notice names every file the step touched, whichever cause.
    QStringList touched;
    // Greek has equal bytes before and after and drops out, which leaves five paths including the
    // open English.ini.
    for (const Language& l : Languages) {
        if (l.bytes != l.withKey)
            touched << language(l);
    }
    touched.sort();
    // Sorted because the order of files within a notice is not part of what is tested.
    const auto files = [&](int i) {
        QStringList names = changed.at(i).at(0).value<ThemeDocument::Change>().files;
        names.sort();
        return names;
    };
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(files(0), touched);
    EXPECT_TRUE(changed.at(0).at(0).value<ThemeDocument::Change>().touchesSection(
        ThemeDocument::Part::Language, "Text"));
    // The section was added as "Text", so the lookup has to ignore letter case.
    EXPECT_TRUE(changed.at(0).at(0).value<ThemeDocument::Change>().touchesLanguageSection("text"));

    ASSERT_TRUE(document.undo());
    expectFiles(false, "undone");
    EXPECT_FALSE(document.isModified());
    ASSERT_TRUE(document.redo());
    expectFiles(true, "redone");
    // An empty result instead of the fallback "?" proves that the key is there with an empty
    // value.
    EXPECT_EQ(readIni("Text", Key, "?", document.languageText(language(Languages[2]))), "");
    // One notice each for the edit, the undo and the redo; the last two must name the same files
    // as the first.
    ASSERT_EQ(changed.count(), 3);
    EXPECT_EQ(files(1), touched);
    EXPECT_EQ(files(2), touched);

    // Save writes the real files; Close leaves nothing of the editor.
    ASSERT_TRUE(document.save());
    // Greek's withKey equals its old bytes, so this loop also proves that saving left that file
    // alone.
    for (const Language& l : Languages)
        EXPECT_EQ(test::readBytes(language(l)), l.withKey) << l.file;
    document.close();
    EXPECT_EQ(editorFiles(), QStringList {});
}

TEST_F(LanguageKeysTest, ANameOneCodePageCannotHoldIsAddedNowhere)
{
    ThemeDocument document(state_);
    ASSERT_TRUE(document.open(choice()).ok);
    // Taken after open, so that what open itself puts into the folder does not count as a change.
    const QMap<QString, QByteArray> before = test::snapshotFiles(game_.path());

    const ThemeDocument::Outcome outcome = addEverywhere(document, QStringLiteral("\u0416")); // Cyrillic
    EXPECT_FALSE(outcome.ok);
    // The Cyrillic letter is missing from the Western and Central European code pages, so these
    // three are named in the refusal. Russian's code page and UTF-8 can hold it, so the next loop
    // expects those two not to be blamed.
    for (const char* file : { "English.ini", "Polski.ini", "Deutsch.ini" })
        EXPECT_TRUE(outcome.message.contains(file)) << outcome.message.toStdString();
    for (const char* file : { "Russian.ini", "Japanese.ini" })
        EXPECT_FALSE(outcome.message.contains(file)) << outcome.message.toStdString();
    // Russian and Japanese could have taken the name, but one file that cannot is enough to stop
    // the step for all of them.
    EXPECT_EQ(test::snapshotFiles(game_.path()), before);
    EXPECT_EQ(document.history().count(), 0);
    EXPECT_TRUE(document.otherLanguages().isEmpty());
}

TEST_F(LanguageKeysTest, ALanguageAnotherEditorHoldsRefusesTheWholeStepNamingIt)
{
    ThemeDocument other(state_);
    ASSERT_TRUE(other.open(choice("Russian.ini")).ok);
    // The second document needs a state of its own, because open stores the paths of the open
    // files there.
    EditorState ownState;
    test::useGameFolder(ownState, game_.path());
    ThemeDocument document(ownState);
    // Another theme, so that only the language is shared.
    game_.write("Themes/Other.ini", "[Theme]\r\nName=Other\r\n");
    ThemeChoice mine = choice();
    mine.themeFile = game_.file("Themes/Other.ini");
    mine.skinFile = game_.write("Skins/Aurora/Night.ini", "[Skin]\r\nName=Night\r\n");
    ASSERT_TRUE(document.open(mine).ok);
    const QMap<QString, QByteArray> before = test::snapshotFiles(game_.path());

    const ThemeDocument::Outcome outcome = addEverywhere(document);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.message.contains("Russian.ini")) << outcome.message.toStdString();
    // This covers languages handled before Russian too: none may keep a working copy or a lock
    // from the failed step.
    EXPECT_EQ(test::snapshotFiles(game_.path()), before) << "no language taken, none written";
    EXPECT_EQ(document.history().count(), 0);

    other.close();
    // The same call works once the lock is gone, so the refusal left nothing behind that blocks
    // another try.
    EXPECT_TRUE(addEverywhere(document).ok);
    EXPECT_EQ(document.otherLanguages().size(), 4);
}

// Open of another language after "do not save": the languages taken go,
// but the one that is now open, whose lock carries over.
TEST_F(LanguageKeysTest, OpeningAgainLeavesOnlyTheNewlyOpenFiles)
{
    ThemeDocument document(state_);
    ASSERT_TRUE(document.open(choice()).ok);
    ASSERT_TRUE(addEverywhere(document).ok);
    // Opened without a save or close in between. Polski was one of the other languages and now
    // becomes the open one, while English was open and is given up.
    ASSERT_TRUE(document.open(choice("Polski.ini")).ok);
    EXPECT_TRUE(document.otherLanguages().isEmpty());
    EXPECT_FALSE(document.isModified());
    // Three open files with a lock and a working copy each make six names; the copies of English,
    // Russian, Japanese and Deutsch must be gone.
    EXPECT_EQ(editorFiles(),
        QStringList({ "Languages/Polski.ini.lock", "Languages/Polski.ini.tmp", "Skins/Aurora/Day.ini.lock",
            "Skins/Aurora/Day.ini.tmp", "Themes/Aurora.ini.lock", "Themes/Aurora.ini.tmp" }));
    // The working copy is back at the bytes without the key, so the unsaved edit did not carry
    // over with the lock.
    EXPECT_EQ(test::readBytes(state_.files.language()), Languages[1].bytes);
    document.close();
    EXPECT_EQ(editorFiles(), QStringList {});
}

TEST_F(LanguageKeysTest, SaveAsksAboutAnOtherLanguageChangedOnDiskAsAboutTheOpenFiles)
{
    ThemeDocument document(state_);
    ASSERT_TRUE(document.open(choice()).ok);
    ASSERT_TRUE(addEverywhere(document).ok);
    const QString polish = language(Languages[1]);
    // Written straight to the real file after the document took its working copy, as another
    // program would do.
    test::writeBytes(polish, "[Text]\r\nSING=changed\r\n");

    QStringList asked;
    ThemeDocument::SaveQuestions questions;
    questions.overwrite = [&](const QString& real) {
        asked << real;
        return ThemeDocument::Overwrite::Cancel;
    };
    EXPECT_FALSE(document.save(questions));
    EXPECT_EQ(asked, QStringList { polish });
    EXPECT_EQ(test::readBytes(polish), "[Text]\r\nSING=changed\r\n");
    // Cancelling is not a rollback: the Polish file keeps what is on disk, but Russian has been
    // written. The document stays modified because one edit is still unsaved.
    EXPECT_EQ(test::readBytes(language(Languages[2])), Languages[2].withKey);
    EXPECT_TRUE(document.isModified());
}

// An editor that ends without closing leaves the other languages' edits as
// it leaves the open files'; the next Open asks about each.
TEST_F(LanguageKeysTest, EditsInOtherLanguagesLeftByACrashAreRecoveredOrDiscarded)
{
    // Each round needs the original files and no leftovers, so each branch below cleans up before
    // the next fork.
    for (const Recovery answer : { Recovery::Recover, Recovery::Discard, Recovery::Cancel }) {
        SCOPED_TRACE(int(answer));
        // The child ends with _exit, which runs no destructors, so its working copies and locks
        // stay on disk and the fixture's folder is not removed under the parent.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto* crashing = new ThemeDocument(state_); // never destroyed: nothing is cleaned up
            const bool ok
                = crashing->open(choice(), answering(Recovery::Discard)).ok && addEverywhere(*crashing).ok;
            ::_exit(ok ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The exit code is how the child reports failure, since a GoogleTest failure recorded
        // there would not reach the parent process.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // A lock and a working copy for each of the three open files and the four other languages,
        // 14 in all.
        ASSERT_EQ(editorFiles().size(), 2 * (3 + 4));
        const QStringList left = editorFiles();

        asked_.clear();
        ThemeDocument document(state_);
        const ThemeDocument::Outcome outcome = document.open(choice(), answering(answer));
        // The open language is asked about first, then the others by name. Cancel ends the
        // questions after the first one. The theme and skin were not edited and raise no question.
        QStringList expected { "English.ini.tmp" };
        if (answer != Recovery::Cancel)
            expected << "Deutsch.ini.tmp"
                     << "Japanese.ini.tmp"
                     << "Polski.ini.tmp"
                     << "Russian.ini.tmp";
        EXPECT_EQ(asked_, expected);
        if (answer == Recovery::Cancel) {
            EXPECT_TRUE(outcome.cancelled);
            EXPECT_EQ(editorFiles(), left) << "left as found";
            // The cancelled open left everything in place, so a second open discards it to give
            // the next round a clean start.
            ASSERT_TRUE(document.open(choice(), answering(Recovery::Discard)).ok);
            document.close();
            EXPECT_EQ(editorFiles(), QStringList {});
            continue;
        }
        ASSERT_TRUE(outcome.ok);
        if (answer == Recovery::Recover) {
            EXPECT_TRUE(document.isModified());
            // The recovered languages belong to the document again, so the save below writes them
            // along with the open file.
            EXPECT_EQ(document.otherLanguages().size(), 4);
            ASSERT_TRUE(document.save());
            for (const Language& l : Languages)
                EXPECT_EQ(test::readBytes(language(l)), l.withKey) << l.file;
            // The save put the key into the real files; the next round expects them without it.
            for (const Language& l : Languages)
                test::writeBytes(language(l), l.bytes);
        } else {
            EXPECT_FALSE(document.isModified());
            EXPECT_TRUE(document.otherLanguages().isEmpty());
            EXPECT_EQ(editorFiles(),
                QStringList(
                    { "Languages/English.ini.lock", "Languages/English.ini.tmp", "Skins/Aurora/Day.ini.lock",
                        "Skins/Aurora/Day.ini.tmp", "Themes/Aurora.ini.lock", "Themes/Aurora.ini.tmp" }))
                << "the discarded languages' copies and locks went";
        }
        document.close();
        EXPECT_EQ(editorFiles(), QStringList {});
    }
}

} // namespace
} // namespace mte
