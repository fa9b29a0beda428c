/*
 * Drives the client details page through its widgets and checks what reaches the database, the
 * host's tree and tools, the message boxes and the opened addresses. A test makes a Fixture, adds
 * the rows it needs, calls open() and then edits fields. Most edits are written when a field loses
 * the focus, which leave() brings about. The host, the dialogs and the address opener are
 * scripted, so their effects can be read back instead of being shown to a user.
 */
#include "core/CDBConnection.h"
#include "events/EventReports.h"
#include "FakeHost.h"
#include "RecordedReport.h"
#include "controls/Fields.h"
#include "Fixtures.h"
#include "TabOrder.h"
#include "controls/Grid.h"
#include "TestRegistry.h"
#include "events/frmClientDetails.h"
#include "msgbox.h"
#include "RowBuilders.h"
#include "settings.h"
#include "shell.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using testsupport::ScriptedDialogs;
using testsupport::TempDatabase;
using testsupport::TempSettings;

namespace {

// Holds what one test needs, built afresh for it. The order of the members matters: they are
// destroyed in reverse, so the page goes before the connection and the host it was given, and the
// temporary database goes last.
struct Fixture
{
    TempDatabase temp;
    TempSettings settings;
    ScriptedDialogs dialogs;
    FakeHost host;
    CDBConnection db;
    // Held by pointer so that a test can replace the page while the database and the host live on.
    std::unique_ptr<frmClientDetails> page = std::make_unique<frmClientDetails>(host);
    qint32 eventID = 0;

    // Adds the event but does not display it, so a test can still add sub-events, journal rows or
    // a budget for open() to load.
    Fixture() { eventID = event(QStringLiteral("Smith - Jones")); }
    qint32 event(const QString &name, int status = 1)
    {
        return testsupport::addEvent(*db.DBConnection(), name, status, 1, {{QStringLiteral("Source"), QString()}});
    }
    // Saves the grouping as a setting and passes the same value to the host's client list, so that
    // the two agree before the page displays the event. Rows added after this call are not part of
    // what the page loaded.
    void open(bool grouped = false)
    {
        SaveSetting(QStringLiteral("Celebrix5"), QStringLiteral("Options"), QStringLiteral("GroupClientsByStatus"),
                    grouped ? QStringLiteral("True") : QStringLiteral("False"));
        host.RefreshClients(grouped, *db.DBConnection(), QString());
        host.eventTypeID = 1;
        page->resize(1000, 700);
        page->Display(eventID);
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }
    qint64 count(const QString &sql, const QVariantList &params = {}) { return db->Scalar(sql, params).toLongLong(); }
    // Reads one column of the event's contact, 1 for the primary and 2 for the secondary. A column
    // name cannot be bound as a parameter, so it is put into the SQL text; the double quotes let a
    // name with a hyphen, such as E-Mail, pass as one identifier.
    QVariant contact(int number, const char *column)
    {
        return db->Scalar(QStringLiteral("SELECT \"%1\" FROM GroupIDs g INNER JOIN GuestNames n ON n.GroupID = g.GroupID "
                                         "WHERE g.EventID = ? AND g.ContactNumber = ?")
                              .arg(QLatin1String(column)),
                          {eventID, number});
    }
    // Gives the field the focus and takes it away again, which makes the page handle the text set
    // before. Without the first step there would be no focus to lose. The field must be visible,
    // so its tab has to be selected beforehand. The waits allow for focus changes that arrive
    // late.
    void leave(QWidget *field)
    {
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        page->cmdButton->setFocus();
        QTRY_VERIFY(page->cmdButton->hasFocus());
    }
};

} // namespace

class ClientDetailsPageTest : public QObject
{
    Q_OBJECT

private slots:
    // Tab follows the page's layout, top to bottom and left to right, on the
    // fields that can be seen.
    void tabFollowsTheLayout()
    {
        Fixture p;
        // Without a sub-event, fields of its tab are disabled and would drop out of the check.
        testsupport::addParty(*p.db.DBConnection(), p.eventID, 5);
        p.open();
        // Keyboard focus needs an active window, so activation is awaited before the tab order is
        // followed.
        QApplication::setActiveWindow(p.page.get());
        QVERIFY(QTest::qWaitForWindowActive(p.page.get()));
        for (int tab = 0; tab < p.page->tabClients->count(); ++tab) {
            p.page->tabClients->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            const QList<QWidget *> chain = testsupport::tabChain(p.page->txtEventName);
            // A chain that broke off after a few fields could show no faults; the minimum length
            // keeps that from passing.
            QVERIFY(chain.size() > 8);
            const QStringList faults = testsupport::tabOrderFaults(p.page.get(), chain);
            QVERIFY2(faults.isEmpty(), qPrintable(p.page->tabClients->tabText(tab) + u'\n' + faults.join(u'\n')));
        }
    }

