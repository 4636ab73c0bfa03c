// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/GradientKind.h"
#include "controls/ToolbarButton.h"
#include "controls/ToolbarPicture.h"

#include <QBasicTimer>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <type_traits>

namespace mte::controls {

class PropertyBag;
class ToolbarPopup;
class ToolTipWindow;

// A self-drawn toolbar: a grid of buttons and separators filled row by row,
// painted in one of seven looks over a plain, gradient or tiled background.
// Buttons that do not fit can move into an overflow pop-up opened by a "»"
// button. Button indexes are 1-based. Colours are control colours
// (0x00BBGGRR, or 0x800000nn for a system colour).
//
// The bar paints into an image (buffer()) that paintEvent shows.
class McToolBar : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Design, User };

    // The enums' values are the numbers stored designs use; each setter keeps
    // a value without a name as it is.

    // The per-button fields of getButtonValue and setButtonValue.
    enum class ButtonField : int {
        Type = 0,
        Caption = 1,
        Enabled = 2,
        Icon = 3,
        IconAlignment = 4,
        Pressed = 5,
        ToolTip = 6,
        ToolTipIcon = 7,
    };
    // The look of the button faces. Setting one of these also sets the
    // colours, border and gradients that go with it; other values draw no face.
    enum class ButtonsMode : int {
        Flat = 0, // a thin frame under the pointer only
        Raised = 1, // a thin raised frame
        Outlined = 2, // a raised frame, black along the top and left
        Classic3D = 3, // a raised frame, black along the bottom and right
        Highlight = 4, // a filled rectangle in the hover colour under the pointer
        Rounded = 5, // rounded faces with a gradient
        RoundedMenu = 6, // rounded faces in menu colours
    };
    // The bar's own frame; other values draw none but keep the frame's room.
    enum class BorderStyle : int { None = 0, Raised = 1, Sunken = 2 };
    // Any value but Rectangle gives a balloon.
    enum class ToolTipStyle : int { Balloon = 0, Rectangle = 1 };

    explicit McToolBar(QWidget* parent = nullptr, Mode mode = Mode::User);
    ~McToolBar() override;

    Mode mode() const { return mode_; }

    // Stored settings.
    void readProperties(const PropertyBag& bag);
    void writeProperties(PropertyBag& bag) const;

    // --- Properties, in member order. Setters of Appearance and BorderStyle
    // throw std::overflow_error outside 16 bits; setButtonIndex and the three
    // button commands throw ControlError 33 for a bad index.
    int appearance() const { return appearance_; }
    void setAppearance(int value);
    quint32 backColor() const { return backColor_; }
    void setBackColor(quint32 value);
    quint32 rectBorderColor() const { return rectBorderColor_; }
    void setRectBorderColor(quint32 value);
    BorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(BorderStyle value);
    bool controlEnabled() const { return controlEnabled_; }
    void setControlEnabled(bool value);
    QFont captionFont() const { return captionFont_; }
    void setCaptionFont(const QFont& value);
    quint32 foreColor() const { return foreColor_; }
    void setForeColor(quint32 value);
    int buttonsPerRowChevron() const { return buttonsPerRowChevron_; }
    void setButtonsPerRowChevron(int value);
    bool showChevron() const { return showChevron_; }
    void setShowChevron(bool value);
    bool rectBorderColorAutoBlend() const { return rectBorderColorAutoBlend_; }
    void setRectBorderColorAutoBlend(bool value);
    ToolbarPicture buttonIcon() const;
    void setButtonIcon(const ToolbarPicture& value);
    int buttonsHeight() const { return buttonsHeight_; }
    void setButtonsHeight(int value);
    int buttonsPerRow() const { return buttonsPerRow_; }
    void setButtonsPerRow(int value);
    int buttonsWidth() const { return buttonsWidth_; }
    void setButtonsWidth(int value);
    QString buttonCaption() const;
    void setButtonCaption(const QString& value);
    ToolbarButton::Type buttonType() const;
    void setButtonType(ToolbarButton::Type value);
    int buttonsSeparatorWidth() const { return buttonsSeparatorWidth_; }
    void setButtonsSeparatorWidth(int value);
    ToolbarPicture background() const { return background_; }
    void setBackground(const ToolbarPicture& value);
    int buttonCount() const { return int(buttons_.size()); }
    void setButtonCount(int value);
    // At run time the hot index: -1 none, 0 the chevron button, 1.. a button.
    int buttonIndex() const { return buttonIndex_; }
    void setButtonIndex(int value);
    quint32 hoverColor() const { return hoverColor_; }
    void setHoverColor(quint32 value);
    QString buttonToolTip() const;
    void setButtonToolTip(const QString& value);
    quint32 toolTipBackColor() const { return toolTipBackColor_; }
    void setToolTipBackColor(quint32 value);
    quint32 toolTipForeColor() const { return toolTipForeColor_; }
    void setToolTipForeColor(quint32 value);
    ToolTipStyle toolTipStyle() const { return toolTipStyle_; }
    void setToolTipStyle(ToolTipStyle value);
    ToolbarButton::ToolTipIcon buttonToolTipIcon() const;
    void setButtonToolTipIcon(ToolbarButton::ToolTipIcon value);
    GradientKind backGradient() const { return backGradient_; }
    void setBackGradient(GradientKind value);
    quint32 backGradientColor() const { return backGradientColor_; }
    void setBackGradientColor(quint32 value);
    ButtonsMode buttonsMode() const { return buttonsMode_; }
    void setButtonsMode(ButtonsMode value);
    bool buttonEnabled() const;
    void setButtonEnabled(bool value);
    bool buttonPressed() const;
    void setButtonPressed(bool value);
    ToolbarButton::IconAlignment buttonIconAlignment() const;
    void setButtonIconAlignment(ToolbarButton::IconAlignment value);
    bool showSeparator() const { return showSeparator_; }
    void setShowSeparator(bool value);
    quint32 buttonsBackColor() const { return buttonsBackColor_; }
    void setButtonsBackColor(quint32 value);
    quint32 buttonsGradientColor() const { return buttonsGradientColor_; }
    void setButtonsGradientColor(quint32 value);
    GradientKind buttonsGradient() const { return buttonsGradient_; }
    void setButtonsGradient(GradientKind value);
    int buttonRemove() const { return -1; }
    void setButtonRemove(int value);
    int buttonMoveTo() const { return -1; }
    void setButtonMoveTo(int value);
    int buttonInsertTo() const { return -1; }
    void setButtonInsertTo(int value);

    // --- Methods.
    // One field of a button. The enum-valued fields come as their number (an
    // int); a field without a name gives an invalid value and sets nothing.
    // An index outside 1..buttonCount() throws std::out_of_range. Neither
    // notifies nor relayouts.
    QVariant getButtonValue(int buttonIndex, ButtonField field) const;
    void setButtonValue(int buttonIndex, ButtonField field, const QVariant& newValue);
    // An enum-valued field from its enum (ToolbarButton::Type, ...).
    template <typename Enum>
    requires std::is_enum_v<Enum>
    void setButtonValue(int buttonIndex, ButtonField field, Enum newValue)
    {
        setButtonValue(buttonIndex, field, QVariant(int(newValue)));
    }
    void removeButton(int buttonIndex);
    void insertButtonTo(int buttonIndex, int newIndex);
    void moveButtonTo(int buttonIndex, int newIndex);
    static bool paintGrayScale(
        QImage& target, const ToolbarPicture& picture, int left, int top, int width = -1, int height = -1);

    // --- Layout and painting.
    void layoutButtons();
    // Left and top of the n-th entry on the bar or in the pop-up; nullopt
    // when the row width is 0.
    std::optional<QPoint> getButtonPosition(int n, bool inPopup) const;
    // Paints the current surface (the bar, or the pop-up while it is in use).
    void drawToolbar();

    // --- Inspection.
    const ToolbarButton& button(int index) const { return buttons_.at(index - 1); }
    const QList<int>& overflow() const { return overflow_; }
    const QImage& buffer() const { return mainImage_; }
    ToolbarPopup* popup() const { return popup_; }
    const ToolTipWindow* toolTipWindow() const { return toolTip_.get(); }
    bool isPressed() const { return pressed_; }

    QSize sizeHint() const override;

