#pragma once

#include "PaperType.h"

#include <QString>
#include <QStringList>

namespace ado {
class Connection;
}

// The names of envelopes, labels and stationery types, and the setup rows
// that give a sub-event (party) one of them.
class PaperNameStore
{
public:
    explicit PaperNameStore(ado::Connection &db) : m_db(db) {}

    // The names of the kind the party does not use yet, in table order.
    QStringList unusedNames(qint32 partyID, qint32 paperType) const;
    // Gives the party the named paper: adds the name when the table has no
    // such name, then the party's setup row when it has none of that name
    // (a stationery type that existed is copied from its default template).
    // All in one transaction. True when the name was new.
    bool addToParty(qint32 partyID, qint32 paperType, const QString &name);

private:
    ado::Connection &m_db;
};
