/*
 * Lets the user pick a label stock for a set by maker and then by stock, shows the sizes of the
 * stock picked, and prints the set on it. The choice runs as a chain: a maker fills the stock
 * list, and the list's current row fills the size boxes. While a list is refilled its signals are
 * blocked, and the next handler in the chain is then called once by hand. Picking a stock does not
 * store it; that happens when the list is validated, which printing forces before it reads the
 * stored row.
 */
#include "frmLabels.h"

#include "PaperPrinting.h"
#include "PaperText.h"
#include "controls/Validation.h"
#include "msgbox.h"
#include "paper/CDocument.h"
#include "paper/PaperStore.h"
#include "paper/PaperType.h"
#include "paper/frmPageSetup.h"
#include "reportslib/Report.h"
#include "shell/ErrorTrap.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace {

// Unlike the envelope captions, these carry an ampersand, which gives the buttons an Alt key: F
// for the fonts and T for the text.
NameTextPanelStyle labelStyle()
{
    NameTextPanelStyle style;
    style.word = QStringLiteral("Labels");
    style.fontsCaption = QStringLiteral("&Fonts");
    style.configureCaption = QStringLiteral("Configure &Text");
    style.fontDialogFlags = fontdialog::PrinterFonts;
    style.lookAfterColour = true;
    style.sizeAfterEitherOption = false;
    return style;
}

} // namespace

frmLabels::frmLabels(PageHost &host, QWidget *parent)
    : PaperSetPage(QStringLiteral("frmLabels"), host, PaperSetKind::Labels(), labelStyle(),
                   {QStringLiteral("Labels for the:"), QStringLiteral("Label Name:"), QStringLiteral("label")}, parent)
{
    setWindowTitle(QStringLiteral("Labels"));
    vseStock = new QGroupBox(QStringLiteral("Label Setup"), this);
    auto *stock = new QGridLayout(vseStock);
    // The maker's caption sits at index 3 although it stands at the top, so that indices 0 to 2
    // can match those of txtLabel in the loop below.
    lblLabelSetup[3] = new QLabel(QStringLiteral("Manufacturer:"), vseStock);
    cboLabelSetup = new QComboBox(vseStock);
    lblLabelSetup[3]->setBuddy(cboLabelSetup);
    lstLabels = new QListWidget(vseStock);
    lstLabels->setAccessibleName(vseStock->title());
    lstLabels->setMinimumHeight(5 * lstLabels->fontMetrics().height());
    cmdEditLabels[0] = new QPushButton(QStringLiteral("D&etails..."), vseStock);
    cmdEditLabels[1] = new QPushButton(QStringLiteral("&New Label..."), vseStock);
    stock->addWidget(lblLabelSetup[3], 0, 0, 1, 2);
    stock->addWidget(cboLabelSetup, 1, 0, 1, 2);
    stock->addWidget(lstLabels, 2, 0, 1, 2);
    stock->addWidget(cmdEditLabels[0], 3, 0);
    stock->addWidget(cmdEditLabels[1], 3, 1);
    const char *captions[] = {"Label Height:", "Label Width:", "Paper Size:"};
    // One index ties caption, box and grid row together: i = 2 puts "Paper Size:" and txtLabel[2]
    // in row 6. lstLabels_Click fills the boxes by the same indices, so a change of order has to
    // be made in both places.
    for (int i = 0; i < 3; ++i) {
        lblLabelSetup[size_t(i)] = new QLabel(QLatin1String(captions[i]), vseStock);
        txtLabel[size_t(i)] = new QLineEdit(vseStock);
        txtLabel[size_t(i)]->setReadOnly(true);
        txtLabel[size_t(i)]->setFocusPolicy(Qt::NoFocus);
        lblLabelSetup[size_t(i)]->setBuddy(txtLabel[size_t(i)]);
        stock->addWidget(lblLabelSetup[size_t(i)], 4 + i, 0);
        stock->addWidget(txtLabel[size_t(i)], 4 + i, 1);
    }
    placeColumn(vseStock, nullptr);

    // activated fires only when the user chooses an entry, so code that calls setCurrentIndex must
    // call cboLabelSetup_Click itself.
    connect(cboLabelSetup, &QComboBox::activated, this, [this] { ErrorTrap::Run([this] { cboLabelSetup_Click(); }); });
    // currentRowChanged also fires when code moves the row. FillLabelStocks blocks it for that
    // reason, while showSet relies on it.
    connect(lstLabels, &QListWidget::currentRowChanged, this, [this] { ErrorTrap::Run([this] { lstLabels_Click(); }); });
    for (int i = 0; i < 2; ++i)
        connect(cmdEditLabels[size_t(i)], &QPushButton::clicked, this,
                [this, i] { ErrorTrap::Run([this, i] { cmdEditLabels_Click(i); }); });
    controls::Validation::attach(lstLabels, [this] { return lstLabels_Validate(); });
    setOperation(QStringLiteral("PrintLabels"), [this](const QString &) { PrintLabels(); });
}

