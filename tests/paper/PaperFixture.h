/*
 * Gives a paper test its own temporary database and fake printers, ready as soon as the object
 * exists. The constructor starts the fakes with one printer named Office, then inserts the event
 * type, sub-event, event and party in that order, because later rows carry the keys of earlier
 * ones. Tests add further rows through insert and addEnvelope and read results through value. The
 * destructor stops the fakes.
 */
#pragma once

#include "Fixtures.h"
#include "RowBuilders.h"
#include "printer/Printers.h"

#include <QVariant>

// A fresh database with one sub-event (party), its own envelope, label and
// stationery names, and fake printers.
struct PaperFixture
{
    testsupport::TempDatabase temp;
    testsupport::ScriptedDialogs dialogs;
    // Stays below temp, whose open() initialises it: members are built in declaration order.
    ado::ConnectionPtr db = temp.open();
    qint32 partyID = 0;
    qint32 eventTypeID = 0;

    PaperFixture()
    {
        printer::fake::start();
        printer::fake::install(printer::fake::OfficePrinter(QStringLiteral("Office")));
        db->Execute(QStringLiteral("INSERT INTO EventTypes (EventType) VALUES ('Gala')"));
        eventTypeID = qint32(db->LastInsertID());
        db->Execute(QStringLiteral("INSERT INTO SubEvents (EventTypeID, SubEventName) VALUES (?, 'Reception')"), {eventTypeID});
        const qint32 subEventID = qint32(db->LastInsertID());
        const qint32 eventID = testsupport::addEvent(*db, QStringLiteral("Ball"), 1, eventTypeID);
        partyID = testsupport::addParty(*db, eventID, subEventID);
    }
    ~PaperFixture() { printer::fake::stop(); }

    qint32 insert(const QString &sql, const QVariantList &values = {})
    {
        db->Execute(sql, values);
        return qint32(db->LastInsertID());
    }
    QVariant value(const QString &sql, const QVariantList &values = {}) { return db->Scalar(sql, values); }
    int count(const QString &table) { return value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }

    // The columns are named in one comma-separated string and need one value each: two values
    // append ", ?, ?" after the party and type keys.
    qint32 addEnvelope(const QString &columns = {}, const QVariantList &values = {})
    {
        // The row count in the name, taken before the insert, tells successive types apart.
        const qint32 typeID = insert(QStringLiteral("INSERT INTO EnvelopeTypes (Description) VALUES ('Outer %1')")
                                         .arg(count(QStringLiteral("EnvelopeTypes"))));
        QString sql = QStringLiteral("INSERT INTO EnvelopeSetup (PartyID, EnvelopeTypeID%1) VALUES (?, ?%2)")
                          .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns,
                               QStringLiteral(", ?").repeated(int(values.size())));
        return insert(sql, QVariantList{partyID, typeID} + values);
    }
};
