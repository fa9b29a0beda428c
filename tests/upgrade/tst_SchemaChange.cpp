/*
 * Tests the changes an upgrade makes to tables, such as new columns, wider texts, indexes and
 * foreign keys, and also the parser of table definitions and the vendor items query. Before each
 * test, init makes a temporary database and adds a small Guests table with three rows. The
 * functions that change a table are given names but no connection; the tests then look at the
 * result through the connection of the fixture. A refused change shows as a false return value,
 * and the scripted dialogs record any message that came with it.
 */
#include "Fixtures.h"
#include "core/SchemaChange.h"
#include "core/StoredQueries.h"
#include "core/TableDefinition.h"
#include "core/TableRebuild.h"
#include "TestRegistry.h"
#include "ado/Catalog.h"
#include "data.h"
#include "msgbox.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace SchemaChange;

namespace {

QStringList pragmaRows(ado::Connection &db, const QString &pragma, const QString &table)
{
    QStringList rows;
    ado::Recordset rs = db.Open(QStringLiteral("SELECT * FROM %1(?)").arg(pragma), {table});
    for (; !rs.EOF_(); rs.MoveNext()) {
        QStringList values;
        for (int i = 0; i < rs.columns().size(); ++i)
            values << rs.field(i).toString();
        rows << values.join(u'|');
    }
    return rows;
}

// sqlite_master lists indexes and triggers too, and the search goes by name alone, so pass the
// name of a table. The result is the stored CREATE statement, which shows whether a table was
// changed at all.
QString definitionOf(ado::Connection &db, const QString &table)
{
    return db.Scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {table}).toString();
}

} // namespace

class SchemaChangeTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<testsupport::TempDatabase> m_database;
    std::unique_ptr<testsupport::ScriptedDialogs> m_dialogs;
    ado::ConnectionPtr m_db;

