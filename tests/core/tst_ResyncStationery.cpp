/*
 * Checks how Module1::ResyncStationerySetup gives a party its stationery, envelope and label sets
 * from the default templates and names of its sub-event. Most tests build a StationeryFixture with
 * an event type of its own, so the expected items do not depend on shipped data; two use the
 * shipped wedding through shippedReception instead. ScriptedDialogs is set up before each resync,
 * and msgbox::script supplies the answer and reports what was asked. The results are read back
 * from the setup tables by party key.
 */
#include "core/CDBConnection.h"
#include "Fixtures.h"
#include "core/Module1.h"
#include "TestRegistry.h"
#include "appinfo.h"
#include "msgbox.h"
#include "RowBuilders.h"

#include <QTest>

namespace {

// An event type of its own: a sub-event using the stationery types
// "Invitation" (one default template) and "Menu Card" (two), a type "Place
// Card" it does not use, and one envelope name and one label name marked
// default.
struct StationeryFixture
{
    // Declared before db so that the temporary database exists when the connection is constructed
    // and outlives it.
    testsupport::TempDatabase database;
    CDBConnection db;
    qint64 subEventID = 0;
    qint64 partyID = 0;
    qint64 invitation = 0, menuCard = 0, placeCard = 0;
    qint64 envelopeType = 0, labelType = 0;

    StationeryFixture()
    {
        db->Execute(QStringLiteral("INSERT INTO EventTypes (EventType) VALUES ('Gala')"));
        const qint64 eventType = db->LastInsertID();
        db->Execute(QStringLiteral("INSERT INTO SubEvents (EventTypeID, SubEventName) VALUES (?, 'Dinner')"), {eventType});
        // Must be set before stationeryType runs, which links the types in use to this sub-event.
        subEventID = db->LastInsertID();
        invitation = stationeryType(eventType, QStringLiteral("Invitation"), true);
        menuCard = stationeryType(eventType, QStringLiteral("Menu Card"), true);
        placeCard = stationeryType(eventType, QStringLiteral("Place Card"), false);
        // The margins differ between types, so an item built from the wrong template shows up in
        // the comparison as well as one with the wrong text.
        defaultTemplate(invitation, QStringLiteral("{\\rtf1 You are invited}"), 720);
        defaultTemplate(menuCard, QStringLiteral("{\\rtf1 Menu}"), 1440);
        defaultTemplate(menuCard, QStringLiteral("{\\rtf1 Menu, short}"), 1440);
        // A template not marked default; the invitation must still yield one item, so this one may
        // not be copied.
        db->Execute(QStringLiteral("INSERT INTO StationeryTemplates (StationeryTypeID, Style, \"Default\") VALUES (?, 'Plain', 0)"), {invitation});
        // A default template of a type the sub-event does not use: it would appear as an extra
        // item if the link table were ignored.
        defaultTemplate(placeCard, QStringLiteral("{\\rtf1 Place}"), 360);

        // The marks on shipped names are cleared first, leaving the row added next as the only
        // default. True is stored as -1 in these columns.
        db->Execute(QStringLiteral("UPDATE EnvelopeTypes SET \"Default\" = 0"));
        db->Execute(QStringLiteral("INSERT INTO EnvelopeTypes (Description, \"Default\") VALUES ('Gala Envelope', -1)"));
        envelopeType = db->LastInsertID();
        db->Execute(QStringLiteral("UPDATE LabelTypes SET \"Default\" = 0"));
        db->Execute(QStringLiteral("INSERT INTO LabelTypes (Description, \"Default\") VALUES ('Gala Labels', -1)"));
        labelType = db->LastInsertID();

        // The party comes last because it refers to the sub-event, and its event to the event
        // type.
        const qint32 eventID = testsupport::addEvent(*db.DBConnection(), QStringLiteral("Spring Gala"), 2, eventType);
        partyID = testsupport::addParty(*db.DBConnection(), eventID, qint32(subEventID));
    }

