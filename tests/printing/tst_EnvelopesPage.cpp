/*
 * Drives the envelopes page through its own widgets and its invoke() entry, then checks what
 * reached the database, the controls and the printed output. EnvelopePage seeds two families and
 * one envelope set. A test changes the seeded rows or host.currentParty first and calls open()
 * afterwards, because the page picks its sub-event and set while loading. Dialogs follow the same
 * pattern: the answer or handler is set up before the click or invoke() that brings the dialog up.
 * Stored values are read back as text, so a ticked flag appears as "-1" and a clear one as "0".
 */
#include "ModalHelper.h"
#include "PrintingFixture.h"
#include "RowBuilders.h"
#include "TestRegistry.h"
#include "appinfo.h"
#include "colordialog.h"
#include "controls/Grid.h"
#include "fontdialog.h"
#include "msgbox.h"
#include "paper/PaperStore.h"
#include "paper/frmAddPaperName.h"
#include "printer/PrintDialog.h"
#include "printer/Printers.h"
#include "printing/frmEnvelopes.h"
#include "reporting/frmPreview.h"
#include "reportslib/Report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

namespace {

// Compared letter for letter with the description box, including the two spaces after the first
// sentence.
const QString EmptyText = QStringLiteral("No envelopes exist.  To add an envelope, select the add button on the tool bar.");

// Grid columns as the page shows them.

struct EnvelopePage : PrintingFixture
{
    // Null until open() or a test creates it, and grid(), column(), setting() and the other
    // helpers dereference it unchecked. As a member of the derived struct it is destroyed before
    // the base fixture, whose host it was built with.
    std::unique_ptr<frmEnvelopes> page;
    // The EnvelopeID of the seeded "Outer" set.
    qint32 outer = 0;

