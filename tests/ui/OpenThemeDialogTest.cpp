#include "core/EditorState.h"
#include "support/TestFiles.h"
#include "ui/OpenThemeDialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace mte {
namespace {

    class OpenThemeDialogTest : public ::testing::Test {
    protected:
        void SetUp() override
        {
            game.write("Themes/Aurora.ini", "[Theme]\r\nName=Aurora Lights\r\nCreator=Quill\r\n");
            game.write("Themes/Bare.ini", "[Theme]\r\nName=Bare\r\n");
            game.write("Skins/Aurora/Day.ini", "[Skin]\r\nName=Daylight\r\nAutor=Ann\r\n");
            state.GameDirectory = game.path() + QLatin1Char('/');
            state.LanguagesDirectory = state.GameDirectory + QStringLiteral("Languages");
        }

        void Languages(const QStringList& names)
        {
            for (const QString& name : names)
                game.write("Languages/" + name + ".ini", "[Text]\r\n");
        }

        template <typename T>
        static T* Child(const OpenThemeDialog& dialog, const char* name)
        {
            T* child = dialog.findChild<T*>(QLatin1String(name));
            EXPECT_NE(child, nullptr) << name;
            return child;
        }
        static QString Label(const OpenThemeDialog& dialog, const char* name) { return Child<QLabel>(dialog, name)->text(); }
        static QPushButton* Open(const OpenThemeDialog& dialog) { return Child<QPushButton>(dialog, "Command1"); }

        static void ClickTheme(const OpenThemeDialog& dialog, const QString& theme)
        {
            auto* themes = Child<QListWidget>(dialog, "List1");
            QListWidgetItem* item = themes->findItems(theme, Qt::MatchExactly).value(0);
            ASSERT_NE(item, nullptr);
            QTest::mouseClick(themes->viewport(), Qt::LeftButton, {}, themes->visualItemRect(item).center());
        }

        test::TempDir game;
        EditorState state;
    };

    TEST_F(OpenThemeDialogTest, ShowsTheFirstThemeItsFirstSkinAndEnglish)
    {
        Languages({ "Deutsch", "English" });
        OpenThemeDialog dialog(state);
        ASSERT_EQ(dialog.ThemeCount(), 2);
        dialog.show();

        EXPECT_EQ(dialog.windowTitle(), "Open Theme [" + state.GameDirectory + "]");
        EXPECT_EQ(Label(dialog, "Label4"), QStringLiteral("Aurora Lights"));
        EXPECT_EQ(Label(dialog, "Label5"), QStringLiteral("Quill"));
        EXPECT_EQ(Label(dialog, "Label9"), QStringLiteral("Daylight"));
        EXPECT_EQ(Label(dialog, "Label10"), QStringLiteral("Ann"));
        EXPECT_EQ(Child<QComboBox>(dialog, "Combo1")->currentText(), QStringLiteral("English"));
        EXPECT_EQ(Open(dialog)->text(), QStringLiteral("&Open"));
        EXPECT_EQ(Child<QPushButton>(dialog, "Command2")->text(), QStringLiteral("&Cancel"));
        EXPECT_TRUE(Open(dialog)->isEnabled());

        // A theme without skins cannot be opened.
        ClickTheme(dialog, QStringLiteral("Bare"));
        EXPECT_FALSE(Open(dialog)->isEnabled());
        EXPECT_TRUE(Label(dialog, "Label9").isEmpty());
    }

    TEST_F(OpenThemeDialogTest, OnlyOpenChangesTheEditorState)
    {
        Languages({ "English" });
        // A theme is open already; the author clicks around and cancels.
        state.ThemeFile = QStringLiteral("/open/Theme.ini.tmp");
        state.SkinFile = QStringLiteral("/open/Skin.ini.tmp");
        state.SkinDirectory = QStringLiteral("/open/Skins");
        state.LanguageFile = QStringLiteral("/open/English.ini.tmp");
        state.ThemeLoaded = true;
        {
            OpenThemeDialog dialog(state);
            dialog.show();
            ClickTheme(dialog, QStringLiteral("Bare"));
            ClickTheme(dialog, QStringLiteral("Aurora"));
            QTest::mouseClick(Child<QPushButton>(dialog, "Command2"), Qt::LeftButton);
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
        }
        EXPECT_EQ(state.ThemeFile, QStringLiteral("/open/Theme.ini.tmp"));
        EXPECT_EQ(state.SkinFile, QStringLiteral("/open/Skin.ini.tmp"));
        EXPECT_EQ(state.SkinDirectory, QStringLiteral("/open/Skins"));
        EXPECT_EQ(state.LanguageFile, QStringLiteral("/open/English.ini.tmp"));

        OpenThemeDialog dialog(state);
        dialog.show();
        QTest::mouseClick(Open(dialog), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(state.ThemeFile, game.file("Themes/Aurora.ini.tmp"));
        EXPECT_EQ(state.SkinFile, game.file("Skins/Aurora/Day.ini.tmp"));
        EXPECT_EQ(state.SkinDirectory, game.file("Skins/Aurora"));
        EXPECT_EQ(state.LanguageFile, game.file("Languages/English.ini.tmp"));
        EXPECT_TRUE(QFile::exists(state.ThemeFile) && QFile::exists(state.SkinFile) && QFile::exists(state.LanguageFile));
    }

    TEST_F(OpenThemeDialogTest, FailedCopyKeepsTheDialogOpenAndTheStateUntouched)
    {
        Languages({ "English" });
        OpenThemeDialog dialog(state);
        dialog.show();
        QFile::remove(game.file("Languages/English.ini"));

        QTest::mouseClick(Open(dialog), Qt::LeftButton);

        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(state.ThemeLoaded);
        EXPECT_TRUE(state.ThemeFile.isEmpty());
        EXPECT_TRUE(state.StatusText.contains("] Error while saving temporary files [")) << state.StatusText.toStdString();
    }

    TEST_F(OpenThemeDialogTest, WithoutEnglishTheFirstLanguageAndWithoutAnyNoOpen)
    {
        Languages({ "Deutsch", "Polski" });
        {
            OpenThemeDialog dialog(state);
            dialog.show();
            EXPECT_EQ(Child<QComboBox>(dialog, "Combo1")->currentText(), QStringLiteral("Deutsch"));
            EXPECT_TRUE(Open(dialog)->isEnabled());
            EXPECT_FALSE(Child<QLabel>(dialog, "Label11")->isVisible());
        }
        QFile::remove(game.file("Languages/Deutsch.ini"));
        QFile::remove(game.file("Languages/Polski.ini"));
        OpenThemeDialog dialog(state);
        dialog.show();
        EXPECT_FALSE(Open(dialog)->isEnabled());
        EXPECT_TRUE(Child<QLabel>(dialog, "Label11")->isVisible());
        EXPECT_TRUE(Label(dialog, "Label11").startsWith(QStringLiteral("No language files found in ")));
        QTest::mouseClick(Open(dialog), Qt::LeftButton);
        EXPECT_FALSE(state.ThemeLoaded);
    }

} // namespace
} // namespace mte
