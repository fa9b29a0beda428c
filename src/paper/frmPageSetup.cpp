/*
 * Lets the planner edit the paper of an envelope, label or stationery setup, with tabs chosen by
 * paper type. Setup_Paper runs the dialog on a document: for envelopes and labels loading fills
 * m_doc from the stored row, handlers write edits into m_doc, and saveOk stores the row on OK.
 * Lengths are held in twips and converted when shown or typed; m_unsaved notes fields whose new
 * content has not reached the document yet. Widgets must exist before the handlers are wired, and
 * the handlers before Form_Load.
 */
#include "frmPageSetup.h"

#include "PaperType.h"
#include "Units.h"
#include "frmLabelDimensions.h"
#include "controls/Fields.h"
#include "controls/LabelledName.h"
#include "controls/TabStrip.h"
#include "controls/Validation.h"
#include "core/CDBConnection.h"
#include "core/Module1.h"
#include "msgbox.h"
#include "printer/PrintDialog.h"
#include "printer/Printer.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The values are tab positions and also index szrBackground, so their order has to match the
// captions in the constructor.
enum Tab { PaperSetupTab = 0, AddressTab = 1, LabelTab = 2, MarginsTab = 3 };

// The wait cursor for the length of a handler.
struct WaitCursor
{
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

const QString Crlf = QStringLiteral("\r\n");

// The stock's columns and its sheet (printer, size, source, orientation,
// width and height) as the document holds them; the sheet goes with a card
// stock too, since its printing takes the sheet's size from there.
void stockFromDocument(const CDocument &doc, LabelStock &row)
{
    // LabelID is not copied: the caller sets it to choose between a new row and an existing one.
    // Columns not named here stay as they were passed in.
    row.ManufacturerID = doc.ManufacturerID;
    row.PartNumber = doc.PartNumber;
    row.Description = doc.Description;
    row.NumberAcross = doc.NumberAcross;
    row.NumberDown = doc.NumberDown;
    row.UnitsOfMeasure = doc.UnitsOfMeasure;
    row.LabelHeight = doc.LabelHeight;
    row.LabelWidth = doc.LabelWidth;
    row.VPitch = doc.VPitch;
    row.HPitch = doc.HPitch;
    row.TopMargin = doc.TopMargin;
    row.LeftMargin = doc.LeftMargin;
    row.PrinterName = doc.PrinterName;
    row.PaperSize = doc.PaperSize;
    row.PaperBin = doc.PaperBin;
    row.Orientation = doc.Orientation;
    row.Width = doc.Width;
    row.Height = doc.Height;
}

} // namespace

// Runs the dialog and reports whether it ended with OK. Without DocSetup a local document is used
// that starts from PaperID; with it the caller's document is edited in place and put back from the
// snapshot on Cancel, a failed load or an exception. Placements and new makers are written to the
// database while the dialog is open, so putting the document back does not undo them.
bool frmPageSetup::Setup_Paper(qint32 &PaperID, qint32 PartyID, QString &Description, qint32 PaperType,
                               CDocument *DocSetup, QWidget *parent)
{
    CDocument own;
    if (!DocSetup)
        own.DocID = PaperID;
    CDocument &working = DocSetup ? *DocSetup : own;
    const CDocument snapshot = working;
    bool accepted = false;
    QString summary;
    try {
        frmPageSetup dialog(PaperID, PartyID, PaperType, working, parent);
        if (!dialog.loadFailed()) {
            dialog.exec();
            accepted = dialog.accepted();
        }
        summary = dialog.paperSummary();
    } catch (...) {
        // A failure while loading reaches the caller with its document as
        // it was at the call.
        Description.clear();
        if (DocSetup)
            *DocSetup = snapshot;
        throw;
    }
    Description = summary;
    // DocID is read before the document is put back. After a label stock is saved it holds the key
    // the store returned, so the caller learns a new row's number here.
    PaperID = working.DocID;
    if (!accepted && DocSetup)
        *DocSetup = snapshot;
    return accepted;
}

// The document is held by reference and changed during editing, so it must outlive the dialog.
frmPageSetup::frmPageSetup(qint32 PaperID, qint32 PartyID, qint32 PaperType, CDocument &document, QWidget *parent)
    : QDialog(parent), m_paperID(PaperID), m_partyID(PartyID), m_paperType(PaperType), m_doc(document)
{
    setWindowTitle(QStringLiteral("Page Setup"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto *unitsFrame = new QGroupBox(QStringLiteral("Units Of Measure"), this);
    auto *unitsLayout = new QHBoxLayout(unitsFrame);
    optUnitsOfMeasure[0] = new QRadioButton(QStringLiteral("inches"), unitsFrame);
    optUnitsOfMeasure[1] = new QRadioButton(QStringLiteral("millimeters"), unitsFrame);
    unitsLayout->addWidget(optUnitsOfMeasure[0]);
    unitsLayout->addWidget(optUnitsOfMeasure[1]);
    chkMultiple = new QCheckBox(QStringLiteral("Multiple Labels/Cards per page"), this);

    tabSetup = new controls::TabStrip(this);
    const char *captions[] = {"PaperSetup", "Address Position", "Label Setup", "Margins"};
    for (int i = 0; i < 4; ++i) {
        szrBackground[i] = new QWidget;
        tabSetup->addTab(szrBackground[i], QString::fromLatin1(captions[i]));
    }
    buildPaperSetupTab();
    buildAddressTab();
    buildLabelTab();
    buildMarginsTab();

    cmdButton[0] = new QPushButton(QStringLiteral("&OK"), this);
    cmdButton[1] = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdButton[0]->setDefault(true);

    auto *top = new QHBoxLayout;
    top->addWidget(unitsFrame);
    top->addWidget(chkMultiple);
    top->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdButton[0]);
    buttons->addWidget(cmdButton[1]);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tabSetup);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Wiring comes before loading because textChanged also fires for text set by code, and its
    // handlers belong to the load. clicked and activated do not fire for setChecked or
    // setCurrentIndex, which is why the load methods call handlers such as optUnitsOfMeasure_Click
    // themselves.
    wireHandlers();
    Form_Load();
}

frmPageSetup::~frmPageSetup() = default;

// ------------------------------------------------------------------ layout

controls::DecimalField *frmPageSetup::newMeasure(QWidget *parent)
{
    auto *field = new controls::DecimalField(parent);
    field->setDecimals(3);
    field->setMaximumWidth(90);
    // textEdited fires for typing and not for text set by the program, so a field merely filled by
    // code is not marked as changed.
    connect(field, &QLineEdit::textEdited, this, [this, field] { m_unsaved.insert(field); });
    return field;
}

// Wraps a field and its unit label in one widget that goes into the layout in the field's place.
// The box takes over the field's present parent, so the field must already belong to its page or
// frame. The label joins lblUnits, whose texts optUnitsOfMeasure_Click changes.
QWidget *frmPageSetup::withUnit(controls::DecimalField *field)
{
    auto *box = new QWidget(field->parentWidget());
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    field->setParent(box);
    auto *unit = new QLabel(QStringLiteral("in."), box);
    lblUnits.append(unit);
    row->addWidget(field);
    row->addWidget(unit);
    row->addStretch();
    return box;
}

