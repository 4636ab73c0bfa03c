// SPDX-License-Identifier: GPL-3.0-or-later
#include "ControlsGallery.h"

#include "controls/McToolBar.h"
#include "controls/ProgressBar.h"
#include "controls/ToolbarPicture.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace mte::app {

namespace {

using controls::GradientKind;
using controls::McToolBar;
using controls::ProgressBar;
using controls::ToolbarButton;
using controls::ToolbarPicture;
using ButtonField = McToolBar::ButtonField;

// Builds a page of sample toolbars and progress bars, captioned with the setting they show, so
// that the looks can be compared side by side. The constructor stacks titled sections from top to
// bottom; addSection gives each a grid, and addBar or addToolBar puts a captioned control into a
// cell and returns it for further settings. The helpers apply defaults first, so a caller's
// different value has to be set after them. Qt's parent tree owns the widgets, and the returned
// pointers are just for setting up.
constexpr quint32 EffectRed = 0x000000FFu;

// The colours the main window's progress bar uses for Theme 10.
constexpr quint32 CustomFilled = 0x00404040u;
constexpr quint32 CustomTrack = 0x00C0C0C0u;

// Builds a cell with the caption above the bar and hands it to the grid. The widgets start without
// a parent and get one through the layouts, so the caller must not delete the returned bar.
ProgressBar* addBar(QGridLayout* grid, int row, int column, const QString& label, QSize size)
{
    auto* cell = new QWidget;
    auto* layout = new QVBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(new QLabel(label));
    auto* bar = new ProgressBar;
    bar->setFixedSize(size);
    // Both custom colours go on every bar, whatever theme it gets later. Theme 10 and the
    // TextEffect samples count on them being set here.
    bar->setCustomColor1(CustomFilled);
    bar->setCustomColor2(CustomTrack);
    // A partly filled bar is the default; samples that need another value overwrite it after this
    // call.
    bar->setValue(60);
    layout->addWidget(bar, 0, Qt::AlignLeft);
    // Takes up spare height, so caption and bar stay together at the top when a neighbour in the
    // same row is taller, such as the 120 pixel vertical bar.
    layout->addStretch();
    grid->addWidget(cell, row, column, Qt::AlignTop | Qt::AlignLeft);
    return bar;
}

// The box is appended to the page, so the order of calls is the order on screen. The grid belongs
// to the box, and cells added to it become the box's children.
QGridLayout* addSection(QVBoxLayout* page, const QString& title)
{
    auto* box = new QGroupBox(title);
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(8);
    page->addWidget(box);
    return grid;
}

QFont captionFont(int pointSize)
{
    QFont font = QFont(QStringLiteral("Arial"));
    font.setPointSize(pointSize);
    font.setBold(true);
    return font;
}

// A 16 x 16 icon with transparent corners, drawn here so the gallery needs
// no image files.
ToolbarPicture galleryIcon(QColor colour)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared before drawing; what the circle leaves
    // uncovered stays transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(160));
    painter.setBrush(colour);
    // The circle runs from 1.5 to 14.5. Its one pixel outline is centred on that edge and so
    // reaches from 1 to 15, inside the 16 pixel image.
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    // Finishes the drawing before the image is handed on; otherwise the painter would stay active
    // on it until the function returns.
    painter.end();
    return ToolbarPicture::fromImage(image);
}

// A small checker bitmap for the tiled background.
ToolbarPicture galleryTile()
{
    QImage image(8, 8, QImage::Format_RGB32);
    // Makes four squares of 4 x 4 pixels. The lighter colour falls where both tests agree, top
    // left and bottom right: x 5, y 1 gives false and true, so the darker one. Every pixel is
    // written, so no fill is needed first.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            image.setPixel(x, y, (x < 4) == (y < 4) ? qRgb(220, 228, 240) : qRgb(196, 208, 228));
    return ToolbarPicture::fromImage(image);
}

