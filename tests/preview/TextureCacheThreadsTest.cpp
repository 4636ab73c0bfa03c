// SPDX-License-Identifier: GPL-3.0-or-later
// One texture cache shared by draws on several threads, and passes that
// overlap without nesting, as the render command's draws make them.
#include "preview/TextureCache.h"
#include "support/TestFiles.h"

#include <QImage>
#include <atomic>
#include <gtest/gtest.h>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

using namespace mte;
using mte::test::TempDir;

namespace {

QString writePicture(const TempDir& dir, const QString& name, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    const QString path = dir.file(name);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

// Threads that want the same file at once share one decode and one copy.
TEST(TextureCacheThreads, AFileIsDecodedOnceForEveryThread)
{
    TempDir dir;
    const QString path = writePicture(dir, "big.png", 1600, 1200);
    TextureCache cache;
    std::atomic<int> made = 0;
    const auto grey = [&made](const QImage& image) {
        ++made;
        return image.convertToFormat(QImage::Format_Grayscale8);
    };
    const TextureCache::View view { TextureCache::View::Fit::Scaled, QSize(400, 300) };

    constexpr int Threads = 8;
    std::latch start(Threads);
    std::vector<QImage> seen(Threads);
    std::vector<std::thread> threads;
    for (int n = 0; n < Threads; ++n) {
        threads.emplace_back([&, n] {
            const TextureCache::Pass pass(cache);
            start.arrive_and_wait();
            seen[std::size_t(n)] = cache.texture(path, "grey", view, grey).image;
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(cache.decodeCount(), 1);
    EXPECT_EQ(cache.deriveCount(), 1);
    EXPECT_EQ(made, 1);
    ASSERT_FALSE(seen.front().isNull());
    for (const QImage& image : seen)
        EXPECT_TRUE(image == seen.front());
}

// When a pass ends, what only it used goes back to the limit, though a pass
// begun later still runs; what the later one uses stays.
TEST(TextureCacheThreads, AnEndingPassTrimsWhatNoRunningPassUsed)
{
    TempDir dir;
    const QString first = writePicture(dir, "first.png", 100, 100);
    const QString second = writePicture(dir, "second.png", 100, 100);
    const qint64 limit = 50 * 1024; // one picture of 40 KB, not two
    TextureCache cache(limit);

    auto earlier = std::make_unique<TextureCache::Pass>(cache);
    ASSERT_FALSE(cache.image(first).isNull());
    auto later = std::make_unique<TextureCache::Pass>(cache);
    ASSERT_FALSE(cache.image(second).isNull());
    EXPECT_GT(cache.bytesUsed(), limit); // both running: both kept

    earlier.reset();
    EXPECT_LE(cache.bytesUsed(), limit);
    ASSERT_FALSE(cache.image(second).isNull());
    EXPECT_EQ(cache.decodeCount(), 2);
    later.reset();
    ASSERT_FALSE(cache.image(first).isNull());
    EXPECT_EQ(cache.decodeCount(), 3);
}

} // namespace