    void openingMakesThePrimaryContactOnce()
    {
        Fixture p;
        p.open();
        QCOMPARE(p.count(QStringLiteral("SELECT COUNT(*) FROM GroupIDs WHERE EventID = ?"), {p.eventID}), 1);
        QCOMPARE(p.contact(1, "GFName").toString(), QStringLiteral("Primary"));
        QCOMPARE(p.page->contact[0].txtName[0]->text(), QStringLiteral("Primary"));
        QCOMPARE(p.page->lblHeader->text(), QStringLiteral("Smith - Jones"));
        QCOMPARE(p.page->lblEventType->text(), QStringLiteral("Wedding"));
        QCOMPARE(p.page->tabClients->currentIndex(), int(frmClientDetails::SubEventTab));
        // No secondary contact: only its names, title and suffix can be edited.
        QVERIFY(!p.page->contact[1].txtEMail->isEnabled());
        QVERIFY(!p.page->contact[1].lblPicAdd->isEnabled());
        QVERIFY(p.page->contact[1].txtName[0]->isEnabled());
        QVERIFY(!p.host.isEnabled(QStringLiteral("btnEMail")));
        // The new page knows nothing of the first one, so it has to find the contact in the
        // database. A second row here would mean that each opening adds one.
        p.page = std::make_unique<frmClientDetails>(p.host);
        p.open();
        QCOMPARE(p.count(QStringLiteral("SELECT COUNT(*) FROM GroupIDs WHERE EventID = ?"), {p.eventID}), 1);
    }

    void secondaryContactIsMadeByItsFirstEntry()
    {
        Fixture p;
        p.open();
        p.page->tabClients->setCurrentIndex(frmClientDetails::SecondaryContactTab);
        auto &sc = p.page->contact[1];
        // Blanks alone are no entry: no contact is made and its other fields stay disabled.
        sc.cboSuffix->setEditText(QStringLiteral("   "));
        p.leave(sc.cboSuffix);
        QCOMPARE(p.count(QStringLiteral("SELECT COUNT(*) FROM GroupIDs WHERE ContactNumber = 2")), 0);
        QVERIFY(!sc.txtEMail->isEnabled());

        sc.cboTitle->setEditText(QStringLiteral("Mr."));
        p.leave(sc.cboTitle);
        QCOMPARE(p.count(QStringLiteral("SELECT COUNT(*) FROM GroupIDs WHERE ContactNumber = 2")), 1);
        QCOMPARE(p.contact(2, "GTitle").toString(), QStringLiteral("Mr."));
        // A title is enough to make the contact. The names that were not entered are stored as
        // "Secondary" and "Contact", while the name field on the page stays blank.
        QCOMPARE(p.contact(2, "GFName").toString(), QStringLiteral("Secondary"));
        QCOMPARE(p.contact(2, "GLName").toString(), QStringLiteral("Contact"));
        QCOMPARE(p.contact(2, "Type").toInt(), 0);
        QVERIFY(sc.txtEMail->isEnabled());
        QVERIFY(sc.lblPicAdd->isEnabled());
        QCOMPARE(sc.txtName[0]->text(), QString());

        // The secondary contact's first name keeps its leading blank in the database and only the
        // casual name taken from it is trimmed. The primary contact's first name is trimmed in
        // both places.
        sc.txtName[0]->setText(QStringLiteral(" Ann"));
        p.leave(sc.txtName[0]);
        QCOMPARE(p.contact(2, "GFName").toString(), QStringLiteral(" Ann"));
        QCOMPARE(p.contact(2, "GCName").toString(), QStringLiteral("Ann"));
        // Later entries change the row made by the first one instead of adding another.
        QCOMPARE(p.count(QStringLiteral("SELECT COUNT(*) FROM GroupIDs WHERE ContactNumber = 2")), 1);
    }

