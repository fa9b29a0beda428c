/*
 * Prints a small report through a real CUPS queue and checks the text of the PDF file that comes
 * out. One scheduler is started before the tests and serves both data rows, so each row notes the
 * queue's last job before it prints and then waits for output from after it. One row goes through
 * the preview window with a scripted dialog answer, the other calls PrintReport directly, and both
 * end in the same checks. Without pdftotext the class is skipped before a scheduler is made.
 */
#include "../reportengine/SmallData.h"
#include "Fixtures.h"
#include "PrivateScheduler.h"
#include "TestRegistry.h"
#include "msgbox.h"
#include "printer/PrintDialog.h"
#include "reportengine/ReportPrint.h"
#include "reporting/frmPreview.h"

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using reportengine::ReportDesign;

// Reports printed through the cups-pdf queue of a CUPS scheduler the test
// starts, read back from the file the queue wrote.
class CupsPrintTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PrivateScheduler> m_scheduler;
    // Found once in initTestCase, which skips the class when it is empty, so the tests use it
    // unchecked.
    QString m_pdftotext;

    static std::unique_ptr<ReportDesign> peopleReport(const SmallData &data)
    {
        auto report = std::make_unique<ReportDesign>();
        report->DataControl().ConnectionString = data.connectionString();
        report->DataControl().Source = QStringLiteral("SELECT Name, City FROM People ORDER BY ID");
        report->PageHeader().Height = 400;
        report->PageHeader().AddLabel(QStringLiteral("lblTitle"), QStringLiteral("People by city"), 0, 0, 5000, 300);
        report->Detail().Height = 300;
        // The name takes 0 to 3000 and the city starts at 3000, so the columns meet without
        // overlapping and the last check can look for both on one line of text.
        report->Detail().AddField(QStringLiteral("txtName"), QStringLiteral("Name"), 0, 0, 3000, 270);
        report->Detail().AddField(QStringLiteral("txtCity"), QStringLiteral("City"), 3000, 0, 3000, 270);
        return report;
    }

private slots:
    void initTestCase()
    {
        testsupport::initialiseProcess();
        m_pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (m_pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        m_scheduler = std::make_unique<PrivateScheduler>();
        START_PRIVATE_SCHEDULER(*m_scheduler);
    }
    // Resetting an empty pointer does nothing, so this also holds when no scheduler was made.
    void cleanupTestCase() { m_scheduler.reset(); }

    void printedPagesLeaveTheQueue_data()
    {
        QTest::addColumn<bool>("throughPreview");
        QTest::newRow("preview's print dialog") << true;
        QTest::newRow("default printer, no dialog") << false;
    }
    void printedPagesLeaveTheQueue()
    {
        QFETCH(bool, throughPreview);
        testsupport::ScriptedDialogs dialogs;
        SmallData data(60);
        const int before = m_scheduler->lastJob(PrivateScheduler::PdfQueue);
        if (throughPreview) {
            printdialog::script::start();
            printdialog::script::answer({PrivateScheduler::PdfQueue, 1, true, 0, 0});
            frmPreview preview;
            preview.RunReport(peopleReport(data), 0);
            preview.show();
            // Not running is also true before the run starts, so a page is asked for as well.
            QTRY_VERIFY(!preview.Report()->Running() && !preview.Report()->Pages().empty());
            preview.miFPrint->trigger();
            printdialog::script::stop();
            QVERIFY2(msgbox::script::prompts().isEmpty(), qPrintable(msgbox::script::prompts().join(u'|')));
        } else {
            const std::unique_ptr<ReportDesign> report = peopleReport(data);
            report->Run();
            QVERIFY(reportengine::PrintReport(*report, false));
        }

        const PrivateScheduler::Output out = m_scheduler->waitForPdf(PrivateScheduler::PdfQueue, before);
        QVERIFY2(!out.pdf.isEmpty(), qPrintable(out.failure));
        QProcess process;
        process.start(m_pdftotext, {QStringLiteral("-layout"), out.pdf, QStringLiteral("-")});
        QVERIFY(process.waitForFinished(30000));
        const QString text = QString::fromUtf8(process.readAllStandardOutput());
        // Removed ahead of the text checks, because a failed check returns at once and would leave
        // the file behind.
        QFile::remove(out.pdf);
        // Every page with its header; the first and the last row.
        QVERIFY2(text.count(u'\f') >= 2, qPrintable(text));
        // pdftotext ends each page with a form feed, so their number is the page count and the
        // title must occur exactly that often.
        QVERIFY2(text.count(QStringLiteral("People by city")) == text.count(u'\f'), qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Adams\\s+Boston"))), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Person 0059")));
    }
};

CELEBRIX_TEST_CLASS(CupsPrintTest)
#include "tst_CupsPrint.moc"
