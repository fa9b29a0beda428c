/*
 * Shows the event types page in a window against a fake host and a prepared database, and checks
 * what its Add and Delete commands ask and change. A test builds its own Setup, stores rows and
 * the remembered event type, and only then calls open(), because the page picks its starting row
 * while it loads. Replies to the page's dialog go into answers and replies to message boxes into
 * msgbox::script before the command runs. Results are then read from the two grids, the database,
 * the host's recorded clicks and the notice counters.
 */
#include "FakeHost.h"
#include "shell/NodeKeys.h"
#include "setup/ObjectType.h"
#include "SetupFixture.h"
#include "TestRegistry.h"
#include "setup/frmEventTypes.h"
#include "msgbox.h"

#include "controls/Grid.h"

#include <QTest>

namespace {

struct Setup : SetupFixture
{
    // The base fixture with its database is constructed first, then host, then page, which needs
    // host for its constructor. Destruction runs the other way, so page goes before the things it
    // was built on.
    FakeHost host;
    frmEventTypes page{host};
    int professionalNotices = 0;
    int deletionNotices = 0;

    Setup()
    {
        // The delete tests expect this same key in host.clicked when the page has itself reopened.
        host.tree.addNode({}, NodeKeys::EventTypes, QStringLiteral("Event Types/Sub-Events"));
        // Both lambdas write to counters in this object. The sender is a member too, so the
        // connections end with the fixture and can't outlive the counters.
        QObject::connect(&host.changes, &ChangeNotifier::professionalsChanged, [this](ado::Connection &) { ++professionalNotices; });
        QObject::connect(&host.changes, &ChangeNotifier::eventsDeleted,
                         [this](ado::Connection &, const QList<ChangedEvent> &) { ++deletionNotices; });
    }

    void open()
    {
        page.resize(900, 600);
        page.Display({});
        // A failing QVERIFY returns from open() only; the calling test carries on with its own
        // checks.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
    }
    QStringList names(controls::Grid *grid)
    {
        // The name sits in the last column of either grid, so one helper serves both. Texts keep
        // the row order, which lets the tests check sorting as well as content.
        QStringList texts;
        for (int row = 0; row < grid->rowCount(); ++row)
            texts << grid->text(row, grid->columnCount() - 1);
        return texts;
    }
    QString current(controls::Grid *grid) { return grid->text(grid->currentRow(), grid->columnCount() - 1); }
    void chooseType(const QString &name)
    {
        // The name has to be in the list, since the row found is used without a check.
        page.vsfEventTypes->setCurrentCell(page.vsfEventTypes->findRow(1, name), 1);
    }
};

// The name Gala is part of the text, so a test comparing with this must delete a type of exactly
// that name.
const QString EventTypeQuestion = QStringLiteral(
    "If you delete the event type Gala you will lose all configurations you have done for this event type as well as all "
    "events that are of this event type.  Are you sure that you want to continue?");

} // namespace

class EventTypesPageTest : public QObject
{
    Q_OBJECT

private slots:
    // The remembered name works both ways: the page starts on the one the host holds, and a new
    // choice is written back to the host while the sub-events grid reloads.
    void opensOnTheSetupEventTypeAndFollowsTheChoice()
    {
        Setup p;
        p.host.setupEventType = QStringLiteral("Corporate Event");
        p.open();
        QCOMPARE(p.current(p.page.vsfEventTypes), QStringLiteral("Corporate Event"));
        QCOMPARE(p.names(p.page.vsfSubEvents),
                 (QStringList{QStringLiteral("Awards Dinner"), QStringLiteral("Cocktail Reception"), QStringLiteral("Main Event")}));
        p.chooseType(QStringLiteral("Anniversary"));
        QCOMPARE(p.host.setupEventType, QStringLiteral("Anniversary"));
        // Anniversary has ID 2 in the fixture's data.
        QCOMPARE(p.page.CurrentEventTypeID(), 2);
        QCOMPARE(p.names(p.page.vsfSubEvents), (QStringList{QStringLiteral("Main Event"), QStringLiteral("Vow Renewal")}));
        QVERIFY(p.host.isEnabled(QStringLiteral("btnDelete")));
    }

    // A remembered name that matches no event type falls back to the first row, so the page still
    // opens with a selection.
    void aNameThatIsGoneChoosesTheFirst()
    {
        Setup p;
        p.host.setupEventType = QStringLiteral("Gone");
        p.open();
        QCOMPARE(p.current(p.page.vsfEventTypes), QStringLiteral("Anniversary"));
    }

