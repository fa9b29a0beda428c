/*
 * Copies an event type from the template database to the user's as a tree of rows, parents before
 * children. Each level reads its template rows with the parent reference already replaced by the
 * new key, inserts them without their old keys, and hands the old and new key of each row to the
 * next level down. Most tables go through copyRows; stationery types and default expenses have
 * loops of their own because they need a decision or a changed value for each row. References
 * across branches are resolved by a key map for roles and by name for expense categories.
 */
#include "TemplateCopier.h"

#include "ado/Catalog.h"
#include "ado/Error.h"
#include "ado/Transaction.h"

namespace {

// The columns each copy reads from the template and writes to the user's
// database, in this order.
const QStringList EventTypeColumns{QStringLiteral("EventTypeID"), QStringLiteral("EventType")};
// In the lists used with keyFirst set, the table's own key must stay in front: keyOf reads it from
// field 0 and insertRow leaves that column out.
const QStringList SubEventColumns{QStringLiteral("SubEventID"), QStringLiteral("EventTypeID"), QStringLiteral("SubEventName"),
                                  QStringLiteral("SysGen")};
const QStringList StageColumns{QStringLiteral("DefStageOfEventID"), QStringLiteral("SubEventID"), QStringLiteral("StageOfEvent"),
                               QStringLiteral("StageOrder")};
const QStringList CheckListColumns{QStringLiteral("DefCheckListID"), QStringLiteral("EventTypeID"), QStringLiteral("SubEventID"),
                                   QStringLiteral("CheckListName"), QStringLiteral("AddEventDate"), QStringLiteral("MyCheckList")};
const QStringList CheckListItemColumns{QStringLiteral("DefCheckListItemID"), QStringLiteral("DefCheckListID"),
                                       QStringLiteral("CheckListItem"), QStringLiteral("Month"), QStringLiteral("Week"),
                                       QStringLiteral("Day"), QStringLiteral("SortOrder")};
const QStringList StationeryTypeColumns{QStringLiteral("StationeryTypeID"), QStringLiteral("Description"), QStringLiteral("EventTypeID")};
// Copied when both databases have it: databases made before types carried a
// name configuration lack it.
const QString StationeryTypeConfigurationColumn = QStringLiteral("LabelConfiguration");
// Both columns are references and must be written, so this list is used with keyFirst false.
const QStringList StationeryLinkColumns{QStringLiteral("SubEventID"), QStringLiteral("StationeryTypeID")};
// The first column is the reference to the stationery type, not the table's own key TemplateID,
// which is left out altogether. With keyFirst set, insertRow would drop the reference.
const QStringList StationeryTemplateColumns{
    QStringLiteral("StationeryTypeID"), QStringLiteral("Style"),           QStringLiteral("Document"),
    QStringLiteral("UnitsOfMeasure"),   QStringLiteral("TopMargin"),       QStringLiteral("BottomMargin"),
    QStringLiteral("LeftMargin"),       QStringLiteral("RightMargin"),     QStringLiteral("MultiplePerPage"),
    QStringLiteral("LabelID"),          QStringLiteral("Orientation"),     QStringLiteral("PrinterName"),
    QStringLiteral("PaperSize"),        QStringLiteral("Height"),          QStringLiteral("Width"),
    QStringLiteral("PaperBin"),         QStringLiteral("Default")};
const QStringList RoleColumns{QStringLiteral("RoleID"), QStringLiteral("EventTypeID"), QStringLiteral("Role"), QStringLiteral("NoGuestAllowed")};
const QStringList GuestCategoryColumns{QStringLiteral("CategoryID"), QStringLiteral("EventTypeID"), QStringLiteral("Category")};
const QStringList ExpenseCategoryColumns{QStringLiteral("Category")};
// CategoryID is overwritten by position, so a column moved or added before it needs a matching
// change of the index constant below.
const QStringList DefExpenseCategoryColumns{QStringLiteral("DefExpCatID"), QStringLiteral("EventTypeID"), QStringLiteral("CategoryID"),
                                            QStringLiteral("VendorRequired"), QStringLiteral("PercentBgt")};
const QStringList DefExpenseItemColumns{QStringLiteral("DefExpCatID"), QStringLiteral("Tax"),  QStringLiteral("Tip"),
                                        QStringLiteral("Item"),        QStringLiteral("Description"), QStringLiteral("Qty"),
                                        QStringLiteral("PaidBy")};

// Zero-based positions in the two lists above: DefExpCatID is 0, EventTypeID 1 and CategoryID 2;
// PaidBy, the seventh item column, is 6.
constexpr int DefExpenseCategoryCategoryIDColumn = 2;
constexpr int DefExpenseItemPaidByColumn = 6;

// Gives the template's key of the current row. It holds only for rows read through a list that
// starts with the table's own key, and only while that column is not among the replaced ones.
qint64 keyOf(const ado::Recordset &row)
{
    return row.field(0).toLongLong();
}

// The values come in the order of the column list the row was read with, which is the order
// insertRow expects. Replaced columns already carry their new values here.
QVariantList valuesOf(const ado::Recordset &row)
{
    QVariantList values;
    for (int i = 0; i < row.columns().size(); ++i)
        values << row.field(i).value();
    return values;
}

} // namespace

