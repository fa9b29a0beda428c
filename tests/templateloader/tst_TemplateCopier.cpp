/*
 * Tests how one event type and the rows hanging from it are copied from a template database into a
 * user's database. init() gives each test two fresh databases, the template filled from
 * GalaTemplate with fixed keys, and cleanup() drops them again. A test that imports builds a
 * TemplateCopier, calls CopyExpenseCategories() first and then ImportEventType() with the
 * template's key; the returned key leads into the user's tables, which are read back with plain
 * SQL. Other tests make the import fail, leave out a column, delete orphaned checklists or list
 * the event types still missing.
 */
#include "templateloader/EventTypeList.h"
#include "Fixtures.h"
#include "LoaderFixtures.h"
#include "templateloader/TemplateCopier.h"
#include "TestRegistry.h"
#include "ado/Error.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// A template database with keys unlike the user's: "Gala" with two sub-events
// sharing a stationery type, a stationery type no sub-event uses, a checklist
// of the whole event and one of a sub-event, and an expense category the
// user's database holds under another case; "Picnic" without sub-events.
const char *const GalaTemplate = R"SQL(
INSERT INTO EventTypes (EventTypeID, EventType) VALUES (50, 'Gala'), (51, 'Picnic');
INSERT INTO SubEvents (SubEventID, EventTypeID, SubEventName, SysGen) VALUES (500, 50, 'Dinner', -1), (501, 50, 'After Party', 0);
INSERT INTO DefSubEventStages (DefStageOfEventID, SubEventID, StageOfEvent, StageOrder)
  VALUES (900, 500, 'Doors Open', 1), (901, 500, 'Speeches', 2), (902, 501, 'Dancing', 1);
INSERT INTO DefCheckLists (DefCheckListID, EventTypeID, SubEventID, CheckListName, MyCheckList, AddEventDate, "Default")
  VALUES (70, 50, 500, 'Dinner Day-Of', -1, -1, 0), (71, 50, 0, 'Gala Planning', 0, 0, 0);
INSERT INTO DefCheckListItems (DefCheckListItemID, DefCheckListID, CheckListItem, Month, Week, Day, SortOrder)
  VALUES (800, 70, 'Seat the speakers', 0, 0, 0, 1), (801, 71, 'Book the hall', -6, 0, 0, 1), (802, 71, 'Mail the invitations', -2, -1, 3, 2);
INSERT INTO StationeryTypes (StationeryTypeID, Description, EventTypeID)
  VALUES (60, 'Invitation', 50), (61, 'Place Card', 50), (62, 'Program', 50), (63, 'Flyer', 51);
INSERT INTO SubEventsToStationeryTypes (SubEventID, StationeryTypeID) VALUES (500, 60), (501, 60), (500, 61);
INSERT INTO StationeryTemplates (TemplateID, StationeryTypeID, Style, Document, "Default", PrinterName, PaperSize, PaperBin,
    Height, Width, TopMargin, BottomMargin, LeftMargin, RightMargin, MultiplePerPage, LabelID, UnitsOfMeasure, Orientation)
  VALUES (40, 60, 'Custom', NULL, -1, NULL, 1, 0, 15840, 12240, 1440, 1440, 1440, 1440, 0, 0, 0, 1),
         (41, 60, 'Formal', '{\rtf1\ansi Formal}', 0, 'Office Printer', 256, 2, 10080, 7200, 720, 500, 600, 700, -1, 10, 1, 2),
         (42, 62, 'Custom', NULL, -1, NULL, 1, 0, 15840, 12240, 1440, 1440, 1440, 1440, 0, 0, 0, 1),
         (43, 63, 'Custom', NULL, -1, NULL, 1, 0, 15840, 12240, 1440, 1440, 1440, 1440, 0, 0, 0, 1);
INSERT INTO EventRoles (RoleID, EventTypeID, Role, NoGuestAllowed) VALUES (30, 50, 'Host', 0), (31, 50, 'Sponsor', 0), (32, 50, 'Staff', -1),
  (33, 51, 'Organizer', 0);
