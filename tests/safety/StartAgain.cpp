/*
 * Runs the program's start sequence inside the test process on a given folder: it writes the
 * settings and the list of databases first, then hands SubMain::Main services whose callbacks
 * stand in for the conversion and the main window.
 */
#include "StartAgain.h"

#include "Fixtures.h"
#include "appinfo.h"
#include "core/DBPaths.h"
#include "core/JetReader.h"
#include "core/RoomTablesImport.h"
#include "core/SchemaUpgrade.h"
#include "settings.h"

StartResult startAgain(const QString &folder)
{
    testsupport::TempSettings settings;
    SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("DBPathLocation"), folder);
    DBPaths::Write(DBPaths::FilePath(folder), {DBPaths::Entry{QStringLiteral("-1"), folder}});
    RoomTablesImport::UpdatesDatabaseFolder = QStringLiteral(CELEBRIX_UPDATES_DATABASE_FOLDER);
    StartResult result;
    SubMain::StartServices services;
    services.convertJetDatabase = [](const QString &path) { return !jet::IsJetFile(path); };
    services.upgradeSchema = [](const QString &version) { return SchemaUpgrade::Run(version); };
    services.loadMainWindow = [&result] { result.mainWindowLoaded = true; };
    result.outcome = SubMain::Main(QString(), services);
    // A static shared by the whole test process, so it is emptied again after the start.
    RoomTablesImport::UpdatesDatabaseFolder.clear();
    return result;
}
