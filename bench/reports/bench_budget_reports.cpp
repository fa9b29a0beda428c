// Times the budget and professionals' reports a planner waits for: the budget
// worksheets of an event with 60 expense categories and 600 items run and
// written to PDF, and the phone book of 500 professionals (two contacts
// each) by company name and by category, run and written to PDF.
#include "BenchFigures.h"
#include "WeddingDatabase.h"
#include "reportslib/Report.h"
#include "ado/Connection.h"
#include "reportengine/ReportExport.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The texts printed in main spell out 60 categories, 600 items and 500 professionals, so they have
// to change along with these constants. Categories must also stay above zero, as it is the divisor
// when professionals are given their categories.
constexpr int Categories = 60;
constexpr int ItemsPerCategory = 10;
constexpr int Professionals = 500;

// What main needs once the database is built. Reports are given the connection string, not an open
// connection.
struct Data
{
    QString connectionString;
    qint64 event = 0;
};

// An event whose budget worksheet holds ten items in each of 60 categories,
// and 500 professionals with two listed contacts each, serving two of the
// categories.
Data database(const QString &folder)
{
    const sampledata::WeddingDatabase wedding = sampledata::NewWeddingDatabase(folder);
    const ado::ConnectionPtr &cnn = wedding.cnn;
    const qint64 event = wedding.event;
    std::vector<qint64> categories;
    for (int c = 0; c < Categories; ++c) {
        // Two padded digits make text order match number order: Category 07 sorts before Category
        // 10.
        cnn->Execute(QStringLiteral("INSERT INTO ExpenseCategories (Category) VALUES (?)"), {QStringLiteral("Category %1").arg(c, 2, 10, QChar(u'0'))});
        const qint64 category = cnn->LastInsertID();
        // The keys are kept because the professionals, added later, are linked to categories by
        // position in this list.
        categories.push_back(category);
        cnn->Execute(QStringLiteral("INSERT INTO SPCategories (EventID, CategoryID, VendorRequired) VALUES (?, ?, 0)"), {event, category});
        // WorkSheetType 0 is what the filter in main selects, so a different value here would
        // leave these worksheets out of the report.
        cnn->Execute(QStringLiteral("INSERT INTO VendorAssignments (EventID, VendorID, CategoryID, WorkSheetType, Tax, Tip) VALUES (?, 1, ?, 0, 8.25, 15)"),
                     {event, category});
        const qint64 worksheet = cnn->LastInsertID();
        // Quantity and price both grow with i, from 1 at 125000 to 10 at 1250000. The two flags
        // follow different cycles so that all combinations occur: item 0 has Tip only, item 1 Tax
        // only, item 2 neither and item 3 both.
        for (int i = 0; i < ItemsPerCategory; ++i)
            cnn->Execute(QStringLiteral("INSERT INTO Items (VendorAssignmentID, Item, Description, Qty, Price, Tax, Tip) VALUES (?, ?, 'A line item', ?, ?, ?, ?)"),
                         {worksheet, QStringLiteral("Item %1").arg(i), i + 1, (i + 1) * 125000, i % 2 ? -1 : 0, i % 3 ? 0 : -1});
    }
    for (int v = 0; v < Professionals; ++v) {
        // The leading letter runs through A to Z again and again while the number keeps each name
        // unique: v = 27 gives "B Events 027". The rows are therefore not stored in name order,
        // and sorting by company has work to do.
        cnn->Execute(QStringLiteral("INSERT INTO Vendors (CompanyName, Address, City, State, PostalCode, MainBusinessLine, MainFaxLine, WWW) "
                                    "VALUES (?, '12 Main Street', 'Springfield', 'IL', '62701', '555-0100', '555-0101', 'www.example.com')"),
                     {QStringLiteral("%1 Events %2").arg(QChar(u'A' + v % 26)).arg(v, 3, 10, QChar(u'0'))});
        const qint64 vendor = cnn->LastInsertID();
        for (int k = 1; k <= 2; ++k)
            cnn->Execute(QStringLiteral("INSERT INTO VendorContacts (VendorID, ReportOrder, JobTitle, Title, FirstName, LastName, Phone, Mobile, EMail) "
                                        "VALUES (?, ?, 'Manager', 'Ms.', 'Ann', ?, '555-0102', '555-0103', 'ann@example.com')"),
                         {vendor, k, QStringLiteral("Lee%1").arg(k)});
        // The second category lies seven places after the first and wraps at the end: professional
        // 58 gets positions 58 and 65 % 60 = 5. The two always differ, so no pair is inserted
        // twice, and 500 professionals make 1,000 links.
        for (int k = 0; k < 2; ++k)
            cnn->Execute(QStringLiteral("INSERT INTO CategoriesToVendors (CategoryID, VendorID) VALUES (?, ?)"),
                         {categories[size_t((v + k * 7) % Categories)], vendor});
    }
    cnn->CommitTrans();
    return {cnn->ConnectionString(), event};
}