void frmPageSetup::buildPaperSetupTab()
{
    QWidget *page = szrBackground[PaperSetupTab];
    auto *form = new QFormLayout(page);
    cboPrinters = new QComboBox(page);
    cboPaperBins = new QComboBox(page);
    form->addRow(QStringLiteral("Printer:"), cboPrinters);
    lblPaperBins = new QLabel(QStringLiteral("Paper Bin:"), page);
    lblPaperBins->setBuddy(cboPaperBins);
    form->addRow(lblPaperBins, cboPaperBins);

    auto *dimensions = new QGroupBox(QStringLiteral("Paper Dimensions"), page);
    auto *dimForm = new QFormLayout(dimensions);
    cboEnvelopeSizes = new QComboBox(dimensions);
    sngHeight = newMeasure(dimensions);
    sngWidth = newMeasure(dimensions);
    dimForm->addRow(QStringLiteral("Paper Size:"), cboEnvelopeSizes);
    dimForm->addRow(QStringLiteral("Height:"), withUnit(sngHeight));
    dimForm->addRow(QStringLiteral("Width:"), withUnit(sngWidth));
    form->addRow(dimensions);

    // The orientation comes with the stored setup; the planner does not
    // change it here.
    vseFormat0 = new QGroupBox(QStringLiteral("Orientation"), page);
    auto *orientation = new QHBoxLayout(vseFormat0);
    // The index is the stored orientation code, 1 for portrait and 2 for landscape, so
    // m_doc.Orientation can pick the button directly.
    optOrientation[1] = new QRadioButton(QStringLiteral("Portrait"), vseFormat0);
    optOrientation[2] = new QRadioButton(QStringLiteral("Landscape"), vseFormat0);
    orientation->addWidget(optOrientation[1]);
    orientation->addWidget(optOrientation[2]);
    form->addRow(vseFormat0);
    vseFormat0->hide();
}

void frmPageSetup::buildAddressTab()
{
    QWidget *page = szrBackground[AddressTab];
    auto *layout = new QVBoxLayout(page);
    auto *angle = new QFormLayout;
    cboTextAngle = new QComboBox(page);
    cboTextAngle->addItems({QStringLiteral("0"), QStringLiteral("90")});
    angle->addRow(QStringLiteral("Text Angle (Degrees):"), cboTextAngle);
    layout->addLayout(angle);

    // Builds one address block and hands its widgets out through the references. Option 0 is
    // automatic and option 1 custom, the same codes the setup row stores. Each block needs its own
    // frame because radio buttons exclude one another within a parent; in a shared one, choosing a
    // delivery placement would clear the return one.
    const auto group = [&](const QString &title, const QString &autoCaption, const QString &customCaption,
                           QRadioButton **options, controls::DecimalField *&topField, controls::DecimalField *&leftField) {
        auto *frame = new QGroupBox(title, page);
        auto *form = new QFormLayout(frame);
        options[0] = new QRadioButton(autoCaption, frame);
        options[1] = new QRadioButton(customCaption, frame);
        topField = newMeasure(frame);
        leftField = newMeasure(frame);
        form->addRow(options[0]);
        form->addRow(options[1]);
        form->addRow(QStringLiteral("From top edge of envelope:"), withUnit(topField));
        form->addRow(QStringLiteral("From left edge of envelope:"), withUnit(leftField));
        layout->addWidget(frame);
    };
    group(QStringLiteral("Delivery Address"), QStringLiteral("Auto Position (Centered)"), QStringLiteral("Custom"),
          optContentPosition, sngContentTopMargin, sngContentLeftMargin);
    group(QStringLiteral("Return Address"), QStringLiteral("Auto Position (Top Left)"), QStringLiteral("Custom Position"),
          optReturnAddress, sngReturnTopMargin, sngReturnLeftMargin);
    layout->addStretch();
}

void frmPageSetup::buildLabelTab()
{
    QWidget *page = szrBackground[LabelTab];
    auto *grid = new QGridLayout(page);
    cboManufacturer = new QComboBox(page);
    cboManufacturer->setEditable(true);
    // Enter does not put typed text into the list; cboManufacturer_Validate adds it together with
    // the maker's key.
    cboManufacturer->setInsertPolicy(QComboBox::NoInsert);
    txtManufacturer = new QLineEdit(page);
    txtManufacturer->setEnabled(false);
    cboPartNumbers = new QComboBox(page);
    cboPartNumbers->setEditable(true);
    cboPartNumbers->setInsertPolicy(QComboBox::NoInsert);
    txtPartNumber = new QLineEdit(page);
    txtDescription = new QLineEdit(page);

    // The text boxes take the places of the lists when they stand in for them.
    auto *maker = new QHBoxLayout;
    maker->addWidget(cboManufacturer);
    maker->addWidget(txtManufacturer);
    auto *part = new QHBoxLayout;
    part->addWidget(cboPartNumbers);
    part->addWidget(txtPartNumber);
    // A label names both the list and the text box that stands in for it.
    const auto label = [page](const char *caption, QWidget *list, QWidget *box) {
        auto *label = new QLabel(QString::fromLatin1(caption), page);
        controls::nameBy(label, list ? list : box);
        if (list)
            box->setAccessibleName(controls::withoutShortcutMarks(label->text()));
        return label;
    };
    grid->addWidget(label("Manufacturer:", cboManufacturer, txtManufacturer), 0, 0);
    grid->addLayout(maker, 0, 1);
    grid->addWidget(label("Part Number:", cboPartNumbers, txtPartNumber), 0, 2);
    grid->addLayout(part, 0, 3);
    grid->addWidget(label("Description:", nullptr, txtDescription), 1, 0);
    grid->addWidget(txtDescription, 1, 1, 1, 3);

    const char *dimCaptions[] = {"Label Height:", "Label Width:", "Top Margin:", "Left Margin:", "Horizontal Pitch:",
                                 "Vertical Pitch:"};
    // Height, width and the margins on the left; the counts and pitches on the right.
    const int rows[] = {2, 3, 4, 5, 4, 5};
    // Together with rows this places caption i, with its field one column to the right: the
    // horizontal pitch, i = 4, has its caption in row 4, column 2 and its field in column 3.
    // wireHandlers and showStockFields use the same six positions, so the orders must agree.
    const int columns[] = {0, 0, 0, 0, 2, 2};
    for (int i = 0; i < 6; ++i) {
        sngLabelDim[i] = newMeasure(page);
        QWidget *measure = withUnit(sngLabelDim[i]);
        grid->addWidget(label(dimCaptions[i], nullptr, sngLabelDim[i]), rows[i], columns[i]);
        grid->addWidget(measure, rows[i], columns[i] + 1);
    }
    const char *countCaptions[] = {"Number Across:", "Number Down:"};
    for (int i = 0; i < 2; ++i) {
        lngLabelDim[i] = new controls::NumberField(page);
        lngLabelDim[i]->setRange(0, 999);
        lngLabelDim[i]->setMaximumWidth(90);
        connect(lngLabelDim[i], &QLineEdit::textEdited, this, [this, i] { m_unsaved.insert(lngLabelDim[i]); });
        grid->addWidget(label(countCaptions[i], nullptr, lngLabelDim[i]), 2 + i, 2);
        grid->addWidget(lngLabelDim[i], 2 + i, 3);
    }
    cmdLabelDimensions = new QPushButton(QStringLiteral("Show me what these dimensions mean"), page);
    grid->addWidget(cmdLabelDimensions, 6, 0, 1, 4, Qt::AlignHCenter);
    grid->setRowStretch(7, 1);
}

