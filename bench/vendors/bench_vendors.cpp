// Times what a planner waits for in the professionals screens: the summary
// page opening on 500 professionals, flat and grouped by the categories
// they serve (1000 rows); the event's professionals page opening on 20
// categories with 60 quotes of 10 items, showing the first category's
// comparison. Prints the median of several runs with the target.
#include "BenchFigures.h"
#include "BenchHost.h"
#include "VendorsData.h"
#include "controls/Grid.h"
#include "controls/KeyedTree.h"
#include "core/DatabaseBuilder.h"
#include "core/SubMain.h"
#include "vendors/frmPreferedVendorsSummary.h"
#include "vendors/frmWedPros.h"
#include "msgbox.h"
#include "settings.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {

int summaryRows(BenchHost &host, bool grouped)
{
    SaveSetting(QStringLiteral("Celebrix5"), QStringLiteral("Options"), QStringLiteral("GroupEventProsByCategory"),
                          grouped ? QStringLiteral("True") : QStringLiteral("False"));
    int rows = 0;
    bench::Report(grouped ? "summary page of 500 professionals, grouped (1000 rows)" : "summary page of 500 professionals",
                  bench::Time(11, [&] {
                      frmPreferedVendorsSummary page(host);
                      page.resize(1200, 700);
                      page.Display({0});
                      QApplication::processEvents();
                      rows = page.vsfSummary->rowCount();
                      page.Unload();
                  }),
                  200);
    return rows;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    msgbox::script::start();
    QTemporaryDir dir;
    settings::SetFolder(dir.filePath(QStringLiteral("settings")));
    SubMain::DatabaseFolder = dir.path();
    DatabaseBuilder::BuildInto(SubMain::DatabasePath());
    ado::ConnectionPtr db = ado::Connection::OpenDatabase(SubMain::DatabasePath());
    VendorsData::professionals(*db, 500);

    BenchHost host;
    const int flat = summaryRows(host, false);
    const int grouped = summaryRows(host, true);

    host.SetEventID(VendorsData::eventWithQuotes(*db, 20, 3, 10));
    int nodes = 0, compared = 0;
    bench::Report("event's professionals page of 20 categories and 60 quotes", bench::Time(11, [&] {
        frmWedPros page(host);
        page.resize(1200, 700);
        page.Load();
        QApplication::processEvents();
        nodes = page.tvwVendors->nodeCount();
        compared = page.vsfCompare->rowCount();
        page.Unload();
    }), 200);
    // 500 professionals plus the own company never made here; the built-in
    // vendor is never listed.
    return flat >= 500 && grouped >= 1000 && nodes == 80 && compared == 11 ? 0 : 1;
}
