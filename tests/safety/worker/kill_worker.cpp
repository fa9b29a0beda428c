// The program a kill test kills: it repeats one long write of the program on
// a database until it is killed, and says on standard output how far it got
// (a line per finished round, and the markers the test waits for).
//
//   kill_worker import DATABASE EVENTID
//   kill_worker create DATABASE
//   kill_worker convert DATABASE CONVERTER
//   kill_worker backup DATABASE FOLDER
//   kill_worker restore DATABASE BACKUP-A BACKUP-B
#include "core/BackupRestore.h"
#include "core/CDBConnection.h"
#include "events/EventCreation.h"
#include "guests/ImportGrid.h"
#include "guests/ImportMapping.h"
#include "guests/ImportRun.h"
#include "core/JetConversion.h"
#include "core/SubMain.h"
#include "msgbox.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

constexpr int ImportRows = 400;

void say(const char *line)
{
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

ImportGrid guestGrid()
{
    std::vector<DelimitedText::Record> records;
    for (int i = 0; i < ImportRows; ++i)
        records.push_back({QStringLiteral("First%1").arg(i), QStringLiteral("Last%1").arg(i)});
    ImportGrid grid;
    grid.load(records);
    grid.setCell(ImportGrid::MappingRow, 1, ImportMapping::Target::FirstName);
    grid.setCell(ImportGrid::MappingRow, 2, ImportMapping::Target::LastName);
    grid.numberRows(ImportGrid::FirstFileRow);
    return grid;
}

// A file the start takes for a Jet file: the header is all it looks at
// before the converter program reads it.
void placeJetFile(const QString &path)
{
    const QString building = path + QStringLiteral(".jet-test");
    QFile file(building);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2028, '\0'));
    file.close();
    std::rename(QFile::encodeName(building).constData(), QFile::encodeName(path).constData());
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    const QString operation = args.at(1);
    const QString database = args.at(2);
    SubMain::DatabaseFolder = QFileInfo(database).absolutePath();
    msgbox::script::start();

    const ImportGrid grid = operation == QStringLiteral("import") ? guestGrid() : ImportGrid();
    if (operation == QStringLiteral("convert"))
        JetConversion::SetConverterProgram(args.value(3));
    for (int round = 1;; ++round) {
        if (operation == QStringLiteral("import")) {
            ImportRun run(grid, ImportGrid::FirstFileRow, false, args.value(3).toInt());
            int marked = 0;
            run.progress = [&marked](int percent) {
                // Half way through the rows, and half way through the name texts.
                if (marked == 0 && percent >= 25) {
                    marked = 1;
                    say("rows");
                } else if (marked == 1 && percent >= 75) {
                    marked = 2;
                    say("names");
                }
            };
            run.Run();
        } else if (operation == QStringLiteral("create")) {
            CDBConnection db;
            EventCreation::CreateEvent(*db.DBConnection(), {QStringLiteral("Round %1").arg(round), 1, QStringLiteral("5;4"), QDate::currentDate()});
        } else if (operation == QStringLiteral("convert")) {
            placeJetFile(database);
            msgbox::script::answer(vbYes);
            JetConversion::ConvertDatabaseIfJet(database);
        } else if (operation == QStringLiteral("backup")) {
            BackupRestore::WriteBackup(database, args.value(3));
        } else if (operation == QStringLiteral("restore")) {
            BackupRestore::RestoreBackup(args.value(round % 2 ? 3 : 4), database);
        } else {
            return 2;
        }
        msgbox::script::clear();
        std::printf("%d\n", round);
        std::fflush(stdout);
    }
}