void frmPageSetup::buildMarginsTab()
{
    QWidget *page = szrBackground[MarginsTab];
    auto *form = new QFormLayout(page);
    // wireHandlers and showMargins pair their document members with these fields by position, so
    // the order is shared.
    const char *captions[] = {"Top Margin:", "Bottom Margin:", "Left Margin:", "Right Margin:"};
    for (int i = 0; i < 4; ++i) {
        sngMargin[i] = newMeasure(page);
        form->addRow(QString::fromLatin1(captions[i]), withUnit(sngMargin[i]));
    }
}

// Connects the widgets to the document. Handlers given to attach store a field when it is left;
// those attached here return true, so none of them stops OK in cmdButton_Click, and an entry that
// is not a valid number leaves the document as it was.
void frmPageSetup::wireHandlers()
{
    using controls::Validation::attach;
    for (int i = 0; i < 2; ++i) {
        connect(cmdButton[i], &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
        connect(optUnitsOfMeasure[i], &QRadioButton::clicked, this, [this, i] { optUnitsOfMeasure_Click(i); });
    }

    connect(cboPrinters, &QComboBox::activated, this, [this] { cboPrinters_Click(); });
    connect(cboEnvelopeSizes, &QComboBox::activated, this,
            [this] { trapPrinterErrors([this] { cboEnvelopeSizes_Click(); }); });
    attach(cboPrinters, [this] {
        m_doc.PrinterName = cboPrinters->currentText();
        return true;
    });
    attach(cboEnvelopeSizes, [this] {
        // With no entry chosen the document keeps its code, so an empty list does not overwrite it
        // with 0.
        if (cboEnvelopeSizes->currentIndex() >= 0)
            m_doc.PaperSize = cboEnvelopeSizes->currentData().toInt();
        return true;
    });
    attach(cboPaperBins, [this] {
        if (cboPaperBins->currentIndex() >= 0)
            m_doc.PaperBin = cboPaperBins->currentData().toInt();
        return true;
    });
    attach(cboTextAngle, [this] {
        m_doc.TextAngle = cboTextAngle->currentText().toInt();
        return true;
    });
    attach(sngHeight, [this] {
        storeLength(sngHeight, m_doc.Height, true);
        return true;
    });
    attach(sngWidth, [this] {
        storeLength(sngWidth, m_doc.Width, true);
        return true;
    });

    // Envelope placements are saved into the setup row when they are left
    // and when the planner changes them, so the row always holds the
    // placement shown.
    const auto savePlacements = [this] {
        if (!m_envelope)
            return;
        m_envelope->ContentPosition = optContentPosition[0]->isChecked() ? 0 : 1;
        m_envelope->ReturnAddressPosition = optReturnAddress[0]->isChecked() ? 0 : 1;
        savePositions();
    };
    for (QRadioButton *option : {optContentPosition[0], optContentPosition[1], optReturnAddress[0], optReturnAddress[1]}) {
        connect(option, &QRadioButton::clicked, this, [this, savePlacements] {
            enablePositionFields();
            reported(savePlacements);
        });
        attach(option, [savePlacements] {
            savePlacements();
            return true;
        });
    }
    const auto position = [this](controls::DecimalField *field, qint32 EnvelopePaper::*column) {
        // The column comes as a member pointer, so four fields share one handler. Nothing is
        // written to the database unless the field was typed in and holds a valid number.
        attach(field, [this, field, column] {
            if (m_envelope) {
                if (const std::optional<double> twips = typedTwips(field, true)) {
                    (*m_envelope).*column = qint32(*twips);
                    savePositions();
                }
            }
            return true;
        });
    };
    position(sngContentTopMargin, &EnvelopePaper::ContentTopMargin);
    position(sngContentLeftMargin, &EnvelopePaper::ContentLeftMargin);
    position(sngReturnTopMargin, &EnvelopePaper::ReturnTopMargin);
    position(sngReturnLeftMargin, &EnvelopePaper::ReturnLeftMargin);

    // Same order as sngLabelDim. TopMargin and LeftMargin are also the members the Margins tab
    // edits; what they mean depends on the paper type and MultiplePerPage.
    float CDocument::*dims[] = {&CDocument::LabelHeight, &CDocument::LabelWidth, &CDocument::TopMargin,
                                &CDocument::LeftMargin, &CDocument::HPitch, &CDocument::VPitch};
    for (int i = 0; i < 6; ++i) {
        attach(sngLabelDim[i], [this, i, dim = dims[i]] {
            storeLength(sngLabelDim[i], m_doc.*dim, false);
            return true;
        });
    }
    attach(lngLabelDim[0], [this] {
        storeCount(lngLabelDim[0], m_doc.NumberAcross);
        return true;
    });
    attach(lngLabelDim[1], [this] {
        storeCount(lngLabelDim[1], m_doc.NumberDown);
        return true;
    });
    // The page margins are taken as they are typed.
    float CDocument::*margins[] = {&CDocument::TopMargin, &CDocument::BottomMargin, &CDocument::LeftMargin,
                                   &CDocument::RightMargin};
    // newMeasure connected its own textEdited slot earlier, and slots run in the order of
    // connection, so the field is already in m_unsaved when storeLength looks for it.
    for (int i = 0; i < 4; ++i)
        connect(sngMargin[i], &QLineEdit::textEdited, this,
                [this, i, margin = margins[i]] { storeLength(sngMargin[i], m_doc.*margin, true); });

    connect(chkMultiple, &QCheckBox::clicked, this, [this] { reported([this] { chkMultiple_Click(); }); });
    connect(cboManufacturer, &QComboBox::activated, this, [this] { reported([this] { cboManufacturer_Click(); }); });
    attach(cboManufacturer, [this] {
        cboManufacturer_Validate();
        return true;
    });
    connect(cboPartNumbers, &QComboBox::activated, this, [this] { cboPartNumbers_Click(); });
    // Refilling changes the text as typing does: when fillPartNumbers clears the list, OK goes off
    // until a part number is there again. Labels use txtPartNumber, which has a handler of its
    // own.
    connect(cboPartNumbers, &QComboBox::editTextChanged, this, [this](const QString &text) {
        if (m_paperType == PaperStationery)
            partNumber_Change(text);
    });
    attach(cboPartNumbers, [this] {
        cboPartNumbers_Validate();
        return true;
    });
    connect(txtPartNumber, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_doc.PartNumber = text;
        partNumber_Change(text);
    });
    connect(txtDescription, &QLineEdit::textChanged, this, [this](const QString &text) { m_doc.Description = text; });
    connect(cmdLabelDimensions, &QPushButton::clicked, this, [this] {
        frmLabelDimensions help(this);
        help.exec();
    });
    cboManufacturer->installEventFilter(this);
    cboPartNumbers->installEventFilter(this);
}

