/*
 * Counts one party's invitees per guest category and prints a line for each category. The
 * constructor stores the party and the attendance choice and lays out the name and count fields;
 * the query is put together from them at report start.
 */
#include "srptGuestCtgrySummary.h"

#include "PartyBlock.h"

using namespace reportengine;

srptGuestCtgrySummary::srptGuestCtgrySummary(int width, qint32 partyID, bool attending, const QString &connectionString)
    : m_partyID(partyID), m_attending(attending)
{
    DataControl().ConnectionString = connectionString;
    PartyBlock::AddNameAndCount(Detail(), width, QStringLiteral("txtGCategory"), QStringLiteral("Category"), QStringLiteral("txtGCount"), QStringLiteral("CountOfCategory"));
    Detail().Format = [this] {
        // The query already replaces a Null category with 'No Category', so this text is for a
        // category whose name is an empty string.
        Control &category = Detail()[QStringLiteral("txtGCategory")];
        if (category.Text.isEmpty())
            category.Text = QStringLiteral("(Not Categorized)");
    };
}

void srptGuestCtgrySummary::ReportStart()
{
    // The LEFT JOIN keeps persons whose group has no category. The optional condition carries its
    // own trailing space, because GROUP BY follows %2 directly: "PartyID = 7 AND
    // Invitees.Attending <> 0 GROUP BY".
    DataControl().Source = QStringLiteral("SELECT COALESCE(GuestCategories.Category, 'No Category') AS Category, Count(GroupIDs.CategoryID) AS CountOfCategory "
                                          "FROM GroupIDs INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID "
                                          "INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID "
                                          "LEFT JOIN GuestCategories ON GroupIDs.CategoryID = GuestCategories.CategoryID "
                                          "WHERE Invitees.PartyID = %1 %2"
                                          "GROUP BY GuestCategories.Category")
                               .arg(m_partyID)
                               .arg(m_attending ? QStringLiteral("AND Invitees.Attending <> 0 ") : QString());
}

