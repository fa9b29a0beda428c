#pragma once

#include "ado/Error.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace seating {

// Error numbers of a keyed collection, as the seating page expects them.
namespace CollectionError {
constexpr std::int32_t InvalidArgument = 5;   // no entry under the key or at the position
constexpr std::int32_t DuplicateKey = 457;    // the key is already taken
constexpr std::int32_t Overflow = 6;          // a number too large for its width
constexpr std::int32_t TypeMismatch = 13;     // a text that is no number
} // namespace CollectionError

// Entries in the order they were added, found by key text or by 1-based
// position. Entries added without a key are reached by position only.
template <typename T>
class KeyedCollection
{
public:
    int Count() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }

    T &Add(std::unique_ptr<T> entry, const QString &key)
    {
        if (!key.isEmpty()) {
            if (m_positions.contains(key))
                throw ado::Error(CollectionError::DuplicateKey,
                                 QStringLiteral("This key is already associated with an element of this collection"));
        }
        m_entries.push_back({key, std::move(entry)});
        if (!key.isEmpty())
            m_positions.insert(key, m_entries.size() - 1);
        return *m_entries.back().value;
    }

    // A key (text) or a 1-based position (number).
    T &Item(const QVariant &indexKey) const { return *m_entries.at(indexOf(indexKey)).value; }
    bool Contains(const QString &key) const { return m_positions.contains(key); }
    const QString &KeyAt(int position) const { return m_entries.at(size_t(position - 1)).key; }

    void Remove(const QVariant &indexKey)
    {
        m_entries.erase(m_entries.begin() + std::ptrdiff_t(indexOf(indexKey)));
        reindex();
    }

    // Enumeration in order.
    template <typename F>
    void forEach(F &&f) const
    {
        for (const Entry &e : m_entries)
            f(*e.value);
    }

private:
    struct Entry
    {
        QString key;
        std::unique_ptr<T> value;
    };

    size_t indexOf(const QVariant &indexKey) const
    {
        if (indexKey.typeId() == QMetaType::QString) {
            auto it = m_positions.constFind(indexKey.toString());
            if (it != m_positions.constEnd())
                return *it;
        } else {
            bool ok = false;
            const qlonglong position = indexKey.toLongLong(&ok);
            if (ok && position >= 1 && position <= qlonglong(m_entries.size()))
                return size_t(position - 1);
        }
        throw ado::Error(CollectionError::InvalidArgument, QStringLiteral("Invalid procedure call or argument"));
    }

    void reindex()
    {
        m_positions.clear();
        for (size_t i = 0; i < m_entries.size(); ++i)
            if (!m_entries[i].key.isEmpty())
                m_positions.insert(m_entries[i].key, i);
    }

    std::vector<Entry> m_entries;
    QHash<QString, size_t> m_positions;
};

// A seat count must fit the 16 bits the tables store it in.
inline qint16 checkedSeatCount(qint64 count)
{
    if (count < -32768 || count > 32767)
        throw ado::Error(CollectionError::Overflow, QStringLiteral("Overflow"));
    return qint16(count);
}

} // namespace seating
