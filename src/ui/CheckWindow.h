// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CheckSnapshot.h"
#include "core/ThemeCheck.h"

#include <QList>
#include <QThread>
#include <QTimer>
#include <QWidget>

class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace mte {

struct EditorState;
class ThemeDocument;
class CheckWorker;

// "Check": what is broken in the open theme, skin and language, grouped by
// screen (errors first, then warnings, then notes), each finding with its
// severity, place and message, filtered by severity and check as config.ini
// keeps it. Return or a double click asks for the finding's screen, tag and
// key to be chosen; Escape closes the window. While it is shown it checks
// again once the edits settle (200 ms without a new step), on a thread of
// its own, from the bytes the document last wrote, so an edit costs what it
// costs without the window; "checking..." shows until the findings are in.
class CheckWindow : public QWidget {
    Q_OBJECT
public:
    CheckWindow(EditorState& state, ThemeDocument& document, QWidget* parent);
    ~CheckWindow() override;

    // Checks the open theme again at once (on the worker) and shows the findings.
    void refresh();
    // A check asked for or running, whose findings are not shown yet.
    bool isChecking() const { return settle_.isActive() || running_; }
    // Every finding of the last check, unfiltered, in the check's order.
    const QList<Finding>& findings() const { return findings_; }
    // Those the filter lets through, in the list's order.
    QList<Finding> shownFindings() const;
    QTreeWidget* list() const { return list_; }
    const CheckFilter& filter() const { return filter_; }
    void setFilter(const CheckFilter& filter);
    // Applies the sure fixes of the chosen findings, or of every finding of
    // the current one's check, as one step of the history. False when there
    // was nothing to fix or a fix failed (the status line says why).
    bool fixChosen();
    bool fixAllOfKind();

signals:
    void findingChosen(const Finding& finding);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startCheck();
    void takeFindings(quint64 generation, const QList<Finding>& findings);
    void showFindings();
    void showCounts();
    void chooseCurrent();
    void clearStatus();
    bool fix(const QList<Finding>& findings, const QString& step);
    QList<Finding> chosenFindings() const;
    void updateFixButtons();
    void showMenu(const QPoint& at);

    EditorState& state_;
    ThemeDocument& document_;
    QTreeWidget* list_;
    QLabel* counts_;
    QToolButton* severityButtons_[3];
    QToolButton* checksButton_;
    QMenu* checksMenu_;
    QPushButton* fixButton_;
    QPushButton* fixAllButton_;
    QList<Finding> findings_;
    CheckFilter filter_;
    QTimer settle_;
    QThread thread_;
    CheckWorker* worker_;
    quint64 generation_ = 0; // of the check asked for last
    bool running_ = false;
    bool again_ = false; // asked for while one runs
    bool checked_ = false; // findings of the open theme are shown
    QString statusText_; // what this window last put into the status line
};

} // namespace mte

Q_DECLARE_METATYPE(mte::Finding)
