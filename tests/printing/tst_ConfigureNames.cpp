/*
 * Drives the name configuration dialog against rows in a temporary database. A typical test stores
 * a mask of LabelConfiguration flags, opens the dialog through edit() with a callback that works
 * the controls, and reads the row back afterwards. edit() presses OK itself if the callback leaves
 * the dialog open, so a callback that wants another way out has to close it. The tests pin down
 * which flags survive a round trip, how the boxes lock and change each other, when OK is available
 * and what happens if the row is missing or changes meanwhile.
 */
#include "Fixtures.h"
#include "ModalHelper.h"
#include "RowBuilders.h"
#include "TabOrder.h"
#include "TestRegistry.h"
#include "domain/NameConfiguration.h"
#include "msgbox.h"
#include "printing/frmConfigureNames2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace LabelConfiguration;

namespace {

// A fresh database with one sub-event and one envelope set of it.
struct NamesFixture
{
    // db is opened from temp, so temp has to be declared first; it is also destroyed after the
    // connection.
    testsupport::TempDatabase temp;
    testsupport::ScriptedDialogs dialogs;
    ado::ConnectionPtr db = temp.open();
    qint32 partyID = 0;
    qint32 envelopeID = 0;

    NamesFixture()
    {
        const qint32 eventID = testsupport::addEvent(*db, QStringLiteral("Ball"));
        db->Execute(QStringLiteral("INSERT INTO SubEvents (EventTypeID, SubEventName) VALUES (1, 'Reception')"));
        partyID = testsupport::addParty(*db, eventID, qint32(db->LastInsertID()));
        db->Execute(QStringLiteral("INSERT INTO EnvelopeTypes (Description) VALUES ('Outer')"));
        // The argument is worked out before the insert runs, so LastInsertID() here is still the
        // id of the new envelope type. Read again on the next line, it is the id of the envelope
        // set.
        db->Execute(QStringLiteral("INSERT INTO EnvelopeSetup (PartyID, EnvelopeTypeID) VALUES (?, ?)"), {partyID, db->LastInsertID()});
        envelopeID = qint32(db->LastInsertID());
    }
    // Sets all three columns each time, so a second call in a test also resets the texts that an
    // earlier OK may have written. A null QVariant stores NULL, which is how a set without a
    // separator is made.
    void store(qint32 configuration, const QVariant &separator = QStringLiteral("and"),
               const QVariant &children = QStringLiteral("Family"))
    {
        db->Execute(QStringLiteral("UPDATE EnvelopeSetup SET LabelConfiguration = ?, Separator = ?, ShowChildNamesAs = ? "
                                   "WHERE EnvelopeID = ?"),
                    {configuration, separator, children, envelopeID});
    }
    // The column name becomes part of the SQL text because an identifier cannot be bound as a
    // parameter; only the id is bound.
    QVariant envelope(const QString &column)
    {
        return db->Scalar(QStringLiteral("SELECT %1 FROM EnvelopeSetup WHERE EnvelopeID = ?").arg(column), {envelopeID});
    }
    QVariant party(const QString &column)
    {
        return db->Scalar(QStringLiteral("SELECT %1 FROM Parties WHERE PartyID = ?").arg(column), {partyID});
    }
};

// Opens the dialog on the envelope set, lets act drive it and gives Edit's result.
bool edit(NamesFixture &f, const std::function<void(frmConfigureNames2 &)> &act, qint32 type = PaperType::Envelope,
          qint32 formalCasual = 1)
{
    // Set up before Edit() is called, because Edit() returns only when the dialog is done. The
    // callback may therefore hold references to the test's local variables.
    whenShown<frmConfigureNames2>([act](frmConfigureNames2 &d) {
        act(d);
        // A callback that pressed Cancel or closed the window has already hidden the dialog, and
        // OK must not be pressed after that.
        if (d.isVisible())
            d.cmdButton[0]->click();
    });
    // Party names are stored in the row of the party, the others here in the envelope set, so the
    // id has to fit the type.
    const qint32 id = type == PaperType::PartyNames ? f.partyID : f.envelopeID;
    return frmConfigureNames2::Edit(id, QString(), type, formalCasual);
}

// Clicks a box on its mark, as the planner does: a box is only hit on its
// mark and caption, not across the whole width the layout gives it.
void clickBox(QWidget *box)
{
    // Without a position mouseClick() aims at the centre of the widget, which in a wide layout can
    // lie beyond the caption and miss the box.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

} // namespace

class ConfigureNamesTest : public QObject
{
    Q_OBJECT

private slots:
    // What a stored configuration opens as, and what OK writes back unchanged.
    void storedBitsShowAndWriteBack_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("written");
        QTest::addColumn<bool>("family");
        QTest::addColumn<bool>("individual");
        QTest::addColumn<int>("nameFormat");
        // Format index 0 stands for formal and 1 for casual. An empty mask opens as casual, so OK
        // adds CasualNames although nothing was touched.
        QTest::newRow("nothing") << 0 << int(CasualNames) << false << false << 1;
        // With both flags stored formal wins, and only FormalNames is written back.
        QTest::newRow("formal and casual") << int(FormalNames | CasualNames) << int(FormalNames) << false << false << 0;
        // The two choices exclude each other on screen: the individual one is shown and PerFamily
        // is dropped on OK.
        QTest::newRow("both generate options") << int(PerFamily | PerGuest) << int(PerGuest | CasualNames) << false << true << 1;
        QTest::newRow("both children options")
            << int(ChildrenNamesWhenEntered | ChildrenFormat) << int(ChildrenFormat | CasualNames) << false << false << 1;
        // The box for the shared name is disabled here but keeps its tick, so the flag is written
        // back. Choosing individual by hand clears it instead, as
        // aNameWithoutFirstNamesKeepsItsLastName shows.
        QTest::newRow("individual keeps the shared name")
            << int(PerGuest | SharedLastName) << int(PerGuest | SharedLastName | CasualNames) << false << true << 1;
        QTest::newRow("the party formal set") << FormalPartyConfiguration << FormalPartyConfiguration << true << false << 0;
        // 0x40000 is bit 18. It does not come back, so the written mask is not simply the stored
        // one with changes laid over it.
        QTest::newRow("bits outside the seventeen") << int(0x40000 | FormalNames) << int(FormalNames) << false << false << 0;
        // The country box is disabled without the address, and its flag is dropped on OK.
        QTest::newRow("country without address") << int(IncludeCountry | FormalNames) << int(FormalNames) << false << false << 0;
    }
    void storedBitsShowAndWriteBack()
    {
        QFETCH(int, stored);
        QFETCH(int, written);
        QFETCH(bool, family);
        QFETCH(bool, individual);
        QFETCH(int, nameFormat);
        NamesFixture f;
        f.store(stored);
        bool shownFamily = false, shownIndividual = false, childrenEnabled = true, countryEnabled = true;
        bool excludeEnabled = true;
        // No row expects -1, so the comparison below fails if the callback did not run.
        int shownFormat = -1;
        QString title;
        QVERIFY(edit(f, [&](frmConfigureNames2 &d) {
            title = d.windowTitle();
            shownFamily = d.optGenerate[0]->isChecked();
            shownIndividual = d.optGenerate[1]->isChecked();
            shownFormat = d.cboNameFormat->currentIndex();
            childrenEnabled = d.chkChildren[1]->isEnabled() && d.txtChildren->isEnabled();
            countryEnabled = d.chkAddress[1]->isEnabled();
            excludeEnabled = d.chkAdult[2]->isEnabled();
            // A failing QCOMPARE leaves the callback, not the test function: edit() still presses
            // OK, and the failure stays recorded. The other values are copied out and compared
            // after the dialog has closed.
            QCOMPARE(d.chkAdult[2]->isChecked(), has(stored, SharedLastName));
        }));
        QCOMPARE(title, QStringLiteral("Name Configurations"));
        QCOMPARE(shownFamily, family);
        QCOMPARE(shownIndividual, individual);
        QCOMPARE(shownFormat, nameFormat);
        QCOMPARE(childrenEnabled, has(stored, IncludeChildren));
        QCOMPARE(countryEnabled, has(stored, IncludeAddress));
        // The shared last name can be chosen unless names are made for each individual.
        QCOMPARE(excludeEnabled, !individual);
        QCOMPARE(f.envelope(QStringLiteral("LabelConfiguration")).toInt(), written);
    }

