// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QMetaType>
#include <QString>
#include <utility>

namespace mte::controls {

// A picture as the toolbar uses it: a bitmap (every pixel painted) or an
// icon (a colour image with transparent parts), remembering the path it was
// loaded from so that it can be stored with the host's design.
class ToolbarPicture {
public:
    enum class Kind { None, Bitmap, Icon };

    ToolbarPicture() = default;
    ToolbarPicture(QImage image, Kind kind, QString source = {});

    // An image with an alpha channel loads as an icon, any other as a bitmap;
    // a path that does not load gives no picture (but keeps the path).
    static ToolbarPicture fromFile(const QString& path);
    static ToolbarPicture fromImage(const QImage& image, QString source = {});

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::None; }
    bool isBitmap() const { return kind_ == Kind::Bitmap; }
    bool isIcon() const { return kind_ == Kind::Icon; }
    const QImage& image() const { return image_; }
    QSize size() const { return image_.size(); }
    const QString& source() const { return source_; }

    bool operator==(const ToolbarPicture& other) const;

private:
    QImage image_; // ARGB32 for an icon, RGB32 for a bitmap
    Kind kind_ = Kind::None;
    QString source_;
};

} // namespace mte::controls

Q_DECLARE_METATYPE(mte::controls::ToolbarPicture)
