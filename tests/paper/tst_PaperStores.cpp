/*
 * Tests the two stores beneath the paper dialogs directly on the fixture's database. PaperStore
 * reads and saves label and card stocks, which the same stock() call returns and TentCard tells
 * apart. PaperNameStore lists the names of a paper kind that a party does not use yet and adds a
 * name together with its setup row, filled from the size in the name or from a stationery
 * template. Many checks read the tables back, so that the rows are tested as well as the returned
 * values.
 */
#include "PaperFixture.h"
#include "paper/PaperNameStore.h"
#include "paper/PaperStore.h"
#include "TestRegistry.h"

#include <QTest>

class PaperStoresTest : public QObject
{
    Q_OBJECT
private slots:
    void newStockTakesTheTableDefaults()
    {
        PaperFixture f;
        // newStock hands out defaults only: the same count afterwards shows that no row was left
        // behind.
        const int before = f.count(QStringLiteral("LabelDefinitions"));
        const LabelStock stock = PaperStore(*f.db).newStock();
        QCOMPARE(stock.LabelID, 0);
        QCOMPARE(stock.NumberAcross, 1);
        QCOMPARE(stock.Orientation, 1);
        QCOMPARE(stock.Width, 12240.0f);
        QCOMPARE(stock.PartNumber, QString());
        QCOMPARE(f.count(QStringLiteral("LabelDefinitions")), before);
    }

    void stocksAreAddedAndChangedByKey()
    {
        PaperFixture f;
        PaperStore store(*f.db);
        LabelStock stock = store.newStock();
        stock.ManufacturerID = 1;
        stock.PartNumber = QStringLiteral("5160");
        // The half twip shows that heights are stored with their fraction and not as whole
        // numbers.
        stock.LabelHeight = 1440.5f;
        const qint32 key = store.saveLabelStock(stock);
        QVERIFY(key > 0);
        QCOMPARE(store.stock(key)->LabelHeight, 1440.5f);
        QVERIFY(!store.stock(key)->TentCard);
        // Both 0, as newStock gives it, and -1 make a save add a row and return the new key; a
        // positive key changes that row.
        stock.LabelID = -1;
        // The test never sets TentCard, so the mark found on the stored row comes from
        // saveCardStock itself.
        const qint32 card = store.saveCardStock(stock);
        QVERIFY(store.stock(card)->TentCard);
        QCOMPARE(store.cardStocks(1).last().LabelID, card);
        stock.LabelID = key;
        stock.Description = QStringLiteral("Changed");
        QCOMPARE(store.saveLabelStock(stock), key);
        QCOMPARE(store.stock(key)->Description, QStringLiteral("Changed"));
        f.db->Execute(QStringLiteral("DELETE FROM LabelDefinitions WHERE LabelID = ?"), {key});
        // Saving under a key whose row is gone throws, so a deleted stock does not come back as a
        // new one.
        QVERIFY_THROWS_EXCEPTION(ado::Error, store.saveLabelStock(stock));
    }

    void unusedNamesOfEachKind_data()
    {
        QTest::addColumn<int>("paperType");
        QTest::addColumn<QString>("nameTable");
        QTest::addColumn<QString>("setupTable");
        QTest::addColumn<QString>("key");
        QTest::newRow("envelope") << int(PaperEnvelope) << "EnvelopeTypes" << "EnvelopeSetup" << "EnvelopeTypeID";
        QTest::newRow("label") << int(PaperLabel) << "LabelTypes" << "LabelSetup" << "LabelTypeID";
        QTest::newRow("stationery") << int(PaperStationery) << "StationeryTypes" << "StationerySetup" << "StationeryTypeID";
    }
    void unusedNamesOfEachKind()
    {
        QFETCH(int, paperType);
        QFETCH(QString, nameTable);
        QFETCH(QString, setupTable);
        QFETCH(QString, key);
        PaperFixture f;
        // Setup rows go first because they refer to the names deleted next.
        f.db->Execute(QStringLiteral("DELETE FROM %1").arg(setupTable));
        f.db->Execute(QStringLiteral("DELETE FROM %1").arg(nameTable));
        const qint32 used = f.insert(QStringLiteral("INSERT INTO %1 (Description) VALUES ('Used')").arg(nameTable));
        f.insert(QStringLiteral("INSERT INTO %1 (Description) VALUES ('Free')").arg(nameTable));
        // Ties only the first name to the party, which leaves Free as the one unused name.
        f.insert(QStringLiteral("INSERT INTO %1 (PartyID, %2) VALUES (?, ?)").arg(setupTable, key), {f.partyID, used});
        PaperNameStore store(*f.db);
        QCOMPARE(store.unusedNames(f.partyID, paperType), QStringList{QStringLiteral("Free")});
        // Another party uses neither.
        QCOMPARE(store.unusedNames(f.partyID + 1, paperType).size(), 2);

        // True is returned for a name that had to be created. Free existed already, so it gets a
        // setup row but the answer is false.
        QVERIFY(store.addToParty(f.partyID, paperType, QStringLiteral("Brand New")));
        QVERIFY(!store.addToParty(f.partyID, paperType, QStringLiteral("Free")));
        // A name the party has already: nothing more.
        QVERIFY(!store.addToParty(f.partyID, paperType, QStringLiteral("Used")));
        // The names are Used, Free and Brand New; each now has one setup row for the party, so
        // none is left unused.
        QCOMPARE(f.count(nameTable), 3);
        QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PartyID = ?").arg(setupTable), {f.partyID}).toInt(), 3);
        QVERIFY(store.unusedNames(f.partyID, paperType).isEmpty());
    }