// The toolbar counterpart of addBar, with the same ownership. The mode is a constructor argument,
// so it has to be chosen here and not on the returned bar.
McToolBar* addToolBar(QGridLayout* grid, int row, int column, const QString& label, QSize size,
    McToolBar::Mode mode = McToolBar::Mode::User)
{
    auto* cell = new QWidget;
    auto* layout = new QVBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(new QLabel(label));
    auto* bar = new McToolBar(nullptr, mode);
    bar->setFixedSize(size);
    layout->addWidget(bar, 0, Qt::AlignLeft);
    layout->addStretch();
    grid->addWidget(cell, row, column, Qt::AlignTop | Qt::AlignLeft);
    return bar;
}

// Six entries: icon buttons with captions, a separator, a disabled and a
// latched button, so each look shows all its faces.
void fillButtons(McToolBar* bar, int count = 6)
{
    const QColor colours[] = { QColor(70, 150, 230), QColor(80, 190, 90), QColor(230, 170, 40),
        QColor(210, 70, 70), QColor(150, 90, 200), QColor(60, 180, 180) };
    // Ten per row is more than the largest count used here, 8, so buttons share one row until a
    // caller lowers it.
    bar->setButtonsPerRow(10);
    bar->setButtonsWidth(44);
    bar->setButtonsHeight(36);
    // The count comes before the values, so that the buttons exist when they are filled in. Their
    // indexes start at 1.
    bar->setButtonCount(count);
    for (int i = 1; i <= count; ++i) {
        bar->setButtonValue(i, ButtonField::Caption, QStringLiteral("B%1").arg(i));
        // The colours repeat after six, so button 7 gets the first one again.
        bar->setButtonValue(i, ButtonField::Icon, QVariant::fromValue(galleryIcon(colours[(i - 1) % 6])));
        bar->setButtonValue(i, ButtonField::IconAlignment, ToolbarButton::IconAlignment::Above);
    }
    // With fewer than six buttons no special states are set. The IconAlignment sample asks for 5
    // and so gets five ordinary buttons.
    if (count >= 6) {
        bar->setButtonValue(3, ButtonField::Type, ToolbarButton::Type::Separator);
        bar->setButtonValue(4, ButtonField::Enabled, false);
        bar->setButtonValue(5, ButtonField::Pressed, true);
    }
    bar->layoutButtons();
}

