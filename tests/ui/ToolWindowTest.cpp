// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ToolWindow.h"

#include "FakeEditorHost.h"
#include "core/EditorState.h"
#include "core/IniFile.h"
#include "core/ThemeSession.h"
#include "support/GameFolder.h"
#include "support/TestFiles.h"
#include "ui/ColorPanel.h"
#include "ui/NumbersPanel.h"
#include "ui/SelectionPanel.h"
#include "ui/TextsPanel.h"
#include "ui/TexturePanel.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>
#include <memory>

namespace mte {
namespace {

// Drives the tool window over theme files in a temporary folder and checks its widgets, the ini
// text it writes and the calls the fake host records. The fixture opens the document, builds the
// window on the same editor state and prepares it. Tests then choose a screen, a tag and a key in
// that order, because each choice fills the list or editor the next one needs. The last test runs
// the same road without the fixture, on a copy of the demo game. The theme below holds awkward
// entries on purpose: a padded key, a negative number, a half, and values that match no choice.
const QByteArray MiniTheme = "[Theme]\r\nName=Mini\r\n"
                             "[Loading]\r\n[LoadingText]\r\nX=5\r\n"
                             "[Main]\r\nTex=Bg\r\n"
                             "[MainButtonSolo]\r\n x =120\r\nY=-5\r\nW=200\r\nAlign=1.5\r\nType=colorized\r\n"
                             "Font=0\r\nVisible=7\r\nZ=0.5\r\nColR=3\r\nSize=12\r\n"
                             "[MainText]\r\nX=10\r\n"
                             "[Song]\r\nX=1\r\n";

// The tool window on a theme working copy, prepared as Open leaves it.
class ToolWindowTest : public ::testing::Test {
protected:
    // A fatal failure in here, even inside open(), makes GoogleTest skip the test body, so the
    // tests can rely on form_ and an open document.
    void SetUp() override { open(dir_.write("Mini.ini", MiniTheme)); }

    // The theme with a skin and language (empty unless given), opened by the document.
    void open(const QString& themeFile, const QByteArray& skin = {}, const QByteArray& language = {})
    {
        // The skin and language files are written even when they are empty, so both paths name
        // existing files. The temporary folder itself serves as the skin directory.
        const ThemeChoice choice { themeFile, dir_.path(), dir_.write("Skin.ini", skin),
            dir_.write("Lang.ini", language) };
        // The old window goes before the document it was built on is closed, so it cannot react to
        // the closing. On the first call form_ is empty and this does nothing.
        form_.reset();
        document_.close();
        ASSERT_TRUE(document_.open(choice).ok) << state_.status.text().toStdString();
        state_.preview.highlightOn = true;
        form_ = std::make_unique<ToolWindow>(state_, document_, host_);
        // Shown before it is prepared: the tests ask isVisible() of child controls, which is true
        // only while the window itself is shown.
        form_->show();
        form_->prepareEditor();
    }

    // Finds a control by its object name. ASSERT macros work only in functions returning void, so
    // a missing control is recorded with EXPECT, and its name is printed with the failure.
    template <typename T> T* child(const char* name) const
    {
        T* child = form_->findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QComboBox* screenChooser() const { return child<QComboBox>("Combo1"); }
    QListWidget* tagList() const { return child<QListWidget>("List1"); }
    QTreeWidget* keyList() const { return child<QTreeWidget>("ListView1"); }
    QGroupBox* editorFrame() const { return child<QGroupBox>("Frame1"); }
    QPushButton* update() const { return child<QPushButton>("Command1"); }
    QLineEdit* integerField() const { return form_->numbersPanel()->integerField(); }
    QComboBox* choiceChooser() const { return form_->selectionPanel()->choiceChooser(); }

    // The author's own choice of a screen.
    void chooseScreen(const QString& name)
    {
        const int index = screenChooser()->findText(name);
        ASSERT_GE(index, 0);
        // setCurrentIndex() alone does not emit activated(); Qt sends that signal only for a
        // choice by the user. It is emitted by hand to stand for such a choice, after the index is
        // set so that a handler reading the box sees the new screen.
        screenChooser()->setCurrentIndex(index);
        emit screenChooser()->activated(index);
    }

    void clickTag(const QString& name)
    {
        // The name must match exactly one row. The click goes to the viewport because
        // visualItemRect() gives viewport coordinates, and it takes the same path as a real click,
        // unlike setting the current row in code.
        const QList<QListWidgetItem*> items = tagList()->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        QTest::mouseClick(
            tagList()->viewport(), Qt::LeftButton, {}, tagList()->visualItemRect(items.first()).center());
    }

    // Clicks the first row whose key matches once spaces are trimmed and case is ignored, so "x"
    // finds the row listed as " x ". Of a key written twice only the first row can be reached this
    // way; a missing key fails the test.
    void clickKey(const QString& key)
    {
        QTreeWidget* view = keyList();
        for (int i = 0; i < view->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = view->topLevelItem(i);
            if (item->text(0).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(item).center());
                return;
            }
        }
        FAIL() << "no key " << key.toStdString();
    }