    // A new envelope set opens at the size its name says, fed sideways; a
    // name of the planner's own starts on a #10 envelope.
    void envelopeSetsOpenAtTheirNamesSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("paperSize");
        // Sizes are in twips with the shorter side as height: 5940 by 13680 is 4.125 by 9.5
        // inches, the standard size 20. The A sizes and the square are stored as user-defined,
        // 256, such as A7 with 7560 by 10440 or 5.25 by 7.25 inches.
        QTest::newRow("#10") << "#10 Envelope" << 5940.0 << 13680.0 << 20;
        QTest::newRow("A7") << "A7 Invitation" << 7560.0 << 10440.0 << 256;
        QTest::newRow("A7 inner") << "A7 Inner Envelope" << 7560.0 << 10440.0 << 256;
        QTest::newRow("A2") << "A2 Reply Card" << 6300.0 << 8280.0 << 256;
        QTest::newRow("A6") << "A6 Thank-You Card" << 6840.0 << 9360.0 << 256;
        QTest::newRow("A9") << "A9 Envelope" << 8280.0 << 12600.0 << 256;
        QTest::newRow("square") << "6-1/2\" Square Envelope" << 9360.0 << 9360.0 << 256;
        QTest::newRow("the planner's own name") << "Garden Envelope" << 5940.0 << 13680.0 << 20;
    }
    void envelopeSetsOpenAtTheirNamesSize()
    {
        QFETCH(QString, name);
        QFETCH(double, height);
        QFETCH(double, width);
        QFETCH(int, paperSize);
        PaperFixture f;
        PaperNameStore(*f.db).addToParty(f.partyID, PaperEnvelope, name);
        // The setup row holds the type key and not the name, so the name is matched through a
        // join.
        ado::Recordset rs = f.db->Open(QStringLiteral("SELECT EnvelopeSetup.* FROM EnvelopeSetup INNER JOIN EnvelopeTypes "
                                                      "ON EnvelopeTypes.EnvelopeTypeID = EnvelopeSetup.EnvelopeTypeID "
                                                      "WHERE PartyID = ? AND EnvelopeTypes.Description = ?"),
                                       {f.partyID, name});
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs["Height"].toDouble(), height);
        QCOMPARE(rs["Width"].toDouble(), width);
        QCOMPARE(rs["PaperSize"].toInt(), paperSize);
        QCOMPARE(rs["Orientation"].toInt(), 2);
    }

    void stationeryCopiesTheDefaultTemplate()
    {
        PaperFixture f;
        // Spelled with capitals on purpose: the lower-case name added below must find this type
        // and not create a second.
        const qint32 type = f.insert(QStringLiteral("INSERT INTO StationeryTypes (Description, EventTypeID) VALUES ('Garden Menu Card', ?)"),
                                     {f.eventTypeID});
        // A template that is not the default, inserted first and with other values, so that simply
        // taking the first one would fail.
        f.insert(QStringLiteral("INSERT INTO StationeryTemplates (StationeryTypeID, Document, \"Default\", TopMargin, "
                                "MultiplePerPage, LabelID, PaperSize, Width) VALUES (?, '{\\rtf1 x}', 0, 1, 0, 0, 1, 1)"),
                 {type});
        // Default is -1 for true; this template's key and values must appear in the setup row.
        const qint32 chosen = f.insert(
            QStringLiteral("INSERT INTO StationeryTemplates (StationeryTypeID, Document, \"Default\", TopMargin, "
                           "MultiplePerPage, LabelID, PaperSize, Width, PrinterName) VALUES (?, '{\\rtf1 menu}', -1, 720, -1, "
                           "3, 9, 11906, 'Office')"),
            {type});
        PaperNameStore(*f.db).addToParty(f.partyID, PaperStationery, QStringLiteral("garden menu card"));
        ado::Recordset rs = f.db->Open(QStringLiteral("SELECT * FROM StationerySetup WHERE PartyID = ?"), {f.partyID});
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs["TemplateID"].toInt(), chosen);
        QCOMPARE(rs["StationeryTypeID"].toInt(), type);
        QCOMPARE(rs["Document"].toString(), QStringLiteral("{\\rtf1 menu}"));
        QCOMPARE(rs["TopMargin"].toDouble(), 720.0);
        QVERIFY(rs["MultiplePerPage"].toBool());
        QCOMPARE(rs["LabelID"].toInt(), 3);
        QCOMPARE(rs["PaperSize"].toInt(), 9);
        QCOMPARE(rs["PrinterName"].toString(), QStringLiteral("Office"));
        // Names print in the table's own format, not as configuration 0.
        QCOMPARE(rs["LabelConfiguration"].toInt(), 14325);
        QCOMPARE(rs["Separator"].toString(), QStringLiteral("and"));
        QCOMPARE(rs["ShowChildNamesAs"].toString(), QStringLiteral("Family"));
    }

    void aFailedAddLeavesNoName()
    {
        PaperFixture f;
        const int names = f.count(QStringLiteral("EnvelopeTypes"));
        // A party that does not exist refuses the setup row after the name row.
        QVERIFY_THROWS_EXCEPTION(ado::Error, PaperNameStore(*f.db).addToParty(999999, PaperEnvelope, QStringLiteral("Orphan")));
        // The name and setup rows are written in one transaction, so the failure takes the name
        // back; level 0 shows that no transaction is left open.
        QCOMPARE(f.count(QStringLiteral("EnvelopeTypes")), names);
        QCOMPARE(f.db->TransactionLevel(), 0);
    }
};

CELEBRIX_TEST_CLASS(PaperStoresTest)
#include "tst_PaperStores.moc"
