/*
 * Drives the events summary page with real widgets over a temporary database, and checks the grid,
 * the stored rows, the host's tree and the message boxes shown. Each test adds its events first
 * and then opens the fixture, which displays the page and builds the tree from the rows stored by
 * then. Edits, clicks and deletes go through the page, and the results are read back by separate
 * SQL. Scripted answers and dialog handlers must be set before the action that brings up the
 * dialog, because that call returns only once the dialog is closed.
 */
#include "core/CDBConnection.h"
#include "FakeHost.h"
#include "controls/Fields.h"
#include "Fixtures.h"
#include "controls/Grid.h"
#include "ModalHelper.h"
#include "TestRegistry.h"
#include "events/frmAddEvent.h"
#include "events/frmEventsSummary.h"
#include "msgbox.h"
#include "RowBuilders.h"
#include "settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using testsupport::ScriptedDialogs;
using testsupport::TempDatabase;
using testsupport::TempSettings;

namespace {

// Compared whole with the prompt shown, so the double spaces between its sentences count too.
const QString DeleteQuestion = QStringLiteral(
    "Are you sure that you want to delete the selected event(s)?  All information that you have entered about this "
    "event will be lost.  Do you want to continue?");

// The order of the members matters: they are built from top to bottom and destroyed in reverse.
// The database, settings and dialog script are thus in place before the connection and the page
// are made, and the page goes before the host it was given.
struct SummaryFixture
{
    TempDatabase temp;
    TempSettings settings;
    ScriptedDialogs dialogs;
    FakeHost host;
    CDBConnection db;
    frmEventsSummary page{host};

    // Adds an event of type 1 and returns its id. The budget is read in the invariant form, such
    // as "12500" or "2750.5", and the parsed result is used without a check, so it has to be a
    // valid amount.
    qint32 event(const QString &name, int status, const QString &budget = QStringLiteral("0"))
    {
        return testsupport::addEvent(*db.DBConnection(), name, status, 1,
                                     {{QStringLiteral("Budget"), QVariant::fromValue(*Currency::fromInvariantText(budget))},
                                      {QStringLiteral("Source"), QString()}});
    }
    // Shows the page for one status, or for all events with 0. Call it after event(), so that the
    // new rows are in both the list and the tree.
    void open(qint32 filter = 0)
    {
        page.resize(900, 500);
        page.Display(filter);
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The tests look up EVT nodes in the host's tree, so it is filled here from the same
        // database, grouped as the page's check box says.
        host.RefreshClients(page.GroupByStatus(), *db.DBConnection(), QString());
    }
    // Columns are found by key, so the tests do not depend on their positions.
    int col(const char *key) const { return page.vsfSummary->colIndex(QString::fromLatin1(key)); }
    // Reads the names in row order, so comparing the result checks the sorting as well as the
    // content.
    QStringList names() const
    {
        QStringList n;
        for (int r = 0; r < page.vsfSummary->rowCount(); ++r)
            n.append(page.vsfSummary->text(r, col("EventName")));
        return n;
    }
    qint64 count(const QString &sql) { return db->Scalar(sql).toLongLong(); }
};

} // namespace

class EventsSummaryPageTest : public QObject
{
    Q_OBJECT

private slots:
    // Walker is added before Baker but has to come after it, and adams, with status 1, drops out
    // under filter 2.
    void listsAllEventsOrOneStatusByName()
    {
        SummaryFixture p;
        p.event(QStringLiteral("Walker"), 2);
        p.event(QStringLiteral("adams"), 1);
        p.event(QStringLiteral("Baker"), 2);
        p.open(2);
        QCOMPARE(p.names(), (QStringList{QStringLiteral("Baker"), QStringLiteral("Walker")}));
        QVERIFY(p.page.vsfSummary->isColumnHidden(p.col("EventID")));
        QCOMPARE(p.page.vsfSummary->text(0, p.col("Status")), QStringLiteral("Active"));
        QCOMPARE(p.page.vsfSummary->text(0, p.col("EventTypeID")), QStringLiteral("Wedding"));
        QVERIFY(p.host.isEnabled(QStringLiteral("btnAdd")));
        QVERIFY(p.host.isEnabled(QStringLiteral("btnDelete")));
        // The reports library does not offer the summary yet.
        QVERIFY(!p.host.isEnabled(QStringLiteral("btnPrint")));
        // Until a header is clicked the print order is by start date and has no direction,
        // although the list itself is in name order.
        QCOMPARE(p.page.PrintOrder(), QStringLiteral("ORDER BY EventStartDate"));
    }

