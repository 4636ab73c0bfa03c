// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckWindow.h"

#include "core/CheckFix.h"
#include "core/CheckSettings.h"
#include "core/EditorState.h"
#include "core/StatusLine.h"
#include "core/ThemeDocument.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace mte {

// Runs the checks on its own thread, one after another; keeps what it
// parsed for the next one.
class CheckWorker : public QObject {
    Q_OBJECT
public:
    // Runs on the worker's thread, since startCheck() posts it to worker_. The findings travel
    // back as a queued call on receiver, so done runs on receiver's thread; generation is handed
    // through untouched for takeFindings() to compare.
    void check(quint64 generation, const CheckSnapshot& snapshot, QObject* receiver,
        const std::function<void(quint64, const QList<Finding>&)>& done)
    {
        const QList<Finding> findings = check_.run(snapshot);
        // Captured by value: this function may have returned, and its arguments be gone, by the
        // time the queued call runs.
        QMetaObject::invokeMethod(
            receiver, [=] { done(generation, findings); }, Qt::QueuedConnection);
    }

    // From the window's thread, as it goes: the editor's end waits for no check.
    void stop() { check_.stop(); }

private:
    // Used from two threads: run() on the worker's, stop() on the window's.
    SnapshotCheck check_;
};

namespace {

// The working copies hold the edits; the author knows the files by
// their real names.
QString realName(const QString& file)
{
    // "a.txt.tmp" gives "a.txt"; a name without the suffix comes back unchanged. fix() relies on
    // this to compare a working copy with its real name.
    return file.endsWith(QLatin1String(".tmp")) ? file.chopped(4) : file;
}

// Milliseconds, counted from the last change, as a new change restarts the timer.
constexpr int SettleMs = 200;

} // namespace

