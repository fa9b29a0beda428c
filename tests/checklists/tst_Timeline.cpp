/*
 * Drives the timeline editor and its song picker with key presses, mouse events and button clicks,
 * then checks both the grid and the database behind it. Each editor test builds a temporary
 * database with one party, adds stages, and hands its steps to a callback that runs while the
 * dialog is open. The dialog and the checks share one connection, so a test can read unfinished
 * work inside the callback and see afterwards whether OK kept it or Cancel rolled it back. Answers
 * to message boxes are queued before the action that asks.
 */
#include "Clipping.h"
#include "Fixtures.h"
#include "controls/Grid.h"
#include "controls/Fields.h"
#include "TestRegistry.h"
#include "appinfo.h"
#include "checklists/frmSongs.h"
#include "checklists/frmTimeline.h"
#include "msgbox.h"
#include "RowBuilders.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using testsupport::ScriptedDialogs;
using testsupport::TempDatabase;

namespace {

// Prompts are compared as whole strings, so this text and the next must match the dialog's wording
// exactly, down to the double spaces between sentences.
const QString cancelQuestion = QStringLiteral(
    "You have made changes.  Are you sure that you want to cancel and lose the changes that you have made?");
const QString timelineInvalidData = QStringLiteral("Invalid data.  Please enter a valid value for this field.");

// One event with one party, the Reception, and its timeline stages.
struct Reception
{
    // Members are initialised in the order of their declaration, so temp has to stand above db,
    // which is opened from it. They are destroyed in reverse, so this connection pointer goes
    // before its database.
    TempDatabase temp;
    ScriptedDialogs dialogs;
    ado::ConnectionPtr db = temp.open();
    qint32 partyID = 0;

    // Inserts from parent to child, as later rows need the ids of earlier ones: the event type,
    // then a sub-event and an event of that type, then the party that joins the two. LastInsertID
    // is read straight after its INSERT, before another one can replace it.
    Reception()
    {
        db->Execute(QStringLiteral("INSERT INTO EventTypes (EventType) VALUES ('Gala')"));
        const qint32 typeID = qint32(db->LastInsertID());
        db->Execute(QStringLiteral("INSERT INTO SubEvents (EventTypeID, SubEventName) VALUES (?, 'Reception')"), {typeID});
        const qint32 subEventID = qint32(db->LastInsertID());
        const qint32 eventID = testsupport::addEvent(*db, QStringLiteral("Ball"), 1, typeID);
        partyID = testsupport::addParty(*db, eventID, subEventID);
    }

    // Returns the new row's id, which tests keep for value(). Without a time the default QVariant
    // is null, so EventTime is stored as NULL.
    qint32 stage(int order, const QString &description, const QVariant &time = {})
    {
        db->Execute(QStringLiteral("INSERT INTO StageOfEvents (PartyID, EventOrder, StageOfEvent, EventTime) "
                                   "VALUES (?, ?, ?, ?)"),
                    {partyID, order, description, time});
        return qint32(db->LastInsertID());
    }

    // A column name cannot be bound as a parameter, so it is joined into the SQL text and has to
    // be a real column of the table; the id is bound as usual.
    QVariant value(qint32 stageID, const QString &column) const
    {
        return db->Scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM StageOfEvents WHERE StageOfEventID = ?"),
                          {stageID});
    }

    // Sorts by id, not by EventOrder, so the list follows the order of insertion and its last item
    // is the newest stage.
    QList<int> orders() const
    {
        QList<int> result;
        ado::Recordset rs = db->Open(
            QStringLiteral("SELECT EventOrder FROM StageOfEvents WHERE PartyID = ? ORDER BY StageOfEventID"), {partyID});
        for (; !rs.EOF_(); rs.MoveNext())
            result.append(rs["EventOrder"].toInt());
        return result;
    }

