// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ThemeSearch.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <optional>

class QAction;
class QWidget;

namespace mte {

struct EditorState;
class FindWindow;
class ThemeDocument;

// Find (Ctrl+F), Find Next (F3) and Find Previous (Shift+F3) for the
// windows that take them, and the find window they work with, made at the
// first use. A chosen hit becomes the document's selection: its screen,
// tag and key.
class FindCommands : public QObject {
    Q_OBJECT
public:
    // window: the main window, parent of the find window, whose actions the
    // find window takes too.
    FindCommands(EditorState& state, ThemeDocument& document, QWidget* window);

    QList<QAction*> actions() const { return { findAction_, nextAction_, previousAction_ }; }
    QAction* findAction() const { return findAction_; }
    QAction* nextAction() const { return nextAction_; }
    QAction* previousAction() const { return previousAction_; }
    FindWindow* findWindow();

    // Sets the selection to the hit's screen, tag and key.
    void choose(SearchHit hit);

private:
    void step(bool forward);
    void onTagChanged();

    EditorState& state_;
    ThemeDocument& document_;
    QWidget* window_;
    QAction* findAction_;
    QAction* nextAction_;
    QAction* previousAction_;
    QPointer<FindWindow> findWindow_;
    // A hit whose screen was still being listed when it was chosen.
    std::optional<SearchHit> pending_;
};

} // namespace mte