CheckWindow::CheckWindow(EditorState& state, ThemeDocument& document, QWidget* parent)
    : QWidget(parent, Qt::Tool)
    , state_(state)
    , document_(document)
    , list_(new QTreeWidget(this))
    , counts_(new QLabel(this))
    , checksButton_(new QToolButton(this))
    , checksMenu_(new QMenu(this))
    , fixButton_(new QPushButton(tr("&Fix"), this))
    , fixAllButton_(new QPushButton(tr("Fix &all of this kind"), this))
    , worker_(new CheckWorker)
{
    setObjectName(QStringLiteral("checkWindow"));
    setWindowTitle(tr("Check"));
    list_->setObjectName(QStringLiteral("findingList"));
    list_->setColumnCount(4);
    list_->setHeaderLabels({ tr("Finding"), tr("Tag"), tr("Where"), tr("Message") });
    list_->setRootIsDecorated(true);
    list_->setUniformRowHeights(true);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Lets eventFilter() see Return and Enter before the list does.
    list_->installEventFilter(this);
    counts_->setObjectName(QStringLiteral("checkCounts"));

    // Severity: the least severe shown, as the command's --severity.
    auto* bar = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    const QString labels[3] = { tr("Errors"), tr("Warnings too"), tr("Notes too") };
    const char* names[3] = { "severityErrors", "severityWarnings", "severityNotes" };
    // The index is the button's id in the group and also the Severity value it stands for: 0
    // errors, 1 warnings, 2 notes.
    for (int i = 0; i < 3; ++i) {
        QToolButton* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(names[i]));
        button->setText(labels[i]);
        button->setCheckable(true);
        button->setAutoRaise(true);
        group->addButton(button, i);
        bar->addWidget(button);
        severityButtons_[i] = button;
    }
    // idClicked comes from a click and not from setChecked(), so setFilter() can check a button
    // without being called again from here.
    connect(group, &QButtonGroup::idClicked, this, [this](int id) {
        CheckFilter filter = filter_;
        filter.worst = Severity(id);
        setFilter(filter);
    });
    checksButton_->setObjectName(QStringLiteral("checkChooser"));
    checksButton_->setText(tr("Checks"));
    checksButton_->setPopupMode(QToolButton::InstantPopup);
    checksButton_->setMenu(checksMenu_);
    for (const ThemeCheckInfo& check : themeChecks()) {
        QAction* action = checksMenu_->addAction(check.name);
        action->setCheckable(true);
        action->setToolTip(check.summary);
        // The name is captured as a copy because check refers to the loop's element. It is removed
        // from the list before it may be added, so it can't stand there twice.
        connect(action, &QAction::toggled, this, [this, name = check.name](bool on) {
            CheckFilter filter = filter_;
            filter.ignore.removeAll(name);
            if (!on)
                filter.ignore << name;
            if (filter != filter_)
                setFilter(filter);
        });
    }
    checksMenu_->setToolTipsVisible(true);
    bar->addWidget(checksButton_);
    bar->addWidget(fixButton_);
    bar->addWidget(fixAllButton_);
    bar->addStretch(1);
    bar->addWidget(counts_);
    fixButton_->setObjectName(QStringLiteral("fixButton"));
    fixAllButton_->setObjectName(QStringLiteral("fixAllButton"));
    fixButton_->setAutoDefault(false);
    fixAllButton_->setAutoDefault(false);
    connect(fixButton_, &QPushButton::clicked, this, [this] { (void)fixChosen(); });
    connect(fixAllButton_, &QPushButton::clicked, this, [this] { (void)fixAllOfKind(); });
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this, &CheckWindow::showMenu);
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &CheckWindow::updateFixButtons);
    // Listened to besides the selection, because chosenFindings() falls back to the current row,
    // which can change while the selection stays the same.
    connect(list_, &QTreeWidget::currentItemChanged, this, &CheckWindow::updateFixButtons);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(list_);
    resize(760, 320);

    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // Screen rows and rows that count left-out findings carry no finding, so a double click on
        // them leads nowhere.
        const QVariant finding = item->data(0, Qt::UserRole);
        if (finding.isValid())
            emit findingChosen(finding.value<Finding>());
    });

    // The worker was created without a parent because Qt refuses to move an object that has one.
    // Its deletion is therefore tied to the thread's end.
    worker_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.setObjectName(QStringLiteral("check"));
    thread_.start(QThread::LowPriority);

    // Once the edits settle, not after each of them.
    settle_.setSingleShot(true);
    settle_.setInterval(SettleMs);
    connect(&settle_, &QTimer::timeout, this, &CheckWindow::startCheck);
    const auto changed = [this] {
        settle_.start();
        showCounts();
    };
    connect(&document_.history(), &QUndoStack::indexChanged, this, changed);
    connect(&document_, &ThemeDocument::opened, this, [this, changed] {
        checked_ = false;
        changed();
    });
    connect(&document_, &ThemeDocument::closed, this, [this] {
        settle_.stop();
        // The running check keeps its old number: started as 5, it comes back when generation_ is
        // 6, and takeFindings() drops it.
        ++generation_; // a check still running is for a theme no longer open
        findings_.clear();
        checked_ = false;
        showFindings();
        clearStatus();
    });

    const CheckFilter kept = readCheckFilter(state_);
    // Set before the call so that setFilter() sees no change: it then brings the buttons and menu
    // in line, but neither stores the filter it has just read nor rebuilds the list.
    filter_ = kept;
    setFilter(kept);
}

CheckWindow::~CheckWindow()
{
    // The order matters: stop() asks a running check to end, quit() ends the thread's event loop,
    // and wait() blocks until the thread is done. The check's callback points to this window and
    // thread_ is a member, so the thread must not outlive either.
    worker_->stop();
    thread_.quit();
    thread_.wait();
}

void CheckWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Needed because startCheck() does nothing while the window is hidden, so edits made in that
    // time have not been checked.
    refresh(); // what was parsed before is kept, so this costs little
}

void CheckWindow::refresh()
{
    // A check starts at once, so a pending timer would only ask for a second one of the same
    // state.
    settle_.stop();
    startCheck();
}

