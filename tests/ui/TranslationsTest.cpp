// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Translations.h"

#include "EndToEndSupport.h"
#include "ui/FindCommands.h"
#include "ui/FindWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QProcess>
#include <QTranslator>
#include <iostream>

namespace mte::test {
namespace {

// The main window made under a locale's translation; the suite's other tests
// stay English, so the translators go with the window.
class TranslatedEditor : public EditorFixture {
public:
    void SetUp() override { }
    void TearDown() override
    {
        EditorFixture::TearDown();
        qDeleteAll(qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly));
    }

    bool makeWindow(const QLocale& locale)
    {
        const bool translated = installTranslations(*qApp, locale);
        EditorFixture::SetUp();
        return translated;
    }

    QString tip(ToolButton button) const
    {
        return form->toolBar()
            ->getButtonValue(int(button), controls::McToolBar::ButtonField::ToolTip)
            .toString();
    }
};

struct LocaleCase {
    QLocale locale;
    bool translated;
    const char* gameLook;
    const char* gameLookTip;
    const char* findTitle;
    const char* qtCancel; // Qt's own button, from its translation
};

void PrintTo(const LocaleCase& c, std::ostream* out)
{
    *out << c.locale.name().toStdString();
}

class TranslationsTest : public TranslatedEditor, public ::testing::WithParamInterface<LocaleCase> { };

// The editor's own words change with the language; the toolbar's fixed
// words, which authors and scripts know, do not.
TEST_P(TranslationsTest, OwnWordsFollowTheLocaleAndFixedOnesStayEnglish)
{
    const LocaleCase& c = GetParam();
    EXPECT_EQ(makeWindow(c.locale), c.translated);
    EXPECT_EQ(form->action(ToolButton::GameLook)->text(), QString::fromUtf8(c.gameLook));
    EXPECT_TRUE(tip(ToolButton::GameLook).startsWith(QString::fromUtf8(c.gameLookTip)))
        << tip(ToolButton::GameLook).toStdString();
    for (const auto& [button, fixed] : { std::pair { ToolButton::Open, "Open (" },
             std::pair { ToolButton::Save, "Save (" }, std::pair { ToolButton::Check, "Check (" } })
        EXPECT_TRUE(tip(button).startsWith(QLatin1String(fixed))) << tip(button).toStdString();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Melodrex Theme Edit v.0.3a"));
    openDemo();
    form->findCommands()->findAction()->trigger();
    EXPECT_EQ(form->findCommands()->findWindow()->windowTitle(), QString::fromUtf8(c.findTitle));
    const QDialogButtonBox box(QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8(c.qtCancel));
}

INSTANTIATE_TEST_SUITE_P(Locales, TranslationsTest,
    ::testing::Values(LocaleCase { QLocale(QLocale::German, QLocale::Germany), true, "Spiel&ansicht",
                          "Spielansicht (", "Suchen", "Abbrechen" },
        LocaleCase { QLocale(QLocale::German, QLocale::Austria), true, "Spiel&ansicht", "Spielansicht (",
            "Suchen", "Abbrechen" },
        LocaleCase { QLocale(QLocale::English, QLocale::UnitedStates), false, "&Game look", "Game look (",
            "Find", "Cancel" },
        LocaleCase { QLocale::c(), false, "&Game look", "Game look (", "Find", "Cancel" },
        // A language without a translation stays wholly English.
        LocaleCase { QLocale(QLocale::French, QLocale::France), false, "&Game look", "Game look (", "Find",
            "Cancel" }));

using SystemLocaleProbe = TranslatedEditor;

// Run by the next test in a process of its own: what the system's locale,
// from the environment, makes of the editor's words.
TEST_F(SystemLocaleProbe, DISABLED_PrintsTheGameLookAction)
{
    makeWindow(QLocale::system());
    std::cout << "game look: " << form->action(ToolButton::GameLook)->text().toStdString() << "\n";
}

// The language comes from the environment as on the desktop: LANG alone, or
// LANGUAGE and LC_ALL over it.
TEST(Translations, TheSystemLocaleFromTheEnvironmentChoosesTheLanguage)
{
    struct Case {
        QStringList environment;
        const char* gameLook;
    };
    const Case cases[] = {
        { { "LANG=de_DE.UTF-8" }, "Spiel&ansicht" },
        { { "LANG=C.UTF-8" }, "&Game look" },
        { { "LANG=en_GB.UTF-8" }, "&Game look" },
        { { "LANG=en_US.UTF-8", "LC_ALL=de_DE.UTF-8" }, "Spiel&ansicht" },
        { { "LANG=de_DE.UTF-8", "LANGUAGE=en_US" }, "&Game look" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment.join(' ').toStdString());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : { "LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES" })
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("MTE_TEST_KEEP_LOCALE"), QStringLiteral("1"));
        for (const QString& setting : c.environment)
            environment.insert(setting.section('=', 0, 0), setting.section('=', 1));
        QProcess probe;
        probe.setProcessEnvironment(environment);
        probe.start(QCoreApplication::applicationFilePath(),
            { "--gtest_also_run_disabled_tests",
                "--gtest_filter=SystemLocaleProbe.DISABLED_PrintsTheGameLookAction" });
        ASSERT_TRUE(probe.waitForFinished(60000));
        const QString said = QString::fromUtf8(probe.readAllStandardOutput());
        EXPECT_EQ(probe.exitCode(), 0) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("game look: ") + QString::fromUtf8(c.gameLook)))
            << said.toStdString();
    }
}

} // namespace
} // namespace mte::test
