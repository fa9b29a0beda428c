/*
 * Builds a database full of long names and opens nine of the program's pages in a real frmMDI, at
 * two window sizes and with the navigation tree shown or hidden. A row fails when the page scrolls
 * sideways or when a text on one of its tabs is clipped. The rows hold only an index into
 * pageRoutes, which is called once to name the rows and again in each test with that test's own
 * PlannersDesk, since the node keys carry ids of the database just made. Both calls must therefore
 * give the same pages in the same order.
 */
#include "Clipping.h"
#include "Fixtures.h"
#include "RowBuilders.h"
#include "TabOrder.h"
#include "TestRegistry.h"
#include "app/ProgramPages.h"
#include "appinfo.h"
#include "controls/KeyedTree.h"
#include "core/CDBConnection.h"
#include "events/EventCreation.h"
#include "guests/GuestStore.h"
#include "invitations/InvitationStore.h"
#include "settings.h"
#include "shell/NodeKeys.h"
#include "shell/frmMDI.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// An event of a planner's as the program makes it, with families invited to
// every sub-event and the reception seated at tables of its own, and a
// professional serving three categories.
struct PlannersDesk
{
    // Members are built in this order and destroyed in reverse, so the connection in db is made
    // after the temporary database, settings and scripted dialogs exist and goes before any of
    // them.
    testsupport::TempDatabase temp;
    testsupport::TempSettings settings;
    testsupport::ScriptedDialogs dialogs;
    CDBConnection db;
    qint32 eventID = 0;
    qint64 vendorID = 0;

    PlannersDesk()
    {
        ado::Connection &c = *db.DBConnection();
        SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
        eventID = EventCreation::CreateEvent(c, {QStringLiteral("Montgomery - Fitzgerald Wedding"), 1, QStringLiteral("1;2;3;4;5;6"),
                                                 QDate::currentDate()});
        // The client as a planner types them in.
        c.Execute(QStringLiteral("UPDATE GuestNames SET GFName = 'Christopher', GLName = 'Montgomery', GCName = 'Chris' "
                                 "WHERE GroupID IN (SELECT GroupID FROM GroupIDs WHERE EventID = ? AND ContactNumber > 0)"),
                  {eventID});
        c.Execute(QStringLiteral("UPDATE GroupIDs SET Address = '1234 Worthington Boulevard', City = 'Springfield', State = 'Illinois', "
                                 "PostalCode = '62704', Country = 'United States', \"E-Mail\" = 'chris.montgomery@example.com' "
                                 "WHERE EventID = ? AND ContactNumber > 0"),
                  {eventID});
        // The sub-events are read back from the database, so the loops below cover whatever
        // CreateEvent made of the six numbers given to it.
        QList<qint32> parties;
        for (ado::Recordset rs = c.Open(QStringLiteral("SELECT PartyID FROM Parties WHERE EventID = ? ORDER BY PartyID"), {eventID});
             !rs.EOF_(); rs.MoveNext())
            parties << rs.field(0).toInt();
        const QStringList firsts{QStringLiteral("Christopher"), QStringLiteral("Elizabeth"), QStringLiteral("Alexander")};
        const QStringList lasts{QStringLiteral("Montgomery"), QStringLiteral("Worthington"), QStringLiteral("Fitzgerald")};
        // The remainders pair the names in turn: i = 0 gives Christopher and Elizabeth Montgomery,
        // i = 2 gives Alexander and Christopher Fitzgerald. From i = 3 the names repeat, so six
        // families carry three different pairs.
        for (int i = 0; i < 6; ++i) {
            GuestPerson primary, partner;
            primary.GFName = primary.GCName = firsts[i % 3];
            partner.GFName = partner.GCName = firsts[(i + 1) % 3];
            primary.GLName = partner.GLName = lasts[i % 3];
            partner.Type = GuestPerson::Other;
            const qint64 family = GuestStore(c).addFamily(eventID, 1, primary, partner);
            // Guest ids exist only once addFamily has stored the family, so they are queried by
            // its GroupID; the one list then serves every sub-event.
            QList<MemberInvitation> members;
            for (ado::Recordset rs = c.Open(QStringLiteral("SELECT GuestID FROM GuestNames WHERE GroupID = ?"), {family}); !rs.EOF_();
                 rs.MoveNext())
                members.append({rs.field(0).toLongLong(), true});
            for (qint32 party : parties)
                InvitationStore(c).saveFamily(party, family, members, false, {});
        }
        // Every sub-event seated at tables of its own (the page opens on the
        // first).
        c.Execute(QStringLiteral("UPDATE Parties SET UseSalonyx5 = 0 WHERE EventID = ?"), {eventID});
        for (qint32 party : parties)
            for (int table = 1; table <= 3; ++table)
                testsupport::addRow(c, QStringLiteral("Tables"),
                                    {{QStringLiteral("PartyID"), party}, {QStringLiteral("TableID"), table},
                                     {QStringLiteral("TableName"), QStringLiteral("Table %1").arg(table)}, {QStringLiteral("NumSeats"), 8}});
        // Every sub-event asks for a meal, and every guest has chosen one.
        c.Execute(QStringLiteral("UPDATE Parties SET MenuSelectionRequired = -1 WHERE EventID = ?"), {eventID});
        for (qint32 party : parties) {
            const qint64 risotto = testsupport::addRow(c, QStringLiteral("Menu"),
                                                       {{QStringLiteral("PartyID"), party},
                                                        {QStringLiteral("MenuItem"), QStringLiteral("Vegetable Risotto with Wild Mushrooms")}});
            testsupport::addRow(c, QStringLiteral("Menu"), {{QStringLiteral("PartyID"), party}, {QStringLiteral("MenuItem"), QStringLiteral("Filet")}});
            // An UPDATE reaches only rows that are there, so saveFamily must have made the
            // Invitees rows first. The guests get the longer of the two dish names, the harder one
            // to fit.
            c.Execute(QStringLiteral("UPDATE Invitees SET MenuID = ? WHERE PartyID = ?"), {risotto, party});
        }
        vendorID = testsupport::addRow(c, QStringLiteral("Vendors"),
                                       {{QStringLiteral("CompanyName"), QStringLiteral("Gourmet Delights Catering Company")},
                                        {QStringLiteral("MainBusinessLine"), QStringLiteral("(555) 123-4567")},
                                        {QStringLiteral("MainFaxLine"), QStringLiteral("(555) 765-4321")},
                                        {QStringLiteral("WWW"), QStringLiteral("www.gourmet-delights.example")}});
        for (int category : {3, 5, 9})
            testsupport::addRow(c, QStringLiteral("CategoriesToVendors"),
                                {{QStringLiteral("CategoryID"), category}, {QStringLiteral("VendorID"), vendorID}});
    }
};

