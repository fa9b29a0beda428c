/*
 * Checks the conversion between typed numbers and twips, the rounding used for display, and that
 * CDocument keeps values as they were set. The two tables run the conversion in opposite
 * directions, and a later test joins them to show what a round trip loses. An inch is 1440 twips
 * and a millimetre is taken as 56.7.
 */
#include "paper/CDocument.h"
#include "TestRegistry.h"
#include "paper/Units.h"

#include <QTest>

using namespace paper::units;

class UnitsTest : public QObject
{
    Q_OBJECT
private slots:
    // ToTwips keeps fractions and ToWholeTwips rounds them, ties going to the even number: 25 x
    // 56.7 = 1417.5 becomes 1418, and 216 x 56.7 = 12247.2 becomes 12247.
    void typedNumbersToTwips_data()
    {
        QTest::addColumn<double>("number");
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("exact");
        QTest::addColumn<double>("whole");
        QTest::newRow("half an inch") << 0.5 << int(Inches) << 720.0 << 720.0;
        QTest::newRow("one inch") << 1.0 << int(Inches) << 1440.0 << 1440.0;
        QTest::newRow("2.625 in") << 2.625 << int(Inches) << 3780.0 << 3780.0;
        QTest::newRow("105 mm") << 105.0 << int(Millimetres) << 5953.5 << 5954.0;
        QTest::newRow("25 mm half to even") << 25.0 << int(Millimetres) << 1417.5 << 1418.0;
        QTest::newRow("10 mm") << 10.0 << int(Millimetres) << 567.0 << 567.0;
        QTest::newRow("216 mm") << 216.0 << int(Millimetres) << 12247.2 << 12247.0;
    }
    void typedNumbersToTwips()
    {
        QFETCH(double, number);
        QFETCH(int, unit);
        QFETCH(double, exact);
        QFETCH(double, whole);
        // 56.7 has no exact binary form, so the product is compared within a small tolerance.
        QVERIFY(qAbs(ToTwips(number, unit) - exact) < 1e-9);
        QCOMPARE(ToWholeTwips(number, unit), whole);
    }

    // Inches show three decimals, paper dimensions two, and millimetres none. 5940 / 1440 = 4.125
    // therefore shows as 4.12 on paper, the tie going to the even digit, and 5940 / 56.7 = 104.76
    // shows as 105.
    void twipsToShownNumbers_data()
    {
        QTest::addColumn<double>("twips");
        QTest::addColumn<double>("inches");
        QTest::addColumn<double>("paperInches");
        QTest::addColumn<double>("millimetres");
        QTest::newRow("letter height") << 12240.0 << 8.5 << 8.5 << 216.0;
        QTest::newRow("#10 width") << 5940.0 << 4.125 << 4.12 << 105.0;
        QTest::newRow("label height") << 5953.5 << 4.134 << 4.13 << 105.0;
        QTest::newRow("one inch") << 1440.0 << 1.0 << 1.0 << 25.0;
        QTest::newRow("nothing") << 0.0 << 0.0 << 0.0 << 0.0;
    }
    void twipsToShownNumbers()
    {
        QFETCH(double, twips);
        QFETCH(double, inches);
        QFETCH(double, paperInches);
        QFETCH(double, millimetres);
        QCOMPARE(Shown(twips, Inches), inches);
        QCOMPARE(ShownPaperDimension(twips, Inches), paperInches);
        QCOMPARE(Shown(twips, Millimetres), millimetres);
        QCOMPARE(ShownPaperDimension(twips, Millimetres), millimetres);
    }

    void shownInchesTypedBackAreThirtyTwoBitTwips()
    {
        // 4.134 in typed back is 5952.96 twips as the document holds it.
        QCOMPARE(float(ToTwips(Shown(5953.5, Inches), Inches)), 5952.96f);
        // Both ties in the table above go up, so 2.5 giving 2 is what tells this rounding from
        // plain half-up.
        QCOMPARE(RoundHalfEven(2.5), 2.0);
        QCOMPARE(RoundHalfEven(3.5), 4.0);
        QCOMPARE(QString::fromLatin1(Label(Inches)), QStringLiteral("in."));
        QCOMPARE(QString::fromLatin1(Label(Millimetres)), QStringLiteral("mm."));
    }

    // 1440.5 is exact in a 32-bit float, so it can be compared without loss. Equality must hold
    // for a copy, since the stock setup tests compare whole documents to detect changes.
    void documentHoldsValuesAsSet()
    {
        CDocument fresh;
        QCOMPARE(fresh.DocID, 0);
        QCOMPARE(fresh.Height, 0.0f);
        QVERIFY(fresh.PrinterName.isEmpty() && fresh.PartNumber.isEmpty() && !fresh.MultiplePerPage);
        CDocument doc;
        doc.Height = 1440.5f;
        doc.LabelID = -1;
        doc.DocID = -1;
        doc.PrinterName = QStringLiteral("Office");
        doc.MultiplePerPage = true;
        QCOMPARE(doc.Height, 1440.5f);
        CDocument copy = doc;
        QCOMPARE(copy, doc);
        QCOMPARE(copy.LabelID, -1);
    }
};

CELEBRIX_TEST_CLASS(UnitsTest)
#include "tst_Units.moc"