// Both connections must be open by now, since the catalogs are read here. The column choice is
// made once and holds for each import done with this object.
TemplateCopier::TemplateCopier(ado::ConnectionPtr cnnTemplate, ado::ConnectionPtr cnnUser)
    : m_template(std::move(cnnTemplate)), m_user(std::move(cnnUser)), m_stationeryTypeColumns(StationeryTypeColumns)
{
    const QString table = QStringLiteral("StationeryTypes");
    if (ado::Catalog(m_template).HasColumn(table, StationeryTypeConfigurationColumn)
        && ado::Catalog(m_user).HasColumn(table, StationeryTypeConfigurationColumn))
        m_stationeryTypeColumns << StationeryTypeConfigurationColumn;
}

// A checklist counts as orphaned when its EventTypeID is found in no row of EventTypes. If the
// user's database has no event types at all, the subquery is empty and every default checklist
// goes.
void TemplateCopier::DeleteOrphanedDefCheckLists()
{
    m_user->Execute(QStringLiteral("Delete FROM DefCheckLists WHERE EventTypeID Not In (SELECT EventTypeID FROM EventTypes)"));
}

// The whole template table is read, with no condition and no replaced columns, and the filter
// looks each name up in the user's database just before its insert. A name that occurs twice in
// the template is therefore added once: the second row finds the first. The template's CategoryID
// is not carried over, so later matching has to go by name.
void TemplateCopier::CopyExpenseCategories()
{
    ado::InTransaction(*m_user, [this] {
        copyRows({QStringLiteral("ExpenseCategories"), ExpenseCategoryColumns, false}, {}, {}, {}, {}, [this](const ado::Recordset &row) {
            return !m_user->Scalar(QStringLiteral("SELECT CategoryID FROM ExpenseCategories WHERE Category = ?"), {row.field(0).value()}).isValid();
        });
    });
}

// The order of the steps matters. The event type comes first because its new key goes into the
// rows below it, and the roles come before the default expenses, whose items need the role map. An
// exception from any step passes through InTransaction to the caller, and no key is returned.
qint64 TemplateCopier::ImportEventType(qint64 templateEventTypeID)
{
    qint64 newEventTypeID = 0;
    ado::InTransaction(*m_user, [&] {
        newEventTypeID = CopyEventType(templateEventTypeID);
        CopySubEvents(templateEventTypeID, newEventTypeID);
        // What belongs to the whole event type rather than to one sub-event:
        // its own checklists, and stationery types no sub-event uses.
        CopyDefCheckLists(templateEventTypeID, 0, newEventTypeID, 0);
        // After at least one sub-event has been copied, the types are already there and are found
        // by their description. For an event type without sub-events this is the call that brings
        // them in; the zeros keep it from writing links.
        CopyStationeryTypes(templateEventTypeID, newEventTypeID, 0, 0);
        const QHash<qint64, qint64> newRoleIDs = CopyEventRoles(templateEventTypeID, newEventTypeID);
        CopyGuestCategories(templateEventTypeID, newEventTypeID);
        CopyDefExpenseCategories(templateEventTypeID, newEventTypeID, newRoleIDs);
    });
    return newEventTypeID;
}

