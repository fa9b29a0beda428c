#pragma once

#include "ReportFrame.h"

class srptClientContact;
class srptSubEvents;

// The summary of events: a line per event (name, type, budget, start and end
// date, status) with its two client contacts and its sub-events below; the
// picture variant shows each contact's picture and stacks the two blocks.
class CELEBRIXREPORTS_EXPORT rptEvents : public ReportFrame
{
public:
    explicit rptEvents(bool withPictures = false);
    QString Name() const override { return m_withPictures ? QStringLiteral("rptEventsWithPic") : QStringLiteral("rptEvents"); }

protected:
    void PrepareRun() override;

private:
    bool m_withPictures;
    reportengine::Control *m_srptContact;
    reportengine::Control *m_srptSubEvt;
    srptClientContact *m_contact = nullptr;
    srptSubEvents *m_subEvents = nullptr;
};

class CELEBRIXREPORTS_EXPORT rptEventsWithPic : public rptEvents
{
public:
    rptEventsWithPic() : rptEvents(true) {}
};