    // The E-Mail tool follows the address of the contact whose tab is shown,
    // also while it is typed on the secondary tab.
    void eMailToolFollowsTheShownContactsAddress()
    {
        Fixture p;
        p.open();
        p.page->tabClients->setCurrentIndex(frmClientDetails::SecondaryContactTab);
        auto &sc = p.page->contact[1];
        // The name makes the contact, which enables the address field for the typing below. The
        // tool stays off, as there is still no address.
        sc.txtName[0]->setText(QStringLiteral("Anna"));
        p.leave(sc.txtName[0]);
        QVERIFY(!p.host.isEnabled(QStringLiteral("btnEMail")));
        // The focus does not leave the field here, so the tool has to react to the text itself and
        // not to the saved address.
        QTest::keyClicks(sc.txtEMail, QStringLiteral("anna@example.com"));
        QVERIFY(p.host.isEnabled(QStringLiteral("btnEMail")));
        // An address of blanks counts as none.
        sc.txtEMail->setText(QStringLiteral("  "));
        QVERIFY(!p.host.isEnabled(QStringLiteral("btnEMail")));
        sc.txtEMail->setText(QStringLiteral("anna@example.com"));
        p.leave(sc.txtEMail);

        // The primary contact has no address; its tab turns the tool off, the
        // secondary's on again.
        p.page->tabClients->setCurrentIndex(frmClientDetails::PrimaryContactTab);
        QVERIFY(!p.host.isEnabled(QStringLiteral("btnEMail")));
        p.page->tabClients->setCurrentIndex(frmClientDetails::SecondaryContactTab);
        QVERIFY(p.host.isEnabled(QStringLiteral("btnEMail")));
        // From here to stop(), addresses the page asks to open are recorded, so the test can read
        // them.
        shell::script::start();
        p.page->email();
        QCOMPARE(shell::script::opened().size(), 1);
        QCOMPARE(shell::script::opened().first().path(), QStringLiteral("anna@example.com"));
        shell::script::stop();
    }

    void primaryNamesAreTrimmedAndFillTheCasualName()
    {
        Fixture p;
        p.open();
        p.page->tabClients->setCurrentIndex(frmClientDetails::PrimaryContactTab);
        auto &pc = p.page->contact[0];
        // The casual name is emptied first because a first name fills it only when it is blank.
        // Mary therefore goes into both columns, while the later change to Maria leaves the casual
        // name at Mary.
        pc.txtName[2]->clear();
        pc.txtName[0]->setText(QStringLiteral("  Mary  "));
        p.leave(pc.txtName[0]);
        QCOMPARE(p.contact(1, "GFName").toString(), QStringLiteral("Mary"));
        QCOMPARE(p.contact(1, "GCName").toString(), QStringLiteral("Mary"));
        QCOMPARE(pc.txtName[2]->text(), QStringLiteral("Mary"));
        pc.txtName[0]->setText(QStringLiteral("Maria"));
        p.leave(pc.txtName[0]);
        QCOMPARE(p.contact(1, "GCName").toString(), QStringLiteral("Mary"));

        pc.txtEMail->setText(QStringLiteral("  "));
        QVERIFY(!p.host.isEnabled(QStringLiteral("btnEMail")));
        pc.txtEMail->setText(QStringLiteral("mary+wedding@example.org"));
        QVERIFY(p.host.isEnabled(QStringLiteral("btnEMail")));
        p.leave(pc.txtEMail);
        QCOMPARE(p.contact(1, "E-Mail").toString(), QStringLiteral("mary+wedding@example.org"));

        // A new city is trimmed and also offered in the other contact's list, but not in the
        // sub-event's. In the other direction, a city typed for a sub-event reaches both contacts,
        // as subEventFieldsAndDates shows.
        pc.cboCity->setEditText(QStringLiteral(" Salem "));
        p.leave(pc.cboCity);
        QCOMPARE(p.contact(1, "City").toString(), QStringLiteral("Salem"));
        QVERIFY(p.page->contact[1].cboCity->findText(QStringLiteral("Salem")) >= 0);
        QVERIFY(p.page->cboEventInfo[0]->findText(QStringLiteral("Salem")) < 0);
    }

