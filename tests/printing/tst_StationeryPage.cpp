#include "ModalHelper.h"
#include "StationeryFixture.h"
#include "TestRegistry.h"
#include "appinfo.h"
#include "controls/Grid.h"
#include "controls/TabStrip.h"
#include "designer/frmStationeryDesign.h"
#include "msgbox.h"
#include "paper/frmAddPaperName.h"
#include "printing/StationeryPages.h"
#include "printing/StationeryReport.h"
#include "shell/CommandDispatch.h"
#include "shell/SliderPages.h"
#include "printing/frmConfigureNames2.h"
#include "printing/frmPrintPreview.h"
#include "reportslib/Report.h"
#include "richtext/Document.h"
#include "richtext/RichTextError.h"
#include "richtext/TextControl.h"
#include "reportslib/ReportPreview.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <tuple>

namespace {

const QString NoDocument = QStringLiteral("No document is available for display.  You must add a stationery type in order "
                                          "to be able to see a preview.");

QStringList entries(const frmStationery &page)
{
    QStringList texts;
    for (int i = 0; i < page.lstStationery->count(); ++i)
        texts << page.lstStationery->item(i)->text();
    return texts;
}

void clickEntry(frmStationery &page, const QString &text)
{
    const QList<QListWidgetItem *> found = page.lstStationery->findItems(text, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    QListWidgetItem *entry = found.first();
    page.lstStationery->setCurrentItem(entry);
    emit page.lstStationery->itemClicked(entry);
}

// Switches to a tab as the planner does.
void openTab(frmStationery &page, int index)
{
    QTabBar *bar = page.tabPreview->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// The names grid: each row's print mark, look-up text and name.
QStringList names(const frmStationery &page)
{
    QStringList rows;
    const controls::Grid &g = *page.vsfNames;
    for (int row = 0; row < g.rowCount(); ++row)
        rows << QStringLiteral("%1 %2 | %3").arg(g.isChecked(row, 3) ? QStringLiteral("[x]") : QStringLiteral("[ ]"), g.text(row, 4),
                                                g.text(row, 6));
    return rows;
}

// What Print sends to the preview for a card item, run.
QString printedCards(frmStationery &page)
{
    QString dump;
    ReportPreview::Set([&dump](std::unique_ptr<ReportObject> report, qint32) {
        report->Run();
        dump = report->Dump();
    });
    page.invoke(QStringLiteral("PrintStationery"), QStringLiteral("btnPrint"));
    ReportPreview::Set({});
    return dump;
}

} // namespace

class StationeryPageTest : public QObject
{
    Q_OBJECT
private slots:
    // The list sorted by its texts, the first entry shown; "Select Template"
    // only for an item whose template exists, "Mail Merge" only for a
    // document with fields; a card is shown as one card of its stock.
    void itemsListAndWhatEachShows_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("selectTemplate");
        QTest::addColumn<bool>("mailMerge");
        QTest::addColumn<QList<int>>("page"); // width, height, left, top, right, bottom
        QTest::newRow("from a template") << "Invitation (Classic)" << true << true << QList<int>({8640, 11520, 720, 1000, 800, 900});
        QTest::newRow("several to a sheet") << "Place Card (Custom)" << false << true << QList<int>({5040, 2880, 0, 0, 0, 0});
        QTest::newRow("template gone, no fields") << "Thank You (Custom)" << false << false
                                                  << QList<int>({12240, 15840, 1440, 1440, 1440, 1440});
    }
    void itemsListAndWhatEachShows()
    {
        QFETCH(QString, entry);
        QFETCH(bool, selectTemplate);
        QFETCH(bool, mailMerge);
        QFETCH(QList<int>, page);
        StationeryFixture f;
        f.open();
        frmStationery &p = *f.page;
        QCOMPARE(p.cboParties->currentText(), QStringLiteral("Reception"));
        QCOMPARE(entries(p), QStringList({"Invitation (Classic)", "Place Card (Custom)", "Thank You (Custom)"}));
        QCOMPARE(p.lstStationery->currentRow(), 0);
        QCOMPARE(p.ShownStationeryID(), f.invitation);
        clickEntry(p, entry);
        QCOMPARE(p.cmdSetup[1]->isEnabled(), selectTemplate);
        QVERIFY(p.cmdSetup[0]->isEnabled());
        QCOMPARE(p.tabPreview->isTabEnabled(1), mailMerge);
        QCOMPARE(p.tabPreview->currentIndex(), 0);
        QCOMPARE(p.txcDoc->zoom(), 50);
        QVERIFY(p.txcDoc->isVisible());
        const richtext::PageGeometry &g = p.txcDoc->document().pageGeometry();
        QCOMPARE(QList<int>({g.width, g.height, g.left, g.top, g.right, g.bottom}), page);
        QVERIFY(f.host.isEnabled(QStringLiteral("btnPrint")));
        QVERIFY(f.host.isEnabled(QStringLiteral("btnDelete")));
        QVERIFY(msgbox::script::prompts().isEmpty());
    }

    // A stored document that cannot be read is reported; the item is still
    // listed and shown, empty, and the page works on.
    void aDamagedDocumentIsReported()
    {
        StationeryFixture f;
        f.db->Execute(QStringLiteral("UPDATE StationerySetup SET Document = 'not a document' WHERE StationeryID = ?"), {f.invitation});
        f.open();
        frmStationery &p = *f.page;
        QCOMPARE(msgbox::script::prompts(),
                 QStringList({msgbox::UnexpectedErrorText(richtext::ErrorNumber::DamagedDocument, QStringLiteral("The file is not an RTF document."))}));
        QCOMPARE(p.ShownStationeryID(), f.invitation);
        QVERIFY(p.txcDoc->isEmpty());
        QVERIFY(!p.tabPreview->isTabEnabled(1));
        QVERIFY(f.host.isEnabled(QStringLiteral("btnPrint")));
        QCOMPARE(p.txcDoc->document().pageGeometry().width, 8640);
    }

    // No sub-event, or one without items: the panel's text instead of a
    // document, nothing to edit, print or delete.
    void emptyState_data()
    {
        QTest::addColumn<bool>("withoutSubEvents");
        QTest::newRow("a sub-event without items") << false;
        QTest::newRow("an event without sub-events") << true;
    }
    void emptyState()
    {
        QFETCH(bool, withoutSubEvents);
        StationeryFixture f;
        if (withoutSubEvents)
            f.db->Execute(QStringLiteral("DELETE FROM Parties"));
        const int items = f.value(QStringLiteral("SELECT COUNT(*) FROM StationerySetup")).toInt();
        f.host.currentParty = QStringLiteral("Ceremony");
        f.open();
        frmStationery &p = *f.page;
        QCOMPARE(p.lstStationery->count(), 0);
        QVERIFY(!p.txcDoc->isVisible());
        QVERIFY(p.lblNoDocument->isVisible());
        QCOMPARE(p.lblNoDocument->text(), NoDocument);
        QVERIFY(!p.tabPreview->isEnabled());
        QVERIFY(!p.cmdSetup[0]->isEnabled());
        QVERIFY(!p.cmdSetup[1]->isEnabled());
        QVERIFY(!f.host.isEnabled(QStringLiteral("btnPrint")));
        QVERIFY(!f.host.isEnabled(QStringLiteral("btnDelete")));
        p.invoke(QStringLiteral("Delete"), QStringLiteral("btnDelete"));
        p.invoke(QStringLiteral("PrintStationery"), QStringLiteral("btnPrint"));
        QVERIFY(msgbox::script::prompts().isEmpty());
        // Add asks for a name only where there is a sub-event to give it
        // (a dialog would wait here for ever otherwise).
        bool asked = false;
        if (!withoutSubEvents)
            whenShown<frmAddPaperName>([&asked](frmAddPaperName &d) {
                asked = true;
                d.cmdButton[1]->click();
            });
        p.invoke(QStringLiteral("Add"), QStringLiteral("btnAdd"));
        QCOMPARE(asked, !withoutSubEvents);
        QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM StationerySetup")).toInt(), items);
    }

    // The last chosen sub-event is chosen again; a name the event has not
    // gives the first by name; a choice is remembered for the other pages.
    void subEventChoiceFollowsTheLastOne()
    {
        StationeryFixture f;
        f.host.currentParty = QStringLiteral("Rehearsal");
        f.open();
        frmStationery &p = *f.page;
        QCOMPARE(p.cboParties->currentText(), QStringLiteral("Ceremony"));
        QCOMPARE(f.host.currentParty, QStringLiteral("Ceremony"));
        QCOMPARE(p.lstStationery->count(), 0);
        p.cboParties->setCurrentIndex(1);
        emit p.cboParties->activated(1);
        QCOMPARE(f.host.currentParty, QStringLiteral("Reception"));
        QCOMPARE(p.SelectedPartyID(), f.reception);
        QCOMPARE(p.lstStationery->count(), 3);
        QVERIFY(f.host.isEnabled(QStringLiteral("btnPrint")));
    }

    // The names are made when the tab is first opened, in Lookup order;
    // "Attending" keeps the families with a guest attending this sub-event
    // (Peter attends only the ceremony) and stays on for the next item.
    void mergeNamesAllAndAttending()
    {
        StationeryFixture f;
        f.open();
        frmStationery &p = *f.page;
        QVERIFY(!p.NamesLoaded());
        QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM StationeryText")).toInt(), 0);
        openTab(p, 1);
        QCOMPARE(p.tabPreview->currentIndex(), 1);
        QVERIFY(p.NamesLoaded());
        QCOMPARE(names(p), QStringList({"[ ] Jones, Peter | Mr. Peter Jones", "[ ] Smith Jr., John | Mr. and Mrs. John Smith Jr."}));
        p.optFormat[1]->click();
        QVERIFY(p.AttendingOnly());
        QCOMPARE(names(p), QStringList({"[ ] Smith Jr., John | Mr. and Mrs. John Smith Jr."}));
        clickEntry(p, QStringLiteral("Place Card (Custom)"));
        QVERIFY(!p.NamesLoaded());
        QCOMPARE(p.tabPreview->currentIndex(), 0);
        openTab(p, 1);
        QCOMPARE(names(p), QStringList({"[ ] Smith Jr., John | Mr. and Mrs. John Smith Jr."}));
        QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM StationeryText WHERE StationeryID = ?"), {f.placeCard}).toInt(), 2);
        p.optFormat[0]->click();
        QCOMPARE(p.vsfNames->rowCount(), 2);
    }

    // "Select All" and "De-select All" mark the shown item's names only;
    // edits of a cell are written at once.
    void marksAndEditsAreWrittenAtOnce()
    {
        StationeryFixture f;
        f.open();
        frmStationery &p = *f.page;
        openTab(p, 1);
        clickEntry(p, QStringLiteral("Place Card (Custom)"));
        openTab(p, 1);
        p.cmdSelect[0]->click();
        QCOMPARE(p.lblCount->text(), QStringLiteral("2"));
        const QString printed = QStringLiteral("SELECT COUNT(*) FROM StationeryText WHERE StationeryID = ? AND \"Print\" <> 0");
        QCOMPARE(f.value(printed, {f.placeCard}).toInt(), 2);
        QCOMPARE(f.value(printed, {f.invitation}).toInt(), 0);
        QCOMPARE(names(p), QStringList({"[x] Jones, Peter | Mr. Peter Jones", "[x] Smith Jr., John | Mr. and Mrs. John Smith Jr."}));

        controls::Grid &g = *p.vsfNames;
        const qint64 jonesRow = g.rowId(0);
        const QRect freeze = g.visualRect(g.model()->index(0, 5));
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, freeze.center());
        QCOMPARE(f.value(QStringLiteral("SELECT Freeze FROM StationeryText WHERE StationeryTextID = ?"), {jonesRow}).toInt(), -1);
        g.setCurrentCell(0, 6);
        g.startEdit(0, 6);
        QVERIFY(g.isEditing());
        auto *editor = qobject_cast<QLineEdit *>(g.activeEditor());
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("The Jones Family"));
        QVERIFY(g.commitEditor());
        QCOMPARE(f.value(QStringLiteral("SELECT Label FROM StationeryText WHERE StationeryTextID = ?"), {jonesRow}).toString(),
                 QStringLiteral("The Jones Family"));

