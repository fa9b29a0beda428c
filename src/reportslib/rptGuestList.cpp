/*
 * Builds a report in which a party block is followed by one line per row of the main query. The
 * constructor lays out the bands and ties the fill methods to their Format events. PrepareRun
 * opens the connection for the counts and composes the main query, and the counts then run as
 * small queries of their own while the bands are formatted. fillPartyBlock stores the current
 * party's key in m_partyID and fillLine reads it, so a party block must be formatted before its
 * lines. ReportEnd drops the counts again.
 */
#include "rptGuestList.h"

#include "ReportSql.h"

using namespace reportengine;

namespace {

constexpr int Right = PartyBlock::CountsLeft;

// The shared FROM part of the three counts in the party block. It ends in a space because the
// condition is appended directly, and it joins GroupIDs although no count selects from it, so that
// a caller's filter on a group column still resolves.
const QString GuestsInvited = QStringLiteral("FROM GroupIDs INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID "
                                             "INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID ");

} // namespace

rptGuestList::rptGuestList(bool displayNotes) : m_displayNotes(displayNotes)
{
    auto [party, partyFooter] = AddGroup(QStringLiteral("ghPartyName"), QStringLiteral("gfPartyName"), QStringLiteral("PartyID"), 1290, 0);
    m_ghPartyName = party;
    using PartyBlock::Labelled;
    const auto [date, time] = PartyBlock::AddDetails(*party, 960, QStringLiteral("PartyNotes"));
    Labelled(*party, QStringLiteral("lblNumInvitees"), QStringLiteral("Total # Invitees:"), QStringLiteral("txtNumInvitees"), {}, Right, 60,
             FrameWidth - Right, 1800);
    Labelled(*party, QStringLiteral("lblAdults"), QStringLiteral("# Adults:"), QStringLiteral("txtAdults"), {}, Right, 360, FrameWidth - Right, 1800);
    Labelled(*party, QStringLiteral("lblChildren"), QStringLiteral("# Children:"), QStringLiteral("txtChildren"), {}, Right, 660, FrameWidth - Right,
             1800);
    party->Format = [this] { fillPartyBlock(); };
    // The two pointers are copied into the lambda. The structured bindings are local to the
    // constructor, so a reference to them would dangle by the time the band prints.
    party->BeforePrint = [this, date = date, time = time] { FormatDateAndTime(*date, *time); };

    auto [headings, headingsFooter] = AddGroup(QStringLiteral("ghDetail"), QStringLiteral("gfDetail"), QString(), 360, 0);
    Section &detail = Detail();
    detail.Height = 630;
    PartyBlock::AddColumns(*headings, detail,
                           {
                               {"lblGuest", "Guest", "txtGAddress", "FormalLabel", 180, 2700},
                               {"lblRSVPTtl", "# in Party", "txtNumber", nullptr, 2940, 900},
                               {"lblCasual", "Casual Names", "txtCasualNames", "CasualLabel", 3900, 2400},
                               {"lblPhone", "Contact Info", "txtContact", nullptr, 6360, 2520},
                               {"lblCategory", "Category", "txtCategory", "Category", 8940, 1950},
                           });
    // The note sits below the row of columns, from 330 to 600 within the band's 630, and may grow
    // with its text. fillLine relies on this position when it shortens the band.
    Control &note = detail.AddField(QStringLiteral("txtGNote"), QStringLiteral("GroupNotes"), 540, 330, FrameWidth - 540, 270);
    note.Font.size = 9;
    note.Font.italic = true;
    note.CanGrow = true;
    detail.Format = [this] { fillLine(); };
}

bool rptGuestList::setOwnProperty(const QString &name, const QVariant &value)
{
    if (name.compare(QStringLiteral("DisplayNotes"), Qt::CaseInsensitive) != 0)
        return false;
    m_displayNotes = value.toBool();
    return true;
}

