#include "shell/ChangeNotifier.h"
#include "MainWindowFixture.h"
#include "shell/MainTreeBranches.h"
#include "shell/MainWindowHost.h"
#include "shell/NodeKeys.h"
#include "TestRegistry.h"
#include "msgbox.h"

#include <QTest>

// The navigation tree answers the pages' change notices by rebuilding its
// branches in its own grouping: no page edits the tree.
class TreeNoticesTest : public QObject
{
    Q_OBJECT

    static void update(MainWindowFixture &f, const QString &sql, const QVariantList &params)
    {
        f.database.open()->Execute(sql, params);
    }

private slots:
    void statusChangeMovesTheEventAndItsInvoice()
    {
        MainWindowFixture f;
        MainWindowFixture::option(QStringLiteral("GroupClientsByStatus"), QStringLiteral("True"));
        const qint64 smith = f.event(QStringLiteral("Smith Wedding"), 1);
        const qint64 twin = f.event(QStringLiteral("Smith Wedding"), 1);
        f.load();
        controls::KeyedTree &tree = *f.window->tvwMain();
        const QString key = NodeKeys::EventKey(smith, 1);
        tree.selectNode(NodeKeys::EventKey(twin, 1));
        QVERIFY(!tree.hasNode(NodeKeys::InvoiceKey(smith)));

        update(f, QStringLiteral("UPDATE Events SET EventStatusID = 2 WHERE EventID = ?"), {smith});
        ado::ConnectionPtr db = f.database.open();
        emit MainWindowHost::instance().Changes().eventStatusChanged(*db, {qint32(smith), 1});
        QCOMPARE(tree.parentKey(key), NodeKeys::StatusKey(2));
        QCOMPARE(tree.childKeys(key), QStringList{NodeKeys::FolderKey(smith)});
        QCOMPARE(tree.parentKey(NodeKeys::EventKey(twin, 1)), NodeKeys::StatusKey(1));
        // The tree follows the changed event, and its invoice appears.
        QCOMPARE(tree.selectedKey(), key);
        QVERIFY(tree.hasNode(NodeKeys::InvoiceKey(smith)));
        // No page was opened by the answer.
        QVERIFY(RecordingPage::log().isEmpty());

        // From a status folder the selection stays on the folder.
        tree.selectNode(NodeKeys::StatusKey(2));
        update(f, QStringLiteral("UPDATE Events SET EventStatusID = 4 WHERE EventID = ?"), {smith});
        emit MainWindowHost::instance().Changes().eventStatusChanged(*db, {qint32(smith), 1});
        QCOMPARE(tree.parentKey(key), NodeKeys::StatusKey(4));
        QVERIFY(tree.childKeys(key).isEmpty());
        QVERIFY(!tree.hasNode(NodeKeys::InvoiceKey(smith)));
        QCOMPARE(tree.selectedKey(), NodeKeys::StatusKey(2));
    }

    void renameAndDeleteRebuildEventsAndInvoices()
    {
        MainWindowFixture f;
        const qint64 smith = f.event(QStringLiteral("Smith Wedding"), 2);
        const qint64 jones = f.event(QStringLiteral("Jones Party"), 3);
        f.load();
        controls::KeyedTree &tree = *f.window->tvwMain();
        tree.selectNode(NodeKeys::EventKey(smith, 1));
        ado::ConnectionPtr db = f.database.open();

        update(f, QStringLiteral("UPDATE Events SET EventName = 'Smith - Jones' WHERE EventID = ?"), {smith});
        emit MainWindowHost::instance().Changes().eventRenamed(*db, {qint32(smith), 1}, QStringLiteral("Smith - Jones"));
        QCOMPARE(tree.nodeText(NodeKeys::EventKey(smith, 1)), QStringLiteral("Smith - Jones"));
        QCOMPARE(tree.nodeText(NodeKeys::InvoiceKey(smith)), QStringLiteral("Smith - Jones"));
        QCOMPARE(tree.selectedKey(), NodeKeys::EventKey(smith, 1));

        update(f, QStringLiteral("DELETE FROM Events WHERE EventID = ?"), {jones});
        emit MainWindowHost::instance().Changes().eventsDeleted(*db, {{qint32(jones), 1}});
        QVERIFY(!tree.hasNode(NodeKeys::EventKey(jones, 1)));
        QVERIFY(!tree.hasNode(NodeKeys::InvoiceKey(jones)));
        QVERIFY(tree.hasNode(NodeKeys::EventKey(smith, 1)));
        QCOMPARE(tree.selectedKey(), NodeKeys::EventKey(smith, 1));
        QVERIFY(RecordingPage::log().isEmpty());
    }

