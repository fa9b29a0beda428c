/*
 * Prints a single pie chart as a sub-report inside the usual page frame. The caller's clause is
 * not used as a filter here: setOwnProperty keeps only its last character, and PrepareRun checks
 * that choice before it builds the sub-report and hands it over.
 */
#include "rptPieChart.h"

#include "ado/Error.h"
#include "srptPieChart.h"

using namespace reportengine;

rptPieChart::rptPieChart()
{
    PageHeader().Height = 1095;
    for (Control *label : {&lblTitle(), &lblReportName(), &lblCriteria()}) {
        label->Left = 96;
        label->Width = 10656;
    }
    lblTitle().Height = 456;
    lblReportName().Top = 456;
    lblReportName().Height = 276;
    lblCriteria().Top = 816;
    lblCriteria().Height = 276;
    lblCriteria().Caption = QStringLiteral("Pie Chart");
    Detail().Height = 885;
    m_srptPieChart = &Detail().AddPlaced(ControlKind::SubReport, QStringLiteral("srptPieChart"), 90, 90, 10530, 540);
    PageFooter().Height = 1290;
    Control &footer = txtCompanyFooter();
    footer.Left = 6320;
    footer.Top = 160;
    footer.Width = 4400;
    footer.Height = 400;
}

bool rptPieChart::setOwnProperty(const QString &name, const QVariant &value)
{
    if (name.compare(QLatin1String("SQLWhere"), Qt::CaseInsensitive) != 0)
        return false;
    // Trimming comes first, so a clause ending in "= 2 " still gives "2". An empty value gives an
    // empty choice, which PrepareRun refuses.
    m_choice = value.toString().trimmed().right(1);
    return true;
}

void rptPieChart::PrepareRun()
{
    // Only the three amounts can be charted; anything else is said, not drawn.
    if (m_choice != QLatin1String("1") && m_choice != QLatin1String("2") && m_choice != QLatin1String("3"))
        throw ado::Error(5, QStringLiteral("No value was chosen for the pie chart."), Name());
    auto pie = std::make_unique<srptPieChart>();
    pie->SetConnectionString(DataControl().ConnectionString);
    pie->SetEventID(EventID());
    pie->SetSQLWhere(m_choice);
    // The connection, event and choice are set before this line because the control takes
    // ownership and pie is null afterwards.
    m_srptPieChart->SetSubReport(std::move(pie));
}
