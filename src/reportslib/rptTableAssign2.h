#pragma once

#include "ReplyReport.h"

#include <set>

// Who sits where at one party seated on room layouts, by table: per room and
// table (by label or by number, as the order asks) the guests on its chairs,
// with the table's chairs, chairs used and chairs available; the guests on
// no chair first, as "Not Seated".
class CELEBRIXREPORTS_EXPORT rptTableAssign2 : public ReplyReport
{
public:
    rptTableAssign2();
    QString Name() const override { return QStringLiteral("rptTableAssign2"); }

    // The order that groups the tables by label; any other groups them by number.
    static inline const QString ByLabel = QStringLiteral("ORDER BY RoomName, ObjectLabel, ChairNumber");

protected:
    void PrepareRun() override;

private:
    void fillTotals();

    std::set<qint64> m_chairs;
    reportengine::Section *m_ghTable;
};
