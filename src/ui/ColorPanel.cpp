#include "ColorPanel.h"

#include "Dialogs.h"
#include "PanelIcons.h"
#include "Twips.h"
#include "core/Colors.h"
#include "core/EditorState.h"
#include "core/IniFile.h"
#include "core/KeyNames.h"
#include "core/StatusLine.h"

#include <QApplication>
#include <QComboBox>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <array>

namespace mte {

namespace {

    const QString ColorsSection = QStringLiteral("Colors");
    const QString NewColorValue = QStringLiteral("150 150 150");
    const QStringList ProgramColorNames
        = { QStringLiteral("ColorDark"), QStringLiteral("ColorLight"), QStringLiteral("ColorLightest") };

    QColor FromDrawingColor(std::uint32_t color)
    {
        return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
    }

    std::uint32_t ToDrawingColor(const QColor& color)
    {
        return std::uint32_t(color.red()) + 256u * std::uint32_t(color.green())
            + 65536u * std::uint32_t(color.blue());
    }

    QColor ButtonFace() { return QApplication::palette().color(QPalette::Button); }

    template <std::size_t N>
    QStringList NonEmptyNames(const std::array<ColorRow, N>& rows)
    {
        QStringList names;
        for (const ColorRow& row : rows) {
            if (!row.name.isEmpty())
                names.append(row.name);
        }
        return names;
    }

    template <std::size_t N>
    bool HasRowNamed(const std::array<ColorRow, N>& rows, const QString& name)
    {
        return std::any_of(rows.cbegin(), rows.cend(), [&](const ColorRow& row) { return row.name == name; });
    }

    QStringList Entries(const QComboBox* combo)
    {
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i)
            entries.append(combo->itemText(i));
        return entries;
    }

    int FindEntry(const QComboBox* combo, const QString& text, Qt::CaseSensitivity cs)
    {
        for (int i = 0; i < combo->count(); ++i) {
            if (combo->itemText(i).compare(text, cs) == 0)
                return i;
        }
        return -1;
    }

    QPushButton* IconButton(const char* name, const QIcon& icon, const QString& tip, const QRect& place, QWidget* parent)
    {
        auto* button = new QPushButton(parent);
        button->setObjectName(QLatin1String(name));
        button->setIcon(icon);
        button->setToolTip(tip);
        button->setGeometry(place);
        return button;
    }

} // namespace

ColorPanel::ColorPanel(EditorState& state, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent)
    , state_(state)
    , dialogs_(dialogs)
    , combo4_(new QComboBox(this))
    , combo3_(new QComboBox(this))
    , command2_(new QPushButton(this))
    , command3_(IconButton("Command3", PlusIcon(), QStringLiteral("Add a new Color"), TwipsRect(1150, 10, 315, 315), this))
    , command5_(IconButton("Command5", MinusIcon(), QStringLiteral("Remove Color"), TwipsRect(1560, 10, 315, 315), this))
{
    setObjectName(QStringLiteral("Color"));
    resize(TwipsToPixels(4575), TwipsToPixels(400));

    combo4_->setObjectName(QStringLiteral("Combo4"));
    combo4_->setGeometry(TwipsRect(120, 15, 975, 315));
    combo4_->addItems({ QStringLiteral("Theme"), QStringLiteral("Program"), QStringLiteral("Player") });
    combo4_->setCurrentIndex(-1);

    combo3_->setObjectName(QStringLiteral("Combo3"));
    combo3_->setGeometry(TwipsRect(2040, 10, 1815, 315));

    command2_->setObjectName(QStringLiteral("Command2"));
    command2_->setToolTip(QStringLiteral("Change Color"));
    command2_->setGeometry(TwipsRect(4000, 10, 315, 315));
    SetSwatch(ButtonFace());

    // Only the author's own choices run the click handlers; the panel's own
    // settings call them where they should run.
    connect(combo4_, &QComboBox::activated, this, &ColorPanel::Combo4_Click);
    connect(combo3_, &QComboBox::activated, this, &ColorPanel::Combo3_Click);
    connect(command2_, &QPushButton::clicked, this, &ColorPanel::Command2_Click);
    connect(command3_, &QPushButton::clicked, this, &ColorPanel::Command3_Click);
    connect(command5_, &QPushButton::clicked, this, &ColorPanel::Command5_Click);
}