INSERT INTO GuestCategories (CategoryID, EventTypeID, Category) VALUES (20, 50, 'Donors'), (21, 50, 'Board'), (22, 51, 'Neighbors');
INSERT INTO ExpenseCategories (CategoryID, Category) VALUES (5, 'CATERING'), (6, 'Gala Auction');
INSERT INTO DefExpenseCategories (DefExpCatID, EventTypeID, CategoryID, VendorRequired, PercentBgt)
  VALUES (80, 50, 5, -1, 62.5), (81, 50, 6, 0, 37.5), (82, 51, 5, 0, 100);
INSERT INTO DefExpenseItems (ItemID, DefExpCatID, Item, Description, Qty, Tax, Tip, PaidBy)
  VALUES (90, 80, 'Dinner per guest', 'Plated', 120, -1, -1, 31), (91, 81, 'Auctioneer', NULL, 1, 0, 0, 0), (92, 82, 'Sandwiches', NULL, 40, -1, 0, 33);
)SQL";

// Reads the first value of the result as a number, so it also serves for single columns such as
// SysGen or PaidBy. A NULL or a missing row turns into 0, which is why single columns are compared
// with values other than 0.
qint64 count(const ado::ConnectionPtr &db, const QString &sql, const QVariantList &params = {})
{
    return db->Scalar(sql, params).toLongLong();
}

} // namespace

// One object runs all the tests, so the members outlive a single test. Only m_dir is meant to: the
// databases and connections are replaced by init() before each test function and each data row.
class TemplateCopierTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Owns the user's database; m_user is a connection opened from it and has to be released
    // first.
    std::unique_ptr<testsupport::TempDatabase> m_userDatabase;
    ado::ConnectionPtr m_template;
    ado::ConnectionPtr m_user;

    // Looks up a key in the user's database. Without a matching row it warns with the SQL and
    // returns 0, and the test runs on until a later check trips over that 0.
    qint64 id(const QString &sql, const QVariantList &params)
    {
        const QVariant value = m_user->Scalar(sql, params);
        if (!value.isValid())
            qWarning("no row for %s", qPrintable(sql));
        return value.toLongLong();
    }

    // A copier once the scripts have run on each database, the template's
    // expense categories copied.
    TemplateCopier copierAfter(const QString &onUser, const QString &onTemplate)
    {
        // The scripts run before the copier is built, so a column dropped or a trigger added here
        // is already in force when the copier first sees either connection.
        if (!onUser.isEmpty())
            m_user->ExecuteScript(onUser);
        if (!onTemplate.isEmpty())
            m_template->ExecuteScript(onTemplate);
        TemplateCopier copier(m_template, m_user);
        copier.CopyExpenseCategories();
        return copier;
    }