    // Adds a type and returns its key; used decides whether the sub-event gets a link row to it.
    // The key is read before the link insert, which would change LastInsertID.
    qint64 stationeryType(qint64 eventType, const QString &description, bool used)
    {
        db->Execute(QStringLiteral("INSERT INTO StationeryTypes (Description, EventTypeID) VALUES (?, ?)"), {description, eventType});
        const qint64 id = db->LastInsertID();
        if (used)
            db->Execute(QStringLiteral("INSERT INTO SubEventsToStationeryTypes (SubEventID, StationeryTypeID) VALUES (?, ?)"), {subEventID, id});
        return id;
    }
    void defaultTemplate(qint64 type, const QString &document, int topMargin)
    {
        db->Execute(QStringLiteral("INSERT INTO StationeryTemplates (StationeryTypeID, Style, Document, \"Default\", TopMargin) VALUES (?, 'Classic', ?, -1, ?)"),
                    {type, document, topMargin});
    }
    // One line per item in the order of creation, in the same form as item() builds, such as the
    // type key, the document and 720. A change to either format must be made in both.
    QStringList items() const
    {
        const ado::Recordset rs = db->Open(QStringLiteral("SELECT StationeryTypeID, Document, TopMargin FROM StationerySetup WHERE PartyID = ? ORDER BY StationeryID"), {partyID});
        QStringList result;
        for (int i = 0; i < rs.RecordCount(); ++i)
            result << QStringLiteral("%1 %2 %3").arg(rs.row(i).value(0).toLongLong()).arg(rs.row(i).value(1).toString()).arg(rs.row(i).value(2).toInt());
        return result;
    }
    // The table name is put into the SQL text because a name cannot be bound as a parameter;
    // callers pass fixed names of tables with a PartyID column.
    int count(const QString &table) const
    {
        return db->Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE PartyID = ?").arg(table), {partyID}).toInt();
    }
    // The arg() calls are chained, so a document holding a percent sign and a digit would be taken
    // for a placeholder. The documents in these tests have none.
    QString item(qint64 type, const QString &document, int topMargin) const
    {
        return QStringLiteral("%1 %2 %3").arg(type).arg(document).arg(topMargin);
    }
};

// A new reception of the shipped wedding, given its paper; its key.
qint32 shippedReception(CDBConnection &db)
{
    const qint64 reception =
        db->Scalar(QStringLiteral("SELECT SubEventID FROM SubEvents WHERE EventTypeID = 1 AND SubEventName = 'Reception'")).toLongLong();
    const qint32 eventID = testsupport::addEvent(*db.DBConnection(), QStringLiteral("Garden Wedding"));
    const qint32 partyID = testsupport::addParty(*db.DBConnection(), eventID, qint32(reception));
    // The party has no items yet, so this run asks nothing and only adds the defaults.
    Module1::ResyncStationerySetup(partyID, reception, db);
    return partyID;
}

} // namespace

class ResyncStationeryTest : public QObject
{
    Q_OBJECT
private slots:
    void aNewPartyGetsTheDefaultsWithoutAQuestion()
    {
        StationeryFixture fixture;
        testsupport::ScriptedDialogs dialogs;
        Module1::ResyncStationerySetup(fixture.partyID, fixture.subEventID, fixture.db);
        // A new party has nothing to lose, so the question must not appear at all.
        QCOMPARE(msgbox::script::shown().size(), 0);
        QCOMPARE(fixture.items(), (QStringList{fixture.item(fixture.invitation, "{\\rtf1 You are invited}", 720),
                                               fixture.item(fixture.menuCard, "{\\rtf1 Menu}", 1440),
                                               fixture.item(fixture.menuCard, "{\\rtf1 Menu, short}", 1440)}));
        QCOMPARE(fixture.db->Scalar(QStringLiteral("SELECT EnvelopeTypeID FROM EnvelopeSetup WHERE PartyID = ?"), {fixture.partyID}).toLongLong(),
                 fixture.envelopeType);
        QCOMPARE(fixture.db->Scalar(QStringLiteral("SELECT LabelTypeID FROM LabelSetup WHERE PartyID = ?"), {fixture.partyID}).toLongLong(),
                 fixture.labelType);
    }

    // A new reception of the shipped event type: its place and escort cards
    // name each guest on a card of their own, its other items each family.
    void shippedCardsStartOnePerGuest()
    {
        testsupport::TempDatabase database;
        testsupport::ScriptedDialogs dialogs;
        CDBConnection db;
        const qint32 partyID = shippedReception(db);
        QStringList configurations;
        // PartyID stands without a table name, which works only while one of the joined tables has
        // that column. Sorting by description keeps the expected list independent of the order in
        // which items were made.
        for (ado::Recordset rs = db->Open(QStringLiteral("SELECT StationeryTypes.Description, StationerySetup.LabelConfiguration FROM StationerySetup "
                                                         "INNER JOIN StationeryTypes ON StationeryTypes.StationeryTypeID = StationerySetup.StationeryTypeID "
                                                         "WHERE PartyID = ? ORDER BY StationeryTypes.Description"),
                                          {partyID});
             !rs.EOF_(); rs.MoveNext())
            configurations << rs.field(0).toString() + QStringLiteral(": ") + rs.field(1).toString();
        QCOMPARE(configurations, (QStringList{"Escort Card: 10678", "Menu Card: 14325", "Place Card: 10678", "Reception Card: 14325",
                                                "Table Number: 14325"}));
    }