    void emailOpensAnEncodedAddressAndReportsFailure()
    {
        Fixture p;
        p.open();
        p.page->tabClients->setCurrentIndex(frmClientDetails::PrimaryContactTab);
        // Unencoded, the question mark would start the query part of a mailto address and set a
        // subject. path() decodes what it returns, so the full text there and an empty query
        // together show that the mark was encoded.
        p.page->contact[0].txtEMail->setText(QStringLiteral("mary+wedding@example.org?subject=x"));
        shell::script::start();
        p.page->email();
        QCOMPARE(shell::script::opened().size(), 1);
        const QUrl url = shell::script::opened().first();
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        QCOMPARE(url.path(), QStringLiteral("mary+wedding@example.org?subject=x"));
        QVERIFY(url.query().isEmpty());
        QVERIFY(msgbox::script::shown().isEmpty());
        // The request is still recorded when it fails, and the page reports the failure in a
        // message.
        shell::script::setRequestsSucceed(false);
        p.page->email();
        QCOMPARE(msgbox::script::prompts(), QStringList{QStringLiteral("E-Mail not Opened")});
        // On the sub-event tab nothing is opened.
        p.page->tabClients->setCurrentIndex(frmClientDetails::SubEventTab);
        p.page->email();
        // One successful and one failed request; the call on the sub-event tab added none.
        QCOMPARE(shell::script::opened().size(), 2);
        shell::script::stop();
    }

    void blankEventNameIsRefusedAndANameGoesToTheEventsNode()
    {
        Fixture p;
        p.open();
        p.page->txtEventName->setText(QStringLiteral("   "));
        // leave() cannot be used here: the page takes the focus back when it refuses the name, so
        // the wait for the button to hold it could fail.
        p.page->txtEventName->setFocus();
        QTRY_VERIFY(p.page->txtEventName->hasFocus());
        p.page->cmdButton->setFocus();
        QCOMPARE(msgbox::script::prompts(), QStringList{QStringLiteral("An event name cannot be blank.")});
        QCOMPARE(msgbox::script::shown().first().title, QStringLiteral("Celebrix 5"));
        QTRY_VERIFY(p.page->txtEventName->hasFocus());
        // The refused text must not have reached the database either.
        QCOMPARE(p.db->Scalar(QStringLiteral("SELECT EventName FROM Events WHERE EventID = ?"), {p.eventID}).toString(),
                 QStringLiteral("Smith - Jones"));

        p.page->txtEventName->setText(QStringLiteral("  Smith Wedding "));
        p.leave(p.page->txtEventName);
        QCOMPARE(p.db->Scalar(QStringLiteral("SELECT EventName FROM Events WHERE EventID = ?"), {p.eventID}).toString(),
                 QStringLiteral("Smith Wedding"));
        QCOMPARE(p.page->lblHeader->text(), QStringLiteral("Smith Wedding"));
        // An event's node key is built from its ID and its type: event 12 of type 1 has the key
        // EVT12TYP1. The tree shows the trimmed name.
        QCOMPARE(p.host.tree.nodeText(QStringLiteral("EVT%1TYP1").arg(p.eventID)), QStringLiteral("Smith Wedding"));
    }

    // The band shows the displayed event's name, cut to its width with the
    // whole name in its tip, also where the page was hidden meanwhile and
    // comes back at the same size.
    void headerShowsTheDisplayedEventsName()
    {
        Fixture p;
        const QString longName = QStringLiteral("The Wedding Reception and Dinner Dance of the Smith and Jones Families at the Old Town Hall");
        const qint32 longEvent = p.event(longName);
        p.open();
        // At its minimum width the page has room for the short name but not for the long one, so
        // only the long name needs cutting and a tip.
        p.page->resize(p.page->minimumSizeHint().width(), 700);
        QTRY_VERIFY(p.page->width() < 700);
        QCOMPARE(p.page->lblHeader->text(), QStringLiteral("Smith - Jones"));
        QVERIFY(p.page->lblHeader->toolTip().isEmpty());

        p.page->hide();
        p.page->Display(longEvent);
        QVERIFY(QTest::qWaitForWindowExposed(p.page.get()));
        QCOMPARE(p.page->lblHeader->toolTip(), longName);
        QVERIFY(p.page->lblHeader->text() != longName);
        // The cut name ends in the single ellipsis character, not in three dots.
        QVERIFY(p.page->lblHeader->text().endsWith(QChar(0x2026)));

        p.page->hide();
        p.page->Display(p.eventID);
        QVERIFY(QTest::qWaitForWindowExposed(p.page.get()));
        QCOMPARE(p.page->lblHeader->text(), QStringLiteral("Smith - Jones"));
        // A tip left over from the long name would show the wrong event here.
        QVERIFY(p.page->lblHeader->toolTip().isEmpty());
    }

