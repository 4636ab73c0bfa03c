// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/ProgressBarThemes.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QString>
#include <QWidget>

namespace mte::controls {

class PropertyBag;

// A self-drawn progress bar: a track and a filled part of two gradient bands
// each, a rounded outline and a caption. Colours are control colours
// (0x00BBGGRR or 0x800000nn). The bar is drawn into buffer() on every
// property change and resize; paintEvent only shows that buffer.
//
// Enabled is the widget's own enabled state (QWidget::setEnabled); a
// disabled bar, or one inside a disabled parent, draws every colour in grey.
class ProgressBar : public QWidget {
    Q_OBJECT

public:
    // The enums' values are the numbers stored designs use; each setter keeps
    // a value without a name as it is.
    using Theme = BarTheme;
    // The caption; other values print none.
    enum class TextStyle : int { None = 0, Value = 1, Percentage = 2, Text = 3 };
    // Horizontal fills from the left, Vertical from the top; other values
    // draw no bands.
    enum class Orientation : int { None = 0, Horizontal = 1, Vertical = 2 };
    // Where the caption sits, counted down each column from the left.
    enum class TextAlignment : int {
        TopLeft = 1,
        MiddleLeft = 2,
        BottomLeft = 3,
        TopCenter = 4,
        Center = 5,
        BottomCenter = 6,
        TopRight = 7,
        MiddleRight = 8,
        BottomRight = 9,
    };
    // How the caption is printed; other values print no caption.
    enum class TextEffect : int {
        None = 0,
        Plain = 1,
        Engraved = 2,
        Embossed = 3,
        Outlined = 4,
        DropShadow = 5
    };
    // The run of gradientTwoColour; other values draw nothing.
    enum class GradientDirection : int { Across = 0, Down = 1 };

    explicit ProgressBar(QWidget* parent = nullptr);

    // Held within min to max.
    int value() const { return value_; }
    void setValue(int value);
    // At least 1 and above min; lowers Value to it when needed.
    int max() const { return max_; }
    void setMax(int value);
    // At least 0 and below max; raises Value to it when needed.
    int min() const { return min_; }
    void setMin(int value);
    // Diameter of the corner ellipse of the outline and the window shape.
    int roundedValue() const { return roundedValue_; }
    void setRoundedValue(int value);
    bool enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
    // A theme without a name keeps the last colours.
    Theme theme() const { return theme_; }
    void setTheme(Theme value);
    TextStyle textStyle() const { return textStyle_; }
    void setTextStyle(TextStyle value);
    Orientation orientation() const { return orientation_; }
    void setOrientation(Orientation value);
    TextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(TextAlignment value);
    QString text() const { return text_; }
    void setText(const QString& value);
    quint32 textEffectColor() const { return textEffectColor_; }
    void setTextEffectColor(quint32 value);
    TextEffect textEffect() const { return textEffect_; }
    void setTextEffect(TextEffect value);
    quint32 textForeColor() const { return textForeColor_; }
    void setTextForeColor(quint32 value);
    // Also becomes the widget's font.
    QFont textFont() const { return font(); }
    void setTextFont(const QFont& value);
    // Base colour of the filled part for Theme::Custom.
    quint32 customColor1() const { return customColor1_; }
    void setCustomColor1(quint32 value);
    // Base colour of the track for Theme::Custom.
    quint32 customColor2() const { return customColor2_; }
    void setCustomColor2(quint32 value);

    // Sets the window shape and redraws the whole bar into buffer() now.
    // Property changes only mark the bar for redrawing: it is drawn once at
    // the next paint or look at buffer(), however often it changed before.
    void drawBar();
    // The text drawBar() prints for textStyle(); empty for none.
    QString caption() const;
    void about() const { }

    void readProperties(const PropertyBag& bag);
    void writeProperties(PropertyBag& bag) const;

    const QImage& buffer() const
    {
        paintIfStale();
        return buffer_;
    }
    const BarColorTable& barColors() const
    {
        paintIfStale();
        return barColors_;
    }

    // Fills (left, top)-(right, bottom), right and bottom exclusive, with a
    // gradient from start to end. The colour at step i of n is
    // start + (end - start) * i / n in 16-bit components (component * 256),
    // truncated, then the high byte: the first step is start, the end colour
    // itself lies just past the edge.
    static void gradientTwoColour(QImage& target, GradientDirection direction, QRgb start, QRgb end, int left,
        int top, int right, int bottom);
    // Interpolates the corner colours down both sides, then across each row.
    static void drawGradientFourColour(QImage& target, int left, int top, int width, int height, QRgb topLeft,
        QRgb topRight, QRgb bottomLeft, QRgb bottomRight);
    // Top-left corner of a caption of textWidth x textHeight in a bar of
    // width x height; (0, 0) for an alignment without a name.
    static QPoint captionOrigin(
        TextAlignment alignment, int width, int height, int textWidth, int textHeight);
    // The window shape: (0, 0)-(width, height) with corners rounded by an
    // ellipse of rounding x rounding.
    static QRegion roundedShape(int width, int height, int rounding);

    QSize sizeHint() const override { return { 200, 20 }; }

signals:
    // A property was assigned; name is its stored name ("Value", "Max", ...).
    void propertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void changed(const QString& name);
    // Stores a plain property and announces it under its stored name.
    template <typename T> void assign(T& field, const T& value, const QString& name)
    {
        field = value;
        changed(name);
    }
    void markStale();
    void updateShape();
    void paintIfStale() const;
    void paintBuffer() const;
    void drawCaption(const QString& caption, TextAlignment alignment) const;
    QFont ambientFont() const;

    int value_ = 0;
    int max_ = 0;
    int min_ = 0;
    int roundedValue_ = 0;
    Theme theme_ = Theme(0);
    TextStyle textStyle_ = TextStyle::None;
    Orientation orientation_ = Orientation::None;
    TextAlignment textAlignment_ = TextAlignment(0);
    QString text_;
    quint32 textEffectColor_ = 0;
    TextEffect textEffect_ = TextEffect::None;
    quint32 textForeColor_ = 0;
    quint32 customColor1_ = 0;
    quint32 customColor2_ = 0;
    bool enabledNotified_ = true; // own Enabled last told to the host

    // What paintBuffer() makes, when it is asked for.
    mutable BarColorTable barColors_ {};
    mutable QImage buffer_;
    mutable bool stale_ = true;
};

} // namespace mte::controls
