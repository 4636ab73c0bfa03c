#include "FakeEditorHost.h"
#include "core/EditorState.h"
#include "core/IniFile.h"
#include "core/ThemeSession.h"
#include "support/TestFiles.h"
#include "ui/ToolWindow.h"
#include "ui/NumbersPanel.h"
#include "ui/SelectionPanel.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QtTest/qtestspontaneevent.h>

#include <memory>

namespace mte {
namespace {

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
        void SetUp() override { Open(dir.write("Mini.ini.tmp", MiniTheme)); }

        void Open(const QString& themeFile)
        {
            state.ThemeFile = themeFile;
            state.HighlightOn = true;
            form = std::make_unique<ToolWindow>(state, host);
            form->show();
            form->PrepareEditor();
        }

        template <typename T>
        T* Child(const char* name) const
        {
            T* child = form->findChild<T*>(QLatin1String(name));
            EXPECT_NE(child, nullptr) << name;
            return child;
        }
        QComboBox* screenChooser() const { return Child<QComboBox>("Combo1"); }
        QListWidget* tagList() const { return Child<QListWidget>("List1"); }
        QTreeWidget* keyList() const { return Child<QTreeWidget>("ListView1"); }
        QGroupBox* editorFrame() const { return Child<QGroupBox>("Frame1"); }
        QPushButton* Update() const { return Child<QPushButton>("Command1"); }
        QLineEdit* integerField() const { return form->numbersPanel()->integerField(); }
        QComboBox* choiceChooser() const { return form->selectionPanel()->choiceChooser(); }

        // The author's own choice of a screen.
        void ChooseScreen(const QString& name)
        {
            const int index = screenChooser()->findText(name);
            ASSERT_GE(index, 0);
            screenChooser()->setCurrentIndex(index);
            emit screenChooser()->activated(index);
        }

        void ClickTag(const QString& name)
        {
            const QList<QListWidgetItem*> items = tagList()->findItems(name, Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1) << name.toStdString();
            QTest::mouseClick(tagList()->viewport(), Qt::LeftButton, {}, tagList()->visualItemRect(items.first()).center());
        }

        void ClickKey(const QString& key)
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

        QString ShownValue(const QString& key) const
        {
            for (int i = 0; i < keyList()->topLevelItemCount(); ++i) {
                if (keyList()->topLevelItem(i)->text(0).trimmed().compare(key, Qt::CaseInsensitive) == 0)
                    return keyList()->topLevelItem(i)->text(1);
            }
            return QStringLiteral("<none>");
        }

        QWidget* VisiblePanel() const
        {
            for (EditorPanel p : { EditorPanel::Numbers, EditorPanel::FloatNumbers, EditorPanel::Selection,
                     EditorPanel::Color, EditorPanel::Texture, EditorPanel::Texts }) {
                if (form->Panel(p)->isVisibleTo(form.get()))
                    return form->Panel(p);
            }
            return nullptr;
        }

        test::TempDir dir;
        EditorState state;
        test::FakeEditorHost host { state };
        std::unique_ptr<ToolWindow> form;
    };

    TEST_F(ToolWindowTest, PrepareEditorChoosesTheFirstScreenAndItsFirstTag)
    {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Tool"));
        EXPECT_EQ(screenChooser()->count(), 32);
        EXPECT_TRUE(screenChooser()->isEnabled() && tagList()->isEnabled() && keyList()->isEnabled());
        EXPECT_EQ(host.calls,
            (QStringList { "HideVersionLabels", "FillSkinColorChooser", "ShowHighlight", "DrawScreen" }));
        EXPECT_EQ(host.skinColorNames.value(0), QStringLiteral("Blue"));
        EXPECT_EQ(state.ChosenScreen, QStringLiteral("Loading Screen"));
        EXPECT_EQ(state.TagList, (QStringList { "Loading", "LoadingText" }));
        EXPECT_EQ(tagList()->currentItem()->text(), QStringLiteral("Loading"));

        // A choice made by the program is no choice of the author's.
        host.calls.clear();
        screenChooser()->setCurrentIndex(1);
        EXPECT_TRUE(host.calls.isEmpty());
        ChooseScreen(QStringLiteral("Main Screen"));
        EXPECT_EQ(state.TagList, (QStringList { "Main", "MainButtonSolo", "MainText" }));
        EXPECT_EQ(host.calls, (QStringList { "ShowHighlight", "DrawScreen" }));
    }