    // Its envelope set is the shipped default name's, at that envelope's size.
    void shippedEnvelopeSetHasItsNamesSize()
    {
        testsupport::TempDatabase database;
        testsupport::ScriptedDialogs dialogs;
        CDBConnection db;
        const qint32 partyID = shippedReception(db);
        const ado::Recordset rs = db->Open(QStringLiteral("SELECT EnvelopeTypes.Description, EnvelopeSetup.Height, EnvelopeSetup.Width, "
                                                          "EnvelopeSetup.PaperSize FROM EnvelopeSetup INNER JOIN EnvelopeTypes "
                                                          "ON EnvelopeTypes.EnvelopeTypeID = EnvelopeSetup.EnvelopeTypeID WHERE PartyID = ?"),
                                           {partyID});
        // Checked before row(0) is read: a failed QCOMPARE leaves the test, so an empty result is
        // never indexed.
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.row(0), (QVariantList{QStringLiteral("A7 Invitation"), 7560.0, 10440.0, qint64(256)}));
    }

    void itemsOfUnusedTypesGoOnlyWhenTheUserAgrees_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("No") << int(vbNo);
        QTest::newRow("Yes") << int(vbYes);
    }
    void itemsOfUnusedTypesGoOnlyWhenTheUserAgrees()
    {
        QFETCH(int, answer);
        StationeryFixture fixture;
        testsupport::ScriptedDialogs dialogs;
        // The party already has an item of the type its sub-event does not use. TopMargin is not
        // given, so the 1440 expected below is the column's own default.
        fixture.db->Execute(QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, Document) VALUES (?, ?, 'mine')"),
                            {fixture.partyID, fixture.placeCard});
        // Set before the call, because the question comes up while the resync runs.
        msgbox::script::answer(answer);
        Module1::ResyncStationerySetup(fixture.partyID, fixture.subEventID, fixture.db);

        // The prompt lists each type that would be lost on a line of its own, with a line break
        // after the last one too.
        QCOMPARE(msgbox::script::prompts(),
                 QStringList{"By changing the event name, you will lose the following stationery definitions: \nPlace Card\n"});
        QCOMPARE(msgbox::script::shown().at(0).buttons, vbQuestion | vbYesNo);
        QCOMPARE(msgbox::script::shown().at(0).title, appinfo::ProductName());
        // No stops the whole run, not just the removal: the old item stays, and no default items,
        // envelope set or label set are added.
        if (answer == vbNo) {
            QCOMPARE(fixture.items(), QStringList{fixture.item(fixture.placeCard, "mine", 1440)});
            QCOMPARE(fixture.count(QStringLiteral("EnvelopeSetup")), 0);
            QCOMPARE(fixture.count(QStringLiteral("LabelSetup")), 0);
            return;
        }
        // Yes removes the place card and then adds the defaults: one invitation and two menu cards
        // make 3.
        QCOMPARE(fixture.items().size(), 3);
        QVERIFY(!fixture.items().join(u'|').contains(QStringLiteral("mine")));
        QCOMPARE(fixture.count(QStringLiteral("EnvelopeSetup")), 1);
    }

    void aSubEventWithoutStationeryLosesEveryItem()
    {
        StationeryFixture fixture;
        testsupport::ScriptedDialogs dialogs;
        // Without link rows neither type is in use any more, so both items below count as lost
        // although their types still have default templates.
        fixture.db->Execute(QStringLiteral("DELETE FROM SubEventsToStationeryTypes WHERE SubEventID = ?"), {fixture.subEventID});
        fixture.db->Execute(QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID) VALUES (?, ?)"), {fixture.partyID, fixture.invitation});
        fixture.db->Execute(QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID) VALUES (?, ?)"), {fixture.partyID, fixture.menuCard});
        msgbox::script::answer(vbYes);
        Module1::ResyncStationerySetup(fixture.partyID, fixture.subEventID, fixture.db);
        // value(0) gives an empty string if nothing was asked, so the comparison fails instead of
        // reading past the end.
        QCOMPARE(msgbox::script::prompts().value(0),
                 QStringLiteral("By changing the event name, you will lose the following stationery definitions: \nInvitation\nMenu Card\n"));
        QVERIFY(fixture.items().isEmpty());
    }

    void aSecondRunAddsStationeryButNoSecondEnvelopeOrLabelSet()
    {
        StationeryFixture fixture;
        testsupport::ScriptedDialogs dialogs;
        Module1::ResyncStationerySetup(fixture.partyID, fixture.subEventID, fixture.db);
        Module1::ResyncStationerySetup(fixture.partyID, fixture.subEventID, fixture.db);
        // Both types are still in use, so nothing is removed or asked, and the second run adds its
        // 3 defaults to the first 3. The envelope and label sets are added only where the party
        // has none.
        QCOMPARE(fixture.items().size(), 6);
        QCOMPARE(fixture.count(QStringLiteral("EnvelopeSetup")), 1);
        QCOMPARE(fixture.count(QStringLiteral("LabelSetup")), 1);
    }

    void runsInsideTheCallersTransaction()
    {
        StationeryFixture fixture;
        testsupport::ScriptedDialogs dialogs;
        // The resync must leave committing to its caller. If it committed on its own, the rows
        // would outlive the rollback and the checks below would find them.
        fixture.db->BeginTrans();
        Module1::ResyncStationerySetup(fixture.partyID, fixture.subEventID, fixture.db);
        fixture.db->RollbackTrans();
        QVERIFY(fixture.items().isEmpty());
        QCOMPARE(fixture.count(QStringLiteral("EnvelopeSetup")), 0);
    }
};

CELEBRIX_TEST_CLASS(ResyncStationeryTest)
#include "tst_ResyncStationery.moc"
