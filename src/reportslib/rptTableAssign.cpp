#include "rptTableAssign.h"

#include "ReportSql.h"
#include "rptGuestTables.h"
#include "reportengine/ValueFormat.h"

using namespace reportengine;

namespace {

// The party's columns every part of the statement starts with.
QString partyColumns()
{
    return QStringLiteral("SELECT Parties.PartyID, SubEvents.SubEventName, Parties.GivenBy, Parties.Date, Parties.Time, Parties.Style, ")
           + ReportSql::Location(QStringLiteral("Parties")) + QStringLiteral(" AS Address, Parties.FoodService, ");
}

const QString PartyTables = QStringLiteral("FROM SubEvents INNER JOIN Parties ON SubEvents.SubEventID = Parties.SubEventID ");

QString guestsFrom()
{
    return PartyTables
           + QStringLiteral("INNER JOIN Invitees ON Parties.PartyID = Invitees.PartyID "
                            "INNER JOIN GuestNames ON GuestNames.GuestID = Invitees.GuestID "
                            "INNER JOIN GroupIDs ON GroupIDs.GroupID = GuestNames.GroupID "
                            "LEFT JOIN GuestCategories ON GuestCategories.CategoryID = GroupIDs.CategoryID "
                            "LEFT JOIN Menu ON Menu.MenuID = Invitees.MenuID ");
}

} // namespace

rptTableAssign::rptTableAssign() : ReplyReport(960, 1620)
{
    Section &party = *m_ghPartyName;
    party[QStringLiteral("lblParties_Notes")].Visible = false;
    party[QStringLiteral("txtPNotes")].Visible = false;
    m_dateAndTime.date->OutputFormat = QStringLiteral("Short Date");
    party.BeforePrint = [this] { m_dateAndTime.time->Text = FormatValue(m_dateAndTime.time->Value, TimeFormat()); };
    const int quarter = (FrameWidth - 180) / 4;
    int left = 180;
    for (auto [label, caption, field] : {std::tuple{"lblTablesTotal", "Total # Tables", "txtTablesTotal"},
                                         std::tuple{"lblSeatsTotal", "Total # Seats", "txtSeatsTotal"},
                                         std::tuple{"lblSeatsUsedTotal", "Total # Used", "txtSeatsUsedTotal"},
                                         std::tuple{"lblSeatsAvailTotal", "Total # Avail.", "txtSeatsAvailTotal"}}) {
        Control &heading = party.AddLabel(QLatin1String(label), QLatin1String(caption), left, 990, quarter - 120, 270);
        heading.Font.bold = true;
        heading.Font.size = 9;
        heading.Alignment = Qt::AlignHCenter;
        Control &value = party.AddField(QLatin1String(field), {}, left, 1260, quarter - 120, 270);
        value.Font.size = 9;
        value.Alignment = Qt::AlignHCenter;
        left += quarter;
    }
    auto counts = party.Format;
    party.Format = [this, counts] {
        counts();
        if (DataControl().HasRow())
            fillTotals();
    };

    auto [table, tableFooter] = AddGroup(QStringLiteral("ghTable"), QStringLiteral("gfTable"), QStringLiteral("TableName"), 990, 180);
    m_ghTable = table;
    // The header shows what the table's rows counted.
    table->FormatGroupFirst = true;
    using PartyBlock::Labelled;
    Labelled(*table, QStringLiteral("lblTableName"), QStringLiteral("Table:"), QStringLiteral("txtTableName"), QStringLiteral("TableName"), 180, 60,
             FrameWidth - 180, 800)
        .Font.bold = true;
    Labelled(*table, QStringLiteral("lblNumSeats"), QStringLiteral("# Seats:"), QStringLiteral("txtNumSeats"), QStringLiteral("NumSeats"), 180, 360, 2400,
             1000);
    Labelled(*table, QStringLiteral("lblSeatsUsed"), QStringLiteral("# Used:"), QStringLiteral("txtSeatsUsed"), {}, 2580, 360, 2400, 1000);
    Labelled(*table, QStringLiteral("lblSeatsAvail"), QStringLiteral("# Avail.:"), QStringLiteral("txtSeatsAvail"), {}, 4980, 360, 2400, 1000);
    Section &detail = Detail();
    detail.Height = 300;
    PartyBlock::AddColumns(*table, detail,
                           {
                               {"lblGuest", "Guest", "txtName", "FullName", 540, 4200},
                               {"lblSeat", "Seat", "txtSeat", "FormatSeats", 4740, 900},
                               {"lblMenuSelection", "Menu Selection", "txtMenuSelection", "MenuItem", 5640, FrameWidth - 5640},
                           });
    for (const char *name : {"lblGuest", "lblSeat", "lblMenuSelection"})
        (*table)[QLatin1String(name)].Top = 690;
    table->Format = [this, table] {
        m_seated = 0;
        Control &name = (*table)[QStringLiteral("txtTableName")];
        if (name.Text.isEmpty())
            name.Text = QStringLiteral("Unseated");
    };
    detail.Format = [this] {
        if (!DataControl().Value(QStringLiteral("FormatSeats")).toString().isEmpty())
            ++m_seated;
    };
    table->BeforePrint = [this, table] {
        (*table)[QStringLiteral("txtSeatsUsed")].Text = QString::number(m_seated);
        const QString seats = (*table)[QStringLiteral("txtNumSeats")].Text;
        if (!seats.isEmpty())
            (*table)[QStringLiteral("txtSeatsAvail")].Text = QString::number(seats.toInt() - m_seated);
    };
}

