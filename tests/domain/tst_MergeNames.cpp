/*
 * Runs the label and envelope text builder in CNvFunctions against a temporary database and
 * compares what it stores in EnvelopeText, LabelText and PartyDetails. Reception sets up two
 * invited families and an envelope; a test then adjusts rows through SQL, calls GetMergeNames and
 * reads the result back. The bits of LabelConfiguration choose the generation (per family or per
 * guest) and the parts of the text. FamilyNamesTest covers UpdateFamilyNames, which also depends
 * on the global current event, so that has to be set before the call. Database errors surface
 * either as a scripted message box or as ado::Error, and the tests pin down which.
 */
#include "core/CDBConnection.h"
#include "domain/CNvFunctions.h"
#include "core/CurrentEvent.h"
#include "Fixtures.h"
#include "GuestListFixture.h"
#include "core/SubMain.h"
#include "TestRegistry.h"
#include "msgbox.h"

#include <QTest>

using namespace LabelConfiguration;
using testsupport::ScriptedDialogs;
using testsupport::TempDatabase;

namespace {

const QString CrLf = QStringLiteral("\r\n");
// Has to match the address that GuestListFixture gives a group, as the labels are compared with it
// character by character. The two blanks after the comma and before the postal code belong to the
// format.
const QString Address = QStringLiteral("12 Elm Street") + CrLf + QStringLiteral("Springfield,  IL  62704");

// A reception with the Smiths (John, the primary invitee, Mary, Tom 12 and
// Ann 9, all invited) and the Joneses (Peter, invited), and an envelope set.
struct Reception
{
    // Members are initialised in the order of declaration and later ones read earlier ones: f
    // needs connection, smiths needs event, smithsInvitation needs party and smiths. Destruction
    // runs in reverse, so the connection is gone before the temporary database.
    TempDatabase database;
    ScriptedDialogs dialogs;
    CDBConnection connection;
    GuestListFixture f{connection.DBConnection()};
    qint64 event = f.event();
    qint64 party = f.party(event);
    GuestListFixture::Smiths smiths = f.smiths(event, false);
    // The value returned by invite is what the tests look up as PartyGroupID in EnvelopeText,
    // LabelText and PartyDetails. It identifies the invitation of a group to one party, not the
    // group itself.
    qint64 smithsInvitation = f.invite(party, smiths.group, {smiths.john, smiths.mary, smiths.tom, smiths.ann});
    qint64 jones = f.group(event);
    qint64 peter = f.guest(jones, {0, QStringLiteral("Mr."), QStringLiteral("Peter"), QStringLiteral("Jones"), 50});
    qint64 jonesInvitation = f.invite(party, jones, {peter});
    // Stays 0 until the constructor body has inserted the EnvelopeSetup row.
    qint64 envelope = 0;

    explicit Reception(qint32 configuration = PerFamily | FormalNames | Titles | FirstNames | SharedLastName | LastNames)
    {
        connection->Execute(QStringLiteral("INSERT INTO EnvelopeSetup (PartyID, EnvelopeTypeID, LabelConfiguration) VALUES (?, 2, ?)"),
                            {party, configuration});
        // Must directly follow the insert, since another insert on this connection would change
        // the last ID.
        envelope = connection->LastInsertID();
    }

    // Lets one test rebuild the same envelope under a second configuration, with the rows of the
    // first rebuild still in place.
    void setConfiguration(qint32 configuration)
    {
        connection->Execute(QStringLiteral("UPDATE EnvelopeSetup SET LabelConfiguration = ? WHERE EnvelopeID = ?"), {configuration, envelope});
    }

    // The last argument selects the target, and with it the meaning of the second: 1 takes an
    // envelope ID and fills EnvelopeText, 2 takes a label setup ID and fills LabelText, 16 takes
    // the paper ID 1 or 2 and rewrites PartyDetails. The fixture's 64-bit IDs are narrowed to the
    // 32 bits of the signature.
    void getMergeNames() { CNvFunctions().GetMergeNames(qint32(party), qint32(envelope), 1); }

    // Runs a fresh query at each call and starts at the first row. Ordering by EnvelopeTextID
    // gives the order of writing, so a row inserted before a rebuild and kept by it comes ahead of
    // the new ones.
    ado::Recordset rows()
    {
        return connection->Open(QStringLiteral("SELECT PartyGroupID, GuestID, Lookup, Label, Freeze, \"Print\" FROM EnvelopeText"
                                               " WHERE EnvelopeID = ? ORDER BY EnvelopeTextID"),
                                {envelope});
    }