// The condition is on the key, so at most one row is expected; its new key reaches the local
// variable through the callback that copyRows runs after the insert.
qint64 TemplateCopier::CopyEventType(qint64 templateEventTypeID)
{
    qint64 newEventTypeID = 0;
    copyRows({QStringLiteral("EventTypes"), EventTypeColumns, true}, {}, QStringLiteral("EventTypes.EventTypeID = ?"), {templateEventTypeID},
             [&](const ado::Recordset &, qint64 newKey) { newEventTypeID = newKey; });
    // A key still at 0 means that the query gave no row. Throwing here stops the import before any
    // child row is written with event type 0.
    if (newEventTypeID == 0)
        throw ado::Error(ado::ErrorNumber::General,
                         QStringLiteral("The template database holds no event type %1.").arg(templateEventTypeID));
    return newEventTypeID;
}

// The children of a sub-event are copied right after its own insert, while both its keys are at
// hand. The template's event type key has to be passed along separately, because EventTypeID in
// the row already holds the new key: with template type 3 copied as 12, the row reads 12.
void TemplateCopier::CopySubEvents(qint64 templateEventTypeID, qint64 newEventTypeID)
{
    copyRows({QStringLiteral("SubEvents"), SubEventColumns, true}, {{QStringLiteral("EventTypeID"), newEventTypeID}},
             QStringLiteral("SubEvents.EventTypeID = ?"), {templateEventTypeID}, [&](const ado::Recordset &row, qint64 newSubEventID) {
                 const qint64 templateSubEventID = keyOf(row);
                 CopyDefSubEventStages(templateSubEventID, newSubEventID);
                 CopyDefCheckLists(templateEventTypeID, templateSubEventID, newEventTypeID, newSubEventID);
                 CopyStationeryTypes(templateEventTypeID, newEventTypeID, templateSubEventID, newSubEventID);
             });
}

void TemplateCopier::CopyDefSubEventStages(qint64 templateSubEventID, qint64 newSubEventID)
{
    copyRows({QStringLiteral("DefSubEventStages"), StageColumns, true}, {{QStringLiteral("SubEventID"), newSubEventID}},
             QStringLiteral("DefSubEventStages.SubEventID = ?"), {templateSubEventID});
}

// The sub-event key serves both as the condition and as the replaced value. With 0 for both, the
// call picks the lists stored with SubEventID 0 and writes 0 again, so they stay attached to the
// whole event type.
void TemplateCopier::CopyDefCheckLists(qint64 templateEventTypeID, qint64 templateSubEventID, qint64 newEventTypeID, qint64 newSubEventID)
{
    copyRows({QStringLiteral("DefCheckLists"), CheckListColumns, true},
             {{QStringLiteral("EventTypeID"), newEventTypeID}, {QStringLiteral("SubEventID"), newSubEventID}},
             QStringLiteral("DefCheckLists.EventTypeID = ? AND DefCheckLists.SubEventID = ?"), {templateEventTypeID, templateSubEventID},
             [this](const ado::Recordset &row, qint64 newDefCheckListID) { CopyDefCheckListItems(keyOf(row), newDefCheckListID); });
}

// Runs once for each copied checklist, from the callback of its insert, so the new list exists
// before its items point at it.
void TemplateCopier::CopyDefCheckListItems(qint64 templateDefCheckListID, qint64 newDefCheckListID)
{
    copyRows({QStringLiteral("DefCheckListItems"), CheckListItemColumns, true}, {{QStringLiteral("DefCheckListID"), newDefCheckListID}},
             QStringLiteral("DefCheckListItems.DefCheckListID = ?"), {templateDefCheckListID});
}

