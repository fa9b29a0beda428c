/*
 * Paints the main window's icons at run time instead of loading image files. ToolIcon and
 * TreeImage look a name up in a fixed table and hand the symbol and colour found there to a shared
 * drawing helper, which paints one pixmap for each entry of IconSizes and gathers them in one
 * QIcon. Printers and folders have helpers of their own, drawn as shapes rather than as a symbol
 * on a tile. An unknown name gives a null icon. Nothing drawn is kept between calls, so a caller
 * that needs an icon repeatedly does well to hold on to it.
 */
#include "ShellIcons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace ShellIcons {

namespace {

// Each icon drawn at the sizes the tool bar (24), the slider (32) and the
// tree (16) show it, and at twice each for screens of scale 2, so that no
// size is scaled up from a smaller one.
const int IconSizes[] = {16, 24, 32, 48, 64, 96};

// What tells one tile from another. The length of the glyph text matters too: tile() uses a
// smaller font for more than one character.
struct Look
{
    QString glyph;
    QColor color;
};

// A rounded tile in the colour with a white symbol on it.
QPixmap tile(const Look &look, int size)
{
    QPixmap pm(size, size);
    // A new pixmap's content is undefined, so it is cleared first; the corners outside the rounded
    // tile stay see-through.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Runs from top to bottom, lighter above and darker below, which gives the tile a slight
    // bulge.
    QLinearGradient fill(0, 0, 0, size);
    fill.setColorAt(0, look.color.lighter(125));
    fill.setColorAt(1, look.color.darker(110));
    p.setBrush(fill);
    p.setPen(QPen(look.color.darker(140), size >= 24 ? 1.2 : 0.8));
    // Keeps the outline inside the pixmap, as half the pen's width falls outside the rectangle. At
    // size 24 the tile is 24 - 2 * 1.5 = 21 pixels wide and the pen reaches 0.6 beyond it; at 16
    // it is 14.5 wide and the pen reaches 0.4.
    const qreal inset = size >= 24 ? 1.5 : 0.75;
    p.drawRoundedRect(QRectF(inset, inset, size - 2 * inset, size - 2 * inset), size / 5.0, size / 5.0);
    QFont font(QStringLiteral("DejaVu Sans"));
    // A text such as "www" needs the smaller font to fit across the tile: at size 24 it gets
    // int(10.08) = 10 pixels, a single symbol int(15.84) = 15. The size counts UTF-16 units, so a
    // symbol beyond U+FFFF would count as two and be drawn small.
    font.setPixelSize(look.glyph.size() > 1 ? int(size * 0.42) : int(size * 0.66));
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, look.glyph);
    return pm;
}

// A printer: paper in, the body, paper out.
QIcon printerIcon(const QColor &color)
{
    QIcon icon;
    for (int size : IconSizes) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        {
            // The painter lives in a block of its own so that it has finished before the pixmap is
            // added to the icon.
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            // One unit of a 16 by 16 grid on which the whole picture is laid out. At size 48 a
            // unit is 3 pixels, so the paper from 4 to 12 units spans pixels 12 to 36.
            const qreal u = size / 16.0;
            p.setPen(QPen(color.darker(160), 0.8 * u));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(4 * u, 1.5 * u, 8 * u, 5 * u));
            QLinearGradient body(0, 5 * u, 0, 12 * u);
            body.setColorAt(0, color.lighter(130));
            body.setColorAt(1, color.darker(115));
            p.setBrush(body);
            // The body starts at 5.5 units and the upper sheet ends at 6.5, so the body, drawn
            // later, hides the sheet's lower edge and the paper seems to go in.
            p.drawRoundedRect(QRectF(1.5 * u, 5.5 * u, 13 * u, 6.5 * u), 1.5 * u, 1.5 * u);
            p.setBrush(Qt::white);
            // Drawn after the body, so that this sheet lies over its lower edge and seems to come
            // out.
            p.drawRect(QRectF(4 * u, 10 * u, 8 * u, 4.5 * u));
            p.setPen(QPen(color, 0.6 * u));
            p.drawLine(QPointF(5.5 * u, 12 * u), QPointF(10.5 * u, 12 * u));
        }
        icon.addPixmap(pm);
    }
    return icon;
}

QIcon tileIcon(const Look &look)
{
    QIcon icon;
    for (int size : IconSizes)
        icon.addPixmap(tile(look, size));
    return icon;
}

