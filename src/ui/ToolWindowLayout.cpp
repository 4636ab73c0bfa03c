// SPDX-License-Identifier: GPL-3.0-or-later
#include "ColorPanel.h"
#include "NumbersPanel.h"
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
#include <algorithm>

namespace mte {

void ToolWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // setWindowHeight has laid out this size already.
    if (size() != laidOutSize_)
        layOutControls();
}

// resize() on a visible window calls resizeEvent before it returns, while a hidden one gets that
// event only when shown. The check of laidOutSize_ lays out in the second case and avoids a second
// pass in the first.
void ToolWindow::setWindowHeight(double twips)
{
    resize(width(), twipsToPixels(twips));
    if (size() != laidOutSize_)
        layOutControls();
}

void ToolWindow::layOutControls()
{
    laidOutSize_ = size();
    const double wd = pixelsToTwips(width());
    const double ht = pixelsToTwips(height());

    // Without the editor the lists take the height left over, and the frame and button follow
    // below them. At 400 pixels, 6000 twips, the chooser gets 5890, the tag list 2890 and the key
    // list 2960.
    if (!editorShown_) {
        if (!setTwipsWidth(screenChooser_, wd - 110) || !setTwipsWidth(tagList_, wd / 2 - 110)
            || !setTwipsHeight(tagList_, ht - twipsTop(tagList_) - 360))
            return;
        // Needs the tag list's new width, read back after rounding to whole pixels.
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
        // Worked upwards from the bottom: with a height of 6000 and a frame of 1800, the frame's
        // top is 3810 and the tag list is 3450 high.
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

    // Each panel lays out its own controls; the decimal editor keeps its
    // designed width.
    const double panelWidth = twipsWidth(editorFrame_) - 170;
    // The first panel to refuse the width ends the pass, so those after it keep their old layout.
    for (ValueEditor* editor : std::initializer_list<ValueEditor*> {
             numbersPanel_, selectionPanel_, textsPanel_, colorPanel_, texturePanel_ }) {
        if (!editor->layOutWidth(panelWidth))
            return;
    }
}

void ToolWindow::showEditor(bool show, QWidget* panel)
{
    if (!show) {
        // Cleared before the resize, so that layOutControls takes the branch without the editor.
        // That branch subtracts the same 360 added here, and the tag list keeps its height.
        editorShown_ = false;
        openEditor_ = nullptr;
        setWindowHeight(twipsTop(tagList_) + twipsHeight(tagList_) + 360);
        hideEditors();
        editorFrame_->hide();
        updateButton_->hide();
        return;
    }
    if (!panel)
        return;
    // Other panels are not hidden here; a caller changing panels has to call hideEditors first.
    panel->show();
    editorFrame_->show();
    updateButton_->show();
    editorShown_ = true;
    // Must stay set until setWindowHeight returns. Otherwise the layout would move the frame just
    // placed: a top of 3000 and a height of 1800 give a window of 5160, and 5160 - 1800 - 390 is
    // 2970.
    inLayout_ = true;
    setTwipsTop(editorFrame_, twipsTop(tagList_) + twipsHeight(tagList_) + 30);
    (void)setTwipsHeight(editorFrame_, twipsHeight(panel) + 300);
    setWindowHeight(twipsTop(editorFrame_) + twipsHeight(editorFrame_) + 360);
    inLayout_ = false;
}

// Reading order: by rows from the top (a row as high as a chooser), then
// from the left.
void ToolWindow::orderTabs()
{
    QList<QWidget*> chain { screenChooser_, tagList_, keyList_ };
    for (QWidget* panel : { static_cast<QWidget*>(numbersPanel_), static_cast<QWidget*>(floatNumbersPanel_),
             static_cast<QWidget*>(selectionPanel_), static_cast<QWidget*>(colorPanel_),
             static_cast<QWidget*>(texturePanel_), static_cast<QWidget*>(textsPanel_) }) {
        QList<QWidget*> controls;
        for (QWidget* control : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (control->focusPolicy() & Qt::TabFocus)
                controls.append(control);
        }
        // 315 twips are 21 pixels, so controls with y from 11 to 31 share row 1 and are ordered by
        // x.
        const int row = twipsToPixels(315);
        const auto place = [row](const QWidget* control) {
            return std::pair((control->y() + row / 2) / row, control->x());
        };
        std::stable_sort(controls.begin(), controls.end(),
            [&](const QWidget* a, const QWidget* b) { return place(a) < place(b); });
        chain.append(controls);
    }
    chain.append(updateButton_);
    // Each call puts the second widget right after the first, so the pairs must run from the front
    // of the chain.
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i), chain.at(i + 1));
}

void ToolWindow::hideEditors()
{
    // A new panel kind has to be added here and in orderTabs.
    for (const EditorPanel kind : { EditorPanel::Numbers, EditorPanel::FloatNumbers, EditorPanel::Selection,
             EditorPanel::Color, EditorPanel::Texture, EditorPanel::Texts })
        panel(kind)->hide();
}

} // namespace mte
