// SPDX-License-Identifier: GPL-3.0-or-later
#include "ColorPanel.h"

#include "Dialogs.h"
#include "EnterKey.h"
#include "PanelIcons.h"
#include "Twips.h"
#include "core/Colors.h"
#include "core/EditorState.h"
#include "core/IniFile.h"
#include "core/KeyNames.h"
#include "core/StatusLine.h"
#include "core/ThemeDocument.h"

#include <QApplication>
#include <QComboBox>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <array>

namespace mte {

namespace {

// Lets a colour name be picked from one of three sources and edits the theme's own colours through
// the document. A chosen source refills the name chooser, and a chosen name repaints the swatch,
// either from the theme table or by resolving the name. Adding, changing and removing write to the
// document and never to the table here; the change notice then rebuilds the chooser from the
// table. The source must be set before a name is selected, because the swatch lookup reads both
// choosers.
const QString ColorsSection = QStringLiteral("Colors");
const QString NewColorValue = QStringLiteral("150 150 150");
const QStringList ProgramColorNames
    = { QStringLiteral("ColorDark"), QStringLiteral("ColorLight"), QStringLiteral("ColorLightest") };

// Red sits in the lowest byte, so 33023 (255 + 256 * 128) becomes red 255, green 128, blue 0. Bits
// above the third byte are dropped.
QColor fromDrawingColor(std::uint32_t color)
{
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

// The inverse of fromDrawingColor: 150 150 150 gives 150 + 38400 + 9830400 = 9868950. Alpha is not
// carried over.
std::uint32_t toDrawingColor(const QColor& color)
{
    return std::uint32_t(color.red()) + 256u * std::uint32_t(color.green())
        + 65536u * std::uint32_t(color.blue());
}

// Stands for "no colour" on the swatch. It is read from the palette at each call rather than kept,
// so it matches the palette in force at that moment.
QColor buttonFace()
{
    return QApplication::palette().color(QPalette::Button);
}

// A row with an empty name is a free place in the table and must not become a chooser entry. The
// table's order is kept.
template <std::size_t N> QStringList nonEmptyNames(const std::array<ColorRow, N>& rows)
{
    QStringList names;
    for (const ColorRow& row : rows) {
        if (!row.name.isEmpty())
            names.append(row.name);
    }
    return names;
}

template <std::size_t N> bool hasRowNamed(const std::array<ColorRow, N>& rows, const QString& name)
{
    return std::any_of(rows.cbegin(), rows.cend(), [&](const ColorRow& row) { return row.name == name; });
}

QStringList entries(const QComboBox* combo)
{
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries.append(combo->itemText(i));
    return entries;
}

// Returns the first match or -1, which selectName accepts as "nothing chosen".
int findEntry(const QComboBox* combo, const QString& text, Qt::CaseSensitivity cs)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).compare(text, cs) == 0)
            return i;
    }
    return -1;
}

QPushButton* iconButton(
    const char* name, const QIcon& icon, const QString& tip, const QRect& place, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(icon);
    button->setToolTip(tip);
    button->setGeometry(place);
    return button;
}

} // namespace

