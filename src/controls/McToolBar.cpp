#include "controls/McToolBar.h"

#include "controls/ControlError.h"
#include "controls/DrawingPrimitives.h"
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

constexpr quint32 kButtonFace = 0x8000000F;
constexpr quint32 kMenuBackground = 0x80000004;

short toShort(int value)
{
    if (value < std::numeric_limits<short>::min() || value > std::numeric_limits<short>::max())
        throw std::overflow_error("Overflow");
    return short(value);
}

ToolbarPicture pictureFromVariant(const QVariant& v)
{
    if (v.canConvert<ToolbarPicture>() && v.metaType() == QMetaType::fromType<ToolbarPicture>())
        return v.value<ToolbarPicture>();
    switch (v.metaType().id()) {
    case QMetaType::QImage: return ToolbarPicture::fromImage(v.value<QImage>());
    case QMetaType::QPixmap: return ToolbarPicture::fromImage(v.value<QPixmap>().toImage());
    case QMetaType::QString: return ToolbarPicture::fromFile(v.toString());
    default: break;
    }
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
    : QWidget(parent), mode_(mode)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    InitProperties();
    if (mode_ == Mode::User)
        startRunTime();
}

McToolBar::~McToolBar()
{
    if (host_)
        host_->removeEventFilter(this);
    if (popup_)
        popup_->removeEventFilter(this);
    restTimer_.stop();
}

void McToolBar::InitProperties()
{
    appearance_ = 0;
    backColor_ = kButtonFace;
    rectBorderColor_ = kButtonFace;
    borderStyle_ = 0;
    enabled_ = true;
    font_ = QWidget::font(); // the host's font
    foreColor_ = 0;
    buttonsPerRowChev_ = 3;
    showChevron_ = false;
    rectBorderColorAutoBlend_ = true;
    buttonsHeight_ = 32;
    buttonsPerRow_ = 3;
    buttonsWidth_ = 32;
    buttonsSeperatorWidth_ = 10;
    background_ = {};
    buttonIndex_ = 1;
    hoverColor_ = kButtonFace;
    toolTipBackCol_ = 0x00E6FDFD;
    toolTipForeCol_ = 0;
    tooTipStyle_ = 0;
    backGradient_ = 0;
    backGradientCol_ = 0x00FFFFFF;
    buttonsMode_ = 3;
    showSeperator_ = true;
    buttonsBackColor_ = kButtonFace;
    buttonsGradientCol_ = 0x00FFFFFF;
    buttonsGradient_ = 0;
    buttons_ = {ToolbarButton{}};
}

QSize McToolBar::sizeHint() const
{
    return {buttonsPerRow_ * buttonsWidth_, height()};
}

void McToolBar::changed(const QString& name, Change change)
{
    emit PropertyChanged(name);
    switch (change) {
    case Change::Nothing: break;
    case Change::Repaint: repaintSurface(); break;
    case Change::Background:
        invalidateBackground();
        repaintSurface();
        break;
    case Change::Relayout: LayoutButtons(); break;
    }
}

void McToolBar::invalidateBackground()
{
    for (auto& c : cache_)
        c.valid = false;
}

void McToolBar::repaintSurface()
{
    DrawToolbar();
}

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

void McToolBar::checkIndex(int index) const
{
    if (index < 1 || index > buttons_.size())
        throw ControlError::indexOutOfRange();
}

// --- Control-level properties.

void McToolBar::SetAppearance(int value)
{
    appearance_ = toShort(value);
    changed(QStringLiteral("Appearance"), Change::Repaint);
}

void McToolBar::SetBackColor(quint32 value)
{
    backColor_ = value;
    changed(QStringLiteral("BackColor"), Change::Background);
}

void McToolBar::SetRectBorderColor(quint32 value)
{
    rectBorderColor_ = value;
    changed(QStringLiteral("RectBorderColor"), Change::Repaint);
}

