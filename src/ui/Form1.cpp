/*
 * Builds the main window and turns its input into changes of the shared EditorState, followed by a
 * redraw. A tool bar click or a chooser's choice ends in a command or in DrawScreen, where the
 * renderer paints into the surface and the workspace then shows it. While it works, the renderer
 * reports back through the RenderHost methods, which drive the progress bar and the select
 * chooser. Surface and renderer are replaced together by NewPreview, and the drawing calls do
 * nothing until a theme is loaded.
 */
#include "Form1.h"

#include "Dialogs.h"
#include "Form2.h"
#include "HighlightFrame.h"
#include "Workspace.h"
#include "controls/McToolBar.h"
#include "controls/ProgressBar.h"
#include "controls/PropertyBag.h"
#include "core/EditorState.h"
#include "core/Numbers.h"
#include "core/Settings.h"
#include "preview/Highlight.h"
#include "preview/PreviewSurface.h"
#include "preview/Renderer.h"
#include "preview/ScreenRendering.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QStatusBar>

#include <algorithm>

// The window's pictures, icons and stored designs live in the ui library's
// resources; a static library has to register them itself.
static void InitUiResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this function stands outside mte.
    Q_INIT_RESOURCE(resources);
}

namespace mte {

namespace {

    const QString Version = QStringLiteral("0.3a");
    constexpr int ToolBarHeight = 32;
    constexpr int ProgressBarHeight = 16;

    // A design that cannot be opened gives an empty string, so the caller's property bag is then
    // built from empty text.
    QString ReadDesign(const QString& name)
    {
        QFile file(QStringLiteral(":/design/") + name);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll());
    }

    QLabel* VersionLabel(const QString& name, const QString& text, double points, const QRect& place, QWidget* parent)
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

    std::int16_t PointerCoordinate(double value)
    {
        // Clamping comes before the narrowing cast: 40000 becomes 32767, where the cast alone
        // would wrap it to -25536.
        return static_cast<std::int16_t>(std::clamp<std::int64_t>(RoundHalfEven(value), -32768, 32767));
    }

} // namespace

Form1::Form1(EditorState& state, Dialogs& dialogs, const QString& programFolder, QWidget* parent)
    : QWidget(parent)
    , state_(state)
    , dialogs_(dialogs)
{
    InitUiResources();
    setObjectName(QStringLiteral("Form1"));

    toolBar_ = new controls::McToolBar(this);
    toolBar_->setObjectName(QStringLiteral("ToolBar"));
    combo2_ = new QComboBox(this);
    combo2_->setObjectName(QStringLiteral("Combo2"));
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    // Created before the labels and the highlight frame, which are its children and so are placed
    // in its coordinates and move with it.
    workspace_ = new mte::Workspace(this);
    label1_ = VersionLabel(QStringLiteral("Label1"), QString(), 14.25, QRect(720, 520, 81, 33), workspace_);
    label2_ = VersionLabel(QStringLiteral("Label2"), QString(), 8.25, QRect(544, 544, 209, 25), workspace_);
    hl_ = new HighlightFrame(workspace_);
    progressBar1_ = new controls::ProgressBar(this);
    progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName(QStringLiteral("StatusBar"));
    statusBar_->setSizeGripEnabled(false);
    panel1_ = new QLabel(statusBar_);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel2_ = new QLabel(statusBar_);
    panel2_->setObjectName(QStringLiteral("Panel2"));
    panel2_->setMinimumWidth(120);
    // The stretch of 1 gives the status text all spare width, while the permanent widget keeps the
    // pointer position at the right end.
    statusBar_->addWidget(panel1_, 1);
    statusBar_->addPermanentWidget(panel2_);

    setWindowIcon([] {
        QIcon icon(QStringLiteral(":/icons/window16.png"));
        icon.addFile(QStringLiteral(":/icons/window32.png"));
        return icon;
    }());

    LoadToolBar();
    combo2_->setEditable(false);
    combo1_->setEditable(false);
    combo2_->setGeometry(584, 6, 113, combo2_->sizeHint().height());
    combo1_->setGeometry(704, 6, 89, combo1_->sizeHint().height());
    combo2_->hide();
    combo1_->hide();
    // The choosers lie over the tool bar's strip, so they must be above it to be seen and clicked.
    combo2_->raise();
    combo1_->raise();
    workspace_->move(0, ToolBarHeight);
    progressBar1_->hide();

    // Qt's activated fires for the author's own choice only, never for the
    // program's, which is what these two choosers must react to.
    connect(combo1_, &QComboBox::activated, this, &Form1::Combo1_Click);
    connect(combo2_, &QComboBox::activated, this, &Form1::Combo2_Click);
    connect(toolBar_, &controls::McToolBar::Click, this, &Form1::ToolBar_Click);
    connect(workspace_, &Workspace::PointerMoved, this,
        [this](double x, double y) { ShowPointer(PointerCoordinate(x), PointerCoordinate(y)); });
    connect(&state_, &EditorState::statusChanged, panel1_, &QLabel::setText);
    // The connection reports later changes only; a status text set before this window existed has
    // to be copied once.
    panel1_->setText(state_.StatusText);

    NewPreview();
    resize(ClientWidth, ClientHeight);
    Form_Load(programFolder);
}