    void statusChangeMovesTheEventsOwnNode()
    {
        Fixture p;
        // Another event of the same name is selected in the tree.
        const qint32 twin = p.event(QStringLiteral("Smith - Jones"));
        // With grouping on, an event's node lies under its status, STA1 for status 1. A change of
        // status therefore has to move the node.
        p.open(true);
        const QString key = QStringLiteral("EVT%1TYP1").arg(p.eventID);
        const QString twinKey = QStringLiteral("EVT%1TYP1").arg(twin);
        // The twin shares the name and has the selection, so a move that went by either of them
        // instead of by the key would take the wrong node.
        p.host.tree.selectNode(twinKey);
        QCOMPARE(p.host.tree.parentKey(key), QStringLiteral("STA1"));
        p.page->cboEventStatus->setCurrentIndex(p.page->cboEventStatus->findData(2));
        // Setting the index in code does not emit activated, which Qt sends for a choice made by
        // the user, so the test emits it itself.
        emit p.page->cboEventStatus->activated(p.page->cboEventStatus->currentIndex());
        QCOMPARE(p.db->Scalar(QStringLiteral("SELECT EventStatusID FROM Events WHERE EventID = ?"), {p.eventID}).toInt(), 2);
        QCOMPARE(p.host.tree.parentKey(key), QStringLiteral("STA2"));
        // The folder under the event has to come along when the node moves, and must be there once
        // only.
        QCOMPARE(p.host.tree.childKeys(key), QStringList{QStringLiteral("FLD%1").arg(p.eventID)});
        QVERIFY(p.host.tree.hasNode(twinKey));
        QCOMPARE(p.host.tree.parentKey(twinKey), QStringLiteral("STA1"));
        // The selection goes to the moved event and leaves the twin.
        QCOMPARE(p.host.tree.selectedKey(), key);
        QCOMPARE(p.host.invoiceRefreshes, 1);

        // Declined: no folder under the node.
        p.page->cboEventStatus->setCurrentIndex(p.page->cboEventStatus->findData(4));
        emit p.page->cboEventStatus->activated(p.page->cboEventStatus->currentIndex());
        QCOMPARE(p.host.tree.parentKey(key), QStringLiteral("STA4"));
        QVERIFY(p.host.tree.childKeys(key).isEmpty());
    }

    void journalAddDeleteAndItsTools()
    {
        Fixture p;
        p.open();
        p.page->tabClients->setCurrentIndex(frmClientDetails::JournalTab);
        QCOMPARE(p.host.masks.last(), 130);
        QCOMPARE(p.host.toolTips.value(QStringLiteral("btnAdd")), QStringLiteral("Add a Journal Entry"));
        QCOMPARE(p.host.toolTips.value(QStringLiteral("btnDelete")), QStringLiteral("Delete a Journal Entry"));
        // With an empty journal there is nothing to delete, so the tool stays off until an entry
        // is added.
        QVERIFY(!p.host.isEnabled(QStringLiteral("btnDelete")));

        // A second of slack, so that a stamp stored without its milliseconds does not seem to be
        // older than the call.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        p.page->Add_Journal();
        QVERIFY(p.host.isEnabled(QStringLiteral("btnDelete")));
        QCOMPARE(p.page->vsfJournal->rowCount(), 1);
        // The Entry cell becomes the current one, ready for the text; the date has already been
        // filled in.
        QCOMPARE(p.page->vsfJournal->currentColumn(), p.page->vsfJournal->colIndex(QStringLiteral("Entry")));
        const QDateTime stamped = p.db->Scalar(QStringLiteral("SELECT EntryDate FROM Journal")).toDateTime();
        QVERIFY(stamped >= before && stamped <= QDateTime::currentDateTime());

        p.page->Delete_Journal();
        QCOMPARE(p.page->vsfJournal->rowCount(), 0);
        QVERIFY(!p.host.isEnabled(QStringLiteral("btnDelete")));
        QCOMPARE(p.count(QStringLiteral("SELECT COUNT(*) FROM Journal")), 0);
        // Deleting asks for no confirmation.
        QVERIFY(msgbox::script::shown().isEmpty());

        p.page->tabClients->setCurrentIndex(frmClientDetails::PrimaryContactTab);
        QCOMPARE(p.host.masks.last(), 132);
    }

