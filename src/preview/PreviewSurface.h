// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QImage>
#include <QObject>
#include <QString>
#include <cstdint>

namespace mte {

// The preview's 800 x 600 raster (the main window's Workspace). What is drawn
// persists until cleared. Text is laid out at 96 dots per inch whatever the
// screen, so the window and the image files agree pixel for pixel.
class PreviewSurface : public QObject {
    Q_OBJECT
public:
    static constexpr int Width = 800;
    static constexpr int Height = 600;
    static constexpr double MaxFontSize = 2160; // points; larger sizes are cut to this

    explicit PreviewSurface(QObject* parent = nullptr);

    const QImage& image() const { return image_; }
    QImage& image() { return image_; } // ARGB32_Premultiplied, 800 x 600

    // Paints the whole picture scaled into (0, 0, 800, 600) over the content.
    void paintPictureStretched(const QImage& picture);
    // The whole raster becomes the drawing colour (red + 256 green + 65536 blue).
    void clear(std::uint32_t drawingColor);

    void setForeColor(std::uint32_t drawingColor);
    std::uint32_t foreColor() const { return foreColor_; }
    // Font by face name (mapped to an installed face) and size in points.
    // A size of 0 or less is kept but prints nothing and measures 0.
    void setFontName(const QString& face);
    void setFontSize(double points);
    QString fontName() const { return fontName_; }
    double fontSize() const { return fontSize_; }
    // The installed font that prints and measures the current face and size.
    const QFont& font() const { return font_; }

    double currentX = 0; // pixels: top-left corner of the next text
    double currentY = 0;

    double textWidth(const QString& text) const; // pixels, current font
    double textHeight(const QString& text) const; // one line's height per line of text
    // Prints at (CurrentX, CurrentY) with a transparent background, then, as
    // a picture box does, moves to the start of the next line: CurrentX 0,
    // CurrentY one text height lower.
    void print(const QString& text);

    // Asks whoever shows the raster to repaint now.
    void refresh() { emit refreshed(); }

signals:
    void refreshed();

private:
    void updateFont();
    bool canPrint() const { return fontSize_ > 0; }

    QImage image_;
    std::uint32_t foreColor_ = 0;
    QString fontName_ = QStringLiteral("MS Sans Serif");
    double fontSize_ = 8.25;
    QFont font_;
};

} // namespace mte