// ----------------------------------------------------------------- loading

void frmPageSetup::failLoading(const QString &message)
{
    m_loadFailed = true;
    MsgBox(message, vbExclamation);
}

// A code is known if it is user-defined, has a standard page size, or is offered by an installed
// printer. Printers are asked when the first two tests fail, and the search stops at the first one
// that has the code.
bool frmPageSetup::paperSizeKnown(qint32 code) const
{
    if (printer::IsUserDefinedPaperSize(code) || printer::StandardPageSize(code).isValid())
        return true;
    for (const QString &name : printer::InstalledPrinters())
        if (const std::optional<printer::PrinterDescription> p = printer::Describe(name); p && p->size(code))
            return true;
    return false;
}

void frmPageSetup::Form_Load()
{
    WaitCursor wait;
    m_db = std::make_unique<CDBConnection>();
    m_store = std::make_unique<PaperStore>(*m_db->DBConnection());

    switch (m_paperType) {
    case PaperEnvelope:
        chkMultiple->hide();
        tabSetup->setTabShown(LabelTab, false);
        tabSetup->setTabShown(MarginsTab, false);
        if (!loadEnvelope())
            return;
        break;
    case PaperLabel:
        chkMultiple->hide();
        tabSetup->setTabShown(AddressTab, false);
        tabSetup->setTabShown(MarginsTab, false);
        if (!loadLabel())
            return;
        break;
    default:
        tabSetup->setTabShown(AddressTab, false);
        tabSetup->setTabShown(LabelTab, false);
        chkMultiple->show();
        if (m_doc.MultiplePerPage) {
            chkMultiple->setChecked(true);
            // setChecked sends no clicked signal, so the handler is called here. With a card stock
            // on file it brings that stock's printer and paper size into m_doc, which loadPrinters
            // then selects by.
            chkMultiple_Click();
        }
        optOrientation[m_doc.Orientation == 2 ? 2 : 1]->setChecked(true);
        optUnitsOfMeasure[m_doc.UnitsOfMeasure == 1 ? 1 : 0]->setChecked(true);
        optUnitsOfMeasure_Click(m_doc.UnitsOfMeasure == 1 ? 1 : 0);
        chkMultiple->setChecked(m_doc.MultiplePerPage);
        break;
    }
    // Comes last because it selects by m_doc.PrinterName, PaperSize and PaperBin, which must be in
    // the document by now.
    loadPrinters();
}

// Reads the setup row into m_envelope and copies its paper columns into the document. Returns
// false, with the message shown, when the row is gone or its paper size is unknown. The row is
// kept because the placements live there and not in the document.
bool frmPageSetup::loadEnvelope()
{
    m_envelope = m_store->envelope(m_paperID);
    if (!m_envelope) {
        failLoading(QStringLiteral("This envelope setup no longer exists."));
        return false;
    }
    if (!paperSizeKnown(m_envelope->PaperSize)) {
        failLoading(QStringLiteral("The paper size of this envelope setup (%1) is not a size this program or your "
                                   "printers know.")
                        .arg(m_envelope->PaperSize));
        return false;
    }
    const EnvelopePaper &row = *m_envelope;
    m_doc.PrinterName = row.PrinterName;
    m_doc.PaperSize = row.PaperSize;
    m_doc.PaperBin = row.PaperBin;
    // Other codes are brought back to known ones because unit and orientation index the option
    // arrays below; a stored orientation of 0 becomes 1, portrait.
    m_doc.UnitsOfMeasure = row.UnitsOfMeasure == 1 ? 1 : 0;
    m_doc.Orientation = row.Orientation == 2 ? 2 : 1;
    m_doc.Height = row.Height;
    m_doc.Width = row.Width;
    m_doc.TextAngle = row.TextAngle == 90 ? 90 : 0;
    optOrientation[m_doc.Orientation]->setChecked(true);
    optUnitsOfMeasure[m_doc.UnitsOfMeasure]->setChecked(true);
    optUnitsOfMeasure_Click(m_doc.UnitsOfMeasure);
    cboTextAngle->setCurrentIndex(cboTextAngle->findText(QString::number(m_doc.TextAngle)));
    optContentPosition[row.ContentPosition == 1 ? 1 : 0]->setChecked(true);
    optReturnAddress[row.ReturnAddressPosition == 1 ? 1 : 0]->setChecked(true);
    enablePositionFields();
    return true;
}

// Sets up the Label tab for an existing stock or a new one. A paper number of 0, or one with no
// stored row, starts from newStock and is saved as a new row on OK. A stock without a maker starts
// on the first maker in the list.
bool frmPageSetup::loadLabel()
{
    m_labelManufacturer = m_store->manufacturerOfStock(m_paperID);
    int noted = -1;
    for (const LabelManufacturer &maker : m_store->manufacturers()) {
        cboManufacturer->addItem(maker.Manufacturer, maker.ManufacturerID);
        if (maker.ManufacturerID == m_labelManufacturer && noted < 0)
            noted = cboManufacturer->count() - 1;
    }
    if (m_labelManufacturer != 0 && noted >= 0) {
        // The maker of a stock that has one cannot change.
        cboManufacturer->setCurrentIndex(noted);
        txtManufacturer->setText(cboManufacturer->currentText());
        txtManufacturer->show();
        cboManufacturer->hide();
    } else {
        cboManufacturer->setCurrentIndex(cboManufacturer->count() > 0 ? 0 : -1);
        m_labelManufacturer = cboManufacturer->currentIndex() >= 0 ? cboManufacturer->currentData().toInt() : 0;
        txtManufacturer->hide();
    }
    txtPartNumber->show();
    cboPartNumbers->hide();

    const std::optional<LabelStock> stored = m_paperID != 0 ? m_store->stock(m_paperID) : std::nullopt;
    m_newRow = !stored;
    m_stockRow = stored ? *stored : m_store->newStock();
    if (m_newRow)
        m_stockRow.ManufacturerID = m_labelManufacturer;
    if (stored && !paperSizeKnown(stored->PaperSize)) {
        failLoading(QStringLiteral("The paper size of this label stock (%1) is not a size this program or your "
                                   "printers know.")
                        .arg(stored->PaperSize));
        return false;
    }
    // takeStock leaves out the maker and the paper bin, so both are set here.
    m_doc.ManufacturerID = m_labelManufacturer;
    takeStock(m_stockRow);
    m_doc.PaperBin = m_stockRow.PaperBin;
    optUnitsOfMeasure[m_doc.UnitsOfMeasure]->setChecked(true);
    optUnitsOfMeasure_Click(m_doc.UnitsOfMeasure);
    optOrientation[m_doc.Orientation]->setChecked(true);
    txtPartNumber->setText(m_doc.PartNumber);
    // Setting an empty box to empty text fires no textChanged, so for a new stock without a part
    // number OK would stay enabled but for this call.
    partNumber_Change(m_doc.PartNumber);
    txtDescription->setText(m_doc.Description);
    return true;
}

