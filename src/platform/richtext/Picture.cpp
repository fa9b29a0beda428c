/*
 * Builds pictures from file bytes or from the data of an RTF document, and works out the size they
 * are shown at. Both ways decode through one helper that yields a null image on failure; a file
 * then raises an error, while RTF gets a drawn box so that the document still loads.
 */
#include "Picture.h"

#include "RichTextError.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace richtext {

namespace {

QImage decode(const QByteArray &bytes, const char *format = nullptr)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // The size comes from the picture's header where the format states it, so an oversized picture
    // is refused before its pixels are decoded.
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > Picture::MaximumPixels || size.height() > Picture::MaximumPixels))
        return {};
    QImage image;
    if (!reader.read(&image))
        return {};
    // Repeated after decoding, because a reader may not know the size beforehand.
    if (image.width() > Picture::MaximumPixels || image.height() > Picture::MaximumPixels)
        return {};
    return image;
}

// A device-independent bitmap as RTF holds it lacks the file header that
// the bitmap reader needs.
QByteArray withBitmapFileHeader(const QByteArray &dib)
{
    // Data shorter than the 40-byte info header cannot be completed, and data starting with BM
    // already has its file header.
    if (dib.size() < 40 || dib.startsWith("BM"))
        return dib;
    const auto u32 = [&](int at) {
        return quint32(quint8(dib[at])) | quint32(quint8(dib[at + 1])) << 8 | quint32(quint8(dib[at + 2])) << 16
               | quint32(quint8(dib[at + 3])) << 24;
    };
    const quint32 headerSize = u32(0);
    const int bitCount = quint8(dib[14]) | quint8(dib[15]) << 8;
    // A count of 0 means a full palette for up to 8 bits. With 8 bits and a 40-byte header the
    // pixels start at 14 + 40 + 256 * 4 = 1078.
    quint32 colours = u32(32);
    if (colours == 0 && bitCount <= 8)
        colours = 1u << bitCount;
    const quint32 offset = 14 + headerSize + colours * 4;
    QByteArray file("BM");
    const quint32 total = quint32(14 + dib.size());
    for (quint32 v : {total, 0u, offset})
        for (int i = 0; i < 4; ++i)
            file.append(char((v >> (8 * i)) & 0xff));
    file.append(dib);
    return file;
}

QImage box(QSize twips)
{
    // 15 twips make a pixel at 96 dpi, so a one-inch box is 96 pixels wide.
    const QSize pixels(qBound(8, twips.width() / 15, 2000), qBound(8, twips.height() / 15, 2000));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(245, 245, 245));
    QPainter painter(&image);
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    painter.drawLine(image.rect().topLeft(), image.rect().bottomRight());
    painter.drawLine(image.rect().bottomLeft(), image.rect().topRight());
    return image;
}

} // namespace

QSize Picture::naturalSize(const QImage &image)
{
    auto twips = [](int pixels, int dotsPerMeter) {
        // A missing resolution, or one under 10 dpi, counts as 96 dpi: 192 pixels then give 2880
        // twips.
        const qreal dpi = dotsPerMeter > 0 ? dotsPerMeter * 0.0254 : 96.0;
        return qMax(1, qRound(pixels * 1440.0 / (dpi < 10 ? 96.0 : dpi)));
    };
    return {twips(image.width(), image.dotsPerMeterX()), twips(image.height(), image.dotsPerMeterY())};
}

Picture Picture::fromFileBytes(const QByteArray &bytes)
{
    if (bytes.size() > MaximumBytes)
        throw Error(ErrorNumber::PictureNotRead, QStringLiteral("The picture is larger than %1 MB.").arg(MaximumBytes >> 20));
    Picture picture;
    picture.image = decode(bytes);
    if (picture.image.isNull())
        throw Error(ErrorNumber::PictureNotRead, QStringLiteral("The file is not a picture that can be shown."));
    if (bytes.startsWith("\x89PNG")) {
        picture.kind = Kind::Png;
        picture.bytes = bytes;
    } else if (bytes.startsWith("\xff\xd8")) {
        picture.kind = Kind::Jpeg;
        picture.bytes = bytes;
    } else {
        // Other formats have no matching Kind to be stored under, so the decoded image is encoded
        // again as PNG.
        QBuffer buffer(&picture.bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.image.save(&buffer, "PNG");
        picture.kind = Kind::Png;
    }
    picture.sizeTwips = naturalSize(picture.image);
    return picture;
}

Picture Picture::fromRtf(Kind kind, const QByteArray &bytes, QSize sizeTwips)
{
    Picture picture;
    picture.kind = kind;
    picture.bytes = bytes;
    if (kind == Kind::Png)
        picture.image = decode(bytes, "PNG");
    else if (kind == Kind::Jpeg)
        picture.image = decode(bytes, "JPEG");
    else if (kind == Kind::Bitmap)
        picture.image = decode(withBitmapFileHeader(bytes), "BMP");
    // Without a usable size the image's own is taken, or one inch square if nothing could be
    // decoded.
    if (!sizeTwips.isValid() || sizeTwips.isEmpty())
        sizeTwips = picture.image.isNull() ? QSize(1440, 1440) : naturalSize(picture.image);
    picture.sizeTwips = sizeTwips;
    // Only the image is replaced; kind and bytes stay as they came.
    if (picture.image.isNull())
        picture.image = box(sizeTwips);
    return picture;
}

} // namespace richtext
