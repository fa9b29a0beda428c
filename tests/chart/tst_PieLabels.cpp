/*
 * Lays out pie charts on a ChartCanvas and measures the result by geometry instead of comparing
 * pictures. A test row gives values, a size and settings; modelOf turns them into a ChartModel,
 * checkLayout puts a canvas into a scene, sizes it and builds it, and checkCanvas reads pies() and
 * pieLayouts() back side by side. Each pie is reduced to a Footprint, a segment thickened by a
 * reach, so that labels, captions and leaders can be tested against it by distance. The flag
 * everyLabelWhole travels down to checkCanvas and decides whether shortened or missing labels are
 * tolerated.
 */
#include "TestRegistry.h"
#include "chart/ChartCanvas.h"
#include "chart/ChartPicture.h"
#include "chart/PieLegendItem.h"

#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QPainter>
#include <QPdfWriter>
#include <QPieSeries>
#include <QPieSlice>
#include <QTest>
#include <QtMath>

#include <cmath>

using namespace chart;

namespace {

struct Pies
{
    QList<QList<int>> values; // a pie each, a value per point
    int nameLength = 0;       // point names padded to that many characters
};

// The first pie sets the number of points for the whole model, so the other lists need at least as
// many values. An empty list of pies gives a model with no subsets and no points.
ChartModel modelOf(const Pies &pies, bool legend, bool explode, int shadows)
{
    ChartModel model;
    model.kind = ChartKind::Pie;
    model.settings.mainTitle = QStringLiteral("Where the money goes");
    model.settings.dataShadows = shadows;
    model.settings.groupingPercent = 0;
    model.pie.showLegend = legend;
    model.pie.autoExplode = explode;
    const QStringList pieNames{QStringLiteral("Suggested Budget"), QStringLiteral("Actual Budget"), QStringLiteral("Actual Expenses")};
    const int points = pies.values.isEmpty() ? 0 : int(pies.values.first().size());
    model.data.setSubsets(int(pies.values.size()));
    model.data.setPoints(points);
    for (int s = 0; s < pies.values.size(); ++s) {
        // Only three names are listed. A further pie falls back to its index, so the fourth would
        // be "Pie 3".
        model.data.setSubsetLabel(s, pieNames.value(s, QStringLiteral("Pie %1").arg(s)));
        for (int p = 0; p < points; ++p)
            model.data.setValue(s, p, Currency::fromUnits(pies.values.at(s).at(p)));
    }
    for (int p = 0; p < points; ++p) {
        QString name = QStringLiteral("Category %1").arg(p + 1);
        // Padding goes on in whole steps of nine characters and may overshoot. "Category 1" has
        // 10, so a nameLength of 60 ends at 64 after six rounds; the default 0 leaves the name
        // alone.
        while (name.size() < pies.nameLength)
            name += QStringLiteral(" and more");
        model.data.setPointLabel(p, name);
    }
    return model;
}

QList<int> repeated(int value, int count) { return QList<int>(count, value); }

QList<int> budget()
{
    // Nineteen values adding up to 26645, mixed on purpose in size: 9000 takes about 122 degrees
    // of the pie, 30 only about 0.4, so wide slices and slivers have to be labelled together.
    return {9000, 2500, 3000, 40, 1200, 800, 650, 300, 150, 4200, 75, 500, 2300, 90, 60, 1100, 400, 250, 30};
}

// Distance between a segment and a filled rectangle. An end inside counts as 0 at once, as the
// edges alone would report a positive distance for a segment lying wholly inside. A segment
// passing right through has no end inside and is left to the edges it cuts.
qreal segmentToRect(const QLineF &s, const QRectF &r)
{
    if (r.contains(s.p1()) || r.contains(s.p2()))
        return 0;
    qreal d = std::numeric_limits<qreal>::max();
    for (const QLineF &edge : {QLineF(r.topLeft(), r.topRight()), QLineF(r.topRight(), r.bottomRight()),
                               QLineF(r.bottomRight(), r.bottomLeft()), QLineF(r.bottomLeft(), r.topLeft())})
        d = std::min(d, distanceBetween(s, edge));
    return d;
}

// The pie as Qt Charts draws it: every slice's disc, moved out when
// exploded, with the rim below or the shadow at the lower right.
struct Footprint
{
    QLineF spine; // from the top face's centre to the rim's or shadow's
    // Half the thickness around the spine: the pie's radius plus the distance its slices are moved
    // out.
    qreal reach;