    void journalDateIsCheckedAndTheSortFeedsTheReport()
    {
        Fixture p;
        // The later entry is inserted first, so the order seen after opening must come from
        // sorting by date and not from the order of insertion.
        for (const auto &[when, text] : {std::pair{"2025-03-01T10:00:00", "Booked the hall"}, {"2025-02-01T09:00:00", "First call"}})
            p.db->Execute(QStringLiteral("INSERT INTO Journal (EventID, EntryDate, Entry) VALUES (?, ?, ?)"),
                          {p.eventID, QString::fromLatin1(when), QString::fromLatin1(text)});
        p.open();
        auto *grid = p.page->vsfJournal;
        QCOMPARE(grid->text(0, 3), QStringLiteral("First call"));
        QCOMPARE(grid->text(0, 2), QStringLiteral("02/01/2025 9:00 AM"));

        // Column 2 holds the date and column 3 the entry's text.
        grid->startEdit(0, 2);
        auto *editor = qobject_cast<QLineEdit *>(grid->activeEditor());
        QVERIFY(editor);
        editor->setFocus();
        editor->setText(QStringLiteral("sometime in May"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(msgbox::script::prompts(),
                     QStringList{QStringLiteral("Invalid date/time format.  Please enter a valid date and time.")});
        // Gives an editor that wrongly closes after the message the time to do so; the check right
        // after it would otherwise come too early.
        QTest::qWait(20);
        QVERIFY(grid->isEditing());
        editor->setText(QStringLiteral("01/15/2025 4:30 PM"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!grid->isEditing());
        QCOMPARE(p.db->Scalar(QStringLiteral("SELECT EntryDate FROM Journal WHERE Entry = 'First call'")).toDateTime(),
                 QDateTime(QDate(2025, 1, 15), QTime(16, 30)));
        // The other entry keeps its date, so the edit was written to its own row only.
        QCOMPARE(p.db->Scalar(QStringLiteral("SELECT EntryDate FROM Journal WHERE Entry = 'Booked the hall'")).toDateTime(),
                 QDateTime(QDate(2025, 3, 1), QTime(10, 0)));

        QCOMPARE(p.page->JournalOrder(), QStringLiteral("ORDER BY EntryDate ASC"));
        // A point 5 pixels inside the Entry column's header, wherever the column begins.
        const QPoint entryHeader(grid->columnViewportPosition(3) + 5, 5);
        QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, entryHeader);
        // Two clicks on the same header leave the column sorted downwards, which puts "First call"
        // above "Booked the hall" and turns the order text to DESC.
        QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, entryHeader);
        QCOMPARE(p.page->JournalOrder(), QStringLiteral("ORDER BY Entry DESC"));
        QCOMPARE(grid->text(0, 3), QStringLiteral("First call"));

        // The event report takes the journal order as its own.
        RecordedReport report;
        EventReports::Configure(report, {p.host.TimeFormat(), p.host.DateFormat(), QStringLiteral("Data Source=x"),
                                         QStringLiteral("Smith - Jones"), p.eventID, p.page->JournalOrder()});
        QCOMPARE(report.Property(QStringLiteral("SQLOrderBy")).toString(), QStringLiteral("ORDER BY Entry DESC"));
        QCOMPARE(report.Property(QStringLiteral("ReportName")).toString(), QStringLiteral("Event Information"));
        QCOMPARE(report.Property(QStringLiteral("EventID")).toInt(), p.eventID);
    }

    void subEventFieldsAndDates()
    {
        Fixture p;
        // Sub-event 4 has a date and sub-event 5 has none, so switching to the second must empty
        // the date field.
        testsupport::addParty(*p.db.DBConnection(), p.eventID, 4, {{QStringLiteral("Date"), QStringLiteral("2031-05-01")}});
        testsupport::addParty(*p.db.DBConnection(), p.eventID, 5);
        p.open();
        QCOMPARE(p.page->cboSubEvents->count(), 2);
        QCOMPARE(p.page->dtmEventDate->text(), QStringLiteral("05/01/2031"));
        p.page->cboSubEvents->setCurrentIndex(1);
        QCOMPARE(p.page->dtmEventDate->text(), QString());
        // The array holds the fields under a more general type, hence the cast. This one writes
        // the Theme column.
        auto *theme = qobject_cast<QLineEdit *>(p.page->txtEventInfo[1]);
        theme->setText(QStringLiteral(" Harvest "));
        p.leave(theme);
        QCOMPARE(p.db->Scalar(QStringLiteral("SELECT Theme FROM Parties WHERE SubEventID = 5")).toString(), QStringLiteral("Harvest"));
        // The theme goes to the sub-event shown and leaves the other one Null.
        QVERIFY(p.db->Scalar(QStringLiteral("SELECT Theme FROM Parties WHERE SubEventID = 4")).isNull());

        p.page->cboEventInfo[0]->setEditText(QStringLiteral("Lenox"));
        p.leave(p.page->cboEventInfo[0]);
        // Unlike a contact's city, one typed for the sub-event is offered in all three lists.
        for (QComboBox *combo : {p.page->contact[0].cboCity, p.page->contact[1].cboCity, p.page->cboEventInfo[0]})
            QCOMPARE(combo->findText(QStringLiteral("Lenox"), Qt::MatchFixedString | Qt::MatchCaseSensitive) >= 0, true);

        p.page->dtmEventDate->setText(QStringLiteral("09/20/2031"));
        p.leave(p.page->dtmEventDate);
        QCOMPARE(p.db->Scalar(QStringLiteral("SELECT Date FROM Parties WHERE SubEventID = 5")).toDate(), QDate(2031, 9, 20));

        p.page->dtmEnd->setText(QStringLiteral("09/21/2031"));
        p.leave(p.page->dtmEnd);
        QCOMPARE(p.db->Scalar(QStringLiteral("SELECT EventEndDate FROM Events WHERE EventID = ?"), {p.eventID}).toDate(),
                 QDate(2031, 9, 21));
        // An emptied end date is stored as Null.
        p.page->dtmEnd->clear();
        p.leave(p.page->dtmEnd);
        QVERIFY(p.db->Scalar(QStringLiteral("SELECT EventEndDate FROM Events WHERE EventID = ?"), {p.eventID}).isNull());
    }

    // A date already past is refused by the checklists with their message:
    // a sub-event held last week keeps the date typed, in the field and in
    // the database, while the event's own start date goes back to the old one.
    void aPastDateIsRefusedByTheChecklists_data()
    {
        QTest::addColumn<bool>("subEvent");
        QTest::newRow("sub-event date kept") << true;
        QTest::newRow("start date put back") << false;
    }
    void aPastDateIsRefusedByTheChecklists()
    {
        QFETCH(bool, subEvent);
        Fixture p;
        const QDate old(2031, 5, 1);
        testsupport::addParty(*p.db.DBConnection(), p.eventID, 4, {{QStringLiteral("Date"), old}});
        p.db->Execute(QStringLiteral("UPDATE Events SET EventStartDate = ? WHERE EventID = ?"), {old, p.eventID});
        p.open();
        // The same steps run on both fields; they differ in which column is written and in whether
        // the typed date survives.
        controls::DateField *field = subEvent ? p.page->dtmEventDate : p.page->dtmStart;
        p.page->tabClients->setCurrentIndex(frmClientDetails::SubEventTab);
        QCOMPARE(field->date(), old);

        // Counted from today, so the date is past whenever the test runs.
        const QDate lastWeek = QDate::currentDate().addDays(-7);
        field->setDate(lastWeek);
        p.leave(field);
        // The whole list is compared, so a second message for the same date would fail the test.
        QCOMPARE(msgbox::script::prompts(),
                 QStringList{QStringLiteral("Celebrix cannot create your checklists because the date you have indicated "
                                            "as the event date has already passed!")});
        const QDate kept = subEvent ? lastWeek : old;
        QCOMPARE(field->date(), kept);
        const QVariant stored = subEvent ? p.db->Scalar(QStringLiteral("SELECT Date FROM Parties WHERE SubEventID = 4"))
                                         : p.db->Scalar(QStringLiteral("SELECT EventStartDate FROM Events WHERE EventID = ?"), {p.eventID});
        QCOMPARE(stored.toDate(), kept);
        // The refusal leaves no checklist rows behind, whichever of the two dates was kept.
        QCOMPARE(p.count(QStringLiteral("SELECT COUNT(*) FROM CheckLists WHERE EventID = ?"), {p.eventID}), 0);
    }

    // Blank is no budget (Null) and no budget shows blank; passing through
    // the field writes nothing, so a stored amount keeps its four decimals.
    void budgetBlankIsNull_data()
    {
        QTest::addColumn<QVariant>("stored"); // ten-thousandths, or Null
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed"); // empty: only passed through; "<clear>": emptied
        QTest::addColumn<QVariant>("expected");
        const QVariant none;
        // The field's own format gives the expected text, so the row does not depend on how many
        // decimals are shown. The raw value 12345678 stands for 1234.5678.
        const QString amount = controls::CurrencyField::format(Currency::fromRaw(12345678));
        QTest::newRow("none, passed through") << none << QString() << QString() << none;
        // The typed 250 becomes 250 x 10000 = 2500000 ten-thousandths; in the last row 99.5
        // becomes 995000 in the same way.
        QTest::newRow("none, amount typed") << none << QString() << QStringLiteral("250") << QVariant(qint64(2500000));
        QTest::newRow("amount, passed through") << QVariant(qint64(12345678)) << amount << QString() << QVariant(qint64(12345678));
        QTest::newRow("amount, cleared") << QVariant(qint64(12345678)) << amount << QStringLiteral("<clear>") << none;
        QTest::newRow("amount, changed") << QVariant(qint64(12345678)) << amount << QStringLiteral("99.5") << QVariant(qint64(995000));
    }
    void budgetBlankIsNull()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QVariant, expected);
        Fixture p;
        p.db->Execute(QStringLiteral("UPDATE Events SET Budget = ? WHERE EventID = ?"),
                      {stored.isNull() ? QVariant() : QVariant::fromValue(Currency::fromRaw(stored.toLongLong())), p.eventID});
        p.open();
        QApplication::setActiveWindow(p.page.get());
        QVERIFY(QTest::qWaitForWindowActive(p.page.get()));
        controls::CurrencyField *budget = p.page->cncBudget;
        QCOMPARE(budget->text(), shown);
        budget->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(budget->hasFocus());
        // The changes are made with key presses, as a user would make them, and not by setting the
        // text. With an empty "typed" neither branch runs and the field is just entered and left.
        if (typed == QStringLiteral("<clear>")) {
            budget->selectAll();
            QTest::keyClick(budget, Qt::Key_Backspace);
        } else if (!typed.isEmpty()) {
            budget->selectAll();
            QTest::keyClicks(budget, typed);
        }
        QTest::keyClick(budget, Qt::Key_Tab);
        QTRY_VERIFY(!budget->hasFocus());
        QVERIFY(msgbox::script::shown().isEmpty());
        const QVariant now = p.db->Scalar(QStringLiteral("SELECT Budget FROM Events WHERE EventID = ?"), {p.eventID});
        // Both sides are reduced to a raw number or an empty variant, so that Null and an amount
        // of zero stay distinct in the comparison.
        QCOMPARE(now.isNull() ? QVariant() : QVariant(qint64(now.value<Currency>().raw())), expected);
        // The field must be blank exactly when Null is stored.
        QCOMPARE(budget->text().isEmpty(), expected.isNull());
    }

    void eventWithoutSubEventsHasNothingToWrite()
    {
        Fixture p;
        p.open();
        QCOMPARE(p.page->cboSubEvents->count(), 0);
        // With no sub-event there is no row to take an entry, so the fields are disabled.
        QVERIFY(!p.page->txtEventInfo[1]->isEnabled());
        QVERIFY(!p.page->dtmEventDate->isEnabled());
    }

    void openJournalOpensTheJournalTab()
    {
        Fixture p;
        // Set before open(), since the tab is chosen while the event is displayed. Without it the
        // page starts on the sub-event tab, as openingMakesThePrimaryContactOnce checks.
        p.host.openJournal = true;
        p.open();
        QCOMPARE(p.page->tabClients->currentIndex(), int(frmClientDetails::JournalTab));
        QCOMPARE(p.host.masks.last(), 130);
    }
};

CELEBRIX_TEST_CLASS(ClientDetailsPageTest)
#include "tst_ClientDetailsPage.moc"
