#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// Adds an envelope, label or stationery name to a sub-event: offers the
// names of that kind the sub-event does not use yet and takes a new name
// typed in; OK stores the name when it is new and gives the sub-event its
// setup row.
class frmAddPaperName : public QDialog
{
    Q_OBJECT
public:
    // The chosen name; empty when the planner cancels at once.
    static QString Add(qint32 PartyID, qint32 enmPapertype, QWidget *parent = nullptr);

    frmAddPaperName(qint32 PartyID, qint32 enmPapertype, QWidget *parent = nullptr);
    QString result() const { return m_result; }

    QComboBox *cboPaperNames = nullptr;
    QLabel *lblCaption = nullptr;
    QPushButton *cmdButton[2] = {};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void cboPaperNames_Change();
    void cmdButton_Click(int index);

    qint32 m_partyID;
    qint32 m_paperType;
    QString m_result;
};
