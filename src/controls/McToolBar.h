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
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

    // --- Properties, in member order. Setters of Appearance and BorderStyle
    // throw std::overflow_error outside 16 bits; Button_Index and the three
    // button commands throw ControlError 33 for a bad index.
    int Appearance() const { return appearance_; }
    void SetAppearance(int value);
    quint32 BackColor() const { return backColor_; }
    void SetBackColor(quint32 value);
    quint32 RectBorderColor() const { return rectBorderColor_; }
    void SetRectBorderColor(quint32 value);
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    QFont Font() const { return font_; }
    void SetFont(const QFont& value);
    quint32 ForeColor() const { return foreColor_; }
    void SetForeColor(quint32 value);
    int ButtonsPerRow_Chev() const { return buttonsPerRowChev_; }
    void SetButtonsPerRow_Chev(int value);
    bool ShowChevron() const { return showChevron_; }
    void SetShowChevron(bool value);
    bool RectBorderColorAutoBlend() const { return rectBorderColorAutoBlend_; }
    void SetRectBorderColorAutoBlend(bool value);
    ToolbarPicture ButtonIcon() const;
    void SetButtonIcon(const ToolbarPicture& value);
    int ButtonsHeight() const { return buttonsHeight_; }
    void SetButtonsHeight(int value);
    int ButtonsPerRow() const { return buttonsPerRow_; }
    void SetButtonsPerRow(int value);
    int ButtonsWidth() const { return buttonsWidth_; }
    void SetButtonsWidth(int value);
    QString ButtonCaption() const;
    void SetButtonCaption(const QString& value);
    int Button_Type() const;
    void SetButton_Type(int value);
    int ButtonsSeperatorWidth() const { return buttonsSeperatorWidth_; }
    void SetButtonsSeperatorWidth(int value);
    ToolbarPicture Background() const { return background_; }
    void SetBackground(const ToolbarPicture& value);
    int Button_Count() const { return int(buttons_.size()); }
    void SetButton_Count(int value);
    // At run time the hot index: -1 none, 0 the chevron button, 1.. a button.
    int Button_Index() const { return buttonIndex_; }
    void SetButton_Index(int value);
    quint32 HoverColor() const { return hoverColor_; }
    void SetHoverColor(quint32 value);
    QString ButtonToolTip() const;
    void SetButtonToolTip(const QString& value);
    quint32 ToolTipBackCol() const { return toolTipBackCol_; }
    void SetToolTipBackCol(quint32 value);
    quint32 ToolTipForeCol() const { return toolTipForeCol_; }
    void SetToolTipForeCol(quint32 value);
    int TooTipStyle() const { return tooTipStyle_; }
    void SetTooTipStyle(int value);
    int ButtonToolTipIcon() const;
    void SetButtonToolTipIcon(int value);
    int BackGradient() const { return backGradient_; }
    void SetBackGradient(int value);
    quint32 BackGradientCol() const { return backGradientCol_; }
    void SetBackGradientCol(quint32 value);
    int ButtonsMode() const { return buttonsMode_; }
    void SetButtonsMode(int value);
    bool ButtonEnabled() const;
    void SetButtonEnabled(bool value);
    bool ButtonPressed() const;
    void SetButtonPressed(bool value);
    int ButtonIconAllignment() const;
    void SetButtonIconAllignment(int value);
    bool ShowSeperator() const { return showSeperator_; }
    void SetShowSeperator(bool value);
    quint32 ButtonsBackColor() const { return buttonsBackColor_; }
    void SetButtonsBackColor(quint32 value);
    quint32 ButtonsGradientCol() const { return buttonsGradientCol_; }
    void SetButtonsGradientCol(quint32 value);
    int ButtonsGradient() const { return buttonsGradient_; }
    void SetButtonsGradient(int value);
    int ButtonRemove() const { return -1; }
    void SetButtonRemove(int value);
    int ButtonMoveTo() const { return -1; }
    void SetButtonMoveTo(int value);
    int ButtonInsertTo() const { return -1; }
    void SetButtonInsertTo(int value);

    // --- Methods.
    // PropertyID: 0 Type, 1 Caption, 2 Enabled, 3 Icon, 4 IconAlignment,
    // 5 Pressed, 6 ToolTip, 7 ToolTipIcon. An index outside 1..Button_Count
    // throws std::out_of_range. Neither notifies nor relayouts.
    QVariant GetButtonValue(int ButtonIndex, int PropertyID) const;
    void SetButtonValue(int ButtonIndex, int PropertyID, const QVariant& newValue);
    void RemoveButton(int ButtonIndex);
    void InsertButtonTo(int ButtonIndex, int NewIndex);
    void MoveButtonTo(int ButtonIndex, int NewIndex);
    static bool PaintGrayScale(QImage& lHDC, const ToolbarPicture& hPicture, int lLeft, int lTop, int lWidth = -1,
                               int lHeight = -1);

    // --- Layout and painting.
    void LayoutButtons();
    // Left and top of the n-th entry on the bar or in the pop-up; nullopt
    // when the row width is 0.
    std::optional<QPoint> GetButtonPosition(int n, bool inPopup) const;
    // Paints the current surface (the bar, or the pop-up while it is in use).
    void DrawToolbar();

    // --- Inspection.
    const ToolbarButton& button(int index) const { return buttons_.at(index - 1); }
    const QList<int>& overflow() const { return overflow_; }
    const QImage& buffer() const { return mainImage_; }
    ToolbarPopup* popup() const { return popup_; }
    const ToolTipWindow* toolTipWindow() const { return toolTip_.get(); }
    bool isPressed() const { return pressed_; }

    QSize sizeHint() const override;

