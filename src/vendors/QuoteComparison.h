#pragma once

#include "Currency.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ado {
class Connection;
}

// One expense category's budget and quotes compared item by item: the rows
// of the stored query CompareVendors pivoted by worksheet. Each amount is the
// item's price times quantity (in cents) with its tax and tip at the
// worksheet's rates; a worksheet without the item has no amount for it.
struct QuoteComparison
{
    struct Row
    {
        QString item;
        QList<std::optional<Currency>> amounts; // one per column
    };

    // One per worksheet, the budget first: the worksheet type, "-" and the
    // company name ("0-Budget", "2-Blooms"); captions drop the first two
    // characters.
    QStringList columnNames;
    // By item name, letter case ignored (items that differ only in case are
    // one row).
    QList<Row> rows;

    static QuoteComparison Read(ado::Connection &db, qint32 EventID, qint32 CategoryID);
};
