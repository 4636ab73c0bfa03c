#include "preview/TextureCache.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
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
    stamp = stampOf(info);
    QByteArray bytes;
    bytes.resize(qsizetype(info.st_size));
    qsizetype done = 0;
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

QImage decodeImage(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    reader.setAllocationLimit(int(TextureCache::MaxImageBytes / (1024 * 1024)));
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() * 4 > TextureCache::MaxImageBytes)
        return {};
    QImage image = reader.read();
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

QString decodedKey(const QString& path)
{
    return QStringLiteral("D\x1f") + path;
}
QString derivedKey(const QString& path, const QString& variant)
{
    return QStringLiteral("V\x1f") + path + QLatin1Char('\x1f') + variant;
}

} // namespace

TextureCache::Pass::Pass(TextureCache& cache)
    : cache_(cache)
{
    if (cache_.passes_++ == 0)
        cache_.passStart_ = cache_.useClock_;
}

TextureCache::Pass::~Pass()
{
    if (--cache_.passes_ == 0)
        cache_.trim();
}

TextureCache::TextureCache(qint64 byteLimit)
    : byteLimit_(byteLimit)
{
}

QImage TextureCache::image(const QString& path)
{
    FileStamp stamp;
    return decoded(path, stamp).convertToFormat(QImage::Format_ARGB32);
}

QImage TextureCache::derived(
    const QString& path, const QString& variant, const std::function<QImage(const QImage&)>& make)
{
    FileStamp stamp;
    const QImage source = decoded(path, stamp);
    if (source.isNull())
        return {};
    const QString key = derivedKey(path, variant);
    if (const Entry* entry = lookup(key, stamp))
        return entry->image;
    ++derivations_;
    QImage made = make(source);
    store(key, stamp, made);
    return made;
}

QImage TextureCache::decoded(const QString& path, FileStamp& stamp)
{
    const auto current = stampOfPath(path);
    const QString key = decodedKey(path);
    if (!current) {
        evict(key);
        return {};
    }
    if (const Entry* entry = lookup(key, *current)) {
        stamp = *current;
        return entry->image;
    }
    ++decodes_;
    const auto bytes = readRegularFile(path, stamp);
    if (!bytes) {
        evict(key);
        return {};
    }
    const QImage decoded = decodeImage(*bytes);
    store(key, stamp, decoded);
    return decoded;
}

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

void TextureCache::store(const QString& key, const FileStamp& stamp, const QImage& image)
{
    evict(key);
    const qint64 cost = image.sizeInBytes() + EntryOverhead;
    if (cost > byteLimit_ && passes_ == 0)
        return;
    entries_.insert(key, Entry { stamp, image, ++useClock_ });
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
            const bool inPass = passes_ > 0 && it->lastUse > passStart_;
            if (!inPass && (oldest == entries_.end() || it->lastUse < oldest->lastUse))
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
    entries_.clear();
    bytesUsed_ = 0;
}

} // namespace mte
