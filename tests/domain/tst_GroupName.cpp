/*
 * Builds small guest groups in a temporary database, has CreateLabelForGroup compose their label
 * text, and compares the Label column of GroupIDs with the wording expected. The main test is
 * table-driven: a data row names a family, a set of option bits and the text, makeFamily() inserts
 * the guests, and the label is read back through the same connection. The remaining tests cover
 * what happens around the text: a group without guests, a call inside the caller's open
 * transaction, and a closed connection, where the error has to end up in a message box.
 */
#include "core/CDBConnection.h"
#include "domain/CNvFunctions.h"
#include "Fixtures.h"
#include "GuestListFixture.h"
#include "TestRegistry.h"
#include "msgbox.h"

#include <QTest>

using namespace LabelConfiguration;
using testsupport::ScriptedDialogs;
using testsupport::TempDatabase;

namespace {

const QString GroupCrLf = QStringLiteral("\r\n");

// Variations of the Smith family, named in the data rows.
enum class Family {
    Smiths,           // Mr. John Smith, Mrs. Mary Smith, Tom (12), Ann (9), Bob (5), children entered by name
    ChildrenCounted,  // the same, children entered only by number (ChildFlag 0)
    UnnamedChild,     // Ann has no first name
    Jones,            // Mr. John Smith and Ms. Mary Jones
    NoTitles,         // John and Mary Smith without titles
    Companion,        // John Smith and a companion
    OneTitle,         // Mr. John Smith and Mary Smith (no title)
    // Mr. John alone, with neither a last name nor a partner.
    LeadWithoutLastName,
    NoPostalCode,     // typed in by hand: the address without a postal code (Null)
    NoAddress,        // typed in by hand: no part of the address (all Null)
    Suffix,           // Mr. John Smith Jr. and Mrs. Mary Smith
};

// Inserts the guests of one family and returns the new group's id. The first switch deals with
// families that need their own set of guests or a changed row, and returns from there. The others
// fall through to the shared part, where John is added as the lead and the second switch adds the
// partner.
qint64 makeFamily(GuestListFixture &f, qint64 eventID, Family family)
{
    using P = GuestListFixture::Person;
    const QString smith = QStringLiteral("Smith");
    switch (family) {
    case Family::Smiths:
        return f.smiths(eventID).group;
    case Family::ChildrenCounted:
        return f.smiths(eventID, true, false).group;
    case Family::UnnamedChild: {
        const auto s = f.smiths(eventID);
        // The name is set to Null after the insert, so the other guests stay exactly as in the
        // Smiths family and Ann keeps her place between Tom and Bob.
        f.db().Execute(QStringLiteral("UPDATE GuestNames SET GFName = NULL WHERE GuestID = ?"), {s.ann});
        return s.group;
    }
    case Family::NoPostalCode:
    case Family::NoAddress: {
        GuestListFixture::Address a;
        const qint64 g = f.group(eventID, true, a);
        // The fixture's default address is written first and then cleared, so the columns hold
        // Null. The data rows show what remains: without the postal code there is still "12 Elm
        // Street" and "Springfield,  IL".
        f.db().Execute(family == Family::NoPostalCode
                           ? QStringLiteral("UPDATE GroupIDs SET PostalCode = NULL WHERE GroupID = ?")
                           : QStringLiteral("UPDATE GroupIDs SET Address = NULL, City = NULL, State = NULL, PostalCode = NULL WHERE GroupID = ?"),
                       {g});
        f.guest(g, P{0, QStringLiteral("Mr."), QStringLiteral("John"), smith, 40});
        f.guest(g, P{1, QStringLiteral("Mrs."), QStringLiteral("Mary"), smith, 38});
        return g;
    }
    default:
        break;
    }
    const qint64 g = f.group(eventID);
    // Decides the title of both John and the partner added below, so NoTitles leaves the whole
    // couple without one.
    const bool titled = family != Family::NoTitles;
    f.guest(g, P{0, titled ? QStringLiteral("Mr.") : QString(), QStringLiteral("John"),
                 family == Family::LeadWithoutLastName ? QString() : smith, 40, false, {},
                 family == Family::Suffix ? QStringLiteral("Jr.") : QString()});
    // LeadWithoutLastName matches none of these cases and so leaves John as the sole guest of the
    // group.
    switch (family) {
    case Family::Jones:
        f.guest(g, P{1, QStringLiteral("Ms."), QStringLiteral("Mary"), QStringLiteral("Jones"), 38});
        break;
    case Family::NoTitles:
    case Family::Suffix:
        f.guest(g, P{1, titled ? QStringLiteral("Mrs.") : QString(), QStringLiteral("Mary"), smith, 38});
        break;
    case Family::OneTitle:
        f.guest(g, P{1, {}, QStringLiteral("Mary"), smith, 38});
        break;
    case Family::Companion:
        // The companion has no last name, and the trailing true is what sets this guest apart from
        // the partners above. With ExcludeGuestsOfInvitees the expected text shrinks from "John
        // Smith and Guest" to "John Smith".
        f.guest(g, P{1, {}, QStringLiteral("Guest"), {}, 0, true});
        break;
    default:
        break;
    }
    return g;
}

} // namespace

