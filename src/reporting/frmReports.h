#pragma once

#include "ReportCatalogue.h"
#include "ReportLaunch.h"
#include "shell/Page.h"

#include <QMap>

#include <functional>
#include <memory>

class CDBConnection;
class PageHost;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class ReportObject;
namespace controls {
class DateField;
}

// The report list of the current event: reports under their headings, and
// for the report chosen its description, up to five filter pickers and three
// sort pickers; the print tool launches it in the preview window.
class frmReports : public Page
{
    Q_OBJECT
public:
    explicit frmReports(PageHost &host, QWidget *parent = nullptr);
    ~frmReports() override;

    void Load() override;
    void Unload() override;
    void PreviewReport();

    // Where launched reports come from by name; the reports library's
    // factory unless a test puts its own in place (none: the library's).
    using Factory = std::function<std::unique_ptr<ReportObject>(const QString &name)>;
    static void SetFactory(Factory factory);

    QLabel *lblHeader;
    QListWidget *vsfReports;
    QGroupBox *fraReports[3];
    QLabel *lblReport[5];
    QComboBox *cboParam[5];
    controls::DateField *dtmParam[5];
    QWidget *szrConfig;
    QPushButton *cmdConfig[2];
    QComboBox *cboSort[3];
    QLabel *lblReportDescription;

    bool RoomLayoutMode() const { return m_roomMode; }
    // The filter, sort and criteria texts the pickers give as they stand.
    ReportLaunch::Texts CurrentTexts() const;

private:
    void rowChanged(int row);
    void showReport(int row);
    void resetPickers();
    void fillList(int index, const ReportCatalogue::Param &param);
    void roomChoice();
    void printToolRule();
    void fitToTexts();
    void fitPickers();
    QString formName() const;
    void launch(const QString &name, const QString &sqlWhere, const QString &orderBy, const QString &criteria, bool actualWorksheets);

    PageHost &m_host;
    std::unique_ptr<CDBConnection> m_db;
    qint32 m_eventID = 0;
    qint32 m_eventTypeID = 0;
    bool m_roomMode = false;
    int m_shownRow = -1;
    std::vector<ReportCatalogue::Row> m_rows;
    std::vector<ReportCatalogue::Param> m_params;
    // The entry the user last chose in a list picker, by the picker's label
    // ("Sub-Event:"): the next report with that picker starts on it.
    QMap<QString, QString> m_chosen;
    bool m_moving = false;
};