void CheckWindow::startCheck()
{
    if (!document_.isOpen() || !isVisible())
        return; // checked when shown
    // One check runs at a time. However many requests come meanwhile, they set one flag, and
    // takeFindings() starts a single further check with the state of that moment.
    if (running_) {
        again_ = true;
        showCounts();
        return;
    }
    // Gathered here, on the window's thread, and captured by value below, so the worker need not
    // reach into document_ or state_ while edits go on.
    CheckSnapshot snapshot;
    snapshot.gameDirectory = state_.game.directory();
    snapshot.choice = { state_.files.theme(), state_.files.skinDirectory(), state_.files.skin(),
        state_.files.language() };
    snapshot.bytes
        = { document_.knownBytes(ThemeDocument::Part::Theme), document_.knownBytes(ThemeDocument::Part::Skin),
              document_.knownBytes(ThemeDocument::Part::Language) };
    // Set and cleared on the window's thread alone, as takeFindings() arrives there too; hence no
    // lock.
    running_ = true;
    const quint64 generation = ++generation_;
    // The window outlives the check: its end waits for the thread.
    QMetaObject::invokeMethod(worker_, [worker = worker_, generation, snapshot, self = this] {
        worker->check(generation, snapshot, self,
            [self](quint64 done, const QList<Finding>& findings) { self->takeFindings(done, findings); });
    });
    showCounts();
}

void CheckWindow::takeFindings(quint64 generation, const QList<Finding>& findings)
{
    // Cleared first, and for outdated results too. Were it still set, the startCheck() below would
    // merely set again_ and return, and no check would start any more.
    running_ = false;
    if (again_) {
        again_ = false;
        startCheck();
        return; // what came is already older than the copies
    }
    // Reached with an older number when the theme was closed during the check, even if another has
    // been opened since.
    if (generation != generation_ || !document_.isOpen())
        return;
    findings_.clear();
    findings_.reserve(findings.size());
    for (Finding finding : findings) {
        // Changes the name shown; the path inside finding.fix stays as it came and is matched to a
        // working copy in fix().
        finding.file = realName(finding.file);
        findings_.append(finding);
    }
    checked_ = true;
    showFindings();

    qsizetype errors = 0;
    qsizetype warnings = 0;
    for (const Finding& finding : std::as_const(findings_)) {
        // A row that counts the findings left out stands for all of them.
        const qsizetype count = finding.leftOut > 0 ? finding.leftOut : 1;
        // Three plain errors and an error row with leftOut 12 make 3 + 12 = 15 errors.
        errors += finding.severity == Severity::Error ? count : 0;
        warnings += finding.severity == Severity::Warning ? count : 0;
    }
    // Said only when it changes, so the outcome of an edit stays readable.
    const QString text = tr("Check: %1 errors, %2 warnings").arg(errors).arg(warnings);
    if (text != statusText_ || !state_.status.text().endsWith(text)) {
        statusText_ = text;
        showStatus(state_, text);
    }
}

QList<Finding> CheckWindow::shownFindings() const
{
    // By screen, the groups in the order of their worst finding; in each,
    // errors, then warnings, then notes, each by file and line.
    QList<Finding> shown = filtered(findings_, filter_);
    QHash<QString, int> worst;
    QHash<QString, qsizetype> first;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QString& screen = shown[i].screen;
        const int severity = int(shown[i].severity);
        // The smaller number is the more severe, so the minimum is the screen's worst.
        worst[screen] = worst.contains(screen) ? std::min(worst[screen], severity) : severity;
        if (!first.contains(screen))
            first.insert(screen, i);
    }
    // If screen A has a note and a warning and B an error, their worst values are 1 and 0: B comes
    // first, then A with its warning before its note. The sort must be stable, since findings
    // equal in screen and severity keep the order they came in, which is not compared here.
    std::stable_sort(shown.begin(), shown.end(), [&](const Finding& a, const Finding& b) {
        if (a.screen != b.screen) {
            const auto key = [&](const Finding& f) {
                // Screens with the same worst severity go by where they first appear. Two named
                // screens never share that index, so their rows can't mix. Findings without a
                // screen get shown.size(), one past the last index, and so follow the named
                // screens of equal severity.
                return std::pair(
                    worst.value(f.screen), f.screen.isEmpty() ? shown.size() : first.value(f.screen));
            };
            return key(a) < key(b);
        }
        return int(a.severity) < int(b.severity);
    });
    return shown;
}

