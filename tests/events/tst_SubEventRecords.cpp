/*
 * Exercises EventStore's sub-event work on a temporary database, without any page: which kinds an
 * event can still add, which rows come with a new party, what a failed add leaves behind and what
 * a delete removes. The outcome is read back with plain SQL. Where templates drive the result, the
 * expected counts are queried from the template tables, so they follow the seeded data instead of
 * fixed numbers.
 */
#include "core/CDBConnection.h"
#include "Fixtures.h"
#include "events/EventStore.h"
#include "events/EventTexts.h"
#include "TestRegistry.h"
#include "msgbox.h"
#include "RowBuilders.h"

#include <QTest>

using testsupport::ScriptedDialogs;
using testsupport::TempDatabase;

namespace {
// An invalid or null result converts to 0, so a check against 0 also passes when the query returns
// no row.
qint64 countOf(CDBConnection &db, const QString &sql, const QVariantList &params = {})
{
    return db->Scalar(sql, params).toLongLong();
}

qint32 wedding(CDBConnection &db)
{
    return testsupport::addEvent(*db.DBConnection(), QStringLiteral("Smith"));
}
} // namespace

class SubEventRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    void offersOnlyKindsTheEventLacks()
    {
        // Declared before the connection, which is given no path, and so destroyed after it.
        TempDatabase temp;
        ScriptedDialogs dialogs;
        CDBConnection db;
        const qint32 id = wedding(db);
        const int kinds = int(countOf(db, QStringLiteral("SELECT COUNT(*) FROM SubEvents WHERE EventTypeID = 1")));
        QCOMPARE(EventStore(*db.DBConnection()).availableSubEvents(id, 1).size(), kinds);
        EventStore(*db.DBConnection()).addParty(db, id, 4);
        // All of the type's kinds in key order, held or not.
        const QList<ListItem> all = EventStore(*db.DBConnection()).subEvents(1);
        QCOMPARE(all.size(), kinds);
        // Strictly rising keys rule out duplicates as well as a wrong order.
        for (qsizetype i = 1; i < all.size(); ++i)
            QVERIFY(all[i - 1].id < all[i].id);
        const auto offered = EventStore(*db.DBConnection()).availableSubEvents(id, 1);
        QCOMPARE(offered.size(), kinds - 1);
        for (const auto &item : offered)
            QVERIFY(item.id != 4);
        // Another type's kinds are never offered; a type without kinds offers none.
        db->Execute(QStringLiteral("INSERT INTO EventTypes (EventType) VALUES ('Picnic')"));
        // The event still lacks kinds of type 1, so an empty answer shows that the type argument
        // picks the list. Nothing may be inserted before the next line, which reads the same last
        // ID again.
        QVERIFY(EventStore(*db.DBConnection()).availableSubEvents(id, qint32(db->LastInsertID())).isEmpty());
        QVERIFY(EventStore(*db.DBConnection()).subEvents(qint32(db->LastInsertID())).isEmpty());
    }

    void addedPartyGetsStagesAndPaperSetUps()
    {
        TempDatabase temp;
        ScriptedDialogs dialogs;
        CDBConnection db;
        const qint32 id = wedding(db);
        const qint32 party = EventStore(*db.DBConnection()).addParty(db, id, 5);
        QVERIFY(msgbox::script::shown().isEmpty());

        // The inner join sets each copied stage beside its template; a stage with no matching
        // template drops out and makes the count below fall short.
        ado::Recordset stages = db->Open(QStringLiteral("SELECT s.StageOfEvent, s.EventOrder, d.StageOrder FROM StageOfEvents s "
                                                        "INNER JOIN DefSubEventStages d ON d.DefStageOfEventID = s.DefStageOfEventID "
                                                        "WHERE s.PartyID = ? ORDER BY s.StageOfEventID"),
                                         {party});
        QCOMPARE(stages.RecordCount(), int(countOf(db, QStringLiteral("SELECT COUNT(*) FROM DefSubEventStages WHERE SubEventID = 5"))));
        // Without this check, an empty template table would let the loop pass without running.
        QVERIFY(stages.RecordCount() > 0);
        // Starting at -1 lets the first stage have order 0. Orders 0, 1, 2 pass, while 0, 1, 1
        // fails at the third row.
        int previous = -1;
        for (; !stages.EOF_(); stages.MoveNext()) {
            QCOMPARE(stages["EventOrder"].toInt(), stages["StageOrder"].toInt());
            QVERIFY(stages["EventOrder"].toInt() > previous);
            previous = stages["EventOrder"].toInt();
        }
        // Testing for nonzero accepts 1 and -1 alike as a set flag. Default is an SQL keyword,
        // hence the quotes.
        QCOMPARE(countOf(db, QStringLiteral("SELECT COUNT(*) FROM EnvelopeSetup WHERE PartyID = ?"), {party}),
                 countOf(db, QStringLiteral("SELECT COUNT(*) FROM EnvelopeTypes WHERE \"Default\" <> 0")));
        QCOMPARE(countOf(db, QStringLiteral("SELECT COUNT(*) FROM LabelSetup WHERE PartyID = ?"), {party}),
                 countOf(db, QStringLiteral("SELECT COUNT(*) FROM LabelTypes WHERE \"Default\" <> 0")));
        QCOMPARE(countOf(db, QStringLiteral("SELECT COUNT(*) FROM CheckLists")), 0);
    }

    void failedAddLeavesNoParty()
    {
        TempDatabase temp;
        ScriptedDialogs dialogs;
        CDBConnection db;
        const qint32 id = wedding(db);
        // RAISE(ABORT) undoes only the failing statement and keeps the transaction open, so rows
        // written before the label set-up vanish only through a rollback. A temporary trigger
        // belongs to its own connection, so the add has to run on this one.
        db->Execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON LabelSetup "
                                   "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        QVERIFY_THROWS_EXCEPTION(ado::Error, EventStore(*db.DBConnection()).addParty(db, id, 5));
        QCOMPARE(countOf(db, QStringLiteral("SELECT COUNT(*) FROM Parties")), 0);
        QCOMPARE(countOf(db, QStringLiteral("SELECT COUNT(*) FROM StageOfEvents")), 0);
        QCOMPARE(countOf(db, QStringLiteral("SELECT COUNT(*) FROM EnvelopeSetup")), 0);
        QCOMPARE(db->TransactionLevel(), 0);
    }

    void deleteTakesThePartyAndItsKindsChecklistsOnly()
    {
        TempDatabase temp;
        ScriptedDialogs dialogs;
        CDBConnection db;
        const qint32 id = wedding(db);
        const qint32 ceremony = EventStore(*db.DBConnection()).addParty(db, id, 4);
        const qint32 reception = EventStore(*db.DBConnection()).addParty(db, id, 5);
        // Kind 0 matches neither party, so its list must outlive the delete as the reception's
        // does: three lists less one leaves 2.
        for (int kind : {0, 4, 5})
            db->Execute(QStringLiteral("INSERT INTO CheckLists (EventID, SubEventID, CheckListName) VALUES (?, ?, 'List')"), {id, kind});
        db->Execute(QStringLiteral("INSERT INTO CheckListItems (CheckListID, Item) "
                                   "SELECT CheckListID, 'Book the officiant' FROM CheckLists WHERE SubEventID = 4"));

        EventStore(*db.DBConnection()).deleteParty(id, 4, ceremony);
        QCOMPARE(countOf(db, QStringLiteral("SELECT COUNT(*) FROM Parties WHERE EventID = ?"), {id}), 1);
        // Reads a key, not a count; the check before it ensures that this event has one party
        // left.
        QCOMPARE(countOf(db, QStringLiteral("SELECT PartyID FROM Parties")), reception);
        QCOMPARE(countOf(db, QStringLiteral("SELECT COUNT(*) FROM StageOfEvents WHERE PartyID = ?"), {ceremony}), 0);
        QCOMPARE(countOf(db, QStringLiteral("SELECT COUNT(*) FROM CheckLists WHERE SubEventID = 4")), 0);
        QCOMPARE(countOf(db, QStringLiteral("SELECT COUNT(*) FROM CheckLists")), 2);
        QCOMPARE(countOf(db, QStringLiteral("SELECT COUNT(*) FROM CheckListItems")), 0);
    }

    void deleteQuestion()
    {
        QCOMPARE(EventTexts::DeleteQuestion(QStringLiteral("Reception")),
                 QStringLiteral("Are you sure that you want to delete Event \\ Party named Reception?  Doing so will also "
                                "permanently delete all information (i.e. invited guests, RSVPs)  about the Reception."));
    }
};

CELEBRIX_TEST_CLASS(SubEventRecordsTest)
#include "tst_SubEventRecords.moc"
