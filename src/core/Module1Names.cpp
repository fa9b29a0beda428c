/*
 * Turns the guest rows of a group into readable names, either as one line for a party or as list
 * entries for an event. Both routines run a single query and depend on its sort order: Type 0
 * comes before Type 1, so the first person of a group is met before the partner. The names are
 * then assembled in memory, and nothing is written to the database.
 */
#include "Module1.h"

#include <QListWidget>

namespace Module1 {

namespace {

// Strips spaces at the end only. Callers put a space before a field and pass the result here, so
// an empty field vanishes along with its separator while a filled one keeps it.
QString rightTrimmed(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return text.left(end);
}

} // namespace

QString GetPartyDisplayName(qint64 partyGroupID, const ado::ConnectionPtr &db)
{
    // DISTINCT keeps a guest from appearing twice when several parties of the same party group
    // invite them. Guests with a blank first name are left out here, so the code below need not
    // check for them.
    const ado::Recordset rs = db->Open(
        QStringLiteral("SELECT DISTINCT GuestNames.GuestID, GuestNames.Type, GuestNames.GFName, GuestNames.GLName "
                       "FROM ((GroupIDs INNER JOIN PartyDetails ON GroupIDs.GroupID = PartyDetails.GroupID) "
                       "INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID) "
                       "INNER JOIN Invitees ON PartyDetails.PartyID = Invitees.PartyID AND GuestNames.GuestID = Invitees.GuestID "
                       "WHERE trim(GuestNames.GFName) <> '' AND PartyDetails.PartyGroupID = ? "
                       "ORDER BY GuestNames.Type, GuestNames.GLName, GuestNames.GuestID"),
        {partyGroupID});

    QString primaryFirst, primaryLast, partnerFirst, partnerLast, children;
    for (int row = 0; row < rs.RecordCount(); ++row) {
        const QVariantList &r = rs.row(row);
        const QString first = r.value(2).toString();
        const QString last = r.value(3).toString();
        // Type 0 fills the primary name and Type 1 the partner; any other type joins the children,
        // each followed by a comma and a space.
        switch (r.value(1).toInt()) {
        case 0:
            primaryFirst = first;
            primaryLast = last;
            break;
        case 1:
            partnerFirst = first.trimmed();
            partnerLast = last.trimmed();
            break;
        default:
            children += first.trimmed() + QStringLiteral(", ");
            break;
        }
    }

    // The last names decide the form: John and Mary, both Smith, give "John and Mary Smith", while
    // Smith and Jones give "John Smith and Mary Jones".
    QString adults;
    if (rs.isEmpty())
        adults.clear();
    else if (!primaryLast.isEmpty() && primaryLast == partnerLast)
        adults = primaryFirst + QStringLiteral(" and ") + partnerFirst + u' ' + primaryLast;
    else if (!primaryLast.isEmpty() && !partnerLast.isEmpty())
        adults = primaryFirst + u' ' + primaryLast + QStringLiteral(" and ") + partnerFirst + u' ' + partnerLast;
    else if (partnerLast.isEmpty())
        adults = primaryFirst + u' ' + primaryLast;
    else
        adults = partnerFirst + u' ' + partnerLast;

    // With no adult names the joins above can leave a lone space, so the trimmed text is tested;
    // children then stand alone without a leading "and".
    if (children.isEmpty())
        return adults.trimmed().isEmpty() ? QString() : adults;
    // Drops the separator after the last child: "Tom, Anne, " becomes "Tom, Anne".
    children.chop(2);
    return adults.trimmed().isEmpty() ? children : adults + QStringLiteral(" and ") + children;
}

void FillGuestList(QListWidget *list, const ado::ConnectionPtr &db, qint64 eventID, qint64, qint64 categoryID)
{
    QString sql = QStringLiteral("SELECT GuestNames.GroupID, GuestNames.Type, GuestNames.GLName, GuestNames.GSuffix, GuestNames.GFName "
                                 "FROM GuestNames INNER JOIN GroupIDs ON GuestNames.GroupID = GroupIDs.GroupID "
                                 "WHERE GuestNames.Type <= 1 AND GuestNames.GuestOf = 0 AND GroupIDs.EventID = ?");
    QVariantList params{eventID};
    // Any negative category leaves the filter out. The clause and its value are appended together,
    // which keeps the placeholders and parameters in step.
    if (categoryID >= 0) {
        sql += QStringLiteral(" AND GroupIDs.CategoryID = ?");
        params << categoryID;
    }
    // The partner test below looks only at the next row, so a group's rows must be adjacent and
    // sorted by Type.
    sql += QStringLiteral(" ORDER BY GuestNames.GroupID, GuestNames.Type, GuestNames.GuestID");
    const ado::Recordset rs = db->Open(sql, params);

    list->clear();
    for (int row = 0; row < rs.RecordCount(); ++row) {
        const QVariantList &person = rs.row(row);
        const qint64 groupID = person.value(0).toLongLong();
        const QString last = person.value(2).toString();
        QString text = last + rightTrimmed(u' ' + person.value(3).toString()) + u','
                       + rightTrimmed(u' ' + person.value(4).toString());
        // The partner of the same group follows the first person.
        if (row + 1 < rs.RecordCount() && rs.row(row + 1).value(1).toInt() == 1 && rs.row(row + 1).value(0).toLongLong() == groupID) {
            // Advancing the row here consumes the partner, who would otherwise get an entry of
            // their own. A differing last name is added: "Smith, John and Mary Jones".
            const QVariantList &partner = rs.row(++row);
            const QString partnerFirst = partner.value(4).toString();
            const QString partnerLast = partner.value(2).toString();
            text += QStringLiteral(" and ") + partnerFirst;
            if (partnerLast != last)
                text += u' ' + partnerLast;
        }
        auto *item = new QListWidgetItem(text);
        // FindListItemData searches this same role, so the two must change together. The list
        // takes ownership of the item when it is added.
        item->setData(Qt::UserRole, groupID);
        list->addItem(item);
    }
}

} // namespace Module1
