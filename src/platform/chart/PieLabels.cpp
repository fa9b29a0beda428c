#include "PieLabels.h"

#include <QFontMetricsF>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace chart {

namespace {

constexpr qreal Pad = 2;     // between a leader's end and its box, a caption and the leaders
constexpr qreal Spacing = 2; // between boxes stacked in a column
// Narrower label caps tried, against a pie's column width, before the pie
// gives up more of its size to its labels.
constexpr qreal CapShares[] = {0.3, 0.22, 0.15};
constexpr qreal GoodShare = 0.7;  // of the radius the pie would have alone
constexpr qreal WholeShare = 0.55; // the same, for labels shown whole in two lines
constexpr qreal FloorShare = 0.3; // the least a pie keeps for its labels' sake

QPointF direction(qreal degrees)
{
    const qreal radians = qDegreesToRadians(degrees);
    return {std::sin(radians), -std::cos(radians)};
}

qreal middleOf(const SliceSpan &slice) { return slice.start + slice.span / 2; }
bool drawn(const SliceSpan &slice) { return slice.span > 0 && slice.value > 0; }
bool onRight(const SliceSpan &slice) { return std::fmod(middleOf(slice), 360.0) < 180; }

bool polylinesCross(const QPolygonF &a, const QPolygonF &b)
{
    for (qsizetype i = 0; i + 1 < a.size(); ++i)
        for (qsizetype j = 0; j + 1 < b.size(); ++j)
            if (QLineF(a.at(i), a.at(i + 1)).intersects(QLineF(b.at(j), b.at(j + 1))) == QLineF::BoundedIntersection)
                return true;
    return false;
}

struct Measures
{
    explicit Measures(const PieStyle &style)
        : label(style.labelFont), caption(style.captionFont), line(label.height()), elbow(line * 0.9), run(line),
          minText(label.averageCharWidth() * 5)
    {
    }
    QFontMetricsF label;
    QFontMetricsF caption;
    qreal line;
    qreal elbow;   // the leader's part straight out of the slice
    qreal run;     // its part across to the column
    qreal minText; // a column narrower than this shows no labels
};

qreal widthOf(const QStringList &lines, const QFontMetricsF &metrics)
{
    qreal width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return std::ceil(width) + 1;
}

// The text in one line, or in two broken at a blank, shortened where even
// that is too wide.
QStringList fitted(const QString &text, qreal width, bool twoLines, const QFontMetricsF &metrics)
{
    if (metrics.horizontalAdvance(text) + 1 <= width)
        return {text};
    if (twoLines) {
        // The share or value alone on the second line reads best.
        const qsizetype last = text.lastIndexOf(QLatin1Char(' '));
        if (last > 0 && widthOf({text.left(last), text.mid(last + 1)}, metrics) <= width)
            return {text.left(last), text.mid(last + 1)};
        qsizetype best = -1;
        qreal bestWidth = std::numeric_limits<qreal>::max();
        for (qsizetype i = text.indexOf(QLatin1Char(' ')); i > 0; i = text.indexOf(QLatin1Char(' '), i + 1)) {
            const qreal w = widthOf({text.left(i), text.mid(i + 1)}, metrics);
            if (w < bestWidth) {
                bestWidth = w;
                best = i;
            }
        }
        if (best > 0 && bestWidth <= width)
            return {text.left(best), text.mid(best + 1)};
        // Shortened, the share or value stays whole on the second line.
        if (last > 0)
            return {metrics.elidedText(text.left(last), Qt::ElideRight, width - 1),
                    metrics.elidedText(text.mid(last + 1), Qt::ElideMiddle, width - 1)};
    }
    return {metrics.elidedText(text, Qt::ElideMiddle, width - 1)};
}

// A label cut so short that it no longer tells its slice is left out.
bool readable(const QStringList &lines, const QString &text)
{
    constexpr qsizetype FewestCharacters = 8;
    const QString shown = lines.join(QLatin1Char(' '));
    return shown == text || shown.size() - shown.count(QChar(0x2026)) - (lines.size() - 1) >= FewestCharacters;
}

struct Geometry
{
    qreal k;  // reach against the radius
    qreal dx; // the rim's or shadow's offset against the radius
    qreal dy;
    explicit Geometry(const PieStyle &style) : k(1 + style.explode), dx(std::max<qreal>(0, style.depth.x())), dy(std::max<qreal>(0, style.depth.y())) {}
};

qreal captionBlock(const PieInput &pie, const Measures &m) { return pie.caption.isEmpty() ? 0 : m.caption.height() + Pad; }

// The largest radius at which the pie, its caption and its labels (each at
// most cap wide) fit the column, and whether every label then reads and
// finds room in its column.
std::pair<qreal, bool> radiusFor(const PieInput &pie, const QRectF &column, const Geometry &g, const Measures &m, qreal cap)
{
    qreal widths[2] = {0, 0};
    qreal heights[2] = {-Spacing, -Spacing};
    bool reads = true;
    for (const SliceSpan &slice : pie.slices)
        if (drawn(slice) && !slice.text.isEmpty()) {
            const QStringList lines = fitted(slice.text, cap, true, m.label);
            reads = reads && readable(lines, slice.text);
            const int side = onRight(slice) ? 1 : 0;
            widths[side] = std::max(widths[side], widthOf(lines, m.label));
            heights[side] += lines.size() * m.line + Spacing;
        }
    reads = reads && std::max(heights[0], heights[1]) <= column.height();
    qreal sides = 0;
    for (qreal w : widths)
        sides += w > 0 ? w + m.elbow + m.run + Pad : 0;
    const qreal byHeight = (column.height() - captionBlock(pie, m) - 2 * m.elbow) / (2 * g.k + g.dy);
    const qreal byWidth = (column.width() - sides) / (2 * g.k + g.dx);
    return {std::min(byHeight, byWidth), reads};
}

struct Fit
{
    qreal radius;
    qreal cap;
    bool reads = false; // every label whole or still readable, with room in its column
};

// The narrowest cap at which every label shows whole, in two lines at most.
qreal wholeInTwoLines(const PieInput &pie, const Measures &m)
{
    qreal cap = 0;
    for (const SliceSpan &slice : pie.slices) {
        if (!drawn(slice) || slice.text.isEmpty())
            continue;
        qreal narrowest = widthOf({slice.text}, m.label);
        for (qsizetype i = slice.text.indexOf(QLatin1Char(' ')); i > 0; i = slice.text.indexOf(QLatin1Char(' '), i + 1))
            narrowest = std::min(narrowest, widthOf({slice.text.left(i), slice.text.mid(i + 1)}, m.label));
        cap = std::max(cap, narrowest);
    }
    return cap;
}

// The pie's radius and its labels' cap: labels in one line while the pie
// keeps most of its size, else broken in two, else shortened; the pie
// keeps some size whatever they need.
Fit fitOf(const PieInput &pie, const QRectF &column, const Geometry &g, const Measures &m)
{
    const qreal alone = (column.height() - captionBlock(pie, m) - 2 * m.elbow) / (2 * g.k + g.dy);
    const qreal widest = std::min(alone, column.width() / (2 * g.k + g.dx));
    struct Candidate
    {
        qreal cap;
        qreal enough; // of the widest radius
    };
    QList<Candidate> candidates{{column.width(), GoodShare}, {wholeInTwoLines(pie, m), WholeShare}};
    for (qreal share : CapShares)
        candidates.append({std::max(m.minText, share * column.width()), GoodShare});
    // A cap that makes some label unreadable is the last resort.
    Fit best{0, column.width()};
    for (const Candidate &candidate : candidates) {
        const auto [radius, reads] = radiusFor(pie, column, g, m, candidate.cap);
        if ((reads && !best.reads) || (reads == best.reads && radius > best.radius))
            best = {radius, candidate.cap, reads};
        if (reads && radius >= candidate.enough * widest)
            break;
    }
    best.radius = std::clamp(best.radius, FloorShare * widest, std::max<qreal>(widest, 1));
    // Where not even one column of labels would fit, the slices are named in
    // the legend and the pie takes the room.
    qreal shortest = m.minText;
    for (const SliceSpan &slice : pie.slices)
        if (drawn(slice) && !slice.text.isEmpty())
            shortest = std::min(shortest, widthOf({slice.text}, m.label));
    if (column.width() - (2 * g.k + g.dx) * best.radius < m.elbow + m.run + Pad + shortest)
        best.radius = widest;
    best.radius = std::max<qreal>(best.radius, 1);
    return best;
}

struct Pending
{
    int slice;
    qreal ideal; // the centre's height, level with the leader's elbow
    QStringList lines;
    qreal value;
    qreal top = 0;
    qreal height(const Measures &m) const { return lines.size() * m.line; }
};

void dropUnreadable(QList<Pending> &column, const PieInput &pie, QList<int> &left)
{
    for (qsizetype i = column.size() - 1; i >= 0; --i)
        if (!readable(column.at(i).lines, pie.slices.at(column.at(i).slice).text)) {
            left << column.at(i).slice;
            column.removeAt(i);
        }
}

// Stacks a column's boxes as near their elbows as room allows, leaving out
// the smallest slices' labels when they do not all fit.
void stack(QList<Pending> &column, const QRectF &area, const PieInput &pie, qreal width, const Measures &m, QList<int> &left)
{
    std::sort(column.begin(), column.end(), [](const Pending &a, const Pending &b) { return a.ideal < b.ideal; });
    auto total = [&] {
        qreal sum = 0;
        for (const Pending &p : column)
            sum += p.height(m) + Spacing;
        return sum - Spacing;
    };
    // One line each where that still reads.
    for (auto p = column.begin(); p != column.end() && total() > area.height(); ++p) {
        const QStringList line = fitted(pie.slices.at(p->slice).text, width, false, m.label);
        if (readable(line, pie.slices.at(p->slice).text))
            p->lines = line;
    }
    while (!column.isEmpty() && total() > area.height()) {
        const auto smallest = std::min_element(column.begin(), column.end(), [](const Pending &a, const Pending &b) { return a.value < b.value; });
        left << smallest->slice;
        column.erase(smallest);
    }
    // Labels that would overlap move as one block, centred on their
    // elbows, and kept inside the area.
    struct Block
    {
        qsizetype first;
        qsizetype last;
        qreal top;
        qreal height;
        qreal idealSum; // of the block's tops as each label would have it
    };
    QList<Block> blocks;
    for (qsizetype i = 0; i < column.size(); ++i) {
        const qreal h = column.at(i).height(m);
        Block block{i, i, 0, h, column.at(i).ideal - h / 2};
        for (;;) {
            const qsizetype count = block.last - block.first + 1;
            block.top = std::clamp(block.idealSum / count, area.top(), area.bottom() - block.height);
            if (blocks.isEmpty() || blocks.last().top + blocks.last().height + Spacing <= block.top)
                break;
            const Block previous = blocks.takeLast();
            // Each of this block's labels would put the merged top higher by
            // the height above it.
            const qreal above = previous.height + Spacing;
            block = {previous.first, block.last, 0, above + block.height, previous.idealSum + block.idealSum - above * count};
        }
        blocks << block;
    }
    for (const Block &block : blocks) {
        qreal top = block.top;
        for (qsizetype i = block.first; i <= block.last; ++i) {
            column[i].top = top;
            top += column.at(i).height(m) + Spacing;
        }
    }
}

PieLayout place(const PieInput &pie, const QRectF &column, const Geometry &g, const Measures &m, qreal radius, qreal cap)
{
    PieLayout layout;
    layout.radius = radius;
    layout.reach = g.k * radius;
    layout.depth = QPointF(g.dx * radius, g.dy * radius);
    const qreal reach = layout.reach;

    // The columns' widths: what the labels need, shared out when the room
    // is short.
    QList<Pending> sides[2];
    for (int i = 0; i < pie.slices.size(); ++i) {
        const SliceSpan &slice = pie.slices.at(i);
        if (drawn(slice) && slice.text.isEmpty())
            layout.unlabelled << i;
        else if (drawn(slice))
            sides[onRight(slice) ? 1 : 0].append({i, 0, fitted(slice.text, cap, true, m.label), slice.value});
    }
    const qreal outside = m.elbow + m.run + Pad;
    qreal need[2];
    for (int s = 0; s < 2; ++s) {
        qreal widest = 0;
        for (const Pending &p : sides[s])
            widest = std::max(widest, widthOf(p.lines, m.label));
        need[s] = widest > 0 ? widest + outside : 0;
    }
    const qreal inner = 2 * reach + layout.depth.x();
    const qreal room = std::max<qreal>(0, column.width() - inner);
    qreal given[2] = {need[0], need[1]};
    if (need[0] + need[1] > room) {
        const qreal half = room / 2;
        given[0] = need[0] <= half ? need[0] : need[1] <= half ? room - need[1] : half;
        given[1] = room - given[0];
    }
    qreal textWidth[2];
    for (int s = 0; s < 2; ++s) {
        textWidth[s] = std::min(cap, given[s] - outside);
        if (sides[s].isEmpty())
            given[s] = 0;
        else if (textWidth[s] < std::min(m.minText, need[s] - outside)) {
            for (const Pending &p : sides[s])
                layout.unlabelled << p.slice;
            sides[s].clear();
            given[s] = 0;
        } else if (given[s] < need[s]) {
            for (Pending &p : sides[s])
                p.lines = fitted(pie.slices.at(p.slice).text, textWidth[s], true, m.label);
        }
        dropUnreadable(sides[s], pie, layout.unlabelled);
    }

    // The pie with its caption above and its rim below, centred in the
    // column with the labels beside it.
    const qreal block = captionBlock(pie, m);
    const qreal height = block + 2 * m.elbow + 2 * reach + layout.depth.y();
    const qreal top = column.top() + std::max<qreal>(0, (column.height() - height) / 2);
    const qreal width = given[0] + inner + given[1];
    const qreal left = std::max(column.left(), column.center().x() - width / 2);
    layout.center = QPointF(left + given[0] + reach, top + block + m.elbow + reach);
    const QPointF c = layout.center;
    // A caption wider than the pie reaches over the label columns, whose
    // labels then start below it.
    QRectF labelArea = column;
    if (!pie.caption.isEmpty()) {
        const qreal half = std::min(c.x() - column.left(), column.right() - c.x());
        const qreal captionWidth = std::min(m.caption.horizontalAdvance(pie.caption) + 1, 2 * half);
        layout.captionText = m.caption.elidedText(pie.caption, Qt::ElideRight, captionWidth - 1);
        layout.caption = QRectF(c.x() - captionWidth / 2, top, captionWidth, m.caption.height());
        if (captionWidth > 2 * (reach + m.elbow))
            labelArea.setTop(layout.caption.bottom() + Pad);
    }

    // The labels stacked in their columns and joined to their slices.
    const QPointF offset = layout.depth;
    auto elbowOf = [&](const SliceSpan &slice) {
        const QPointF dir = direction(middleOf(slice));
        // Out from the nearer end of the rim or the shadow, so the elbow is
        // clear of both.
        const QPointF from = QPointF::dotProduct(dir, offset) > 0 ? c + offset : c;
        return from + (reach + m.elbow) * dir;
    };
    for (int s = 0; s < 2; ++s) {
        const bool right = s == 1;
        for (Pending &p : sides[s])
            p.ideal = elbowOf(pie.slices.at(p.slice)).y();
        stack(sides[s], labelArea, pie, textWidth[s], m, layout.unlabelled);
        const qreal edge = right ? c.x() + reach + offset.x() + m.elbow + m.run : c.x() - reach - m.elbow - m.run;
        // Level from each elbow to a bend by the column and on from there,
        // which keeps leaders apart as the labels keep the slices' order;
        // straight on from the elbow where that crosses no other leader.
        const qreal bendX = right ? edge - m.run : edge + m.run;
        QList<SliceLabel> straight, bent;
        for (const Pending &p : sides[s]) {
            const SliceSpan &slice = pie.slices.at(p.slice);
            const qreal w = widthOf(p.lines, m.label);
            SliceLabel label{p.slice, p.lines, QRectF(right ? edge + Pad : edge - Pad - w, p.top, w, p.height(m)), right, {}};
            const QPointF start = c + reach * direction(middleOf(slice));
            const QPointF elbow = elbowOf(slice);
            const QPointF end(edge, label.box.center().y());
            label.leader = QPolygonF{start, elbow, end};
            straight << label;
            if (std::abs(end.y() - elbow.y()) > 0.5)
                label.leader = QPolygonF{start, elbow, QPointF(bendX, elbow.y()), end};
            bent << label;
        }
        auto clear = [&](const SliceLabel &label) {
            for (qsizetype k = 1; k + 1 < label.leader.size(); ++k) {
                const QLineF line(label.leader.at(k), label.leader.at(k + 1));
                if (layout.crosses(line) || segmentMeetsRect(line, layout.caption))
                    return false;
            }
            return true;
        };
        QList<SliceLabel> chosen;
        for (const SliceLabel &label : bent) {
            if (clear(label))
                chosen << label;
            else
                layout.unlabelled << label.slice;
        }
        // Each straightened leader may free others, so again until none changes.
        for (bool changed = true; changed;) {
            changed = false;
            for (SliceLabel &label : chosen) {
                const auto same = std::find_if(straight.begin(), straight.end(), [&](const SliceLabel &l) { return l.slice == label.slice; });
                if (same->leader == label.leader || !clear(*same))
                    continue;
                const bool crossing = std::any_of(chosen.begin(), chosen.end(), [&](const SliceLabel &other) {
                    return other.slice != label.slice && polylinesCross(same->leader, other.leader);
                });
                if (!crossing) {
                    label.leader = same->leader;
                    changed = true;
                }
            }
        }
        layout.labels << chosen;
    }
    std::sort(layout.unlabelled.begin(), layout.unlabelled.end());
    return layout;
}

} // namespace

