#pragma once

#include "VendorStore.h"
#include "shell/Page.h"

#include <memory>

class CDBConnection;
class PageHost;
class QCheckBox;
class QLabel;
namespace controls {
class Grid;
}

// "Event Profesionals": the preferred professionals in one grid, either all
// of them by name or grouped by the expense categories they serve (then
// also only those of one category). Cells are edited in place and written
// at once; from here professionals are added, deleted, opened in their
// record page and their phone books printed. The grouping is shared with
// the navigation tree.
class frmPreferedVendorsSummary : public Page
{
    Q_OBJECT
public:
    explicit frmPreferedVendorsSummary(PageHost &host, QWidget *parent = nullptr);
    ~frmPreferedVendorsSummary() override;

    // Argument: the CategoryID whose professionals to list (0 or less: all).
    void Display(const QVariantList &arguments) override;
    void Load() override;
    void Unload() override;

    void EditVendor();
    void Add();
    void Delete();
    // The phone book by the print tool clicked ("btnVendorShortN", ...).
    void PrintReport(const QString &ButtonName);
    void RefreshGrid();

    bool grouped() const { return m_grouped; }

    QLabel *lblHeader = nullptr;
    QCheckBox *chkGroupByCategory = nullptr;
    controls::Grid *vsfSummary = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void fitColumns();
    void groupingClicked(bool grouped);
    void updateDeleteTool(int row);
    void cellEdited(int row, int col);
    bool isOwnCompany(int row) const;
    int col(const char *key) const;

    PageHost &m_host;
    std::unique_ptr<CDBConnection> m_db;
    bool m_grouped = false;
    bool m_fitting = false;
    qint32 m_categoryID = 0;
    // The text of the cell being edited, put back when its write fails.
    QString m_editedText;
};
