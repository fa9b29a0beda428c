/*
 * Finds out how Qt's layout scales stored lengths on a 1440 dpi device and converts twips with the
 * result. The first conversion triggers measure(), which lays out a small probe document, and the
 * ratios are then kept for the life of the program. As measure() calls prepare(), neither
 * prepare() nor device() may use the conversions, or the measurement would wait on itself.
 */
#include "LayoutUnits.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

namespace richtext::LayoutUnits {

namespace {

// 1440 / 0.0254 is 56692.9, rounded because QImage takes whole dots per meter.
constexpr int DotsPerMeter = 56693; // 1440 dots per inch

struct Ratios
{
    qreal format = 1;
    qreal indent = 1;
};

// Lays out a one-line paragraph with a known frame margin and paragraph
// margin and reads back where the layout put the text.
Ratios measure()
{
    constexpr qreal probe = 100;
    QTextDocument document;
    prepare(document);
    QTextFrameFormat frame = document.rootFrame()->frameFormat();
    frame.setLeftMargin(probe);
    document.rootFrame()->setFrameFormat(frame);
    QTextCursor cursor(&document);
    QTextBlockFormat block;
    block.setLeftMargin(probe);
    cursor.setBlockFormat(block);
    cursor.insertText(QStringLiteral("x"));
    document.setTextWidth(100000);
    const QTextBlock first = document.begin();
    // The block's left edge shows the frame margin as scaled by the layout, and the line's x shows
    // the paragraph margin. A margin of 100 found at 1500 means a ratio of 15.
    const qreal blockLeft = document.documentLayout()->blockBoundingRect(first).left();
    const qreal lineLeft = first.layout()->lineCount() > 0 ? first.layout()->lineAt(0).x() : probe;
    Ratios ratios;
    // A reading of zero or less falls back to 1, so the divisions in toFormat() and toIndent()
    // never divide by zero.
    ratios.format = blockLeft > 0 ? blockLeft / probe : 1;
    ratios.indent = lineLeft > 0 ? lineLeft / probe : 1;
    return ratios;
}

const Ratios &ratios()
{
    static const Ratios measured = measure();
    return measured;
}

} // namespace

QPaintDevice *device()
{
    // Static, so the pointer handed to the documents' layouts stays valid.
    static QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(DotsPerMeter);
        i.setDotsPerMeterY(DotsPerMeter);
        return i;
    }();
    return &image;
}

void prepare(QTextDocument &document)
{
    document.documentLayout()->setPaintDevice(device());
    document.setUseDesignMetrics(true);
    document.setDocumentMargin(0);
}

qreal toFormat(qreal twips)
{
    return twips / ratios().format;
}

qreal fromFormat(qreal value)
{
    return value * ratios().format;
}

qreal toIndent(qreal twips)
{
    return twips / ratios().indent;
}

qreal fromIndent(qreal value)
{
    return value * ratios().indent;
}

} // namespace richtext::LayoutUnits
