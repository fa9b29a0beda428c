/*
 * Checks the template database that TemplateDatabase::Ensure() puts into a folder, and that its
 * event types reach a user's database whole. One copy is built in initTestCase() and shared,
 * opened read-only, by the tests that only read templates; the test of the building itself works
 * in folders of its own because it writes to the file. To compare two databases with different
 * keys, contentsOf() turns the rows of an event type into sorted text, which must be equal on both
 * sides after the import.
 */
#include "templateloader/EventTypeList.h"
#include "Fixtures.h"
#include "LoaderFixtures.h"
#include "templateloader/TemplateCopier.h"
#include "templateloader/TemplateDatabase.h"
#include "TestRegistry.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Returns the first column of each row as text, in the order of the query. No rows give an empty
// list.
QStringList column(const ado::ConnectionPtr &db, const QString &sql, const QVariantList &params = {})
{
    QStringList values;
    for (ado::Recordset rs = db->Open(sql, params); !rs.EOF_(); rs.MoveNext())
        values << rs.field(0).toString();
    return values;
}

// The rows hanging from one event type, per table, in a form that does not
// depend on keys.
QStringList contentsOf(const ado::ConnectionPtr &db, const QString &eventType)
{
    // The same event type has another key in each database, so the key is looked up by name every
    // time.
    const QVariant et = db->Scalar(QStringLiteral("SELECT EventTypeID FROM EventTypes WHERE EventType = ?"), {eventType});
    // In SQL a text joined with NULL becomes NULL, and the whole row would read as an empty string
    // and hide any difference. Columns that may be NULL, and names from a LEFT JOIN, are therefore
    // wrapped in coalesce. Links are written as names, such as the payer's Role, and a document
    // counts by its length.
    const QStringList queries{
        QStringLiteral("SELECT SubEventName || '/' || SysGen FROM SubEvents WHERE EventTypeID = ?1"),
        QStringLiteral("SELECT s.SubEventName || '/' || d.StageOfEvent || '/' || d.StageOrder FROM DefSubEventStages d "
                       "JOIN SubEvents s ON s.SubEventID = d.SubEventID WHERE s.EventTypeID = ?1"),
        QStringLiteral("SELECT coalesce(s.SubEventName, '-') || '/' || c.CheckListName || '/' || c.MyCheckList || '/' || i.CheckListItem "
                       "|| '/' || i.Month || ',' || i.Week || ',' || i.Day || '/' || i.SortOrder FROM DefCheckLists c "
                       "JOIN DefCheckListItems i ON i.DefCheckListID = c.DefCheckListID "
                       "LEFT JOIN SubEvents s ON s.SubEventID = c.SubEventID WHERE c.EventTypeID = ?1"),
        QStringLiteral("SELECT t.Description || '/' || coalesce(t.LabelConfiguration, '-') || '/' || m.Style || '/' || m.\"Default\" || '/' || length(coalesce(m.Document, '')) || '/' "
                       "|| m.MultiplePerPage || '/' || m.LabelID || '/' || m.RightMargin FROM StationeryTypes t "
                       "JOIN StationeryTemplates m ON m.StationeryTypeID = t.StationeryTypeID WHERE t.EventTypeID = ?1"),
        QStringLiteral("SELECT s.SubEventName || '/' || t.Description FROM SubEventsToStationeryTypes l "
                       "JOIN SubEvents s ON s.SubEventID = l.SubEventID JOIN StationeryTypes t ON t.StationeryTypeID = l.StationeryTypeID "
                       "WHERE s.EventTypeID = ?1"),
        QStringLiteral("SELECT Role || '/' || NoGuestAllowed FROM EventRoles WHERE EventTypeID = ?1"),
        QStringLiteral("SELECT Category FROM GuestCategories WHERE EventTypeID = ?1"),
        QStringLiteral("SELECT c.Category || '/' || d.VendorRequired || '/' || d.PercentBgt || '/' || i.Item || '/' || coalesce(i.Description, '') "
                       "|| '/' || i.Qty || '/' || i.Tax || i.Tip || '/' || coalesce(r.Role, '-') FROM DefExpenseCategories d "
                       "JOIN ExpenseCategories c ON c.CategoryID = d.CategoryID JOIN DefExpenseItems i ON i.DefExpCatID = d.DefExpCatID "
                       "LEFT JOIN EventRoles r ON r.RoleID = i.PaidBy WHERE d.EventTypeID = ?1"),
    };
    QStringList contents;
    for (const QString &sql : queries) {
        QStringList rows = column(db, sql, {et});
        // The queries have no ORDER BY, so the order of rows may differ between the databases.
        // Each result is sorted on its own before it is added, which keeps the tables apart in the
        // list.
        rows.sort();
        contents << rows;
    }
    return contents;
}

} // namespace

class TemplateDatabaseTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_shared;
    ado::ConnectionPtr m_template;

private slots:
    void initTestCase()
    {
        // Building the file once spares each test the work. Read-only access keeps a test from
        // changing what the next one reads.
        m_template = ado::Connection::OpenDatabase(TemplateDatabase::Ensure(m_shared.path()), ado::OpenOptions{.readOnly = true});
    }
    // Closes the file before m_shared removes its folder, which would fail on Windows with the
    // file still open.
    void cleanupTestCase() { m_template.reset(); }

    // Built under another name and put in place whole; never rebuilt over a
    // file that is there, whatever the case of its name.
    void missingFileIsBuiltInPlace()
    {
        QTemporaryDir folder;
        const QString path = TemplateDatabase::Ensure(folder.path());
        QCOMPARE(path, QDir(folder.path()).filePath(QStringLiteral("StenciloDB.mdb")));
        // Hidden files are listed too, so a temporary file left behind by the build would show up
        // here.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"StenciloDB.mdb"});

        // The extra table marks this very file. Had the second Ensure() built a new one, the table
        // would be gone and the count below would be 0.
        ado::Connection::OpenDatabase(path)->Execute(QStringLiteral("CREATE TABLE Marker (x INTEGER)"));
        QCOMPARE(TemplateDatabase::Ensure(folder.path()), path);
        QVERIFY(ado::Connection::OpenDatabase(path, {.readOnly = true})->Scalar(
                    QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'Marker'")).toInt() == 1);

        QTemporaryDir other;
        QVERIFY(QFile::copy(path, other.filePath(QStringLiteral("stencilodb.MDB"))));
        // Where file names are case-sensitive, looking for StenciloDB.mdb alone would miss this
        // file and build a second one beside it. The path returned must carry the name as it is on
        // disk.
        QCOMPARE(TemplateDatabase::Ensure(other.path()), other.filePath(QStringLiteral("stencilodb.MDB")));
    }

    void unwritableFolderFails()
    {
        // Neither missing nor folder exists, so no file can be created there. The caller must get
        // an ado::Error and not a path to nothing.
        QVERIFY_THROWS_EXCEPTION(ado::Error, TemplateDatabase::Ensure(m_shared.filePath(QStringLiteral("missing/folder"))));
    }

    // The shipped templates are whole: budgets add up to 100 percent, every
    // stationery type has one default template (its designed one where it
    // has one), every sub-event a timeline, every event type checklists with
    // tasks, and payers are roles of the event type.
    void templatesAreComplete()
    {
        const QStringList eventTypes = column(m_template, QStringLiteral("SELECT EventType FROM EventTypes ORDER BY EventTypeID"));
        // Also keeps the loop from passing with nothing to check. It is a lower limit, so further
        // templates can be added without touching the test.
        QVERIFY(eventTypes.size() >= 14);
        for (const QString &eventType : eventTypes) {
            const QVariant et = m_template->Scalar(QStringLiteral("SELECT EventTypeID FROM EventTypes WHERE EventType = ?"), {eventType});
            // Binds the key of the current event type to each query. One that needs it twice
            // writes ?1 in both places, as only one value is passed.
            const auto scalar = [&](const char *sql) { return m_template->Scalar(QString::fromUtf8(sql), {et}); };
            // QCOMPARE allows doubles a tiny relative difference, so shares that do not add up to
            // exactly 100 in binary still pass.
            QCOMPARE(scalar("SELECT sum(PercentBgt) FROM DefExpenseCategories WHERE EventTypeID = ?").toDouble(), 100.0);
            QVERIFY2(scalar("SELECT count(*) FROM SubEvents WHERE EventTypeID = ?").toInt() > 0, qPrintable(eventType));
            QCOMPARE(scalar("SELECT count(*) FROM SubEvents s WHERE EventTypeID = ? AND NOT EXISTS "
                            "(SELECT 1 FROM DefSubEventStages d WHERE d.SubEventID = s.SubEventID)").toInt(), 0);
            // Comparing with <> 1 catches both a type without a default template and one with two.
            QCOMPARE(scalar("SELECT count(*) FROM StationeryTypes t WHERE EventTypeID = ? AND "
                            "(SELECT count(*) FROM StationeryTemplates m WHERE m.StationeryTypeID = t.StationeryTypeID AND m.\"Default\" <> 0) <> 1").toInt(), 0);
            // Counts defaults without a Document whose type has another template with one. A type
            // with an empty Custom as default next to a Formal that has text would count 1 and
            // fail.
            QCOMPARE(scalar("SELECT count(*) FROM StationeryTypes t JOIN StationeryTemplates m ON m.StationeryTypeID = t.StationeryTypeID "
                            "WHERE t.EventTypeID = ? AND m.\"Default\" <> 0 AND m.Document IS NULL AND EXISTS (SELECT 1 FROM "
                            "StationeryTemplates d WHERE d.StationeryTypeID = t.StationeryTypeID AND d.Document IS NOT NULL)").toInt(), 0);
            QCOMPARE(scalar("SELECT count(*) FROM DefExpenseCategories d WHERE EventTypeID = ? AND NOT EXISTS "
                            "(SELECT 1 FROM DefExpenseItems i WHERE i.DefExpCatID = d.DefExpCatID)").toInt(), 0);
            // PaidBy 0 means that no role pays, so it is left out. Any other value must be a role
            // of this same event type, not merely an existing one.
            QCOMPARE(scalar("SELECT count(*) FROM DefExpenseItems i JOIN DefExpenseCategories d ON d.DefExpCatID = i.DefExpCatID "
                            "WHERE d.EventTypeID = ?1 AND i.PaidBy <> 0 AND i.PaidBy NOT IN (SELECT RoleID FROM EventRoles WHERE EventTypeID = ?1)").toInt(), 0);
            QVERIFY2(scalar("SELECT count(*) FROM DefCheckLists c WHERE EventTypeID = ? AND EXISTS "
                            "(SELECT 1 FROM DefCheckListItems i WHERE i.DefCheckListID = c.DefCheckListID)").toInt() >= 2, qPrintable(eventType));
            QCOMPARE(scalar("SELECT count(*) FROM DefCheckLists c WHERE EventTypeID = ? AND SubEventID <> 0 AND SubEventID NOT IN "
                            "(SELECT SubEventID FROM SubEvents)").toInt(), 0);
        }
    }

    // On the shipped database the loader offers exactly its further event
    // types; adding them all brings every row across, and a second run
    // offers nothing.
    void addsEveryMissingTemplate()
    {
        // Declared before the connection, so that it is destroyed after it.
        testsupport::TempDatabase userDatabase;
        ado::ConnectionPtr user = userDatabase.open();
        QStringList offered;
        for (const auto &eventType : EventTypeList::Missing(user, m_template))
            offered << eventType.EventType;
        QCOMPARE(offered, (QStringList{"Bar/Bat Mitzvah", "Quinceañera", "Baptism / Christening", "Retirement Party", "Holiday Party",
                                       "Reunion", "Engagement Party", "Rehearsal & Welcome Dinner"}));

        TemplateCopier copier(m_template, user);
        copier.CopyExpenseCategories();
        // The range is evaluated once, before the first import, so the list does not shrink while
        // the loop adds the event types it names.
        for (const auto &eventType : EventTypeList::Missing(user, m_template))
            copier.ImportEventType(eventType.EventTypeID);

        QVERIFY(EventTypeList::Missing(user, m_template).isEmpty());
        for (const QString &eventType : offered)
            QCOMPARE(contentsOf(user, eventType), contentsOf(m_template, eventType));
        // Lists each row whose foreign key has no parent, whether or not keys were enforced during
        // the import. It covers the links that the text of contentsOf() cannot show.
        QCOMPARE(user->Scalar(QStringLiteral("SELECT count(*) FROM pragma_foreign_key_check")).toInt(), 0);
    }
};

CELEBRIX_TEST_CLASS(TemplateDatabaseTest)
#include "tst_TemplateDatabase.moc"
