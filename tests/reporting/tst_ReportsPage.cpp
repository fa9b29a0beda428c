/*
 * Drives the reports page against a scratch database and a fake host. Selecting a row fills the
 * pickers and sort boxes, their choices become the filter, order and criteria texts, and
 * PreviewReport hands finished report objects to a hook that stores them in m_shown. Some tests
 * run the library's reports and search the dump; others swap in recorders and compare what was set
 * on them. Picker lists are read when a row is selected, so rows a test needs must be in the
 * database before that. The preview hook and the report factory are static, and init sets both
 * afresh for each test.
 */
#include "EventRows.h"
#include "FakeHost.h"
#include "reportslib/Report.h"
#include "GuestRows.h"
#include "Fixtures.h"
#include "TestRegistry.h"
#include "controls/Fields.h"
#include "reporting/frmReports.h"
#include "msgbox.h"

#include "ModalHelper.h"
#include "printing/frmConfigureNames2.h"
#include "reportslib/ReportPreview.h"

#include <QCheckBox>
#include <QPushButton>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTest>

using namespace eventrows;

namespace {

// Headings are rows of the same list, so they count in the result and can be looked up too. An
// absent name gives -1, which QListWidget takes as no current row.
int rowOf(const frmReports &page, const QString &name)
{
    for (int i = 0; i < page.vsfReports->count(); ++i)
        if (page.vsfReports->item(i)->text() == name)
            return i;
    return -1;
}

// Matches the whole text, case included. An absent text gives index -1, which leaves the box with
// nothing chosen. Setting the index in code does not emit activated, so a test that needs a choice
// made by the user has to emit that signal itself.
void choose(QComboBox *box, const QString &text)
{
    box->setCurrentIndex(box->findText(text));
}

// A report in place of the library's that records the properties set on it
// in their order.
class RecordingReport : public ReportObject
{
public:
    explicit RecordingReport(QString name) : m_name(std::move(name)) {}
    QString Name() const override { return m_name; }

    // A list of pairs and not a map, so that both the order of the calls and a name set twice stay
    // visible to the tests.
    QList<std::pair<QString, QVariant>> properties;

    // Gives one entry per call, so comparing it with an expected list catches a wrong order, a
    // missing property and a repeated one in a single check.
    QStringList names() const
    {
        QStringList out;
        for (const auto &[name, value] : properties)
            out << name;
        return out;
    }
    // The first value set under the name wins. A name that was never set gives an invalid
    // QVariant, which launch() relies on to tell "not set" from an empty or zero value.
    QVariant value(const QString &name) const
    {
        for (const auto &[set, value] : properties)
            if (set == name)
                return value;
        return {};
    }
    // "asked name|WorkSheetType (- when not set)|SQLWhere"
    QString launch() const
    {
        // With type 1 and the filter "WHERE X" a report asked for as "Budget Worksheets" gives
        // "Budget Worksheets|1|WHERE X"; without a type the middle part is "-". A filter that was
        // never set reads the same as an empty one.
        const QVariant type = value(QStringLiteral("WorkSheetType"));
        return m_name + u'|' + (type.isValid() ? type.toString() : QStringLiteral("-")) + u'|' + value(QStringLiteral("SQLWhere")).toString();
    }

protected:
    // Accepts whatever name arrives and stores it. Returning true reports the property as taken,
    // so the recorder needs no list of the properties a real design has.
    bool setDesignProperty(const QString &name, const QVariant &value) override
    {
        properties.append({name, value});
        return true;
    }

private:
    // The name the factory was asked for. With recorders this is a catalogue entry such as "Event
    // Pros - Estimates", whereas the library's own reports answer with a design name such as
    // rptWPDetail.
    QString m_name;
};

} // namespace

class ReportsPageTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::TempDatabase> m_db;
    std::unique_ptr<testsupport::ScriptedDialogs> m_dialogs;
    std::unique_ptr<FakeHost> m_hostObject;
    // Keys of the rows init adds. m_reception is the party with sub-event 1, which the pickers
    // show as "Engagement Party", and m_dinner the one with sub-event 3, shown as "Rehearsal
    // Dinner".
    qint64 m_event = 0, m_reception = 0, m_dinner = 0;
    // Reports in the order they were launched, owned here because the preview hook moves them in.
    // That lets a test run and read a report after PreviewReport has returned.
    std::vector<std::unique_ptr<ReportObject>> m_shown;

    // Launched reports are recorders; gives what each was launched with.
    void recordLaunches()
    {
        frmReports::SetFactory([](const QString &name) { return std::make_unique<RecordingReport>(name); });
    }
    // The cast is unchecked, so this may be called only when recordLaunches() came before the
    // launches; otherwise m_shown holds the library's reports, which are not RecordingReport
    // objects.
    QStringList launches() const
    {
        QStringList out;
        for (const auto &report : m_shown)
            out << static_cast<const RecordingReport &>(*report).launch();
        return out;
    }

