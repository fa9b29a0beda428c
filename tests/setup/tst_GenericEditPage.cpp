/*
 * Exercises one list-editing page in its seven modes, picked by the kind passed to open():
 * sub-events, roles, guest categories, stationery types, stationery per sub-event, timeline stages
 * and payments. A test creates a fresh GenericSetup, stores its rows and the remembered event
 * type, and then opens the page, which loads its list at that point. Edits go through the grid as
 * typing and clicks, while Add, Delete and ShowDetails are called directly. Replies to prompts and
 * message boxes are arranged before the call that raises them, because that call finishes only
 * once they are closed. Outcomes are checked in the database and in the grid, so a change that
 * reaches just one of them fails. Literal IDs in the queries refer to the fixture's stored rows.
 */
#include "FakeHost.h"
#include "setup/ObjectType.h"
#include "PageDriving.h"
#include "SetupFixture.h"
#include "TestRegistry.h"
#include "setup/frmGenericEdit.h"
#include "designer/frmStationeryDesign.h"
#include "msgbox.h"

#include <QLabel>

#include <algorithm>

namespace {

// Questions that list events put each on its own line with this two-character break, and the texts
// are compared exactly.
const QString GenericCrLf = QStringLiteral("\r\n");

struct GenericSetup : SetupFixture
{
    // Built before page, which takes it in its constructor, and destroyed after it.
    FakeHost host;
    frmGenericEdit page{host};

    void open(int kind)
    {
        page.resize(900, 600);
        page.Display(kind, QString(), 0);
        // On failure this leaves open() but not the test that called it.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
    }
    controls::Grid &grid() { return *page.vsfValues; }
    // The column is looked up by its key because its position differs between kinds: the name is
    // the first visible column for sub-events but the third for payments. The result is -1 when no
    // row has the name. Where the same name can stand under several sub-events, the tests search
    // by ID instead.
    int rowOf(const QString &name) { return grid().findRow(grid().colIndex(QStringLiteral("KeyValue")), name); }
    void select(const QString &name)
    {
        const int row = rowOf(name);
        // Stops an unknown name from reaching setCurrentCell as row -1 and prints the name in the
        // failure. Only select() is left; the test goes on.
        QVERIFY2(row >= 0, qPrintable(name));
        grid().setCurrentCell(row, grid().colIndex(QStringLiteral("KeyValue")));
    }
    // Collects captions from left to right and skips hidden columns, such as the ID column that
    // other tests search by. Comparing the result checks visibility, wording and order together.
    QStringList shownCaptions()
    {
        QStringList captions;
        for (int col = 0; col < grid().columnCount(); ++col)
            if (!grid().isColumnHidden(col))
                captions << grid().columnCaption(col);
        return captions;
    }
};

} // namespace

