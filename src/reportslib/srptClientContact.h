#pragma once

#include "reportengine/ReportDesign.h"

// The event's primary and secondary client contact side by side: heading,
// name and phones with e-mail; with pictures, each contact's picture at the
// left of its column. No data source: its one detail prints the texts the
// data initialisation found.
class srptClientContact : public reportengine::ReportDesign
{
public:
    explicit srptClientContact(bool withPictures = false);

    void SetConnectionString(const QString &connectionString) { m_connectionString = connectionString; }
    void SetEventID(qint32 eventID) { m_eventID = eventID; }

    // The contact-information text: a line per present phone (home, work,
    // mobile, fax, each with its tag), then the e-mail.
    static QString ContactInfo(const ado::Recordset &rs);

protected:
    void DataInitialize() override;

private:
    void fill(const ado::Recordset &rs, int column);

    bool m_withPictures;
    QString m_connectionString;
    qint32 m_eventID = 0;
    reportengine::Control *m_contact[2];
    reportengine::Control *m_info[2];
    reportengine::Control *m_picture[2] = {nullptr, nullptr};
};

class srptClientContactWithPic : public srptClientContact
{
public:
    srptClientContactWithPic() : srptClientContact(true) {}
};