    TEST_F(ToolWindowTest, AScreenChosenWhileOneIsListedFollowsIt)
    {
        host.calls.clear();
        host.onYield = [this] {
            host.onYield = nullptr;
            ChooseScreen(QStringLiteral("Main Screen"));
        };
        ChooseScreen(QStringLiteral("Loading Screen"));

        EXPECT_EQ(state.ChosenScreen, QStringLiteral("Main Screen"));
        EXPECT_EQ(state.TagList, (QStringList { "Main", "MainButtonSolo", "MainText" }));
        EXPECT_EQ(tagList()->count(), 3);
        EXPECT_EQ(host.calls.count(QStringLiteral("DrawScreen")), 2);
    }

    TEST_F(ToolWindowTest, KeyClicksOpenTheirEditorAndOtherKeysTakeTheFrameAway)
    {
        ChooseScreen(QStringLiteral("Main Screen"));
        ClickTag(QStringLiteral("MainButtonSolo"));
        EXPECT_EQ(state.currentTag(), QStringLiteral("MainButtonSolo"));
        const int listsOnly = form->height();
        EXPECT_FALSE(editorFrame()->isVisible());

        ClickKey(QStringLiteral("x")); // listed as " x "
        EXPECT_EQ(VisiblePanel(), form->numbersPanel());
        EXPECT_TRUE(form->EditorShown());
        EXPECT_TRUE(editorFrame()->isVisible() && Update()->isVisible());
        EXPECT_EQ(integerField()->text(), QStringLiteral("120"));
        const int withEditor = form->height();
        EXPECT_GT(withEditor, listsOnly);

        ClickKey(QStringLiteral("Y")); // -5 in the file
        EXPECT_EQ(integerField()->text(), QStringLiteral("0"));

        ClickKey(QStringLiteral("Z"));
        EXPECT_EQ(VisiblePanel(), form->floatNumbersPanel());
        EXPECT_EQ(form->floatNumbersPanel()->decimalField()->text(), QStringLiteral("0.5"));

        ClickKey(QStringLiteral("Align")); // 1.5: half goes to the even neighbour
        EXPECT_EQ(VisiblePanel(), form->selectionPanel());
        EXPECT_EQ(choiceChooser()->currentText(), QStringLiteral("2 = Right"));
        ClickKey(QStringLiteral("Type")); // "colorized" equals no entry
        EXPECT_EQ(choiceChooser()->count(), 4);
        EXPECT_EQ(choiceChooser()->currentIndex(), -1);

        ClickKey(QStringLiteral("Visible")); // 7 is no choice
        EXPECT_TRUE(state.StatusText.contains("] Error while reading Value [")) << state.StatusText.toStdString();
        EXPECT_EQ(VisiblePanel(), nullptr);
        EXPECT_TRUE(form->EditorShown());
        EXPECT_TRUE(editorFrame()->isVisible());

        ClickKey(QStringLiteral("ColR")); // no editor
        EXPECT_FALSE(form->EditorShown());
        EXPECT_FALSE(editorFrame()->isVisible());
        EXPECT_EQ(form->height(), listsOnly);

        ClickKey(QStringLiteral("W"));
        ClickKey(QStringLiteral("W")); // a second click on the chosen row opens it again
        EXPECT_EQ(VisiblePanel(), form->numbersPanel());
        ClickTag(QStringLiteral("MainText"));
        EXPECT_FALSE(form->EditorShown());
        EXPECT_EQ(VisiblePanel(), nullptr);
        EXPECT_EQ(form->height(), listsOnly);
    }

    TEST_F(ToolWindowTest, UpdateWritesTheChosenEntryAndTheKeyInItsOwnLine)
    {
        ChooseScreen(QStringLiteral("Main Screen"));
        ClickTag(QStringLiteral("MainButtonSolo"));

        ClickKey(QStringLiteral("Font"));
        choiceChooser()->setCurrentText(QStringLiteral("2 = Bold with Outline"));
        QTest::mouseClick(Update(), Qt::LeftButton);
        ClickKey(QStringLiteral("Type"));
        choiceChooser()->setCurrentText(QStringLiteral("Font Black"));
        QTest::mouseClick(Update(), Qt::LeftButton);
        ClickKey(QStringLiteral("Y"));
        QTest::mouseClick(Update(), Qt::LeftButton);
        ClickKey(QStringLiteral("X"));
        integerField()->setText(QStringLiteral("0125"));
        QTest::mouseClick(Update(), Qt::LeftButton);

        const QString tag = QStringLiteral("MainButtonSolo");
        EXPECT_EQ(ReadIni(tag, QStringLiteral("FONT"), {}, state.ThemeFile), QStringLiteral("2"));
        EXPECT_EQ(ReadIni(tag, QStringLiteral("TYPE"), {}, state.ThemeFile), QStringLiteral("Font Black"));
        EXPECT_EQ(ReadIni(tag, QStringLiteral("Y"), {}, state.ThemeFile), QStringLiteral("0"));
        EXPECT_EQ(ShownValue(QStringLiteral("Font")), QStringLiteral("2"));
        EXPECT_EQ(ShownValue(QStringLiteral("X")), QStringLiteral("125"));
        EXPECT_EQ(state.TagX, QStringLiteral("125"));
        EXPECT_EQ(state.TagY, QStringLiteral("0"));
        const QByteArray bytes = test::readBytes(state.ThemeFile);
        EXPECT_EQ(bytes.count("=125"), 1);
        EXPECT_FALSE(bytes.contains(" x =120"));
    }

