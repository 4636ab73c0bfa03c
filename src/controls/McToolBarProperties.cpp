// Stored settings of McToolBar: control-level keys in member order, then the
// eight keys of every button.
#include "controls/McToolBar.h"

#include "controls/DrawingPrimitives.h"
#include "controls/PropertyBag.h"

namespace mte::controls {

namespace {

constexpr quint32 kButtonFace = 0x8000000F;
// The stored size is in HIMETRIC (0.01 mm) at 96 pixels an inch.
constexpr double kHimetricPerPixel = 2540.0 / 96.0;

QString indexed(const char* key, int index)
{
    return QLatin1String(key) + QString::number(index);
}

quint32 readColor(const PropertyBag& bag, const char* key, quint32 absent)
{
    return bag.ReadProperty(QLatin1String(key), QVariant::fromValue(uint(absent))).toUInt();
}

int readInt(const PropertyBag& bag, const QString& key, int absent)
{
    return bag.ReadProperty(key, absent).toInt();
}

bool readBool(const PropertyBag& bag, const QString& key, bool absent)
{
    return bag.ReadProperty(key, absent).toBool();
}

ToolbarPicture readPicture(const PropertyBag& bag, const QString& key)
{
    return ToolbarPicture::fromFile(bag.ReadProperty(key, QString()).toString());
}

void writeColor(PropertyBag& bag, const char* key, quint32 value, quint32 absent)
{
    bag.WriteProperty(QLatin1String(key), QVariant::fromValue(uint(value)), QVariant::fromValue(uint(absent)));
}

void writePicture(PropertyBag& bag, const QString& key, const ToolbarPicture& picture)
{
    // A picture is stored as the path it came from, even when that path did
    // not load here, so saving a design keeps it.
    bag.WriteProperty(key, picture.source(), QString());
}

} // namespace

void McToolBar::ReadProperties(const PropertyBag& bag)
{
    const QString extentX = QStringLiteral("_ExtentX");
    const QString extentY = QStringLiteral("_ExtentY");
    if (bag.contains(extentX) && bag.contains(extentY))
        resize(Nearest(readInt(bag, extentX, 0) / kHimetricPerPixel),
               Nearest(readInt(bag, extentY, 0) / kHimetricPerPixel));

    appearance_ = short(readInt(bag, QStringLiteral("Appearance"), 0));
    backColor_ = readColor(bag, "BackColor", kButtonFace);
    rectBorderColor_ = readColor(bag, "RectBorderColor", kButtonFace);
    borderStyle_ = short(readInt(bag, QStringLiteral("BorderStyle"), 0));
    enabled_ = readBool(bag, QStringLiteral("Enabled"), true);
    font_ = bag.ReadProperty(QStringLiteral("Font"), QWidget::font()).value<QFont>();
    foreColor_ = readColor(bag, "ForeColor", 0);
    buttonsPerRowChev_ = readInt(bag, QStringLiteral("ButtonsPerRow_Chev"), 3);
    showChevron_ = readBool(bag, QStringLiteral("ShowChevron"), false);
    rectBorderColorAutoBlend_ = readBool(bag, QStringLiteral("RectBorderColorAutoBlend"), true);
    buttonsHeight_ = readInt(bag, QStringLiteral("ButtonsHeight"), 32);
    buttonsPerRow_ = readInt(bag, QStringLiteral("ButtonsPerRow"), 3);
    buttonsWidth_ = readInt(bag, QStringLiteral("ButtonsWidth"), 32);
    buttonsSeperatorWidth_ = readInt(bag, QStringLiteral("ButtonsSeperatorWidth"), 10);
    background_ = readPicture(bag, QStringLiteral("BackGround"));
    const int count = readInt(bag, QStringLiteral("Button_Count"), 1);
    buttonIndex_ = readInt(bag, QStringLiteral("Button_Index"), 1);
    hoverColor_ = readColor(bag, "HoverColor", kButtonFace);
    toolTipBackCol_ = readColor(bag, "ToolTipBackCol", 0x00E6FDFD);
    toolTipForeCol_ = readColor(bag, "ToolTipForeCol", 0);
    tooTipStyle_ = readInt(bag, QStringLiteral("TooTipStyle"), 2);
    backGradient_ = readInt(bag, QStringLiteral("BackGradient"), 0);
    backGradientCol_ = readColor(bag, "BackGradientCol", 0x00FFFFFF);
    buttonsMode_ = readInt(bag, QStringLiteral("ButtonsMode"), 3);
    showSeperator_ = readBool(bag, QStringLiteral("ShowSeperator"), true);
    buttonsBackColor_ = readColor(bag, "ButtonsBackColor", kButtonFace);
    buttonsGradientCol_ = readColor(bag, "ButtonsGradientCol", 0x00FFFFFF);
    buttonsGradient_ = readInt(bag, QStringLiteral("ButtonsGradient"), 0);

    // A stored count below 1 would leave a toolbar without buttons.
    buttons_ = QList<ToolbarButton>(qMax(1, count));
    for (int i = 1; i <= buttons_.size(); ++i) {
        ToolbarButton& b = buttons_[i - 1];
        b.Caption = bag.ReadProperty(indexed("ButtonCaption", i), QStringLiteral("B")).toString();
        b.Icon = readPicture(bag, indexed("ButtonIcon", i));
        b.ToolTip = bag.ReadProperty(indexed("ButtonToolTipText", i), QString()).toString();
        b.ToolTipIcon = readInt(bag, indexed("ButtonToolTipIcon", i), 0);
        b.Enabled = readBool(bag, indexed("ButtonEnabled", i), true);
        b.Pressed = readBool(bag, indexed("ButtonPressed", i), false);
        b.IconAlignment = readInt(bag, indexed("ButtonIconAllignment", i), 4);
        b.Type = readInt(bag, indexed("Button_Type", i), 0);
    }

    buttonIndex_ = mode_ == Mode::User ? -1 : 1;
    if (mode_ == Mode::User)
        startRunTime();
    invalidateBackground();
    LayoutButtons();
}

void McToolBar::WriteProperties(PropertyBag& bag) const
{
    bag.WriteProperty(QStringLiteral("_ExtentX"), Nearest(width() * kHimetricPerPixel));
    bag.WriteProperty(QStringLiteral("_ExtentY"), Nearest(height() * kHimetricPerPixel));

    bag.WriteProperty(QStringLiteral("Appearance"), appearance_, 0);
    writeColor(bag, "BackColor", backColor_, kButtonFace);
    writeColor(bag, "RectBorderColor", rectBorderColor_, kButtonFace);
    bag.WriteProperty(QStringLiteral("BorderStyle"), borderStyle_, 0);
    bag.WriteProperty(QStringLiteral("Enabled"), enabled_, true);
    bag.WriteProperty(QStringLiteral("Font"), font_, QWidget::font());
    writeColor(bag, "ForeColor", foreColor_, 0);
    bag.WriteProperty(QStringLiteral("ButtonsPerRow_Chev"), buttonsPerRowChev_, 3);
    bag.WriteProperty(QStringLiteral("ShowChevron"), showChevron_, false);
    bag.WriteProperty(QStringLiteral("RectBorderColorAutoBlend"), rectBorderColorAutoBlend_, true);
    bag.WriteProperty(QStringLiteral("ButtonsHeight"), buttonsHeight_, 32);
    bag.WriteProperty(QStringLiteral("ButtonsPerRow"), buttonsPerRow_, 3);
    bag.WriteProperty(QStringLiteral("ButtonsWidth"), buttonsWidth_, 32);
    bag.WriteProperty(QStringLiteral("ButtonsSeperatorWidth"), buttonsSeperatorWidth_, 10);
    writePicture(bag, QStringLiteral("BackGround"), background_);
    bag.WriteProperty(QStringLiteral("Button_Count"), int(buttons_.size()), 1);
    bag.WriteProperty(QStringLiteral("Button_Index"), buttonIndex_, 1);
    writeColor(bag, "HoverColor", hoverColor_, kButtonFace);
    writeColor(bag, "ToolTipBackCol", toolTipBackCol_, 0x00E6FDFD);
    writeColor(bag, "ToolTipForeCol", toolTipForeCol_, 0);
    bag.WriteProperty(QStringLiteral("TooTipStyle"), tooTipStyle_, 2);
    bag.WriteProperty(QStringLiteral("BackGradient"), backGradient_, 0);
    writeColor(bag, "BackGradientCol", backGradientCol_, 0x00FFFFFF);
    bag.WriteProperty(QStringLiteral("ButtonsMode"), buttonsMode_, 3);
    bag.WriteProperty(QStringLiteral("ShowSeperator"), showSeperator_, true);
    writeColor(bag, "ButtonsBackColor", buttonsBackColor_, kButtonFace);
    writeColor(bag, "ButtonsGradientCol", buttonsGradientCol_, 0x00FFFFFF);
    bag.WriteProperty(QStringLiteral("ButtonsGradient"), buttonsGradient_, 0);

    for (int i = 1; i <= buttons_.size(); ++i) {
        const ToolbarButton& b = buttons_.at(i - 1);
        bag.WriteProperty(indexed("ButtonCaption", i), b.Caption, QStringLiteral("B"));
        writePicture(bag, indexed("ButtonIcon", i), b.Icon);
        bag.WriteProperty(indexed("ButtonToolTipText", i), b.ToolTip, QString());
        bag.WriteProperty(indexed("ButtonToolTipIcon", i), b.ToolTipIcon, 0);
        bag.WriteProperty(indexed("ButtonEnabled", i), b.Enabled, true);
        bag.WriteProperty(indexed("ButtonPressed", i), b.Pressed, false);
        bag.WriteProperty(indexed("ButtonIconAllignment", i), b.IconAlignment, 4);
        bag.WriteProperty(indexed("Button_Type", i), b.Type, 0);
    }
}

} // namespace mte::controls
