/*
 * Tests the way from a Jet file to a SQLite database of this program: the bare conversion, the
 * start of the program, a restore, and a schema upgrade of converted data. The conversion tests
 * compare the result with what the Jet reader reports or with values written here. The tests of
 * the start and the restore use scripted dialog answers and then look at what is left in the
 * folder. The converter program is one setting for the whole process, so a test that replaces it
 * relies on cleanup to put the real one back. Tests that need the sample files skip themselves
 * when these are absent.
 */
#include "core/BackupRestore.h"
#include "core/DatabaseBuilder.h"
#include "Fixtures.h"
#include "core/JetConversion.h"
#include "core/JetReader.h"
#include "LegacyDatabase.h"
#include "core/RoomTablesImport.h"
#include "core/SchemaUpgrade.h"
#include "core/SubMain.h"
#include "core/TableDefinition.h"
#include "core/TableRebuild.h"
#include "TestRegistry.h"
#include "ado/Catalog.h"
#include "ado/FileMode.h"
#include "msgbox.h"
#include "programfiles.h"
#include "userlocale.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

#include <sys/stat.h>

namespace {

// Gives an empty path when there is no test data folder. A folder without the file still gives a
// path, which is why REQUIRE_JET_FILE tests for both cases.
QString jetFile(const QString &name)
{
    const QString folder = testsupport::testDataFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("jet/") + name);
}

// A macro and not a function, because QSKIP returns from the function it stands in. That must be
// the test itself, or the test would go on without its file.
#define REQUIRE_JET_FILE(path)                                                                                                   \
    if ((path).isEmpty() || !QFileInfo::exists(path))                                                                            \
        QSKIP("The Jet test files (../shared/testdata/jet) are not on this machine.");

// Writes the header alone, which is enough for IsJetFile to say yes, though there are no tables
// behind it. It serves the tests without a converter, where the content is not reached. A failed
// QVERIFY in here returns from this helper only: the test is marked as failed, but its next lines
// still run.
void writeJetHeader(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(testsupport::jetFileHeader());
}

// What a program without its converter says, looking in this test program's folders.
QString missingConverterText()
{
    return QStringLiteral("The file celebrix-jetconvert was not found. It was looked for in: %1.")
        .arg(programfiles::Folders(programfiles::Kind::HelperProgram).join(QStringLiteral(", ")));
}

QVariant scalar(ado::Connection &db, const QString &sql, const QVariantList &values = {})
{
    return db.Scalar(sql, values);
}

} // namespace