    // The sized columns show their texts whole, the status among them.
    void columnsShowTheirTexts()
    {
        SummaryFixture p;
        p.event(QStringLiteral("Smith"), 1);
        p.open();
        QCOMPARE(p.page.vsfSummary->text(0, p.col("Status")), QStringLiteral("Prospective Client"));
        const QFontMetrics metrics = p.page.vsfSummary->fontMetrics();
        for (const char *key : {"EventName", "EventTypeID", "Budget", "EventStartDate", "EventEndDate", "Status"}) {
            // The bare width of the text plus two average characters is the least that a column
            // may have.
            const int needed = metrics.horizontalAdvance(p.page.vsfSummary->text(0, p.col(key))) + 2 * metrics.averageCharWidth();
            // The key is the failure message, so a failed run names the column that is too narrow.
            QVERIFY2(p.page.vsfSummary->columnWidth(p.col(key)) >= needed, key);
        }
    }

    // With room, each sized column has 500 twips beside its text; on a
    // narrower grid that spare room goes first, so that every column shows
    // without scrolling sideways while the texts fit.
    void narrowGridGivesUpTheSpareRoomFirst()
    {
        SummaryFixture p;
        p.event(QStringLiteral("Montgomery - Fitzgerald Wedding"), 1, QStringLiteral("12500"));
        p.open();
        controls::Grid &grid = *p.page.vsfSummary;
        const int name = p.col("EventName");
        p.page.resize(1400, 500);
        // The grid follows the window's new size through the event loop, so the test waits for the
        // viewport before it reads any width.
        QTRY_VERIFY(grid.viewport()->width() > 1300);
        const int roomy = grid.columnWidth(name);
        const int text = grid.fontMetrics().horizontalAdvance(grid.text(0, name));
        // At 15 twips to the pixel, 500 twips are 33 pixels in whole numbers.
        QVERIFY2(roomy >= text + 500 / 15, qPrintable(QString::number(roomy)));
        p.page.resize(760, 500);
        QTRY_VERIFY(grid.viewport()->width() < 760);
        // On the narrow grid all columns together fit the viewport. The next two checks show where
        // the room came from: the name still fits whole, but its column is smaller than before.
        QVERIFY(grid.horizontalHeader()->length() <= grid.viewport()->width());
        QVERIFY(grid.columnWidth(name) >= text);
        QVERIFY(grid.columnWidth(name) < roomy);
        p.page.resize(1400, 500);
        // Widening gives back exactly the first width, so widths must be worked out afresh for
        // each size and not from the already narrowed ones.
        QTRY_COMPARE(grid.columnWidth(name), roomy);
    }

    void emptyListDisablesDeleteAndPrint()
    {
        SummaryFixture p;
        p.open(3);
        QCOMPARE(p.page.vsfSummary->rowCount(), 0);
        QVERIFY(p.host.isEnabled(QStringLiteral("btnAdd")));
        QVERIFY(!p.host.isEnabled(QStringLiteral("btnDelete")));
        QVERIFY(!p.host.isEnabled(QStringLiteral("btnPrint")));
        // Without an event to open, the list stays with its own tools.
        const QList<int> masks = p.host.masks;
        // The masks were copied before this click, so finding them equal afterwards shows that the
        // click recorded no new one.
        QTest::mouseClick(p.page.cmdButton[0], Qt::LeftButton);
        QCOMPARE(p.host.masks, masks);
        QVERIFY(p.host.clicked.isEmpty());
        QVERIFY(p.host.isEnabled(QStringLiteral("btnAdd")));
    }

