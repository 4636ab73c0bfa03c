#pragma once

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

    explicit McToolBar(QWidget* parent = nullptr, Mode mode = Mode::User);
    ~McToolBar() override;

    Mode mode() const { return mode_; }

    // Stored settings.
    void readProperties(const PropertyBag& bag);
    void writeProperties(PropertyBag& bag) const;

    // --- Properties, in member order. Setters of Appearance and BorderStyle
    // throw std::overflow_error outside 16 bits; Button_Index and the three
    // button commands throw ControlError 33 for a bad index.
    int appearance() const { return appearance_; }
    void setAppearance(int value);
    quint32 backColor() const { return backColor_; }
    void setBackColor(quint32 value);
    quint32 rectBorderColor() const { return rectBorderColor_; }
    void setRectBorderColor(quint32 value);
    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int value);
    bool controlEnabled() const { return enabled_; }
    void setControlEnabled(bool value);
    QFont captionFont() const { return font_; }
    void setCaptionFont(const QFont& value);
    quint32 foreColor() const { return foreColor_; }
    void setForeColor(quint32 value);
    int buttonsPerRowChev() const { return buttonsPerRowChev_; }
    void setButtonsPerRowChev(int value);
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
    int buttonType() const;
    void setButtonType(int value);
    int buttonsSeperatorWidth() const { return buttonsSeperatorWidth_; }
    void setButtonsSeperatorWidth(int value);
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
    quint32 toolTipBackCol() const { return toolTipBackCol_; }
    void setToolTipBackCol(quint32 value);
    quint32 toolTipForeCol() const { return toolTipForeCol_; }
    void setToolTipForeCol(quint32 value);
    int tooTipStyle() const { return tooTipStyle_; }
    void setTooTipStyle(int value);
    int buttonToolTipIcon() const;
    void setButtonToolTipIcon(int value);
    int backGradient() const { return backGradient_; }
    void setBackGradient(int value);
    quint32 backGradientCol() const { return backGradientCol_; }
    void setBackGradientCol(quint32 value);
    int buttonsMode() const { return buttonsMode_; }
    void setButtonsMode(int value);
    bool buttonEnabled() const;
    void setButtonEnabled(bool value);
    bool buttonPressed() const;
    void setButtonPressed(bool value);
    int buttonIconAllignment() const;
    void setButtonIconAllignment(int value);
    bool showSeperator() const { return showSeperator_; }
    void setShowSeperator(bool value);
    quint32 buttonsBackColor() const { return buttonsBackColor_; }
    void setButtonsBackColor(quint32 value);
    quint32 buttonsGradientCol() const { return buttonsGradientCol_; }
    void setButtonsGradientCol(quint32 value);
    int buttonsGradient() const { return buttonsGradient_; }
    void setButtonsGradient(int value);
    int buttonRemove() const { return -1; }
    void setButtonRemove(int value);
    int buttonMoveTo() const { return -1; }
    void setButtonMoveTo(int value);
    int buttonInsertTo() const { return -1; }
    void setButtonInsertTo(int value);

    // --- Methods.
    // PropertyID: 0 Type, 1 Caption, 2 Enabled, 3 Icon, 4 IconAlignment,
    // 5 Pressed, 6 ToolTip, 7 ToolTipIcon. An index outside 1..Button_Count
    // throws std::out_of_range. Neither notifies nor relayouts.
    QVariant getButtonValue(int buttonIndex, int propertyId) const;
    void setButtonValue(int buttonIndex, int propertyId, const QVariant& newValue);
    void removeButton(int buttonIndex);
    void insertButtonTo(int buttonIndex, int newIndex);
    void moveButtonTo(int buttonIndex, int newIndex);
    static bool paintGrayScale(
        QImage& lHDC, const ToolbarPicture& hPicture, int lLeft, int lTop, int lWidth = -1, int lHeight = -1);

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
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Surface { Main = 0, Chevron = 1 };
    enum class Change { Nothing, Repaint, Background, Relayout };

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
    void drawFrame3D(QImage& img, quint32 colour, int x, int y, int w, int h, bool down, int style) const;
    void drawHoverRect(QImage& img, quint32 colour, int x, int y, int w, int h, bool down) const;
    void drawRoundFace(QImage& img, int mode, int x, int y, int w, int h, bool hover, bool down) const;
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
    void pointerLeft();
    void mouseDown(const QMouseEvent& event);
    void mouseUp(const QMouseEvent& event);
    void mouseRelease(Surface s, const QMouseEvent& event);
    void click();
    void doubleClick();
    void restTick();
    void showChevronPopup();
    void hidePopup();
    void showToolTip();
    void hideToolTip();

    Mode mode_;

    // Properties.
    int appearance_ = 0;
    quint32 backColor_ = 0;
    quint32 rectBorderColor_ = 0;
    int borderStyle_ = 0;
    bool enabled_ = true;
    QFont font_;
    quint32 foreColor_ = 0;
    int buttonsPerRowChev_ = 3;
    bool showChevron_ = false;
    bool rectBorderColorAutoBlend_ = true;
    int buttonsHeight_ = 32;
    int buttonsPerRow_ = 3;
    int buttonsWidth_ = 32;
    int buttonsSeperatorWidth_ = 10;
    ToolbarPicture background_;
    int buttonIndex_ = 1;
    quint32 hoverColor_ = 0;
    quint32 toolTipBackCol_ = 0;
    quint32 toolTipForeCol_ = 0;
    int tooTipStyle_ = 0;
    int backGradient_ = 0;
    quint32 backGradientCol_ = 0;
    int buttonsMode_ = 3;
    bool showSeperator_ = true;
    quint32 buttonsBackColor_ = 0;
    quint32 buttonsGradientCol_ = 0;
    int buttonsGradient_ = 0;

    QList<ToolbarButton> buttons_;
    QList<int> overflow_; // button indexes in pop-up order

    // Surfaces.
    QImage mainImage_;
    ToolbarPopup* popup_ = nullptr; // user mode only; a child window
    Surface picDraw_ = Surface::Main;
    std::array<SurfaceCache, 2> cache_;
    bool inLayout_ = false;

    // Run-time pointer state.
    bool tracking_ = false;
    bool pressed_ = false;
    bool inside_ = false;
    bool doubleClicked_ = false;
    std::optional<QPoint> lastPointer_; // none until the first move, and after a leave
    int restCount_ = 0;
    QBasicTimer restTimer_;
    std::unique_ptr<ToolTipWindow> toolTip_;
    QPointer<QWidget> host_;
};

} // namespace mte::controls