Form1::~Form1()
{
    // A drawing in progress reports to this window's widgets, so it is stopped before they are
    // destroyed.
    StopDrawing();
}

void Form1::LoadToolBar()
{
    // Has to run before Form_Load, which limits its work on the buttons to the count the tool bar
    // reports by then.
    toolBar_->ReadProperties(controls::PropertyBag::fromText(ReadDesign(QStringLiteral("ToolBar.txt"))));
    toolBar_->setGeometry(0, 0, ClientWidth, ToolBarHeight);
    progressBar1_->ReadProperties(controls::PropertyBag::fromText(ReadDesign(QStringLiteral("ProgressBar1.txt"))));
}

void Form1::Form_Load(const QString& programFolder)
{
    EnsureConfigFile(state_, programFolder);
    setWindowTitle(QStringLiteral("Melodrex Theme Edit") + QStringLiteral(" v.") + Version);
    ShowPointer(0, 0);
    workspace_->SetStartPicture(QImage(QStringLiteral(":/pictures/start.jpg")));
    label1_->setText(QStringLiteral("v.") + Version);
    label2_->setText(QStringLiteral("by Quillon"));
    progressBar1_->setGeometry(0, toolBar_->height(), ClientWidth, ProgressBarHeight);
    progressBar1_->raise();

    const QStringList tips = { QStringLiteral("Open"), QStringLiteral("Save"), QStringLiteral("Close"),
        QStringLiteral("Background Color") };
    // Buttons count from 1 and the list from 0, so "Open" at 0 goes to button 1. The smaller count
    // ends the loop, so neither side is read past its end.
    for (int i = 0; i < std::min<int>(tips.size(), toolBar_->Button_Count()); ++i)
        toolBar_->SetButtonValue(i + 1, 6, tips.at(i));
    SetButtonEnabled(1, true);
    // Save, Close and Background Color need an open theme: EnableSave turns on button 2,
    // ShowThemeView buttons 3 and 4.
    for (int i = 2; i <= 4; ++i)
        SetButtonEnabled(i, false);

    state_.BackgroundColor = 0xFFFFFF;
    // Form2 asks for ShowHighlight after a tag is chosen only while this is set.
    state_.HighlightOn = true;
}

void Form1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    toolBar_->resize(width(), ToolBarHeight);
    // The status bar keeps its preferred height at the bottom edge: in a window 600 high, a hint
    // of 22 puts it at y 578.
    const int statusHeight = statusBar_->sizeHint().height();
    statusBar_->setGeometry(0, height() - statusHeight, width(), statusHeight);
}

void Form1::SetButtonEnabled(int ButtonIndex, bool enabled)
{
    // An index outside the bar is ignored, so callers can loop over 2 to 4 whatever number of
    // buttons the design holds.
    if (ButtonIndex >= 1 && ButtonIndex <= toolBar_->Button_Count())
        toolBar_->SetButtonValue(ButtonIndex, 2, enabled);
}

void Form1::ToolBar_Click(int ButtonIndex)
{
    switch (ButtonIndex) {
    case 1:
        Open();
        break;
    case 2:
        Save();
        break;
    case 3:
        CloseTheme();
        break;
    case 4:
        ChooseBackgroundColor();
        break;
    default:
        break;
    }
}

void Form1::ChooseBackgroundColor()
{
    // A cancelled dialog leaves the background as it was.
    const std::optional<std::uint32_t> color = dialogs_.ChooseColor(state_.BackgroundColor);
    if (!color)
        return;
    // Keeps the three colour bytes and drops whatever stands above them: 0x01FF8000 is stored as
    // 0xFF8000.
    state_.BackgroundColor = *color & 0xFFFFFF;
    DrawScreen();
}

