/*
 * Exercises the guest import page by driving its own widgets in-process, with file and message
 * dialogs answered from scripts instead of by a user. Each test builds a fresh PageFixture, writes
 * a small text file into a temporary directory, queues the answers it expects to need, and clicks
 * Browse or Load. It then reads the outcome from the page's widgets, from its grid and from the
 * recorded prompts. Answers have to be queued before the action that raises the dialog, because a
 * click runs its handler before returning.
 */
#include "core/CurrentEvent.h"
#include "guests/DelimitedText.h"
#include "FakeHost.h"
#include "Fixtures.h"
#include "guests/ImportGridView.h"
#include "guests/ImportMapping.h"
#include "TestRegistry.h"
#include "filedialog.h"
#include "guests/frmImport.h"
#include "msgbox.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace Target = ImportMapping::Target;

namespace {

// Compared character for character with the recorded prompt, spelling included, so this text and
// the page's message must change together.
const QString Undetermined = QStringLiteral(
    "Celebrix cannot determined the delimiter in your file. Please set the delimeter option to the proper character and then select Load "
    "File in Grid.");
const QString NamesQuestion = QStringLiteral(
    "Celebrix suspects that the first row in your file contains the column names. Would you like Celebrix to set the \"First row in "
    "file are the column names\" option?");

// Members are built in declaration order and destroyed in reverse. The scripted dialogs and the
// host therefore exist before the page, which takes a reference to the host, and outlive it.
struct PageFixture
{
    testsupport::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    FakeHost host;
    frmImport page{host};

    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        // The QFile goes out of scope on return, which flushes and closes it, so the page finds
        // the complete bytes on disk.
        return path;
    }
    void browse(const QString &path)
    {
        filedialog::script::answer(path);
        page.cmdButton[0]->click();
    }
};

} // namespace

class frmImportTest : public QObject
{
    Q_OBJECT
private slots:
    void opensWithOnlyBrowseEnabled()
    {
        PageFixture f;
        QVERIFY(f.page.cmdButton[0]->isEnabled());
        // Button indexes as used in these tests: 0 browses, 1 loads, 2 imports, 3 saves the grid,
        // 4 auto-maps.
        for (int i = 1; i < 5; ++i)
            QVERIFY(!f.page.cmdButton[i]->isEnabled());
        QVERIFY(f.page.optDelimiter[0]->isChecked());
        QVERIFY(f.page.optImport[0]->isChecked());
        QVERIFY(!f.page.txtDelimiter->isEnabled());
        QCOMPARE(f.page.lblRowCount[1]->text(), QStringLiteral("0"));
    }

    // Browse on a file whose delimiter is already chosen asks only about the
    // names row, then loads; the last line counts without a final break.
    void browseAsksAboutNamesAndLoads()
    {
        PageFixture f;
        const QString path = f.file(QStringLiteral("guests.txt"), "First Name\tLast Name\r\nJohn\tSmith\r\nAnne\tLee\tBoston");
        msgbox::script::answer(vbYes);
        f.browse(path);
        QCOMPARE(msgbox::script::prompts(), QStringList{NamesQuestion});
        QCOMPARE(f.page.txtFile->text(), path);
        QVERIFY(f.page.chkFirstRow->isChecked());
        QVERIFY(f.page.cmdButton[4]->isEnabled());
        QCOMPARE(f.page.lblRowCount[1]->text(), QStringLiteral("3"));
        const ImportGrid &g = f.page.grid();
        // Two heading rows sit above the three file lines, giving 5 rows. The widest line has
        // three fields and column 0 holds the row labels, giving 4 columns, although the first
        // line has only two fields.
        QCOMPARE(g.rows(), 5);
        QCOMPARE(g.columns(), 4);
        QCOMPARE(g.cell(4, 3), QStringLiteral("Boston"));
        QCOMPARE(g.cell(0, 3), QStringLiteral("Column 3"));
        QCOMPARE(g.cell(1, 0), QStringLiteral("Column Name:"));
        // The names row gets no number, so counting starts at the line below it: John is 1.
        QCOMPARE(g.cell(2, 0), QString());
        QCOMPARE(g.cell(3, 0), QStringLiteral("1"));
        QCOMPARE(f.page.vsfImport->keptRows(), 2);
        for (int i : {2, 3})
            QVERIFY(f.page.cmdButton[i]->isEnabled());
        QVERIFY(f.page.cmdDelete[0]->isEnabled() && f.page.cmdDelete[1]->isEnabled());
        // Auto Map from the names row.
        f.page.cmdButton[4]->click();
        // Read through the reference taken before the click, so g has to be the page's live grid
        // and not a snapshot.
        QCOMPARE(g.mapping(1), Target::FirstName);
        QCOMPARE(g.mapping(2), Target::LastName);
    }