ColorPanel::ColorPanel(EditorState& state, ThemeDocument& document, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent)
    , state_(state)
    , document_(document)
    , dialogs_(dialogs)
    , sourceChooser_(new QComboBox(this))
    , colorNameChooser_(new QComboBox(this))
    , swatchButton_(new QPushButton(this))
    , addColorButton_(iconButton(
          "Command3", plusIcon(), QStringLiteral("Add a new Color"), twipsRect(1150, 10, 315, 315), this))
    , removeColorButton_(iconButton(
          "Command5", minusIcon(), QStringLiteral("Remove Color"), twipsRect(1560, 10, 315, 315), this))
{
    setObjectName(QStringLiteral("Color"));
    resize(twipsToPixels(4575), twipsToPixels(400));
    connect(&document_, &ThemeDocument::changed, this, &ColorPanel::onDocumentChanged);

    sourceChooser_->setObjectName(QStringLiteral("Combo4"));
    sourceChooser_->setGeometry(twipsRect(120, 15, 975, 315));
    sourceChooser_->addItems(
        { QStringLiteral("Theme"), QStringLiteral("Program"), QStringLiteral("Player") });
    // Adding entries to an empty combo box selects the first one. Resetting to -1 leaves no source
    // chosen, and onDocumentChanged ignores changes as long as that is so.
    sourceChooser_->setCurrentIndex(-1);

    colorNameChooser_->setObjectName(QStringLiteral("Combo3"));
    colorNameChooser_->setGeometry(twipsRect(2040, 10, 1815, 315));

    // The designed width cuts "Program" with the usual Linux fonts: the source
    // chooser takes what its entries need and the controls right of it move
    // along.
    if (const int more = sourceChooser_->sizeHint().width() - sourceChooser_->width(); more > 0) {
        // With a width of 65 pixels and a hint of 80, the chooser grows by 15 and the three
        // controls below each move right by 15, which keeps the gaps between them.
        sourceChooser_->resize(sourceChooser_->sizeHint().width(), sourceChooser_->height());
        for (QWidget* right : { static_cast<QWidget*>(addColorButton_),
                 static_cast<QWidget*>(removeColorButton_), static_cast<QWidget*>(colorNameChooser_) })
            right->move(right->x() + more, right->y());
    }

    swatchButton_->setObjectName(QStringLiteral("Command2"));
    swatchButton_->setToolTip(QStringLiteral("Change Color"));
    swatchButton_->setGeometry(twipsRect(4000, 10, 315, 315));
    setSwatch(buttonFace());

    // Only the author's own choices run the click handlers; the panel's own
    // settings call them where they should run.
    connect(sourceChooser_, &QComboBox::activated, this, &ColorPanel::onSourceChosen);
    connect(colorNameChooser_, &QComboBox::activated, this, &ColorPanel::onColorNameChosen);
    connect(swatchButton_, &QPushButton::clicked, this, &ColorPanel::onSwatchClicked);
    connect(addColorButton_, &QPushButton::clicked, this, &ColorPanel::onAddColorClicked);
    connect(removeColorButton_, &QPushButton::clicked, this, &ColorPanel::onRemoveColorClicked);
    for (QComboBox* chooser : { sourceChooser_, colorNameChooser_ })
        applyOnEnter(chooser, [this] { emit applyRequested(); });
}

// Sources are searched in the order theme, program, player, so a name held by several shows as the
// theme's. If none holds it, the name chooser stays empty, the source chooser keeps its entry, and
// valueToWrite refuses to give a value.
void ColorPanel::fillColorChooser(const QString& value)
{
    {
        const QSignalBlocker blocker(colorNameChooser_);
        colorNameChooser_->clear();
    }
    // This grey remains when no name ends up selected, as with an empty value: it may match a free
    // theme row, but nonEmptyNames never lists it. Otherwise selectName replaces it below.
    setSwatchFromValue(NewColorValue);

    std::optional<Source> source;
    // An empty value matches an empty row while the theme has room.
    if (hasRowNamed(state_.colors.theme, value))
        source = Source::Theme;
    else if (ProgramColorNames.contains(value))
        source = Source::Program;
    else if (hasRowNamed(state_.colors.player, value))
        source = Source::Player;
    if (!source)
        return;

    addColorButton_->setEnabled(true);
    removeColorButton_->setEnabled(true);
    showSource(*source);
    {
        // The source has to be in place before selectName runs, since onColorNameChosen asks
        // chosenSource where to look the name up.
        const QSignalBlocker blocker(sourceChooser_);
        sourceChooser_->setCurrentIndex(int(*source));
    }
    selectName(findEntry(colorNameChooser_, value, Qt::CaseSensitive));
}

std::optional<QString> ColorPanel::chosenName() const
{
    if (colorNameChooser_->currentIndex() < 0)
        return std::nullopt;
    return colorNameChooser_->currentText();
}

// The cast relies on the chooser's entries standing in the order of the Source values: index 1 is
// "Program" and Source::Program. An index of -1 means that nothing is chosen.
std::optional<ColorPanel::Source> ColorPanel::chosenSource() const
{
    const int index = sourceChooser_->currentIndex();
    if (index < 0 || index > 2)
        return std::nullopt;
    return Source(index);
}

// Refills the names and leaves none chosen, so a caller that wants a name shown must select it
// afterwards. The former choice is lost, and whoever needs it has to read it first.
void ColorPanel::showSource(Source source)
{
    const QSignalBlocker blocker(colorNameChooser_);
    colorNameChooser_->clear();
    switch (source) {
    case Source::Theme:
        colorNameChooser_->addItems(nonEmptyNames(state_.colors.theme));
        break;
    case Source::Program:
        colorNameChooser_->addItems(ProgramColorNames);
        break;
    case Source::Player:
        colorNameChooser_->addItems(nonEmptyNames(state_.colors.player));
        break;
    }
    colorNameChooser_->setCurrentIndex(-1);
}

