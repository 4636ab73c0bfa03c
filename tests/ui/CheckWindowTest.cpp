// SPDX-License-Identifier: GPL-3.0-or-later
// The Check window on the real windows: what it lists, where a finding
// leads, its filters, and that it follows the history.
#include "ui/CheckWindow.h"

#include "EndToEndSupport.h"
#include "core/IniFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace mte::test {
namespace {

using CheckWindowTest = EditorFixture;

// Gives "file:line: severity: message [check]", or the file alone in front when the line is 0 or
// less. The first test compares these strings with the printed output of the check command, so the
// two formats have to change together.
QString line(const Finding& f)
{
    const QString where = f.line > 0 ? QStringLiteral("%1:%2").arg(f.file).arg(f.line) : f.file;
    return QStringLiteral("%1: %2: %3 [%4]").arg(where, severityName(f.severity), f.message, f.check);
}

// The check runs on its own thread once the edits settle; this lets it end.
void waitForCheck(const CheckWindow* window)
{
    // Short waits keep the event loop running, which a check on another thread needs to hand over
    // its findings. After 20 seconds the loop just ends, without a failure of its own, so a check
    // that hangs shows up in the expectations of the caller.
    QElapsedTimer waited;
    waited.start();
    while (window->isChecking() && waited.elapsed() < 20000)
        QTest::qWait(5);
    // Delivers what was still queued when isChecking() turned false, before the caller reads the
    // list or the status.
    QCoreApplication::processEvents();
}

// The tree has two levels: a top-level item for each group and its rows below. This returns the
// rows of all groups in the order shown, including a row that only counts the rest of a check.
QList<QTreeWidgetItem*> rows(const QTreeWidget* list)
{
    QList<QTreeWidgetItem*> all;
    for (int g = 0; g < list->topLevelItemCount(); ++g) {
        for (int i = 0; i < list->topLevelItem(g)->childCount(); ++i)
            all << list->topLevelItem(g)->child(i);
    }
    return all;
}

// A row that carries no finding gives a default-made Finding here, not an error. Code that has to
// tell the two apart asks isValid() on the same data first.
Finding findingOf(const QTreeWidgetItem* row)
{
    return row->data(0, Qt::UserRole).value<Finding>();
}

TEST_F(CheckWindowTest, ItListsWhatTheCommandSaysAndReturnLeadsToTheFinding)
{
    openDemo();
    QTest::keyClick(form.get(), Qt::Key_F7);
    CheckWindow* window = form->checkWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    waitForCheck(window);

    // Names the same theme, skin and language that openDemo() opens, so that the command and the
    // window check the same files.
    const ProgramRun run = runProgram({ QStringLiteral("check"), QStringLiteral("--game"), game,
        QStringLiteral("--theme"), QStringLiteral("Aurora"), QStringLiteral("--skin"),
        QStringLiteral("Daylight"), QStringLiteral("--language"), QStringLiteral("English") });
    ASSERT_EQ(run.exitCode, 0) << run.errors().toStdString();
    QStringList listed;
    for (const Finding& f : window->findings())
        listed << line(f);
    // Both sides are ordered lists, so the order has to agree as well as the text. Skipping empty
    // parts drops the piece after the last line break, and the next assertion keeps two empty
    // lists from passing as equal.
    EXPECT_EQ(listed, QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts));
    ASSERT_FALSE(listed.isEmpty());
    EXPECT_TRUE(state.status.text().contains(QStringLiteral("Check: 0 errors")))
        << state.status.text().toStdString();

    // The first finding with a screen, a tag and a key, chosen and Return pressed.
    QTreeWidgetItem* row = nullptr;
    // All three fields are needed because the test then follows the finding to its screen, its tag
    // and its key in turn.
    for (QTreeWidgetItem* candidate : rows(window->list())) {
        const Finding f = findingOf(candidate);
        if (!f.screen.isEmpty() && !f.tag.isEmpty() && !f.key.isEmpty()) {
            row = candidate;
            break;
        }
    }
    ASSERT_NE(row, nullptr);
    const Finding chosen = findingOf(row);
    window->list()->setCurrentItem(row);
    QTest::keyClick(window->list(), Qt::Key_Return);
    EXPECT_EQ(state.listing.screen(), chosen.screen);
    EXPECT_EQ(document.selection().tag().compare(chosen.tag, Qt::CaseInsensitive), 0);
    const QList<QTreeWidgetItem*> keys
        = tool().findChild<QTreeWidget*>(QStringLiteral("ListView1"))->selectedItems();
    ASSERT_EQ(keys.size(), 1);
    EXPECT_EQ(keys.first()->text(0).compare(chosen.key, Qt::CaseInsensitive), 0);