    // Qt Test pairs this slot with the test of the same name through the _data suffix and runs
    // that test once per row.
    void browseProposesTheDelimiterFound_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("question");
        QTest::newRow("comma") << QByteArray("Smith,John\nLee,Anne\n") << 1
                               << "Celebrix has determined that your file is comma delimited. Would you like Celebrix to set the "
                                  "delimiter option to comma?";
        // Two commas against one semicolon: the semicolon is still proposed, so the choice does
        // not go by the higher count.
        QTest::newRow("semicolon beats commas") << QByteArray("a,b,c;d\n") << 2
                                                << "Celebrix has determined that your file is semicolon delimited. Would you like "
                                                   "Celebrix to set the delimiter option to semicolon?";
    }
    void browseProposesTheDelimiterFound()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, option);
        QFETCH(QString, question);
        PageFixture f;
        msgbox::script::answer(vbYes);
        f.browse(f.file(QStringLiteral("guests.csv"), bytes));
        QCOMPARE(msgbox::script::prompts(), QStringList{question});
        QVERIFY(f.page.optDelimiter[option]->isChecked());
        // Every sample line ends in a break, so the breaks equal the rows; a final break must not
        // add an empty row. The column check asks for at least two fields beside the label column.
        QCOMPARE(f.page.grid().fileRows(), bytes.count('\n'));
        QVERIFY(f.page.grid().columns() > 2);
    }

    void noDelimiterChoosesCustomAndLoadsNothing()
    {
        PageFixture f;
        f.browse(f.file(QStringLiteral("list.txt"), "John Smith\nAnne Lee\n"));
        QCOMPARE(msgbox::script::prompts(), QStringList{Undetermined});
        QCOMPARE(msgbox::script::shown().first().buttons, int(vbInformation));
        QVERIFY(f.page.optDelimiter[3]->isChecked());
        QVERIFY(f.page.txtDelimiter->isEnabled());
        QVERIFY(!f.page.cmdButton[1]->isEnabled());
        QCOMPARE(f.page.grid().fileRows(), 0);
        // A lone space does not count as a delimiter, so Load stays disabled until a visible
        // character is entered.
        QTest::keyClicks(f.page.txtDelimiter, QStringLiteral(" "));
        QVERIFY(!f.page.cmdButton[1]->isEnabled());
        f.page.txtDelimiter->setText(QStringLiteral("|"));
        QVERIFY(f.page.cmdButton[1]->isEnabled());
        f.page.txtDelimiter->setText(QStringLiteral(" "));
        // Any visible character will do, even a letter: splitting "John Smith" at "i" gives "John
        // Sm" and "th", found in row 2, the first below the headings.
        f.page.txtDelimiter->setText(QStringLiteral("i"));
        f.page.cmdButton[1]->click();
        QCOMPARE(f.page.grid().cell(2, 1), QStringLiteral("John Sm"));
        QCOMPARE(f.page.grid().cell(2, 2), QStringLiteral("th"));
    }

    void cancelledOrMissingFile()
    {
        PageFixture f;
        filedialog::script::cancel();
        f.page.cmdButton[0]->click();
        QVERIFY(msgbox::script::shown().isEmpty());
        QCOMPARE(f.page.txtFile->text(), QString());
        // Only the path is built here; no file is created.
        const QString missing = f.dir.filePath(QStringLiteral("gone.txt"));
        f.page.txtFile->setText(missing);
        QVERIFY(!f.page.cmdButton[1]->isEnabled());
        f.page.optDelimiter[1]->setChecked(true); // a delimiter choice enables the button all the same
        f.page.cmdButton[1]->click();
        // The list has exactly one entry, so neither the cancelled dialog nor the delimiter choice
        // raised a message.
        QCOMPARE(msgbox::script::prompts(), QStringList{QStringLiteral("The file ") + missing + QStringLiteral(" was not found.")});
    }

    void deleteRowKeepsTheMappingRowAndRenumbers()
    {
        PageFixture f;
        msgbox::script::answer(vbYes);
        f.browse(f.file(QStringLiteral("g.txt"), "Name\tCity\nJohn\tBoston\nAnne\tCork\n"));
        QVERIFY(f.page.chkFirstRow->isChecked());
        // Grid coordinates count the heading rows: row 1 belongs to the headings, row 2 is the
        // first file line.
        f.page.vsfImport->setCurrentCell(1, 1);
        f.page.cmdDelete[0]->click();
        QCOMPARE(msgbox::script::prompts().last(),
                 QStringLiteral("You cannot delete the first row. This is used for mapping your columns to Celebrix columns."));
        QCOMPARE(f.page.grid().rows(), 5);
        // Deleting the names row clears the option; the next line is number 1.
        f.page.vsfImport->setCurrentCell(2, 1);
        f.page.cmdDelete[0]->click();
        QVERIFY(!f.page.chkFirstRow->isChecked());
        QCOMPARE(f.page.grid().cell(2, 1), QStringLiteral("John"));
        QCOMPARE(f.page.grid().cell(2, 0), QStringLiteral("1"));
        QCOMPARE(f.page.grid().cell(3, 0), QStringLiteral("2"));
        QCOMPARE(f.page.lblRowCount[1]->text(), QStringLiteral("3")); // set by the load alone
    }

    void deleteColumnRenumbersHeadingsAndKeepsMappings()
    {
        PageFixture f;
        f.browse(f.file(QStringLiteral("g.txt"), "a\tb\tc\n"));
        auto *model = f.page.vsfImport->model();
        // The view's model leaves out the label column, so model column 1 is grid column 2. City
        // and State start in grid columns 2 and 3 and move to 1 and 2 once column 1 is deleted.
        model->setData(model->index(0, 1), Target::City, Qt::EditRole);
        model->setData(model->index(0, 2), Target::State, Qt::EditRole);
        // Lets work queued by the two edits finish before the column is removed.
        QCoreApplication::processEvents();
        f.page.vsfImport->setCurrentCell(2, 1);
        f.page.cmdDelete[1]->click();
        const ImportGrid &g = f.page.grid();
        QCOMPARE(g.columns(), 3);
        QCOMPARE(g.cell(0, 1), QStringLiteral("Column 1"));
        QCOMPARE(g.cell(0, 2), QStringLiteral("Column 2"));
        QCOMPARE(g.mapping(1), Target::City);
        QCOMPARE(g.mapping(2), Target::State);
        QCOMPARE(g.cell(2, 1), QStringLiteral("b"));
    }

    // A mapping choice in the grid runs the split checks once the edit is in.
    void mappingEditRunsTheChecks()
    {
        PageFixture f;
        f.browse(f.file(QStringLiteral("g.txt"), "Mr. and Mrs.\tSmith\n"));
        // Queued after the load, so it answers the question raised by the mapping edit.
        msgbox::script::answer(vbYes);
        auto *model = f.page.vsfImport->model();
        model->setData(model->index(0, 0), Target::PrimaryTitle, Qt::EditRole);
        // The checks run from the event loop and not inside setData, so without this call the grid
        // would still be unsplit below.
        QCoreApplication::processEvents();
        // The file had two columns; the split appends a third for the second title. The lines view
        // counts 3 because it omits the label column.
        QCOMPARE(f.page.grid().mapping(3), Target::OtherTitle);
        QCOMPARE(f.page.grid().cell(2, 3), QStringLiteral("Mrs."));
        QCOMPARE(f.page.vsfImport->linesView()->model()->columnCount(), 3);
    }

    // The grid is written with the delimiter in use, quoted where needed.
    void saveGridWritesTheDelimiterInUse()
    {
        PageFixture f;
        msgbox::script::answer(vbYes);
        f.browse(f.file(QStringLiteral("g.csv"), "\"Smith, Jr.\",John\nLee,\"say \"\"hi\"\"\"\n"));
        QVERIFY(f.page.optDelimiter[1]->isChecked());
        const QString saved = f.dir.filePath(QStringLiteral("saved.csv"));
        filedialog::script::answer(saved);
        f.page.cmdButton[3]->click();
        QCOMPARE(filedialog::script::shown().last().kind, QStringLiteral("Save"));
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The output starts with a UTF-8 byte order mark and ends lines with CR LF, though the
        // input used bare LF. Only fields holding the delimiter or a quote are quoted, inner
        // quotes are doubled, and neither heading rows nor row labels are written.
        QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF\"Smith, Jr.\",John\r\nLee,\"say \"\"hi\"\"\"\r\n"));
    }

    void importWithDeletionAnsweredNoDoesNothing()
    {
        // Declared before the fixture so that the temporary database is in place before the page
        // is built and is removed after it.
        testsupport::TempDatabase database;
        PageFixture f;
        f.browse(f.file(QStringLiteral("g.txt"), "John\tSmith\n"));
        f.page.optImport[1]->setChecked(true);
        msgbox::script::answer(vbNo);
        f.page.cmdButton[2]->click();
        // A count of one covers the whole run: loading asked nothing, and no message followed the
        // No.
        QCOMPARE(msgbox::script::shown().size(), 1);
        QVERIFY(msgbox::script::prompts().first().startsWith(QStringLiteral("You have indicated that you want to delete all existing")));
    }
};

// Q_OBJECT is used inside a .cpp file, so the generated moc source has to be included here, after
// the class is complete.
CELEBRIX_TEST_CLASS(frmImportTest)
#include "tst_frmImport.moc"