    // Taking the reach off turns a distance from the spine into one from the outline. With a reach
    // of 110, a box 115 from the spine is 5 clear of the pie, and a result below zero means
    // overlap.
    qreal distanceTo(const QRectF &rect) const { return segmentToRect(spine, rect) - reach; }
    qreal distanceTo(const QLineF &segment) const { return distanceBetween(segment, spine) - reach; }
};

// The explode distance is read from the first slice and taken to hold for the whole pie. A radius
// of 100 with a factor of 0.1 gives a reach of 110, the farthest a moved slice's edge can get from
// the pie's centre.
Footprint footprintOf(const ChartCanvas &canvas, const ChartCanvas::Pie &pie)
{
    // value(0) yields a null pointer for a series without slices, which the test of first below
    // turns into a plain, unexploded radius.
    const QPieSlice *first = pie.series->slices().value(0);
    const qreal reach = pie.radius * (1 + (first && first->isExploded() ? first->explodeDistanceFactor() : 0));
    // Stays at zero when the chart has neither rim nor shadow. The spine then shrinks to a point
    // and the footprint is a simple disc.
    QPointF depth;
    if (canvas.model().settings.dataShadows == DataShadows::ThreeD)
        depth = QPointF(0, PieRimShare * pie.radius);
    else if (canvas.model().settings.dataShadows == DataShadows::Shadows)
        depth = QPointF(PieShadowShare, PieShadowShare) * pie.radius;
    return {QLineF(pie.center, pie.center + depth), reach};
}

// Centre of the circle the slice's arc belongs to. An exploded slice is moved along its middle
// angle, and with y growing downwards that direction is (sin, -cos): a slice centred on 90
// degrees, with radius 100 and factor 0.1, has its centre 10 to the right of the pie's.
QPointF sliceCenterOf(const QPieSlice *slice, const ChartCanvas::Pie &pie)
{
    if (!slice->isExploded())
        return pie.center;
    const qreal middle = qDegreesToRadians(slice->startAngle() + slice->angleSpan() / 2);
    return pie.center + slice->explodeDistanceFactor() * pie.radius * QPointF(std::sin(middle), -std::cos(middle));
}

// Clockwise from twelve o'clock, as Qt Charts measures a slice.
qreal angleOf(const QPointF &v)
{
    // atan2 answers between -180 and 180, while slices are measured from 0 to 360. A point
    // straight to the left comes out as -90 and becomes 270.
    const qreal degrees = qRadiansToDegrees(std::atan2(v.x(), -v.y()));
    return degrees < 0 ? degrees + 360 : degrees;
}

// The mark checkCanvas accepts as proof that a text was shortened on purpose and not merely wrong.
constexpr QChar Ellipsis(0x2026);

} // namespace

