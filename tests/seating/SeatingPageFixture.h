/*
 * Opens the seating page on the fixture's event and works it with the mouse and key events a user
 * would cause. A test first stores its rows through the inherited helpers and then calls open(),
 * which creates, shows and loads the page. The other helpers reach the trees, grid and text boxes
 * through that page, so they must not be called earlier. Closing unloads the page but keeps the
 * object until the next open() or the end of the fixture.
 */
#pragma once

#include "FakeHost.h"
#include "SeatingFixture.h"
#include "seating/frmTablesAssign.h"

#include "controls/Grid.h"
#include "controls/KeyedTree.h"
#include "msgbox.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <memory>

// The seating page on a fixture's event, driven through its widgets.
struct SeatingPage : SeatingFixture
{
    // The order of these members matters: the page is destroyed first, then the host it refers to,
    // then the dialogs, and the inherited database last.
    testsupport::ScriptedDialogs dialogs;
    FakeHost host;
    std::unique_ptr<frmTablesAssign> page;

    // The base constructor has already added the event, so its id is valid here.
    SeatingPage() { host.eventID = qint32(eventID); }

    void open()
    {
        page = std::make_unique<frmTablesAssign>(host);
        page->setEventID(qint32(eventID));
        // Within the offscreen screen, where drops find their tree.
        page->move(0, 0);
        page->resize(790, 590);
        page->Load();
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
    }
    void close() { page->Unload(); }

    controls::KeyedTree &tree(int index) const { return *page->tvwGuests[size_t(index)]; }
    controls::KeyedTree &unseated() const { return tree(0); }
    controls::KeyedTree &seated() const { return tree(1); }
    controls::Grid &grid() const { return *page->vsfTables; }
    QString text(int index, const QString &key) const { return tree(index).nodeText(key); }
    QStringList totals() const
    {
        return {page->txtNumTables->text(), page->txtNumSeats->text(), page->txtNumAvailableSeats->text()};
    }
    QStringList captions() const { return {unseated().nodeText("Root"), seated().nodeText("Root")}; }
    QStringList column(const QString &key) const
    {
        QStringList texts;
        for (int row = 0; row < grid().rowCount(); ++row)
            texts << grid().text(row, key);
        return texts;
    }

    // Scrolls first, because the rectangle is in viewport coordinates. The point holds only until
    // the tree scrolls again.
    static QPoint at(controls::KeyedTree &tree, const QString &key)
    {
        tree.ensureVisible(key);
        return tree.visualItemRect(tree.node(key)).center();
    }
    // A move has no button of its own; the one held down goes in the buttons argument, by which a
    // widget tells a drag from a hover.
    static void sendMove(QWidget *widget, const QPoint &pos, Qt::MouseButton held)
    {
        QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
    }
    // Presses on the node of one tree and lets go over the node of another
    // (over empty space below the nodes when the key is empty).
    void drag(int from, const QString &key, int to, const QString &target, Qt::MouseButton button = Qt::LeftButton)
    {
        controls::KeyedTree &source = tree(from);
        controls::KeyedTree &dest = tree(to);
        const QPoint start = at(source, key);
        const QPoint over = target.isEmpty() ? QPoint(20, dest.viewport()->height() - 5) : at(dest, target);
        // All events go to the source viewport, as they do while a button is held, so the target
        // point is converted to its coordinates through the screen. It may well lie outside that
        // viewport.
        const QPoint end = source.viewport()->mapFromGlobal(dest.viewport()->mapToGlobal(over));
        QTest::mousePress(source.viewport(), button, {}, start);
        sendMove(source.viewport(), start + QPoint(8, 0), button);
        sendMove(source.viewport(), end, button);
        QTest::mouseRelease(source.viewport(), button, {}, end);
    }

    // Types the text into the cell's editor and presses Enter.
    void edit(int row, const QString &key, const QString &typed)
    {
        grid().setFocus();
        grid().setCurrentCell(row, grid().colIndex(key));
        grid().startEdit(row, grid().colIndex(key));
        // The cast gives null if no editor opened or it is not a line edit; the check then ends
        // this helper before anything is typed.
        auto *editor = qobject_cast<QLineEdit *>(grid().activeEditor());
        QVERIFY(editor);
        editor->clear();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    void clickHeader(const QString &key)
    {
        QHeaderView *header = grid().horizontalHeader();
        const int col = grid().colIndex(key);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(col) + 5, header->height() / 2));
    }
    static void choose(QComboBox *combo, const QString &text)
    {
        const int index = combo->findText(text);
        QVERIFY(index >= 0);
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user, so it is emitted by hand.
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    static QStringList prompts() { return msgbox::script::prompts(); }
};
