#pragma once

#include "core/ThemeCheck.h"

#include <QList>
#include <QTimer>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

namespace mte {

struct EditorState;
class ThemeDocument;

// "Check": what is broken in the open theme, skin and language, grouped by
// screen, each finding with its severity, place and message. A double click
// asks for its screen, tag and key to be chosen. Brought up to date after
// every step of the history while it is shown.
class CheckWindow : public QWidget {
    Q_OBJECT
public:
    CheckWindow(EditorState& state, ThemeDocument& document, QWidget* parent);

    // Checks the open theme again and shows the findings.
    void refresh();
    const QList<Finding>& findings() const { return findings_; }
    QTreeWidget* list() const { return list_; }

signals:
    void findingChosen(const Finding& finding);

protected:
    void showEvent(QShowEvent* event) override;

private:
    EditorState& state_;
    ThemeDocument& document_;
    QTreeWidget* list_;
    QList<Finding> findings_;
    QTimer pending_;
};

} // namespace mte

Q_DECLARE_METATYPE(mte::Finding)