signals:
    void mouseEntered();
    void mouseLeft();
    void hovered(int buttonIndex);
    void clicked(int buttonIndex);
    void doubleClicked(int buttonIndex);
    void mouseReleased(int buttonIndex, short button, short shift, float x, float y);
    void mousePressed(int buttonIndex, short button, short shift, float x, float y);
    void mouseMoved(int buttonIndex, short button, short shift, float x, float y);
    // A property changed; name as it is stored, without a button's index.
    void propertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Surface { Main = 0, Chevron = 1 };
    enum class Change { Nothing, Repaint, Background, Relayout };
    // The frames drawBevelFrame draws: the thin one, and the two edges of
    // ButtonsMode Outlined and Classic3D.
    enum class Frame { Thin, Outlined, Classic3D };

    struct SurfaceCache {
        QImage background; // what clearing the surface restores
        bool valid = false;
    };

    // Properties and button records.
    void initProperties();
    void changed(const QString& name, Change change);
    ToolbarButton* indexedButton();
    const ToolbarButton* indexedButton() const;
    void checkIndex(int index) const;
    void repaintSurface();
    void invalidateBackground();

    // Painting.
    QWidget* surfaceWidget(Surface s);
    QImage& surfaceImage(Surface s);
    void drawSurface(Surface s);
    void drawToolButton(QImage& img, Surface s, int index, const ToolbarPicture& icon, const QString& caption,
        bool down, bool enabled);
    void drawButtonText(
        QImage& img, const QString& text, int x, int y, int w, int h, bool enabled, int lineShift) const;
    void drawButtonIcon(
        QImage& img, const ToolbarPicture& icon, int x, int y, int w, int h, bool enabled, bool raised) const;
    void drawBevelFrame(
        QImage& img, quint32 colour, int x, int y, int w, int h, bool down, Frame frame) const;
    void drawHoverRect(QImage& img, quint32 colour, int x, int y, int w, int h, bool down) const;
    void drawRoundFace(
        QImage& img, ButtonsMode look, int x, int y, int w, int h, bool hover, bool down) const;
    void drawSeparator(QImage& img, int index) const;
    void drawIndexMarker(QImage& img, int index) const;
    bool isDown(int index) const;

    // Pointer input.
    void startRunTime();
    void watchHostWindow();
    void rawPointerMove(Surface s, QPointF position);
    void surfacePointerMove(Surface s, const QMouseEvent& event);
    // 1-based cell under point, -1 for none; nullopt when cells cannot be computed.
    std::optional<int> hitTestButton(QPointF point, bool inPopup) const;
    // What a pointer at position on s makes hot: 0 the chevron zone, 1.. a
    // button that reacts, -1 nothing; nullopt keeps the hot index as it is.
    std::optional<int> pointerTarget(Surface s, QPointF position) const;
    // Focus that a click gives, also through the activation of its window.
    bool isPointerFocus(Qt::FocusReason reason) const;
    void pointerLeft();
    void mousePress(Surface s, const QMouseEvent& event);
    void mouseDown(const QMouseEvent& event);
    void mouseUp(const QMouseEvent& event);
    void mouseRelease(Surface s, const QMouseEvent& event);
    void doubleClick();
    void restTick();
    void showChevronPopup();
    void hidePopup();
    void showToolTip();
    void hideToolTip();
    // Makes index the hot button for the keyboard, as a pointer over it would.
    void setKeyboardButton(int index);
    int nextKeyboardButton(int from, int step) const;

    Mode mode_;

    // Properties.
    int appearance_ = 0;
    quint32 backColor_ = 0;
    quint32 rectBorderColor_ = 0;
    BorderStyle borderStyle_ = BorderStyle::None;
    bool controlEnabled_ = true;
    QFont captionFont_;
    quint32 foreColor_ = 0;
    int buttonsPerRowChevron_ = 3;
    bool showChevron_ = false;
    bool rectBorderColorAutoBlend_ = true;
    int buttonsHeight_ = 32;
    int buttonsPerRow_ = 3;
    int buttonsWidth_ = 32;
    int buttonsSeparatorWidth_ = 10;
    ToolbarPicture background_;
    int buttonIndex_ = 1;
    quint32 hoverColor_ = 0;
    quint32 toolTipBackColor_ = 0;
    quint32 toolTipForeColor_ = 0;
    ToolTipStyle toolTipStyle_ = ToolTipStyle::Balloon;
    GradientKind backGradient_ = GradientKind::None;
    quint32 backGradientColor_ = 0;
    ButtonsMode buttonsMode_ = ButtonsMode::Classic3D;
    bool showSeparator_ = true;
    quint32 buttonsBackColor_ = 0;
    quint32 buttonsGradientColor_ = 0;
    GradientKind buttonsGradient_ = GradientKind::None;

    QList<ToolbarButton> buttons_;
    QList<int> overflow_; // button indexes in pop-up order

    // Surfaces.
    QImage mainImage_;
    ToolbarPopup* popup_ = nullptr; // user mode only; a child window
    Surface activeSurface_ = Surface::Main; // where repaints go
    std::array<SurfaceCache, 2> cache_;
    bool inLayout_ = false;

    // Run-time pointer state.
    bool tracking_ = false;
    bool pressed_ = false;
    bool inside_ = false;
    bool doubleClicked_ = false;
    // The button the last press hit, -1 none: only a release on it runs it.
    int pressedButton_ = -1;
    std::optional<QPoint> lastPointer_; // none until the first move, and after a leave
    int restCount_ = 0;
    QBasicTimer restTimer_;
    std::unique_ptr<ToolTipWindow> toolTip_;
    QPointer<QWidget> host_;
};

} // namespace mte::controls
