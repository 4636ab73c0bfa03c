// SPDX-License-Identifier: GPL-3.0-or-later
// Stored settings of McToolBar: control-level keys in member order, then the
// eight keys of every button.
#include "controls/DrawingPrimitives.h"
#include "controls/McToolBar.h"
#include "controls/PropertyBag.h"

namespace mte::controls {

namespace {

constexpr quint32 ButtonFace = 0x8000000F;
// The stored size is in HIMETRIC (0.01 mm) at 96 pixels an inch.
constexpr double HimetricPerPixel = 2540.0 / 96.0;
// What a design without the key reads (a balloon, as any style but
// Rectangle); a new bar starts as Balloon.
constexpr auto StoredToolTipStyle = McToolBar::ToolTipStyle(2);

QString indexed(const char* key, int index)
{
    // Builds the key of one button's setting, as "ButtonCaption3" for the third button.
    return QLatin1String(key) + QString::number(index);
}

quint32 readColor(const PropertyBag& bag, const char* key, quint32 absent)
{
    // Colours travel as unsigned values, since system colours such as 0x8000000F do not fit a
    // signed int.
    return bag.readProperty(QLatin1String(key), QVariant::fromValue(uint(absent))).toUInt();
}

int readInt(const PropertyBag& bag, const QString& key, int absent)
{
    return bag.readProperty(key, absent).toInt();
}

template <typename Enum> Enum readEnum(const PropertyBag& bag, const QString& key, Enum absent)
{
    // A number outside the enumeration is cast as it stands. The switches over button looks and
    // icon alignment in the drawing code have a default branch that takes such values.
    return Enum(readInt(bag, key, int(absent)));
}

bool readBool(const PropertyBag& bag, const QString& key, bool absent)
{
    return bag.readProperty(key, absent).toBool();
}

ToolbarPicture readPicture(const PropertyBag& bag, const QString& key)
{
    // The stored value is a path, so the picture is loaded from disk again on each read.
    return ToolbarPicture::fromFile(bag.readProperty(key, QString()).toString());
}

// The last argument is the value a reader assumes when the key is missing. It has to equal the
// fallback in the matching read call, or a saved setting may come back as a different one.
void writeColor(PropertyBag& bag, const char* key, quint32 value, quint32 absent)
{
    bag.writeProperty(
        QLatin1String(key), QVariant::fromValue(uint(value)), QVariant::fromValue(uint(absent)));
}

template <typename Enum> void writeEnum(PropertyBag& bag, const QString& key, Enum value, Enum absent)
{
    bag.writeProperty(key, int(value), int(absent));
}

void writePicture(PropertyBag& bag, const QString& key, const ToolbarPicture& picture)
{
    // A picture is stored as the path it came from, even when that path did
    // not load here, so saving a design keeps it.
    bag.writeProperty(key, picture.source(), QString());
}

} // namespace

// Replaces the whole state from the bag by setting the members directly, then rebuilds what
// depends on them at the end: current button, run-time start, cached background and layout. Key
// names must match those in writeProperties letter for letter, including unusual spellings such as
// "TooTipStyle", or designs already stored lose those settings.
void McToolBar::readProperties(const PropertyBag& bag)
{
    const QString extentX = QStringLiteral("_ExtentX");
    const QString extentY = QStringLiteral("_ExtentY");
    // Both extents must be present, otherwise the widget keeps its size. An extent of 2540 becomes
    // 96 pixels. The resize may trigger a layout with the old settings; the call at the end of
    // this method replaces it.
    if (bag.contains(extentX) && bag.contains(extentY))
        resize(nearest(readInt(bag, extentX, 0) / HimetricPerPixel),
            nearest(readInt(bag, extentY, 0) / HimetricPerPixel));

    appearance_ = short(readInt(bag, QStringLiteral("Appearance"), 0));
    backColor_ = readColor(bag, "BackColor", ButtonFace);
    rectBorderColor_ = readColor(bag, "RectBorderColor", ButtonFace);
    // The number goes through a 16-bit short before the cast, so only its low 16 bits count.
    borderStyle_ = BorderStyle(short(readInt(bag, QStringLiteral("BorderStyle"), 0)));
    controlEnabled_ = readBool(bag, QStringLiteral("Enabled"), true);
    // Without a stored font the captions use the widget's own, the same font writeProperties
    // passes as the absent value.
    captionFont_ = bag.readProperty(QStringLiteral("Font"), QWidget::font()).value<QFont>();
    foreColor_ = readColor(bag, "ForeColor", 0);
    buttonsPerRowChevron_ = readInt(bag, QStringLiteral("ButtonsPerRow_Chev"), 3);
    showChevron_ = readBool(bag, QStringLiteral("ShowChevron"), false);
    rectBorderColorAutoBlend_ = readBool(bag, QStringLiteral("RectBorderColorAutoBlend"), true);
    buttonsHeight_ = readInt(bag, QStringLiteral("ButtonsHeight"), 32);
    buttonsPerRow_ = readInt(bag, QStringLiteral("ButtonsPerRow"), 3);
    buttonsWidth_ = readInt(bag, QStringLiteral("ButtonsWidth"), 32);
    buttonsSeparatorWidth_ = readInt(bag, QStringLiteral("ButtonsSeperatorWidth"), 10);
    background_ = readPicture(bag, QStringLiteral("BackGround"));
    const int count = readInt(bag, QStringLiteral("Button_Count"), 1);
    buttonIndex_ = readInt(bag, QStringLiteral("Button_Index"), 1);
    hoverColor_ = readColor(bag, "HoverColor", ButtonFace);
    toolTipBackColor_ = readColor(bag, "ToolTipBackCol", 0x00E6FDFD);
    toolTipForeColor_ = readColor(bag, "ToolTipForeCol", 0);
    toolTipStyle_ = readEnum(bag, QStringLiteral("TooTipStyle"), StoredToolTipStyle);
    backGradient_ = readEnum(bag, QStringLiteral("BackGradient"), GradientKind::None);
    backGradientColor_ = readColor(bag, "BackGradientCol", 0x00FFFFFF);
    buttonsMode_ = readEnum(bag, QStringLiteral("ButtonsMode"), ButtonsMode::Classic3D);
    showSeparator_ = readBool(bag, QStringLiteral("ShowSeperator"), true);
    buttonsBackColor_ = readColor(bag, "ButtonsBackColor", ButtonFace);
    buttonsGradientColor_ = readColor(bag, "ButtonsGradientCol", 0x00FFFFFF);
    buttonsGradient_ = readEnum(bag, QStringLiteral("ButtonsGradient"), GradientKind::None);

    // A stored count below 1 would leave a toolbar without buttons.
    buttons_ = QList<ToolbarButton>(qMax(1, count));
    // Keys count from 1 and the list from 0. The loop runs over the list's size rather than the
    // stored count, so the button forced in for a count of 0 also gets its fallback values.
    for (int i = 1; i <= buttons_.size(); ++i) {
        ToolbarButton& b = buttons_[i - 1];
        // A button without a stored caption reads as "B"; the writer passes the same text as its
        // absent value.
        b.caption = bag.readProperty(indexed("ButtonCaption", i), QStringLiteral("B")).toString();
        b.icon = readPicture(bag, indexed("ButtonIcon", i));
        b.toolTip = bag.readProperty(indexed("ButtonToolTipText", i), QString()).toString();
        b.toolTipIcon = readEnum(bag, indexed("ButtonToolTipIcon", i), ToolbarButton::ToolTipIcon::None);
        b.enabled = readBool(bag, indexed("ButtonEnabled", i), true);
        b.pressed = readBool(bag, indexed("ButtonPressed", i), false);
        b.iconAlignment
            = readEnum(bag, indexed("ButtonIconAllignment", i), ToolbarButton::IconAlignment::Center);
        b.type = readEnum(bag, indexed("Button_Type", i), ToolbarButton::Type::Button);
    }

    // At run time no button is current at first. That is -1 and not 0, because 0 is the chevron.
    // In design mode the first button is selected, and the list has at least one.
    buttonIndex_ = mode_ == Mode::User ? -1 : 1;
    if (mode_ == Mode::User)
        startRunTime();
    // Done here as well as in layoutButtons, because that returns before its own call when
    // buttonsPerRow_ is below 1, and the cached image would still show the old colours.
    invalidateBackground();
    layoutButtons();
}

// Counterpart of readProperties: the same keys with the same absent values. A new setting has to
// be added to both methods, with one key and one fallback.
void McToolBar::writeProperties(PropertyBag& bag) const
{
    // The size is stored without an absent value. A width of 96 pixels gives 2540, and reading
    // turns that back into 96.
    bag.writeProperty(QStringLiteral("_ExtentX"), nearest(width() * HimetricPerPixel));
    bag.writeProperty(QStringLiteral("_ExtentY"), nearest(height() * HimetricPerPixel));

    bag.writeProperty(QStringLiteral("Appearance"), appearance_, 0);
    writeColor(bag, "BackColor", backColor_, ButtonFace);
    writeColor(bag, "RectBorderColor", rectBorderColor_, ButtonFace);
    writeEnum(bag, QStringLiteral("BorderStyle"), borderStyle_, BorderStyle::None);
    bag.writeProperty(QStringLiteral("Enabled"), controlEnabled_, true);
    bag.writeProperty(QStringLiteral("Font"), captionFont_, QWidget::font());
    writeColor(bag, "ForeColor", foreColor_, 0);
    bag.writeProperty(QStringLiteral("ButtonsPerRow_Chev"), buttonsPerRowChevron_, 3);
    bag.writeProperty(QStringLiteral("ShowChevron"), showChevron_, false);
    bag.writeProperty(QStringLiteral("RectBorderColorAutoBlend"), rectBorderColorAutoBlend_, true);
    bag.writeProperty(QStringLiteral("ButtonsHeight"), buttonsHeight_, 32);
    bag.writeProperty(QStringLiteral("ButtonsPerRow"), buttonsPerRow_, 3);
    bag.writeProperty(QStringLiteral("ButtonsWidth"), buttonsWidth_, 32);
    bag.writeProperty(QStringLiteral("ButtonsSeperatorWidth"), buttonsSeparatorWidth_, 10);
    writePicture(bag, QStringLiteral("BackGround"), background_);
    // The reader sizes its list from this number, so button keys numbered above it are not read
    // back.
    bag.writeProperty(QStringLiteral("Button_Count"), int(buttons_.size()), 1);
    bag.writeProperty(QStringLiteral("Button_Index"), buttonIndex_, 1);
    writeColor(bag, "HoverColor", hoverColor_, ButtonFace);
    writeColor(bag, "ToolTipBackCol", toolTipBackColor_, 0x00E6FDFD);
    writeColor(bag, "ToolTipForeCol", toolTipForeColor_, 0);
    writeEnum(bag, QStringLiteral("TooTipStyle"), toolTipStyle_, StoredToolTipStyle);
    writeEnum(bag, QStringLiteral("BackGradient"), backGradient_, GradientKind::None);
    writeColor(bag, "BackGradientCol", backGradientColor_, 0x00FFFFFF);
    writeEnum(bag, QStringLiteral("ButtonsMode"), buttonsMode_, ButtonsMode::Classic3D);
    bag.writeProperty(QStringLiteral("ShowSeperator"), showSeparator_, true);
    writeColor(bag, "ButtonsBackColor", buttonsBackColor_, ButtonFace);
    writeColor(bag, "ButtonsGradientCol", buttonsGradientColor_, 0x00FFFFFF);
    writeEnum(bag, QStringLiteral("ButtonsGradient"), buttonsGradient_, GradientKind::None);

    // Buttons are numbered by their place in the list, so inserting or removing one shifts the key
    // numbers of those after it.
    for (int i = 1; i <= buttons_.size(); ++i) {
        const ToolbarButton& b = buttons_.at(i - 1);
        bag.writeProperty(indexed("ButtonCaption", i), b.caption, QStringLiteral("B"));
        writePicture(bag, indexed("ButtonIcon", i), b.icon);
        bag.writeProperty(indexed("ButtonToolTipText", i), b.toolTip, QString());
        writeEnum(bag, indexed("ButtonToolTipIcon", i), b.toolTipIcon, ToolbarButton::ToolTipIcon::None);
        bag.writeProperty(indexed("ButtonEnabled", i), b.enabled, true);
        bag.writeProperty(indexed("ButtonPressed", i), b.pressed, false);
        writeEnum(
            bag, indexed("ButtonIconAllignment", i), b.iconAlignment, ToolbarButton::IconAlignment::Center);
        writeEnum(bag, indexed("Button_Type", i), b.type, ToolbarButton::Type::Button);
    }
}

} // namespace mte::controls