    TEST_F(ToolWindowTest, AFailureAfterAWriteStillLeavesTheChangeToSave)
    {
        ChooseScreen(QStringLiteral("Main Screen"));
        ClickTag(QStringLiteral("MainButtonSolo"));
        ClickKey(QStringLiteral("Size"));
        integerField()->setText(QStringLiteral("40000"));
        host.calls.clear();

        QTest::mouseClick(Update(), Qt::LeftButton);

        EXPECT_EQ(ReadIni(QStringLiteral("MainButtonSolo"), QStringLiteral("SIZE"), {}, state.ThemeFile),
            QStringLiteral("40000"));
        EXPECT_TRUE(state.StatusText.contains("] Error while writing tempfile [")) << state.StatusText.toStdString();
        EXPECT_TRUE(state.ThemeChanged);
        EXPECT_EQ(host.calls, QStringList { "EnableSave" });
    }

    TEST_F(ToolWindowTest, ChoiceKeyWithoutAChosenEntryWritesNothing)
    {
        ChooseScreen(QStringLiteral("Main Screen"));
        ClickTag(QStringLiteral("MainButtonSolo"));
        ClickKey(QStringLiteral("Type"));
        const QByteArray before = test::readBytes(state.ThemeFile);
        host.calls.clear();

        QTest::mouseClick(Update(), Qt::LeftButton);

        EXPECT_EQ(test::readBytes(state.ThemeFile), before);
        EXPECT_TRUE(state.StatusText.contains("] Error while writing tempfile ["));
        EXPECT_FALSE(state.ThemeChanged);
        EXPECT_TRUE(host.calls.isEmpty());
    }

    TEST_F(ToolWindowTest, LayoutWithTheEditorHidden)
    {
        // Window client size in pixels -> control geometry in pixels.
        const struct {
            QSize window;
            int screenChooserWidth, list1Width, list1Height, listView1Left, listView1Width, editorFrameTop, frame1Width,
                updateButtonTop;
        } cases[] = {
            { { 385, 207 }, 378, 185, 159, 187, 190, 185, 312, 191 }, // as designed
            { { 500, 300 }, 493, 243, 252, 245, 247, 278, 427, 284 },
            // List1's height would be negative: the pass ends there.
            { { 400, 40 }, 393, 193, 252, 245, 247, 278, 427, 284 },
        };
        for (const auto& c : cases) {
            form->resize(c.window);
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
            EXPECT_EQ(Update()->y(), c.updateButtonTop) << at;
        }
    }

    TEST_F(ToolWindowTest, LayoutWithTheEditorShownKeepsTheFrameAtTheBottom)
    {
        form->resize(385, 207);
        form->ShowEditor(true, form->numbersPanel());
        // Frame below the lists, as tall as the panel and 300 twips, the
        // window heightened to it.
        EXPECT_EQ(editorFrame()->geometry(), QRect(0, 185, 312, 47));
        EXPECT_EQ(form->height(), 256);
        EXPECT_EQ(Update()->pos(), QPoint(318, 191));
        EXPECT_EQ(form->numbersPanel()->width(), 301);
        EXPECT_EQ(choiceChooser()->width(), 281);
        EXPECT_FALSE(form->InLayout());

        form->resize(385, 300);
        QCoreApplication::processEvents();
        EXPECT_EQ(editorFrame()->height(), 47);
        EXPECT_EQ(form->height() - editorFrame()->geometry().bottom() - 1, 26); // 390 twips
        EXPECT_EQ(tagList()->height(), 159 + 44);
        EXPECT_EQ(keyList()->height(), 159 + 44);

        form->ShowEditor(false);
        EXPECT_EQ(form->height(), 24 + 203 + 24);
        EXPECT_FALSE(editorFrame()->isVisible());
    }