// Slice labels and captions of pies, as laid out on the canvas every window,
// page and report draws through, checked against where Qt Charts draws the
// pies: no label overlaps another label, a caption or a pie, each leader
// runs from its slice's edge to its label outside the pie, every slice is
// named, and each caption sits just above its pie.
class PieLabelsTest : public QObject
{
    Q_OBJECT

private slots:
    // Values are streamed in the order and with the types of the columns below, so a new column
    // needs a value in each row.
    void labelsNeverOverlapAndReachTheirSlices_data()
    {
        QTest::addColumn<Pies>("pies");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<bool>("legend");
        QTest::addColumn<bool>("explode");
        QTest::addColumn<int>("shadows");
        QTest::addColumn<bool>("everyLabelWhole"); // room enough for every label, unshortened

        const Pies threeBudgets{{budget(), budget(), budget()}};
        QTest::newRow("budget page, three pies, legend, 3D") << threeBudgets << QSizeF(1000, 560) << true << false << int(DataShadows::ThreeD) << true;
        // The 0 in the third pie is a slice with nothing to draw. The last loop of checkCanvas
        // skips it, so it may go unlabelled although this row demands whole labels.
        QTest::newRow("budget printed on an upright page") << Pies{{{9000, 2500, 3000, 40}, {8500, 2400, 3200, 30}, {8800, 0, 3100, 20}}}
                                                         << QSizeF(794, 1123) << true << false << int(DataShadows::Shadows) << true;
        QTest::newRow("report, one pie named, exploded, shadows") << Pies{{budget()}} << QSizeF(606, 546) << false << true << int(DataShadows::Shadows) << true;
        // One slice of 900 among 29 of 1 leaves each small one less than 0.4 degrees, and the 29
        // together about 11, so their labels compete for the same stretch of rim.
        QList<int> manySmall = repeated(1, 30);
        manySmall[7] = 900;
        QTest::newRow("many small slices") << Pies{{manySmall}} << QSizeF(640, 480) << false << true << int(DataShadows::Shadows) << false;
        // Each 5 out of 100000 spans 0.018 degrees, close to the 0.01 that checkCanvas allows when
        // it compares a leader's angle with its slice.
        QTest::newRow("one huge slice") << Pies{{{99980, 5, 5, 5, 5}}} << QSizeF(640, 480) << false << false << int(DataShadows::ThreeD) << true;
        // Values climb from 100 to 1543, so the narrowest slice still spans about one degree and
        // the crowding comes from the number of labels.
        QList<int> forty;
        for (int i = 0; i < 40; ++i)
            forty << 100 + 37 * i;
        QTest::newRow("40 slices") << Pies{{forty}} << QSizeF(800, 600) << false << false << int(DataShadows::ThreeD) << false;
        QTest::newRow("40 slices, three pies, legend") << Pies{{forty, forty, forty}} << QSizeF(1000, 560) << true << true << int(DataShadows::None) << false;
        QTest::newRow("long category names") << Pies{{budget().mid(0, 8)}, 60} << QSizeF(600, 400) << false << false << int(DataShadows::ThreeD) << false;
        QTest::newRow("small chart, three pies") << threeBudgets << QSizeF(320, 220) << true << false << int(DataShadows::ThreeD) << false;
        QTest::newRow("small chart, one pie named") << Pies{{budget().mid(0, 8)}} << QSizeF(280, 200) << false << true << int(DataShadows::Shadows) << false;
    }
    void labelsNeverOverlapAndReachTheirSlices()
    {
        QFETCH(Pies, pies);
        QFETCH(QSizeF, size);
        QFETCH(bool, legend);
        QFETCH(bool, explode);
        QFETCH(int, shadows);
        QFETCH(bool, everyLabelWhole);
        checkLayout(modelOf(pies, legend, explode, shadows), size, everyLabelWhole);
    }

    // A chart printed is laid out at the page rectangle's physical size: the
    // report's chart on a page of a 1200 dpi printer.
    void labelsKeepApartOnAPrintedPage()
    {
        // Only the writer's resolution matters to the layout, so the PDF itself is thrown away.
        QPdfWriter writer(QStringLiteral("/dev/null"));
        writer.setResolution(1200);
        QPainter painter(&writer);
        // 9090 / 1440 is 6.3125 inches, or 7575 dots at 1200 dpi. The 606 expected below is the
        // same width at 96 to the inch, which is also the width of the report row above.
        const QRectF inches(0, 0, 9090.0 / 1440 * 1200, 8190.0 / 1440 * 1200);
        const QSizeF laidOut = layoutSizeFor(painter, inches);
        QVERIFY2(std::abs(laidOut.width() - 606) < 1, qPrintable(QString::number(laidOut.width())));
        checkLayout(modelOf(Pies{{budget()}}, false, true, DataShadows::Shadows), laidOut, true);
        painter.end();
    }

    // A window made smaller than its labels need turns the legend on.
    void aChartMadeSmallNamesItsSlicesInTheLegend()
    {
        // The scene owns the canvas once it is added and deletes it at the end of the test, so the
        // bare new needs no delete.
        QGraphicsScene scene;
        auto *canvas = new ChartCanvas;
        scene.addItem(canvas);
        canvas->resize(QSizeF(700, 500));
        canvas->build(modelOf(Pies{{budget()}}, false, false, DataShadows::ThreeD));
        QVERIFY(!canvas->showsPieLegend());
        QVERIFY(canvas->pieLayouts().first().unlabelled.isEmpty());
        checkCanvas(*canvas, true);

        canvas->resize(QSizeF(300, 200));
        // The legend may come on after resize has returned, so these two checks keep the event
        // loop running and try again until they hold or time out. Testing once could look at the
        // layout before it has settled.
        QTRY_VERIFY(canvas->showsPieLegend());
        QTRY_VERIFY(canvas->plotArea().right() + PieLegendItem::widthFor(*canvas, 200) <= 300 + 0.5);
        checkCanvas(*canvas, false);
    }

private:
    void checkLayout(const ChartModel &model, const QSizeF &size, bool everyLabelWhole)
    {
        QGraphicsScene scene;
        auto *canvas = new ChartCanvas;
        scene.addItem(canvas);
        canvas->resize(size);
        canvas->build(model);
        checkCanvas(*canvas, everyLabelWhole);
    }