// Fills the printer list and selects the document's printer. If that is not installed, indexOf
// gives -1 and entry 0 is taken, and cboPrinters_Click writes its name into the document. Without
// a printer the size list is disabled and the document keeps its stored paper.
void frmPageSetup::loadPrinters()
{
    const QStringList printers = printer::InstalledPrinters();
    cboPrinters->addItems(printers);
    if (!printdialog::PrinterInstalled()) {
        cboEnvelopeSizes->setEnabled(false);
        enablePaperBins();
        return;
    }
    const qsizetype noted = printers.indexOf(m_doc.PrinterName);
    cboPrinters->setCurrentIndex(noted >= 0 ? int(noted) : 0);
    cboPrinters_Click();
}

// -------------------------------------------------------------- OK, Cancel

void frmPageSetup::cmdButton_Click(int index)
{
    if (index != 0) {
        reject();
        return;
    }
    // What the planner typed into the field that has the focus counts.
    if (!controls::Validation::validateFocused(this))
        return;
    // Set before the save; if that throws, the dialog stays open, and leaving it by Cancel, Esc or
    // the close box clears the flag again.
    m_accepted = true;
    try {
        saveOk();
        accept();
    } catch (const ado::Error &e) {
        MsgBox(e.description(), vbOKOnly);
    } catch (const std::exception &e) {
        MsgBox(QString::fromLocal8Bit(e.what()), vbOKOnly);
    }
}

void frmPageSetup::saveOk()
{
    switch (m_paperType) {
    case PaperEnvelope: {
        // Works on a copy so that m_envelope stays unchanged if saving throws. A row is there
        // because the dialog does not open without one, and its placements are carried along.
        EnvelopePaper row = *m_envelope;
        row.PrinterName = m_doc.PrinterName;
        row.TextAngle = m_doc.TextAngle;
        row.PaperSize = m_doc.PaperSize;
        row.Height = m_doc.Height;
        row.Width = m_doc.Width;
        row.Orientation = m_doc.Orientation;
        row.PaperBin = m_doc.PaperBin;
        row.UnitsOfMeasure = m_doc.UnitsOfMeasure;
        m_store->saveEnvelopePaper(row);
        m_envelope = row;
        m_summary = envelopeSummary();
        break;
    }
    case PaperLabel: {
        m_summary = m_doc.PartNumber;
        LabelStock row = m_stockRow;
        stockFromDocument(m_doc, row);
        // A new stock is passed with key 0. m_newRow stays true until the save has succeeded, so
        // pressing OK again after an error still asks for a new row.
        row.LabelID = m_newRow ? 0 : m_stockRow.LabelID;
        m_stockRow = row;
        m_stockRow.LabelID = m_store->saveLabelStock(row);
        m_newRow = false;
        m_doc.DocID = m_stockRow.LabelID;
        break;
    }
    default: {
        if (!m_doc.MultiplePerPage)
            break;
        // The chosen card stock is changed in place; a part number typed
        // that is in no entry makes a new one.
        LabelStock row;
        // -1 stands for no chosen card. emptyStock leaves m_doc.LabelID at 0 and a typed part
        // number makes it -1; both fail the loop's test for a positive key and go in as new. A key
        // of 7 finds its card, whose columns not set by stockFromDocument are kept.
        row.LabelID = -1;
        for (const LabelStock &card : m_cardStocks)
            if (m_doc.LabelID > 0 && card.LabelID == m_doc.LabelID)
                row = card;
        // OK is switched by changes of the text, so a part number that was empty from the start
        // can get this far and is stopped here.
        if (row.LabelID == -1 && m_doc.PartNumber.trimmed().isEmpty())
            throw std::runtime_error("Choose a card stock or type the part number of a new one.");
        stockFromDocument(m_doc, row);
        m_doc.LabelID = m_store->saveCardStock(row);
        break;
    }
    }
}

// Builds the envelope's description from the fields rather than from the twips, so it carries the
// rounding and unit on screen. Placement code 0 is named in words; otherwise the two margins are
// listed.
QString frmPageSetup::envelopeSummary() const
{
    const QString unit = QString::fromLatin1(paper::units::Label(shownUnit()));
    const auto position = [&](int code, const QString &automatic, controls::DecimalField *top,
                              controls::DecimalField *left) {
        if (code == 0)
            return automatic;
        return QStringLiteral("   Top Margin: ") + top->text() + unit + Crlf + QStringLiteral("   Left Margin: ") +
               left->text() + unit;
    };
    return QStringLiteral("Envelope Dimensions:") + Crlf + QStringLiteral("   ") + sngHeight->text() +
           QStringLiteral(" ") + unit + QStringLiteral("  x ") + sngWidth->text() + QStringLiteral(" ") + unit + Crlf +
           QStringLiteral("Label Postion:") + Crlf +
           position(m_envelope->ContentPosition, QStringLiteral("   Auto Position (Centered)"), sngContentTopMargin,
                    sngContentLeftMargin) +
           Crlf + QStringLiteral("Return Address Position:") + Crlf +
           position(m_envelope->ReturnAddressPosition, QStringLiteral("   Auto Position (Top Left)"),
                    sngReturnTopMargin, sngReturnLeftMargin) +
           Crlf + (m_doc.Orientation == 1 ? QStringLiteral("Orientation: Portrait") : QStringLiteral("Orientation: Landscape"));
}

// Cancel, Esc and the close box lead here; clearing the flag makes Setup_Paper put the document
// back.
void frmPageSetup::reject()
{
    m_accepted = false;
    QDialog::reject();
}

void frmPageSetup::closeEvent(QCloseEvent *event)
{
    // The close box is Cancel.
    m_accepted = false;
    QDialog::closeEvent(event);
}

// ------------------------------------------------- printers and paper sizes

void frmPageSetup::reported(const std::function<void()> &step)
{
    // A database failure in a list or box handler must not escape into
    // the event loop: it is shown, and the dialog stays as it is.
    try {
        // Exceptions other than ado::Error pass through to the caller.
        step();
    } catch (const ado::Error &e) {
        msgbox::ShowUnexpectedError(e, vbExclamation);
    }
}

// Runs a step that talks to a printer and turns PrinterError into a message. When the printer is
// gone its entry is dropped; other printer errors, such as a printer that reports no paper sizes,
// leave the list as it is.
void frmPageSetup::trapPrinterErrors(const std::function<void()> &step)
{
    try {
        step();
    } catch (const printer::PrinterError &e) {
        if (e.number() == printer::ErrPrinterNotAvailable) {
            MsgBox(QStringLiteral("The printer that was previously selected is no longer available."), vbInformation);
            const int gone = cboPrinters->currentIndex();
            // Removing the current entry makes the combo move to a neighbour; blocked signals keep
            // that from passing as a choice, and -1 then leaves no printer selected.
            const QSignalBlocker quiet(cboPrinters);
            cboPrinters->removeItem(gone);
            cboPrinters->setCurrentIndex(-1);
        } else {
            MsgBox(QStringLiteral("An unexpected error occurred.") + Crlf + QString::number(e.number()) +
                       QStringLiteral(" : ") + e.description(),
                   vbExclamation);
        }
    }
}

void frmPageSetup::cboPrinters_Click()
{
    WaitCursor wait;
    trapPrinterErrors([this] { fillPrinterLists(); });
}