qreal distanceToSegment(const QPointF &point, const QLineF &segment)
{
    const QPointF ab = segment.p2() - segment.p1();
    const qreal length = QPointF::dotProduct(ab, ab);
    const qreal t = length > 0 ? std::clamp(QPointF::dotProduct(point - segment.p1(), ab) / length, 0.0, 1.0) : 0.0;
    const QPointF d = point - (segment.p1() + t * ab);
    return std::hypot(d.x(), d.y());
}

qreal distanceBetween(const QLineF &one, const QLineF &other)
{
    if (one.intersects(other) == QLineF::BoundedIntersection)
        return 0;
    return std::min({distanceToSegment(one.p1(), other), distanceToSegment(one.p2(), other), distanceToSegment(other.p1(), one),
                     distanceToSegment(other.p2(), one)});
}

bool PieLayout::crosses(const QLineF &segment, qreal margin) const
{
    return distanceBetween(segment, QLineF(center, center + depth)) < reach + margin;
}

bool segmentMeetsRect(const QLineF &segment, const QRectF &rect)
{
    if (rect.isEmpty())
        return false;
    if (rect.contains(segment.p1()) || rect.contains(segment.p2()))
        return true;
    const QLineF edges[] = {{rect.topLeft(), rect.topRight()},
                            {rect.topRight(), rect.bottomRight()},
                            {rect.bottomRight(), rect.bottomLeft()},
                            {rect.bottomLeft(), rect.topLeft()}};
    return std::any_of(std::begin(edges), std::end(edges),
                       [&](const QLineF &edge) { return segment.intersects(edge) == QLineF::BoundedIntersection; });
}

