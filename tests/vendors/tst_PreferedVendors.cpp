#include "../budget/BudgetFixture.h"
#include "FakeHost.h"
#include "ModalHelper.h"
#include "ScriptedBoxes.h"
#include "TestRegistry.h"
#include "vendors/VendorStore.h"
#include "vendors/frmAddContact.h"
#include "vendors/frmAddEventPro.h"
#include "vendors/frmPreferedVendors.h"
#include "shell/ChangeNotifier.h"
#include "controls/CheckListBox.h"
#include "controls/TabStrip.h"
#include "imagedialog.h"
#include "msgbox.h"

#include <QImage>
#include <QTemporaryDir>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class PreferedVendorsPageTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<BudgetFixture> f;
    std::unique_ptr<FakeHost> host;
    std::unique_ptr<frmPreferedVendors> page;

    void open(qint32 vendorID, bool myCompany)
    {
        if (page)
            page->Unload();
        page = std::make_unique<frmPreferedVendors>(*host);
        page->resize(1100, 650);
        page->Display({vendorID, myCompany});
        page->Load();
        page->show();
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
    }
    // Types into a field and moves the focus on, which writes it.
    void typeAndLeave(QWidget *field, const QString &text, QWidget *next)
    {
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        field->setFocus();
        if (auto *line = qobject_cast<QLineEdit *>(field))
            line->clear();
        if (auto *combo = qobject_cast<QComboBox *>(field))
            combo->setCurrentText(QString());
        QTest::keyClicks(field, text);
        next->setFocus();
        QApplication::processEvents();
    }
    QVariant column(qint32 id, const char *name) const
    {
        return f->scalar(QStringLiteral("SELECT %1 FROM Vendors WHERE VendorID = ?").arg(QLatin1String(name)), {id});
    }

