/*
 * Shows one envelope set in two boxes, its paper and address positions as read-only text and its
 * return address as an editable one, and prints the set through a label report. Edits take two
 * paths: the paper goes through the page setup dialog, the return address is written when its box
 * is validated. Printing validates the focused box first, then looks up the set, its paper and its
 * settings again, so it does not depend on what the setup box shows. The printed return address is
 * the exception: it comes straight from the box.
 */
#include "frmEnvelopes.h"

#include "PaperPrinting.h"
#include "PaperText.h"
#include "controls/FocusRing.h"
#include "controls/Validation.h"
#include "msgbox.h"
#include "paper/PaperStore.h"
#include "paper/PaperType.h"
#include "paper/frmPageSetup.h"
#include "printer/Printer.h"
#include "reportslib/Report.h"
#include "shell/ErrorTrap.h"
#include "shell/PageWidgets.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString Crlf = QStringLiteral("\r\n");

// The boxes show lines broken at LF; the texts they show end lines with CR LF.
void showLines(QPlainTextEdit *box, const QString &text)
{
    QString lines = text;
    lines.replace(Crlf, QStringLiteral("\n"));
    box->setPlainText(lines);
}

// Differs from the style of the label page in more than wording: four font dialog flags are
// combined here against one there, and the two switches at the end have the opposite values.
NameTextPanelStyle envelopeStyle()
{
    NameTextPanelStyle style;
    style.word = QStringLiteral("Envelopes");
    style.fontsCaption = QStringLiteral("Fonts");
    style.configureCaption = QStringLiteral("Configure Text");
    style.fontDialogFlags = fontdialog::ScreenFonts | fontdialog::PrinterFonts | fontdialog::Wysiwyg | fontdialog::ScalableOnly;
    style.lookAfterColour = false;
    style.sizeAfterEitherOption = true;
    return style;
}

} // namespace

frmEnvelopes::frmEnvelopes(PageHost &host, QWidget *parent)
    : PaperSetPage(QStringLiteral("frmEnvelopes"), host, PaperSetKind::Envelopes(), envelopeStyle(),
                   {QStringLiteral("Envelopes for the:"), QStringLiteral("Envelope Name:"), QStringLiteral("envelope")},
                   parent)
{
    setWindowTitle(QStringLiteral("Envelopes"));
    vseSetup = new QGroupBox(QStringLiteral("Envelope Setup"), this);
    txtEnvelopeDescription = new QPlainTextEdit(vseSetup);
    txtEnvelopeDescription->setReadOnly(true);
    controls::FocusRing::attach(txtEnvelopeDescription);
    txtEnvelopeDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The button colour as background marks the box as text to read, not a field to type in; only
    // the Base role changes, so the text keeps its own colour.
    QPalette face = txtEnvelopeDescription->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    txtEnvelopeDescription->setPalette(face);
    // Seven font heights is a minimum, not a fit: the description has six lines when both
    // positions are automatic and eight, plus an empty last one, when both have their own margins.
    // The scroll bar reaches the rest.
    txtEnvelopeDescription->setMinimumHeight(7 * txtEnvelopeDescription->fontMetrics().height());
    cmdSetup = new QPushButton(QStringLiteral("Edit"), vseSetup);
    auto *setup = new QVBoxLayout(vseSetup);
    setup->addWidget(txtEnvelopeDescription);
    setup->addWidget(cmdSetup, 0, Qt::AlignRight);

    vseReturn = new QGroupBox(QStringLiteral("Return Address"), this);
    // The column's length.
    txtReturn = PageWidgets::multiLineBox(vseReturn, 255);
    auto *back = new QVBoxLayout(vseReturn);
    back->addWidget(txtReturn);
    placeColumn(vseSetup, vseReturn);

    // Qt does not support exceptions that leave a slot, so the handler runs inside ErrorTrap::Run.
    connect(cmdSetup, &QPushButton::clicked, this, [this] { ErrorTrap::Run([this] { cmdSetup_Click(); }); });
    controls::Validation::attach(txtReturn, [this] { return txtReturn_Validate(); });
    setOperation(QStringLiteral("PrintEnvelope"), [this](const QString &) { PrintEnvelope(); });
}

// Builds the text with CR LF line ends, so it has to pass through showLines before it goes into
// the box. It is static and reads nothing but the paper it is given.
QString frmEnvelopes::EnvelopeDescription(const EnvelopePaper &paper)
{
    // Any value other than 0 counts as unit 1, so a stored 2 is written like a 1.
    const int unit = paper.UnitsOfMeasure == 0 ? 0 : 1;
    const auto length = [unit](double twips) { return PaperText::Length(twips, unit, 3) + PaperText::Unit(unit); };
    const auto margins = [&length](double top, double left) {
        return QStringLiteral("   Top Margin: ") + length(top) + Crlf + QStringLiteral("   Left Margin: ") + length(left) + Crlf;
    };
    // Height comes before width here, while the label page writes its sheet as width x height.
    QString text = QStringLiteral("Envelope Dimensions:") + Crlf + length(paper.Height) + QStringLiteral(" x ") +
                   length(paper.Width) + Crlf + QStringLiteral("Label Postion:") + Crlf;
    text += paper.ContentPosition == 0 ? QStringLiteral("   Auto Position (Centered)") + Crlf
                                       : margins(paper.ContentTopMargin, paper.ContentLeftMargin);
    text += QStringLiteral("Return Address Position:") + Crlf;
    // The automatic position ends the text without a line end; the margins end it with one,
    // because the lambda closes each of its lines.
    text += paper.ReturnAddressPosition == 0 ? QStringLiteral("   Auto Position (Top Left)")
                                             : margins(paper.ReturnTopMargin, paper.ReturnLeftMargin);
    return text;
}