void addToolBars(QVBoxLayout* page)
{
    const QSize strip(300, 40);

    QGridLayout* modes = addSection(page,
        QStringLiteral("McToolBar: ButtonsMode 0 to 6 (B3 separator, B4 disabled, B5 pressed, B6 hot)"));
    // Four cells to a row: mode 5 lands in row 1, column 1. The cast below needs the enum's values
    // to match these numbers.
    for (int mode = 0; mode <= 6; ++mode) {
        McToolBar* bar
            = addToolBar(modes, mode / 4, mode % 4, QStringLiteral("ButtonsMode %1").arg(mode), strip);
        bar->setButtonsMode(McToolBar::ButtonsMode(mode));
        fillButtons(bar);
    }

    QGridLayout* backs = addSection(page, QStringLiteral("McToolBar: BackGradient 1 to 6, tiled Background"));
    // Kinds start at 1, so 1 is subtracted for the cell: kind 5 goes to row 1, column 0. Mode and
    // colours stay the same, so the gradient is the one difference.
    for (int kind = 1; kind <= 6; ++kind) {
        McToolBar* bar = addToolBar(
            backs, (kind - 1) / 4, (kind - 1) % 4, QStringLiteral("BackGradient %1").arg(kind), strip);
        bar->setButtonsMode(McToolBar::ButtonsMode::Highlight);
        bar->setBackColor(0x00808080u);
        bar->setBackGradientColor(0x00FFFFFFu);
        bar->setBackGradient(GradientKind(kind));
        fillButtons(bar);
    }
    // Kind 6 took row 1, column 1, so this takes the next free cell.
    McToolBar* tiled = addToolBar(backs, 1, 2, QStringLiteral("Background picture"), strip);
    tiled->setButtonsMode(McToolBar::ButtonsMode::Highlight);
    tiled->setBackground(galleryTile());
    fillButtons(tiled);

    QGridLayout* faces
        = addSection(page, QStringLiteral("McToolBar: ButtonsGradient 1 to 6 (ButtonsMode 5)"));
    for (int kind = 1; kind <= 6; ++kind) {
        McToolBar* bar = addToolBar(
            faces, (kind - 1) / 4, (kind - 1) % 4, QStringLiteral("ButtonsGradient %1").arg(kind), strip);
        bar->setButtonsMode(McToolBar::ButtonsMode::Rounded);
        bar->setButtonsGradient(GradientKind(kind));
        fillButtons(bar);
    }

    // This section is placed by hand: row 0 holds the three border styles and the separator
    // sample, row 1 the four samples after them. A new sample needs a cell of its own.
    QGridLayout* frames
        = addSection(page, QStringLiteral("McToolBar: BorderStyle, separators, rows, overflow, design mode"));
    for (int style = 0; style <= 2; ++style) {
        McToolBar* bar = addToolBar(frames, 0, style, QStringLiteral("BorderStyle %1").arg(style), strip);
        bar->setButtonsMode(McToolBar::ButtonsMode::Flat);
        fillButtons(bar);
        bar->setBorderStyle(McToolBar::BorderStyle(style));
    }
    McToolBar* plainSeparators = addToolBar(frames, 0, 3, QStringLiteral("ShowSeparator false"), strip);
    // fillButtons makes button 3 a separator, which gives the setting below something to act on.
    fillButtons(plainSeparators);
    plainSeparators->setShowSeparator(false);

    McToolBar* rows = addToolBar(frames, 1, 0, QStringLiteral("ButtonsPerRow 3: two rows"), QSize(160, 80));
    fillButtons(rows);
    // Must follow fillButtons, which sets 10 per row. Six buttons then make two rows: 3 x 44 is
    // 132 of the 160 pixel width, and 2 x 36 is 72 of the 80 pixel height.
    rows->setButtonsPerRow(3);

    McToolBar* overflow
        = addToolBar(frames, 1, 1, QStringLiteral("ShowChevron: overflow behind \u00BB"), QSize(190, 40));
    overflow->setShowChevron(true);
    // Eight buttons at the set width of 44 would need 352 pixels, well over the 190 of this bar,
    // so some must overflow.
    fillButtons(overflow, 8);

    McToolBar* design = addToolBar(
        frames, 1, 2, QStringLiteral("Design mode (indexes shown)"), strip, McToolBar::Mode::Design);
    fillButtons(design);

    McToolBar* captions = addToolBar(frames, 1, 3, QStringLiteral("IconAlignment 0 to 4"), QSize(300, 44));
    fillButtons(captions, 5);
    // Replaces the 44 from fillButtons. Five buttons of 56 take 280 of the 300 pixels.
    captions->setButtonsWidth(56);
    // Button numbers start at 1 and alignments at 0, so button 1 shows 0 and button 5 shows 4.
    // This overwrites the Above that fillButtons set.
    for (int i = 1; i <= 5; ++i)
        captions->setButtonValue(i, ButtonField::IconAlignment, ToolbarButton::IconAlignment(i - 1));
}