signals:
    void MouseEnter();
    void MouseLeave();
    void Hover(int ButtonIndex);
    void Click(int ButtonIndex);
    void DblClick(int ButtonIndex);
    void MouseUp(int ButtonIndex, short Button, short Shift, float X, float Y);
    void MouseDown(int ButtonIndex, short Button, short Shift, float X, float Y);
    void MouseMove(int ButtonIndex, short Button, short Shift, float X, float Y);
    // A property changed; name as it is stored, without a button's index.
    void PropertyChanged(const QString& name);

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
    void InitProperties();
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
    void DrawToolButton(QImage& img, Surface s, int index, const ToolbarPicture& icon, const QString& caption,
                        bool down, bool enabled);
    void DrawButtonText(QImage& img, const QString& text, int x, int y, int w, int h, bool enabled,
                        int lineShift) const;
    void DrawButtonIcon(QImage& img, const ToolbarPicture& icon, int x, int y, int w, int h, bool enabled,
                        bool raised) const;
    void DrawFrame3D(QImage& img, quint32 colour, int x, int y, int w, int h, bool down, int style) const;
    void DrawHoverRect(QImage& img, quint32 colour, int x, int y, int w, int h, bool down) const;
    void DrawRoundFace(QImage& img, int mode, int x, int y, int w, int h, bool hover, bool down) const;
    void DrawSeparator(QImage& img, int index) const;
    void drawIndexMarker(QImage& img, int index) const;
    bool isDown(int index) const;

    // Pointer input.
    void startRunTime();
    void watchHostWindow();
    void rawPointerMove(Surface s, QPointF position);
    void surfacePointerMove(Surface s, const QMouseEvent& event);
    // 1-based cell under point, -1 for none; nullopt when cells cannot be computed.
    std::optional<int> HitTestButton(QPointF point, bool inPopup) const;
    void pointerLeft();
    void mouseDown(const QMouseEvent& event);
    void mouseUp(const QMouseEvent& event);
    void mouseRelease(Surface s, const QMouseEvent& event);
    void click();
    void doubleClick();
    void restTick();
    void ShowChevronPopup();
    void hidePopup();
    void ShowToolTip();
    void HideToolTip();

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