// Each private slot is a test, except the set-up and clean-up ones. A slot whose name ends in
// _data fills a table for the slot of the same name, which then runs once for each row of it.
class JetConversionTest : public QObject
{
    Q_OBJECT

private slots:
    // One file of each format, since they differ in how they keep text: Jet 3 in a code page, Jet
    // 4 in Unicode.
    void everyTableAndRowArrives_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("Jet 3") << QStringLiteral("nwind.mdb");
        QTest::newRow("Jet 4") << QStringLiteral("DateTestDatabase.mdb");
    }
    // Reads the source a second time with JetFile and holds the converted database against it: the
    // number of tables, the rows in each, and the column names. The expected side comes from the
    // file itself, so another sample needs only a new data row. The values are left to the next
    // two tests.
    void everyTableAndRowArrives()
    {
        QFETCH(QString, file);
        const QString path = jetFile(file);
        REQUIRE_JET_FILE(path);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("converted.mdb"));
        JetConversion::ConvertFile(path, target);

        jet::JetFile jet(path);
        const QList<jet::Table> tables = jet.Tables();
        // Without this, a reader that finds no tables and a target that has none would agree, and
        // the loop would pass without comparing anything.
        QVERIFY(!tables.isEmpty());
        ado::ConnectionPtr db = ado::Connection::OpenDatabase(target, {.readOnly = true});
        ado::Catalog catalog(db);
        QCOMPARE(catalog.Tables().size(), tables.size());
        for (const jet::Table &table : tables) {
            QVERIFY2(catalog.HasTable(table.name), qPrintable(table.name));
            // The name has to be quoted: the samples hold names such as Order Details, which would
            // not parse with its blank.
            QCOMPARE(scalar(*db, QStringLiteral("SELECT count(*) FROM ") + ado::quoteName(table.name)).toLongLong(), table.rowCount);
            QStringList names;
            for (const ado::ColumnInfo &column : catalog.Columns(table.name))
                names << column.name;
            QStringList expected;
            for (const jet::Column &column : table.columns)
                expected << column.name;
            // The lists are compared element by element, so a column in the wrong place fails as
            // surely as one that is missing.
            QCOMPARE(names, expected);
        }
        // SQLite answers with the single row "ok" when it finds nothing wrong, and otherwise with
        // a description of the first problem.
        QCOMPARE(scalar(*db, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }

    // Spot checks against literal values, one group for each kind of column. Rows are picked by
    // key or name, so their order in the file plays no part. The database is opened for writing,
    // because the last step deletes an order to see the relation at work.
    void valuesOfAJet3FileComeThroughIntact()
    {
        const QString path = jetFile(QStringLiteral("nwind.mdb"));
        REQUIRE_JET_FILE(path);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("converted.mdb"));
        JetConversion::ConvertFile(path, target);
        ado::ConnectionPtr db = ado::Connection::OpenDatabase(target);

        // Text in the file's code page, table names included.
        ado::Recordset customer = db->Open(QStringLiteral("SELECT CompanyName, City, Address FROM Customers WHERE CustomerID = 'BERGS'"));
        QCOMPARE(customer["CompanyName"].toString(), QStringLiteral("Berglunds snabbköp"));
        QCOMPARE(customer["City"].toString(), QStringLiteral("Luleå"));
        // The two blanks before the 8 belong to the stored text and must not be folded into one.
        QCOMPARE(customer["Address"].toString(), QStringLiteral("Berguvsvägen  8"));
        QCOMPARE(scalar(*db, QStringLiteral("SELECT count(*) FROM \"Umsätze\"")).toInt(), 830);
        QVERIFY(scalar(*db, QStringLiteral("SELECT Notes FROM Employees WHERE EmployeeID = 1")).toString()
                    .startsWith(QStringLiteral("Education includes a BA in psychology from Colorado State University in 1970.")));

        // Numbers: currency exact, a Single as it was typed, whole numbers.
        ado::Recordset line = db->Open(QStringLiteral("SELECT UnitPrice, Quantity, Discount FROM \"Order Details\" WHERE OrderID = 10250 AND ProductID = 51"));
        QCOMPARE(line["UnitPrice"].toCurrency(), Currency::fromInvariantText(QStringLiteral("42.4")));
        QCOMPARE(line["Quantity"].toInt(), 35);
        // The Single nearest to 0.15 is about 0.150000006 when widened to a double. QCOMPARE
        // allows doubles a relative difference of only about one in 10^12, so a value that was
        // merely widened would fail here.
        QCOMPARE(line["Discount"].toDouble(), 0.15);
        QCOMPARE(scalar(*db, QStringLiteral("SELECT UnitPrice FROM Products WHERE ProductName = 'Chai'")).value<Currency>(),
                 Currency::fromUnits(18));

        // Dates, Yes/No and pictures.
        QCOMPARE(scalar(*db, QStringLiteral("SELECT OrderDate FROM Orders WHERE OrderID = 10330")).toDate(), QDate(1994, 11, 16));
        // Yes is kept as -1 and No as 0, as Access does. The second count shows that no row holds
        // another number, such as 1.
        QCOMPARE(scalar(*db, QStringLiteral("SELECT count(*) FROM Products WHERE Discontinued = -1")).toInt(), 8);
        QCOMPARE(scalar(*db, QStringLiteral("SELECT count(*) FROM Products WHERE Discontinued NOT IN (0, -1)")).toInt(), 0);
        const QByteArray picture = scalar(*db, QStringLiteral("SELECT Picture FROM Categories WHERE CategoryID = 1")).toByteArray();
        // At 10746 bytes the picture is larger than a Jet 3 page of 2 KB, so it has to be put
        // together from several pieces. The exact size shows that none of them was lost.
        QCOMPARE(picture.size(), 10746);
        QCOMPARE(picture.left(4), QByteArray::fromHex("151c2f00"));
        QCOMPARE(scalar(*db, QStringLiteral("SELECT length(Photo) FROM Employees WHERE EmployeeID = 1")).toInt(), 21626);

        // The column kinds of the program, and the file's relations.
        const QList<ado::ColumnInfo> orders = ado::Catalog(db).Columns(QStringLiteral("Orders"));
        // Columns count from 0, so these three lines look at the fourth, the eighth and the second
        // column of Orders.
        QCOMPARE(orders.at(3).declaredType, QStringLiteral("DATE"));
        QCOMPARE(orders.at(7).declaredType, QStringLiteral("CURRENCY"));
        QCOMPARE(orders.at(1).declaredType, QStringLiteral("VARCHAR(5)"));
        // Shows that the relation arrived together with its cascade: the lines of order 10250, one
        // of which was read above, have to go with the order. The check after it looks through all
        // tables for rows whose parent is missing.
        db->Execute(QStringLiteral("DELETE FROM Orders WHERE OrderID = 10250"));
        QCOMPARE(scalar(*db, QStringLiteral("SELECT count(*) FROM \"Order Details\" WHERE OrderID = 10250")).toInt(), 0);
        QVERIFY(db->Open(QStringLiteral("PRAGMA foreign_key_check")).isEmpty());
    }

    void valuesOfAJet4FileComeThroughIntact()
    {
        const QString path = jetFile(QStringLiteral("DateTestDatabase.mdb"));
        REQUIRE_JET_FILE(path);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("converted.mdb"));
        JetConversion::ConvertFile(path, target);
        ado::ConnectionPtr db = ado::Connection::OpenDatabase(target);

        // The three columns are joined in SQL, so the comparison sees the text as the database
        // stores it and not a date formatted again by the program. A value without a time of day
        // must be a bare date, with the year on four digits even for the year 632.
        const QString dates = QStringLiteral("SELECT DateTimeCol || ' ' || DateCol || ' ' || TimeCol FROM DateTest WHERE IDCol = ?");
        QCOMPARE(scalar(*db, dates, {1}).toString(), QStringLiteral("2021-12-02 2021-12-02 2021-12-02"));
        QCOMPARE(scalar(*db, dates, {2}).toString(), QStringLiteral("9999-01-01 9999-01-01 9999-01-01"));
        QCOMPARE(scalar(*db, dates, {3}).toString(), QStringLiteral("1898-01-01 1899-01-01 1900-01-01"));
        QCOMPARE(scalar(*db, dates, {4}).toString(), QStringLiteral("0632-01-01 0633-01-01 0634-01-01"));
        // Read as a date this time. It lies 363 days before 30 December 1899, the base of Jet
        // dates, so the file holds it as a negative count.
        QCOMPARE(scalar(*db, QStringLiteral("SELECT DateCol FROM DateTest WHERE IDCol = 3")).toDate(), QDate(1899, 1, 1));
        QCOMPARE(scalar(*db, QStringLiteral("SELECT LongTextCol FROM DateTest WHERE IDCol = 6")).toString(), QStringLiteral("New line\r\nin field"));
        QCOMPARE(scalar(*db, QStringLiteral("SELECT ShortTextCol FROM DateTest WHERE IDCol = 2")).toString(), QStringLiteral("Year 1999"));
        QCOMPARE(ado::Catalog(db).Columns(QStringLiteral("DateTest")).at(5).declaredType, QStringLiteral("VARCHAR(255)"));
    }

    void jetDatesAndTimes_data()
    {
        QTest::addColumn<double>("days");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("base") << 0.0 << QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
        QTest::newRow("time of day") << 0.75 << QDateTime(QDate(1899, 12, 30), QTime(18, 0), Qt::UTC);
        // The fraction counts forward from midnight even when the day count is negative. So -1.25
        // is one day back from 30 December, then a quarter of a day on: 29 December, 6:00. Plain
        // arithmetic would give 28 December, 18:00.
        QTest::newRow("before the base, time forward") << -1.25 << QDateTime(QDate(1899, 12, 29), QTime(6, 0), Qt::UTC);
        // 0.99999999 of a day is less than a thousandth of a second short of midnight. Day 44532
        // is 2 December 2021, and the rounding has to carry over into the 3rd, not stop at an
        // impossible 24:00.
        QTest::newRow("a second before midnight rounds") << 44532.99999999 << QDateTime(QDate(2021, 12, 3), QTime(0, 0), Qt::UTC);
        // The two ends of the range. Day 2958465 is 31 December 9999, and half a day more still
        // belongs to it, while 2958466 is refused below. At the other end -657434 is 1 January
        // 100, and -657435 is refused.
        QTest::newRow("last day") << 2958465.5 << QDateTime(QDate(9999, 12, 31), QTime(12, 0), Qt::UTC);
        QTest::newRow("first day") << -657434.0 << QDateTime(QDate(100, 1, 1), QTime(0, 0), Qt::UTC);
        // Damaged values read as none.
        QTest::newRow("after the year 9999") << 2958466.0 << QDateTime();
        QTest::newRow("before the year 100") << -657435.0 << QDateTime();
        // C++ leaves it undefined what happens when a double like this one, an infinity or a NaN
        // is turned into a whole number, so the range has to be settled before any such
        // conversion.
        QTest::newRow("huge") << 1e308 << QDateTime();
        QTest::newRow("huge negative") << -1e308 << QDateTime();
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << QDateTime();
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << QDateTime();
    }
    void jetDatesAndTimes()
    {
        QFETCH(double, days);
        QFETCH(QDateTime, expected);
        // UTC has no summer time, so no hour is skipped or doubled and the result is the same on
        // every machine.
        const QDateTime read = userlocale::FromDayCount(days, Qt::UTC);
        QCOMPARE(read.isValid(), expected.isValid());
        QCOMPARE(read, expected);
    }

    void aFileThatIsNoJetFileIsRefused()
    {
        testsupport::TempDatabase sqlite;
        QVERIFY(!jet::IsJetFile(sqlite.path()));
        QTemporaryDir dir;
        try {
            JetConversion::ConvertFile(sqlite.path(), dir.filePath(QStringLiteral("x.mdb")));
            QFAIL("a SQLite file was read as a Jet file");
        } catch (const ado::Error &e) {
            QCOMPARE(e.number(), ado::ErrorNumber::General);
        }
        // The refusal must not leave a started target file behind.
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    // Qt Test runs initTestCase once before the first test, wherever it is declared, and cleanup
    // after each test and each data row, failed ones included. A test may therefore set another
    // converter and return early without putting the old one back.
    void initTestCase() { JetConversion::SetConverterProgram(QStringLiteral(CELEBRIX_JET_CONVERTER)); }
    // A test that stands in another converter, or none, leaves the real one.
    void cleanup() { JetConversion::SetConverterProgram(QStringLiteral(CELEBRIX_JET_CONVERTER)); }

    // Another program's Jet file is read, then refused: the file stays as it
    // was, under its name, and nothing is left beside it.
    void theStartRefusesAJetFileOfAnotherProgram()
    {
        const QString path = jetFile(QStringLiteral("DateTestDatabase.mdb"));
        REQUIRE_JET_FILE(path);
        QTemporaryDir dir;
        const QString database = dir.filePath(SubMain::DatabaseFileName());
        QVERIFY(QFile::copy(path, database));
        // The copy takes over the permissions of the sample, which may be read only. Setting them
        // here keeps the outcome from depending on how the samples are stored.
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
        testsupport::ScriptedDialogs dialogs;

        // The answer is laid down before the call, because the question is asked inside it. After
        // No there must be neither a conversion nor a kept file.
        msgbox::script::answer(vbNo);
        QVERIFY(!JetConversion::ConvertDatabaseIfJet(database));
        QVERIFY(jet::IsJetFile(database));
        QVERIFY(!QFileInfo::exists(JetConversion::KeptJetFilePath(database)));

        msgbox::script::answer(vbYes);
        QVERIFY(!JetConversion::ConvertDatabaseIfJet(database));
        // One question from the round answered No, then a second question and the message of the
        // refusal from the round answered Yes. The very first prompt already names the file that
        // would keep the original.
        QCOMPARE(msgbox::script::shown().size(), 3);
        QVERIFY(msgbox::script::shown().first().prompt.contains(QStringLiteral("Celebrix5DB.mdb.jet.bak")));
        QCOMPARE(msgbox::script::prompts().last(), QStringLiteral("The Celebrix database (%1) could not be converted: The file %1 is not a "
                                                                  "Celebrix database.  Choose another database folder, or restore a backup "
                                                                  "of your database into this one.").arg(database));
        QVERIFY(jet::IsJetFile(database));
        // Hidden files are listed too, so that a temporary file whose name begins with a dot would
        // be noticed.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{SubMain::DatabaseFileName()});
    }

    // The converter program stands in here with one that gives a database of
    // this program, so the placing of the converted file is seen: the
    // original is kept, byte for byte, under its second name, and the
    // converted file is shared as the original was, but can be written even
    // when the original could only be read (as files copied from a CD are).
    void theStartConvertsAJetDatabaseAndKeepsTheFile_data()
    {
        QTest::addColumn<unsigned>("originalMode");
        QTest::addColumn<unsigned>("convertedMode");
        QTest::newRow("shared with the group") << 0640u << 0640u;
        // The owner's write bit is added and the read bits stay: 0444 becomes 0644.
        QTest::newRow("read only") << 0444u << 0644u;
    }
    void theStartConvertsAJetDatabaseAndKeepsTheFile()
    {
        QFETCH(unsigned, originalMode);
        QFETCH(unsigned, convertedMode);
        QTemporaryDir dir;
        const QString prepared = dir.filePath(QStringLiteral("prepared.db"));
        DatabaseBuilder::BuildInto(prepared);
        const QString converter = testsupport::writeCopyingConverter(dir.path(), prepared);
        JetConversion::SetConverterProgram(converter);
        // The database gets a folder of its own. The prepared file and the converter lie outside
        // it, so the listing at the end sees only what the conversion left.
        const QString folder = dir.filePath(QStringLiteral("data"));
        QDir().mkpath(folder);
        const QString database = QDir(folder).filePath(SubMain::DatabaseFileName());
        const QByteArray jet = testsupport::jetFileHeader();
        QFile original(database);
        QVERIFY(original.open(QIODevice::WriteOnly));
        original.write(jet);
        // Closed before the conversion starts, so that the bytes are written out and no longer
        // wait in the buffer of QFile.
        original.close();
        // chmod sets exactly these bits. The umask counts only when a file is made, so it cannot
        // change the modes of the data rows.
        QVERIFY(::chmod(QFile::encodeName(database).constData(), mode_t(originalMode)) == 0);
        testsupport::ScriptedDialogs dialogs;

        msgbox::script::answer(vbYes);
        const bool converted = JetConversion::ConvertDatabaseIfJet(database);
        QVERIFY2(converted, qPrintable(msgbox::script::prompts().join(u'|')));
        QVERIFY(!jet::IsJetFile(database));
        QCOMPARE(ado::FileMode(database), convertedMode);
        // The temporary connection lives until the end of the full expression, long enough for
        // scalar to read the value through the reference.
        QCOMPARE(scalar(*ado::Connection::OpenDatabase(database), QStringLiteral("SELECT DatabaseName FROM DBInfo")).toString(),
                 QStringLiteral("Celebrix"));
        QFile kept(JetConversion::KeptJetFilePath(database));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), jet);
        // entryList sorts by name, so the expected list has to name the database first and the
        // kept file after it.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{SubMain::DatabaseFileName(), QFileInfo(kept).fileName()}));
        QVERIFY(JetConversion::ConvertDatabaseIfJet(database)); // a SQLite file: nothing asked
        // Still only the question from the first call.
        QCOMPARE(msgbox::script::shown().size(), 1);
    }

    // Without its converter the program cannot read the Jet file: it says
    // which file is missing and where it was looked for, and the planner's
    // file stays as it was.
    void theStartNamesAMissingConverter()
    {
        QTemporaryDir dir;
        const QString database = dir.filePath(SubMain::DatabaseFileName());
        writeJetHeader(database);
        testsupport::ScriptedDialogs dialogs;
        // This test program's folders hold no converter.
        JetConversion::SetConverterProgram(QString());
        // Makes sure that no converter is found by another way, or the call below would run it and
        // the message would not be tested.
        QVERIFY(JetConversion::ConverterProgram().isEmpty());

        msgbox::script::answer(vbYes);
        QVERIFY(!JetConversion::ConvertDatabaseIfJet(database));
        QCOMPARE(msgbox::script::prompts().last(),
                 QStringLiteral("The Celebrix database (%1) could not be converted: %2").arg(database, missingConverterText()));
        QVERIFY(jet::IsJetFile(database));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{SubMain::DatabaseFileName()});
    }

    // A restore of a Windows edition's backup says the same, not that the
    // file is no database, and leaves the planner's database as it was.
    void aRestoreNamesAMissingConverter()
    {
        testsupport::TempDatabase database;
        QTemporaryDir dir;
        const QString backup = dir.filePath(QStringLiteral("Celebrix5DB.mdb.bak"));
        writeJetHeader(backup);
        const QStringList files = QDir(database.folder()).entryList(QDir::Files);
        JetConversion::SetConverterProgram(QString());
        // Stays empty if the restore throws nothing, and then the comparison below fails, so the
        // try block needs no QFAIL.
        QString description;
        try {
            BackupRestore::RestoreBackup(backup, database.path());
        } catch (const ado::Error &e) {
            description = e.description();
        }
        // The restore passes the text on as it is, without the words that the start puts in front
        // of it.
        QCOMPARE(description, missingConverterText());
        QCOMPARE(QDir(database.folder()).entryList(QDir::Files), files);
    }

    // Builds an older database, converts it through a source that stands in for a Jet file, runs
    // the upgrade on the result and compares it with a reference from BuildUpgradedDatabase, first
    // the schema and then the rows. It needs neither the converter program nor the sample files.
    void aJetShapedOlderDatabaseUpgradesLikeTheOriginal()
    {
        QTemporaryDir dir;
        const QString older = dir.filePath(QStringLiteral("older.mdb"));
        legacy::BuildOlderDatabase(older);
        const QString database = dir.filePath(SubMain::DatabaseFileName());
        {
            // The inner block ends the life of the source, so the older database is no longer in
            // use by it when the upgrade begins.
            legacy::JetShapedSource source(ado::Connection::OpenDatabase(older));
            JetConversion::Convert(source, database);
        }
        // Both folders are settings shared by the whole test program. They are reset straight
        // after the run and before the first check, because a failed QVERIFY returns at once and
        // would leave later tests pointing at a deleted folder.
        const QString previous = SubMain::DatabaseFolder;
        SubMain::DatabaseFolder = dir.path();
        RoomTablesImport::UpdatesDatabaseFolder = QStringLiteral(CELEBRIX_UPDATES_DATABASE_FOLDER);
        testsupport::ScriptedDialogs dialogs;
        const bool ran = SchemaUpgrade::Run(QString::fromLatin1(legacy::OlderVersion));
        SubMain::DatabaseFolder = previous;
        RoomTablesImport::UpdatesDatabaseFolder.clear();
        QVERIFY(ran);
        QVERIFY2(msgbox::script::prompts().isEmpty(), qPrintable(msgbox::script::prompts().join(u'\n')));

        const QString reference = dir.filePath(QStringLiteral("reference.mdb"));
        legacy::BuildUpgradedDatabase(reference);
        ado::ConnectionPtr upgraded = ado::Connection::OpenDatabase(database);
        ado::ConnectionPtr expected = ado::Connection::OpenDatabase(reference);
        QCOMPARE(scalar(*upgraded, QStringLiteral("SELECT DatabaseVersion FROM DBInfo")).toString(), SubMain::CurrentDatabaseVersion());
        const auto schema = legacy::DescribeSchema(*upgraded);
        const auto expectedSchema = legacy::DescribeSchema(*expected);
        QVERIFY2(schema == expectedSchema, qPrintable(legacy::Difference(schema, expectedSchema)));
        const auto rows = legacy::DescribeRows(*upgraded);
        const auto expectedRows = legacy::DescribeRows(*expected);
        QVERIFY2(rows == expectedRows, qPrintable(legacy::Difference(rows, expectedRows)));
    }
};

// Q_OBJECT in a .cpp file needs the output of moc included at the end of that same file. Without
// it the meta object of the class would be missing when linking.
CELEBRIX_TEST_CLASS(JetConversionTest)
#include "tst_JetConversion.moc"
