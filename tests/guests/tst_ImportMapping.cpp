/*
 * Checks how file columns are matched to guest fields and how cells that hold two people, or a
 * first and a last name, are split. Each test builds a small grid, queues the answers to the
 * questions it expects, makes one or more edits and then reads the grid back. An edit goes through
 * Checks::afterEdit, which may ask, rewrite cells and add mapped columns at the right. A Checks
 * object remembers across edits what was split and asked, so tests use a new one for each grid.
 * File lines start at grid row 2 and file columns at 1.
 */
#include "Fixtures.h"
#include "ImportFixture.h"
#include "guests/ImportMapping.h"
#include "TestRegistry.h"
#include "msgbox.h"

#include <QTest>

using importfixture::column;
using importfixture::grid;
namespace Target = ImportMapping::Target;

namespace {
// The prompts are compared as whole texts, double blanks included, so a change of wording in the
// program has to be made here too.
const QString TwoTitles = QStringLiteral(
    "Celebrix has determined that you have two titles in the title column.  Celebrix tracks family and friends as individuals (a "
    "primary family member and a significant other). Would you like Celebrix to map the second name to the \"Significant Other "
    "Title\" column?");
const QString TwoFirstNames = QStringLiteral(
    "Celebrix has determined that you have two names in the first name column.  Celebrix tracks family and friends as individuals (a "
    "primary family member and a significant other). Would you like Celebrix to map the second name to the \"Significant Other First "
    "Name\" column?");
const QString FirstAndLast = QStringLiteral(
    "Celebrix has suspects that you have the first name and last name in the same column in some of the rows.  Celebrix tracks family "
    "and friends by first name and last name in two seperate fields. Would you like Celebrix to remove the last name from the first "
    "name field and copy it to the \"Last Name\" column?");

// Maps column c as the planner does from the drop-down list, and runs the checks.
bool map(ImportGrid &g, ImportMapping::Checks &checks, int c, const QString &target, int firstDataRow = ImportGrid::FirstFileRow)
{
    // The cell is written first because afterEdit works from what the grid already holds. In these
    // tests its result is true when the check changed the grid and false when it left it alone.
    g.setCell(ImportGrid::MappingRow, c, target);
    return checks.afterEdit(g, ImportGrid::MappingRow, c, firstDataRow);
}
} // namespace

// Answers are used up in the order they were queued, and prompts() keeps collecting over the whole
// test. An edit that asks two questions therefore needs both answers queued before it.
class ImportMappingTest : public QObject
{
    Q_OBJECT
private slots:
    void listOffersOnlyFreeTargets()
    {
        ImportGrid g = grid({Target::FirstName, Target::City, QString()}, {{"a", "b", "c"}});
        const QStringList third = ImportMapping::EditorEntries(g, 3);
        QCOMPARE(third.first(), QStringLiteral(" "));
        // One blank entry and 20 targets, less the two that columns 1 and 2 have taken: 19
        // entries.
        QCOMPARE(third.size(), 1 + 20 - 2);
        QVERIFY(!third.contains(Target::FirstName));
        QVERIFY(!third.contains(Target::City));
        // A column's own choice stays in its list, in list order.
        const QStringList first = ImportMapping::EditorEntries(g, 1);
        QCOMPARE(first.mid(0, 4), (QStringList{" ", Target::PrimaryTitle, Target::FirstName, Target::LastName}));
        // The blank entry frees the target for the other columns.
        g.setCell(ImportGrid::MappingRow, 1, QStringLiteral(" "));
        QVERIFY(ImportMapping::EditorEntries(g, 3).contains(Target::FirstName));
    }

    void autoMapMatchesColumnNamesExactly()
    {
        // Row 2 holds the names that AutoMap looks up. Columns 6 and 7 start out mapped, to tell a
        // name without a match, which keeps the mapping, from an empty name, which clears it.
        ImportGrid g = grid({QString(), QString(), QString(), QString(), QString(), Target::Country},
                            {{"First Name", "last name", "Zip", "City", "City", "Land", ""}, {"John", "Smith", "02110", "Boston", "MA", "US", "x"}});
        g.setCell(ImportGrid::MappingRow, 7, Target::EMail);
        // The drop-down list holds back a target already in use, but AutoMap does not: it judges
        // each column by its name alone.
        ImportMapping::AutoMap(g);
        QCOMPARE(g.mapping(1), Target::FirstName);
        QCOMPARE(g.mapping(2), QString()); // case counts
        QCOMPARE(g.mapping(3), QString()); // no such target
        QCOMPARE(g.mapping(4), Target::City);
        QCOMPARE(g.mapping(5), Target::City); // two columns of one name both map
        QCOMPARE(g.mapping(6), Target::Country); // no match keeps the mapping
        QCOMPARE(g.mapping(7), QString());       // an empty name empties it
    }

