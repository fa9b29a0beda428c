#pragma once

#include "PaperSetPage.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Labels for the:": the label sets of the event's sub-events, each on a
// label stock chosen by maker and part number, with the name texts of its
// labels, of which the ticked ones print across and down the stock's sheets.
class frmLabels : public PaperSetPage
{
    Q_OBJECT
public:
    explicit frmLabels(PageHost &host, QWidget *parent = nullptr);

    // Prints the ticked texts of the set shown through the preview window.
    void PrintLabels();

    QGroupBox *vseStock;
    // "Label Height:", "Label Width:", "Paper Size:" and "Manufacturer:".
    std::array<QLabel *, 4> lblLabelSetup{};
    QComboBox *cboLabelSetup; // the makers, sorted
    QListWidget *lstLabels;   // the maker's stocks
    std::array<QPushButton *, 2> cmdEditLabels{}; // "D&etails...", "&New Label..."
    std::array<QLineEdit *, 3> txtLabel{};        // the chosen stock's height, width and sheet

protected:
    void opened() override;
    void showSet(const PanelSettings &settings) override;
    void setEmpty(bool empty) override;

private:
    void FillManufacturers(qint32 ManufacturerID);
    void FillLabelStocks(qint32 ManufacturerID, qint32 LabelID);
    void cboLabelSetup_Click();
    void lstLabels_Click();
    bool lstLabels_Validate();
    void cmdEditLabels_Click(int index);
    qint32 selectedStock() const;
    // Asks for a column that shows the longest stock of any maker whole
    // where the window has room for it.
    void fitColumnToStocks();
};
