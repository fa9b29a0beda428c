#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
namespace richtext {
class TextControl;
}

// "Table Attributes": asks for the rows and columns of a new table and puts
// it in at the caret of the designer's text control.
class frmTableDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int MaximumRows = 100;
    static constexpr int MaximumColumns = 12;

    explicit frmTableDlg(QWidget *parent = nullptr);

    // Shows the dialog modally; Ok inserts the table into txText.
    static void Edit(richtext::TextControl &txText, QWidget *parent = nullptr);

    // The number a box holds: its leading number (a dot separates the
    // decimals), rounded half to even; 0 when the text starts with none.
    static int LeadingNumber(const QString &text);

    QLabel *Label1;
    QComboBox *cboRows;
    QLabel *Label2;
    QComboBox *cboColumns;
    QPushButton *btnOK;
    QPushButton *btnCancel;

private:
    void Form_Load();
    void btnOK_Click();
    // The box's number when it lies within 1 to maximum; else says so.
    bool readCount(QComboBox *box, int maximum, const QString &what, int &count);

    richtext::TextControl *m_text = nullptr;
};
