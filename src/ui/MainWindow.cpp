#include "MainWindow.h"

#include "Dialogs.h"
#include "ToolWindow.h"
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
    Q_INIT_RESOURCE(resources);
}

namespace mte {

namespace {

    const QString Version = QStringLiteral("0.3a");
    constexpr int ToolBarHeight = 32;
    constexpr int ProgressBarHeight = 16;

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
        return static_cast<std::int16_t>(std::clamp<std::int64_t>(RoundHalfEven(value), -32768, 32767));
    }

} // namespace

MainWindow::MainWindow(EditorState& state, Dialogs& dialogs, const QString& programFolder, QWidget* parent)
    : QWidget(parent)
    , state_(state)
    , dialogs_(dialogs)
{
    InitUiResources();
    setObjectName(QStringLiteral("Form1"));

    toolBar_ = new controls::McToolBar(this);
    toolBar_->setObjectName(QStringLiteral("ToolBar"));
    selectChooser_ = new QComboBox(this);
    selectChooser_->setObjectName(QStringLiteral("Combo2"));
    skinColorChooser_ = new QComboBox(this);
    skinColorChooser_->setObjectName(QStringLiteral("Combo1"));
    workspace_ = new mte::Workspace(this);
    versionLabel_ = VersionLabel(QStringLiteral("Label1"), QString(), 14.25, QRect(720, 520, 81, 33), workspace_);
    creditLabel_ = VersionLabel(QStringLiteral("Label2"), QString(), 8.25, QRect(544, 544, 209, 25), workspace_);
    highlightFrame_ = new HighlightFrame(workspace_);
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
        icon.addFile(QStringLiteral(":/icons/window32.png"));
        return icon;
    }());

    loadDesigns();
    selectChooser_->setEditable(false);
    skinColorChooser_->setEditable(false);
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
    connect(toolBar_, &controls::McToolBar::Click, this, &MainWindow::onToolBarClicked);
    connect(workspace_, &Workspace::PointerMoved, this,
        [this](double x, double y) { ShowPointer(PointerCoordinate(x), PointerCoordinate(y)); });
    connect(&state_, &EditorState::statusChanged, messagePanel_, &QLabel::setText);
    messagePanel_->setText(state_.StatusText);

    NewPreview();
    resize(ClientWidth, ClientHeight);
    initialize(programFolder);
}

MainWindow::~MainWindow()
{
    StopDrawing();
}

void MainWindow::loadDesigns()
{
    toolBar_->ReadProperties(controls::PropertyBag::fromText(ReadDesign(QStringLiteral("ToolBar.txt"))));
    toolBar_->setGeometry(0, 0, ClientWidth, ToolBarHeight);
    progressBar_->ReadProperties(controls::PropertyBag::fromText(ReadDesign(QStringLiteral("ProgressBar1.txt"))));
}

void MainWindow::initialize(const QString& programFolder)
{
    EnsureConfigFile(state_, programFolder);
    setWindowTitle(QStringLiteral("Melodrex Theme Edit") + QStringLiteral(" v.") + Version);
    ShowPointer(0, 0);
    workspace_->SetStartPicture(QImage(QStringLiteral(":/pictures/start.jpg")));
    versionLabel_->setText(QStringLiteral("v.") + Version);
    creditLabel_->setText(QStringLiteral("by Quillon"));
    progressBar_->setGeometry(0, toolBar_->height(), ClientWidth, ProgressBarHeight);
    progressBar_->raise();

    const QStringList tips = { QStringLiteral("Open"), QStringLiteral("Save"), QStringLiteral("Close"),
        QStringLiteral("Background Color") };
    for (int i = 0; i < std::min<int>(tips.size(), toolBar_->Button_Count()); ++i)
        toolBar_->SetButtonValue(i + 1, 6, tips.at(i));
    SetButtonEnabled(1, true);
    for (int i = 2; i <= 4; ++i)
        SetButtonEnabled(i, false);

    state_.BackgroundColor = 0xFFFFFF;
    state_.HighlightOn = true;
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    toolBar_->resize(width(), ToolBarHeight);
    const int statusHeight = statusBar_->sizeHint().height();
    statusBar_->setGeometry(0, height() - statusHeight, width(), statusHeight);
}