// Fills the maker list that showSet later searches for the maker of a set.
void frmLabels::opened()
{
    FillManufacturers(0);
}

// Refills the makers, selects the one with the given key, or the first if the key is not in the
// list, and passes on to its stocks. Sorting ignores case, so "abc" comes before "Bcd", and names
// that differ only in case stay in the store's order.
void frmLabels::FillManufacturers(qint32 ManufacturerID)
{
    QList<LabelManufacturer> makers = PaperStore(connection()).manufacturers();
    std::stable_sort(makers.begin(), makers.end(), [](const LabelManufacturer &a, const LabelManufacturer &b) {
        return QString::compare(a.Manufacturer, b.Manufacturer, Qt::CaseInsensitive) < 0;
    });
    {
        // Covers clear, addItem and setCurrentIndex; the block ends before the handler is called
        // below.
        const QSignalBlocker quiet(cboLabelSetup);
        cboLabelSetup->clear();
        for (const LabelManufacturer &maker : makers)
            cboLabelSetup->addItem(maker.Manufacturer, maker.ManufacturerID);
        if (cboLabelSetup->count() == 0)
            return;
        const int chosen = cboLabelSetup->findData(ManufacturerID);
        cboLabelSetup->setCurrentIndex(chosen >= 0 ? chosen : 0);
    }
    fitColumnToStocks();
    cboLabelSetup_Click();
}

// Measures the stocks of every maker, not just the one shown, so the column keeps its width when
// the maker changes. This asks the store once per maker, so it runs when the makers are refilled
// and not on each choice.
void frmLabels::fitColumnToStocks()
{
    const QFontMetrics metrics = lstLabels->fontMetrics();
    int longest = 0;
    for (int maker = 0; maker < cboLabelSetup->count(); ++maker)
        for (const StockChoice &choice : store().stocks(cboLabelSetup->itemData(maker).toInt()))
            longest = std::max(longest, metrics.horizontalAdvance(choice.Text));
    // The list's entry margins, frame and scroll bar, then the frame and
    // margins of the box around it.
    const QStyle *style = lstLabels->style();
    // With a longest text of 200 pixels, a focus margin of 2, a frame of 1 and a scroll bar of 17,
    // the list needs 200 + 6 + 2 + 17 = 225. Box margins of 3 and layout margins of 9 on each side
    // then make the column 249.
    const int list = longest + 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lstLabels) + 1)
                     + 2 * lstLabels->frameWidth() + style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lstLabels);
    const QMargins box = vseStock->contentsMargins();
    const QMargins inside = vseStock->layout()->contentsMargins();
    setColumnWidth(list + box.left() + box.right() + inside.left() + inside.right());
}

// Key 0 asks for no particular stock, which selects the first. A maker without stocks disables the
// list and Details, but New Label stays usable so that a first stock can be added.
void frmLabels::cboLabelSetup_Click()
{
    FillLabelStocks(cboLabelSetup->currentData().toInt(), 0);
    const bool stocks = lstLabels->count() > 0;
    lstLabels->setEnabled(stocks);
    cmdEditLabels[0]->setEnabled(stocks);
}

// Refills the list for one maker and selects LabelID, or the first stock if it is not among them.
// An empty list returns early, with no current row.
void frmLabels::FillLabelStocks(qint32 ManufacturerID, qint32 LabelID)
{
    {
        // Clearing the list and setting its row would each run lstLabels_Click and read a stock
        // from the store; blocked, the handler runs once, after the final row is set.
        const QSignalBlocker quiet(lstLabels);
        lstLabels->clear();
        for (const StockChoice &choice : store().stocks(ManufacturerID)) {
            auto *item = new QListWidgetItem(choice.Text, lstLabels);
            item->setData(Qt::UserRole, choice.LabelID);
            // A stock takes the list's width: a list narrowed by a small
            // screen shortens it, whole in its tip, rather than scrolling.
            item->setSizeHint(QSize(0, lstLabels->sizeHintForRow(lstLabels->row(item))));
            item->setToolTip(choice.Text);
        }
        if (lstLabels->count() == 0)
            return;
        int chosen = 0;
        for (int i = 0; i < lstLabels->count(); ++i)
            if (lstLabels->item(i)->data(Qt::UserRole).toInt() == LabelID)
                chosen = i;
        lstLabels->setCurrentRow(chosen);
    }
    lstLabels_Click();
}