    void addCreatesTheEventAndOpensItsNodeByKey()
    {
        SummaryFixture p;
        // An older event of the same name must not be the one opened.
        const qint32 older = p.event(QStringLiteral("Smith"), 1);
        p.open();
        // Add() runs the dialog modally and does not return until it closes, so the steps that
        // fill it in are registered beforehand.
        onNextModal([](QDialog *d) {
            auto *dialog = static_cast<frmAddEvent *>(d);
            dialog->cboEventTypes->setCurrentIndex(dialog->cboEventTypes->findText(QStringLiteral("Wedding")));
            QTest::keyClicks(dialog->txtEventName, QStringLiteral("Smith"));
            // Two sub-events are checked, and each becomes a row in Parties, which gives the count
            // of 2 below.
            dialog->lstSubEvents->item(0)->setCheckState(Qt::Checked);
            dialog->lstSubEvents->item(1)->setCheckState(Qt::Checked);
            QTest::mouseClick(dialog->cmdButton[0], Qt::LeftButton);
        });
        p.page.Add();
        // A message box here would mean that the event was refused; its text then becomes the
        // failure message.
        QVERIFY2(msgbox::script::shown().isEmpty(), qPrintable(msgbox::script::prompts().join(u'\n')));
        // The highest id is taken to be the new event's. Comparing it with the older one rules out
        // that nothing was added.
        const qint32 id = p.db->Scalar(QStringLiteral("SELECT MAX(EventID) FROM Events")).toInt();
        QVERIFY(id != older);
        // The node key is built from the event's id and its type's id: event 2 of type 1 gives
        // EVT2TYP1. A search by name could have ended at the older Smith.
        QCOMPARE(p.host.clicked, QStringList{QStringLiteral("EVT%1TYP1").arg(id)});
        QCOMPARE(p.host.tree.selectedKey(), QStringLiteral("EVT%1TYP1").arg(id));
        QCOMPARE(p.db->Scalar(QStringLiteral("SELECT COUNT(*) FROM Parties WHERE EventID = ?"), {id}).toInt(), 2);
        QCOMPARE(p.names(), (QStringList{QStringLiteral("Smith"), QStringLiteral("Smith")}));
    }

    void addCancelledWritesNothing()
    {
        SummaryFixture p;
        p.open();
        // Rejecting the dialog is the same as cancelling it.
        onNextModal([](QDialog *d) { d->reject(); });
        p.page.Add();
        QCOMPARE(p.count(QStringLiteral("SELECT COUNT(*) FROM Events")), 0);
        QVERIFY(p.host.clicked.isEmpty());
    }

    void deleteAsksAndNoChangesNothing()
    {
        SummaryFixture p;
        p.event(QStringLiteral("Smith"), 1);
        p.open();
        // The answer is queued first, since Delete() asks and reads the reply within the one call.
        msgbox::script::answer(vbNo);
        p.page.Delete();
        QCOMPARE(msgbox::script::prompts(), QStringList{DeleteQuestion});
        QCOMPARE(msgbox::script::shown().first().buttons, vbYesNo + vbQuestion);
        QCOMPARE(msgbox::script::shown().first().title, QStringLiteral("Celebrix 5"));
        QCOMPARE(p.count(QStringLiteral("SELECT COUNT(*) FROM Events")), 1);
        QCOMPARE(p.page.vsfSummary->rowCount(), 1);
    }