private slots:
    // Qt Test calls this before each test function and, for tests with data, before each row, so
    // no test sees rows another one copied.
    void init()
    {
        m_userDatabase = std::make_unique<testsupport::TempDatabase>();
        m_user = m_userDatabase->open();
        const QString path = m_dir.filePath(QStringLiteral("StenciloDB.mdb"));
        // m_dir lasts for the whole run, so the file of the previous test is still there. Left in
        // place it would already hold keys 50 and 51, and the script's inserts would collide. On
        // the first call there is nothing to remove and the false returned is of no interest.
        QFile::remove(path);
        m_template = loaderfixtures::EmptyDatabase(path);
        m_template->ExecuteScript(QString::fromUtf8(GalaTemplate));
    }
    void cleanup()
    {
        // Connections go before the database object that opened one of them. Closing the template
        // here also lets the next init() remove its file, which Windows refuses while it is open.
        // Qt Test calls cleanup() after a failed test too.
        m_template.reset();
        m_user.reset();
        m_userDatabase.reset();
    }

    void copiesAnEventTypeWithNewKeysAndLinks()
    {
        TemplateCopier copier(m_template, m_user);
        copier.CopyExpenseCategories();
        const qint64 gala = copier.ImportEventType(50);

        QCOMPARE(m_user->Scalar(QStringLiteral("SELECT EventType FROM EventTypes WHERE EventTypeID = ?"), {gala}).toString(), QStringLiteral("Gala"));
        QVERIFY(gala > 6);

        // The new keys are not known in advance, so copied rows are found by name under the new
        // event type, and their keys then lead to the rows below them.
        const qint64 dinner = id(QStringLiteral("SELECT SubEventID FROM SubEvents WHERE EventTypeID = ? AND SubEventName = 'Dinner'"), {gala});
        const qint64 afterParty = id(QStringLiteral("SELECT SubEventID FROM SubEvents WHERE EventTypeID = ? AND SubEventName = 'After Party'"), {gala});
        // The template's 500 and 501 must not come over as they are. If both rows were missing,
        // both ids would be 0 and the last comparison would fail.
        QVERIFY(dinner != 500 && afterParty != 501 && dinner != afterParty);
        // Flags in these tables are -1 for yes and 0 for no, so the exact value is compared and a
        // 1 would count as wrong.
        QCOMPARE(count(m_user, QStringLiteral("SELECT SysGen FROM SubEvents WHERE SubEventID = ?"), {dinner}), -1);

        // Timeline stages under their own new sub-event, in order.
        ado::Recordset stages = m_user->Open(QStringLiteral("SELECT SubEventID, StageOfEvent, StageOrder FROM DefSubEventStages "
                                                            "WHERE SubEventID IN (?, ?) ORDER BY SubEventID, StageOrder"),
                                             {dinner, afterParty});
        QStringList stageTexts;
        for (; !stages.EOF_(); stages.MoveNext())
            stageTexts << QStringLiteral("%1 %2 %3").arg(stages["SubEventID"].toLongLong() == dinner ? "Dinner" : "After Party",
                                                           stages["StageOfEvent"].toString(), stages["StageOrder"].toString());
        // The rows are sorted by the new SubEventID, so Dinner comes first only if it got the
        // lower key. The list therefore also checks that sub-events are added in the template's
        // order, 500 before 501.
        QCOMPARE(stageTexts, (QStringList{"Dinner Doors Open 1", "Dinner Speeches 2", "After Party Dancing 1"}));

        // Checklists of the sub-event and of the whole event, with their tasks.
        const qint64 dayOf = id(QStringLiteral("SELECT DefCheckListID FROM DefCheckLists WHERE EventTypeID = ? AND SubEventID = ? "
                                               "AND CheckListName = 'Dinner Day-Of' AND MyCheckList = -1 AND AddEventDate = -1"),
                                {gala, dinner});
        // SubEventID 0 marks a checklist of the whole event and is no key of a sub-event. It has
        // to arrive as 0, while the 500 of the other checklist is exchanged for the new key of
        // Dinner.
        const qint64 planning = id(QStringLiteral("SELECT DefCheckListID FROM DefCheckLists WHERE EventTypeID = ? AND SubEventID = 0 "
                                                  "AND CheckListName = 'Gala Planning' AND MyCheckList = 0"),
                                   {gala});
        QVERIFY(dayOf != 0 && planning != 0);
        QCOMPARE(count(m_user, QStringLiteral("SELECT count(*) FROM DefCheckListItems WHERE DefCheckListID = ? AND CheckListItem = 'Seat the speakers'"), {dayOf}), 1);
        // Item 802 has a different value in each of Month, Week, Day and SortOrder, two of them
        // negative, so swapped columns or a lost sign leave the count at 0.
        QCOMPARE(count(m_user, QStringLiteral("SELECT count(*) FROM DefCheckListItems WHERE DefCheckListID = ? AND CheckListItem = 'Mail the invitations' "
                                              "AND Month = -2 AND Week = -1 AND Day = 3 AND SortOrder = 2"), {planning}), 1);
        // Items 801 and 802 hang from list 71 and item 800 from list 70, so a 2 here means that no
        // task was lost, doubled or put under the other list.
        QCOMPARE(count(m_user, QStringLiteral("SELECT count(*) FROM DefCheckListItems WHERE DefCheckListID = ?"), {planning}), 2);

        // One stationery type per description, linked to each sub-event that
        // uses it in the template; the unused one comes along unlinked.
        QCOMPARE(count(m_user, QStringLiteral("SELECT count(*) FROM StationeryTypes WHERE EventTypeID = ?"), {gala}), 3);
        const qint64 invitation = id(QStringLiteral("SELECT StationeryTypeID FROM StationeryTypes WHERE EventTypeID = ? AND Description = 'Invitation'"), {gala});
        const qint64 placeCard = id(QStringLiteral("SELECT StationeryTypeID FROM StationeryTypes WHERE EventTypeID = ? AND Description = 'Place Card'"), {gala});
        const qint64 program = id(QStringLiteral("SELECT StationeryTypeID FROM StationeryTypes WHERE EventTypeID = ? AND Description = 'Program'"), {gala});
        ado::Recordset links = m_user->Open(QStringLiteral("SELECT SubEventID, StationeryTypeID FROM SubEventsToStationeryTypes "
                                                           "WHERE SubEventID IN (?, ?) ORDER BY SubEventID, StationeryTypeID"),
                                            {dinner, afterParty});
        QList<QPair<qint64, qint64>> linked;
        for (; !links.EOF_(); links.MoveNext())
            linked.append({links["SubEventID"].toLongLong(), links["StationeryTypeID"].toLongLong()});
        QList<QPair<qint64, qint64>> expected{{dinner, invitation}, {dinner, placeCard}, {afterParty, invitation}};
        // The query sorts by sub-event and then by stationery type, and pairs compare in the same
        // way. Sorting the expected links too keeps the test from depending on which stationery
        // type got the lower key.
        std::sort(expected.begin(), expected.end());
        QCOMPARE(linked, expected);
        QCOMPARE(count(m_user, QStringLiteral("SELECT count(*) FROM SubEventsToStationeryTypes WHERE StationeryTypeID = ?"), {program}), 0);

        // Templates once per type, every column as in the template.
        QCOMPARE(count(m_user, QStringLiteral("SELECT count(*) FROM StationeryTemplates WHERE StationeryTypeID = ?"), {invitation}), 2);
        // Program has no link to a sub-event, so its template arrives only if templates are copied
        // by the event type's stationery types and not by way of the links.
        QCOMPARE(count(m_user, QStringLiteral("SELECT count(*) FROM StationeryTemplates WHERE StationeryTypeID = ? AND Style = 'Custom' AND \"Default\" = -1"), {program}), 1);
        ado::Recordset formal = m_user->Open(QStringLiteral("SELECT * FROM StationeryTemplates WHERE StationeryTypeID = ? AND Style = 'Formal'"), {invitation});
        QCOMPARE(formal.RecordCount(), 1);
        QVERIFY(formal["TemplateID"].toLongLong() != 41);
        // Row 41 of the template, apart from its two keys and its Style, which the lines above
        // deal with. The four margins 720, 500, 600 and 700 all differ, so a mix-up among them
        // shows. Values are compared as text, so it does not matter which number type the database
        // hands back.
        const QList<QPair<const char *, QVariant>> columns{
            {"Document", "{\\rtf1\\ansi Formal}"}, {"Default", 0}, {"PrinterName", "Office Printer"}, {"PaperSize", 256}, {"PaperBin", 2},
            {"Height", 10080}, {"Width", 7200}, {"TopMargin", 720}, {"BottomMargin", 500}, {"LeftMargin", 600}, {"RightMargin", 700},
            {"MultiplePerPage", -1}, {"LabelID", 10}, {"UnitsOfMeasure", 1}, {"Orientation", 2}};
        for (const auto &[column, value] : columns)
            QCOMPARE(formal[column].toString(), value.toString());

        // Roles, guest categories, and default expenses on the user's
        // categories, matched by name; an item's payer is the copied role.
        QCOMPARE(count(m_user, QStringLiteral("SELECT count(*) FROM EventRoles WHERE EventTypeID = ?"), {gala}), 3);
        QCOMPARE(count(m_user, QStringLiteral("SELECT count(*) FROM EventRoles WHERE EventTypeID = ? AND Role = 'Staff' AND NoGuestAllowed = -1"), {gala}), 1);
        QCOMPARE(count(m_user, QStringLiteral("SELECT count(*) FROM GuestCategories WHERE EventTypeID = ?"), {gala}), 2);
        // The template calls this category CATERING under key 5, the user's database Catering
        // under a key of its own. The default expense category below must point at the user's row.
        const qint64 catering = id(QStringLiteral("SELECT CategoryID FROM ExpenseCategories WHERE Category = 'Catering'"), {});
        const qint64 auction = id(QStringLiteral("SELECT CategoryID FROM ExpenseCategories WHERE Category = 'Gala Auction'"), {});
        // 62.5 and 37.5 have exact binary forms, so comparing them with = in SQL is reliable. A
        // share such as 33.3 would be a poor choice here.
        const qint64 cateringDefault = id(QStringLiteral("SELECT DefExpCatID FROM DefExpenseCategories WHERE EventTypeID = ? AND CategoryID = ? "
                                                         "AND VendorRequired = -1 AND PercentBgt = 62.5"),
                                          {gala, catering});
        QVERIFY(cateringDefault != 0);
        QCOMPARE(count(m_user, QStringLiteral("SELECT count(*) FROM DefExpenseCategories WHERE EventTypeID = ? AND CategoryID = ? AND PercentBgt = 37.5"), {gala, auction}), 1);
        const qint64 sponsor = id(QStringLiteral("SELECT RoleID FROM EventRoles WHERE EventTypeID = ? AND Role = 'Sponsor'"), {gala});
        // Item 90 hangs from default category 80 and is paid by role 31 in the template. Both keys
        // have to be exchanged: DefExpCatID for the copied Catering row, PaidBy for the new key of
        // Sponsor.
        QCOMPARE(count(m_user, QStringLiteral("SELECT count(*) FROM DefExpenseItems WHERE DefExpCatID = ? AND Item = 'Dinner per guest' "
                                              "AND Description = 'Plated' AND Qty = 120 AND Tax = -1 AND Tip = -1 AND PaidBy = ?"),
                       {cateringDefault, sponsor}),
                 1);
    }

    // A name the user's database holds in another case is not added again.
    void expenseCategoriesAreAddedOnceByName()
    {
        const qint64 before = count(m_user, QStringLiteral("SELECT count(*) FROM ExpenseCategories"));
        TemplateCopier copier(m_template, m_user);
        copier.CopyExpenseCategories();
        // The second call is the point of the test. Of the template's two categories the first
        // call adds only Gala Auction, as CATERING is already there, and the second adds nothing,
        // so the total grows by 1 and not by 2 or more.
        copier.CopyExpenseCategories();
        QCOMPARE(count(m_user, QStringLiteral("SELECT count(*) FROM ExpenseCategories")), before + 1);
        QCOMPARE(count(m_user, QStringLiteral("SELECT count(*) FROM ExpenseCategories WHERE Category = 'Gala Auction'")), 1);
    }

    void importsSeveralEventTypesOneAfterTheOther()
    {
        TemplateCopier copier(m_template, m_user);
        copier.CopyExpenseCategories();
        const qint64 gala = copier.ImportEventType(50);
        // The same copier is used on purpose: the keys it exchanged for Gala must not find their
        // way into the rows of Picnic.
        const qint64 picnic = copier.ImportEventType(51);
        QVERIFY(picnic > gala);
        // An event type without sub-events still brings its stationery.
        QCOMPARE(count(m_user, QStringLiteral("SELECT count(*) FROM SubEvents WHERE EventTypeID = ?"), {picnic}), 0);
        const qint64 flyer = id(QStringLiteral("SELECT StationeryTypeID FROM StationeryTypes WHERE EventTypeID = ? AND Description = 'Flyer'"), {picnic});
        QCOMPARE(count(m_user, QStringLiteral("SELECT count(*) FROM StationeryTemplates WHERE StationeryTypeID = ?"), {flyer}), 1);
        // Each event type's items pay by its own roles.
        const qint64 organizer = id(QStringLiteral("SELECT RoleID FROM EventRoles WHERE EventTypeID = ? AND Role = 'Organizer'"), {picnic});
        // Reads a value, not a number of rows: the PaidBy of the one Sandwiches item. The template
        // has role 33 there, which must have become the new key of Organizer.
        QCOMPARE(count(m_user, QStringLiteral("SELECT PaidBy FROM DefExpenseItems WHERE Item = 'Sandwiches'")), organizer);
        QCOMPARE(count(m_user, QStringLiteral("SELECT count(*) FROM EventTypes WHERE EventType IN ('Gala', 'Picnic')")), 2);
    }

    // A stationery type brings its name configuration along; a database made
    // before types had one copies the types without it.
    void stationeryTypesBringTheirNameConfiguration_data()
    {
        // SQLite refuses to drop a column that a trigger still refers to, so the trigger goes
        // first. IF EXISTS lets the script run on a database that never had it.
        const QString withoutIt = QStringLiteral("DROP TRIGGER IF EXISTS StationerySetup_LabelConfiguration; "
                                                 "ALTER TABLE StationeryTypes DROP COLUMN LabelConfiguration");
        QTest::addColumn<QString>("onUser");
        QTest::addColumn<QString>("onTemplate");
        QTest::addColumn<QString>("copied");
        QTest::newRow("both know it") << QString() << QString() << QStringLiteral("10678");
        QTest::newRow("template made before") << QString() << withoutIt << QString();
        // The expected value of this row is not read, since the test returns before it compares
        // configurations.
        QTest::newRow("user's database made before") << withoutIt << QString() << QString();
    }
    void stationeryTypesBringTheirNameConfiguration()
    {
        QFETCH(QString, onUser);
        QFETCH(QString, onTemplate);
        QFETCH(QString, copied);
        // Must come before copierAfter(), whose script may drop LabelConfiguration from the
        // template; after that the UPDATE would fail on an unknown column. Type 61 is Place Card.
        m_template->Execute(QStringLiteral("UPDATE StationeryTypes SET LabelConfiguration = 10678 WHERE StationeryTypeID = 61"));
        TemplateCopier copier = copierAfter(onUser, onTemplate);
        const qint64 gala = copier.ImportEventType(50);
        QCOMPARE(count(m_user, QStringLiteral("SELECT count(*) FROM StationeryTypes WHERE EventTypeID = ?"), {gala}), 3);
        // With the column gone from the user's database, the SELECT below would itself fail. The
        // count of 3 above is all that can be checked: the types arrive even without their
        // configuration.
        if (!onUser.isEmpty())
            return;
        const ado::Recordset types = m_user->Open(QStringLiteral("SELECT Description, LabelConfiguration FROM StationeryTypes "
                                                                 "WHERE EventTypeID = ? ORDER BY Description"),
                                                  {gala});
        QCOMPARE(types.RecordCount(), 3);
        for (int row = 0; row < types.RecordCount(); ++row) {
            const bool placeCard = types.row(row).value(0).toString() == QLatin1String("Place Card");
            // Only Place Card was given 10678, so the other two types must stay without a value. A
            // NULL reads as an empty string, which equals QString().
            QCOMPARE(types.row(row).value(1).toString(), placeCard ? copied : QString());
        }
    }

    // A failure anywhere in an event type leaves the user's database as it was.
    void failureLeavesTheUsersDatabaseUnchanged_data()
    {
        QTest::addColumn<QString>("onUser");
        QTest::addColumn<QString>("onTemplate");
        QTest::addColumn<QString>("said");
        // RAISE(ABORT) undoes just the statement that fired the trigger and leaves the transaction
        // open. The event type, sub-events and other rows written before it disappear only if the
        // import itself rolls back.
        QTest::newRow("write refused half-way, at the stationery templates")
            << "CREATE TRIGGER refuse BEFORE INSERT ON StationeryTemplates BEGIN SELECT RAISE(ABORT, 'disk full'); END" << QString() << "disk full";
        // The trigger stays in the user's database after the failure. Picnic has a stationery
        // template and an expense item as well and would be refused too, so the second import at
        // the end is tried only in the row without a user script.
        QTest::newRow("write refused at the last table")
            << "CREATE TRIGGER refuse BEFORE INSERT ON DefExpenseItems BEGIN SELECT RAISE(ABORT, 'disk full'); END" << QString() << "disk full";
        QTest::newRow("default expense category on a missing category")
            << QString() << "PRAGMA foreign_keys = OFF; INSERT INTO DefExpenseCategories (EventTypeID, CategoryID, PercentBgt) VALUES (50, 77, 0)"
            << "expense category 77";
    }
    void failureLeavesTheUsersDatabaseUnchanged()
    {
        QFETCH(QString, onUser);
        QFETCH(QString, onTemplate);
        QFETCH(QString, said);
        TemplateCopier copier = copierAfter(onUser, onTemplate);
        // Taken after copierAfter(), so the expense categories it copied belong to the state that
        // must be kept. Only what ImportEventType() writes has to vanish.
        const QStringList before = loaderfixtures::DumpLoaderTables(m_user);

        try {
            copier.ImportEventType(50);
            // QFAIL leaves the function at once, so an import that wrongly succeeds cannot reach
            // the checks below.
            QFAIL("the import went through");
        } catch (const ado::Error &e) {
            QVERIFY2(e.description().contains(said), qPrintable(e.description()));
        }
        // The dump is read over the same connection, which also sees its own uncommitted rows.
        // Level 0 shows in addition that no transaction was left open.
        QCOMPARE(m_user->TransactionLevel(), 0);
        QCOMPARE(loaderfixtures::DumpLoaderTables(m_user), before);
        // The connection goes on working: the next event type is copied.
        if (onUser.isEmpty())
            QVERIFY(copier.ImportEventType(51) > 0);
    }

    void orphanedDefaultChecklistsAreDeleted()
    {
        // Event type 999 does not exist, so the insert would break the foreign key if it were
        // enforced. The setting lasts as long as this connection, which cleanup() drops.
        m_user->Execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        m_user->Execute(QStringLiteral("INSERT INTO DefCheckLists (EventTypeID, SubEventID, CheckListName) VALUES (999, 0, 'Left over')"));
        const qint64 kept = count(m_user, QStringLiteral("SELECT count(*) FROM DefCheckLists")) - 1;
        TemplateCopier(m_template, m_user).DeleteOrphanedDefCheckLists();
        // The two checks belong together: the total shows that exactly one list went, the next
        // line that it was the orphan and not one of the user's own.
        QCOMPARE(count(m_user, QStringLiteral("SELECT count(*) FROM DefCheckLists")), kept);
        QCOMPARE(count(m_user, QStringLiteral("SELECT count(*) FROM DefCheckLists WHERE EventTypeID = 999")), 0);
    }

    // Names are compared as the database compares text, without regard to case.
    void listsTheEventTypesTheUserLacks_data()
    {
        QTest::addColumn<QString>("userEventTypes");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("shipped event types only") << QString() << QStringList{"Gala", "Picnic"};
        QTest::newRow("one present in another case") << "INSERT INTO EventTypes (EventType) VALUES ('PICNIC')" << QStringList{"Gala"};
        QTest::newRow("all present") << "INSERT INTO EventTypes (EventType) VALUES ('gala'), ('Picnic')" << QStringList();
        // With nothing on the user's side to compare with, the whole template list has to come
        // back, not an empty one.
        QTest::newRow("user has no event types") << "DELETE FROM EventTypes" << QStringList{"Gala", "Picnic"};
    }
    void listsTheEventTypesTheUserLacks()
    {
        QFETCH(QString, userEventTypes);
        QFETCH(QStringList, listed);
        if (!userEventTypes.isEmpty())
            m_user->ExecuteScript(userEventTypes);
        QStringList names;
        // Missing() takes the user's connection first and the template's second, the reverse of
        // the TemplateCopier constructor. Both have the same type, so a swap compiles and would
        // list the user's own event types instead.
        for (const auto &eventType : EventTypeList::Missing(m_user, m_template))
            names << eventType.EventType;
        QCOMPARE(names, listed);
    }
};

// The class with Q_OBJECT stands in a source file, so its moc output is included at the end, once
// the class is complete.
CELEBRIX_TEST_CLASS(TemplateCopierTest)
#include "tst_TemplateCopier.moc"
