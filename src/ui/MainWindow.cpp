// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindow.h"

#include "CheckWindow.h"
#include "Dialogs.h"
#include "EditOverlay.h"
#include "FindCommands.h"
#include "HighlightFrame.h"
#include "PreviewEditor.h"
#include "ToolWindow.h"
#include "Workspace.h"
#include "controls/McToolBar.h"
#include "controls/ProgressBar.h"
#include "controls/PropertyBag.h"
#include "core/EditorState.h"
#include "core/IniFile.h"
#include "core/Numbers.h"
#include "core/Settings.h"
#include "core/ThemeDocument.h"
#include "core/Version.h"
#include "preview/Highlight.h"
#include "preview/MovedRegion.h"
#include "preview/PreviewSurface.h"
#include "preview/Renderer.h"
#include "preview/ScreenRendering.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QWindow>
#include <algorithm>

// The window's pictures, icons and stored designs live in the ui library's
// resources; a static library has to register them itself.
static void initUiResources()
{
    // Q_INIT_RESOURCE has to be expanded outside any namespace, which is why this function stands
    // before mte opens.
    Q_INIT_RESOURCE(resources);
}

namespace mte {

namespace {

const QString Version = QString::fromLatin1(VersionLabel);
constexpr int ToolBarHeight = 32;
constexpr int ProgressBarHeight = 20;

// A resource that cannot be opened gives an empty text, so its control is then set up from an
// empty property bag.
QString readDesign(const QString& name)
{
    QFile file(QStringLiteral(":/design/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QLabel* makeVersionLabel(
    const QString& name, const QString& text, double points, const QRect& place, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    label->setFont(font);
    label->setGeometry(place);
    label->setAttribute(Qt::WA_TranslucentBackground);
    // Light text: the start picture is dark where the labels sit.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

// Clamped before the cast, because a value outside 16 bits would change in the conversion: 40000
// becomes 32767.
std::int16_t pointerCoordinate(double value)
{
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(roundHalfEven(value), -32768, 32767));
}

} // namespace

MainWindow::MainWindow(EditorState& state, ThemeDocument& document, Dialogs& dialogs,
    const QString& programFolder, QWidget* parent)
    : QWidget(parent)
    , state_(state)
    , document_(document)
    , dialogs_(dialogs)
    , undoAction_(document.makeUndoAction(this))
    , redoAction_(document.makeRedoAction(this))
    , openAction_(new QAction(QStringLiteral("&Open..."), this))
    , saveAction_(new QAction(QStringLiteral("&Save"), this))
    , closeAction_(new QAction(QStringLiteral("&Close"), this))
    , backgroundAction_(new QAction(QStringLiteral("&Background Color..."), this))
    , quitAction_(new QAction(QStringLiteral("&Quit"), this))
    , checkAction_(new QAction(QStringLiteral("&Check"), this))
    , gameLookAction_(new QAction(tr("&Game look"), this))
    , newThemeAction_(new QAction(tr("&New Theme..."), this))
{
    initUiResources();
    setObjectName(QStringLiteral("Form1"));

    toolBar_ = new controls::McToolBar(this);
    toolBar_->setObjectName(QStringLiteral("ToolBar"));
    selectChooser_ = new QComboBox(this);
    selectChooser_->setObjectName(QStringLiteral("Combo2"));
    skinColorChooser_ = new QComboBox(this);
    skinColorChooser_->setObjectName(QStringLiteral("Combo1"));
    workspace_ = new mte::Workspace(this);
    versionLabel_
        = makeVersionLabel(QStringLiteral("Label1"), QString(), 14.25, QRect(720, 520, 81, 33), workspace_);
    creditLabel_
        = makeVersionLabel(QStringLiteral("Label2"), QString(), 8.25, QRect(544, 544, 209, 25), workspace_);
    highlightFrame_ = new HighlightFrame(workspace_);
    editOverlay_ = new EditOverlay(workspace_);
    previewEditor_ = new PreviewEditor(state_, document_, *workspace_, *highlightFrame_, *editOverlay_,
        { [this] { return renderer_.get(); }, [this] { drawScreen(); }, [this] { drawPicture(true); },
            [this] { showHighlight(); }, [this](const QString& text) { pointerPanel_->setText(text); } });
    progressBar_ = new controls::ProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("ProgressBar1"));
    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName(QStringLiteral("StatusBar"));
    statusBar_->setSizeGripEnabled(false);
    messagePanel_ = new QLabel(statusBar_);
    messagePanel_->setObjectName(QStringLiteral("Panel1"));
    pointerPanel_ = new QLabel(statusBar_);
    pointerPanel_->setObjectName(QStringLiteral("Panel2"));
    pointerPanel_->setMinimumWidth(120);
    statusBar_->addWidget(messagePanel_, 1);
    statusBar_->addPermanentWidget(pointerPanel_);

    setWindowIcon([] {
        QIcon icon(QStringLiteral(":/icons/window16.png"));
        for (const int size : { 32, 48, 64, 128, 256 })
            icon.addFile(QStringLiteral(":/icons/window%1.png").arg(size));
        return icon;
    }());

    loadDesigns();
    selectChooser_->setEditable(false);
    skinColorChooser_->setEditable(false);
    // Its size hint follows the entries, which fitSelectChooser takes up.
    selectChooser_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    selectChooser_->setGeometry(584, 6, 113, selectChooser_->sizeHint().height());
    skinColorChooser_->setGeometry(704, 6, 89, skinColorChooser_->sizeHint().height());
    selectChooser_->hide();
    skinColorChooser_->hide();
    selectChooser_->raise();
    skinColorChooser_->raise();
    workspace_->move(0, ToolBarHeight);
    progressBar_->hide();

    // Qt's activated fires for the author's own choice only, never for the
    // program's, which is what these two choosers must react to.
    connect(skinColorChooser_, &QComboBox::activated, this, &MainWindow::onSkinColorChosen);
    connect(selectChooser_, &QComboBox::activated, this, &MainWindow::onSelectChosen);
    connect(toolBar_, &controls::McToolBar::clicked, this, &MainWindow::onToolBarClicked);
    // A drag shows its values in the pointer's place.
    connect(workspace_, &Workspace::pointerMoved, this, [this](double x, double y) {
        if (!previewEditor_->dragging())
            showPointer(pointerCoordinate(x), pointerCoordinate(y));
    });
    connect(&state_.status, &StatusLine::changed, messagePanel_, &QLabel::setText);
    messagePanel_->setText(state_.status.text());

    // Both windows take the history's keys: an action added to each works
    // in whichever of them is active.
    undoAction_->setObjectName(QStringLiteral("undoAction"));
    redoAction_->setObjectName(QStringLiteral("redoAction"));
    // Ctrl+Shift+Z and Ctrl+Y both redo, whatever the platform's own list.
    undoAction_->setShortcuts(QKeySequence::Undo);
    QList<QKeySequence> redoKeys
        = { QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y) };
    for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::Redo)) {
        if (!redoKeys.contains(keys))
            redoKeys.append(keys);
    }
    redoAction_->setShortcuts(redoKeys);
    makeActions();
    findCommands_ = new FindCommands(state_, document_, this);
    addActions(findCommands_->actions());
    connect(&document_, &ThemeDocument::modifiedChanged, this, &MainWindow::onModifiedChanged);
    // A drag's last values would otherwise stand beside the place an Undo put back.
    connect(&document_, &ThemeDocument::changed, this, [this](const ThemeDocument::Change& change) {
        if (change.cause != ThemeDocument::Change::Cause::Edit)
            pointerPanel_->clear();
    });
    const QUndoStack* history = &document_.history();
    for (const auto changed : { &QUndoStack::canUndoChanged, &QUndoStack::canRedoChanged })
        connect(history, changed, this, &MainWindow::showHistoryButtons);
    for (const auto changed : { &QUndoStack::undoTextChanged, &QUndoStack::redoTextChanged })
        connect(history, changed, this, &MainWindow::showHistoryButtons);
    connect(&document_, &ThemeDocument::opened, this, &MainWindow::updateCaption);
    connect(&document_, &ThemeDocument::closed, this, &MainWindow::updateCaption);

    newPreview();
    resize(ClientWidth, ClientHeight);
    initialize(programFolder);
}

