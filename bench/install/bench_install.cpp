// Times the start of the installed program beside the build tree's: from
// starting the process to its main window on screen, on the same large
// database (1,000 events, 100,000 guests), the two programs taking turns.
// The installed program should start within 10% of the build tree's time.
#include "BenchFigures.h"
#include "InstalledTree.h"
#include "LargeDatabase.h"
#include "appinfo.h"
#include "core/SubMain.h"
#include "settings.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <vector>

namespace {

constexpr int Starts = 7;
constexpr double AllowedRatio = 1.10;

bool shown(const FreshUser::Start &start, const char *which)
{
    if (start.finished && start.exitCode == 0 && start.shownAfterMs >= 0)
        return true;
    std::printf("the %s program did not reach its main window:\n%s\n", which, qPrintable(start.output));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const InstalledTree tree;
    if (!tree.error().isEmpty()) {
        std::printf("%s\n", qPrintable(tree.error()));
        return 1;
    }
    const QString built = QStringLiteral(CELEBRIX5_PROGRAM);
    const QString installed = tree.program(QStringLiteral("Celebrix5"));

    // The first start makes the database, which then gets a planner's rows;
    // the tips at the start are turned off, as a planner soon does.
    const FreshUser user;
    if (!shown(user.start(built), "build tree's"))
        return 1;
    sampledata::FillLargeDatabase(QDir(user.dataFolder()).filePath(SubMain::DatabaseFileName()));
    settings::SetFolder(user.settingsFolder());
    SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));

    std::vector<double> fromBuild;
    std::vector<double> fromInstall;
    for (int i = 0; i < Starts; ++i) {
        const FreshUser::Start a = user.start(built);
        const FreshUser::Start b = user.start(installed);
        if (!shown(a, "build tree's") || !shown(b, "installed"))
            return 1;
        fromBuild.push_back(a.shownAfterMs);
        fromInstall.push_back(b.shownAfterMs);
    }
    bench::Report("start to a shown main window, build tree", fromBuild);
    bench::Report("start to a shown main window, installed", fromInstall, bench::Median(fromBuild) * AllowedRatio);
    return 0;
}
