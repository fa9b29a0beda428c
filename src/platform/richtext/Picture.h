#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace richtext {

// A picture of a document as it is stored: the file's bytes in one of the
// kinds RTF names, and the image drawn for it. Metafiles cannot be drawn
// here; they keep their bytes and show as a framed box of their size.
struct Picture
{
    enum class Kind { Png, Jpeg, Bitmap, Emf, Wmf };
    Kind kind = Kind::Png;
    QByteArray bytes;
    QImage image;
    QSize sizeTwips; // the size it is shown at

    // Limits on pictures from outside files.
    static constexpr qsizetype MaximumBytes = 32 * 1024 * 1024;
    static constexpr int MaximumPixels = 12000;

    bool isDrawable() const { return !image.isNull(); }
    // Reads a picture from a file's bytes (PNG, JPEG, BMP, GIF ...): the
    // bytes are kept for PNG and JPEG and turned into PNG otherwise. Throws
    // the picture error when they are not a picture or too large.
    static Picture fromFileBytes(const QByteArray &bytes);
    // A picture of the given kind from RTF; an undrawable one gets a box.
    static Picture fromRtf(Kind kind, const QByteArray &bytes, QSize sizeTwips);
    // The size in twips at which an image of its own resolution prints.
    static QSize naturalSize(const QImage &image);
};

// A picture placed at a fixed position on a page, anchored to a paragraph:
// it prints on the page where its paragraph starts.
struct FixedPicture
{
    enum class Origin { Page, Margin, Paragraph };
    QString name;   // the picture's name in the document
    int anchor = 0; // a position in the paragraph it belongs to
    int x = 0;      // twips from the origin's left edge
    int y = 0;      // twips from the origin's top edge
    int width = 0;
    int height = 0;
    Origin horizontal = Origin::Page;
    Origin vertical = Origin::Page;
};

} // namespace richtext
