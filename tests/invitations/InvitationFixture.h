#pragma once

#include "core/CDBConnection.h"
#include "Fixtures.h"

#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;

// An event of the wedding type with parties, guest families and their
// invitations, written the way the invitation tests read them back.
struct InvitationFixture
{
    testsupport::TempDatabase temp;
    testsupport::ScriptedDialogs dialogs;
    CDBConnection db;
    qint32 eventID = 0;

    // The family of the examples: John (primary guest), Mary (companion) and
    // the children Ann and Tom, by name.
    struct Family
    {
        qint64 group = 0;
        qint64 john = 0, mary = 0, ann = 0, tom = 0;
    };

    InvitationFixture();

    // A party of the event (sub-event 1 to 5 of the wedding type).
    qint32 party(int subEventID);
    qint64 family(qint32 categoryID = 0);
    Family smiths(qint32 categoryID = 0, const QString &lastName = QStringLiteral("Smith"));
    qint64 guest(qint64 groupID, int type, const QString &first, const QString &last, qint32 roleID = 0,
                 const QString &suffix = {});
    // Writes the invitations of the guests, the first one primary.
    qint64 invite(qint32 partyID, const QList<qint64> &guests, bool replied = false);
    void setAttending(qint32 partyID, qint64 guestID, bool attending);
    // A room layout of the party with one table of chairs; gives the table's ObjectID.
    qint64 roomTable(qint32 partyID, int chairs);
    void seatOnChair(qint64 objectID, int chair, qint64 guestID);
    qint64 chairGuest(qint64 objectID, int chair);

    // The invited guests of the party as sorted ids, and which one is primary.
    QList<qint64> invited(qint32 partyID, qint64 groupID);
    qint64 primary(qint32 partyID, qint64 groupID);
    int primaries(qint32 partyID, qint64 groupID);
    bool hasDetails(qint32 partyID, qint64 groupID);
    qint64 count(const QString &sql, const QVariantList &params = {});
    // Picks the entry as the user does.
    static void choose(QComboBox *combo, const QString &text);
    // Every row of the invitation tables, to show that nothing was written.
    QStringList snapshot();
};
