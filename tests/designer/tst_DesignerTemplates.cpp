/*
 * Works the stationery designer's window through its menus and toolbars to add and delete
 * templates, and checks both the rows left in the database and what the window shows. Each test
 * builds its own Fixture, writes template rows, then hands design() a lambda that drives the
 * window and closes it. Answers to message boxes and to the name prompt must be set up before the
 * click that raises them. Recorded questions build up over a test, so their order and number also
 * show what was not asked.
 */
#include "DesignerFixture.h"
#include "TestRegistry.h"

#include "controls/CommandBar.h"
#include "controls/Grid.h"
#include "core/frmAdd.h"
#include "msgbox.h"
#include "richtext/TextControl.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Member order matters: rows is built from the database declared above it, and type is a row
// written through rows. Destruction runs backwards, so rows goes before the database it uses.
struct Fixture
{
    testsupport::TempDatabase database;
    testsupport::TempSettings settings;
    testsupport::ScriptedDialogs dialogs;
    DesignerRows rows{database.open()};
    qint32 type = rows.addType(QStringLiteral("Place Card"));

    int templates() const
    {
        return rows.db().Scalar(QStringLiteral("SELECT COUNT(*) FROM StationeryTemplates WHERE StationeryTypeID = ?"), {type}).toInt();
    }
};

// Answers the next name prompt with a text (OK) or Cancel.
void answerNamePrompt(const QString &text, bool ok = true)
{
    // This only arms a handler, so it has to be called before the click that opens the prompt. The
    // text is captured by value because the handler runs after this function has returned.
    whenShown<frmAdd>([text, ok](frmAdd *prompt) {
        QCOMPARE(prompt->windowTitle(), QStringLiteral("Add a Stationery Template"));
        QCOMPARE(prompt->lblCaption->text(), QStringLiteral("Template Name:"));
        prompt->txtValue->setText(text);
        prompt->cmdButton[ok ? 0 : 1]->click();
    });
}

QString deleteQuestion(const QString &name)
{
    return QStringLiteral("Are you sure that you want to delete the template named ") + name + QLatin1Char('?');
}

} // namespace

class DesignerTemplatesTest : public QObject
{
    Q_OBJECT
private slots:
    // New Template: the question about the shown template's changes comes
    // first; the new one keeps its name as typed, is shown, and starts
    // empty; a template of the same name is not touched.
    void newTemplate()
    {
        Fixture f;
        const qint32 gala = f.rows.addTemplate(f.type, {QStringLiteral("  Gala  "), rtfOf(QStringLiteral("gala")), true});
        QVERIFY(design(-1, f.type, 2, QStringLiteral("Default"), [&](frmStationeryDesign &w) {
            answerNamePrompt(QString(), false);
            click(w, "barStandard", "btnNew");
            QCOMPARE(f.templates(), 1);
            typeAtEnd(w, QStringLiteral("!"));
            msgbox::script::answer(vbYes);
            answerNamePrompt(QStringLiteral("  Gala  "));
            click(w, "mnuFile", "btnNew");
            // value(0) is the first question of the whole test, so the cancelled attempt above
            // asked none. If nothing was recorded it gives an empty string and the comparison
            // simply fails.
            QCOMPARE(msgbox::script::prompts().value(0), QStringLiteral("You have made some changes to the document.  "
                                                                        "Would you like to save the changes?"));
            QCOMPARE(f.templates(), 2);
            QCOMPARE(w.vsfTemplates->rowCount(), 2);
            // The highest ID is taken as the new row's, which tells it from the older template of
            // the same name.
            const qint32 added = qint32(f.rows.db().Scalar(QStringLiteral("SELECT MAX(TemplateID) FROM StationeryTemplates")).toInt());
            QCOMPARE(w.ShownTemplateID(), added);
            QCOMPARE(w.vsfTemplates->rowId(w.vsfTemplates->currentRow()), qint64(added));
            QVERIFY(w.txcText->isEmpty());
            QVERIFY(!w.DocumentChanged());
            QCOMPARE(f.rows.value(QStringLiteral("StationeryTemplates"), QStringLiteral("Style"), QStringLiteral("TemplateID"), added)
                         .toString(),
                     QStringLiteral("  Gala  "));
            QCOMPARE(f.rows.templateDocumentText(added), QString());
            QVERIFY(toolOf(w, "barStandard", "btnDelete")->isEnabled());
            w.close();
        }));
        // Read after closing: the Yes stored "gala" plus the typed "!" in the old template, while
        // the new one stayed empty.
        QCOMPARE(f.rows.templateDocumentText(gala), QStringLiteral("gala!"));
    }

