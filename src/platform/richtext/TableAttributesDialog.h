#pragma once

#include <QDialog>

class QSpinBox;
class QTextTable;

namespace richtext {

class MeasureBox;

// The text control's table attributes dialog: the width of the lines round
// the cells, the space between a cell's edge and its text, and the width of
// the caret's column.
class TableAttributesDialog : public QDialog
{
    Q_OBJECT
public:
    TableAttributesDialog(const QTextTable &table, int column, bool metric, QWidget *parent = nullptr);

    void apply(QTextTable &table) const;

    QSpinBox *borderWidth = nullptr; // twentieths of a point
    MeasureBox *cellPadding = nullptr;
    MeasureBox *columnWidth = nullptr;

private:
    int m_column;
};

} // namespace richtext