    void withoutEventTypesOnlyTheParentLevelIsOffered()
    {
        Setup p;
        // The table has to be emptied before open(), so that the page loads with no type to
        // select.
        p.db->Execute(QStringLiteral("DELETE FROM EventTypes"));
        p.open();
        QVERIFY(!p.host.isEnabled(QStringLiteral("btnDelete")));
        QCOMPARE(p.page.vsfSubEvents->rowCount(), 0);
        p.page.Add();
        QCOMPARE(p.asked.size(), 1);
        // With no current type there is no parent to offer, so the request is for the event type
        // level alone.
        QCOMPARE(p.asked.first().ParentName, QString());
        QCOMPARE(p.asked.first().ObjectType, ObjectType::EventTypes);
    }

    void aNewEventTypeComesWithItsMainEvent()
    {
        Setup p;
        p.open();
        // An answer holds acceptance, the chosen level and the name. Level 0 adds an event type
        // and level 1 a sub-event of the current type.
        p.answers = {{true, 0, QStringLiteral("Gala")}};
        p.page.Add();
        QCOMPARE(p.asked.first().DefaultOption, 0);
        QCOMPARE(p.current(p.page.vsfEventTypes), QStringLiteral("Gala"));
        // Anniversary, Birthday and Corporate Event sort before Gala, which gives index 3; the new
        // type is placed in order, not appended.
        QCOMPARE(p.names(p.page.vsfEventTypes).indexOf(QStringLiteral("Gala")), 3);
        QCOMPARE(p.names(p.page.vsfSubEvents), QStringList{QStringLiteral("Main Event")});
        QCOMPARE(p.host.setupEventType, QStringLiteral("Gala"));
        // From the sub-events pane the sub-event level is preselected.
        p.page.vsfSubEvents->setFocus();
        // Focus changes arrive through the event loop, so this polls until the page has noticed.
        // Calling Add at once could still offer level 0.
        QTRY_VERIFY(!p.page.EventTypesActive());
        p.answers = {{true, 1, QStringLiteral("Dinner")}};
        p.page.Add();
        QCOMPARE(p.asked.last().DefaultOption, 1);
        QCOMPARE(p.asked.last().ParentName, QStringLiteral("Gala"));
        QCOMPARE(p.names(p.page.vsfSubEvents), (QStringList{QStringLiteral("Dinner"), QStringLiteral("Main Event")}));
        QCOMPARE(p.current(p.page.vsfSubEvents), QStringLiteral("Dinner"));
    }

    void theLastSubEventCannotBeDeleted()
    {
        Setup p;
        // The store gives a new type its Main Event, so Dinner makes two sub-events for Gala,
        // while Birthday has just one.
        p.addSubEvent(p.store.addEventType(QStringLiteral("Gala")), QStringLiteral("Dinner"));
        p.host.setupEventType = QStringLiteral("Birthday");
        p.open();
        // Declining leaves the data alone; only the request's options matter here.
        p.answers = {{false}};
        p.page.Delete();
        QVERIFY(p.asked.first().DisableChild);
        QCOMPARE(p.asked.first().DefaultOption, 0);
        QCOMPARE(p.asked.first().ChildName, QStringLiteral("Main Event"));
        p.chooseType(QStringLiteral("Gala"));
        p.page.Delete();
        QVERIFY(!p.asked.last().DisableChild);
    }

