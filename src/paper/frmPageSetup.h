#pragma once

#include "CDocument.h"
#include "PaperStore.h"

#include <QDialog>
#include <QList>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

class CDBConnection;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace controls {
class DecimalField;
class NumberField;
class TabStrip;
} // namespace controls

// The page-setup dialog of envelope sets (paper type 1), label stocks (2)
// and stationery pages (8): printer, paper source and size, the display
// unit, and by paper type the envelope text angle and address positions,
// the label or card stock, or the page margins.
class frmPageSetup : public QDialog
{
    Q_OBJECT
public:
    // Sets up the paper of PaperID and answers whether OK saved it. An
    // envelope set and a label stock are stored by the dialog; a stationery
    // page comes back in DocSetup, which is restored to its values at the
    // call when the dialog is not accepted. Out: PaperID the document's key
    // (in label mode the saved stock's), Description the paper summary (the
    // envelope summary, or the stock's part number). DocSetup may be null.
    static bool Setup_Paper(qint32 &PaperID, qint32 PartyID, QString &Description, qint32 PaperType,
                            CDocument *DocSetup, QWidget *parent = nullptr);

    frmPageSetup(qint32 PaperID, qint32 PartyID, qint32 PaperType, CDocument &document, QWidget *parent = nullptr);
    ~frmPageSetup() override;

    // Loading failed with a message the planner has seen; the dialog must
    // not be shown.
    bool loadFailed() const { return m_loadFailed; }
    bool accepted() const { return m_accepted; }
    const QString &paperSummary() const { return m_summary; }

    // Controls, as the screens and tests reach them.
    QRadioButton *optUnitsOfMeasure[2] = {};
    QCheckBox *chkMultiple = nullptr;
    controls::TabStrip *tabSetup = nullptr;
    QWidget *szrBackground[4] = {};

    QComboBox *cboPrinters = nullptr;
    QComboBox *cboPaperBins = nullptr;
    QLabel *lblPaperBins = nullptr; // "Paper Bin:", off with the list for a printer without bins
    QComboBox *cboEnvelopeSizes = nullptr;
    controls::DecimalField *sngHeight = nullptr;
    controls::DecimalField *sngWidth = nullptr;
    QGroupBox *vseFormat0 = nullptr;
    QRadioButton *optOrientation[3] = {}; // 1 portrait, 2 landscape

    QComboBox *cboTextAngle = nullptr;
    QRadioButton *optContentPosition[2] = {};
    controls::DecimalField *sngContentTopMargin = nullptr;
    controls::DecimalField *sngContentLeftMargin = nullptr;
    QRadioButton *optReturnAddress[2] = {};
    controls::DecimalField *sngReturnTopMargin = nullptr;
    controls::DecimalField *sngReturnLeftMargin = nullptr;

    QComboBox *cboManufacturer = nullptr;
    QLineEdit *txtManufacturer = nullptr;
    QComboBox *cboPartNumbers = nullptr;
    QLineEdit *txtPartNumber = nullptr;
    QLineEdit *txtDescription = nullptr;
    controls::DecimalField *sngLabelDim[6] = {};
    controls::NumberField *lngLabelDim[2] = {};
    QPushButton *cmdLabelDimensions = nullptr;

    controls::DecimalField *sngMargin[4] = {};

    QList<QLabel *> lblUnits;
    QPushButton *cmdButton[2] = {};

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPaperSetupTab();
    void buildAddressTab();
    void buildLabelTab();
    void buildMarginsTab();
    QWidget *withUnit(controls::DecimalField *field);
    controls::DecimalField *newMeasure(QWidget *parent);
    void wireHandlers();

    void Form_Load();
    bool loadEnvelope();
    bool loadLabel();
    void loadPrinters();
    bool paperSizeKnown(qint32 code) const;
    void failLoading(const QString &message);

    void cmdButton_Click(int index);
    void saveOk();
    QString envelopeSummary() const;

    // Printer, paper and envelope geometry.
    void cboPrinters_Click();
    void cboEnvelopeSizes_Click();
    void enablePaperBins();
    void fillPrinterLists();
    void enablePaperDimensions();
    void showPaperDimensions(int inchDecimals);
    void trapPrinterErrors(const std::function<void()> &step);
    void reported(const std::function<void()> &step);
    void enablePositionFields();
    void savePositions();

    // Units and measurement fields.
    void optUnitsOfMeasure_Click(int index);
    void showLength(controls::DecimalField *field, double twips, int inchDecimals = 3);
    void showStockFields();
    void showMargins();
    int shownUnit() const;
    // The twips of a field the planner typed into (or that shows a value
    // the document does not hold yet); no value when it is untouched or
    // holds no number.
    std::optional<double> typedTwips(controls::DecimalField *field, bool whole);
    void storeLength(controls::DecimalField *field, float &target, bool whole);
    void storeCount(controls::NumberField *field, qint32 &target);
    bool leavingForCancel() const;

    // Label and card stock.
    void chkMultiple_Click();
    void cboManufacturer_Click();
    void cboManufacturer_Validate();
    void fillPartNumbers(qint32 manufacturerID);
    void selectNotedCard();
    void cboPartNumbers_Click();
    void cboPartNumbers_KeyUp(int key, int shift);
    void cboPartNumbers_Validate();
    void partNumber_Change(const QString &text);
    void takeStock(const LabelStock &stock);
    void emptyStock();
    void showNoStock();
    int selectedIndex(QComboBox *combo) const;
    void selectPaperSizeCode(qint32 code);

    qint32 m_paperID;
    qint32 m_partyID;
    qint32 m_paperType;
    CDocument &m_doc;
    bool m_accepted = false;
    bool m_loadFailed = false;
    bool m_newRow = false;
    QString m_summary;

    std::unique_ptr<CDBConnection> m_db;
    std::unique_ptr<PaperStore> m_store;
    std::optional<EnvelopePaper> m_envelope;
    LabelStock m_stockRow;
    qint32 m_labelManufacturer = 0;
    QList<LabelStock> m_cardStocks;
    int m_notedCard = -1;
    std::optional<qint32> m_partNumbersMaker; // the maker the part-number list shows
    QSet<QWidget *> m_unsaved;
};