    // The Smiths and the Joneses at the ceremony, whose "Outer" envelopes
    // are the one set of the event; the reception has none.
    EnvelopePage()
    {
        // The Smiths are invited to the ceremony only, the Joneses to both sub-events. The
        // ceremony's grid therefore has two rows, with the Joneses in row 0 and the Smiths in row
        // 1, and the reception's has one. Many row numbers and counts below rest on this.
        family(QStringLiteral("Smith"), {QStringLiteral("John"), QStringLiteral("Mary")}, {ceremony});
        family(QStringLiteral("Jones"), {QStringLiteral("Ann")}, {ceremony, reception});
        outer = envelopeSet(ceremony, QStringLiteral("Outer"));
        host.currentParty = QStringLiteral("Ceremony");
    }
    // Needs setEventID() before Load(), which fills the page for that event. The wait matters
    // because later mouse clicks go to real widget positions. A failing QVERIFY here leaves only
    // open(), not the test that called it, so the caller carries on with a failure already
    // recorded.
    void open()
    {
        page = std::make_unique<frmEnvelopes>(host);
        page->setEventID(eventID);
        page->resize(1100, 700);
        page->Load();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }
    controls::Grid &grid() const { return *page->panel->vsfContents; }
    // Sends a real click to the middle of the cell, so a tick goes through the same path as a
    // user's. visualRect() gives viewport coordinates, which is why the click goes to the viewport
    // and not to the grid itself.
    void clickCell(int row, int col)
    {
        grid().setCurrentCell(row, col);
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, grid().visualRect(grid().model()->index(row, col)).center());
    }
    // Reads one EnvelopeText column for the set now shown, straight from the database. Tests
    // compare the result with grid rows by position, so entry 0 belongs to row 0. Line ends come
    // back as stored, "\r\n", while the grid shows "\n".
    QStringList column(const QString &name) { return texts(QStringLiteral("EnvelopeText"), QStringLiteral("EnvelopeID"), page->SetID(), name); }
    QVariant setting(const QString &name)
    {
        // The column name is pasted in because a placeholder can bind a value but not an
        // identifier. Pass only literal column names.
        return value(QStringLiteral("SELECT %1 FROM EnvelopeSetup WHERE EnvelopeID = ?").arg(name), {page->SetID()});
    }
    // True only if all six are enabled. Its negation would hold with just one of them off, so a
    // test that wants them all disabled has to check them one by one.
    bool panelsEnabled() const
    {
        const NameTextPanel &p = *page->panel;
        return p.vseJustification->isEnabled() && p.vseFont->isEnabled() && p.vseDisplay->isEnabled() &&
               p.cmdConfigure->isEnabled() && page->vseSetup->isEnabled() && page->vseReturn->isEnabled();
    }
    QStringList disabledTools() const
    {
        // The names come out in the order of the list below, and the tests compare whole lists, so
        // expected lists must keep that order. The Add button is not among them.
        QStringList tools;
        for (const char *tool : {"btnDelete", "btnInviteAll", "btnUnInviteAll", "btnPrint"})
            if (!host.isEnabled(QLatin1String(tool)))
                tools << QLatin1String(tool);
        return tools;
    }
    // Runs Add with the name typed into the add-a-name dialog (empty: Cancel).
    bool add(const QString &typed)
    {
        // Reports whether the dialog came up, not whether a set was added: a cancelled dialog also
        // returns true.
        bool shown = false;
        // Set up before invoke(), since the dialog is handled while that call is still running.
        // The handler holds references to locals of this function, so it must have run by the time
        // add() returns.
        whenShown<frmAddPaperName>([&](frmAddPaperName &d) {
            shown = true;
            if (typed.isEmpty())
                return;
            d.cboPaperNames->setEditText(typed);
            d.cmdButton[0]->click();
        });
        page->invoke(QStringLiteral("Add"), QStringLiteral("btnAdd"));
        return shown;
    }
};

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus "_data". A test that needs the page builds a new EnvelopePage, once per row, so ticks and
// settings do not carry over.
class EnvelopesPageTest : public QObject
{
    Q_OBJECT

private slots:
    void opensOnTheSubEventLastChosen_data()
    {
        // "chosen" is an index into the list of party ids built in the test: ceremony, reception,
        // second reception.
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("twoReceptions");
        QTest::addColumn<int>("chosen"); // 0 the ceremony, 1 the (last) reception
        QTest::newRow("by name") << "Reception" << false << 1;
        // "Gala" matches no sub-event, so the page falls back to the first by name, and Ceremony
        // sorts before Reception.
        QTest::newRow("none: the first by name") << "Gala" << false << 0;
        // The lower-case name does not match "Reception", so this row ends at the ceremony just
        // like an unknown name.
        QTest::newRow("letter case counts") << "reception" << false << 0;
        QTest::newRow("the later of two") << "Reception" << true << 2;
    }
    void opensOnTheSubEventLastChosen()
    {
        QFETCH(QString, current);
        QFETCH(bool, twoReceptions);
        QFETCH(int, chosen);
        EnvelopePage p;
        qint32 second = 0;
        if (twoReceptions) {
            p.db->Execute(QStringLiteral("INSERT INTO SubEvents (EventTypeID, SubEventName) VALUES (1, 'Reception')"));
            // LastInsertID() is evaluated as an argument, before addParty() runs, so it still
            // refers to the sub-event inserted just above.
            second = testsupport::addParty(*p.db, p.eventID, qint32(p.db->LastInsertID()));
        }
        // Replaces the "Ceremony" set by the fixture and has to happen before open(), where the
        // page looks it up.
        p.host.currentParty = current;
        p.open();
        // second stays 0 when there is one reception, and no such row chooses index 2.
        const QList<qint32> parties{p.ceremony, p.reception, second};
        QCOMPARE(p.page->cboParties->currentData().toInt(), parties[chosen]);
        QCOMPARE(p.page->PartyID(), parties[chosen]);
        // The page writes its choice back to the host, so after the "Gala" row the host holds
        // "Ceremony".
        QCOMPARE(p.host.currentParty, p.page->cboParties->currentText());
        QCOMPARE(p.page->cboParties->count(), twoReceptions ? 3 : 2);
    }

    // Goes from a sub-event with a set to one without and back again, to show that the empty state
    // is both entered and fully left.
    void aSubEventWithoutSetsShowsTheEmptyState()
    {
        EnvelopePage p;
        p.open();
        QCOMPARE(p.page->cboPaperNames->currentText(), QStringLiteral("Outer"));
        QCOMPARE(p.page->SetID(), p.outer);
        QCOMPARE(p.grid().rowCount(), 2);
        QCOMPARE(p.page->panel->lblCount[0]->text(), QStringLiteral("2"));
        QVERIFY(p.panelsEnabled());
        QCOMPARE(p.disabledTools(), QStringList());

        p.choose(p.page->cboParties, QStringLiteral("Reception"));
        QCOMPARE(p.page->cboPaperNames->count(), 0);
        QVERIFY(p.page->isEmptyState());
        // With no set the id is 0, not the id of the set shown before.
        QCOMPARE(p.page->SetID(), 0);
        QCOMPARE(p.grid().rowCount(), 0);
        QCOMPARE(p.page->panel->lblCount[0]->text(), QStringLiteral("0"));
        QCOMPARE(p.page->txtEnvelopeDescription->toPlainText(), EmptyText);
        // Checked one by one because !panelsEnabled() would pass with a single panel disabled.
        QVERIFY(!p.page->vseSetup->isEnabled() && !p.page->vseReturn->isEnabled() && !p.page->panel->vseFont->isEnabled() &&
                !p.page->panel->cmdConfigure->isEnabled());
        QCOMPARE(p.disabledTools(), (QStringList{"btnDelete", "btnInviteAll", "btnUnInviteAll", "btnPrint"}));
        // With nothing to act on, Delete and the selection tools do nothing.
        p.page->invoke(QStringLiteral("Delete"), QStringLiteral("btnDelete"));
        // invoke() is called directly, so it gets past the disabled button and reaches the page's
        // own handling of the operation.
        p.page->invoke(QStringLiteral("SelectAll"), QStringLiteral("btnInviteAll"));
        // An empty prompt list means that Delete gave up before asking for confirmation.
        QVERIFY(msgbox::script::prompts().isEmpty());
        // Counts over the whole table, so it would also catch SelectAll ticking the texts of the
        // ceremony's set, which was on show a moment ago.
        QCOMPARE(p.value(QStringLiteral("SELECT COUNT(*) FROM EnvelopeText WHERE Print <> 0")).toInt(), 0);

        p.choose(p.page->cboParties, QStringLiteral("Ceremony"));
        QVERIFY(!p.page->isEmptyState());
        QVERIFY(p.panelsEnabled());
        QCOMPARE(p.disabledTools(), QStringList());
        QCOMPARE(p.host.currentParty, QStringLiteral("Ceremony"));
    }

