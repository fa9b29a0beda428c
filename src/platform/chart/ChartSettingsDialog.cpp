/*
 * Builds the settings dialog page by page from a clamped copy of the settings and reads the
 * widgets back on request. The combo boxes and the style list hold codes as row numbers, so the
 * order of their texts must match the codes in ChartSettings. Colours, border and quick style
 * depend on each other: picking a style fills in the colours and border, and picking one of those
 * resets the style. The copy in m_settings is not updated by the widgets; a caller gets the user's
 * choices from settings().
 */
#include "ChartSettingsDialog.h"

#include "ColorChoice.h"
#include "TextLimit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace chart {

namespace {

constexpr int TitleLength = 100;
constexpr int FontNameLength = 75;

// The current index is the setting code itself. It fits the list because the constructor clamps
// the settings before any page is built.
QComboBox *choices(const QStringList &texts, int current, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->addItems(texts);
    box->setCurrentIndex(current);
    return box;
}

// Tones in the outer loop and borders in the inner one give the numbering that applyQuickStyle()
// takes apart. "None" fills row 0, "Light Inset" is row 1, "Medium Line" row 7 and "Dark No
// Border" row 12. A change of order here must be made in the tables of ChartSettings.cpp as well.
QStringList quickStyleNames()
{
    QStringList names{QObject::tr("None")};
    for (const QString &tone : {QObject::tr("Light"), QObject::tr("Medium"), QObject::tr("Dark")})
        for (const QString &border : {QObject::tr("Inset"), QObject::tr("Shadow"), QObject::tr("Line"), QObject::tr("No Border")})
            names << tone + QLatin1Char(' ') + border;
    return names;
}

} // namespace

ChartSettingsDialog::ChartSettingsDialog(ChartKind kind, const ChartSettings &settings, bool allowStylePage, QWidget *parent)
    : QDialog(parent), m_kind(kind), m_settings(settings.clamped())
{
    setWindowTitle(tr("Customize Chart"));
    tabs = new QTabWidget(this);
    tabs->addTab(textPage(), tr("Titles and Fonts"));
    tabs->addTab(plotPage(), tr("Plot"));
    tabs->addTab(colorPage(), tr("Colors"));
    // Built even when it is not offered, since settings() and colorChosen() use its list in either
    // case.
    QWidget *style = stylePage();
    if (allowStylePage)
        tabs->addTab(style, tr("Style"));
    else
        style->hide(); // still keeps the quick style, which a colour of one's own ends
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
    // Comes after all pages are built, because it fills boxes of both the plot page and the color
    // page.
    showColors(m_settings);
}

QWidget *ChartSettingsDialog::textPage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    txtMainTitle = new QLineEdit(m_settings.mainTitle, page);
    textlimit::apply(txtMainTitle, TitleLength);
    txtSubTitle = new QLineEdit(m_settings.subTitle, page);
    textlimit::apply(txtSubTitle, TitleLength);
    form->addRow(tr("&Main title:"), txtMainTitle);
    form->addRow(tr("&Subtitle:"), txtSubTitle);
    // Creates the widgets of one font, stores them in the given row for settings() to read later,
    // and puts them on one line of the form.
    const auto addFont = [&](const QString &label, FontRow &row, const ChartFont &font) {
        row = fontRow(font);
        auto *line = new QHBoxLayout;
        line->addWidget(row.name, 1);
        line->addWidget(row.bold);
        line->addWidget(row.italic);
        line->addWidget(row.underline);
        form->addRow(label, line);
        // The field is a layout, for which the form sets no buddy, so the caption is tied to the
        // name box by hand.
        if (auto *caption = qobject_cast<QLabel *>(form->labelForField(line)))
            caption->setBuddy(row.name);
    };
    addFont(tr("Main title font:"), mainTitleFont, m_settings.mainTitleFont);
    addFont(tr("Subtitle font:"), subTitleFont, m_settings.subTitleFont);
    addFont(tr("Label font:"), labelFont, m_settings.labelFont);
    cboFontSize = choices({tr("Large"), tr("Medium"), tr("Small")}, m_settings.fontSize, page);
    form->addRow(tr("Font si&ze:"), cboFontSize);
    return page;
}

