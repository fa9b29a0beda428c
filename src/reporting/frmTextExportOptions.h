#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

// The options of a text export: the file, the field and page delimiters and
// whether blank lines are left out.
class frmTextExportOptions : public QDialog
{
    Q_OBJECT
public:
    explicit frmTextExportOptions(QWidget *parent = nullptr);

    bool Cancelled = false;

    QLineEdit *txtFileName;
    QPushButton *btnOpen;
    QLineEdit *txtFieldDelimiter;
    QLineEdit *txtPageDelimiter;
    QCheckBox *chkSuppressBlank;
    QPushButton *btnOK;
    QPushButton *btnCancel;

private:
    void browse();
};