    void tabFollowsThePanels()
    {
        // Built directly, without Edit(), so no stored row is needed and the controls keep the
        // state the constructor gives them.
        frmConfigureNames2 d(PaperType::Envelope);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        const QList<QWidget *> chain = testsupport::tabChain(d.chkAdult[0]);
        const QList<QWidget *> expected{d.chkAdult[0], d.chkAdult[1],  d.cboNameFormat, d.chkAdult[2],   d.chkAdult[3],
                                        d.chkAdult[4], d.txtSeperator, d.chkAdult[5],   d.chkAdult[6],   d.chkAddress[0],
                                        d.chkChildren[0], d.cmdButton[0], d.cmdButton[1]};
        // Only the relative order is checked, so other widgets may sit between the expected ones.
        // A widget missing from the chain gives -1, which is never greater than last, and so fails
        // as well.
        qsizetype last = -1;
        for (QWidget *w : expected) {
            const qsizetype at = chain.indexOf(w);
            QVERIFY2(at > last, qPrintable(w->metaObject()->className() + QStringLiteral(" out of order")));
            last = at;
        }
    }

    void cancelAndTheCloseBoxWriteNothing()
    {
        NamesFixture f;
        f.store(PerFamily | FormalNames);
        // The callback ticks chkAdult[0] before leaving, so a write by mistake would show up as an
        // extra Titles flag in the final comparison.
        QVERIFY(!edit(f, [](frmConfigureNames2 &d) {
            d.chkAdult[0]->setChecked(true);
            d.cmdButton[1]->click();
        }));
        QVERIFY(!edit(f, [](frmConfigureNames2 &d) {
            d.chkAdult[0]->setChecked(true);
            d.close();
        }));
        QCOMPARE(f.envelope(QStringLiteral("LabelConfiguration")).toInt(), int(PerFamily | FormalNames));
    }