// Stationery types belong to the event type: the first sub-event of an import
// adds them all, later ones find them and add only their links. Called with
// no sub-event (0), it adds the types that no sub-event has brought in.
void TemplateCopier::CopyStationeryTypes(qint64 templateEventTypeID, qint64 newEventTypeID, qint64 templateSubEventID, qint64 newSubEventID)
{
    // The same list is used for reading and for insertRow, so the optional configuration column is
    // either in both statements or in neither.
    const ColumnList list{QStringLiteral("StationeryTypes"), m_stationeryTypeColumns, true};
    ado::Recordset rs = readTemplateRows(list, {{QStringLiteral("EventTypeID"), newEventTypeID}},
                                         QStringLiteral("StationeryTypes.EventTypeID = ?"), {templateEventTypeID});
    for (; !rs.EOF_(); rs.MoveNext()) {
        const qint64 templateStationeryTypeID = keyOf(rs);
        // The new event type's key is part of the lookup, so stationery types of the user's other
        // event types are not matched, even with equal descriptions. Within one event type the
        // description decides: a second template type with the same description finds the first,
        // gets its links pointed there, and its own templates are not copied.
        const QVariant userStationeryTypeID = m_user->Scalar(
            QStringLiteral("SELECT StationeryTypeID FROM StationeryTypes WHERE EventTypeID = ? AND Description = ?"),
            {newEventTypeID, rs[QStringLiteral("Description")].value()});
        if (!userStationeryTypeID.isValid()) {
            const qint64 newStationeryTypeID = insertRow(list, rs);
            if (templateSubEventID != 0)
                LinkSubEventToStationeryType(templateSubEventID, newSubEventID, templateStationeryTypeID, newStationeryTypeID);
            // Templates are copied only along with a newly inserted type. Later sub-events that
            // find the type take the other branch and do not go through its templates again.
            CopyStationeryTemplates(templateStationeryTypeID, newStationeryTypeID);
        } else if (templateSubEventID != 0) {
            LinkSubEventToStationeryType(templateSubEventID, newSubEventID, templateStationeryTypeID, userStationeryTypeID.toLongLong());
        }
    }
}

// The question is put to the template database with the template's keys, and the answer is written
// to the user's database with the new ones. Without a link in the template nothing is written, so
// a sub-event gets only the types it had there, although the caller walks through all types of the
// event type.
void TemplateCopier::LinkSubEventToStationeryType(qint64 templateSubEventID, qint64 newSubEventID, qint64 templateStationeryTypeID,
                                                  qint64 userStationeryTypeID)
{
    const qint64 links = m_template->Scalar(QStringLiteral("SELECT Count(1) as NumRows FROM SubEventsToStationeryTypes "
                                                           "WHERE SubEventID = ? AND StationeryTypeID = ?"),
                                            {templateSubEventID, templateStationeryTypeID})
                             .toLongLong();
    // Several equal links in the template still give a single row, because only a count above 0 is
    // asked for.
    if (links > 0)
        insertRow({QStringLiteral("SubEventsToStationeryTypes"), StationeryLinkColumns, false}, QVariantList{newSubEventID, userStationeryTypeID});
}

// At most one template is kept for each Style of the new type. The filter asks the user's database
// before each insert, so of two template rows with the same Style the first one read is copied and
// the second passed over.
void TemplateCopier::CopyStationeryTemplates(qint64 templateStationeryTypeID, qint64 newStationeryTypeID)
{
    copyRows({QStringLiteral("StationeryTemplates"), StationeryTemplateColumns, false},
             {{QStringLiteral("StationeryTypeID"), newStationeryTypeID}}, QStringLiteral("StationeryTemplates.StationeryTypeID = ?"),
             {templateStationeryTypeID}, {}, [&](const ado::Recordset &row) {
                 return !m_user->Scalar(QStringLiteral("SELECT TemplateID FROM StationeryTemplates WHERE StationeryTypeID = ? AND Style = ?"),
                                        {newStationeryTypeID, row[QStringLiteral("Style")].value()})
                             .isValid();
             });
}

