/*
 * Tests the home page with its lists of active events and prospective clients, the three reminder
 * grids for tasks, payments and invoices, and the panel of links. Fixture sets up a temporary
 * database, temporary settings, scripted message boxes and a fake main window. A test writes its
 * rows and settings first, calls open(), works the page with simulated mouse and keys, and
 * compares the grids, the tables and what the fake window was asked to do. Handlers for modal
 * dialogs and answers to message boxes have to be set before the action that opens them, because
 * that action does not return until they close.
 */
#include "core/CDBConnection.h"
#include "Clipping.h"
#include "controls/CommandBar.h"
#include "events/EventReports.h"
#include "FakeHost.h"
#include "controls/Fields.h"
#include "Fixtures.h"
#include "controls/FloatingEditor.h"
#include "controls/Grid.h"
#include "controls/Help.h"
#include "ModalHelper.h"
#include "OverviewRows.h"
#include "reportslib/Report.h"
#include "controls/TabStrip.h"
#include "TestRegistry.h"
#include "appinfo.h"
#include "events/frmAddEvent.h"
#include "events/frmEventStatus.h"
#include "budget/frmAssignToInvoice.h"
#include "budget/frmInvoiceDetails.h"
#include "overview/frmOverview.h"
#include "msgbox.h"
#include "settings.h"
#include "shell.h"
#include "userlocale.h"
#include "reportslib/ReportPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <QSignalSpy>
#include <QTest>

using testsupport::ScriptedDialogs;
using testsupport::TempDatabase;
using testsupport::TempSettings;

namespace {

// The %1 takes the event's name. The question is compared as a whole, double spaces included.
const QString DeleteQuestion = QStringLiteral(
    "Are you sure that you want to delete the event %1?  All information that you have entered about this event will be "
    "lost.  Do you want to continue?");

// A main window that writes down, in order, what the page asks of it while
// it opens, beside what the page's grids and boxes show at each step.
class RecordingHost : public FakeHost
{
public:
    // Set this after building the page and before Display(), because companyname() looks at the
    // page's date label through it.
    frmOverview *page = nullptr;
    // Mutable because the overridden getters are const and still have to write to the log.
    mutable QStringList log;

    QString DateFormat() const override { return note(QStringLiteral("date format"), FakeHost::DateFormat()); }
    QString TimeFormat() const override { return note(QStringLiteral("time format"), FakeHost::TimeFormat()); }
    QString GridTimeFormat() const override { return note(QStringLiteral("grid time format"), FakeHost::GridTimeFormat()); }
    qint32 EventID() const override { return note(QStringLiteral("current event"), FakeHost::EventID()); }
    QString companyname() const override
    {
        // The entry tells whether the date label was already filled when the page asked for the
        // company, which makes the order of two otherwise silent steps visible in the log.
        return note(page->lblToday->text().isEmpty() ? QStringLiteral("company") : QStringLiteral("company, after the date"),
                    FakeHost::companyname());
    }
    controls::Tool *Tool(const QString &band, const QString &name) override { return note(name, FakeHost::Tool(band, name)); }
    void RecalcLayout() override
    {
        // Records the state of the tree pane at the moment of the call. It asks FakeHost::Band for
        // it, so that looking adds no entry of its own.
        log << (FakeHost::Band(QStringLiteral("bndMain"))->isVisible() ? QStringLiteral("layout") : QStringLiteral("layout, tree hidden"));
    }
    void EnableTool(const QString &tool) override
    {
        // Other tools are passed on without a log entry, so the expected order does not depend on
        // them.
        if (tool == QStringLiteral("btnPrintDD"))
            log << tool;
        FakeHost::EnableTool(tool);
    }

private:
    // Adds an entry and hands the base class's value back unchanged, so the page behaves with this
    // host as it does with a plain FakeHost.
    template <typename T>
    T note(const QString &what, T value) const
    {
        log << what;
        return value;
    }
};

struct Fixture
{
    // The order of the members matters. The rows need the connection and are declared after it;
    // the page comes after the host, the connection and the temporary files, and so is destroyed
    // before them.
    TempDatabase temp;
    TempSettings settings;
    ScriptedDialogs dialogs;
    FakeHost host;
    CDBConnection db;
    OverviewRows rows{*db.DBConnection()};
    std::unique_ptr<frmOverview> page;
    // Taken once, so that dates written to the tables and dates expected later in the test are
    // counted from the same day.
    const QDate today = QDate::currentDate();

    Fixture()
    {
        // The links panel opens nodes of the main window's tree, so the nodes it leads to have to
        // exist. Key and caption are the same text.
        for (const char *key : {"EventProfessionals", "MyChecklists", "Setup", "Utilities", "CalendarOfEvents", "Invoices"})
            host.tree.addNode({}, QString::fromLatin1(key), QString::fromLatin1(key));
    }
    void setting(const char *section, const char *key, const char *value)
    {
        // Goes through the program's own settings functions, under the same application name, so
        // that the page finds the value. Set it before open() if the page should start with it.
        SaveSetting(appinfo::SettingsName(), QString::fromLatin1(section), QString::fromLatin1(key), QString::fromLatin1(value));
    }
    QString stored(const char *section, const char *key)
    {
        return GetSetting(appinfo::SettingsName(), QString::fromLatin1(section), QString::fromLatin1(key));
    }
    // Avery's invoice of 1000, due yesterday, with a payment of 300 on it;
    // the event's key.
    qint32 overdueInvoice()
    {
        const qint32 event = rows.event(QStringLiteral("Avery"), 2);
        const qint32 quote = rows.worksheet(event, 2, 2);
        // Here 1000 is the invoice's number; its amount is left at the helper's default of 100.
        // The invoice is written before the payment, because its key is an argument of the
        // payment's call.
        rows.payment(quote, "300", today.addDays(-1), rows.invoice(event, 1000, today.addDays(-1)));
        return event;
    }
    void open()
    {
        // The tree is refreshed from the database first, so events written by the test are in it
        // before the page appears. On a second call the new page is built before the old one is
        // destroyed, as the assignment needs the new object first.
        host.RefreshClients(false, *db.DBConnection(), QString());
        page = std::make_unique<frmOverview>(host);
        page->resize(1500, 950);
        page->Display({});
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }
    // Index 0 is the list of active events and 1 the list of prospective clients.
    controls::Grid &list(int index) { return *page->grdEvents[size_t(index)]; }
    // The texts of one column from top to bottom, as shown. A column is named by its key, so the
    // tests do not depend on column positions.
    QStringList column(controls::Grid &grid, const char *key)
    {
        QStringList texts;
        for (int r = 0; r < grid.rowCount(); ++r)
            texts << grid.text(r, QString::fromLatin1(key));
        return texts;
    }
    // Gives an empty text when the list has no current row, so it can also be used on an empty
    // list.
    QString currentEvent(int index) { return list(index).currentRow() < 0 ? QString() : list(index).text(list(index).currentRow(), QStringLiteral("EventName")); }
    QPoint cellPoint(controls::Grid &grid, int row, const char *key, bool onText)
    {
        // cellRect counts from the grid's corner, while mouse events go to the viewport inside the
        // headers, hence the mapping at the end. With onText false the point lies 2 pixels from
        // the cell's left edge, beside the text.
        const QRect cell = grid.cellRect(row, grid.colIndex(QString::fromLatin1(key)));
        const QPoint inGrid = onText ? cell.center() : QPoint(cell.left() + 2, cell.center().y());
        return grid.viewport()->mapFrom(&grid, inGrid);
    }
    void doubleClick(controls::Grid &grid, int row, const char *key, bool onText = true)
    {
        const QPoint at = cellPoint(grid, row, key, onText);
        // The pointer is moved to the cell first, so the grid receives a move over the cell before
        // the double-click, as it would from a user.
        QTest::mouseMove(grid.viewport(), at);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
    }
    void clickLink(int index) { QTest::mouseClick(page->lblLink[size_t(index)], Qt::LeftButton); }
    QVariant scalar(const QString &sql, const QVariantList &params = {}) { return db->Scalar(sql, params); }
};

} // namespace

