#pragma once

#include <QString>

namespace mte {

// What the renderer needs of the window that hosts the preview: the progress
// bar, the select chooser, the repaint and the yields to the event loop. The
// main window implements it; the command line uses NullRenderHost.
class RenderHost {
public:
    virtual ~RenderHost() = default;

    // Progress indicator; the host keeps Value within 0..100.
    virtual void SetProgressValue(int value) = 0;
    virtual int ProgressValue() const = 0;
    virtual void SetProgressText(const QString& text) = 0;
    virtual void SetProgressVisible(bool visible) = 0;

    // Select chooser (entries "Select Button " N).
    virtual void ClearSelectChooser() = 0;
    virtual void AddSelectEntry(const QString& text) = 0;
    virtual void SetSelectChosen(int index) = 0; // 0-based; a program choice, no redraw
    virtual void SetSelectChooserVisible(bool visible) = 0;

    // Lets pending window events run, then returns.
    virtual void Yield() = 0;
};

// A host with no window: progress is kept (clamped) and nothing else happens.
class NullRenderHost : public RenderHost {
public:
    void SetProgressValue(int value) override { value_ = value < 0 ? 0 : (value > 100 ? 100 : value); }
    int ProgressValue() const override { return value_; }
    void SetProgressText(const QString&) override { }
    void SetProgressVisible(bool) override { }
    void ClearSelectChooser() override { }
    void AddSelectEntry(const QString&) override { }
    void SetSelectChosen(int) override { }
    void SetSelectChooserVisible(bool) override { }
    void Yield() override { }

private:
    int value_ = 0;
};

} // namespace mte