// How a page is reached: a node of the navigation tree, or the event's
// folder and then a tool of the slider.
struct PageRoute
{
    const char *name;
    QString node;
    QString sliderTool;
};

// The order is part of the contract, because a test row stores a position in this list. The names
// are string literals and outlive the desk that the keys are taken from.
QList<PageRoute> pageRoutes(const PlannersDesk &desk)
{
    const QString folder = NodeKeys::FolderKey(desk.eventID);
    return {
        {"home page", NodeKeys::Home, {}},
        {"client details", NodeKeys::EventKey(desk.eventID, 1), {}},
        {"my checklists", NodeKeys::MyChecklists, {}},
        {"guest list", folder, QStringLiteral("btnFamilyandFriends")},
        {"replies", folder, QStringLiteral("btnRSVPs")},
        {"guest import", folder, QStringLiteral("btnImport")},
        {"professional", NodeKeys::VendorKey(desk.vendorID), {}},
        {"seating", folder, QStringLiteral("btnTableAssignments")},
        {"reports", folder, QStringLiteral("btnReports")},
    };
}

} // namespace

// Each page fits the main window beside the navigation tree and the event's
// slider, on the smallest screen and on a large one: nothing of it lies out
// of sight across the window, and no text of it is cut.
class PagesInMainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ProgramPages::Register(); }

    void pageFitsTheWindow_data()
    {
        // The 9 routes, 2 sizes and 2 tree states make 36 rows, named like "home page 1024x768
        // with the tree".
        QTest::addColumn<int>("route");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("treeShown");
        // Needed only to build the list; this database is gone before the first row runs, which is
        // why no key is stored in a row.
        const PlannersDesk desk;
        const QList<PageRoute> routes = pageRoutes(desk);
        for (int route = 0; route < routes.size(); ++route)
            for (const QSize size : {QSize(1024, 768), QSize(1600, 1000)})
                for (const bool tree : {false, true})
                    QTest::addRow("%s %dx%d%s", routes[route].name, size.width(), size.height(), tree ? " with the tree" : "")
                        << route << size << tree;
    }
    void pageFitsTheWindow()
    {
        QFETCH(int, route);
        QFETCH(QSize, size);
        QFETCH(bool, treeShown);
        PlannersDesk desk;
        const PageRoute way = pageRoutes(desk)[route];
        // The setting says hide, so its value is the opposite of treeShown. It is written before
        // the window is made and loaded.
        SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("Auto Hide Celebrix View"),
                    treeShown ? QStringLiteral("0") : QStringLiteral("1"));
        frmMDI window;
        // The services are replaced before Load, so neither the tip nor the quit service does
        // anything when called during the test, and backup is left empty.
        window.services().showTip = [](QWidget *) {};
        window.services().backup = {};
        window.services().quit = [] {};
        window.Load();
        // A window of that size, as on a screen of that size.
        window.setWindowState(Qt::WindowNoState);
        window.resize(size);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (treeShown && !window.tvwMain()->isVisible())
            window.OnToolClick(QStringLiteral("btnCelebrixView"));
        window.NodeClicked(way.node);
        if (!way.sliderTool.isEmpty())
            window.ClickSlider(way.sliderTool);
        // Qt posts layout requests as events, so the scroll bars and sizes are up to date only
        // after these have been handled.
        QCoreApplication::processEvents();
        QVERIFY(window.ActivePage());
        QCOMPARE(window.tvwMain()->isVisible(), treeShown);
        auto *scroller = window.findChild<QScrollArea *>(QStringLiteral("pageScroller"));
        // Only sideways scrolling fails the row, as the vertical bar is not looked at. The message
        // sets the page's minimum width against the viewport's, so the excess in pixels can be
        // read from it.
        QVERIFY2(!scroller->horizontalScrollBar()->isVisible(),
                 qPrintable(QStringLiteral("the page needs %1 pixels, the window gives it %2")
                                .arg(scroller->widget()->minimumSizeHint().width())
                                .arg(scroller->viewport()->width())));
        // Clipped texts are gathered over all tabs and checked once afterwards: QVERIFY2 inside
        // the lambda would leave only the lambda, and one failure now names every clipped text
        // found, with its tab.
        QStringList clipped;
        testsupport::onEveryTab(window.ActivePage(), [&](const QString &tab) {
            for (const QString &text : testsupport::clippedTexts(window.ActivePage()))
                clipped << tab + text;
        });
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
        window.close();
    }
};

CELEBRIX_TEST_CLASS(PagesInMainWindowTest)
#include "tst_PagesInMainWindow.moc"
