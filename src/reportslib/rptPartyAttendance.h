#pragma once

#include "ReportFrame.h"

// The event's guests against its parties: per guest the name, the number of
// parties attended and a tick under each party's heading. The party columns
// are made at the start of the run from the parties that have attendees.
class CELEBRIXREPORTS_EXPORT rptPartyAttendance : public ReportFrame
{
public:
    rptPartyAttendance();
    QString Name() const override { return QStringLiteral("rptPartyAttendance"); }

    // The most party columns a page holds, and from how many the page turns.
    static constexpr int MaxPartyColumns = 14;
    static constexpr int LandscapeFrom = 10;

protected:
    bool setOwnProperty(const QString &name, const QVariant &value) override;
    void PrepareRun() override;

private:
    ado::Recordset pivot();
    void addPartyColumns(const QStringList &parties);

    // The caller's filter with the event's condition, fixed when SQLWhere is set.
    QString m_filter;
    qint16 m_mode = 0;
};