// Sets the entry silently and then calls the handler itself, so the swatch follows the name. With
// -1 the swatch is left alone and its colour is up to the caller.
void ColorPanel::selectName(int index)
{
    {
        const QSignalBlocker blocker(colorNameChooser_);
        colorNameChooser_->setCurrentIndex(index);
    }
    if (index >= 0)
        onColorNameChosen();
}

void ColorPanel::onSourceChosen()
{
    const std::optional<Source> source = chosenSource();
    if (!source)
        return;
    // Only theme colours can be added, changed or removed, so the three buttons go grey for the
    // program's and the player's colours.
    const bool theme = *source == Source::Theme;
    for (QPushButton* button : { addColorButton_, swatchButton_, removeColorButton_ })
        button->setEnabled(theme);
    showSource(*source);
    if (colorNameChooser_->count() > 0)
        selectName(0);
}

void ColorPanel::onColorNameChosen()
{
    const std::optional<QString> name = chosenName();
    const std::optional<Source> source = chosenSource();
    if (!name || !source)
        return;
    // A theme name takes its value straight from its table row; names of the other sources go
    // through resolveColor.
    if (*source == Source::Theme) {
        if (const int row = findThemeRow(*name); row >= 0)
            setSwatchFromValue(state_.colors.theme[std::size_t(row)].value);
        return;
    }
    setSwatchFromValue(resolveColor(state_, *name));
}

// Shows the picked colour at once and then writes it if the theme holds the name. The swatch goes
// back to its former colour if the write does not succeed.
void ColorPanel::onSwatchClicked()
{
    const std::optional<QString> name = chosenName();
    if (!name)
        return;
    // A cancelled dialog changes nothing.
    const std::optional<std::uint32_t> chosen = dialogs_.chooseColor(toDrawingColor(swatch_));
    if (!chosen)
        return;
    const QColor before = swatch_;
    const QColor color = fromDrawingColor(*chosen);
    setSwatch(color);

    const int row = findThemeRow(*name);
    if (row < 0)
        return; // a program or player colour: only the swatch shows it
    // The file holds a colour as three decimal numbers, so the drawing colour 33023 is written as
    // "255 128 0".
    const QString value = QStringLiteral("%1 %2 %3").arg(color.red()).arg(color.green()).arg(color.blue());
    const bool written
        = document_.edit(QStringLiteral("Change Color ") + *name, {}, [&](ThemeDocument::Recorder& change) {
              const WriteResult result = change.set(ThemeDocument::Part::Theme, ColorsSection, *name, value);
              if (!result)
                  showFailure(state_, Failure::WritingTempfile, result.error);
              return result.ok;
          });
    if (!written) {
        setSwatch(before);
        return;
    }
}

// Each check returns before the edit, so a cancelled, empty, invalid or taken name, or a full
// table, adds nothing to the history.
void ColorPanel::onAddColorClicked()
{
    const std::optional<QString> typed
        = dialogs_.inputBox(QStringLiteral("Name of the New Color:"), QStringLiteral("New Color"), QString());
    if (!typed)
        return;
    // Trimming comes first so that the checks, the messages and the write all use the same text.
    const QString name = trimKeyName(*typed);
    if (name.isEmpty())
        return;
    if (const std::optional<QString> problem = keyNameProblem(name)) {
        dialogs_.messageBox(*problem, QStringLiteral("Error"), Dialogs::Buttons::Ok, Dialogs::Icon::Critical);
        return;
    }
    // Whatever source is shown, a name the theme already holds in any letter
    // case would overwrite that colour in the file.
    const bool taken = hasKeyName(entries(colorNameChooser_), name)
        || hasKeyName(nonEmptyNames(state_.colors.theme), name)
        || hasKeyName(sectionKeyNames(ColorsSection, state_.files.theme()), name);
    if (taken) {
        dialogs_.messageBox(QStringLiteral("Color already exist!"), QStringLiteral("Error"),
            Dialogs::Buttons::Ok, Dialogs::Icon::Critical);
        return;
    }

    // The table has a fixed number of rows, and one with an empty name is free. The row found
    // serves only as proof of room; it is not filled here.
    const auto free = std::find_if(state_.colors.theme.begin(), state_.colors.theme.end(),
        [](const ColorRow& row) { return row.name.isEmpty(); });
    if (free == state_.colors.theme.end()) {
        showFailure(state_, Failure::AddingColors, QString());
        return;
    }
    // The chooser follows the table once the file holds the colour.
    pendingName_ = name;
    // The pending name is set before this call because onDocumentChanged prefers it to the current
    // choice while it is set.
    document_.edit(QStringLiteral("Add Color ") + name, {}, [&](ThemeDocument::Recorder& change) {
        const WriteResult result = change.set(ThemeDocument::Part::Theme, ColorsSection, name, NewColorValue);
        if (!result)
            showFailure(state_, Failure::AddingColors, result.error);
        return result.ok;
    });
    // Cleared after a failed write too; otherwise a later change notice would look for this name
    // instead of the one chosen.
    pendingName_.reset();
}

