#include "preview/TextureCache.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

namespace mte {

namespace {

    constexpr qint64 EntryOverhead = 256; // bytes counted for a kept failure or key

    TextureCache::FileStamp StampOf(const struct stat& info)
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
    std::optional<TextureCache::FileStamp> StampOfPath(const QString& path)
    {
        struct stat info { };
        if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
            return std::nullopt;
        return StampOf(info);
    }

    // Reads a whole regular file. Opened without blocking and checked again
    // on the open descriptor, so a FIFO put in its place after the check
    // cannot hang the reader.
    std::optional<QByteArray> ReadRegularFile(const QString& path, TextureCache::FileStamp& stamp)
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
        stamp = StampOf(info);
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

    QImage DecodeImage(const QByteArray& bytes)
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
        if (image.isNull())
            return {};
        return image.convertToFormat(QImage::Format_ARGB32);
    }

    QString DecodedKey(const QString& path) { return QStringLiteral("D\x1f") + path; }
    QString DerivedKey(const QString& path, const QString& variant)
    {
        return QStringLiteral("V\x1f") + path + QLatin1Char('\x1f') + variant;
    }

} // namespace

TextureCache::TextureCache(qint64 byteLimit)
    : byteLimit_(byteLimit)
{
}

QImage TextureCache::image(const QString& path)
{
    FileStamp stamp;
    return Decoded(path, stamp);
}

QImage TextureCache::derived(const QString& path, const QString& variant, const std::function<QImage(const QImage&)>& make)
{
    FileStamp stamp;
    const QImage decoded = Decoded(path, stamp);
    if (decoded.isNull())
        return {};
    const QString key = DerivedKey(path, variant);
    if (const Entry* entry = Lookup(key, stamp))
        return entry->image;
    ++derivations_;
    QImage made = make(decoded);
    Store(key, stamp, made);
    return made;
}

QImage TextureCache::Decoded(const QString& path, FileStamp& stamp)
{
    const auto current = StampOfPath(path);
    const QString key = DecodedKey(path);
    if (!current) {
        Evict(key);
        return {};
    }
    if (const Entry* entry = Lookup(key, *current)) {
        stamp = *current;
        return entry->image;
    }
    ++decodes_;
    const auto bytes = ReadRegularFile(path, stamp);
    if (!bytes) {
        Evict(key);
        return {};
    }
    const QImage decoded = DecodeImage(*bytes);
    Store(key, stamp, decoded);
    return decoded;
}

const TextureCache::Entry* TextureCache::Lookup(const QString& key, const FileStamp& stamp)
{
    const auto it = entries_.find(key);
    if (it == entries_.end())
        return nullptr;
    if (!(it->stamp == stamp)) {
        Evict(key);
        return nullptr;
    }
    it->lastUse = ++useClock_;
    return &*it;
}

void TextureCache::Store(const QString& key, const FileStamp& stamp, const QImage& image)
{
    Evict(key);
    const qint64 cost = image.sizeInBytes() + EntryOverhead;
    if (cost > byteLimit_)
        return;
    entries_.insert(key, Entry { stamp, image, ++useClock_ });
    bytesUsed_ += cost;
    Trim();
}

void TextureCache::Evict(const QString& key)
{
    const auto it = entries_.find(key);
    if (it == entries_.end())
        return;
    bytesUsed_ -= it->image.sizeInBytes() + EntryOverhead;
    entries_.erase(it);
}

void TextureCache::Trim()
{
    // Few entries (one screen's textures and their copies): a scan for the
    // oldest is cheaper than keeping a list in order.
    while (bytesUsed_ > byteLimit_ && !entries_.isEmpty()) {
        auto oldest = entries_.begin();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        }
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
