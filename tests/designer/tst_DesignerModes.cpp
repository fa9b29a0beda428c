#include "DesignerFixture.h"
#include "TestRegistry.h"

#include "controls/CommandBar.h"
#include "controls/Grid.h"
#include "msgbox.h"
#include "richtext/TextControl.h"

#include <QLabel>
#include <QTest>

using richtext::PageGeometry;
using richtext::TextControl;

Q_DECLARE_METATYPE(richtext::PageGeometry)

namespace {

const QString SaveQuestion = QStringLiteral("You have made some changes to the document.  Would you like to save the changes?");
const QString DefaultQuestion =
    QStringLiteral("You have not selected a stationery template to be added as a default Do you want to select a default template?");

struct ModesFixture
{
    testsupport::TempDatabase database;
    testsupport::TempSettings settings;
    testsupport::ScriptedDialogs dialogs;
    DesignerRows rows{database.open()};
    qint32 type = rows.addType(QStringLiteral("Invitation"));

    QVariant item(const char *column, qint32 id) const
    {
        return rows.value(QStringLiteral("StationerySetup"), QString::fromLatin1(column), QStringLiteral("StationeryID"), id);
    }
    QVariant templ(const char *column, qint32 id) const
    {
        return rows.value(QStringLiteral("StationeryTemplates"), QString::fromLatin1(column), QStringLiteral("TemplateID"), id);
    }
    int defaults() const
    {
        return rows.db().Scalar(QStringLiteral("SELECT COUNT(*) FROM StationeryTemplates WHERE StationeryTypeID = ? AND \"Default\" <> 0"),
                                {type})
            .toInt();
    }
};

void selectRow(frmStationeryDesign &w, int row, int col = 1)
{
    w.vsfTemplates->setCurrentCell(row, col);
}

// A click on the tick cell of a row.
void tickRow(frmStationeryDesign &w, int row)
{
    w.vsfTemplates->setCurrentCell(row, 0);
    const QRect cell = w.vsfTemplates->visualRect(w.vsfTemplates->model()->index(row, 0));
    QTest::mouseClick(w.vsfTemplates->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace

class DesignerModesTest : public QObject
{
    Q_OBJECT
private slots:
    void itemOpensWithItsPage_data()
    {
        QTest::addColumn<bool>("card");
        QTest::addColumn<int>("units");
        QTest::addColumn<PageGeometry>("page");
        QTest::newRow("paper, inches") << false << 0 << PageGeometry{7200, 10080, 360, 540, 720, 900, 720, 720};
        QTest::newRow("paper, millimetres") << false << 1 << PageGeometry{7200, 10080, 360, 540, 720, 900, 720, 720};
        QTest::newRow("one card of a stock") << true << 0 << PageGeometry{4320, 2880, 0, 0, 0, 0, 720, 720};
    }

    // Mode 0: the item's document on its page (one card without margins
    // when printed several to a sheet), the list hidden, New and Delete
    // Template disabled, and no question when nothing changed.
    void itemOpensWithItsPage()
    {
        QFETCH(bool, card);
        QFETCH(int, units);
        QFETCH(PageGeometry, page);
        ModesFixture f;
        const qint32 stock = f.rows.addCardStock(4320, 2880, 7);
        TemplateSpec spec{QString(), rtfOf(QStringLiteral("Together with their families")), false, 7200, 10080, 360, 540, 720, 900,
                          card, card ? stock : 0, units, 4};
        const qint32 id = f.rows.addItem(f.type, 0, spec);
        QVERIFY(design(id, f.type, 0, QStringLiteral("Reception"), [&](frmStationeryDesign &w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Stationery Designer"));
            QCOMPARE(w.lblHeader->text(), QStringLiteral("Reception Invitation"));
            QVERIFY(w.vsfTemplates->isHidden());
            QVERIFY(w.txcText->isVisible());
            QCOMPARE(w.txcText->text(), QStringLiteral("Together with their families"));
            QCOMPARE(w.txcText->document().pageGeometry(), page);
            QCOMPARE(w.txcText->viewMode(), TextControl::ViewMode::CenteredPageLayout);
            QCOMPARE(w.txcText->measureUnit(), units == 1 ? TextControl::MeasureUnit::Metric : TextControl::MeasureUnit::Inches);
            // The page set-up keeps the paper, whatever the editor's page is.
            QCOMPARE(w.PageSetup().Width, 7200.f);
            QCOMPARE(w.PageSetup().TopMargin, 540.f);
            QCOMPARE(w.PageSetup().PaperBin, 4);
            QCOMPARE(w.PageSetup().LabelID, card ? stock : 0);
            QCOMPARE(w.PageSetup().ManufacturerID, card ? 7 : 0);
            QVERIFY(!toolOf(w, "mnuFile", "btnNew")->isEnabled());
            QVERIFY(!toolOf(w, "mnuFile", "btnDelete")->isEnabled());
            QVERIFY(!toolOf(w, "barStandard", "btnDelete")->isEnabled());
            QVERIFY(toolOf(w, "barStandard", "btnSave")->isEnabled());
            QVERIFY(!w.DocumentChanged());
            w.close();
            QVERIFY(!w.isVisible());
        }));
        QVERIFY(msgbox::script::prompts().isEmpty());
    }

    void itemCloseQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(vbYes);
        QTest::newRow("No") << int(vbNo);
        QTest::newRow("Cancel, then No") << int(vbCancel);
    }

    // Closing after a change asks; Yes stores the text and the page in the
    // row, No nothing, Cancel keeps the window open and asks again.
    void itemCloseQuestion()
    {
        QFETCH(int, answer);
        ModesFixture f;
        const qint32 id = f.rows.addItem(f.type, 0, {QString(), rtfOf(QStringLiteral("Dear")), false, 7200, 10080, 360, 540, 720, 900});
        QVERIFY(design(id, f.type, 0, QStringLiteral("Reception"), [&](frmStationeryDesign &w) {
            typeAtEnd(w, QStringLiteral(" guest"));
            QVERIFY(w.DocumentChanged());
            msgbox::script::answer(answer);
            w.close();
            QCOMPARE(msgbox::script::shown().value(0).prompt, SaveQuestion);
            QCOMPARE(msgbox::script::shown().value(0).buttons, int(vbQuestion | vbYesNoCancel));
            if (answer == vbCancel) {
                QVERIFY(w.isVisible());
                msgbox::script::answer(vbNo);
                w.close();
                QCOMPARE(msgbox::script::prompts(), QStringList({SaveQuestion, SaveQuestion}));
            }
            QVERIFY(!w.isVisible());
        }));
        QCOMPARE(f.rows.itemDocumentText(id), answer == vbYes ? QStringLiteral("Dear guest") : QStringLiteral("Dear"));
        QCOMPARE(f.item("TopMargin", id).toInt(), 540);
        QCOMPARE(f.item("Width", id).toInt(), 7200);
    }

    // Save writes only after a change; in card mode it keeps the paper's
    // own size and margins in the row.
    void saveWritesChangesWithThePaper()
    {
        ModesFixture f;
        const qint32 stock = f.rows.addCardStock(4320, 2880, 0);
        const qint32 id = f.rows.addItem(
            f.type, 0, {QString(), rtfOf(QStringLiteral("Menu")), false, 12240, 15840, 720, 720, 720, 720, true, stock});
        QVERIFY(design(id, f.type, 0, QStringLiteral("Dinner"), [&](frmStationeryDesign &w) {
            f.rows.db().Execute(QStringLiteral("UPDATE StationerySetup SET Document = 'untouched' WHERE StationeryID = ?"), {id});
            click(w, "barStandard", "btnSave");
            QCOMPARE(f.item("Document", id).toString(), QStringLiteral("untouched"));
            typeAtEnd(w, QStringLiteral(" card"));
            click(w, "barStandard", "btnSave");
            QVERIFY(!w.DocumentChanged());
            w.close();
        }));
        QVERIFY(msgbox::script::prompts().isEmpty());
        QCOMPARE(f.rows.itemDocumentText(id), QStringLiteral("Menu card"));
        QCOMPARE(f.item("Width", id).toInt(), 12240);
        QCOMPARE(f.item("Height", id).toInt(), 15840);
        QCOMPARE(f.item("LeftMargin", id).toInt(), 720);
    }

    // Mode 2: the type's templates under "Default", the default ticked and
    // shown; closing without a default asks (Yes keeps the window open);
    // ticking another leaves exactly one default, also where there were two.
    void templatesAndTheirDefault()
    {
        ModesFixture f;
        const qint32 a = f.rows.addTemplate(f.type, {QStringLiteral("Classic"), rtfOf(QStringLiteral("classic")), true});
        const qint32 b = f.rows.addTemplate(f.type, {QStringLiteral("Modern"), rtfOf(QStringLiteral("modern"))});
        const qint32 c = f.rows.addTemplate(f.type, {QStringLiteral("Rustic"), rtfOf(QStringLiteral("rustic")), true});
        QVERIFY(design(-1, f.type, 2, QStringLiteral("Default"), [&](frmStationeryDesign &w) {
            QCOMPARE(w.lblHeader->text(), QStringLiteral("Template Designs for Invitation"));
            QVERIFY(w.vsfTemplates->isVisible());
            QCOMPARE(w.vsfTemplates->columnCaption(0), QStringLiteral("Default"));
            QCOMPARE(w.vsfTemplates->rowCount(), 3);
            QCOMPARE(w.vsfTemplates->text(1, 1), QStringLiteral("Modern"));
            // With two defaults the last one in name order wins.
            QCOMPARE(w.InitialTemplateID(), c);
            QCOMPARE(w.ShownTemplateID(), c);
            QCOMPARE(w.txcText->text(), QStringLiteral("rustic"));
            QVERIFY(w.vsfTemplates->isChecked(0, 0) && w.vsfTemplates->isChecked(2, 0));
            // The standard bar's edit tools follow the shown template's editor.
            QVERIFY(!toolOf(w, "barStandard", "btnCut")->isEnabled());
            QVERIFY(!toolOf(w, "barStandard", "btnUndo")->isEnabled());
            QVERIFY(toolOf(w, "barStandard", "btnSave")->isEnabled());
            tickRow(w, 1);
            QCOMPARE(w.SelectedTemplateID(), b);
            QVERIFY(w.vsfTemplates->isChecked(1, 0));
            QVERIFY(!w.vsfTemplates->isChecked(2, 0));
            QCOMPARE(w.ShownTemplateID(), b); // the click moved to the row too
            w.close();
        }));
        QVERIFY(msgbox::script::prompts().isEmpty());
        QCOMPARE(f.defaults(), 1);
        QCOMPARE(f.templ("Default", b).toInt(), -1);
        QCOMPARE(f.templ("Default", a).toInt(), 0);

        // No default: the question, and Yes keeps the window open.
        f.rows.db().Execute(QStringLiteral("UPDATE StationeryTemplates SET \"Default\" = 0"));
        QVERIFY(design(-1, f.type, 2, QStringLiteral("Default"), [&](frmStationeryDesign &w) {
            QCOMPARE(w.SelectedTemplateID(), 0);
            QCOMPARE(w.ShownTemplateID(), a); // the first row
            msgbox::script::answer(vbYes);
            w.close();
            QVERIFY(w.isVisible());
            msgbox::script::answer(vbNo);
            w.close();
            QVERIFY(!w.isVisible());
        }));
        QCOMPARE(msgbox::script::prompts(), QStringList({DefaultQuestion, DefaultQuestion}));
        QCOMPARE(f.defaults(), 0);
    }

    // A switch offers to save into the template the text came from; No
    // drops the changes; a template without a document starts as a copy.
    void switchingTemplates()
    {
        ModesFixture f;
        const qint32 a = f.rows.addTemplate(f.type, {QStringLiteral("A"), rtfOf(QStringLiteral("alpha")), true});
        const qint32 b = f.rows.addTemplate(f.type, {QStringLiteral("B"), rtfOf(QStringLiteral("beta")), false, 7200, 10080, 100, 200, 300, 400});
        const qint32 c = f.rows.addTemplate(f.type, {QStringLiteral("C")});
        QVERIFY(design(-1, f.type, 2, QStringLiteral("Default"), [&](frmStationeryDesign &w) {
            QCOMPARE(w.ShownTemplateID(), a);
            typeAtEnd(w, QStringLiteral("!"));
            msgbox::script::answer(vbYes);
            selectRow(w, 1);
            QCOMPARE(msgbox::script::prompts(), QStringList({SaveQuestion}));
            QCOMPARE(f.rows.templateDocumentText(a), QStringLiteral("alpha!"));
            QCOMPARE(f.rows.templateDocumentText(b), QStringLiteral("beta"));
            QCOMPARE(w.ShownTemplateID(), b);
            QCOMPARE(w.txcText->text(), QStringLiteral("beta"));
            QCOMPARE(w.txcText->document().pageGeometry(), (PageGeometry{7200, 10080, 100, 200, 300, 400, 720, 720}));
            QVERIFY(!w.DocumentChanged());
            typeAtEnd(w, QStringLiteral("?"));
            msgbox::script::answer(vbNo);
            selectRow(w, 2);
            QCOMPARE(f.rows.templateDocumentText(b), QStringLiteral("beta"));
            // C had no document: it starts as a copy of the text shown.
            QCOMPARE(w.txcText->text(), QStringLiteral("beta?"));
            QCOMPARE(f.rows.templateDocumentText(c), QStringLiteral("beta?"));
            // Without a change no question comes.
            msgbox::script::clear();
            selectRow(w, 0);
            QVERIFY(msgbox::script::prompts().isEmpty());
            QCOMPARE(w.txcText->text(), QStringLiteral("alpha!"));
            w.close();
        }));
        QCOMPARE(f.defaults(), 1);
    }

    // A template that cannot be read is reported; the list goes back to
    // the template the editor still shows, so saving writes there.
    void aFailedSwitchKeepsListAndEditorTogether()
    {
        ModesFixture f;
        const qint32 a = f.rows.addTemplate(f.type, {QStringLiteral("A"), rtfOf(QStringLiteral("alpha")), true});
        const qint32 b = f.rows.addTemplate(f.type, {QStringLiteral("B"), QStringLiteral("not a document")});
        QVERIFY(design(-1, f.type, 2, QStringLiteral("Default"), [&](frmStationeryDesign &w) {
            typeAtEnd(w, QStringLiteral("!"));
            msgbox::script::answer(vbNo); // keep the change unsaved
            msgbox::script::answer(vbOK);
            selectRow(w, 1);
            QCOMPARE(msgbox::script::shown().size(), 2);
            QVERIFY(msgbox::script::shown().at(1).prompt.startsWith(QLatin1String("An unexpected error has occur")));
            QCOMPARE(w.vsfTemplates->currentRow(), 0);
            QCOMPARE(w.ShownTemplateID(), a);
            QCOMPARE(w.txcText->text(), QStringLiteral("alpha!"));
            QVERIFY(w.DocumentChanged());
            click(w, "barStandard", "btnSave");
            w.close();
        }));
        QCOMPARE(f.rows.templateDocumentText(a), QStringLiteral("alpha!"));
        QCOMPARE(f.templ("Document", b).toString(), QStringLiteral("not a document"));
    }

    // Mode 1 with an item: no tick at first although the item's template
    // is the choice; a new tick and Yes make the item a copy of the ticked
    // template (its text, page, units and bin); No leaves the item alone.
    void choosingAnItemsTemplate_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(vbYes);
        QTest::newRow("No") << int(vbNo);
    }

    void choosingAnItemsTemplate()
    {
        QFETCH(int, answer);
        ModesFixture f;
        const qint32 a = f.rows.addTemplate(f.type, {QStringLiteral("A"), rtfOf(QStringLiteral("alpha")), true});
        const qint32 b = f.rows.addTemplate(
            f.type, {QStringLiteral("B"), rtfOf(QStringLiteral("beta")), false, 7200, 10080, 100, 200, 300, 400, false, 0, 1, 3});
        const qint32 item = f.rows.addItem(f.type, a, {QString(), rtfOf(QStringLiteral("our own")), false});
        QVERIFY(design(item, f.type, 1, QStringLiteral("Reception"), [&](frmStationeryDesign &w) {
            QCOMPARE(w.lblHeader->text(), QStringLiteral("Reception Invitation"));
            QCOMPARE(w.vsfTemplates->columnCaption(0), QStringLiteral("Select"));
            QCOMPARE(w.InitialTemplateID(), a);
            QCOMPARE(w.SelectedTemplateID(), a);
            QVERIFY(!w.vsfTemplates->isChecked(0, 0) && !w.vsfTemplates->isChecked(1, 0));
            tickRow(w, 1);
            selectRow(w, 0); // the ticked template need not be the one shown
            msgbox::script::answer(answer);
            w.close();
            QVERIFY(!w.isVisible());
        }));
        QCOMPARE(msgbox::script::prompts(),
                 QStringList({QStringLiteral("You have selected a new template.  Any modifications that you have made to your "
                                             "Reception Invitation will be lost.  Do you want to continue?")}));
        if (answer == vbYes) {
            QCOMPARE(f.item("TemplateID", item).toInt(), b);
            QCOMPARE(f.rows.itemDocumentText(item), QStringLiteral("beta"));
            QCOMPARE(f.item("Width", item).toInt(), 7200);
            QCOMPARE(f.item("BottomMargin", item).toInt(), 400);
            QCOMPARE(f.item("UnitsOfMeasure", item).toInt(), 1);
            QCOMPARE(f.item("PaperBin", item).toInt(), 3);
        } else {
            QCOMPARE(f.item("TemplateID", item).toInt(), a);
            QCOMPARE(f.rows.itemDocumentText(item), QStringLiteral("our own"));
        }
        QCOMPARE(f.templ("Default", a).toInt(), -1); // mode 1 leaves the defaults
    }

    void choosingWithoutAnItem()
    {
        ModesFixture f;
        f.rows.addTemplate(f.type, {QStringLiteral("A"), rtfOf(QStringLiteral("alpha"))});
        const qint32 b = f.rows.addTemplate(f.type, {QStringLiteral("B"), rtfOf(QStringLiteral("beta")), true});
        QVERIFY(design(-1, f.type, 1, QStringLiteral("Default"), [&](frmStationeryDesign &w) {
            QCOMPARE(w.lblHeader->text(), QStringLiteral("Default Invitation"));
            QCOMPARE(w.vsfTemplates->columnCaption(0), QStringLiteral("Default"));
            QCOMPARE(w.SelectedTemplateID(), b);
            QVERIFY(w.vsfTemplates->isChecked(1, 0));
            QCOMPARE(w.txcText->text(), QStringLiteral("beta"));
            tickRow(w, 0);
            msgbox::script::answer(vbYes);
            w.close();
        }));
        QCOMPARE(msgbox::script::prompts().size(), 1);
        QCOMPARE(f.templ("Default", b).toInt(), -1);
    }

    // Cancel at the save question keeps the window as it is, with no
    // question about the default; the next close asks again. Esc closes the
    // designer as its close box does, through the same questions.
    void cancelledCloseOfTemplates()
    {
        ModesFixture f;
        const qint32 a = f.rows.addTemplate(f.type, {QStringLiteral("A"), rtfOf(QStringLiteral("alpha"))});
        QVERIFY(design(-1, f.type, 2, QStringLiteral("Default"), [&](frmStationeryDesign &w) {
            typeAtEnd(w, QStringLiteral("!"));
            msgbox::script::answer(vbCancel);
            QTest::keyClick(w.txcText, Qt::Key_Escape);
            QVERIFY(w.isVisible());
            QCOMPARE(msgbox::script::prompts(), QStringList({SaveQuestion}));
            QCOMPARE(w.ShownTemplateID(), a);
            msgbox::script::answer(vbYes);
            msgbox::script::answer(vbNo);
            w.close();
            QVERIFY(!w.isVisible());
        }));
        QCOMPARE(msgbox::script::prompts(), QStringList({SaveQuestion, SaveQuestion, DefaultQuestion}));
        QCOMPARE(f.rows.templateDocumentText(a), QStringLiteral("alpha!"));
    }

    // A stored document that cannot be read is reported; the editor opens
    // empty on the item's page.
    void anUnreadableItemIsReported()
    {
        ModesFixture f;
        const qint32 id = f.rows.addItem(f.type, 0, {QString(), QStringLiteral("{\\rtf1"), false, 7200, 10080});
        f.rows.db().Execute(QStringLiteral("UPDATE StationerySetup SET \"Document\" = 'garbage' WHERE StationeryID = ?"), {id});
        QVERIFY(design(id, f.type, 0, QStringLiteral("Reception"), [&](frmStationeryDesign &w) {
            QVERIFY(w.txcText->isEmpty());
            QCOMPARE(w.txcText->document().pageGeometry().width, 7200);
            w.close();
        }));
        QCOMPARE(msgbox::script::prompts().size(), 1);
        QVERIFY(msgbox::script::prompts().first().contains(QLatin1String("not an RTF document")));
        QCOMPARE(f.item("Document", id).toString(), QStringLiteral("garbage"));
    }

    // A type without templates: the list is empty, the editor hidden and
    // the template tools off, but a template can still be added.
    void aTypeWithoutTemplates()
    {
        ModesFixture f;
        QVERIFY(design(-1, f.type, 2, QStringLiteral("Default"), [&](frmStationeryDesign &w) {
            QCOMPARE(w.vsfTemplates->rowCount(), 0);
            QVERIFY(!w.txcText->isVisible());
            for (const auto &[band, tool] : {std::pair{"mnuMain", "btnEdit"}, {"mnuMain", "btnTable"}, {"barStandard", "btnSave"},
                                             {"mnuFile", "btnPageSetup"}, {"barFormat", "toolFormat"}, {"barStandard", "btnDelete"}})
                QVERIFY2(!toolOf(w, band, tool)->isEnabled(), tool);
            QVERIFY(toolOf(w, "mnuFile", "btnNew")->isEnabled());
            click(w, "mnuFile", "btnDelete"); // nothing to delete
            msgbox::script::answer(vbNo);
            w.close();
        }));
        QCOMPARE(msgbox::script::prompts(), QStringList({DefaultQuestion}));
    }
};

CELEBRIX_TEST_CLASS(DesignerModesTest)
#include "tst_DesignerModes.moc"
