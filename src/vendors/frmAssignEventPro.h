#pragma once

#include "EventProStore.h"
#include "ProfessionalFilter.h"

#include <QDialog>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
namespace ado {
class Connection;
}
namespace controls {
class CurrencyField;
class Grid;
} // namespace controls

// Assigns preferred professionals who serve an expense category to that
// category of one event, each with a new quote copied from the budget. The
// list leaves out professionals that already have a worksheet of the
// category in the event, and narrows by specialties and average price.
class frmAssignEventPro : public QDialog
{
    Q_OBJECT
public:
    frmAssignEventPro(qint32 CategoryID, const QString &Category, qint32 EventID, ado::Connection &cnnNuptiva,
                      QWidget *parent = nullptr);

    // The company name of the last professional assigned, or an empty text
    // when nothing was assigned. Writes on the caller's connection, all
    // professionals in one transaction.
    static QString Add(qint32 CategoryID, const QString &Category, qint32 EventID, ado::Connection &cnnNuptiva,
                       QWidget *parent = nullptr);

    QString result() const { return m_result; }
    // The filter the controls describe now.
    ProfessionalFilter filter() const;

    QLabel *lblCaption = nullptr;
    controls::Grid *vsfCompanies = nullptr;
    QGroupBox *szrFilter = nullptr;
    QLabel *lblFilter0 = nullptr;
    controls::Grid *vsfSpecialties = nullptr;
    std::array<QRadioButton *, 2> optLogic{};
    QLabel *Label1 = nullptr;
    QComboBox *cboOperators = nullptr;
    controls::CurrencyField *cncRate = nullptr;
    QComboBox *cboRateUnits = nullptr;
    QPushButton *cmdApplyFilter = nullptr, *cmdClearFilter = nullptr;
    std::array<QPushButton *, 2> cmdButton{};

private:
    void build();
    void load();
    void fillList(const QList<AssignCandidate> &companies);
    void applyFilter();
    void clearFilter();
    void specialtyEditing(int row, int col, bool &cancel);
    void ok();

    qint32 m_categoryID;
    qint32 m_eventID;
    ado::Connection &m_db;
    QList<AssignCandidate> m_companies;
    QString m_result;
};
