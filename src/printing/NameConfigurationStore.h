#pragma once

#include "domain/NameConfiguration.h"

#include <optional>

namespace ado {
class Connection;
}

// The name configuration of one envelope set, label set, stationery item or
// sub-event, read and written as one row. A sub-event keeps a formal and a
// casual configuration beside one separator and one children text.
class NameConfigurationStore
{
public:
    explicit NameConfigurationStore(ado::Connection &db) : m_db(db) {}

    // The configuration of the row PaperID names in the table PaperType
    // chooses (1 envelope set, 2 label set, 4 stationery item, 16 sub-event,
    // FormalCasual 1 its formal names, else its casual ones); nothing when no
    // such row exists. Null texts read as empty.
    std::optional<NameConfiguration> read(qint32 PaperID, qint32 PaperType, qint32 FormalCasual) const;

    // Writes the three columns in one update, provided the row still holds
    // what `before` says; false when it has been changed or deleted meanwhile.
    bool write(qint32 PaperID, qint32 PaperType, qint32 FormalCasual, const NameConfiguration &before,
               const NameConfiguration &after);

private:
    ado::Connection &m_db;
};
