// Times what a planner waits for when printing stationery one page per
// name: the single-page preview of 200 ticked names, from the print command
// until the window shows its first page (the copies merged and laid out).
#include "BenchFigures.h"
#include "BenchHost.h"
#include "StationeryData.h"
#include "printing/frmPrintPreview.h"
#include "printing/frmStationery.h"
#include "richtext/TextControl.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const StationeryData data = StationeryData::scratch(dir, 200);
    BenchHost host;
    frmStationery page(host);
    page.setEventID(qint32(data.eventID));
    page.Load();

    int pages = 0;
    const std::vector<double> times = bench::Time(5, [&] {
        QTimer::singleShot(0, [&pages] {
            auto *preview = qobject_cast<frmPrintPreview *>(QApplication::activeModalWidget());
            if (!preview)
                return;
            pages = preview->Document().pageCount();
            preview->picPage1->repaint();
            preview->close();
        });
        frmPrintPreview::ShowPreview(*page.txcDoc, qint32(data.invitationID), true);
    });
    const QByteArray what = QStringLiteral("single-page preview of 200 names (%1 pages) shown").arg(pages).toUtf8();
    bench::Report(what.constData(), times, 2000);
    return 0;
}
