#pragma once

#include "ReportFrame.h"

#include <optional>

namespace PartyBlock {
class Counts;
}

// Per party, the invited groups that travel in (Mode 0) or out (Mode 1):
// formal name, attending count, date, time, place, carrier, carrier number,
// hotel and whether they are picked up (dropped off), with a running total.
class CELEBRIXREPORTS_EXPORT rptGuestADInfo : public ReportFrame
{
public:
    explicit rptGuestADInfo(int mode = 0);
    ~rptGuestADInfo() override;
    QString Name() const override { return QStringLiteral("rptGuestADInfo"); }

    static constexpr int Arrival = 0;
    static constexpr int Departure = 1;

protected:
    bool setOwnProperty(const QString &name, const QVariant &value) override;
    void PrepareRun() override;
    void ReportEnd() override;

private:
    void fillLine();

    int m_mode;
    qint32 m_partyID = 0;
    qint64 m_runningTotal = 0;
    std::unique_ptr<PartyBlock::Counts> m_counts;
};