void Form1::Combo1_Click(int index)
{
    if (index < 0)
        return;
    // Stored before drawing, because DrawScreen takes no argument and the choice travels through
    // the state.
    state_.SkinColorName = combo1_->itemText(index);
    DrawScreen();
}

void Form1::Combo2_Click(int index)
{
    if (index < 0 || index > 254 || !renderer_ || !state_.ThemeLoaded)
        return;
    // Entries are passed on counted from 1, so the guard above keeps the number within 1 to 255.
    // Only the select is rendered again, without a pass over the whole screen.
    RenderSelectAsChosen(*renderer_, index + 1);
    workspace_->update();
}

void Form1::ShowPointer(std::int16_t x, std::int16_t y)
{
    // Positions are shown counted from 1: the top left pixel 0, 0 reads "x: 1  y: 1". The sum is
    // an int, so 32767 shows as 32768 and does not overflow.
    panel2_->setText(QStringLiteral("x: %1  y: %2").arg(int(x) + 1).arg(int(y) + 1));
}

// --- EditorHost

void Form1::DrawScreen()
{
    if (!renderer_ || !state_.ThemeLoaded)
        return;
    renderer_->DrawScreen();
    workspace_->update();
}

void Form1::ShowHighlight()
{
    if (!surface_)
        return;
    // On a failure the status line tells why and the frame stays as it is.
    if (const std::optional<Highlight> mark = ComputeHighlight(state_, *surface_))
        hl_->ShowMark(*mark);
}

void Form1::EnableSave() { SetButtonEnabled(2, true); }

void Form1::HideVersionLabels()
{
    label1_->hide();
    label2_->hide();
}

void Form1::FillSkinColorChooser(const QStringList& names)
{
    // With signals blocked and no handler run, the caller sets the state's SkinColorName itself,
    // as Form2::PrepareEditor does. An empty list leaves nothing chosen (-1).
    const QSignalBlocker blocker(combo1_);
    combo1_->clear();
    combo1_->addItems(names);
    combo1_->setCurrentIndex(names.isEmpty() ? -1 : 0);
}

// Handlers of waiting input run inside this call, so a caller must expect the state to have
// changed on return. Form2::SelectScreen guards itself against such re-entry.
void Form1::Yield() { QCoreApplication::processEvents(); }

// --- RenderHost

void Form1::SetProgressValue(int value) { progressBar1_->setValue(std::clamp(value, 0, 100)); }

int Form1::ProgressValue() const { return progressBar1_->Value(); }

void Form1::SetProgressText(const QString& text) { progressBar1_->setText(text); }

void Form1::SetProgressVisible(bool visible)
{
    progressBar1_->setVisible(visible);
    // The bar overlaps the top of the workspace, just below the tool bar, and would be hidden if
    // another widget had been raised over it.
    if (visible)
        progressBar1_->raise();
}

void Form1::ClearSelectChooser()
{
    const QSignalBlocker blocker(combo2_);
    combo2_->clear();
}

void Form1::AddSelectEntry(const QString& text)
{
    // Adding the first entry to an empty chooser also makes it current, a change that is kept
    // silent here; SetSelectChosen then sets the wanted one.
    const QSignalBlocker blocker(combo2_);
    combo2_->addItem(text);
}

void Form1::SetSelectChosen(int index)
{
    const QSignalBlocker blocker(combo2_);
    combo2_->setCurrentIndex(index);
}

void Form1::SetSelectChooserVisible(bool visible) { combo2_->setVisible(visible); }

// --- Preview

void Form1::NewPreview()
{
    // A fresh surface per opened theme: nothing of an earlier theme's
    // drawing (fonts, colours, pen position) carries over.
    renderer_.reset();
    // The old renderer refers to the old surface, so it has to be gone before this assignment
    // destroys that surface. The textures are not renewed: each renderer gets the same textures_.
    surface_ = std::make_unique<PreviewSurface>();
    renderer_ = std::make_unique<Renderer>(state_, *surface_, *this, textures_);
}

void Form1::StopDrawing()
{
    // Safe to call at any time, since without a running drawing it does nothing. CloseTheme and
    // closeEvent call it before they unload the tool window.
    if (renderer_ && renderer_->IsDrawing())
        renderer_->Stop();
}

} // namespace mte
