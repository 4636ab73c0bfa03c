// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/TextureCache.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QMutexLocker>
#include <QRect>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace mte {

namespace {

constexpr qint64 EntryOverhead = 256; // bytes counted for a kept failure or key

TextureCache::FileStamp stampOf(const struct stat& info)
{
    TextureCache::FileStamp stamp;
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<qint64>(info.st_size);
    // Seconds and nanoseconds become one 64-bit count: 5 s and 20 ns give 5000000020.
    stamp.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp.changedNs = qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    return stamp;
}

// Stamp of a regular file, or nothing for anything else (missing, folder,
// FIFO, device, socket).
std::optional<TextureCache::FileStamp> stampOfPath(const QString& path)
{
    struct stat info { };
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return stampOf(info);
}

// Reads a whole regular file. Opened without blocking and checked again
// on the open descriptor, so a FIFO put in its place after the check
// cannot hang the reader.
std::optional<QByteArray> readRegularFile(const QString& path, TextureCache::FileStamp& stamp)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer { fd };
    struct stat info { };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > TextureCache::MaxImageBytes)
        return std::nullopt;
    // Taken from the open descriptor, not from the caller's earlier stat, so the stamp belongs to
    // the file whose bytes follow even if the path was replaced in between.
    stamp = stampOf(info);
    QByteArray bytes;
    bytes.resize(qsizetype(info.st_size));
    qsizetype done = 0;
    // read() may deliver less than asked, hence the loop. An empty file skips it and gives an
    // empty array, which is still a successful read.
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break; // shortened while reading: decode what is there
        done += n;
    }
    bytes.truncate(done);
    return bytes;
}

using View = TextureCache::View;

bool withinScreen(QSize size)
{
    return size.width() <= TextureCache::ScreenWidth && size.height() <= TextureCache::ScreenHeight;
}

// What a view needs decoded of a picture of this size: whole within the
// screen, else no larger than the view and no smaller than the screen.
View boundFor(QSize fullSize, const View& view)
{
    if (view.fit == View::Fit::Whole || !fullSize.isValid() || withinScreen(fullSize))
        return {};
    const QSize size(std::min(fullSize.width(), std::max(TextureCache::ScreenWidth, view.size.width())),
        std::min(fullSize.height(), std::max(TextureCache::ScreenHeight, view.size.height())));
    if (size == fullSize)
        return {};
    return { view.fit, size };
}

// Decodes the bytes as far as the view needs (boundFor): fullSize is the
// size the header tells (invalid when it tells none), bound what is kept.
// A picture larger than the screen is decoded while holding largeDecodes.
QImage decodeImage(
    const QByteArray& bytes, const View& view, QSize& fullSize, View& bound, QMutex& largeDecodes)
{
    fullSize = {};
    bound = {};
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    reader.setAllocationLimit(int(TextureCache::MaxImageBytes / (1024 * 1024)));
    const QSize size = reader.size();
    fullSize = size;
    bound = boundFor(size, view); // also for a failure, so that it is kept where the next draw looks
    if (size.isValid() && qint64(size.width()) * size.height() * 4 > TextureCache::MaxImageBytes)
        return {};
    // Such a decode may take hundreds of megabytes for a moment: the threads
    // that share a cache make them one at a time.
    std::optional<QMutexLocker<QMutex>> oneAtATime;
    if (!size.isValid() || !withinScreen(size))
        oneAtATime.emplace(&largeDecodes);
    const QRect cut(QPoint(0, 0), bound.size);
    // A JPEG decoder shrinks while it decodes, but slower than it decodes
    // whole when it shrinks little: it is asked only to halve or more.
    if (bound.fit == View::Fit::Scaled && size.width() >= 2 * bound.size.width()
        && size.height() >= 2 * bound.size.height())
        reader.setScaledSize(bound.size);
    else if (bound.fit == View::Fit::TopLeft)
        reader.setClipRect(cut);
    QImage image = reader.read();
    if (!image.isNull() && bound.fit != View::Fit::Whole && image.size() != bound.size) {
        // Not asked, or a reader that does not scale or cut.
        image = bound.fit == View::Fit::Scaled
            ? image.scaled(bound.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            : image.copy(cut);
    }
    if (image.isNull() || image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32)
        return image;
    // Every other format takes the one road to ARGB32 that recolouring needs;
    // without an alpha channel all its pixels are opaque, so it draws as RGB32.
    const bool opaque = !image.hasAlphaChannel();
    image.convertTo(QImage::Format_ARGB32);
    if (opaque)
        image.reinterpretAsFormat(QImage::Format_RGB32);
    return image;
}

QImage decodeWhole(const QByteArray& bytes, QMutex& largeDecodes)
{
    QSize fullSize;
    View bound;
    return decodeImage(bytes, {}, fullSize, bound, largeDecodes);
}

// The game's reader: JPEG only, within maxSide; opaque, so RGB32.
QImage decodeJpeg(const QByteArray& bytes, int maxSide)
{
    if (!bytes.startsWith("\xFF\xD8"))
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(false);
    reader.setAllocationLimit(int(TextureCache::MaxImageBytes / (1024 * 1024)));
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > maxSide || size.height() > maxSide)
        return {};
    QImage image = reader.read();
    if (image.isNull() || image.size() != size)
        return {};
    if (image.format() != QImage::Format_RGB32)
        image.convertTo(QImage::Format_RGB32);
    return image;
}

