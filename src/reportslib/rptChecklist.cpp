/*
 * Prints checklist items in columns, some of which the caller can hide. The constructor lays out
 * the full set, setOwnProperty records which columns to drop, and PrepareRun moves the remaining
 * ones into the freed room before it sets the data source. Properties must therefore be set before
 * the run. With no rows the user gets a message and the report is cancelled.
 */
#include "rptChecklist.h"

#include "msgbox.h"
#include "reportengine/ValueFormat.h"
#include "userlocale.h"

using namespace reportengine;

namespace {

struct Place
{
    const char *name;
    const char *text; // caption of a heading, data field of a field
    int left;
    int width;
};

// Each heading ends where the next begins, as 160 + 1760 = 1920. The names are the keys
// relayColumns looks up, so they must change together.
constexpr Place Headings[] = {
    {"lblEventName", "Event Name", 160, 1760}, {"lblCheckList", "Checklist", 1920, 1920}, {"lblitem", "Item", 3840, 3200},
    {"lblDate", "Date", 7040, 1040},           {"lblTime", "Time", 8080, 1040},           {"lblAssignedTo", "Assigned To", 9120, 1600},
};

// The item's text starts at 4160, right after the check box (3920 + 240), while its heading at
// 3840 spans both.
constexpr Place Fields[] = {
    {"txtEventName", "EventName", 160, 1680}, {"txtChecklist", "ChecklistName", 1920, 1840}, {"txtItem", "Item", 4160, 2800},
    {"txtDate", "DueDate", 7040, 1040},       {"txtTime", "Time", 8080, 1040},               {"txtAssignedTo", "AssignedTo", 9120, 1600},
};

} // namespace

rptChecklist::rptChecklist()
{
    Section &header = PageHeader();
    header.Height = 2040;
    for (const Place &place : Headings) {
        Control &heading = header.AddLabel(QLatin1String(place.name), QLatin1String(place.text), place.left, 1680, place.width, 320);
        heading.Font.bold = true;
        heading.Font.size = 9;
    }
    Section &detail = Detail();
    detail.Height = 400;
    for (const Place &place : Fields)
        detail.AddField(QLatin1String(place.name), QLatin1String(place.text), place.left, 80, place.width, 240).Font.size = 9;
    Control &done = detail.AddPlaced(ControlKind::CheckBox, QStringLiteral("chkDone"), 3920, 80, 240, 240);
    done.DataField = QStringLiteral("Done");
    // Date and time are separate fields, each formatted again for every line; the time follows the
    // report's own time format.
    detail.Format = [this] {
        Control &date = Detail()[QStringLiteral("txtDate")];
        date.ShowValue(date.Value, QStringLiteral("General Date"));
        Control &time = Detail()[QStringLiteral("txtTime")];
        time.ShowValue(time.Value, TimeFormat());
    };
}

// Names are matched without regard to case, and false tells that the property is not one of these.
// The flags only take effect in relayColumns.
bool rptChecklist::setOwnProperty(const QString &name, const QVariant &value)
{
    auto is = [&name](const char *property) { return name.compare(QLatin1String(property), Qt::CaseInsensitive) == 0; };
    if (is("HideEventName"))
        m_hideEventName = value.toBool();
    else if (is("HideChecklistName"))
        m_hideChecklistName = value.toBool();
    else if (is("HideTime"))
        m_hideTime = value.toBool();
    else if (is("HideAssignedTo"))
        m_hideAssignedTo = value.toBool();
    else
        return false;
    return true;
}

