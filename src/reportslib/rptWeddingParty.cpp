/*
 * Prints the people who hold a role at an event as a two-column list. PrepareRun has the database
 * join each person's name, address and numbers into one text, so the layout needs just three
 * fields. The sort order held by setOwnProperty goes into the query at that point, so a later
 * change counts only from the next run.
 */
#include "rptWeddingParty.h"

#include "ReportSql.h"
#include "userlocale.h"

#include <QStringList>

using namespace reportengine;

rptWeddingParty::rptWeddingParty()
{
    Section &detail = Detail();
    detail.ColumnCount = 2;
    detail.Height = 1020;
    // Takes 180 off the frame, halves the rest and takes 180 off each half: a frame of 10800 would
    // give 5130.
    const int width = (FrameWidth - 180) / 2 - 180;
    Control &role = detail.AddField(QStringLiteral("Field4"), QStringLiteral("Role"), 180, 60, width, 270);
    role.Font.bold = true;
    role.Font.size = 10;
    Control &category = detail.AddField(QStringLiteral("txtCategory"), QStringLiteral("Category"), 180, 330, width, 270);
    category.Font.size = 9;
    category.Font.italic = true;
    Control &contact = detail.AddField(QStringLiteral("ContactIno"), QStringLiteral("FullName"), 180, 600, width, 270);
    contact.Font.size = 9;
    contact.CanGrow = true;
    PageHeader().Format = [this] {
        lblDatePrinted().Caption = QStringLiteral("Date Printed: ") + userlocale::Format(QDate::currentDate(), userlocale::ShortDatePattern());
    };
}

bool rptWeddingParty::setOwnProperty(const QString &name, const QVariant &)
{
    // The order is always by role and name; the caller's order is not kept.
    if (name.compare(QStringLiteral("SQLOrderBy"), Qt::CaseInsensitive) != 0)
        return false;
    m_orderBy = QStringLiteral("ORDER BY Role, GLname, GSuffix, GFName");
    return true;
}

void rptWeddingParty::PrepareRun()
{
    auto phone = [](const char *column, const char *tag) {
        return ReportSql::Part(QStringLiteral("GroupIDs.") + QLatin1String(column), QStringLiteral("char(13)"),
                               QStringLiteral("' (%1)'").arg(QLatin1String(tag)));
    };
    // In SQL one null operand makes a whole || chain null, so each part must yield text even where
    // its column is empty. E-Mail is quoted because its hyphen would otherwise be read as a minus.
    const QString fullName = QStringList({ReportSql::ContactName(), QStringLiteral("char(13)"), ReportSql::Location(QStringLiteral("GroupIDs")),
                                          phone("HPhone", "H"), phone("WPhone", "W"), phone("MPhone", "M"), phone("FPhone", "FAX"),
                                          phone("\"E-Mail\"", "E-Mail")})
                                 .join(QStringLiteral(" || "));
    // The inner joins leave out guests without a role, while a group without a category is kept
    // and shows (No Category).
    DataControl().Source = QStringLiteral("SELECT ") + fullName
                           + QStringLiteral(" AS FullName, '(' || COALESCE(GuestCategories.Category, 'No Category') || ')' AS Category, EventRoles.Role "
                                            "FROM GroupIDs LEFT JOIN GuestCategories ON GuestCategories.CategoryID = GroupIDs.CategoryID "
                                            "INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID "
                                            "INNER JOIN EventRoles ON EventRoles.RoleID = GuestNames.RoleID "
                                            "WHERE GroupIDs.EventID = ")
                           + QString::number(EventID()) + u' ' + m_orderBy;
}
