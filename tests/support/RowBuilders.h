#pragma once

#include "ado/Connection.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// The rows tests start from, written with bound values: each builder writes
// one row with the columns most tests need and any more the test names (a
// column named there replaces the builder's own value), and gives its new key.
namespace testsupport {

// Further columns of a row, by name.
using Columns = QList<QPair<QString, QVariant>>;

// A row of any table with the columns given; its new key.
qint64 addRow(ado::Connection &db, const QString &table, const Columns &columns);

// An Events row.
qint32 addEvent(ado::Connection &db, const QString &name, const QVariant &statusID = 2, const QVariant &typeID = 1,
                const Columns &more = {});
// A Parties row: a sub-event of that kind in the event.
qint32 addParty(ado::Connection &db, qint32 eventID, qint32 subEventID, const Columns &more = {});
// A GroupIDs row: a family (or, with ContactNumber, a client contact) of the event.
qint64 addFamily(ado::Connection &db, qint32 eventID, const Columns &more = {});
// A GuestNames row: a person of the family, the primary guest (Type 0) unless told.
qint64 addGuest(ado::Connection &db, qint64 groupID, const QString &firstName, const QString &lastName, int type = 0,
                const Columns &more = {});

} // namespace testsupport