void ColorPanel::FillColorChooser(const QString& value)
{
    {
        const QSignalBlocker blocker(combo3_);
        combo3_->clear();
    }
    SetSwatchFromValue(NewColorValue);

    std::optional<Source> source;
    // An empty value matches an empty row while the theme has room.
    if (HasRowNamed(state_.ThemeColors, value))
        source = Source::Theme;
    else if (ProgramColorNames.contains(value))
        source = Source::Program;
    else if (HasRowNamed(state_.PlayerColors, value))
        source = Source::Player;
    if (!source)
        return;

    command3_->setEnabled(true);
    command5_->setEnabled(true);
    ShowSource(*source);
    {
        const QSignalBlocker blocker(combo4_);
        combo4_->setCurrentIndex(int(*source));
    }
    SelectName(FindEntry(combo3_, value, Qt::CaseSensitive));
}

std::optional<QString> ColorPanel::ChosenName() const
{
    if (combo3_->currentIndex() < 0)
        return std::nullopt;
    return combo3_->currentText();
}

std::optional<ColorPanel::Source> ColorPanel::ChosenSource() const
{
    const int index = combo4_->currentIndex();
    if (index < 0 || index > 2)
        return std::nullopt;
    return Source(index);
}

void ColorPanel::ShowSource(Source source)
{
    const QSignalBlocker blocker(combo3_);
    combo3_->clear();
    switch (source) {
    case Source::Theme:
        combo3_->addItems(NonEmptyNames(state_.ThemeColors));
        break;
    case Source::Program:
        combo3_->addItems(ProgramColorNames);
        break;
    case Source::Player:
        combo3_->addItems(NonEmptyNames(state_.PlayerColors));
        break;
    }
    combo3_->setCurrentIndex(-1);
}

void ColorPanel::SelectName(int index)
{
    {
        const QSignalBlocker blocker(combo3_);
        combo3_->setCurrentIndex(index);
    }
    if (index >= 0)
        Combo3_Click();
}

void ColorPanel::Combo4_Click()
{
    const std::optional<Source> source = ChosenSource();
    if (!source)
        return;
    const bool theme = *source == Source::Theme;
    for (QPushButton* button : { command3_, command2_, command5_ })
        button->setEnabled(theme);
    ShowSource(*source);
    if (combo3_->count() > 0)
        SelectName(0);
}

void ColorPanel::Combo3_Click()
{
    const std::optional<QString> name = ChosenName();
    const std::optional<Source> source = ChosenSource();
    if (!name || !source)
        return;
    if (*source == Source::Theme) {
        if (const int row = FindThemeRow(*name); row >= 0)
            SetSwatchFromValue(state_.ThemeColors[std::size_t(row)].value);
        return;
    }
    SetSwatchFromValue(ResolveColor(state_, *name));
}

void ColorPanel::Command2_Click()
{
    const std::optional<QString> name = ChosenName();
    if (!name)
        return;
    // A cancelled dialog changes nothing.
    const std::optional<std::uint32_t> chosen = dialogs_.ChooseColor(ToDrawingColor(swatch_));
    if (!chosen)
        return;
    const QColor before = swatch_;
    const QColor color = FromDrawingColor(*chosen);
    SetSwatch(color);

    const int row = FindThemeRow(*name);
    if (row < 0)
        return; // a program or player colour: only the swatch shows it
    const QString value = QStringLiteral("%1 %2 %3").arg(color.red()).arg(color.green()).arg(color.blue());
    if (const WriteResult written = WriteIni(ColorsSection, *name, value, state_.ThemeFile); !written) {
        SetSwatch(before);
        ShowFailure(state_, QStringLiteral("Error while writing tempfile ["), written.error);
        return;
    }
    state_.ThemeColors[std::size_t(row)].value = value;
}