    // Delete Template asks; the ticked one leaves no choice; after the last
    // row the row before it is shown; after the only one the editor is
    // hidden and the template tools are off.
    void deleteTemplate()
    {
        Fixture f;
        const qint32 a = f.rows.addTemplate(f.type, {QStringLiteral("A"), rtfOf(QStringLiteral("alpha"))});
        // B carries the flag, so the window opens on it although A was written first.
        const qint32 b = f.rows.addTemplate(f.type, {QStringLiteral("B"), rtfOf(QStringLiteral("beta")), true});
        QVERIFY(design(-1, f.type, 2, QStringLiteral("Default"), [&](frmStationeryDesign &w) {
            QCOMPARE(w.ShownTemplateID(), b);
            msgbox::script::answer(vbNo);
            click(w, "mnuFile", "btnDelete");
            QCOMPARE(msgbox::script::prompts(), QStringList({deleteQuestion(QStringLiteral("B"))}));
            QCOMPARE(f.templates(), 2);
            // Makes the document changed, so that the prompt count below can prove that deleting
            // the template drops the edit without asking.
            typeAtEnd(w, QStringLiteral(" unsaved"));
            msgbox::script::answer(vbYes);
            click(w, "barStandard", "btnDelete");
            QCOMPARE(f.templates(), 1);
            // B was also the selected template; 0 means that none is selected now, even though A
            // is shown.
            QCOMPARE(w.SelectedTemplateID(), 0);
            QCOMPARE(w.vsfTemplates->rowCount(), 1);
            QCOMPARE(w.ShownTemplateID(), a);
            QCOMPARE(w.txcText->text(), QStringLiteral("alpha"));
            QCOMPARE(msgbox::script::prompts().size(), 2); // no save question for the deleted one
            // The Edit menu's Delete erases the selection, not a template.
            w.txcText->selectAll();
            click(w, "mnuEdit", "btnDelete");
            QCOMPARE(f.templates(), 1);
            QVERIFY(w.txcText->isEmpty());
            msgbox::script::answer(vbYes);
            click(w, "barStandard", "btnDelete");
            QCOMPARE(f.templates(), 0);
            QVERIFY(!w.txcText->isVisible());
            QVERIFY(!toolOf(w, "barStandard", "btnDelete")->isEnabled());
            QVERIFY(!toolOf(w, "mnuMain", "btnFormat")->isEnabled());
            QVERIFY(!toolOf(w, "mnuFile", "btnPrint")->isEnabled());
            QVERIFY(toolOf(w, "barStandard", "btnNew")->isEnabled());
            msgbox::script::answer(vbNo); // no default: close anyway
            w.close();
            QVERIFY(!w.isVisible());
        }));
        // Four in all: B refused, B deleted, A deleted, and the one on closing. Emptying A's text
        // before deleting it added no save question.
        QCOMPARE(msgbox::script::prompts().size(), 4);
    }

    // Rows 0 to 2 hold A, B and C. Deleting row 2 leaves 1 as the highest index, so the current
    // row has to step back to B.
    void deletingTheLastRowShowsTheOneBefore()
    {
        Fixture f;
        f.rows.addTemplate(f.type, {QStringLiteral("A"), rtfOf(QStringLiteral("alpha")), true});
        const qint32 b = f.rows.addTemplate(f.type, {QStringLiteral("B"), rtfOf(QStringLiteral("beta"))});
        const qint32 c = f.rows.addTemplate(f.type, {QStringLiteral("C"), rtfOf(QStringLiteral("gamma"))});
        QVERIFY(design(-1, f.type, 2, QStringLiteral("Default"), [&](frmStationeryDesign &w) {
            w.vsfTemplates->setCurrentCell(2, 1);
            QCOMPARE(w.ShownTemplateID(), c);
            msgbox::script::answer(vbYes);
            click(w, "barStandard", "btnDelete");
            QCOMPARE(w.vsfTemplates->currentRow(), 1);
            QCOMPARE(w.ShownTemplateID(), b);
            QCOMPARE(w.txcText->text(), QStringLiteral("beta"));
            QCOMPARE(w.SelectedTemplateID(), w.InitialTemplateID()); // the default was not deleted
            w.close();
        }));
    }
};

CELEBRIX_TEST_CLASS(DesignerTemplatesTest)
#include "tst_DesignerTemplates.moc"