// The return address comes from the settings passed in, but the paper is read from the store each
// time. A set without a paper row leaves the description blank.
void frmEnvelopes::showSet(const PanelSettings &settings)
{
    showLines(txtReturn, settings.ReturnAddress);
    const std::optional<EnvelopePaper> paper = PaperStore(connection()).envelope(SetID());
    showLines(txtEnvelopeDescription, paper ? EnvelopeDescription(*paper) : QString());
}

// Leaving the empty state only enables the boxes again; their texts come back through showSet.
void frmEnvelopes::setEmpty(bool empty)
{
    vseSetup->setEnabled(!empty);
    vseReturn->setEnabled(!empty);
    if (empty) {
        txtReturn->clear();
        txtEnvelopeDescription->setPlainText(
            QStringLiteral("No envelopes exist.  To add an envelope, select the add button on the tool bar."));
    }
}

// Passes the dialog a local copy of the set's key, and replaces the description with the dialog's
// summary only when the dialog reports success. Otherwise the box keeps its text.
void frmEnvelopes::cmdSetup_Click()
{
    if (SetID() == 0)
        return;
    qint32 envelopeID = SetID();
    QString summary;
    if (!frmPageSetup::Setup_Paper(envelopeID, PartyID(), summary, PaperEnvelope, nullptr, this))
        return;
    showLines(txtEnvelopeDescription, summary);
}

// Without a set there is nowhere to write, so the check passes. Otherwise a write that finds no
// row is turned into an error inside the trap, and the result of ErrorTrap::Run becomes the answer
// of the validation.
bool frmEnvelopes::txtReturn_Validate()
{
    if (SetID() == 0)
        return true;
    return ErrorTrap::Run([this] {
        if (!store().writeSetting(SetID(), QStringLiteral("ReturnAddress"), txtReturn->toPlainText()))
            throw ado::Error(ado::ErrorNumber::NoCurrentRecord, QStringLiteral("The envelope was deleted by another user."));
    });
}

QString frmEnvelopes::printerOf(const EnvelopePaper &paper)
{
    if (paper.PrinterName.isEmpty())
        return printer::DefaultPrinter();
    try {
        // The temporary Printer serves only to find out whether the name can be selected: what
        // counts is whether setDeviceName throws, and the name itself is returned.
        printer::Printer().setDeviceName(paper.PrinterName);
        return paper.PrinterName;
    } catch (const printer::PrinterError &error) {
        // Told once: the set prints on the default printer from now on.
        MsgBox(error.description(), vbOKOnly);
        // Clearing the stored name makes the next call take the isEmpty branch above, which is why
        // the message does not come up again.
        store().writeSetting(paper.EnvelopeID, QStringLiteral("PrinterName"), QString());
        return printer::DefaultPrinter();
    }
}

void frmEnvelopes::PrintEnvelope()
{
    // Printing can start while the return address still has the focus and its edit is unsaved, so
    // the focused box is validated before anything is read.
    controls::Validation::validateFocused(this);
    try {
        // Each lookup depends on the one before: no set means no paper and no settings. The single
        // test below therefore covers an empty page, a missing set and a missing paper, and must
        // stay ahead of the places where the optionals are dereferenced.
        const std::optional<qint32> setID = isEmptyState() ? std::nullopt : store().setOf(PartyID(), TypeID());
        const std::optional<EnvelopePaper> paper = setID ? PaperStore(connection()).envelope(*setID) : std::nullopt;
        const std::optional<PanelSettings> settings = setID ? store().settings(*setID) : std::nullopt;
        if (!paper || !settings)
            throw ado::Error(ado::ErrorNumber::NoCurrentRecord, QStringLiteral("There is no envelope to print."));
        std::unique_ptr<ReportObject> report = PaperPrinting::NewLabelReport();
        // Holds the report by reference, so it must not be called once the report has been moved
        // into RunAndShow.
        const auto set = [&report](const char *name, const QVariant &value) {
            report->SetProperty(QLatin1String(name), value);
        };
        set("Envelopes", true);
        set("TextAngle", paper->TextAngle);
        set("Orientation", paper->Orientation);
        set("PaperSetupID", *setID);
        set("ConnectionString", connection().ConnectionString());
        set("PrinterName", printerOf(*paper));
        set("PaperSize", paper->PaperSize);
        set("PaperWidth", double(paper->Width));
        set("PaperHeight", double(paper->Height));
        set("NumberAcross", 1);
        set("Width", double(paper->Width));
        set("Height", double(paper->Height));
        set("LAlignment", settings->ContentJustification == 0 ? 0 : 2);
        set("AutoPositionContent", paper->ContentPosition == 0);
        set("ContentTopPosition", paper->ContentTopMargin);
        set("ContentLeftPosition", paper->ContentLeftMargin);
        set("AutoPositionReturn", paper->ReturnAddressPosition == 0);
        set("ReturnTopPosition", paper->ReturnTopMargin);
        set("ReturnLeftPosition", paper->ReturnLeftMargin);
        set("ReturnAddress", txtReturn->toPlainText());
        PaperPrinting::SetFont(*report, *panel);
        PaperPrinting::RunAndShow(std::move(report), *setID);
    } catch (const std::exception &e) {
        // Errors from the lookups, the printer check and the report all end here, so none reaches
        // the caller that started the operation.
        PaperPrinting::ShowFailure(e, vbOKOnly);
    }
}
