// SPDX-License-Identifier: GPL-3.0-or-later
#include "FindCommands.h"

#include "FindWindow.h"
#include "core/EditorState.h"
#include "core/StatusLine.h"
#include "core/ThemeDocument.h"

#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QWidget>
#include <utility>

namespace mte {

FindCommands::FindCommands(EditorState& state, ThemeDocument& document, QWidget* window)
    : QObject(window)
    , state_(state)
    , document_(document)
    , window_(window)
    , findAction_(new QAction(tr("&Find..."), this))
    , nextAction_(new QAction(tr("Find &Next"), this))
    , previousAction_(new QAction(tr("Find &Previous"), this))
{
    findAction_->setObjectName(QStringLiteral("findAction"));
    nextAction_->setObjectName(QStringLiteral("findNextAction"));
    previousAction_->setObjectName(QStringLiteral("findPreviousAction"));
    // Not the platform's other keys for these: Ctrl+G is the game look.
    findAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    nextAction_->setShortcut(QKeySequence(Qt::Key_F3));
    previousAction_->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    for (QAction* command : actions()) {
        command->setShortcutContext(Qt::WindowShortcut);
        command->setEnabled(document_.isOpen());
    }
    connect(findAction_, &QAction::triggered, this, [this] { findWindow()->showForTyping(); });
    connect(nextAction_, &QAction::triggered, this, [this] { step(true); });
    connect(previousAction_, &QAction::triggered, this, [this] { step(false); });
    for (const auto signal : { &ThemeDocument::opened, &ThemeDocument::closed }) {
        connect(&document_, signal, this, [this] {
            pending_.reset();
            for (QAction* command : actions())
                command->setEnabled(document_.isOpen());
        });
    }
    // After the emission that chose the listed screen's first tag is done.
    connect(&document_.selection(), &Selection::tagChanged, this, &FindCommands::onTagChanged,
        Qt::QueuedConnection);
    // Another screen chosen meanwhile: the hit waits no longer.
    connect(&document_.selection(), &Selection::screenChanged, this, [this](const QString& screen) {
        if (pending_ && screen != pending_->screen)
            pending_.reset();
    });
}

FindWindow* FindCommands::findWindow()
{
    if (!findWindow_) {
        findWindow_ = new FindWindow(state_, document_, window_);
        findWindow_->addActions(window_->actions());
        connect(findWindow_, &FindWindow::hitChosen, this, &FindCommands::choose);
    }
    return findWindow_;
}

void FindCommands::step(bool forward)
{
    if (!document_.isOpen())
        return;
    FindWindow* window = findWindow();
    // Nothing to step through yet: the window, to type what to find.
    if (window->field()->text().isEmpty()) {
        window->showForTyping();
        return;
    }
    window->step(forward);
}

// By value: setting the screen draws it, and meanwhile the hits may change.
void FindCommands::choose(SearchHit hit)
{
    pending_.reset();
    if (hit.file == SearchHit::File::Skin) {
        // No screen shows a skin's line; the texture panel of a tag lists the textures.
        showStatus(state_,
            tr("%1=%2 is in the skin's section [%3], line %4, which no screen shows")
                .arg(hit.key, hit.value, hit.tag)
                .arg(hit.line));
        return;
    }
    Selection& selection = document_.selection();
    selection.setScreen(hit.screen);
    selection.setTag(hit.tag);
    if (!selection.isTag(hit.tag)) {
        // The screen is listed once the one being drawn is done, or is being
        // listed and lists the tag later: the hit waits for the next choice.
        pending_ = hit;
        return;
    }
    if (!hit.key.isEmpty())
        selection.setKey(hit.key);
}

void FindCommands::onTagChanged()
{
    if (!pending_ || state_.listing.screen() != pending_->screen)
        return;
    SearchHit hit = *pending_;
    pending_.reset();
    choose(std::move(hit));
}

} // namespace mte
