/*
 * Builds report objects by name. One fixed table pairs each report name with a function that
 * creates its design, and creation, the two name checks and the name list read that same table, so
 * they cannot disagree about which names exist. A new object comes back unconfigured, apart from
 * the few settings its table entry makes. The caller then sets the rest by property name before
 * the run, and a name the design does not accept ends in an exception.
 */
#include "Report.h"

#include "ado/Error.h"
#include "rptBudgetDetail.h"
#include "rptBudgetSummary.h"
#include "rptChecklist.h"
#include "rptEventInfo.h"
#include "rptEvents.h"
#include "rptFamilyAndFriends.h"
#include "rptGuestADInfo.h"
#include "rptGuestHotel.h"
#include "rptGuestList.h"
#include "rptGuestTables.h"
#include "rptGuestTables2.h"
#include "rptInvoice.h"
#include "rptLabels.h"
#include "rptMasterBudget.h"
#include "rptMenuSelections.h"
#include "rptMusic.h"
#include "rptPartyAttendance.h"
#include "rptPartyStats.h"
#include "rptPayment.h"
#include "rptPieChart.h"
#include "rptRSVP.h"
#include "rptRSVPDetail.h"
#include "rptStationery.h"
#include "rptTableAssign.h"
#include "rptTableAssign2.h"
#include "rptTravelSummary.h"
#include "rptVendorOneLine.h"
#include "rptVendorPhoneBook.h"
#include "rptVendorSummary.h"
#include "rptWeddingParty.h"
#include "rptWPDetail.h"

#include <functional>

ReportObject::~ReportObject() = default;

void ReportObject::SetProperty(const QString &name, const QVariant &value)
{
    // The virtual call lets the concrete design decide. Its false becomes the exception here, with
    // the design's Name() as the error's source, so an override must return false for a name it
    // does not handle or the mistake goes unnoticed.
    if (!setDesignProperty(name, value))
        throw ado::Error(438, QStringLiteral("Object doesn't support this property or method: %1").arg(name), Name());
}

namespace {

using Creator = std::function<std::unique_ptr<ReportObject>()>;

struct NameEntry
{
    const char *name;
    // An empty std::function tests false. That is how a known name without a design is told apart
    // from one that can be created.
    Creator create; // empty: the design is not in this version
};

// Serves designs that have a default constructor; those that need an argument or a setting before
// they are handed out have a lambda of their own in the table. The returned pointer converts to
// the base type when stored as a Creator.
template <typename Design>
Creator make()
{
    return [] { return std::make_unique<Design>(); };
}

// The names in the order of comparison; the first equal one decides.
const std::vector<NameEntry> &nameTable()
{
    // Built on the first call and constant afterwards, so the entry pointers that entryOf gives
    // out stay valid.
    static const std::vector<NameEntry> table{
        {"Master Budget Summary", make<rptMasterBudget>()},
        {"Budget Summary", make<rptBudgetSummary>()},
        {"Budget Worksheets", make<rptBudgetDetail>()},
        {"Checklist - Calendar", {}},
        {"Checklist - Tabular", make<rptChecklist>()},
        {"Master Guest List", make<rptFamilyAndFriends>()},
        {"Guest Arrival Information", [] { return std::make_unique<rptGuestADInfo>(rptGuestADInfo::Arrival); }},
        {"Guest Departure Information", [] { return std::make_unique<rptGuestADInfo>(rptGuestADInfo::Departure); }},
        {"Guest Hotel Information", make<rptGuestHotel>()},
        {"Guest List - with notes", [] { return std::make_unique<rptGuestList>(true); }},
        {"Guest List - without notes", [] { return std::make_unique<rptGuestList>(false); }},
        {"Guest Party Attendance", make<rptPartyAttendance>()},
        {"Guest Menu Selections", make<rptMenuSelections>()},
        {"Table Assignments By Guest", make<rptGuestTables>()},
        {"Table Assignments By Table", make<rptTableAssign>()},
        {"Guest Travel Summary", make<rptTravelSummary>()},
        {"Sub-Event Timelines", make<rptMusic>()},
        {"Party Statistics", make<rptPartyStats>()},
        {"RSVPs - One-line", make<rptRSVP>()},
        {"RSVPs - Detailed", make<rptRSVPDetail>()},
        {"Stationery", make<rptStationery>()},
        {"Guests with Roles", make<rptWeddingParty>()},
        {"Event Pros - Estimates",
         [] {
             auto report = std::make_unique<rptWPDetail>();
             // Runs through the checked setter, so if the design did not accept this name, the
             // error would come out of GetNewReport.
             report->SetProperty(QStringLiteral("WorkSheetType"), 2);
             return report;
         }},
        {"Event Pros - Contact Information",
         [] {
             auto report = std::make_unique<rptWPDetail>();
             report->ShowContactsOnly();
             return report;
         }},
        {"Event Pros - Payment Schedule", make<rptPayment>()},
        {"Event Pros - Quote Comparison", make<rptVendorSummary>()},
        {"rptLabels", make<rptLabels>()},
        {"Invoice", make<rptInvoice>()},
        {"SummaryOfEventsWithOutPics", make<rptEvents>()},
        {"SummaryOfEventsWithPics", make<rptEventsWithPic>()},
        {"EventInfo", make<rptEventInfo>()},
        {"PieChart", make<rptPieChart>()},
        {"VendorPhoneBook", make<rptVendorPhoneBook>()},
        {"Event Pros - One Line Report", make<rptVendorOneLine>()},
        {"GuestTables2", make<rptGuestTables2>()},
        {"TableAssign2", make<rptTableAssign2>()},
    };
    return table;
}

const NameEntry *entryOf(const QString &name)
{
    // The comparison is exact: "Invoice" is found, "invoice" is not.
    for (const NameEntry &entry : nameTable())
        if (name == QLatin1String(entry.name))
            return &entry;
    return nullptr;
}

} // namespace

std::unique_ptr<ReportObject> Report::GetNewReport(const QString &strReportName) const
{
    const NameEntry *entry = entryOf(strReportName);
    // The second test matters for "Checklist - Calendar", whose entry has no creator: calling an
    // empty std::function would throw std::bad_function_call.
    if (!entry || !entry->create)
        return nullptr;
    return entry->create();
}

bool Report::IsReportName(const QString &name)
{
    // True for "Checklist - Calendar" too, although GetNewReport gives no object for it; ask
    // HasDesign before offering a report.
    return entryOf(name) != nullptr;
}

bool Report::HasDesign(const QString &name)
{
    const NameEntry *entry = entryOf(name);
    return entry && entry->create;
}

QStringList Report::ReportNames()
{
    QStringList names;
    // Names without a design are listed as well, so a name from this list can still give no
    // object.
    for (const NameEntry &entry : nameTable())
        names << QLatin1String(entry.name);
    return names;
}
