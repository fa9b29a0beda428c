/*
 * Checks how the navigation tree is filled from database rows and what a click on its nodes sets
 * off. Most tests insert events or vendors, call one of the MainTreeBranches builders on a bare
 * KeyedTree and compare the child keys, texts and pictures below a fixed node. Row ids go into the
 * node keys, so the ids returned by the inserts are what the expected keys are made from. The last
 * test puts a whole frmMainTree between a fake host and a recording work area and follows two
 * clicks through both.
 */
#include "controls/ControlError.h"
#include "FakeHost.h"
#include "Fixtures.h"
#include "controls/KeyedTree.h"
#include "shell/MainTreeBranches.h"
#include "shell/NodeKeys.h"
#include "shell/PageArea.h"
#include "shell/frmMainTree.h"
#include "RowBuilders.h"
#include "TestRegistry.h"

#include <QTest>

using controls::KeyedTree;

namespace {

// A work area that records what the tree asks of it.
struct RecordingArea : PageArea
{
    // One list for all three calls, so their order can be checked as well, for example that the
    // old page is unloaded before the next is shown.
    QStringList calls;
    void UnloadActivePage() override { calls << QStringLiteral("unload"); }
    void ShowPage(const QString &formName, const QVariantList &arguments) override
    {
        QStringList shown;
        for (const QVariant &argument : arguments)
            shown << argument.toString();
        // A call for frmEventsSummary with the single argument 0 becomes "frmEventsSummary(0)";
        // several arguments are joined by commas.
        calls << QStringLiteral("%1(%2)").arg(formName, shown.join(u','));
    }
    void ClickSlider(const QString &toolName) override { calls << QStringLiteral("slider ") + toolName; }
};

} // namespace

// The tree's branches built from a small database of events and professionals.
class MainTreeTest : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        // Must stay declared before db, which is opened from it. Members are destroyed in reverse,
        // so the connection pointer is released before the database object goes.
        testsupport::TempDatabase database;
        ado::ConnectionPtr db = database.open();
        KeyedTree tree;
        Fixture()
        {
            // The builders fill in below fixed nodes such as Events and Invoices, so every test
            // starts with those nodes in place.
            MainTreeBranches::AddImages(tree);
            MainTreeBranches::AddFixedNodes(tree);
        }
        // The type defaults to 1, which is why many expected keys below are EventKey(id, 1).
        // Passing an empty QVariant as status or type gives an event without one.
        qint64 event(const QString &name, const QVariant &status, const QVariant &type = 1)
        {
            return testsupport::addEvent(*db, name, status, type);
        }
        qint64 vendor(const QString &name, bool system = false)
        {
            db->Execute(QStringLiteral("INSERT INTO Vendors (CompanyName, System) VALUES (?, ?)"), {name, system});
            // Has to follow the insert directly, on the same connection, to give the id of the
            // vendor just added.
            return db->LastInsertID();
        }
        void link(qint64 category, qint64 vendor)
        {
            db->Execute(QStringLiteral("INSERT INTO CategoriesToVendors (CategoryID, VendorID) VALUES (?, ?)"),
                        {category, vendor});
        }
        // The texts of a node's children in tree order, for checks of sorting and wording where
        // the keys would say nothing.
        QStringList texts(const QString &key)
        {
            QStringList result;
            for (const QString &child : tree.childKeys(key))
                result << tree.nodeText(child);
            return result;
        }
        bool hasImage(const QString &key) { return !tree.node(key)->icon(0).isNull(); }
    };