// Returns the new key of each copied role under its template key. An event type without roles
// gives an empty map.
QHash<qint64, qint64> TemplateCopier::CopyEventRoles(qint64 templateEventTypeID, qint64 newEventTypeID)
{
    QHash<qint64, qint64> newRoleIDs;
    copyRows({QStringLiteral("EventRoles"), RoleColumns, true}, {{QStringLiteral("EventTypeID"), newEventTypeID}},
             QStringLiteral("EventRoles.EventTypeID = ?"), {templateEventTypeID},
             [&](const ado::Recordset &row, qint64 newRoleID) { newRoleIDs.insert(keyOf(row), newRoleID); });
    return newRoleIDs;
}

void TemplateCopier::CopyGuestCategories(qint64 templateEventTypeID, qint64 newEventTypeID)
{
    copyRows({QStringLiteral("GuestCategories"), GuestCategoryColumns, true}, {{QStringLiteral("EventTypeID"), newEventTypeID}},
             QStringLiteral("GuestCategories.EventTypeID = ?"), {templateEventTypeID});
}

// A plain copyRows would carry over the template's CategoryID, which means nothing in the user's
// database. The loop therefore swaps in the user's own category key for each row before the
// insert, and then copies the items under the new default category.
void TemplateCopier::CopyDefExpenseCategories(qint64 templateEventTypeID, qint64 newEventTypeID, const QHash<qint64, qint64> &newRoleIDs)
{
    const ColumnList list{QStringLiteral("DefExpenseCategories"), DefExpenseCategoryColumns, true};
    ado::Recordset rs = readTemplateRows(list, {{QStringLiteral("EventTypeID"), newEventTypeID}},
                                         QStringLiteral("DefExpenseCategories.EventTypeID = ?"), {templateEventTypeID});
    for (; !rs.EOF_(); rs.MoveNext()) {
        QVariantList values = valuesOf(rs);
        values[DefExpenseCategoryCategoryIDColumn] = UserCategoryID(rs[QStringLiteral("CategoryID")].toLongLong());
        const qint64 newDefExpCatID = insertRow(list, values);
        // The template's key finds the items and the new key is written into them; keyOf still
        // gives the old one, since DefExpCatID is not replaced in this read.
        CopyDefExpenseItems(keyOf(rs), newDefExpCatID, newRoleIDs);
    }
}

// An item's PaidBy names a role of its event type: the copy names the copied role.
void TemplateCopier::CopyDefExpenseItems(qint64 templateDefExpCatID, qint64 newDefExpCatID, const QHash<qint64, qint64> &newRoleIDs)
{
    const ColumnList list{QStringLiteral("DefExpenseItems"), DefExpenseItemColumns, false};
    ado::Recordset rs = readTemplateRows(list, {{QStringLiteral("DefExpCatID"), newDefExpCatID}},
                                         QStringLiteral("DefExpenseItems.DefExpCatID = ?"), {templateDefExpCatID});
    for (; !rs.EOF_(); rs.MoveNext()) {
        QVariantList values = valuesOf(rs);
        const ado::Field paidBy = rs[QStringLiteral("PaidBy")];
        // An empty PaidBy or a 0 names no role and is copied as it stands. Otherwise the map
        // decides: if role 4 was copied as 31, PaidBy 4 becomes 31, and a role that is not in the
        // map becomes 0.
        if (!paidBy.isNull() && paidBy.toLongLong() != 0)
            values[DefExpenseItemPaidByColumn] = newRoleIDs.value(paidBy.toLongLong(), 0);
        insertRow(list, values);
    }
}