void rptTableAssign::PrepareRun()
{
    openCounts();
    m_seated = 0;
    const QString key = QString::number(rptGuestTables::PartyKeyOf(SQLWhere()));
    const QString seated = partyColumns()
                           + QStringLiteral("Tables.TableName, Tables.NumSeats, printf('%02d', Invitees.Seat) AS FormatSeats, Menu.MenuItem, ")
                           + ReportSql::ContactName() + QStringLiteral(" AS FullName, GuestCategories.Category ") + guestsFrom()
                           + QStringLiteral("INNER JOIN Tables ON Tables.TableID = Invitees.TableID AND Tables.PartyID = Invitees.PartyID ")
                           + ReportSql::WithCondition(SQLWhere(), QStringLiteral("Invitees.Attending <> 0 AND Invitees.Seat > 0"));
    const QString empty = partyColumns()
                          + QStringLiteral("Tables.TableName, Tables.NumSeats, NULL, NULL, NULL, NULL ") + PartyTables
                          + QStringLiteral("INNER JOIN Tables ON Parties.PartyID = Tables.PartyID ")
                          + ReportSql::WithCondition(SQLWhere(), QStringLiteral("NOT EXISTS (SELECT 1 FROM Invitees WHERE Invitees.PartyID = Tables.PartyID "
                                                                                "AND Invitees.TableID = Tables.TableID)"));
    const QString unseated = partyColumns() + QStringLiteral("' Not Seated', NULL, NULL, Menu.MenuItem, ") + ReportSql::ContactName()
                             + QStringLiteral(" AS FullName, GuestCategories.Category ") + guestsFrom() + QStringLiteral("WHERE Parties.PartyID = ") + key
                             + QStringLiteral(" AND Invitees.Attending <> 0 AND Invitees.TableID = 0");
    DataControl().Source = seated + QStringLiteral(" UNION ALL ") + empty + QStringLiteral(" UNION ALL ") + unseated
                           + QStringLiteral(" ORDER BY TableName, FormatSeats, FullName");
}

void rptTableAssign::fillTotals()
{
    Section &party = *m_ghPartyName;
    const QVariantList key{m_partyID};
    party[QStringLiteral("txtTablesTotal")].Text = m_counts->Count(QStringLiteral("SELECT Count(1) AS NumTables FROM Tables WHERE PartyID = ?"), key);
    // A party without tables has no seats rather than no total.
    const QString seats = m_counts->Count(QStringLiteral("SELECT COALESCE(Sum(NumSeats), 0) AS TotalSeats FROM Tables WHERE PartyID = ?"), key);
    const QString used = m_counts->Count(QStringLiteral("SELECT Count(1) AS TotalSeatsUsed FROM Invitees WHERE PartyID = ? AND Seat > 0"), key);
    party[QStringLiteral("txtSeatsTotal")].Text = seats;
    party[QStringLiteral("txtSeatsUsedTotal")].Text = used;
    party[QStringLiteral("txtSeatsAvailTotal")].Text = QString::number(seats.toLongLong() - used.toLongLong());
}