MainWindow::~MainWindow()
{
    // A pass handles events through yield, so the window could be destroyed while one is still
    // running; it is told to stop before the members go.
    stopDrawing();
}

void MainWindow::loadDesigns()
{
    toolBar_->readProperties(controls::PropertyBag::fromText(readDesign(QStringLiteral("ToolBar.txt"))));
    toolBar_->setGeometry(0, 0, ClientWidth, ToolBarHeight);
    progressBar_->readProperties(
        controls::PropertyBag::fromText(readDesign(QStringLiteral("ProgressBar1.txt"))));
}

void MainWindow::initialize(const QString& programFolder)
{
    ensureConfigFile(state_, programFolder);
    useLook(readLookSetting(state_), false);
    updateCaption();
    showPointer(0, 0);
    workspace_->setStartPicture(QImage(QStringLiteral(":/pictures/start.jpg")));
    versionLabel_->setText(QStringLiteral("v.") + Version);
    creditLabel_->setText(QStringLiteral("by Quillon"));
    progressBar_->setGeometry(0, toolBar_->height(), ClientWidth, ProgressBarHeight);
    progressBar_->raise();

    const QStringList tips = { QStringLiteral("Open"), QStringLiteral("Save"), QStringLiteral("Close"),
        QStringLiteral("Background Color"), QStringLiteral("Undo"), QStringLiteral("Redo"),
        QStringLiteral("Check"), tr("Game look"), tr("New Theme") };
    for (int i = 0; i < std::min<int>(tips.size(), toolBar_->buttonCount()); ++i) {
        toolBar_->setButtonValue(i + 1, controls::McToolBar::ButtonField::ToolTip,
            tipWithKey(tips.at(i), action(ToolButton(i + 1))));
    }
    setButtonEnabled(ToolButton::Open, true);
    for (const ToolButton button : { ToolButton::Save, ToolButton::Close, ToolButton::BackgroundColor,
             ToolButton::Check, ToolButton::NewTheme })
        setButtonEnabled(button, false);
    showHistoryButtons();

    state_.preview.backgroundColor = 0xFFFFFF;
    state_.preview.highlightOn = true;
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (!placeToolWindowOnMove_ || !toolWindow_)
        return;
    placeToolWindow();
    // Until the window is exposed on screen it may still be moved into place, so the tool window
    // is placed again on each move; the first move of the exposed window clears the flag.
    if (windowHandle() && windowHandle()->isExposed())
        placeToolWindowOnMove_ = false;
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No layout manages these bars, so a resize of the window has to place them.
    toolBar_->resize(width(), ToolBarHeight);
    const int statusHeight = statusBar_->sizeHint().height();
    statusBar_->setGeometry(0, height() - statusHeight, width(), statusHeight);
}

