#pragma once

#include "PartyBlock.h"
#include "ReportFrame.h"

#include <optional>

// The guest list of each party: the party's details and invitee counts,
// then one line per invited group with its names, the number of its guests
// invited, its contact details, category and, when asked for, its notes.
class CELEBRIXREPORTS_EXPORT rptGuestList : public ReportFrame
{
public:
    explicit rptGuestList(bool displayNotes = false);
    QString Name() const override { return QStringLiteral("rptGuestList"); }

protected:
    bool setOwnProperty(const QString &name, const QVariant &value) override;
    void PrepareRun() override;
    void ReportEnd() override;

private:
    void fillPartyBlock();
    void fillLine();

    bool m_displayNotes;
    qint32 m_partyID = 0;
    // The caller's filter with its columns unqualified, for the counts.
    QString m_countWhere;
    std::optional<PartyBlock::Counts> m_counts;
    reportengine::Section *m_ghPartyName;
};
