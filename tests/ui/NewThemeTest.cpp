// SPDX-License-Identifier: GPL-3.0-or-later
#include "EndToEndSupport.h"
#include "core/IniFile.h"
#include "ui/NewThemeDialog.h"
#include "ui/NumbersPanel.h"
#include "ui/OpenThemeDialog.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

namespace mte::test {
namespace {

using Kind = NewThemeDialog::Kind;

// Drives the dialog that makes new themes and skins, first alone with two test callbacks, then
// through the main window on the files of a demo game. One callback judges the name while it is
// typed, the other does the making and answers with a refusal text, where an empty text means
// success. The window tests follow the same rule for a new skin and then compare what is on disk
// with the title, the status line and the open document. The last test turns to the Open dialog
// and the hint it gives for a theme without skins.
TEST(NewThemeDialog, SaysWhileTypingWhatItMakesAndStaysOpenOnARefusal)
{
    QList<NewThemeDialog::Request> made;
    // Never refuses an empty name: it would answer "makes ". The "Type the new ..." texts expected
    // below must therefore come from the dialog itself.
    const auto check = [](const NewThemeDialog::Request& asked) {
        const bool free = asked.name != QStringLiteral("Taken");
        return NewThemeDialog::Verdict { free, free ? QStringLiteral("makes %1").arg(asked.name) : "taken" };
    };
    // Captured by reference in the making callback, so clearing it further down turns the same
    // dialog from refused to successful.
    QString refusal = QStringLiteral("The disk is full.");
    NewThemeDialog dialog(
        { "Aurora", "Daylight", "green" }, Kind::Theme, check, [&](const NewThemeDialog::Request& asked) {
            made.append(asked);
            return refusal;
        });
    dialog.show();
    EXPECT_TRUE(dialog.themeChoice()->isChecked());
    EXPECT_EQ(dialog.themeChoice()->text(), QStringLiteral("New &theme from Aurora"));
    EXPECT_EQ(dialog.skinChoice()->text(), QStringLiteral("New &skin of Aurora from Daylight"));
    // The skin's colour is passed as "green" and the chooser holds "Green", so the match must
    // ignore case.
    EXPECT_EQ(dialog.colorChooser()->currentText(), QStringLiteral("Green")) << "the open skin's own colour";

    // All rows run on one dialog, in order. The last one leaves the skin choice checked and "Mine"
    // typed, which the Enter step after the loop builds on.
    const struct {
        bool skin;
        const char* name;
        const char* verdict;
        bool makes;
    } cases[] = {
        { false, "", "Type the new theme's name.", false },
        { true, "", "Type the new skin's name.", false },
        { false, "Taken", "taken", false },
        { true, "Mine", "makes Mine", true },
    };
    for (const auto& c : cases) {
        (c.skin ? dialog.skinChoice() : dialog.themeChoice())->setChecked(true);
        // In the second row the field is empty already, so neither this nor the typing of no keys
        // changes the text: the verdict has to follow the choice of theme or skin alone.
        dialog.nameField()->clear();
        QTest::keyClicks(dialog.nameField(), QString::fromUtf8(c.name));
        EXPECT_EQ(dialog.verdictLabel()->text(), QString::fromUtf8(c.verdict)) << c.name;
        EXPECT_EQ(dialog.makeButton()->isEnabled(), c.makes) << c.name;
        // Only a skin is given a colour, so the chooser is enabled with the skin choice and
        // disabled with the theme choice.
        EXPECT_EQ(dialog.colorChooser()->isEnabled(), c.skin) << c.name;
    }

    // Enter makes; a refusal is shown and the dialog stays, a success closes it.
    dialog.colorChooser()->setCurrentIndex(dialog.colorChooser()->findText("Orange"));
    QTest::keyClick(dialog.nameField(), Qt::Key_Return);
    // Exactly one request: Enter must not make the skin twice, once through the field and once
    // through the button.
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made.at(0).kind, Kind::Skin);
    EXPECT_EQ(made.at(0).name, QStringLiteral("Mine"));
    EXPECT_EQ(made.at(0).color, QStringLiteral("Orange"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.verdictLabel()->text(), refusal);
    refusal.clear();
    // The name is still in the field after the refusal, so a second try needs no typing.
    dialog.makeButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

using NewThemeWindow = EditorFixture;

TEST_F(NewThemeWindow, ANewThemeTakesTheUnsavedEditsAndOpensLeavingTheOldOneAsSaved)
{
    EXPECT_FALSE(buttonEnabled(ToolButton::NewTheme));
    EXPECT_EQ(form->toolBar()->getButtonValue(9, controls::McToolBar::ButtonField::ToolTip).toString(),
        QStringLiteral("New Theme (Ctrl+Shift+N)"));
    openDemo();
    EXPECT_TRUE(buttonEnabled(ToolButton::NewTheme));
    chooseScreen(QStringLiteral("Main Screen"));
    clickTag(QStringLiteral("MainButtonSolo"));
    clickKey(QStringLiteral("X"));
    tool().numbersPanel()->integerField()->setText(QStringLiteral("250"));
    clickUpdate();
    ASSERT_TRUE(document.isModified());
    // Taken after the edit and before the new theme is made, to show below that the 250 never
    // reaches Aurora's own file.
    const QByteArray aurora = readBytes(game + "Themes/Aurora.ini");

    // Through the button, as the author goes: the dialog is modal.
    QTimer::singleShot(0, form.get(), [this] {
        // Runs inside the modal dialog's event loop. The click on the toolbar button returns only
        // when the dialog closes, so this step has to be queued before that click.
        auto* dialog = form->findChild<NewThemeDialog*>();
        ASSERT_NE(dialog, nullptr);
        // Differs from the existing "Plain" only in case and must still count as taken; the
        // verdict quotes the name as the existing theme spells it.
        QTest::keyClicks(dialog->nameField(), QStringLiteral("plain"));
        EXPECT_FALSE(dialog->makeButton()->isEnabled());
        EXPECT_TRUE(dialog->verdictLabel()->text().startsWith("There is a theme called \"Plain\" already"));
        dialog->nameField()->setText(QStringLiteral("Mine"));
        EXPECT_TRUE(dialog->verdictLabel()->text().endsWith(
            "The edits not saved go into Mine; Aurora stays as it was last saved."))
            << dialog->verdictLabel()->text().toStdString();
        dialog->makeButton()->click();
    });
    clickButton(ToolButton::NewTheme);

    // "[*]" is Qt's placeholder for the modified mark; windowTitle() returns it as set, whether or
    // not the mark is shown.
    EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral(" - Mine (Daylight, English)[*]")))
        << form->windowTitle().toStdString();
    EXPECT_EQ(document.choice().themeFile, game + "Themes/Mine.ini");
    EXPECT_EQ(document.choice().skinFile, game + "Skins/Mine/Daylight.ini");
    // The edit is part of Mine.ini as it was written, so nothing is left to save.
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(readIni("MainButtonSolo", "X", {}, game + "Themes/Mine.ini"), QStringLiteral("250"));
    EXPECT_EQ(readBytes(game + "Themes/Aurora.ini"), aurora);
    // The old theme's working copies and its lock must be gone once the new theme is open.
    for (const char* left :
        { "Themes/Aurora.ini.tmp", "Themes/Aurora.ini.lock", "Skins/Aurora/Daylight.ini.tmp" })
        EXPECT_FALSE(QFileInfo::exists(game + left)) << left;
    // The total counts every file made: 1 theme + 2 skins + 39 pictures = 42.
    EXPECT_TRUE(state.status.text().endsWith(
        "Made theme Mine from Aurora: 42 files (the theme, 2 skins, 39 pictures)"))
        << state.status.text().toStdString();
    ASSERT_NE(form->toolWindow(), nullptr);
    EXPECT_TRUE(tool().isVisible());
}

TEST_F(NewThemeWindow, ANewSkinIsMadeBesideTheOpenOneAndListedByOpen)
{
    openDemo();
    // "daylight" clashes with "Daylight" although the case differs. The refusal comes back as
    // text, and names the file in the way.
    EXPECT_EQ(form->makeNewSkin(QStringLiteral("daylight"), QStringLiteral("Green")).toStdString(),
        "Theme \"Aurora\" has a skin called \"Daylight\" already (Skins/Aurora/Daylight.ini); choose another "
        "name.");
    // An empty string means the skin was made.
    EXPECT_EQ(form->makeNewSkin(QStringLiteral("Lime"), QStringLiteral("Green")), QString());
    const QString lime = game + "Skins/Aurora/Lime.ini";
    EXPECT_EQ(readIni("Skin", "Name", {}, lime), QStringLiteral("Lime"));
    EXPECT_EQ(readIni("Skin", "Color", {}, lime), QStringLiteral("Green"));
    EXPECT_TRUE(state.status.text().endsWith(
        "Made skin Lime of Aurora in Green: Skins/Aurora/Lime.ini; Open lists it"))
        << state.status.text().toStdString();
    EXPECT_EQ(document.choice().skinFile, game + "Skins/Aurora/Daylight.ini") << "the open skin stays open";

    // Gets no confirm callback, as this dialog is only read and its Open is never pressed.
    OpenThemeDialog dialog(state, {});
    dialog.show();
    // No theme is clicked, so these are the skins of the theme the dialog selects by itself.
    auto* skins = dialog.findChild<QListWidget*>(QStringLiteral("List2"));
    EXPECT_EQ(skins->findItems(QStringLiteral("Lime"), Qt::MatchExactly).size(), 1);

    // Opened, it shows in its own colour.
    openDemo(QStringLiteral("Aurora"), QStringLiteral("Lime"));
    EXPECT_EQ(form->skinColorChooser()->currentText(), QStringLiteral("Green"));
    EXPECT_EQ(state.preview.skinColorName, QStringLiteral("Green"));
}

TEST_F(NewThemeWindow, TheOpenDialogSaysWhereTheGameLooksForTheSkinsOfATheme)
{
    // Written before the game folder is set again and the dialog is built, so the theme is there
    // when the lists are filled.
    writeBytes(game + "Themes/Bare.ini", "[Theme]\r\nName=Bare\r\n");
    form->useGameDirectory(game);
    OpenThemeDialog dialog(state, {});
    dialog.show();
    auto* themes = dialog.findChild<QListWidget*>(QStringLiteral("List1"));
    // value(0) yields null when nothing matches, where at(0) would assert on the empty list.
    themes->setCurrentItem(themes->findItems(QStringLiteral("Bare"), Qt::MatchExactly).value(0));
    auto* hint = dialog.findChild<QLabel*>(QStringLiteral("Label11"));
    // isVisible() is true only if the parents are shown too, which is why the dialog is shown
    // first.
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text().toStdString(),
        "Theme \"Bare\" has no skin: no skin file in a folder of Skins names it in [Skin] Theme=, and "
        "Skins/Bare holds none without that key.");
    // The hint belongs to the selected theme and must go away for one that has skins.
    themes->setCurrentItem(themes->findItems(QStringLiteral("Aurora"), Qt::MatchExactly).value(0));
    EXPECT_FALSE(hint->isVisible());
}

} // namespace
} // namespace mte::test