    TEST_F(ToolWindowTest, CloseBoxIsRefusedButTheProgramsCloseGoesThrough)
    {
        QCloseEvent byAuthor;
        QSpontaneKeyEvent::setSpontaneous(&byAuthor);
        // As the window system delivers it (sendEvent would clear the flag).
        QCoreApplication::instance()->notify(form.get(), &byAuthor);
        EXPECT_FALSE(byAuthor.isAccepted());
        EXPECT_TRUE(form->isVisible());

        QPointer<ToolWindow> window = form.release();
        window->unload();
        EXPECT_FALSE(window->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull());
    }

    TEST_F(ToolWindowTest, FirstActivationFocusesTheScreenChooserOnlyOnce)
    {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        EXPECT_TRUE(form->Activated());
        EXPECT_EQ(form->focusWidget(), screenChooser());

        tagList()->setFocus();
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        EXPECT_EQ(form->focusWidget(), tagList());
    }

    // The road of one edit on the demo theme, from the tool window's side.
    TEST(ToolWindowRoad, IntegerEditReachesTheWorkingCopyAndThePreview)
    {
        test::TempDir temp;
        EditorState state;
        state.GameDirectory = test::copyDemoGame(temp.path());
        state.LanguagesDirectory = state.GameDirectory + QStringLiteral("Languages");
        state.HighlightOn = true;
        ThemeChoice choice;
        choice.ThemeFile = ThemeFilePath(state, QStringLiteral("Aurora"));
        choice.SkinDirectory = SkinDirectoryPath(state, QStringLiteral("Aurora"));
        choice.SkinFile = SkinFilePath(choice.SkinDirectory, QStringLiteral("Daylight"));
        choice.LanguageFile = LanguageFilePath(state, QStringLiteral("English"));
        ASSERT_TRUE(ConfirmTheme(state, choice));
        test::FakeEditorHost host(state);
        ToolWindow form(state, host);
        form.show();
        form.PrepareEditor();

        auto* combo1 = form.findChild<QComboBox*>(QStringLiteral("Combo1"));
        auto* list1 = form.findChild<QListWidget*>(QStringLiteral("List1"));
        auto* listView1 = form.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
        const int main = combo1->findText(QStringLiteral("Main Screen"));
        combo1->setCurrentIndex(main);
        emit combo1->activated(main);
        const QList<QListWidgetItem*> tag = list1->findItems(QStringLiteral("MainButtonSolo"), Qt::MatchExactly);
        ASSERT_EQ(tag.size(), 1);
        QTest::mouseClick(list1->viewport(), Qt::LeftButton, {}, list1->visualItemRect(tag.first()).center());
        QTreeWidgetItem* x = listView1->findItems(QStringLiteral("X"), Qt::MatchExactly).value(0);
        ASSERT_NE(x, nullptr);
        const QString oldX = x->text(1);
        ASSERT_NE(oldX, QStringLiteral("250"));
        QTest::mouseClick(listView1->viewport(), Qt::LeftButton, {}, listView1->visualItemRect(x).center());
        QLineEdit* text1 = form.numbersPanel()->integerField();
        ASSERT_TRUE(text1->isVisible());
        text1->selectAll();
        QTest::keyClicks(text1, QStringLiteral("250"));
        const QByteArray before = test::readBytes(state.ThemeFile);
        host.calls.clear();

        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);

        // Only that one value changed, byte for byte.
        const qsizetype section = before.indexOf("[MainButtonSolo]\r\n");
        const qsizetype line = before.indexOf("\r\nX=" + oldX.toLatin1() + "\r\n", section);
        ASSERT_GT(line, section);
        QByteArray expected = before;
        expected.replace(line + 4, oldX.size(), "250");
        EXPECT_EQ(test::readBytes(state.ThemeFile), expected);
        EXPECT_EQ(x->text(1), QStringLiteral("250"));
        EXPECT_EQ(state.TagX, QStringLiteral("250"));
        EXPECT_TRUE(state.ThemeChanged);
        EXPECT_EQ(host.calls, (QStringList { "EnableSave", "DrawScreen", "ShowHighlight" }));
        EXPECT_TRUE(host.highlights.last().startsWith(QStringLiteral("MainButtonSolo 250 ")));
        EXPECT_EQ(form.focusWidget(), listView1);
        // The real file is untouched until Save.
        EXPECT_EQ(test::readBytes(choice.ThemeFile), before);
    }

} // namespace
} // namespace mte
