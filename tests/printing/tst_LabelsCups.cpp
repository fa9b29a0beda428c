/*
 * Takes labels for two families the whole way to paper: the page selects them all, opens the real
 * preview, and the preview's print item sends them to the PDF queue, whose file is read back as
 * text. One scheduler serves the class, started before the tests and released after them.
 */
#include "ModalHelper.h"
#include "PrintingFixture.h"
#include "PrivateScheduler.h"
#include "TestRegistry.h"
#include "printer/PrintDialog.h"
#include "printing/frmLabels.h"
#include "reporting/frmPreview.h"

#include <QFile>
#include <QStandardPaths>
#include <QTest>

// Labels printed through the preview window on a cups-pdf queue of a CUPS
// scheduler of the test's own.
class LabelsCupsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        SKIP_WITHOUT_PDFTOTEXT();
        m_scheduler = std::make_unique<PrivateScheduler>();
        START_PRIVATE_SCHEDULER(*m_scheduler);
    }
    void cleanupTestCase() { m_scheduler.reset(); }

    void labelsReachThePdfQueue()
    {
        PrintingFixture f(false);
        f.family(QStringLiteral("Smith"), {QStringLiteral("John"), QStringLiteral("Mary")}, {f.ceremony});
        f.family(QStringLiteral("Brontë"), {QStringLiteral("Zoë")}, {f.ceremony});
        f.labelSet(f.ceremony, QStringLiteral("Invitations"), {{QStringLiteral("LabelID"), 1}});
        f.host.currentParty = QStringLiteral("Ceremony");
        f.useRealPreview();
        frmLabels page(f.host);
        page.setEventID(f.eventID);
        page.Load();
        page.SelectAll();
        // Noted before printing, so that the wait below can tell this job from earlier ones on the
        // queue.
        const int jobsBefore = m_scheduler->lastJob(PrivateScheduler::PdfQueue);
        printdialog::script::start();
        // One copy of the whole document: with the all-pages flag set, the range stays 0 to 0.
        printdialog::script::answer({PrivateScheduler::PdfQueue, 1, true, 0, 0});
        // Set up before PrintLabels, which opens the preview that this handler works on.
        whenShown<frmPreview>([](frmPreview &preview) { preview.miFPrint->trigger(); });
        page.PrintLabels();
        printdialog::script::stop();
        QCOMPARE(printdialog::script::shown().size(), 1);

        const PrivateScheduler::Output output = m_scheduler->waitForPdf(PrivateScheduler::PdfQueue, jobsBefore);
        QVERIFY2(!output.pdf.isEmpty(), qPrintable(output.failure));
        const QString written = output.pdf;
        const testsupport::PdfText pdf = testsupport::readPdf(written);
        // Removed before the checks, because a failing QVERIFY2 returns at once and would leave
        // the file behind.
        QFile::remove(written);
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));
        const QString &text = pdf.text;
        QVERIFY2(text.contains(QStringLiteral("Mr. and Mrs. John Smith")), qPrintable(text));
        QVERIFY2(text.contains(QString::fromUtf8("Mr. Zoë Brontë")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Springfield")));
    }

private:
    std::unique_ptr<PrivateScheduler> m_scheduler;
};

CELEBRIX_TEST_CLASS(LabelsCupsTest)
#include "tst_LabelsCups.moc"
