#pragma once

#include "ReportFrame.h"

// What the planner keeps about one event: status and budget, the two client
// contacts, a block per sub-event and, when the event asks for it, its
// journal.
class CELEBRIXREPORTS_EXPORT rptEventInfo : public ReportFrame
{
public:
    rptEventInfo();
    QString Name() const override { return QStringLiteral("rptEventInfo"); }

protected:
    bool setOwnProperty(const QString &name, const QVariant &value) override;
    void PrepareRun() override;
    void ReportEnd() override;

private:
    void fillContacts();
    void fillContact(const ado::Recordset &rs, int column);
    void prepareJournal();

    bool m_printJournal = false;
    bool m_printSubEvents = false;
    ado::ConnectionPtr m_connection;
    reportengine::Section *m_grpHContacts;
    reportengine::Section *m_grpFContacts;
    reportengine::Control *m_srptJournal;
};
