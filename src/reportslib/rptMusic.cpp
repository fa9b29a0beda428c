/*
 * Prints the stages of each selected party as a table under the party's details. The constructor
 * lays out the party header, the column headings and the detail row, and PrepareRun supplies one
 * query whose column names must match the data fields bound there. Dates and times are turned into
 * text just before printing, so they follow the formats in force during the run.
 */
#include "rptMusic.h"

#include "PartyBlock.h"
#include "ReportSql.h"
#include "reportengine/ValueFormat.h"

using namespace reportengine;

rptMusic::rptMusic()
{
    auto [party, partyFooter] = AddGroup(QStringLiteral("ghPartyName"), QStringLiteral("gfPartyName"), QStringLiteral("PartyID"), 1020, 0);
    const auto [date, time] = PartyBlock::AddDetails(*party, 60, QStringLiteral("PartyNotes"));
    // The party's notes stand at the right, in a box three rows high.
    PartyBlock::NotesAtRight(*party, FrameWidth, 870);
    party->BeforePrint = [this, date = date, time = time] { FormatDateAndTime(*date, *time); };

    auto [headings, headingsFooter] = AddGroup(QStringLiteral("ghDetail"), QStringLiteral("gfDetail"), QString(), 600, 0);
    Section &detail = Detail();
    detail.Height = 300;
    // The columns meet edge to edge, such as 900 + 1140 = 2040, and the last one takes whatever
    // width the frame has left.
    PartyBlock::AddColumns(*headings, detail,
                           {
                               {"lblEventOrder", "Event Order", "txtEventOrder", "EventOrder", 180, 720},
                               {"lblRSVPttl", "Time", "txtETime", "EventTime", 900, 1140},
                               {"lblEvent", "Event", "txtEvent", "StageOfEvent", 2040, 2400},
                               {"lblSong", "Song", "txtRSVPNote", "Song", 4440, 2400},
                               {"lblBy", "By", "txtSungBy", "SungBy", 6840, 1800},
                               {"lblNotes", "Notes", "txtNotes", "StageNotes", 8640, FrameWidth - 8640},
                           });
    (*headings)[QStringLiteral("lblEventOrder")].Height = 540;
    // The handler keeps this reference for the whole run, so the control must stay in the detail
    // section.
    Control &stageTime = detail[QStringLiteral("txtETime")];
    detail.BeforePrint = [this, &stageTime] { stageTime.ShowValue(stageTime.Value, TimeFormat()); };
}

void rptMusic::PrepareRun()
{
    // Both tables have a Notes column, so the aliases PartyNotes and StageNotes keep the two apart
    // for their fields. The inner joins leave out a party that has no stages.
    DataControl().Source = QStringLiteral("SELECT Parties.PartyID, SubEvents.SubEventName, Parties.GivenBy, Parties.Date, Parties.Time, ")
                           + ReportSql::Location(QStringLiteral("Parties"))
                           + QStringLiteral(" AS Address, Parties.Notes AS PartyNotes, StageOfEvents.EventOrder, StageOfEvents.EventTime, "
                                            "StageOfEvents.StageOfEvent, StageOfEvents.Song, StageOfEvents.SungBy, StageOfEvents.Notes AS StageNotes "
                                            "FROM SubEvents INNER JOIN Parties ON SubEvents.SubEventID = Parties.SubEventID "
                                            "INNER JOIN StageOfEvents ON Parties.PartyID = StageOfEvents.PartyID ")
                           + SQLWhere() + ReportSql::PartyOrder(SQLOrderBy());
}
