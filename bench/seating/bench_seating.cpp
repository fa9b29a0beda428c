// Times what a planner waits for on the seating page of a party of 500
// attending guests at 60 tables, in both seating modes: opening the page on
// the party, and a drop (a guest onto a free seat), a swap and a send-back,
// each written and shown.
#include "BenchFigures.h"
#include "SeatingData.h"

#include "controls/KeyedTree.h"
#include "seating/frmTablesAssign.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int Guests = 500;
constexpr int Tables = 60;

void move(QWidget *widget, const QPoint &pos)
{
    QMouseEvent event(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// A drag from a node of one tree onto a node of another, as the mouse does it.
void drag(controls::KeyedTree &from, const QString &key, controls::KeyedTree &to, const QString &target)
{
    from.ensureVisible(key);
    to.ensureVisible(target);
    const QPoint start = from.visualItemRect(from.node(key)).center();
    const QPoint end = from.viewport()->mapFromGlobal(to.viewport()->mapToGlobal(to.visualItemRect(to.node(target)).center()));
    QTest::mousePress(from.viewport(), Qt::LeftButton, {}, start);
    move(from.viewport(), start + QPoint(8, 0));
    move(from.viewport(), end);
    QTest::mouseRelease(from.viewport(), Qt::LeftButton, {}, end);
}

// A free seat node and an occupied one of the seated tree.
QString seatNode(frmTablesAssign &page, bool taken, int skip = 0)
{
    QString found;
    page.SeatingTables()->forEach([&](CTable &table) {
        for (int i = 1; i <= table.Seats().Count() && found.isEmpty(); ++i)
            if ((table.Seats().Item(i).GuestID != 0) == taken && skip-- <= 0)
                found = table.Seats().KeyAt(i);
    });
    return found;
}

// Whether a drop landed: the seat of that key holds a guest.
bool holdsGuest(frmTablesAssign &page, const QString &seatKey)
{
    bool taken = false;
    page.SeatingTables()->forEach([&](CTable &table) {
        if (table.Seats().Contains(seatKey))
            taken = table.Seats().Item(seatKey).GuestID != 0;
    });
    return taken;
}

void timeMode(const char *mode, PartyHost &host, qint32 eventID, const QString &party)
{
    host.party = party;
    std::vector<double> opening;
    for (int run = 0; run < 5; ++run) {
        frmTablesAssign page(host);
        page.setEventID(eventID);
        page.move(0, 0);
        page.resize(790, 590);
        page.show();
        opening.push_back(bench::Time(1, [&] {
            page.Load();
            QApplication::processEvents();
        })[0]);
        page.Unload();
    }
    bench::Report(qPrintable(QStringLiteral("open the %1 seating of %2 guests at %3 tables (median of 5)")
                                 .arg(QLatin1String(mode)).arg(Guests).arg(Tables)),
                  opening, 300);

    frmTablesAssign page(host);
    page.setEventID(eventID);
    // Within the offscreen screen, where drops find their tree.
    page.move(0, 0);
    page.resize(790, 590);
    page.show();
    page.Load();
    controls::KeyedTree &unseated = *page.tvwGuests[0];
    controls::KeyedTree &seated = *page.tvwGuests[1];
    std::vector<double> drops, swaps, sendBacks;
    for (int run = 0; run < 15; ++run) {
        const QString guest = unseated.childKeys(unseated.childKeys(QStringLiteral("Root")).first()).first();
        const QString free = seatNode(page, false);
        drops.push_back(bench::Time(1, [&] {
            drag(unseated, guest, seated, free);
            QApplication::processEvents();
        })[0]);
        if (!holdsGuest(page, free)) {
            std::fprintf(stderr, "the drop did not land\n");
            std::exit(1);
        }
        const QString other = seatNode(page, true, 3 * run + 7);
        swaps.push_back(bench::Time(1, [&] {
            drag(seated, free, seated, other);
            QApplication::processEvents();
        })[0]);
        sendBacks.push_back(bench::Time(1, [&] {
            drag(seated, other, unseated, QStringLiteral("Root"));
            QApplication::processEvents();
        })[0]);
    }
    bench::Report(qPrintable(QStringLiteral("%1: seat a guest by a drop (median of 15)").arg(QLatin1String(mode))), drops, 50);
    bench::Report(qPrintable(QStringLiteral("%1: swap two seated guests (median of 15)").arg(QLatin1String(mode))), swaps, 50);
    bench::Report(qPrintable(QStringLiteral("%1: send a guest back (median of 15)").arg(QLatin1String(mode))), sendBacks, 50);
    page.Unload();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const SeatingData data = SeatingData::scratch(dir, Guests, Tables);
    PartyHost host;
    timeMode("built-in", host, qint32(data.eventID), QStringLiteral("Reception"));
    timeMode("room-layout", host, qint32(data.eventID), QStringLiteral("Ceremony"));
    return 0;
}
