#include "ControlsGallery.h"

#include "controls/ProgressBar.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace mte::app {

namespace {

using controls::ProgressBar;

constexpr quint32 EffectRed = 0x000000FFu;

// The colours the main window's ProgressBar1 uses for Theme 10.
constexpr quint32 CustomFilled = 0x00404040u;
constexpr quint32 CustomTrack = 0x00C0C0C0u;

ProgressBar* addBar(QGridLayout* grid, int row, int column, const QString& label, QSize size)
{
    auto* cell = new QWidget;
    auto* layout = new QVBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(new QLabel(label));
    auto* bar = new ProgressBar;
    bar->setFixedSize(size);
    bar->setPBSCustomeColor1(CustomFilled);
    bar->setPBSCustomeColor2(CustomTrack);
    bar->setValue(60);
    layout->addWidget(bar, 0, Qt::AlignLeft);
    layout->addStretch();
    grid->addWidget(cell, row, column, Qt::AlignTop | Qt::AlignLeft);
    return bar;
}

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

void addProgressBars(QVBoxLayout* page)
{
    const QSize strip(240, 20);

    QGridLayout* themes = addSection(page, QStringLiteral("ProgressBar: Theme 1 to 10 (10 from PBSCustomeColor1/2)"));
    for (int theme = 1; theme <= 10; ++theme) {
        ProgressBar* bar = addBar(themes, (theme - 1) / 5, (theme - 1) % 5, QStringLiteral("Theme %1").arg(theme), strip);
        bar->setTheme(theme);
        bar->setTextStyle(2);
    }

    QGridLayout* shapes = addSection(page, QStringLiteral("ProgressBar: Orientations, RoundedValue, Enabled, TextStyle"));
    ProgressBar* across = addBar(shapes, 0, 0, QStringLiteral("Orientations 1"), strip);
    across->setTextStyle(1);
    ProgressBar* down = addBar(shapes, 0, 1, QStringLiteral("Orientations 2"), QSize(40, 120));
    down->setOrientations(2);
    down->setTheme(8);
    down->setTextStyle(2);
    ProgressBar* none = addBar(shapes, 0, 2, QStringLiteral("Orientations 3 (no bands)"), strip);
    none->setOrientations(3);
    const int roundings[] = {0, 5, 10, 20};
    for (int i = 0; i < 4; ++i) {
        ProgressBar* bar = addBar(shapes, 1, i, QStringLiteral("RoundedValue %1").arg(roundings[i]), strip);
        bar->setRoundedValue(roundings[i]);
        bar->setTheme(3 + i);
    }
    ProgressBar* greyed = addBar(shapes, 2, 0, QStringLiteral("Enabled false"), strip);
    greyed->setTheme(7);
    greyed->setEnabled(false);
    ProgressBar* empty = addBar(shapes, 2, 1, QStringLiteral("Value 0"), strip);
    empty->setValue(0);
    ProgressBar* full = addBar(shapes, 2, 2, QStringLiteral("Value = max"), strip);
    full->setValue(full->max());
    ProgressBar* third = addBar(shapes, 2, 3, QStringLiteral("TextStyle 2, 1 of 3"), strip);
    third->setMax(3);
    third->setValue(1);
    third->setTextStyle(2);

    QGridLayout* positions = addSection(page, QStringLiteral("ProgressBar: TextAlignment 1 to 9"));
    for (int alignment = 1; alignment <= 9; ++alignment) {
        // Columns left, centre, right; rows top, middle, bottom.
        ProgressBar* bar = addBar(positions, (alignment - 1) % 3, (alignment - 1) / 3,
                                  QStringLiteral("TextAlignment %1").arg(alignment), QSize(200, 44));
        bar->setTheme(4);
        bar->setText(QString::number(alignment));
        bar->setTextAlignment(alignment);
    }

    QGridLayout* effects = addSection(page, QStringLiteral("ProgressBar: TextEffect 1 to 5 (6: none)"));
    const char* const effectNames[] = {"plain", "engraved", "embossed", "outline", "drop shadow", "none"};
    for (int effect = 1; effect <= 6; ++effect) {
        ProgressBar* bar = addBar(effects, (effect - 1) / 3, (effect - 1) % 3,
                                  QStringLiteral("TextEffect %1: %2").arg(effect).arg(QLatin1String(effectNames[effect - 1])),
                                  QSize(240, 32));
        bar->setTheme(10);
        bar->setTextFont(captionFont(14));
        bar->setText(QStringLiteral("Melodrex"));
        bar->setTextForeColor(0x00000000u);
        bar->setTextEffectColor(EffectRed); // a strong colour, so each copy shows
        bar->setTextEffect(effect);
    }
}

} // namespace

ControlsGallery::ControlsGallery(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Controls gallery"));
    auto* columns = new QHBoxLayout(this);
    auto* progressPage = new QVBoxLayout;
    addProgressBars(progressPage);
    progressPage->addStretch();
    columns->addLayout(progressPage);
}

} // namespace mte::app