    // Opens the editor and runs the actions inside it; a dialog the actions
    // leave open is discarded, which rolls its work back.
    void edit(const std::function<void(frmTimeline &)> &actions)
    {
        frmTimeline dialog;
        dialog.TimeFormat(QStringLiteral("h:nn AP"));
        dialog.GridTimeFormat(QStringLiteral("h:mm AMPM"));
        // The timer is armed before Edit, which blocks in the dialog's event loop; that loop fires
        // it. A failed QVERIFY in the actions returns from their lambda only, so the lines after
        // them still run, the dialog closes and Edit returns.
        QTimer::singleShot(0, &dialog, [&] {
            actions(dialog);
            if (dialog.isVisible())
                dialog.done(QDialog::Rejected);
        });
        dialog.Edit(partyID, QStringLiteral("Reception"), db);
    }
};

// Looks a column up by its key, so the tests do not depend on where it stands in the grid.
int col(const frmTimeline &d, const char *key)
{
    return d.vsfMusic->colIndex(QString::fromLatin1(key));
}

// Reads the grid from the top down, so the result is the displayed order, whereas orders() reads
// the database by id.
QStringList descriptions(const frmTimeline &d)
{
    QStringList texts;
    for (int row = 0; row < d.vsfMusic->rowCount(); ++row)
        texts << d.vsfMusic->text(row, QStringLiteral("StageOfEvent"));
    return texts;
}

// Selects the old text before typing, so the keys replace it: 9 typed over 1 gives 9 and not a mix
// of both. A failed check here leaves this helper only, and the caller goes on with its next step.
void typeInto(frmTimeline &d, int row, const char *key, const QString &text)
{
    d.vsfMusic->startEdit(row, col(d, key));
    auto *editor = qobject_cast<QLineEdit *>(d.vsfMusic->activeEditor());
    // Works only for columns that the grid edits with a line edit of its own. A time cell opens
    // dtmTime instead and leaves the grid without an active editor.
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The grid closes its editor on Return through a queued call.
    QCoreApplication::processEvents();
}

// Presses the grid at a song cell, given pixels left of its right edge, and
// answers the picker, if one opens, with the given button.
bool pressSong(frmTimeline &d, int row, int fromRight, Qt::MouseButton button, int pickerButton)
{
    bool opened = false;
    // Queued before the press, because an open picker blocks the call that opened it until the
    // picker closes. Its event loop runs this lambda, which clicks the button. If no picker opens,
    // processEvents below runs the lambda while opened, captured by reference, is still in scope,
    // and the cast gives null.
    QTimer::singleShot(0, &d, [&] {
        if (auto *picker = qobject_cast<frmSongs *>(QApplication::activeModalWidget())) {
            opened = true;
            picker->cmdButton[pickerButton]->click();
        }
    });
    // visualRect gives viewport coordinates, hence the events go to the viewport and not to the
    // grid. QRect::right() is the last pixel inside the cell, so a fromRight of 3 means the fourth
    // pixel from the edge.
    const QRect cell = d.vsfMusic->visualRect(d.vsfMusic->model()->index(row, col(d, "Song")));
    QTest::mousePress(d.vsfMusic->viewport(), button, {}, QPoint(cell.right() - fromRight, cell.center().y()));
    QTest::mouseRelease(d.vsfMusic->viewport(), button, {}, QPoint(cell.right() - fromRight, cell.center().y()));
    QCoreApplication::processEvents();
    return opened;
}

} // namespace

