/*
 * Fits the tool window's lists, editor frame and value panels to the window size, and changes the
 * window height when an editor comes or goes. resizeEvent and setWindowHeight both lead to
 * layOutControls, which notes the handled size in laidOutSize_ so that it is not laid out twice.
 * showEditor sets editorShown_ and inLayout_ before it changes the height, because the pass reads
 * them to decide what gives way. Later positions are computed from the rounded pixels that earlier
 * controls now hold, so the order of the steps matters.
 */
#include "ColorPanel.h"
#include "SelectionPanel.h"
#include "TextsPanel.h"
#include "TexturePanel.h"
#include "ToolWindow.h"
#include "Twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QTreeWidget>

namespace mte {

namespace {

// Geometry in twips, read back from the pixels the controls hold.
int twipsLeft(const QWidget* w)
{
    return pixelsToTwips(w->x());
}
int twipsTop(const QWidget* w)
{
    return pixelsToTwips(w->y());
}
int twipsWidth(const QWidget* w)
{
    return pixelsToTwips(w->width());
}
int twipsHeight(const QWidget* w)
{
    return pixelsToTwips(w->height());
}

// Rounds to the nearest pixel, so reading back can differ from what was set: 620 twips become 41
// pixels, which read as 615.
void setTwipsLeft(QWidget* w, double twips)
{
    w->move(twipsToPixels(twips), w->y());
}
void setTwipsTop(QWidget* w, double twips)
{
    w->move(w->x(), twipsToPixels(twips));
}

// A negative size cannot be set: the layout pass ends there.
[[nodiscard]] bool setTwipsWidth(QWidget* w, double twips)
{
    // Zero is allowed; below it the widget keeps its old size and the caller has to stop.
    if (twips < 0)
        return false;
    w->resize(twipsToPixels(twips), w->height());
    return true;
}

[[nodiscard]] bool setTwipsHeight(QWidget* w, double twips)
{
    if (twips < 0)
        return false;
    w->resize(w->width(), twipsToPixels(twips));
    return true;
}

// Controls of the colour and key panels, which those panels build.
QWidget* part(const QWidget* panel, const char* name)
{
    // Null when the panel has no direct child of that object name; callers then skip the control.
    return panel->findChild<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

// The panels' own controls follow the panel width.
[[nodiscard]] bool layOutTexts(QWidget* texts, double width)
{
    if (!setTwipsWidth(texts, width))
        return false;
    if (QWidget* valueField = part(texts, "Text2");
        valueField && !setTwipsWidth(valueField, twipsWidth(texts) - twipsLeft(valueField) - 240))
        return false;
    if (QWidget* removeButton = part(texts, "Command7"))
        setTwipsLeft(removeButton, twipsWidth(texts) - 570);
    if (QWidget* addButton = part(texts, "Command6"))
        setTwipsLeft(addButton, twipsWidth(texts) - 975);
    if (QWidget* keyChooser = part(texts, "Combo5");
        keyChooser && !setTwipsWidth(keyChooser, twipsWidth(texts) - twipsLeft(keyChooser) - 1080))
        return false;
    return true;
}

[[nodiscard]] bool layOutColor(QWidget* color, double width)
{
    if (!setTwipsWidth(color, width))
        return false;
    QWidget* nameChooser = part(color, "Combo3");
    if (!nameChooser)
        return true;
    // A panel of 3000 with the chooser at 120 gives it 2260, rounded to 151 pixels or 2265; the
    // swatch then goes to 120 + 2265 + 70 = 2455, measured from the chooser's real edge.
    if (!setTwipsWidth(nameChooser, twipsWidth(color) - twipsLeft(nameChooser) - 620))
        return false;
    if (QWidget* swatch = part(color, "Command2"))
        setTwipsLeft(swatch, twipsLeft(nameChooser) + twipsWidth(nameChooser) + 70);
    return true;
}

[[nodiscard]] bool layOutTexture(QWidget* texture, const QWidget* texts, double width)
{
    if (!setTwipsWidth(texture, width))
        return false;
    // Measured from the texts panel, so layOutTexts must have run for this width before.
    if (QWidget* fileField = part(texture, "Text3");
        fileField && !setTwipsWidth(fileField, twipsWidth(texts) - 900))
        return false;
    for (const char* name : { "Command4", "Command9" }) {
        if (QWidget* button = part(texture, name))
            setTwipsLeft(button, twipsWidth(texture) - 570);
    }
    if (QWidget* addButton = part(texture, "Command8"))
        setTwipsLeft(addButton, twipsWidth(texture) - 975);
    if (QWidget* keyChooser = part(texture, "Combo6");
        keyChooser && !setTwipsWidth(keyChooser, twipsWidth(texture) - twipsLeft(keyChooser) - 1080))
        return false;
    return true;
}

} // namespace

void ToolWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // SetWindowHeight has laid out this size already.
    if (size() != laidOutSize_)
        layOutControls();
}

// A visible window gets its resizeEvent inside resize(); a hidden one gets it later, so the pass
// is run here and the layout is finished on return either way.
void ToolWindow::setWindowHeight(double twips)
{
    resize(width(), twipsToPixels(twips));
    if (size() != laidOutSize_)
        layOutControls();
}

void ToolWindow::layOutControls()
{
    // Noted first, so a pass that stops at a negative size is not repeated for that size.
    laidOutSize_ = size();
    const double wd = pixelsToTwips(width());
    const double ht = pixelsToTwips(height());

    // Without an editor the lists take the height: at 4500 with the list top at 360, they get 4500
    // - 360 - 360 = 3780 and the frame goes to 4170.
    if (!editorShown_) {
        if (!setTwipsWidth(screenChooser_, wd - 110) || !setTwipsWidth(tagList_, wd / 2 - 110)
            || !setTwipsHeight(tagList_, ht - twipsTop(tagList_) - 360))
            return;
        setTwipsLeft(keyList_, twipsLeft(tagList_) + twipsWidth(tagList_) + 30);
        if (!setTwipsWidth(keyList_, wd / 2 - 40) || !setTwipsHeight(keyList_, twipsHeight(tagList_)))
            return;
        setTwipsTop(editorFrame_, twipsTop(tagList_) + twipsHeight(tagList_) + 30);
        if (!setTwipsWidth(editorFrame_, wd - 1100))
            return;
        setTwipsTop(updateButton_, twipsTop(editorFrame_) + 90);
        return;
    }

    // Unless ShowEditor placed the frame, it stays at the bottom and the
    // lists take up the change of height.
    if (!inLayout_) {
        setTwipsTop(editorFrame_, ht - twipsHeight(editorFrame_) - 390);
        if (!setTwipsHeight(tagList_, twipsTop(editorFrame_) - 360))
            return;
    }
    if (!setTwipsWidth(editorFrame_, wd - 1100) || !setTwipsWidth(tagList_, wd / 2 - 110))
        return;
    setTwipsLeft(keyList_, twipsLeft(tagList_) + twipsWidth(tagList_) + 30);
    if (!setTwipsWidth(keyList_, wd / 2 - 40) || !setTwipsHeight(keyList_, twipsHeight(tagList_)))
        return;
    setTwipsTop(updateButton_, twipsTop(editorFrame_) + 90);
    setTwipsLeft(updateButton_, wd - 1000);

    QWidget* numbers = panel(EditorPanel::Numbers);
    if (!setTwipsWidth(numbers, twipsWidth(editorFrame_) - 170)
        || !setTwipsWidth(selectionPanel_, twipsWidth(numbers))
        || !setTwipsWidth(selectionPanel_->choiceChooser(), twipsWidth(selectionPanel_) - 300))
        return;
    if (!layOutTexts(textsPanel_, twipsWidth(numbers)) || !layOutColor(colorPanel_, twipsWidth(numbers)))
        return;
    (void)layOutTexture(texturePanel_, textsPanel_, twipsWidth(numbers));
}

void ToolWindow::showEditor(bool show, QWidget* panel)
{
    if (!show) {
        editorShown_ = false;
        // editorShown_ is already false, so the pass takes the branch for lists alone; adding the
        // same 360 it subtracts leaves the list height as it was.
        setWindowHeight(twipsTop(tagList_) + twipsHeight(tagList_) + 360);
        hideEditors();
        editorFrame_->hide();
        updateButton_->hide();
        return;
    }
    if (!panel)
        return;
    panel->show();
    editorFrame_->show();
    updateButton_->show();
    editorShown_ = true;
    // Without this flag the pass would move the frame to 30 above the place given below and set
    // the list height anew.
    inLayout_ = true;
    setTwipsTop(editorFrame_, twipsTop(tagList_) + twipsHeight(tagList_) + 30);
    (void)setTwipsHeight(editorFrame_, twipsHeight(panel) + 300);
    // List top 360 and height 3000 put the frame at 3390; a panel of 1200 makes it 1500 high and
    // the window 5250.
    setWindowHeight(twipsTop(editorFrame_) + twipsHeight(editorFrame_) + 360);
    inLayout_ = false;
}

// Leaves editorShown_ as it is, so after this call alone the layout still reserves the frame's
// room.
void ToolWindow::hideEditors()
{
    for (const EditorPanel kind : { EditorPanel::Numbers, EditorPanel::FloatNumbers, EditorPanel::Selection,
             EditorPanel::Color, EditorPanel::Texture, EditorPanel::Texts })
        panel(kind)->hide();
}

} // namespace mte