QString sizeText(QSize size)
{
    return QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height());
}

QString boundText(const View& bound)
{
    switch (bound.fit) {
    case View::Fit::Whole:
        return {};
    case View::Fit::Scaled:
        return QStringLiteral("scaled ") + sizeText(bound.size);
    case View::Fit::TopLeft:
        return QStringLiteral("cut ") + sizeText(bound.size);
    }
    return {};
}

QString headerKey(const QString& path)
{
    return QStringLiteral("H\x1f") + path;
}
QString decodedKey(const QString& path, const View& bound = {})
{
    if (bound.fit == View::Fit::Whole)
        return QStringLiteral("D\x1f") + path;
    return QStringLiteral("D\x1f") + path + QLatin1Char('\x1f') + boundText(bound);
}
QString jpegKey(const QString& path, int maxSide)
{
    return QStringLiteral("J\x1f") + QString::number(maxSide) + QLatin1Char('\x1f') + path;
}
QString derivedKey(const QString& path, const QString& variant)
{
    return QStringLiteral("V\x1f") + path + QLatin1Char('\x1f') + variant;
}
// Of a copy for a huge picture: what was decoded and the size it is scaled to.
QString viewedKey(const QString& path, const QString& variant, const View& bound, QSize scaledTo)
{
    return QStringLiteral("W\x1f") + path + QLatin1Char('\x1f') + boundText(bound) + QLatin1Char('\x1f')
        + (scaledTo.isEmpty() ? QString() : sizeText(scaledTo)) + QLatin1Char('\x1f') + variant;
}

} // namespace

TextureCache::Pass::Pass(TextureCache& cache)
    : cache_(cache)
{
    const QMutexLocker lock(&cache_.mutex_);
    if (!cache_.inPass())
        cache_.passStamps_.clear();
    start_ = cache_.useClock_;
    cache_.passStarts_.append(start_);
}

TextureCache::Pass::~Pass()
{
    const QMutexLocker lock(&cache_.mutex_);
    cache_.passStarts_.removeAt(cache_.passStarts_.indexOf(start_));
    if (!cache_.inPass())
        cache_.passStamps_.clear();
    cache_.trim();
}

TextureCache::TextureCache(qint64 byteLimit)
    : byteLimit_(byteLimit)
{
}

std::optional<TextureCache::FileStamp> TextureCache::currentStamp(const QString& path)
{
    // A pass draws the same files many times (a texture per element): the
    // file system is asked once per file and pass.
    if (!inPass())
        return stampOfPath(path);
    const auto seen = passStamps_.constFind(path);
    if (seen != passStamps_.cend())
        return *seen;
    const std::optional<FileStamp> stamp = stampOfPath(path);
    passStamps_.insert(path, stamp);
    return stamp;
}

// While one lives, this thread makes what key names (a decode, a copy):
// other threads that want the key wait until it ends, by when the result is
// stored. The work itself runs with the lock let go.
class TextureCache::Making {
public:
    Making(TextureCache& cache, const QString& key)
        : cache_(cache)
        , key_(key)
    {
        cache_.making_.insert(key_);
    }
    ~Making()
    {
        cache_.making_.remove(key_);
        cache_.made_.wakeAll();
    }
    Making(const Making&) = delete;
    Making& operator=(const Making&) = delete;