void ColorPanel::Command3_Click()
{
    const std::optional<QString> typed
        = dialogs_.InputBox(QStringLiteral("Name of the New Color:"), QStringLiteral("New Color"), QString());
    if (!typed)
        return;
    const QString name = TrimKeyName(*typed);
    if (name.isEmpty())
        return;
    if (const std::optional<QString> problem = KeyNameProblem(name)) {
        dialogs_.MessageBox(*problem, QStringLiteral("Error"), Dialogs::Buttons::Ok, Dialogs::Icon::Critical);
        return;
    }
    // Whatever source is shown, a name the theme already holds in any letter
    // case would overwrite that colour in the file.
    const bool taken = HasKeyName(Entries(combo3_), name) || HasKeyName(NonEmptyNames(state_.ThemeColors), name)
        || HasKeyName(SectionKeyNames(ColorsSection, state_.ThemeFile), name);
    if (taken) {
        dialogs_.MessageBox(QStringLiteral("Color already exist!"), QStringLiteral("Error"), Dialogs::Buttons::Ok,
            Dialogs::Icon::Critical);
        return;
    }

    const auto free = std::find_if(
        state_.ThemeColors.begin(), state_.ThemeColors.end(), [](const ColorRow& row) { return row.name.isEmpty(); });
    if (free == state_.ThemeColors.end()) {
        ShowFailure(state_, QStringLiteral("Error while adding colors ["), QString());
        return;
    }
    // The table follows the file only once the file holds the colour.
    if (const WriteResult written = WriteIni(ColorsSection, name, NewColorValue, state_.ThemeFile); !written) {
        ShowFailure(state_, QStringLiteral("Error while adding colors ["), written.error);
        return;
    }
    *free = ColorRow { name, NewColorValue };
    {
        const QSignalBlocker blocker(combo3_);
        combo3_->addItem(name);
    }
    SelectName(FindEntry(combo3_, name, Qt::CaseInsensitive));
}

void ColorPanel::Command5_Click()
{
    const std::optional<QString> name = ChosenName();
    if (!name)
        return;
    const Dialogs::Answer answer = dialogs_.MessageBox(QStringLiteral("Really delete this Color?\r\n\r\n") + *name,
        QStringLiteral("Delete Color"), Dialogs::Buttons::YesNo, Dialogs::Icon::Critical);
    if (answer != Dialogs::Answer::Yes)
        return;
    const int row = FindThemeRow(*name);
    if (row < 0)
        return;
    if (const WriteResult written = WriteIni(ColorsSection, *name, std::nullopt, state_.ThemeFile); !written) {
        ShowFailure(state_, QStringLiteral("Error while writing tempfile ["), written.error);
        return;
    }
    state_.ThemeColors[std::size_t(row)] = ColorRow {};
    {
        const QSignalBlocker blocker(combo3_);
        combo3_->removeItem(combo3_->currentIndex());
        combo3_->setCurrentIndex(-1);
    }
    SetSwatch(ButtonFace());
}

int ColorPanel::FindThemeRow(const QString& name) const
{
    if (name.isEmpty())
        return -1;
    for (std::size_t i = 0; i < state_.ThemeColors.size(); ++i) {
        if (state_.ThemeColors[i].name == name)
            return int(i);
    }
    return -1;
}

void ColorPanel::SetSwatch(const QColor& color)
{
    swatch_ = color;
    command2_->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; }").arg(color.name()));
}

void ColorPanel::SetSwatchFromValue(const QString& value)
{
    // A value that names no colour shows as no colour at all.
    const std::optional<std::uint32_t> color = TryParseColor(value);
    SetSwatch(color ? FromDrawingColor(*color) : ButtonFace());
}

} // namespace mte