    void anEventWithoutSubEventsHasNothingToAddTo()
    {
        // Builds the page by hand because open() would load the fixture's event instead of the new
        // one.
        EnvelopePage p;
        p.page = std::make_unique<frmEnvelopes>(p.host);
        p.page->setEventID(testsupport::addEvent(*p.db, QStringLiteral("Empty")));
        p.page->Load();
        QCOMPARE(p.page->cboParties->count(), 0);
        QVERIFY(p.page->isEmptyState());
        // No add-a-name dialog comes up; one that did would be closed.
        bool shown = false;
        // A modal dialog runs its own event loop, in which this timer would still fire and reject
        // the dialog, so a wrong dialog fails the test instead of hanging it. If invoke() returns
        // at once, the timer is stopped before it can fire.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&shown] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                shown = true;
                dialog->reject();
            }
        });
        guard.start(1000);
        p.page->invoke(QStringLiteral("Add"), QStringLiteral("btnAdd"));
        guard.stop();
        QVERIFY(!shown);
        // The one row is the fixture's "Outer" set, which belongs to the other event.
        QCOMPARE(p.value(QStringLiteral("SELECT COUNT(*) FROM EnvelopeSetup")).toInt(), 1);
    }

    void addingASetShowsIt_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a new name") << "Inner" << "Inner";
        // The name matches one that is there in other letters.
        QTest::newRow("an existing name") << "a7 invitation" << "A7 Invitation";
    }
    void addingASetShowsIt()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        EnvelopePage p;
        // Gives the reception a set to start with, so both rows end with two sets in the combo box
        // and the new one has to be selected over the old.
        p.envelopeSet(p.reception, QStringLiteral("Outer"));
        p.host.currentParty = QStringLiteral("Reception");
        p.open();
        QVERIFY(p.add(typed));
        QCOMPARE(p.page->cboPaperNames->count(), 2);
        QCOMPARE(p.page->cboPaperNames->currentText(), shown);
        // Follows the set to its type row. Typing "a7 invitation" must give "A7 Invitation", which
        // proves that the existing name was reused and no second one stored in the typed spelling.
        QCOMPARE(p.value(QStringLiteral("SELECT t.Description FROM EnvelopeSetup s INNER JOIN EnvelopeTypes t "
                                        "ON t.EnvelopeTypeID = s.EnvelopeTypeID WHERE s.EnvelopeID = ?"),
                         {p.page->SetID()})
                     .toString(),
                 shown);
        // The reception's one family has its envelope text.
        QCOMPARE(p.grid().rowCount(), 1);
    }

    void addingTheFirstSetLeavesTheEmptyState()
    {
        EnvelopePage p;
        p.host.currentParty = QStringLiteral("Reception");
        p.open();
        // An empty name cancels the dialog. add() is still true, as the dialog was shown, but the
        // page must stay in its empty state.
        QVERIFY(p.add(QString()));
        QVERIFY(p.page->isEmptyState());
        QVERIFY(p.add(QStringLiteral("Inner")));
        QVERIFY(!p.page->isEmptyState());
        QVERIFY(p.panelsEnabled());
        QCOMPARE(p.disabledTools(), QStringList());
        QVERIFY(p.page->txtEnvelopeDescription->toPlainText().startsWith(QStringLiteral("Envelope Dimensions:")));
    }

    void deletingASet_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("second");
        QTest::addColumn<QStringList>("left");
        // "left" lists the sets that remain in the ceremony. It also decides what the test expects
        // of the row count, the empty state and the current id.
        QTest::newRow("No keeps it") << int(vbNo) << false << QStringList{"Outer"};
        QTest::newRow("the last one") << int(vbYes) << false << QStringList{};
        QTest::newRow("another one") << int(vbYes) << true << QStringList{"Inner"};
    }
    void deletingASet()
    {
        QFETCH(int, answer);
        QFETCH(bool, second);
        QFETCH(QStringList, left);
        EnvelopePage p;
        // 0 when the row has no second set, in which case inner is never the expected id.
        const qint32 inner = second ? p.envelopeSet(p.ceremony, QStringLiteral("Inner")) : 0;
        p.open();
        // The answer is queued before Delete is invoked, because the question is asked inside that
        // call. With both sets present the page opens on Outer, so that is the one deleted.
        msgbox::script::answer(answer);
        p.page->invoke(QStringLiteral("Delete"), QStringLiteral("btnDelete"));
        QCOMPARE(msgbox::script::prompts(), QStringList{"Are you sure that you want to delete the envelope named Outer?"});
        QCOMPARE(msgbox::script::shown().first().buttons, int(vbYesNo + vbQuestion));
        QCOMPARE(msgbox::script::shown().first().title, appinfo::ProductName());
        QStringList names;
        for (int i = 0; i < p.page->cboPaperNames->count(); ++i)
            names << p.page->cboPaperNames->itemText(i);
        QCOMPARE(names, left);
        // The combo box could be right while the record remained, so the database is counted too.
        QCOMPARE(p.value(QStringLiteral("SELECT COUNT(*) FROM EnvelopeSetup WHERE PartyID = ?"), {p.ceremony}).toInt(),
                 int(left.size()));
        // The name itself stays for other sub-events.
        QCOMPARE(p.value(QStringLiteral("SELECT COUNT(*) FROM EnvelopeTypes WHERE Description = 'Outer'")).toInt(), 1);
        QCOMPARE(p.page->isEmptyState(), left.isEmpty());
        // No set left gives 0, and answering No keeps outer. Otherwise the page moves on to the
        // survivor: in the "another one" row Outer is deleted and inner becomes current.
        QCOMPARE(p.page->SetID(), left.isEmpty() ? 0 : answer == vbNo ? p.outer : inner);
        if (left.isEmpty())
            QCOMPARE(p.page->txtEnvelopeDescription->toPlainText(), EmptyText);
    }

    void theSetupPanelDescribesThePaper_data()
    {
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("content");
        QTest::addColumn<int>("returned");
        QTest::addColumn<QString>("text");
        // Inches are the stored value divided by 1440: 5940 gives 4.125 and 13680 gives 9.5. The
        // margins set in the test are ignored here because both positions are automatic.
        QTest::newRow("inches, automatic")
            << 0 << 0 << 0
            << "Envelope Dimensions:\r\n4.125 in. x 9.5 in.\r\nLabel Postion:\r\n   Auto Position (Centered)\r\n"
               "Return Address Position:\r\n   Auto Position (Top Left)";
        // Millimetres are rounded to whole numbers: 5940 is 4.125 in. or 104.775 mm, shown as 105,
        // and the left return margin of 720 is 12.7 mm, shown as 13. A custom return address ends
        // with a line break and an automatic one does not, which matters in an exact comparison.
        QTest::newRow("millimetres, custom")
            << 1 << 1 << 1
            << "Envelope Dimensions:\r\n105 mm x 241 mm\r\nLabel Postion:\r\n   Top Margin: 51 mm\r\n   Left Margin: 102 mm\r\n"
               "Return Address Position:\r\n   Top Margin: 6 mm\r\n   Left Margin: 13 mm\r\n";
        // The two positions are independent: the label shows its margins, 2880 / 1440 = 2 and 5760
        // / 1440 = 4, while the return address stays automatic.
        QTest::newRow("inches, custom address")
            << 0 << 1 << 0
            << "Envelope Dimensions:\r\n4.125 in. x 9.5 in.\r\nLabel Postion:\r\n   Top Margin: 2 in.\r\n   Left Margin: 4 in.\r\n"
               "Return Address Position:\r\n   Auto Position (Top Left)";
    }
    void theSetupPanelDescribesThePaper()
    {
        QFETCH(int, units);
        QFETCH(int, content);
        QFETCH(int, returned);
        QFETCH(QString, text);
        // EnvelopeDescription() is called on the class with a filled-in paper, so neither a page
        // nor a database is needed.
        EnvelopePaper paper;
        paper.UnitsOfMeasure = units;
        paper.Height = 5940;
        paper.Width = 13680;
        paper.ContentPosition = content;
        paper.ContentTopMargin = 2880;
        paper.ContentLeftMargin = 5760;
        paper.ReturnAddressPosition = returned;
        paper.ReturnTopMargin = 360;
        paper.ReturnLeftMargin = 720;
        QCOMPARE(frmEnvelopes::EnvelopeDescription(paper), text);
    }

    void theSetShowsItsOwnSettings()
    {
        EnvelopePage p;
        // Written before open() so that the page meets these values on its first load.
        p.db->Execute(QStringLiteral("UPDATE EnvelopeSetup SET UnitsOfMeasure = 1, ReturnAddress = ?, FontName = '', FontSize = 0, "
                                     "ContentJustification = 1, ViewOneLine = -1 WHERE EnvelopeID = ?"),
                      {QStringLiteral("Bright Day\r\n1 Main St"), p.outer});
        p.open();
        // The text is stored with "\r\n", but QPlainTextEdit gives its lines back separated by
        // "\n" alone. The same goes for the description below.
        QCOMPARE(p.page->txtReturn->toPlainText(), QStringLiteral("Bright Day\n1 Main St"));
        QVERIFY(p.page->txtEnvelopeDescription->toPlainText().startsWith(QStringLiteral("Envelope Dimensions:\n105 mm x 241 mm\n")));
        // The stored size of 0 is shown as 8, so the font boxes do not always repeat what the
        // record holds.
        const NameTextPanel &panel = *p.page->panel;
        QCOMPARE((QStringList{panel.txtFont[0]->text(), panel.txtFont[1]->text(), panel.txtFont[2]->text()}),
                 (QStringList{"Arial", "Regular", "8"}));
        QVERIFY(panel.optJust[1]->isChecked());
        QVERIFY(!panel.chkGridSettings[0]->isChecked());
        QVERIFY(panel.chkGridSettings[1]->isChecked());
    }

    // Each time a set is shown, its texts are generated anew and their ticks cleared, except for
    // frozen rows. The test edits and ticks both rows, freezes only row 0, leaves the sub-event
    // and comes back.
    void showingASetRegeneratesAllButFrozenTexts()
    {
        EnvelopePage p;
        p.open();
        // Taken before any edit, as the text that row 1 must return to.
        const QStringList generated = p.column(QStringLiteral("Label"));
        QCOMPARE(generated.size(), 2);
        QVERIFY2(generated[1].contains(QStringLiteral("John Smith")), qPrintable(generated[1]));
        // The Joneses' text is edited, ticked and frozen, the Smiths' edited and ticked.
        for (int row : {0, 1}) {
            p.grid().startEdit(row, TextColumn);
            QVERIFY(p.grid().isEditing());
            // Typed with "\n" and stored with "\r\n", as the comparison after the loop expects.
            qobject_cast<QPlainTextEdit *>(p.grid().activeEditor())->setPlainText(QStringLiteral("Dear\nfriends %1").arg(row));
            QVERIFY(p.grid().commitEditor());
            p.clickCell(row, PrintColumn);
        }
        // Freezing comes after the edit and the tick, so the edited text and its tick are what
        // gets preserved.
        p.clickCell(0, FreezeColumn);
        QCOMPARE(p.column(QStringLiteral("Label")), (QStringList{"Dear\r\nfriends 0", "Dear\r\nfriends 1"}));
        QCOMPARE(p.column(QStringLiteral("Print")), (QStringList{"-1", "-1"}));
        QCOMPARE(p.column(QStringLiteral("Freeze")), (QStringList{"-1", "0"}));
        QCOMPARE(p.page->panel->lblCount[1]->text(), QStringLiteral("2"));

        // Choosing another sub-event and returning makes the page show the set again, which is
        // what triggers the regeneration.
        p.choose(p.page->cboParties, QStringLiteral("Reception"));
        p.choose(p.page->cboParties, QStringLiteral("Ceremony"));
        // Row 0 keeps "friends 0" and its tick. Row 1 is back to its generated text and unticked,
        // so the count of ticked rows drops from 2 to 1.
        QCOMPARE(p.column(QStringLiteral("Label")), (QStringList{"Dear\r\nfriends 0", generated[1]}));
        QCOMPARE(p.column(QStringLiteral("Print")), (QStringList{"-1", "0"}));
        QCOMPARE(p.grid().text(0, TextColumn), QStringLiteral("Dear\nfriends 0"));
        QVERIFY(p.grid().isChecked(0, PrintColumn));
        QVERIFY(!p.grid().isChecked(1, PrintColumn));
        QCOMPARE(p.page->panel->lblCount[1]->text(), QStringLiteral("1"));
    }

    void theSearchKeyIsNeverTypedOver()
    {
        EnvelopePage p;
        p.open();
        const QString key = p.grid().text(0, SearchColumn);
        // Asks the grid to edit directly, and the grid has to refuse. The stored Lookup value is
        // then compared with the text shown before.
        p.grid().startEdit(0, SearchColumn);
        QVERIFY(!p.grid().isEditing());
        QCOMPARE(p.column(QStringLiteral("Lookup")).first(), key);
    }

    void selectAllTicksEveryText_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("print");
        QTest::addColumn<QString>("count");
        QTest::newRow("select all") << "SelectAll" << "-1" << "2";
        QTest::newRow("de-select all") << "UnSelectAll" << "0" << "0";
    }
    void selectAllTicksEveryText()
    {
        QFETCH(QString, operation);
        QFETCH(QString, print);
        QFETCH(QString, count);
        EnvelopePage p;
        p.open();
        // Ticks one row of two, so the operation starts from a mixed state. Merely flipping each
        // tick would leave the rows different and fail in both data rows.
        p.clickCell(1, PrintColumn);
        p.page->invoke(operation, QString());
        QCOMPARE(p.column(QStringLiteral("Print")), (QStringList{print, print}));
        QCOMPARE(p.grid().isChecked(0, PrintColumn), print == QStringLiteral("-1"));
        QCOMPARE(p.grid().isChecked(1, PrintColumn), print == QStringLiteral("-1"));
        QCOMPARE(p.page->panel->lblCount[1]->text(), count);
    }

    void settingsAreWrittenAtOnce_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("font") << "font" << QStringList{"FontName", "FontSize", "FontBold", "FontItalic"}
                              << QStringList{"DejaVu Serif", "14.5", "-1", "0"};
        // The expected values are what the set holds before any change, so cancelling must write
        // nothing.
        QTest::newRow("font cancelled") << "no font" << QStringList{"FontName", "FontSize", "FontBold", "FontItalic"}
                                        << QStringList{"Arial", "12", "0", "0"};
        // 255 is pure red, with red in the lowest byte, and the colour box is compared with
        // Qt::red below.
        QTest::newRow("colour") << "colour" << QStringList{"FontColor"} << QStringList{"255"};
        QTest::newRow("centred") << "centred" << QStringList{"ContentJustification"} << QStringList{"1"};
        QTest::newRow("font on the grid") << "grid" << QStringList{"ApplySettingsToGrid"} << QStringList{"-1"};
        QTest::newRow("one line") << "one line" << QStringList{"ViewOneLine"} << QStringList{"-1"};
    }
    void settingsAreWrittenAtOnce()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, values);
        EnvelopePage p;
        p.open();
        NameTextPanel &panel = *p.page->panel;
        // Both scripts are started for every row, though a row uses one at most. They have to be
        // running before the click, or a real dialog would open.
        fontdialog::script::start();
        colordialog::script::start();
        if (action == QStringLiteral("font")) {
            fontdialog::FontChoice chosen;
            chosen.name = QStringLiteral("DejaVu Serif");
            chosen.size = 14.5;
            chosen.bold = true;
            fontdialog::script::answer(chosen);
            panel.cmdFonts->click();
            QCOMPARE(fontdialog::script::shown().first().flags, 163843);
            // The dialog must start from the set's current font, not from a blank choice.
            QCOMPARE(fontdialog::script::shown().first().start.name, QStringLiteral("Arial"));
            QCOMPARE(fontdialog::script::shown().first().start.size, 12.0);
            QCOMPARE((QStringList{panel.txtFont[0]->text(), panel.txtFont[1]->text(), panel.txtFont[2]->text()}),
                     (QStringList{"DejaVu Serif", "Bold", "14.5"}));
        } else if (action == QStringLiteral("no font")) {
            fontdialog::script::cancel();
            panel.cmdFonts->click();
        } else if (action == QStringLiteral("colour")) {
            colordialog::script::answer(255);
            panel.cmdColor->click();
            QCOMPARE(panel.txtFont[4]->palette().color(QPalette::Base), QColor(Qt::red));
        } else if (action == QStringLiteral("centred")) {
            // Clicks near the left edge at half height, where the button is drawn, rather than in
            // the middle of a possibly much wider widget.
            QTest::mouseClick(panel.optJust[1], Qt::LeftButton, {}, QPoint(6, panel.optJust[1]->height() / 2));
        } else {
            // Takes every action not named above: "grid" is box 0 and anything else is box 1. A
            // new action needs its own branch, or it would click the one-line box.
            QCheckBox *box = panel.chkGridSettings[action == QStringLiteral("grid") ? 0 : 1];
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        }
        fontdialog::script::stop();
        colordialog::script::stop();
        QStringList stored;
        // Read from the database straight after the click, with no save step or change of set
        // between, which is the point of the test.
        for (const QString &column : columns)
            stored << p.setting(column).toString();
        QCOMPARE(stored, values);
    }

    void theGridTakesTheFontAndJustification()
    {
        EnvelopePage p;
        p.db->Execute(QStringLiteral("UPDATE EnvelopeSetup SET FontName = 'DejaVu Serif', FontSize = 14, FontColor = 255, "
                                     "ContentJustification = 1, ApplySettingsToGrid = -1 WHERE EnvelopeID = ?"),
                      {p.outer});
        p.open();
        controls::Grid &g = p.grid();
        // cellFont() returns an optional. value_or() turns a missing font into a failed comparison
        // instead of an access to an empty optional.
        QCOMPARE(g.cellFont(1, TextColumn).value_or(QFont()).family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(g.cellFont(1, TextColumn).value_or(QFont()).pointSizeF(), 14.0);
        QCOMPARE(g.cellForeColor(1, TextColumn), QColor(Qt::red));
        QCOMPARE(g.cellAlignment(1, TextColumn), Qt::AlignHCenter | Qt::AlignVCenter);
        // Measured with the 14 point font and all lines visible, for comparison with the
        // single-line height further down.
        const int allLines = g.rowHeight(1);
        NameTextPanel &panel = *p.page->panel;
        QTest::mouseClick(panel.optJust[0], Qt::LeftButton, {}, QPoint(6, panel.optJust[0]->height() / 2));
        QCOMPARE(g.cellAlignment(1, TextColumn), Qt::AlignLeft | Qt::AlignVCenter);

        QCheckBox *onGrid = panel.chkGridSettings[0];
        // Unticking the box must take the cell's font, colour and alignment away altogether, so
        // that the cell falls back to the grid's own look.
        QTest::mouseClick(onGrid, Qt::LeftButton, {}, QPoint(6, onGrid->height() / 2));
        QVERIFY(!g.cellFont(1, TextColumn));
        QVERIFY(!g.cellForeColor(1, TextColumn).isValid());
        QCOMPARE(g.cellAlignment(1, TextColumn), Qt::Alignment());

        QCheckBox *oneLine = panel.chkGridSettings[1];
        QTest::mouseClick(oneLine, Qt::LeftButton, {}, QPoint(6, oneLine->height() / 2));
        const int firstLine = g.rowHeight(1);
        // The text has several lines, so one line must be less than half the full height. This
        // also allows for the larger font in use when allLines was measured.
        QVERIFY2(firstLine * 2 < allLines, qPrintable(QStringLiteral("%1 %2").arg(firstLine).arg(allLines)));
        QTest::mouseClick(oneLine, Qt::LeftButton, {}, QPoint(6, oneLine->height() / 2));
        // Here both heights use the same font, so the growth comes from the extra lines alone.
        QVERIFY(g.rowHeight(1) > firstLine * 2);
    }

    void printingHandsTheSetToTheLabelReport()
    {
        EnvelopePage p;
        // Set before open(). The values are then followed into the report: paper and orientation
        // into the page size, the angle and justification into each label.
        p.db->Execute(QStringLiteral("UPDATE EnvelopeSetup SET PaperSize = 20, Orientation = 2, ContentJustification = 1, "
                                     "TextAngle = 90, PaperBin = 4 WHERE EnvelopeID = ?"),
                      {p.outer});
        p.open();
        p.clickCell(0, PrintColumn);
        p.clickCell(1, PrintColumn);
        // The return address is the box's text, stored as the box is left.
        p.page->txtReturn->setFocus();
        QTest::keyClicks(p.page->txtReturn, QStringLiteral("Bright Day"));
        // The focus is still in the return address box at this point, so the typed text has to
        // reach both the record and the report by the time Print has run.
        p.page->invoke(QStringLiteral("PrintEnvelope"), QStringLiteral("btnPrint"));
        QCOMPARE(p.setting(QStringLiteral("ReturnAddress")).toString(), QStringLiteral("Bright Day"));
        QVERIFY(p.previewed);
        QCOMPARE(p.previewedPaper, p.outer);
        const ReportObject &report = *p.previewed;
        // One page per ticked row.
        QCOMPARE(int(report.Pages().size()), 2);
        QCOMPARE(report.Printer().DeviceName, QStringLiteral("Office"));
        // Width by height in the units of the paper record, 1440 to the inch: 9.5 by 4.125 inches,
        // with the long side across.
        QCOMPARE(report.Printer().PageSize(), QSize(13680, 5940));
        // Counts the labels found. Without it the loop would pass on a page that has none.
        int names = 0;
        for (const reportengine::DisplayItem &item : report.Pages().front().items) {
            if (item.name == QStringLiteral("txtReturn"))
                QCOMPARE(item.text, QStringLiteral("Bright Day"));
            if (item.name != QStringLiteral("txtLabel"))
                continue;
            ++names;
            // The report holds ten times the stored angle: TextAngle 90 becomes 900.
            QCOMPARE(item.angle, 900);
            // Masked because the alignment can carry vertical flags as well, and only the
            // horizontal part comes from the justification.
            QCOMPARE(item.alignment & Qt::AlignHorizontal_Mask, int(Qt::AlignHCenter));
            // The first page belongs to the first grid row.
            QCOMPARE(item.text, p.grid().text(0, TextColumn));
        }
        QCOMPARE(names, 1);
        QVERIFY(msgbox::script::prompts().isEmpty());
    }

    void aPrinterThatIsGonePrintsOnTheDefault()
    {
        EnvelopePage p;
        // Names a printer that does not exist. Print must say so, drop the name from the set and
        // still go on with the default printer.
        p.db->Execute(QStringLiteral("UPDATE EnvelopeSetup SET PrinterName = 'Gone' WHERE EnvelopeID = ?"), {p.outer});
        p.open();
        p.page->invoke(QStringLiteral("SelectAll"), QStringLiteral("btnInviteAll"));
        p.page->invoke(QStringLiteral("PrintEnvelope"), QStringLiteral("btnPrint"));
        // Joined into one string so that a second message would show up and fail the comparison.
        QCOMPARE(msgbox::script::prompts().join(u'|'), QStringLiteral("The printer \"Gone\" is not available."));
        QCOMPARE(p.setting(QStringLiteral("PrinterName")).toString(), QString());
        QVERIFY(p.previewed);
        QCOMPARE(p.previewed->Printer().DeviceName, QStringLiteral("Office"));
    }

    void nothingTickedPrintsNothing()
    {
        EnvelopePage p;
        p.open();
        // No row has been ticked, so Print must stop at the message and never hand over a report.
        p.page->invoke(QStringLiteral("PrintEnvelope"), QStringLiteral("btnPrint"));
        QCOMPARE(msgbox::script::prompts(), QStringList{"You have not selected any guests."});
        QVERIFY(!p.previewed);
    }

    void printsThroughThePreviewOnTheFakePrinter()
    {
        SKIP_WITHOUT_PDFTOTEXT();
        EnvelopePage p;
        p.db->Execute(QStringLiteral("UPDATE EnvelopeSetup SET PaperSize = 20, Orientation = 2, PaperBin = 4, "
                                     "ReturnAddress = 'Bright Day Events' WHERE EnvelopeID = ?"),
                      {p.outer});
        // Must precede Print. The other printing tests look at the report the fixture captured,
        // while this one needs the preview window itself.
        p.useRealPreview();
        p.open();
        p.page->invoke(QStringLiteral("SelectAll"), QStringLiteral("btnInviteAll"));
        printdialog::script::start();
        // Queued first because it is needed last: Print opens the preview, the handler below
        // triggers its print command, and that brings up the print dialog.
        printdialog::script::answer({QStringLiteral("Office"), 1, true, 0, 0});
        QString caption;
        whenShown<frmPreview>([&caption](frmPreview &preview) {
            caption = preview.windowTitle();
            preview.miFPrint->trigger();
        });
        p.page->invoke(QStringLiteral("PrintEnvelope"), QStringLiteral("btnPrint"));
        printdialog::script::stop();
        // Also proves that the preview handler ran, as the caption would otherwise be empty.
        QCOMPARE(caption, QStringLiteral("Print Preview"));
        QCOMPARE(printer::fake::jobs().size(), 1);
        const printer::fake::Job job = printer::fake::jobs().first();
        QCOMPARE(job.deviceName, QStringLiteral("Office"));
        // Paper size, orientation and bin must arrive in the print job exactly as stored in the
        // set.
        QCOMPARE(job.paperSize, 20);
        QCOMPARE(job.orientation, 2);
        QCOMPARE(job.paperBin, 4);
        const testsupport::PdfText pdf = testsupport::readPdf(job.outputFile);
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));
        const QString &text = pdf.text;
        // pdftotext ends every page with a form feed, so two of them mean two pages, one for each
        // family.
        QCOMPARE(text.count(u'\f'), 2);
        QVERIFY2(text.contains(QStringLiteral("Mr. and Mrs. John Smith")) && text.contains(QStringLiteral("Bright Day Events")),
                 qPrintable(text));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the generated .moc has to be included after
// it. Without that the class's meta-object code would be missing at link time.
CELEBRIX_TEST_CLASS(EnvelopesPageTest)
#include "tst_EnvelopesPage.moc"
