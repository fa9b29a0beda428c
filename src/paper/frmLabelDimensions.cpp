/*
 * Draws a fixed picture of a label sheet's corner with its measures marked, and shows it in a
 * small dialog with an OK button. The painting works from constants and takes no stock data, so
 * the picture is the same whatever the page setup holds. The OK button and the close box both end
 * the dialog as accepted, and no value is handed back.
 */
#include "frmLabelDimensions.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace {

// The drawing: the grey sheet's top-left corner running off to the right
// and bottom, a grid of white labels, and the arrows of the measures.
class SheetDrawing : public QWidget
{
public:
    explicit SheetDrawing(QWidget *parent) : QWidget(parent) { setFixedSize(520, 300); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), Qt::white);
        const QRectF sheet(110, 40, 350, 220);
        p.fillRect(sheet, QColor(0xc8, 0xc8, 0xc8));
        p.setPen(Qt::black);
        p.drawLine(sheet.topLeft(), sheet.topRight());
        p.drawLine(sheet.topLeft(), sheet.bottomLeft());

        // Pitch runs from one label's edge to the same edge of the next: a label is 120 wide and
        // the next starts 140 further on, leaving a gap of 20. Columns start at 140, 280 and 420;
        // the third would end at 540, past the sheet's right edge at 460, so the clip cuts it and
        // the sheet seems to run on.
        const double x0 = 140, y0 = 70, w = 120, h = 55, pitchX = 140, pitchY = 75;
        p.save();
        p.setClipRect(sheet);
        p.setPen(QPen(Qt::darkGray, 1));
        p.setBrush(Qt::white);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                p.drawRoundedRect(QRectF(x0 + col * pitchX, y0 + row * pitchY, w, h), 9, 9);
        // Drops the clip; captions beside and below the sheet would otherwise not be painted.
        p.restore();

        QFont font = p.font();
        font.setPointSizeF(8);
        p.setFont(font);
        arrow(p, {sheet.left(), y0 + 27}, {x0, y0 + 27});
        p.drawText(QRectF(0, y0 + 19, sheet.left() - 4, 16), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Left margin"));
        arrow(p, {x0 + 60, sheet.top()}, {x0 + 60, y0});
        p.drawText(QRectF(x0 + 66, sheet.top() + 7, 120, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Top margin"));
        arrow(p, {x0, y0 + 45}, {x0 + w, y0 + 45});
        p.drawText(QRectF(x0, y0 + 27, w, 16), Qt::AlignCenter, QStringLiteral("Width"));
        arrow(p, {x0 + pitchX + 20, y0}, {x0 + pitchX + 20, y0 + h});
        p.drawText(QRectF(x0 + pitchX + 26, y0 + 20, 60, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Height"));
        arrow(p, {x0 + pitchX + 100, y0}, {x0 + pitchX + 100, y0 + pitchY});
        p.drawText(QRectF(x0 + pitchX + 104, y0 + 57, 100, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Vertical pitch"));
        arrow(p, {x0, y0 + pitchY + 35}, {x0 + pitchX, y0 + pitchY + 35});
        p.drawText(QRectF(x0, y0 + pitchY + 15, pitchX, 16), Qt::AlignCenter, QStringLiteral("Horizontal pitch"));
        p.drawText(QRectF(sheet.left(), sheet.bottom() + 2, sheet.width(), 16), Qt::AlignCenter,
                   QStringLiteral("Number across \u2192"));
        p.save();
        // Moves the origin beside the sheet and turns it, so that text centred on 0,0 reads
        // downwards.
        p.translate(sheet.right() + 22, sheet.center().y());
        p.rotate(90);
        p.drawText(QRectF(-100, -9, 200, 18), Qt::AlignCenter, QStringLiteral("Number down \u2192"));
        p.restore();
    }

private:
    // A line from a to b with a head at each end.
    static void arrow(QPainter &p, QPointF a, QPointF b)
    {
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(a, b);
        // A vector 5 units long from a towards b; across is the same turned a quarter, so a head
        // is 5 long and reaches 4 to each side. The two points must differ, or the division is by
        // zero.
        const QPointF along = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y()) * 5.0;
        const QPointF across(-along.y(), along.x());
        QPainterPath heads;
        for (const auto &[tip, back] : {std::pair{a, along}, std::pair{b, -along}}) {
            heads.moveTo(tip);
            heads.lineTo(tip + back + across * 0.8);
            heads.lineTo(tip + back - across * 0.8);
            heads.closeSubpath();
        }
        p.fillPath(heads, Qt::black);
    }
};

} // namespace

frmLabelDimensions::frmLabelDimensions(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Label Dimensions"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Picture1 = new SheetDrawing(this);
    cmdButton0 = new QPushButton(QStringLiteral("&OK"), this);
    cmdButton0->setDefault(true);
    cmdButton0->setAutoDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Picture1);
    layout->addWidget(cmdButton0, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdButton0, &QPushButton::clicked, this, &QDialog::accept);
}

void frmLabelDimensions::closeEvent(QCloseEvent *event)
{
    // The close box answers as OK does.
    accept();
    // The base handler is not called, because QDialog's own answers a close with reject().
    event->accept();
}
