// SPDX-License-Identifier: GPL-3.0-or-later
// Find on the real windows: what it lists, where a hit leads, stepping
// with F3 and Shift+F3, and hits that follow the history.
#include "ui/FindWindow.h"

#include "EndToEndSupport.h"
#include "core/ThemeSearch.h"
#include "ui/FindCommands.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTreeView>

namespace mte::test {
namespace {

class FindWindowTest : public EditorFixture {
protected:
    FindWindow& find() const { return *form->findCommands()->findWindow(); }

    // The author types text into the find window and the search ends.
    void typeAndWait(const QString& text)
    {
        find().field()->clear();
        QTest::keyClicks(find().field(), text);
        find().waitForSearch();
    }

    QString chosenKey() const
    {
        const QList<QTreeWidgetItem*> rows = toolChild<QTreeWidget>("ListView1")->selectedItems();
        return rows.size() == 1 ? rows.first()->text(0).trimmed() : QString();
    }

    // Where the selection and the tool window are: "screen|tag|key".
    std::string chosen() const
    {
        return QStringLiteral("%1|%2|%3")
            .arg(state.listing.screen(), document.selection().tag(), chosenKey())
            .toStdString();
    }

    static std::string placeOf(const SearchHit& hit)
    {
        return QStringLiteral("%1|%2|%3").arg(hit.screen, hit.tag, hit.key).toStdString();
    }
};

TEST_F(FindWindowTest, CtrlFListsTheHitsAndChoosingOneLeadsToItsScreenTagAndKey)
{
    EXPECT_FALSE(form->findCommands()->findAction()->isEnabled()) << "no theme, nothing to find";
    openDemo();
    QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(find().isVisible());
    // Whole on the screen, over the main window.
    EXPECT_TRUE(find().screen()->availableGeometry().contains(find().geometry()))
        << find().geometry().x() << "," << find().geometry().y();
    typeAndWait("logo");

    // The same hits as the search of the working copies, the skin's last.
    const QList<SearchHit> expected
        = searchTheme(searchSources(state.files.theme(), state.files.skin()), QStringLiteral("logo"));
    EXPECT_EQ(find().hits(), expected);
    ASSERT_EQ(find().list()->model()->rowCount(), expected.size());
    ASSERT_GE(expected.size(), 3);
    EXPECT_EQ(find().list()->model()->index(0, 0).data().toString(), "Loading Screen");
    EXPECT_EQ(find().list()->model()->index(int(expected.size()) - 1, 0).data().toString(), "(skin)");

    // A click, Enter on a row, and Enter in the field each choose a hit.
    const QList<int> rows = { 3, 0 };
    for (const int row : rows) {
        const QModelIndex index = find().list()->model()->index(row, 0);
        emit find().list()->clicked(index);
        EXPECT_EQ(chosen(), placeOf(expected.at(row))) << row;
        EXPECT_EQ(find().currentHit(), row);
    }
    emit find().list()->activated(find().list()->model()->index(1, 0));
    EXPECT_EQ(chosen(), placeOf(expected.at(1)));
    QTest::keyClick(find().field(), Qt::Key_Return);
    EXPECT_EQ(chosen(), placeOf(expected.at(2)));
    EXPECT_EQ(find().summary()->text(), QStringLiteral("3 of %1").arg(expected.size()));
}

TEST_F(FindWindowTest, F3AndShiftF3StepRoundTheHitsInEitherWindow)
{
    openDemo();
    form->findCommands()->findAction()->trigger();
    typeAndWait("StaticBox"); // on three screens, not in the skin
    const QList<SearchHit>& hits = find().hits();
    ASSERT_GE(hits.size(), 4);
    ASSERT_NE(hits.first().screen, hits.last().screen);
    const qsizetype last = hits.size() - 1;

    const struct {
        QWidget* window;
        Qt::KeyboardModifiers modifiers;
        qsizetype expected;
    } presses[] = {
        { form.get(), Qt::NoModifier, 0 }, { form.get(), Qt::NoModifier, 1 },
        { form->toolWindow(), Qt::NoModifier, 2 }, { &find(), Qt::ShiftModifier, 1 },
        { form.get(), Qt::ShiftModifier, 0 }, { form.get(), Qt::ShiftModifier, last }, // round to the last
        { form->toolWindow(), Qt::NoModifier, 0 }, // and back to the first
    };
    for (const auto& press : presses) {
        QTest::keyClick(press.window, Qt::Key_F3, press.modifiers);
        EXPECT_EQ(find().currentHit(), press.expected) << press.window->objectName().toStdString();
        EXPECT_EQ(chosen(), placeOf(hits.at(press.expected)));
    }
    EXPECT_TRUE(state.status.text().contains("on from the first")) << state.status.text().toStdString();

    // Hidden, the window keeps its hits for F3.
    find().hide();
    QTest::keyClick(form.get(), Qt::Key_F3);
    EXPECT_EQ(find().currentHit(), 1);
    EXPECT_FALSE(find().isVisible());
}

TEST_F(FindWindowTest, TheHitsFollowEveryStepOfTheHistory)
{
    openDemo();
    form->findCommands()->findAction()->trigger();
    typeAndWait("findme");
    EXPECT_TRUE(find().hits().isEmpty());
    EXPECT_EQ(find().summary()->text(), "Not found");
    QTest::keyClick(find().field(), Qt::Key_Return);
    EXPECT_TRUE(state.status.text().contains("\"findme\" is not in the theme"))
        << state.status.text().toStdString();

    find().hide(); // followed while hidden too
    ASSERT_TRUE(document.edit("Note of MainButtonSolo", {}, [&](ThemeDocument::Recorder& change) {
        return change.set(ThemeDocument::Part::Theme, "MainButtonSolo", "Note", "FindMe").ok;
    }));
    const auto shown = [&] {
        QCoreApplication::processEvents(); // the search starts once the step is done
        find().waitForSearch();
        QStringList rows;
        for (const SearchHit& hit : find().hits())
            rows << QStringLiteral("%1|%2|%3=%4").arg(hit.screen, hit.tag, hit.key, hit.value);
        return rows.join(' ').toStdString();
    };
    EXPECT_EQ(shown(), "Main Screen|MainButtonSolo|Note=FindMe");
    form->undoAction()->trigger();
    EXPECT_EQ(shown(), "");
    form->redoAction()->trigger();
    EXPECT_EQ(shown(), "Main Screen|MainButtonSolo|Note=FindMe");
    form->undoAction()->trigger(); // nothing to ask at Close

    // Closing the theme forgets them, and Find waits for a theme.
    ASSERT_TRUE(form->closeTheme());
    EXPECT_TRUE(find().hits().isEmpty());
    EXPECT_FALSE(form->findCommands()->nextAction()->isEnabled());
}

// A hit chosen while the tool window is still busy with another screen (a
// choice from inside its listing) is chosen once that screen is listed.
TEST_F(FindWindowTest, AHitChosenWhileAScreenIsListedIsChosenOnceItsScreenIs)
{
    openDemo();
    form->findCommands()->findAction()->trigger();
    typeAndWait("SingBar");
    const auto tex = std::find_if(find().hits().cbegin(), find().hits().cend(),
        [](const SearchHit& h) { return h.screen == "Sing Screen (3 Player)" && h.key == "Tex"; });
    ASSERT_NE(tex, find().hits().cend());
    const SearchHit hit = *tex;

    bool once = true;
    const QMetaObject::Connection during
        = QObject::connect(&document.selection(), &Selection::tagChanged, form.get(), [&] {
              if (std::exchange(once, false))
                  form->findCommands()->choose(hit);
          });
    chooseScreen("Main Screen");
    QObject::disconnect(during);
    QCoreApplication::processEvents();
    EXPECT_EQ(chosen(), placeOf(hit));
}

TEST_F(FindWindowTest, AHitInTheSkinSaysWhereItIsAndLeavesTheChoice)
{
    openDemo();
    form->findCommands()->findAction()->trigger();
    typeAndWait("[deco]ribbon");
    ASSERT_EQ(find().hits().size(), 1);
    const std::string before = chosen();
    emit find().list()->clicked(find().list()->model()->index(0, 0));
    EXPECT_EQ(chosen(), before);
    EXPECT_TRUE(
        state.status.text().contains("Ribbon=[deco]ribbon.jpg is in the skin's section [Textures], line 30"))
        << state.status.text().toStdString();
}

} // namespace
} // namespace mte::test
