// SPDX-License-Identifier: GPL-3.0-or-later
#include "FindWindow.h"

#include "core/EditorState.h"
#include "core/StatusLine.h"
#include "core/ThemeDocument.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QThread>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <utility>

namespace mte {

// The hits as rows; a model, so that a search with many thousand hits is
// shown at once.
class FindHitModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The model reads the window's own list through this pointer and keeps no copy. A change to
    // that list therefore needs another call, even with the same pointer: the reset makes the view
    // count and read the rows again.
    void setHits(const QList<SearchHit>* hits)
    {
        beginResetModel();
        hits_ = hits;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override
    {
        // A valid parent is itself a row, and rows have no children, so the tree view shows a flat
        // table.
        return parent.isValid() || !hits_ ? 0 : int(hits_->size());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 4; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!hits_ || !index.isValid() || index.row() >= hits_->size())
            return {};
        const SearchHit& hit = hits_->at(index.row());
        const bool skin = hit.file == SearchHit::File::Skin;
        if (role == Qt::ToolTipRole) {
            const QString where
                = skin ? FindWindow::tr("line %1 of the skin") : FindWindow::tr("line %1 of the theme");
            const QString text = data(index, Qt::DisplayRole).toString();
            return text.isEmpty() ? where.arg(hit.line) : text + QLatin1Char('\n') + where.arg(hit.line);
        }
        if (role != Qt::DisplayRole)
            return {};
        switch (index.column()) {
        case 0:
            return skin ? FindWindow::tr("(skin)") : hit.screen;
        case 1:
            return hit.tag;
        case 2:
            return hit.key;
        default:
            return hit.value;
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        switch (section) {
        case 0:
            return FindWindow::tr("Screen");
        case 1:
            return FindWindow::tr("Tag");
        case 2:
            return FindWindow::tr("Key");
        default:
            return FindWindow::tr("Value");
        }
    }

private:
    const QList<SearchHit>* hits_ = nullptr;
};

// One search: what the thread found, and whether to stop.
struct FindWindow::Run {
    QString text;
    // Written by the search thread alone; the window reads it only after that thread has finished.
    QList<SearchHit> hits;
    // Atomic because the window's thread sets it while the search thread reads it.
    std::atomic<bool> stop { false };
};

FindWindow::FindWindow(EditorState& state, ThemeDocument& document, QWidget* parent)
    : QWidget(parent, Qt::Tool)
    , state_(state)
    , document_(document)
    , field_(new QLineEdit(this))
    , list_(new QTreeView(this))
    , summary_(new QLabel(this))
    , model_(new FindHitModel(this))
{
    setObjectName(QStringLiteral("findWindow"));
    setWindowTitle(tr("Find"));
    field_->setObjectName(QStringLiteral("findField"));
    field_->setPlaceholderText(tr("Tag, key or value, on every screen and in the skin"));
    field_->setClearButtonEnabled(true);
    list_->setObjectName(QStringLiteral("findResults"));
    list_->setModel(model_);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setAllColumnsShowFocus(true);
    list_->header()->setStretchLastSection(true);
    summary_->setObjectName(QStringLiteral("findSummary"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(field_);
    layout->addWidget(list_, 1);
    layout->addWidget(summary_);
    setTabOrder(field_, list_);
    resize(560, 320);
    const int columnWidths[] = { 150, 170, 90 };
    for (int column = 0; column < 3; ++column)
        list_->setColumnWidth(column, columnWidths[column]);

    // One search for a burst of typing or of history steps.
    pending_.setSingleShot(true);
    // Zero fires on the next pass of the event loop. Starting a running timer only restarts it, so
    // several changes made before that pass lead to one search.
    pending_.setInterval(0);
    connect(&pending_, &QTimer::timeout, this, &FindWindow::search);
    connect(field_, &QLineEdit::textChanged, &pending_, qOverload<>(&QTimer::start));
    connect(field_, &QLineEdit::returnPressed, this, [this] { step(true); });
    connect(&document_, &ThemeDocument::changed, this, [this](const ThemeDocument::Change& change) {
        if (change.touches(ThemeDocument::Part::Theme) || change.touches(ThemeDocument::Part::Skin))
            pending_.start();
    });
    connect(&document_, &ThemeDocument::opened, &pending_, qOverload<>(&QTimer::start));
    connect(&document_, &ThemeDocument::closed, this, [this] {
        // Cancelling comes first: otherwise a search still running could fill the emptied list
        // again, and the summary would go on saying "Searching...".
        cancel();
        clearHits();
    });
    connect(list_, &QTreeView::clicked, this, [this](const QModelIndex& index) { choose(index.row()); });
    connect(list_, &QTreeView::activated, this, [this](const QModelIndex& index) { choose(index.row()); });
    showSummary();
}

FindWindow::~FindWindow()
{
    // This forgets the newest thread without waiting. The loop below finds it again as a child of
    // the window, along with earlier cancelled ones that are still ending.
    cancel();
    // Every search asked to stop ends before its thread is deleted.
    for (QThread* thread : findChildren<QThread*>())
        thread->wait();
}

void FindWindow::showForTyping()
{
    if (!placed_ && parentWidget()) {
        // Over the main window's preview, and whole on its screen: left to the
        // window system it may open half below the screen's edge.
        placed_ = true;
        const QWidget* main = parentWidget()->window();
        QRect wanted(main->geometry().topLeft() + QPoint(40, 80), size());
        if (const QScreen* screen = main->screen()) {
            const QRect room = screen->availableGeometry();
            // Right and bottom come first, left and top last, so a window larger than the room
            // keeps its upper left corner in view. With a width of 560 and a room ending at 1919,
            // a wanted left of 1540 would end at 2099 and is moved back to 1360.
            wanted.moveRight(std::min(wanted.right(), room.right()));
            wanted.moveBottom(std::min(wanted.bottom(), room.bottom()));
            wanted.moveLeft(std::max(wanted.left(), room.left()));
            wanted.moveTop(std::max(wanted.top(), room.top()));
        }
        move(wanted.topLeft());
    }
    QWidget::show();
    raise();
    activateWindow();
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
}

void FindWindow::cancel()
{
    pending_.stop();
    if (run_)
        run_->stop = true;
    // The finished handler compares its run with this one, so a cancelled search never shows its
    // hits. Its thread still holds the run, which lives until the thread lets go.
    run_.reset();
    // It ends at its next look at the flag; it deletes itself when it has.
    thread_.clear();
}

void FindWindow::search()
{
    pending_.stop();
    cancel();
    const QString text = field_->text();
    // Cleared before the early return too, so that an old error does not stay in the summary.
    error_.clear();
    if (text.isEmpty() || !document_.isOpen()) {
        clearHits();
        return;
    }
    // Read here, where the cache is brought up to the files; the thread
    // keeps these parsed forms, which a later write does not change.
    SearchSources sources = searchSources(state_.files.theme(), state_.files.skin(), &error_);
    auto run = std::make_shared<Run>();
    run->text = text;
    run_ = run;
    // The function must be mutable, as it empties its own captured sources at the end.
    QThread* thread = QThread::create([run, sources = std::move(sources)]() mutable {
        run->hits = searchTheme(sources, run->text, [&run] { return run->stop.load(); });
        // Let go at once: a write copies a parsed form while another holds it.
        sources = SearchSources();
    });
    thread->setParent(this);
    // With the window as context the handler runs in the window's thread, through the event queue.
    // A newer search may have begun by then, hence the comparison.
    connect(thread, &QThread::finished, this, [this, run] {
        if (run == run_)
            showHits(run);
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread_ = thread;
    thread->start();
    showSummary();
}

void FindWindow::waitForSearch()
{
    // A search that is only due has no thread to wait for yet, so it is started first.
    if (pending_.isActive())
        search();
    if (thread_)
        thread_->wait();
    // The finished handler is still queued at this point, so the hits are shown directly. showHits
    // empties run_, and the handler then finds no match and does not show them twice.
    if (run_)
        showHits(run_);
}

bool FindWindow::searching() const
{
    return run_ != nullptr || pending_.isActive();
}

void FindWindow::showHits(std::shared_ptr<Run> run)
{
    // The run is passed by value because waitForSearch hands in run_ itself, which is emptied
    // here. It has to be empty before showSummary, which would otherwise still report a search.
    run_.reset();
    thread_.clear();
    // The hit chosen before stays chosen when it is still there.
    const SearchHit before = current_ >= 0 ? hits_.at(current_) : SearchHit {};
    const int beforeIndex = current_;
    const bool sameText = run->text == searched_;
    hits_ = run->hits;
    searched_ = run->text;
    current_ = -1;
    if (sameText && beforeIndex >= 0) {
        const auto same = [&](const SearchHit& hit, bool line) {
            return hit.file == before.file && (!line || hit.line == before.line)
                && hit.tag.compare(before.tag, Qt::CaseInsensitive) == 0
                && hit.key.compare(before.key, Qt::CaseInsensitive) == 0;
        };
        for (const bool line : { true, false }) {
            const auto it = std::find_if(
                hits_.cbegin(), hits_.cend(), [&](const SearchHit& h) { return same(h, line); });
            if (it != hits_.cend()) {
                current_ = int(it - hits_.cbegin());
                break;
            }
        }
        // If the hit at index 4 is gone, its follower has usually moved up to 4: a step forward
        // takes 4, a step back 3. The limit is the size, not the last index, so that after losing
        // the last hit a step forward goes round to the first.
        resumeAt_ = current_ >= 0 ? current_ : std::min(beforeIndex, int(hits_.size()));
    } else {
        resumeAt_ = sameText ? std::min(resumeAt_, int(hits_.size())) : 0;
    }
    model_->setHits(&hits_);
    // The reset dropped the view's current row. Setting it again only marks it; hitChosen is not
    // emitted, so a repeated search leaves the document's selection alone.
    if (current_ >= 0)
        list_->setCurrentIndex(model_->index(current_, 0));
    showSummary();
}

void FindWindow::clearHits()
{
    hits_.clear();
    // With no searched text, step stays silent and the summary shows its hint instead of "Not
    // found".
    searched_.clear();
    current_ = -1;
    resumeAt_ = 0;
    model_->setHits(&hits_);
    showSummary();
}

bool FindWindow::step(bool forward)
{
    const int count = int(hits_.size());
    if (count == 0) {
        if (!searched_.isEmpty())
            showStatus(state_, tr("Find: \"%1\" is not in the theme").arg(searched_));
        return false;
    }
    int index;
    // From a chosen hit a step moves by one. With none chosen, resumeAt_ is itself the next hit
    // forward, so only a step back subtracts: from 0 it gives -1, which goes round to the last.
    if (current_ >= 0)
        index = current_ + (forward ? 1 : -1);
    else
        index = forward ? resumeAt_ : resumeAt_ - 1;
    if (index >= count) {
        index = 0;
        showStatus(state_, tr("Find: past the last hit, on from the first"));
    } else if (index < 0) {
        index = count - 1;
        showStatus(state_, tr("Find: past the first hit, on from the last"));
    }
    list_->setCurrentIndex(model_->index(index, 0));
    choose(index);
    return true;
}

void FindWindow::choose(int index)
{
    if (index < 0 || index >= hits_.size())
        return;
    current_ = index;
    resumeAt_ = index;
    showSummary();
    // A copy: choosing draws, and a search may end and replace the hits meanwhile.
    const SearchHit hit = hits_.at(index);
    emit hitChosen(hit);
}

void FindWindow::showSummary()
{
    QString text;
    // The order matters: a running search hides the old count, and an empty searched text is
    // tested before an empty list, since both hold before the first search.
    if (searching())
        text = tr("Searching...");
    else if (searched_.isEmpty())
        text = tr("Type what to find; F3 and Shift+F3 step through the hits");
    else if (hits_.isEmpty())
        text = tr("Not found");
    else if (current_ >= 0)
        text = tr("%1 of %2").arg(current_ + 1).arg(hits_.size());
    else
        text = tr("%1 found").arg(hits_.size());
    if (!error_.isEmpty())
        text += QStringLiteral(" (") + error_ + QLatin1Char(')');
    summary_->setText(text);
}

void FindWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Hiding leaves the hits and the place among them untouched.
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace mte
