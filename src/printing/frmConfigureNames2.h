#pragma once

#include "domain/NameConfiguration.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Name Configurations": edits the name configuration of one envelope set,
// label set, stationery item or sub-event. It only writes the configuration,
// on OK while the dialog is still open (a refused write keeps what was set);
// the caller regenerates the name texts when Edit returns true.
class frmConfigureNames2 : public QDialog
{
    Q_OBJECT
public:
    // PaperType 1 envelope set, 2 label set, 4 stationery item (PaperID their
    // key), 16 a sub-event (PaperID its PartyID; FormalCasual 1 its formal
    // names, else its casual ones). True when OK wrote the row. Description is
    // the callers' own text and not used here.
    static bool Edit(qint32 PaperID, const QString &Description, qint32 PaperType, qint32 FormalCasual,
                     QWidget *parent = nullptr);

    // The formal (FormalCasual 1) or casual name format of a sub-event's own
    // name texts, as the sub-events page and the report list offer it; after
    // OK the sub-event's texts are regenerated. True when they were.
    static bool EditPartyNames(qint32 PartyID, qint32 FormalCasual, QWidget *parent = nullptr);

    frmConfigureNames2(qint32 PaperType, QWidget *parent = nullptr);

    // The configuration the controls show, as OK writes it.
    qint32 configuration() const;

    std::array<QRadioButton *, 2> optGenerate{};
    QComboBox *cboNameFormat = nullptr;
    std::array<QCheckBox *, 7> chkAdult{};
    std::array<QCheckBox *, 2> chkChildren{};
    std::array<QRadioButton *, 2> optChildren{};
    std::array<QCheckBox *, 2> chkAddress{};
    QLabel *lblAdult = nullptr;
    QLabel *lblChildFormat = nullptr;
    QLabel *lblChildNames = nullptr; // the long caption of optChildren(0)
    QLineEdit *txtSeperator = nullptr;
    QLineEdit *txtChildren = nullptr;
    std::array<QPushButton *, 2> cmdButton{};
    std::array<QGroupBox *, 2> szrNames{};
    QGroupBox *szrChildren = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void ShowConfiguration(qint32 value);
    void optGenerate_Click(int index);
    void chkAdult_MouseUp(int index);
    void chkChildren_MouseUp();
    void chkAddress_Click();
    void text_Change(const QLineEdit *box);
    void enableChildren(bool on);
    void cmdButton_Click(int index);

    qint32 m_paperType;
    bool m_inMouseUp = false;
    // What OK writes before the dialog closes; false keeps it open.
    std::function<bool()> m_write;
};