// Makes a new report with its properties set but does not run it; the caller owns it. An empty
// where sets no filter. Properties that only one report needs, such as SQLGroupBy, are added by
// the caller before Run.
std::unique_ptr<ReportObject> configured(const QString &name, const Data &data, const QString &where)
{
    auto report = Report().GetNewReport(name);
    report->SetProperty(QStringLiteral("EventID"), data.event);
    report->SetProperty(QStringLiteral("TimeFormat"), QStringLiteral("h:nn AP"));
    report->SetProperty(QStringLiteral("DateFormat"), QStringLiteral("M/d/yyyy"));
    report->SetProperty(QStringLiteral("Title"), QStringLiteral("Big Wedding"));
    report->SetProperty(QStringLiteral("ConnectionString"), data.connectionString);
    report->SetProperty(QStringLiteral("SQLWhere"), where);
    report->SetProperty(QStringLiteral("SQLOrderBy"), QString());
    return report;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const Data data = database(dir.path());
    // A folder given on the command line keeps the PDF files for a look.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.path();
    // Takes the report over and destroys it on return, so the page count is read before that and
    // each call needs a new report. Calls with the same file name write to the same path.
    auto toPdf = [&](std::unique_ptr<ReportObject> report, const QString &file) {
        report->Run();
        reportengine::ExportPdf(report->Pages(), QDir(out).filePath(file));
        return int(report->Pages().size());
    };
    // One run outside the timing supplies the page count for the printed line.
    std::printf("budget worksheets: %d pages\n", toPdf(configured(QStringLiteral("Budget Worksheets"), data, QStringLiteral("WHERE WorksheetType = 0")),
                                                       QStringLiteral("worksheets.pdf")));
    bench::Report("budget worksheets of 60 categories and 600 items to PDF", bench::Time(5, [&] {
                      toPdf(configured(QStringLiteral("Budget Worksheets"), data, QStringLiteral("WHERE WorksheetType = 0")),
                            QStringLiteral("worksheets.pdf"));
                  }),
                  1000);
    // The same 500 professionals are grouped in two ways; the value goes into SQLGroupBy and also
    // into the file name, so both PDF files remain in the folder.
    for (const char *groupBy : {"CompanyName", "ExpenseCategory"}) {
        // A factory and not a single report, because toPdf uses up the one it is given.
        auto book = [&] {
            auto report = configured(QStringLiteral("VendorPhoneBook"), data, QString());
            report->SetProperty(QStringLiteral("SQLGroupBy"), QLatin1String(groupBy));
            return report;
        };
        const QString file = QStringLiteral("phonebook-%1.pdf").arg(QLatin1String(groupBy));
        std::printf("phone book by %s: %d pages\n", groupBy, toPdf(book(), file));
        const QByteArray what = QStringLiteral("phone book of 500 professionals by %1 to PDF").arg(QLatin1String(groupBy)).toUtf8();
        // book() is called inside the timed function, so making and configuring the report counts
        // towards the time, as it does for the worksheets.
        bench::Report(what.constData(), bench::Time(5, [&] { toPdf(book(), file); }), 1000);
    }
    return 0;
}