ChartSettingsDialog::FontRow ChartSettingsDialog::fontRow(const ChartFont &font)
{
    FontRow row;
    // The stored name stays as it is even where that font is not installed.
    row.name = new QComboBox(this);
    // Must come before the text is set and the limit applied: only an editable box accepts a name
    // that is not in its list, and only an editable box has a line edit.
    row.name->setEditable(true);
    row.name->addItems(QFontDatabase::families());
    row.name->setCurrentText(font.name);
    textlimit::apply(row.name->lineEdit(), FontNameLength);
    row.bold = new QCheckBox(tr("Bold"), this);
    row.bold->setChecked(font.bold);
    row.italic = new QCheckBox(tr("Italic"), this);
    row.italic->setChecked(font.italic);
    row.underline = new QCheckBox(tr("Underline"), this);
    row.underline->setChecked(font.underline);
    return row;
}

// Reads a row back into a font. A name of blanks is trimmed to an empty one, which stands for the
// default family.
ChartFont ChartSettingsDialog::fontOf(const FontRow &row)
{
    return {row.name->currentText().trimmed(), row.bold->isChecked(), row.italic->isChecked(), row.underline->isChecked()};
}

// Creates the widgets of both kinds, then puts only those of the dialog's kind on the form.
QWidget *ChartSettingsDialog::plotPage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    cboViewingStyle = choices({tr("Color"), tr("Monochrome"), tr("Monochrome with Symbols")}, m_settings.viewingStyle, page);
    cboBorder = choices({tr("Drop Shadow"), tr("Single Line"), tr("No Border"), tr("Inset")}, m_settings.borderTypes, page);
    cboDataShadows = choices({tr("None"), tr("Shadows"), tr("3-D")}, m_settings.dataShadows, page);
    spnPrecision = new QSpinBox(page);
    spnPrecision->setRange(0, ChartSettings::MaxPrecision);
    spnPrecision->setValue(m_settings.dataPrecision);
    form->addRow(tr("&Viewing style:"), cboViewingStyle);
    form->addRow(tr("&Border:"), cboBorder);
    form->addRow(tr("&Depth:"), cboDataShadows);
    form->addRow(tr("Deci&mals:"), spnPrecision);
    // activated is sent when the user picks an entry and not when code sets the index, so showing
    // a quick style's border does not end that style. Picking the border already shown also counts
    // as a choice.
    connect(cboBorder, &QComboBox::activated, this, &ChartSettingsDialog::colorChosen);

    // The row number is the percentage: row 0 groups nothing and row 3 reads "Below 3%".
    QStringList grouping{tr("No Grouping")};
    for (int percent = 1; percent <= ChartSettings::MaxGroupingPercent; ++percent)
        grouping << tr("Below %1%").arg(percent);
    cboDataLabels = choices({tr("Percentage"), tr("Value")}, m_settings.dataLabelType, page);
    cboGrouping = choices(grouping, m_settings.groupingPercent, page);
    cboGraphTable = choices({tr("Graph"), tr("Table"), tr("Graph and Table")}, m_settings.graphPlusTable, page);
    cboGridLines = choices({tr("Both Axes"), tr("Y Axis"), tr("X Axis"), tr("None")}, m_settings.gridLineControl, page);
    chkGridInFront = new QCheckBox(tr("Grid lines in &front"), page);
    chkGridInFront->setChecked(m_settings.gridInFront);
    if (m_kind == ChartKind::Pie) {
        form->addRow(tr("Data &labels:"), cboDataLabels);
        form->addRow(tr("&Group slices:"), cboGrouping);
        // These have the page as parent but no place in the form, so they would show in its corner
        // if they were not hidden.
        for (QWidget *w : {static_cast<QWidget *>(cboGraphTable), static_cast<QWidget *>(cboGridLines), static_cast<QWidget *>(chkGridInFront)})
            w->hide();
    } else {
        form->addRow(tr("&Show:"), cboGraphTable);
        form->addRow(tr("Grid &lines:"), cboGridLines);
        form->addRow(QString(), chkGridInFront);
        cboDataLabels->hide();
        cboGrouping->hide();
    }
    return page;
}

// The colour boxes are only created here. Their colours come from showColors(), at the end of
// construction and again whenever a quick style is picked.
QWidget *ChartSettingsDialog::colorPage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    cboDeskColor = new ColorChoice(page);
    cboGraphBackColor = new ColorChoice(page);
    cboGraphForeColor = new ColorChoice(page);
    cboShadowColor = new ColorChoice(page);
    chkGradient = new QCheckBox(tr("&Gradient backgrounds"), page);
    chkGradient->setChecked(m_settings.bitmapGradientMode);
    form->addRow(tr("D&esk:"), cboDeskColor);
    form->addRow(tr("Graph &background:"), cboGraphBackColor);
    form->addRow(tr("Graph &foreground:"), cboGraphForeColor);
    form->addRow(tr("S&hadow:"), cboShadowColor);
    form->addRow(QString(), chkGradient);
    for (ColorChoice *choice : {cboDeskColor, cboGraphBackColor, cboGraphForeColor, cboShadowColor})
        connect(choice, &ColorChoice::colorPicked, this, &ChartSettingsDialog::colorChosen);
    return page;
}

