// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QSize>
#include <QString>
#include <QWaitCondition>
#include <cstdint>
#include <functional>
#include <optional>

namespace mte {

// Decoded images, and recoloured copies, kept between draws. Entries are
// keyed by path and the file's identity (device, inode, size, modification
// and change times), so a file changed on disk is decoded anew. Bounded: the
// least recently used entries go first, but none that a running draw pass
// has used (see Pass). Safe to share between threads: a file is decoded,
// and a copy made, by one thread while others that want it wait, and other
// files are decoded meanwhile (pictures larger than the screen one at a
// time).
class TextureCache {
public:
    static constexpr qint64 DefaultByteLimit = 256ll * 1024 * 1024;
    // Files and decoded images larger than this are refused.
    static constexpr qint64 MaxImageBytes = 256ll * 1024 * 1024;
    // The preview's size: pictures within it are always decoded whole.
    static constexpr int ScreenWidth = 800;
    static constexpr int ScreenHeight = 600;

    // While one lives, nothing used since it began is evicted, whatever the
    // limit; when one ends the cache is trimmed to its limit as far as the
    // others allow. A screen's draw thus decodes each of its files once.
    // Passes that overlap (on other threads) share the files' stamps: each
    // file is asked for its stamp once while any pass runs.
    class Pass {
    public:
        explicit Pass(TextureCache& cache);
        ~Pass();
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;

    private:
        TextureCache& cache_;
        quint64 start_ = 0;
    };

    // What one draw shows of a picture.
    struct View {
        enum class Fit {
            Whole, // all of it, at its own size
            Scaled, // all of it, scaled to size
            TopLeft, // at its own size, of which the screen shows at most size from the top-left corner
        };
        Fit fit = Fit::Whole;
        QSize size;
    };

    struct Texture {
        QImage image; // the copy made for a view
        QSize fullSize; // the picture's own size
    };

    explicit TextureCache(qint64 byteLimit = DefaultByteLimit);

    // The decoded image of a regular file as ARGB32, or a null image when the
    // file is missing, not a regular file, too large or not an image.
    QImage image(const QString& path);

    // A copy of path's decoded image made by `make` and kept under `variant`
    // (for example the recolouring and its colour). `make` runs only when the
    // file or the variant is new and may give a null image for a failure,
    // which is kept as well. Null when the file cannot be decoded. `make` is
    // given the image as kept: RGB32 when the file has no alpha channel
    // (opaque pictures are not converted), else ARGB32.
    QImage derived(
        const QString& path, const QString& variant, const std::function<QImage(const QImage&)>& make);

    // derived() for one draw, so that a huge picture costs what it shows. A
    // picture within the screen is decoded whole, and its copies are shared
    // by every view. A larger one is decoded no larger than the view needs,
    // nor smaller than the screen, so that the draws of one file within the
    // screen share one decode: for TopLeft the part of it the screen can show,
    // for Scaled the picture scaled smoothly to that bound, and the copy then
    // scaled smoothly to the size drawn. What a view gets does not depend on
    // what was drawn before.
    Texture texture(const QString& path, const QString& variant, const View& view,
        const std::function<QImage(const QImage&)>& make);

    // derived() of a file read the way the game reads a skin's textures: as
    // JPEG whatever its name says, and only when it is at most maxSide
    // pixels wide and high. Null for any other file; the size is told by the
    // file's header, so a picture too large is refused without decoding it.
    QImage derivedJpeg(const QString& path, int maxSide, const QString& variant,
        const std::function<QImage(const QImage&)>& make);

    void clear();
    qint64 bytesUsed() const;
    qint64 byteLimit() const { return byteLimit_; }
    // How often a file was read and decoded, and a copy made; for checks and measurements.
    int decodeCount() const;
    int deriveCount() const;

    // Identity of a file's content as far as the file system tells it.
    struct FileStamp {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        qint64 size = -1;
        qint64 modifiedNs = 0;
        qint64 changedNs = 0;
        bool operator==(const FileStamp&) const = default;
    };

private:
    struct Entry {
        FileStamp stamp;
        QImage image;
        QSize fullSize; // of a file's header entry
        quint64 lastUse = 0;
    };

    class Making;

    // The file's stamp, asked of the file system once per pass; nothing for
    // what is no regular file.
    std::optional<FileStamp> currentStamp(const QString& path);
    // True when another thread is making key: returns once it is done.
    bool waitedFor(const QString& key);
    // Reads the file whole and decodes it, the lock let go; nothing when it
    // cannot be read. Its stamp then holds for the rest of the pass.
    std::optional<QImage> readAndDecode(const QString& path, FileStamp& stamp, Making& making,
        const std::function<QImage(const QByteArray&)>& decode);
    const Entry* lookup(const QString& key, const FileStamp& stamp);
    void store(const QString& key, const FileStamp& stamp, const QImage& image, QSize fullSize = {});
    void evict(const QString& key);
    void trim();
    // Decoded entry for the file as it is now; null stamp size on failure.
    QImage decoded(const QString& path, FileStamp& stamp);
    // A file decoded by decode, kept under key while its stamp holds.
    QImage decodedAs(const QString& path, const QString& key, FileStamp& stamp,
        const std::function<QImage(const QByteArray&)>& decode);
    // decoded() for derivedJpeg.
    QImage decodedJpeg(const QString& path, int maxSide, FileStamp& stamp);
    // The copy under key, made by make from source (and scaled) when missing.
    QImage copyOf(const QString& key, const FileStamp& stamp, const QImage& source,
        const std::function<QImage(const QImage&)>& make, QSize scaledTo = {});
    // decoded() for a view: fullSize is the picture's own size as its header
    // tells (invalid when it tells none) and bound what was kept of it.
    QImage decodedFor(const QString& path, const View& view, FileStamp& stamp, QSize& fullSize, View& bound);

    bool inPass() const { return !passStarts_.isEmpty(); }

    mutable QMutex mutex_; // held by every public function and by Pass; let go while a Making works
    QSet<QString> making_; // the keys being made, each by one thread
    QWaitCondition made_; // one of them is done
    QMutex largeDecodes_; // held while a picture larger than the screen is decoded
    const qint64 byteLimit_;
    qint64 bytesUsed_ = 0;
    quint64 useClock_ = 0;
    // Of the running passes, in the order they began: entries used after the
    // first are a running pass's.
    QList<quint64> passStarts_;
    int decodes_ = 0;
    int derivations_ = 0;
    QHash<QString, Entry> entries_;
    QHash<QString, std::optional<FileStamp>> passStamps_; // of the running passes' files
};

} // namespace mte