    // Builds the form in which a per-family row stores its guests in GuestID: with IDs 3 and 4 the
    // result is "3;4". The order counts, as the column is compared as text.
    QString ids(std::initializer_list<qint64> guests) const
    {
        QStringList list;
        for (qint64 g : guests)
            list << QString::number(g);
        return list.join(u';');
    }
};

} // namespace

// Qt Test runs the private slots as tests and feeds a slot from the function of the same name
// ending in _data. A slot builds its own Reception, so no rows carry over from one test or data
// row to the next.
class MergeNamesTest : public QObject
{
    Q_OBJECT
private slots:
    void perFamilyRows_data()
    {
        QTest::addColumn<int>("configuration");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("lookup");
        // Tells whether Ann's ID is expected in GuestID besides Tom's. It matters only when the
        // configuration has IncludeChildren.
        QTest::addColumn<bool>("allFourRead");

        // Contains IncludeChildren, so the rows built from it expect at least Tom's ID after those
        // of his parents.
        const int formal = PerFamily | FormalNames | Titles | FirstNames | SharedLastName | LastNames | IncludeChildren;
        QTest::newRow("children by name") << (formal | ChildrenNamesWhenEntered)
                                          << QStringLiteral("Mr. and Mrs. John Smith and Tom and Ann") << QStringLiteral("Smith, John") << true;
        QTest::newRow("children on their own line, no separator")
            << (formal | ChildrenNamesWhenEntered | ChildrenOnOwnLine) << QStringLiteral("Mr. and Mrs. John Smith") + CrLf + QStringLiteral("Tom and Ann")
            << QStringLiteral("Smith, John") << true;
        // The wording "and Family" needs no children's names, so one child is enough: GuestID is
        // expected to end with Tom, without Ann.
        QTest::newRow("children format") << (formal | ChildrenFormat) << QStringLiteral("Mr. and Mrs. John Smith and Family")
                                         << QStringLiteral("Smith, John") << false;
        // Clearing FormalNames switches to casual names, and John has none here. The label then
        // drops the first name, while the lookup keeps its separator and ends in a blank.
        QTest::newRow("casual names, lead without one") << (formal & ~FormalNames) << QStringLiteral("Mr. and Mrs. Smith")
                                                        << QStringLiteral("Smith, ") << false;
        // With both generation bits set, PerFamily wins: the outcome equals that of the first data
        // row.
        QTest::newRow("both generations asked: per family") << (formal | PerGuest | ChildrenNamesWhenEntered)
                                                            << QStringLiteral("Mr. and Mrs. John Smith and Tom and Ann")
                                                            << QStringLiteral("Smith, John") << true;
        // Without Titles the couple is named by first names, and without IncludeChildren GuestID
        // holds just John and Mary.
        QTest::newRow("address and country") << (PerFamily | FormalNames | FirstNames | LastNames | IncludeAddress | IncludeCountry)
                                             << QStringLiteral("John and Mary Smith") + CrLf + Address + CrLf + QStringLiteral("Canada")
                                             << QStringLiteral("Smith, John") << false;
    }
    void perFamilyRows()
    {
        QFETCH(int, configuration);
        QFETCH(QString, label);
        QFETCH(QString, lookup);
        QFETCH(bool, allFourRead);
        Reception r(configuration);
        // The blanks around the country must not reach the label: the address row expects a last
        // line of exactly "Canada". The other configurations lack IncludeCountry and must ignore
        // the value.
        r.connection->Execute(QStringLiteral("UPDATE GroupIDs SET Country = '  Canada ' WHERE GroupID = ?"), {r.smiths.group});
        // The Joneses already have a frozen row: they get no new one.
        r.connection->Execute(QStringLiteral("INSERT INTO EnvelopeText (EnvelopeID, PartyGroupID, GuestID, Lookup, Label, Freeze, \"Print\")"
                                             " VALUES (?, ?, ?, 'Jones, Peter', 'The Jones Family', -1, -1)"),
                              {r.envelope, r.jonesInvitation, QString::number(r.peter)});

        r.getMergeNames();

        // Checked first because a per-family rebuild reports a database error in a message box
        // instead of throwing. A failure then shows its message here rather than as a puzzling row
        // count.
        QCOMPARE(msgbox::script::prompts(), QStringList());
        ado::Recordset rows = r.rows();
        // The frozen Jones row was written first and so is read first, with its Print mark intact.
        // The new Smith row follows.
        QCOMPARE(rows.RecordCount(), 2);
        QCOMPARE(rows["Label"].toString(), QStringLiteral("The Jones Family"));
        QVERIFY(rows["Print"].toBool());
        rows.MoveNext();
        QCOMPARE(rows["PartyGroupID"].toLongLong(), r.smithsInvitation);
        QCOMPARE(rows["Label"].toString(), label);
        QCOMPARE(rows["Lookup"].toString(), lookup);
        const bool childrenRead = configuration & IncludeChildren;
        // Without IncludeChildren the parents alone are expected. With it, "children by name"
        // expects four IDs and "children format" three.
        const QString guests = !childrenRead ? r.ids({r.smiths.john, r.smiths.mary})
                               : allFourRead ? r.ids({r.smiths.john, r.smiths.mary, r.smiths.tom, r.smiths.ann})
                                             : r.ids({r.smiths.john, r.smiths.mary, r.smiths.tom});
        QCOMPARE(rows["GuestID"].toString(), guests);
    }