void MainWindow::SetButtonEnabled(int ButtonIndex, bool enabled)
{
    if (ButtonIndex >= 1 && ButtonIndex <= toolBar_->Button_Count())
        toolBar_->SetButtonValue(ButtonIndex, 2, enabled);
}

void MainWindow::onToolBarClicked(int ButtonIndex)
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

void MainWindow::ChooseBackgroundColor()
{
    // A cancelled dialog leaves the background as it was.
    const std::optional<std::uint32_t> color = dialogs_.ChooseColor(state_.BackgroundColor);
    if (!color)
        return;
    state_.BackgroundColor = *color & 0xFFFFFF;
    DrawScreen();
}

void MainWindow::onSkinColorChosen(int index)
{
    if (index < 0)
        return;
    state_.SkinColorName = skinColorChooser_->itemText(index);
    DrawScreen();
}

void MainWindow::onSelectChosen(int index)
{
    if (index < 0 || index > 254 || !renderer_ || !state_.ThemeLoaded)
        return;
    RenderSelectAsChosen(*renderer_, index + 1);
    workspace_->update();
}

void MainWindow::ShowPointer(std::int16_t x, std::int16_t y)
{
    pointerPanel_->setText(QStringLiteral("x: %1  y: %2").arg(int(x) + 1).arg(int(y) + 1));
}

// --- EditorHost

void MainWindow::DrawScreen()
{
    if (!renderer_ || !state_.ThemeLoaded)
        return;
    renderer_->DrawScreen();
    workspace_->update();
}

void MainWindow::ShowHighlight()
{
    if (!surface_)
        return;
    // On a failure the status line tells why and the frame stays as it is.
    if (const std::optional<Highlight> mark = ComputeHighlight(state_, *surface_))
        highlightFrame_->ShowMark(*mark);
}

void MainWindow::EnableSave() { SetButtonEnabled(2, true); }

void MainWindow::HideVersionLabels()
{
    versionLabel_->hide();
    creditLabel_->hide();
}

void MainWindow::FillSkinColorChooser(const QStringList& names)
{
    const QSignalBlocker blocker(skinColorChooser_);
    skinColorChooser_->clear();
    skinColorChooser_->addItems(names);
    skinColorChooser_->setCurrentIndex(names.isEmpty() ? -1 : 0);
}

void MainWindow::Yield() { QCoreApplication::processEvents(); }

// --- RenderHost

void MainWindow::SetProgressValue(int value) { progressBar_->setValue(std::clamp(value, 0, 100)); }

int MainWindow::ProgressValue() const { return progressBar_->Value(); }

void MainWindow::SetProgressText(const QString& text) { progressBar_->setText(text); }

void MainWindow::SetProgressVisible(bool visible)
{
    progressBar_->setVisible(visible);
    if (visible)
        progressBar_->raise();
}

void MainWindow::ClearSelectChooser()
{
    const QSignalBlocker blocker(selectChooser_);
    selectChooser_->clear();
}

void MainWindow::AddSelectEntry(const QString& text)
{
    const QSignalBlocker blocker(selectChooser_);
    selectChooser_->addItem(text);
}

void MainWindow::SetSelectChosen(int index)
{
    const QSignalBlocker blocker(selectChooser_);
    selectChooser_->setCurrentIndex(index);
}

void MainWindow::SetSelectChooserVisible(bool visible) { selectChooser_->setVisible(visible); }

// --- Preview

void MainWindow::NewPreview()
{
    // A fresh surface per opened theme: nothing of an earlier theme's
    // drawing (fonts, colours, pen position) carries over.
    renderer_.reset();
    surface_ = std::make_unique<PreviewSurface>();
    renderer_ = std::make_unique<Renderer>(state_, *surface_, *this, textures_);
}

void MainWindow::StopDrawing()
{
    if (renderer_ && renderer_->IsDrawing())
        renderer_->Stop();
}

} // namespace mte
