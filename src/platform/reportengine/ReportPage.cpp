/*
 * Draws a page's display list and reads it back as text. PaintPage maps the page's twips onto a
 * target rectangle and draws the items in list order, so a later item covers an earlier one.
 * DumpPage and TextRuns go through the same items sorted by position instead. The page is only
 * read: the sorting works on pointers into its item list.
 */
#include "ReportPage.h"

#include <QFont>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace reportengine {

// A ready image wins over the bytes. Bytes are decoded again on each call and the result is not
// kept; bytes that Qt cannot decode give a null image, for which paintItem draws nothing.
QImage ItemImage(const DisplayItem &item)
{
    return item.image.isNull() && !item.imageData.isEmpty() ? QImage::fromData(item.imageData) : item.image;
}

// A 10 point font becomes 200 pixels, one pixel being one twip before the painter scales. The
// floor of 1 is there because QFont refuses a pixel size of zero or less.
QFont twipFont(const ItemFont &font)
{
    QFont f(font.name);
    // Twips are the painter's units: a point is 20 of them.
    f.setPixelSize(std::max(1, qRound(font.size * 20.0)));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStyleStrategy(QFont::PreferOutline);
    // Without hinting the glyphs are not fitted to a pixel grid, so text keeps its proportions
    // when PaintPage scales it.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

namespace {

// The two directions are filled in separately: an item with only AlignRight is drawn right and
// top.
int textFlags(const DisplayItem &item)
{
    int flags = item.alignment;
    if (!(flags & Qt::AlignHorizontal_Mask))
        flags |= Qt::AlignLeft;
    if (!(flags & Qt::AlignVertical_Mask))
        flags |= Qt::AlignTop;
    if (item.wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

void paintText(const DisplayItem &item, QPainter &painter)
{
    // The background fills the unturned rect, also under a turned text.
    if (item.backColor.isValid())
        painter.fillRect(item.rect, item.backColor);
    painter.setFont(twipFont(item.font));
    painter.setPen(item.color);
    if (item.angle == 0) {
        painter.drawText(item.rect, textFlags(item), item.text);
        return;
    }
    // A turned text is drawn in a box turned with it about the item's centre;
    // at a quarter turn the box's sides swap, so the text fills the item.
    painter.save();
    const QPointF centre = QRectF(item.rect).center();
    painter.translate(centre);
    // QPainter turns clockwise for positive degrees while the item counts counter-clockwise in
    // tenths, hence the minus: 900 becomes -90 degrees.
    painter.rotate(-item.angle / 10.0);
    // Gives 1 for odd quarter turns and 0 otherwise: 900 and 2700 give 1, 1800 gives 0. Adding 2
    // keeps the remainder of a negative angle positive, so -900 gives 1 too. Angles between are
    // cut down: 450 gives 0 and keeps the sides.
    const int quarter = ((item.angle / 900) % 2 + 2) % 2;
    const QSizeF size = quarter ? QSizeF(item.rect.height(), item.rect.width()) : QSizeF(item.rect.size());
    painter.drawText(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size), textFlags(item), item.text);
    painter.restore();
}

void paintItem(const DisplayItem &item, QPainter &painter)
{
    switch (item.kind) {
    case ItemKind::Text:
        paintText(item, painter);
        break;
    case ItemKind::Line:
        // At least 1, because Qt draws a pen of width 0 one device pixel wide at any scale. For a
        // Box, a width of 0 means no border.
        painter.setPen(QPen(item.lineColor, std::max(1, item.lineWidth)));
        painter.drawLine(item.line);
        break;
    case ItemKind::Box:
        if (item.backColor.isValid())
            painter.fillRect(item.rect, item.backColor);
        if (item.lineWidth > 0) {
            painter.setPen(QPen(item.lineColor, item.lineWidth));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(item.rect);
        }
        break;
    case ItemKind::Image:
        if (const QImage image = ItemImage(item); !image.isNull()) {
            // Kept in proportion inside the control's box.
            QSizeF size = QSizeF(image.size()).scaled(QSizeF(item.rect.size()), Qt::KeepAspectRatio);
            QRectF target(QPointF(item.rect.left(), item.rect.top()), size);
            painter.drawImage(target, image);
        }
        break;
    case ItemKind::CheckBox: {
        // At most 200 twips, centred in the height: an item 300 high gets a box of 200, starting
        // 50 below its top.
        const int side = std::min(item.rect.height(), 200);
        const QRect box(item.rect.left(), item.rect.top() + (item.rect.height() - side) / 2, side, side);
        painter.setPen(QPen(item.color, 15));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
        if (item.checked) {
            // The tick is two strokes meeting near the bottom. With a side of 200 they run from
            // (40,100) to (100,159) and on to (166,33), counted from the box's corner.
            painter.drawLine(box.topLeft() + QPoint(side / 5, side / 2), box.bottomLeft() + QPoint(side / 2, -side / 5));
            painter.drawLine(box.bottomLeft() + QPoint(side / 2, -side / 5), box.topRight() + QPoint(-side / 6, side / 6));
        }
        // A copy, so that moving the caption's left edge past the box leaves the page's item
        // alone. Its own alignment is replaced; textFlags adds the left.
        DisplayItem caption = item;
        caption.rect.setLeft(box.right() + 60);
        caption.alignment = Qt::AlignVCenter;
        paintText(caption, painter);
        break;
    }
    case ItemKind::Picture:
        // The owner's drawing goes before a recorded picture when both are set. The origin moves
        // to the item's corner first, so the callback's box starts at 0,0.
        if (item.draw) {
            painter.save();
            painter.translate(item.rect.topLeft());
            item.draw(painter, QRectF(QPointF(), QSizeF(item.rect.size())));
            painter.restore();
        } else if (item.picture) {
            painter.save();
            painter.translate(item.rect.topLeft());
            // A picture plays back enlarged by the device's resolution over
            // its own; its drawing is in twips already, as the page is.
            if (const QPaintDevice *device = painter.device(); device && device->logicalDpiX() > 0 && device->logicalDpiY() > 0)
                painter.scale(qreal(item.picture->logicalDpiX()) / device->logicalDpiX(), qreal(item.picture->logicalDpiY()) / device->logicalDpiY());
            painter.drawPicture(0, 0, *item.picture);
            painter.restore();
        }
        break;
    }
}

QString escaped(QString text)
{
    // The pair goes first; otherwise a CR LF would turn into two breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    text.replace(u'\r', QStringLiteral("\\n"));
    text.replace(u'\n', QStringLiteral("\\n"));
    return text;
}

std::vector<const DisplayItem *> readingOrder(const Page &page)
{
    std::vector<const DisplayItem *> items;
    items.reserve(page.items.size());
    for (const DisplayItem &item : page.items)
        items.push_back(&item);
    // Stable, so items at the same place keep their list order. Tops are compared exactly: an item
    // at 101 follows one at 100 even when it stands further left.
    std::stable_sort(items.begin(), items.end(), [](const DisplayItem *a, const DisplayItem *b) {
        // A line has no use of rect; it sorts by the upper left of the box its ends span,
        // whichever end comes first.
        const QPoint pa = a->kind == ItemKind::Line ? QRect(a->line.p1(), a->line.p2()).normalized().topLeft() : a->rect.topLeft();
        const QPoint pb = b->kind == ItemKind::Line ? QRect(b->line.p1(), b->line.p2()).normalized().topLeft() : b->rect.topLeft();
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return items;
}

} // namespace

void PaintPage(const Page &page, QPainter &painter, const QRectF &target)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(target.topLeft());
    // A page 12240 wide on a target 2448 wide is scaled by 0.2. Width and height are divisors, so
    // neither may be 0.
    painter.scale(target.width() / page.width, target.height() / page.height);
    // Set after the scaling, so it is in twips; what reaches past the paper's edge is cut off.
    painter.setClipRect(QRect(0, 0, page.width, page.height));
    for (const DisplayItem &item : page.items)
        paintItem(item, painter);
    painter.restore();
}

QString DumpPage(const Page &page)
{
    QString out;
    for (const DisplayItem *item : readingOrder(page)) {
        // Prints the line's first end as stored, which need not be the corner it was sorted by.
        const QPoint at = item->kind == ItemKind::Line ? item->line.p1() : item->rect.topLeft();
        out += QStringLiteral("%1,%2 ").arg(at.x()).arg(at.y());
        switch (item->kind) {
        case ItemKind::Text:
            out += item->name + QStringLiteral(": ") + escaped(item->text);
            if (item->angle)
                out += QStringLiteral(" @%1").arg(item->angle);
            break;
        case ItemKind::CheckBox:
            out += item->name + (item->checked ? QStringLiteral(": [x] ") : QStringLiteral(": [ ] ")) + escaped(item->text);
            break;
        case ItemKind::Line:
            out += QStringLiteral("%1: line to %2,%3").arg(item->name).arg(item->line.x2()).arg(item->line.y2());
            break;
        case ItemKind::Box:
            out += QStringLiteral("%1: box %2x%3").arg(item->name).arg(item->rect.width()).arg(item->rect.height());
            break;
        case ItemKind::Image:
            // Uses the stored size, so a dump decodes no picture.
            out += item->imageSize.isEmpty() ? QStringLiteral("%1: no picture").arg(item->name)
                                             : QStringLiteral("%1: picture %2x%3").arg(item->name).arg(item->imageSize.width()).arg(item->imageSize.height());
            break;
        case ItemKind::Picture:
            out += item->name + QStringLiteral(": drawing ") + escaped(item->text);
            break;
        }
        out += u'\n';
    }
    return out;
}

QString DumpPages(const std::vector<Page> &pages)
{
    QString out;
    for (size_t i = 0; i < pages.size(); ++i)
        out += QStringLiteral("--- page %1 ---\n").arg(i + 1) + DumpPage(pages[i]);
    return out;
}

// Each run points into page.items, so the page must outlive the runs and its list must not be
// changed meanwhile. Lines, boxes and images give no run.
std::vector<TextRun> TextRuns(const Page &page, bool checkBoxes)
{
    std::vector<TextRun> runs;
    for (const DisplayItem *item : readingOrder(page)) {
        const bool checkBox = item->kind == ItemKind::CheckBox;
        if ((item->kind == ItemKind::Text || checkBox || item->kind == ItemKind::Picture) && (!item->text.isEmpty() || (checkBox && checkBoxes)))
            runs.push_back({item->rect, item->text, item->name, item});
    }
    return runs;
}

} // namespace reportengine