class OverviewPageTest : public QObject
{
    Q_OBJECT

private slots:
    // The reminder lists show their captions whole, with rows and with none,
    // on the smallest screen and on a large one.
    void remindersShowTheirCaptionsWhole_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("tasks");
        // Makes four cases, two for each size, with names such as "1024x768 empty" and "1024x768
        // tasks".
        for (const QSize size : {QSize(1024, 768), QSize(1600, 1000)}) {
            const QByteArray name = QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height());
            QTest::newRow(name + " empty") << size << false;
            QTest::newRow(name + " tasks") << size << true;
        }
    }
    void remindersShowTheirCaptionsWhole()
    {
        QFETCH(QSize, size);
        QFETCH(bool, tasks);
        Fixture f;
        if (tasks) {
            const qint32 event = f.rows.event(QStringLiteral("Ames - Bell Wedding"), 2);
            for (int i = 0; i < 30; ++i)
                f.rows.task(event, QStringLiteral("Confirm the florist's delivery %1").arg(i), f.today);
        }
        f.open();
        // open() gives the page its usual size, so this is a real change of size. The events are
        // processed before measuring, because the columns are laid out anew in response to it.
        f.page->resize(size);
        QCoreApplication::processEvents();
        const QList<controls::Grid *> grids{f.page->vsfChecklistItems, f.page->vsfPayments, f.page->vsfInvoices};
        for (int tab = 0; tab < grids.size(); ++tab) {
            // A grid is measured while its tab is in front, since widgets on a hidden tab may not
            // have their final size.
            f.page->tabReminder->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            // The event has tasks but no payments or invoices, so only the first tab can have
            // rows: 30 with tasks and none without.
            QCOMPARE(grids[tab]->rowCount(), tab == 0 && tasks ? 30 : 0);
            QCOMPARE(testsupport::clippedTexts(grids[tab]).join(QStringLiteral("; ")), QString());
        }
    }

    void opensWithTheTreeHiddenOnlyByAutoHide_data()
    {
        QTest::addColumn<QString>("autoHide");
        QTest::addColumn<bool>("treeShown");
        // A setting that was never stored counts as "1" and hides the tree. Other values, "0" and
        // "2" here, leave it shown.
        QTest::newRow("missing") << QString() << false;
        QTest::newRow("1") << QStringLiteral("1") << false;
        QTest::newRow("0") << QStringLiteral("0") << true;
        QTest::newRow("2") << QStringLiteral("2") << true;
    }
    void opensWithTheTreeHiddenOnlyByAutoHide()
    {
        QFETCH(QString, autoHide);
        QFETCH(bool, treeShown);
        Fixture f;
        // The empty text stands for the missing setting and is not written, so the page has to
        // fall back on its own default.
        if (!autoHide.isEmpty())
            f.setting("Options", "Auto Hide Celebrix View", qPrintable(autoHide));
        // The view button starts checked and the print tool disabled, the opposite of what some
        // checks expect. They can then only pass if opening the page changes them.
        f.host.Tool(QStringLiteral("bndToolBar"), QStringLiteral("btnCelebrixView"))->setChecked(true);
        f.host.DisableTool(QStringLiteral("btnPrintDD"));
        f.open();
        QCOMPARE(f.host.Band(QStringLiteral("bndMain"))->isVisible(), treeShown);
        QCOMPARE(f.host.Tool(QStringLiteral("bndToolBar"), QStringLiteral("btnCelebrixView"))->isChecked(), treeShown);
        QVERIFY(!f.host.Tool(QStringLiteral("bndToolBar"), QStringLiteral("btnSummary"))->isVisible());
        QVERIFY(f.host.isEnabled(QStringLiteral("btnPrintDD")));
        QCOMPARE(f.page->lblHeader->text(), QStringLiteral("Bright Day Events"));
        QCOMPARE(f.page->lblToday->text(), QLocale().toString(QDate::currentDate(), QLocale::LongFormat));
    }

    // The opening steps in their order: formats, the tree pane hidden, the
    // tools, the date before the company, the lists (a restored box neither
    // stored again nor loading its list twice), each selecting the current
    // event, the reminders after their boxes, the hide box last.
    void opensInItsOrder()
    {
        // Set up without Fixture, because that one has a plain FakeHost and this test needs the
        // host that keeps a log.
        TempDatabase temp;
        TempSettings settings;
        ScriptedDialogs dialogs;
        RecordingHost host;
        CDBConnection db;
        OverviewRows rows{*db.DBConnection()};
        rows.event(QStringLiteral("Avery"), 2);
        // One box of each group is stored as ticked before the page is built, so Display() has to
        // restore all three.
        const std::pair<const char *, const char *> ticked[] = {
            {"Options", "Active Include Sub Events"}, {"OverView Reminders", "Display Tasks Completed"}, {"Reminders", "Hide Reminders"}};
        for (const auto &[section, key] : ticked)
            SaveSetting(appinfo::SettingsName(), QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("1"));
        frmOverview page(host);
        // The host needs the page and the signals below need its widgets, so everything is
        // connected between building the page and Display(). Whatever Display() does is then
        // logged from its first step.
        host.page = &page;
        // Adds an entry when a grid has been loaded. The function is called at that moment, so the
        // entry shows what the box was at the time of the load and not at the end.
        const auto logRefresh = [&](controls::Grid *grid, const QString &what, const std::function<QString()> &shown) {
            QObject::connect(grid, &controls::Grid::afterRefresh, &page, [&host, what, shown] { host.log << what + shown(); });
        };
        const auto state = [](QCheckBox *box, const char *text) {
            return [box, text] { return box->isChecked() ? QString::fromLatin1(text) : QString(); };
        };
        logRefresh(page.grdEvents[frmOverview::ActiveEvents], QStringLiteral("active events"), state(page.chkActiveInclude[0], ", with sub-events"));
        logRefresh(page.grdEvents[frmOverview::ProspectiveClients], QStringLiteral("prospects"), [] { return QString(); });
        logRefresh(page.vsfChecklistItems, QStringLiteral("tasks"), state(page.chkReminders[0], ", done ones too"));
        logRefresh(page.vsfPayments, QStringLiteral("payments"), [] { return QString(); });
        logRefresh(page.vsfInvoices, QStringLiteral("invoices"), state(page.chkHideReminders, ", hidden"));
        // Logs the box being ticked from the stored setting. It comes after the invoices entry,
        // which has no "hidden" in it, and so proves that the reminders are loaded before they are
        // hidden.
        QObject::connect(page.chkHideReminders, &QCheckBox::toggled, &page, [&host] { host.log << QStringLiteral("hide reminders"); });
        page.Display({});
        // A list appearing twice would mean that restoring its box had loaded it a second time.
        // "active events, with sub-events" occurs once, so the box was set before the only load.
        QCOMPARE(host.log, (QStringList{"date format", "time format", "btnCelebrixView", "btnSummary", "layout, tree hidden",
                                        "btnPrintDD", "grid time format", "company, after the date", "active events, with sub-events",
                                        "current event", "prospects", "current event", "tasks, done ones too", "payments", "invoices",
                                        "hide reminders"}));
    }

    // Both lists select the main window's event, else their first row; the
    // three reminder grids are loaded and counted in the tabs.
    void opensOnTheCurrentEventWithRemindersLoaded()
    {
        Fixture f;
        // The lists are sorted by end date, so "Early" (1 May) comes before "Late" (1 September)
        // although it was written second.
        const qint32 late = f.rows.event(QStringLiteral("Late"), 2, QDate(2026, 9, 1));
        f.rows.event(QStringLiteral("Early"), 2, QDate(2026, 5, 1));
        f.rows.event(QStringLiteral("First prospect"), 1, QDate(2026, 1, 1));
        const qint32 prospect = f.rows.event(QStringLiteral("Second prospect"), 1, QDate(2026, 2, 1));
        // Status 3 belongs to neither list, so this event must not appear or be counted.
        f.rows.event(QStringLiteral("Done"), 3);
        f.rows.task(late, QStringLiteral("Overdue"), f.today.addDays(-1));
        f.rows.task(prospect, QStringLiteral("Today"), f.today);
        // Forty days ahead is too far for the reminders. Of the three tasks, the overdue one and
        // today's are listed, which makes the "(2)" in the tab.
        f.rows.task(prospect, QStringLiteral("Far"), f.today.addDays(40));
        const qint32 quote = f.rows.worksheet(late, 2, 2);
        f.rows.payment(quote, "100", f.today.addDays(2));
        f.rows.invoice(late, 1000, f.today.addDays(-3));
        // The current event is a prospect. It is selected in the prospects' list; the active list
        // does not contain it and falls back on its first row.
        f.host.eventID = prospect;
        f.open();
        QCOMPARE(f.column(f.list(0), "EventName"), (QStringList{"Early", "Late"}));
        QCOMPARE(f.currentEvent(0), QStringLiteral("Early"));
        QCOMPARE(f.currentEvent(1), QStringLiteral("Second prospect"));
        QCOMPARE(f.page->lblLinks[1]->text(), QStringLiteral("Active Events (2)"));
        QCOMPARE(f.page->lblLinks[2]->text(), QStringLiteral("Prospective Clients (2)"));
        QVERIFY(f.list(0).isColumnHidden(f.list(0).colIndex(QStringLiteral("EventID"))));
        // The list fits the page: nothing scrolls sideways, nothing is
        // frozen; narrowed until it scrolls, it keeps the event's name in view.
        QCOMPARE(f.list(0).frozenColumns(), 0);
        // Narrow enough to make the columns wider than the view. The frozen part then reaches to
        // the name column, whose index plus one is the number of frozen columns.
        f.page->resize(420, f.page->height());
        QTRY_COMPARE(f.list(0).frozenColumns(), f.list(0).colIndex(QStringLiteral("EventName")) + 1);
        // Only the active list has the column with the link to the invoices; colIndex gives -1 for
        // a key the grid does not know.
        QVERIFY(f.list(0).colIndex(QStringLiteral("Invoices")) >= 0);
        QCOMPARE(f.list(1).colIndex(QStringLiteral("Invoices")), -1);
        QCOMPARE(f.column(*f.page->vsfChecklistItems, "Item"), (QStringList{"Overdue", "Today"}));
        // Overdue tasks are red and tasks due today are blue.
        QCOMPARE(f.page->vsfChecklistItems->cellForeColor(0, f.page->vsfChecklistItems->colIndex(QStringLiteral("Item"))), QColor(255, 0, 0));
        QCOMPARE(f.page->vsfChecklistItems->cellForeColor(1, f.page->vsfChecklistItems->colIndex(QStringLiteral("Item"))), QColor(0, 0, 255));
        QCOMPARE(f.page->tabReminder->tabText(0), QStringLiteral("&Tasks (2)"));
        QCOMPARE(f.page->tabReminder->tabText(1), QStringLiteral("&Payment Schedule (1)"));
        QCOMPARE(f.page->tabReminder->tabText(2), QStringLiteral("&Invoices (1)"));
        // An empty back-to date starts a week back.
        QCOMPARE(f.page->dtmShowPast[0]->date(), f.today.addDays(-7));

        // Choosing a reminder row selects its event in the lists.
        f.page->vsfChecklistItems->setCurrentCell(0, f.page->vsfChecklistItems->colIndex(QStringLiteral("Item")));
        QCOMPARE(f.currentEvent(0), QStringLiteral("Late"));
        QCOMPARE(f.currentEvent(1), QStringLiteral("Second prospect"));
    }

    void includeBoxesWidenTheListAndAreKept()
    {
        Fixture f;
        const qint32 event = f.rows.event(QStringLiteral("Avery"), 2, QDate(2026, 5, 2));
        // Two sub-events, of which only the first has a time. They are listed by date: the party
        // of 1 April before the one of 1 May.
        f.rows.party(event, 1, QDate(2026, 4, 1), QTime(18, 30));
        f.rows.party(event, 2, QDate(2026, 5, 1));
        f.rows.contact(event, 1, QStringLiteral("Ann"), QStringLiteral("ann@example.com"));
        f.open();
        QCOMPARE(f.list(0).rowCount(), 1);
        QTest::mouseClick(f.page->chkActiveInclude[0], Qt::LeftButton);
        QCOMPARE(f.stored("Options", "Active Include Sub Events"), QStringLiteral("1"));
        // Ticking the box turns the event's single row into one row for each of its sub-events.
        QCOMPARE(f.column(f.list(0), "SubEventName"), (QStringList{"Engagement Party", "Bridal Shower"}));
        QCOMPARE(f.list(0).text(0, QStringLiteral("Time")), userlocale::Format(QTime(18, 30), f.host.GridTimeFormat()));
        // One event's rows share its name and links.
        QVERIFY(f.list(0).mergesWithNext(0, f.list(0).colIndex(QStringLiteral("EventName"))));
        QVERIFY(f.list(0).mergesWithNext(0, f.list(0).colIndex(QStringLiteral("SummaryLink"))));
        // The heading counts events and not rows: two rows of one event are still "(1)".
        QCOMPARE(f.page->lblLinks[1]->text(), QStringLiteral("Active Events (1)"));
        // The contact's columns are added to the rows already there, so the one contact is
        // repeated beside both sub-events.
        QTest::mouseClick(f.page->chkActiveInclude[1], Qt::LeftButton);
        QCOMPARE(f.column(f.list(0), "First Name"), (QStringList{"Ann", "Ann"}));
        QVERIFY(f.list(0).isCellLink(0, f.list(0).colIndex(QStringLiteral("E-Mail"))));
        // The address link writes a message in the mail program.
        shell::script::start();
        // The script started just above collects the addresses that would be opened, so no mail
        // program starts. It is stopped at the end of the check.
        f.doubleClick(f.list(0), 0, "E-Mail");
        QCOMPARE(shell::script::opened().size(), 1);
        QCOMPARE(shell::script::opened().first().scheme(), QStringLiteral("mailto"));
        QCOMPARE(shell::script::opened().first().path(), QStringLiteral("ann@example.com"));
        shell::script::stop();

        // Reopened, the boxes come back ticked and the list as wide.
        f.open();
        QVERIFY(f.page->chkActiveInclude[0]->isChecked() && f.page->chkActiveInclude[1]->isChecked());
        QCOMPARE(f.list(0).rowCount(), 2);
        // The prospects' list has include boxes of its own; ticking those of the active list must
        // not carry over.
        QVERIFY(!f.page->chkProspectInclude[0]->isChecked());
    }

    void linkCellsActOnlyOnTheirText_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("node");
        QTest::addColumn<bool>("journal");
        // The %1 is the event's key: for event 7 the summary and the journal both lead to
        // EVT7TYP1, the folder to FLD7 and the invoices to INV7. The two that share a node differ
        // in the journal flag.
        QTest::newRow("summary") << QStringLiteral("SummaryLink") << QStringLiteral("EVT%1TYP1") << false;
        QTest::newRow("journal") << QStringLiteral("JournalLink") << QStringLiteral("EVT%1TYP1") << true;
        QTest::newRow("folder") << QStringLiteral("FolderLink") << QStringLiteral("FLD%1") << false;
        QTest::newRow("invoices") << QStringLiteral("Invoices") << QStringLiteral("INV%1") << false;
    }
    void linkCellsActOnlyOnTheirText()
    {
        QFETCH(QString, column);
        QFETCH(QString, node);
        QFETCH(bool, journal);
        Fixture f;
        const qint32 event = f.rows.event(QStringLiteral("Avery"), 2);
        f.open();
        // The link can only open a node that exists. The invoice node is added by hand, and the
        // folder's only if the tree does not have it yet, so that its key stays unique.
        f.host.tree.addNode(QStringLiteral("Invoices"), QStringLiteral("INV%1").arg(event), QStringLiteral("Avery"));
        if (!f.host.tree.findNode(QStringLiteral("FLD%1").arg(event)))
            f.host.tree.addNode(QStringLiteral("Events"), QStringLiteral("FLD%1").arg(event), QStringLiteral("Folder"));
        // Starts as the opposite of the expected value, so the check at the end passes only if
        // following the link set it.
        f.host.openJournal = !journal;
        const QByteArray key = column.toLatin1();
        // A single click, and a double-click beside the text, do nothing.
        QTest::mouseClick(f.list(0).viewport(), Qt::LeftButton, {}, f.cellPoint(f.list(0), 0, key.constData(), true));
        f.doubleClick(f.list(0), 0, key.constData(), false);
        QVERIFY(f.host.clicked.isEmpty());
        f.doubleClick(f.list(0), 0, key.constData());
        QCOMPARE(f.host.clicked, QStringList{node.arg(event)});
        // The flag matters only for an event's node, where it chooses between journal and summary,
        // so it is not compared for the folder and the invoices.
        if (node.startsWith(QStringLiteral("EVT")))
            QCOMPARE(f.host.openJournal, journal);
    }

    void changeLinkMovesTheEventBetweenLists()
    {
        Fixture f;
        // Its earlier end date keeps this event in row 0 and puts "Avery" in row 1, the row that
        // is double-clicked below.
        f.rows.event(QStringLiteral("Other prospect"), 1, QDate(2026, 1, 1));
        const qint32 event = f.rows.event(QStringLiteral("Avery"), 1, QDate(2026, 3, 1));
        f.open();
        QList<ChangedEvent> changed;
        QObject::connect(&f.host.changes, &ChangeNotifier::eventStatusChanged,
                         [&](ado::Connection &, const ChangedEvent &e) { changed << e; });
        // Cancelled, nothing moves but the event becomes the current one.
        whenShown<frmEventStatus>([](frmEventStatus &dialog) { dialog.reject(); });
        f.doubleClick(f.list(1), 1, "EventStatus");
        QCOMPARE(f.host.eventID, event);
        QCOMPARE(f.list(1).rowCount(), 2);
        whenShown<frmEventStatus>([](frmEventStatus &dialog) {
            // Chosen by its caption, as a user would. Button 0 then accepts the dialog.
            dialog.cboEventStatus->setCurrentIndex(dialog.cboEventStatus->findText(QStringLiteral("Active")));
            QTest::mouseClick(dialog.cmdButton[0], Qt::LeftButton);
        });
        f.doubleClick(f.list(1), 1, "EventStatus");
        // "Avery" has left the prospects, is the only active event and is selected there, while
        // the list it left selects the event that remains.
        QCOMPARE(f.column(f.list(0), "EventName"), QStringList{"Avery"});
        QCOMPARE(f.currentEvent(0), QStringLiteral("Avery"));
        QCOMPARE(f.currentEvent(1), QStringLiteral("Other prospect"));
        // One notice for two dialogs: the cancelled one told nobody. The link opens its dialog
        // directly and so never goes through the tree.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0].EventID, event);
        QVERIFY(f.host.clicked.isEmpty());
    }

    // An event of a long name: the active list fits the page's width with
    // its captions whole, and neither a click on Change nor the status
    // change it leads to scrolls the list sideways.
    void changeKeepsTheListInPlace_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 700);
        QTest::newRow("1024x768") << QSize(1024, 700);
    }
    void changeKeepsTheListInPlace()
    {
        QFETCH(QSize, size);
        Fixture f;
        // Long enough to widen the list beyond the page if the name column took the width of its
        // text.
        const QString name = QStringLiteral("Marie-Thérèse Fitzgerald-Montgomery & Jean-Baptiste Núñez de la Peña Wedding");
        f.rows.event(name, 2, QDate(2028, 9, 20));
        f.rows.event(QStringLiteral("Ames - Bell Wedding"), 2, QDate(2027, 5, 1));
        f.open();
        f.page->resize(size);
        QCoreApplication::processEvents();
        controls::Grid &active = f.list(0);
        // A scroll bar whose maximum is 0 has nowhere to scroll, so the columns fit the view
        // exactly or leave room.
        QCOMPARE(active.horizontalScrollBar()->maximum(), 0);
        const QHeaderView *header = active.horizontalHeader();
        // A visible column has to be at least as wide as its caption in the header's font plus the
        // style's margin on both sides. Narrowing the name column is allowed, cutting off a
        // caption is not.
        for (int col = 0; col < active.columnCount(); ++col)
            if (!active.isColumnHidden(col))
                QVERIFY2(active.columnWidth(col) >= header->fontMetrics().horizontalAdvance(active.columnCaption(col)) +
                                                       2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header),
                         qPrintable(active.columnCaption(col)));
        // Looked up by name, because the list is sorted by date: the event of 2027 comes before
        // this one of 2028, although it was written later.
        const int row = active.findRow(active.colIndex(QStringLiteral("EventName")), name);
        QVERIFY(row >= 0);
        QTest::mouseClick(active.viewport(), Qt::LeftButton, {}, f.cellPoint(active, row, "EventStatus", true));
        QCOMPARE(active.horizontalScrollBar()->value(), 0);
        whenShown<frmEventStatus>([](frmEventStatus &dialog) { dialog.reject(); });
        f.doubleClick(active, row, "EventStatus");
        QCOMPARE(active.horizontalScrollBar()->value(), 0);
        // The name, shortened, shows whole in its tip.
        const QRect cell = active.cellRect(row, active.colIndex(QStringLiteral("EventName")));
        const QPoint at = active.viewport()->mapFrom(&active, cell.center());
        // A tip normally waits for the pointer to rest. Sending the help event directly asks for
        // it at once, with the position given both in the viewport and on the screen.
        QHelpEvent help(QEvent::ToolTip, at, active.viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(active.viewport(), &help);
        // Whether the name is shortened depends on the font and the page's width. Where it fits,
        // no tip is needed and none is checked.
        if (active.columnWidth(active.colIndex(QStringLiteral("EventName"))) < active.fontMetrics().horizontalAdvance(name))
            QCOMPARE(QToolTip::text(), name);
        QToolTip::hideText();
    }

    // The last active event moved to the prospects, or deleted, leaves an
    // empty list with no current cell and no selection: nothing of the
    // event's row stays drawn highlighted, and the focused list shows a
    // focus ring.
    void anEmptiedListShowsNoStaleSelection_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<bool>("subEvents");
        QTest::newRow("status changed") << false << false;
        QTest::newRow("deleted") << true << false;
        QTest::newRow("deleted, with its sub-events") << true << true;
    }
    void anEmptiedListShowsNoStaleSelection()
    {
        QFETCH(bool, deleted);
        QFETCH(bool, subEvents);
        Fixture f;
        f.rows.event(QStringLiteral("Other prospect"), 1, QDate(2026, 1, 1));
        const qint32 event = f.rows.event(QStringLiteral("Avery"), 2, QDate(2026, 3, 1));
        // The two parties give the active event two rows when the stored box is ticked, so the
        // third case removes several rows at once.
        f.rows.party(event, 1, QDate(2026, 2, 1));
        f.rows.party(event, 2, QDate(2026, 2, 2));
        if (subEvents)
            f.setting("Options", "Active Include Sub Events", "1");
        f.open();
        controls::Grid &active = f.list(0);
        QCOMPARE(f.currentEvent(0), QStringLiteral("Avery"));
        // Gives the row both focus and selection first, so that there is a highlight that could be
        // left behind.
        active.setFocus();
        QTest::mouseClick(active.viewport(), Qt::LeftButton, {}, f.cellPoint(active, 0, "EventType", true));
        QCoreApplication::processEvents();
        // A deletion is confirmed in a message box and a status change is made in a dialog; both
        // must be prepared before the click that opens them.
        if (deleted) {
            msgbox::script::answer(vbYes);
            f.clickLink(frmOverview::LinkDeleteActive);
        } else {
            whenShown<frmEventStatus>([](frmEventStatus &dialog) {
                // Found by the status value 1, prospect, and not by its caption.
                dialog.cboEventStatus->setCurrentIndex(dialog.cboEventStatus->findData(1));
                QTest::mouseClick(dialog.cmdButton[0], Qt::LeftButton);
            });
            f.doubleClick(active, 0, "EventStatus");
            QCOMPARE(f.column(f.list(1), "EventName"), (QStringList{"Other prospect", "Avery"}));
        }
        QCOMPARE(active.rowCount(), 0);
        // An empty list must give up its current cell as well as its selection, since either one
        // could still be drawn.
        QVERIFY(!active.currentIndex().isValid());
        QVERIFY(!active.selectionModel()->hasSelection());
        // The dialog or the deletion may have taken the focus away. It is put back because an
        // unfocused list would show no focus ring and might draw its selection in another color.
        active.activateWindow();
        active.setFocus();
        QTRY_VERIFY(active.hasFocus());
        // What the screen shows, as painted, not painted anew.
        QCoreApplication::processEvents();
        const QPoint origin = active.viewport()->mapTo(active.window(), QPoint(0, 0));
        // Taken from the screen and not with grab(), which would paint the widget anew and so hide
        // pixels left over from the removed row.
        const QImage picture = active.screen()
                                   ->grabWindow(active.window()->winId(), origin.x(), origin.y(), active.viewport()->width(),
                                                active.viewport()->height())
                                   .toImage();
        QVERIFY(!picture.isNull());
        const QColor highlight = active.palette().color(QPalette::Active, QPalette::Highlight);
        // The limit below is the outline of the view, one pixel wide, plus 8 for the corners. For
        // a view of 800 by 200 that is 2 * 1000 + 8 = 2008 pixels, while one highlighted row 20
        // pixels high would have 16000.
        int highlighted = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                highlighted += picture.pixelColor(x, y) == highlight ? 1 : 0;
        // A focus ring is a line around the area, never a filled block.
        QVERIFY2(highlighted < 2 * (picture.width() + picture.height()) + 8, qPrintable(QString::number(highlighted)));
    }

    // Pairs each link with the key of the node it opens. The keys must be among those the
    // fixture's constructor adds to the tree.
    void linksPanelOpensTheirNodes_data()
    {
        QTest::addColumn<int>("link");
        QTest::addColumn<QString>("node");
        QTest::newRow("professionals") << int(frmOverview::LinkEventProfessionals) << QStringLiteral("EventProfessionals");
        QTest::newRow("checklists") << int(frmOverview::LinkMyChecklists) << QStringLiteral("MyChecklists");
        QTest::newRow("setup") << int(frmOverview::LinkSetup) << QStringLiteral("Setup");
        QTest::newRow("utilities") << int(frmOverview::LinkUtilities) << QStringLiteral("Utilities");
        QTest::newRow("calendar") << int(frmOverview::LinkCalendar) << QStringLiteral("CalendarOfEvents");
        QTest::newRow("invoices") << int(frmOverview::LinkInvoices) << QStringLiteral("Invoices");
    }
    void linksPanelOpensTheirNodes()
    {
        QFETCH(int, link);
        QFETCH(QString, node);
        Fixture f;
        f.open();
        f.clickLink(link);
        // Exactly one node is opened by one click. The cursor's shape is checked as well, since it
        // is what marks the label as a link.
        QCOMPARE(f.host.clicked, QStringList{node});
        QCOMPARE(f.page->lblLink[size_t(link)]->cursor().shape(), Qt::PointingHandCursor);
    }

    void tutorialsOpenTheGettingStartedGuide()
    {
        Fixture f;
        f.open();
        // This link opens a help page and not a node of the tree, so the list of clicked nodes
        // stays empty.
        f.clickLink(frmOverview::LinkTutorials);
        QCOMPARE(help::CurrentPage(), help::GettingStartedPage());
        QVERIFY(f.host.clicked.isEmpty());
    }

    void addCreatesAWholeEventAndOpensIt()
    {
        Fixture f;
        f.open();
        // Cancelled: nothing is written.
        onNextModal([](QDialog *dialog) { dialog->reject(); });
        f.clickLink(frmOverview::LinkAdd);
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM Events")).toInt(), 0);
        onNextModal([](QDialog *d) {
            // The cast relies on the Add link opening this dialog and no other modal one before
            // it.
            auto &dialog = *static_cast<frmAddEvent *>(d);
            dialog.cboEventTypes->setCurrentIndex(dialog.cboEventTypes->findText(QStringLiteral("Wedding")));
            QTest::keyClicks(dialog.txtEventName, QStringLiteral("Ruiz"));
            // Ticks the first three sub-events; each must become a party of the new event, which
            // gives the count of 3 below.
            for (int i = 0; i < 3; ++i)
                dialog.lstSubEvents->item(i)->setCheckState(Qt::Checked);
            QTest::mouseClick(dialog.cmdButton[0], Qt::LeftButton);
        });
        f.clickLink(frmOverview::LinkAdd);
        QVERIFY2(msgbox::script::shown().isEmpty(), qPrintable(msgbox::script::prompts().join(u'\n')));
        const qint32 id = f.scalar(QStringLiteral("SELECT EventID FROM Events WHERE EventName = 'Ruiz'")).toInt();
        QVERIFY(id > 0);
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM Parties WHERE EventID = ?"), {id}).toInt(), 3);
        // A new event comes with its primary contact: one family with contact number 1 and a guest
        // named "Primary" in it.
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM GroupIDs g JOIN GuestNames n ON n.GroupID = g.GroupID "
                                         "WHERE g.EventID = ? AND g.ContactNumber = 1 AND n.GFName = 'Primary'"), {id}).toInt(), 1);
        // A new event starts as a prospect, so it is found and selected in the second list; then
        // its own node is opened.
        QCOMPARE(f.currentEvent(1), QStringLiteral("Ruiz"));
        QCOMPARE(f.host.clicked, QStringList{QStringLiteral("EVT%1TYP1").arg(id)});
    }

    void deleteAsksAndRemovesTheEvent()
    {
        Fixture f;
        // Without sub-events "Keep" would come first by its end date. With them the list follows
        // the sub-events' dates, so the two rows of "O'Hara" (1 and 2 April) precede the one of
        // "Keep" (3 April).
        const qint32 keep = f.rows.event(QStringLiteral("Keep"), 2, QDate(2026, 5, 1));
        // The apostrophe checks that the name passes unharmed through the question and the
        // statements.
        const qint32 gone = f.rows.event(QStringLiteral("O'Hara"), 2, QDate(2026, 6, 1));
        f.rows.party(gone, 1, QDate(2026, 4, 1));
        f.rows.party(gone, 2, QDate(2026, 4, 2));
        f.rows.party(keep, 3, QDate(2026, 4, 3));
        f.rows.task(gone, QStringLiteral("Gone's task"), f.today);
        f.rows.task(keep, QStringLiteral("Kept task"), f.today);
        f.setting("Options", "Active Include Sub Events", "1");
        // Nothing listed: the prospects' Delete asks nothing.
        f.open();
        // The prospects' list is empty, so there is no current event to ask about.
        f.clickLink(frmOverview::LinkDeleteProspect);
        QVERIFY(msgbox::script::prompts().isEmpty());
        QList<ChangedEvent> deleted;
        QObject::connect(&f.host.changes, &ChangeNotifier::eventsDeleted,
                         [&](ado::Connection &, const QList<ChangedEvent> &events) { deleted << events; });
        // Delete works on the list's current row. The name is checked first, so that the deletion
        // is known to meet the right event.
        f.list(0).setCurrentCell(0, f.list(0).colIndex(QStringLiteral("EventName")));
        QCOMPARE(f.currentEvent(0), QStringLiteral("O'Hara"));
        msgbox::script::answer(vbNo);
        f.clickLink(frmOverview::LinkDeleteActive);
        QCOMPARE(msgbox::script::prompts(), QStringList{DeleteQuestion.arg(QStringLiteral("O'Hara"))});
        QCOMPARE(msgbox::script::shown().first().buttons, vbYesNo + vbQuestion);
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM Events")).toInt(), 2);
        // After No nothing has changed: two events in the table and still three rows in the list.
        QCOMPARE(f.list(0).rowCount(), 3);
        msgbox::script::answer(vbYes);
        f.clickLink(frmOverview::LinkDeleteActive);
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM Events WHERE EventID = ?"), {gone}).toInt(), 0);
        // Both rows of the event go; the heading keeps its count until a reload.
        QCOMPARE(f.column(f.list(0), "EventName"), QStringList{"Keep"});
        // The event had two rows in the list but is reported once. Its node has left the tree, and
        // the reminders have dropped its task.
        QCOMPARE(deleted.size(), 1);
        QCOMPARE(deleted[0].EventID, gone);
        QVERIFY(!f.host.tree.findNode(QStringLiteral("EVT%1TYP1").arg(gone)));
        QCOMPARE(f.column(*f.page->vsfChecklistItems, "Item"), QStringList{"Kept task"});
    }

    void taskEditsAreWrittenByKey()
    {
        Fixture f;
        const qint32 event = f.rows.event(QStringLiteral("Avery"), 2);
        const qint32 task = f.rows.task(event, QStringLiteral("Book band"), f.today);
        f.open();
        controls::Grid &grid = *f.page->vsfChecklistItems;
        const auto col = [&](const char *key) { return grid.colIndex(QString::fromLatin1(key)); };
        // Reads the task by its key, so a write that went to another row would be noticed. The
        // column's name is put into the statement in quotes, because a name cannot be passed as a
        // parameter.
        const auto stored = [&](const char *column) {
            return f.scalar(QStringLiteral("SELECT \"%1\" FROM CheckListItems WHERE ItemID = ?").arg(QString::fromLatin1(column)), {task});
        };
        // The event's name is never edited; the task's done box is.
        grid.startEdit(0, col("EventName"));
        QVERIFY(!grid.isEditing());
        grid.setFocus();
        grid.setCurrentCell(0, col("Done"));
        // Space turns the box of the current cell over and writes it at once; true is stored as
        // -1.
        QTest::keyClick(grid.viewport(), Qt::Key_Space);
        QCOMPARE(stored("Done").toInt(), -1);

        grid.startEdit(0, col("Item"));
        QVERIFY(grid.isEditing());
        auto *editor = qobject_cast<QLineEdit *>(grid.activeEditor());
        QVERIFY(editor);
        editor->selectAll();
        // Another apostrophe, this time typed into the cell, to check that the text is stored as
        // it is.
        QTest::keyClicks(editor, QStringLiteral("Call O'Brien"));
        QVERIFY(grid.commitEditor());
        QCOMPARE(stored("Item").toString(), QStringLiteral("Call O'Brien"));

        // The due date goes through its floating editor: Escape keeps, Enter stores.
        grid.startEdit(0, col("DueDate"));
        // One floating date editor serves the whole grid of tasks, so the pointer stays valid for
        // the three edits that follow.
        controls::FloatingEditor *date = f.page->dtmDate[0];
        QVERIFY(date->isOpen());
        date->field()->setText(userlocale::Format(f.today.addDays(5), f.host.DateFormat()));
        QTest::keyClick(date->field(), Qt::Key_Escape);
        QCOMPARE(stored("DueDate").toDate(), f.today);
        grid.startEdit(0, col("DueDate"));
        date->field()->setText(userlocale::Format(f.today.addDays(5), f.host.DateFormat()));
        QTest::keyClick(date->field(), Qt::Key_Return);
        QCOMPARE(stored("DueDate").toDate(), f.today.addDays(5));
        // An empty date is accepted and stored as null, which takes the due date away.
        grid.startEdit(0, col("DueDate"));
        date->field()->clear();
        QTest::keyClick(date->field(), Qt::Key_Return);
        QVERIFY(stored("DueDate").isNull());

        grid.startEdit(0, col("Time"));
        QVERIFY(f.page->dtmTime->isOpen());
        // Typed in the twelve-hour form and stored as a time: "4:15 PM" becomes 16:15.
        f.page->dtmTime->field()->setText(QStringLiteral("4:15 PM"));
        QTest::keyClick(f.page->dtmTime->field(), Qt::Key_Return);
        QCOMPARE(stored("Time").toTime(), QTime(16, 15));
        // A key in the time editor holds off the next edit once.
        grid.startEdit(0, col("AssignedTo"));
        QVERIFY(!grid.isEditing());
        grid.startEdit(0, col("AssignedTo"));
        QVERIFY(grid.isEditing());
    }

    void paymentsOnInvoicesAreReadOnly()
    {
        Fixture f;
        const qint32 event = f.rows.event(QStringLiteral("Avery"), 2);
        const qint32 quote = f.rows.worksheet(event, 2, 2);
        const qint32 invoice = f.rows.invoice(event, 1000, f.today.addDays(3));
        // Due today and on no invoice, so it is row 0. The payment due tomorrow is on invoice 1000
        // and becomes row 1.
        const qint32 free = f.rows.payment(quote, "250", f.today);
        f.rows.payment(quote, "100", f.today.addDays(1), invoice);
        f.open();
        controls::Grid &grid = *f.page->vsfPayments;
        const auto col = [&](const char *key) { return grid.colIndex(QString::fromLatin1(key)); };
        // The same column shows a link that creates an invoice for a free payment, and the
        // invoice's number for one that is already on an invoice.
        QCOMPARE(grid.text(0, QStringLiteral("CreateInvoice")), QStringLiteral("Create Invoice"));
        QCOMPARE(grid.text(1, QStringLiteral("CreateInvoice")), QStringLiteral("1000"));
        QVERIFY(grid.isCellLink(0, col("CreateInvoice")));
        // A payment on an invoice follows that invoice, so its cells refuse to open.
        grid.startEdit(1, col("PaymentMethod"));
        QVERIFY(!grid.isEditing());
        grid.setFocus();
        grid.setCurrentCell(0, col("Paid"));
        QTest::keyClick(grid.viewport(), Qt::Key_Space);
        // Ticking Paid also brings the budget line's total up to date: 250 from the paid payment,
        // without the 100 that is still open.
        QCOMPARE(f.scalar(QStringLiteral("SELECT Paid FROM PaymentSchedule WHERE PaymentID = ?"), {free}).toInt(), -1);
        QCOMPARE(f.scalar(QStringLiteral("SELECT PaymentsMade FROM SPCategories WHERE CategoryID = 2")).value<Currency>(),
                 Currency::fromUnits(250));
        grid.startEdit(0, col("PaymentDate"));
        // The second of the date editors belongs to the payments; the tasks use the first and the
        // invoices the third.
        QVERIFY(f.page->dtmDate[1]->isOpen());
        f.page->dtmDate[1]->field()->setText(userlocale::Format(f.today, f.host.DateFormat()));
        QTest::keyClick(f.page->dtmDate[1]->field(), Qt::Key_Return);
        QCOMPARE(f.scalar(QStringLiteral("SELECT PaymentDate FROM PaymentSchedule WHERE PaymentID = ?"), {free}).toDate(), f.today);
    }

    void paidInvoiceCarriesToItsPayments()
    {
        Fixture f;
        const qint32 event = f.overdueInvoice();
        f.open();
        f.page->tabReminder->setCurrentIndex(2);
        controls::Grid &grid = *f.page->vsfInvoices;
        const auto col = [&](const char *key) { return grid.colIndex(QString::fromLatin1(key)); };
        // The invoice was due yesterday and is unpaid, so it is shown in red.
        QCOMPARE(grid.cellForeColor(0, col("EventName")), QColor(255, 0, 0));
        grid.setFocus();
        grid.setCurrentCell(0, col("PaymentReceived"));
        QTest::keyClick(grid.viewport(), Qt::Key_Space);
        // One tick is written in three places: the invoice, the payment on it, and the total of
        // the budget line, which becomes the payment's 300.
        QCOMPARE(f.scalar(QStringLiteral("SELECT PaymentReceived FROM Invoices")).toInt(), -1);
        QCOMPARE(f.scalar(QStringLiteral("SELECT Paid FROM PaymentSchedule")).toInt(), -1);
        QCOMPARE(f.scalar(QStringLiteral("SELECT PaymentsMade FROM SPCategories WHERE CategoryID = 2")).value<Currency>(),
                 Currency::fromUnits(300));
        grid.startEdit(0, col("PaymentNumber"));
        auto *editor = qobject_cast<QLineEdit *>(grid.activeEditor());
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("Check #42"));
        QVERIFY(grid.commitEditor());
        // The payment number typed for the invoice is copied to its payment as well.
        QCOMPARE(f.scalar(QStringLiteral("SELECT PaymentNumber FROM PaymentSchedule")).toString(), QStringLiteral("Check #42"));
        // The paid row stays listed until the grid is loaded again.
        QCOMPARE(grid.rowCount(), 1);
        // Passing through Date Paid gives the payments the invoice's date.
        f.db->Execute(QStringLiteral("UPDATE Invoices SET PaymentDate = ?"), {f.today.addDays(-2)});
        f.db->Execute(QStringLiteral("UPDATE PaymentSchedule SET PaymentDate = ?"), {f.today});
        // Ticked, the paid invoice stays listed.
        QTest::mouseClick(f.page->chkReminders[2], Qt::LeftButton);
        QCOMPARE(grid.rowCount(), 1);
        // The cell is only entered and left, and no editor opens. Leaving it is enough to write
        // the invoice's date to the payment, while the invoice keeps its own.
        grid.setCurrentCell(0, col("PaymentDate"));
        QVERIFY(!f.page->dtmDate[2]->isOpen());
        grid.setCurrentCell(0, col("PaymentMethod"));
        QCOMPARE(f.scalar(QStringLiteral("SELECT PaymentDate FROM PaymentSchedule")).toDate(), f.today.addDays(-2));
        QCOMPARE(f.scalar(QStringLiteral("SELECT PaymentDate FROM Invoices")).toDate(), f.today.addDays(-2));
        // Sorting keeps the invoice current.
        f.rows.invoice(event, 999, f.today);
        // Clicked twice: the first click clears the box and the second ticks it again. The grid is
        // loaded anew and picks up the second invoice.
        QTest::mouseClick(f.page->chkReminders[2], Qt::LeftButton);
        QTest::mouseClick(f.page->chkReminders[2], Qt::LeftButton);
        QCOMPARE(grid.rowCount(), 2);
        // Row 0 is invoice 1000, due yesterday, and row 1 is 999, due today. The current row is
        // remembered by its key, since its position changes when sorting.
        grid.setCurrentCell(1, col("EventName"));
        const QString current = grid.text(1, QStringLiteral("InvoiceID"));
        QHeaderView *captions = grid.horizontalHeader();
        // Five pixels into the caption, halfway down the header: away from the border where a
        // click would resize the column.
        const QPoint caption(captions->sectionViewportPosition(col("InvoiceNumber")) + 5, captions->height() / 2);
        // The first click sorts ascending (999, 1000) and the second descending (1000, 999). The
        // current row must follow its invoice both times.
        for (int sorts = 0; sorts < 2; ++sorts) {
            QTest::mouseClick(captions->viewport(), Qt::LeftButton, {}, caption);
            QCOMPARE(grid.text(grid.currentRow(), QStringLiteral("InvoiceID")), current);
        }
        QCOMPARE(grid.text(0, QStringLiteral("InvoiceNumber")), QStringLiteral("1000"));

        // The print band's Invoice needs the invoices tab, a row and the design.
        controls::Tool *tool = f.host.Tool(QStringLiteral("subBndPrintEvents"), QStringLiteral("btnPrintInvoice"));
        f.page->invoke(QStringLiteral("PrintClicked"), QString());
        // On the invoices tab with a current row, the result depends only on whether the report's
        // design is there, so the expected value is asked for and not fixed.
        QCOMPARE(tool->isEnabled(), EventReports::Available(QStringLiteral("Invoice")));
        f.page->tabReminder->setCurrentIndex(1);
        f.page->invoke(QStringLiteral("PrintClicked"), QString());
        QVERIFY(!tool->isEnabled());
    }

    // Leaving Date Paid with a text that is no date is refused with the
    // grids' message: the editor stays open on the cell and nothing is
    // stored; a date then goes through.
    void datePaidThatIsNoDateKeepsTheCursor()
    {
        Fixture f;
        f.overdueInvoice();
        // A known date to begin with, so it can be checked that the refused text has not replaced
        // it.
        f.db->Execute(QStringLiteral("UPDATE Invoices SET PaymentDate = ?"), {f.today.addDays(-3)});
        f.open();
        f.page->tabReminder->setCurrentIndex(2);
        controls::Grid &grid = *f.page->vsfInvoices;
        const int paidOn = grid.colIndex(QStringLiteral("PaymentDate"));
        controls::FloatingEditor *date = f.page->dtmDate[2];
        grid.setFocus();
        grid.startEdit(0, paidOn);
        QVERIFY(date->isOpen());
        date->field()->setText(QStringLiteral("abc"));
        // Moving to another cell makes the editor commit its text, which is where the check takes
        // place.
        grid.setCurrentCell(0, grid.colIndex(QStringLiteral("PaymentMethod")));
        QCOMPARE(msgbox::script::prompts(), QStringList{QStringLiteral("Invalid data.  Please enter a valid value for this field.")});
        QCOMPARE(msgbox::script::shown().first().buttons, vbExclamation);
        // The move is taken back: the current cell is Date Paid again and the wrong text is still
        // there to be corrected.
        QCOMPARE(grid.currentColumn(), paidOn);
        QVERIFY(date->isOpen());
        QCOMPARE(date->field()->text(), QStringLiteral("abc"));
        QCOMPARE(f.scalar(QStringLiteral("SELECT PaymentDate FROM Invoices")).toDate(), f.today.addDays(-3));

        date->field()->setText(userlocale::Format(f.today, f.host.DateFormat()));
        grid.setCurrentCell(0, grid.colIndex(QStringLiteral("PaymentMethod")));
        QVERIFY(!date->isOpen());
        // The valid date is stored on the invoice and carried to its payment. The count of prompts
        // stays at 1, so the second attempt raised none.
        QCOMPARE(f.scalar(QStringLiteral("SELECT PaymentDate FROM Invoices")).toDate(), f.today);
        QCOMPARE(f.scalar(QStringLiteral("SELECT PaymentDate FROM PaymentSchedule")).toDate(), f.today);
        QCOMPARE(msgbox::script::prompts().size(), 1);
    }

    // The payment's Create Invoice link adds an invoice with the payment
    // ticked; an invoice number opens that invoice. A save reloads both money
    // lists and tells the tree; Cancel reloads nothing. Enter or Space on the
    // link cell follows it as the click does.
    void invoiceLinksOpenTheInvoiceEditor_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("save");
        QTest::addColumn<int>("key"); // 0: a click
        QTest::newRow("create invoice, saved") << 1 << true << 0;
        QTest::newRow("create invoice, cancelled") << 1 << false << 0;
        QTest::newRow("invoice number, saved") << 2 << true << 0;
        QTest::newRow("invoice number, cancelled") << 2 << false << 0;
        QTest::newRow("create invoice by Enter") << 1 << true << int(Qt::Key_Return);
        QTest::newRow("invoice number by Space") << 2 << false << int(Qt::Key_Space);
    }
    void invoiceLinksOpenTheInvoiceEditor()
    {
        QFETCH(int, tab);
        QFETCH(bool, save);
        QFETCH(int, key);
        Fixture f;
        const qint32 event = f.rows.event(QStringLiteral("Avery"), 2);
        const qint32 quote = f.rows.worksheet(event, 2, 2);
        const qint32 invoice = f.rows.invoice(event, 1000, f.today.addDays(2));
        const qint32 payment = f.rows.payment(quote, "250", f.today);
        f.open();
        f.page->tabReminder->setCurrentIndex(tab);
        controls::Grid &grid = tab == 1 ? *f.page->vsfPayments : *f.page->vsfInvoices;
        // Created after open(), so the loads made while the page was opening are not counted.
        QSignalSpy paymentsLoaded(f.page->vsfPayments, &controls::Grid::afterRefresh);
        QSignalSpy invoicesLoaded(f.page->vsfInvoices, &controls::Grid::afterRefresh);
        QSignalSpy told(&f.host.changes, &ChangeNotifier::invoicesChanged);
        bool ticked = false;
        // Stays at -1 until an invoice editor has been shown. The wait below accepts zero as well,
        // so an editor whose new invoice has no key yet also ends it.
        qint32 opened = -1;
        // Button 2 of the editor saves and 3 cancels.
        const auto finish = [save](frmInvoiceDetails &editor) { editor.cmdButton[save ? 2 : 3]->click(); };
        if (tab == 1) {
            // Creating an invoice passes through two dialogs. The picker must show the payment,
            // keyed "P" and its number, already ticked. Accepting it leads to the editor, so the
            // editor's handler is set from within the picker's.
            whenShown<frmAssignToInvoice>([&](frmAssignToInvoice &picker) {
                ticked = picker.tvwItems->isChecked(QStringLiteral("P%1").arg(payment));
                picker.cmdButton[0]->click();
                whenShown<frmInvoiceDetails>([&](frmInvoiceDetails &editor) {
                    opened = editor.invoiceID();
                    finish(editor);
                });
            });
        } else {
            whenShown<frmInvoiceDetails>([&](frmInvoiceDetails &editor) {
                opened = editor.invoiceID();
                finish(editor);
            });
        }
        const char *link = tab == 1 ? "CreateInvoice" : "InvoiceNumber";
        QCOMPARE(grid.text(0, QString::fromLatin1(link)), tab == 1 ? QStringLiteral("Create Invoice") : QStringLiteral("1000"));
        if (key) {
            grid.setFocus();
            // Making the cell current does not follow the link; the key does.
            grid.setCurrentCell(0, grid.colIndex(QString::fromLatin1(link)));
            QTest::keyClick(&grid, Qt::Key(key));
        } else {
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, f.cellPoint(grid, 0, link, true));
        }
        // The dialogs may open after the click or key has been handled, so this waits for the
        // editor instead of checking at once.
        QTRY_VERIFY(opened >= 0);
        QVERIFY2(msgbox::script::prompts().isEmpty(), qPrintable(msgbox::script::prompts().join(u'\n')));
        if (tab == 1)
            QVERIFY(ticked);
        else
            QCOMPARE(opened, invoice);
        // A save loads both grids once and sends one notice. After Cancel all three counts remain
        // 0.
        QCOMPARE(paymentsLoaded.size(), save ? 1 : 0);
        QCOMPARE(invoicesLoaded.size(), save ? 1 : 0);
        QCOMPARE(told.size(), save ? 1 : 0);
        if (tab == 1 && save) {
            // The number of the new invoice is assigned by the program, so it is looked up as the
            // one that is not the prepared invoice. The payment's link must now show it.
            const QString added = f.scalar(QStringLiteral("SELECT InvoiceNumber FROM Invoices WHERE InvoiceID <> ?"), {invoice}).toString();
            QCOMPARE(f.page->vsfPayments->text(0, QStringLiteral("CreateInvoice")), added);
            QCOMPARE(f.page->vsfInvoices->rowCount(), 2);
        }
    }

    // The in-cell editors of the text columns hold what the fields hold.
    void textColumnsHoldWhatTheirFieldsHold_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("size");
        // The three sizes differ, so a limit fixed in the page could not pass all cases.
        QTest::newRow("task assigned to") << 0 << "CheckListItems" << "AssignedTo" << 30;
        QTest::newRow("payment method") << 1 << "PaymentSchedule" << "PaymentMethod" << 20;
        QTest::newRow("invoice payment information") << 2 << "Invoices" << "PaymentNumber" << 40;
    }
    void textColumnsHoldWhatTheirFieldsHold()
    {
        QFETCH(int, tab);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(int, size);
        Fixture f;
        const qint32 event = f.rows.event(QStringLiteral("Avery"), 2);
        f.rows.task(event, QStringLiteral("Book band"), f.today);
        f.rows.payment(f.rows.worksheet(event, 2, 2), "250", f.today);
        f.rows.invoice(event, 1000, f.today);
        // A database whose field is sized otherwise than the shipped one.
        f.db->Execute(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO Former%2").arg(table, column));
        f.db->Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 VARCHAR(%3)").arg(table, column).arg(size));
        f.open();
        f.page->tabReminder->setCurrentIndex(tab);
        controls::Grid &grid = tab == 0 ? *f.page->vsfChecklistItems : tab == 1 ? *f.page->vsfPayments : *f.page->vsfInvoices;
        grid.setFocus();
        grid.setCurrentCell(0, grid.colIndex(column));
        grid.startEdit(0, grid.colIndex(column));
        QWidget *editor = grid.activeEditor();
        QVERIFY(editor);
        // The editor can be a plain line edit or a widget that contains one, such as an editable
        // combo box.
        auto *line = qobject_cast<QLineEdit *>(editor) ? qobject_cast<QLineEdit *>(editor) : editor->findChild<QLineEdit *>();
        QVERIFY(line);
        // Sixty characters exceed every size in the table above. SQLite does not enforce the
        // length of a VARCHAR, so a stored length of 30, 20 or 40 proves that the editor did the
        // cutting.
        QTest::keyClicks(line, QString(60, QLatin1Char('x')));
        QVERIFY(grid.commitEditor());
        QVERIFY2(msgbox::script::prompts().isEmpty(), qPrintable(msgbox::script::prompts().join(u'\n')));
        QCOMPARE(f.scalar(QStringLiteral("SELECT length(%1) FROM %2").arg(column, table)).toInt(), size);
    }

    void reminderBoxesAndHideAreKept()
    {
        Fixture f;
        const qint32 event = f.rows.event(QStringLiteral("Avery"), 2);
        // Done and due three days ago: hidden at first because it is done, but within the week
        // that the back-to date covers by default, so ticking the box is enough to list it.
        f.rows.task(event, QStringLiteral("Done last week"), f.today.addDays(-3), true);
        f.setting("Reminders", "Hide Reminders", "1");
        f.open();
        QVERIFY(!f.page->szrReminders->isVisible());
        QVERIFY(f.page->chkHideReminders->isChecked());
        // Unticking shows the reminders and stores "0" at once, without waiting for the page to
        // close.
        QTest::mouseClick(f.page->chkHideReminders, Qt::LeftButton);
        QVERIFY(f.page->szrReminders->isVisible());
        QCOMPARE(f.stored("Reminders", "Hide Reminders"), QStringLiteral("0"));
        QCOMPARE(f.page->vsfChecklistItems->rowCount(), 0);
        // The box stores its state, enables the back-to date beside it and loads the grid again,
        // which also corrects the count in the tab.
        QTest::mouseClick(f.page->chkReminders[0], Qt::LeftButton);
        QCOMPARE(f.stored("OverView Reminders", "Display Tasks Completed"), QStringLiteral("1"));
        QVERIFY(f.page->dtmShowPast[0]->isEnabled());
        QCOMPARE(f.column(*f.page->vsfChecklistItems, "Item"), QStringList{"Done last week"});
        QCOMPARE(f.page->tabReminder->tabText(0), QStringLiteral("&Tasks (1)"));
    }

    // A list that cannot be read is reported; the page opens with the rest.
    void aFailingListLeavesThePageUsable()
    {
        Fixture f;
        const qint32 event = f.rows.event(QStringLiteral("Avery"), 2);
        f.rows.task(event, QStringLiteral("Book band"), f.today);
        // Dropped before the page opens, so its first attempt to read the invoices fails.
        f.db->Execute(QStringLiteral("DROP TABLE Invoices"));
        f.open();
        // The payments read their invoices too: two reports.
        QCOMPARE(msgbox::script::shown().size(), 2);
        QVERIFY(msgbox::script::prompts().first().startsWith(QStringLiteral("An unexpected error has occured: ")));
        // The event and its task are still listed, so an error in one grid does not stop the
        // loading of the others. The failed one counts as empty.
        QCOMPARE(f.list(0).rowCount(), 1);
        QCOMPARE(f.page->vsfChecklistItems->rowCount(), 1);
        QCOMPARE(f.page->tabReminder->tabText(2), QStringLiteral("&Invoices (0)"));
    }

    void printShowsTheToolsReport()
    {
        Fixture f;
        f.rows.event(QStringLiteral("Avery"), 2);
        f.open();
        QStringList shown;
        // The callback receives the finished report in place of the preview window, and only its
        // name is kept.
        ReportPreview::Set([&](std::unique_ptr<ReportObject> report, qint32) { shown << report->Name(); });
        f.page->invoke(QStringLiteral("PrintReport"), QStringLiteral("btnEventActiveNameWithPic"));
        f.page->invoke(QStringLiteral("PrintReport"), QStringLiteral("btnEventProspDateWithoutPic"));
        // Taken out again before the local list it writes to goes out of scope; later tests get
        // the normal preview back.
        ReportPreview::Set({});
        QVERIFY2(msgbox::script::shown().isEmpty(), qPrintable(msgbox::script::prompts().join(u'\n')));
        QCOMPARE(shown.size(), 2);
        // Expected names are read from freshly made reports. Only the design is compared: the
        // tool's name decides between the one with pictures and the one without.
        QCOMPARE(shown[0], Report().GetNewReport(QStringLiteral("SummaryOfEventsWithPics"))->Name());
        QCOMPARE(shown[1], Report().GetNewReport(QStringLiteral("SummaryOfEventsWithOutPics"))->Name());
    }
};

CELEBRIX_TEST_CLASS(OverviewPageTest)
#include "tst_OverviewPage.moc"