// A folder in the colour, for the status folders and the event folders.
QIcon folderIcon(const QColor &color)
{
    QIcon icon;
    for (int size : IconSizes) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        {
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            const qreal u = size / 16.0;
            // The back of the folder on the same 16-unit grid: the tab runs along y = 4 as far as
            // x = 6, slopes down to 5.5 and goes on as the upper edge to x = 15.
            QPainterPath path;
            path.moveTo(1 * u, 4 * u);
            path.lineTo(6 * u, 4 * u);
            path.lineTo(7.5 * u, 5.5 * u);
            path.lineTo(15 * u, 5.5 * u);
            path.lineTo(15 * u, 14 * u);
            path.lineTo(1 * u, 14 * u);
            path.closeSubpath();
            p.setPen(QPen(color.darker(150), u * 0.8));
            p.setBrush(color);
            p.drawPath(path);
            p.setBrush(color.lighter(120));
            // The lighter front covers the back from y = 7 down, leaving the tab and a strip 1.5
            // units high in view above it.
            p.drawRect(QRectF(1 * u, 7 * u, 14 * u, 7 * u));
        }
        icon.addPixmap(pm);
    }
    return icon;
}

// Base colours shared by both tables; tile() derives its gradient and outline from them. Rose and
// Gold colour the logo as well, so a change to either shows there too.
const QColor Green(46, 139, 87), Blue(52, 101, 164), Red(192, 57, 43), Orange(214, 128, 27), Purple(117, 80, 123),
    Teal(22, 128, 128), Grey(128, 128, 128), Gold(196, 160, 0), Rose(196, 72, 120), Brown(143, 89, 2);

} // namespace

QIcon ToolIcon(const QString &toolName)
{
    // Built on the first call and kept. Names are compared exactly, letter case included.
    static const QHash<QString, Look> looks{
        {QStringLiteral("btnCelebrixView"), {QStringLiteral("☰"), Teal}},
        {QStringLiteral("btnHome"), {QStringLiteral("⌂"), Green}},
        {QStringLiteral("btnSummary"), {QStringLiteral("☷"), Blue}},
        {QStringLiteral("btnAdd"), {QStringLiteral("+"), Green}},
        {QStringLiteral("btnDelete"), {QStringLiteral("✕"), Red}},
        {QStringLiteral("btnEMail"), {QStringLiteral("✉"), Blue}},
        {QStringLiteral("btnInternet"), {QStringLiteral("www"), Teal}},
        {QStringLiteral("btnDetail"), {QStringLiteral("✎"), Orange}},
        {QStringLiteral("btnInviteAll"), {QStringLiteral("☑"), Green}},
        {QStringLiteral("btnUnInviteAll"), {QStringLiteral("☐"), Grey}},
        {QStringLiteral("btnMenu"), {QStringLiteral("☕"), Brown}},
        {QStringLiteral("btnTimeline"), {QStringLiteral("♫"), Purple}},
        {QStringLiteral("btnHelp"), {QStringLiteral("?"), Blue}},
        {QStringLiteral("btnSalonyx"), {QStringLiteral("▦"), Purple}},
        {QStringLiteral("btnExit"), {QStringLiteral("⏏"), Red}},
        {QStringLiteral("btnFamilyandFriends"), {QStringLiteral("☺"), Rose}},
        {QStringLiteral("btnEvents"), {QStringLiteral("★"), Gold}},
        {QStringLiteral("btnInvite"), {QStringLiteral("✉"), Rose}},
        {QStringLiteral("btnRSVPs"), {QStringLiteral("✔"), Green}},
        {QStringLiteral("btnTableAssignments"), {QStringLiteral("▦"), Purple}},
        {QStringLiteral("btnMasterBudget"), {QStringLiteral("$"), Green}},
        {QStringLiteral("btnWeddingPros"), {QStringLiteral("☎"), Teal}},
        {QStringLiteral("btnCheckLists"), {QStringLiteral("☑"), Blue}},
        {QStringLiteral("btnReports"), {QStringLiteral("▤"), Grey}},
        {QStringLiteral("btnEnvelopes"), {QStringLiteral("✉"), Orange}},
        {QStringLiteral("btnLabels"), {QStringLiteral("▭"), Orange}},
        {QStringLiteral("btnStationery"), {QStringLiteral("✎"), Purple}},
        {QStringLiteral("btnImport"), {QStringLiteral("⇩"), Teal}},
    };
    // The print tools have no row in the table, so they must be caught before the lookup, which
    // would give them a null icon.
    if (toolName == QStringLiteral("btnPrint") || toolName == QStringLiteral("btnPrintDD"))
        return printerIcon(QColor(110, 110, 120));
    const auto it = looks.constFind(toolName);
    return it == looks.constEnd() ? QIcon() : tileIcon(*it);
}