void rptGuestList::PrepareRun()
{
    m_counts.emplace(OpenReadOnly(DataControl().ConnectionString));
    // Rows come from invitees flagged "Primary"; the other guests of a group show up through the
    // counts. The flag is added to the caller's filter rather than replacing it.
    DataControl().Source =
        QStringLiteral("SELECT Parties.PartyID, SubEvents.SubEventName, Parties.GivenBy, Parties.Date, Parties.Time, ")
        + ReportSql::Location(QStringLiteral("Parties"))
        + QStringLiteral(" AS Address, Parties.Notes AS PartyNotes, PartyDetails.FormalLabel, PartyDetails.CasualLabel, "
                         "GroupIDs.HPhone, GroupIDs.WPhone, GroupIDs.MPhone, GroupIDs.FPhone, GroupIDs.\"E-Mail\", GroupIDs.Notes AS GroupNotes, "
                         "GuestCategories.Category, PartyDetails.GroupID ")
        + ReportSql::InvitedPersons()
        + QStringLiteral("LEFT JOIN GuestCategories ON GroupIDs.CategoryID = GuestCategories.CategoryID ")
        + ReportSql::WithCondition(SQLWhere(), QStringLiteral("Invitees.\"Primary\" <> 0")) + ReportSql::PartyOrder(SQLOrderBy());
    // The counts read GroupIDs, GuestNames and Invitees only: the filter's
    // party column is the invitees' own there.
    m_countWhere = SQLWhere();
    // "Where Parties.PartyID = 12" becomes "Where PartyID = 12", which resolves without a join to
    // Parties. The match is case-sensitive, so a filter must spell the table name exactly like
    // this.
    m_countWhere.remove(QStringLiteral("Parties."), Qt::CaseSensitive);
}

void rptGuestList::ReportEnd()
{
    m_counts.reset();
}

void rptGuestList::fillPartyBlock()
{
    if (!DataControl().HasRow())
        return;
    // Kept in a member because fillLine binds it for each line below this block.
    m_partyID = qint32(DataControl().Value(QStringLiteral("PartyID")).toLongLong());
    // The block's own party, within what the caller's filter selects.
    const QString where = ReportSql::WithCondition(m_countWhere, QStringLiteral("Invitees.PartyID = ?"));
    Section &party = *m_ghPartyName;
    PartyBlock::ShowCount(party[QStringLiteral("txtNumInvitees")], m_counts->Count(QStringLiteral("SELECT Count(1) AS NumGuests ") + GuestsInvited + where, {m_partyID}));
    // Count over a column leaves out NULL alone, so an Attending of 0 is counted here as well.
    // Types below 2 go to the adults and type 2 to the children; a guest with a NULL or higher
    // type is in neither, so the two need not add up to the total above.
    PartyBlock::ShowCount(party[QStringLiteral("txtAdults")], m_counts->Count(QStringLiteral("SELECT Count(Invitees.Attending) AS NumAdults ") + GuestsInvited
                                                                  + ReportSql::WithCondition(where, QStringLiteral("GuestNames.Type < 2")),
                                                              {m_partyID}));
    PartyBlock::ShowCount(party[QStringLiteral("txtChildren")], m_counts->Count(QStringLiteral("SELECT Count(Invitees.Attending) AS NumChildren ") + GuestsInvited
                                                                    + ReportSql::WithCondition(where, QStringLiteral("GuestNames.Type = 2")),
                                                                {m_partyID}));
}

void rptGuestList::fillLine()
{
    if (!DataControl().HasRow())
        return;
    Section &detail = Detail();
    const qint64 group = DataControl().Value(QStringLiteral("GroupID")).toLongLong();
    // This counts the group's guests invited to the party in hand and does not apply m_countWhere,
    // so the caller's other conditions don't lower the number.
    PartyBlock::ShowCount(detail[QStringLiteral("txtNumber")], m_counts->Count(QStringLiteral("SELECT Count(1) AS NumGuests FROM GuestNames INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID "
                                       "WHERE GuestNames.GroupID = ? AND Invitees.PartyID = ?"),
                        {group, m_partyID}));
    QString contact;
    // Each phone number closes its own line, while the e-mail comes last and adds no break. With
    // just a home number 12 and a mobile number 34 the text is "(H) 12" and "(M) 34", each
    // followed by CR LF.
    for (auto [tag, column, end] : {std::tuple{"(H) ", "HPhone", "\r\n"}, std::tuple{"(W) ", "WPhone", "\r\n"}, std::tuple{"(M) ", "MPhone", "\r\n"},
                                    std::tuple{"(F) ", "FPhone", "\r\n"}, std::tuple{"(E) ", "E-Mail", ""}}) {
        const QString value = DataControl().Value(QLatin1String(column)).toString();
        // Trimming serves the test alone: a blank column adds neither tag nor line, and any other
        // value is added as stored.
        if (!value.trimmed().isEmpty())
            contact += QLatin1String(tag) + value + QLatin1String(end);
    }
    detail[QStringLiteral("txtContact")].Text = contact;
    // Without notes the band ends at 330, just where the note field begins, so no gap is left
    // between the lines.
    detail[QStringLiteral("txtGNote")].Visible = m_displayNotes;
    detail.Height = m_displayNotes ? 630 : 330;
}
