/*
 * Prints the journal entries of one event, one growing detail per entry.
 */
#include "srptJournal.h"

using namespace reportengine;

srptJournal::srptJournal(int width)
{
    Section &detail = Detail();
    detail.Height = 300;
    detail.AddField(QStringLiteral("fldDate"), QStringLiteral("EntryDate"), 0, 0, 1800, 270).Font.size = 9;
    Control &entry = detail.AddField(QStringLiteral("fldEntry"), QStringLiteral("Entry"), 1920, 0, width - 1920, 270);
    entry.CanGrow = true;
    entry.Font.size = 9;
}

void srptJournal::ReportStart()
{
    // The order text is appended as it stands, so it must be a whole ORDER BY clause or empty.
    DataControl().Source = QStringLiteral("SELECT EntryDate, Entry FROM Journal WHERE EventID = %1 ").arg(m_eventID) + m_sqlOrderBy;
}
