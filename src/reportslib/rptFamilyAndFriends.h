#pragma once

#include "ReportFrame.h"

// The master guest list: every guest group of the event through its primary
// guest, in two columns under a band of the last name's initial, with the
// range of last names of each page in its header.
class CELEBRIXREPORTS_EXPORT rptFamilyAndFriends : public ReportFrame
{
public:
    rptFamilyAndFriends();
    QString Name() const override { return QStringLiteral("rptFamilyAndFriends"); }

protected:
    void PrepareRun() override;
    void PageStart() override;
    void PageEnd() override;

private:
    reportengine::Control *m_lblFrom;
    reportengine::Control *m_lblTo;
    reportengine::Control *m_txtGLName;
    // The frame's title labels and their copies in the report header.
    std::vector<std::pair<reportengine::Control *, reportengine::Control *>> m_titles;
};