// Returns 0 when no row is current, which cmdEditLabels_Click takes as nothing to edit.
qint32 frmLabels::selectedStock() const
{
    const QListWidgetItem *item = lstLabels->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void frmLabels::lstLabels_Click()
{
    const std::optional<LabelStock> stock = PaperStore(connection()).stock(selectedStock());
    if (!stock)
        return;
    const int unit = stock->UnitsOfMeasure == 0 ? 0 : 1;
    const auto length = [unit](double twips) { return PaperText::Length(twips, unit, 2); };
    txtLabel[0]->setText(length(stock->LabelHeight) + PaperText::Unit(unit));
    txtLabel[1]->setText(length(stock->LabelWidth) + PaperText::Unit(unit));
    // The sheet is written width first, with the unit once after the pair.
    txtLabel[2]->setText(length(stock->Width) + QStringLiteral(" x ") + length(stock->Height) + PaperText::Unit(unit));
}

// Stores the selected stock as the set's own. Browsing makers and stocks changes nothing until
// this runs, and with no current row, as with a maker that has no stocks, the set keeps the stock
// it had.
bool frmLabels::lstLabels_Validate()
{
    if (SetID() == 0 || !lstLabels->currentItem())
        return true;
    return ErrorTrap::Run([this] {
        if (!store().writeSetting(SetID(), QStringLiteral("LabelID"), selectedStock()))
            throw ado::Error(ado::ErrorNumber::NoCurrentRecord, QStringLiteral("The label was deleted by another user."));
    });
}

void frmLabels::cmdEditLabels_Click(int index)
{
    // Details edits the stock chosen in the list, New Label adds one; the
    // list then shows the stock as saved. The set keeps its own stock until
    // the list is left.
    CDocument document;
    // Setup_Paper receives this variable and the code below reads it back: a new label starts at 0
    // and the list then looks for whatever key the dialog left in it.
    qint32 labelID = index == 0 ? selectedStock() : 0;
    if (index == 0 && labelID == 0)
        return;
    QString description;
    if (!frmPageSetup::Setup_Paper(labelID, PartyID(), description, PaperLabel, &document, this))
        return;
    // The saved stock may belong to a maker other than the one shown, so the makers are reloaded
    // and that maker selected. This already fills the stocks but selects the first, so the call
    // below has to follow to select the saved one.
    if (labelID != 0)
        FillManufacturers(document.ManufacturerID);
    FillLabelStocks(document.ManufacturerID, labelID);
}

// Finds the set's maker by name, because the store returns a name here and not a key. An unknown
// maker leaves chosen at -1, which becomes entry 0, the first maker.
void frmLabels::showSet(const PanelSettings &settings)
{
    const QString maker = store().makerOfSet(SetID());
    int chosen = -1;
    for (int i = 0; i < cboLabelSetup->count() && chosen < 0; ++i)
        if (cboLabelSetup->itemText(i).compare(maker, Qt::CaseInsensitive) == 0)
            chosen = i;
    if (cboLabelSetup->count() > 0) {
        cboLabelSetup->setCurrentIndex(std::max(chosen, 0));
        cboLabelSetup_Click();
    }
    for (int i = 0; i < lstLabels->count(); ++i)
        if (lstLabels->item(i)->data(Qt::UserRole).toInt() == settings.LabelID) {
            // Moving the row fires lstLabels_Click, which updates the sizes. If the stock is
            // already in row 0 no signal comes, but FillLabelStocks has shown its sizes by then. A
            // stock that is not in the list leaves the first one selected.
            lstLabels->setCurrentRow(i);
            break;
        }
}

void frmLabels::setEmpty(bool empty)
{
    vseStock->setEnabled(!empty);
}

void frmLabels::PrintLabels()
{
    // Must come before the lookup: if the stock list has the focus, this stores the selected
    // stock, and labelPrintRow reads what is stored, not what the list shows.
    controls::Validation::validateFocused(this);
    try {
        // An empty page and a set for which the store has no print row both give no value, and so
        // end in the same message.
        const std::optional<LabelPrintRow> row =
            isEmptyState() ? std::nullopt : store().labelPrintRow(PartyID(), TypeID());
        if (!row)
            throw ado::Error(ado::ErrorNumber::NoCurrentRecord,
                             QStringLiteral("The label has no label stock to print on.  Choose a label stock first."));
        std::unique_ptr<ReportObject> report = PaperPrinting::NewLabelReport();
        // Refers to the report by reference, so each property has to be set before the report is
        // moved away below.
        const auto set = [&report](const char *name, const QVariant &value) {
            report->SetProperty(QLatin1String(name), value);
        };
        set("Envelopes", false);
        set("PaperSetupID", row->LabelSetupID);
        set("ConnectionString", connection().ConnectionString());
        set("PaperWidth", row->Width);
        set("PaperHeight", row->Height);
        set("TMargin", row->TopMargin);
        set("LMargin", row->LeftMargin);
        set("NumberAcross", row->NumberAcross);
        set("LabelWidth", row->LabelWidth);
        set("LabelHeight", row->LabelHeight);
        set("HPitch", row->HPitch);
        set("VPitch", row->VPitch);
        set("LAlignment", row->ContentJustification == 0 ? 0 : 2);
        PaperPrinting::SetFont(*report, *panel);
        PaperPrinting::RunAndShow(std::move(report), 0);
    } catch (const std::exception &e) {
        PaperPrinting::ShowFailure(e, vbOKOnly);
    }
}
