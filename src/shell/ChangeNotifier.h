#pragma once

#include "ado/Connection.h"

#include <QList>
#include <QObject>
#include <QString>

// An event as the notices name it: the tree keys its nodes by both.
struct ChangedEvent
{
    qint32 EventID = 0;
    qint32 EventTypeID = 0;
};

// What a page changed that other views show. Pages announce their changes
// here, once the rows are written, with the connection they wrote on; the
// navigation tree listens and rebuilds its own nodes, so no page edits the
// tree. Every notice is delivered at once, before the announcing call returns.
class ChangeNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void eventRenamed(ado::Connection &db, const ChangedEvent &event, const QString &name);
    void eventStatusChanged(ado::Connection &db, const ChangedEvent &event);
    void eventsDeleted(ado::Connection &db, const QList<ChangedEvent> &events);
    void invoicesChanged(ado::Connection &db);
    void professionalsChanged(ado::Connection &db);
    // The planner's own company (Vendors.MyCompany) took a new name.
    void companyRenamed(ado::Connection &db, const QString &name);
    // A checklist or a task of the event added or deleted.
    void checklistsChanged(ado::Connection &db, qint32 eventID);
    // An expense category that professionals are now listed under (a new
    // category, or one marked as needing a professional), or no longer (its
    // name deleted, or no longer marked).
    void expenseCategoryListed(ado::Connection &db, qint32 CategoryID, const QString &name);
    void expenseCategoryUnlisted(ado::Connection &db, qint32 CategoryID);
};