    // A mailing label leaves an empty part of the address out with its
    // separator, per family and per guest: no run of blanks, no lone comma,
    // no empty line.
    void labelsLeaveOutEmptyAddressParts_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<QVariantList>("address"); // Address, City, State, PostalCode
        QTest::addColumn<QString>("block");
        // A null variant stands for a NULL column. The "city alone" case passes null strings
        // instead, and the imported state holds only blanks, so three kinds of empty value are
        // covered.
        const QVariant none;
        const QString street = QStringLiteral("1 Quay Street");
        // Repeats the eight addresses for both generations, which makes 16 data rows with tags
        // such as "per family, no state".
        for (const auto &[name, generation] : {std::pair{"per family", int(PerFamily)}, {"per guest", int(PerGuest)}}) {
            // Capturing the structured binding name in a lambda requires C++20. The text behind
            // qPrintable lives until the end of the full expression, and newRow copies the tag
            // before that.
            const auto row = [&](const char *what) -> QTestData & { return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(name), QLatin1String(what)))); };
            row("no state") << generation << QVariantList{street, QStringLiteral("Bristol"), none, QStringLiteral("BS1 4DJ")}
                            << street + CrLf + QStringLiteral("Bristol,  BS1 4DJ");
            row("blank state, imported") << generation << QVariantList{street, QStringLiteral("Bristol"), QStringLiteral("  "), QStringLiteral("BS1 4DJ")}
                                         << street + CrLf + QStringLiteral("Bristol,  BS1 4DJ");
            row("no postal code") << generation << QVariantList{street, QStringLiteral("Springfield"), QStringLiteral("IL"), none}
                                  << street + CrLf + QStringLiteral("Springfield,  IL");
            row("city alone") << generation << QVariantList{street, QStringLiteral("Bristol"), QString(), QString()}
                              << street + CrLf + QStringLiteral("Bristol");
            // Without a city its comma goes too, while the two blanks between state and postal
            // code stay.
            row("no city") << generation << QVariantList{street, none, QStringLiteral("IL"), QStringLiteral("62704")}
                           << street + CrLf + QStringLiteral("IL  62704");
            // The block begins with the city line, so the name and the city are separated by a
            // single line break.
            row("no street") << generation << QVariantList{none, QStringLiteral("Springfield"), QStringLiteral("IL"), QStringLiteral("62704")}
                             << QStringLiteral("Springfield,  IL  62704");
            row("street alone") << generation << QVariantList{street, none, none, none} << street;
            row("every part") << generation << QVariantList{street, QStringLiteral("Springfield"), QStringLiteral("IL"), QStringLiteral("62704")}
                              << street + CrLf + QStringLiteral("Springfield,  IL  62704");
        }
    }
    void labelsLeaveOutEmptyAddressParts()
    {
        QFETCH(int, generation);
        QFETCH(QVariantList, address);
        QFETCH(QString, block);
        Reception r;
        // The four address values come in the order of the placeholders and the group ID is
        // appended as the fifth, for the WHERE clause.
        r.connection->Execute(QStringLiteral("UPDATE GroupIDs SET Address = ?, City = ?, State = ?, PostalCode = ? WHERE GroupID = ?"),
                              address + QVariantList{r.jones});
        r.connection->Execute(QStringLiteral("INSERT INTO LabelSetup (PartyID, LabelTypeID, LabelConfiguration) VALUES (?, 1, ?)"),
                              {r.party, generation | FormalNames | Titles | FirstNames | LastNames | IncludeAddress});
        const qint64 labels = r.connection->LastInsertID();
        CNvFunctions().GetMergeNames(qint32(r.party), qint32(labels), 2);
        QCOMPARE(msgbox::script::prompts(), QStringList());
        // The Joneses have one invited guest, so per family and per guest both give "Mr. Peter
        // Jones" and one expected text serves both. The Smiths get labels as well, hence the
        // filter on the invitation.
        QCOMPARE(r.connection->Scalar(QStringLiteral("SELECT Label FROM LabelText WHERE LabelSetupID = ? AND PartyGroupID = ?"),
                                      {labels, r.jonesInvitation})
                     .toString(),
                 QStringLiteral("Mr. Peter Jones") + CrLf + block);
    }

    void onlyTheInvitedAreNamed()
    {
        Reception r;
        // Takes away the invitations of John, the children and Peter, but leaves their guest
        // records. Names must therefore come from Invitees and not from the group's members.
        r.connection->Execute(QStringLiteral("DELETE FROM Invitees WHERE GuestID <> ? AND PartyID = ?"), {r.smiths.mary, r.party});
        // John was the primary invitee and is gone, so Mary has to take over the mark. Her label
        // then uses her own title and first name.
        r.connection->Execute(QStringLiteral("UPDATE Invitees SET \"Primary\" = -1 WHERE GuestID = ?"), {r.smiths.mary});
        r.getMergeNames();
        ado::Recordset rows = r.rows();
        QCOMPARE(rows.RecordCount(), 1); // Peter is no longer invited
        QCOMPARE(rows["Label"].toString(), QStringLiteral("Mrs. Mary Smith"));
        QCOMPARE(rows["Lookup"].toString(), QStringLiteral("Smith, Mary"));
    }

    void primaryInviteeLeadsAndNamesTheOther()
    {
        Reception r(PerFamily | FormalNames | FirstNames | LastNames);
        // The comparison yields 1 or 0 in SQL, and times -1 this becomes -1 for Mary and 0 for the
        // others. One statement thus moves the mark from John to Mary.
        r.connection->Execute(QStringLiteral("UPDATE Invitees SET \"Primary\" = (GuestID = ?) * -1 WHERE PartyID = ?"), {r.smiths.mary, r.party});
        r.getMergeNames();
        ado::Recordset rows = r.rows();
        QCOMPARE(rows["Label"].toString(), QStringLiteral("Mary and John Smith"));
        QCOMPARE(rows["Lookup"].toString(), QStringLiteral("Smith, Mary"));
    }

    void blankCountryAddsNoLine()
    {
        Reception r(PerFamily | FormalNames | FirstNames | LastNames | IncludeAddress | IncludeCountry);
        // A country of blanks counts as empty: the label must end with the address and have no
        // line break after it.
        r.connection->Execute(QStringLiteral("UPDATE GroupIDs SET Country = '   '"));
        r.getMergeNames();
        QCOMPARE(r.rows()["Label"].toString(), QStringLiteral("John and Mary Smith") + CrLf + Address);
    }

    // The first rebuild writes two rows, which are then edited and marked for printing without
    // being frozen. The second must replace them: still two rows, with no mark and no edited text.
    void rebuildDropsUnfrozenRowsAndTheirMarks()
    {
        Reception r;
        r.getMergeNames();
        r.connection->Execute(QStringLiteral("UPDATE EnvelopeText SET \"Print\" = -1, Label = 'edited' WHERE EnvelopeID = ?"), {r.envelope});
        r.getMergeNames();
        ado::Recordset rows = r.rows();
        QCOMPARE(rows.RecordCount(), 2);
        for (; !rows.EOF_(); rows.MoveNext()) {
            QVERIFY(!rows["Print"].toBool());
            QVERIFY(rows["Label"].toString() != QStringLiteral("edited"));
        }
    }

    void perGuestRows_data()
    {
        QTest::addColumn<int>("configuration");
        QTest::addColumn<QStringList>("labels");  // in the order of last name, suffix, first name
        QTest::addColumn<QStringList>("lookups");

        // The doctor has no first name, so the blanks on both sides of the missing part remain:
        // "Dr.  Smith". In the lookup the empty suffix leaves a blank before the comma, as in
        // "Jones , Peter". An empty first name sorts ahead of John.
        QTest::newRow("titled formal names")
            << int(PerGuest | FormalNames | Titles | FirstNames | LastNames)
            << QStringList{QStringLiteral("Mr. Peter Jones"), QStringLiteral("Dr.  Smith"), QStringLiteral("Mr. John Smith"), QStringLiteral("Mrs. Mary Smith")}
            << QStringList{QStringLiteral("Jones , Peter"), QStringLiteral("Smith ,"), QStringLiteral("Smith , John"), QStringLiteral("Smith , Mary")};
        // A guest without a first name still gets a row, with an empty label. The lookup does not
        // depend on the chosen name parts.
        QTest::newRow("formal first names alone")
            << int(PerGuest | FormalNames | FirstNames)
            << QStringList{QStringLiteral("Peter"), QString(), QStringLiteral("John"), QStringLiteral("Mary")}
            << QStringList{QStringLiteral("Jones , Peter"), QStringLiteral("Smith ,"), QStringLiteral("Smith , John"), QStringLiteral("Smith , Mary")};
        // With no name bit set the last name is used, so the address does not stand alone.
        QTest::newRow("no name part: last name, then address")
            << int(PerGuest | IncludeAddress)
            << QStringList{QStringLiteral("Jones") + CrLf + Address, QStringLiteral("Smith") + CrLf + Address,
                           QStringLiteral("Smith") + CrLf + Address, QStringLiteral("Smith") + CrLf + Address}
            << QStringList{QStringLiteral("Jones , Peter"), QStringLiteral("Smith ,"), QStringLiteral("Smith , John"), QStringLiteral("Smith , Mary")};
    }
    void perGuestRows()
    {
        QFETCH(int, configuration);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, lookups);
        Reception r(configuration);
        // Dr. Smith comes as a companion whose reply says that it attends.
        const qint64 doctor = r.f.guest(r.smiths.group, {1, QStringLiteral("Dr."), QString(), QStringLiteral("Smith"), 70, true});
        r.connection->Execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, Attending) VALUES (?, ?, -1)"), {r.party, doctor});

        r.getMergeNames();

        QStringList gotLabels, gotLookups;
        for (ado::Recordset rows = r.rows(); !rows.EOF_(); rows.MoveNext()) {
            gotLabels << rows["Label"].toString();
            gotLookups << rows["Lookup"].toString();
        }
        QCOMPARE(gotLabels, labels); // children are not included, Dr. Smith comes as a companion
        QCOMPARE(gotLookups, lookups);
    }

    void perGuestRowsKeepFrozenPeopleAndLeaveCompanionsOutWhenAsked()
    {
        // ExcludeGuestsOfInvitees keeps the companion added below out of the result, though it is
        // invited like the others: six invitees, five rows.
        Reception r(PerGuest | FormalNames | FirstNames | LastNames | IncludeChildren | ExcludeGuestsOfInvitees);
        const qint64 companion = r.f.guest(r.jones, {1, {}, QStringLiteral("Guest"), QStringLiteral("Jones"), 0, true});
        r.connection->Execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID) VALUES (?, ?)"), {r.party, companion});
        r.getMergeNames();
        QCOMPARE(r.rows().RecordCount(), 5); // Peter and the four Smiths
        // GuestID is a text column that can hold a list, so Tom's ID is passed as a string.
        // Freezing his row must protect the edited label and also stop the rebuild from writing
        // him a second row.
        r.connection->Execute(QStringLiteral("UPDATE EnvelopeText SET Freeze = -1, Label = 'Master Tom Smith' WHERE GuestID = ?"),
                              {QString::number(r.smiths.tom)});
        r.getMergeNames();
        QStringList labels;
        for (ado::Recordset rows = r.rows(); !rows.EOF_(); rows.MoveNext())
            labels << rows["Label"].toString();
        QCOMPARE(labels.count(QStringLiteral("Master Tom Smith")), 1);
        QCOMPARE(labels.size(), 5);
        // Looks for a whole list entry, so "Master Tom Smith" does not match. "Tom Smith" is the
        // label a rebuild would give him.
        QVERIFY(!labels.contains(QStringLiteral("Tom Smith")));
    }

    // With neither PerFamily nor PerGuest the rebuild must not even clear the envelope: the
    // unfrozen row put in beforehand stays, and nothing joins it.
    void noGenerationBitWritesNothing()
    {
        Reception r(FormalNames | FirstNames | LastNames);
        r.connection->Execute(QStringLiteral("INSERT INTO EnvelopeText (EnvelopeID, PartyGroupID, Label) VALUES (?, ?, 'old')"),
                              {r.envelope, r.smithsInvitation});
        r.getMergeNames();
        QCOMPARE(r.rows().RecordCount(), 1);
    }

    // Paper ID 1 rewrites FormalLabel from LabelConfiguration1, and 2 rewrites CasualLabel from
    // LabelConfiguration2. The test stores only the latter, so the formal case uses the
    // configuration the party already has.
    void partyNamesRewriteFormalOrCasualTexts_data()
    {
        QTest::addColumn<int>("paperID");
        QTest::addColumn<int>("casualConfiguration");
        QTest::addColumn<QString>("formal");
        QTest::addColumn<QString>("casual");

        // The empty suffix is still appended after a shared last name.
        const QString formalText = QStringLiteral("Mr. and Mrs. John Smith ") + CrLf + Address;
        QTest::newRow("formal, from LabelConfiguration1") << 1 << int(PerFamily | FirstNames | LastNames) << formalText << QStringLiteral("old");
        // The casual names set in the test replace the first names, and ChildrenFormat adds "and
        // Family" for the invited children.
        QTest::newRow("casual, from LabelConfiguration2")
            << 2 << int(PerFamily | FirstNames | LastNames | IncludeChildren | ChildrenFormat) << QStringLiteral("old")
            << QStringLiteral("Johnny and Mare Smith and Family");
        QTest::newRow("per guest: nothing changes") << 2 << int(PerGuest | FirstNames | LastNames) << QStringLiteral("old") << QStringLiteral("old");
    }
    void partyNamesRewriteFormalOrCasualTexts()
    {
        QFETCH(int, paperID);
        QFETCH(int, casualConfiguration);
        QFETCH(QString, formal);
        QFETCH(QString, casual);
        Reception r;
        r.connection->Execute(QStringLiteral("UPDATE GuestNames SET GCName = 'Johnny' WHERE GuestID = ?"), {r.smiths.john});
        r.connection->Execute(QStringLiteral("UPDATE GuestNames SET GCName = 'Mare' WHERE GuestID = ?"), {r.smiths.mary});
        // A marker in both columns makes an untouched text visible: the one that was not asked for
        // must still read "old" afterwards.
        r.connection->Execute(QStringLiteral("UPDATE PartyDetails SET FormalLabel = 'old', CasualLabel = 'old'"));
        r.connection->Execute(QStringLiteral("UPDATE Parties SET LabelConfiguration2 = ? WHERE PartyID = ?"), {casualConfiguration, r.party});

        CNvFunctions().GetMergeNames(qint32(r.party), paperID, 16);

        const ado::Recordset rs = r.connection->Open(QStringLiteral("SELECT FormalLabel, CasualLabel FROM PartyDetails WHERE PartyGroupID = ?"),
                                                     {r.smithsInvitation});
        QCOMPARE(rs["FormalLabel"].toString(), formal);
        QCOMPARE(rs["CasualLabel"].toString(), casual);
        QCOMPARE(r.rows().RecordCount(), 0);
    }

    void failedRebuildKeepsTheOldRows()
    {
        Reception r;
        r.getMergeNames();
        // Its count and first guest list are read only after the failed rebuilds, so the
        // comparison relies on this recordset keeping the values it was opened with.
        const ado::Recordset before = r.rows();
        // The pattern matches both lookup forms, "Jones, Peter" per family and "Jones , Peter" per
        // guest, so the same trigger breaks both rebuilds. Whatever a rebuild did before the
        // refused insert must leave no trace.
        r.connection->Execute(QStringLiteral("CREATE TRIGGER refuse_jones BEFORE INSERT ON EnvelopeText WHEN NEW.Lookup LIKE 'Jones%'"
                                             " BEGIN SELECT RAISE(ABORT, 'Disk or network error.'); END"));
        r.getMergeNames();
        // The message box shows the error number, " : " and the text raised by the trigger.
        QCOMPARE(msgbox::script::prompts(), QStringList{QString::number(ado::ErrorNumber::General) + QStringLiteral(" : Disk or network error.")});
        QCOMPARE(msgbox::script::shown().first().buttons, int(vbExclamation));
        ado::Recordset after = r.rows();
        QCOMPARE(after.RecordCount(), before.RecordCount());
        QCOMPARE(after["GuestID"].toString(), before["GuestID"].toString());

        // The per-guest rebuild lets its error reach the caller, with the old rows kept too.
        r.setConfiguration(PerGuest | FirstNames | LastNames);
        QVERIFY_THROWS_EXCEPTION(ado::Error, r.getMergeNames());
        QCOMPARE(r.rows().RecordCount(), before.RecordCount());
    }

    void missingPaperItemReachesTheCaller()
    {
        Reception r;
        // Reception creates no LabelSetup row, so the ID 9999 finds nothing. The error must come
        // out as an exception and not as a message box.
        QVERIFY_THROWS_EXCEPTION(ado::Error, CNvFunctions().GetMergeNames(qint32(r.party), 9999, 2));
    }
};