private slots:
    // An index is made again from what SQLite says of it (columns, order,
    // collation), never from the text the file keeps.
    void indexesAreReadFromTheirColumns()
    {
        QTemporaryDir dir;
        ado::ConnectionPtr db = ado::Connection::OpenDatabase(dir.filePath(QStringLiteral("i.db")), {.create = true});
        // Typed on purpose with extra blanks, without quotes and with a comment, none of which may
        // turn up in the statement made from the columns.
        db->ExecuteScript(QStringLiteral("CREATE TABLE T (a TEXT, b INTEGER, c TEXT);"
                                         "CREATE UNIQUE INDEX   T_ab   ON T (a COLLATE NOCASE, b DESC) /* kept as typed */;"));
        const QList<schema::IndexDefinition> indexes = schema::ReadIndexes(*db, QStringLiteral("T"));
        QCOMPARE(indexes.size(), 1);
        QCOMPARE(indexes.first().columns, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        QVERIFY(indexes.first().unique);
        // Column b names no collation, so SQLite's default BINARY is written out. Ascending order
        // is left unsaid for a, while b keeps its DESC.
        QCOMPARE(indexes.first().sql, QStringLiteral("CREATE UNIQUE INDEX \"T_ab\" ON \"T\" (\"a\" COLLATE \"NOCASE\", \"b\" COLLATE \"BINARY\" DESC)"));
        // The statement must also work: the index is dropped and made from it, and reading it
        // again has to give the same text.
        db->Execute(QStringLiteral("DROP INDEX T_ab"));
        db->Execute(indexes.first().sql);
        QCOMPARE(schema::ReadIndexes(*db, QStringLiteral("T")).first().sql, indexes.first().sql);
    }

    // Runs before each test and each data row, so changes made by one are not seen by the next.
    void init()
    {
        m_database = std::make_unique<testsupport::TempDatabase>();
        m_dialogs = std::make_unique<testsupport::ScriptedDialogs>();
        m_db = m_database->open();
        // The table has what a rebuild could lose: a length check, a check against empty text, a
        // collation, an index and counted keys. Anna gets key 1, Ben 2 and Chloé 3. Ben has no
        // seat, which a NOT NULL on Seat must stumble over, and PartyID has no relation yet.
        m_db->ExecuteScript(QStringLiteral(
            "CREATE TABLE \"Guests\" (\"GuestKey\" INTEGER PRIMARY KEY AUTOINCREMENT, \"Name\" VARCHAR(10) COLLATE NOCASE CHECK (length(\"Name\") <= 10) "
            "CHECK (\"Name\" <> ''), \"Seat\" INTEGER, \"PartyID\" INTEGER);"
            "CREATE INDEX \"Guests_Seat\" ON \"Guests\" (\"Seat\");"
            "INSERT INTO \"Guests\" (\"Name\", \"Seat\", \"PartyID\") VALUES ('Anna', 1, NULL), ('Ben', NULL, NULL), ('Chloé', 3, NULL);"));
    }
    void cleanup()
    {
        // The connection is closed and dropped before the temporary database it has open. The
        // members are declared in the opposite order, so their destructors would follow the same
        // sequence.
        m_db->Close();
        m_db.reset();
        m_dialogs.reset();
        m_database.reset();
    }

    // The parser must give back exactly what SQLite made of the text.
    void everyShippedTableReadsBackAsWritten()
    {
        // A second, empty database in which tables are made from the rendered text alone. SQLite
        // accepts a foreign key to a table that does not exist yet, so the order of the tables
        // does not matter.
        ado::ConnectionPtr scratch = ado::Connection::OpenDatabase(QDir(m_database->folder()).filePath(QStringLiteral("scratch.mdb")), {.create = true});
        for (const QString &table : ado::Catalog(m_db).Tables()) {
            // Guests was added by init and is not one of the shipped tables.
            if (table == QStringLiteral("Guests"))
                continue;
            const schema::TableDefinition parsed = schema::TableDefinition::parse(definitionOf(*m_db, table));
            scratch->Execute(parsed.render());
            for (const char *pragma : {"pragma_table_info", "pragma_foreign_key_list"})
                QCOMPARE(pragmaRows(*scratch, QString::fromLatin1(pragma), table), pragmaRows(*m_db, QString::fromLatin1(pragma), table));
            // Rendering has to be stable: parsed and rendered once more, the text must stay the
            // same.
            QCOMPARE(schema::TableDefinition::parse(definitionOf(*scratch, table)).render(), parsed.render());
        }
    }

    void columnOfKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("declared");
        QTest::newRow("text") << "TextField" << 50 << "VARCHAR(50)";
        QTest::newRow("integer ignores its size") << "IntegerField" << 50 << "INTEGER";
        QTest::newRow("binary") << "BinaryField" << 0 << "BLOB";
        QTest::newRow("date") << "DateField" << 0 << "DATE";
        // An unknown kind is no error: the call returns true and shows no message, but the table
        // gets no column.
        QTest::newRow("unknown kind adds nothing") << "CurrencyField" << 0 << "";
    }
    void columnOfKind()
    {
        QFETCH(QString, kind);
        QFETCH(int, size);
        QFETCH(QString, declared);
        QVERIFY(AddColumnOfKind(QStringLiteral("Guests"), QStringLiteral("Extra"), kind, false, size));
        const QList<ado::ColumnInfo> columns = ado::Catalog(m_db).Columns(QStringLiteral("Guests"));
        // If no column was added, the last one is still PartyID, and the empty text then matches
        // the empty type of the data row.
        QCOMPARE(columns.last().name == QStringLiteral("Extra") ? columns.last().declaredType : QString(), declared);
        QVERIFY(msgbox::script::prompts().isEmpty());
    }

    void addingAnExistingColumnKeepsItsDefault()
    {
        // Seat is there already, so the call counts as done, but the default of 7 must not be put
        // on the existing column.
        QVERIFY(AddLongColumn(QStringLiteral("Guests"), QStringLiteral("Seat"), 7));
        QCOMPARE(ado::Catalog(m_db).Columns(QStringLiteral("Guests")).at(2).defaultValue, QString());
        QVERIFY(AddBooleanColumn(QStringLiteral("Guests"), QStringLiteral("Attending"), true));
        // Ben's row is older than the column and must read its default, where true is stored as
        // -1.
        QCOMPARE(m_db->Scalar(QStringLiteral("SELECT Attending FROM Guests WHERE Name = 'Ben'")).toInt(), -1);
        QVERIFY(msgbox::script::prompts().isEmpty());
    }

    void wideningKeepsTheRowsAndNeverNarrows()
    {
        QVERIFY(WidenTextColumn(QStringLiteral("Guests"), QStringLiteral("Name"), 25));
        QCOMPARE(m_db->Scalar(QStringLiteral("SELECT group_concat(Name, ',') FROM Guests")).toString(), QStringLiteral("Anna,Ben,Chloé"));
        // The check from init allowed 10 characters. That 25 now fit shows that the check was
        // raised along with the declared type.
        m_db->Execute(QStringLiteral("INSERT INTO Guests (Name) VALUES (?)"), {QString(25, u'x')});
        // A size below the present one counts as done and changes nothing. Narrowing to 5 would
        // leave the name of 25 characters just stored outside its own column.
        QVERIFY(WidenTextColumn(QStringLiteral("Guests"), QStringLiteral("Name"), 5));
        QCOMPARE(ado::Catalog(m_db).Columns(QStringLiteral("Guests")).at(1).definedSize, 25);
        try {
            m_db->Execute(QStringLiteral("INSERT INTO Guests (Name) VALUES (?)"), {QString(26, u'x')});
            QFAIL("a text longer than the column was stored");
        } catch (const ado::Error &e) {
            QCOMPARE(e.number(), ado::ErrorNumber::CannotStoreValue);
        }
        // The index and the rows' keys came through the rebuild.
        QCOMPARE(ado::Catalog(m_db).Indexes(QStringLiteral("Guests")).size(), 1);
        QCOMPARE(m_db->Scalar(QStringLiteral("SELECT GuestKey FROM Guests WHERE Name = 'Chloé'")).toInt(), 3);
        QVERIFY(msgbox::script::prompts().isEmpty());
    }

    void aRebuiltTableKeepsCountingOn()
    {
        // For an AUTOINCREMENT key SQLite remembers the highest number ever given, separately from
        // the rows. With key 3 deleted the highest left is 2, so a rebuild that lost the counter
        // would give Dora 3 again instead of 4.
        m_db->Execute(QStringLiteral("DELETE FROM Guests WHERE GuestKey = 3"));
        QVERIFY(WidenTextColumn(QStringLiteral("Guests"), QStringLiteral("Name"), 20));
        m_db->Execute(QStringLiteral("INSERT INTO Guests (Name) VALUES ('Dora')"));
        QCOMPARE(m_db->LastInsertID(), 4);
    }

    // A rebuilt table gets its own triggers back, and a trigger of another
    // table that reads it neither stops the rebuild nor stops working.
    void aRebuildKeepsTheTriggers()
    {
        // The first trigger has the same name as the index from init, which SQLite allows. A
        // rebuild that told them apart by name alone would lose one of them.
        m_db->ExecuteScript(QStringLiteral(
            "CREATE TRIGGER \"Guests_Seat\" AFTER INSERT ON \"Guests\" WHEN NEW.\"Seat\" IS NULL BEGIN "
            "UPDATE \"Guests\" SET \"Seat\" = 10 + NEW.\"GuestKey\" WHERE \"GuestKey\" = NEW.\"GuestKey\"; END;"
            "CREATE TABLE \"Cards\" (\"CardKey\" INTEGER PRIMARY KEY, \"GuestKey\" INTEGER, \"Name\" TEXT);"
            "CREATE TRIGGER \"Cards_Name\" AFTER INSERT ON \"Cards\" BEGIN "
            "UPDATE \"Cards\" SET \"Name\" = (SELECT \"Name\" FROM \"Guests\" WHERE \"GuestKey\" = NEW.\"GuestKey\") "
            "WHERE \"CardKey\" = NEW.\"CardKey\"; END;"));
        QVERIFY(WidenTextColumn(QStringLiteral("Guests"), QStringLiteral("Name"), 25));
        QVERIFY(msgbox::script::prompts().isEmpty());
        m_db->Execute(QStringLiteral("INSERT INTO Guests (Name) VALUES ('Dora')"));
        // Dora is added without a seat and gets key 4, so the trigger sets 10 + 4 = 14.
        QCOMPARE(m_db->Scalar(QStringLiteral("SELECT Seat FROM Guests WHERE Name = 'Dora'")).toInt(), 14);
        m_db->Execute(QStringLiteral("INSERT INTO Cards (GuestKey) VALUES (3)"));
        // The trigger on Cards looks up guest 3, so it must still read from Guests after the
        // rebuild.
        QCOMPARE(m_db->Scalar(QStringLiteral("SELECT Name FROM Cards")).toString(), QStringLiteral("Chloé"));
    }

    void wideningAMissingColumnReportsTheError()
    {
        // The failure comes back as false with a single message, and no exception reaches the
        // caller.
        QVERIFY(!WidenTextColumn(QStringLiteral("Guests"), QStringLiteral("Nickname"), 25));
        QCOMPARE(msgbox::script::shown().size(), 1);
        QCOMPARE(msgbox::script::shown().first().title, QStringLiteral("Error"));
        QVERIFY(msgbox::script::shown().first().prompt.startsWith(QStringLiteral("Celebrix Data-->")));
    }

    void emptyTextIsAllowedAfterwards()
    {
        // Until this call the check on Name refuses an empty text. The second call finds it
        // already allowed and must succeed without losing a row: three guests and the one with the
        // empty name make 4.
        QVERIFY(SetAllowZeroLength(QStringLiteral("Guests"), QStringLiteral("Name"), true));
        m_db->Execute(QStringLiteral("INSERT INTO Guests (Name) VALUES ('')"));
        QVERIFY(SetAllowZeroLength(QStringLiteral("Guests"), QStringLiteral("Name"), true));
        QCOMPARE(m_db->Scalar(QStringLiteral("SELECT count(*) FROM Guests")).toInt(), 4);
    }

    void indexes()
    {
        // Dropping an index that does not exist counts as done.
        QVERIFY(DropIndex(QStringLiteral("Guests"), QStringLiteral("Missing")));
        // Index names are stored with the table's name in front, so this one is Guests_Seat, which
        // init has made. The call returns true and leaves it on Seat, although it asks for a
        // unique index on Name.
        QVERIFY(CreateIndex(QStringLiteral("Guests"), QStringLiteral("Seat"), QStringLiteral("Name"), {}, true));
        QCOMPARE(ado::Catalog(m_db).Indexes(QStringLiteral("Guests")).first().columns, QStringList{QStringLiteral("Seat")});
        QVERIFY(CreateIndex(QStringLiteral("Guests"), QStringLiteral("idxPartyID"), QStringLiteral("PartyID"), {}, false));
        // All three rows get the same value, so that a unique index on PartyID cannot be made.
        m_db->Execute(QStringLiteral("UPDATE Guests SET PartyID = 1"));
        // A unique index the rows break is not made, and says so.
        QVERIFY(!CreateIndex(QStringLiteral("Guests"), QStringLiteral("AltKey"), QStringLiteral("PartyID"), {}, true));
        QVERIFY(!schema::IndexExists(*m_db, QStringLiteral("Guests_AltKey")));
        // The refusal is told by the return value alone, unlike that of a missing column, which
        // shows a message.
        QVERIFY(msgbox::script::prompts().isEmpty());
    }

    void foreignKeyMadeTwiceIsOneThatCascades()
    {
        // The event and the party come first, because the relation is refused when rows of Guests
        // have no parent.
        m_db->Execute(QStringLiteral("INSERT INTO Events (EventID, EventName) VALUES (1, 'Gala')"));
        m_db->Execute(QStringLiteral("INSERT INTO Parties (PartyID, EventID) VALUES (1, 1)"));
        m_db->Execute(QStringLiteral("UPDATE Guests SET PartyID = 1"));
        QVERIFY(RecreateForeignKey(QStringLiteral("Guests"), QStringLiteral("fkPartyID"), QStringLiteral("Parties"), QStringLiteral("PartyID")));
        // The second call must replace the first relation and not add another beside it.
        QVERIFY(RecreateForeignKey(QStringLiteral("Guests"), QStringLiteral("fkPartyID"), QStringLiteral("Parties"), QStringLiteral("PartyID")));
        const QList<ado::ForeignKeyInfo> keys = ado::Catalog(m_db).ForeignKeys(QStringLiteral("Guests"));
        QCOMPARE(keys.size(), 1);
        QCOMPARE(keys.first().deleteRule, QStringLiteral("CASCADE"));
        // The deletion goes down two steps: the event takes its party along, and the party its
        // three guests.
        m_db->Execute(QStringLiteral("DELETE FROM Events WHERE EventID = 1"));
        QCOMPARE(m_db->Scalar(QStringLiteral("SELECT count(*) FROM Guests")).toInt(), 0);
    }

    void aChangeTheRowsRefuseLeavesTheTable()
    {
        const QString before = definitionOf(*m_db, QStringLiteral("Guests"));
        // Refused because Ben's seat is NULL. The table must keep its definition to the letter,
        // and no half-made copy may stay behind.
        QVERIFY(!SetColumnNotNull(QStringLiteral("Guests"), QStringLiteral("Seat")));
        QCOMPARE(definitionOf(*m_db, QStringLiteral("Guests")), before);
        QCOMPARE(m_db->Scalar(QStringLiteral("SELECT count(*) FROM Guests")).toInt(), 3);
        QVERIFY(!ado::Catalog(m_db).HasTable(QStringLiteral("Guests__rebuilt")));
        // A relation the rows break is not made either.
        m_db->Execute(QStringLiteral("UPDATE Guests SET PartyID = 77"));
        QVERIFY(!RecreateForeignKey(QStringLiteral("Guests"), QStringLiteral("fkPartyID"), QStringLiteral("Parties"), QStringLiteral("PartyID")));
        QCOMPARE(definitionOf(*m_db, QStringLiteral("Guests")), before);
    }

    void vendorItemsQuery()
    {
        // Prices are stored in ten-thousandths: 450000 is 45.00, so 100 plated dinners come to
        // 4500.00. Tax and Tip of a vendor are percentages, and those of an item are flags that
        // say with -1 whether the percentage applies.
        m_db->ExecuteScript(QStringLiteral(
            "INSERT INTO Events (EventID, EventName) VALUES (1, 'Gala');"
            "INSERT INTO Vendors (VendorID, CompanyName, Tax, Tip) VALUES (10, 'Zest Catering', 8, 20), (11, 'Amber Events', 5, 0);"
            "INSERT INTO VendorAssignments (VendorAssignmentID, EventID, VendorID, CategoryID, WorkSheetType, Selected) VALUES "
            "(1, 1, 10, 3, 2, -1), (2, 1, 1, 3, 1, 0), (3, 1, 11, 3, 0, 0), (4, 1, 10, 4, 2, 0);"
            "INSERT INTO Items (VendorAssignmentID, Item, Qty, Price, Tax, Tip) VALUES "
            "(1, 'Plated dinner', 100, 450000, -1, -1), (1, 'Cake cutting', 1, 1500000, 0, 0), (2, 'Actual dinner', 1, 10000, 0, 0), "
            "(3, 'Buffet', 2, 2500000, -1, 0), (4, 'Open bar', 1, 1000000, -1, -1);"));
        // The values are event 1 and category 3. That leaves out Open bar, which is in category 4,
        // and Actual dinner does not appear either. The rows come sorted by company and then by
        // item, not in the order they were inserted.
        ado::Recordset rs = m_db->Open(StoredQueries::VendorItems(), {1, 3});
        QCOMPARE(rs.RecordCount(), 3);
        QCOMPARE(rs["CompanyName"].toString(), QStringLiteral("Amber Events"));
        QCOMPARE(rs["Amount"].toDouble(), 500.0);
        // 2 x 250.00 is 500.00, and 5 percent tax makes 25.00. The item's tip flag is 0, so
        // nothing more is added.
        QCOMPARE(rs["TotalTax"].toDouble(), 25.0);
        QCOMPARE(rs["GrandTotal"].toDouble(), 525.0);
        rs.MoveNext();
        QCOMPARE(rs["Item"].toString(), QStringLiteral("Cake cutting"));
        // Both flags are 0, so the 8 and 20 percent of the vendor do not touch the price of
        // 150.00.
        QCOMPARE(rs["GrandTotal"].toDouble(), 150.0);
        rs.MoveNext();
        QCOMPARE(rs["Item"].toString(), QStringLiteral("Plated dinner"));
        QCOMPARE(rs["Amount"].toDouble(), 4500.0);
        QCOMPARE(rs["TotalTip"].toDouble(), 900.0);
        // 8 percent of 4500 is 360 and 20 percent is 900. The tip is reckoned on the bare amount
        // and not on the amount with tax, which would give 972.
        QCOMPARE(rs["GrandTotal"].toDouble(), 4500.0 + 360.0 + 900.0);
        QCOMPARE(rs["Selected"].toInt(), -1);
    }
};

CELEBRIX_TEST_CLASS(SchemaChangeTest)
#include "tst_SchemaChange.moc"
