/*
 * Reads printer names, paper sizes and paper sources through the real CUPS path instead of the
 * fake printers. One scheduler is started before the first test and serves all of them. The tests
 * only read its queues, so they do not depend on their order.
 */
#include "PrivateScheduler.h"
#include "TestRegistry.h"
#include "printer/CupsSources.h"
#include "printer/Printer.h"

#include <QTest>

#include <memory>

using namespace printer;

// Printer data read from real CUPS queues of a scheduler the test starts.
class CupsPrintersTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_scheduler = std::make_unique<PrivateScheduler>();
        START_PRIVATE_SCHEDULER(*m_scheduler);
    }
    void cleanupTestCase() { m_scheduler.reset(); }

    void queuesAreListedWithTheDefault()
    {
        const QStringList names = InstalledPrinters();
        QVERIFY2(names.contains(QStringLiteral("Celebrix_PDF")), qPrintable(names.join(QLatin1Char(','))));
        QVERIFY(names.contains(QStringLiteral("Celebrix_Trays")));
        QCOMPARE(DefaultPrinter(), QStringLiteral("Celebrix_PDF"));
    }

    void sizesCarryTheProgramsCodes()
    {
        Printer p;
        p.setDeviceName(QStringLiteral("Celebrix_PDF"));
        QList<int> codes;
        for (int i = 0; i < p.paperSizeCount(); ++i)
            codes.append(p.paperSizeCode(i));
        for (int code : {1, 5, 9, 20, 27, 28, 37, UserDefinedPaperSize})
            QVERIFY2(codes.contains(code), qPrintable(QStringLiteral("no size %1").arg(code)));
        // Sizes are in twips, 1440 to the inch. The envelope is 4.125 by 9.5 inches, so 5940 by
        // 13680, and orientation 2 swaps the two. Letter upright is 11 inches high, which gives
        // 15840.
        p.setPaperSize(PaperEnvelope10);
        p.setOrientation(2);
        QCOMPARE(p.paperWidth(), 13680.0);
        QCOMPARE(p.paperHeight(), 5940.0);
        p.setOrientation(1);
        p.setPaperSize(PaperLetter);
        QCOMPARE(p.paperHeight(), 15840.0);
    }

    void sourcesFromTheQueue()
    {
        Printer p;
        p.setDeviceName(QStringLiteral("Celebrix_Trays"));
        // The codes come in the order in which the queue's description lists its slots: Upper,
        // Manual, Envelope.
        QCOMPARE(p.paperBinCodes(), QList<int>({BinUpper, BinManual, BinEnvelope}));
        QCOMPARE(p.paperBinNames().size(), 3);
        for (const QString &name : p.paperBinNames())
            QVERIFY(!name.isEmpty());
        Printer plain;
        plain.setDeviceName(QStringLiteral("Celebrix_PDF"));
        // The driver as it comes offers no real choice of source, so one entry at most is
        // accepted.
        QVERIFY(plain.paperBinCodes().size() <= 1);
    }

    void aQueueThatIsGoneIs5707()
    {
        Printer p;
        QVERIFY_THROWS_EXCEPTION(PrinterError, p.setDeviceName(QStringLiteral("Celebrix_Nowhere")));
    }

private:
    // Kept for the whole class, since its destructor ends the scheduler. The reset in
    // cleanupTestCase makes that happen before the test object itself goes.
    std::unique_ptr<PrivateScheduler> m_scheduler;
};

CELEBRIX_TEST_CLASS(CupsPrintersTest)
#include "tst_CupsPrinters.moc"