QWidget *ChartSettingsDialog::stylePage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    lstQuickStyle = new QListWidget(page);
    lstQuickStyle->setAccessibleName(tr("Quick styles"));
    lstQuickStyle->addItems(quickStyleNames());
    lstQuickStyle->setCurrentRow(m_settings.quickStyle);
    layout->addWidget(lstQuickStyle);
    // Connected after the stored row is set, so opening the dialog does not apply the stored style
    // over the stored colours and border.
    connect(lstQuickStyle, &QListWidget::currentRowChanged, this, &ChartSettingsDialog::quickStyleChosen);
    return page;
}

// Shows only what a quick style may change, plus the shadow colour. The other widgets keep what
// the user has entered.
void ChartSettingsDialog::showColors(const ChartSettings &settings)
{
    const QSignalBlocker block(cboBorder);
    cboDeskColor->setColor(settings.deskColor);
    cboGraphBackColor->setColor(settings.graphBackColor);
    cboGraphForeColor->setColor(settings.graphForeColor);
    cboShadowColor->setColor(settings.shadowColor);
    cboBorder->setCurrentIndex(settings.borderTypes);
}

// A quick style brings its colours and border.
void ChartSettingsDialog::quickStyleChosen(int style)
{
    // Starts from the widgets and not from m_settings, so edits made since the dialog opened
    // survive. Style 7 then replaces desk, background, foreground and border, while "None" leaves
    // all four as shown.
    ChartSettings styled = settings();
    styled.applyQuickStyle(style);
    showColors(styled);
}

// A colour or border of the user's own ends the quick style, which would
// otherwise put its own back at the next display.
void ChartSettingsDialog::colorChosen()
{
    // Without the blocker the move to row 0 would run quickStyleChosen() and write the colours and
    // border back into their boxes while the user's choice is still being handled.
    const QSignalBlocker block(lstQuickStyle);
    lstQuickStyle->setCurrentRow(0);
}

// Puts the result together from the widgets at each call. It may run while the dialog is open, as
// quickStyleChosen() does, but needs all pages built.
ChartSettings ChartSettingsDialog::settings() const
{
    // The copy carries along what is not read below, such as the grid lines in a pie chart's
    // dialog or the slice grouping in a bar chart's.
    ChartSettings s = m_settings;
    s.mainTitle = txtMainTitle->text();
    s.subTitle = txtSubTitle->text();
    s.mainTitleFont = fontOf(mainTitleFont);
    s.subTitleFont = fontOf(subTitleFont);
    s.labelFont = fontOf(labelFont);
    s.fontSize = cboFontSize->currentIndex();
    s.viewingStyle = cboViewingStyle->currentIndex();
    s.borderTypes = cboBorder->currentIndex();
    s.dataShadows = cboDataShadows->currentIndex();
    s.dataPrecision = spnPrecision->value();
    s.deskColor = cboDeskColor->color();
    s.graphBackColor = cboGraphBackColor->color();
    s.graphForeColor = cboGraphForeColor->color();
    s.shadowColor = cboShadowColor->color();
    s.bitmapGradientMode = chkGradient->isChecked();
    // A list without a current row reports -1, which is taken as "None".
    s.quickStyle = std::max(lstQuickStyle->currentRow(), 0);
    if (m_kind == ChartKind::Pie) {
        s.dataLabelType = cboDataLabels->currentIndex();
        s.groupingPercent = cboGrouping->currentIndex();
    } else {
        s.graphPlusTable = cboGraphTable->currentIndex();
        s.gridLineControl = cboGridLines->currentIndex();
        s.gridInFront = chkGridInFront->isChecked();
    }
    return s;
}

// A page that does not exist falls back to the first one. Without the style page there are three
// tabs, so page 3 opens page 0.
void ChartSettingsDialog::showPage(int page) { tabs->setCurrentIndex(page >= 0 && page < tabs->count() ? page : 0); }

} // namespace chart