void McToolBar::SetBorderStyle(int value)
{
    borderStyle_ = toShort(value);
    changed(QStringLiteral("BorderStyle"), Change::Relayout);
}

void McToolBar::SetEnabled(bool value)
{
    enabled_ = value;
    changed(QStringLiteral("Enabled"), Change::Repaint);
}

void McToolBar::SetFont(const QFont& value)
{
    font_ = value;
    changed(QStringLiteral("Font"), Change::Repaint);
}

void McToolBar::SetForeColor(quint32 value)
{
    foreColor_ = value;
    changed(QStringLiteral("ForeColor"), Change::Repaint);
}

void McToolBar::SetButtonsPerRow_Chev(int value)
{
    buttonsPerRowChev_ = value;
    changed(QStringLiteral("ButtonsPerRow_Chev"), Change::Relayout);
}

void McToolBar::SetShowChevron(bool value)
{
    showChevron_ = value;
    changed(QStringLiteral("ShowChevron"), Change::Nothing);
}

void McToolBar::SetRectBorderColorAutoBlend(bool value)
{
    rectBorderColorAutoBlend_ = value;
    changed(QStringLiteral("RectBorderColorAutoBlend"), Change::Repaint);
}

void McToolBar::SetButtonsHeight(int value)
{
    buttonsHeight_ = value;
    changed(QStringLiteral("ButtonsHeight"), Change::Relayout);
}

void McToolBar::SetButtonsPerRow(int value)
{
    buttonsPerRow_ = value;
    changed(QStringLiteral("ButtonsPerRow"), Change::Relayout);
}

void McToolBar::SetButtonsWidth(int value)
{
    buttonsWidth_ = value;
    changed(QStringLiteral("ButtonsWidth"), Change::Relayout);
}

void McToolBar::SetButtonsSeperatorWidth(int value)
{
    buttonsSeperatorWidth_ = value;
    changed(QStringLiteral("ButtonsSeperatorWidth"), Change::Relayout);
}

void McToolBar::SetBackground(const ToolbarPicture& value)
{
    background_ = value;
    changed(QStringLiteral("BackGround"), Change::Background);
}

void McToolBar::SetButton_Count(int value)
{
    if (value < 1 || value == buttons_.size())
        return;
    buttons_.resize(value); // new records take the new-button values
    buttonIndex_ = value;
    emit PropertyChanged(QStringLiteral("Button_Count"));
    LayoutButtons();
}

void McToolBar::SetButton_Index(int value)
{
    checkIndex(value);
    if (value == buttonIndex_)
        return;
    buttonIndex_ = value;
    changed(QStringLiteral("Button_Index"), Change::Repaint);
}

void McToolBar::SetHoverColor(quint32 value)
{
    hoverColor_ = value;
    changed(QStringLiteral("HoverColor"), Change::Repaint);
}

void McToolBar::SetToolTipBackCol(quint32 value)
{
    toolTipBackCol_ = value;
    changed(QStringLiteral("ToolTipBackCol"), Change::Nothing);
}

void McToolBar::SetToolTipForeCol(quint32 value)
{
    toolTipForeCol_ = value;
    changed(QStringLiteral("ToolTipForeCol"), Change::Nothing);
}

void McToolBar::SetTooTipStyle(int value)
{
    tooTipStyle_ = value;
    changed(QStringLiteral("TooTipStyle"), Change::Nothing);
}

void McToolBar::SetBackGradient(int value)
{
    backGradient_ = value;
    changed(QStringLiteral("BackGradient"), Change::Background);
}

void McToolBar::SetBackGradientCol(quint32 value)
{
    backGradientCol_ = value;
    changed(QStringLiteral("BackGradientCol"), Change::Background);
}