void ColorPanel::onRemoveColorClicked()
{
    const std::optional<QString> name = chosenName();
    if (!name)
        return;
    const Dialogs::Answer answer = dialogs_.messageBox(
        QStringLiteral("Really delete this Color?\r\n\r\n") + *name, QStringLiteral("Delete Color"),
        Dialogs::Buttons::YesNo, Dialogs::Icon::Critical, Dialogs::Answer::No);
    if (answer != Dialogs::Answer::Yes)
        return;
    // A program or player name without a theme row of the same name ends here, as there is nothing
    // in the theme to remove.
    const int row = findThemeRow(*name);
    if (row < 0)
        return;
    // The change notice shows the table without it.
    document_.edit(QStringLiteral("Remove Color ") + *name, {}, [&](ThemeDocument::Recorder& change) {
        const WriteResult result = change.remove(ThemeDocument::Part::Theme, ColorsSection, *name);
        if (!result)
            showFailure(state_, Failure::WritingTempfile, result.error);
        return result.ok;
    });
}

// The theme's colours changed (an edit here or elsewhere, an undo, a redo):
// the chooser shows the table as it now is, with the colour just added, or
// the one chosen, still chosen.
void ColorPanel::onDocumentChanged(const ThemeDocument::Change& change)
{
    if (!change.touchesSection(ThemeDocument::Part::Theme, ColorsSection))
        return;
    const std::optional<Source> source = chosenSource();
    if (!source)
        return;
    // Must be read before showSource, which clears the chooser and the choice with it.
    const std::optional<QString> keep = pendingName_ ? pendingName_ : chosenName();
    showSource(*source);
    // After a removal the kept name is no longer listed, so this gives -1, no name is chosen and
    // the swatch turns to the button colour.
    const int index = keep ? findEntry(colorNameChooser_, *keep, Qt::CaseSensitive) : -1;
    if (index >= 0)
        selectName(index);
    else
        setSwatch(buttonFace());
}

// Compares names exactly, letter case included. An empty name is turned away first because it
// would match a free row.
int ColorPanel::findThemeRow(const QString& name) const
{
    if (name.isEmpty())
        return -1;
    for (std::size_t i = 0; i < state_.colors.theme.size(); ++i) {
        if (state_.colors.theme[i].name == name)
            return int(i);
    }
    return -1;
}

// Keeps the colour in swatch_, which the colour dialog starts from, and shows it through the style
// sheet: 150 150 150 becomes #969696.
void ColorPanel::setSwatch(const QColor& color)
{
    swatch_ = color;
    swatchButton_->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; }").arg(color.name()));
}

void ColorPanel::setSwatchFromValue(const QString& value)
{
    // A value that names no colour shows as no colour at all.
    const std::optional<std::uint32_t> color = tryParseColor(value);
    setSwatch(color ? fromDrawingColor(*color) : buttonFace());
}

// Accepts whatever value it is given. One that no source holds shows as an empty name chooser, and
// the refusal comes later from valueToWrite.
bool ColorPanel::showKeyValue(const KeyEditor&, const QString& value, QString*)
{
    fillColorChooser(value);
    return true;
}

std::optional<QString> ColorPanel::valueToWrite(QString* why) const
{
    // With no name chosen (a value no source holds) the tag's own value
    // would be replaced by an empty one.
    const std::optional<QString> name = chosenName();
    // The reason is stored only on this path, so why must point to a string when no name is
    // chosen.
    if (!name)
        *why = QStringLiteral("no colour is chosen");
    return name;
}

// The name chooser takes the width that is left. At 4575 twips with its left edge at 2040 it gets
// 4575 - 2040 - 620 = 1915, and the swatch goes to 2040 + 1915 + 70 = 4025. If either width is
// refused, the swatch stays where it was.
bool ColorPanel::layOutWidth(double twips)
{
    if (!setTwipsWidth(this, twips)
        || !setTwipsWidth(colorNameChooser_, twipsWidth(this) - twipsLeft(colorNameChooser_) - 620))
        return false;
    setTwipsLeft(swatchButton_, twipsLeft(colorNameChooser_) + twipsWidth(colorNameChooser_) + 70);
    return true;
}

} // namespace mte
