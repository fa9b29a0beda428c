// Times the start of the program on a planner's large database (1,000 events,
// 100,000 guests): from the start routine's first step to the main window on
// screen, compaction included, and the compaction on its own.
#include "BenchFigures.h"
#include "LargeDatabase.h"
#include "core/DBPaths.h"
#include "core/DatabaseBuilder.h"
#include "core/DatabaseCompaction.h"
#include "core/SubMain.h"
#include "appinfo.h"
#include "shell/frmMDI.h"
#include "instance.h"
#include "settings.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int Starts = 5;

double milliseconds(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    settings::SetFolder(QDir(dir.path()).filePath(QStringLiteral("settings")));
    // A server name inside the temporary folder belongs to this run alone.
    instance::SetServerName(QDir(dir.path()).filePath(instance::ServerFileName()));
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("data"));
    QDir().mkpath(folder);
    // The settings and the paths file have to name the folder before the first start, as Main is
    // given no path.
    SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("DBPathLocation"), folder);
    SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("DefaultDataPath"), folder);
    SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));

    QElapsedTimer timer;
    timer.start();
    // The time for building includes creating the file, filling it and writing the paths file.
    const QString path = DatabaseBuilder::CreateDatabase(folder);
    sampledata::FillLargeDatabase(path);
    DBPaths::Write(DBPaths::FilePath(folder), {DBPaths::Entry{QStringLiteral("-1"), folder}});
    bench::Report("build a database of 1,000 events and 100,000 guests", milliseconds(timer));
    std::printf("%-58s %10.2f MB\n", "database size", double(QFileInfo(path).size()) / 1e6);

    std::vector<double> starts;
    for (int i = 0; i < Starts; ++i) {
        // Declared before services, whose callbacks refer to it, so it outlives them. The window
        // goes at the end of each pass, after its time has been taken.
        std::unique_ptr<frmMDI> window;
        SubMain::StartServices services = SubMain::ProgramStartServices([] { return false; });
        services.loadMainWindow = [&window] {
            window = std::make_unique<frmMDI>();
            window->Load();
        };
        // Uses the window that loadMainWindow made, so it must be called after it.
        services.showMainWindow = [&window] { window->show(); };
        timer.restart();
        const SubMain::StartOutcome outcome = SubMain::Main(QString(), services);
        // Handles the events waiting after show(), so that the first painting counts as part of
        // the start.
        QApplication::processEvents();
        starts.push_back(milliseconds(timer));
        // A start that fails is reported but its time stays in the list, so the median is only
        // meaningful if this prints nothing. The pointer is tested before it is used, as it stays
        // null if the window was never loaded.
        if (outcome != SubMain::StartOutcome::MainWindowShown || !window || !window->isVisible())
            std::printf("start %d did not reach the main window\n", i + 1);
        // All the starts happen in one process, so listening is ended before the next one begins.
        instance::StopListening();
    }
    bench::Report("start to a shown main window", starts);

    // Restarted ahead of the constructor, so the first figure includes it. The later restarts
    // follow each report, which keeps the printing out of the times.
    timer.restart();
    {
        // The three steps build on one another: the copy is written, then checked, and only then
        // put in the database's place.
        DatabaseCompaction compaction(path, QDir(folder).filePath(SubMain::CompactionFileName()));
        compaction.Compact();
        bench::Report("  of which: compact into the copy", milliseconds(timer));
        timer.restart();
        compaction.CheckCopy();
        bench::Report("  of which: check the copy", milliseconds(timer));
        timer.restart();
        compaction.ReplaceDatabase();
        bench::Report("  of which: put the copy in place", milliseconds(timer));
    }
    return 0;
}
