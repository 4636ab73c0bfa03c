// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ToolbarPicture.h"

namespace mte::controls {

// Builds pictures whose kind and pixel format agree: the factories pick the kind from the alpha
// channel, and the constructor turns it into None for a null image and converts the pixels
// otherwise.
ToolbarPicture::ToolbarPicture(QImage image, Kind kind, QString source)
    : kind_(image.isNull() ? Kind::None : kind)
    , source_(std::move(source))
{
    if (kind_ == Kind::Icon)
        image_ = image.convertToFormat(QImage::Format_ARGB32);
    else if (kind_ == Kind::Bitmap)
        image_ = image.convertToFormat(QImage::Format_RGB32);
}

ToolbarPicture ToolbarPicture::fromImage(const QImage& image, QString source)
{
    return ToolbarPicture(image, image.hasAlphaChannel() ? Kind::Icon : Kind::Bitmap, std::move(source));
}

ToolbarPicture ToolbarPicture::fromFile(const QString& path)
{
    if (path.isEmpty())
        return {};
    return fromImage(QImage(path), path);
}

// The source counts too, so equal pixels loaded from two paths differ. The pixels are compared
// last, as they cost the most.
bool ToolbarPicture::operator==(const ToolbarPicture& other) const
{
    return kind_ == other.kind_ && source_ == other.source_ && image_ == other.image_;
}

} // namespace mte::controls
