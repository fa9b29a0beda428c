#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;

// "Tip of the Day": one of the program's tips, the next one on request, and
// whether the window opens at start (Options\Show Tips at Startup).
class frmTip : public QDialog
{
    Q_OBJECT
public:
    explicit frmTip(QWidget *parent = nullptr);

    // The twenty tips, in their order.
    static QStringList Tips();

    // Shows the tip at TipIndex, when there are tips.
    void DisplayCurrentTip();

    QStringList TipTexts;
    int TipIndex = 0; // counted from 1

    QLabel *lblTipText;
    QPushButton *cmdOK;
    QPushButton *cmdNextTip;
    QCheckBox *chkLoadTipsAtStartup;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ReadTips();
    void ChooseTip(bool next);
    void chkLoadTipsAtStartup_Click();
    void centreOverOwner();
};