QList<PieLayout> layoutPies(const QList<PieInput> &pies, const QRectF &area, const PieStyle &style)
{
    QList<PieLayout> layouts;
    if (pies.isEmpty() || area.isEmpty())
        return layouts;
    const Measures m(style);
    const Geometry g(style);
    const int count = int(pies.size());
    // The pies' cells in rows of a grid, the last row centred. Cells keep a
    // line's width apart, so labels of neighbouring pies do not run together.
    auto cellsOf = [&](int rows) {
        const int columns = (count + rows - 1) / rows;
        const qreal width = area.width() / columns;
        const qreal height = area.height() / rows;
        const qreal gap = std::min(m.line, width / 4);
        QList<QRectF> cells;
        for (int i = 0; i < count; ++i) {
            const int row = i / columns;
            const int inRow = std::min(columns, count - row * columns);
            const qreal left = area.left() + (columns - inRow) * width / 2 + (i % columns) * width;
            cells << QRectF(left + gap / 2, area.top() + row * height, width - gap, height);
        }
        return cells;
    };
    // One radius for all, so the pies compare, on as many rows as give the
    // largest: side by side on a wide chart, one above the other on an
    // upright page.
    auto laidOut = [&](const QList<PieInput> &inputs) {
        qreal radius = 0;
        bool reads = false;
        QList<QRectF> cells;
        QList<qreal> caps;
        for (int rows = 1; rows <= count; ++rows) {
            const QList<QRectF> tried = cellsOf(rows);
            qreal smallest = std::numeric_limits<qreal>::max();
            bool allRead = true;
            QList<qreal> triedCaps;
            for (int i = 0; i < count; ++i) {
                const Fit fit = fitOf(inputs.at(i), tried.at(i), g, m);
                smallest = std::min(smallest, fit.radius);
                allRead = allRead && fit.reads;
                triedCaps << fit.cap;
            }
            // Rows that lose labels lose to rows that keep them; another
            // row must be worth it.
            if (cells.isEmpty() || (allRead && !reads) || (allRead == reads && smallest > radius * 1.1)) {
                radius = smallest;
                reads = allRead;
                cells = tried;
                caps = triedCaps;
            }
        }
        QList<PieLayout> result;
        for (int i = 0; i < count; ++i)
            result << place(inputs.at(i), cells.at(i), g, m, radius, caps.at(i));
        return result;
    };
    layouts = laidOut(pies);
    // Labels left out leave their room to the pies.
    QList<PieInput> kept = pies;
    bool leftOut = false;
    for (qsizetype i = 0; i < pies.size(); ++i)
        for (int slice : layouts.at(i).unlabelled) {
            kept[i].slices[slice].text.clear();
            leftOut = true;
        }
    if (leftOut) {
        const QList<PieLayout> again = laidOut(kept);
        if (again.first().radius > layouts.first().radius)
            layouts = again;
    }
    return layouts;
}

} // namespace chart