// Reloads sizes and bins for the chosen printer and keeps the document's choice where the printer
// offers it. It can throw PrinterError, so it runs under trapPrinterErrors.
void frmPageSetup::fillPrinterLists()
{
    printer::Printer device;
    device.setDeviceName(cboPrinters->currentText());
    // Follows setDeviceName, so that if that call throws the document keeps its former printer.
    m_doc.PrinterName = cboPrinters->currentText();

    cboEnvelopeSizes->clear();
    int remembered = -1;
    for (int i = 0; i < device.paperSizeCount(); ++i) {
        cboEnvelopeSizes->addItem(device.paperSizeName(i), device.paperSizeCode(i));
        // The list was just cleared, so i is also the list position. With codes 1, 5 and 20 and a
        // document size of 20, remembered becomes 2; a size of 9 leaves it at -1 and the first
        // entry is taken.
        if (device.paperSizeCode(i) == m_doc.PaperSize)
            remembered = i;
    }
    if (cboEnvelopeSizes->count() == 0)
        throw printer::PrinterError(printer::ErrInvalidPaperSize,
                                    QStringLiteral("The printer %1 reports no paper sizes.").arg(device.deviceName()));
    cboEnvelopeSizes->setCurrentIndex(remembered >= 0 ? remembered : 0);
    // setCurrentIndex sends no activated signal. The call stores the selected size, which may
    // differ from the document's by now, and fetches its dimensions.
    cboEnvelopeSizes_Click();
    enablePaperDimensions();

    cboPaperBins->clear();
    const QList<int> codes = device.paperBinCodes();
    const QStringList names = device.paperBinNames();
    remembered = -1;
    for (int i = 0; i < codes.size(); ++i) {
        // names.value gives an empty text when there are fewer names than codes.
        cboPaperBins->addItem(names.value(i), codes.at(i));
        if (codes.at(i) == m_doc.PaperBin)
            remembered = i;
    }
    if (cboPaperBins->count() > 0)
        cboPaperBins->setCurrentIndex(remembered >= 0 ? remembered : 0);
    enablePaperBins();
}

void frmPageSetup::enablePaperBins()
{
    // A printer without paper sources (a PDF file), or none at all, has no
    // bin to choose.
    cboPaperBins->setEnabled(cboPaperBins->count() > 0);
    lblPaperBins->setEnabled(cboPaperBins->count() > 0);
}

// Stores the chosen size. Unless the size is user-defined, height and width are read from the
// printer and replace the document's; a user-defined size keeps the document's own and opens the
// fields for typing.
void frmPageSetup::cboEnvelopeSizes_Click()
{
    if (cboEnvelopeSizes->currentIndex() < 0)
        return;
    m_doc.PaperSize = cboEnvelopeSizes->currentData().toInt();
    if (!printer::IsUserDefinedPaperSize(m_doc.PaperSize)) {
        printer::Printer device;
        device.setDeviceName(cboPrinters->currentText());
        device.setOrientation(m_doc.Orientation);
        device.setPaperSize(m_doc.PaperSize);
        m_doc.Height = float(device.paperHeight());
        m_doc.Width = float(device.paperWidth());
        showPaperDimensions(2);
    }
    enablePaperDimensions();
}

// Height and width can be typed for a user-defined size alone; for others the values come from the
// printer and would be overwritten at the next selection.
void frmPageSetup::enablePaperDimensions()
{
    const bool own = printer::IsUserDefinedPaperSize(m_doc.PaperSize);
    sngHeight->setEnabled(own);
    sngWidth->setEnabled(own);
}

void frmPageSetup::showPaperDimensions(int inchDecimals)
{
    showLength(sngHeight, m_doc.Height, inchDecimals);
    showLength(sngWidth, m_doc.Width, inchDecimals);
}

// Selects a paper size as if the planner had. While Form_Load handles a card stock the list is
// still empty, so nothing happens here and fillPrinterLists later picks up the code from the
// document. A code the list lacks leaves the selection alone.
void frmPageSetup::selectPaperSizeCode(qint32 code)
{
    const int index = cboEnvelopeSizes->findData(code);
    if (index < 0)
        return;
    cboEnvelopeSizes->setCurrentIndex(index);
    trapPrinterErrors([this] { cboEnvelopeSizes_Click(); });
}

// Automatic placement locks its margin fields; their numbers stay in the setup row for when custom
// is chosen again.
void frmPageSetup::enablePositionFields()
{
    const bool content = !optContentPosition[0]->isChecked();
    sngContentTopMargin->setEnabled(content);
    sngContentLeftMargin->setEnabled(content);
    const bool ret = !optReturnAddress[0]->isChecked();
    sngReturnTopMargin->setEnabled(ret);
    sngReturnLeftMargin->setEnabled(ret);
}

// Writes at once, not on OK. m_envelope must hold a row, which the callers check first.
void frmPageSetup::savePositions()
{
    m_store->saveEnvelopePositions(*m_envelope);
}

// ------------------------------------------------------------------- units

int frmPageSetup::shownUnit() const
{
    // The buttons decide, not m_doc.UnitsOfMeasure, so they must be checked before a length is
    // shown or read.
    return optUnitsOfMeasure[0]->isChecked() ? paper::units::Inches : paper::units::Millimetres;
}

// Shows a length in the present unit, millimetres without decimals. Because of the rounding, a
// field merely shown must not be stored again: 570 twips are 10.05 mm and show as 10, and 10 mm
// taken back would be 567 twips. That is why the field leaves m_unsaved here.
void frmPageSetup::showLength(controls::DecimalField *field, double twips, int inchDecimals)
{
    const int unit = shownUnit();
    field->setDecimals(unit == paper::units::Inches ? inchDecimals : 0);
    field->setValue(inchDecimals == 2 ? paper::units::ShownPaperDimension(twips, unit) : paper::units::Shown(twips, unit));
    // The field shows what the document holds, rounded: nothing to store.
    m_unsaved.remove(field);
}

// Changes the unit shown. The fields are filled again from the twips held, not converted from
// their text, so switching to millimetres and back loses nothing; text typed but not stored yet is
// replaced. The paper type decides which fields are filled.
void frmPageSetup::optUnitsOfMeasure_Click(int index)
{
    for (QLabel *label : lblUnits)
        label->setText(QString::fromLatin1(paper::units::Label(index)));
    m_doc.UnitsOfMeasure = shownUnit();
    showLength(sngWidth, m_doc.Width);
    showLength(sngHeight, m_doc.Height);
    if (m_paperType == PaperEnvelope && m_envelope) {
        showLength(sngContentLeftMargin, m_envelope->ContentLeftMargin);
        showLength(sngContentTopMargin, m_envelope->ContentTopMargin);
        showLength(sngReturnLeftMargin, m_envelope->ReturnLeftMargin);
        showLength(sngReturnTopMargin, m_envelope->ReturnTopMargin);
    } else if (m_paperType == PaperLabel || m_doc.MultiplePerPage) {
        showStockFields();
    } else {
        showMargins();
    }
}

void frmPageSetup::showStockFields()
{
    const float dims[] = {m_doc.LabelHeight, m_doc.LabelWidth, m_doc.TopMargin,
                          m_doc.LeftMargin,  m_doc.HPitch,     m_doc.VPitch};
    for (int i = 0; i < 6; ++i)
        showLength(sngLabelDim[i], dims[i]);
    lngLabelDim[0]->setValue(m_doc.NumberAcross);
    lngLabelDim[1]->setValue(m_doc.NumberDown);
    m_unsaved.remove(lngLabelDim[0]);
    m_unsaved.remove(lngLabelDim[1]);
}