QIcon TreeImage(const QString &imageKey)
{
    static const QHash<QString, Look> looks{
        {QStringLiteral("Client"), {QStringLiteral("☺"), Rose}},
        {QStringLiteral("ClientProspect"), {QStringLiteral("☺"), Gold}},
        {QStringLiteral("ClientActive"), {QStringLiteral("☺"), Green}},
        {QStringLiteral("CleintComplete"), {QStringLiteral("☺"), Blue}},
        {QStringLiteral("ClientDeclined"), {QStringLiteral("☺"), Grey}},
        {QStringLiteral("Calendar"), {QStringLiteral("▦"), Red}},
        {QStringLiteral("EventPros"), {QStringLiteral("☎"), Teal}},
        {QStringLiteral("EventCategory"), {QStringLiteral("◆"), Orange}},
        {QStringLiteral("EventPro"), {QStringLiteral("☎"), Blue}},
        {QStringLiteral("MyCompany"), {QStringLiteral("⌂"), Purple}},
        {QStringLiteral("SubEvent"), {QStringLiteral("★"), Gold}},
        {QStringLiteral("Role"), {QStringLiteral("☺"), Purple}},
        {QStringLiteral("Setup"), {QStringLiteral("⚙"), Grey}},
        {QStringLiteral("Timeline"), {QStringLiteral("♫"), Purple}},
        {QStringLiteral("Checklist"), {QStringLiteral("☑"), Blue}},
        {QStringLiteral("Options"), {QStringLiteral("⚙"), Teal}},
        {QStringLiteral("GuestCategories"), {QStringLiteral("☷"), Rose}},
        {QStringLiteral("StationeryDesign"), {QStringLiteral("✎"), Purple}},
        {QStringLiteral("EventExpenses"), {QStringLiteral("$"), Brown}},
        {QStringLiteral("Invoice"), {QStringLiteral("$"), Green}},
        {QStringLiteral("InvoiceChild"), {QStringLiteral("▤"), Green}},
        {QStringLiteral("Payments"), {QStringLiteral("$"), Blue}},
        {QStringLiteral("ClientChecklist"), {QStringLiteral("☑"), Rose}},
        {QStringLiteral("MyChecklistChild"), {QStringLiteral("☑"), Teal}},
        {QStringLiteral("Utilities"), {QStringLiteral("⚒"), Brown}},
        {QStringLiteral("Home"), {QStringLiteral("⌂"), Green}},
    };
    // Folders need a colour only, as their shape is always the same.
    static const QHash<QString, QColor> folders{
        {QStringLiteral("StatusProspect"), QColor(240, 200, 80)},  {QStringLiteral("StatusActive"), QColor(120, 190, 110)},
        {QStringLiteral("StatusComplete"), QColor(110, 150, 210)}, {QStringLiteral("StatusDeclined"), QColor(170, 170, 170)},
        {QStringLiteral("Folder"), QColor(230, 185, 90)},
    };
    // No key stands in both tables, so the order of the two lookups does not affect the result.
    if (const auto f = folders.constFind(imageKey); f != folders.constEnd())
        return folderIcon(*f);
    const auto it = looks.constFind(imageKey);
    return it == looks.constEnd() ? QIcon() : tileIcon(*it);
}

QIcon Logo()
{
    QIcon logo;
    // Gives pixmaps of 150 by 44 and 300 by 88 pixels.
    for (int scale : {1, 2}) {
        QPixmap pm(150 * scale, 44 * scale);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        // With the painter scaled, the coordinates and the font size below hold for both pixmaps:
        // 19 units of text height become 38 pixels at scale 2.
        p.scale(scale, scale);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Rose);
        p.drawEllipse(QRectF(4, 8, 28, 28));
        p.setBrush(Gold);
        // The discs span 4 to 32 and 16 to 44 across, so the second covers part of the first.
        p.drawEllipse(QRectF(16, 8, 28, 28));
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPixelSize(19);
        font.setItalic(true);
        font.setBold(true);
        p.setFont(font);
        // Text is drawn with the pen, which was switched off for the discs; without a new one the
        // name would not appear.
        p.setPen(QColor(80, 40, 90));
        p.drawText(QRectF(48, 0, 102, 44), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Celebrix"));
        // Painter and pixmap share this block, so the painting is ended by hand before the icon
        // takes the pixmap.
        p.end();
        logo.addPixmap(pm);
    }
    return logo;
}

} // namespace ShellIcons
