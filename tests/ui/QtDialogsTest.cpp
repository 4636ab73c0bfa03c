// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/QtDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace mte {
namespace {

// Descriptions and patterns alternate between the bars. A description that already lists its
// patterns is not given them twice, commas and semicolons become spaces, and pairs are joined by
// two semicolons.
TEST(QtDialogs, GameFiltersBecomeQtFilters)
{
    EXPECT_EQ(
        qtFileFilter(QStringLiteral("Melodrex (Melx.exe)|Melx.exe")), QStringLiteral("Melodrex (Melx.exe)"));
    EXPECT_EQ(qtFileFilter(QStringLiteral(
                  "All supported image files (*.bmp,*.gif,*.jpg,*.png)|*.bmp;*.gif;*.jpg;*.png")),
        QStringLiteral("All supported image files (*.bmp *.gif *.jpg *.png)"));
    EXPECT_EQ(
        qtFileFilter(QStringLiteral("Images|*.png|All|*.*")), QStringLiteral("Images (*.png);;All (*.*)"));
}

// Enter answers a question that destroys with No; the other buttons of
// Qt's own boxes stay as they are.
TEST(QtDialogs, TheDefaultButtonIsTheOneAskedFor)
{
    QtDialogs dialogs;
    for (const Dialogs::Answer asked : { Dialogs::Answer::No, Dialogs::Answer::Ok }) {
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        // Queued beforehand because messageBox blocks until the box is answered; the timer fires
        // inside its event loop.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            defaultButton = box->standardButton(box->defaultButton());
            // No is clicked in both passes, so the answer is the same and only the recorded
            // default button differs.
            box->button(QMessageBox::No)->click();
        });
        EXPECT_EQ(dialogs.messageBox(QStringLiteral("Really delete this Key?"), QStringLiteral("Delete Key"),
                      Dialogs::Buttons::YesNo, Dialogs::Icon::Critical, asked),
            Dialogs::Answer::No);
        // Asked for Ok, which a Yes/No box lacks, the default must not be No.
        EXPECT_EQ(defaultButton == QMessageBox::No, asked == Dialogs::Answer::No);
    }
}

// A box opened from the tool window gives the focus back to it, though the
// dialogs belong to the main window.
TEST(QtDialogs, TheWindowTheAuthorWorkedInGetsTheFocusBack)
{
    QWidget main;
    QWidget tool;
    // Declared after its parent, so it is destroyed first and the parent does not delete it.
    QLineEdit field(&tool);
    main.show();
    tool.show();
    tool.activateWindow();
    // Only a field in the active window can hold the application's focus, so activation is awaited
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tool));
    field.setFocus();
    QtDialogs dialogs(&main);
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->button(QMessageBox::Ok)->click();
    });
    dialogs.messageBox(QStringLiteral("Key already exist!"), QStringLiteral("Error"), Dialogs::Buttons::Ok,
        Dialogs::Icon::Critical);
    // Activation arrives through the event loop, so it is awaited before the focus is compared.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&tool));
    EXPECT_EQ(QApplication::focusWidget(), &field);
}

} // namespace
} // namespace mte
