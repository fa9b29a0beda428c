// The stationery page on a scratch reception of forty families, to look at;
// with "preview" as argument the single-page preview of its invitation,
// with "cards" its place cards in the report preview.
#include "BenchHost.h"
#include "StationeryData.h"
#include "printing/frmPrintPreview.h"
#include "printing/frmStationery.h"
#include "reporting/ReportingPages.h"
#include "richtext/TextControl.h"

#include <QApplication>
#include <QListWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const StationeryData data = StationeryData::scratch(dir, 40);
    ReportingPages::Register();
    BenchHost host;
    frmStationery page(host);
    page.setEventID(qint32(data.eventID));
    page.resize(1200, 800);
    page.Load();
    if (app.arguments().contains(QStringLiteral("preview")))
        frmPrintPreview::ShowPreview(*page.txcDoc, qint32(data.invitationID), true);
    if (app.arguments().contains(QStringLiteral("cards"))) {
        page.lstStationery->setCurrentRow(1);
        page.PrintStationery();
    }
    return app.exec();
}
