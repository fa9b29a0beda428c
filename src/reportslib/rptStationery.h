#pragma once

#include "Report.h"
#include "SheetPitches.h"

#include "ado/Connection.h"

#include <memory>

namespace richtext {
class Document;
}
class StationeryMerge;

// "Place Cards": one copy of a stationery item's document for every name
// ticked for it, the placeholders filled with the name and its guests' meal
// choices, tables and seats; several copies to a sheet of card stock at the
// stock's pitches, or one copy per page. Without a ticked name it prints one
// copy with the placeholders emptied.
class CELEBRIXREPORTS_EXPORT rptStationery : public ReportObject
{
public:
    rptStationery();
    ~rptStationery() override;
    QString Name() const override { return QStringLiteral("rptStationery"); }

    reportengine::Control &rtfDocument() { return *m_rtfDocument; }

protected:
    bool setDesignProperty(const QString &name, const QVariant &value) override;
    void ReportStart() override;
    // The last copy is let go with the run.
    void ReportEnd() override;

private:
    // The copy of the current row, drawn into the card's box.
    void formatCopy();

    reportengine::Control *m_rtfDocument;
    qint32 m_stationeryID = 0;
    QString m_text;
    bool m_multiplePerPage = false;
    double m_paperWidth = 0, m_paperHeight = 0;
    double m_topMargin = 0, m_leftMargin = 0, m_bottomMargin = 0, m_rightMargin = 0;
    SheetPitches m_sheet;

    // Run state: the report's own connection, the stored document and the merge.
    ado::ConnectionPtr m_connection;
    std::unique_ptr<richtext::Document> m_document;
    std::unique_ptr<StationeryMerge> m_merge;
};