void MainWindow::setButtonEnabled(ToolButton button, bool enabled)
{
    const int index = int(button);
    // A toolbar with fewer buttons simply lacks this one; the matching action is still switched
    // below, so its key follows.
    if (index >= 1 && index <= toolBar_->buttonCount())
        toolBar_->setButtonValue(index, controls::McToolBar::ButtonField::Enabled, enabled);
    // The history enables its own undo and redo actions; setting them here as well would compete
    // with it.
    if (QAction* command = action(button);
        command && button != ToolButton::Undo && button != ToolButton::Redo)
        command->setEnabled(enabled);
}

void MainWindow::makeActions()
{
    // The usual key first, whatever the platform's own list adds.
    const auto keys = [](QKeySequence first, QKeySequence::StandardKey standard) {
        QList<QKeySequence> all { first };
        for (const QKeySequence& more : QKeySequence::keyBindings(standard)) {
            if (!all.contains(more))
                all.append(more);
        }
        return all;
    };
    openAction_->setShortcuts(keys(QKeySequence(Qt::CTRL | Qt::Key_O), QKeySequence::Open));
    saveAction_->setShortcuts(keys(QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence::Save));
    closeAction_->setShortcuts(keys(QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence::Close));
    backgroundAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    quitAction_->setShortcuts(keys(QKeySequence(Qt::CTRL | Qt::Key_Q), QKeySequence::Quit));
    checkAction_->setShortcut(QKeySequence(Qt::Key_F7));
    gameLookAction_->setObjectName(QStringLiteral("gameLookAction"));
    gameLookAction_->setCheckable(true);
    gameLookAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(gameLookAction_, &QAction::triggered, this,
        [this](bool game) { useLook(game ? PreviewLook::Game : PreviewLook::Editing, true); });
    connect(checkAction_, &QAction::triggered, this, &MainWindow::showCheckWindow);
    newThemeAction_->setObjectName(QStringLiteral("newThemeAction"));
    newThemeAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    connect(newThemeAction_, &QAction::triggered, this, &MainWindow::newFromThis);
    connect(openAction_, &QAction::triggered, this, &MainWindow::open);
    connect(saveAction_, &QAction::triggered, this, &MainWindow::save);
    connect(closeAction_, &QAction::triggered, this, [this] { closeTheme(); });
    connect(backgroundAction_, &QAction::triggered, this, &MainWindow::chooseBackgroundColor);
    connect(quitAction_, &QAction::triggered, this, &QWidget::close);
    const QList<QAction*> all = { openAction_, saveAction_, closeAction_, backgroundAction_, undoAction_,
        redoAction_, checkAction_, gameLookAction_, newThemeAction_, quitAction_ };
    for (QAction* command : all) {
        command->setShortcutContext(Qt::WindowShortcut);
        addAction(command);
    }
}

