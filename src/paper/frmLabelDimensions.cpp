#include "frmLabelDimensions.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Twips of the window's layout, shown at 15 twips to the pixel.
constexpr int px(int twips) { return twips / 15; }

class SheetDrawing : public QWidget
{
public:
    explicit SheetDrawing(QWidget *parent) : QWidget(parent) { setFixedSize(px(5730), px(2955)); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), Qt::white);
        const QRectF sheet(70, 40, width() - 110, height() - 80);
        p.fillRect(sheet, QColor(0xc8, 0xc8, 0xc8));
        p.setPen(Qt::black);
        p.drawLine(sheet.topLeft(), sheet.topRight());
        p.drawLine(sheet.topLeft(), sheet.bottomLeft());

        // A grid of labels running off the drawing at the right and bottom.
        const double left = 40, top = 30, w = 120, h = 44, hGap = 14, vGap = 12;
        p.setPen(QPen(Qt::darkGray, 1));
        p.setBrush(Qt::white);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                p.drawRoundedRect(QRectF(sheet.left() + left + col * (w + hGap), sheet.top() + top + row * (h + vGap), w, h), 8, 8);

        QFont font = p.font();
        font.setPointSizeF(7.5);
        p.setFont(font);
        p.setPen(Qt::black);
        const QPointF first(sheet.left() + left, sheet.top() + top);
        arrow(p, {sheet.left(), first.y() + h / 2}, {first.x(), first.y() + h / 2}, QStringLiteral("Left margin"), true);
        arrow(p, {first.x() + w / 2, sheet.top()}, {first.x() + w / 2, first.y()}, QStringLiteral("Top margin"), false);
        arrow(p, {first.x(), first.y() + h + vGap / 2}, {first.x() + w + hGap, first.y() + h + vGap / 2},
              QStringLiteral("Horizontal pitch"), true);
        arrow(p, {first.x() + w + hGap / 2 + w + hGap, first.y()},
              {first.x() + w + hGap / 2 + w + hGap, first.y() + h + vGap}, QStringLiteral("Vertical pitch"), false);
        const QPointF second(first.x(), first.y() + 2 * (h + vGap));
        arrow(p, {second.x(), second.y() + h / 2}, {second.x() + w, second.y() + h / 2}, QStringLiteral("Width"), true);
        arrow(p, {second.x() + w + hGap + w / 2, second.y()}, {second.x() + w + hGap + w / 2, second.y() + h},
              QStringLiteral("Height"), false);
        p.drawText(QRectF(sheet.left(), sheet.bottom() + 2, sheet.width() - 60, 30), Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("Number across \u2192"));
        p.save();
        p.translate(sheet.right() + 16, sheet.center().y());
        p.rotate(90);
        p.drawText(QRectF(-80, -12, 160, 24), Qt::AlignCenter, QStringLiteral("Number down \u2192"));
        p.restore();
    }

private:
    // A two-headed arrow from a to b with its caption beside it.
    static void arrow(QPainter &p, QPointF a, QPointF b, const QString &caption, bool horizontal)
    {
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(a, b);
        const double s = 4;
        QPainterPath heads;
        if (horizontal) {
            heads.moveTo(a); heads.lineTo(a + QPointF(s, -s)); heads.lineTo(a + QPointF(s, s)); heads.closeSubpath();
            heads.moveTo(b); heads.lineTo(b + QPointF(-s, -s)); heads.lineTo(b + QPointF(-s, s)); heads.closeSubpath();
        } else {
            heads.moveTo(a); heads.lineTo(a + QPointF(-s, s)); heads.lineTo(a + QPointF(s, s)); heads.closeSubpath();
            heads.moveTo(b); heads.lineTo(b + QPointF(-s, -s)); heads.lineTo(b + QPointF(s, -s)); heads.closeSubpath();
        }
        p.fillPath(heads, Qt::black);
        const QPointF mid = (a + b) / 2;
        const QRectF box = horizontal ? QRectF(mid.x() - 60, mid.y() - 15, 120, 13) : QRectF(mid.x() + 4, mid.y() - 7, 100, 14);
        p.drawText(box, (horizontal ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter, caption);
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
    connect(cmdButton0, &QPushButton::clicked, this, &QDialog::accept);
}

void frmLabelDimensions::closeEvent(QCloseEvent *event)
{
    // The close box answers as OK does.
    accept();
    event->accept();
}