    template <typename Work> void unlocked(Work&& work)
    {
        cache_.mutex_.unlock();
        struct Relock {
            QMutex& mutex;
            ~Relock() { mutex.lock(); }
        } relock { cache_.mutex_ };
        work();
    }

private:
    TextureCache& cache_;
    const QString key_;
};

bool TextureCache::waitedFor(const QString& key)
{
    if (!making_.contains(key))
        return false;
    while (making_.contains(key))
        made_.wait(&mutex_);
    return true;
}

std::optional<QImage> TextureCache::readAndDecode(const QString& path, FileStamp& stamp, Making& making,
    const std::function<QImage(const QByteArray&)>& decode)
{
    std::optional<QImage> image;
    making.unlocked([&] {
        if (const std::optional<QByteArray> bytes = readRegularFile(path, stamp))
            image = decode(*bytes);
    });
    if (inPass()) {
        // What was read is what the rest of the pass draws.
        if (image)
            passStamps_.insert(path, stamp);
        else
            passStamps_.remove(path);
    }
    return image;
}

QImage TextureCache::image(const QString& path)
{
    const QMutexLocker lock(&mutex_);
    FileStamp stamp;
    return decoded(path, stamp).convertToFormat(QImage::Format_ARGB32);
}

QImage TextureCache::derived(
    const QString& path, const QString& variant, const std::function<QImage(const QImage&)>& make)
{
    const QMutexLocker lock(&mutex_);
    FileStamp stamp;
    const QImage source = decoded(path, stamp);
    if (source.isNull())
        return {};
    return copyOf(derivedKey(path, variant), stamp, source, make);
}

QImage TextureCache::derivedJpeg(const QString& path, int maxSide, const QString& variant,
    const std::function<QImage(const QImage&)>& make)
{
    const QMutexLocker lock(&mutex_);
    FileStamp stamp;
    const QImage source = decodedJpeg(path, maxSide, stamp);
    if (source.isNull())
        return {};
    return copyOf(
        derivedKey(path, QStringLiteral("jpeg ") + QString::number(maxSide) + QLatin1Char(' ') + variant),
        stamp, source, make);
}

QImage TextureCache::decodedJpeg(const QString& path, int maxSide, FileStamp& stamp)
{
    return decodedAs(path, jpegKey(path, maxSide), stamp,
        [maxSide](const QByteArray& bytes) { return decodeJpeg(bytes, maxSide); });
}