QAction* MainWindow::action(ToolButton button) const
{
    switch (button) {
    case ToolButton::Open:
        return openAction_;
    case ToolButton::Save:
        return saveAction_;
    case ToolButton::Close:
        return closeAction_;
    case ToolButton::BackgroundColor:
        return backgroundAction_;
    case ToolButton::Undo:
        return undoAction_;
    case ToolButton::Redo:
        return redoAction_;
    case ToolButton::Check:
        return checkAction_;
    case ToolButton::GameLook:
        return gameLookAction_;
    case ToolButton::NewTheme:
        return newThemeAction_;
    }
    return nullptr;
}

QString MainWindow::tipWithKey(const QString& tip, const QAction* action) const
{
    if (!action || action->shortcut().isEmpty())
        return tip;
    // With Ctrl+O as the first key, "Open" becomes "Open (Ctrl+O)", spelled the way the platform
    // writes its keys.
    return QStringLiteral("%1 (%2)").arg(tip, action->shortcut().toString(QKeySequence::NativeText));
}

// Undo and Redo follow the history: enabled when there is a step, and the
// tooltip names it ("Undo X of MainButtonSolo").
void MainWindow::showHistoryButtons()
{
    const QUndoStack& history = document_.history();
    const auto show = [this](ToolButton button, bool enabled, const QString& tip) {
        if (int(button) > toolBar_->buttonCount())
            return;
        toolBar_->setButtonValue(
            int(button), controls::McToolBar::ButtonField::ToolTip, tipWithKey(tip, action(button)));
        setButtonEnabled(button, enabled);
    };
    show(ToolButton::Undo, history.canUndo(),
        history.canUndo() ? QStringLiteral("Undo ") + history.undoText() : QStringLiteral("Undo"));
    show(ToolButton::Redo, history.canRedo(),
        history.canRedo() ? QStringLiteral("Redo ") + history.redoText() : QStringLiteral("Redo"));
}

