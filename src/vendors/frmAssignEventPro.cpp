/*
 * Lists the companies that can be assigned to one event and category, lets the user narrow the
 * list, and assigns the selected ones through EventProStore. The constructor builds the widgets,
 * and load() reads the candidates once into m_companies. Filtering then works in memory: filter()
 * gathers the conditions, applyFilter() tests each candidate and fillList() shows the result,
 * while clearFilter() brings the full list back. ok() takes the ids from the selected rows, not
 * from m_companies.
 */
#include "frmAssignEventPro.h"

#include "controls/DialogSize.h"
#include "controls/ColumnSpec.h"
#include "controls/Fields.h"
#include "controls/Grid.h"
#include "core/Screen.h"
#include "shell/ErrorTrap.h"
#include "shell/PageWidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The columns of the companies list and of the specialties grid.
constexpr int VendorCol = 0, CompanyCol = 1, PriceCol = 2, UnitsCol = 3, SpecialtiesCol = 4;
// These numbers index the ColumnSpec lists in build() as well as the cells, so a change of column
// order has to be made in both places.
constexpr int OperatorCol = 0, SpecialtyCol = 1;
} // namespace

frmAssignEventPro::frmAssignEventPro(qint32 CategoryID, const QString &Category, qint32 EventID, ado::Connection &cnnNuptiva,
                                     QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_categoryID(CategoryID), m_eventID(EventID),
      m_db(cnnNuptiva)
{
    setObjectName(QStringLiteral("frmAssignEventPro"));
    setSizeGripEnabled(true);
    // load() fills and colours the widgets, so build() has to come first.
    build();
    setWindowTitle(QStringLiteral("Assign Event Professional to ") + Category);
    load();
}

QString frmAssignEventPro::Add(qint32 CategoryID, const QString &Category, qint32 EventID, ado::Connection &cnnNuptiva,
                               QWidget *parent)
{
    frmAssignEventPro dialog(CategoryID, Category, EventID, cnnNuptiva, parent);
    dialog.exec();
    return dialog.result();
}

void frmAssignEventPro::build()
{
    using controls::ColumnSpec;
    auto *layout = new QVBoxLayout(this);
    lblCaption = new QLabel(QStringLiteral("Company:"), this);
    layout->addWidget(lblCaption);
    vsfCompanies = new controls::Grid(this);
    QList<ColumnSpec> companies(5);
    // keys, titles and widths are read with the same index and must stay equally long and in
    // column order: index 2 gives AvgPrice, Average Price and 1300.
    const QStringList keys{QStringLiteral("VendorID"), QStringLiteral("CompanyName"), QStringLiteral("AvgPrice"),
                           QStringLiteral("PerUnit"), QStringLiteral("Specialties")};
    const QStringList titles{QStringLiteral("VendorID"), QStringLiteral("Company Name"), QStringLiteral("Average Price"),
                             QStringLiteral("Units"), QStringLiteral("Specialties")};
    const QList<int> widths{0, 2400, 1300, 1100, 3000};
    for (int col = 0; col < 5; ++col) {
        companies[col].key = keys[col];
        companies[col].caption = titles[col];
        companies[col].width = widths[col];
    }
    // Hidden but filled: ok() reads the company id from it.
    companies[VendorCol].hidden = true;
    companies[PriceCol].format = QStringLiteral("Currency");
    companies[PriceCol].type = controls::DataType::Currency;
    vsfCompanies->setColumns(companies);
    vsfCompanies->setEditable(false);
    vsfCompanies->setMultiRowSelection(true);
    // Sorting and filtering change which company stands in which row, so a row number must not be
    // used as an index into m_companies.
    vsfCompanies->setUserSort(true);
    vsfCompanies->setStretchLastColumn(true);
    PageWidgets::nameBy(lblCaption, vsfCompanies);
    layout->addWidget(vsfCompanies, 1);

    szrFilter = new QGroupBox(QStringLiteral("Filter Conditions"), this);
    auto *filter = new QGridLayout(szrFilter);
    lblFilter0 = new QLabel(QStringLiteral("Specialties Include:"), szrFilter);
    filter->addWidget(lblFilter0, 0, 0, 1, 4);
    vsfSpecialties = new controls::Grid(szrFilter);
    QList<ColumnSpec> specialties(2);
    specialties[OperatorCol].key = QStringLiteral("Operator");
    specialties[OperatorCol].caption = QStringLiteral("Logical Operator");
    specialties[OperatorCol].width = 1400;
    specialties[SpecialtyCol].key = specialties[SpecialtyCol].caption = QStringLiteral("Specialty");
    specialties[SpecialtyCol].width = 3000;
    specialties[OperatorCol].list = QStringLiteral("AND|OR");
    vsfSpecialties->setColumns(specialties);
    vsfSpecialties->widenColumns(OperatorCol, OperatorCol, 120);
    vsfSpecialties->setEditable(true);
    vsfSpecialties->setStretchLastColumn(true);
    vsfSpecialties->setRowCount(2);
    // Leaves room for the header and both rows. With a header of 24 pixels and rows of 30 it is 24
    // + 2 * 30 + 4 = 88.
    vsfSpecialties->setFixedHeight(vsfSpecialties->horizontalHeader()->sizeHint().height()
                                   + 2 * vsfSpecialties->verticalHeader()->defaultSectionSize() + 4);
    PageWidgets::nameBy(lblFilter0, vsfSpecialties);
    filter->addWidget(vsfSpecialties, 1, 0, 1, 4);
    // This pair sets how the price condition joins the specialties. The AND or OR in the grid is
    // separate and joins the two specialties.
    optLogic[0] = new QRadioButton(QStringLiteral("And"), szrFilter);
    optLogic[1] = new QRadioButton(QStringLiteral("Or"), szrFilter);
    optLogic[0]->setChecked(true);
    auto *logic = new QHBoxLayout;
    logic->addWidget(optLogic[0]);
    logic->addWidget(optLogic[1]);
    logic->addStretch();
    filter->addLayout(logic, 2, 0, 1, 4);
    Label1 = new QLabel(QStringLiteral("Average Price"), szrFilter);
    cboOperators = new QComboBox(szrFilter);
    cboOperators->addItems({QString(), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("="), QStringLiteral("<="),
                            QStringLiteral(">=")});
    // Starts with no entry chosen, which reads as empty text just like the blank first entry that
    // clearFilter() selects.
    cboOperators->setCurrentIndex(-1);
    cncRate = new controls::CurrencyField(szrFilter);
    cboRateUnits = new QComboBox(szrFilter);
    Label1->setBuddy(cboOperators);
    filter->addWidget(Label1, 3, 0);
    filter->addWidget(cboOperators, 3, 1);
    filter->addWidget(cncRate, 3, 2);
    filter->addWidget(cboRateUnits, 3, 3);
    cmdApplyFilter = new QPushButton(QStringLiteral("&Apply Filter"), szrFilter);
    cmdClearFilter = new QPushButton(QStringLiteral("Clear &Filter"), szrFilter);
    // Push buttons in a dialog are auto-default, so without this Enter in a field could press a
    // filter button.
    cmdApplyFilter->setAutoDefault(false);
    cmdClearFilter->setAutoDefault(false);
    cmdClearFilter->setEnabled(false);
    auto *filterButtons = new QHBoxLayout;
    filterButtons->addStretch();
    filterButtons->addWidget(cmdApplyFilter);
    filterButtons->addWidget(cmdClearFilter);
    filter->addLayout(filterButtons, 4, 0, 1, 4);
    layout->addWidget(szrFilter);

    layout->addLayout(PageWidgets::okCancelRow(this, cmdButton));
    cmdButton[0]->setEnabled(false);

    connect(cmdApplyFilter, &QPushButton::clicked, this, &frmAssignEventPro::applyFilter);
    connect(cmdClearFilter, &QPushButton::clicked, this, &frmAssignEventPro::clearFilter);
    connect(vsfSpecialties, &controls::Grid::beforeEdit, this, &frmAssignEventPro::specialtyEditing);
    connect(cmdButton[0], &QPushButton::clicked, this, &frmAssignEventPro::ok);
    connect(cmdButton[1], &QPushButton::clicked, this, &QDialog::reject);
    controls::rememberSize(this, QSize(720, 560));
}

void frmAssignEventPro::load()
{
    const Screen::BusyScope busy;
    // Trapped as one unit: if the candidates cannot be read, the units are not read either. The
    // operator cells below are set up in both cases.
    ErrorTrap::Run([this] {
        EventProStore store(m_db);
        m_companies = store.candidates(m_eventID, m_categoryID);
        fillList(m_companies);
        cboRateUnits->clear();
        cboRateUnits->addItems(store.units(m_categoryID));
    });
    // The first condition row takes no operator.
    vsfSpecialties->setCellBackColor(0, OperatorCol, palette().color(QPalette::Button));
    vsfSpecialties->setText(1, OperatorCol, QStringLiteral("AND"));
}

void frmAssignEventPro::fillList(const QList<AssignCandidate> &companies)
{
    controls::Grid &g = *vsfCompanies;
    g.beginRefresh();
    g.clearRows();
    for (const AssignCandidate &c : companies) {
        const int row = g.addRow();
        g.setText(row, VendorCol, QString::number(c.VendorID));
        g.setText(row, CompanyCol, c.CompanyName);
        // A company without a price leaves the cell empty, which keeps it apart from a price of 0.
        if (c.AvgPrice)
            g.setCellValue(row, PriceCol, QVariant::fromValue(*c.AvgPrice));
        g.setText(row, UnitsCol, c.PerUnit.value_or(QString()));
        g.setText(row, SpecialtiesCol, c.Specialties.value_or(QString()));
    }
    g.endRefresh();
    // A company's name, price and units shown whole.
    g.widenColumns(CompanyCol, UnitsCol, 120);
    const bool any = g.rowCount() > 0;
    if (any)
        g.setCurrentCell(0, CompanyCol);
    // An empty list, whether from the database or after a filter, disables OK.
    cmdButton[0]->setEnabled(any);
}

ProfessionalFilter frmAssignEventPro::filter() const
{
    ProfessionalFilter f;
    f.priceOperator = cboOperators->currentText();
    f.amount = cncRate->value();
    f.unit = cboRateUnits->currentText();
    f.specialty1 = vsfSpecialties->text(0, SpecialtyCol);
    f.specialty2 = vsfSpecialties->text(1, SpecialtyCol);
    // The operator comes from row 1, as row 0 has none. Florist in row 0 and OR, Baker in row 1
    // give specialty1 Florist, logic OR and specialty2 Baker.
    f.logic = vsfSpecialties->text(1, OperatorCol);
    f.priceAndSpecialties = optLogic[0]->isChecked();
    return f;
}

void frmAssignEventPro::applyFilter()
{
    // Puts text still being typed into its cell; filter() reads the cells and would miss it.
    vsfSpecialties->commitEditor();
    cmdClearFilter->setEnabled(true);
    const ProfessionalFilter conditions = filter();
    QList<AssignCandidate> shown;
    // Starts from the full list each time, so a new filter replaces the last one: after < 500,
    // applying > 200 can bring back a company priced at 800.
    for (const AssignCandidate &c : m_companies)
        if (conditions.matches(c))
            shown << c;
    fillList(shown);
}

void frmAssignEventPro::clearFilter()
{
    // Ends an open editor before the cells are blanked, so it cannot write its text back
    // afterwards.
    vsfSpecialties->commitEditor();
    vsfSpecialties->setText(0, SpecialtyCol, QString());
    vsfSpecialties->setText(1, SpecialtyCol, QString());
    vsfSpecialties->setText(1, OperatorCol, QStringLiteral("AND"));
    cboOperators->setCurrentIndex(0);
    if (cboRateUnits->count() > 0)
        cboRateUnits->setCurrentIndex(0);
    cncRate->setValue(Currency());
    fillList(m_companies);
    cmdClearFilter->setEnabled(false);
}

void frmAssignEventPro::specialtyEditing(int row, int col, bool &cancel)
{
    const bool firstOperator = row == 0 && col == OperatorCol;
    // With the first specialty blank, both cells of row 1 are refused, its operator too, and the
    // cursor goes to the first specialty instead.
    const bool secondWithoutFirst = row == 1 && vsfSpecialties->text(0, SpecialtyCol).trimmed().isEmpty();
    if (!firstOperator && !secondWithoutFirst)
        return;
    // The conditions fill from the first specialty on.
    cancel = true;
    vsfSpecialties->setCurrentCell(0, SpecialtyCol);
}

void frmAssignEventPro::ok()
{
    QList<qint32> vendors;
    QString last;
    for (const int row : vsfCompanies->selectedRowList()) {
        vendors << vsfCompanies->text(row, VendorCol).toInt();
        last = vsfCompanies->text(row, CompanyCol);
    }
    // No selected row counts as cancelling: nothing is assigned.
    if (vendors.isEmpty()) {
        reject();
        return;
    }
    // The ids go in one assign() call. If it fails, the dialog stays open and m_result is not
    // touched.
    if (!ErrorTrap::Run([&] { EventProStore(m_db).assign(m_eventID, m_categoryID, vendors); }))
        return;
    // With several companies selected, this is the name of the last one in selectedRowList()
    // order.
    m_result = last;
    accept();
}
