#pragma once

#include <type_traits>

namespace ado {

class Connection;

// Several writes that belong together: begun when the guard is made, kept
// only by commit(). A guard that goes out of scope uncommitted (an exception,
// an early return, a dialog closed without OK) rolls its writes back. Guards
// nest through the connection's savepoints: an inner guard's rollback undoes
// only its own writes, and an inner commit is kept only if the outer one is.
class Transaction
{
public:
    explicit Transaction(Connection &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Keeps the writes; fails (and stays open) when the database refuses.
    void commit();
    // Undoes the writes now rather than at the end of the scope.
    void rollback();
    // Begun and neither committed nor rolled back yet.
    bool isActive() const { return m_active; }

private:
    Connection &m_db;
    int m_level = 0;
    bool m_active = false;
};

// Runs work as one transaction: kept whole when it returns, rolled back when
// it throws. Gives what the work gives.
template <typename Work>
auto InTransaction(Connection &db, Work work)
{
    Transaction transaction(db);
    if constexpr (std::is_void_v<decltype(work())>) {
        work();
        transaction.commit();
    } else {
        auto result = work();
        transaction.commit();
        return result;
    }
}

} // namespace ado