void MainWindow::onToolBarClicked(int buttonIndex)
{
    switch (ToolButton(buttonIndex)) {
    case ToolButton::Open:
        open();
        break;
    case ToolButton::Save:
        save();
        break;
    case ToolButton::Close:
        closeTheme();
        break;
    case ToolButton::BackgroundColor:
        chooseBackgroundColor();
        break;
    case ToolButton::Undo:
        undoAction_->trigger();
        break;
    case ToolButton::Redo:
        redoAction_->trigger();
        break;
    case ToolButton::Check:
        showCheckWindow();
        break;
    case ToolButton::GameLook:
        gameLookAction_->trigger();
        break;
    case ToolButton::NewTheme:
        newFromThis();
        break;
    }
}

void MainWindow::useLook(PreviewLook look, bool announce)
{
    const bool game = look == PreviewLook::Game;
    gameLookAction_->setChecked(game);
    toolBar_->setButtonValue(int(ToolButton::GameLook), controls::McToolBar::ButtonField::Pressed, game);
    if (!announce) {
        state_.preview.look = look;
        return;
    }
    if (state_.preview.look != look) {
        state_.preview.look = look;
        storeLookSetting(state_, look);
    }
    showStatus(state_,
        game ? tr("Game look: the preview draws what the game draws; elements the game hides are left out")
             : tr("Editing look: the preview shows every element, also those the game hides"));
    if (renderer_ && state_.files.loaded()) {
        renderer_->relistSelects();
        drawScreen();
        if (state_.preview.highlightOn)
            showHighlight();
    }
}

void MainWindow::chooseBackgroundColor()
{
    // A cancelled dialog leaves the background as it was.
    const std::optional<std::uint32_t> color = dialogs_.chooseColor(state_.preview.backgroundColor);
    if (!color)
        return;
    state_.preview.backgroundColor = *color & 0xFFFFFF;
    drawScreen();
}

void MainWindow::onSkinColorChosen(int index)
{
    if (index < 0)
        return;
    state_.preview.skinColorName = skinColorChooser_->itemText(index);
    drawScreen();
}

void MainWindow::onSelectChosen(int index)
{
    if (index < 0 || index > 254 || !renderer_ || !state_.files.loaded())
        return;
    renderSelectAsChosen(*renderer_, index + 1);
    workspace_->update();
}

void MainWindow::showPointer(std::int16_t x, std::int16_t y)
{
    // Shown counting from 1, so the position 0, 0 reads "x: 1  y: 1".
    pointerPanel_->setText(QStringLiteral("x: %1  y: %2").arg(int(x) + 1).arg(int(y) + 1));
}

// --- EditorHost

CheckWindow* MainWindow::checkWindow() const
{
    return checkWindow_.data();
}

void MainWindow::showCheckWindow()
{
    if (!document_.isOpen())
        return;
    // F7 in the check window itself closes it.
    if (checkWindow_ && checkWindow_->isVisible() && QApplication::activeWindow() == checkWindow_) {
        checkWindow_->close();
        return;
    }
    if (!checkWindow_) {
        checkWindow_ = new CheckWindow(state_, document_, this);
        checkWindow_->addActions(actions());
        // A finding leads to its screen, tag and key.
        connect(checkWindow_, &CheckWindow::findingChosen, this, [this](const Finding& finding) {
            Selection& selection = document_.selection();
            if (!finding.screen.isEmpty())
                selection.setScreen(finding.screen);
            if (finding.tag.isEmpty())
                return;
            selection.setTag(finding.tag);
            if (selection.isTag(finding.tag) && !finding.key.isEmpty())
                selection.setKey(finding.key);
        });
    }
    checkWindow_->show();
    checkWindow_->raise();
    checkWindow_->activateWindow();
}

const ElementMap* MainWindow::elementMap() const
{
    // The map belongs to the current renderer and is gone once newPreview replaces it, so the
    // pointer should not be stored.
    return renderer_ ? &renderer_->elementMap() : nullptr;
}