// cmdButtons is addressed by index throughout: 0 adds a stage, 1 deletes the current one, 2
// accepts the dialog and 3 cancels it. Checks inside the callback see work in progress; those
// after edit() see what is left once the dialog has closed.
class TimelineEditorTest : public QObject
{
    Q_OBJECT

private slots:
    // The captions and the rows of the timeline, and the columns of the song
    // picker, show whole.
    void headingsRowsAndSongsShowWhole()
    {
        Reception r;
        // Twelve short stages come before a long one, so the widest description sits in the
        // thirteenth and last row, which is also the row checked against the grid's foot.
        for (int order = 1; order <= 12; ++order)
            r.stage(order, QStringLiteral("Stage %1").arg(order));
        const QString welcome = QStringLiteral("Welcome by the Master of Ceremonies");
        const qint32 welcomeID = r.stage(13, welcome);
        r.db->Execute(QStringLiteral("UPDATE StageOfEvents SET Song = ?, SungBy = ? WHERE StageOfEventID = ?"),
                      {QStringLiteral("Can't Help Falling in Love"), QStringLiteral("The Evening Serenaders"), welcomeID});
        r.edit([&](frmTimeline &d) {
            // Widths and clipping depend on the layout, so nothing is measured until the window is
            // exposed.
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            QVERIFY2(testsupport::clippedTexts(&d).isEmpty(), qPrintable(testsupport::clippedTexts(&d).join(QStringLiteral("; "))));
            const QFontMetrics metrics = d.vsfMusic->fontMetrics();
            // Asks for one average character beyond the text's own width, so that the description
            // does not fill its column to the very edge.
            QVERIFY(d.vsfMusic->columnWidth(col(d, "StageOfEvent")) >= metrics.horizontalAdvance(welcome) + metrics.averageCharWidth());
            // Scrolled to the end, the last row shows whole above the grid's foot.
            d.vsfMusic->scrollToBottom();
            const QRect last = d.vsfMusic->visualRect(d.vsfMusic->model()->index(d.vsfMusic->rowCount() - 1, col(d, "Song")));
            QVERIFY(last.bottom() <= d.vsfMusic->viewport()->height());
        });
        // The picker is given no connection; it lists the songs of the database that r still holds
        // open.
        frmSongs songs(QStringLiteral("First Dance"));
        songs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&songs));
        QVERIFY2(testsupport::clippedTexts(&songs).isEmpty(), qPrintable(testsupport::clippedTexts(&songs).join(QStringLiteral("; "))));
        // Every column in view, the performer's last.
        QVERIFY(songs.vsfSongs->rowCount() > 0);
        // The header's length is the sum of its column widths, so a length within the viewport
        // means that no sideways scrolling is needed.
        QVERIFY(songs.vsfSongs->horizontalHeader()->length() <= songs.vsfSongs->viewport()->width());
    }

    void opensThePartysStagesInOrder()
    {
        Reception r;
        // Inserted against their event order, so a grid sorted by id would show Cake first and
        // fail.
        r.stage(5, QStringLiteral("Cake"));
        r.stage(1, QStringLiteral("Arrival"));
        r.edit([&](frmTimeline &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Timeline for the Reception"));
            QCOMPARE(descriptions(d), (QStringList{"Arrival", "Cake"}));
            QVERIFY(d.cmdButtons[1]->isEnabled());
            // The time field lies over the grid and has to stay hidden until a time cell is
            // edited.
            QVERIFY(d.dtmTime->isHidden());
            d.cmdButtons[2]->click();
        });
    }

    void addAppendsCountPlusOne_data()
    {
        // nextOpening lists the descriptions when the dialog is opened again. The new stage has no
        // text, so it appears as an empty string: with 1, 2 and 5 present it gets order 3 + 1 = 4
        // and sorts between S2 and S5.
        QTest::addColumn<QList<int>>("existing");
        QTest::addColumn<QStringList>("nextOpening");
        QTest::newRow("no stages") << QList<int>{} << QStringList{""};
        QTest::newRow("gap") << QList<int>{1, 2, 5} << QStringList{"S1", "S2", "", "S5"};
    }
    void addAppendsCountPlusOne()
    {
        QFETCH(QList<int>, existing);
        QFETCH(QStringList, nextOpening);
        Reception r;
        for (int order : existing)
            r.stage(order, QStringLiteral("S%1").arg(order));
        r.edit([&](frmTimeline &d) {
            QCOMPARE(d.cmdButtons[1]->isEnabled(), !existing.isEmpty());
            d.cmdButtons[0]->click();
            // The new row stays at the bottom for now, even if its order belongs higher up; the
            // second opening checks the sorted place.
            const int last = d.vsfMusic->rowCount() - 1;
            QCOMPARE(last, int(existing.size()));
            QCOMPARE(d.vsfMusic->currentRow(), last);
            QCOMPARE(d.vsfMusic->text(last, QStringLiteral("EventOrder")), QString::number(existing.size() + 1));
            QVERIFY(d.cmdButtons[1]->isEnabled());
            d.cmdButtons[2]->click();
        });
        // last() is the added stage whatever its number: 4 in the gap case, although 5 is higher.
        QCOMPARE(r.orders().last(), int(existing.size() + 1));
        r.edit([&](frmTimeline &d) {
            QCOMPARE(descriptions(d), nextOpening);
            d.cmdButtons[2]->click();
        });
    }

    void deleteChoosesTheNextStage_data()
    {
        // The stages are 1, 2 and 5. The stage that moves up into the deleted row becomes current,
        // as S5 does when row 1 goes. Deleting the last row leaves none below it, so the stage
        // above, S2, is taken.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QList<int>>("remaining");
        QTest::newRow("first") << 0 << "S2" << QList<int>{2, 5};
        QTest::newRow("middle") << 1 << "S5" << QList<int>{1, 5};
        QTest::newRow("last") << 2 << "S2" << QList<int>{1, 2};
    }
    void deleteChoosesTheNextStage()
    {
        QFETCH(int, row);
        QFETCH(QString, current);
        QFETCH(QList<int>, remaining);
        Reception r;
        for (int order : {1, 2, 5})
            r.stage(order, QStringLiteral("S%1").arg(order));
        r.edit([&](frmTimeline &d) {
            d.vsfMusic->setCurrentCell(row, col(d, "StageOfEvent"));
            d.cmdButtons[1]->click();
            QCOMPARE(d.vsfMusic->rowCount(), 2);
            QCOMPARE(d.vsfMusic->text(d.vsfMusic->currentRow(), QStringLiteral("StageOfEvent")), current);
            // Deleting also opens an editor on the stage that becomes current.
            QVERIFY(d.vsfMusic->isEditing());
            // The row has left the table while the dialog is still open; the same check after
            // edit() shows that OK keeps the deletion.
            QCOMPARE(r.orders(), remaining);
            d.cmdButtons[2]->click();
        });
        QCOMPARE(r.orders(), remaining);
    }

    void deletingTheOnlyStageDisablesDelete()
    {
        Reception r;
        r.stage(1, QStringLiteral("Toast"));
        r.edit([&](frmTimeline &d) {
            d.cmdButtons[1]->click();
            QCOMPARE(d.vsfMusic->rowCount(), 0);
            // With no row left there is nothing to delete, so the button has to go off at once and
            // not at the next opening.
            QVERIFY(!d.cmdButtons[1]->isEnabled());
            d.cmdButtons[2]->click();
        });
        QVERIFY(r.orders().isEmpty());
    }

    void editedOrderResortsOrIsRefused_data()
    {
        // Stage A starts at order 1, before B at 2 and C at 5. Typing 9 moves it past C and 3 puts
        // it between B and C. The letter x is no number, so the prompt appears and 1 stays stored.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("refused");
        QTest::newRow("to the end") << "9" << QStringList{"B", "C", "A"} << 9 << false;
        QTest::newRow("between") << "3" << QStringList{"B", "A", "C"} << 3 << false;
        QTest::newRow("letters") << "x" << QStringList{"A", "B", "C"} << 1 << true;
    }
    void editedOrderResortsOrIsRefused()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        QFETCH(int, stored);
        QFETCH(bool, refused);
        Reception r;
        const qint32 a = r.stage(1, QStringLiteral("A"));
        r.stage(2, QStringLiteral("B"));
        r.stage(5, QStringLiteral("C"));
        r.edit([&](frmTimeline &d) {
            typeInto(d, 0, "EventOrder", typed);
            // Return wrote the cell; the dialog stays open.
            QVERIFY(d.isVisible());
            QCOMPARE(descriptions(d), listed);
            // The current row must follow A to its new place: with 9 typed it goes from row 0 to
            // row 2. Otherwise the user's next edit would land on another stage.
            const int current = d.vsfMusic->currentRow();
            QCOMPARE(d.vsfMusic->text(current, QStringLiteral("StageOfEvent")), QStringLiteral("A"));
            QCOMPARE(d.vsfMusic->text(current, QStringLiteral("EventOrder")), QString::number(stored));
            QCOMPARE(msgbox::script::prompts().contains(timelineInvalidData), refused);
            d.cmdButtons[2]->click();
        });
        QCOMPARE(r.value(a, QStringLiteral("EventOrder")).toInt(), stored);
    }

    void timeFieldGivesItsValueToTheCell_data()
    {
        // A null QVariant in stored stands for NULL in the table. Text that cannot be read as a
        // time leaves the stage's 18:00 alone and, unlike a bad order, brings up no message box.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("a time") << "7:30 PM" << QVariant(QTime(19, 30));
        QTest::newRow("cleared") << "" << QVariant();
        QTest::newRow("not a time keeps the old one") << "soonish" << QVariant(QTime(18, 0));
    }
    void timeFieldGivesItsValueToTheCell()
    {
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        Reception r;
        const qint32 id = r.stage(1, QStringLiteral("Dinner"), QTime(18, 0));
        r.edit([&](frmTimeline &d) {
            // A time cell opens dtmTime, laid exactly over the cell, in place of the grid's own
            // editor, so isEditing() has to stay false.
            d.vsfMusic->startEdit(0, col(d, "EventTime"));
            QVERIFY(!d.dtmTime->isHidden());
            QVERIFY(!d.vsfMusic->isEditing());
            QCOMPARE(d.dtmTime->geometry(), d.vsfMusic->cellRect(0, col(d, "EventTime")));
            d.dtmTime->clear();
            QTest::keyClicks(d.dtmTime, typed);
            // Moving to another cell is what ends the time edit: the field hides, and its value
            // goes to both the table and the cell.
            d.vsfMusic->setCurrentCell(0, col(d, "Notes"));
            QVERIFY(d.dtmTime->isHidden());
            const QVariant now = r.value(id, QStringLiteral("EventTime"));
            // Null is compared first, because a cleared time has to be stored as NULL and not as
            // midnight.
            QCOMPARE(now.isNull(), stored.isNull());
            if (!stored.isNull())
                QCOMPARE(now.toTime(), stored.toTime());
            QCOMPARE(d.vsfMusic->text(0, QStringLiteral("EventTime")).isEmpty(), stored.isNull());
            d.cmdButtons[2]->click();
        });
        QVERIFY(msgbox::script::shown().isEmpty());
    }

    void okStoresTheOpenTimeField()
    {
        Reception r;
        const qint32 id = r.stage(1, QStringLiteral("Dinner"));
        r.edit([&](frmTimeline &d) {
            // The field is still open when OK is clicked, and no move to another cell has stored
            // it, so OK has to do that before the dialog closes.
            d.vsfMusic->startEdit(0, col(d, "EventTime"));
            QTest::keyClicks(d.dtmTime, QStringLiteral("8:15 PM"));
            d.cmdButtons[2]->click();
            QVERIFY(!d.isVisible());
        });
        QCOMPARE(r.value(id, QStringLiteral("EventTime")).toTime(), QTime(20, 15));
    }

    void cancelAsksOnlyAfterChanges_data()
    {
        // A changed time alone brings no question, yet Cancel rolls it back like the other
        // changes.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("asks");
        QTest::newRow("nothing") << "" << false;
        QTest::newRow("time only") << "time" << false;
        QTest::newRow("add") << "add" << true;
        QTest::newRow("delete") << "delete" << true;
        QTest::newRow("text") << "text" << true;
    }
    void cancelAsksOnlyAfterChanges()
    {
        QFETCH(QString, change);
        QFETCH(bool, asks);
        Reception r;
        const qint32 id = r.stage(1, QStringLiteral("Dinner"), QTime(18, 0));
        // Runs the same steps for the Cancel button and for closing the window. The second round
        // can start from the same stage because the first was rolled back.
        for (const bool closeBox : {false, true}) {
            // Each round needs a fresh script, as the prompts counted at its end must come from
            // that round alone.
            msgbox::script::start();
            r.edit([&](frmTimeline &d) {
                if (change == QLatin1String("time")) {
                    d.vsfMusic->startEdit(0, col(d, "EventTime"));
                    d.dtmTime->setText(QStringLiteral("9:00 PM"));
                    d.vsfMusic->setCurrentCell(0, col(d, "Notes"));
                    // The new time has already reached the table, so finding 18:00 after the
                    // dialog shows a real rollback.
                    QCOMPARE(r.value(id, QStringLiteral("EventTime")).toTime(), QTime(21, 0));
                } else if (change == QLatin1String("add")) {
                    d.cmdButtons[0]->click();
                } else if (change == QLatin1String("delete")) {
                    d.cmdButtons[1]->click();
                } else if (change == QLatin1String("text")) {
                    typeInto(d, 0, "Notes", QStringLiteral("Speeches first"));
                    d.vsfMusic->setCurrentCell(0, col(d, "Song"));
                }
                // Taken with the change in place, such as 1, 2 after an add or an empty list after
                // a delete, to show that answering No undoes nothing.
                const QList<int> during = r.orders();
                // No first: the dialog stays open with its changes.
                msgbox::script::answer(vbNo);
                closeBox ? (void)d.close() : d.cmdButtons[3]->click();
                // Where no question is expected, the queued No goes unused and the dialog closes
                // at once.
                QCOMPARE(d.isVisible(), asks);
                QCOMPARE(r.orders(), during);
                if (asks) {
                    msgbox::script::answer(vbYes);
                    closeBox ? (void)d.close() : d.cmdButtons[3]->click();
                    QVERIFY(!d.isVisible());
                }
            });
            // A round that asks has two prompts, the first answered No and the second Yes.
            QCOMPARE(msgbox::script::prompts().count(cancelQuestion), asks ? 2 : 0);
            QCOMPARE(r.orders(), QList<int>{1});
            QCOMPARE(r.value(id, QStringLiteral("EventTime")).toTime(), QTime(18, 0));
            QVERIFY(r.value(id, QStringLiteral("Notes")).isNull());
        }
    }

    void songButtonOpensThePicker_data()
    {
        // Only a left press on the button at the cell's right edge counts: 3 pixels in is on the
        // button, 40 is beside it.
        QTest::addColumn<int>("fromRight");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("opens");
        QTest::newRow("on the button") << 3 << int(Qt::LeftButton) << true;
        QTest::newRow("left of the button") << 40 << int(Qt::LeftButton) << false;
        QTest::newRow("right mouse button") << 3 << int(Qt::RightButton) << false;
    }
    void songButtonOpensThePicker()
    {
        QFETCH(int, fromRight);
        QFETCH(int, button);
        QFETCH(bool, opens);
        Reception r;
        r.stage(1, QStringLiteral("First Dance"));
        r.edit([&](frmTimeline &d) {
            QCOMPARE(pressSong(d, 0, fromRight, Qt::MouseButton(button), 1), opens);
            d.cmdButtons[2]->click();
        });
    }

    void pickedSongIsSplitAtTheFirstBar_data()
    {
        // Picker button 0 takes the current song; button 1 closes the picker and leaves the
        // stage's Old and Someone untouched.
        QTest::addColumn<int>("pickerButton");
        QTest::addColumn<QString>("song");
        QTest::addColumn<QString>("sungBy");
        QTest::newRow("select") << 0 << "Last Dance" << "Reprise|The Band";
        QTest::newRow("close") << 1 << "Old" << "Someone";
    }
    void pickedSongIsSplitAtTheFirstBar()
    {
        QFETCH(int, pickerButton);
        QFETCH(QString, song);
        QFETCH(QString, sungBy);
        Reception r;
        // The title itself holds a bar. Joined with the singer it reads Last Dance|Reprise|The
        // Band, and a split at the first bar gives Last Dance and Reprise|The Band. Select is
        // pressed without moving from the picker's first row, so this song has to be listed first;
        // the blanks that begin its Suggested Use sort before letters.
        r.db->Execute(QStringLiteral("INSERT INTO songs (\"Suggested Use\", Song, SungBy) "
                                     "VALUES ('  first of all', 'Last Dance|Reprise', 'The Band')"));
        const qint32 id = r.stage(1, QStringLiteral("First Dance"));
        r.db->Execute(QStringLiteral("UPDATE StageOfEvents SET Song = 'Old', SungBy = 'Someone' WHERE StageOfEventID = ?"),
                      {id});
        r.edit([&](frmTimeline &d) {
            QVERIFY(pressSong(d, 0, 3, Qt::LeftButton, pickerButton));
            QCOMPARE(d.vsfMusic->text(0, QStringLiteral("Song")), song);
            QCOMPARE(d.vsfMusic->text(0, QStringLiteral("SungBy")), sungBy);
            // The choice is in the table before the dialog closes, so the check after edit() can
            // tell a rollback from a value never written.
            QCOMPARE(r.value(id, QStringLiteral("Song")).toString(), song);
            QCOMPARE(r.value(id, QStringLiteral("SungBy")).toString(), sungBy);
            // A chosen song is no change that Cancel asks about: it rolls back.
            d.cmdButtons[3]->click();
            QVERIFY(!d.isVisible());
        });
        QCOMPARE(r.value(id, QStringLiteral("Song")).toString(), QStringLiteral("Old"));
    }
};

