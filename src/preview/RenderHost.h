// SPDX-License-Identifier: GPL-3.0-or-later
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
    virtual void setProgressValue(int value) = 0;
    virtual int progressValue() const = 0;
    virtual void setProgressText(const QString& text) = 0;
    virtual void setProgressVisible(bool visible) = 0;

    // Select chooser (entries "Select Button " N).
    virtual void clearSelectChooser() = 0;
    virtual void addSelectEntry(const QString& text) = 0;
    virtual void setSelectChosen(int index) = 0; // 0-based; a program choice, no redraw
    virtual void setSelectChooserVisible(bool visible) = 0;

    // Lets pending window events run, then returns.
    virtual void yield() = 0;
};

// A host with no window: progress is kept (clamped) and nothing else happens.
class NullRenderHost : public RenderHost {
public:
    void setProgressValue(int value) override { value_ = value < 0 ? 0 : (value > 100 ? 100 : value); }
    int progressValue() const override { return value_; }
    void setProgressText(const QString&) override { }
    void setProgressVisible(bool) override { }
    void clearSelectChooser() override { }
    void addSelectEntry(const QString&) override { }
    void setSelectChosen(int) override { }
    void setSelectChooserVisible(bool) override { }
    void yield() override { }

private:
    int value_ = 0;
};

} // namespace mte