        p.cmdSelect[1]->click();
        QCOMPARE(p.lblCount->text(), QStringLiteral("0"));
        QCOMPARE(f.value(printed, {f.placeCard}).toInt(), 0);
        // The frozen row keeps its text when the names are made again.
        p.optFormat[0]->click();
        QCOMPARE(names(p), QStringList({"[ ] Jones, Peter | The Jones Family", "[ ] Smith Jr., John | Mr. and Mrs. John Smith Jr."}));
    }

    // A new name format makes the names anew in it.
    void nameFormatRemakesTheNames()
    {
        StationeryFixture f;
        f.open();
        frmStationery &p = *f.page;
        openTab(p, 1);
        whenShown<frmConfigureNames2>([](frmConfigureNames2 &d) {
            d.optGenerate[1]->click(); // one text per guest
            d.cmdButton[0]->click();
        });
        p.cmdConfigure->click();
        QCOMPARE(p.vsfNames->rowCount(), 3);
        QVERIFY(f.value(QStringLiteral("SELECT LabelConfiguration FROM StationerySetup WHERE StationeryID = ?"), {f.invitation}).toInt()
                & LabelConfiguration::PerGuest);
    }

    // Add selects the item it added, also when an older entry begins with
    // its name (an item of another event type's "Favour"); an item from a
    // template takes the table's name format, not none. Cancel changes nothing.
    void addSelectsTheNewItem()
    {
        StationeryFixture f;
        const qint32 favour = testsupport::addStationeryType(*f.db, QStringLiteral("Favour"));
        testsupport::addRow(*f.db, QStringLiteral("StationeryTemplates"),
                            {{QStringLiteral("StationeryTypeID"), favour}, {QStringLiteral("Style"), QStringLiteral("Zinc")},
                             {QStringLiteral("Default"), -1}});
        const qint32 olderFavour = testsupport::addStationeryType(*f.db, QStringLiteral("Favour"));
        const qint32 older = testsupport::addStationeryItem(*f.db, f.reception, olderFavour, {});
        f.open();
        frmStationery &p = *f.page;
        QCOMPARE(p.ShownStationeryID(), older);
        clickEntry(p, QStringLiteral("Place Card (Custom)"));
        whenShown<frmAddPaperName>([](frmAddPaperName &d) { d.cmdButton[1]->click(); });
        p.Add();
        QCOMPARE(p.lstStationery->count(), 4);
        QCOMPARE(p.ShownStationeryID(), f.placeCard);

        whenShown<frmAddPaperName>([](frmAddPaperName &d) {
            d.cboPaperNames->lineEdit()->setText(QStringLiteral("Favour"));
            d.cmdButton[0]->click();
        });
        p.Add();
        const qint32 added = f.value(QStringLiteral("SELECT MAX(StationeryID) FROM StationerySetup")).toInt();
        QCOMPARE(entries(p), QStringList({"Favour (Custom)", "Favour (Zinc)", "Invitation (Classic)", "Place Card (Custom)",
                                          "Thank You (Custom)"}));
        QCOMPARE(p.ShownStationeryID(), added);
        QCOMPARE(p.lstStationery->currentItem()->text(), QStringLiteral("Favour (Zinc)"));
        // The name settings are the table's defaults.
        const auto setting = [&f, added](const char *column) {
            return f.value(QStringLiteral("SELECT %1 FROM StationerySetup WHERE StationeryID = ?").arg(QLatin1String(column)), {added});
        };
        QCOMPARE(setting("LabelConfiguration").toInt(), 14325);
        QCOMPARE(setting("Separator").toString(), QStringLiteral("and"));
        QCOMPARE(setting("ShowChildNamesAs").toString(), QStringLiteral("Family"));
    }

    // A failure of Add after the name was chosen has its own message.
    void addReportsItsFailure()
    {
        StationeryFixture f;
        f.open();
        whenShown<frmAddPaperName>([&f](frmAddPaperName &d) {
            d.cboPaperNames->lineEdit()->setText(QStringLiteral("Menu Card"));
            d.cmdButton[0]->click();
            f.db->Execute(QStringLiteral("DROP TABLE StationeryTemplates"));
        });
        f.page->Add();
        QCOMPARE(msgbox::script::shown().size(), 1);
        QVERIFY(msgbox::script::prompts().first().startsWith(QStringLiteral("An unexpected error has occurred: no such table")));
        QCOMPARE(msgbox::script::shown().first().buttons, int(vbExclamation));
        QCOMPARE(msgbox::script::shown().first().title, appinfo::ProductName());
    }

    // Delete asks first; deleting the last item leaves the empty page.
    void deleteAsksFirst()
    {
        StationeryFixture f;
        f.open();
        frmStationery &p = *f.page;
        clickEntry(p, QStringLiteral("Thank You (Custom)"));
        msgbox::script::answer(vbNo);
        p.Delete();
        QCOMPARE(msgbox::script::prompts(),
                 QStringList({QStringLiteral("Are you sure that you want to delete the stationery named Thank You (Custom)?")}));
        QCOMPARE(msgbox::script::shown().last().buttons, vbYesNo | vbQuestion);
        QCOMPARE(msgbox::script::shown().last().title, appinfo::ProductName());
        QCOMPARE(p.lstStationery->count(), 3);
        for (int i = 0; i < 3; ++i)
            msgbox::script::answer(vbYes);
        p.Delete();
        QCOMPARE(entries(p), QStringList({"Invitation (Classic)", "Place Card (Custom)"}));
        QCOMPARE(p.ShownStationeryID(), f.invitation);
        p.Delete();
        p.Delete();
        QCOMPARE(p.lstStationery->count(), 0);
        QVERIFY(!p.txcDoc->isVisible());
        QVERIFY(!f.host.isEnabled(QStringLiteral("btnPrint")));
        QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM StationerySetup WHERE PartyID = ?"), {f.reception}).toInt(), 0);
    }

    // "Edit" and "Select Template" open the designer for the shown item in
    // their modes with the sub-event's name; the page shows what it saved.
    void designerModes_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("mode");
        QTest::newRow("Edit") << 0 << int(frmStationeryDesign::EditItem);
        QTest::newRow("Select Template") << 1 << int(frmStationeryDesign::ChooseTemplate);
    }
    void designerModes()
    {
        QFETCH(int, button);
        QFETCH(int, mode);
        StationeryFixture f;
        f.open();
        frmStationery &p = *f.page;
        int shownMode = -1;
        QString shownType;
        whenShown<frmStationeryDesign>([&](frmStationeryDesign &d) {
            shownMode = d.EditMode();
            shownType = d.TypeName();
            d.QDialog::done(0);
        });
        // What the designer would have written meanwhile.
        f.db->Execute(QStringLiteral("UPDATE StationeryTemplates SET Style = 'Modern'"));
        f.db->Execute(QStringLiteral("UPDATE StationerySetup SET Document = ? WHERE StationeryID = ?"),
                      {testsupport::stationeryRtf({QStringLiteral("Plain text now")}), f.invitation});
        p.cmdSetup[size_t(button)]->click();
        QCOMPARE(shownMode, mode);
        QCOMPARE(shownType, QStringLiteral("Invitation"));
        QCOMPARE(p.ShownStationeryID(), f.invitation);
        QCOMPARE(p.lstStationery->currentItem()->text(), QStringLiteral("Invitation (Modern)"));
        QCOMPARE(p.txcDoc->text(), QStringLiteral("Plain text now"));
        QVERIFY(!p.tabPreview->isTabEnabled(1));
    }

    // A card item prints through the stationery report on its stock's sheet
    // with the ticked names; a one-page item through the single-page preview.
    void printingRoads()
    {
        StationeryFixture f;
        f.open();
        frmStationery &p = *f.page;
        clickEntry(p, QStringLiteral("Place Card (Custom)"));
        openTab(p, 1);
        p.cmdSelect[0]->click();
        const QString dump = printedCards(p);
        QVERIFY(msgbox::script::prompts().isEmpty());
        QCOMPARE(dump, QStringLiteral("--- page 1 ---\n720,720 rtfDocument: drawing Mr. Peter Jones - \n"
                                      "6120,720 rtfDocument: drawing Mr. and Mrs. John Smith Jr. - \n"));

        clickEntry(p, QStringLiteral("Invitation (Classic)"));
        openTab(p, 1);
        p.cmdSelect[0]->click();
        int pages = 0;
        QString text;
        whenShown<frmPrintPreview>([&](frmPrintPreview &preview) {
            pages = preview.Document().pageCount();
            text = preview.Document().text();
            preview.btnClose->click();
        });
        p.PrintStationery();
        QCOMPARE(pages, 2);
        QCOMPARE(text, QStringLiteral("Dear Mr. Peter Jones, join us.\nDear Mr. and Mrs. John Smith Jr., join us."));
    }

    // The shipped place card prints a card for each guest with the guest's
    // own table, named once: John and Mary sit at different tables, Peter
    // has no seat and his card names none.
    void shippedPlaceCardsAreOnePerGuest()
    {
        StationeryFixture f;
        f.db->Execute(QStringLiteral("UPDATE Parties SET UseSalonyx5 = 0 WHERE PartyID = ?"), {f.reception});
        for (const auto &[guest, table, seat] : {std::tuple{f.john, 1, 2}, std::tuple{f.mary, 2, 5}}) {
            testsupport::addRow(*f.db, QStringLiteral("Tables"),
                                {{QStringLiteral("PartyID"), f.reception}, {QStringLiteral("TableID"), table},
                                 {QStringLiteral("TableName"), QStringLiteral("Table 0%1").arg(table)}});
            f.db->Execute(QStringLiteral("UPDATE Invitees SET TableID = ?, Seat = ? WHERE GuestID = ? AND PartyID = ?"),
                          {table, seat, guest, f.reception});
        }
        f.open();
        frmStationery &p = *f.page;
        whenShown<frmAddPaperName>([](frmAddPaperName &d) {
            d.cboPaperNames->lineEdit()->setText(QStringLiteral("Place Card"));
            d.cmdButton[0]->click();
        });
        p.Add();
        QCOMPARE(p.lstStationery->currentItem()->text(), QStringLiteral("Place Card (Folded Tent Card)"));
        openTab(p, 1);
        QCOMPARE(p.vsfNames->rowCount(), 3);
        p.cmdSelect[0]->click();
        const QString dump = printedCards(p);
        QVERIFY(msgbox::script::prompts().isEmpty());
        QCOMPARE(dump, QStringLiteral("--- page 1 ---\n360,360 rtfDocument: drawing \\nMr. Peter Jones\\n\\n\n"
                                      "6120,360 rtfDocument: drawing \\nMrs. Mary Smith\\nTable 02\\n\n"
                                      "360,5400 rtfDocument: drawing \\nMr. John Smith Jr.\\nTable 01\\n\n"));
    }

    // The shipped place and escort cards go to the people who attend: Ann
    // Björk came alone to the guest list, so her family holds the companion
    // placeholder the list made, invited with her. The placeholder gets a
    // card only once the reply counts it attending, seated or not; with
    // "Attending" Mary (no reply) and Peter (not at the reception) get none
    // although John of Mary's family attends.
    void shippedCardsGoToThoseWhoAttend_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<bool>("companionComes");
        QTest::addColumn<bool>("seated");
        QTest::newRow("place card, companion confirmed, at a table") << QStringLiteral("Place Card") << true << true;
        QTest::newRow("place card, companion confirmed, no table") << QStringLiteral("Place Card") << true << false;
        QTest::newRow("place card, companion not confirmed, at a table") << QStringLiteral("Place Card") << false << true;
        QTest::newRow("place card, companion not confirmed, no table") << QStringLiteral("Place Card") << false << false;
        QTest::newRow("escort card, companion not confirmed, at a table") << QStringLiteral("Escort Card") << false << true;
        QTest::newRow("escort card, companion confirmed, at a table") << QStringLiteral("Escort Card") << true << true;
    }
    void shippedCardsGoToThoseWhoAttend()
    {
        QFETCH(QString, card);
        QFETCH(bool, companionComes);
        QFETCH(bool, seated);
        using namespace testsupport;
        StationeryFixture f;
        f.db->Execute(QStringLiteral("UPDATE Parties SET UseSalonyx5 = 0 WHERE PartyID = ?"), {f.reception});
        const qint64 bjork = addFamily(*f.db, f.event);
        const qint64 ann = addGuest(*f.db, bjork, QStringLiteral("Ann"), QStringLiteral("Björk"), 0, {{QStringLiteral("GTitle"), QStringLiteral("Ms.")}});
        const qint64 companion = addGuest(*f.db, bjork, QStringLiteral("Guest Of Ann"), QStringLiteral("Björk"), 1,
                                          {{QStringLiteral("GCName"), QStringLiteral("Guest")}, {QStringLiteral("GuestOf"), -1}});
        addInvitation(*f.db, f.reception, bjork, {{QStringLiteral("RSVPd"), -1}});
        addInvitee(*f.db, f.reception, ann, {{QStringLiteral("Attending"), -1}, {QStringLiteral("Primary"), -1}});
        addInvitee(*f.db, f.reception, companion, {{QStringLiteral("Attending"), companionComes ? -1 : 0}});
        if (seated) {
            addRow(*f.db, QStringLiteral("Tables"),
                   {{QStringLiteral("PartyID"), f.reception}, {QStringLiteral("TableID"), 3}, {QStringLiteral("TableName"), QStringLiteral("Table 03")}});
            // A seat stays with a companion whose attendance was taken back.
            f.db->Execute(QStringLiteral("UPDATE Invitees SET TableID = 3, Seat = GuestID WHERE PartyID = ? AND GuestID IN (?, ?)"),
                          {f.reception, ann, companion});
        }
        f.open();
        frmStationery &p = *f.page;
        whenShown<frmAddPaperName>([card](frmAddPaperName &d) {
            d.cboPaperNames->lineEdit()->setText(card);
            d.cmdButton[0]->click();
        });
        p.Add();
        QVERIFY(p.lstStationery->currentItem()->text().startsWith(card));
        openTab(p, 1);
        const auto lookups = [&p] {
            QStringList rows;
            for (int row = 0; row < p.vsfNames->rowCount(); ++row)
                rows << p.vsfNames->text(row, 4);
            return rows;
        };
        const QStringList companionCard = companionComes ? QStringList{QStringLiteral("Björk , Guest Of Ann")} : QStringList{};
        QCOMPARE(lookups(), QStringList({"Björk , Ann"}) + companionCard + QStringList({"Jones , Peter", "Smith , Mary", "Smith Jr., John"}));

        p.optFormat[1]->click();
        QCOMPARE(lookups(), QStringList({"Björk , Ann"}) + companionCard + QStringList({"Smith Jr., John"}));
        p.cmdSelect[0]->click();
        const QString dump = printedCards(p);
        QVERIFY(msgbox::script::prompts().isEmpty());
        QCOMPARE(dump.count(QStringLiteral("rtfDocument")), companionComes ? 3 : 2);
        QCOMPARE(dump.contains(QStringLiteral("Guest Of Ann Björk")), companionComes);
        QCOMPARE(dump.count(QStringLiteral("Table 03")), seated ? (companionComes ? 2 : 1) : 0);
    }

    // A card item whose stock is gone: the error's text alone, nothing printed.
    void printingWithoutTheCardStock()
    {
        StationeryFixture f;
        f.db->Execute(QStringLiteral("DELETE FROM LabelDefinitions WHERE LabelID = ?"), {f.stock});
        f.open();
        frmStationery &p = *f.page;
        clickEntry(p, QStringLiteral("Place Card (Custom)"));
        bool previewed = false;
        ReportPreview::Set([&previewed](std::unique_ptr<ReportObject>, qint32) { previewed = true; });
        p.PrintStationery();
        ReportPreview::Set({});
        QVERIFY(!previewed);
        QCOMPARE(msgbox::script::prompts(), QStringList({QStringLiteral("The card stock of this stationery no longer exists.")}));
        QCOMPARE(msgbox::script::shown().last().title, appinfo::ApplicationTitle());
        QCOMPARE(msgbox::script::shown().last().buttons, int(vbOKOnly));
    }

    // The slider's stationery tool opens this page, and the command bar's
    // tools reach its operations.
    void theSliderToolOpensThePage()
    {
        StationeryPages::Register();
        const SliderPages::Row *row = SliderPages::RowFor(QStringLiteral("btnStationery"));
        QVERIFY(row);
        QCOMPARE(row->form, QStringLiteral("frmStationery"));
        QCOMPARE(row->mask, 1154);
        QVERIFY(PageRegistry::Has(row->form));
        StationeryFixture f;
        f.open();
        for (const char *tool : {"btnAdd", "btnDelete", "btnPrint"}) {
            const CommandDispatch::Action action = CommandDispatch::ActionFor(QStringLiteral("frmStationery"), QString::fromLatin1(tool));
            QCOMPARE(action.kind, CommandDispatch::Action::PageOperation);
            QVERIFY(f.page->hasOperation(action.target));
        }
    }
};

CELEBRIX_TEST_CLASS(StationeryPageTest)
#include "tst_StationeryPage.moc"
