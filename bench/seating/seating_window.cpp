// The seating page on a scratch event of 60 guests at 8 tables, to look at:
// the built-in party, or with "room" the room-layout one.
#include "SeatingData.h"
#include "seating/frmTablesAssign.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const SeatingData data = SeatingData::scratch(dir, 60, 8);
    PartyHost host;
    host.party = app.arguments().contains(QStringLiteral("room")) ? QStringLiteral("Ceremony") : QStringLiteral("Reception");
    frmTablesAssign page(host);
    page.setEventID(qint32(data.eventID));
    page.resize(1500, 900);
    page.Load();
    const int result = app.exec();
    page.Unload();
    return result;
}