    // Escape closes the window; Close leaves no count of the theme's findings.
    QTest::keyClick(window->list(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    // Shown and checked once more so that the status holds a count to lose. Without the assertion
    // on it, the expectation after closeTheme() could pass on a status that never had one.
    form->showCheckWindow();
    waitForCheck(window);
    ASSERT_TRUE(state.status.text().contains(QStringLiteral("Check: "))) << state.status.text().toStdString();
    ASSERT_TRUE(form->closeTheme());
    EXPECT_FALSE(state.status.text().contains(QStringLiteral("Check: ")))
        << state.status.text().toStdString();
}

TEST_F(CheckWindowTest, EveryStepOfTheHistoryBringsItUpToDateOnceTheEditsSettle)
{
    openDemo();
    form->showCheckWindow();
    CheckWindow* window = form->checkWindow();
    waitForCheck(window);
    const auto unknownColours = [&] {
        return std::count_if(window->findings().cbegin(), window->findings().cend(),
            [](const Finding& f) { return f.check == QStringLiteral("unknown-colour"); });
    };
    EXPECT_EQ(unknownColours(), 0);
    // The edit goes straight to the document and not through the tool window, so the Check window
    // has to learn of it from the document. No colour is called "Nope", which makes exactly one
    // unknown-colour finding.
    ASSERT_TRUE(document.edit("Color of LoadingStaticSpinner", {}, [&](ThemeDocument::Recorder& change) {
        return change.set(ThemeDocument::Part::Theme, "LoadingStaticSpinner", "Color", "Nope").ok;
    }));
    QCoreApplication::processEvents();
    // Not checked within the edit: the window says so until the findings are in.
    EXPECT_TRUE(window->isChecking());
    EXPECT_EQ(
        window->findChild<QLabel*>(QStringLiteral("checkCounts"))->text(), QStringLiteral("checking..."));
    waitForCheck(window);
    EXPECT_EQ(unknownColours(), 1);
    EXPECT_TRUE(state.status.text().contains(QStringLiteral("Check: 1 errors")))
        << state.status.text().toStdString();
    // Undo is a step of the history too, so it has to start a check just as the edit did.
    form->undoAction()->trigger();
    waitForCheck(window);
    EXPECT_EQ(unknownColours(), 0);
}

// Errors first, then warnings, then notes, grouped by screen; the severity
// buttons and the check chooser filter, and the filter is kept in config.ini.
TEST_F(CheckWindowTest, ItListsTheWorstFirstAndFiltersAsTheSettingsKeepIt)
{
    openDemo();
    ASSERT_TRUE(document.edit("faults", {}, [&](ThemeDocument::Recorder& change) {
        return change.set(ThemeDocument::Part::Theme, "LoadingStaticSpinner", "Color", "Nope").ok
            && change.set(ThemeDocument::Part::Theme, "MainStatic1", "Visible", "2").ok;
    }));
    form->showCheckWindow();
    CheckWindow* window = form->checkWindow();
    waitForCheck(window);

    // Rows without a finding are left out, since the default Finding read from them would add a
    // severity that no listed finding has.
    const auto severities = [&] {
        QList<int> listed;
        for (QTreeWidgetItem* row : rows(window->list())) {
            if (row->data(0, Qt::UserRole).isValid())
                listed << int(findingOf(row).severity);
        }
        return listed;
    };
    QList<int> listed = severities();
    ASSERT_FALSE(listed.isEmpty());
    EXPECT_EQ(listed.first(), int(Severity::Error));
    EXPECT_TRUE(listed.contains(int(Severity::Note)));
    // Within each screen the worst come first (a row counting the rest of a
    // check has no finding of its own).
    for (int g = 0; g < window->list()->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = window->list()->topLevelItem(g);
        // A higher number is a milder severity, and no row may be lower than the one before it.
        // Error, Warning, Warning, Note passes, while Warning followed by Error fails. The start
        // value is set again for each group because the order holds only within a screen.
        int worst = int(Severity::Error);
        for (int i = 0; i < group->childCount(); ++i) {
            if (!group->child(i)->data(0, Qt::UserRole).isValid())
                continue;
            const int severity = int(findingOf(group->child(i)).severity);
            EXPECT_LE(worst, severity) << group->text(0).toStdString() << " " << i;
            worst = severity;
        }
    }

    window->findChild<QToolButton*>(QStringLiteral("severityWarnings"))->click();
    listed = severities();
    EXPECT_FALSE(listed.contains(int(Severity::Note)));
    EXPECT_TRUE(listed.contains(int(Severity::Warning)));

    QMenu* checks = window->findChild<QToolButton*>(QStringLiteral("checkChooser"))->menu();
    // The text of each action is the name of a check, and triggering it takes that check out. If
    // no action had the name, nothing would be triggered and the expectation on the ignore list
    // below would fail.
    for (QAction* action : checks->actions()) {
        if (action->text() == QStringLiteral("texture-type"))
            action->trigger(); // left out
    }
    for (QTreeWidgetItem* row : rows(window->list()))
        EXPECT_NE(findingOf(row).check, QStringLiteral("texture-type"));
    const CheckFilter chosen = window->filter();
    EXPECT_EQ(chosen.worst, Severity::Warning);
    EXPECT_EQ(chosen.ignore, QStringList { QStringLiteral("texture-type") });
    // The filter is stored as words, not as enum numbers or menu positions, so the spelling of
    // severities and checks is part of the format of config.ini.
    EXPECT_EQ(readIni("Check", "Severity", QString(), state.game.configFile()), QStringLiteral("warning"));
    EXPECT_EQ(readIni("Check", "Ignore", QString(), state.game.configFile()), QStringLiteral("texture-type"));

    // A window made afresh (the next start) shows the same.
    CheckWindow again(state, document, nullptr);
    EXPECT_EQ(again.filter(), chosen);
    EXPECT_TRUE(again.findChild<QToolButton*>(QStringLiteral("severityWarnings"))->isChecked());
}

// "Fix all of this kind" mends every texture-case finding as one step of the
// history, which undoes to the very bytes; "Fix" mends the chosen one.
TEST_F(CheckWindowTest, FixesAreStepsOfTheHistory)
{
    openDemo();
    form->showCheckWindow();
    CheckWindow* window = form->checkWindow();
    waitForCheck(window);
    const QByteArray skinBefore = readBytes(state.files.skin());
    const QByteArray themeBefore = readBytes(state.files.theme());
    const auto count = [&](const char* check) {
        return std::count_if(window->findings().cbegin(), window->findings().cend(),
            [&](const Finding& f) { return f.check == QLatin1String(check); });
    };
    // The later counts rest on these seven: 0 after all are fixed, 7 again after the undo and 6
    // after a single fix.
    ASSERT_EQ(count("texture-case"), 7);

    // The fix buttons act on the current row, so one has to be chosen before a click. False means
    // that the check has no row, which lets the caller stop there.
    const auto choose = [&](const char* check) {
        for (QTreeWidgetItem* row : rows(window->list())) {
            if (findingOf(row).check == QLatin1String(check) && row->data(0, Qt::UserRole).isValid()) {
                window->list()->setCurrentItem(row);
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(choose("texture-case"));
    auto* fixAll = window->findChild<QPushButton*>(QStringLiteral("fixAllButton"));
    ASSERT_TRUE(fixAll->isEnabled());
    // Seven findings are mended by one click, and the count may still grow by one only, so that a
    // single undo takes all of them back.
    const int steps = document.history().count();
    fixAll->click();
    EXPECT_EQ(document.history().count(), steps + 1);
    EXPECT_TRUE(document.isModified());
    EXPECT_FALSE(fixAll->isEnabled()); // the findings are being checked again
    waitForCheck(window);
    EXPECT_EQ(count("texture-case"), 0);
    // The texture names at fault stand in the skin file, so the fix changes that working copy and
    // leaves the one of the theme as it was.
    EXPECT_EQ(readBytes(state.files.theme()), themeBefore);
    EXPECT_NE(readBytes(state.files.skin()), skinBefore);

    form->undoAction()->trigger();
    EXPECT_EQ(readBytes(state.files.skin()), skinBefore);
    EXPECT_FALSE(document.isModified());
    waitForCheck(window);
    EXPECT_EQ(count("texture-case"), 7);

    // One of them, chosen, by "Fix".
    ASSERT_TRUE(choose("texture-case"));
    window->findChild<QPushButton*>(QStringLiteral("fixButton"))->click();
    waitForCheck(window);
    EXPECT_EQ(count("texture-case"), 6);
    // The count is steps + 1 again and not steps + 2: once a new step is recorded, the undone step
    // of "Fix all" no longer counts.
    EXPECT_EQ(document.history().count(), steps + 1);
}

// A theme of hundreds of repeated sections: the first 100 copies are listed,
// then one row for the rest that leads nowhere; the status counts them all.
TEST_F(CheckWindowTest, ItListsTheFirstFindingsOfACheckAndOneRowForTheRest)
{
    openDemo();
    form->showCheckWindow();
    CheckWindow* window = form->checkWindow();
    waitForCheck(window);
    static const QRegularExpression counts(QStringLiteral("Check: (\\d+) errors, (\\d+) warnings"));
    const QRegularExpressionMatch before = counts.match(state.status.text());
    ASSERT_TRUE(before.hasMatch()) << state.status.text().toStdString();
    // The theme is closed before its file is changed on disk, so that openDemo() below reads the
    // added sections afresh.
    ASSERT_TRUE(form->closeTheme());

    QFile theme(game + "Themes/Aurora.ini");
    ASSERT_TRUE(theme.open(QIODevice::Append));
    // The theme has this section already, so each of the 300 copies is a repeat and adds one
    // warning. Were it missing, the first copy would be no repeat and the warnings would grow by
    // 299.
    for (int i = 0; i < 300; ++i)
        theme.write("[MainButtonSolo]\r\nX=1\r\n");
    theme.close();
    openDemo();
    form->showCheckWindow();
    waitForCheck(window);

    const QRegularExpressionMatch after = counts.match(state.status.text());
    ASSERT_TRUE(after.hasMatch()) << state.status.text().toStdString();
    EXPECT_EQ(after.captured(1), before.captured(1));
    EXPECT_EQ(after.captured(2).toInt(), before.captured(2).toInt() + 300);

    QList<QTreeWidgetItem*> copies;
    QTreeWidgetItem* rest = nullptr;
    // The first column holds the severity and the check, for rows with a finding as well as for
    // the row of the rest. Only the data behind the row tells them apart.
    for (QTreeWidgetItem* row : rows(window->list())) {
        if (row->text(0) != QStringLiteral("warning [duplicate-section]"))
            continue;
        if (row->data(0, Qt::UserRole).isValid())
            copies << row;
        else
            rest = row;
    }
    // The 100 rows and the "200 more" of the last row make up the 300 added copies, which is also
    // what the status counted.
    EXPECT_EQ(copies.size(), 100);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->text(2), QStringLiteral("Themes/Aurora.ini"));
    EXPECT_EQ(rest->text(3), QStringLiteral("200 more"));

    QSignalSpy chosen(window, &CheckWindow::findingChosen);
    // The signal is emitted directly, which spares the test from finding the row's place on
    // screen. The spy adds up, so 0 here and 1 after the next emit shows that only the row with a
    // finding leads anywhere.
    emit window->list()->itemDoubleClicked(rest, 0);
    EXPECT_EQ(chosen.count(), 0);
    emit window->list()->itemDoubleClicked(copies.first(), 0);
    EXPECT_EQ(chosen.count(), 1);
}

} // namespace
} // namespace mte::test
