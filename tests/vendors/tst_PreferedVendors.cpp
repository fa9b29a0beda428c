/*
 * Drives the professionals' page through its widgets, as a user would, and checks what reaches the
 * database, the host and the screen. In the first class init() makes a database and a fake host,
 * open() puts a page on them, and cleanup() takes them down and fails the test if a message box
 * found no scripted answer. Answers are queued before the action that opens a box or dialog,
 * because that action runs to its end within one call. The second class places the same page in
 * the main window to check the tree.
 */
#include "../budget/BudgetFixture.h"
#include "../shell/MainWindowFixture.h"
#include "FakeHost.h"
#include "ModalHelper.h"
#include "ScriptedBoxes.h"
#include "TestRegistry.h"
#include "vendors/VendorPages.h"
#include "vendors/VendorStore.h"
#include "vendors/frmAddContact.h"
#include "vendors/frmAddEventPro.h"
#include "vendors/frmPreferedVendors.h"
#include "shell/ChangeNotifier.h"
#include "shell/NodeKeys.h"
#include "controls/KeyedTree.h"
#include "controls/CheckListBox.h"
#include "controls/Fields.h"
#include "controls/Grid.h"
#include "controls/PictureViewer.h"
#include "controls/TabStrip.h"
#include "core/Module1.h"
#include "shell/PageWidgets.h"
#include "colordialog.h"
#include "fontdialog.h"
#include "imagedialog.h"
#include "msgbox.h"

#include <QImage>
#include <QPlainTextEdit>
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
    // The page is built on a reference to this host, so the host has to outlive it. The order of
    // the members ensures that too, as they are destroyed from last to first.
    std::unique_ptr<FakeHost> host;
    std::unique_ptr<frmPreferedVendors> page;

    // Shows a fresh page for a professional, or for the own company when myCompany is true, in
    // which case 0 serves as the number. Calling it again in a test unloads the page before, so
    // the new one has only the database to read from.
    void open(qint32 vendorID, bool myCompany)
    {
        if (page)
            page->Unload();
        page = std::make_unique<frmPreferedVendors>(*host);
        page->resize(1100, 650);
        page->Display({vendorID, myCompany}); // which loads the page, once, as the main window does
        page->show();
        page->activateWindow();
        // On failure the macro leaves only this helper; the test is marked as failed but goes on
        // with its next line.
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
    }
    // Types into a field and moves the focus on, which writes it.
    void typeAndLeave(QWidget *field, const QString &text, QWidget *next)
    {
        // Focus events come only in the active window, and the field is written when it loses the
        // focus. Without activation the text would be typed but might never be stored.
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        field->setFocus();
        if (auto *line = qobject_cast<QLineEdit *>(field))
            line->clear();
        // The combo's old text is emptied as well, since the typed keys would otherwise be added
        // to it.
        if (auto *combo = qobject_cast<QComboBox *>(field))
            combo->setCurrentText(QString());
        QTest::keyClicks(field, text);
        next->setFocus();
        // Lets queued events run before the test looks at the database.
        QApplication::processEvents();
    }
    // A picture of that size, and a file named as a picture that holds words.
    static void pictureFiles(const QTemporaryDir &dir, QSize size, QString &picture, QString &notAPicture)
    {
        picture = dir.filePath(QStringLiteral("picture.png"));
        notAPicture = dir.filePath(QStringLiteral("notes.png"));
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(picture));
        // The name ends in .png but the content is text, so only a check of the content can refuse
        // it. The file is closed when the helper returns, which puts the words on disk before a
        // test uses them.
        QFile file(notAPicture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("plain words");
    }
    QVariant column(qint32 id, const char *name) const
    {
        // A column name cannot be bound as a parameter, so it is put into the text; the number is
        // bound.
        return f->scalar(QStringLiteral("SELECT %1 FROM Vendors WHERE VendorID = ?").arg(QLatin1String(name)), {id});
    }