    void coupleRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("couple");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("and") << "Mr. and Mrs." << true << "Mr." << "Mrs.";
        QTest::newRow("ampersand") << "John & Mary Smith" << true << "John" << "Mary Smith";
        // The split is at " and " even though the ampersand comes earlier in the text, so the
        // first part keeps "A & B".
        QTest::newRow("and wins over ampersand") << "A & B and C" << true << "A & B" << "C";
        QTest::newRow("case counts") << "Mr. AND Mrs." << false << "" << "";
        QTest::newRow("blanks needed") << "Andrea&Mo" << false << "" << "";
    }
    void coupleRule()
    {
        QFETCH(QString, text);
        QFETCH(bool, couple);
        const auto split = ImportMapping::SplitCouple(text);
        QCOMPARE(bool(split), couple);
        // Without a couple there is no split to look into; the two empty texts of those rows only
        // fill the columns.
        if (couple) {
            QTEST(split->first, "first");
            QTEST(split->second, "second");
        }
    }

    void twoTitlesSplitIntoTheSignificantOthersTitle()
    {
        testsupport::ScriptedDialogs dialogs;
        // Rows 2 and 3 hold two titles and row 4 holds one. A single question covers both couples,
        // and row 4 must come through unchanged, with empty cells in the new columns.
        ImportGrid g = grid({QString(), Target::LastName}, {{"Mr. and Mrs.", "Smith"}, {"Dr. & Mrs.", "Jones"}, {"Ms.", "Brown"}});
        ImportMapping::Checks checks;
        msgbox::script::answer(vbYes);
        QVERIFY(map(g, checks, 1, Target::PrimaryTitle));
        QCOMPARE(msgbox::script::prompts(), QStringList{TwoTitles});
        QCOMPARE(msgbox::script::shown().first().buttons, vbYesNo | vbQuestion);
        QCOMPARE(msgbox::script::shown().first().title, QStringLiteral("Celebrix 5"));
        QCOMPARE(column(g, 1), (QStringList{"Mr.", "Dr.", "Ms."}));
        QCOMPARE(g.mapping(3), Target::OtherTitle);
        QCOMPARE(column(g, 3), (QStringList{"Mrs.", "Mrs.", ""}));
        // The last name is mapped: the split rows' partners get it.
        QCOMPARE(g.mapping(4), Target::OtherLastName);
        QCOMPARE(column(g, 4), (QStringList{"Smith", "Jones", ""}));
        QCOMPARE(g.cell(ImportGrid::HeadingRow, 4), QStringLiteral("Column 4"));
        // A split row carries the tag 1, an untouched one 0. splitFlag says that the grid has had
        // a split at all.
        QCOMPARE(g.tag(2), 1);
        QCOMPARE(g.tag(4), 0);
        QVERIFY(checks.splitFlag());
    }

    void noToTheSplitLeavesTheGrid()
    {
        testsupport::ScriptedDialogs dialogs;
        ImportGrid g = grid({}, {{"Mr. and Mrs."}});
        ImportMapping::Checks checks;
        msgbox::script::answer(vbNo);
        QVERIFY(!map(g, checks, 1, Target::PrimaryTitle));
        // The count includes column 0, so a file with one column gives 2. A larger number would
        // mean that a column was added despite the No.
        QCOMPARE(g.columns(), 2);
        QCOMPARE(g.cell(2, 1), QStringLiteral("Mr. and Mrs."));
        QVERIFY(!checks.splitFlag());
    }

    // "John and Mary Smith": the last name goes with the primary guest, and
    // the first-and-last check splits it off in the same edit.
    void twoFirstNamesSplitThenTheLastNameMoves()
    {
        testsupport::ScriptedDialogs dialogs;
        ImportGrid g = grid({QString(), Target::LastName}, {{"John and Mary Smith", ""}, {"Anne", "Lee"}});
        ImportMapping::Checks checks;
        // One edit asks twice. The first Yes turns "John and Mary Smith" into "John Smith" and
        // "Mary"; only then does the first-name column hold a first and last name, which the
        // second Yes takes apart.
        msgbox::script::answer(vbYes);
        msgbox::script::answer(vbYes);
        QVERIFY(map(g, checks, 1, Target::FirstName));
        QCOMPARE(msgbox::script::prompts(), (QStringList{TwoFirstNames, FirstAndLast}));
        QCOMPARE(column(g, 3), (QStringList{"Mary", ""}));
        QCOMPARE(g.mapping(3), Target::OtherFirstName);
        QCOMPARE(column(g, 1), (QStringList{"John", "Anne"}));
        QCOMPARE(column(g, 2), (QStringList{"Smith", "Lee"}));
        // The partner of the split couple shares the last name found.
        QCOMPARE(g.mapping(4), Target::OtherLastName);
        QCOMPARE(column(g, 4), (QStringList{"Smith", ""}));
    }

    void twoFirstNamesWithoutLastNameColumn()
    {
        testsupport::ScriptedDialogs dialogs;
        // With no column mapped to the last name there is nowhere to move "Smith", so the second
        // question is not asked and "John Smith" stays whole. No column for the partner's last
        // name is added either: column 0, the file's column and the new one make 3.
        ImportGrid g = grid({}, {{"John and Mary Smith"}, {"Tom & Sue"}});
        ImportMapping::Checks checks;
        msgbox::script::answer(vbYes);
        map(g, checks, 1, Target::FirstName);
        QCOMPARE(column(g, 1), (QStringList{"John Smith", "Tom"}));
        QCOMPARE(column(g, 2), (QStringList{"Mary", "Sue"}));
        QCOMPARE(g.columns(), 3);
    }

    // Mapping the last name after a split fills the partners' last names of
    // the split rows only, without a question.
    void lastNameMappedAfterTheSplit()
    {
        testsupport::ScriptedDialogs dialogs;
        ImportGrid g = grid({}, {{"John and Mary", "Smith"}, {"Al", "Ray"}});
        ImportMapping::Checks checks;
        msgbox::script::answer(vbYes);
        // This split adds column 3 for "Mary". The partners' last names have to wait, as column 2
        // is not mapped yet.
        map(g, checks, 1, Target::FirstName);
        QVERIFY(map(g, checks, 2, Target::LastName));
        QCOMPARE(msgbox::script::prompts(), QStringList{TwoFirstNames});
        QCOMPARE(g.mapping(4), Target::OtherLastName);
        // "Al" was not split and has no partner, so "Ray" is not copied.
        QCOMPARE(column(g, 4), (QStringList{"Smith", ""}));
    }

    void firstAndLastAsksOncePerFile()
    {
        testsupport::ScriptedDialogs dialogs;
        // "  John  " is one name in spite of its blanks; the question comes from "John Smith"
        // alone.
        ImportGrid g = grid({QString(), Target::LastName}, {{"  John  ", "Doe"}, {"John Smith", "Smyth"}});
        ImportMapping::Checks checks;
        msgbox::script::answer(vbNo);
        map(g, checks, 1, Target::FirstName);
        QCOMPARE(msgbox::script::prompts(), QStringList{FirstAndLast});
        QVERIFY(checks.firstAndLastFlag());
        // Editing a data cell of the first-name column runs the check again. "Jane Roe" would
        // qualify, but the question has been asked, and even a No counts until reset.
        g.setCell(3, 1, QStringLiteral("Jane Roe"));
        checks.afterEdit(g, 3, 1, 2);
        QCOMPARE(msgbox::script::shown().size(), 1);
        checks.reset();
        msgbox::script::answer(vbYes);
        QVERIFY(checks.afterEdit(g, 3, 1, 2));
        QCOMPARE(column(g, 1), (QStringList{"  John  ", "Jane"})); // one name with blanks around it stays
        // The name moved over replaces what the last-name column held: "Smyth" gives way to "Roe".
        QCOMPARE(column(g, 2), (QStringList{"Doe", "Roe"}));
    }

    void firstAndLastKeepsTheBlanksOfLongerNames()
    {
        testsupport::ScriptedDialogs dialogs;
        // The cut is at the first blank, not the last: "Mary" stays and the rest moves with its
        // double blank intact. The last-name column stands to the left here, so the check has to
        // find it by its mapping and not by its position.
        ImportGrid g = grid({Target::LastName}, {{"", "Mary Ann  Smith"}});
        ImportMapping::Checks checks;
        msgbox::script::answer(vbYes);
        map(g, checks, 2, Target::FirstName);
        QCOMPARE(g.cell(2, 2), QStringLiteral("Mary"));
        QCOMPARE(g.cell(2, 1), QStringLiteral("Ann  Smith"));
    }

    // A couple left in the first-name column ("No" to the split) is no first
    // and last name: the check passes it over, and asks only for other rows.
    void firstAndLastLeavesCouplesAlone()
    {
        testsupport::ScriptedDialogs dialogs;
        // "John and Mary" has blanks too; if the check did not pass couples over, "and Mary" would
        // replace "Smith". Only "Bob Jones" calls for the second question.
        ImportGrid g = grid({QString(), Target::LastName}, {{"John and Mary", "Smith"}, {"Bob Jones", ""}, {"Ann & Tom", "Roe"}});
        ImportMapping::Checks checks;
        msgbox::script::answer(vbNo);
        msgbox::script::answer(vbYes);
        map(g, checks, 1, Target::FirstName);
        QCOMPARE(msgbox::script::prompts(), (QStringList{TwoFirstNames, FirstAndLast}));
        QCOMPARE(column(g, 1), (QStringList{"John and Mary", "Bob", "Ann & Tom"}));
        QCOMPARE(column(g, 2), (QStringList{"Smith", "Jones", "Roe"}));

        // With couples alone the second question has no reason to come up, so one answer is
        // enough. The list of prompts still holds the two from the first grid.
        ImportGrid couplesOnly = grid({QString(), Target::LastName}, {{"John and Mary", "Smith"}});
        ImportMapping::Checks again;
        msgbox::script::answer(vbNo);
        map(couplesOnly, again, 1, Target::FirstName);
        QCOMPARE(msgbox::script::prompts(), (QStringList{TwoFirstNames, FirstAndLast, TwoFirstNames}));
        QVERIFY(!again.firstAndLastFlag());
    }

    void firstAndLastWaitsForAQualifyingRow()
    {
        testsupport::ScriptedDialogs dialogs;
        ImportGrid g = grid({Target::FirstName, Target::LastName}, {{"John", "Smith"}});
        ImportMapping::Checks checks;
        // The flag rises with the question, not with the check. A grid without a qualifying row
        // leaves it down, so a name typed later can still be asked about.
        checks.afterEdit(g, 2, 2, 2);
        QVERIFY(msgbox::script::shown().isEmpty());
        QVERIFY(!checks.firstAndLastFlag());
    }

    // The checks look at the new text wherever it was typed.
    void typingATargetIntoADataCellRunsItsCheck()
    {
        testsupport::ScriptedDialogs dialogs;
        ImportGrid g = grid({}, {{"First Name"}, {"John & Mary"}});
        ImportMapping::Checks checks;
        msgbox::script::answer(vbYes);
        // Row 2 of column 1 reads "First Name" while the mapping row is empty, and that text is
        // enough to start the check for couples. The new column gets "Mary" in row 3 and nothing
        // in row 2.
        QVERIFY(checks.afterEdit(g, 2, 1, 2));
        QCOMPARE(msgbox::script::prompts(), QStringList{TwoFirstNames});
        QCOMPARE(column(g, 2), (QStringList{"", "Mary"}));
    }

    // The names row is not a data row.
    void namesRowIsNotSplit()
    {
        testsupport::ScriptedDialogs dialogs;
        ImportGrid g = grid({}, {{"Mr. and Mrs."}, {"Dr."}});
        ImportMapping::Checks checks;
        // With the data starting at row 3, the couple in row 2 is passed over and "Dr." is no
        // couple. No answer is queued, because no question may come.
        QVERIFY(!map(g, checks, 1, Target::PrimaryTitle, 3));
        QVERIFY(msgbox::script::shown().isEmpty());
    }
};

CELEBRIX_TEST_CLASS(ImportMappingTest)
#include "tst_ImportMapping.moc"