QImage TextureCache::copyOf(const QString& key, const FileStamp& stamp, const QImage& source,
    const std::function<QImage(const QImage&)>& make, QSize scaledTo)
{
    do {
        if (const Entry* entry = lookup(key, stamp))
            return entry->image;
    } while (waitedFor(key));
    ++derivations_;
    Making making(*this, key);
    QImage made;
    making.unlocked([&] {
        made = make(source);
        if (!made.isNull() && !scaledTo.isEmpty() && made.size() != scaledTo)
            made = made.scaled(scaledTo, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    });
    store(key, stamp, made);
    return made;
}

TextureCache::Texture TextureCache::texture(const QString& path, const QString& variant, const View& view,
    const std::function<QImage(const QImage&)>& make)
{
    const QMutexLocker lock(&mutex_);
    FileStamp stamp;
    QSize fullSize;
    View bound;
    const QImage source = decodedFor(path, view, stamp, fullSize, bound);
    if (source.isNull())
        return {};
    if (bound.fit == View::Fit::Whole)
        fullSize = source.size(); // what the header told may not be what decoded
    if (withinScreen(fullSize) || view.fit == View::Fit::Whole)
        return { copyOf(derivedKey(path, variant), stamp, source, make), fullSize };

    // A huge picture drawn scaled is scaled to the size drawn once, smoothly,
    // not at every draw from more pixels than it shows.
    QSize scaledTo;
    if (view.fit == View::Fit::Scaled) {
        scaledTo = view.size.boundedTo(source.size());
        if (scaledTo == source.size())
            scaledTo = {};
    }
    return { copyOf(viewedKey(path, variant, bound, scaledTo), stamp, source, make, scaledTo), fullSize };
}

QImage TextureCache::decodedFor(
    const QString& path, const View& view, FileStamp& stamp, QSize& fullSize, View& bound)
{
    if (view.fit == View::Fit::Whole) {
        bound = {};
        const QImage image = decoded(path, stamp);
        fullSize = image.size();
        return image;
    }
    const QString header = headerKey(path);
    do {
        const auto current = currentStamp(path);
        if (!current) {
            evict(header);
            return {};
        }
        if (const Entry* entry = lookup(header, *current)) {
            fullSize = entry->fullSize;
            bound = boundFor(fullSize, view);
            if (const Entry* kept = lookup(decodedKey(path, bound), *current)) {
                const QImage image = kept->image;
                lookup(header, *current); // no older than its decode, so not evicted first
                stamp = *current;
                return image;
            }
        } else if (const Entry* whole = lookup(decodedKey(path), *current);
                   whole && !whole->image.isNull() && withinScreen(whole->image.size())) {
            // Decoded whole for derived(), as every view of it would be.
            const QImage image = whole->image;
            fullSize = image.size();
            bound = {};
            stamp = *current;
            store(header, stamp, QImage(), fullSize);
            return image;
        }
    } while (waitedFor(header));
    Making making(*this, header);
    const std::optional<QImage> decoded = readAndDecode(path, stamp, making,
        [&](const QByteArray& bytes) { return decodeImage(bytes, view, fullSize, bound, largeDecodes_); });
    if (!decoded) {
        evict(header);
        return {};
    }
    ++decodes_;
    const QImage& image = *decoded;
    store(decodedKey(path, bound), stamp, image);
    store(header, stamp, QImage(), fullSize);
    return image;
}

QImage TextureCache::decoded(const QString& path, FileStamp& stamp)
{
    return decodedAs(path, decodedKey(path), stamp,
        [this](const QByteArray& bytes) { return decodeWhole(bytes, largeDecodes_); });
}

QImage TextureCache::decodedAs(const QString& path, const QString& key, FileStamp& stamp,
    const std::function<QImage(const QByteArray&)>& decode)
{
    do {
        const auto current = currentStamp(path);
        if (!current) {
            evict(key);
            return {};
        }
        if (const Entry* entry = lookup(key, *current)) {
            stamp = *current;
            return entry->image;
        }
    } while (waitedFor(key));
    ++decodes_;
    Making making(*this, key);
    const std::optional<QImage> image = readAndDecode(path, stamp, making, decode);
    if (!image) {
        evict(key);
        return {};
    }
    store(key, stamp, *image);
    return *image;
}

// The pointer leads into entries_ and holds only until the next insert or erase; callers copy the
// image out at once.
const TextureCache::Entry* TextureCache::lookup(const QString& key, const FileStamp& stamp)
{
    const auto it = entries_.find(key);
    if (it == entries_.end())
        return nullptr;
    if (!(it->stamp == stamp)) {
        evict(key);
        return nullptr;
    }
    it->lastUse = ++useClock_;
    return &*it;
}

void TextureCache::store(const QString& key, const FileStamp& stamp, const QImage& image, QSize fullSize)
{
    evict(key);
    const qint64 cost = image.sizeInBytes() + EntryOverhead;
    if (cost > byteLimit_ && !inPass())
        return;
    entries_.insert(key, Entry { stamp, image, fullSize, ++useClock_ });
    bytesUsed_ += cost;
    trim();
}

void TextureCache::evict(const QString& key)
{
    const auto it = entries_.find(key);
    if (it == entries_.end())
        return;
    bytesUsed_ -= it->image.sizeInBytes() + EntryOverhead;
    entries_.erase(it);
}

void TextureCache::trim()
{
    // Few entries (one screen's textures and their copies): a scan for the
    // oldest is cheaper than keeping a list in order. The running pass's
    // entries stay.
    while (bytesUsed_ > byteLimit_) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            const bool kept = inPass() && it->lastUse > passStarts_.constFirst();
            if (!kept && (oldest == entries_.end() || it->lastUse < oldest->lastUse))
                oldest = it;
        }
        if (oldest == entries_.end())
            return;
        bytesUsed_ -= oldest->image.sizeInBytes() + EntryOverhead;
        entries_.erase(oldest);
    }
}

void TextureCache::clear()
{
    const QMutexLocker lock(&mutex_);
    entries_.clear();
    passStamps_.clear();
    bytesUsed_ = 0;
}

qint64 TextureCache::bytesUsed() const
{
    const QMutexLocker lock(&mutex_);
    return bytesUsed_;
}

int TextureCache::decodeCount() const
{
    const QMutexLocker lock(&mutex_);
    return decodes_;
}

int TextureCache::deriveCount() const
{
    const QMutexLocker lock(&mutex_);
    return derivations_;
}

} // namespace mte
