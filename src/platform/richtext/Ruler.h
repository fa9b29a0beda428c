#pragma once

#include <QPointer>
#include <QWidget>

namespace richtext {

class TextControl;

// The ruler of a text control: the page's width in inches or centimetres,
// the margins shaded, and the current paragraph's left, first-line and
// right indents, which can be dragged.
class Ruler : public QWidget
{
    Q_OBJECT
public:
    explicit Ruler(QWidget *parent = nullptr);
    void setControl(TextControl *control);
    QSize sizeHint() const override;

    enum class Marker { None, Left, FirstLine, Right };
    // Where a marker stands, in the ruler's coordinates.
    qreal markerX(Marker marker) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    qreal pageLeft() const;   // the page's left edge in the ruler
    qreal scale() const;      // pixels per twip
    int twipsAt(qreal x) const; // from the page's left edge

    QPointer<TextControl> m_control;
    Marker m_drag = Marker::None;
    qreal m_dragX = 0;
};

} // namespace richtext
