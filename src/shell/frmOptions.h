#pragma once

#include "Page.h"
#include "PageHost.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace controls {
class NumberField;
}

// The options page: the planner's preferences, each stored as soon as it
// changes (a number field when it is committed), and the database folder.
class frmOptions : public Page
{
    Q_OBJECT
public:
    explicit frmOptions(PageHost &host, QWidget *parent = nullptr);

    void Load() override;

    QLabel *lblHeader;
    std::array<QCheckBox *, 4> chkOptions;
    QCheckBox *chkPromptOnExit;
    QLineEdit *txtPath;
    QPushButton *cndButton;
    std::array<QCheckBox *, 3> chkPopUpReminders;
    controls::NumberField *lngPopUpDays;
    std::array<QCheckBox *, 3> chkPopUpPayments;
    controls::NumberField *lngPopUpPayments;
    std::array<controls::NumberField *, 2> lngTaxTip;

private:
    void buildLayout();
    void txtPath_Change();
    void cndButton_Click();
    bool commitDays(controls::NumberField *field, const QString &key);
    bool commitDecimals(int index);

    PageHost &m_host;
    bool m_loading = false;
};