    void aSubEventInUseIsDeletedAfterTheQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(vbYes);
        QTest::newRow("no") << int(vbNo);
    }
    void aSubEventInUseIsDeletedAfterTheQuestion()
    {
        QFETCH(int, answer);
        Setup p;
        const qint32 type = p.store.addEventType(QStringLiteral("Gala"));
        const qint32 dinner = p.addSubEvent(type, QStringLiteral("Dinner"));
        // A party that refers to Dinner is what makes the sub-event count as in use.
        const qint32 party = p.addParty(p.addEvent(type, QStringLiteral("Gala Night")), dinner);
        p.host.setupEventType = QStringLiteral("Gala");
        p.open();
        // Two replies are needed: this one picks the sub-event level in the dialog, and the
        // scripted one answers the warning that follows. Dinner is already current because it
        // sorts before Main Event.
        p.answers = {{true, 1}};
        msgbox::script::answer(answer);
        p.page.Delete();
        QCOMPARE(msgbox::script::prompts(),
                 QStringList{QStringLiteral("If you delete the sub-event Dinner you will lose all configurations you have done for this "
                                            "sub-event.  The sub-event will also be removed from all events that have this sub-event.  "
                                            "Are you sure that you want to continue?")});
        // Yes removes the party along with its sub-event; no keeps both.
        QCOMPARE(p.count(QStringLiteral("Parties"), QStringLiteral("PartyID = ?"), {party}), answer == vbYes ? 0 : 1);
        QCOMPARE(p.names(p.page.vsfSubEvents).contains(QStringLiteral("Dinner")), answer == vbNo);
        // Deleting a sub-event updates the grid in place and never reopens the page through the
        // tree, unlike deleting an event type.
        QVERIFY(p.host.clicked.isEmpty());
    }

    void anUnusedSubEventGoesWithoutAQuestion()
    {
        Setup p;
        p.addSubEvent(p.store.addEventType(QStringLiteral("Gala")), QStringLiteral("Dinner"));
        p.host.setupEventType = QStringLiteral("Gala");
        p.open();
        // Row 0 is Dinner, ahead of Main Event in name order.
        p.page.vsfSubEvents->setCurrentCell(0, 3);
        p.answers = {{true, 1}};
        p.page.Delete();
        QCOMPARE(msgbox::script::prompts(), QStringList());
        QCOMPARE(p.names(p.page.vsfSubEvents), QStringList{QStringLiteral("Main Event")});
    }

    void anUnusedEventTypeGoesWithoutAQuestionAndThePageReopens()
    {
        Setup p;
        p.store.addEventType(QStringLiteral("Gala"));
        p.host.setupEventType = QStringLiteral("Gala");
        p.open();
        p.answers = {{true, 0}};
        p.page.Delete();
        QCOMPARE(msgbox::script::prompts(), QStringList());
        QCOMPARE(p.count(QStringLiteral("EventTypes"), QStringLiteral("EventType = 'Gala'")), 0);
        QCOMPARE(p.host.clicked, QStringList{NodeKeys::EventTypes});
        // Professionals are announced as changed once, although no event used the type.
        QCOMPARE(p.professionalNotices, 1);
    }

    void anEventTypeInUseAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(vbYes);
        QTest::newRow("no") << int(vbNo);
    }
    void anEventTypeInUseAsksFirst()
    {
        QFETCH(int, answer);
        Setup p;
        const qint32 type = p.store.addEventType(QStringLiteral("Gala"));
        const qint32 gala = p.addEvent(type, QStringLiteral("Gala Night"));
        const qint32 only = p.addCategoryName(QStringLiteral("Ice Sculpture"));
        // The category is a default of Gala alone, so it should go with the type. The budget line
        // below belongs to an event of type 1 and must survive.
        p.addDefaultCategory(type, only);
        const qint32 other = p.addEvent(1, QStringLiteral("Smith"));
        p.addBudgetLine(other, 2);
        p.host.setupEventType = QStringLiteral("Gala");
        p.open();
        p.answers = {{true, 0}};
        msgbox::script::answer(answer);
        p.page.Delete();
        QCOMPARE(msgbox::script::prompts(), QStringList{EventTypeQuestion});
        const bool yes = answer == vbYes;
        QCOMPARE(p.count(QStringLiteral("EventTypes"), QStringLiteral("EventTypeID = ?"), {type}), yes ? 0 : 1);
        QCOMPARE(p.count(QStringLiteral("Events"), QStringLiteral("EventID = ?"), {gala}), yes ? 0 : 1);
        QCOMPARE(p.count(QStringLiteral("ExpenseCategories"), QStringLiteral("CategoryID = ?"), {only}), yes ? 0 : 1);
        // Listeners hear of deleted events only when the user agreed.
        QCOMPARE(p.deletionNotices, yes ? 1 : 0);
        // Another event's budget is left whole.
        QCOMPARE(p.count(QStringLiteral("SPCategories"), QStringLiteral("EventID = ?"), {other}), 1);
        // The page is reopened after either answer, even when nothing was deleted.
        QCOMPARE(p.host.clicked, QStringList{NodeKeys::EventTypes});
    }
};

// The Q_OBJECT class is defined in a source file, so its moc code has to be included after the
// class, as on the next line.
CELEBRIX_TEST_CLASS(EventTypesPageTest)
#include "tst_EventTypesPage.moc"
