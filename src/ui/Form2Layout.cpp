/*
 * Lays out the window in twips and opens or closes its editor frame. ShowEditor and resizeEvent
 * both lead to Form_Resize, which places the lists, the frame and the button, then hands the width
 * of the Numbers panel to the panels that stretch with it. Positions are read back from the
 * widgets after being set, so later steps depend on the earlier ones. A size that would be
 * negative stops the pass and leaves the remaining controls where they were.
 */
#include "Form2.h"

#include "ColorPanel.h"
#include "SelectionPanel.h"
#include "TextsPanel.h"
#include "TexturePanel.h"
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
    int Left(const QWidget* w) { return PixelsToTwips(w->x()); }
    int Top(const QWidget* w) { return PixelsToTwips(w->y()); }
    int Width(const QWidget* w) { return PixelsToTwips(w->width()); }
    int Height(const QWidget* w) { return PixelsToTwips(w->height()); }

    void SetLeft(QWidget* w, double twips) { w->move(TwipsToPixels(twips), w->y()); }
    void SetTop(QWidget* w, double twips) { w->move(w->x(), TwipsToPixels(twips)); }

    // A negative size cannot be set: the layout pass ends there.
    [[nodiscard]] bool SetWidth(QWidget* w, double twips)
    {
        if (twips < 0)
            return false;
        w->resize(TwipsToPixels(twips), w->height());
        return true;
    }

    [[nodiscard]] bool SetHeight(QWidget* w, double twips)
    {
        if (twips < 0)
            return false;
        w->resize(w->width(), TwipsToPixels(twips));
        return true;
    }

    // Controls of the colour and key panels, which those panels build.
    QWidget* Part(const QWidget* panel, const char* name)
    {
        // Yields null when the panel has no direct child of that name; the callers then skip that
        // control instead of ending the pass.
        return panel->findChild<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    }

    // The panels' own controls follow the panel width.
    [[nodiscard]] bool LayOutTexts(QWidget* texts, double width)
    {
        if (!SetWidth(texts, width))
            return false;
        // The right edge stays 240 twips inside the panel: with a panel of 5000 and Text2 at 1000,
        // the width becomes 3760, before rounding to pixels.
        if (QWidget* text2 = Part(texts, "Text2"); text2 && !SetWidth(text2, Width(texts) - Left(text2) - 240))
            return false;
        if (QWidget* command7 = Part(texts, "Command7"))
            SetLeft(command7, Width(texts) - 570);
        if (QWidget* command6 = Part(texts, "Command6"))
            SetLeft(command6, Width(texts) - 975);
        if (QWidget* combo5 = Part(texts, "Combo5"); combo5 && !SetWidth(combo5, Width(texts) - Left(combo5) - 1080))
            return false;
        return true;
    }

    [[nodiscard]] bool LayOutColor(QWidget* color, double width)
    {
        if (!SetWidth(color, width))
            return false;
        QWidget* combo3 = Part(color, "Combo3");
        if (!combo3)
            return true;
        if (!SetWidth(combo3, Width(color) - Left(combo3) - 620))
            return false;
        if (QWidget* command2 = Part(color, "Command2"))
            SetLeft(command2, Left(combo3) + Width(combo3) + 70);
        return true;
    }

    [[nodiscard]] bool LayOutTexture(QWidget* texture, const QWidget* texts, double width)
    {
        if (!SetWidth(texture, width))
            return false;
        // Takes its width from the texts panel, not from the texture panel, so LayOutTexts has to
        // run before this function.
        if (QWidget* text3 = Part(texture, "Text3"); text3 && !SetWidth(text3, Width(texts) - 900))
            return false;
        for (const char* name : { "Command4", "Command9" }) {
            if (QWidget* button = Part(texture, name))
                SetLeft(button, Width(texture) - 570);
        }
        if (QWidget* command8 = Part(texture, "Command8"))
            SetLeft(command8, Width(texture) - 975);
        if (QWidget* combo6 = Part(texture, "Combo6");
            combo6 && !SetWidth(combo6, Width(texture) - Left(combo6) - 1080))
            return false;
        return true;
    }

} // namespace