void addProgressBars(QVBoxLayout* page)
{
    const QSize strip(240, 20);

    QGridLayout* themes
        = addSection(page, QStringLiteral("ProgressBar: Theme 1 to 10 (10 from the two custom colours)"));
    // Five cells to a row: theme 7 goes to row 1, column 1.
    for (int theme = 1; theme <= 10; ++theme) {
        ProgressBar* bar
            = addBar(themes, (theme - 1) / 5, (theme - 1) % 5, QStringLiteral("Theme %1").arg(theme), strip);
        bar->setTheme(ProgressBar::Theme(theme));
        bar->setTextStyle(ProgressBar::TextStyle::Percentage);
    }

    QGridLayout* shapes
        = addSection(page, QStringLiteral("ProgressBar: Orientations, RoundedValue, Enabled, TextStyle"));
    ProgressBar* across = addBar(shapes, 0, 0, QStringLiteral("Orientations 1"), strip);
    across->setTextStyle(ProgressBar::TextStyle::Value);
    // Narrow and tall instead of the usual strip, to suit the vertical orientation set next.
    ProgressBar* down = addBar(shapes, 0, 1, QStringLiteral("Orientations 2"), QSize(40, 120));
    down->setOrientation(ProgressBar::Orientation::Vertical);
    down->setTheme(ProgressBar::Theme::Azure);
    down->setTextStyle(ProgressBar::TextStyle::Percentage);
    ProgressBar* none = addBar(shapes, 0, 2, QStringLiteral("Orientations 3 (no bands)"), strip);
    none->setOrientation(ProgressBar::Orientation(3));
    const int roundings[] = { 0, 5, 10, 20 };
    const ProgressBar::Theme roundedThemes[] = { ProgressBar::Theme::Green, ProgressBar::Theme::Teal,
        ProgressBar::Theme::Indigo, ProgressBar::Theme::Magenta };
    // The two arrays above are read with the same index, so a new rounding needs a theme beside it
    // and a higher loop limit.
    for (int i = 0; i < 4; ++i) {
        ProgressBar* bar = addBar(shapes, 1, i, QStringLiteral("RoundedValue %1").arg(roundings[i]), strip);
        bar->setRoundedValue(roundings[i]);
        bar->setTheme(roundedThemes[i]);
    }
    ProgressBar* greyed = addBar(shapes, 2, 0, QStringLiteral("Enabled false"), strip);
    greyed->setTheme(ProgressBar::Theme::Red);
    greyed->setEnabled(false);
    ProgressBar* empty = addBar(shapes, 2, 1, QStringLiteral("Value 0"), strip);
    empty->setValue(0);
    ProgressBar* full = addBar(shapes, 2, 2, QStringLiteral("Value = max"), strip);
    // Asks the bar for its own maximum, so the sample stays full whatever that is.
    full->setValue(full->max());
    ProgressBar* third = addBar(shapes, 2, 3, QStringLiteral("TextStyle 2, 1 of 3"), strip);
    // The 60 from addBar lies above this new maximum until the next line sets 1. One of three is
    // 33.3 percent, so the sample shows how the text treats a fraction.
    third->setMax(3);
    third->setValue(1);
    third->setTextStyle(ProgressBar::TextStyle::Percentage);

    QGridLayout* positions = addSection(page, QStringLiteral("ProgressBar: TextAlignment 1 to 9"));
    // Numbers run down the columns here, not along the rows: 4 is row 0, column 1, and 6 is row 2,
    // column 1. Each cell's place in the grid thus matches the text's place in its bar.
    for (int alignment = 1; alignment <= 9; ++alignment) {
        // Columns left, centre, right; rows top, middle, bottom.
        ProgressBar* bar = addBar(positions, (alignment - 1) % 3, (alignment - 1) / 3,
            QStringLiteral("TextAlignment %1").arg(alignment), QSize(200, 44));
        bar->setTheme(ProgressBar::Theme::Teal);
        bar->setText(QString::number(alignment));
        bar->setTextAlignment(ProgressBar::TextAlignment(alignment));
    }

    QGridLayout* effects = addSection(page, QStringLiteral("ProgressBar: TextEffect 1 to 5 (6: none)"));
    const char* const effectNames[] = { "plain", "engraved", "embossed", "outline", "drop shadow", "none" };
    // The names are looked up with effect - 1, so the array needs one entry for each pass of this
    // loop.
    for (int effect = 1; effect <= 6; ++effect) {
        ProgressBar* bar = addBar(effects, (effect - 1) / 3, (effect - 1) % 3,
            QStringLiteral("TextEffect %1: %2").arg(effect).arg(QLatin1String(effectNames[effect - 1])),
            QSize(240, 32));
        bar->setTheme(ProgressBar::Theme::Custom);
        bar->setTextFont(captionFont(14));
        bar->setText(QStringLiteral("Melodrex"));
        // The text colour differs from the effect colour, so the letters and their effect can be
        // told apart.
        bar->setTextForeColor(0x00000000u);
        bar->setTextEffectColor(EffectRed); // a strong colour, so each copy shows
        bar->setTextEffect(ProgressBar::TextEffect(effect));
    }
}

} // namespace

ControlsGallery::ControlsGallery(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Controls gallery"));
    // Installing the layout on this widget makes the sections its children, so they are destroyed
    // with it.
    auto* page = new QVBoxLayout(this);
    addToolBars(page);
    addProgressBars(page);
    // Takes the spare height at the bottom, so the sections are not pulled apart in a tall window.
    page->addStretch();
}

} // namespace mte::app
