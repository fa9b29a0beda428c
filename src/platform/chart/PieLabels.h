#pragma once

#include <QFont>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QStringList>

namespace chart {

// How far a pie's 3D rim reaches below it, and its shadow to the right and
// down, against its radius.
constexpr qreal PieRimShare = 0.12;
constexpr qreal PieShadowShare = 0.06;

// One slice as a pie draws it: its angles in degrees clockwise from twelve
// o'clock, the value that decides which labels give way when room runs
// short, and its label's text.
struct SliceSpan
{
    qreal start = 0;
    qreal span = 0;
    qreal value = 0;
    QString text;
};

struct PieInput
{
    QString caption;
    QList<SliceSpan> slices;
};

struct PieStyle
{
    QFont labelFont;
    QFont captionFont;
    qreal explode = 0; // how far every slice moves out, against the radius
    QPointF depth;     // the rim's or the shadow's offset, against the radius
};

struct SliceLabel
{
    int slice = -1;
    QStringList lines;
    QRectF box;
    bool right = true; // the box is right of the pie
    QPolygonF leader;  // from the slice's edge to the box
};

// Where a pie, its caption and the labels of its slices go.
struct PieLayout
{
    QPointF center;
    qreal radius = 0;
    qreal reach = 0; // the slices' outer edge, moved-out slices included
    QPointF depth;   // the rim's or the shadow's offset
    QString captionText;
    QRectF caption;
    QList<SliceLabel> labels;
    QList<int> unlabelled; // drawn slices whose labels found no room

    // Whether a segment comes within margin of the pie as drawn: its slices
    // with their rim or shadow.
    bool crosses(const QLineF &segment, qreal margin = 0) const;
};

// Lays out pies in a cell each, side by side or in rows where that makes
// them larger, at one radius: the caption centred just above its pie, the
// labels in a column at either side of it, each joined to its slice by a
// leader that bends outside the pie. Labels too wide for their column break
// at a blank or are shortened; where a column has no room for every label,
// the labels of the smallest slices are left out (listed as unlabelled).
QList<PieLayout> layoutPies(const QList<PieInput> &pies, const QRectF &area, const PieStyle &style);

// Whether a segment meets a rectangle.
bool segmentMeetsRect(const QLineF &segment, const QRectF &rect);
// Distances from a point to a segment and between two segments.
qreal distanceToSegment(const QPointF &point, const QLineF &segment);
qreal distanceBetween(const QLineF &one, const QLineF &other);

} // namespace chart
