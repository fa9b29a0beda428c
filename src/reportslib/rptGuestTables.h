#pragma once

#include "ReplyReport.h"

// Who sits where at one party seated at its built-in tables, by guest: every
// attending guest in name order with table, seat, meal and category; guests
// without a table are "Not Seated".
class CELEBRIXREPORTS_EXPORT rptGuestTables : public ReplyReport
{
public:
    rptGuestTables();
    QString Name() const override { return QStringLiteral("rptGuestTables"); }

    // The party key of a filter whose first condition compares a column with
    // it ("Where Parties.PartyID = 12 AND ..."); not a number is error 13.
    static qint32 PartyKeyOf(const QString &sqlWhere);

protected:
    bool setOwnProperty(const QString &name, const QVariant &value) override;
    void PrepareRun() override;

private:
    qint32 m_partyKey = 0;
};