void MainWindow::relistSelects()
{
    if (renderer_)
        renderer_->relistSelects();
}

void MainWindow::drawScreen()
{
    drawPicture(false);
}

void MainWindow::drawPicture(bool moved)
{
    if (!renderer_ || !state_.files.loaded())
        return;
    if (renderer_->isDrawing()) {
        // Asked for during a yield of the pass: it starts again, and its
        // end shows all of the picture.
        redrawAsked_ = true;
        renderer_->drawScreen();
        return;
    }
    redrawAsked_ = false;
    const ElementMap before = renderer_->elementMap();
    // The frame pacing counts from the draw's start: a draw done within a
    // frame (a drag's, an edit's) neither takes events midway nor shows a
    // half-built picture before the finished one.
    sinceYield_.start();
    workspace_->startFrame();
    renderer_->drawScreen();
    // The finished picture at once, whatever the frame pacing skipped. A
    // drag in the editing look changes only where the element was and is:
    // painting that alone keeps a move to the cost of its drawing. The game
    // look's effects reach past the elements, and anything else may have
    // changed in a pass that started again.
    std::optional<QRegion> changed;
    if (moved && !redrawAsked_ && state_.preview.look == PreviewLook::Editing)
        changed = movedRegion(before, renderer_->elementMap());
    if (changed && !changed->isEmpty())
        workspace_->showPicture(*changed);
    else
        workspace_->showPicture();
    redrawAsked_ = false;
    previewEditor_->showHandles();
}

void MainWindow::showHighlight()
{
    if (!surface_)
        return;
    // An element the game look leaves out is outlined where it would be.
    const QString& tag = document_.selection().tag();
    if (renderer_ && state_.preview.look == PreviewLook::Game) {
        for (const DrawnElement& hidden : renderer_->hiddenElements()) {
            if (hidden.tag.compare(tag, Qt::CaseInsensitive) != 0)
                continue;
            highlightFrame_->showMark({ Highlight::Kind::Dashed, hidden.rect.x(), hidden.rect.y(),
                std::max(hidden.rect.width(), 8.0), std::max(hidden.rect.height(), 8.0) });
            previewEditor_->showHandles();
            return;
        }
    }
    // On a failure the status line tells why and the frame stays as it is.
    if (const std::optional<Highlight> mark
        = computeHighlight(state_, toolWindow_ ? toolWindow_->tagKeys() : TagKeys {}, tag, *surface_))
        highlightFrame_->showMark(*mark);
    previewEditor_->showHandles();
}

void MainWindow::onModifiedChanged(bool modified)
{
    setButtonEnabled(ToolButton::Save, modified);
    // Only a caption with the marker's place may be marked.
    if (windowTitle().contains(QLatin1String("[*]")))
        setWindowModified(modified);
}

// "Melodrex Theme Edit v.0.3a", then the open theme with its skin and
// language and Qt's modified marker.
void MainWindow::updateCaption()
{
    QString caption = QStringLiteral("Melodrex Theme Edit v.") + Version;
    if (document_.isOpen()) {
        const ThemeChoice& choice = document_.choice();
        // For files named Blue.ini, Dark.ini and English.ini this adds " - Blue (Dark, English)"
        // and the marker's place.
        caption += QStringLiteral(" - %1 (%2, %3)[*]")
                       .arg(QFileInfo(choice.themeFile).completeBaseName(),
                           QFileInfo(choice.skinFile).completeBaseName(),
                           QFileInfo(choice.languageFile).completeBaseName());
    }
    // The title goes in first, because onModifiedChanged looks for the marker in it. Without an
    // open theme the caption has no marker, and only the Save command is set.
    setWindowTitle(caption);
    onModifiedChanged(document_.isModified());
}

void MainWindow::hideVersionLabels()
{
    versionLabel_->hide();
    creditLabel_->hide();
}

