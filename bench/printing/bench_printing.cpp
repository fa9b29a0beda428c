// Times what a planner waits for when printing labels: the name texts of a
// label set made for 2,000 families, and those 2,000 labels laid out thirty
// to a sheet and written to PDF.
#include "BenchFigures.h"
#include "ado/Connection.h"
#include "WeddingDatabase.h"
#include "core/SubMain.h"
#include "domain/CNvFunctions.h"
#include "domain/NameConfiguration.h"
#include "reportengine/ReportExport.h"
#include "reportslib/Report.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// An event whose reception invites families of a couple at an address of
// their own, and a label set of the reception on the thirty-to-a-sheet stock.
struct LabelSet
{
    // Key of the Parties row the labels are made for. It is read as qint64 and narrowed to qint32,
    // the width the label calls in main take.
    qint32 party = 0;
    qint32 set = 0;
};

// Rows go in from parent to child, and each new key is read with LastInsertID before the next
// insert replaces it. No transaction is begun here, yet one is committed at the end, before main
// opens the same file over a connection of its own.
LabelSet labelSet(const QString &folder, int families)
{
    const sampledata::WeddingDatabase wedding = sampledata::NewWeddingDatabase(folder);
    const ado::ConnectionPtr &cnn = wedding.cnn;
    const qint64 event = wedding.event;
    cnn->Execute(QStringLiteral("INSERT INTO Parties (EventID, SubEventID) VALUES (?, 5)"), {event});
    const qint64 party = cnn->LastInsertID();
    for (int f = 0; f < families; ++f) {
        // f + 1 gives house numbers 1 to 2000, so no two families share an address.
        cnn->Execute(QStringLiteral("INSERT INTO GroupIDs (EventID, Address, City, State, PostalCode) "
                                    "VALUES (?, ?, 'Springfield', 'IL', '62704')"),
                     {event, QStringLiteral("%1 Elm Street").arg(f + 1)});
        const qint64 group = cnn->LastInsertID();
        cnn->Execute(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) VALUES (?, ?)"), {party, group});
        for (int person = 0; person < 2; ++person) {
            // person serves as the Type and also picks the name: 0 is Mr. John, 1 is Mrs. Mary.
            // Both carry the family number padded to four digits, so f = 7 gives Family0007.
            cnn->Execute(QStringLiteral("INSERT INTO GuestNames (GroupID, Type, GTitle, GFName, GLName) VALUES (?, ?, ?, ?, ?)"),
                         {group, person, person ? QStringLiteral("Mrs.") : QStringLiteral("Mr."),
                          person ? QStringLiteral("Mary") : QStringLiteral("John"),
                          QStringLiteral("Family%1").arg(f, 4, 10, QLatin1Char('0'))});
            // LastInsertID is evaluated before this insert runs, so it still names the guest added
            // just above. The first of each pair gets -1 in Primary, the second 0.
            cnn->Execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") VALUES (?, ?, ?)"),
                         {party, cnn->LastInsertID(), person == 0 ? -1 : 0});
        }
    }
    cnn->Execute(QStringLiteral("INSERT INTO LabelSetup (PartyID, LabelTypeID, LabelID) VALUES (?, 1, 1)"), {party});
    const auto setID = qint32(cnn->LastInsertID());
    cnn->CommitTrans();
    return {qint32(party), setID};
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Set before anything else touches the database, since GetMergeNames below is passed keys but
    // no connection or path.
    SubMain::DatabaseFolder = dir.path();
    const int families = 2000;
    const LabelSet made = labelSet(dir.path(), families);
    const qint32 party = made.party, setID = made.set;
    auto cnn = ado::Connection::OpenDatabase(QDir(dir.path()).filePath(QStringLiteral("Celebrix5DB.mdb")));
    bench::Report("name texts of a label set of 2,000 families made", bench::Time(3, [&] {
                      CNvFunctions().GetMergeNames(party, setID, PaperType::Label);
                  }));
    // Has no WHERE, so it marks every label text. It comes after the name texts are made and
    // before the layout, outside both timings.
    cnn->Execute(QStringLiteral("UPDATE LabelText SET Print = -1"));
    const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
    int pages = 0;
    bench::Report("labels of 2,000 families laid out thirty to a sheet and written to PDF", bench::Time(3, [&] {
                      auto report = Report().GetNewReport(QStringLiteral("rptLabels"));
                      // The measures have to fit the sheet. Across, 270 + 2 * 3960 + 3780 = 11970
                      // leaves 270 of 12240, the same as the left margin. Down, ten rows of 1440
                      // below a margin of 720 end at 15120, which leaves 720 of 15840. Three
                      // across by ten down makes the thirty.
                      const std::pair<const char *, QVariant> properties[] = {
                          {"Envelopes", false},   {"PaperSetupID", setID},  {"ConnectionString", cnn->ConnectionString()},
                          {"PaperWidth", 12240},  {"PaperHeight", 15840},   {"TMargin", 720},
                          {"LMargin", 270},       {"NumberAcross", 3},      {"LabelWidth", 3780},
                          {"LabelHeight", 1440},  {"HPitch", 3960},         {"VPitch", 1440},
                          {"LAlignment", 0},      {"FontName", "DejaVu Sans"}, {"FontBold", false},
                          {"FontItalic", false},  {"FontSize", 10},         {"FontColor", 0}};
                      for (const auto &[name, value] : properties)
                          report->SetProperty(QLatin1String(name), value);
                      report->Run();
                      // Overwritten by each run, so the last one's count is printed. At thirty to
                      // a sheet, 2,000 labels need 67 sheets, with 20 on the last.
                      pages = int(report->Pages().size());
                      reportengine::ExportPdf(report->Pages(), pdf);
                  }),
                  2000);
    std::printf("%d labels on %d sheets\n", int(cnn->Scalar(QStringLiteral("SELECT COUNT(*) FROM LabelText")).toInt()), pages);
    return 0;
}
