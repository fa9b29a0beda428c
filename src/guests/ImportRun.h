#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

class ImportGrid;

// Turns the data rows of a mapped import grid into guest groups of an event:
// one group with its primary guest, and a significant other where the row
// names one. All of it, the optional removal of the event's family and
// friends before and the name texts of the event's family and friends after,
// is one transaction. Every outcome is shown to the user.
class ImportRun
{
public:
    struct Summary
    {
        int skipped = 0; // rows without names
        int singles = 0;
        int couples = 0;
        int added = 0;
    };

    ImportRun(const ImportGrid &grid, int firstDataRow, bool deleteExisting, qint32 EventID);

    // Called with the fill of the status panel, 0 to 100 and beyond (the
    // name texts of groups the event had before count on from 100).
    std::function<void(int percent)> progress;

    // True when the rows were added and every name text was written; the
    // summary has then been shown. False after a message that says why.
    bool Run();

    const Summary &summary() const { return m_summary; }
    static QString SummaryText(const Summary &summary);

private:
    void report(int row);

    const ImportGrid &m_grid;
    const int m_firstDataRow;
    const bool m_deleteExisting;
    const qint32 m_eventID;
    Summary m_summary;
};
