#pragma once

#include <QImage>
#include <QString>

namespace mte {

// Decoded images, and recoloured copies, kept between draws. Entries are
// keyed by path, size and modification time, so a file changed on disk is
// decoded anew. Bounded: the least recently used entries go first.
class TextureCache {
public:
    explicit TextureCache(qint64 byteLimit = 256ll * 1024 * 1024);

    // The decoded image of a regular file (ARGB32), or a null image when the
    // file is missing, not a regular file, too large or not an image.
    QImage image(const QString& path);

    // ... recoloured copies: see the implementation.

private:
    qint64 byteLimit_;
};

} // namespace mte