private slots:
    // The old objects go first, page before host before database. Assigning alone would build the
    // new fixture while the old one still lived.
    void init()
    {
        page.reset();
        host.reset();
        f.reset();
        f = std::make_unique<BudgetFixture>();
        host = std::make_unique<FakeHost>();
        startScriptedBoxes();
    }
    // The page is unloaded while the boxes are still scripted, so a box that opens during
    // unloading is counted too. The comparison stands last because a failing one returns at once,
    // and the rest would then not be taken down.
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

    // The first opening creates the company's row and the second must find it again. Opened
    // through its number with myCompany false, it must still be recognised as the own company,
    // with Delete disabled. The counts at the end show a single company row and a single row for
    // its logo.
    void ownCompanyIsCreatedOnceAndShowsItsLogoTab()
    {
        open(0, true);
        QCOMPARE(page->lblHeader->text(), QStringLiteral("My Company"));
        // Reached through its own node too, the own company offers no Delete.
        QVERIFY(!host->isEnabled(QStringLiteral("btnDelete")));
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

    // Leaving a field stores its text without outer spaces. Two fields do more: a new city joins
    // the combo's list, and the web address decides whether the host's internet button is enabled.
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
        // A Null and an empty text both read as an empty string here, so the test leaves open
        // which of the two is stored.
        QCOMPARE(column(id, "WWW").toString(), QString());
    }

    // The row is deleted behind the page's back, so the write on leaving the field finds nothing
    // to change. The page must then ask instead of dropping the text silently; the script answers
    // No.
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
        // Once trimmed, the text equals the stored name, so nothing is announced. The comparison
        // has to be made after trimming, or stray spaces would count as a rename.
        typeAndLeave(page->txtCompanyName, QStringLiteral("  Florist "), page->txtCountry);
        QCOMPARE(changed, 0);
        typeAndLeave(page->txtCompanyName, QStringLiteral("Blooms "), page->txtCountry);
        QCOMPARE(changed, 1);
        QCOMPARE(column(id, "CompanyName").toString(), QStringLiteral("Blooms"));
    }

    // A tick is written at once, without leaving the list, and announced once. One tick added and
    // one removed make two announcements.
    void tickedCategoriesAddAndRemoveLinks()
    {
        const qint32 id = f->vendor(QStringLiteral("Florist"));
        const qint32 flowers = f->category(QStringLiteral("Flowers"));
        f->db->Execute(QStringLiteral("INSERT INTO CategoriesToVendors (CategoryID, VendorID) VALUES (?, ?)"), {flowers, id});
        open(id, false);
        controls::CheckListBox &list = *page->lstExpenseCategoryAssignments;
        QCOMPARE(list.checkedIndexes().size(), 1);
        QCOMPARE(list.entryData(list.checkedIndexes()[0]).toInt(), flowers);
        // Picks a row that is certain to be unticked: only one is ticked, so row 0 serves unless
        // it is that one, and then row 1 does.
        const int other = list.checkedIndexes()[0] == 0 ? 1 : 0;
        int changed = 0;
        connect(&host->changes, &ChangeNotifier::professionalsChanged, this, [&changed] { ++changed; });
        list.item(other)->setCheckState(Qt::Checked);
        QCOMPARE(VendorStore(*f->db).servedCategories(id).size(), 2);
        list.item(list.row(list.findItems(QStringLiteral("Flowers"), Qt::MatchExactly).value(0)))->setCheckState(Qt::Unchecked);
        // Only the newly ticked category is left, which shows that unticking removed the link of
        // that row and no other.
        QCOMPARE(VendorStore(*f->db).servedCategories(id), QList<qint32>{list.entryData(other).toInt()});
        QCOMPARE(changed, 2);
    }

    void contactsAreAddedShownAndRemoved()
    {
        const qint32 id = f->vendor(QStringLiteral("Florist"));
        open(id, false);
        QVERIFY(!page->txtFirstName->isEnabled());
        // The handler is set before the click, because the click returns only after the dialog is
        // closed; the list is checked straight afterwards.
        whenShown<frmAddContact>([](frmAddContact &d) {
            QVERIFY(!d.cmdOK->isEnabled());
            QTest::keyClicks(d.txtLastName, QStringLiteral("Rose "));
            QVERIFY(d.cmdOK->isEnabled());
            d.cmdOK->click();
        });
        page->cmdAddContact->click();
        QCOMPARE(page->lstContacts->count(), 1);
        // The title comes between the comma and the first name, and its space stays when the first
        // name is empty. The test never picked "Mr.", so it is what the dialog starts with.
        QCOMPARE(page->lstContacts->currentItem()->text(), QStringLiteral("Rose, Mr. "));
        QCOMPARE(page->txtLastName->text(), QStringLiteral("Rose"));
        QVERIFY(page->txtFirstName->isEnabled());
        QCOMPARE(f->scalar(QStringLiteral("SELECT Title FROM VendorContacts WHERE VendorID = ?"), {id}).toString(), QStringLiteral("Mr."));
        // A field on a hidden tab cannot take the focus, so its tab is brought to the front before
        // anything is typed.
        page->tabEventPro->setCurrentIndex(frmPreferedVendors::EmployeesTab);
        typeAndLeave(page->txtEMail, QStringLiteral("rose@example.org"), page->txtBusiness);
        QVERIFY(host->isEnabled(QStringLiteral("btnEMail")));
        QCOMPARE(f->scalar(QStringLiteral("SELECT EMail FROM VendorContacts WHERE VendorID = ?"), {id}).toString(),
                 QStringLiteral("rose@example.org"));
        // The question names both the contact and the company. After a Yes the fields are emptied
        // and disabled and the mail button goes off, since no contact is left for them to act on.
        msgbox::script::answer(vbYes);
        page->cmdDeleteContact->click();
        QCOMPARE(msgbox::script::prompts().value(0),
                 QStringLiteral("Are you sure that you want to remove Rose from the list of employees for Florist?"));
        QCOMPARE(page->lstContacts->count(), 0);
        QVERIFY(!host->isEnabled(QStringLiteral("btnEMail")));
        QVERIFY(page->txtLastName->text().isEmpty());
        QVERIFY(!page->txtLastName->isEnabled());
        QCOMPARE(f->count(QStringLiteral("VendorContacts")), 0);
    }

    // A contact's phone numbers are as long as their columns: shown whole,
    // and kept whole when the box is left.
    void contactPhoneNumbersShowAndStayWhole()
    {
        const qint32 id = f->vendor(QStringLiteral("Florist"));
        const QString number = QStringLiteral("+1 (503) 555-1105 ext. 25");
        QCOMPARE(number.size(), 25);
        f->insert(QStringLiteral("INSERT INTO VendorContacts (VendorID, LastName, Phone, Fax, Mobile, Pager) VALUES (?, 'Rose', ?, ?, ?, ?)"),
                  {id, number, number, number, number});
        open(id, false);
        page->tabEventPro->setCurrentIndex(frmPreferedVendors::EmployeesTab);
        QApplication::processEvents();
        for (QLineEdit *box : {page->txtBusiness, page->txtFax, page->txtMobile, page->txtPager}) {
            QCOMPARE(box->text(), number);
            // The box must be at least as wide as the drawn number; a text that is merely held in
            // full could still be cut off on screen.
            QVERIFY2(box->width() >= box->fontMetrics().horizontalAdvance(number), qPrintable(box->objectName()));
        }
        // The first name is changed and then the business phone is left unchanged. A box that had
        // cut the number would write the short form back at this point.
        typeAndLeave(page->txtFirstName, QStringLiteral("Anna"), page->txtBusiness);
        page->txtFax->setFocus();
        QApplication::processEvents();
        for (const char *column : {"Phone", "Fax", "Mobile", "Pager"})
            QCOMPARE(f->scalar(QStringLiteral("SELECT %1 FROM VendorContacts WHERE VendorID = ?").arg(QLatin1String(column)), {id}).toString(),
                     number);
    }

    void contactsListInOrderAndFollowNameChanges()
    {
        const qint32 id = f->vendor(QStringLiteral("Florist"));
        VendorStore store(*f->db);
        // The contacts are added out of order, with Marsh first, so the alphabetical list cannot
        // come from the order of insertion. They also cover the forms of an entry: with a title,
        // with a suffix and with a nickname in brackets.
        store.addContact(id, QStringLiteral("Ms."), QStringLiteral("Cleo"), QStringLiteral("Marsh"), {});
        store.addContact(id, {}, QStringLiteral("Ann"), QStringLiteral("Abel"), QStringLiteral("Jr."));
        const qint32 zed = store.addContact(id, {}, QStringLiteral("Zoe"), QStringLiteral("Zed"), {});
        store.writeContact(zed, VendorStore::ContactField::Nickname, QStringLiteral("Z"));
        open(id, false);
        // Reads the list anew on each call, so it can be compared before and after a change.
        const auto entries = [this] {
            QStringList texts;
            for (int i = 0; i < page->lstContacts->count(); ++i)
                texts << page->lstContacts->item(i)->text();
            return texts;
        };
        QCOMPARE(entries(), (QStringList{QStringLiteral("Abel Jr., Ann"), QStringLiteral("Marsh, Ms. Cleo"), QStringLiteral("Zed, Zoe (Z)")}));
        QCOMPARE(page->txtFirstName->text(), QStringLiteral("Ann"));
        QCOMPARE(page->lngReportOrder->text(), QStringLiteral("0"));

        // A new last name rewrites the entry where it stands.
        page->tabEventPro->setCurrentIndex(frmPreferedVendors::EmployeesTab);
        typeAndLeave(page->txtLastName, QStringLiteral("Young"), page->txtBusiness);
        QCOMPARE(entries().value(0), QStringLiteral("Young Jr., Ann"));
        // The order number is written as it is typed; the field is not left before the database is
        // read.
        QTest::keyClicks(page->lngReportOrder, QStringLiteral("3"));
        QCOMPARE(f->scalar(QStringLiteral("SELECT ReportOrder FROM VendorContacts WHERE LastName = 'Young'")).toInt(), 3);

        // Removing the last entry shows the one before it; removing the first, the new first.
        page->lstContacts->setCurrentRow(2);
        msgbox::script::answer(vbYes);
        page->cmdDeleteContact->click();
        QCOMPARE(page->lstContacts->currentRow(), 1);
        QCOMPARE(page->txtFirstName->text(), QStringLiteral("Cleo"));
        page->lstContacts->setCurrentRow(0);
        msgbox::script::answer(vbYes);
        page->cmdDeleteContact->click();
        QCOMPARE(entries(), QStringList{QStringLiteral("Marsh, Ms. Cleo")});
        QCOMPARE(page->lstContacts->currentRow(), 0);
    }

    void theContactPictureIsAddedRefusedAndCleared()
    {
        QTemporaryDir dir;
        QString png, text;
        pictureFiles(dir, QSize(6, 4), png, text);
        QFile face(png);
        QVERIFY(face.open(QIODevice::ReadOnly));
        const QByteArray bytes = face.readAll();
        // The picture dialog has a script of its own, which init() does not start; the test has to
        // start and stop it itself.
        imagedialog::script::start();

        const qint32 id = f->vendor(QStringLiteral("Florist"));
        const qint32 rose = VendorStore(*f->db).addContact(id, {}, QStringLiteral("Ann"), QStringLiteral("Rose"), {});
        open(id, false);
        QCOMPARE(page->szrContactPic->pixmap().toImage(), Module1::DefaultPicture().toImage());
        imagedialog::script::answer(png);
        page->lblPicAdd->click();
        QCOMPARE(imagedialog::script::shown().value(0).title, QStringLiteral("Select Picture..."));
        // The file's bytes are stored as they are, not encoded again. The width of 6 pixels then
        // tells this picture from others on the page.
        QCOMPARE(VendorStore(*f->db).contactPicture(rose), bytes);
        QCOMPARE(page->szrContactPic->pixmap().width(), 6);

        // A file that is no picture is refused and the stored one stays.
        imagedialog::script::answer(text);
        msgbox::script::answer(vbOK);
        page->lblPicAdd->click();
        QVERIFY(msgbox::script::prompts().value(0).startsWith(QStringLiteral("File does not appear to be a valid image file")));
        QCOMPARE(VendorStore(*f->db).contactPicture(rose), bytes);

        // The page opened anew can take the picture only from the database, so this checks that it
        // was stored and not just shown.
        open(id, false);
        QCOMPARE(page->szrContactPic->pixmap().width(), 6);
        page->lblPicClear->click();
        QVERIFY(VendorStore(*f->db).contactPicture(rose).isEmpty());
        QCOMPARE(page->szrContactPic->pixmap().toImage(), Module1::DefaultPicture().toImage());
        imagedialog::script::stop();
    }

    // The trigger lets the company's row in and fails on the link to its category. In SQLite,
    // ABORT undoes only the statement that failed, so the company disappears only if the whole add
    // is rolled back.
    void aRefusedAddLeavesNoCompanyBehind()
    {
        open(f->vendor(QStringLiteral("Florist")), false);
        const qint64 before = f->count(QStringLiteral("Vendors"));
        f->db->Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON CategoriesToVendors BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        msgbox::script::answer(vbOK);
        bool keptOpen = false;
        whenShown<frmAddEventPro>([&keptOpen](frmAddEventPro &d) {
            QTest::keyClicks(d.txtCompanyName, QStringLiteral("Dahlia"));
            d.lstCategories->item(0)->setCheckState(Qt::Checked);
            d.cmdOK->click();
            // After the error the dialog has to stay open, so that the typed name is not lost. The
            // value is noted before Cancel closes the dialog, and checked once Add() has returned.
            keptOpen = d.isVisible();
            d.cmdCancel->click();
        });
        page->Add();
        QVERIFY(keptOpen);
        QVERIFY(msgbox::script::prompts().value(0).contains(QStringLiteral("disk full")));
        QCOMPARE(f->count(QStringLiteral("Vendors")), before);
        // A failed add and a cancelled dialog both leave the tree alone.
        QCOMPARE(host->professionalRefreshes, 0);
    }

    void deleteAsksThenRemovesAndRebuildsTheTree()
    {
        const qint32 id = f->vendor(QStringLiteral("Florist"));
        open(id, false);
        // No must leave the row in place, and Yes must remove it. The single refresh counted at
        // the end belongs to the Yes, so the refused delete asked for none.
        msgbox::script::answer(vbNo);
        page->Delete();
        QVERIFY(VendorStore(*f->db).vendor(id));
        msgbox::script::answer(vbYes);
        page->Delete();
        QVERIFY(!VendorStore(*f->db).vendor(id));
        QCOMPARE(host->professionalRefreshes, 1);
    }

    // With Arbor, Bloom and Cedar in the tree, deleting Bloom goes on to Cedar. Deleting Cedar,
    // now the last, goes back to Arbor, and deleting Arbor leaves no target, which is an empty
    // text.
    void deleteGoesOnToTheNextProfessionalElseThePreviousOne()
    {
        controls::KeyedTree &tree = host->tree;
        tree.addNode({}, NodeKeys::EventProfessionals, QStringLiteral("Preferred Event Pros"));
        QList<qint32> ids;
        for (const char *name : {"Arbor", "Bloom", "Cedar"}) {
            ids << f->vendor(QString::fromLatin1(name));
            tree.addNode(NodeKeys::EventProfessionals, NodeKeys::VendorKey(ids.last()), QString::fromLatin1(name));
        }
        // The node must be in the tree and selected while Delete() runs, as its neighbours give
        // the next target. It is taken out by hand afterwards, so the next round sees only the
        // professionals that are left.
        const auto remove = [&](int index) {
            tree.selectNode(NodeKeys::VendorKey(ids[index]));
            open(ids[index], false);
            msgbox::script::answer(vbYes);
            page->Delete();
            tree.removeNode(NodeKeys::VendorKey(ids[index]));
        };
        remove(1);
        remove(2);
        remove(0);
        QCOMPARE(host->professionalTargets, (QStringList{QStringLiteral("Cedar"), QStringLiteral("Arbor"), QString()}));
    }

    void picturesAndTheLogoRefuseFilesThatAreNoImage()
    {
        QTemporaryDir dir;
        QString png, text;
        pictureFiles(dir, QSize(5, 5), png, text);
        imagedialog::script::start();

        const qint32 id = f->vendor(QStringLiteral("Florist"));
        open(id, false);
        imagedialog::script::answer(text);
        msgbox::script::answer(vbOK);
        // Link 0 adds a picture. The refusal must leave neither a row in the table nor a line in
        // the grid.
        page->lblEdit[0]->click();
        QVERIFY(msgbox::script::prompts().value(0).startsWith(QStringLiteral("File does not appear to be a valid image file...\r\n\r\n")));
        QCOMPARE(f->count(QStringLiteral("VendorPics")), 0);
        QCOMPARE(page->vsfVendorPics->rowCount(), 0);

        open(0, true);
        imagedialog::script::answer(text);
        msgbox::script::answer(vbOK);
        page->cmdLogo[0]->click();
        QVERIFY(VendorStore(*f->db).logo(page->vendorID()).isEmpty());
        // The same button accepts a real image after the refusal, so the empty logo before it was
        // due to the file and not to the button.
        imagedialog::script::answer(png);
        page->cmdLogo[0]->click();
        QVERIFY(!VendorStore(*f->db).logo(page->vendorID()).isEmpty());
        imagedialog::script::stop();
    }

    void picturesAreAddedShownDescribedAndDeleted()
    {
        QTemporaryDir dir;
        // The files are written as PNG whatever their ending says, because Qt cannot write GIF.
        // The widths 5, 6 and 7 tell the pictures apart later.
        const auto picture = [&dir](const char *name, QColor colour, int width) {
            const QString path = dir.filePath(QString::fromLatin1(name));
            QImage image(width, 4, QImage::Format_RGB32);
            image.fill(colour);
            image.save(path, "PNG");
            return path;
        };
        const QString arch = picture("arch.jpg", Qt::blue, 5), beach = picture("beach.jpg", Qt::red, 6),
                      cake = picture("cake.gif", Qt::green, 7);
        imagedialog::script::start();
        const qint32 id = f->vendor(QStringLiteral("Florist"));
        open(id, false);
        // Without pictures only Add and the viewer are offered.
        QVERIFY(!page->lblEdit[1]->isEnabled());
        QVERIFY(!page->lblEdit[2]->isEnabled());
        QVERIFY(!page->txtPicDescription->isEnabled());
        QVERIFY(page->lblEdit[3]->isEnabled());

        // Added in the order beach, cake, arch, but listed by name: arch is row 0, beach row 1 and
        // cake row 2. The picture added last becomes the current one, wherever it is sorted in.
        // Its name is the file name without the ending.
        for (const QString &path : {beach, cake, arch}) {
            imagedialog::script::answer(path);
            page->lblEdit[0]->click();
        }
        controls::Grid &g = *page->vsfVendorPics;
        QCOMPARE(g.rowCount(), 3);
        QCOMPARE(g.text(g.currentRow(), frmPreferedVendors::PicNameColumn), QStringLiteral("arch"));
        QCOMPARE(page->szrPic->pixmap().width(), 5);
        QFile stored(beach);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        // The stored bytes are those of the file itself, not of a picture encoded again.
        QCOMPARE(f->scalar(QStringLiteral("SELECT VendorPic FROM VendorPics WHERE PicName = 'beach'")).toByteArray(), stored.readAll());

        // The description is written trimmed when the box is left.
        page->tabEventPro->setCurrentIndex(frmPreferedVendors::PicturesTab);
        g.setCurrentCell(1, frmPreferedVendors::PicNameColumn); // beach
        QCOMPARE(page->szrPic->pixmap().width(), 6);
        typeAndLeave(page->txtPicDescription, QStringLiteral(" At the shore "), &g);
        QCOMPARE(f->scalar(QStringLiteral("SELECT PicDescription FROM VendorPics WHERE PicName = 'beach'")).toString(),
                 QStringLiteral("At the shore"));

        // Change Picture keeps the name and the description.
        imagedialog::script::answer(cake);
        // The file of cake goes into the row of beach, so the panel's width turns from 6 to 7
        // while the row is still found under its old name.
        page->lblEdit[2]->click();
        QCOMPARE(page->szrPic->pixmap().width(), 7);
        QCOMPARE(f->scalar(QStringLiteral("SELECT PicDescription FROM VendorPics WHERE PicName = 'beach'")).toString(),
                 QStringLiteral("At the shore"));

        // The viewer shows what the panel shows.
        QImage viewed;
        // The picture is copied out before the viewer is closed, as the viewer may not be used
        // after the click on the link has returned.
        whenShown<controls::PictureViewer>([&viewed](controls::PictureViewer &v) {
            viewed = v.shownPicture().toImage();
            v.closeButton()->click();
        });
        page->lblEdit[3]->click();
        QCOMPARE(viewed, page->szrPic->pixmap().toImage());

        // Deleting the first shows the one that moved up; the last, the new last.
        g.setCurrentCell(0, frmPreferedVendors::PicNameColumn);
        page->lblEdit[1]->click();
        QCOMPARE(g.text(g.currentRow(), frmPreferedVendors::PicNameColumn), QStringLiteral("beach"));
        // Only beach and cake are left, so row 1 is cake, the last. Deleting it has to step back
        // to beach, and the description must follow.
        g.setCurrentCell(1, frmPreferedVendors::PicNameColumn);
        page->lblEdit[1]->click();
        QCOMPARE(g.text(g.currentRow(), frmPreferedVendors::PicNameColumn), QStringLiteral("beach"));
        QCOMPARE(PageWidgets::text(page->txtPicDescription), QStringLiteral("At the shore"));
        page->lblEdit[1]->click();
        QCOMPARE(g.rowCount(), 0);
        QCOMPARE(f->count(QStringLiteral("VendorPics")), 0);
        // Deleting the last picture disables the viewer's link along with Delete and Change
        // Picture, whereas a page opened without pictures still offers the viewer.
        for (int link = 1; link < 4; ++link)
            QVERIFY(!page->lblEdit[size_t(link)]->isEnabled());
        QVERIFY(PageWidgets::text(page->txtPicDescription).isEmpty());
        QCOMPARE(page->szrPic->pixmap().toImage(), Module1::DefaultPicture().toImage());
        imagedialog::script::stop();
    }

    void theOwnCompanysFooterFontAndLogo()
    {
        fontdialog::script::start();
        colordialog::script::start();
        imagedialog::script::start();
        open(0, true);
        // Nothing stored: Arial, Regular, 8, black, an empty footer and no logo.
        QCOMPARE(page->txtFont[0]->text(), QStringLiteral("Arial"));
        QCOMPARE(page->txtFont[1]->text(), QStringLiteral("Regular"));
        QCOMPARE(page->txtFont[2]->text(), QStringLiteral("8"));
        // Box 4 holds no text to compare: it shows the font's colour as its background.
        QCOMPARE(page->txtFont[4]->palette().color(QPalette::Base), QColor(Qt::black));
        QVERIFY(page->picDBImage->pixmap().isNull());
        QCOMPARE(page->txtImageTitle->text(), QStringLiteral("My Company Logo"));
        const qint32 own = page->vendorID();

        fontdialog::FontChoice chosen;
        chosen.name = QStringLiteral("Courier");
        chosen.size = 10.5;
        // The two flags are shown as one style text, "Bold Italic", but stored as two separate
        // columns.
        chosen.bold = chosen.italic = true;
        fontdialog::script::answer(chosen);
        page->cmdFonts->click();
        QCOMPARE(fontdialog::script::shown().value(0).flags, frmPreferedVendors::FooterFontFlags);
        // The dialog opens with the font in use, here the default size of 8, and not with a
        // setting of its own.
        QCOMPARE(fontdialog::script::shown().value(0).start.size, 8.0);
        QCOMPARE(page->txtFont[1]->text(), QStringLiteral("Bold Italic"));
        QCOMPARE(page->txtFont[2]->text(), QStringLiteral("10.5"));
        QVERIFY(page->txtFooter->font().italic());
        const VendorRow stored = *VendorStore(*f->db).vendor(own);
        QCOMPARE(stored.FontName, QStringLiteral("Courier"));
        QCOMPARE(stored.FontSize, 10.5);
        QVERIFY(stored.FontBold && stored.FontItalic);

        // The lowest byte is red, as in a Windows COLORREF. Read as red, green, blue from the top,
        // the same number would be blue, so the value has to be converted before it becomes a
        // QColor.
        colordialog::script::answer(0x0000FF); // red
        page->cmdColor->click();
        QCOMPARE(page->txtFont[4]->palette().color(QPalette::Base), QColor(Qt::red));
        QCOMPARE(VendorStore(*f->db).vendor(own)->FontColor, 0x0000FF);
        // A cancelled colour dialog keeps the colour.
        colordialog::script::cancel();
        page->cmdColor->click();
        QCOMPARE(VendorStore(*f->db).vendor(own)->FontColor, 0x0000FF);

        page->tabEventPro->setCurrentIndex(frmPreferedVendors::LogosTab);
        // The footer is also written on leaving, and trimmed like the page's other texts.
        typeAndLeave(page->txtFooter, QStringLiteral("  Thank you  "), page->txtCompanyName);
        QCOMPARE(VendorStore(*f->db).vendor(own)->ReportFooter, QStringLiteral("Thank you"));

        QTemporaryDir dir;
        QImage image(6, 3, QImage::Format_RGB32);
        image.fill(Qt::yellow);
        const QString logo = dir.filePath(QStringLiteral("logo.bmp"));
        QVERIFY(image.save(logo));
        imagedialog::script::answer(logo);
        page->cmdLogo[0]->click();
        QCOMPARE(imagedialog::script::shown().value(0).title, QStringLiteral("Select image..."));
        QCOMPARE(imagedialog::script::shown().value(0).filter, QStringLiteral("Image Files (*.jpg, *.bmp, *.gif)|*.jpg;*.bmp;*.gif"));
        QCOMPARE(page->picDBImage->pixmap().width(), 6);
        // Opening the page again shows that both the logo and the font come back from the
        // database.
        open(0, true);
        QCOMPARE(page->picDBImage->pixmap().width(), 6);
        QCOMPARE(page->txtFont[0]->text(), QStringLiteral("Courier"));
        // Button 1 clears the logo, both on the page and in the database.
        page->cmdLogo[1]->click();
        QVERIFY(page->picDBImage->pixmap().isNull());
        QVERIFY(VendorStore(*f->db).logo(own).isEmpty());

        // A stored logo that cannot be shown shows the default picture and stays stored.
        f->db->Execute(QStringLiteral("UPDATE ImageLibrary SET ImageBLOB = ? WHERE VendorID = ?"), {QByteArray("not a picture"), own});
        open(0, true);
        QCOMPARE(page->picDBImage->pixmap().toImage(), Module1::DefaultPicture().toImage());
        QCOMPARE(VendorStore(*f->db).logo(own), QByteArray("not a picture"));
        imagedialog::script::stop();
        colordialog::script::stop();
        fontdialog::script::stop();
    }

    // OK needs a name that is more than spaces and at least one ticked category, and is worked out
    // again whenever either changes. Taking one of the two away must disable it again.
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
        // The name is searched with its outer spaces: the dialog ignores them when it checks for a
        // blank name but stores the name as typed.
        const qint32 id = f->scalar(QStringLiteral("SELECT VendorID FROM Vendors WHERE CompanyName = ?"), {QStringLiteral(" O'Neil Cakes ")}).toInt();
        QVERIFY(id > 0);
        QCOMPARE(VendorStore(*f->db).servedCategories(id).size(), 2);

        // The second round only cancels; the counts must stay as the first round left them.
        whenShown<frmAddEventPro>([](frmAddEventPro &d) { d.cmdCancel->click(); });
        page->Add();
        QCOMPARE(host->professionalRefreshes, 1);
        QCOMPARE(f->count(QStringLiteral("Vendors")), before + 1);
    }
};