    void deleteRemovesTheSelectedEventsAndTheirNodes()
    {
        SummaryFixture p;
        const qint32 a = p.event(QStringLiteral("Adams"), 1);
        const qint32 b = p.event(QStringLiteral("Baker"), 2);
        const qint32 c = p.event(QStringLiteral("Clark"), 2);
        p.open();
        auto *grid = p.page.vsfSummary;
        // Starts from no selection, so that just the two rows picked next are deleted.
        grid->clearSelection();
        // Select without Clear adds to the selection, so the second call keeps the first row, and
        // Rows widens the single cell to its whole row. In name order rows 0 and 2 are Adams and
        // Clark, which leaves Baker.
        grid->selectionModel()->select(grid->model()->index(0, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        grid->selectionModel()->select(grid->model()->index(2, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        msgbox::script::answer(vbYes);
        p.page.Delete();
        QCOMPARE(p.names(), QStringList{QStringLiteral("Baker")});
        QCOMPARE(p.count(QStringLiteral("SELECT COUNT(*) FROM Events")), 1);
        QCOMPARE(p.db->Scalar(QStringLiteral("SELECT EventID FROM Events")).toInt(), b);
        QVERIFY(!p.host.tree.hasNode(QStringLiteral("EVT%1TYP1").arg(a)));
        QVERIFY(!p.host.tree.hasNode(QStringLiteral("EVT%1TYP1").arg(c)));
        QVERIFY(p.host.tree.hasNode(QStringLiteral("EVT%1TYP1").arg(b)));
        // Two events went in one deletion, yet the invoices are refreshed once, not once for each
        // event.
        QCOMPARE(p.host.invoiceRefreshes, 1);
        // The remaining row becomes the current one, and the next Delete() relies on that, as the
        // test makes no new selection.
        QCOMPARE(grid->currentRow(), 0);

        // The last one: an empty list, Delete and Print disabled.
        msgbox::script::answer(vbYes);
        p.page.Delete();
        QCOMPARE(grid->rowCount(), 0);
        QVERIFY(!p.host.isEnabled(QStringLiteral("btnDelete")));
    }

    void badBudgetIsRefusedAndStaysInEditing()
    {
        SummaryFixture p;
        p.event(QStringLiteral("Smith"), 1, QStringLiteral("1500"));
        p.open();
        auto *grid = p.page.vsfSummary;
        grid->setFocus();
        grid->startEdit(0, p.col("Budget"));
        auto *editor = qobject_cast<QLineEdit *>(grid->activeEditor());
        QVERIFY(editor);
        editor->setFocus();
        // With the old amount selected, the typed text replaces it instead of being added to it.
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("abc"));
        QTest::keyClick(editor, Qt::Key_Return);
        // The message may come after the key press has returned, so it is waited for.
        QTRY_COMPARE(msgbox::script::prompts(), QStringList{QStringLiteral("Invalid Data.  Please enter a valid value.")});
        QCOMPARE(msgbox::script::shown().first().buttons, int(vbExclamation));
        QCOMPARE(msgbox::script::shown().first().title, QStringLiteral("Celebrix 5"));
        // Lets pending events run, so that an editor closing late would be caught by the next
        // check.
        QTest::qWait(20);
        QVERIFY(grid->isEditing());
        QCOMPARE(p.db->Scalar(QStringLiteral("SELECT Budget FROM Events")).value<Currency>(), Currency::fromUnits(1500));

        // A good amount is stored and shown in the currency format.
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("2750.5"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!grid->isEditing());
        QCOMPARE(p.db->Scalar(QStringLiteral("SELECT Budget FROM Events")).value<Currency>(), *Currency::fromInvariantText("2750.5"));
        QCOMPARE(grid->text(0, p.col("Budget")), controls::CurrencyField::format(*Currency::fromInvariantText("2750.5")));
    }

    // Three spaces are not an empty string, so this shows that a name of blanks alone is refused
    // as well, and that the stored name stays.
    void blankNameIsRefused()
    {
        SummaryFixture p;
        p.event(QStringLiteral("Smith"), 1);
        p.open();
        auto *grid = p.page.vsfSummary;
        grid->startEdit(0, p.col("EventName"));
        auto *editor = qobject_cast<QLineEdit *>(grid->activeEditor());
        editor->setFocus();
        editor->setText(QStringLiteral("   "));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(msgbox::script::prompts(), QStringList{QStringLiteral("An event name cannot be blank.")});
        QCOMPARE(p.db->Scalar(QStringLiteral("SELECT EventName FROM Events")).toString(), QStringLiteral("Smith"));
    }

    void dateEditorWritesOnLeaveAndEscapeWritesNothing()
    {
        SummaryFixture p;
        const qint32 id = p.event(QStringLiteral("Smith"), 1);
        p.open();
        auto *grid = p.page.vsfSummary;
        grid->setFocus();
        grid->setCurrentCell(0, p.col("EventEndDate"));
        // F2 on a date column brings up the page's own date field, not an editor of the grid.
        QTest::keyClick(grid, Qt::Key_F2);
        QTRY_VERIFY(p.page.dtmDate->isVisible());
        QTest::keyClicks(p.page.dtmDate, QStringLiteral("12/31/2030"));
        QTest::keyClick(p.page.dtmDate, Qt::Key_Escape);
        QVERIFY(!p.page.dtmDate->isVisible());
        // The fixture sets no end date, so the column is still NULL if Escape wrote nothing, even
        // though a full valid date had been typed.
        QVERIFY(p.db->Scalar(QStringLiteral("SELECT EventEndDate FROM Events")).isNull());
        QCOMPARE(grid->currentColumn(), p.col("EventEndDate"));

        QTest::keyClick(grid, Qt::Key_F2);
        QTRY_VERIFY(p.page.dtmDate->isVisible());
        // Replaces whatever the field holds when it opens a second time.
        p.page.dtmDate->selectAll();
        QTest::keyClicks(p.page.dtmDate, QStringLiteral("12/31/2030"));
        QTest::keyClick(p.page.dtmDate, Qt::Key_Return);
        QCOMPARE(p.db->Scalar(QStringLiteral("SELECT EventEndDate FROM Events WHERE EventID = ?"), {id}).toDate(),
                 QDate(2030, 12, 31));
        QCOMPARE(grid->text(0, p.col("EventEndDate")), QStringLiteral("12/31/2030"));
        QVERIFY(!p.page.dtmDate->isVisible());
    }

    void statusEditRebuildsTheTree()
    {
        SummaryFixture p;
        p.event(QStringLiteral("Smith"), 1);
        p.open();
        // Opening the page may have counted refreshes already, so the check below is for one more
        // than this.
        const int refreshes = int(p.host.refreshes.size());
        auto *grid = p.page.vsfSummary;
        grid->startEdit(0, p.col("Status"));
        auto *combo = qobject_cast<QComboBox *>(grid->activeEditor());
        QVERIFY(combo);
        combo->setCurrentIndex(combo->findText(QStringLiteral("Active")));
        // Setting the index from code does not emit activated(), which Qt keeps for a choice by
        // the user, so the test emits it to finish the edit.
        emit combo->activated(combo->currentIndex());
        QTRY_VERIFY(!grid->isEditing());
        QCOMPARE(p.db->Scalar(QStringLiteral("SELECT EventStatusID FROM Events")).toInt(), 2);
        QCOMPARE(p.host.refreshes.size(), refreshes + 1);
        QCOMPARE(p.host.invoiceRefreshes, 1);
        QCOMPARE(grid->text(0, p.col("Status")), QStringLiteral("Active"));
    }

    // The grid is asked for an editor outright, and neither its own nor the date field may open.
    void typeOfEventIsNotEdited()
    {
        SummaryFixture p;
        p.event(QStringLiteral("Smith"), 1);
        p.open();
        p.page.vsfSummary->startEdit(0, p.col("EventTypeID"));
        QVERIFY(!p.page.vsfSummary->isEditing());
        QVERIFY(!p.page.dtmDate->isVisible());
    }

    void sortingSetsThePrintOrder()
    {
        SummaryFixture p;
        // The amounts tell a numeric sort from a text sort: as text 10000 comes before 900, so
        // Adams first in ascending order proves that numbers are compared.
        p.event(QStringLiteral("Adams"), 1, QStringLiteral("900"));
        p.event(QStringLiteral("Baker"), 1, QStringLiteral("10000"));
        p.open();
        auto *grid = p.page.vsfSummary;
        // A point five pixels inside the Budget header, in the coordinates of the header's
        // viewport, which is the widget that takes the click.
        const QPoint header = grid->horizontalHeader()->viewport()->rect().topLeft() +
                              QPoint(grid->columnViewportPosition(p.col("Budget")) + 5, 5);
        QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, header);
        QCOMPARE(p.page.PrintOrder(), QStringLiteral("ORDER BY Budget ASC"));
        QCOMPARE(p.names(), (QStringList{QStringLiteral("Adams"), QStringLiteral("Baker")}));
        // A second click on the same header turns the direction round, in the grid and in the
        // print order alike.
        QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, header);
        QCOMPARE(p.page.PrintOrder(), QStringLiteral("ORDER BY Budget Desc"));
        QCOMPARE(p.names(), (QStringList{QStringLiteral("Baker"), QStringLiteral("Adams")}));
    }

    void groupByStatusWritesTheSettingAndRebuildsTheTree()
    {
        SummaryFixture p;
        p.event(QStringLiteral("Smith"), 2);
        p.open();
        QVERIFY(!p.page.chkGroupByStatus->isChecked());
        QTest::mouseClick(p.page.chkGroupByStatus, Qt::LeftButton);
        // The setting is stored as the text True or False, not as a number.
        QCOMPARE(GetSetting(QStringLiteral("Celebrix5"), QStringLiteral("Options"), QStringLiteral("GroupClientsByStatus")),
                 QStringLiteral("True"));
        QCOMPARE(p.host.refreshes.last(), true);
        // The status folder's key ends in the status id; the one event has status 2, hence STA2.
        QVERIFY(p.host.tree.hasNode(QStringLiteral("STA2")));
        QCOMPARE(p.page.vsfSummary->rowCount(), 1);
        QTest::mouseClick(p.page.chkGroupByStatus, Qt::LeftButton);
        QCOMPARE(GetSetting(QStringLiteral("Celebrix5"), QStringLiteral("Options"), QStringLiteral("GroupClientsByStatus")),
                 QStringLiteral("False"));
    }

    void viewButtonsOpenTheEventByKey()
    {
        SummaryFixture p;
        const qint32 id = p.event(QStringLiteral("Smith"), 2);
        p.open();
        QTest::mouseClick(p.page.cmdButton[0], Qt::LeftButton);
        QCOMPARE(p.host.masks.last(), 132);
        QCOMPARE(p.host.eventTypeID, 1);
        QCOMPARE(p.host.clicked.last(), QStringLiteral("EVT%1TYP1").arg(id));
        QTest::mouseClick(p.page.cmdButton[1], Qt::LeftButton);
        // The second button opens another node of the same event, whose key has the id alone,
        // without the type.
        QCOMPARE(p.host.clicked.last(), QStringLiteral("FLD%1").arg(id));
        QCOMPARE(p.host.eventID, id);
        QCOMPARE(p.host.eventName, QStringLiteral("Smith"));
    }
};

// The class has Q_OBJECT and is defined in a .cpp file, so the .moc include after this line has to
// stay, and below the class.
CELEBRIX_TEST_CLASS(EventsSummaryPageTest)
#include "tst_EventsSummaryPage.moc"