void frmPageSetup::showMargins()
{
    const float margins[] = {m_doc.TopMargin, m_doc.BottomMargin, m_doc.LeftMargin, m_doc.RightMargin};
    for (int i = 0; i < 4; ++i)
        showLength(sngMargin[i], margins[i]);
}

// Returns the twips of a field the planner has changed, or nothing when it is unchanged or not a
// valid number. The field leaves m_unsaved either way, so one edit is stored once, and after an
// invalid entry the document keeps its value. An entry of 0.5 in. comes to 720 twips.
std::optional<double> frmPageSetup::typedTwips(controls::DecimalField *field, bool whole)
{
    if (!m_unsaved.remove(field) || !field->isValidValue())
        return std::nullopt;
    return whole ? paper::units::ToWholeTwips(field->value(), shownUnit())
                 : paper::units::ToTwips(field->value(), shownUnit());
}

void frmPageSetup::storeLength(controls::DecimalField *field, float &target, bool whole)
{
    if (const std::optional<double> twips = typedTwips(field, whole))
        target = float(*twips);
}

void frmPageSetup::storeCount(controls::NumberField *field, qint32 &target)
{
    if (m_unsaved.remove(field) && field->isValidValue())
        target = qint32(field->value());
}

bool frmPageSetup::leavingForCancel() const
{
    // Relies on the Cancel button having the focus by the time the field just left is validated.
    return QApplication::focusWidget() == cmdButton[1];
}

// ------------------------------------------------------ label and card stock

