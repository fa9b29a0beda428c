/*
 * Runs checklist generation for the pages that call it, on the caller's connection. Both routines
 * show a busy state for their whole scope and do their work inside the error trap, so no failure
 * reaches the caller as an exception.
 */
#include "Module1Checklists.h"

#include "CheckListGeneration.h"
#include "shell/ErrorTrap.h"
#include "core/Screen.h"
#include "ado/Connection.h"
#include "ado/Error.h"
#include "appinfo.h"
#include "msgbox.h"

namespace Module1 {

int CreateEventChecklists(const QDate &eventDate, qint32 eventTypeID, qint32 eventID, qint32 subEventID,
                          ado::Connection &db)
{
    const Screen::BusyScope busy;
    // Stays 0 when the trapped work throws, so a failure does not tell the caller to put the date
    // back.
    int result = 0;
    ErrorTrap::Run([&] {
        result = CheckListGeneration::FollowDate(db, eventDate, eventTypeID, eventID, subEventID, QDate::currentDate());
    });
    return result;
}

void ReinitializeChecklist(const QDate &startDate, qint32 checkListID, ado::Connection &db)
{
    const Screen::BusyScope busy;
    ErrorTrap::Run([&] {
        ado::Recordset checkList = db.Open(
            QStringLiteral("SELECT DefCheckListID, CheckListName FROM Checklists WHERE CheckListID = ?"), {checkListID});
        const QString name = checkList["CheckListName"].toString();
        const qint64 tasks = db.Scalar(QStringLiteral("SELECT Count(1) AS NumRecs FROM CheckListItems WHERE CheckListID = ?"),
                                       {checkListID})
                                 .toLongLong();
        // An empty checklist is filled without a question; with one or more tasks, any answer but
        // Yes leaves it alone.
        if (tasks != 0 &&
            MsgBox(QStringLiteral("Are you sure you want to re-initialize the checklist ") + name + QStringLiteral("?"),
                   vbYesNo + vbExclamation, appinfo::ProductName()) != vbYes)
            return;
        CheckListGeneration::AddDefaultTasks(db, checkListID, startDate, QDate::currentDate());
    });
}

} // namespace Module1
