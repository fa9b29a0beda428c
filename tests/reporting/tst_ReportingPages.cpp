/*
 * Checks that event reports become available once the report screens register, and that a launched
 * report then reaches the modal preview window. One event goes into a temporary database, and its
 * summary report is configured, shown, waited for and read back as text. Registration is
 * process-wide, so the test first needs it absent and removes it again at the end.
 */
#include "EventRows.h"
#include "Fixtures.h"
#include "ModalHelper.h"
#include "reportslib/Report.h"
#include "reporting/ReportingPages.h"
#include "TestRegistry.h"
#include "events/EventReports.h"
#include "reporting/frmPreview.h"
#include "shell/Page.h"
#include "reportslib/ReportPreview.h"

#include <QTest>

// The program's print tools reach the preview window once the report
// screens are registered.
class ReportingPagesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::initialiseProcess(); }

    void eventReportsShowInThePreview()
    {
        QVERIFY(!EventReports::Available(EventReports::SummaryOfEventsReportName()));
        ReportingPages::Register();
        QVERIFY(PageRegistry::Has(QStringLiteral("frmReports")));
        QVERIFY(EventReports::Available(EventReports::SummaryOfEventsReportName()));
        QVERIFY(EventReports::Available(EventReports::EventInfoReportName()));

        testsupport::TempDatabase db;
        auto cnn = db.open();
        eventrows::addEvent(*cnn, QStringLiteral("Shown Wedding"));
        auto report = EventReports::NewReport(EventReports::SummaryOfEventsReportName());
        EventReports::Configure(*report, {QStringLiteral("h:nn AP"), QStringLiteral("MM/dd/yyyy"), cnn->ConnectionString(),
                                          QStringLiteral("My Company"), QString(), QString(), QStringLiteral("ORDER BY EventStartDate")});
        QString shown;
        // Queued before Show, because the dialog is handled while Show is still running. A failed
        // wait returns from the lambda alone and leaves shown empty, so the title check below
        // fails as well.
        onNextModal([&shown](QDialog *dialog) {
            auto *preview = qobject_cast<frmPreview *>(dialog);
            QTRY_VERIFY(preview->Report() && !preview->Report()->Running() && !preview->Report()->Pages().empty());
            shown = preview->windowTitle() + u'\n' + preview->Report()->Dump();
            preview->miFExit->trigger();
        });
        ReportPreview::Show(std::move(report));
        QVERIFY2(shown.startsWith(QStringLiteral("Print Preview\n")), qPrintable(shown));
        QVERIFY(shown.contains(QStringLiteral("txtEventName: Shown Wedding")));
        QVERIFY(shown.contains(QStringLiteral("lblCriteria: All Events")));
        // Both settings outlive this object, so they are undone for whatever runs next.
        ReportPreview::Set(nullptr);
        PageRegistry::Unregister(QStringLiteral("frmReports"));
    }
};

CELEBRIX_TEST_CLASS(ReportingPagesTest)
#include "tst_ReportingPages.moc"
