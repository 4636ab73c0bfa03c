// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/OpenThemeDialog.h"

#include "core/EditorState.h"
#include "core/ThemeDocument.h"
#include "support/GameFolder.h"
#include "support/TestFiles.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace mte {
namespace {

// Runs the dialog that picks a theme, a skin and a language on a small game folder written anew
// for each test. Pressing Open hands the choice to a callback that opens it in the document, which
// makes ".tmp" working copies and puts their paths into the editor state; the dialog is accepted
// only if that succeeds. Tests write their extra files first and build the dialog afterwards,
// since its lists come from the folder. They then check the labels and lists, the result and the
// paths in the state.
class OpenThemeDialogTest : public ::testing::Test {
protected:
    // Aurora's file name and its Name= differ, so a test can tell which of the two is shown.
    // Day.ini has no Theme key and belongs to Aurora by its folder alone; Bare has no skin. No
    // language is written here: each test adds those it needs.
    void SetUp() override
    {
        game_.write("Themes/Aurora.ini", "[Theme]\r\nName=Aurora Lights\r\nCreator=Quill\r\n");
        game_.write("Themes/Bare.ini", "[Theme]\r\nName=Bare\r\n");
        game_.write("Skins/Aurora/Day.ini", "[Skin]\r\nName=Daylight\r\nAutor=Ann\r\n");
        test::useGameFolder(state_, game_.path());
    }

    void languages(const QStringList& names)
    {
        for (const QString& name : names)
            game_.write("Languages/" + name + ".ini", "[Text]\r\n");
    }

