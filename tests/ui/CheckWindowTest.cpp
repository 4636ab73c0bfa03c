// The Check window on the real windows: what it lists, where a finding
// leads, and that it follows the history.
#include "ui/CheckWindow.h"

#include "EndToEndSupport.h"
#include "core/IniFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

namespace mte::test {
namespace {

using CheckWindowTest = EditorFixture;

QString line(const Finding& f)
{
    const QString where = f.line > 0 ? QStringLiteral("%1:%2").arg(f.file).arg(f.line) : f.file;
    return QStringLiteral("%1: %2: %3 [%4]").arg(where, severityName(f.severity), f.message, f.check);
}

TEST_F(CheckWindowTest, ItListsWhatTheCommandSaysAndADoubleClickLeadsToTheFinding)
{
    openDemo();
    QTest::keyClick(form.get(), Qt::Key_F7);
    CheckWindow* window = form->checkWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());

    const ProgramRun run = runProgram({ QStringLiteral("check"), QStringLiteral("--game"), game,
        QStringLiteral("--theme"), QStringLiteral("Aurora"), QStringLiteral("--skin"),
        QStringLiteral("Daylight"), QStringLiteral("--language"), QStringLiteral("English") });
    ASSERT_EQ(run.exitCode, 0) << run.errors().toStdString();
    QStringList listed;
    for (const Finding& f : window->findings())
        listed << line(f);
    EXPECT_EQ(listed, QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts));
    ASSERT_FALSE(listed.isEmpty());
    EXPECT_TRUE(state.status.text().contains(QStringLiteral("Check: 0 errors")))
        << state.status.text().toStdString();

    // The first finding with a screen, a tag and a key.
    QTreeWidgetItem* row = nullptr;
    Finding chosen;
    for (int g = 0; g < window->list()->topLevelItemCount() && !row; ++g) {
        QTreeWidgetItem* group = window->list()->topLevelItem(g);
        for (int i = 0; i < group->childCount() && !row; ++i) {
            const Finding f = group->child(i)->data(0, Qt::UserRole).value<Finding>();
            if (!f.screen.isEmpty() && !f.tag.isEmpty() && !f.key.isEmpty()) {
                row = group->child(i);
                chosen = f;
            }
        }
    }
    ASSERT_NE(row, nullptr);
    emit window->list()->itemDoubleClicked(row, 0);
    EXPECT_EQ(state.listing.screen(), chosen.screen);
    EXPECT_EQ(document.selection().tag().compare(chosen.tag, Qt::CaseInsensitive), 0);
    const QList<QTreeWidgetItem*> keys
        = tool().findChild<QTreeWidget*>(QStringLiteral("ListView1"))->selectedItems();
    ASSERT_EQ(keys.size(), 1);
    EXPECT_EQ(keys.first()->text(0).compare(chosen.key, Qt::CaseInsensitive), 0);
}

TEST_F(CheckWindowTest, EveryStepOfTheHistoryBringsItUpToDate)
{
    openDemo();
    form->showCheckWindow();
    CheckWindow* window = form->checkWindow();
    const auto unknownColours = [&] {
        return std::count_if(window->findings().cbegin(), window->findings().cend(),
            [](const Finding& f) { return f.check == QStringLiteral("unknown-colour"); });
    };
    EXPECT_EQ(unknownColours(), 0);
    ASSERT_TRUE(document.edit("Color of LoadingStaticSpinner", {}, [&](ThemeDocument::Recorder& change) {
        return change.set(ThemeDocument::Part::Theme, "LoadingStaticSpinner", "Color", "Nope").ok;
    }));
    QCoreApplication::processEvents(); // the list follows once the step is done
    EXPECT_EQ(unknownColours(), 1);
    EXPECT_TRUE(state.status.text().contains(QStringLiteral("Check: 1 errors")))
        << state.status.text().toStdString();
    form->undoAction()->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(unknownColours(), 0);
}

// A theme of hundreds of repeated sections: the first 100 copies are listed,
// then one row for the rest that leads nowhere; the status counts them all.
TEST_F(CheckWindowTest, ItListsTheFirstFindingsOfACheckAndOneRowForTheRest)
{
    openDemo();
    form->showCheckWindow();
    CheckWindow* window = form->checkWindow();
    static const QRegularExpression counts(QStringLiteral("Check: (\\d+) errors, (\\d+) warnings"));
    const QRegularExpressionMatch before = counts.match(state.status.text());
    ASSERT_TRUE(before.hasMatch()) << state.status.text().toStdString();

    QFile theme(state.files.theme()); // the working copy the window checks
    ASSERT_TRUE(theme.open(QIODevice::Append));
    for (int i = 0; i < 300; ++i)
        theme.write("[MainButtonSolo]\r\nX=1\r\n");
    theme.close();
    window->refresh();

    const QRegularExpressionMatch after = counts.match(state.status.text());
    ASSERT_TRUE(after.hasMatch()) << state.status.text().toStdString();
    EXPECT_EQ(after.captured(1), before.captured(1));
    EXPECT_EQ(after.captured(2).toInt(), before.captured(2).toInt() + 300);

    QList<QTreeWidgetItem*> copies;
    QTreeWidgetItem* rest = nullptr;
    for (int g = 0; g < window->list()->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = window->list()->topLevelItem(g);
        for (int i = 0; i < group->childCount(); ++i) {
            QTreeWidgetItem* row = group->child(i);
            if (row->text(0) != QStringLiteral("warning [duplicate-section]"))
                continue;
            if (row->data(0, Qt::UserRole).isValid())
                copies << row;
            else
                rest = row;
        }
    }
    EXPECT_EQ(copies.size(), 100);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->text(2), QStringLiteral("Themes/Aurora.ini"));
    EXPECT_EQ(rest->text(3), QStringLiteral("200 more"));

    QSignalSpy chosen(window, &CheckWindow::findingChosen);
    emit window->list()->itemDoubleClicked(rest, 0);
    EXPECT_EQ(chosen.count(), 0);
    emit window->list()->itemDoubleClicked(copies.first(), 0);
    EXPECT_EQ(chosen.count(), 1);
}

} // namespace
} // namespace mte::test