    QString shownValue(const QString& key) const
    {
        for (int i = 0; i < keyList()->topLevelItemCount(); ++i) {
            if (keyList()->topLevelItem(i)->text(0).trimmed().compare(key, Qt::CaseInsensitive) == 0)
                return keyList()->topLevelItem(i)->text(1);
        }
        return QStringLiteral("<none>");
    }

    QWidget* visiblePanel() const
    {
        for (EditorPanel p : { EditorPanel::Numbers, EditorPanel::FloatNumbers, EditorPanel::Selection,
                 EditorPanel::Color, EditorPanel::Texture, EditorPanel::Texts }) {
            // isVisibleTo() leaves out whether the window itself is shown but counts the parents
            // in between. A panel inside a hidden frame is therefore not visible here, and the
            // result is null when no panel is open.
            if (form_->panel(p)->isVisibleTo(form_.get()))
                return form_->panel(p);
        }
        return nullptr;
    }

    // The order of these members matters. Each later one is built on earlier ones, and destruction
    // runs backwards: the window goes first, then the host, the document, the state and last the
    // folder with the files.
    test::TempDir dir_;
    EditorState state_;
    ThemeDocument document_ { state_ };
    test::FakeEditorHost host_ { state_, document_.selection() };
    std::unique_ptr<ToolWindow> form_;
};

TEST_F(ToolWindowTest, PrepareEditorChoosesTheFirstScreenAndItsFirstTag)
{
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Tool"));
    // The count does not depend on the theme, which has far fewer sections than 32.
    EXPECT_EQ(screenChooser()->count(), 32);
    EXPECT_TRUE(screenChooser()->isEnabled() && tagList()->isEnabled() && keyList()->isEnabled());
    // The exact order is checked, and with it that preparing the window draws the screen once and
    // not again for the first tag.
    EXPECT_EQ(host_.calls,
        (QStringList { "hideVersionLabels", "fillSkinColorChooser", "showHighlight", "drawScreen" }));
    EXPECT_EQ(host_.skinColorNames.value(0), QStringLiteral("Blue"));
    EXPECT_EQ(state_.listing.screen(), QStringLiteral("Loading Screen"));
    EXPECT_EQ(state_.listing.tags(), (QStringList { "Loading", "LoadingText" }));
    EXPECT_EQ(tagList()->currentItem()->text(), QStringLiteral("Loading"));

    // A choice made by the program is no choice of the author's.
    host_.calls.clear();
    // No activated() signal follows from this, so the listing stays on the old screen and the host
    // hears nothing. chooseScreen() below does emit it and brings the new tags.
    screenChooser()->setCurrentIndex(1);
    EXPECT_TRUE(host_.calls.isEmpty());
    chooseScreen(QStringLiteral("Main Screen"));
    EXPECT_EQ(state_.listing.tags(), (QStringList { "Main", "MainButtonSolo", "MainText" }));
    EXPECT_EQ(host_.calls, (QStringList { "showHighlight", "drawScreen" }));
}

// Makes a second choice from inside the first one, through the host's yield hook, as happens when
// events are handled while a screen is still being listed. The hook works once; otherwise the
// inner choice would start yet another.
TEST_F(ToolWindowTest, AScreenChosenWhileOneIsListedFollowsIt)
{
    host_.calls.clear();
    host_.onYield = [this] {
        host_.onYield = nullptr;
        chooseScreen(QStringLiteral("Main Screen"));
    };
    chooseScreen(QStringLiteral("Loading Screen"));

    // The later choice wins in the state and in the list widget alike. Exactly three rows means
    // that no tags of the interrupted listing are left over or added twice.
    EXPECT_EQ(state_.listing.screen(), QStringLiteral("Main Screen"));
    EXPECT_EQ(state_.listing.tags(), (QStringList { "Main", "MainButtonSolo", "MainText" }));
    EXPECT_EQ(tagList()->count(), 3);
    EXPECT_EQ(host_.calls.count(QStringLiteral("drawScreen")), 2);
}

TEST_F(ToolWindowTest, KeyClicksOpenTheirEditorAndOtherKeysTakeTheFrameAway)
{
    chooseScreen(QStringLiteral("Main Screen"));
    clickTag(QStringLiteral("MainButtonSolo"));
    EXPECT_EQ(document_.selection().tag(), QStringLiteral("MainButtonSolo"));
    // The height without an editor is kept as the measure: each time the frame is taken away
    // below, the window must return to exactly this height.
    const int listsOnly = form_->height();
    EXPECT_FALSE(editorFrame()->isVisible());

    clickKey(QStringLiteral("x")); // listed as " x "
    EXPECT_EQ(visiblePanel(), form_->numbersPanel());
    EXPECT_TRUE(form_->editorShown());
    EXPECT_TRUE(editorFrame()->isVisible() && update()->isVisible());
    EXPECT_EQ(integerField()->text(), QStringLiteral("120"));
    const int withEditor = form_->height();
    EXPECT_GT(withEditor, listsOnly);

    // The integer field shows a negative number as 0. The file keeps -5 until Update is pressed.
    clickKey(QStringLiteral("Y")); // -5 in the file
    EXPECT_EQ(integerField()->text(), QStringLiteral("0"));

    clickKey(QStringLiteral("Z"));
    EXPECT_EQ(visiblePanel(), form_->floatNumbersPanel());
    EXPECT_EQ(form_->floatNumbersPanel()->decimalField()->text(), QStringLiteral("0.5"));

    clickKey(QStringLiteral("Align")); // 1.5: half goes to the even neighbour
    EXPECT_EQ(visiblePanel(), form_->selectionPanel());
    EXPECT_EQ(choiceChooser()->currentText(), QStringLiteral("2 = Right"));
    // An unknown text is no error: the chooser keeps its four entries and none of them is current.
    // An Update in this state has nothing to write, which another test checks.
    clickKey(QStringLiteral("Type")); // "colorized" equals no entry
    EXPECT_EQ(choiceChooser()->count(), 4);
    EXPECT_EQ(choiceChooser()->currentIndex(), -1);

    // A number outside the choices is reported, unlike the unknown text above. No panel is shown
    // then, but the frame stays and editorShown() remains true.
    clickKey(QStringLiteral("Visible")); // 7 is no choice
    EXPECT_TRUE(state_.status.text().contains("] Error while reading Value ["))
        << state_.status.text().toStdString();
    EXPECT_EQ(visiblePanel(), nullptr);
    EXPECT_TRUE(form_->editorShown());
    EXPECT_TRUE(editorFrame()->isVisible());

    clickKey(QStringLiteral("ColR")); // no editor
    EXPECT_FALSE(form_->editorShown());
    EXPECT_FALSE(editorFrame()->isVisible());
    EXPECT_EQ(form_->height(), listsOnly);

    // The second click does not change the current row, so a window that listened only for a
    // change of row would miss it.
    clickKey(QStringLiteral("W"));
    clickKey(QStringLiteral("W")); // a second click on the chosen row opens it again
    EXPECT_EQ(visiblePanel(), form_->numbersPanel());
    // A new tag closes the editor, since the open panel belonged to a key of the old tag.
    clickTag(QStringLiteral("MainText"));
    EXPECT_FALSE(form_->editorShown());
    EXPECT_EQ(visiblePanel(), nullptr);
    EXPECT_EQ(form_->height(), listsOnly);
}

// A tag this screen does not list (a finding in [Colors], say) changes no
// choice: the lists, the editor and the selection stay as they were.
TEST_F(ToolWindowTest, ATagTheScreenDoesNotListChangesNothing)
{
    chooseScreen(QStringLiteral("Main Screen"));
    clickTag(QStringLiteral("MainButtonSolo"));
    clickKey(QStringLiteral("X"));
    ASSERT_EQ(visiblePanel(), form_->panel(EditorPanel::Numbers));

    // Set on the selection directly, not by a click, as another part of the program would do it.
    // The selection must end up back on the listed tag, not merely leave the lists alone.
    document_.selection().setTag(QStringLiteral("Colors"));

    EXPECT_EQ(document_.selection().tag(), QStringLiteral("MainButtonSolo"));
    // The selection holds the key as the file spells it, with its spaces, so it is trimmed and put
    // in capitals before the comparison.
    EXPECT_EQ(document_.selection().key().trimmed().toUpper(), QStringLiteral("X"));
    EXPECT_EQ(tagList()->currentItem()->text(), QStringLiteral("MainButtonSolo"));
    EXPECT_EQ(visiblePanel(), form_->panel(EditorPanel::Numbers));
    // Proves that the open editor still belongs to the old tag and key: an Update now must reach X
    // of MainButtonSolo.
    integerField()->setText(QStringLiteral("222"));
    QTest::mouseClick(update(), Qt::LeftButton);
    EXPECT_EQ(readIni(QStringLiteral("MainButtonSolo"), QStringLiteral("X"), {}, state_.files.theme()),
        QStringLiteral("222"));
}

TEST_F(ToolWindowTest, UpdateWritesTheChosenEntryAndTheKeyInItsOwnLine)
{
    chooseScreen(QStringLiteral("Main Screen"));
    clickTag(QStringLiteral("MainButtonSolo"));

    clickKey(QStringLiteral("Font"));
    // The two choosers write different things. Of "2 = Bold with Outline" only the number 2 goes
    // into the file, while an entry without a number, such as "Font Black", is written whole.
    choiceChooser()->setCurrentText(QStringLiteral("2 = Bold with Outline"));
    QTest::mouseClick(update(), Qt::LeftButton);
    clickKey(QStringLiteral("Type"));
    choiceChooser()->setCurrentText(QStringLiteral("Font Black"));
    QTest::mouseClick(update(), Qt::LeftButton);
    // The field is left as it is shown. It displays 0 for the -5 in the file, and Update writes
    // what is shown, so the file then holds 0.
    clickKey(QStringLiteral("Y"));
    QTest::mouseClick(update(), Qt::LeftButton);
    clickKey(QStringLiteral("X"));
    // The text is written as a number, so the leading zero is dropped and the file gets 125.
    integerField()->setText(QStringLiteral("0125"));
    QTest::mouseClick(update(), Qt::LeftButton);

    const QString tag = QStringLiteral("MainButtonSolo");
    // Capitals on purpose: the lookup ignores case, as Font and Type in the file are found by FONT
    // and TYPE.
    EXPECT_EQ(readIni(tag, QStringLiteral("FONT"), {}, state_.files.theme()), QStringLiteral("2"));
    EXPECT_EQ(readIni(tag, QStringLiteral("TYPE"), {}, state_.files.theme()), QStringLiteral("Font Black"));
    EXPECT_EQ(readIni(tag, QStringLiteral("Y"), {}, state_.files.theme()), QStringLiteral("0"));
    EXPECT_EQ(shownValue(QStringLiteral("Font")), QStringLiteral("2"));
    EXPECT_EQ(shownValue(QStringLiteral("X")), QStringLiteral("125"));
    EXPECT_EQ(form_->tagKeys().x, QStringLiteral("125"));
    EXPECT_EQ(form_->tagKeys().y, QStringLiteral("0"));
    const QByteArray bytes = test::readBytes(state_.files.theme());
    // One hit for "=125" and no " x =120" left show that the value was changed in the key's own
    // line. A second X line added below the padded one would still pass the checks above.
    EXPECT_EQ(bytes.count("=125"), 1);
    EXPECT_FALSE(bytes.contains(" x =120"));
}

TEST_F(ToolWindowTest, AFailureAfterAWriteStillLeavesTheChangeToSave)
{
    chooseScreen(QStringLiteral("Main Screen"));
    clickTag(QStringLiteral("MainButtonSolo"));
    clickKey(QStringLiteral("Size"));
    // This value gets as far as the file, but the update fails afterwards. That gives the state
    // wanted here: an error in the status and a theme that has already changed.
    integerField()->setText(QStringLiteral("40000"));
    host_.calls.clear();

    QTest::mouseClick(update(), Qt::LeftButton);

    EXPECT_EQ(readIni(QStringLiteral("MainButtonSolo"), QStringLiteral("SIZE"), {}, state_.files.theme()),
        QStringLiteral("40000"));
    EXPECT_TRUE(state_.status.text().contains("] Error while writing tempfile ["))
        << state_.status.text().toStdString();
    // The document must count as modified in spite of the error, or the written value could be
    // lost without a question. The host gets no call, so the preview is not redrawn after the
    // failure.
    EXPECT_TRUE(document_.isModified()) << "what is written stays written";
    EXPECT_TRUE(host_.calls.isEmpty());
}

TEST_F(ToolWindowTest, ChoiceKeyWithoutAChosenEntryWritesNothing)
{
    chooseScreen(QStringLiteral("Main Screen"));
    clickTag(QStringLiteral("MainButtonSolo"));
    clickKey(QStringLiteral("Type"));
    // Type holds "colorized", which matches no entry, so nothing is chosen. The status is the same
    // as for a failure after a write; only the equal bytes and the unmodified document tell the
    // two cases apart.
    const QByteArray before = test::readBytes(state_.files.theme());
    host_.calls.clear();

    QTest::mouseClick(update(), Qt::LeftButton);

    EXPECT_EQ(test::readBytes(state_.files.theme()), before);
    EXPECT_TRUE(state_.status.text().contains("] Error while writing tempfile ["));
    EXPECT_FALSE(document_.isModified());
    EXPECT_TRUE(host_.calls.isEmpty());
}

TEST_F(ToolWindowTest, LayoutWithTheEditorHidden)
{
    // Window client size in pixels -> control geometry in pixels.
    const struct {
        // At the first two sizes the numbers follow from the window: the chooser is 7 pixels
        // narrower, the lists are 48 lower, and the frame starts 22 above the bottom. For 500 by
        // 300 that gives 493, 252 and 278.
        QSize window;
        int screenChooserWidth, list1Width, list1Height, listView1Left, listView1Width, editorFrameTop,
            frame1Width, updateButtonTop;
    } cases[] = {
        { { 385, 207 }, 378, 185, 159, 187, 190, 185, 312, 191 }, // as designed
        { { 500, 300 }, 493, 243, 252, 245, 247, 278, 427, 284 },
        // List1's height would be negative: the pass ends there.
        { { 400, 40 }, 393, 193, 252, 245, 247, 278, 427, 284 },
    };
    // The cases share one window and must run in this order. At 400 by 40 the list height would be
    // 40 - 48 = -8, so only the two widths set before that point change; the other values are
    // still those of the 500 by 300 case.
    for (const auto& c : cases) {
        form_->resize(c.window);
        QCoreApplication::processEvents();
        const std::string at = std::to_string(c.window.width()) + "x" + std::to_string(c.window.height());
        EXPECT_EQ(screenChooser()->width(), c.screenChooserWidth) << at;
        EXPECT_EQ(tagList()->width(), c.list1Width) << at;
        EXPECT_EQ(tagList()->height(), c.list1Height) << at;
        EXPECT_EQ(keyList()->x(), c.listView1Left) << at;
        EXPECT_EQ(keyList()->width(), c.listView1Width) << at;
        EXPECT_EQ(keyList()->height(), c.list1Height) << at;
        EXPECT_EQ(editorFrame()->y(), c.editorFrameTop) << at;
        EXPECT_EQ(editorFrame()->width(), c.frame1Width) << at;
        EXPECT_EQ(update()->y(), c.updateButtonTop) << at;
    }
}

TEST_F(ToolWindowTest, LayoutWithTheEditorShownKeepsTheFrameAtTheBottom)
{
    // Starts from the designed size, since the expected numbers below are counted from it.
    form_->resize(385, 207);
    form_->showEditor(true, form_->numbersPanel());
    // Frame below the lists, as tall as the panel and 300 twips, the
    // window heightened to it.
    EXPECT_EQ(editorFrame()->geometry(), QRect(0, 185, 312, 47));
    // The frame ends at 185 + 47 = 232, and 24 pixels remain below it.
    EXPECT_EQ(form_->height(), 256);
    // The button stands 6 pixels to the right of the frame, which is 312 wide, and 6 below its top
    // at 185.
    EXPECT_EQ(update()->pos(), QPoint(318, 191));
    EXPECT_EQ(form_->numbersPanel()->width(), 301);
    // This chooser sits in a panel that is not open, so its width is checked although only the
    // numbers panel is shown.
    EXPECT_EQ(choiceChooser()->width(), 281);
    // The layout pass changes the window's height itself. The flag must be down again afterwards,
    // also when a pass was started from within another.
    EXPECT_FALSE(form_->inLayout());

    form_->resize(385, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(editorFrame()->height(), 47);
    // QRect::bottom() is the last row inside the rectangle, hence the extra 1. With 15 twips to a
    // pixel, 390 twips make 26: the window is 300 high and the last row of the frame is 273.
    EXPECT_EQ(form_->height() - editorFrame()->geometry().bottom() - 1, 26); // 390 twips
    // The window grew from 256 to 300, and all 44 pixels go to the lists; the frame keeps its
    // height.
    EXPECT_EQ(tagList()->height(), 159 + 44);
    EXPECT_EQ(keyList()->height(), 159 + 44);

    form_->showEditor(false);
    // Hiding the editor keeps the lists at the height they have reached, 203, and fits the window
    // around them. It does not go back to the height of 207 from before the editor was shown.
    EXPECT_EQ(form_->height(), 24 + 203 + 24);
    EXPECT_FALSE(editorFrame()->isVisible());
}

TEST_F(ToolWindowTest, CloseBoxIsRefusedButTheProgramsCloseGoesThrough)
{
    QCloseEvent byAuthor;
    // The spontaneous flag marks an event that comes from the window system. It is what separates
    // a click on the close box from a close made by the program.
    QSpontaneKeyEvent::setSpontaneous(&byAuthor);
    // As the window system delivers it (sendEvent would clear the flag).
    QCoreApplication::instance()->notify(form_.get(), &byAuthor);
    EXPECT_FALSE(byAuthor.isAccepted());
    EXPECT_TRUE(form_->isVisible());

    // unload() arranges the deletion of the window itself, so the unique_ptr has to give it up
    // first, or it would be deleted twice. The QPointer turns null once the window is gone.
    QPointer<ToolWindow> window = form_.release();
    window->unload();
    EXPECT_FALSE(window->isVisible());
    // No event loop runs in the test, so the pending deletion has to be carried out by asking for
    // this event type explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

// An unloaded window waits for its deletion; until then the next theme's
// choices must not reach it.
TEST_F(ToolWindowTest, AnUnloadedWindowFollowsNoChoice)
{
    QPointer<ToolWindow> window = form_.release();
    window->unload();
    // Cleared after unload(), so that only calls caused by the choices below can be counted.
    host_.calls.clear();
    document_.selection().setScreen(QStringLiteral("Main Screen"));
    document_.selection().setTag(QStringLiteral("MainText"));
    EXPECT_TRUE(host_.calls.isEmpty()) << host_.calls.join(QLatin1Char(' ')).toStdString();
    // The listing still names the screen from before, so the unloaded window did not list the new
    // one either.
    EXPECT_EQ(state_.listing.screen(), QStringLiteral("Loading Screen"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(ToolWindowTest, FirstActivationFocusesTheScreenChooserOnlyOnce)
{
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    EXPECT_TRUE(form_->activated());
    EXPECT_EQ(form_->focusWidget(), screenChooser());

    // Moves the focus away from the chooser, so that a second activation that set it again would
    // be noticed. The other window is there only to take the activation away and let it come back.
    tagList()->setFocus();
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    EXPECT_EQ(form_->focusWidget(), tagList());
}

// A theme with a value for each panel, long key names and a key written twice.
const QByteArray PanelsTheme
    = "[Theme]\r\nName=Mini\r\n[Colors]\r\nInk=0 0 0\r\nPaper=255 255 255\r\n"
      "[Loading]\r\n[LoadingText]\r\nX=5\r\n[Main]\r\n"
      "[MainButtonSolo]\r\nX=120\r\nY=7\r\nZ=0.5\r\nAlign=1\r\nColor=Ink\r\nTex=Bg\r\n"
      "Text=MENU_SOLO\r\nDeSelectReflectionSpacingOfTheLeftButton=250\r\n"
      "FadeTex=ButtonGreyWithALongName\r\n"
      "[MainText]\r\nX=10\r\nY=1\r\nx =20\r\n"
      "[MainTextVersion]\r\nDeSelectReflectionSpacingOfTheLeftButton=1\r\n";
// The names the texture chooser can offer. The theme's Tex and FadeTex refer to them, and the
// Enter test picks the long one.
const QByteArray PanelsSkin = "[Textures]\r\nBg=bg.jpg\r\nButtonGreyWithALongName=b.jpg\r\n";
// Text=MENU_SOLO in the theme names a key in this file, so editing that text changes the language
// file and not the theme.
const QByteArray PanelsLanguage = "[Text]\r\nMENU_SOLO=Solo\r\nMENU_MULTI=Multi\r\n";

class ToolWindowPanelsTest : public ToolWindowTest {
protected:
    // Replaces the base SetUp() without calling it, so only this theme is opened. Each test starts
    // on MainButtonSolo with no key clicked yet.
    void SetUp() override
    {
        open(dir_.write("Panels.ini", PanelsTheme), PanelsSkin, PanelsLanguage);
        chooseScreen(QStringLiteral("Main Screen"));
        clickTag(QStringLiteral("MainButtonSolo"));
    }
    // Rows are taken by position, because a search by name would never reach the second row of a
    // repeated key.
    QTreeWidgetItem* row(int index) const { return keyList()->topLevelItem(index); }
};

// The Item column gives way before the Value column leaves the window: the
// first 12 characters of the values stay in view, the names are elided with
// the whole name as a tooltip; where there is room the names show whole.
TEST_F(ToolWindowPanelsTest, TheValueColumnKeepsTheStartOfItsValuesInView)
{
    // Measured with the list's own font, so the expected widths hold whatever font the machine
    // uses.
    const QFontMetrics metrics(keyList()->font());
    const QString longKey = QStringLiteral("DeSelectReflectionSpacingOfTheLeftButton");
    const struct {
        const char* tag;
        QString start; // of its longest value
    } tags[] = {
        { "MainButtonSolo", QStringLiteral("ButtonGreyWi") + QChar(0x2026) }, // ButtonGreyWithALongName
        { "MainTextVersion", QStringLiteral("1") },
    };
    for (const auto& t : tags) {
        clickTag(QLatin1String(t.tag));
        for (const int width : { 385, 300, 900 }) {
            SCOPED_TRACE(std::string(t.tag) + " " + std::to_string(width));
            form_->resize(width, form_->height());
            QCoreApplication::processEvents();
            const int item = keyList()->columnWidth(0);
            // A scroll range of 0 means that the two columns together are no wider than the view.
            EXPECT_EQ(keyList()->horizontalScrollBar()->maximum(), 0) << "both columns in the window";
            if (width == 900) {
                EXPECT_GE(item, metrics.horizontalAdvance(longKey)) << "shown whole";
            } else {
                EXPECT_LT(item, metrics.horizontalAdvance(longKey));
                // What the first column leaves of the view belongs to the values. It must hold the
                // first 12 characters and the ellipsis.
                EXPECT_GT(keyList()->viewport()->width() - item, metrics.horizontalAdvance(t.start));
            }
        }
        // The last width tried was 900, where the name shows whole, so the tooltip is there even
        // when nothing is elided.
        const QList<QTreeWidgetItem*> rows = keyList()->findItems(longKey, Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.first()->toolTip(0), longKey);
    }
}

// Tab runs as the window is laid out: screen chooser, tag list, key list,
// the open panel's controls by rows from the left, "Update".
TEST_F(ToolWindowPanelsTest, TabFollowsTheLayout)
{
    // Without an active window QApplication::focusWidget() is null, and the key presses below
    // would have no target.
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    const struct {
        const char* key;
        QStringList controls;
    } cases[] = {
        { "X", { "Text1" } },
        { "Z", { "Text4" } },
        { "Align", { "Combo2" } },
        { "Color", { "Combo4", "Command3", "Command5", "Combo3", "Command2" } },
        { "Tex", { "Combo6", "Command8", "Command9", "Command4" } },
        { "Text", { "Combo5", "Command6", "Command7", "Text2" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        clickKey(QLatin1String(c.key));
        // The click on the key has moved the focus, so every round starts again from the screen
        // chooser.
        screenChooser()->setFocus();
        QStringList order { QApplication::focusWidget()->objectName() };
        // The steps are List1, ListView1, the panel's controls, Command1 and back to Combo1: the
        // number of controls plus 4. For Color that is 5 + 4 = 9 presses and 10 names, counting
        // the start.
        for (int i = 0; i < c.controls.size() + 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        const QStringList expected = QStringList { "Combo1", "List1", "ListView1" } + c.controls
            + QStringList { "Command1", "Combo1" };
        EXPECT_EQ(order, expected);
    }
}

// Enter in the value field of every panel applies it as "Update" does.
TEST_F(ToolWindowPanelsTest, EnterAppliesInEveryValueField)
{
    using Part = ThemeDocument::Part;
    const struct {
        const char* key;
        // Changes the value and returns the same field, so that Enter is pressed exactly where the
        // value was entered.
        std::function<QWidget*(ToolWindow&)> edit; // gives the field Enter is pressed in
        Part part;
        const char* section;
        const char* written;
        const char* expected;
    } cases[] = {
        { "X",
            [](ToolWindow& w) {
                w.numbersPanel()->integerField()->setText(QStringLiteral("130"));
                return w.numbersPanel()->integerField();
            },
            Part::Theme, "MainButtonSolo", "X", "130" },
        { "Z",
            [](ToolWindow& w) {
                w.floatNumbersPanel()->decimalField()->setText(QStringLiteral("0.75"));
                return w.floatNumbersPanel()->decimalField();
            },
            Part::Theme, "MainButtonSolo", "Z", "0.75" },
        { "Align",
            [](ToolWindow& w) {
                w.selectionPanel()->choiceChooser()->setCurrentIndex(2);
                return w.selectionPanel()->choiceChooser();
            },
            Part::Theme, "MainButtonSolo", "Align", "2" },
        { "Color",
            [](ToolWindow& w) {
                QComboBox* names = w.colorPanel()->colorNameChooser();
                names->setCurrentIndex(names->findText(QStringLiteral("Paper")));
                return names;
            },
            Part::Theme, "MainButtonSolo", "Color", "Paper" },
        { "Tex",
            [](ToolWindow& w) {
                QComboBox* keys = w.texturePanel()->keyChooser();
                keys->setCurrentIndex(keys->findText(QStringLiteral("ButtonGreyWithALongName")));
                return keys;
            },
            Part::Theme, "MainButtonSolo", "Tex", "ButtonGreyWithALongName" },
        { "Text",
            [](ToolWindow& w) {
                w.textsPanel()->valueField()->setText(QStringLiteral("Solo!"));
                return w.textsPanel()->valueField();
            },
            Part::Language, "Text", "MENU_SOLO", "Solo!" },
    };
    // The cases run on one document without reopening it, so the number of steps is read anew in
    // each round. Each case enters a value different from the one in the file, because only a real
    // change can show up as a step.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        clickKey(QLatin1String(c.key));
        const int steps = document_.history().count();
        QTest::keyClick(c.edit(*form_), Qt::Key_Return);
        // The section and file to read come from the case: the text is looked up under [Text] in
        // the language copy, the other values in the theme copy.
        EXPECT_EQ(
            readIni(QLatin1String(c.section), QLatin1String(c.written), {}, document_.workingCopy(c.part)),
            QLatin1String(c.expected));
        EXPECT_EQ(document_.history().count(), steps + 1) << "one step";
    }
}

// A value typed but not applied is not dropped without a word when the
// author moves on to another key or tag.
TEST_F(ToolWindowPanelsTest, MovingOnFromAValueNotAppliedSaysSo)
{
    const struct {
        const char* name;
        const char* key;
        // An empty function means that no field is touched; it is tested before the call.
        std::function<void(ToolWindow&)> type; // nothing: the value shown stays
        bool apply;
        const char* moveToKey; // or, when null, to the tag MainText
        QString said;
    } cases[] = {
        { "a number typed", "X", [](ToolWindow& w) { w.numbersPanel()->integerField()->setText("130"); },
            false, "Y", "The value typed for X was not applied" },
        { "to another tag", "X", [](ToolWindow& w) { w.numbersPanel()->integerField()->setText("131"); },
            false, nullptr, "The value typed for X was not applied" },
        { "a text typed", "Text", [](ToolWindow& w) { w.textsPanel()->valueField()->setText("Solo!"); },
            false, "X", "The value typed for Text was not applied" },
        { "another choice", "Align",
            [](ToolWindow& w) { w.selectionPanel()->choiceChooser()->setCurrentIndex(0); }, false, "X",
            "The value typed for Align was not applied" },
        { "typed and applied", "X", [](ToolWindow& w) { w.numbersPanel()->integerField()->setText("132"); },
            true, "Y", QString() },
        { "typed back as it was", "Y", [](ToolWindow& w) { w.numbersPanel()->integerField()->setText("7"); },
            false, "X", QString() },
        { "nothing typed", "Z", nullptr, false, "X", QString() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings the window back from MainText after the case that leaves the tag. Whatever this
        // click puts in the status is cleared below.
        clickTag(QStringLiteral("MainButtonSolo"));
        clickKey(QLatin1String(c.key));
        if (c.type)
            c.type(*form_);
        if (c.apply)
            QTest::mouseClick(update(), Qt::LeftButton);
        // Cleared just before moving on, so that a message from Update or an earlier case cannot
        // pass for the notice, and an empty status really means that nothing was said.
        state_.status.setText(QString());
        // Leaving by a key and leaving by a tag must both give the notice, so a null key selects
        // the second way.
        if (c.moveToKey)
            clickKey(QLatin1String(c.moveToKey));
        else
            clickTag(QStringLiteral("MainText"));
        if (c.said.isEmpty())
            EXPECT_EQ(state_.status.text(), QString());
        else
            EXPECT_TRUE(state_.status.text().endsWith(QStringLiteral("] ") + c.said))
                << state_.status.text().toStdString();
    }
}

// Of a key written twice the game reads the first; the row it does not read
// is greyed and says why.
TEST_F(ToolWindowPanelsTest, TheRowOfAKeyTheGameDoesNotReadIsGreyed)
{
    clickTag(QStringLiteral("MainText"));
    // The file has X, Y and "x " under this tag. The padded small x is the same key as X, but it
    // still gets a row of its own, the third.
    ASSERT_EQ(keyList()->topLevelItemCount(), 3);
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(row(i)->toolTip(1).contains(QStringLiteral("first one counts"))) << i;
    const QColor grey = keyList()->palette().color(QPalette::Disabled, QPalette::Text);
    for (int column = 0; column < 2; ++column) {
        EXPECT_EQ(row(2)->foreground(column).color(), grey);
        EXPECT_TRUE(row(2)->toolTip(column).contains(QStringLiteral("the first one counts")))
            << row(2)->toolTip(column).toStdString();
    }
    // The row that counts must keep another colour, or a list that is grey throughout would pass.
    EXPECT_NE(row(0)->foreground(0).color(), grey);
}

// The road of one edit on the demo theme, from the tool window's side.
TEST(ToolWindowRoad, IntegerEditReachesTheWorkingCopyAndThePreview)
{
    // Declared first so that it is destroyed last: the state, the document and the window work on
    // files in this folder.
    test::TempDir temp;
    EditorState state;
    test::useGameFolder(state, test::copyDemoGame(temp.path()));
    state.preview.highlightOn = true;
    ThemeChoice choice;
    choice.themeFile = themeFilePath(state, QStringLiteral("Aurora"));
    choice.skinDirectory = skinDirectoryPath(state, QStringLiteral("Aurora"));
    // Needs the skin directory from the line above, since the skin file is looked up inside it.
    choice.skinFile = skinFilePath(choice.skinDirectory, QStringLiteral("Daylight"));
    choice.languageFile = languageFilePath(state, QStringLiteral("English"));
    ThemeDocument document(state);
    ASSERT_TRUE(document.open(choice).ok);
    test::FakeEditorHost host(state, document.selection());
    ToolWindow form(state, document, host);
    // Lets the fake host see the values of the chosen tag, which the highlight check at the end
    // relies on. It is set before prepareEditor(), which already calls the host.
    host.keys = &form.tagKeys();
    form.show();
    form.prepareEditor();

    auto* combo1 = form.findChild<QComboBox*>(QStringLiteral("Combo1"));
    auto* list1 = form.findChild<QListWidget*>(QStringLiteral("List1"));
    auto* listView1 = form.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    const int main = combo1->findText(QStringLiteral("Main Screen"));
    combo1->setCurrentIndex(main);
    emit combo1->activated(main);
    const QList<QListWidgetItem*> tag = list1->findItems(QStringLiteral("MainButtonSolo"), Qt::MatchExactly);
    ASSERT_EQ(tag.size(), 1);
    QTest::mouseClick(list1->viewport(), Qt::LeftButton, {}, list1->visualItemRect(tag.first()).center());
    // value(0) gives null for an empty result instead of reading past the end, and the next check
    // catches it.
    QTreeWidgetItem* x = listView1->findItems(QStringLiteral("X"), Qt::MatchExactly).value(0);
    ASSERT_NE(x, nullptr);
    const QString oldX = x->text(1);
    // If the demo theme already had 250 here, the edit would change nothing and the comparisons
    // below would prove nothing.
    ASSERT_NE(oldX, QStringLiteral("250"));
    QTest::mouseClick(listView1->viewport(), Qt::LeftButton, {}, listView1->visualItemRect(x).center());
    QLineEdit* text1 = form.numbersPanel()->integerField();
    ASSERT_TRUE(text1->isVisible());
    // The typed characters replace the selection; without it they would be added to the old
    // number.
    text1->selectAll();
    QTest::keyClicks(text1, QStringLiteral("250"));
    // Read after typing but before Update, so it also shows at the end that the real theme file
    // equals the unedited copy.
    const QByteArray before = test::readBytes(state.files.theme());
    host.calls.clear();

    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);

    // Only that one value changed, byte for byte.
    const qsizetype section = before.indexOf("[MainButtonSolo]\r\n");
    // The search starts at the section, so an X of an earlier section is not taken. The line
    // breaks on both sides keep longer keys and longer numbers from matching. A missing line gives
    // -1 and fails the next check.
    const qsizetype line = before.indexOf("\r\nX=" + oldX.toLatin1() + "\r\n", section);
    ASSERT_GT(line, section);
    QByteArray expected = before;
    // The match starts at the line break before the key: 2 bytes for it and 2 for "X=" make 4, the
    // start of the old value. Only that value is replaced, whatever its length.
    expected.replace(line + 4, oldX.size(), "250");
    EXPECT_EQ(test::readBytes(state.files.theme()), expected);
    // The row found before the update is read again, so it has to be changed in place; a list
    // filled anew would leave this pointer dangling.
    EXPECT_EQ(x->text(1), QStringLiteral("250"));
    EXPECT_EQ(form.tagKeys().x, QStringLiteral("250"));
    EXPECT_TRUE(document.isModified());
    // After an edit the screen is drawn first and the highlight follows, the other way round from
    // choosing a screen.
    EXPECT_EQ(host.calls, (QStringList { "drawScreen", "showHighlight" }));
    EXPECT_TRUE(host.highlights.last().startsWith(QStringLiteral("MainButtonSolo 250 ")));
    // Update hands the focus back to the key list, so the next key can be chosen from the
    // keyboard.
    EXPECT_EQ(form.focusWidget(), listView1);
    // The real file is untouched until Save.
    EXPECT_EQ(test::readBytes(choice.themeFile), before);
}

} // namespace
} // namespace mte