    // Titles, first names, the shared last name and last names hold each
    // other up when clicked; the keyboard leaves the others alone.
    void titlesInterlockFollowsTheMouse()
    {
        NamesFixture f;
        f.store(PerFamily | Titles | SharedLastName);
        QVERIFY(edit(f, [](frmConfigureNames2 &d) {
            // Turning titles off by mouse ticks the first names, clears the shared last name and
            // locks both boxes, so the name cannot end up without a title and a first name.
            clickBox(d.chkAdult[0]);
            QVERIFY(!d.chkAdult[0]->isChecked());
            QVERIFY(d.chkAdult[1]->isChecked());
            QVERIFY(!d.chkAdult[2]->isChecked());
            QVERIFY(!d.chkAdult[1]->isEnabled());
            QVERIFY(!d.chkAdult[2]->isEnabled());
            // Turning titles on again unlocks the two boxes but does not bring back their old
            // state: first names stay ticked and the shared name stays off. That is why the mask
            // below has gained FirstNames and lost SharedLastName.
            clickBox(d.chkAdult[0]);
            QVERIFY(d.chkAdult[1]->isEnabled());
            QVERIFY(d.chkAdult[2]->isEnabled());
            QVERIFY(d.chkAdult[1]->isChecked());
        }));
        QCOMPARE(f.envelope(QStringLiteral("LabelConfiguration")).toInt(), int(PerFamily | Titles | FirstNames | CasualNames));

        // The OK above changed the row, so the starting mask is stored afresh for the keyboard
        // run.
        f.store(PerFamily | Titles | SharedLastName);
        QVERIFY(edit(f, [](frmConfigureNames2 &d) {
            d.chkAdult[0]->setFocus();
            // The space key toggles the box without a mouse click, so the interlock does not act:
            // Titles is the only one of the three to change, and the mask keeps SharedLastName
            // without FirstNames.
            QTest::keyClick(d.chkAdult[0], Qt::Key_Space);
            QVERIFY(!d.chkAdult[0]->isChecked());
            QVERIFY(!d.chkAdult[1]->isChecked());
            QVERIFY(d.chkAdult[2]->isChecked());
        }));
        QCOMPARE(f.envelope(QStringLiteral("LabelConfiguration")).toInt(), int(PerFamily | SharedLastName | CasualNames));
    }

    void aNameWithoutFirstNamesKeepsItsLastName()
    {
        NamesFixture f;
        f.store(PerFamily | FirstNames);
        QVERIFY(edit(f, [](frmConfigureNames2 &d) {
            // Only first names were on. Taking them away turns the last names on, since the name
            // would otherwise be empty.
            clickBox(d.chkAdult[1]);
            QVERIFY(d.chkAdult[3]->isChecked());
            // With first names off, clicks on the last names and then the shared name still end
            // with both ticked.
            clickBox(d.chkAdult[3]);
            clickBox(d.chkAdult[2]);
            QVERIFY(d.chkAdult[2]->isChecked());
            QVERIFY(d.chkAdult[3]->isChecked());
            // Each individual: no shared name, no split lines.
            d.chkAdult[5]->setChecked(true);
            // Choosing individual clears and disables the shared name and the split lines,
            // although both were ticked just before. With first names clicked away as well, only
            // LastNames is left beside PerGuest and the casual flag.
            d.optGenerate[1]->click();
            QVERIFY(!d.chkAdult[2]->isChecked() && !d.chkAdult[2]->isEnabled());
            QVERIFY(!d.chkAdult[5]->isChecked() && !d.chkAdult[5]->isEnabled());
        }));
        QCOMPARE(f.envelope(QStringLiteral("LabelConfiguration")).toInt(), int(PerGuest | LastNames | CasualNames));
    }