class GroupNameTest : public QObject
{
    Q_OBJECT
private slots:
    void groupText_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("options");
        QTest::addColumn<QString>("expected");

        // Base option sets that the rows extend with further bits. SharedLastName merges a
        // couple's last name; without it, but with titles, both people are written out in full.
        const int names = FirstNames | LastNames;
        const int shared = Titles | FirstNames | SharedLastName | LastNames;
        const int children = names | IncludeChildren;
        const QString smiths = QStringLiteral("John and Mary Smith");
        // The family goes through the table as an int, matching the column type, and groupText()
        // casts it back.
        auto row = [](const char *name, Family family, int options, const QString &expected) {
            QTest::newRow(name) << int(family) << options << expected;
        };

        // Sharing with titles drops Mary's first name: both titles come first, followed by John's
        // full name.
        row("titles, one last name shared", Family::Smiths, shared, QStringLiteral("Mr. and Mrs. John Smith"));
        row("titles, each in full", Family::Smiths, Titles | names, QStringLiteral("Mr. John Smith and Mrs. Mary Smith"));
        row("no titles", Family::Smiths, names, smiths);
        row("no titles, sharing asked", Family::Smiths, names | SharedLastName, smiths);
        // With two lines the line break takes the place of the joining word, so no "and" appears;
        // the next row has the same couple on one line, joined by "and".
        row("different last names on two lines", Family::Jones, shared | DifferentLastNamesOnTwoLines,
            QStringLiteral("Mr. John Smith") + GroupCrLf + QStringLiteral("Ms. Mary Jones"));
        row("different last names on one line", Family::Jones, shared, QStringLiteral("Mr. John Smith and Ms. Mary Jones"));
        row("titles asked, none entered", Family::NoTitles, shared, smiths);
        row("companion", Family::Companion, names, QStringLiteral("John Smith and Guest"));
        row("companion left out", Family::Companion, names | ExcludeGuestsOfInvitees, QStringLiteral("John Smith"));
        // The joining word is used at two levels: once between the parents' text and the children,
        // and once before the last child. The other children are separated by commas.
        row("children by name", Family::Smiths, children | ChildrenNamesWhenEntered, smiths + QStringLiteral(" and Tom, Ann and Bob"));
        row("children by name on their own line", Family::Smiths, children | ChildrenNamesWhenEntered | ChildrenOnOwnLine,
            smiths + GroupCrLf + QStringLiteral("and Tom, Ann and Bob"));
        // Asking for names has no effect when the children were entered only by number; the family
        // word passed by the caller stands in for them.
        row("children only counted", Family::ChildrenCounted, children | ChildrenNamesWhenEntered, smiths + QStringLiteral(" and Family"));
        row("children format", Family::Smiths, children | ChildrenFormat, smiths + QStringLiteral(" and Family"));
        row("children names without including children", Family::Smiths, names | ChildrenNamesWhenEntered, smiths);
        row("children format without including children", Family::Smiths, names | ChildrenFormat, smiths);
        // A nameless child is shown as "?" instead of being skipped, so the text still accounts
        // for three children.
        row("child without a first name", Family::UnnamedChild, children | ChildrenNamesWhenEntered,
            smiths + QStringLiteral(" and Tom, ? and Bob"));
        row("address", Family::Smiths, names | IncludeAddress,
            smiths + GroupCrLf + QStringLiteral("12 Elm Street") + GroupCrLf + QStringLiteral("Springfield,  IL  62704"));
        // The missing postal code takes its leading spaces with it, so the last line ends at "IL".
        // The country option adds nothing to the expected text.
        row("address with a column missing", Family::NoPostalCode, names | IncludeAddress | IncludeCountry,
            smiths + GroupCrLf + QStringLiteral("12 Elm Street") + GroupCrLf + QStringLiteral("Springfield,  IL"));
        // The line break after the names remains even though no address line follows it.
        row("no address at all", Family::NoAddress, names | IncludeAddress | IncludeCountry, smiths + GroupCrLf);
        // LastNames on its own yields no name part, yet the joining word is kept, so the expected
        // text begins with a space.
        row("no name part, children format", Family::Smiths, LastNames | IncludeChildren | ChildrenFormat, QStringLiteral(" and Family"));
        row("suffix after the shared last name", Family::Suffix, shared | Suffixes, QStringLiteral("Mr. and Mrs. John Smith Jr."));
        // No option bits give no text. The comparison accepts both a Null and an empty Label,
        // since a null QString equals an empty one.
        row("empty configuration", Family::Smiths, 0, QString());
        // Forms a person would write where only one of the two has a title, or
        // the lead has no partner and no last name.
        row("only the lead has a title", Family::OneTitle, shared, QStringLiteral("Mr. John Smith and Mary Smith"));
        row("lead alone without last name, titled", Family::LeadWithoutLastName, shared, QStringLiteral("Mr. John"));
        row("lead alone without last name", Family::LeadWithoutLastName, names, QStringLiteral("John"));
        // Neither person has a title and first names are not asked for, which leaves just the
        // shared last name, written once.
        row("titles and last names of a couple without titles", Family::NoTitles, Titles | SharedLastName | LastNames,
            QStringLiteral("Smith"));
    }
    void groupText()
    {
        QFETCH(int, family);
        QFETCH(int, options);
        QFETCH(QString, expected);
        TempDatabase database;
        ScriptedDialogs dialogs;
        CDBConnection connection;
        GuestListFixture f(connection.DBConnection());
        const qint64 group = makeFamily(f, f.event(), Family(family));

        CNvFunctions().CreateLabelForGroup(qint32(group), options, QStringLiteral("and"), QStringLiteral("Family"), connection);

        // Failures are reported through a message box, so this check comes first: a database error
        // then shows up as its prompt and not merely as a wrong label.
        QCOMPARE(msgbox::script::prompts(), QStringList());
        const ado::Recordset rs = connection->Open(QStringLiteral("SELECT Label FROM GroupIDs WHERE GroupID = ?"), {group});
        QCOMPARE(rs["Label"].toString(), expected);
    }

    // With no guests there is nothing to compose, and a text already stored must survive instead
    // of being overwritten with a blank.
    void groupWithoutPeopleKeepsItsText()
    {
        TempDatabase database;
        CDBConnection connection;
        GuestListFixture f(connection.DBConnection());
        const qint64 group = f.group(f.event());
        connection->Execute(QStringLiteral("UPDATE GroupIDs SET Label = 'The Smiths' WHERE GroupID = ?"), {group});
        CNvFunctions().CreateLabelForGroup(qint32(group), FirstNames | LastNames, QStringLiteral("and"), QStringLiteral("Family"), connection);
        QCOMPARE(connection->Scalar(QStringLiteral("SELECT Label FROM GroupIDs WHERE GroupID = ?"), {group}).toString(),
                 QStringLiteral("The Smiths"));
    }

    // The caller owns the transaction. The new text must be readable inside it, the level must
    // still be 1 after the call, and the rollback must bring the label back to Null; a commit made
    // by the callee would break the last two. The group is created before BeginTrans, so the
    // rollback undoes just the label.
    void writeJoinsTheCallersTransaction()
    {
        TempDatabase database;
        CDBConnection connection;
        GuestListFixture f(connection.DBConnection());
        const qint64 group = f.smiths(f.event()).group;
        connection->BeginTrans();
        CNvFunctions().CreateLabelForGroup(qint32(group), FirstNames | LastNames, QStringLiteral("and"), QStringLiteral("Family"), connection);
        QCOMPARE(connection->Scalar(QStringLiteral("SELECT Label FROM GroupIDs WHERE GroupID = ?"), {group}).toString(),
                 QStringLiteral("John and Mary Smith"));
        QCOMPARE(connection->TransactionLevel(), 1);
        connection->RollbackTrans();
        QVERIFY(connection->Scalar(QStringLiteral("SELECT Label FROM GroupIDs WHERE GroupID = ?"), {group}).isNull());
    }

    // Closing the connection first forces ADO error 3704. The prompt must be the decimal number, "
    // : " and the description, and the call must return normally without letting the error out to
    // the caller.
    void failureIsShownInDecimalAndReturns()
    {
        TempDatabase database;
        ScriptedDialogs dialogs;
        CDBConnection connection;
        connection.CloseConnection();
        CNvFunctions().CreateLabelForGroup(1, FirstNames, QStringLiteral("and"), QStringLiteral("Family"), connection);
        QCOMPARE(msgbox::script::prompts(),
                 QStringList{QStringLiteral("3704 : Operation is not allowed when the object is closed.")});
        QCOMPARE(msgbox::script::shown().first().buttons, int(vbExclamation));
        QCOMPARE(msgbox::script::shown().first().title, QStringLiteral("Celebrix 5"));
    }
};

CELEBRIX_TEST_CLASS(GroupNameTest)
#include "tst_GroupName.moc"