private slots:
    void initTestCase() { testsupport::initialiseProcess(); }
    void cleanupTestCase()
    {
        // The preview hook captures this object and would outlive it, so it has to go before the
        // object does. The factory is static as well and goes back to its default.
        ReportPreview::Set(nullptr);
        frmReports::SetFactory(nullptr);
    }

    // Runs before each test function, and before each data row of a data-driven one, so rows one
    // case adds never reach the next. The event has to exist before the host, which is given its
    // key.
    void init()
    {
        m_db = std::make_unique<testsupport::TempDatabase>();
        m_dialogs = std::make_unique<testsupport::ScriptedDialogs>();
        auto cnn = m_db->open();
        m_event = addEvent(*cnn, QStringLiteral("Smith Wedding"));
        // Two parties give the sub-event pickers two entries. The first is the one chosen by
        // default, so tests pick the dinner when they want to prove that a choice has an effect.
        m_reception = addParty(*cnn, m_event, {.subEventID = 1});
        m_dinner = addParty(*cnn, m_event, {.subEventID = 3});
        // The meals are picked for their spelling: "Chef's Choice" holds a quote that must be
        // doubled in SQL, and "MenuItem" is also the name of the column it is stored in. "Fish" is
        // served at both parties, so a list of meals has to drop the duplicate.
        for (const char *meal : {"Fish", "Chef's Choice", "MenuItem"})
            cnn->Execute(QStringLiteral("INSERT INTO Menu (PartyID, MenuItem) VALUES (?, ?)"), {m_reception, QString::fromUtf8(meal)});
        cnn->Execute(QStringLiteral("INSERT INTO Menu (PartyID, MenuItem) VALUES (?, 'Fish')"), {m_dinner});
        m_hostObject = std::make_unique<FakeHost>();
        m_hostObject->eventID = qint32(m_event);
        m_hostObject->eventTypeID = 1;
        m_hostObject->eventName = QStringLiteral("Smith Wedding");
        m_shown.clear();
        // Stands in for the preview window and takes over the report, so PreviewReport returns
        // without a dialog to close. The second argument is not used by these tests.
        ReportPreview::Set([this](std::unique_ptr<ReportObject> report, qint32) { m_shown.push_back(std::move(report)); });
        // Null brings back the library's reports, in case the test before this one installed
        // recorders.
        frmReports::SetFactory(nullptr);
    }

    // Releases things in the reverse of the order init made them, with the database last. The
    // pages and connections of a test are its locals and are gone by then.
    void cleanup()
    {
        m_hostObject.reset();
        m_dialogs.reset();
        m_db.reset();
    }

    // The name-format buttons of the guest lists edit the sub-event chosen in
    // the first list.
    void nameFormatButtonsEditTheChosenSubEvent()
    {
        FakeHost &host = *m_hostObject;
        frmReports page(host);
        page.Load();
        QVERIFY(page.cmdConfig[0]->isEnabled());
        // The picker keeps the PartyID as item data, so the dinner can be found by key and not by
        // its caption. The check after it matters: a failed search would leave no current data,
        // which reads as 0.
        page.cboParam[0]->setCurrentIndex(page.cboParam[0]->findData(QVariant(qint32(m_dinner))));
        QCOMPARE(page.cboParam[0]->currentData().toLongLong(), m_dinner);
        auto cnn = m_db->open();
        const QString sql = QStringLiteral("SELECT LabelConfiguration1 FROM Parties WHERE PartyID = ?");
        // Both parties are read beforehand, since the test has to show that the dinner's setting
        // changes and also that the other party's does not.
        const int before = cnn->Scalar(sql, {m_dinner}).toInt();
        const int other = cnn->Scalar(sql, {m_reception}).toInt();
        // Set up before the click, because the dialog is worked while the click is being handled.
        // The box is flipped and not simply ticked, so the stored value changes whatever it was at
        // the start.
        whenShown<frmConfigureNames2>([](frmConfigureNames2 &d) {
            d.chkAdult[4]->setChecked(!d.chkAdult[4]->isChecked());
            d.cmdButton[0]->click();
        });
        page.cmdConfig[0]->click();
        // The flipped box stands for the bit 0x100, and XOR expects exactly that bit to change: 0
        // becomes 256, and 0x101 becomes 1. Another bit touched on the way would fail the
        // comparison.
        QCOMPARE(cnn->Scalar(sql, {m_dinner}).toInt(), before ^ 0x100);
        QCOMPARE(cnn->Scalar(sql, {m_reception}).toInt(), other);
    }

    void loadSelectsTheFirstReportAndHeadingsAreNeverChosen()
    {
        FakeHost &host = *m_hostObject;
        frmReports page(host);
        page.Load();
        QCOMPARE(page.vsfReports->item(0)->text(), QStringLiteral("Guest Reports"));
        // Row 0 is a heading, so the first row that can be chosen is 1.
        QCOMPARE(page.vsfReports->currentRow(), 1);
        QCOMPARE(page.vsfReports->currentItem()->text(), QStringLiteral("Guest List - with notes"));
        // The page is never shown in this test, so isVisible() would be false for its children
        // whatever their state. isVisibleTo() tells whether the control would appear if the page
        // did.
        QVERIFY(page.szrConfig->isVisibleTo(&page));
        QCOMPARE(page.lblReport[0]->text(), QStringLiteral("Sub-Event:"));
        QCOMPARE(page.cboParam[0]->currentText(), QStringLiteral("Engagement Party"));
        QCOMPARE(page.lblReport[1]->text(), QStringLiteral("Guest Category:"));
        QCOMPARE(page.cboParam[1]->currentText(), QStringLiteral("*"));
        QCOMPARE(page.cboSort[0]->currentText(), QStringLiteral("Last Name"));
        QCOMPARE(page.cboSort[1]->currentText(), QStringLiteral("First Name"));
        QVERIFY(!page.lblReportDescription->text().contains(QStringLiteral("cannot be printed in this version")));
        // Up onto the first heading changes nothing.
        page.vsfReports->setCurrentRow(0);
        // There is no report above the first heading to move to, so the selection returns to the
        // one it came from.
        QCOMPARE(page.vsfReports->currentRow(), 1);
        // A heading from below gives the last report above it; from above, the first below.
        const int heading = rowOf(page, QStringLiteral("Sub-Events and Seating"));
        // Starting two rows below makes the next call an upward move onto the heading. It must
        // land on heading - 1, the last report of the group above.
        page.vsfReports->setCurrentRow(heading + 2);
        page.vsfReports->setCurrentRow(heading);
        QCOMPARE(page.vsfReports->currentRow(), heading - 1);
        QCOMPARE(page.vsfReports->currentItem()->text(), QStringLiteral("RSVPs - One-line"));
        // The same call as before, but the current row is now heading - 1, so the move goes down
        // and ends on heading + 1. Where a heading sends the selection depends on the row it was
        // reached from.
        page.vsfReports->setCurrentRow(heading);
        QCOMPARE(page.vsfReports->currentRow(), heading + 1);
        QVERIFY(!page.szrConfig->isVisibleTo(&page));
    }

    void filterSortAndCriteriaTexts()
    {
        FakeHost &host = *m_hostObject;
        frmReports page(host);
        page.Load();
        // The guest category stands at "*" here, which adds no condition, so just the sub-event
        // appears in the filter and the criteria. The texts are compared exactly, with the blanks
        // at both ends of the filter, because further conditions are appended to it.
        ReportLaunch::Texts texts = page.CurrentTexts();
        QCOMPARE(texts.sqlWhere, QStringLiteral(" Where Parties.PartyID = %1 ").arg(m_reception));
        QCOMPARE(texts.criteria, QStringLiteral("Sub-Event Engagement Party"));
        QCOMPARE(texts.sqlOrderBy, QStringLiteral("ORDER BY GuestNames.GLName, GuestNames.GFName"));

        page.vsfReports->setCurrentRow(rowOf(page, QStringLiteral("Guest Menu Selections")));
        // Two entries for the two parties: this picker has no "*", so a sub-event is chosen from
        // the start.
        QCOMPARE(page.cboParam[0]->count(), 2);
        QCOMPARE(page.cboParam[0]->currentText(), QStringLiteral("Engagement Party"));
        choose(page.cboParam[1], QStringLiteral("Chef's Choice"));
        texts = page.CurrentTexts();
        // The quote is doubled in the SQL literal but stays single in the criteria text, which is
        // meant for the reader of the report.
        QCOMPARE(texts.sqlWhere, QStringLiteral(" Where Parties.PartyID = %1 and Menu.MenuItem = 'Chef''s Choice' ").arg(m_reception));
        QCOMPARE(texts.criteria, QStringLiteral("Sub-Event Engagement Party Meal Chef's Choice"));
        auto cnn = m_db->open();
        const QString menu = QStringLiteral("SELECT Count(*) FROM Menu INNER JOIN Parties ON Menu.PartyID = Parties.PartyID ");
        // Runs the filter as well as comparing its text. One row matches: the reception's "Chef's
        // Choice" out of the four menu rows.
        QCOMPARE(cnn->Scalar(menu + texts.sqlWhere).toInt(), 1);
        choose(page.cboParam[1], QStringLiteral("MenuItem"));
        // Here the meal has the same text as the column. As a literal it matches one row; if it
        // were taken for the column, the condition would hold for each of the reception's three
        // meals and the count would be 3.
        QCOMPARE(cnn->Scalar(menu + page.CurrentTexts().sqlWhere).toInt(), 1);
        choose(page.cboParam[1], QStringLiteral("*"));
        QCOMPARE(page.CurrentTexts().sqlWhere, QStringLiteral(" Where Parties.PartyID = %1 ").arg(m_reception));

        page.vsfReports->setCurrentRow(rowOf(page, QStringLiteral("Event Pros - One Line Report")));
        // The picker shows "Yes", while the filter has to use -1, the value these tables store for
        // true.
        choose(page.cboParam[0], QStringLiteral("Yes"));
        QCOMPARE(page.CurrentTexts().sqlWhere, QStringLiteral(" Where VendorAssignments.Selected = -1 "));

        page.vsfReports->setCurrentRow(rowOf(page, QStringLiteral("Event Pros - Payment Schedule")));
        QVERIFY(page.dtmParam[3]->isVisibleTo(&page));
        // Day and month are both below 13, so swapping them would show up. The same date appears
        // in two forms: 2010-03-07 in the filter, where text order is date order, and 03/07/2010
        // in the criteria.
        page.dtmParam[3]->setDate(QDate(2010, 3, 7));
        texts = page.CurrentTexts();
        QCOMPARE(texts.sqlWhere, QStringLiteral(" Where PaymentSchedule.DueDate >= '2010-03-07' "));
        QCOMPARE(texts.criteria, QStringLiteral(" Due On or After 03/07/2010"));
    }

    // A sub-event the user chose stays chosen for the next report that asks
    // for one.
    void theChosenSubEventStaysForTheNextReport()
    {
        FakeHost &host = *m_hostObject;
        frmReports page(host);
        page.Load();
        QComboBox *subEvent = page.cboParam[0];
        subEvent->setCurrentIndex(subEvent->findText(QStringLiteral("Rehearsal Dinner")));
        // Qt emits activated for choices the user makes and not for setCurrentIndex, so the signal
        // is sent by hand to make this count as the user's choice.
        emit subEvent->activated(subEvent->currentIndex());

        // The same combo box serves the sub-event picker of each report and is filled again when
        // the row changes, so the choice survives only if the page puts it back. The filter is
        // checked too, as the caption alone would not prove that the key followed.
        page.vsfReports->setCurrentRow(rowOf(page, QStringLiteral("Table Assignments By Table")));
        QCOMPARE(page.lblReport[0]->text(), QStringLiteral("Sub-Event:"));
        QCOMPARE(subEvent->currentText(), QStringLiteral("Rehearsal Dinner"));
        QCOMPARE(page.CurrentTexts().sqlWhere, QStringLiteral(" Where Parties.PartyID = %1 ").arg(m_dinner));

        page.vsfReports->setCurrentRow(rowOf(page, QStringLiteral("Guest Menu Selections")));
        QCOMPARE(subEvent->currentText(), QStringLiteral("Rehearsal Dinner"));
        QCOMPARE(page.cboParam[1]->currentText(), QStringLiteral("*"));
        // A list without the chosen entry starts as it always does.
        auto cnn = m_db->open();
        // Takes the remembered sub-event out of the lists to come. The next report's list has no
        // such entry and must fall back to its first one, not to an empty picker.
        cnn->Execute(QStringLiteral("DELETE FROM Parties WHERE PartyID = ?"), {m_dinner});
        page.vsfReports->setCurrentRow(rowOf(page, QStringLiteral("Guest List - without notes")));
        QCOMPARE(subEvent->currentText(), QStringLiteral("Engagement Party"));
        QCOMPARE(page.cboParam[1]->currentText(), QStringLiteral("*"));
    }

    void chainedPickersAndThePrintTool()
    {
        FakeHost &host = *m_hostObject;
        frmReports page(host);
        page.Load();
        QVERIFY(host.isEnabled(QStringLiteral("btnPrint")));
        // A sub-event picker of an event without parties is empty: nothing to print.
        auto cnn = m_db->open();
        // The page is already loaded, but selecting the next row reads the list again, so the
        // deletion shows up as an empty picker.
        cnn->Execute(QStringLiteral("DELETE FROM Parties"));
        page.vsfReports->setCurrentRow(rowOf(page, QStringLiteral("RSVPs - One-line")));
        QCOMPARE(page.cboParam[0]->count(), 0);
        QVERIFY(!host.isEnabled(QStringLiteral("btnPrint")));
        // This report can be printed although there are no parties, so the print tool has to come
        // back on when the selection moves to it.
        page.vsfReports->setCurrentRow(rowOf(page, QStringLiteral("Master Guest List")));
        QVERIFY(host.isEnabled(QStringLiteral("btnPrint")));

        // Called directly, without a page. The statement is put in upper case and the event key 7
        // replaces the placeholder; the pair at "*" adds nothing, and the other is joined with AND
        // because a WHERE is already there. The appended condition keeps its case, or the search
        // for O'Neil would look for another text.
        const QString sql = ReportCatalogue::ListSql(QStringLiteral("select a from t where EventID = [event_id]"), 7, 1,
                                                     {{QStringLiteral("t.b ="), QStringLiteral("*")}, {QStringLiteral("t.c ="), QStringLiteral("O'Neil")}});
        QCOMPARE(sql, QStringLiteral("SELECT A FROM T WHERE EVENTID = 7 AND t.c = 'O''Neil'"));
        // With no WHERE in the statement, the first condition has to open one.
        QCOMPARE(ReportCatalogue::ListSql(QStringLiteral("select a from t"), 7, 1, {{QStringLiteral("t.b ="), QStringLiteral("x")}}),
                 QStringLiteral("SELECT A FROM T WHERE t.b = 'x'"));
    }

    void roomLayoutsChangeThePickersAndTheSeatOrder()
    {
        auto cnn = m_db->open();
        // Puts the dinner at built-in tables and leaves the reception on room layouts, so one page
        // can be taken through both modes by changing the sub-event.
        cnn->Execute(QStringLiteral("UPDATE Parties SET UseSalonyx5 = 0 WHERE PartyID = ?"), {m_dinner});
        // The rooms go in out of alphabetical order, so finding Ballroom at index 1 below shows
        // that the picker sorts them.
        cnn->Execute(QStringLiteral("INSERT INTO Rooms (PartyID, RoomName) VALUES (?, 'Terrace'), (?, 'Ballroom')"), {m_reception, m_reception});
        FakeHost &host = *m_hostObject;
        frmReports page(host);
        page.Load();
        page.vsfReports->setCurrentRow(rowOf(page, QStringLiteral("Table Assignments By Table")));
        QVERIFY(page.RoomLayoutMode());
        QCOMPARE(page.lblReport[1]->text(), QStringLiteral("Room:"));
        // Three entries are "*" and the two rooms. At "*" the filter checked further down names
        // just the party.
        QCOMPARE(page.cboParam[1]->count(), 3);
        QCOMPARE(page.cboParam[1]->itemText(1), QStringLiteral("Ballroom"));
        QCOMPARE(page.cboSort[0]->itemText(0), QStringLiteral("Room Name"));
        QCOMPARE(page.cboSort[1]->itemText(1), QStringLiteral("Table Number"));
        // Choosing "Table Number" adds two columns, ItemNumber and ChairNumber, so guests at one
        // table come out in the order of their chairs.
        page.cboSort[1]->setCurrentIndex(1);
        QCOMPARE(page.CurrentTexts().sqlOrderBy, QStringLiteral("ORDER BY RoomName, ItemNumber, ChairNumber"));
        QCOMPARE(page.CurrentTexts().sqlWhere, QStringLiteral(" Where Parties.PartyID = %1 ").arg(m_reception));
        page.cboParam[1]->setCurrentIndex(1);
        // The room is filtered by its key from the item data and not by its name, and the
        // condition follows the one for the party.
        QVERIFY(page.CurrentTexts().sqlWhere.endsWith(QStringLiteral(" AND Rooms.RoomID = ") + page.cboParam[1]->currentData().toString()));
        // A party at built-in tables hides the room picker.
        page.cboParam[0]->setCurrentIndex(page.cboParam[0]->findText(QStringLiteral("Rehearsal Dinner")));
        // Sent by hand because setting the index does not emit it. The page then leaves room
        // layout mode, which hides the room picker and empties the first sort box.
        emit page.cboParam[0]->activated(page.cboParam[0]->currentIndex());
        QVERIFY(!page.RoomLayoutMode());
        QVERIFY(!page.cboParam[1]->isVisibleTo(&page));
        QCOMPARE(page.cboSort[0]->count(), 0);
    }

    void enterInTheListPreviewsTheReport()
    {
        FakeHost &host = *m_hostObject;
        frmReports page(host);
        page.Load();
        // Unlike the other tests of this class, this one needs the page on screen: keyboard focus,
        // checked below with hasFocus(), is given only in an active window.
        page.show();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        page.vsfReports->setCurrentRow(rowOf(page, QStringLiteral("Pie Charts")));
        page.vsfReports->setFocus(Qt::TabFocusReason);
        // Return and the keypad's Enter are different keys in Qt, so both are tried. Two reports
        // in m_shown mean that each key launched exactly one.
        QTest::keyClick(page.vsfReports, Qt::Key_Return);
        QTest::keyClick(page.vsfReports, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(m_shown.size(), size_t(2));
        QCOMPARE(m_shown.back()->Name(), QStringLiteral("rptPieChart"));
        // Enter elsewhere on the page previews nothing.
        page.cboParam[0]->setFocus(Qt::TabFocusReason);
        // Makes sure the focus has left the list, or the unchanged count after the next key would
        // prove little.
        QVERIFY(page.cboParam[0]->hasFocus());
        QTest::keyClick(page.cboParam[0], Qt::Key_Return);
        QCOMPARE(m_shown.size(), size_t(2));
    }

    void specialCasesAskForTheirOwnNames()
    {
        auto cnn = m_db->open();
        FakeHost &host = *m_hostObject;
        frmReports page(host);
        page.Load();
        // The budget summary of the current event is the master budget summary.
        page.vsfReports->setCurrentRow(rowOf(page, QStringLiteral("Budget Summary")));
        // The picker offers the event by name beside "*". Choosing the event the host has open
        // switches the launch to another design, although the selected row stays the same.
        page.cboParam[0]->setCurrentIndex(page.cboParam[0]->findText(QStringLiteral("Smith Wedding")));
        page.PreviewReport();
        QCOMPARE(m_shown.size(), size_t(1));
        QCOMPARE(m_shown.back()->Name(), QStringLiteral("rptMasterBudget"));
        // Any other choice is the summary worked out from the worksheets.
        page.cboParam[0]->setCurrentIndex(page.cboParam[0]->findText(QStringLiteral("*")));
        page.PreviewReport();
        QCOMPARE(m_shown.size(), size_t(2));
        QCOMPARE(m_shown.back()->Name(), QStringLiteral("rptBudgetSummary"));
        // Emptied so that the count after the next launch starts from zero again.
        m_shown.clear();
        // The pie chart is asked for by its own name.
        page.vsfReports->setCurrentRow(rowOf(page, QStringLiteral("Pie Charts")));
        page.PreviewReport();
        QCOMPARE(m_shown.size(), size_t(1));
        QCOMPARE(m_shown.back()->Name(), QStringLiteral("rptPieChart"));
        m_shown.clear();
        // Actual worksheets with both kinds of category: the message, then two reports.
        const qint64 flowers = cnn->Scalar(QStringLiteral("SELECT Min(CategoryID) FROM ExpenseCategories")).toLongLong();
        // The lowest and highest keys give two different categories without relying on particular
        // key values. One is stored with VendorRequired -1 and the other with 0, the mix that
        // makes this entry launch two reports.
        const qint64 music = cnn->Scalar(QStringLiteral("SELECT Max(CategoryID) FROM ExpenseCategories")).toLongLong();
        cnn->Execute(QStringLiteral("INSERT INTO SPCategories (EventID, CategoryID, VendorRequired) VALUES (?, ?, -1), (?, ?, 0)"),
                     {m_event, flowers, m_event, music});
        page.vsfReports->setCurrentRow(rowOf(page, QStringLiteral("Actual Worksheets")));
        QVERIFY(!page.lblReportDescription->text().contains(QStringLiteral("cannot be printed in this version")));
        page.cboParam[0]->setCurrentIndex(page.cboParam[0]->findText(QStringLiteral("*")));
        msgbox::script::clear();
        // The answer is queued before the launch, since PreviewReport asks its question while it
        // runs.
        msgbox::script::answer(vbOK);
        page.PreviewReport();
        const QStringList prompts = msgbox::script::prompts();
        QCOMPARE(prompts.size(), 1);
        QVERIFY(prompts.first().startsWith(QStringLiteral("Since you have some expense categories that require wedding professionals ")));
        QCOMPARE(m_shown.size(), size_t(2));
        // The order counts as well: the built-in worksheets come first, then those of the
        // professionals.
        QCOMPARE(m_shown.front()->Name(), QStringLiteral("rptBudgetDetail"));
        QCOMPARE(m_shown.back()->Name(), QStringLiteral("rptWPDetail"));
        // Running both reports shows that each filter gives a statement the database accepts,
        // which the names alone would not tell.
        for (const auto &shown : m_shown)
            shown->Run();
    }

    void budgetAndProfessionalReportsRunFromTheCatalogue_data()
    {
        // Each row holds the text in the list, the design it must launch and a piece of the dump.
        // Two entries share the design rptWPDetail, so the piece of text is what tells their
        // contents apart.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("design");
        QTest::addColumn<QString>("shows");
        QTest::newRow("payments") << "Event Pros - Payment Schedule" << "rptPayment" << "txtCompanyName: Bloom Co";
        QTest::newRow("one line") << "Event Pros - One Line Report" << "rptVendorOneLine" << "txtCompanyName: Bloom Co";
        QTest::newRow("estimates") << "Event Pros - Estimates" << "rptWPDetail" << "txtItem: Bouquet";
        QTest::newRow("contacts") << "Event Pros - Contact Information" << "rptWPDetail" << "txtProf: Bloom Co";
        QTest::newRow("quotes") << "Event Pros - Quote Comparison" << "rptVendorSummary" << "lblVendor2: Bloom Co";
        // Amounts are stored in ten-thousandths: the 900000 inserted below is 900000 / 10000 =
        // 90.00 in the chart.
        QTest::newRow("pie") << "Pie Charts" << "rptPieChart" << "Slice \"Zz Flowers\": 90.00";
        QTest::newRow("worksheets") << "Budget Worksheets" << "rptBudgetDetail" << "txtItem: Garland";
    }
    void budgetAndProfessionalReportsRunFromTheCatalogue()
    {
        QFETCH(QString, entry);
        QFETCH(QString, design);
        QFETCH(QString, shows);
        auto cnn = m_db->open();
        cnn->Execute(QStringLiteral("INSERT INTO ExpenseCategories (Category) VALUES ('Zz Flowers')"));
        // Read straight away, since each later insert replaces the last key.
        const qint64 category = cnn->LastInsertID();
        cnn->Execute(QStringLiteral("INSERT INTO SPCategories (EventID, CategoryID, VendorRequired, ABudget, Budget, Actual) "
                                    "VALUES (?, ?, -1, 900000, 900000, 900000)"),
                     {m_event, category});
        cnn->Execute(QStringLiteral("INSERT INTO Vendors (CompanyName) VALUES ('Bloom Co')"));
        const qint64 vendor = cnn->LastInsertID();
        // The quote of a chosen professional: worksheet type 2 with Selected at -1. The payment
        // and the "Bouquet" item hang on its key.
        cnn->Execute(QStringLiteral("INSERT INTO VendorAssignments (EventID, CategoryID, VendorID, WorkSheetType, Selected) VALUES (?, ?, ?, 2, -1)"),
                     {m_event, category, vendor});
        const qint64 quote = cnn->LastInsertID();
        cnn->Execute(QStringLiteral("INSERT INTO Items (VendorAssignmentID, Item, Qty, Price) VALUES (?, 'Bouquet', 1, 900000)"), {quote});
        // A second assignment of type 0, the kind "Budget Worksheets" filters for. Its item is
        // called "Garland" so that it cannot be mistaken for the "Bouquet" of the quote.
        cnn->Execute(QStringLiteral("INSERT INTO VendorAssignments (EventID, CategoryID, VendorID, WorkSheetType) VALUES (?, ?, 1, 0)"), {m_event, category});
        // The argument is worked out before the statement runs, so it is still the key of the
        // assignment inserted just above and not of this item.
        cnn->Execute(QStringLiteral("INSERT INTO Items (VendorAssignmentID, Item, Qty, Price) VALUES (?, 'Garland', 1, 900000)"), {cnn->LastInsertID()});
        // Takes a payment type that already exists in the definitions, so a design that joins the
        // two tables finds its row.
        cnn->Execute(QStringLiteral("INSERT INTO PaymentSchedule (VendorAssignmentID, PaymentTypeID, Amount, DueDate) "
                                    "VALUES (?, (SELECT Min(PaymentTypeID) FROM DefPaymentSchedule), 900000, '2026-05-01')"),
                     {quote});
        frmReports page(*m_hostObject);
        page.Load();
        page.vsfReports->setCurrentRow(rowOf(page, entry));
        QVERIFY(!page.lblReportDescription->text().contains(QStringLiteral("cannot be printed in this version")));
        page.PreviewReport();
        // An unexpected message box would mean that the page refused or questioned the launch; its
        // text is printed when the check fails.
        QVERIFY2(msgbox::script::prompts().isEmpty(), qPrintable(msgbox::script::prompts().join(u'|')));
        QCOMPARE(m_shown.size(), size_t(1));
        QCOMPARE(m_shown.front()->Name(), design);
        // The catalogue's filter and sort order make a statement the database takes.
        m_shown.front()->Run();
        // Read after Run(), which fills the pages that the dump describes.
        const QString dump = m_shown.front()->Dump();
        QVERIFY2(dump.contains(shows), qPrintable(dump));
    }

    // The event comes first, before the filter that designs join to it; the
    // worksheet kind, where it is set, before everything.
    void propertiesAreSetInTheirOrder()
    {
        auto cnn = m_db->open();
        // One category without professionals is enough for "Actual Worksheets" to launch a single
        // report and ask nothing, so the two previews below add up to two recorders.
        cnn->Execute(QStringLiteral("INSERT INTO SPCategories (EventID, CategoryID, VendorRequired) "
                                    "SELECT ?, Min(CategoryID), 0 FROM ExpenseCategories"),
                     {m_event});
        recordLaunches();
        // Differs from the MM/dd/yyyy style used elsewhere, so the check on DateFormat shows that
        // the host's setting is passed on and not a fixed one.
        m_hostObject->dateFormat = QStringLiteral("dd.MM.yyyy");
        frmReports page(*m_hostObject);
        page.Load();
        page.vsfReports->setCurrentRow(rowOf(page, QStringLiteral("Guest Menu Selections")));
        page.PreviewReport();
        page.vsfReports->setCurrentRow(rowOf(page, QStringLiteral("Actual Worksheets")));
        page.PreviewReport();
        QCOMPARE(m_shown.size(), size_t(2));
        // Compared as a whole, so a property that is moved, dropped or added fails the test. A new
        // property has to be put in here at the place where the page sets it.
        const QStringList nine{"EventID", "TimeFormat", "DateFormat", "Title", "ConnectionString", "SQLWhere", "SQLOrderBy", "Criteria", "ReportName"};
        const auto &menu = static_cast<const RecordingReport &>(*m_shown.front());
        QCOMPARE(menu.names(), nine);
        QCOMPARE(menu.value(QStringLiteral("EventID")).toLongLong(), m_event);
        QCOMPARE(menu.value(QStringLiteral("TimeFormat")).toString(), m_hostObject->TimeFormat());
        QCOMPARE(menu.value(QStringLiteral("DateFormat")).toString(), QStringLiteral("dd.MM.yyyy"));
        QCOMPARE(menu.value(QStringLiteral("Title")).toString(), QStringLiteral("Smith Wedding"));
        QCOMPARE(menu.value(QStringLiteral("ConnectionString")).toString(), cnn->ConnectionString());
        QCOMPARE(menu.value(QStringLiteral("SQLOrderBy")).toString(), page.CurrentTexts().sqlOrderBy);
        QCOMPARE(menu.value(QStringLiteral("Criteria")).toString(), QStringLiteral("Sub-Event Engagement Party"));
        QCOMPARE(menu.value(QStringLiteral("ReportName")).toString(), QStringLiteral("Guest Menu Selections"));
        const auto &actual = static_cast<const RecordingReport &>(*m_shown.back());
        // The worksheet kind goes in front and the other nine keep their order.
        QCOMPARE(actual.names(), QStringList{"WorkSheetType"} + nine);
        // The title of the report stays the entry the user picked, even though the factory is
        // asked for "Budget Worksheets" in this case, as the launches tested below show.
        QCOMPARE(actual.value(QStringLiteral("ReportName")).toString(), QStringLiteral("Actual Worksheets"));
    }

    // The worksheet reports: which reports each choice launches with which
    // filter. Categories: this event's with and without professionals, and
    // another event's with professionals; %1 and %2 stand for their keys.
    void worksheetLaunches_data()
    {
        // The three flags decide which category rows exist, category is the choice in the picker,
        // and expected holds one launch() text per report in launch order.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("pros");
        QTest::addColumn<bool>("builtIn");
        QTest::addColumn<bool>("otherEventPros");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("twoReportsMessage");
        QTest::newRow("budget, all") << "Budget Worksheets" << true << true << false << "*"
                                     << QStringList{"Budget Worksheets|-|WHERE WorksheetType = 0"} << false;
        // The two blanks before AND belong to the expected text: the picker's condition ends in
        // one and the part for the worksheet kind begins with the other.
        QTest::newRow("budget, one category") << "Budget Worksheets" << true << true << false << "Flowers"
                                              << QStringList{"Budget Worksheets|-| Where SPCategories.CategoryID = %1  AND WorksheetType = 0"} << false;
        // Both kinds of category at "*" need two designs, hence the message. The built-in part
        // gets worksheet type 1 and leaves out categories that require professionals; the other
        // part is filtered by Selected and has no type set on it.
        QTest::newRow("actual, both kinds") << "Actual Worksheets" << true << true << false << "*"
                                            << QStringList{"Budget Worksheets|1|WHERE WorksheetType = 1 AND VendorRequired = 0 ",
                                                           "Event Pros - Estimates|-|Where Selected <> 0 "}
                                            << true;
        // Professionals required by another event must not count here. If they did, this row would
        // launch two reports and show the message.
        QTest::newRow("actual, another event's professionals") << "Actual Worksheets" << false << true << true << "*"
                                                               << QStringList{"Budget Worksheets|1|WHERE WorksheetType = 1 AND VendorRequired = 0 "} << false;
        QTest::newRow("actual, professionals only") << "Actual Worksheets" << true << false << false << "*"
                                                    << QStringList{"Event Pros - Estimates|-| AND Selected <> 0 "} << false;
        // With one category chosen, its own kind decides the design, so a single report is
        // launched although the event has both kinds. This category requires professionals and is
        // filtered for worksheet type 2; the built-in one in the next row gets type 1.
        QTest::newRow("actual, a category with professionals")
            << "Actual Worksheets" << true << true << false << "Flowers"
            << QStringList{"Event Pros - Estimates|-| Where SPCategories.CategoryID = %1  AND Selected <> 0 AND WorksheetType = 2 "} << false;
        QTest::newRow("actual, a built-in category") << "Actual Worksheets" << true << true << false << "Music"
                                                     << QStringList{"Budget Worksheets|1| Where SPCategories.CategoryID = %2  AND WorksheetType = 1 "} << false;
    }
    void worksheetLaunches()
    {
        QFETCH(QString, entry);
        QFETCH(bool, pros);
        QFETCH(bool, builtIn);
        QFETCH(bool, otherEventPros);
        QFETCH(QString, category);
        QFETCH(QStringList, expected);
        QFETCH(bool, twoReportsMessage);
        auto cnn = m_db->open();
        // Lowest and highest key again, renamed below so that the data rows can choose them by
        // name. This has to happen before the row is selected, as the picker is filled at that
        // point.
        const qint64 flowers = cnn->Scalar(QStringLiteral("SELECT Min(CategoryID) FROM ExpenseCategories")).toLongLong();
        const qint64 music = cnn->Scalar(QStringLiteral("SELECT Max(CategoryID) FROM ExpenseCategories")).toLongLong();
        cnn->Execute(QStringLiteral("UPDATE ExpenseCategories SET Category = 'Flowers' WHERE CategoryID = ?"), {flowers});
        cnn->Execute(QStringLiteral("UPDATE ExpenseCategories SET Category = 'Music' WHERE CategoryID = ?"), {music});
        const QString add = QStringLiteral("INSERT INTO SPCategories (EventID, CategoryID, VendorRequired) VALUES (?, ?, ?)");
        if (pros)
            cnn->Execute(add, {m_event, flowers, -1});
        if (builtIn)
            cnn->Execute(add, {m_event, music, 0});
        // Uses the same category as the first flag but under a new event, so only the event key
        // sets the two rows apart.
        if (otherEventPros)
            cnn->Execute(add, {addEvent(*cnn, QStringLiteral("Jones Party")), flowers, -1});
        recordLaunches();
        frmReports page(*m_hostObject);
        page.Load();
        page.vsfReports->setCurrentRow(rowOf(page, entry));
        choose(page.cboParam[0], category);
        // Guards against a category missing from the picker: choose() would then leave it empty,
        // and the launch would be compared for the wrong choice.
        QCOMPARE(page.cboParam[0]->currentText(), category);
        // Queued for each row, even where no message is due; the number of prompts further down
        // tells whether one was shown.
        msgbox::script::answer(vbOK);
        page.PreviewReport();
        // QString::arg fills the lowest numbered marker left in the text, so a launch with just %2
        // takes the second key from a single call. With key 12, "CategoryID = %2" becomes
        // "CategoryID = 12". Texts without a marker are left alone, and the fetched list is a
        // local copy.
        for (QString &launch : expected)
            launch = launch.contains(QStringLiteral("%1")) ? launch.arg(flowers) : launch.contains(QStringLiteral("%2")) ? launch.arg(music) : launch;
        QCOMPARE(launches(), expected);
        QCOMPARE(msgbox::script::prompts().size(), twoReportsMessage ? 1 : 0);
        if (twoReportsMessage)
            QCOMPARE(msgbox::script::shown().first().buttons, int(vbInformation | vbOKOnly));
    }

    // A picker whose list is filtered by the choices of the pickers before
    // it; one at "*" filters nothing. The meal only the dinner serves shows
    // only while the first picker's sub-event does not filter the list.
    void chainedPickerLists_data()
    {
        // usePrevValue is the number of pickers just before the third whose choices filter its
        // list. sqlWhere is what the launch must carry, and it follows from the choices
        // themselves, whatever the chaining.
        QTest::addColumn<int>("usePrevValue");
        QTest::addColumn<bool>("firstHasWildCard");
        QTest::addColumn<QStringList>("meals");
        QTest::addColumn<QString>("sqlWhere");
        const QStringList all{"*", "Chef's Choice", "Fish", "MenuItem", "Steak"};
        const QStringList reception{"*", "Chef's Choice", "Fish", "MenuItem"};
        // One step back is the meal picker at "*", so the third list stays complete, "Steak"
        // included. The launch is still filtered by the sub-event, because the first picker has a
        // choice.
        QTest::newRow("chained to the picker before, at *") << 1 << false << all << " Where SubEvents.SubEventName = 'Engagement Party' ";
        // Two steps back reach the sub-event as well. Its choice, "Engagement Party", removes
        // "Steak", while the meal picker at "*" between them adds no condition.
        QTest::newRow("chained to two, one at *") << 2 << false << reception << " Where SubEvents.SubEventName = 'Engagement Party' ";
        // With "*" in the first picker too, nothing is left to filter by: the list is complete and
        // the launch has an empty filter.
        QTest::newRow("chained to two, both at *") << 2 << true << all << "";
    }
    void chainedPickerLists()
    {
        QFETCH(int, usePrevValue);
        QFETCH(bool, firstHasWildCard);
        QFETCH(QStringList, meals);
        QFETCH(QString, sqlWhere);
        auto cnn = m_db->open();
        // Served at the dinner alone, so its presence in the third list tells whether the
        // sub-event filtered it.
        cnn->Execute(QStringLiteral("INSERT INTO Menu (PartyID, MenuItem) VALUES (?, 'Steak')"), {m_dinner});
        cnn->Execute(QStringLiteral("INSERT INTO ReportForms (FormID, ReportCategoryID, FormName, Description) VALUES (900, 1, 'Meals Served', 'Chained')"));
        const QString param = QStringLiteral("INSERT INTO ReportParams (FormID, SortOrder, LabelName, ReportFieldName, UsePrevValue, ValueSQL, DataType, "
                                             "AddWildCard) VALUES (900, ?, ?, ?, ?, ?, 10, ?)");
        // Joins SubEvents although it selects nothing from it, because the chained condition names
        // SubEvents.SubEventName and would fail without that table. DISTINCT keeps "Fish", served
        // at both parties, to one entry.
        const QString mealsSql = QStringLiteral("SELECT DISTINCT Menu.MenuItem FROM Menu INNER JOIN Parties ON Menu.PartyID = Parties.PartyID "
                                              "INNER JOIN SubEvents ON SubEvents.SubEventID = Parties.SubEventID WHERE Parties.EventID = [EVENT_ID]");
        cnn->Execute(param, {1, QStringLiteral("Sub-Event:"), QStringLiteral("SubEvents.SubEventName ="), 0,
                             QStringLiteral("SELECT SubEvents.SubEventName FROM SubEvents INNER JOIN Parties ON SubEvents.SubEventID = "
                                            "Parties.SubEventID WHERE Parties.EventID = [EVENT_ID]"),
                             firstHasWildCard ? -1 : 0});
        // Its own chaining is 0 and it starts at "*", so it is the picker in the middle that never
        // filters anything.
        cnn->Execute(param, {2, QStringLiteral("Meal:"), QStringLiteral("Menu.MenuItem ="), 0, mealsSql, -1});
        cnn->Execute(param, {3, QStringLiteral("Served:"), QStringLiteral("Menu.MenuItem ="), usePrevValue, mealsSql, -1});
        recordLaunches();
        frmReports page(*m_hostObject);
        page.Load();
        page.vsfReports->setCurrentRow(rowOf(page, QStringLiteral("Meals Served")));
        // Checks the starting point the data rows assume: "*" where the picker offers it, else its
        // first entry.
        QCOMPARE(page.cboParam[0]->currentText(), firstHasWildCard ? QStringLiteral("*") : QStringLiteral("Engagement Party"));
        QStringList listed;
        // Index 2 is the picker with sort order 3, the one whose chaining varies.
        for (int i = 0; i < page.cboParam[2]->count(); ++i)
            listed << page.cboParam[2]->itemText(i);
        QCOMPARE(listed, meals);
        page.PreviewReport();
        QCOMPARE(launches(), QStringList{"Meals Served|-|" + sqlWhere});
    }

    void aReportWithoutADesignSaysSo()
    {
        // A catalogue entry whose report this version of the library has no design for.
        auto cnn = m_db->open();
        cnn->Execute(QStringLiteral("INSERT INTO ReportForms (FormID, ReportCategoryID, FormName, Description, CodeForm) "
                                    "VALUES (90, 3, 'Checklist - Calendar', 'The checklist on a calendar', 'rptCalendar')"));
        FakeHost &host = *m_hostObject;
        frmReports page(host);
        page.Load();
        page.vsfReports->setCurrentRow(rowOf(page, QStringLiteral("Checklist - Calendar")));
        // The reader is told on selecting the entry, before trying to print it.
        QVERIFY(page.lblReportDescription->text().contains(QStringLiteral("cannot be printed in this version")));
        msgbox::script::answer(vbOK);
        page.PreviewReport();
        QCOMPARE(msgbox::script::prompts(), QStringList({"The report \"Checklist - Calendar\" cannot be printed in this version of Celebrix yet."}));
        // The message takes the place of the preview: no report object may reach it.
        QVERIFY(m_shown.empty());
    }

    // Each guest report prints from the list with the filter and sort the
    // list gives it by default.
    void guestReportsPrintWithTheirDefaultFilter_data()
    {
        // shows is text that can only come from the rows the test inserts or the state they leave,
        // and rooms chooses between room layouts and the party's own tables.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shows");
        QTest::addColumn<bool>("rooms");
        // The row name doubles as the list entry. Two entries do not look for the guest's name:
        // the timeline shows the stage "Entrance", and the statistics group a guest who was given
        // no category.
        for (const char *name : {"Master Guest List", "Guest List - with notes", "Guest List - without notes", "RSVPs - One-line", "RSVPs - Detailed",
                                 "Guest Menu Selections", "Guest Arrival Information", "Guest Departure Information", "Guest Hotel Information",
                                 "Guest Travel Summary", "Party Statistics", "Table Assignments By Guest", "Table Assignments By Table",
                                 "Guest Party Attendance", "Sub-Event Timelines", "Guests with Roles"})
            QTest::newRow(name) << name
                                << (QLatin1String(name) == QLatin1String("Sub-Event Timelines") ? "Entrance"
                                    : QLatin1String(name) == QLatin1String("Party Statistics")  ? "txtGCategory: No Category"
                                                                                               : "Adams")
                                << false;
        // A party seated on room layouts prints the room-layout forms.
        QTest::newRow("Table Assignments By Guest on rooms") << "Table Assignments By Guest" << "txtTableNo: Not Seated" << true;
        // The guest is invited but has no seat, so on room layouts she has to come out under "Not
        // Seated" and not drop out of the report.
        QTest::newRow("Table Assignments By Table on rooms") << "Table Assignments By Table" << "txtTableName: Not Seated" << true;
    }

    void guestReportsPrintWithTheirDefaultFilter()
    {
        QFETCH(QString, name);
        QFETCH(QString, shows);
        QFETCH(bool, rooms);
        auto cnn = m_db->open();
        // Each row needs the key of the one before: the role and the group come first, then the
        // guest in them, then the invitations. The role is there so that "Guests with Roles" has
        // someone to list.
        const qint64 role = guestrows::addRole(*cnn, QStringLiteral("Best Man"));
        const qint64 group = guestrows::addGroup(*cnn, m_event, {.label = "The Adams Family"});
        const qint64 guest = guestrows::addGuest(*cnn, group, {.first = "Ann", .last = "Adams", .roleID = role});
        guestrows::inviteGroup(*cnn, m_reception, group, {.replied = true, .formal = "Mr. and Mrs. Adams"});
        guestrows::invite(*cnn, m_reception, guest, {.primary = true, .attending = true});
        // An UPDATE touches only rows already there, so this has to follow the invitations. It
        // fills in arrival, departure and hotel in one go for the travel reports.
        cnn->Execute(QStringLiteral("UPDATE PartyDetails SET ALocation = 'Logan', DLocation = 'Logan', Hotel = 'Inn', ADate = '2026-06-19'"));
        cnn->Execute(QStringLiteral("INSERT INTO StageOfEvents (PartyID, EventOrder, EventTime, StageOfEvent) VALUES (?, 1, '18:00:00', 'Entrance')"),
                     {m_reception});
        // Seated at the party's own tables or on room layouts.
        cnn->Execute(QStringLiteral("UPDATE Parties SET UseSalonyx5 = ?"), {rooms ? -1 : 0});
        FakeHost &host = *m_hostObject;
        frmReports page(host);
        page.Load();
        page.vsfReports->setCurrentRow(rowOf(page, name));
        QVERIFY(!page.lblReportDescription->text().contains(QStringLiteral("cannot be printed in this version")));
        page.PreviewReport();
        QVERIFY2(msgbox::script::prompts().isEmpty(), qPrintable(msgbox::script::prompts().join(u'|')));
        QCOMPARE(m_shown.size(), size_t(1));
        // The default filter and sort order reach the database here, so a statement it cannot run
        // would show up now; the dump is read after this.
        m_shown.front()->Run();
        const QString dump = m_shown.front()->Dump();
        QVERIFY2(dump.contains(shows), qPrintable(dump));
    }
};

// Q_OBJECT stands in a .cpp file, so the code moc generates has to be included at the end, after
// the class it refers to.
CELEBRIX_TEST_CLASS(ReportsPageTest)
#include "tst_ReportsPage.moc"
