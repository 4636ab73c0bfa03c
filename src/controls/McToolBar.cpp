// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/McToolBar.h"

#include "controls/ControlError.h"
#include "controls/DrawingPrimitives.h"
#include "controls/McToolBarAccessible.h"
#include "controls/SystemColors.h"
#include "controls/ToolTipWindow.h"
#include "controls/ToolbarPopup.h"

#include <QPainter>
#include <QPixmap>
#include <limits>
#include <stdexcept>
#include <utility>

namespace mte::controls {

namespace {

// Holds the toolbar's settings and its list of button records. Most setters store a value and hand
// its name and a Change to changed, which emits propertyChanged and then redraws, rebuilds the
// background or lays out again as asked. Setters for one button work on the record picked by
// buttonIndex_, while getButtonValue, setButtonValue and the insert, move and remove methods take
// a button number. Numbers count from 1 outside and from 0 in buttons_, and the list keeps at
// least one record.
constexpr quint32 ButtonFace = 0x8000000F;
constexpr quint32 MenuBackground = 0x80000004;

// Keeps a setting within 16 bits: 32767 passes, 32768 throws. Callers convert before they assign,
// so a refused value leaves the property as it was.
short toShort(int value)
{
    if (value < std::numeric_limits<short>::min() || value > std::numeric_limits<short>::max())
        throw std::overflow_error("Overflow");
    return short(value);
}

ToolbarPicture pictureFromVariant(const QVariant& v)
{
    // canConvert also accepts types that can merely be converted, so the exact type is compared as
    // well.
    if (v.canConvert<ToolbarPicture>() && v.metaType() == QMetaType::fromType<ToolbarPicture>())
        return v.value<ToolbarPicture>();
    switch (v.metaType().id()) {
    case QMetaType::QImage:
        return ToolbarPicture::fromImage(v.value<QImage>());
    case QMetaType::QPixmap:
        return ToolbarPicture::fromImage(v.value<QPixmap>().toImage());
    case QMetaType::QString:
        return ToolbarPicture::fromFile(v.toString());
    default:
        break;
    }
    // An invalid QVariant counts as no picture, which lets a host clear an icon; intFromVariant
    // refuses the same input by throwing.
    if (!v.isValid())
        return {};
    throw std::invalid_argument("Type mismatch");
}

int intFromVariant(const QVariant& v)
{
    bool ok = false;
    const int n = v.toInt(&ok);
    if (!ok)
        throw std::invalid_argument("Type mismatch");
    return n;
}

} // namespace

McToolBar::McToolBar(QWidget* parent, Mode mode)
    : QWidget(parent)
    , mode_(mode)
{
    // Tells Qt that the bar paints all of its area, so Qt does not fill the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Tab reaches the bar; its arrows then move between the buttons.
    setFocusPolicy(Qt::StrongFocus);
    McToolBarAccessible::install();
    // The settings need their values before startRunTime runs; only a bar in user mode takes that
    // second step.
    initProperties();
    if (mode_ == Mode::User)
        startRunTime();
}

// Takes the bar out of the event filters of the host and the popup, so neither passes events to an
// object that is going away.
McToolBar::~McToolBar()
{
    if (host_)
        host_->removeEventFilter(this);
    if (popup_)
        popup_->removeEventFilter(this);
    restTimer_.stop();
}

// Writes the fields directly, so no propertyChanged is emitted and no setter draws while the bar
// is being constructed.
void McToolBar::initProperties()
{
    appearance_ = 0;
    backColor_ = ButtonFace;
    rectBorderColor_ = ButtonFace;
    borderStyle_ = BorderStyle::None;
    controlEnabled_ = true;
    captionFont_ = QWidget::font(); // the host's font
    foreColor_ = 0;
    buttonsPerRowChevron_ = 3;
    showChevron_ = false;
    rectBorderColorAutoBlend_ = true;
    buttonsHeight_ = 32;
    buttonsPerRow_ = 3;
    buttonsWidth_ = 32;
    buttonsSeparatorWidth_ = 10;
    background_ = {};
    buttonIndex_ = 1;
    hoverColor_ = ButtonFace;
    toolTipBackColor_ = 0x00E6FDFD;
    toolTipForeColor_ = 0;
    toolTipStyle_ = ToolTipStyle::Balloon;
    backGradient_ = GradientKind::None;
    backGradientColor_ = 0x00FFFFFF;
    buttonsMode_ = ButtonsMode::Classic3D;
    showSeparator_ = true;
    buttonsBackColor_ = ButtonFace;
    buttonsGradientColor_ = 0x00FFFFFF;
    buttonsGradient_ = GradientKind::None;
    // One record to start with makes buttonIndex_ = 1 valid from the beginning.
    buttons_ = { ToolbarButton {} };
}

QSize McToolBar::sizeHint() const
{
    // The default is 3 x 32 = 96 pixels wide; the height is whatever the widget has at the moment.
    return { buttonsPerRow_ * buttonsWidth_, height() };
}

// Directly connected slots run before the redraw: they read the new value while the surface still
// shows the old state. Relayout does not mark the background cache stale here, so a caller that
// alters both calls invalidateBackground first.
void McToolBar::changed(const QString& name, Change change)
{
    emit propertyChanged(name);
    switch (change) {
    case Change::Nothing:
        break;
    case Change::Repaint:
        repaintSurface();
        break;
    case Change::Background:
        invalidateBackground();
        repaintSurface();
        break;
    case Change::Relayout:
        layoutButtons();
        break;
    }
}

void McToolBar::invalidateBackground()
{
    for (auto& c : cache_)
        c.valid = false;
}

void McToolBar::repaintSurface()
{
    drawToolbar();
}

// Gives a pointer into buttons_, or null when the index fits no record. Use it at once: adding,
// removing or moving records can leave it pointing elsewhere.
ToolbarButton* McToolBar::indexedButton()
{
    if (buttonIndex_ < 1 || buttonIndex_ > buttons_.size())
        return nullptr;
    return &buttons_[buttonIndex_ - 1];
}

const ToolbarButton* McToolBar::indexedButton() const
{
    if (buttonIndex_ < 1 || buttonIndex_ > buttons_.size())
        return nullptr;
    return &buttons_[buttonIndex_ - 1];
}

// Throws ControlError number 33 for a number that fits no button; getButtonValue and
// setButtonValue throw std::out_of_range instead.
void McToolBar::checkIndex(int index) const
{
    if (index < 1 || index > buttons_.size())
        throw ControlError::indexOutOfRange();
}

// --- Control-level properties.

void McToolBar::setAppearance(int value)
{
    appearance_ = toShort(value);
    changed(QStringLiteral("Appearance"), Change::Repaint);
}

void McToolBar::setBackColor(quint32 value)
{
    backColor_ = value;
    changed(QStringLiteral("BackColor"), Change::Background);
}

void McToolBar::setRectBorderColor(quint32 value)
{
    rectBorderColor_ = value;
    changed(QStringLiteral("RectBorderColor"), Change::Repaint);
}

void McToolBar::setBorderStyle(BorderStyle value)
{
    borderStyle_ = BorderStyle(toShort(int(value)));
    changed(QStringLiteral("BorderStyle"), Change::Relayout);
}

void McToolBar::setControlEnabled(bool value)
{
    controlEnabled_ = value;
    changed(QStringLiteral("Enabled"), Change::Repaint);
}

void McToolBar::setCaptionFont(const QFont& value)
{
    captionFont_ = value;
    changed(QStringLiteral("Font"), Change::Repaint);
}

void McToolBar::setForeColor(quint32 value)
{
    foreColor_ = value;
    changed(QStringLiteral("ForeColor"), Change::Repaint);
}

void McToolBar::setButtonsPerRowChevron(int value)
{
    buttonsPerRowChevron_ = value;
    changed(QStringLiteral("ButtonsPerRow_Chev"), Change::Relayout);
}

void McToolBar::setShowChevron(bool value)
{
    showChevron_ = value;
    changed(QStringLiteral("ShowChevron"), Change::Nothing);
}

void McToolBar::setRectBorderColorAutoBlend(bool value)
{
    rectBorderColorAutoBlend_ = value;
    changed(QStringLiteral("RectBorderColorAutoBlend"), Change::Repaint);
}

void McToolBar::setButtonsHeight(int value)
{
    buttonsHeight_ = value;
    changed(QStringLiteral("ButtonsHeight"), Change::Relayout);
}

void McToolBar::setButtonsPerRow(int value)
{
    buttonsPerRow_ = value;
    changed(QStringLiteral("ButtonsPerRow"), Change::Relayout);
}

void McToolBar::setButtonsWidth(int value)
{
    buttonsWidth_ = value;
    changed(QStringLiteral("ButtonsWidth"), Change::Relayout);
}

void McToolBar::setButtonsSeparatorWidth(int value)
{
    buttonsSeparatorWidth_ = value;
    changed(QStringLiteral("ButtonsSeperatorWidth"), Change::Relayout);
}

void McToolBar::setBackground(const ToolbarPicture& value)
{
    background_ = value;
    changed(QStringLiteral("BackGround"), Change::Background);
}

// Counts below 1 and the present count are ignored without a signal. Shrinking drops records from
// the end, and either way the last button becomes the current one: going from 5 to 3 leaves
// buttonIndex_ at 3.
void McToolBar::setButtonCount(int value)
{
    if (value < 1 || value == buttons_.size())
        return;
    buttons_.resize(value); // new records take the new-button values
    buttonIndex_ = value;
    emit propertyChanged(QStringLiteral("Button_Count"));
    layoutButtons();
}

void McToolBar::setButtonIndex(int value)
{
    // The check comes before the comparison, so a bad number throws and leaves the current button
    // alone.
    checkIndex(value);
    if (value == buttonIndex_)
        return;
    buttonIndex_ = value;
    changed(QStringLiteral("Button_Index"), Change::Repaint);
}

void McToolBar::setHoverColor(quint32 value)
{
    hoverColor_ = value;
    changed(QStringLiteral("HoverColor"), Change::Repaint);
}

void McToolBar::setToolTipBackColor(quint32 value)
{
    toolTipBackColor_ = value;
    changed(QStringLiteral("ToolTipBackCol"), Change::Nothing);
}

void McToolBar::setToolTipForeColor(quint32 value)
{
    toolTipForeColor_ = value;
    changed(QStringLiteral("ToolTipForeCol"), Change::Nothing);
}

void McToolBar::setToolTipStyle(ToolTipStyle value)
{
    toolTipStyle_ = value;
    changed(QStringLiteral("TooTipStyle"), Change::Nothing);
}

void McToolBar::setBackGradient(GradientKind value)
{
    backGradient_ = value;
    changed(QStringLiteral("BackGradient"), Change::Background);
}

void McToolBar::setBackGradientColor(quint32 value)
{
    backGradientColor_ = value;
    changed(QStringLiteral("BackGradientCol"), Change::Background);
}

// Works as a preset: a named mode also overwrites colours, border and gradients by writing the
// fields, so listeners get one signal, for ButtonsMode, and not one for each field. A value
// outside the named range is stored and alters no other setting.
void McToolBar::setButtonsMode(ButtonsMode value)
{
    buttonsMode_ = value;
    if (value >= ButtonsMode::Flat && value <= ButtonsMode::RoundedMenu) {
        const bool framed = value == ButtonsMode::Outlined || value == ButtonsMode::Classic3D
            || value == ButtonsMode::RoundedMenu;
        const bool rounded = value == ButtonsMode::Rounded || value == ButtonsMode::RoundedMenu;
        backColor_ = ButtonFace;
        borderStyle_ = framed ? BorderStyle::Raised : BorderStyle::None;
        backGradient_ = GradientKind::None;
        buttonsGradient_ = rounded ? GradientKind::Vertical : GradientKind::None;
        // Just Highlight, Rounded and RoundedMenu set a hover colour. Other modes keep the one in
        // place: after Rounded, a change to Flat leaves hoverColor_ at 0x0080C0FF.
        if (value == ButtonsMode::Highlight)
            hoverColor_ = 0x00FF8080;
        if (value == ButtonsMode::Rounded) {
            buttonsBackColor_ = 0x00E1F2F2;
            buttonsGradientColor_ = 0x00FFFFFF;
            hoverColor_ = 0x0080C0FF;
        }
        if (value == ButtonsMode::RoundedMenu) {
            buttonsBackColor_ = MenuBackground;
            buttonsGradientColor_ = ButtonFace;
            hoverColor_ = 0x00800000;
        }
    }
    // The back colour and gradient may be new, so the cached background has to be marked stale
    // before the layout.
    invalidateBackground();
    changed(QStringLiteral("ButtonsMode"), Change::Relayout);
}

void McToolBar::setShowSeparator(bool value)
{
    showSeparator_ = value;
    changed(QStringLiteral("ShowSeperator"), Change::Repaint);
}

void McToolBar::setButtonsBackColor(quint32 value)
{
    buttonsBackColor_ = value;
    changed(QStringLiteral("ButtonsBackColor"), Change::Repaint);
}

void McToolBar::setButtonsGradientColor(quint32 value)
{
    buttonsGradientColor_ = value;
    changed(QStringLiteral("ButtonsGradientCol"), Change::Repaint);
}

void McToolBar::setButtonsGradient(GradientKind value)
{
    buttonsGradient_ = value;
    changed(QStringLiteral("ButtonsGradient"), Change::Repaint);
}

// --- Per-button properties: the record of buttonIndex(); nothing below 1.

ToolbarPicture McToolBar::buttonIcon() const
{
    // With no record at buttonIndex_ the getters of this group answer with a fallback and the
    // setters do nothing, not even signal.
    const auto* b = indexedButton();
    return b ? b->icon : ToolbarPicture {};
}

void McToolBar::setButtonIcon(const ToolbarPicture& value)
{
    if (auto* b = indexedButton()) {
        b->icon = value;
        changed(QStringLiteral("ButtonIcon"), Change::Repaint);
    }
}

QString McToolBar::buttonCaption() const
{
    const auto* b = indexedButton();
    return b ? b->caption : QString();
}

void McToolBar::setButtonCaption(const QString& value)
{
    if (auto* b = indexedButton()) {
        b->caption = value;
        changed(QStringLiteral("ButtonCaption"), Change::Repaint);
    }
}

ToolbarButton::Type McToolBar::buttonType() const
{
    const auto* b = indexedButton();
    return b ? b->type : ToolbarButton::Type::Button;
}

void McToolBar::setButtonType(ToolbarButton::Type value)
{
    if (auto* b = indexedButton()) {
        b->type = value;
        // The type is the one setting in this group that asks for a new layout; the rest repaint
        // or only signal.
        changed(QStringLiteral("Button_Type"), Change::Relayout);
    }
}

QString McToolBar::buttonToolTip() const
{
    const auto* b = indexedButton();
    return b ? b->toolTip : QString();
}

void McToolBar::setButtonToolTip(const QString& value)
{
    if (auto* b = indexedButton()) {
        b->toolTip = value;
        changed(QStringLiteral("ButtonToolTip"), Change::Nothing);
    }
}

ToolbarButton::ToolTipIcon McToolBar::buttonToolTipIcon() const
{
    const auto* b = indexedButton();
    return b ? b->toolTipIcon : ToolbarButton::ToolTipIcon::None;
}

void McToolBar::setButtonToolTipIcon(ToolbarButton::ToolTipIcon value)
{
    if (auto* b = indexedButton()) {
        b->toolTipIcon = value;
        changed(QStringLiteral("ButtonToolTipIcon"), Change::Nothing);
    }
}

bool McToolBar::buttonEnabled() const
{
    const auto* b = indexedButton();
    return b && b->enabled;
}

void McToolBar::setButtonEnabled(bool value)
{
    if (auto* b = indexedButton()) {
        b->enabled = value;
        changed(QStringLiteral("ButtonEnabled"), Change::Repaint);
    }
}

bool McToolBar::buttonPressed() const
{
    const auto* b = indexedButton();
    return b && b->pressed;
}

void McToolBar::setButtonPressed(bool value)
{
    if (auto* b = indexedButton()) {
        b->pressed = value;
        changed(QStringLiteral("ButtonPressed"), Change::Repaint);
    }
}

ToolbarButton::IconAlignment McToolBar::buttonIconAlignment() const
{
    const auto* b = indexedButton();
    return b ? b->iconAlignment : ToolbarButton::IconAlignment::Above;
}

void McToolBar::setButtonIconAlignment(ToolbarButton::IconAlignment value)
{
    if (auto* b = indexedButton()) {
        b->iconAlignment = value;
        changed(QStringLiteral("ButtonIconAllignment"), Change::Repaint);
    }
}

// --- Design-time commands on buttonIndex().

void McToolBar::setButtonRemove(int value)
{
    // A property used as a command: 1 removes the current button, any other value does nothing.
    if (value != 1)
        return;
    removeButton(buttonIndex_);
    // After the last of three buttons goes, index 3 fits no record and drops to 2. removeButton
    // has laid out with the old index, so layoutButtons runs again.
    if (buttonIndex_ > buttons_.size())
        buttonIndex_ = int(buttons_.size());
    layoutButtons();
}

void McToolBar::setButtonMoveTo(int value)
{
    // Throws on a bad target before buttonIndex_ is changed. Afterwards the index follows the
    // button to its new place, and the repaint runs with that index.
    moveButtonTo(buttonIndex_, value);
    buttonIndex_ = value;
    repaintSurface();
}

void McToolBar::setButtonInsertTo(int value)
{
    insertButtonTo(buttonIndex_, value);
    buttonIndex_ = value;
    repaintSurface();
}

// --- Methods.

QVariant McToolBar::getButtonValue(int buttonIndex, ButtonField field) const
{
    if (buttonIndex < 1 || buttonIndex > buttons_.size())
        throw std::out_of_range("Subscript out of range");
    const ToolbarButton& b = buttons_.at(buttonIndex - 1);
    switch (field) {
    case ButtonField::Type:
        return int(b.type);
    case ButtonField::Caption:
        return b.caption;
    case ButtonField::Enabled:
        return b.enabled;
    case ButtonField::Icon:
        return QVariant::fromValue(b.icon);
    case ButtonField::IconAlignment:
        return int(b.iconAlignment);
    case ButtonField::Pressed:
        return b.pressed;
    case ButtonField::ToolTip:
        return b.toolTip;
    case ButtonField::ToolTipIcon:
        return int(b.toolTipIcon);
    }
    return {};
}

// Unlike the property setters, this emits no propertyChanged itself and leaves buttonIndex_ alone.
// A value refused as a number or a picture throws before the record is touched.
void McToolBar::setButtonValue(int buttonIndex, ButtonField field, const QVariant& newValue)
{
    if (buttonIndex < 1 || buttonIndex > buttons_.size())
        throw std::out_of_range("Subscript out of range");
    ToolbarButton& b = buttons_[buttonIndex - 1];
    // Hosts set the same values again and again (each change of the
    // history sets both history buttons): only a change is drawn.
    const auto set = [](auto& field, const auto& value) {
        if (field == value)
            return false;
        field = value;
        return true;
    };
    // Stays true for an icon, which is not compared with the old one, so setting an icon repaints
    // each time.
    bool changed = true;
    switch (field) {
    case ButtonField::Type:
        changed = set(b.type, ToolbarButton::Type(intFromVariant(newValue)));
        break;
    case ButtonField::Caption:
        changed = set(b.caption, newValue.toString());
        break;
    case ButtonField::Enabled:
        changed = set(b.enabled, newValue.toBool());
        break;
    case ButtonField::Icon:
        b.icon = pictureFromVariant(newValue);
        break;
    case ButtonField::IconAlignment:
        changed = set(b.iconAlignment, ToolbarButton::IconAlignment(intFromVariant(newValue)));
        break;
    case ButtonField::Pressed:
        changed = set(b.pressed, newValue.toBool());
        break;
    case ButtonField::ToolTip:
        changed = set(b.toolTip, newValue.toString());
        break;
    case ButtonField::ToolTipIcon:
        changed = set(b.toolTipIcon, ToolbarButton::ToolTipIcon(intFromVariant(newValue)));
        break;
    }
    if (changed)
        repaintSurface();
}

void McToolBar::removeButton(int buttonIndex)
{
    // The index is checked first, so a bad number throws even on a bar with a single button.
    // buttonIndex_ is not adjusted here; setButtonRemove does that itself.
    checkIndex(buttonIndex);
    if (buttons_.size() == 1)
        return; // a toolbar keeps at least one button
    buttons_.removeAt(buttonIndex - 1);
    layoutButtons();
}

void McToolBar::insertButtonTo(int buttonIndex, int newIndex)
{
    checkIndex(buttonIndex);
    checkIndex(newIndex);
    // The button is taken out and put back in, and those between close up: in A B C D, 1 to 3
    // gives B C A D.
    if (buttonIndex != newIndex)
        buttons_.move(buttonIndex - 1, newIndex - 1);
    layoutButtons();
}

void McToolBar::moveButtonTo(int buttonIndex, int newIndex)
{
    checkIndex(buttonIndex);
    checkIndex(newIndex);
    // Two buttons trade places and the rest stay: in A B C D, 1 and 3 give C B A D.
    buttons_.swapItemsAt(buttonIndex - 1, newIndex - 1);
    layoutButtons();
}

bool McToolBar::paintGrayScale(
    QImage& target, const ToolbarPicture& picture, int left, int top, int width, int height)
{
    // The controls:: prefix picks the free function; the bare name would find this member and call
    // itself without end.
    return controls::paintGrayScale(target, picture, left, top, width, height);
}

} // namespace mte::controls