void McToolBar::SetButtonsMode(int value)
{
    buttonsMode_ = value;
    if (value >= 0 && value <= 6) {
        backColor_ = kButtonFace;
        borderStyle_ = (value == 2 || value == 3 || value == 6) ? 1 : 0;
        backGradient_ = 0;
        buttonsGradient_ = value >= 5 ? 3 : 0;
        if (value == 4)
            hoverColor_ = 0x00FF8080;
        if (value == 5) {
            buttonsBackColor_ = 0x00E1F2F2;
            buttonsGradientCol_ = 0x00FFFFFF;
            hoverColor_ = 0x0080C0FF;
        }
        if (value == 6) {
            buttonsBackColor_ = kMenuBackground;
            buttonsGradientCol_ = kButtonFace;
            hoverColor_ = 0x00800000;
        }
    }
    invalidateBackground();
    changed(QStringLiteral("ButtonsMode"), Change::Relayout);
}

void McToolBar::SetShowSeperator(bool value)
{
    showSeperator_ = value;
    changed(QStringLiteral("ShowSeperator"), Change::Repaint);
}

void McToolBar::SetButtonsBackColor(quint32 value)
{
    buttonsBackColor_ = value;
    changed(QStringLiteral("ButtonsBackColor"), Change::Repaint);
}

void McToolBar::SetButtonsGradientCol(quint32 value)
{
    buttonsGradientCol_ = value;
    changed(QStringLiteral("ButtonsGradientCol"), Change::Repaint);
}

void McToolBar::SetButtonsGradient(int value)
{
    buttonsGradient_ = value;
    changed(QStringLiteral("ButtonsGradient"), Change::Repaint);
}

// --- Per-button properties: the record of Button_Index; nothing below 1.

ToolbarPicture McToolBar::ButtonIcon() const
{
    const auto* b = indexedButton();
    return b ? b->Icon : ToolbarPicture{};
}

void McToolBar::SetButtonIcon(const ToolbarPicture& value)
{
    if (auto* b = indexedButton()) {
        b->Icon = value;
        changed(QStringLiteral("ButtonIcon"), Change::Repaint);
    }
}

QString McToolBar::ButtonCaption() const
{
    const auto* b = indexedButton();
    return b ? b->Caption : QString();
}

void McToolBar::SetButtonCaption(const QString& value)
{
    if (auto* b = indexedButton()) {
        b->Caption = value;
        changed(QStringLiteral("ButtonCaption"), Change::Repaint);
    }
}

int McToolBar::Button_Type() const
{
    const auto* b = indexedButton();
    return b ? b->Type : 0;
}

void McToolBar::SetButton_Type(int value)
{
    if (auto* b = indexedButton()) {
        b->Type = value;
        changed(QStringLiteral("Button_Type"), Change::Relayout);
    }
}

QString McToolBar::ButtonToolTip() const
{
    const auto* b = indexedButton();
    return b ? b->ToolTip : QString();
}

void McToolBar::SetButtonToolTip(const QString& value)
{
    if (auto* b = indexedButton()) {
        b->ToolTip = value;
        changed(QStringLiteral("ButtonToolTip"), Change::Nothing);
    }
}

int McToolBar::ButtonToolTipIcon() const
{
    const auto* b = indexedButton();
    return b ? b->ToolTipIcon : 0;
}

void McToolBar::SetButtonToolTipIcon(int value)
{
    if (auto* b = indexedButton()) {
        b->ToolTipIcon = value;
        changed(QStringLiteral("ButtonToolTipIcon"), Change::Nothing);
    }
}

bool McToolBar::ButtonEnabled() const
{
    const auto* b = indexedButton();
    return b && b->Enabled;
}

void McToolBar::SetButtonEnabled(bool value)
{
    if (auto* b = indexedButton()) {
        b->Enabled = value;
        changed(QStringLiteral("ButtonEnabled"), Change::Repaint);
    }
}

bool McToolBar::ButtonPressed() const
{
    const auto* b = indexedButton();
    return b && b->Pressed;
}

void McToolBar::SetButtonPressed(bool value)
{
    if (auto* b = indexedButton()) {
        b->Pressed = value;
        changed(QStringLiteral("ButtonPressed"), Change::Repaint);
    }
}

