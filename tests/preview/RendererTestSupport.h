// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Colors.h"
#include "core/EditorState.h"
#include "core/ScreenCatalogue.h"
#include "core/ThemeSession.h"
#include "preview/PreviewSurface.h"
#include "preview/RenderHost.h"
#include "preview/Renderer.h"
#include "preview/TextureCache.h"
#include "support/TestFiles.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace mte::test {

// Records what the renderer tells the window, in order.
class RecordingHost : public RenderHost {
public:
    QStringList events;
    QStringList progressTexts;
    int passes = 0; // each pass starts by showing the progress bar
    int yields = 0;
    std::function<void(int)> onYield; // gets the number of the yield, from 1
    std::function<void()> onChosen;

    void setProgressValue(int value) override { value_ = std::clamp(value, 0, 100); }
    int progressValue() const override { return value_; }
    void setProgressText(const QString& text) override { progressTexts << text; }
    void setProgressVisible(bool visible) override
    {
        passes += visible ? 1 : 0;
        events << (visible ? "progress shown" : "progress hidden");
    }
    void clearSelectChooser() override { events << "clear"; }
    void addSelectEntry(const QString& text) override { events << "add " + text; }
    void setSelectChosen(int index) override
    {
        events << "chosen " + QString::number(index);
        if (onChosen)
            onChosen();
    }
    void setSelectChooserVisible(bool visible) override
    {
        events << (visible ? "chooser shown" : "chooser hidden");
    }
    void yield() override
    {
        ++yields;
        if (onYield)
            onYield(yields);
    }

private:
    int value_ = 0;
};

// A theme, a skin with its folder and a language in a temporary folder,
// and a renderer drawing them for "Main Screen".
class RendererFixture : public ::testing::Test {
protected:
    TempDir dir_;
    EditorState state_;
    PreviewSurface surface_;
    RecordingHost host_;
    TextureCache textures_;
    Renderer renderer_ { state_, surface_, host_, textures_ };

    void SetUp() override
    {
        pointAt(state_,
            { dir_.file("theme.ini"), dir_.file("Skin"), dir_.file("Skin/skin.ini"),
                dir_.file("language.ini") });
        state_.preview.skinColorName = "Blue";
        state_.screens.fill();
        state_.listing.setScreen("Main Screen");
        // Textures in plain colours, each mapped to a file of the skin.
        const std::vector<std::pair<const char*, QColor>> colors
            = { { "Red", Qt::red }, { "Green", Qt::green }, { "Blue", Qt::blue }, { "Yellow", Qt::yellow },
                  { "Black", Qt::black }, { "Clear", Qt::transparent } };
        dir_.write("Skin/garbage.png", "not an image");
        QByteArray skin = "[Skin]\nName=Test\n[Textures]\n";
        for (const auto& [name, color] : colors) {
            QImage image(4, 4, QImage::Format_ARGB32);
            image.fill(color);
            image.save(dir_.file(QString("Skin/%1.png").arg(name)));
            skin += QByteArray(name) + "=" + name + ".png\n";
        }
        skin += "Garbage=garbage.png\nMissing=missing.png\n";
        dir_.write("Skin/skin.ini", skin);
        dir_.write("language.ini", "[Text]\nHello=Hello World\nMainText4=Title\n");
    }

    // Writes the theme; a "Colors" section with Red, Blue and a malformed Bad comes first.
    void theme(const QByteArray& tags)
    {
        dir_.write("theme.ini", "[Colors]\nRed=255 0 0\nBlue=0 0 255\nBad=12 34\n" + tags);
        loadColors(state_);
    }

    QRgb pixel(int x, int y) const { return surface_.image().pixel(x, y) & 0xFFFFFF; }

    // The dark pixels' bounding box inside area (text ink on a light ground).
    static QRect ink(const QImage& image, const QRect& area)
    {
        QRect box;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() < 100 && c.green() < 100 && c.blue() < 100)
                    box |= QRect(x, y, 1, 1);
            }
        }
        return box;
    }
};

} // namespace mte::test