void Form2::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // SetWindowHeight has laid out this size already.
    if (size() != laidOutSize_)
        Form_Resize();
}

void Form2::SetWindowHeight(double twips)
{
    // On a visible window Qt delivers the resize event inside this call, so the layout has run by
    // the next line; on a hidden one the event waits until the window is shown, and the check
    // below runs the layout now.
    resize(width(), TwipsToPixels(twips));
    if (size() != laidOutSize_)
        Form_Resize();
}

void Form2::Form_Resize()
{
    // Recorded before anything is placed, so a pass that ends early also counts as done for this
    // size.
    laidOutSize_ = size();
    const double wd = PixelsToTwips(width());
    const double ht = PixelsToTwips(height());

    if (!editorShown_) {
        if (!SetWidth(combo1_, wd - 110) || !SetWidth(list1_, wd / 2 - 110)
            || !SetHeight(list1_, ht - Top(list1_) - 360))
            return;
        SetLeft(listView1_, Left(list1_) + Width(list1_) + 30);
        if (!SetWidth(listView1_, wd / 2 - 40) || !SetHeight(listView1_, Height(list1_)))
            return;
        SetTop(frame1_, Top(list1_) + Height(list1_) + 30);
        if (!SetWidth(frame1_, wd - 1100))
            return;
        SetTop(command1_, Top(frame1_) + 90);
        return;
    }

    // Unless ShowEditor placed the frame, it stays at the bottom and the
    // lists take up the change of height.
    if (!inLayout_) {
        // The list height below is read from the frame's new top, so this move comes first. With a
        // window of 6000 and a frame of 1500, the frame goes to 4110 and the list becomes 3750
        // high.
        SetTop(frame1_, ht - Height(frame1_) - 390);
        if (!SetHeight(list1_, Top(frame1_) - 360))
            return;
    }
    if (!SetWidth(frame1_, wd - 1100) || !SetWidth(list1_, wd / 2 - 110))
        return;
    SetLeft(listView1_, Left(list1_) + Width(list1_) + 30);
    if (!SetWidth(listView1_, wd / 2 - 40) || !SetHeight(listView1_, Height(list1_)))
        return;
    SetTop(command1_, Top(frame1_) + 90);
    SetLeft(command1_, wd - 1000);

    QWidget* numbers = Panel(EditorPanel::Numbers);
    if (!SetWidth(numbers, Width(frame1_) - 170) || !SetWidth(selection_, Width(numbers))
        || !SetWidth(selection_->Combo2(), Width(selection_) - 300))
        return;
    if (!LayOutTexts(texts_, Width(numbers)) || !LayOutColor(color_, Width(numbers)))
        return;
    (void)LayOutTexture(texture_, texts_, Width(numbers));
}

void Form2::ShowEditor(bool show, QWidget* panel)
{
    if (!show) {
        // Cleared first because SetWindowHeight may run Form_Resize at once, and that must take
        // the layout without the editor.
        editorShown_ = false;
        // Uses the same margin of 360 as the layout pass, so apart from pixel rounding the list
        // keeps its height.
        SetWindowHeight(Top(list1_) + Height(list1_) + 360);
        HideEditors();
        frame1_->hide();
        command1_->hide();
        return;
    }
    if (!panel)
        return;
    panel->show();
    frame1_->show();
    command1_->show();
    // Both flags must be set before the window height changes: the pass that follows then takes
    // the editor layout but leaves the frame just below the list. With the list ending at 3000 and
    // a panel of 1200, the frame starts at 3030, is 1500 high, and the window becomes 4890.
    editorShown_ = true;
    inLayout_ = true;
    SetTop(frame1_, Top(list1_) + Height(list1_) + 30);
    (void)SetHeight(frame1_, Height(panel) + 300);
    SetWindowHeight(Top(frame1_) + Height(frame1_) + 360);
    inLayout_ = false;
}

void Form2::HideEditors()
{
    // None is left out: the loop calls hide on what Panel returns without testing for null.
    for (const EditorPanel panel : { EditorPanel::Numbers, EditorPanel::FloatNumbers, EditorPanel::Selection,
             EditorPanel::Color, EditorPanel::Texture, EditorPanel::Texts })
        Panel(panel)->hide();
}

} // namespace mte