// Tests the rewriting of one group's formal or casual text in the parties of the current event.
// The texts are compared per invitation, since a group has one PartyDetails row for each party it
// is invited to.
class FamilyNamesTest : public QObject
{
    Q_OBJECT
private slots:
    // The current event is global state. Qt Test calls init and cleanup around each data row, also
    // when a check has failed, so no event ID leaks into the next test.
    void init() { CurrentEvent::SetEventID(0); }
    void cleanup() { CurrentEvent::SetEventID(0); }

    void formalAndCasualTextsInEveryPartyOfTheCurrentEvent_data()
    {
        QTest::addColumn<int>("paperID");
        QTest::addColumn<int>("casualConfiguration");
        QTest::addColumn<QString>("expected");

        // Has no generation bit, yet a text is expected: unlike the envelope rebuild,
        // UpdateFamilyNames writes one without it.
        const int casual = FirstNames | LastNames;
        QTest::newRow("formal") << 1 << casual << QStringLiteral("John and Mary Smith ") + CrLf + Address + CrLf + QStringLiteral("Canada");
        QTest::newRow("casual companion") << 2 << casual << QStringLiteral("John Smith and Guest");
        QTest::newRow("casual children on their own line")
            << 2 << (casual | IncludeChildren | ChildrenOnOwnLine | ChildrenNamesWhenEntered)
            << QStringLiteral("John and Mary Smith") + CrLf + QStringLiteral("Tom, Ann and Bob");
        QTest::newRow("casual country") << 2 << (casual | IncludeAddress | IncludeCountry)
                                        << QStringLiteral("John and Mary Smith") + CrLf + Address + CrLf + QStringLiteral("Canada");
    }
    void formalAndCasualTextsInEveryPartyOfTheCurrentEvent()
    {
        QFETCH(int, paperID);
        QFETCH(int, casualConfiguration);
        QFETCH(QString, expected);
        TempDatabase database;
        ScriptedDialogs dialogs;
        CDBConnection connection;
        GuestListFixture f(connection.DBConnection());
        const qint64 event = f.event();
        const qint64 otherEvent = f.event(QStringLiteral("Company Picnic"));
        const auto s = f.smiths(event);
        // Without titles the couple reads "John and Mary", and equal casual and first names let
        // the formal and casual rows expect the same wording. The companion is added afterwards
        // and keeps the values given there.
        connection->Execute(QStringLiteral("UPDATE GuestNames SET GTitle = NULL, GCName = GFName WHERE GroupID = ?"), {s.group});
        connection->Execute(QStringLiteral("UPDATE GroupIDs SET Country = 'Canada'"));
        const qint64 companion = f.guest(s.group, {1, {}, QStringLiteral("Guest"), {}, 0, true, QStringLiteral("Guest")});
        const qint64 ceremony = f.party(event);
        const qint64 reception = f.party(event);
        const qint64 elsewhere = f.party(otherEvent);
        // QByteArray compares the characters of the tag, not the pointers. Renaming the data row
        // without changing this text would invite the whole family instead of John and the
        // companion.
        const bool withCompanion = QByteArray(QTest::currentDataTag()) == "casual companion";
        const QList<qint64> invited = withCompanion ? QList<qint64>{s.john, companion}
                                                    : QList<qint64>{s.john, s.mary, s.tom, s.ann, s.bob};
        const qint64 first = f.invite(ceremony, s.group, invited);
        const qint64 second = f.invite(reception, s.group, invited);
        const qint64 third = f.invite(elsewhere, s.group, invited);
        // Applies to the parties of both events, so only the event can explain why the third
        // invitation keeps its old text.
        connection->Execute(QStringLiteral("UPDATE Parties SET LabelConfiguration2 = ?"), {casualConfiguration});
        connection->Execute(QStringLiteral("UPDATE PartyDetails SET FormalLabel = 'old', CasualLabel = 'old'"));

        CurrentEvent::SetEventID(qint32(event));
        CNvFunctions().UpdateFamilyNames(qint32(s.group), paperID);

        QCOMPARE(msgbox::script::prompts(), QStringList());
        const QString written = paperID == 1 ? QStringLiteral("FormalLabel") : QStringLiteral("CasualLabel");
        const QString other = paperID == 1 ? QStringLiteral("CasualLabel") : QStringLiteral("FormalLabel");
        for (qint64 invitation : {first, second, third}) {
            // Column names cannot be bound as SQL parameters, so they are put into the statement
            // as text; the invitation ID is bound.
            const ado::Recordset rs = connection->Open(QStringLiteral("SELECT %1, %2 FROM PartyDetails WHERE PartyGroupID = ?").arg(written, other),
                                                       {invitation});
            // The ceremony and the reception belong to the current event and get the new text. The
            // party of the other event keeps "old", although the same guests are invited.
            QCOMPARE(rs[written].toString(), invitation == third ? QStringLiteral("old") : expected);
            QCOMPARE(rs[other].toString(), QStringLiteral("old"));
        }
    }