    void childrenAndAddressChoices()
    {
        NamesFixture f;
        f.store(IncludeChildren | ChildrenNamesWhenEntered | ChildrenOnOwnLine | IncludeAddress | IncludeCountry);
        QVERIFY(edit(f, [](frmConfigureNames2 &d) {
            // Leaving the children out moves the choice from optChildren[0] to optChildren[1] and
            // disables the own-line box and the text, but the own-line box keeps its tick.
            clickBox(d.chkChildren[0]);
            QVERIFY(d.optChildren[1]->isChecked());
            QVERIFY(!d.optChildren[0]->isChecked());
            QVERIFY(!d.chkChildren[1]->isEnabled() && d.chkChildren[1]->isChecked());
            QVERIFY(!d.txtChildren->isEnabled() && !d.lblChildNames->isEnabled());
            clickBox(d.chkAddress[0]);
            QVERIFY(!d.chkAddress[1]->isEnabled());
            QVERIFY(d.chkAddress[1]->isChecked());
        }));
        // Both disabled boxes kept their ticks, yet they are stored differently: ChildrenOnOwnLine
        // is written back, while IncludeCountry goes together with IncludeAddress.
        QCOMPARE(f.envelope(QStringLiteral("LabelConfiguration")).toInt(), int(ChildrenOnOwnLine | ChildrenFormat | CasualNames));

        // No store() in between: this run opens on the mask the first one wrote. Including the
        // children again moves the choice back to optChildren[0], so ChildrenNamesWhenEntered
        // replaces ChildrenFormat.
        QVERIFY(edit(f, [](frmConfigureNames2 &d) {
            clickBox(d.chkChildren[0]);
            QVERIFY(d.optChildren[0]->isChecked());
            QVERIFY(d.txtChildren->isEnabled());
        }));
        QCOMPARE(f.envelope(QStringLiteral("LabelConfiguration")).toInt(),
                 int(IncludeChildren | ChildrenOnOwnLine | ChildrenNamesWhenEntered | CasualNames));
    }

    // The box changed last decides whether OK may be pressed.
    void blankTextsHoldBackOk()
    {
        NamesFixture f;
        // The separator is NULL in both runs and only the children text differs: with "Family" the
        // dialog opens with OK disabled, with "Kids" it opens with OK enabled.
        f.store(PerFamily, QVariant(), QStringLiteral("Family"));
        QVERIFY(!edit(f, [](frmConfigureNames2 &d) {
            QVERIFY(d.txtSeperator->text().isEmpty());
            QVERIFY(!d.cmdButton[0]->isEnabled());
            // A click on a disabled button does nothing, so this run has to leave by Cancel
            // instead of relying on the OK in edit().
            d.cmdButton[1]->click();
        }));
        f.store(PerFamily, QVariant(), QStringLiteral("Kids"));
        QVERIFY(edit(f, [](frmConfigureNames2 &d) {
            QVERIFY(d.cmdButton[0]->isEnabled());
            // Blanks alone count as empty. Text with blanks around it is accepted and trimmed when
            // written: "  or " is stored as "or".
            d.txtSeperator->setText(QStringLiteral("   "));
            QVERIFY(!d.cmdButton[0]->isEnabled());
            d.txtSeperator->setText(QStringLiteral("  or "));
            QVERIFY(d.cmdButton[0]->isEnabled());
            d.txtChildren->setText(QStringLiteral(" Children  "));
        }));
        QCOMPARE(f.envelope(QStringLiteral("Separator")).toString(), QStringLiteral("or"));
        QCOMPARE(f.envelope(QStringLiteral("ShowChildNamesAs")).toString(), QStringLiteral("Children"));
    }

