/*
 * Drives the dialog that adds a paper name to a party and checks both the returned text and the
 * rows written. Each test hands its actions to the add helper, which runs them inside the open
 * dialog, where button 0 is OK and button 1 is Cancel. Values seen there are captured in locals
 * and compared after the dialog has closed, together with the name and setup tables.
 */
#include "DialogDriving.h"
#include "ModalHelper.h"
#include "PaperFixture.h"
#include "paper/PaperType.h"
#include "TestRegistry.h"
#include "paper/frmAddPaperName.h"
#include "msgbox.h"

#include <QLabel>
#include <QPushButton>

class AddPaperNameTest : public QObject
{
    Q_OBJECT

    static QString add(PaperFixture &f, qint32 type, const std::function<void(frmAddPaperName *)> &act)
    {
        // Registered before Add is called, because Add gives control back only once the dialog has
        // closed. The actions must therefore end by closing it through a button.
        onNextModal([act](QDialog *d) {
            auto *dialog = static_cast<frmAddPaperName *>(d);
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            act(dialog);
        });
        return frmAddPaperName::Add(f.partyID, type);
    }

private slots:
    void offersTheUnusedNamesSorted()
    {
        PaperFixture f;
        f.db->Execute(QStringLiteral("DELETE FROM EnvelopeTypes"));
        for (const char *name : {"Save the Date", "Outer", "Inner"})
            f.insert(QStringLiteral("INSERT INTO EnvelopeTypes (Description) VALUES (?)"), {QString::fromLatin1(name)});
        // Creates and uses a fourth name, "Outer 3", since three names exist when it counts them.
        // It must be missing from the list offered.
        f.addEnvelope();
        QStringList offered;
        QString caption, title;
        // Starts true so that the check below fails if the actions never run.
        bool okAtOpen = true;
        const QString result = add(f, PaperEnvelope, [&](frmAddPaperName *d) {
            for (int i = 0; i < d->cboPaperNames->count(); ++i)
                offered.append(d->cboPaperNames->itemText(i));
            caption = d->lblCaption->text();
            title = d->windowTitle();
            okAtOpen = d->cmdButton[0]->isEnabled();
            d->cmdButton[1]->click();
        });
        QCOMPARE(offered, QStringList({QStringLiteral("Inner"), QStringLiteral("Outer"), QStringLiteral("Save the Date")}));
        QCOMPARE(caption, QStringLiteral("Envelope Name:"));
        QCOMPARE(title, QStringLiteral("Add an Envelope Name"));
        QVERIFY(!okAtOpen);
        // Cancel at once: nothing returned, nothing written.
        QVERIFY(result.isEmpty());
        // Three inserted names plus the one from addEnvelope, whose setup row is the only one.
        QCOMPARE(f.count(QStringLiteral("EnvelopeTypes")), 4);
        QCOMPARE(f.count(QStringLiteral("EnvelopeSetup")), 1);
    }

    void aPickedNameGetsItsSetupRow_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("setupTable");
        QTest::newRow("label") << int(PaperLabel) << "LabelSetup";
        QTest::newRow("stationery") << int(PaperStationery) << "StationerySetup";
    }
    void aPickedNameGetsItsSetupRow()
    {
        QFETCH(int, type);
        QFETCH(QString, setupTable);
        PaperFixture f;
        QString picked;
        const QString result = add(f, type, [&](frmAddPaperName *d) {
            choose(d->cboPaperNames, 0);
            // Read before OK, while the dialog is still there.
            picked = d->cboPaperNames->currentText();
            d->cmdButton[0]->click();
        });
        QVERIFY(!picked.isEmpty());
        QCOMPARE(result, picked);
        QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PartyID = ?").arg(setupTable), {f.partyID}).toInt(), 1);
    }

    void aTypedNameIsTrimmedAndAdded()
    {
        PaperFixture f;
        bool blanksAllowOk = true;
        const QString result = add(f, PaperLabel, [&](frmAddPaperName *d) {
            typeInto(d->cboPaperNames, QStringLiteral("   "));
            blanksAllowOk = d->cmdButton[0]->isEnabled();
            // typeInto selects the old text first, so the blanks are replaced; the outer blanks
            // typed here must not reach the table.
            typeInto(d->cboPaperNames, QStringLiteral("  Favours  "));
            d->cmdButton[0]->click();
        });
        QVERIFY(!blanksAllowOk);
        QCOMPARE(result, QStringLiteral("Favours"));
        const qint32 key = f.value(QStringLiteral("SELECT LabelTypeID FROM LabelTypes WHERE Description = 'Favours'")).toInt();
        QVERIFY(key > 0);
        QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM LabelSetup WHERE PartyID = ? AND LabelTypeID = ?"),
                         {f.partyID, key})
                     .toInt(),
                 1);
    }

    void aDuplicateNameIsRefused()
    {
        PaperFixture f;
        // Names that differ only in blanks inside count as one here.
        f.db->Execute(QStringLiteral("CREATE UNIQUE INDEX Squeezed ON EnvelopeTypes (replace(Description, ' ', ''))"));
        // With blanks removed, this row and the name typed below both become GardenParty, so the
        // index rejects the insert although the two texts differ.
        f.insert(QStringLiteral("INSERT INTO EnvelopeTypes (Description) VALUES ('Garden Party')"));
        int afterRefusal = -1;
        bool okAfterRefusal = true;
        const QString result = add(f, PaperEnvelope, [&](frmAddPaperName *d) {
            typeInto(d->cboPaperNames, QStringLiteral("GardenParty"));
            d->cmdButton[0]->click();
            // Taken right after the refusal, which empties the field; the starting -1 cannot be
            // mistaken for an empty text.
            afterRefusal = int(d->cboPaperNames->currentText().size());
            okAfterRefusal = d->cmdButton[0]->isEnabled();
            d->cmdButton[1]->click();
        });
        QCOMPARE(msgbox::script::prompts(),
                 QStringList{QStringLiteral("You already have an envelope named GardenParty.  Please enter another name for paper.")});
        QCOMPARE(msgbox::script::shown().first().buttons, int(vbExclamation));
        QCOMPARE(afterRefusal, 0);
        QVERIFY(!okAfterRefusal);
        // A refused OK and then Cancel gives the refused name back.
        QCOMPARE(result, QStringLiteral("GardenParty"));
        QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM EnvelopeTypes WHERE Description = 'GardenParty'")).toInt(), 0);
    }
};

CELEBRIX_TEST_CLASS(AddPaperNameTest)
#include "tst_AddPaperName.moc"
