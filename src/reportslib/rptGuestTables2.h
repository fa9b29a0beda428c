#pragma once

#include "ReplyReport.h"

// Who sits where at one party seated on room layouts, by guest: under the
// initial of the last name, each attending guest with room, table and
// chair, and meal; guests on no chair of the party's rooms are "Not Seated".
class CELEBRIXREPORTS_EXPORT rptGuestTables2 : public ReplyReport
{
public:
    rptGuestTables2();
    QString Name() const override { return QStringLiteral("rptGuestTables2"); }

protected:
    bool setOwnProperty(const QString &name, const QVariant &value) override;
    void PrepareRun() override;

private:
    qint32 m_partyKey = 0;
};
