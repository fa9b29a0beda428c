/*
 * Gives the designer tests their database rows and their grip on the open window. DesignerRows
 * inserts over one connection and returns the new keys, so a test adds a type first and passes its
 * key on to templates and items. The RTF helpers turn plain text into stored documents and back.
 * The design function opens the window with EditStationery, which returns only after the window
 * has closed; a timer started beforehand therefore runs the test's steps while it is open.
 */
#include "DesignerFixture.h"

#include "controls/CommandBar.h"
#include "msgbox.h"
#include "richtext/Document.h"
#include "richtext/TextControl.h"

#include <QKeyEvent>
#include <QTest>
#include <QTextCursor>

qint32 DesignerRows::addType(const QString &description)
{
    m_db->Execute(QStringLiteral("INSERT INTO StationeryTypes (Description) VALUES (?)"), {description});
    // Read straight after the insert, since the next insert on this connection replaces the value.
    return qint32(m_db->LastInsertID());
}

namespace {

QVariantList pageValues(const TemplateSpec &s)
{
    // The order has to match the columns from Document to PaperBin in both INSERT statements
    // below. An empty document is stored as NULL, and true as -1.
    return {s.document.isEmpty() ? QVariant() : QVariant(s.document), s.width, s.height, s.left, s.top, s.right, s.bottom,
            s.multiplePerPage ? -1 : 0, s.labelID, s.units, s.paperBin};
}

} // namespace

qint32 DesignerRows::addTemplate(qint32 typeID, const TemplateSpec &spec)
{
    QVariantList values{typeID, spec.style, spec.isDefault ? -1 : 0};
    values << pageValues(spec);
    m_db->Execute(QStringLiteral("INSERT INTO StationeryTemplates (StationeryTypeID, Style, \"Default\", \"Document\", Width, Height, "
                                 "LeftMargin, TopMargin, RightMargin, BottomMargin, MultiplePerPage, LabelID, UnitsOfMeasure, "
                                 "PaperBin) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  values);
    return qint32(m_db->LastInsertID());
}

qint32 DesignerRows::addItem(qint32 typeID, qint32 templateID, const TemplateSpec &spec)
{
    // Style and isDefault of the spec have no column here and are ignored.
    QVariantList values{typeID, templateID};
    values << pageValues(spec);
    m_db->Execute(QStringLiteral("INSERT INTO StationerySetup (StationeryTypeID, TemplateID, \"Document\", Width, Height, LeftMargin, "
                                 "TopMargin, RightMargin, BottomMargin, MultiplePerPage, LabelID, UnitsOfMeasure, PaperBin) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  values);
    return qint32(m_db->LastInsertID());
}

qint32 DesignerRows::addCardStock(int labelWidth, int labelHeight, qint32 manufacturerID)
{
    m_db->Execute(QStringLiteral("INSERT INTO LabelDefinitions (ManufacturerID, TentCard, PartNumber, Description, LabelWidth, "
                                 "LabelHeight) VALUES (?, -1, 'TC-1', 'Tent card', ?, ?)"),
                  {manufacturerID, labelWidth, labelHeight});
    return qint32(m_db->LastInsertID());
}

QVariant DesignerRows::value(const QString &table, const QString &column, const QString &key, qint32 id) const
{
    // Names cannot be bound as parameters, so they are put into the text and only the id is bound.
    // The quotes let a column be named like an SQL keyword, such as Default.
    return m_db->Scalar(QStringLiteral("SELECT \"%1\" FROM %2 WHERE %3 = ?").arg(column, table, key), {id});
}

QString DesignerRows::itemDocumentText(qint32 stationeryID) const
{
    return textOfRtf(value(QStringLiteral("StationerySetup"), QStringLiteral("Document"), QStringLiteral("StationeryID"), stationeryID)
                         .toString());
}

QString DesignerRows::templateDocumentText(qint32 templateID) const
{
    return textOfRtf(value(QStringLiteral("StationeryTemplates"), QStringLiteral("Document"), QStringLiteral("TemplateID"), templateID)
                         .toString());
}

QString rtfOf(const QString &text)
{
    richtext::Document document;
    QTextCursor(document.body()).insertText(text);
    // Latin-1 maps each byte to one character, and textOfRtf reverses it with toLatin1, so no byte
    // is lost.
    return QString::fromLatin1(document.save(richtext::Format::Rtf));
}

QString textOfRtf(const QString &rtf)
{
    // Covers a NULL document, which arrives here as an empty string.
    if (rtf.isEmpty())
        return {};
    richtext::Document document;
    document.load(rtf.toLatin1(), richtext::Format::Rtf);
    return document.text();
}

bool design(qint32 stationeryID, qint32 typeID, qint32 mode, const QString &party,
            const std::function<void(frmStationeryDesign &)> &act)
{
    bool shown = false;
    // Has to start before EditStationery, which blocks. The QPointer turns null once the timer has
    // deleted itself.
    QPointer<QTimer> waiting = whenShown<frmStationeryDesign>([&shown, act](frmStationeryDesign *window) {
        shown = true;
        act(*window);
        // The act may have closed the window already. Naming QDialog bypasses any override of done
        // in the window class.
        if (window->isVisible())
            window->QDialog::done(0);
    });
    frmStationeryDesign::EditStationery(stationeryID, typeID, mode, party);
    if (!shown) {
        // A timer left running would act on the designer of a later test, through a reference to a
        // local variable that is gone by then.
        delete waiting.data();
        qWarning().noquote() << "the designer did not open:" << msgbox::script::prompts().join(QLatin1Char('\n'));
    }
    return shown;
}

controls::Tool *toolOf(frmStationeryDesign &window, const char *band, const char *tool)
{
    return window.abrStationery->band(QString::fromLatin1(band))->tool(QString::fromLatin1(tool));
}

void click(frmStationeryDesign &window, const char *band, const char *tool)
{
    // A disabled action ignores trigger, so clicking a greyed tool changes nothing.
    toolOf(window, band, tool)->action()->trigger();
}

void typeAtEnd(frmStationeryDesign &window, const QString &text)
{
    window.txcText->setSelectionStart(-1);
    // Key events that carry their text, so letters beyond ASCII type too.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        // sendEvent returns after the editor has handled the key, so the text can be checked right
        // away.
        QApplication::sendEvent(window.txcText, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(window.txcText, &release);
    }
}