void CheckWindow::showFindings()
{
    list_->clear();
    QHash<QString, QTreeWidgetItem*> screens;
    for (const Finding& finding : shownFindings()) {
        const QString screen = finding.screen.isEmpty() ? tr("(no screen)") : finding.screen;
        // A reference into the hash: a new screen starts as a null pointer, and the assignment
        // below stores its row for the findings that follow. Groups thus appear in the order
        // shownFindings() gave them.
        QTreeWidgetItem*& group = screens[screen];
        if (!group) {
            group = new QTreeWidgetItem(list_, { screen });
            // Spanning and expanding work on an item that is already in a tree, which the list_
            // parent above sees to.
            group->setFirstColumnSpanned(true);
            group->setExpanded(true);
        }
        const QString where
            = finding.line > 0 ? QStringLiteral("%1:%2").arg(finding.file).arg(finding.line) : finding.file;
        auto* item = new QTreeWidgetItem(group,
            { severityName(finding.severity) + QStringLiteral(" [") + finding.check + QLatin1Char(']'),
                finding.key.isEmpty() ? finding.tag : finding.tag + QLatin1Char('.') + finding.key, where,
                finding.message });
        if (finding.leftOut == 0) // the rest has no one place to lead to
            item->setData(0, Qt::UserRole, QVariant::fromValue(finding));
        item->setToolTip(3, finding.message);
    }
    for (int column = 0; column < 3; ++column)
        list_->resizeColumnToContents(column);
    showCounts();
}

void CheckWindow::showCounts()
{
    // Done before the early return, so that the fix buttons are also switched off while a check is
    // under way.
    updateFixButtons();
    if (isChecking()) {
        counts_->setText(tr("checking..."));
        return;
    }
    qsizetype counts[3] = {};
    // Totals are over all findings, whatever the filter, while the last number counts rows that
    // pass it. One plain error and an error row with leftOut 12 give 13 errors, yet two rows if
    // both are shown.
    for (const Finding& finding : std::as_const(findings_))
        counts[int(finding.severity)] += finding.leftOut > 0 ? finding.leftOut : 1;
    const qsizetype shown = filtered(findings_, filter_).size();
    counts_->setText(tr("%1 errors, %2 warnings, %3 notes (%4 rows shown)")
                         .arg(counts[0])
                         .arg(counts[1])
                         .arg(counts[2])
                         .arg(shown));
}

void CheckWindow::setFilter(const CheckFilter& filter)
{
    // Compared before filter_ is overwritten; afterwards the two would be equal and nothing would
    // be stored or redrawn.
    const bool changed = filter != filter_;
    filter_ = filter;
    severityButtons_[int(filter.worst)]->setChecked(true);
    for (QAction* action : checksMenu_->actions()) {
        // Without this, setChecked() would run the toggled handler, which edits the ignore list
        // itself and could call setFilter() again in the middle of this loop.
        const QSignalBlocker quiet(action);
        action->setChecked(!filter.ignore.contains(action->text()));
    }
    checksButton_->setText(
        filter.ignore.isEmpty() ? tr("Checks") : tr("Checks (%1 left out)").arg(filter.ignore.size()));
    if (changed) {
        storeCheckFilter(state_, filter_);
        showFindings();
    }
}

void CheckWindow::chooseCurrent()
{
    if (QTreeWidgetItem* item = list_->currentItem()) {
        const QVariant finding = item->data(0, Qt::UserRole);
        if (finding.isValid())
            emit findingChosen(finding.value<Finding>());
    }
}

void CheckWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool CheckWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            chooseCurrent();
            // True keeps the key from the list's own handling; other keys and objects pass on.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QList<Finding> CheckWindow::chosenFindings() const
{
    QList<Finding> chosen;
    for (const QTreeWidgetItem* item : list_->selectedItems()) {
        const QVariant finding = item->data(0, Qt::UserRole);
        if (finding.isValid())
            chosen << finding.value<Finding>();
    }
    // Falls back to the current row when the selection holds no finding, either because it is
    // empty or because it has just screen or left-out rows.
    if (chosen.isEmpty() && list_->currentItem() && list_->currentItem()->data(0, Qt::UserRole).isValid())
        chosen << list_->currentItem()->data(0, Qt::UserRole).value<Finding>();
    return chosen;
}

