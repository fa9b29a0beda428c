/*
 * Builds a small dialog of fixed size, fills its two editable boxes and passes the chosen size to
 * the text control. Edit is the way in: it runs the dialog modally on a control it only borrows.
 * On Ok the typed text goes through LeadingNumber and then the range check of readCount, and a
 * refused number keeps the dialog open.
 */
#include "frmTableDlg.h"

#include "richtext/TextControl.h"

#include "msgbox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Twips of the dialog's layout, at 15 twips to the pixel.
QRect twips(int left, int top, int width, int height)
{
    // Integer division drops any remainder: 1125 twips give 75 pixels, 975 give 65.
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

} // namespace

frmTableDlg::frmTableDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Table Attributes"));
    Label1 = new QLabel(QStringLiteral("&Rows:"), this);
    cboRows = new QComboBox(this);
    Label2 = new QLabel(QStringLiteral("&Columns:"), this);
    cboColumns = new QComboBox(this);
    btnOK = new QPushButton(QStringLiteral("Ok"), this);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    for (QComboBox *box : {cboRows, cboColumns}) {
        box->setEditable(true);
        // Typed text never joins the list, so the lists keep the numbers Form_Load put in.
        box->setInsertPolicy(QComboBox::NoInsert);
    }
    Label1->setBuddy(cboRows);
    Label2->setBuddy(cboColumns);
    // The labels as wide as their captions beside their boxes, the buttons
    // in a column at the right.
    auto *fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(cboRows, 0, 1);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(cboColumns, 1, 1);
    fields->setRowStretch(2, 1);
    for (QComboBox *box : {cboRows, cboColumns})
        box->setMinimumWidth(twips(0, 0, 975, 0).width());
    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {btnOK, btnCancel}) {
        button->setMinimumWidth(twips(0, 0, 1125, 0).width());
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(fields);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    btnOK->setDefault(true);
    btnOK->setAutoDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &frmTableDlg::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    Form_Load();
}

void frmTableDlg::Form_Load()
{
    cboColumns->clear();
    for (int i = 1; i <= MaximumColumns; ++i)
        cboColumns->addItem(QString::number(i));
    cboRows->clear();
    for (int i = 1; i <= MaximumRows; ++i)
        cboRows->addItem(QString::number(i));
    // Index 1 is the second entry, so both boxes start at 2.
    cboRows->setCurrentIndex(1);
    cboColumns->setCurrentIndex(1);
}

void frmTableDlg::Edit(richtext::TextControl &txText, QWidget *parent)
{
    frmTableDlg dialog(parent ? parent : txText.window());
    dialog.m_text = &txText;
    dialog.exec();
}

int frmTableDlg::LeadingNumber(const QString &text)
{
    // What follows the number is ignored: "3 rows" gives 3 and "2,5" gives 2.
    static const QRegularExpression number(QStringLiteral("^\\s*([-+]?(\\d+(\\.\\d*)?|\\.\\d+))"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return 0;
    const double value = m.captured(1).toDouble();
    // Clamped before the cast, because converting a double beyond the range of int is undefined. A
    // very long row of digits thus becomes 1000000000 and fails the range check.
    if (!std::isfinite(value) || std::fabs(value) > 1e9)
        return value < 0 ? -1000000000 : 1000000000;
    // For example 12.5 becomes 12 and passes as a column count, while 0.5 becomes 0 and is
    // refused.
    return int(std::nearbyint(value)); // the default rounding: half to even
}

bool frmTableDlg::readCount(QComboBox *box, int maximum, const QString &what, int &count)
{
    count = LeadingNumber(box->currentText());
    if (count >= 1 && count <= maximum)
        return true;
    MsgBox(QStringLiteral("Please enter a number of %1 from 1 to %2.").arg(what).arg(maximum), vbExclamation);
    box->setFocus();
    box->lineEdit()->selectAll();
    return false;
}

void frmTableDlg::btnOK_Click()
{
    int rows = 0;
    int columns = 0;
    // The test stops at the first refused box, so one message appears at a time and nothing is
    // inserted until both numbers are good.
    if (!readCount(cboRows, MaximumRows, QStringLiteral("rows"), rows)
        || !readCount(cboColumns, MaximumColumns, QStringLiteral("columns"), columns))
        return;
    // Without a text control the dialog still closes as accepted.
    if (m_text)
        m_text->insertTable(rows, columns);
    accept();
}