void MainWindow::fillSkinColorChooser(const QStringList& names)
{
    const QSignalBlocker blocker(skinColorChooser_);
    skinColorChooser_->clear();
    skinColorChooser_->addItems(names);
    // The skin's own colour ([Skin] Color=) when it names one, as render takes it.
    const int own = skinColorChooser_->findText(
        readIni(QStringLiteral("Skin"), QStringLiteral("Color"), QString(), state_.files.skin()),
        Qt::MatchFixedString);
    const int chosen = names.isEmpty() ? -1 : std::max(own, 0);
    skinColorChooser_->setCurrentIndex(chosen);
    state_.preview.skinColorName = names.value(chosen);
}

// A pass yields after every element; the windows paint and take the
// author's events at most once a frame, which is all the eye sees, instead
// of paying a full event round each time.
void MainWindow::yield()
{
    if (sinceYield_.isValid() && sinceYield_.elapsed() < FrameInterval)
        return;
    sinceYield_.start();
    showProgress();
    QCoreApplication::processEvents();
}

// --- RenderHost

// The strip shows a pass only once the pass lets the windows paint: one
// done within a frame would show and hide it unseen, and repaint what it
// covered.
void MainWindow::setProgressValue(int value)
{
    progress_.value = std::clamp(value, 0, 100);
    if (!progressBar_->isHidden())
        showProgress();
}

int MainWindow::progressValue() const
{
    return progress_.value;
}

void MainWindow::setProgressText(const QString& text)
{
    progress_.text = text;
    if (!progressBar_->isHidden())
        showProgress();
}

void MainWindow::setProgressVisible(bool visible)
{
    progress_.visible = visible;
    if (!visible)
        progressBar_->hide();
}

void MainWindow::showProgress()
{
    if (!progress_.visible)
        return;
    if (progressBar_->value() != progress_.value)
        progressBar_->setValue(progress_.value);
    if (progressBar_->text() != progress_.text)
        progressBar_->setText(progress_.text);
    if (progressBar_->isHidden()) {
        progressBar_->show();
        progressBar_->raise();
    }
}

void MainWindow::clearSelectChooser()
{
    const QSignalBlocker blocker(selectChooser_);
    selectChooser_->clear();
    fitSelectChooser();
}

void MainWindow::addSelectEntry(const QString& text)
{
    const QSignalBlocker blocker(selectChooser_);
    selectChooser_->addItem(text);
    fitSelectChooser();
}

// Wide enough for its longest entry ("Select Button 12"), growing to the
// left so it keeps its place beside the skin colour chooser.
void MainWindow::fitSelectChooser()
{
    constexpr int DesignedLeft = 584;
    constexpr int DesignedWidth = 113;
    // The right edge stays at 584 + 113 = 697: a hint of 150 moves the left edge to 547, and a
    // hint of 90 keeps the designed place.
    const int width = std::max(DesignedWidth, selectChooser_->sizeHint().width());
    selectChooser_->setGeometry(
        DesignedLeft + DesignedWidth - width, selectChooser_->y(), width, selectChooser_->height());
}

void MainWindow::setSelectChosen(int index)
{
    const QSignalBlocker blocker(selectChooser_);
    selectChooser_->setCurrentIndex(index);
}

void MainWindow::setSelectChooserVisible(bool visible)
{
    selectChooser_->setVisible(visible);
}

// --- Preview

void MainWindow::newPreview()
{
    // A fresh surface per opened theme: nothing of an earlier theme's
    // drawing (fonts, colours, pen position) carries over.
    renderer_.reset();
    // The old renderer was built on the old surface, so it is gone before that surface is
    // destroyed here.
    surface_ = std::make_unique<PreviewSurface>();
    // The window passes itself as the host for progress and chooser calls; textures_ is a member
    // and stays when the renderer is replaced.
    renderer_ = std::make_unique<Renderer>(state_, *surface_, *this, textures_);
}

void MainWindow::stopDrawing()
{
    // isDrawing is asked first, so calling this with no pass under way changes nothing.
    if (renderer_ && renderer_->isDrawing())
        renderer_->stop();
}

} // namespace mte