    // The formal text names John alone, whereas the casual text in the test above reads "John
    // Smith and Guest" for such a pair.
    void formalTextLeavesCompanionsOut()
    {
        TempDatabase database;
        CDBConnection connection;
        GuestListFixture f(connection.DBConnection());
        const qint64 event = f.event();
        const qint64 group = f.group(event);
        const qint64 john = f.guest(group, {0, QStringLiteral("Mr."), QStringLiteral("John"), QStringLiteral("Smith"), 40});
        const qint64 companion = f.guest(group, {1, {}, QStringLiteral("Guest"), {}, 0, true});
        const qint64 invitation = f.invite(f.party(event), group, {john, companion});
        CurrentEvent::SetEventID(qint32(event));
        CNvFunctions().UpdateFamilyNames(qint32(group), 1);
        QCOMPARE(connection->Scalar(QStringLiteral("SELECT FormalLabel FROM PartyDetails WHERE PartyGroupID = ?"), {invitation}).toString(),
                 QStringLiteral("Mr. John Smith") + CrLf + Address);
    }

    void failureIsShownAndReturns()
    {
        TempDatabase database;
        ScriptedDialogs dialogs;
        const QString folder = SubMain::DatabaseFolder;
        SubMain::DatabaseFolder = QStringLiteral("/nonexistent/celebrix");
        CNvFunctions().UpdateFamilyNames(1, 1);
        // Restored before the checks, because a failing QCOMPARE returns from the function and
        // would leave the wrong folder to later tests.
        SubMain::DatabaseFolder = folder;
        QCOMPARE(msgbox::script::prompts().size(), 1);
        QVERIFY(msgbox::script::prompts().first().startsWith(QString::number(ado::ErrorNumber::General) + QStringLiteral(" : ")));
    }
};

// The classes declare Q_OBJECT in a source file, so the .moc include has to come after their
// definitions.
CELEBRIX_TEST_CLASS(MergeNamesTest)
CELEBRIX_TEST_CLASS(FamilyNamesTest)
#include "tst_MergeNames.moc"