// The user's expense category of the same name as the template's category.
qint64 TemplateCopier::UserCategoryID(qint64 templateCategoryID)
{
    // The key is turned into a name here and the name into the user's key below, as the two
    // databases number their categories independently. Either lookup failing throws, which ends
    // the import of this event type.
    const QVariant name = m_template->Scalar(QStringLiteral("SELECT Category FROM ExpenseCategories WHERE CategoryID = ?"), {templateCategoryID});
    if (!name.isValid())
        throw ado::Error(ado::ErrorNumber::General,
                         QStringLiteral("A default expense category of the template refers to the expense category %1, "
                                        "which the template database does not hold.")
                             .arg(templateCategoryID));
    // CopyExpenseCategories must have run before this, or a category that only the template knows
    // is not found.
    const QVariant userCategoryID =
        m_user->Scalar(QStringLiteral("SELECT CategoryID FROM ExpenseCategories WHERE Category = ? ORDER BY Category"), {name});
    if (!userCategoryID.isValid())
        throw ado::Error(ado::ErrorNumber::General, QStringLiteral("Your database has no expense category \"%1\".").arg(name.toString()));
    return userCategoryID.toLongLong();
}

// Builds one SELECT in which a replaced column becomes a bound value under the column's own name.
// Stages of template sub-event 8 copied to sub-event 57 are read with "? AS SubEventID" and the
// condition "DefSubEventStages.SubEventID = ?", bound to 57 and 8. The conditions name the table
// so that they mean the stored column and not the alias. An entry in replaced that is not in the
// column list has no effect.
ado::Recordset TemplateCopier::readTemplateRows(const ColumnList &list, const QHash<QString, QVariant> &replaced, const QString &condition,
                                                const QVariantList &conditionValues)
{
    QStringList selected;
    QVariantList values;
    for (const QString &column : list.columns) {
        const auto found = replaced.constFind(column);
        if (found == replaced.constEnd()) {
            selected << ado::quoteName(column);
        } else {
            selected << QStringLiteral("? AS ") + ado::quoteName(column);
            values << found.value();
        }
    }
    QString sql = QStringLiteral("SELECT ") + selected.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + list.table;
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    // Values are bound by position: the markers of the column list stand before those of the
    // condition, so their values must come first.
    return m_template->Open(sql, values + conditionValues);
}

qint64 TemplateCopier::insertRow(const ColumnList &list, const ado::Recordset &rows)
{
    return insertRow(list, valuesOf(rows));
}

// The values must match the column list in number and order, including the key when keyFirst is
// set. The key is then skipped in both columns and values: a stage row of four values is inserted
// with the last three, and the database assigns the key.
qint64 TemplateCopier::insertRow(const ColumnList &list, const QVariantList &values)
{
    const int first = list.keyFirst ? 1 : 0;
    QStringList columns;
    QStringList markers;
    for (int i = first; i < list.columns.size(); ++i) {
        columns << ado::quoteName(list.columns.at(i));
        markers << QStringLiteral("?");
    }
    m_user->Execute(QStringLiteral("INSERT INTO ") + list.table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
                        QStringLiteral(") VALUES (") + markers.join(QStringLiteral(", ")) + u')',
                    values.mid(first));
    // Has to be asked right after the insert, before another one on this connection changes the
    // answer. For lists without a key of their own the callers ignore the result.
    return m_user->LastInsertID();
}

// Rows are handled one at a time: filter, insert, then after. The filter therefore sees what
// earlier rows of the same run have written, and after runs while the recordset still stands on
// the row, so it can read the template's key from it.
void TemplateCopier::copyRows(const ColumnList &list, const QHash<QString, QVariant> &replaced, const QString &condition,
                              const QVariantList &conditionValues, const AfterRow &after, const RowFilter &filter)
{
    ado::Recordset rs = readTemplateRows(list, replaced, condition, conditionValues);
    for (; !rs.EOF_(); rs.MoveNext()) {
        if (filter && !filter(rs))
            continue;
        const qint64 newKey = insertRow(list, rs);
        if (after)
            after(rs, newKey);
    }
}