    // ASSERT cannot be used in a function that returns a value, so a missing child is reported
    // with its name and null is handed back.
    template <typename T> static T* child(const OpenThemeDialog& dialog, const char* name)
    {
        T* child = dialog.findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    static QString label(const OpenThemeDialog& dialog, const char* name)
    {
        return child<QLabel>(dialog, name)->text();
    }
    static QPushButton* open(const OpenThemeDialog& dialog) { return child<QPushButton>(dialog, "Command1"); }

    // Matches the whole text, so "Streetlight" does not hit "Streetlight lite". The click goes to
    // the viewport, where an item view takes its mouse events, and needs the dialog shown for the
    // item to have its place.
    static void clickTheme(const OpenThemeDialog& dialog, const QString& theme)
    {
        auto* themes = child<QListWidget>(dialog, "List1");
        QListWidgetItem* item = themes->findItems(theme, Qt::MatchExactly).value(0);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(themes->viewport(), Qt::LeftButton, {}, themes->visualItemRect(item).center());
    }

    test::TempDir game_;
    // The dialog's Open goes to the document, as the main window's does.
    OpenThemeDialog::Confirm confirm()
    {
        // The result tells the dialog whether to close: false keeps it open.
        return [this](const ThemeChoice& choice) { return document_.open(choice).ok; };
    }

    // Declared before document_, which is built on it: members are created in this order and
    // destroyed in reverse.
    EditorState state_;
    ThemeDocument document_ { state_ };
};

TEST_F(OpenThemeDialogTest, ShowsTheFirstThemeItsFirstSkinAndEnglish)
{
    // English comes second, so selecting it cannot be mistaken for taking the first entry.
    languages({ "Deutsch", "English" });
    OpenThemeDialog dialog(state_, confirm());
    ASSERT_EQ(dialog.themeCount(), 2);
    dialog.show();

    EXPECT_EQ(dialog.windowTitle(), "Open Theme [" + state_.game.directory() + "]");
    EXPECT_EQ(label(dialog, "Label4"), QStringLiteral("Aurora Lights"));
    EXPECT_EQ(label(dialog, "Label5"), QStringLiteral("Quill"));
    EXPECT_EQ(label(dialog, "Label9"), QStringLiteral("Daylight"));
    EXPECT_EQ(label(dialog, "Label10"), QStringLiteral("Ann"));
    EXPECT_EQ(child<QComboBox>(dialog, "Combo1")->currentText(), QStringLiteral("English"));
    EXPECT_EQ(open(dialog)->text(), QStringLiteral("&Open"));
    EXPECT_EQ(child<QPushButton>(dialog, "Command2")->text(), QStringLiteral("&Cancel"));
    EXPECT_TRUE(open(dialog)->isEnabled());

    // A theme without skins cannot be opened.
    clickTheme(dialog, QStringLiteral("Bare"));
    // There is a language to choose, so the missing skin alone disables Open.
    EXPECT_FALSE(open(dialog)->isEnabled());
    EXPECT_TRUE(label(dialog, "Label9").isEmpty());
}

// With a theme open the dialog starts at its theme, skin and language.
TEST_F(OpenThemeDialogTest, StartsAtTheOpenTheme)
{
    languages({ "Deutsch", "English" });
    game_.write("Skins/Bare/Plain.ini", "[Skin]\r\nName=Plain\r\nTheme=Bare\r\n");
    // The open skin is the second one, so the test can tell it from the default, the first.
    game_.write("Skins/Bare/Second.ini", "[Skin]\r\nName=Second\r\nTheme=Bare\r\n");
    // A choice names the game's own files; the ".tmp" names appear only in the editor state.
    const ThemeChoice open { game_.file("Themes/Bare.ini"), game_.file("Skins/Bare"),
        game_.file("Skins/Bare/Second.ini"), game_.file("Languages/Deutsch.ini") };
    OpenThemeDialog dialog(state_, confirm());
    dialog.startAt(open);
    dialog.show();
    EXPECT_EQ(child<QListWidget>(dialog, "List1")->currentItem()->text(), "Bare");
    EXPECT_EQ(label(dialog, "Label9"), "Second");
    EXPECT_EQ(child<QComboBox>(dialog, "Combo1")->currentText(), "Deutsch");
    EXPECT_EQ(dialog.choice().skinFile, open.skinFile);

    // Another theme chosen then starts at its own first skin.
    clickTheme(dialog, QStringLiteral("Aurora"));
    EXPECT_EQ(label(dialog, "Label9"), "Daylight");
    // Going back to Bare gives Plain, not Second: the starting point counts once and is not
    // remembered for the theme.
    clickTheme(dialog, QStringLiteral("Bare"));
    EXPECT_EQ(label(dialog, "Label9"), "Plain");
}

// Keeps the order of the list, so comparing the result checks the sorting as well as the entries.
static QStringList rows(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Names as the game folder spells them: the extension in capitals, a skin
// folder in other letters than its theme, a skin naming its theme in its key
// "Theme" from another theme's folder, a language in small letters.
TEST_F(OpenThemeDialogTest, OpensTheFilesTheGameFolderHoldsUnderTheirOwnNames)
{
    game_.write("Themes/Up.INI", "[Theme]\r\nName=Up and away\r\n");
    game_.write("Skins/UP/Sky.ini", "[Skin]\r\nName=Sky\r\n");
    game_.write("Themes/Streetlight.ini", "[Theme]\r\nName=Streetlight\r\n");
    game_.write("Themes/Streetlight lite.ini", "[Theme]\r\nName=Streetlight lite\r\n");
    game_.write("Skins/Streetlight/Classic.ini", "[Skin]\r\nName=Classic\r\n");
    // Lies in Streetlight's folder but names "Streetlight lite" in its Theme key. The key wins
    // over the folder: the skin is listed under Streetlight lite and is missing under Streetlight,
    // which is left with Classic.
    game_.write(
        "Skins/Streetlight/Lite.ini", "[Skin]\r\nName=Lite\r\nAutor=Lu\r\nTheme=Streetlight lite\r\n");
    // Has the same file name as the skin above, so the list adds the folder to both: "Lite
    // (Streetlight)" and "Lite (Streetlight lite)". Its Name=, "Other lite", does not appear
    // there.
    game_.write("Skins/Streetlight lite/Lite.ini", "[Skin]\r\nName=Other lite\r\n");
    languages({ "Deutsch", "english" });

    // The skin folder and file are those of the first skin listed, as no skin is clicked. For
    // "Streetlight lite" that is the one in the folder Skins/Streetlight, so the folder cannot be
    // worked out from the theme's name.
    const struct {
        const char* theme;
        QStringList skins;
        const char* skinFolder;
        const char* skinFile;
        const char* themeFile;
    } cases[] = {
        { "Up", { "Sky" }, "Skins/UP", "Skins/UP/Sky.ini", "Themes/Up.INI" },
        { "Streetlight lite", { "Lite (Streetlight)", "Lite (Streetlight lite)" }, "Skins/Streetlight",
            "Skins/Streetlight/Lite.ini", "Themes/Streetlight lite.ini" },
        { "Streetlight", { "Classic" }, "Skins/Streetlight", "Skins/Streetlight/Classic.ini",
            "Themes/Streetlight.ini" },
    };
    for (const auto& c : cases) {
        OpenThemeDialog dialog(state_, confirm());
        dialog.show();
        EXPECT_EQ(rows(child<QListWidget>(dialog, "List1")),
            (QStringList { "Aurora", "Bare", "Streetlight", "Streetlight lite", "Up" }));
        // "english" is found without regard to case; otherwise the first entry, Deutsch, would be
        // selected.
        EXPECT_EQ(child<QComboBox>(dialog, "Combo1")->currentText(), QStringLiteral("english"));
        clickTheme(dialog, QString::fromUtf8(c.theme));
        EXPECT_EQ(rows(child<QListWidget>(dialog, "List2")), c.skins) << c.theme;
        EXPECT_TRUE(open(dialog)->isEnabled()) << c.theme;

        QTest::mouseClick(open(dialog), Qt::LeftButton);
        ASSERT_EQ(dialog.result(), QDialog::Accepted)
            << c.theme << ": " << state_.status.text().toStdString();
        // ".tmp" is added to the name as the folder spells it, giving "Up.INI.tmp", which matters
        // where file names are case-sensitive.
        EXPECT_EQ(state_.files.theme(), game_.file(QString::fromUtf8(c.themeFile) + ".tmp"));
        // The skin folder is not copied, so its path has no ".tmp".
        EXPECT_EQ(state_.files.skinDirectory(), game_.file(QString::fromUtf8(c.skinFolder)));
        EXPECT_EQ(state_.files.skin(), game_.file(QString::fromUtf8(c.skinFile) + ".tmp"));
        EXPECT_EQ(state_.files.language(), game_.file("Languages/english.ini.tmp"));
        // The paths alone do not show that anything was copied, so the files must be there too.
        EXPECT_TRUE(QFile::exists(state_.files.theme()) && QFile::exists(state_.files.skin())
            && QFile::exists(state_.files.language()))
            << c.theme;
        document_.close(); // forgets the game folder too
        // Sets the folder again for the next round, whose dialog would otherwise have nothing to
        // list.
        test::useGameFolder(state_, game_.path());
    }
}

TEST_F(OpenThemeDialogTest, OnlyOpenChangesTheEditorState)
{
    languages({ "English" });
    // A theme is open already; the author clicks around and cancels.
    pointAt(state_,
        { QStringLiteral("/open/Theme.ini.tmp"), QStringLiteral("/open/Skins"),
            QStringLiteral("/open/Skin.ini.tmp"), QStringLiteral("/open/English.ini.tmp") });
    {
        // The scope ends this dialog before the state is compared, so its closing is covered as
        // well.
        OpenThemeDialog dialog(state_, confirm());
        dialog.show();
        clickTheme(dialog, QStringLiteral("Bare"));
        // Ends on a theme that could be opened, so a dialog that wrote its selection to the state
        // on a click or on Cancel would be caught below.
        clickTheme(dialog, QStringLiteral("Aurora"));
        QTest::mouseClick(child<QPushButton>(dialog, "Command2"), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_EQ(state_.files.theme(), QStringLiteral("/open/Theme.ini.tmp"));
    EXPECT_EQ(state_.files.skin(), QStringLiteral("/open/Skin.ini.tmp"));
    EXPECT_EQ(state_.files.skinDirectory(), QStringLiteral("/open/Skins"));
    EXPECT_EQ(state_.files.language(), QStringLiteral("/open/English.ini.tmp"));

    // Without startAt the dialog begins at the first theme, whatever paths the state holds, so
    // Open takes Aurora.
    OpenThemeDialog dialog(state_, confirm());
    dialog.show();
    QTest::mouseClick(open(dialog), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(state_.files.theme(), game_.file("Themes/Aurora.ini.tmp"));
    EXPECT_EQ(state_.files.skin(), game_.file("Skins/Aurora/Day.ini.tmp"));
    EXPECT_EQ(state_.files.skinDirectory(), game_.file("Skins/Aurora"));
    EXPECT_EQ(state_.files.language(), game_.file("Languages/English.ini.tmp"));
    EXPECT_TRUE(QFile::exists(state_.files.theme()) && QFile::exists(state_.files.skin())
        && QFile::exists(state_.files.language()));
}

TEST_F(OpenThemeDialogTest, FailedCopyKeepsTheDialogOpenAndTheStateUntouched)
{
    languages({ "English" });
    OpenThemeDialog dialog(state_, confirm());
    dialog.show();
    // Removed after the dialog has listed it: the choice still names the file and Open is still
    // enabled, but the copying fails.
    QFile::remove(game_.file("Languages/English.ini"));

    QTest::mouseClick(open(dialog), Qt::LeftButton);

    EXPECT_TRUE(dialog.isVisible());
    // The theme and skin files are still there to copy, yet no path may be recorded when one of
    // the three files fails.
    EXPECT_FALSE(state_.files.loaded());
    EXPECT_TRUE(state_.files.theme().isEmpty());
    EXPECT_TRUE(state_.status.text().contains("] Error while saving temporary files ["))
        << state_.status.text().toStdString();
}

TEST_F(OpenThemeDialogTest, WithoutEnglishTheFirstLanguageAndWithoutAnyNoOpen)
{
    // Neither is English, so the dialog falls back to the first entry.
    languages({ "Deutsch", "Polski" });
    {
        OpenThemeDialog dialog(state_, confirm());
        dialog.show();
        EXPECT_EQ(child<QComboBox>(dialog, "Combo1")->currentText(), QStringLiteral("Deutsch"));
        EXPECT_TRUE(open(dialog)->isEnabled());
        EXPECT_FALSE(child<QLabel>(dialog, "Label11")->isVisible());
    }
    // The first dialog is gone by now; a new one has to be built to see the folder without
    // languages.
    QFile::remove(game_.file("Languages/Deutsch.ini"));
    QFile::remove(game_.file("Languages/Polski.ini"));
    OpenThemeDialog dialog(state_, confirm());
    dialog.show();
    // Aurora has a skin, so here it is the missing language that disables Open.
    EXPECT_FALSE(open(dialog)->isEnabled());
    EXPECT_TRUE(child<QLabel>(dialog, "Label11")->isVisible());
    // Only the beginning is compared, as the temporary folder's path differs from run to run.
    EXPECT_TRUE(label(dialog, "Label11").startsWith(QStringLiteral("No language files found in ")));
    // A click on the disabled button must not reach the confirm callback, so nothing gets loaded.
    QTest::mouseClick(open(dialog), Qt::LeftButton);
    EXPECT_FALSE(state_.files.loaded());
}

} // namespace
} // namespace mte
