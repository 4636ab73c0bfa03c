#include "ToolWindow.h"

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
        return panel->findChild<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    }

    // The panels' own controls follow the panel width.
    [[nodiscard]] bool LayOutTexts(QWidget* texts, double width)
    {
        if (!SetWidth(texts, width))
            return false;
        if (QWidget* valueField = Part(texts, "Text2"); valueField && !SetWidth(valueField, Width(texts) - Left(valueField) - 240))
            return false;
        if (QWidget* removeButton = Part(texts, "Command7"))
            SetLeft(removeButton, Width(texts) - 570);
        if (QWidget* addButton = Part(texts, "Command6"))
            SetLeft(addButton, Width(texts) - 975);
        if (QWidget* keyChooser = Part(texts, "Combo5"); keyChooser && !SetWidth(keyChooser, Width(texts) - Left(keyChooser) - 1080))
            return false;
        return true;
    }

    [[nodiscard]] bool LayOutColor(QWidget* color, double width)
    {
        if (!SetWidth(color, width))
            return false;
        QWidget* nameChooser = Part(color, "Combo3");
        if (!nameChooser)
            return true;
        if (!SetWidth(nameChooser, Width(color) - Left(nameChooser) - 620))
            return false;
        if (QWidget* swatch = Part(color, "Command2"))
            SetLeft(swatch, Left(nameChooser) + Width(nameChooser) + 70);
        return true;
    }

    [[nodiscard]] bool LayOutTexture(QWidget* texture, const QWidget* texts, double width)
    {
        if (!SetWidth(texture, width))
            return false;
        if (QWidget* fileField = Part(texture, "Text3"); fileField && !SetWidth(fileField, Width(texts) - 900))
            return false;
        for (const char* name : { "Command4", "Command9" }) {
            if (QWidget* button = Part(texture, name))
                SetLeft(button, Width(texture) - 570);
        }
        if (QWidget* addButton = Part(texture, "Command8"))
            SetLeft(addButton, Width(texture) - 975);
        if (QWidget* keyChooser = Part(texture, "Combo6");
            keyChooser && !SetWidth(keyChooser, Width(texture) - Left(keyChooser) - 1080))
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

void ToolWindow::SetWindowHeight(double twips)
{
    resize(width(), TwipsToPixels(twips));
    if (size() != laidOutSize_)
        layOutControls();
}

void ToolWindow::layOutControls()
{
    laidOutSize_ = size();
    const double wd = PixelsToTwips(width());
    const double ht = PixelsToTwips(height());

    if (!editorShown_) {
        if (!SetWidth(screenChooser_, wd - 110) || !SetWidth(tagList_, wd / 2 - 110)
            || !SetHeight(tagList_, ht - Top(tagList_) - 360))
            return;
        SetLeft(keyList_, Left(tagList_) + Width(tagList_) + 30);
        if (!SetWidth(keyList_, wd / 2 - 40) || !SetHeight(keyList_, Height(tagList_)))
            return;
        SetTop(editorFrame_, Top(tagList_) + Height(tagList_) + 30);
        if (!SetWidth(editorFrame_, wd - 1100))
            return;
        SetTop(updateButton_, Top(editorFrame_) + 90);
        return;
    }

    // Unless ShowEditor placed the frame, it stays at the bottom and the
    // lists take up the change of height.
    if (!inLayout_) {
        SetTop(editorFrame_, ht - Height(editorFrame_) - 390);
        if (!SetHeight(tagList_, Top(editorFrame_) - 360))
            return;
    }
    if (!SetWidth(editorFrame_, wd - 1100) || !SetWidth(tagList_, wd / 2 - 110))
        return;
    SetLeft(keyList_, Left(tagList_) + Width(tagList_) + 30);
    if (!SetWidth(keyList_, wd / 2 - 40) || !SetHeight(keyList_, Height(tagList_)))
        return;
    SetTop(updateButton_, Top(editorFrame_) + 90);
    SetLeft(updateButton_, wd - 1000);

    QWidget* numbers = Panel(EditorPanel::Numbers);
    if (!SetWidth(numbers, Width(editorFrame_) - 170) || !SetWidth(selectionPanel_, Width(numbers))
        || !SetWidth(selectionPanel_->choiceChooser(), Width(selectionPanel_) - 300))
        return;
    if (!LayOutTexts(textsPanel_, Width(numbers)) || !LayOutColor(colorPanel_, Width(numbers)))
        return;
    (void)LayOutTexture(texturePanel_, textsPanel_, Width(numbers));
}

void ToolWindow::ShowEditor(bool show, QWidget* panel)
{
    if (!show) {
        editorShown_ = false;
        SetWindowHeight(Top(tagList_) + Height(tagList_) + 360);
        HideEditors();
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
    inLayout_ = true;
    SetTop(editorFrame_, Top(tagList_) + Height(tagList_) + 30);
    (void)SetHeight(editorFrame_, Height(panel) + 300);
    SetWindowHeight(Top(editorFrame_) + Height(editorFrame_) + 360);
    inLayout_ = false;
}

void ToolWindow::HideEditors()
{
    for (const EditorPanel panel : { EditorPanel::Numbers, EditorPanel::FloatNumbers, EditorPanel::Selection,
             EditorPanel::Color, EditorPanel::Texture, EditorPanel::Texts })
        Panel(panel)->hide();
}

} // namespace mte
