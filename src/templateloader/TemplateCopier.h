#pragma once

#include "ado/Connection.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>

#include <functional>

// Copies event types of the template database, with everything that hangs
// from them, into the user's database. Every copied row gets a new key from
// the user's database and every reference in it points at the new rows. The
// template database is only read, the user's database only written.
//
// Each event type is copied in one transaction: a failure anywhere leaves
// nothing of that event type behind.
class TemplateCopier
{
public:
    TemplateCopier(ado::ConnectionPtr cnnTemplate, ado::ConnectionPtr cnnUser);

    // Removes the user's default checklists whose event type is gone.
    void DeleteOrphanedDefCheckLists();
    // Adds the template's expense category names the user's database lacks;
    // run before the first ImportEventType, whose default categories are
    // matched to the user's categories by name.
    void CopyExpenseCategories();
    // Copies one event type; gives its key in the user's database.
    qint64 ImportEventType(qint64 templateEventTypeID);

private:
    // What follows a copied row: given the template row and the new key.
    using AfterRow = std::function<void(const ado::Recordset &templateRow, qint64 newKey)>;
    // Decides on a template row whether it is copied.
    using RowFilter = std::function<bool(const ado::Recordset &templateRow)>;

    struct ColumnList
    {
        QString table;
        QStringList columns;
        bool keyFirst; // the first column is the table's own key, assigned by the database
    };

    qint64 CopyEventType(qint64 templateEventTypeID);
    void CopySubEvents(qint64 templateEventTypeID, qint64 newEventTypeID);
    void CopyDefSubEventStages(qint64 templateSubEventID, qint64 newSubEventID);
    void CopyDefCheckLists(qint64 templateEventTypeID, qint64 templateSubEventID, qint64 newEventTypeID, qint64 newSubEventID);
    void CopyDefCheckListItems(qint64 templateDefCheckListID, qint64 newDefCheckListID);
    void CopyStationeryTypes(qint64 templateEventTypeID, qint64 newEventTypeID, qint64 templateSubEventID, qint64 newSubEventID);
    void LinkSubEventToStationeryType(qint64 templateSubEventID, qint64 newSubEventID, qint64 templateStationeryTypeID,
                                      qint64 userStationeryTypeID);
    void CopyStationeryTemplates(qint64 templateStationeryTypeID, qint64 newStationeryTypeID);
    QHash<qint64, qint64> CopyEventRoles(qint64 templateEventTypeID, qint64 newEventTypeID);
    void CopyGuestCategories(qint64 templateEventTypeID, qint64 newEventTypeID);
    void CopyDefExpenseCategories(qint64 templateEventTypeID, qint64 newEventTypeID, const QHash<qint64, qint64> &newRoleIDs);
    void CopyDefExpenseItems(qint64 templateDefExpCatID, qint64 newDefExpCatID, const QHash<qint64, qint64> &newRoleIDs);
    qint64 UserCategoryID(qint64 templateCategoryID);

    // Reads the template rows of the list under condition; the columns named
    // in replaced come back with the value given there instead.
    ado::Recordset readTemplateRows(const ColumnList &list, const QHash<QString, QVariant> &replaced, const QString &condition,
                                    const QVariantList &conditionValues);
    // Writes the current row of rows as a new row of the user's database;
    // gives its key.
    qint64 insertRow(const ColumnList &list, const ado::Recordset &rows);
    qint64 insertRow(const ColumnList &list, const QVariantList &values);
    // The row copy: every template row of the list under condition, with the
    // replaced columns, each followed by after.
    void copyRows(const ColumnList &list, const QHash<QString, QVariant> &replaced, const QString &condition,
                  const QVariantList &conditionValues, const AfterRow &after = {}, const RowFilter &filter = {});

    ado::ConnectionPtr m_template;
    ado::ConnectionPtr m_user;
    // The columns of a stationery type both databases hold.
    QStringList m_stationeryTypeColumns;
};