    // An invoice saved on one event's invoices page leaves that event's node
    // selected, its branch open, and opens no page.
    void invoiceNoticeKeepsTheSelectedNode()
    {
        MainWindowFixture f;
        const qint64 smith = f.event(QStringLiteral("Smith Wedding"), 2);
        f.event(QStringLiteral("Jones Party"), 3);
        f.load();
        controls::KeyedTree &tree = *f.window->tvwMain();
        const QString key = NodeKeys::InvoiceKey(smith);
        MainTreeBranches::Reveal(tree, key);
        RecordingPage::log().clear();
        ado::ConnectionPtr db = f.database.open();
        emit MainWindowHost::instance().Changes().invoicesChanged(*db);
        QCOMPARE(tree.selectedKey(), key);
        QVERIFY(tree.node(NodeKeys::Invoices)->isExpanded());
        QCOMPARE(tree.childKeys(NodeKeys::Invoices).size(), 2);
        QVERIFY(RecordingPage::log().isEmpty());
    }

    // A category the setup page lists or unlists gets or loses its node only
    // while the tree lists professionals by category; the node sits in name
    // order among the others.
    void expenseCategoryNoticesFollowTheGrouping_data()
    {
        QTest::addColumn<bool>("grouped");
        QTest::newRow("by category") << true;
        QTest::newRow("one list") << false;
    }
    void expenseCategoryNoticesFollowTheGrouping()
    {
        QFETCH(bool, grouped);
        MainWindowFixture f;
        MainWindowFixture::option(QStringLiteral("GroupEventProsByCategory"), grouped ? QStringLiteral("True") : QStringLiteral("False"));
        ado::ConnectionPtr db = f.database.open();
        for (const char *name : {"Aa Balloons", "Zz Zithers"}) {
            db->Execute(QStringLiteral("INSERT INTO ExpenseCategories (Category) VALUES (?)"), {QString::fromLatin1(name)});
            const qint64 category = db->LastInsertID();
            db->Execute(QStringLiteral("INSERT INTO Vendors (CompanyName, System, MyCompany) VALUES (?, 0, 0)"),
                        {QStringLiteral("Pro of ") + QString::fromLatin1(name)});
            db->Execute(QStringLiteral("INSERT INTO CategoriesToVendors (CategoryID, VendorID) VALUES (?, ?)"), {category, db->LastInsertID()});
        }
        db->Execute(QStringLiteral("INSERT INTO ExpenseCategories (Category) VALUES ('Mm Magicians')"));
        const qint32 magicians = qint32(db->LastInsertID());
        f.load();
        controls::KeyedTree &tree = *f.window->tvwMain();
        RecordingPage::log().clear();
        const QString key = NodeKeys::CategoryKey(magicians);

        emit MainWindowHost::instance().Changes().expenseCategoryListed(*db, magicians, QStringLiteral("Mm Magicians"));
        QCOMPARE(tree.hasNode(key), grouped);
        if (grouped) {
            QStringList texts;
            for (const QString &child : tree.childKeys(NodeKeys::EventProfessionals))
                texts << tree.nodeText(child);
            QCOMPARE(texts, (QStringList{QStringLiteral("Aa Balloons"), QStringLiteral("Mm Magicians"), QStringLiteral("Zz Zithers")}));
        }
        // Listed twice, it is there once.
        emit MainWindowHost::instance().Changes().expenseCategoryListed(*db, magicians, QStringLiteral("Mm Magicians"));
        QCOMPARE(tree.childKeys(NodeKeys::EventProfessionals).count(key), grouped ? 1 : 0);

        emit MainWindowHost::instance().Changes().expenseCategoryUnlisted(*db, magicians);
        QVERIFY(!tree.hasNode(key));
        emit MainWindowHost::instance().Changes().expenseCategoryUnlisted(*db, magicians);
        QVERIFY(RecordingPage::log().isEmpty());
        QVERIFY(msgbox::script::shown().isEmpty());
    }

    // The professionals page switches the grouping through
    // RefreshEventProfessionals; a later notice rebuilds in that grouping.
    void professionalsRebuildInTheGroupingAskedForLast()
    {
        MainWindowFixture f;
        ado::ConnectionPtr db = f.database.open();
        db->Execute(QStringLiteral("INSERT INTO ExpenseCategories (Category) VALUES ('Harps')"));
        const qint64 harps = db->LastInsertID();
        db->Execute(QStringLiteral("INSERT INTO Vendors (CompanyName, System, MyCompany) VALUES ('Harp Co', 0, 0)"));
        const qint64 vendor = db->LastInsertID();
        db->Execute(QStringLiteral("INSERT INTO CategoriesToVendors (CategoryID, VendorID) VALUES (?, ?)"), {harps, vendor});
        f.load();
        controls::KeyedTree &tree = *f.window->tvwMain();
        QVERIFY(tree.hasNode(NodeKeys::VendorKey(vendor)));
        MainWindowHost::instance().RefreshEventProfessionals(true, *db, QString());
        emit MainWindowHost::instance().Changes().professionalsChanged(*db);
        QVERIFY(tree.hasNode(NodeKeys::CategoryKey(harps)));
        QVERIFY(tree.hasNode(NodeKeys::CategoryVendorKey(harps, vendor)));
        QVERIFY(!tree.hasNode(NodeKeys::VendorKey(vendor)));
    }
};

CELEBRIX_TEST_CLASS(TreeNoticesTest)
#include "tst_TreeNotices.moc"
