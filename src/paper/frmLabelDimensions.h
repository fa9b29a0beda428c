#pragma once

#include <QDialog>

class QPushButton;

// A drawing of the top-left corner of a label sheet that shows what each
// measure of a label stock means.
class frmLabelDimensions : public QDialog
{
    Q_OBJECT
public:
    explicit frmLabelDimensions(QWidget *parent = nullptr);

    QWidget *Picture1 = nullptr;
    QPushButton *cmdButton0 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
};