int McToolBar::ButtonIconAllignment() const
{
    const auto* b = indexedButton();
    return b ? b->IconAlignment : 0;
}

void McToolBar::SetButtonIconAllignment(int value)
{
    if (auto* b = indexedButton()) {
        b->IconAlignment = value;
        changed(QStringLiteral("ButtonIconAllignment"), Change::Repaint);
    }
}

// --- Design-time commands on Button_Index.

void McToolBar::SetButtonRemove(int value)
{
    if (value != 1)
        return;
    RemoveButton(buttonIndex_);
    if (buttonIndex_ > buttons_.size())
        buttonIndex_ = int(buttons_.size());
    LayoutButtons();
}

void McToolBar::SetButtonMoveTo(int value)
{
    MoveButtonTo(buttonIndex_, value);
    buttonIndex_ = value;
    repaintSurface();
}

void McToolBar::SetButtonInsertTo(int value)
{
    InsertButtonTo(buttonIndex_, value);
    buttonIndex_ = value;
    repaintSurface();
}

// --- Methods.

QVariant McToolBar::GetButtonValue(int ButtonIndex, int PropertyID) const
{
    if (ButtonIndex < 1 || ButtonIndex > buttons_.size())
        throw std::out_of_range("Subscript out of range");
    const ToolbarButton& b = buttons_.at(ButtonIndex - 1);
    switch (PropertyID) {
    case 0: return b.Type;
    case 1: return b.Caption;
    case 2: return b.Enabled;
    case 3: return QVariant::fromValue(b.Icon);
    case 4: return b.IconAlignment;
    case 5: return b.Pressed;
    case 6: return b.ToolTip;
    case 7: return b.ToolTipIcon;
    default: return {};
    }
}

void McToolBar::SetButtonValue(int ButtonIndex, int PropertyID, const QVariant& newValue)
{
    if (ButtonIndex < 1 || ButtonIndex > buttons_.size())
        throw std::out_of_range("Subscript out of range");
    ToolbarButton& b = buttons_[ButtonIndex - 1];
    switch (PropertyID) {
    case 0: b.Type = intFromVariant(newValue); break;
    case 1: b.Caption = newValue.toString(); break;
    case 2: b.Enabled = newValue.toBool(); break;
    case 3: b.Icon = pictureFromVariant(newValue); break;
    case 4: b.IconAlignment = intFromVariant(newValue); break;
    case 5: b.Pressed = newValue.toBool(); break;
    case 6: b.ToolTip = newValue.toString(); break;
    case 7: b.ToolTipIcon = intFromVariant(newValue); break;
    default: break;
    }
    repaintSurface();
}

void McToolBar::RemoveButton(int ButtonIndex)
{
    checkIndex(ButtonIndex);
    if (buttons_.size() == 1)
        return; // a toolbar keeps at least one button
    buttons_.removeAt(ButtonIndex - 1);
    LayoutButtons();
}

void McToolBar::InsertButtonTo(int ButtonIndex, int NewIndex)
{
    checkIndex(ButtonIndex);
    checkIndex(NewIndex);
    if (ButtonIndex != NewIndex)
        buttons_.move(ButtonIndex - 1, NewIndex - 1);
    LayoutButtons();
}

void McToolBar::MoveButtonTo(int ButtonIndex, int NewIndex)
{
    checkIndex(ButtonIndex);
    checkIndex(NewIndex);
    buttons_.swapItemsAt(ButtonIndex - 1, NewIndex - 1);
    LayoutButtons();
}

bool McToolBar::PaintGrayScale(QImage& lHDC, const ToolbarPicture& hPicture, int lLeft, int lTop, int lWidth,
                               int lHeight)
{
    return controls::PaintGrayScale(lHDC, hPicture, lLeft, lTop, lWidth, lHeight);
}

} // namespace mte::controls
