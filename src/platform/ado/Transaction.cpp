#include "Transaction.h"

#include "Connection.h"

namespace ado {

Transaction::Transaction(Connection &db) : m_db(db)
{
    m_level = m_db.BeginTrans();
    m_active = true;
}

Transaction::~Transaction()
{
    if (!m_active)
        return;
    try {
        rollback();
    } catch (const Error &) {
        // Reached while another failure unwinds, or on a connection closed
        // under the guard: that failure is the one to report, and SQLite has
        // undone what it could not keep.
    }
}

void Transaction::commit()
{
    if (!m_active)
        throw Error(ErrorNumber::NoTransaction, QStringLiteral("No transaction is active."));
    m_db.CommitTrans();
    m_active = false;
}

void Transaction::rollback()
{
    if (!m_active)
        throw Error(ErrorNumber::NoTransaction, QStringLiteral("No transaction is active."));
    m_active = false;
    // Only a transaction still at this guard's level is undone: a connection
    // closed or already rolled back past it has nothing of this guard left.
    if (m_db.IsOpen() && m_db.TransactionLevel() == m_level)
        m_db.RollbackTrans();
}

} // namespace ado
