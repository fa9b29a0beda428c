#pragma once

#include "controls/Grid.h"
#include "ModalHelper.h"
#include "core/frmAdd.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Types a text into a grid cell and ends the edit with Return.
inline void typeInto(controls::Grid &grid, int row, const QString &key, const QString &text)
{
    grid.startEdit(row, grid.colIndex(key));
    auto *editor = qobject_cast<QLineEdit *>(grid.activeEditor());
    QVERIFY(editor);
    editor->selectAll();
    editor->del();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Clicks a check-box cell.
inline void clickCell(controls::Grid &grid, int row, const QString &key)
{
    const QRect cell = grid.visualRect(grid.model()->index(row, grid.colIndex(key)));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    QCoreApplication::processEvents();
}

// Clicks a column caption, as the planner sorts by it.
inline void clickCaption(controls::Grid &grid, const QString &key)
{
    QHeaderView *header = grid.horizontalHeader();
    const int col = grid.colIndex(key);
    const QPoint at(header->sectionViewportPosition(col) + header->sectionSize(col) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
}

// Answers the next add-a-name prompt: a text typed, or (list mode) the entry
// of that text chosen; an empty text cancels. The caption is kept for checks.
inline void answerPrompt(const QString &text, QString *caption = nullptr)
{
    whenShown<frmAdd>([text, caption](frmAdd &prompt) {
        if (caption)
            *caption = prompt.windowTitle() + QLatin1Char('|') + prompt.lblCaption->text();
        if (text.isEmpty()) {
            prompt.cmdButton[1]->click();
        } else if (prompt.cboValue->isVisibleTo(&prompt)) {
            prompt.cboValue->setCurrentIndex(prompt.cboValue->findText(text));
            prompt.cmdButton[0]->click();
        } else {
            prompt.txtValue->setText(text);
            prompt.cmdButton[0]->click();
        }
    });
}