private slots:
    void init()
    {
        page.reset();
        host.reset();
        f.reset();
        f = std::make_unique<BudgetFixture>();
        host = std::make_unique<FakeHost>();
        startScriptedBoxes();
    }
    void cleanup()
    {
        if (page)
            page->Unload();
        page.reset();
        const int unanswered = stopScriptedBoxes();
        host.reset();
        f.reset();
        QCOMPARE(unanswered, 0);
    }

    void ownCompanyIsCreatedOnceAndShowsItsLogoTab()
    {
        open(0, true);
        QCOMPARE(page->lblHeader->text(), QStringLiteral("My Company"));
        QVERIFY(page->tabEventPro->isTabShown(frmPreferedVendors::LogosTab));
        const qint32 own = page->vendorID();
        QCOMPARE(page->txtCompanyName->text(), QStringLiteral("My Company"));
        open(0, true);
        QCOMPARE(page->vendorID(), own);
        open(own, false); // the own company through a professional's node
        QVERIFY(page->myCompany());
        QVERIFY(!host->isEnabled(QStringLiteral("btnDelete")));
        QCOMPARE(f->scalar(QStringLiteral("SELECT COUNT(*) FROM Vendors WHERE MyCompany <> 0")).toInt(), 1);
        QCOMPARE(f->scalar(QStringLiteral("SELECT COUNT(*) FROM ImageLibrary WHERE VendorID = ?"), {own}).toInt(), 1);
    }

    void fieldsAreWrittenOnLeave()
    {
        const qint32 id = f->vendor(QStringLiteral("Florist"));
        open(id, false);
        QCOMPARE(page->lblHeader->text(), QStringLiteral("Preferred Event Professionals"));
        QVERIFY(!page->tabEventPro->isTabShown(frmPreferedVendors::LogosTab));
        typeAndLeave(page->cboCity, QStringLiteral(" Salem "), page->txtCountry);
        QCOMPARE(column(id, "City").toString(), QStringLiteral("Salem"));
        QVERIFY(page->cboCity->findText(QStringLiteral("Salem")) >= 0);
        typeAndLeave(page->txtWebSite, QStringLiteral("flowers.example"), page->txtCountry);
        QCOMPARE(column(id, "WWW").toString(), QStringLiteral("flowers.example"));
        QVERIFY(host->isEnabled(QStringLiteral("btnInternet")));
        typeAndLeave(page->txtWebSite, QString(), page->txtCountry);
        QVERIFY(!host->isEnabled(QStringLiteral("btnInternet")));
        QCOMPARE(column(id, "WWW").toString(), QString());
    }

    void aWriteToAGoneRowAsksToRefresh()
    {
        const qint32 id = f->vendor(QStringLiteral("Florist"));
        open(id, false);
        f->db->Execute(QStringLiteral("DELETE FROM Vendors WHERE VendorID = ?"), {id});
        msgbox::script::answer(vbNo);
        typeAndLeave(page->txtCountry, QStringLiteral("Spain"), page->txtPostalCode);
        QVERIFY(msgbox::script::prompts().value(0).startsWith(QStringLiteral("The record that you are trying edit")));
    }

    void renameAnnouncesTheChangeOnlyWhenTheNameDiffers()
    {
        const qint32 id = f->vendor(QStringLiteral("Florist"));
        open(id, false);
        int changed = 0;
        connect(&host->changes, &ChangeNotifier::professionalsChanged, this, [&changed] { ++changed; });
        typeAndLeave(page->txtCompanyName, QStringLiteral("  Florist "), page->txtCountry);
        QCOMPARE(changed, 0);
        typeAndLeave(page->txtCompanyName, QStringLiteral("Blooms "), page->txtCountry);
        QCOMPARE(changed, 1);
        QCOMPARE(column(id, "CompanyName").toString(), QStringLiteral("Blooms"));
    }

    void tickedCategoriesAddAndRemoveLinks()
    {
        const qint32 id = f->vendor(QStringLiteral("Florist"));
        const qint32 flowers = f->category(QStringLiteral("Flowers"));
        f->db->Execute(QStringLiteral("INSERT INTO CategoriesToVendors (CategoryID, VendorID) VALUES (?, ?)"), {flowers, id});
        open(id, false);
        controls::CheckListBox &list = *page->lstExpenseCategoryAssignments;
        QCOMPARE(list.checkedIndexes().size(), 1);
        QCOMPARE(list.entryData(list.checkedIndexes()[0]).toInt(), flowers);
        const int other = list.checkedIndexes()[0] == 0 ? 1 : 0;
        int changed = 0;
        connect(&host->changes, &ChangeNotifier::professionalsChanged, this, [&changed] { ++changed; });
        list.item(other)->setCheckState(Qt::Checked);
        QCOMPARE(VendorStore(*f->db).servedCategories(id).size(), 2);
        list.item(list.row(list.findItems(QStringLiteral("Flowers"), Qt::MatchExactly).value(0)))->setCheckState(Qt::Unchecked);
        QCOMPARE(VendorStore(*f->db).servedCategories(id), QList<qint32>{list.entryData(other).toInt()});
        QCOMPARE(changed, 2);
    }

    void contactsAreAddedShownAndRemoved()
    {
        const qint32 id = f->vendor(QStringLiteral("Florist"));
        open(id, false);
        QVERIFY(!page->txtFirstName->isEnabled());
        whenShown<frmAddContact>([](frmAddContact &d) {
            QVERIFY(!d.cmdOK->isEnabled());
            QTest::keyClicks(d.txtLastName, QStringLiteral("Rose "));
            QVERIFY(d.cmdOK->isEnabled());
            d.cmdOK->click();
        });
        page->cmdAddContact->click();
        QCOMPARE(page->lstContacts->count(), 1);
        QCOMPARE(page->txtLastName->text(), QStringLiteral("Rose"));
        QCOMPARE(f->scalar(QStringLiteral("SELECT Title FROM VendorContacts WHERE VendorID = ?"), {id}).toString(), QStringLiteral("Mr."));
        page->tabEventPro->setCurrentIndex(frmPreferedVendors::EmployeesTab);
        typeAndLeave(page->txtEMail, QStringLiteral("rose@example.org"), page->txtPhone);
        QVERIFY(host->isEnabled(QStringLiteral("btnEMail")));
        QCOMPARE(f->scalar(QStringLiteral("SELECT EMail FROM VendorContacts WHERE VendorID = ?"), {id}).toString(),
                 QStringLiteral("rose@example.org"));
        msgbox::script::answer(vbYes);
        page->cmdDeleteContact->click();
        QCOMPARE(page->lstContacts->count(), 0);
        QVERIFY(!host->isEnabled(QStringLiteral("btnEMail")));
        QCOMPARE(f->count(QStringLiteral("VendorContacts")), 0);
    }

    void deleteAsksThenRemovesAndRebuildsTheTree()
    {
        const qint32 id = f->vendor(QStringLiteral("Florist"));
        open(id, false);
        msgbox::script::answer(vbNo);
        page->Delete();
        QVERIFY(VendorStore(*f->db).vendor(id));
        msgbox::script::answer(vbYes);
        page->Delete();
        QVERIFY(!VendorStore(*f->db).vendor(id));
        QCOMPARE(host->professionalRefreshes, 1);
    }

    void picturesAndTheLogoRefuseFilesThatAreNoImage()
    {
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("arch.png")), text = dir.filePath(QStringLiteral("notes.png"));
        QImage image(5, 5, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(png));
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("plain words");
        file.close();
        imagedialog::script::start();

        const qint32 id = f->vendor(QStringLiteral("Florist"));
        open(id, false);
        imagedialog::script::answer(text);
        msgbox::script::answer(vbOK);
        page->cmdAddPicture->click();
        QCOMPARE(f->count(QStringLiteral("VendorPics")), 0);
        imagedialog::script::answer(png);
        msgbox::script::answerText(QStringLiteral("Flower arch"));
        page->cmdAddPicture->click();
        QCOMPARE(page->lstPictures->count(), 1);
        QCOMPARE(page->lstPictures->item(0)->text(), QStringLiteral("arch.png - Flower arch"));
        msgbox::script::answer(vbYes);
        page->cmdRemovePicture->click();
        QCOMPARE(page->lstPictures->count(), 0);
        QCOMPARE(f->count(QStringLiteral("VendorPics")), 0);

        open(0, true);
        imagedialog::script::answer(text);
        msgbox::script::answer(vbOK);
        page->cmdLoadLogo->click();
        QVERIFY(VendorStore(*f->db).logo(page->vendorID()).isEmpty());
        imagedialog::script::answer(png);
        page->cmdLoadLogo->click();
        QVERIFY(!VendorStore(*f->db).logo(page->vendorID()).isEmpty());
        imagedialog::script::stop();
    }

    void addDialogNeedsANameAndACategory()
    {
        open(f->vendor(QStringLiteral("Florist")), false);
        const qint64 before = f->count(QStringLiteral("Vendors"));
        whenShown<frmAddEventPro>([](frmAddEventPro &d) {
            QTest::keyClicks(d.txtCompanyName, QStringLiteral("   "));
            d.lstCategories->item(0)->setCheckState(Qt::Checked);
            QVERIFY(!d.cmdOK->isEnabled()); // blank name
            d.txtCompanyName->setText(QStringLiteral(" O'Neil Cakes "));
            QVERIFY(d.cmdOK->isEnabled());
            d.lstCategories->item(0)->setCheckState(Qt::Unchecked);
            QVERIFY(!d.cmdOK->isEnabled()); // no category
            d.lstCategories->item(0)->setCheckState(Qt::Checked);
            d.lstCategories->item(2)->setCheckState(Qt::Checked);
            d.cmdOK->click();
        });
        page->Add();
        QCOMPARE(host->professionalRefreshes, 1);
        QCOMPARE(f->count(QStringLiteral("Vendors")), before + 1);
        const qint32 id = f->scalar(QStringLiteral("SELECT VendorID FROM Vendors WHERE CompanyName = ?"), {QStringLiteral(" O'Neil Cakes ")}).toInt();
        QVERIFY(id > 0);
        QCOMPARE(VendorStore(*f->db).servedCategories(id).size(), 2);

        whenShown<frmAddEventPro>([](frmAddEventPro &d) { d.cmdCancel->click(); });
        page->Add();
        QCOMPARE(host->professionalRefreshes, 1);
        QCOMPARE(f->count(QStringLiteral("Vendors")), before + 1);
    }
};

CELEBRIX_TEST_CLASS(PreferedVendorsPageTest)
#include "tst_PreferedVendors.moc"