// Moves and widens the columns from where they stand, so it counts on the constructor's places and
// must run once: a second pass would widen them again. Headings and fields are moved in step but
// keep their own offsets.
void rptChecklist::relayColumns()
{
    Section &h = PageHeader();
    Section &d = Detail();
    Control &lblEventName = h[QStringLiteral("lblEventName")], &lblCheckList = h[QStringLiteral("lblCheckList")];
    Control &lblitem = h[QStringLiteral("lblitem")], &lblDate = h[QStringLiteral("lblDate")];
    Control &lblTime = h[QStringLiteral("lblTime")], &lblAssignedTo = h[QStringLiteral("lblAssignedTo")];
    Control &txtEventName = d[QStringLiteral("txtEventName")], &txtChecklist = d[QStringLiteral("txtChecklist")];
    Control &chkDone = d[QStringLiteral("chkDone")], &txtItem = d[QStringLiteral("txtItem")];
    Control &txtDate = d[QStringLiteral("txtDate")], &txtTime = d[QStringLiteral("txtTime")];
    Control &txtAssignedTo = d[QStringLiteral("txtAssignedTo")];
    // Each step reads the places as the steps before it left them.
    if (m_hideEventName) {
        lblEventName.Visible = txtEventName.Visible = false;
        // The freed width of 1760 is split, 880 each to checklist and item. The checklist heading
        // then covers 160 to 2960, and the item heading starts there with 4080 and still ends at
        // 7040, where the date begins.
        const int half = lblEventName.Width / 2;
        lblCheckList.Left = lblEventName.Left;
        txtChecklist.Left = txtEventName.Left;
        lblCheckList.Width += half;
        txtChecklist.Width += half;
        chkDone.Left = txtChecklist.Left + txtChecklist.Width + 80;
        lblitem.Left = lblCheckList.Left + lblCheckList.Width;
        lblitem.Width += half;
        txtItem.Left = chkDone.Left + chkDone.Width;
        txtItem.Width += half;
    }
    // The item takes over the whole checklist column, with the check box at its start. If the
    // event name is hidden too, the checklist heading is already 2800 wide at 160, so the item
    // heading becomes 4080 + 2800 = 6880 and again ends at 7040.
    if (m_hideChecklistName) {
        lblCheckList.Visible = txtChecklist.Visible = false;
        chkDone.Left = txtChecklist.Left;
        lblitem.Left = lblCheckList.Left;
        lblitem.Width += lblCheckList.Width;
        txtItem.Left = chkDone.Left + chkDone.Width;
        txtItem.Width += lblCheckList.Width;
    }
    // The assigned name moves to the end of the date and grows by the time's width: its heading
    // goes to 8080 with a width of 2640, and its right edge stays at 10720.
    if (m_hideTime) {
        lblTime.Visible = txtTime.Visible = false;
        lblAssignedTo.Left = lblDate.Left + lblDate.Width;
        lblAssignedTo.Width += txtTime.Width;
        txtAssignedTo.Left = txtDate.Left + txtDate.Width + 40;
        txtAssignedTo.Width += txtTime.Width;
    }
    if (m_hideAssignedTo) {
        lblAssignedTo.Visible = txtAssignedTo.Visible = false;
        // The last column still shown moves to the right edge the assigned name had. Without a
        // time that is the date; otherwise the time goes to 9680 and the date before it to 8640.
        // The time must be moved first, since the date is placed from it.
        if (m_hideTime) {
            lblDate.Left = lblAssignedTo.Left + lblAssignedTo.Width - lblDate.Width;
            txtDate.Left = txtAssignedTo.Left + txtAssignedTo.Width - txtDate.Width;
        } else {
            lblTime.Left = lblAssignedTo.Left + lblAssignedTo.Width - lblTime.Width;
            txtTime.Left = txtAssignedTo.Left + txtAssignedTo.Width - txtTime.Width;
            lblDate.Left = lblTime.Left - lblDate.Width;
            txtDate.Left = txtTime.Left - txtDate.Width;
        }
        // The item stretches up to the date's new place, so this comes after the date has moved.
        // With only the assigned name hidden its heading becomes 8640 - 3840 = 4800 wide.
        lblitem.Width = lblDate.Left - lblitem.Left;
        txtItem.Width = txtDate.Left - txtItem.Left;
    }
}

void rptChecklist::PrepareRun()
{
    relayColumns();
    // Here SQLWhere is the whole data source, not a condition added to a query of the report's
    // own.
    DataControl().Source = SQLWhere();
}

// Setting cancel tells the caller to give up the run after the message.
void rptChecklist::NoData(bool &cancel)
{
    MsgBox(QStringLiteral("Nothing to Print!"), vbInformation, QStringLiteral("Nuptiva"));
    cancel = true;
}
