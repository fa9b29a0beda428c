#pragma once

#include "ChartModel.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTabWidget;

namespace chart {

class ColorChoice;

// The chart's own settings dialog: titles and fonts, the look of the plot,
// the colours, and the quick styles (a page the caller can hide). It edits
// a copy; the chart takes the result after OK.
class ChartSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    ChartSettingsDialog(ChartKind kind, const ChartSettings &settings, bool allowStylePage, QWidget *parent = nullptr);

    // What the dialog shows now, over the settings it was opened with.
    ChartSettings settings() const;
    // Opens on the page of that number; another number opens the first.
    void showPage(int page);

    struct FontRow
    {
        QComboBox *name;
        QCheckBox *bold;
        QCheckBox *italic;
        QCheckBox *underline;
    };

    QTabWidget *tabs;
    QLineEdit *txtMainTitle;
    QLineEdit *txtSubTitle;
    FontRow mainTitleFont;
    FontRow subTitleFont;
    FontRow labelFont;
    QComboBox *cboFontSize;
    QComboBox *cboViewingStyle;
    QComboBox *cboBorder;
    QComboBox *cboDataShadows;
    QSpinBox *spnPrecision;
    QComboBox *cboDataLabels; // pie charts only
    QComboBox *cboGrouping;   // pie charts only
    QComboBox *cboGraphTable; // bar charts only
    QComboBox *cboGridLines;  // bar charts only
    QCheckBox *chkGridInFront; // bar charts only
    ColorChoice *cboDeskColor;
    ColorChoice *cboGraphBackColor;
    ColorChoice *cboGraphForeColor;
    ColorChoice *cboShadowColor;
    QCheckBox *chkGradient;
    QListWidget *lstQuickStyle; // on the style page
    QDialogButtonBox *buttons;

private:
    QWidget *textPage();
    QWidget *plotPage();
    QWidget *colorPage();
    QWidget *stylePage();
    FontRow fontRow(const ChartFont &font);
    static ChartFont fontOf(const FontRow &row);
    void showColors(const ChartSettings &settings);
    void quickStyleChosen(int style);
    void colorChosen();

    ChartKind m_kind;
    ChartSettings m_settings;
};

} // namespace chart