// Tests the picker without the timeline. The TempDatabase has to stay in scope while the picker is
// in use, since the songs come from it.
class SongPickerTest : public QObject
{
    Q_OBJECT

private slots:
    void captionNamesTheStage_data()
    {
        // An empty stage name drops the whole ending, so the caption does not stop at a dangling
        // "for the".
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("caption");
        QTest::newRow("named") << "Cake Cutting" << "Suggested Songs for the Cake Cutting";
        QTest::newRow("empty") << "" << "Suggested Songs";
    }
    void captionNamesTheStage()
    {
        QFETCH(QString, stage);
        QFETCH(QString, caption);
        TempDatabase temp;
        // A new database already holds songs. Their number is read from it and not written here,
        // so a change to that list does not break the test.
        const int songs = temp.open()->Scalar(QStringLiteral("SELECT COUNT(*) FROM songs")).toInt();
        QVERIFY(songs > 0);
        frmSongs picker(stage);
        QCOMPARE(picker.windowTitle(), caption);
        QCOMPARE(picker.vsfSongs->rowCount(), songs);
        QCOMPARE(picker.vsfSongs->currentRow(), 0);
    }

    void selectWithoutSongsChangesNothing()
    {
        TempDatabase temp;
        temp.open()->Execute(QStringLiteral("DELETE FROM songs"));
        QString song = QStringLiteral("as it was");
        // SelectSong blocks until its picker closes, so the click on Select has to be queued
        // before the call.
        QTimer::singleShot(0, [] {
            if (auto *picker = qobject_cast<frmSongs *>(QApplication::activeModalWidget()))
                picker->cmdButton[0]->click();
        });
        // With no row to take, Select has to report false and leave the caller's string as it was,
        // although it is passed in for the result.
        QVERIFY(!frmSongs::SelectSong(QStringLiteral("Toast"), song));
        QCOMPARE(song, QStringLiteral("as it was"));
    }
};

// The classes use Q_OBJECT inside a .cpp file, so the moc output is included at the foot, where
// both definitions are already complete.
CELEBRIX_TEST_CLASS(TimelineEditorTest)
CELEBRIX_TEST_CLASS(SongPickerTest)
#include "tst_Timeline.moc"