    // A sub-event's formal and casual names share one separator; its generate
    // choice is shown but cannot be changed.
    void aSubEventsCasualNamesShareItsSeparator()
    {
        NamesFixture f;
        // LabelConfiguration1 holds the formal mask and LabelConfiguration2 the casual one, but
        // the row has a single Separator column for both.
        f.db->Execute(QStringLiteral("UPDATE Parties SET LabelConfiguration1 = ?, LabelConfiguration2 = ?, Separator = 'and' "
                                     "WHERE PartyID = ?"),
                      {FormalPartyConfiguration, int(PerFamily | FirstNames), f.partyID});
        QVERIFY(edit(
            f,
            [](frmConfigureNames2 &d) {
                QVERIFY(d.optGenerate[0]->isChecked());
                QVERIFY(!d.optGenerate[0]->isEnabled() && !d.optGenerate[1]->isEnabled());
                d.txtSeperator->setText(QStringLiteral("&"));
                d.chkAdult[3]->setChecked(true);
            },
            PaperType::PartyNames, 2));
        // The 2 passed as formalCasual picks the second mask. It gains LastNames from the ticked
        // box and CasualNames on writing, while the formal mask below stays as stored.
        QCOMPARE(f.party(QStringLiteral("LabelConfiguration2")).toInt(), int(PerFamily | FirstNames | LastNames | CasualNames));
        QCOMPARE(f.party(QStringLiteral("LabelConfiguration1")).toInt(), FormalPartyConfiguration);
        QCOMPARE(f.party(QStringLiteral("Separator")).toString(), QStringLiteral("&"));
    }

    // After OK the sub-event's casual texts follow the new format.
    void partyNamesAreRegenerated()
    {
        NamesFixture f;
        // The fixture does not keep the event's id, so it is read from the party's row; the family
        // has to belong to the same event.
        const qint32 eventID = f.party(QStringLiteral("EventID")).toInt();
        const qint64 group = testsupport::addFamily(*f.db, eventID);
        const qint64 guest = testsupport::addGuest(*f.db, group, QStringLiteral("Ann"), QStringLiteral("Brook"));
        // The label text is stored in PartyDetails for each family and party, and the Invitees row
        // ties the guest to the party.
        f.db->Execute(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) VALUES (?, ?)"), {f.partyID, group});
        f.db->Execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") VALUES (?, ?, -1)"), {f.partyID, guest});
        // The format starts with first names only, so "Brook" can get into the label only through
        // the last names ticked in the dialog.
        f.db->Execute(QStringLiteral("UPDATE Parties SET LabelConfiguration2 = ? WHERE PartyID = ?"),
                      {int(PerFamily | FirstNames), f.partyID});
        // edit() goes through Edit(), so the callback is set up here by hand for EditPartyNames()
        // and has to press OK itself.
        whenShown<frmConfigureNames2>([](frmConfigureNames2 &d) {
            d.chkAdult[3]->setChecked(true);
            d.cmdButton[0]->click();
        });
        QVERIFY(frmConfigureNames2::EditPartyNames(f.partyID, 2));
        const QString text = f.db->Scalar(QStringLiteral("SELECT CasualLabel FROM PartyDetails WHERE PartyID = ?"), {f.partyID}).toString();
        QVERIFY2(text.contains(QStringLiteral("Brook")), qPrintable(text));
        // No sub-event chosen: nothing opens.
        QVERIFY(!frmConfigureNames2::EditPartyNames(0, 2));
    }

    void aMissingOrChangedRowIsReported()
    {
        NamesFixture f;
        // The database holds a single envelope set, so this id matches no row: Edit() gives false
        // and shows one message.
        QVERIFY(!frmConfigureNames2::Edit(f.envelopeID + 99, QString(), PaperType::Envelope, 1));
        QCOMPARE(msgbox::script::prompts().size(), 1);
        f.store(PerFamily);
        // The callback changes the row from PerFamily to PerGuest while the dialog is open, and
        // edit() then presses OK. The dialog's own changes are not written: Edit() gives false, a
        // second message appears and the row keeps PerGuest.
        QVERIFY(!edit(f, [&f](frmConfigureNames2 &d) {
            f.store(PerGuest);
            d.chkAdult[0]->setChecked(true);
        }));
        // The count runs on from the message above, so 2 means exactly one new message.
        QCOMPARE(msgbox::script::prompts().size(), 2);
        QCOMPARE(f.envelope(QStringLiteral("LabelConfiguration")).toInt(), int(PerGuest));
    }
};

// The class uses Q_OBJECT in a .cpp file, so the moc output has to be included after the class, at
// the end of this file.
CELEBRIX_TEST_CLASS(ConfigureNamesTest)
#include "tst_ConfigureNames.moc"
