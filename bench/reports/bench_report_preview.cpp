// Times Print in the report list of an event to a shown preview with its
// first page drawn, the way the program goes: the report list's Print builds
// the filter and the report, a preview window is made and shown modally, the
// run starts once it shows and the viewer draws the page. For the guest list
// of 200 families and the seating chart of 500 guests at 50 tables; also
// the time until the run has ended with its page count known.
#include "BenchFigures.h"
#include "BenchHost.h"
#include "GuestEvent.h"
#include "core/SubMain.h"
#include "msgbox.h"
#include "reporting/PageView.h"
#include "reporting/frmPreview.h"
#include "reporting/frmReports.h"
#include "reportslib/ReportPreview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

double milliseconds(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Calls back once the viewer has painted a page of the report.
class FirstPaint : public QObject
{
public:
    FirstPaint(PageView *view, std::function<void()> painted) : m_view(view), m_painted(std::move(painted))
    {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_view || event->type() != QEvent::Paint || m_view->pageCount() == 0 || !m_painted)
            return false;
        watched->event(event); // the page drawn, then timed
        std::function<void()> painted = std::move(m_painted);
        m_painted = nullptr;
        painted();
        return true;
    }

private:
    PageView *m_view;
    std::function<void()> m_painted;
};

struct Timing
{
    double firstPage = 0;
    double complete = 0;
    int pages = 0;
};

// Print in the list with the named report selected; the preview closes once
// the run has ended and its first page was drawn.
Timing printFromList(frmReports &list, const QString &reportName)
{
    const QList<QListWidgetItem *> rows = list.vsfReports->findItems(reportName, Qt::MatchExactly);
    list.vsfReports->setCurrentItem(rows.first());
    Timing timing;
    QElapsedTimer timer;
    ReportPreview::Set([&](std::unique_ptr<ReportObject> report, qint32 paperID) {
        frmPreview preview;
        bool painted = false;
        bool ended = false;
        const auto closeWhenDone = [&] {
            if (painted && ended)
                QTimer::singleShot(0, &preview, &QDialog::close);
        };
        FirstPaint probe(preview.arvPreview->View(), [&] {
            timing.firstPage = milliseconds(timer);
            painted = true;
            closeWhenDone();
        });
        QObject::connect(report.get(), &reportengine::ReportDesign::RunFinished, &preview, [&] {
            timing.complete = milliseconds(timer);
            timing.pages = int(preview.Report()->Pages().size());
            ended = true;
            closeWhenDone();
        });
        preview.RunReport(std::move(report), paperID);
        preview.exec();
    });
    timer.start();
    list.PreviewReport();
    return timing;
}

void timePrint(frmReports &list, const QString &reportName, const QString &what)
{
    // The first Print of the window's life, with nothing of the preview loaded yet.
    const Timing cold = printFromList(list, reportName);
    std::vector<double> first, complete;
    int pages = 0;
    for (int run = 0; run < 5; ++run) {
        const Timing timing = printFromList(list, reportName);
        first.push_back(timing.firstPage);
        complete.push_back(timing.complete);
        pages = timing.pages;
    }
    bench::Report(qPrintable(QStringLiteral("report list Print to preview with first page drawn, first Print: %1").arg(what)), cold.firstPage,
                  300);
    bench::Report(qPrintable(QStringLiteral("report list Print to preview with first page drawn: %1").arg(what)), first, 300);
    bench::Report(qPrintable(QStringLiteral("    the run ended, %1 pages counted").arg(pages)), complete);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    msgbox::script::start(); // a failure's message answers itself
    for (const auto &[families, tables, reportName, what] :
         {std::tuple{200, 0, QStringLiteral("Guest List - with notes"), QStringLiteral("guest list of 200 families")},
          std::tuple{250, 50, QStringLiteral("Table Assignments By Table"), QStringLiteral("seating chart of 500 guests")}}) {
        QTemporaryDir dir;
        SubMain::DatabaseFolder = dir.path();
        const GuestEvent event = guestEventDatabase(dir.path(), families, tables);
        BenchHost host;
        host.SetEventID(qint32(event.event));
        frmReports list(host);
        list.resize(1024, 700);
        list.show();
        list.Load();
        timePrint(list, reportName, what);
        list.Unload();
    }
    return 0;
}