CELEBRIX_TEST_CLASS(PreferedVendorsPageTest)

// The main window with the real professionals' pages and recording pages
// for the rest.
struct VendorWindow
{
    static QStringList realForms() { return {"frmPreferedVendors", "frmPreferedVendorsSummary", "frmWedPros"}; }
    // The lambda takes the professionals' three pages out of the list, so that recording pages are
    // not made for them. This member is initialised before the constructor's body runs, so
    // Register() adds the real pages to a fixture that is already built.
    MainWindowFixture f{[] {
        QStringList forms = AllForms();
        for (const QString &form : realForms())
            forms.removeAll(form);
        return forms;
    }()};

    VendorWindow() { VendorPages::Register(); }
    // The active page is unloaded while the window still exists. The registry is shared by the
    // whole program, so the real pages have to be taken out again or later tests would find them
    // there. The fixture itself goes only after this body.
    ~VendorWindow()
    {
        f.window->UnloadActivePage();
        MainWindowFixture::settle();
        for (const QString &form : realForms())
            PageRegistry::Unregister(form);
    }
};

class PreferedVendorsInWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Checks the whole way of a rename: the field is left, the page writes the trimmed name and
    // announces it, and the main window changes the text of the node in place.
    void renameRenamesTheTreeNode()
    {
        VendorWindow w;
        MainWindowFixture &f = w.f;
        // Declared after the window, so this connection is released before the fixture and its
        // database go.
        ado::ConnectionPtr db = f.database.open();
        db->Execute(QStringLiteral("INSERT INTO Vendors (CompanyName, System, MyCompany) VALUES ('Florist', 0, 0)"));
        const qint64 florist = db->LastInsertID();
        db->Execute(QStringLiteral("INSERT INTO CategoriesToVendors (CategoryID, VendorID) SELECT MIN(CategoryID), ? FROM ExpenseCategories"),
                    {florist});
        // The professional has to be in the database before this call, as the tree is filled from
        // there.
        f.load();
        f.window->show();
        QApplication::setActiveWindow(f.window.get());
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        const QString node = NodeKeys::VendorKey(florist);
        QCOMPARE(f.window->tvwMain()->nodeText(node), QStringLiteral("Florist"));
        f.window->NodeClicked(node);
        // The cast gives null if the click opened a different page, and the check below then ends
        // the test before the pointer is used.
        auto *page = qobject_cast<frmPreferedVendors *>(f.window->ActivePage());
        QVERIFY(page);
        page->txtCompanyName->setFocus();
        // Selecting the old name makes the typed text replace it; otherwise the keys would be
        // inserted into "Florist".
        page->txtCompanyName->selectAll();
        QTest::keyClicks(page->txtCompanyName, QStringLiteral("Blooms "));
        page->txtCountry->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(f.window->tvwMain()->nodeText(node), QStringLiteral("Blooms"));
    }
};

CELEBRIX_TEST_CLASS(PreferedVendorsInWindowTest)
#include "tst_PreferedVendors.moc"
