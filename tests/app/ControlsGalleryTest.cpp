// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ProgramRun.h"
#include "support/TestFiles.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

mte::test::ProgramRun runGallery(const QStringList& args)
{
    return mte::test::runProgram(QStringList { "controls-gallery" } + args, { .timeoutMs = 60000 });
}

bool hasColour(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFFu) == (colour & 0xFFFFFFu))
                return true;
    return false;
}

} // namespace

TEST(ControlsGallery, ScreenshotShowsTheControls)
{
    mte::test::TempDir dir;
    const QString path = dir.file("gallery.png");
    const mte::test::ProgramRun run = runGallery({ "--screenshot", path });
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.errors());

    const QImage image(path);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 600);
    EXPECT_GE(image.height(), 400);
    // Outlines of the progress bar's theme 8 and of theme 10 from the
    // custom colours: the bars were drawn, not just laid out.
    EXPECT_TRUE(hasColour(image, qRgb(23, 139, 211)));
    EXPECT_TRUE(hasColour(image, qRgb(64, 64, 64)));
    // The first toolbar icon's fill: the toolbars painted their buttons.
    EXPECT_TRUE(hasColour(image, qRgb(70, 150, 230)));
}

TEST(ControlsGallery, RejectsUnknownArgumentsAndUnwritablePaths)
{
    EXPECT_EQ(runGallery({ "--bogus" }).exitCode, 2);
    EXPECT_EQ(runGallery({ "--screenshot" }).exitCode, 2);

    mte::test::TempDir dir;
    const mte::test::ProgramRun run = runGallery({ "--screenshot", dir.file("missing-folder/gallery.png") });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors().contains("cannot write")) << qPrintable(run.errors());
}