int frmPageSetup::selectedIndex(QComboBox *combo) const
{
    // In an editable list the typed text can differ from the current entry. The current entry is
    // preferred when its text matches, which settles duplicates; otherwise an exact match is
    // sought. With A1 and A2 listed and A1 current, typing A2 gives 1 and typing A gives -1.
    const int current = combo->currentIndex();
    if (current >= 0 && combo->itemText(current) == combo->currentText())
        return current;
    return combo->findText(combo->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

// Switches stationery between a card stock and plain page margins. Form_Load calls it too, so it
// works from the state of the box and not from a click.
void frmPageSetup::chkMultiple_Click()
{
    if (chkMultiple->isChecked()) {
        tabSetup->setTabShown(LabelTab, true);
        tabSetup->setTabShown(MarginsTab, false);
        if (tabSetup->currentIndex() == MarginsTab)
            tabSetup->setCurrentIndex(LabelTab);
        txtPartNumber->hide();
        cboPartNumbers->show();
        cboManufacturer->clear();
        for (const LabelManufacturer &maker : m_store->manufacturers())
            cboManufacturer->addItem(maker.Manufacturer, maker.ManufacturerID);
        const int noted = cboManufacturer->findData(m_doc.ManufacturerID);
        // Forgets which maker the part numbers belong to, so that leaving the maker list fills
        // them even when there was no maker to select here.
        m_partNumbersMaker.reset();
        if (cboManufacturer->count() > 0) {
            cboManufacturer->setCurrentIndex(noted >= 0 ? noted : 0);
            cboManufacturer_Click();
        } else {
            cboManufacturer->setCurrentIndex(-1);
        }
        m_doc.ManufacturerID = cboManufacturer->currentIndex() >= 0 ? cboManufacturer->currentData().toInt() : 0;
        txtManufacturer->hide();
        cboManufacturer->show();
    } else {
        tabSetup->setTabShown(MarginsTab, true);
        tabSetup->setTabShown(LabelTab, false);
        if (tabSetup->currentIndex() == LabelTab)
            tabSetup->setCurrentIndex(MarginsTab);
        m_doc.ManufacturerID = 0;
        m_doc.LabelID = 0;
        showMargins();
        // The page needs no part number without a card stock.
        cmdButton[0]->setEnabled(true);
    }
    // Set last: while a stock is being selected above, MultiplePerPage still has its old value,
    // which cboPartNumbers_Click allows for by calling showStockFields itself.
    m_doc.MultiplePerPage = chkMultiple->isChecked();
}

// Loads a maker's cards. List positions and m_cardStocks run in step, and cboPartNumbers_Click
// relies on that to find the stock. m_notedCard ends as the document's card, else 0, or -1 when
// the maker has none.
void frmPageSetup::fillPartNumbers(qint32 manufacturerID)
{
    m_cardStocks = m_store->cardStocks(manufacturerID);
    m_partNumbersMaker = manufacturerID;
    cboPartNumbers->clear();
    m_notedCard = -1;
    for (const LabelStock &card : m_cardStocks) {
        cboPartNumbers->addItem(card.PartNumber, card.LabelID);
        if (card.LabelID == m_doc.LabelID && m_notedCard < 0)
            m_notedCard = cboPartNumbers->count() - 1;
    }
    if (m_notedCard < 0 && !m_cardStocks.isEmpty())
        m_notedCard = 0;
}

void frmPageSetup::selectNotedCard()
{
    if (m_cardStocks.isEmpty()) {
        emptyStock();
        return;
    }
    cboPartNumbers->setCurrentIndex(m_notedCard);
    cboPartNumbers_Click();
    m_doc.LabelID = cboPartNumbers->currentData().toInt();
}

void frmPageSetup::cboManufacturer_Click()
{
    if (m_paperType != PaperStationery || cboManufacturer->currentIndex() < 0)
        return;
    m_doc.ManufacturerID = cboManufacturer->currentData().toInt();
    fillPartNumbers(m_doc.ManufacturerID);
    selectNotedCard();
}

// Turns the text in the maker list into a key: the entry's own, that of a maker of the same name
// in the table, or a new one. If alpha is typed and the table has Alpha, the compare ignores case
// and takes Alpha's key, so no second maker is added.
void frmPageSetup::cboManufacturer_Validate()
{
    // Leaving the list for Cancel adds no maker.
    if (leavingForCancel())
        return;
    const QString text = cboManufacturer->currentText();
    const QString name = text.trimmed();
    const int index = selectedIndex(cboManufacturer);
    qint32 key = index >= 0 ? cboManufacturer->itemData(index).toInt() : 0;
    if (key == 0 && !name.isEmpty()) {
        // A name typed that the table already holds is that maker; only a
        // new name is added.
        for (const LabelManufacturer &maker : m_store->manufacturers())
            if (key == 0 && maker.Manufacturer.compare(name, Qt::CaseInsensitive) == 0)
                key = maker.ManufacturerID;
        if (key == 0)
            key = m_store->addManufacturer(name);
    }
    m_doc.ManufacturerID = key;
    m_doc.Manufacturer = key != 0 ? name : QString();
    if (!name.isEmpty()) {
        Module1::AddComboItemIfNew(cboManufacturer, text);
        const int entry = cboManufacturer->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // An entry still without a key gets it now, so the next visit finds the maker through
        // selectedIndex.
        if (entry >= 0 && cboManufacturer->itemData(entry).toInt() == 0)
            cboManufacturer->setItemData(entry, key);
    }
    // Card stocks follow a change of maker; leaving the list on the same
    // maker keeps the stock as the planner has it.
    if (m_paperType == PaperStationery && m_partNumbersMaker != m_doc.ManufacturerID) {
        fillPartNumbers(m_doc.ManufacturerID);
        selectNotedCard();
    }
}

// Copies a stock into the document. Unit is limited to 0 or 1 and orientation to 1 or 2, because
// callers use them as indexes of the option buttons. Maker and paper bin are not taken.
void frmPageSetup::takeStock(const LabelStock &stock)
{
    m_doc.PartNumber = stock.PartNumber;
    m_doc.Description = stock.Description;
    m_doc.PrinterName = stock.PrinterName;
    m_doc.PaperSize = stock.PaperSize;
    m_doc.UnitsOfMeasure = stock.UnitsOfMeasure == 1 ? 1 : 0;
    m_doc.Orientation = stock.Orientation == 2 ? 2 : 1;
    m_doc.Height = stock.Height;
    m_doc.Width = stock.Width;
    m_doc.LabelID = stock.LabelID;
    m_doc.LabelHeight = stock.LabelHeight;
    m_doc.LabelWidth = stock.LabelWidth;
    m_doc.TopMargin = stock.TopMargin;
    m_doc.LeftMargin = stock.LeftMargin;
    m_doc.NumberAcross = stock.NumberAcross;
    m_doc.NumberDown = stock.NumberDown;
    m_doc.HPitch = stock.HPitch;
    m_doc.VPitch = stock.VPitch;
}

// Shows the chosen card. The stock goes into the document first and the unit button is set next,
// because lengths are shown in the unit that button gives.
void frmPageSetup::cboPartNumbers_Click()
{
    const int index = cboPartNumbers->currentIndex();
    if (index < 0 || index >= m_cardStocks.size())
        return;
    takeStock(m_cardStocks.at(index));
    optUnitsOfMeasure[m_doc.UnitsOfMeasure]->setChecked(true);
    optUnitsOfMeasure_Click(m_doc.UnitsOfMeasure);
    optOrientation[m_doc.Orientation]->setChecked(true);
    txtDescription->setText(m_doc.Description);
    // Needed although the unit handler may have shown the stock: while the box is being ticked,
    // MultiplePerPage can still be false, and that handler then fills the margins instead.
    showStockFields();
    selectPaperSizeCode(m_doc.PaperSize);
    showLength(sngHeight, m_doc.Height);
    showLength(sngWidth, m_doc.Width);
}

// Starts a new card with one label on the sheet and zero measures. LabelID 0 makes saveOk treat it
// as new; printer and paper size stay as chosen.
void frmPageSetup::emptyStock()
{
    m_doc.LabelID = 0;
    m_doc.PartNumber.clear();
    m_doc.Description.clear();
    m_doc.NumberAcross = 1;
    m_doc.NumberDown = 1;
    m_doc.UnitsOfMeasure = 0;
    m_doc.LabelHeight = m_doc.LabelWidth = m_doc.VPitch = m_doc.HPitch = m_doc.TopMargin = m_doc.LeftMargin = 0;
    txtDescription->clear();
    m_doc.Description.clear();
    showStockFields();
}

void frmPageSetup::showNoStock()
{
    // The fields show no stock; the document takes them when the list is
    // left (or a field is).
    txtDescription->clear();
    for (controls::DecimalField *field : sngLabelDim) {
        field->setValue(0);
        // Setting a value by code does not mark the field as edited, so it is added by hand;
        // otherwise storeLength would pass over the zero and the former stock's measure would
        // remain.
        m_unsaved.insert(field);
    }
    for (controls::NumberField *field : lngLabelDim) {
        field->setValue(0);
        m_unsaved.insert(field);
    }
}

// Follows typing in the part number list after the type-ahead has run. Text in no entry blanks the
// stock fields; text that reached another entry loads that card; text that names the current entry
// shows its stock again, undoing an earlier blanking.
void frmPageSetup::cboPartNumbers_KeyUp(int key, int shift)
{
    const int before = cboPartNumbers->currentIndex();
    Module1::ComboTypeAhead(cboPartNumbers, key, shift);
    const int index = selectedIndex(cboPartNumbers);
    if (index < 0) {
        showNoStock();
        return;
    }
    if (index != before) {
        cboPartNumbers_Click();
        return;
    }
    // The list's text names the entry already chosen: show it again.
    takeStock(m_cardStocks.at(index));
    txtDescription->setText(m_doc.Description);
    showStockFields();
}

// Gathers the card stock from the controls when the list is left. Fields stored already are no
// longer in m_unsaved and are passed over, while the zeros from showNoStock are taken. Text in no
// entry gives LabelID -1, which saveOk treats as a new card.
void frmPageSetup::cboPartNumbers_Validate()
{
    if (m_paperType != PaperStationery || !m_doc.MultiplePerPage)
        return;
    m_doc.PartNumber = cboPartNumbers->currentText();
    m_doc.Description = txtDescription->text();
    m_doc.PrinterName = cboPrinters->currentText();
    if (cboEnvelopeSizes->currentIndex() >= 0)
        m_doc.PaperSize = cboEnvelopeSizes->currentData().toInt();
    m_doc.UnitsOfMeasure = shownUnit();
    m_doc.Orientation = optOrientation[1]->isChecked() ? 1 : 2;
    storeLength(sngHeight, m_doc.Height, true);
    storeLength(sngWidth, m_doc.Width, true);
    const int index = selectedIndex(cboPartNumbers);
    m_doc.LabelID = index >= 0 ? cboPartNumbers->itemData(index).toInt() : -1;
    storeLength(sngLabelDim[0], m_doc.LabelHeight, true);
    storeLength(sngLabelDim[1], m_doc.LabelWidth, true);
    storeLength(sngLabelDim[2], m_doc.TopMargin, true);
    storeLength(sngLabelDim[3], m_doc.LeftMargin, true);
    storeCount(lngLabelDim[0], m_doc.NumberAcross);
    storeCount(lngLabelDim[1], m_doc.NumberDown);
    storeLength(sngLabelDim[4], m_doc.HPitch, true);
    storeLength(sngLabelDim[5], m_doc.VPitch, true);
}

void frmPageSetup::partNumber_Change(const QString &text)
{
    // Spaces alone do not count as a part number.
    cmdButton[0]->setEnabled(!text.trimmed().isEmpty());
}

// Runs the type-ahead when a key is released in either list, then leaves the event to the base
// class.
bool frmPageSetup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (watched == cboPartNumbers) {
            cboPartNumbers_KeyUp(key->key(), int(key->modifiers()));
        } else if (watched == cboManufacturer) {
            const int before = cboManufacturer->currentIndex();
            Module1::ComboTypeAhead(cboManufacturer, *key);
            // Acts when the type-ahead landed on another entry and the text matches an entry. A
            // new name matches none and waits for cboManufacturer_Validate when the list is left.
            if (cboManufacturer->currentIndex() != before && selectedIndex(cboManufacturer) >= 0)
                reported([this] { cboManufacturer_Click(); });
        }
    }
    return QDialog::eventFilter(watched, event);
}
