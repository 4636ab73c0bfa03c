// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ThemeSearch.h"

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QThread;
class QTreeView;

namespace mte {

struct EditorState;
class ThemeDocument;
class FindHitModel;

// "Find": a text looked for in the open theme's tags, keys and values on
// all 32 screens and in the skin (searchTheme), its hits listed with their
// screen, tag, key and value. A click or Enter on a hit, Enter in the
// field and stepping (next, previous) choose it. The search runs on a
// thread of its own while the author types on; it runs again after every
// step of the history, so the hits stay true, also while the window is
// hidden (stepping still goes through them then).
class FindWindow : public QWidget {
    Q_OBJECT
public:
    FindWindow(EditorState& state, ThemeDocument& document, QWidget* parent);
    ~FindWindow() override;

    // Shown in front, the field focused with its text chosen.
    void showForTyping();
    // Chooses the next (forward) or previous hit, from the last one
    // chosen, round at the ends; false when there is none.
    bool step(bool forward);

    // Searches the field's text at once, then waitForSearch makes sure the
    // hits of the last search are shown.
    void search();
    void waitForSearch();
    bool searching() const;

    const QList<SearchHit>& hits() const { return hits_; }
    // The hit chosen last, -1 for none.
    int currentHit() const { return current_; }
    QLineEdit* field() const { return field_; }
    QTreeView* list() const { return list_; }
    QLabel* summary() const { return summary_; }

signals:
    void hitChosen(const SearchHit& hit);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Run;
    void cancel();
    void showHits(std::shared_ptr<Run> run);
    void choose(int index);
    void showSummary();
    void clearHits();

    EditorState& state_;
    ThemeDocument& document_;
    QLineEdit* field_;
    QTreeView* list_;
    QLabel* summary_;
    FindHitModel* model_;
    QTimer pending_;
    bool placed_ = false; // the first show puts it over the main window, on the screen
    QList<SearchHit> hits_;
    QString searched_; // the text the hits are of
    int current_ = -1;
    int resumeAt_ = 0; // where stepping goes on when no hit is chosen
    QString error_;
    std::shared_ptr<Run> run_;
    QPointer<QThread> thread_;
};

} // namespace mte

Q_DECLARE_METATYPE(mte::SearchHit)
