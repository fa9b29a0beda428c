/*
 * Lets the user edit a table's border, cell padding and one column's width, then writes the result
 * back. The constructor fills the boxes from the table's format, and apply() reads them again once
 * the dialog has been accepted. The boxes hold twips, 1440 to the inch, so border, padding and
 * width pass through LayoutUnits on their way from and to the format.
 */
#include "TableAttributesDialog.h"

#include "DocumentFormats.h"
#include "LayoutUnits.h"
#include "MeasureBox.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QTextTable>
#include <QVBoxLayout>

namespace richtext {

TableAttributesDialog::TableAttributesDialog(const QTextTable &table, int column, bool metric, QWidget *parent)
    : QDialog(parent), m_column(column)
{
    setWindowTitle(QStringLiteral("Table Attributes"));
    const QTextTableFormat format = table.format();
    borderWidth = new QSpinBox(this);
    borderWidth->setRange(0, 150);
    borderWidth->setSuffix(QStringLiteral(" twips"));
    borderWidth->setValue(qRound(LayoutUnits::fromFormat(format.border())));
    cellPadding = new MeasureBox(metric, 0, 1440, this);
    // A gap stored by apply() is already in twips and is taken as it stands; only the fallback,
    // the format's own padding, needs converting.
    cellPadding->setTwips(format.hasProperty(DocumentFormats::CellGapProperty) ? format.intProperty(DocumentFormats::CellGapProperty)
                                                                               : qRound(LayoutUnits::fromFormat(format.cellPadding())));
    columnWidth = new MeasureBox(metric, 144, 31680, this);
    const QTextLength width = format.columnWidthConstraints().value(column);
    // A column without a fixed width, or without an entry in the list, shows as 1440 twips, one
    // inch.
    columnWidth->setTwips(width.type() == QTextLength::FixedLength ? qRound(LayoutUnits::fromFormat(width.rawValue())) : 1440);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Border width:"), borderWidth);
    form->addRow(QStringLiteral("Cell &padding:"), cellPadding);
    form->addRow(QStringLiteral("&Column width:"), columnWidth);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void TableAttributesDialog::apply(QTextTable &table) const
{
    QTextTableFormat format = table.format();
    format.setBorder(LayoutUnits::toFormat(borderWidth->value()));
    format.setBorderBrush(Qt::black);
    format.setBorderCollapse(true);
    format.setProperty(DocumentFormats::CellGapProperty, cellPadding->twips());
    QList<QTextLength> widths = format.columnWidthConstraints();
    // The list may be shorter than the table, and the assignment below needs an entry at m_column.
    // With one entry and three columns, two widths of one inch are added first.
    while (widths.size() < table.columns())
        widths.append(QTextLength(QTextLength::FixedLength, LayoutUnits::toFormat(1440)));
    widths[m_column] = QTextLength(QTextLength::FixedLength, LayoutUnits::toFormat(columnWidth->twips()));
    format.setColumnWidthConstraints(widths);
    table.setFormat(format);
    // The gap property only records the value; the space beside the text comes from the left and
    // right padding set on each cell.
    for (int r = 0; r < table.rows(); ++r) {
        for (int c = 0; c < table.columns(); ++c) {
            QTextTableCell cell = table.cellAt(r, c);
            QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
            cellFormat.setLeftPadding(LayoutUnits::toFormat(cellPadding->twips()));
            cellFormat.setRightPadding(LayoutUnits::toFormat(cellPadding->twips()));
            cell.setFormat(cellFormat);
        }
    }
}

} // namespace richtext