class GenericEditPageTest : public QObject
{
    Q_OBJECT

private slots:
    void eachKindShowsItsList_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<bool>("chooser");
        QTest::addColumn<int>("help");
        // Captions and headers are compared exactly, so the space at the end of this header
        // counts, as does the one after "Stationery For:".
        QTest::newRow("sub-events") << ObjectType::SubEvents << "Sub-Events " << QStringList{"Sub-Event Name"} << true << 1055;
        QTest::newRow("roles") << ObjectType::EventRoles << "Event Roles" << QStringList{"Role Name", "No Guest Allowed"} << true << 1059;
        QTest::newRow("guest categories") << ObjectType::GuestCategories << "Guest Categories" << QStringList{"Guest Category Name"}
                                          << true << 1064;
        QTest::newRow("stationery") << ObjectType::StationeryTypes << "Stationery Types" << QStringList{"Stationery Type"} << true << 1071;
        QTest::newRow("stationery per sub-event") << ObjectType::SubEventStationery << "Stationery For: "
                                                  << QStringList{"Sub Event Name", "Stationery Type"} << true << 1071;
        QTest::newRow("timelines") << ObjectType::TimelineStages << "Event Timelines"
                                   << QStringList{"Sub Event Name", "Sequence", "Events"} << true << 1057;
        // Payments are the one kind without a visible event type chooser; the add test likewise
        // looks for a new payment without naming an event type.
        QTest::newRow("payments") << ObjectType::Payments << "Default Payments" << QStringList{"Order", "Default", "Payment Type"} << false
                                  << 1075;
    }
    void eachKindShowsItsList()
    {
        QFETCH(int, kind);
        QFETCH(QString, header);
        QFETCH(QStringList, captions);
        QFETCH(bool, chooser);
        QFETCH(int, help);
        GenericSetup p;
        p.open(kind);
        QCOMPARE(p.page.lblHeader->text(), header);
        QCOMPARE(p.shownCaptions(), captions);
        QCOMPARE(p.page.cboEventTypes->isVisible(), chooser);
        // Checked first because the next line dereferences the result.
        QVERIFY(p.page.HelpTopic());
        QCOMPARE(int(*p.page.HelpTopic()), help);
        // No event type is set here, so the page takes the first one, Anniversary, and stores that
        // name in the host. This holds for payments too, where the chooser is hidden but still
        // filled.
        QCOMPARE(p.page.cboEventTypes->currentText(), QStringLiteral("Anniversary"));
        QCOMPARE(p.host.setupEventType, QStringLiteral("Anniversary"));
        // Without this, an empty grid and an empty record set would agree and the count below
        // would prove nothing.
        QVERIFY(p.grid().rowCount() > 0);
        // ID 2 is Anniversary, the type the page has just chosen, so the grid has to show as many
        // rows as the store lists for it.
        QCOMPARE(p.grid().rowCount(), p.store.list(kind, 2).RecordCount());
        if (kind != ObjectType::SubEventStationery)
            QCOMPARE(p.host.masks.last(), kind == ObjectType::StationeryTypes ? 10 : 2);
    }

    void theChosenEventTypeIsTheOneOfThatExactName()
    {
        GenericSetup p;
        // A second type that differs only in case. A search that ignored case could stop on it and
        // load its list in place of Wedding's six sub-events.
        p.addEventType(QStringLiteral("wedding"));
        p.host.setupEventType = QStringLiteral("Wedding");
        p.open(ObjectType::SubEvents);
        QCOMPARE(p.page.cboEventTypes->currentText(), QStringLiteral("Wedding"));
        QCOMPARE(p.grid().rowCount(), 6);
        // Another choice loads that type's list and is remembered.
        p.page.cboEventTypes->setCurrentIndex(p.page.cboEventTypes->findText(QStringLiteral("Corporate Event")));
        // Setting the index from code does not emit activated, which Qt sends only for a user's
        // choice, so the signal is raised by hand.
        emit p.page.cboEventTypes->activated(p.page.cboEventTypes->currentIndex());
        // Corporate Event has three sub-events, against the six of Wedding, so the count shows
        // that the list was really reloaded.
        QCOMPARE(p.grid().rowCount(), 3);
        QCOMPARE(p.host.setupEventType, QStringLiteral("Corporate Event"));
    }

    void withoutEventTypesNoListIsLoaded()
    {
        GenericSetup p;
        p.db->Execute(QStringLiteral("DELETE FROM EventTypes"));
        // Payments are a telling case: their list hides the chooser, yet it too stays empty when
        // there is no event type.
        p.open(ObjectType::Payments);
        QCOMPARE(p.page.cboEventTypes->count(), 0);
        QCOMPARE(p.grid().rowCount(), 0);
        QVERIFY(!p.host.isEnabled(QStringLiteral("btnDelete")));
    }

    void cellEditsAreSavedAtOnce()
    {
        GenericSetup p;
        p.host.setupEventType = QStringLiteral("Wedding");
        p.open(ObjectType::EventRoles);
        p.select(QStringLiteral("Best Man"));
        typeInto(p.grid(), p.rowOf(QStringLiteral("Best Man")), QStringLiteral("KeyValue"), QStringLiteral("Best Person"));
        // Nothing is called to save between the typing and this query; leaving the cell has to
        // write the value.
        QCOMPARE(p.scalar(QStringLiteral("SELECT Role FROM EventRoles WHERE RoleID = 5")).toString(), QStringLiteral("Best Person"));
        // The old name no longer finds the row, so it is looked up again under the new one.
        const int row = p.rowOf(QStringLiteral("Best Person"));
        clickCell(p.grid(), row, QStringLiteral("NoGuestAllowed"));
        // True is stored as -1 and false as 0. The first click turns the flag on and the second
        // turns it off again, each with its own save.
        QCOMPARE(p.scalar(QStringLiteral("SELECT NoGuestAllowed FROM EventRoles WHERE RoleID = 5")).toInt(), -1);
        clickCell(p.grid(), row, QStringLiteral("NoGuestAllowed"));
        QCOMPARE(p.scalar(QStringLiteral("SELECT NoGuestAllowed FROM EventRoles WHERE RoleID = 5")).toInt(), 0);
    }

    // "Order" and "Sequence" take whole numbers. Any other text reaches the
    // save and is refused as too big for the field: the stored number stays,
    // the cell shows it again and no stage is deleted.
    void numbersAreRefusedUnlessNumbers_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("typed");
        // Three texts for two kinds make six rows. They cover plain letters, a sign without
        // digits, and a number with a fraction, which must not be cut down to 1.
        for (const char *typed : {"abc", "-", "1.5"}) {
            // The table column carries a WHERE clause as well, so that the test can build its
            // whole query from key and table.
            QTest::addRow("payment order %s", typed) << int(ObjectType::Payments) << "SortOrder"
                                                     << "DefPaymentSchedule WHERE PaymentTypeID = 2" << typed;
            QTest::addRow("stage sequence %s", typed) << int(ObjectType::TimelineStages) << "StageOrder"
                                                      << "DefSubEventStages WHERE DefStageOfEventID = 1" << typed;
        }
    }
    void numbersAreRefusedUnlessNumbers()
    {
        QFETCH(int, kind);
        QFETCH(QString, key);
        QFETCH(QString, table);
        QFETCH(QString, typed);
        GenericSetup p;
        p.host.setupEventType = QStringLiteral("Wedding");
        p.open(kind);
        const int idColumn = p.grid().colIndex(QStringLiteral("ID"));
        // These IDs must agree with the WHERE clauses in the data rows, otherwise the cell edited
        // and the value queried would belong to different entries.
        const int id = kind == ObjectType::Payments ? 2 : 1;
        // Reads the stored number afresh at each call. For payments it runs SELECT SortOrder FROM
        // DefPaymentSchedule WHERE PaymentTypeID = 2.
        const auto stored = [&] { return p.scalar(QStringLiteral("SELECT %1 FROM %2").arg(key, table)); };
        // A valid edit comes first, giving a known 7 for the refused edit to fall back to. It also
        // proves that the field accepts typing, so the later refusal is due to the text.
        typeInto(p.grid(), p.grid().findRow(idColumn, id), key, QStringLiteral("7"));
        QCOMPARE(stored().toInt(), 7);
        const int rows = p.grid().rowCount();
        msgbox::script::answer(vbOK);
        // The row is found by ID again, because a changed order number may have moved it.
        typeInto(p.grid(), p.grid().findRow(idColumn, id), key, typed);
        QCOMPARE(msgbox::script::prompts(), QStringList{QStringLiteral("The data that you tried to enter is too big for this field.")});
        QCOMPARE(msgbox::script::shown().first().buttons, vbOKOnly);
        QCOMPARE(msgbox::script::shown().first().title, QString());
        QCOMPARE(stored().toInt(), 7);
        // An unchanged row count shows that the refused text was not treated as an emptied cell,
        // which would delete a stage.
        QCOMPARE(p.grid().rowCount(), rows);
        QCOMPARE(p.grid().text(p.grid().findRow(idColumn, id), key), QStringLiteral("7"));
    }

    void aFailedSaveIsReportedAndPutBack()
    {
        GenericSetup p;
        p.host.setupEventType = QStringLiteral("Wedding");
        p.open(ObjectType::GuestCategories);
        const int row = p.rowOf(QStringLiteral("Parents' Friends"));
        // The record is removed behind the open page, so the grid still shows a row whose save can
        // no longer succeed.
        p.db->Execute(QStringLiteral("DELETE FROM GuestCategories WHERE CategoryID = 8"));
        msgbox::script::answer(vbOK);
        typeInto(p.grid(), row, QStringLiteral("KeyValue"), QStringLiteral("Neighbours"));
        QCOMPARE(msgbox::script::shown().size(), 1);
        // Only the start is compared; what follows is the text of the error itself.
        QVERIFY(msgbox::script::prompts().first().startsWith(QStringLiteral("An unexpected error has occured: ")));
        // The row number was taken before the edit, and the cell has to show its former name again
        // although the record is gone.
        QCOMPARE(p.grid().text(row, QStringLiteral("KeyValue")), QStringLiteral("Parents' Friends"));
    }

    void theFinalPaymentKeepsItsOrderAndStays()
    {
        GenericSetup p;
        p.open(ObjectType::Payments);
        const int row = p.rowOf(QStringLiteral("Balance Due"));
        // The final payment closes the schedule, so it is expected in the last row.
        QCOMPARE(row, p.grid().rowCount() - 1);
        // Both its order and its default cell are locked; editing the order could move it away
        // from the end.
        QVERIFY(p.grid().isCellReadOnly(row, p.grid().colIndex(QStringLiteral("SortOrder"))));
        QVERIFY(p.grid().isCellReadOnly(row, p.grid().colIndex(QStringLiteral("Default"))));
        p.select(QStringLiteral("Balance Due"));
        msgbox::script::answer(vbOK);
        p.page.Delete();
        QCOMPARE(msgbox::script::prompts(),
                 QStringList{QStringLiteral("This payment type cannot be deleted.  It is used as the final payment.")});
        // The refusal has only an OK button, so there is no answer by which the user could go
        // ahead.
        QCOMPARE(msgbox::script::shown().first().buttons, vbOKOnly + vbQuestion);
        // All five default payments are still stored.
        QCOMPARE(p.count(QStringLiteral("DefPaymentSchedule")), 5);
    }

    // Each row gives the text to add, the prompt's window title and label joined by a bar, and a
    // query that counts the new entry. Stationery per sub-event is not among them, because it
    // picks an existing type from a list and has its own test.
    void addWritesTheEntryOfEachKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("check");
        QTest::newRow("sub-event") << ObjectType::SubEvents << "After Party" << "Add a Sub-Event|Sub-Event:"
                                   << "SELECT COUNT(*) FROM SubEvents WHERE EventTypeID = 1 AND SubEventName = 'After Party'";
        QTest::newRow("role") << ObjectType::EventRoles << "Flower Child" << "Add an Event Role|Role Name:"
                              << "SELECT COUNT(*) FROM EventRoles WHERE EventTypeID = 1 AND Role = 'Flower Child'";
        QTest::newRow("guest category") << ObjectType::GuestCategories << "Neighbours" << "Add a Guest Category|Guest Category Name:"
                                        << "SELECT COUNT(*) FROM GuestCategories WHERE EventTypeID = 1 AND Category = 'Neighbours'";
        // The join makes this count the template along with the type: adding a stationery type
        // must also create a single template of style Custom, or the result would not be 1.
        QTest::newRow("stationery type") << ObjectType::StationeryTypes << "Favour Tag" << "Add a Stationery Type|Stationery Name:"
                                         << "SELECT COUNT(*) FROM StationeryTypes INNER JOIN StationeryTemplates USING (StationeryTypeID) "
                                            "WHERE EventTypeID = 1 AND Description = 'Favour Tag' AND Style = 'Custom'";
        // The apostrophe checks that names containing a quote are stored intact. It is doubled in
        // the query only, where SQL needs that.
        QTest::newRow("stage") << ObjectType::TimelineStages << "Bride's Toast" << "Add Event to Timeline for Bridal Shower|Event Name:"
                               << "SELECT COUNT(*) FROM DefSubEventStages WHERE SubEventID = 2 AND StageOfEvent = 'Bride''s Toast'";
        QTest::newRow("payment") << ObjectType::Payments << "Gratuity" << "Add a Payment|Payment:"
                                 << "SELECT COUNT(*) FROM DefPaymentSchedule WHERE PaymentType = 'Gratuity'";
    }
    void addWritesTheEntryOfEachKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, prompt);
        QFETCH(QString, check);
        GenericSetup p;
        p.host.setupEventType = QStringLiteral("Wedding");
        p.open(kind);
        // The first row is the Bridal Shower's in the timeline list.
        QString caption;
        // An empty reply comes first. It captures the prompt's wording and, with the zero count
        // below, shows that confirming nothing adds nothing.
        answerPrompt(QString(), &caption);
        p.page.Add();
        QCOMPARE(caption, prompt);
        QCOMPARE(p.scalar(check).toInt(), 0);
        answerPrompt(text);
        p.page.Add();
        // Exactly one entry, so a double insert would fail as well.
        QCOMPARE(p.scalar(check).toInt(), 1);
        // The new entry becomes the current row, wherever the order of the list puts it.
        QCOMPARE(p.grid().text(p.grid().currentRow(), QStringLiteral("KeyValue")), text);
        QVERIFY(msgbox::script::shown().isEmpty());
    }

    void aStationeryLinkIsOfferedOnlyForTypesNotYetLinked()
    {
        GenericSetup p;
        const qint32 type = p.addEventType(QStringLiteral("Gala"));
        const qint32 dinner = p.addSubEvent(type, QStringLiteral("Dinner"));
        // Menu is the one stationery type Gala has, so once it is linked to Dinner nothing is left
        // to offer.
        p.store.addListEntry(ObjectType::StationeryTypes, type, QStringLiteral("Menu"));
        p.host.setupEventType = QStringLiteral("Gala");
        p.open(ObjectType::SubEventStationery);
        // Dinner has no link yet, so there is nothing to delete or to show in detail; both buttons
        // come on once Menu is linked.
        QVERIFY(!p.host.isEnabled(QStringLiteral("btnDelete")));
        QVERIFY(!p.host.isEnabled(QStringLiteral("btnDetail")));
        QString caption;
        answerPrompt(QStringLiteral("Menu"), &caption);
        p.page.Add();
        QCOMPARE(caption, QStringLiteral("Add a Stationery Type to Dinner|Stationery Type:"));
        QCOMPARE(p.count(QStringLiteral("SubEventsToStationeryTypes"), QStringLiteral("SubEventID = ?"), {dinner}), 1);
        QCOMPARE(p.grid().text(p.grid().currentRow(), QStringLiteral("KeyValue")), QStringLiteral("Menu"));
        QVERIFY(p.host.isEnabled(QStringLiteral("btnDetail")));
        QVERIFY(p.host.isEnabled(QStringLiteral("btnDelete")));
        // Starts as true so that the check below also fails if the prompt never appears.
        bool okEnabled = true;
        whenShown<frmAdd>([&](frmAdd &prompt) {
            // The prompt counts as usable if OK is enabled or if the list has any choice; both
            // have to be ruled out. The second button then closes it, letting Add return.
            okEnabled = prompt.cmdButton[0]->isEnabled() || prompt.cboValue->count() > 0;
            prompt.cmdButton[1]->click();
        });
        p.page.Add();
        QVERIFY(!okEnabled);
        // The link nothing uses goes without a question.
        p.page.Delete();
        QVERIFY(msgbox::script::shown().isEmpty());
        QCOMPARE(p.count(QStringLiteral("SubEventsToStationeryTypes"), QStringLiteral("SubEventID = ?"), {dinner}), 0);
        // Removing the only link brings back the starting state, with delete disabled.
        QVERIFY(!p.host.isEnabled(QStringLiteral("btnDelete")));
    }

    void deleteAsksWhenInUse_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("answer");
        // Seven kinds with two answers each give fourteen runs. The row name shows the kind in
        // hexadecimal.
        for (int kind : {ObjectType::SubEvents, ObjectType::EventRoles, ObjectType::GuestCategories, ObjectType::StationeryTypes,
                         ObjectType::SubEventStationery, ObjectType::TimelineStages, ObjectType::Payments}) {
            QTest::addRow("%x yes", kind) << kind << int(vbYes);
            QTest::addRow("%x no", kind) << kind << int(vbNo);
        }
    }
    // Each case prepares a use of one entry, the exact question that use should raise, and a query
    // that counts the entry. The common part then deletes it and expects a count of 0 after yes
    // and 1 after no.
    void deleteAsksWhenInUse()
    {
        QFETCH(int, kind);
        QFETCH(int, answer);
        GenericSetup p;
        p.host.setupEventType = QStringLiteral("Wedding");
        // Both events are weddings, type 1, matching the type the page opens on. Smith also gets a
        // party for sub-event 5, the Reception.
        const qint32 smith = p.addEvent(1, QStringLiteral("Smith"));
        const qint32 jones = p.addEvent(1, QStringLiteral("Jones"));
        const qint32 reception = p.addParty(smith, 5);
        QString entry, question;
        QString gone; // what the delete removes
        switch (kind) {
        case ObjectType::SubEvents:
            // The party stored above is already the use that makes the page ask, so this case adds
            // no rows of its own.
            entry = QStringLiteral("Reception");
            gone = QStringLiteral("SELECT COUNT(*) FROM SubEvents WHERE SubEventID = 5");
            question = QStringLiteral("The sub-event type Reception has been assigned to several events.  If you delete the sub-event "
                                      "type Reception, the sub-events will be deleted from the respective events.  You will lose all "
                                      "information about the sub-events.  Do you want to continue?");
            break;
        case ObjectType::EventRoles:
            entry = QStringLiteral("Groom");
            // The last argument is the role and the one before it the guest category, so this
            // guest is a groom without a category.
            p.addGuest(smith, 0, 2);
            gone = QStringLiteral("SELECT COUNT(*) FROM EventRoles WHERE RoleID = 2");
            question = QStringLiteral("The role Groom has been assigned to participants in several events.  If you delete the role "
                                      "Groom, the participants that have been assigned the role of Groom will have their roles "
                                      "removed.  Do you want to continue?");
            break;
        case ObjectType::GuestCategories:
            entry = QStringLiteral("Bride's Family");
            // Two guests of Smith and one of Jones share the category. The question names events,
            // not guests, so its list must have two entries rather than three.
            p.addGuest(smith, 1, 0);
            p.addGuest(smith, 1, 0);
            p.addGuest(jones, 1, 0);
            gone = QStringLiteral("SELECT COUNT(*) FROM GuestCategories WHERE CategoryID = 1");
            question = QStringLiteral("The guest category Bride's Family has been assigned to guests in the following events: ") + GenericCrLf;
            // The lines come from the store, so the test does not fix their wording or order; the
            // size check below makes sure that the list is not empty or doubled.
            question += p.store.eventsUsingGuestCategory(1).join(GenericCrLf) + GenericCrLf;
            question += QStringLiteral("If you delete the guest category Bride's Family the guests that have been assigned this "
                                       "category will no longer be assigned to a category.  Do you want to continue?");
            QCOMPARE(p.store.eventsUsingGuestCategory(1).size(), 2);
            break;
        case ObjectType::StationeryTypes:
            entry = QStringLiteral("Favour Tag");
            // A freshly added type already has a template, and that alone is enough for the
            // question.
            p.store.addListEntry(ObjectType::StationeryTypes, 1, entry);
            gone = QStringLiteral("SELECT COUNT(*) FROM StationeryTypes WHERE Description = 'Favour Tag'");
            question = QStringLiteral("The stationery type Favour Tag has stationery templates.  If you delete the stationery type "
                                      "Favour Tag, you will lose the stationery template.  Do you want to continue?");
            break;
        case ObjectType::SubEventStationery:
            entry = QStringLiteral("Invitation");
            // The existing links are replaced by two known ones, so that type 2 can go while the
            // sub-event keeps type 3.
            p.db->Execute(QStringLiteral("DELETE FROM SubEventsToStationeryTypes WHERE SubEventID = 5"));
            p.db->Execute(QStringLiteral("INSERT INTO SubEventsToStationeryTypes (SubEventID, StationeryTypeID) VALUES (5, 2), (5, 3)"));
            // Two setups for the same party must still give one line for Smith in the question.
            p.db->Execute(QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID) VALUES (?, 2), (?, 2)"),
                          {reception, reception});
            gone = QStringLiteral("SELECT COUNT(*) FROM SubEventsToStationeryTypes WHERE SubEventID = 5 AND StationeryTypeID = 2");
            question = QStringLiteral("The stationery type Invitation is in use in the following areas. ") + GenericCrLf +
                       QStringLiteral("Event: Smith") + GenericCrLf +
                       QStringLiteral("If you delete the stationery type Invitation, you will lose the stationery defined in the "
                                      "events listed above.  Do you want to continue?");
            break;
        case ObjectType::TimelineStages: {
            entry = QStringLiteral("Guests Arrive");
            const qint32 second = p.addParty(smith, 1);
            // Two stages of the same party use the entry. Here the event is listed once for each
            // use, so Smith appears twice, unlike in the stationery question.
            p.db->Execute(QStringLiteral("INSERT INTO StageOfEvents (PartyID, DefStageOfEventID) VALUES (?, 1), (?, 1)"), {second, second});
            gone = QStringLiteral("SELECT COUNT(*) FROM DefSubEventStages WHERE DefStageOfEventID = 1");
            question = QStringLiteral("The event Guests Arrive is in use in the following events. ") + GenericCrLf + QStringLiteral("Smith") +
                       GenericCrLf + QStringLiteral("Smith") + GenericCrLf +
                       QStringLiteral("If you delete the event Guests Arrive, the event will be deleted from the events listed above.  "
                                      "Do you want to continue?");
            break;
        }
        case ObjectType::Payments:
            entry = QStringLiteral("Deposit");
            // The payment belongs to a budget line of Smith's event, whose ID the inner call
            // returns. Payment type 1 is Deposit.
            p.insert(QStringLiteral("INSERT INTO PaymentSchedule (VendorAssignmentID, PaymentTypeID) VALUES (?, 1)"),
                     {p.addBudgetLine(smith, 2)});
            gone = QStringLiteral("SELECT COUNT(*) FROM DefPaymentSchedule WHERE PaymentTypeID = 1");
            question = QStringLiteral("The payment type Deposit is in use in the following events:. ") + GenericCrLf + QStringLiteral("Smith") +
                       GenericCrLf + QStringLiteral("If you delete the payment type Deposit, it also be removed from the list above.  "
                                             "Do you want to continue?");
            break;
        }
        // The page opens only after the rows above are stored, since some of them are entries its
        // list has to show.
        p.open(kind);
        if (kind == ObjectType::SubEventStationery) {
            // Invitation can stand under several sub-events, so the name is not enough. The inner
            // search finds the first row of sub-event 5, and the outer one looks from there for
            // stationery type 2.
            const int row = p.grid().findRow(p.grid().colIndex(QStringLiteral("StationeryTypeID")), 2,
                                             p.grid().findRow(p.grid().colIndex(QStringLiteral("ID")), 5));
            QVERIFY(row >= 0);
            p.grid().setCurrentCell(row, p.grid().colIndex(QStringLiteral("KeyValue")));
        } else if (kind == ObjectType::TimelineStages) {
            const int row = p.grid().findRow(p.grid().colIndex(QStringLiteral("ID")), 1);
            QVERIFY(row >= 0);
            p.grid().setCurrentCell(row, p.grid().colIndex(QStringLiteral("KeyValue")));
            // Confirms that the page takes its current entry from the selected cell before Delete
            // relies on it.
            QCOMPARE(p.page.CurrentID(), 1);
        } else {
            p.select(entry);
        }
        const int rows = p.grid().rowCount();
        msgbox::script::answer(answer);
        p.page.Delete();
        QCOMPARE(msgbox::script::prompts(), QStringList{question});
        // Unlike a refusal, this message lets the user choose, so the reply decides what happens
        // to the data.
        QCOMPARE(msgbox::script::shown().first().buttons, vbYesNo + vbQuestion);
        QCOMPARE(msgbox::script::shown().first().title, QStringLiteral("Celebrix 5"));
        QCOMPARE(p.scalar(gone).toInt(), answer == vbYes ? 0 : 1);
        // The two lists arranged by sub-event are left out of the row count; for them the query
        // above shows the removal.
        if (answer == vbYes && kind != ObjectType::SubEventStationery && kind != ObjectType::TimelineStages)
            QCOMPARE(p.grid().rowCount(), rows - 1);
        // After a no the list must be as long as before.
        if (answer == vbNo)
            QCOMPARE(p.grid().rowCount(), rows);
        // What used the entry is left without it, never with a dangling key.
        if (answer == vbYes && kind == ObjectType::EventRoles)
            QCOMPARE(p.count(QStringLiteral("GuestNames"), QStringLiteral("RoleID = 2")), 0);
        if (answer == vbYes && kind == ObjectType::GuestCategories)
            QCOMPARE(p.count(QStringLiteral("GroupIDs"), QStringLiteral("CategoryID = 1")), 0);
        if (answer == vbYes && kind == ObjectType::TimelineStages)
            QCOMPARE(p.count(QStringLiteral("StageOfEvents"), QStringLiteral("DefStageOfEventID = 1")), 2);
    }

    void entriesNothingUsesGoWithoutAQuestion()
    {
        GenericSetup p;
        p.host.setupEventType = QStringLiteral("Anniversary");
        p.open(ObjectType::SubEvents);
        p.select(QStringLiteral("Vow Renewal"));
        p.page.Delete();
        // Anniversary has just these two sub-events. The page lets the last one go as well,
        // whereas the event types page does not offer the deletion of a last sub-event.
        p.select(QStringLiteral("Main Event"));
        p.page.Delete();
        QVERIFY(msgbox::script::shown().isEmpty());
        QCOMPARE(p.grid().rowCount(), 0);
        QCOMPARE(p.count(QStringLiteral("SubEvents"), QStringLiteral("EventTypeID = 2")), 0);
        // An emptied list has nothing to delete. The first entry added afterwards enables the
        // button again and becomes row 0.
        QVERIFY(!p.host.isEnabled(QStringLiteral("btnDelete")));
        answerPrompt(QStringLiteral("Dinner"));
        p.page.Add();
        QVERIFY(p.host.isEnabled(QStringLiteral("btnDelete")));
        QCOMPARE(p.grid().currentRow(), 0);
    }

    void clearingAStageDeletesIt()
    {
        GenericSetup p;
        p.host.setupEventType = QStringLiteral("Wedding");
        p.open(ObjectType::TimelineStages);
        const int row = p.grid().findRow(p.grid().colIndex(QStringLiteral("ID")), 1);
        const int stages = p.count(QStringLiteral("DefSubEventStages"));
        // Blanks alone count as an empty name, and emptying a stage's name deletes the stage
        // rather than saving spaces. No event uses the stage here, so no question is expected.
        typeInto(p.grid(), row, QStringLiteral("KeyValue"), QStringLiteral("   "));
        QVERIFY(msgbox::script::shown().isEmpty());
        // Exactly one stage goes. The next two checks show that it is stage 1 and that its row has
        // left the grid.
        QCOMPARE(p.count(QStringLiteral("DefSubEventStages")), stages - 1);
        QCOMPARE(p.count(QStringLiteral("DefSubEventStages"), QStringLiteral("DefStageOfEventID = 1")), 0);
        QCOMPARE(p.grid().findRow(p.grid().colIndex(QStringLiteral("ID")), 1), -1);
        // A sub-event name is never edited.
        p.grid().startEdit(0, p.grid().colIndex(QStringLiteral("SubEventName")));
        QVERIFY(!p.grid().isEditing());
    }

    // Whichever caption is clicked, the timeline is ordered by sub-event and
    // sequence, all one way.
    void theTimelineSortsBySubEventAndSequence()
    {
        GenericSetup p;
        p.host.setupEventType = QStringLiteral("Anniversary");
        p.open(ObjectType::TimelineStages);
        // Turns each row into a text such as "Main Event/1", so that a whole ordering can be
        // compared at once.
        const auto order = [&p] {
            QStringList rows;
            for (int row = 0; row < p.grid().rowCount(); ++row)
                rows << p.grid().text(row, QStringLiteral("SubEventName")) + QLatin1Char('/') + p.grid().text(row, QStringLiteral("StageOrder"));
            return rows;
        };
        const QStringList ascending = order();
        QCOMPARE(ascending.first(), QStringLiteral("Main Event/1"));
        // The first click sorts upwards, which is the order the page opened with. The caption
        // clicked is the event name, yet the names do not decide the order.
        clickCaption(p.grid(), QStringLiteral("KeyValue"));
        QCOMPARE(order(), ascending);
        clickCaption(p.grid(), QStringLiteral("KeyValue"));
        QStringList descending = ascending;
        // The second click must give the exact reverse. If only the sub-events turned round, the
        // sequence would still rise within each of them and the comparison would fail.
        std::reverse(descending.begin(), descending.end());
        QCOMPARE(order(), descending);
    }

    // Both stationery lists open the designer on the row's type, with the
    // type's templates: to design them (mode 2) or to choose one (mode 1).
    void detailsOpenTheDesignerOnTheType_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("header");
        QTest::newRow("stationery types") << ObjectType::StationeryTypes << 2 << "Template Designs for Invitation";
        QTest::newRow("a sub-event's stationery") << ObjectType::SubEventStationery << 1 << "Default Invitation";
    }
    void detailsOpenTheDesignerOnTheType()
    {
        QFETCH(int, kind);
        GenericSetup p;
        p.host.setupEventType = QStringLiteral("Wedding");
        p.open(kind);
        p.select(QStringLiteral("Invitation"));
        // These starting values match none of the expected ones, so a designer that never opens
        // fails the checks.
        int mode = -1;
        QString title, header;
        bool templates = false;
        // Registered before ShowDetails, which returns only after the designer has closed.
        // Everything needed is copied out here, because the templates' visibility can be read only
        // while the window is up; reject() then closes it.
        whenShown<frmStationeryDesign>([&](frmStationeryDesign &designer) {
            mode = designer.EditMode();
            title = designer.windowTitle();
            header = designer.lblHeader->text();
            templates = designer.vsfTemplates->isVisible() && designer.vsfTemplates->rowCount() > 0;
            designer.reject();
        });
        p.page.ShowDetails();
        // QTEST compares the variable with the data column of the given name, so mode and header
        // need no QFETCH.
        QTEST(mode, "mode");
        QCOMPARE(title, QStringLiteral("Stationery Designer"));
        QTEST(header, "header");
        QVERIFY(templates);
        QCOMPARE(p.page.CurrentID(), 2);
    }
};

// The class lives in a source file, so its moc code is included after it, on the next line.
CELEBRIX_TEST_CLASS(GenericEditPageTest)
#include "tst_GenericEditPage.moc"