void CheckWindow::updateFixButtons()
{
    // Findings of an older state of the copies are not fixed.
    const bool current = !isChecking() && document_.isOpen();
    // An empty list while a check is pending switches off both buttons below, as there is then no
    // kind either.
    const QList<Finding> chosen = current ? chosenFindings() : QList<Finding>();
    fixButton_->setEnabled(std::any_of(chosen.cbegin(), chosen.cend(),
        [](const Finding& f) { return f.fix.action != FindingFix::Action::None; }));
    // With several kinds selected, the first chosen finding decides, here as in fixAllOfKind().
    const QString kind = chosen.isEmpty() ? QString() : chosen.constFirst().check;
    // Looks through findings_ and not the shown rows: the button can be enabled by, and will fix,
    // findings the filter hides.
    fixAllButton_->setEnabled(!kind.isEmpty()
        && std::any_of(findings_.cbegin(), findings_.cend(),
            [&](const Finding& f) { return f.check == kind && f.fix.action != FindingFix::Action::None; }));
    fixButton_->setToolTip(chosen.size() == 1 ? chosen.constFirst().fix.description : QString());
}

void CheckWindow::showMenu(const QPoint& at)
{
    // The menu copies the buttons' enabled state, so that is brought up to date first.
    updateFixButtons();
    QMenu menu(this);
    QAction* go = menu.addAction(tr("&Go to"), this, &CheckWindow::chooseCurrent);
    go->setEnabled(list_->currentItem() && list_->currentItem()->data(0, Qt::UserRole).isValid());
    menu.addAction(fixButton_->text(), this, [this] { (void)fixChosen(); })
        ->setEnabled(fixButton_->isEnabled());
    menu.addAction(fixAllButton_->text(), this, [this] { (void)fixAllOfKind(); })
        ->setEnabled(fixAllButton_->isEnabled());
    // The position is relative to the list's viewport, not to the window or the list's frame.
    menu.exec(list_->viewport()->mapToGlobal(at));
}

bool CheckWindow::fixChosen()
{
    // Checked here as well as in updateFixButtons(), so a call that does not come from a button
    // keeps the rule too.
    if (isChecking())
        return false;
    return fix(chosenFindings(), tr("Fix"));
}

bool CheckWindow::fixAllOfKind()
{
    if (isChecking())
        return false;
    const QList<Finding> chosen = chosenFindings();
    if (chosen.isEmpty())
        return false;
    const QString kind = chosen.constFirst().check;
    QList<Finding> all;
    for (const Finding& finding : std::as_const(findings_)) {
        if (finding.check == kind)
            all << finding;
    }
    return fix(all, tr("Fix all %1").arg(kind));
}

bool CheckWindow::fix(const QList<Finding>& findings, const QString& step)
{
    const bool any = std::any_of(findings.cbegin(), findings.cend(),
        [](const Finding& f) { return f.fix.action != FindingFix::Action::None; });
    if (!any || !document_.isOpen())
        return false;
    // The findings name the working copies by their real names.
    QList<Finding> toFix = findings;
    const QString copies[3] = { state_.files.theme(), state_.files.skin(), state_.files.language() };
    // With the working copy "a.txt.tmp", a fix for "a.txt" is pointed at "a.txt.tmp". Both sides
    // go through realName(), so a path that already names the copy matches as well; one that
    // matches none of the three is left as it is.
    for (Finding& finding : toFix) {
        for (const QString& copy : copies) {
            if (realName(finding.fix.path) == realName(copy))
                finding.fix.path = copy;
        }
    }
    FixOutcome outcome;
    // The outcome is captured by reference to be read after the edit. The step reports success
    // when at least one fix was made and none failed, so a single failure among many makes it
    // report false.
    const bool done = document_.edit(step, {}, [&](ThemeDocument::Recorder& change) {
        outcome = applyFixes(toFix, documentFixWriter(document_, change));
        return outcome.failed.isEmpty() && !outcome.fixed.isEmpty();
    });
    if (!outcome.failed.isEmpty())
        showStatus(state_, outcome.failed.constFirst().message);
    return done;
}

void CheckWindow::clearStatus()
{
    // Closing the theme leaves no count of its findings behind.
    if (!statusText_.isEmpty() && state_.status.text().endsWith(statusText_)) // after its time
        showStatus(state_, QString());
    // Forgotten so that the next theme's count is shown even when its numbers are the same.
    statusText_.clear();
}

} // namespace mte

#include "CheckWindow.moc"