private slots:
    void fixedNodesInOrder()
    {
        Fixture f;
        QCOMPARE(f.tree.rootKeys(), QStringList({"Home", "Events", "CalendarOfEvents", "MyChecklists", "Invoices",
                                                 "EventProfessionals", "Setup", "Utilities"}));
        QCOMPARE(f.tree.childKeys(NodeKeys::Setup),
                 QStringList({"MyCompany", "EventTypes", "Timelines", "EventRoles", "EventExpenses", "GuestCategories",
                              "Checklists", "Stationery", "Payments", "Options"}));
        QCOMPARE(f.texts(NodeKeys::Checklists), QStringList({"My Checklists", "Client Checklists"}));
        QCOMPARE(f.tree.nodeText(NodeKeys::EventProfessionals), QStringLiteral("Preferred Event Pros"));
        QVERIFY(!f.hasImage(NodeKeys::StationeryDefaults));
        // A fixed count: adding or removing a picture in AddImages means changing this number too.
        QCOMPARE(f.tree.imageCount(), 31);
    }

    void flatEventsByName()
    {
        Fixture f;
        // The events are inserted out of alphabetical order, so the order checked below can only
        // come from the builder.
        const qint64 smith = f.event(QStringLiteral("Smith Wedding"), 2, 3);
        const qint64 adams = f.event(QStringLiteral("adams Anniversary"), 4);
        // Status 7 and a missing status both keep an event out of the flat list, while a missing
        // type does not.
        f.event(QStringLiteral("Lost Party"), 7);
        f.event(QStringLiteral("No Status"), QVariant());
        const qint64 untyped = f.event(QStringLiteral("Baker Birthday"), 1, QVariant());
        // The last argument is the text of the node to find again after the rebuild. It is empty
        // here, so no key comes back.
        const QString remembered = MainTreeBranches::BuildEvents(f.tree, false, *f.db, QString());
        QVERIFY(remembered.isEmpty());
        // The order ignores case: "adams" comes before "Baker", although a plain comparison would
        // put the lower-case letter last.
        QCOMPARE(f.texts(NodeKeys::Events), QStringList({"adams Anniversary", "Baker Birthday", "Smith Wedding"}));
        // The key holds both the event and its type: an event with id 12 and type 3 gets
        // EVT12TYP3.
        const QString smithKey = NodeKeys::EventKey(smith, 3);
        QCOMPARE(smithKey, QStringLiteral("EVT%1TYP3").arg(smith));
        QCOMPARE(f.tree.childKeys(smithKey), QStringList{NodeKeys::FolderKey(smith)});
        QCOMPARE(f.tree.nodeText(NodeKeys::FolderKey(smith)), QStringLiteral("Event Folder"));
        // Declined: no folder.
        QVERIFY(f.tree.childKeys(NodeKeys::EventKey(adams, 1)).isEmpty());
        QVERIFY(f.tree.hasNode(NodeKeys::EventKeyWithoutType(untyped)));
        QVERIFY(f.tree.node(NodeKeys::Events)->isExpanded());
    }

    void groupedByStatus()
    {
        Fixture f;
        // Statuses 1 to 4 are in a new database already. 5 is added to get a folder, 7 to show
        // that having a row is not enough for one, and 6 is left without a row.
        f.db->Execute(QStringLiteral("INSERT INTO EventStatuses (EventStatusID, Status) VALUES (5, 'On Hold'), (7, 'Archived')"));
        const qint64 smith = f.event(QStringLiteral("Smith Wedding"), 2);
        const qint64 jones = f.event(QStringLiteral("Jones Party"), 2);
        const qint64 held = f.event(QStringLiteral("Held Gala"), 5);
        const qint64 archived = f.event(QStringLiteral("Old Gala"), 7);
        const qint64 stray = f.event(QStringLiteral("Stray Event"), 6);
        MainTreeBranches::BuildEvents(f.tree, true, *f.db, QString());
        // Folders follow the status numbers: 5 is present, 7 is left out in spite of its row.
        QCOMPARE(f.tree.childKeys(NodeKeys::Events), QStringList({"STA1", "STA2", "STA3", "STA4", "STA5"}));
        QCOMPARE(f.tree.nodeText(QStringLiteral("STA2")), QStringLiteral("Active"));
        QCOMPARE(f.tree.childKeys(QStringLiteral("STA2")).size(), 2);
        QVERIFY(f.tree.hasNode(NodeKeys::EventKey(smith, 1)) && f.tree.hasNode(NodeKeys::EventKey(jones, 1)));
        // Empty folders stay; statuses 5 and 6 have no picture and no event folders.
        QVERIFY(f.tree.childKeys(QStringLiteral("STA3")).isEmpty());
        QVERIFY(!f.hasImage(QStringLiteral("STA5")));
        QVERIFY(!f.hasImage(NodeKeys::EventKey(held, 1)));
        QVERIFY(f.tree.childKeys(NodeKeys::EventKey(held, 1)).isEmpty());
        QVERIFY(f.hasImage(QStringLiteral("STA2")));
        // Status 7 has no folder; status 6 has no row: neither shows its events.
        QVERIFY(!f.tree.hasNode(NodeKeys::EventKey(archived, 1)));
        QVERIFY(!f.tree.hasNode(NodeKeys::EventKey(stray, 1)));
        // Rebuilt folders start collapsed.
        f.tree.expandNode(QStringLiteral("STA2"));
        // STA2 was expanded by hand just before, so finding it collapsed proves that the rebuild
        // made a new folder. The Events node above is expanded again.
        MainTreeBranches::BuildEvents(f.tree, true, *f.db, QString());
        QVERIFY(!f.tree.node(QStringLiteral("STA2"))->isExpanded());
        QVERIFY(f.tree.node(NodeKeys::Events)->isExpanded());
    }

    // Several nodes may carry the text looked for, and the one added last wins. Which one that is
    // depends on the grouping, so the same text can give different keys.
    void theLastMatchingNodeIsRemembered()
    {
        Fixture f;
        f.event(QStringLiteral("Complete"), 1); // named like status 3, in status 1
        // The names tell the order of the status folders, not of the inserts: the event in status
        // 2 is stored first but comes second in the grouped tree.
        const qint64 second = f.event(QStringLiteral("Twins"), 2);
        const qint64 first = f.event(QStringLiteral("Twins"), 1);
        // Matches the event below STA1 and, later in the tree, the folder of status 3. The folder
        // comes last, so its key is returned.
        QCOMPARE(MainTreeBranches::BuildEvents(f.tree, true, *f.db, QStringLiteral("Complete")), QStringLiteral("STA3"));
        QCOMPARE(MainTreeBranches::BuildEvents(f.tree, true, *f.db, QStringLiteral("Twins")), NodeKeys::EventKey(second, 1));
        // Without folders the two Twins follow each other by id, so the event stored last is now
        // the last match.
        QCOMPARE(MainTreeBranches::BuildEvents(f.tree, false, *f.db, QStringLiteral("Twins")), NodeKeys::EventKey(first, 1));
        // The comparison is case-sensitive: "twins" finds nothing and gives an empty key.
        QVERIFY(MainTreeBranches::BuildEvents(f.tree, false, *f.db, QStringLiteral("twins")).isEmpty());
    }

    // The builder has to run its first query before it clears the old nodes. When that query
    // throws, the tree still shows what it had.
    void aFailingFirstQueryLeavesTheBranch()
    {
        Fixture f;
        f.event(QStringLiteral("Smith Wedding"), 2);
        MainTreeBranches::BuildEvents(f.tree, true, *f.db, QString());
        const QStringList before = f.tree.childKeys(NodeKeys::Events);
        f.db->Execute(QStringLiteral("DROP TABLE EventStatuses"));
        QVERIFY_THROWS_EXCEPTION(ado::Error, MainTreeBranches::BuildEvents(f.tree, true, *f.db, QString()));
        QCOMPARE(f.tree.childKeys(NodeKeys::Events), before);
    }

    void invoicesOfActiveAndCompleteEventsByName()
    {
        Fixture f;
        const qint64 zed = f.event(QStringLiteral("Zed Gala"), 3);
        f.event(QStringLiteral("Prospect"), 1);
        f.event(QStringLiteral("Declined"), 4);
        const qint64 twinA = f.event(QStringLiteral("Ava Wedding"), 2);
        const qint64 twinB = f.event(QStringLiteral("Ava Wedding"), 2);
        MainTreeBranches::BuildInvoices(f.tree, *f.db);
        // Only statuses 2 and 3 get an invoice node. Equal names are ordered by id, so twinA
        // stands before twinB.
        QCOMPARE(f.tree.childKeys(NodeKeys::Invoices),
                 QStringList({NodeKeys::InvoiceKey(twinA), NodeKeys::InvoiceKey(twinB), NodeKeys::InvoiceKey(zed)}));
        QCOMPARE(f.texts(NodeKeys::Invoices), QStringList({"Ava Wedding", "Ava Wedding", "Zed Gala"}));
        // With every event declined, the rebuild has to clear the nodes of the earlier build and
        // leave an empty branch.
        f.db->Execute(QStringLiteral("UPDATE Events SET EventStatusID = 4"));
        MainTreeBranches::BuildInvoices(f.tree, *f.db);
        QVERIFY(f.tree.childKeys(NodeKeys::Invoices).isEmpty());
    }

    void professionalsFlatAndByCategory()
    {
        Fixture f;
        const qint64 rose = f.vendor(QStringLiteral("Rosewood Florist"));
        const qint64 bella = f.vendor(QStringLiteral("Bella Catering"));
        const qint64 loner = f.vendor(QStringLiteral("Loner Photo"));
        // A system vendor, which neither view may show. It is linked to category 5 below, so that
        // category still appears, but empty.
        const qint64 house = f.vendor(QStringLiteral("House Vendor"), true);
        f.link(1, rose);
        f.link(3, rose);
        f.link(3, bella);
        f.link(5, house);

        // The flat list includes the vendor without a category and sorts by name, not by the order
        // of the inserts.
        QVERIFY(MainTreeBranches::BuildEventProfessionals(f.tree, false, *f.db, QString()).isEmpty());
        QCOMPARE(f.texts(NodeKeys::EventProfessionals), QStringList({"Bella Catering", "Loner Photo", "Rosewood Florist"}));
        QVERIFY(f.tree.hasNode(NodeKeys::VendorKey(loner)));

        const QString target = MainTreeBranches::BuildEventProfessionals(f.tree, true, *f.db, QStringLiteral("Catering"));
        QCOMPARE(target, NodeKeys::CategoryKey(3));
        // Sorted by name: the categories shown have the ids 5, 3 and 1 in that order.
        QCOMPARE(f.texts(NodeKeys::EventProfessionals), QStringList({"Cake & Desserts", "Catering", "Ceremony"}));
        // The key of a vendor below a category names both, because one vendor can stand in
        // several: Rosewood Florist appears under 3 and under 1.
        QCOMPARE(f.tree.childKeys(NodeKeys::CategoryKey(3)),
                 QStringList({NodeKeys::CategoryVendorKey(3, bella), NodeKeys::CategoryVendorKey(3, rose)}));
        QCOMPARE(f.tree.childKeys(NodeKeys::CategoryKey(1)), QStringList{NodeKeys::CategoryVendorKey(1, rose)});
        // Only a system vendor: the category without children. No link: no category, no professional.
        QVERIFY(f.tree.childKeys(NodeKeys::CategoryKey(5)).isEmpty());
        QVERIFY(!f.tree.hasNode(NodeKeys::CategoryKey(2)));
        QVERIFY(!f.tree.hasNode(NodeKeys::VendorKey(loner)));
        // The last node of that text: under Ceremony, which sorts after Catering.
        QCOMPARE(MainTreeBranches::BuildEventProfessionals(f.tree, true, *f.db, QStringLiteral("Rosewood Florist")),
                 NodeKeys::CategoryVendorKey(1, rose));
    }
    // The tree drives whatever host and work area it is given: a node opens
    // its page there, and an event's folder the slider of that event.
    void nodesOpenThroughTheHostAndTheWorkArea()
    {
        Fixture f;
        const qint64 smith = f.event(QStringLiteral("Smith Wedding"), 2, 3);
        // The node needs its page to be registered before it opens. The factory may return null,
        // since the recording area notes the name and creates nothing.
        PageRegistry::Register(QStringLiteral("frmEventsSummary"), []() -> Page * { return nullptr; });
        FakeHost host;
        RecordingArea area;
        frmMainTree tree(host, area);
        MainTreeBranches::AddFixedNodes(*tree.tvwMain);
        // Fills the events below the fixed nodes; without it the folder key clicked further down
        // would not exist.
        tree.RefreshClients(false, *f.db, QString());

        tree.NodeClicked(NodeKeys::Events);
        // The registry outlives this test, and a failed comparison returns from the function at
        // once, so the page is taken out before the first check.
        PageRegistry::Unregister(QStringLiteral("frmEventsSummary"));
        QCOMPARE(area.calls, QStringList({"unload", "frmEventsSummary(0)"}));
        // The mask is a sum of bits, 130 being 128 + 2, and goes to the host, which decides on the
        // tools to show.
        QCOMPARE(host.masks.last(), 130);
        QCOMPARE(host.toolTips.value(QStringLiteral("btnAdd")), QStringLiteral("Add an Event"));

        area.calls.clear();
        tree.NodeClicked(NodeKeys::FolderKey(smith));
        // No page is shown directly: the tree passes the folder on to the slider's tool, and the
        // area decides what that opens.
        QCOMPARE(area.calls, QStringList({"unload", "slider btnFamilyandFriends"}));
        // The click also leaves the event's id, name and type with the host, which the slider's
        // pages depend on.
        QCOMPARE(host.eventID, smith);
        QCOMPARE(host.eventName, QStringLiteral("Smith Wedding"));
        QCOMPARE(host.eventTypeID, 3);
        QVERIFY(host.Band(QStringLiteral("bndSlider"))->isVisible());
        QCOMPARE(host.Band(QStringLiteral("bndSlider"))->caption(), QStringLiteral("Smith Wedding"));
    }
};

CELEBRIX_TEST_CLASS(MainTreeTest)
#include "tst_MainTree.moc"
