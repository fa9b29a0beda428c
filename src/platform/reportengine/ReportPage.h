#pragma once

#include <QColor>
#include <QImage>
#include <QLine>
#include <QPicture>
#include <QRect>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QRectF;

namespace reportengine {

// What one positioned item of a page draws.
enum class ItemKind { Text, Line, Box, Image, CheckBox, Picture };

// The kind of band an item was placed with: the report's own lines, a
// record of a detail laid out in columns across (a card, a label), or the
// frame around them that each page repeats.
enum class BandRole { Body, Card, PageHeader, PageFooter, RepeatedHeader };

// A text that is only known once the page, or the whole run, is placed.
enum class Placeholder { None, PageNumber, PageCount };

// The font of a text item; sizes in points.
struct ItemFont
{
    QString name = QStringLiteral("Arial");
    double size = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const ItemFont &) const = default;
};

// One item of a page's display list, in twips from the page's top left.
struct DisplayItem
{
    ItemKind kind = ItemKind::Text;
    QString name;            // the control that made it
    QRect rect;              // place and size
    QString text;            // text, check-box caption, or the plain text of a picture
    ItemFont font;
    QColor color = Qt::black;
    QColor backColor;        // invalid: transparent
    int alignment = 0;       // Qt::Alignment flags
    int angle = 0;           // tenths of a degree, counter-clockwise
    bool wordWrap = true;
    QLine line;              // Line: its two ends
    int lineWidth = 15;      // Line and Box border, twips
    QColor lineColor = Qt::black;
    QImage image;            // Image, or none while imageData holds it
    QByteArray imageData;    // Image: the picture's file bytes, read when drawn
    QSize imageSize;         // Image: the picture's size in pixels
    bool checked = false;    // CheckBox
    std::shared_ptr<const QPicture> picture; // Picture: drawn in twips inside rect
    // Picture drawn by its owner into a box of rect's size in twips when the
    // page is painted: content laid out at a resolution of its own, whose
    // text a recorded picture would not keep at its size on every device.
    std::function<void(QPainter &, const QRectF &)> draw;
    Placeholder placeholder = Placeholder::None;
    QString placeholderFormat;
    // Text: the value the text shows and the format it was written in (see
    // FormatValue), for the exports that keep types, such as a spreadsheet's
    // numbers and dates; invalid for a text that is only text.
    QVariant value;
    QString valueFormat;
    // Where the run placed the item, for an export that lays the report out
    // as one list rather than page by page (a spreadsheet): its band,
    // numbered in the order the run placed the bands (0: placed by no run),
    // what that band is, and how far right of the band's first column it
    // stands in a detail laid out in columns across.
    int band = 0;
    BandRole bandRole = BandRole::Body;
    int columnShift = 0;
    // Text: a label's caption rather than a field's text.
    bool caption = false;
};

// A finished page: its paper size in twips and what is drawn on it.
struct Page
{
    int width = 12240;
    int height = 15840;
    std::vector<DisplayItem> items;
};

// The picture of an Image item, read from its bytes when it keeps them.
QImage ItemImage(const DisplayItem &item);

// The pixel size that gives a font of the given points in twips.
QFont twipFont(const ItemFont &font);

// Draws a page into target (device coordinates) of any painter: screen,
// printer, PDF or image.
void PaintPage(const Page &page, QPainter &painter, const QRectF &target);

// One line per item, top to bottom and left to right: "left,top name: text",
// line breaks inside a text written as \n. What tests assert on.
QString DumpPage(const Page &page);
QString DumpPages(const std::vector<Page> &pages);

// The texts of a page in reading order, one entry per item (pictures give
// their plain text); what the text, RTF, spreadsheet and HTML exports read.
// Check boxes without a caption are left out unless asked for, by the
// exports that show their state.
struct TextRun
{
    QRect rect;
    QString text;
    QString name;
    const DisplayItem *item = nullptr; // the item of the page it was read from
};
std::vector<TextRun> TextRuns(const Page &page, bool checkBoxes = false);

} // namespace reportengine