    // A failed check returns from this helper, not from the test that called it, so statements
    // after the call still run.
    void checkCanvas(ChartCanvas &chart, bool everyLabelWhole)
    {
        ChartCanvas *canvas = &chart;

        const QList<ChartCanvas::Pie> pies = canvas->pies();
        const QList<PieLayout> &layouts = canvas->pieLayouts();
        // Comes before the loops because they use one index for both lists.
        QCOMPARE(layouts.size(), pies.size());
        const QRectF plot = canvas->plotArea();
        // A legend shown has its room at the right.
        if (canvas->showsPieLegend())
            QVERIFY(plot.right() + PieLegendItem::widthFor(*canvas, canvas->size().height()) <= canvas->size().width() + 0.5);
        // Height of one line of label text, the yardstick for how far a caption may stand from its
        // pie.
        const qreal line = QFontMetricsF(canvas->labelFont()).height();

        // Boxes, captions and footprints of the whole chart are gathered before anything is
        // tested, since a label must also keep clear of the neighbouring pies and their labels.
        QList<QRectF> boxes;
        QList<QRectF> captions;
        QList<Footprint> footprints;
        for (qsizetype i = 0; i < pies.size(); ++i) {
            for (const SliceLabel &label : layouts.at(i).labels)
                boxes << label.box;
            captions << layouts.at(i).caption;
            footprints << footprintOf(*canvas, pies.at(i));
        }
        for (qsizetype a = 0; a < boxes.size(); ++a) {
            // Half a unit of slack on each side absorbs rounding at the border of the plot.
            QVERIFY2(plot.adjusted(-0.5, -0.5, 0.5, 0.5).contains(boxes.at(a)), "a label leaves the plot");
            for (qsizetype b = a + 1; b < boxes.size(); ++b)
                QVERIFY2(!boxes.at(a).intersects(boxes.at(b)), "two labels overlap");
            for (const QRectF &caption : captions)
                QVERIFY2(!boxes.at(a).intersects(caption), "a label overlaps a caption");
            for (const Footprint &pie : footprints)
                QVERIFY2(pie.distanceTo(boxes.at(a)) > 0, "a label lies on a pie");
        }

        for (qsizetype i = 0; i < pies.size(); ++i) {
            const ChartCanvas::Pie &pie = pies.at(i);
            const PieLayout &layout = layouts.at(i);
            const Footprint &footprint = footprints.at(i);
            // Pies keep their size for their labels' sake, and all have one.
            QVERIFY2(pie.radius >= 0.1 * std::min(plot.width() / pies.size(), plot.height()), qPrintable(QString::number(pie.radius)));
            // The first pie is the measure for the others. QCOMPARE on qreal forgives a tiny
            // relative rounding error.
            QCOMPARE(pie.radius, pies.first().radius);

            // The caption, just above its pie and centred on it.
            QVERIFY(plot.adjusted(-0.5, -0.5, 0.5, 0.5).contains(layout.caption));
            QVERIFY(footprint.distanceTo(layout.caption) > 0);
            QVERIFY2(std::abs(layout.caption.center().x() - pie.center.x()) < 1, "the caption is beside another place");
            // y grows downwards, so the top of the pie is its centre less the reach. With a centre
            // at 300, a reach of 110 and a caption ending at 180, the gap is 10.
            const qreal above = pie.center.y() - footprint.reach - layout.caption.bottom();
            QVERIFY2(above > 0 && above < 2 * line, qPrintable(QString::number(above)));
            QVERIFY(layout.captionText == pie.series->name() || (!everyLabelWhole && layout.captionText.contains(Ellipsis)));

            const QList<QPieSlice *> slices = pie.series->slices();
            QList<int> labelled;
            for (const SliceLabel &label : layout.labels) {
                const QPieSlice *slice = slices.at(label.slice);
                labelled << label.slice;
                // Qt Charts must not draw its own label as well, or the slice would be named
                // twice.
                QVERIFY(!slice->isLabelVisible());
                // A label may be wrapped over several lines. Joined with single spaces they have
                // to give back the slice's full text.
                const QString shown = label.lines.join(QLatin1Char(' '));
                if (everyLabelWhole)
                    QCOMPARE(shown, slice->label());
                else
                    QVERIFY2(shown == slice->label() || shown.contains(Ellipsis), qPrintable(shown));

                // From the slice's own edge...
                QVERIFY(label.leader.size() >= 3);
                // Measured from the slice's own, possibly moved, centre. From the pie's centre an
                // exploded slice's edge would lie farther out than the radius.
                const QPointF start = label.leader.first() - sliceCenterOf(slice, pie);
                QVERIFY2(std::abs(std::hypot(start.x(), start.y()) - pie.radius) < 0.5, "the leader starts off the slice's edge");
                const qreal angle = angleOf(start);
                QVERIFY2(angle >= slice->startAngle() - 0.01 && angle <= slice->startAngle() + slice->angleSpan() + 0.01,
                         qPrintable(QStringLiteral("%1 outside %2+%3").arg(angle).arg(slice->startAngle()).arg(slice->angleSpan())));
                // ... out of the pie, and then clear of every pie, caption
                // and other label...
                for (qsizetype k = 1; k + 1 < label.leader.size(); ++k) {
                    // k starts at 1, so the first piece, which runs from the slice's edge out of
                    // the pie, is exempt. A leader of three points has just its second piece
                    // tested here.
                    const QLineF segment(label.leader.at(k), label.leader.at(k + 1));
                    for (const Footprint &other : footprints)
                        QVERIFY2(other.distanceTo(segment) > -0.01, "a leader crosses a pie");
                    for (const QRectF &caption : captions)
                        QVERIFY2(segmentToRect(segment, caption) > 0, "a leader crosses a caption");
                    // The leader's own box is recognised by its value. That is enough, as two
                    // labels with equal boxes would already have failed the overlap check.
                    for (const QRectF &box : boxes)
                        if (box != label.box)
                            QVERIFY2(segmentToRect(segment, box) > 0, "a leader crosses another label");
                }
                // A line of zero length stands for a point. The loop above lets a leader touch a
                // pie within 0.01, while the bend itself has to be truly outside its own pie.
                QVERIFY2(footprint.distanceTo(QLineF(label.leader.at(1), label.leader.at(1))) > 0, "the leader bends on the pie");
                // ... to its label.
                const QPointF end = label.leader.last();
                QVERIFY2(segmentToRect(QLineF(end, end), label.box) <= 3, "the leader stops short of its label");
            }

            // No two leaders cross.
            for (qsizetype a = 0; a < layout.labels.size(); ++a)
                for (qsizetype b = a + 1; b < layout.labels.size(); ++b)
                    for (qsizetype k = 0; k + 1 < layout.labels.at(a).leader.size(); ++k)
                        for (qsizetype l = 0; l + 1 < layout.labels.at(b).leader.size(); ++l) {
                            // These pairs include each leader's first piece, unlike the checks
                            // above, but only leaders of the same pie are compared.
                            const QLineF one(layout.labels.at(a).leader.at(k), layout.labels.at(a).leader.at(k + 1));
                            const QLineF other(layout.labels.at(b).leader.at(l), layout.labels.at(b).leader.at(l + 1));
                            // Only a bounded intersection lies on both pieces. An unbounded one
                            // means that their extensions would meet, which is no crossing.
                            QVERIFY2(one.intersects(other) != QLineF::BoundedIntersection, "two leaders cross");
                        }

            // Every slice drawn is named: by its label, or in the legend.
            for (qsizetype s = 0; s < slices.size(); ++s) {
                if (slices.at(s)->value() <= 0 || labelled.contains(int(s)))
                    continue;
                // In a row with room for all labels, a slice without one fails here already. In
                // the tight rows the legend has to name it.
                QVERIFY2(!everyLabelWhole, qPrintable(QStringLiteral("slice %1 has no label").arg(s)));
                QVERIFY2(canvas->showsPieLegend(), qPrintable(QStringLiteral("slice %1 is named nowhere").arg(s)));
            }
        }
    }
};

// Q_OBJECT on a class defined in a source file needs the moc output included below, after the
// class.
CELEBRIX_TEST_CLASS(PieLabelsTest)
#include "tst_PieLabels.moc"
