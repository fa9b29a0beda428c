/*
 * Checks the picture, browser, disk space and decimals routines of Module1 against real temporary
 * databases and files, while message boxes, file dialogs and browser requests are scripted and
 * read back afterwards. The picture tests write bytes into a guest's row, let Module1 show or
 * replace them through a label, then compare both the label's pixels and the stored bytes. The
 * browser tests look at which addresses were passed on and which message appeared instead.
 */
#include "core/CDBConnection.h"
#include "Fixtures.h"
#include "core/Module1.h"
#include "TestRegistry.h"
#include "appinfo.h"
#include "filedialog.h"
#include "msgbox.h"
#include "RowBuilders.h"
#include "shell.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <sys/statvfs.h>

namespace {

// PNG is lossless, so a test can read pixel (0, 0) of the shown picture and expect exactly this
// colour. The buffer writes straight into the byte array.
QByteArray pngBytes(const QColor &colour)
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Brings the label's picture to one pixel format, so that comparisons do not depend on how the
// pixmap holds it.
QImage shown(const QLabel &holder)
{
    return holder.pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

// Compares whole images, size included, so a 6 by 4 test picture cannot pass for the default one
// by sharing a corner colour.
bool showsDefault(const QLabel &holder)
{
    return shown(holder) == Module1::DefaultPicture().toImage().convertToFormat(QImage::Format_RGB32);
}

// The file is closed when the function returns, so the bytes are on disk before the caller uses
// the path.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = QDir(dir.path()).filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// A contact row whose ContactPic the picture routines read and write.
struct ContactFixture
{
    // Must stay declared before db, whose initializer opens it; on destruction the order reverses
    // and this handle on the connection is released first.
    testsupport::TempDatabase database;
    ado::ConnectionPtr db = database.open();
    qint64 guestID = 0;

    // Each step needs the key returned by the one before: the event, then a family in it, then the
    // guest in that family.
    ContactFixture()
    {
        const qint32 eventID = testsupport::addEvent(*db, QStringLiteral("Smith Wedding"));
        const qint64 groupID = testsupport::addFamily(*db, eventID, {{QStringLiteral("ContactNumber"), 1}});
        guestID = testsupport::addGuest(*db, groupID, QStringLiteral("Anna"), QStringLiteral("Smith"));
    }
    // Tells the picture routine which single cell to use: the table, its key column, the key's
    // value and the picture column.
    Module1::PictureField field() const
    {
        return {db, QStringLiteral("GuestNames"), QStringLiteral("GuestID"), guestID, QStringLiteral("ContactPic")};
    }
    // The value is bound as a parameter, so a null variant and raw picture bytes pass through the
    // same statement.
    void store(const QVariant &value) const
    {
        db->Execute(QStringLiteral("UPDATE GuestNames SET ContactPic = ? WHERE GuestID = ?"), {value, guestID});
    }
    // Runs the query anew on each call, so a test may move through the result without disturbing a
    // later one.
    ado::Recordset row() const
    {
        return db->Open(QStringLiteral("SELECT ContactPic FROM GuestNames WHERE GuestID = ?"), {guestID});
    }
    // A null field comes back as an empty array, the same as a field holding no bytes.
    QByteArray stored() const
    {
        return db->Scalar(QStringLiteral("SELECT ContactPic FROM GuestNames WHERE GuestID = ?"), {guestID}).toByteArray();
    }
};

} // namespace

class PicturesTest : public QObject
{
    Q_OBJECT
private slots:
    void fieldPicturesAreDecodedInMemory_data()
    {
        // The column holds variants rather than byte arrays so that a row can also stand for a
        // null field.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("defaultShown");
        QTest::newRow("a picture") << QVariant(pngBytes(Qt::red)) << false;
        QTest::newRow("null") << QVariant() << true;
        QTest::newRow("no bytes") << QVariant(QByteArray()) << true;
        QTest::newRow("bytes that are no picture") << QVariant(QByteArray("not a picture at all")) << true;
    }
    void fieldPicturesAreDecodedInMemory()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, defaultShown);
        ContactFixture fixture;
        testsupport::ScriptedDialogs dialogs;
        fixture.store(value);
        QLabel holder;
        Module1::ShowPictureFromField(&holder, fixture.row(), QStringLiteral("ContactPic"));
        QCOMPARE(showsDefault(holder), defaultShown);
        if (!defaultShown)
            QCOMPARE(shown(holder).pixelColor(0, 0), QColor(Qt::red));
        // For the null row both sides become empty arrays, so this comparison does not tell null
        // from zero bytes.
        QCOMPARE(fixture.stored(), value.toByteArray()); // never changed
        QCOMPARE(msgbox::script::shown().size(), 0);
    }

    void noRowsShowTheDefaultAndNoCurrentRowIsReported()
    {
        ContactFixture fixture;
        testsupport::ScriptedDialogs dialogs;
        QLabel holder;
        // The condition is false for each row, which gives a recordset that has the column but no
        // rows. That is an ordinary case and shows the default picture quietly.
        Module1::ShowPictureFromField(&holder, fixture.db->Open(QStringLiteral("SELECT ContactPic FROM GuestNames WHERE 0 = 1")),
                                      QStringLiteral("ContactPic"));
        QVERIFY(showsDefault(holder));

        // This recordset does have a row, but MoveNext steps past it. Reading the field then
        // fails, and the failure is reported in a message box instead of leaving the routine as an
        // exception.
        ado::Recordset pastTheEnd = fixture.row();
        pastTheEnd.MoveNext();
        Module1::ShowPictureFromField(&holder, pastTheEnd, QStringLiteral("ContactPic"));
        // A count of one also proves that the call with no rows showed nothing.
        QCOMPARE(msgbox::script::shown().size(), 1);
        QVERIFY(msgbox::script::shown().at(0).prompt.startsWith(QStringLiteral("An unexpected error has occured: \nError Number: ")));
        QCOMPARE(msgbox::script::shown().at(0).buttons, int(vbExclamation));
    }

    void loadPictureFile()
    {
        QTemporaryDir dir;
        QLabel holder;
        // An empty path and a missing file both end in the default picture, without an error.
        Module1::LoadPictureFile(&holder, QString());
        QVERIFY(showsDefault(holder));
        Module1::LoadPictureFile(&holder, QDir(dir.path()).filePath(QStringLiteral("missing.jpg")));
        QVERIFY(showsDefault(holder));
        Module1::LoadPictureFile(&holder, writeFile(dir, QStringLiteral("photo.jpg"), pngBytes(Qt::blue)));
        QCOMPARE(shown(holder).pixelColor(0, 0), QColor(Qt::blue)); // the bytes decide, not the name
        // Bytes that cannot be decoded raise an error here, unlike in ShowPictureFromField, which
        // falls back to the default. The exception is caught by hand because its number and
        // description are checked too.
        try {
            Module1::LoadPictureFile(&holder, writeFile(dir, QStringLiteral("letter.jpg"), "Dear guests"));
            QFAIL("a text file was shown as a picture");
        } catch (const ado::Error &e) {
            QCOMPARE(e.number(), Module1::InvalidPictureNumber);
            QVERIFY(e.description().startsWith(QStringLiteral("File does not appear to be a valid image file...\r\n\r\n")));
        }
    }

    void pickPictureIntoField()
    {
        ContactFixture fixture;
        testsupport::ScriptedDialogs dialogs;
        QTemporaryDir dir;
        const QByteArray photo = pngBytes(Qt::green);
        QLabel holder;

        // Cancelling must leave the field untouched; it was never filled, so it still reads as
        // empty.
        filedialog::script::cancel();
        Module1::PickPictureIntoField(&holder, fixture.field());
        QVERIFY(fixture.stored().isEmpty());

        // The path comes back with blanks around it, and the file is found all the same, so they
        // have to be stripped before it is opened.
        filedialog::script::answer(QStringLiteral("  ") + writeFile(dir, QStringLiteral("anna.gif"), photo) + QStringLiteral(" "));
        Module1::PickPictureIntoField(&holder, fixture.field());
        QCOMPARE(fixture.stored(), photo);
        QCOMPARE(shown(holder).pixelColor(0, 0), QColor(Qt::green));
        QCOMPARE(filedialog::script::shown().at(0).title, QStringLiteral("Select Picture..."));

        // A file that is no picture must be turned down before the field is written: the green
        // photo from the previous step has to survive.
        filedialog::script::answer(writeFile(dir, QStringLiteral("notes.jpg"), "shopping list"));
        Module1::PickPictureIntoField(&holder, fixture.field());
        QCOMPARE(fixture.stored(), photo);
        // One box over three calls: neither the cancelled nor the successful choice reported
        // anything.
        QCOMPARE(msgbox::script::shown().size(), 1);
        QVERIFY(msgbox::script::shown().at(0).prompt.startsWith(QStringLiteral("File does not appear to be a valid image file...")));
        QCOMPARE(msgbox::script::shown().at(0).buttons, int(vbExclamation));
        QCOMPARE(msgbox::script::shown().at(0).title, appinfo::ProductName());
    }
};

class BrowserDiskDecimalsTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this pair around each test function, and around each data row. The tests
    // compare the whole list of opened addresses, so requests from an earlier test must not remain
    // in it.
    void init() { shell::script::start(); }
    void cleanup() { shell::script::stop(); }

    void webAddressesOpenAsUrls_data()
    {
        QTest::addColumn<QString>("address");
        // An empty string in this column means the address must be refused and a message shown.
        QTest::addColumn<QString>("opened");
        QTest::newRow("https") << "https://example.org/florists?city=Springfield" << "https://example.org/florists?city=Springfield";
        QTest::newRow("no scheme") << "www.example.org" << "http://www.example.org";
        QTest::newRow("another scheme") << "javascript:alert(1)" << "";
        QTest::newRow("a command line") << "/bin/sh -c reboot" << "";
        QTest::newRow("a file that is not a page") << "/etc/passwd" << "";
    }
    void webAddressesOpenAsUrls()
    {
        QFETCH(QString, address);
        QFETCH(QString, opened);
        testsupport::ScriptedDialogs dialogs;
        Module1::OpenUrlInBrowser(nullptr, address);
        if (opened.isEmpty()) {
            QVERIFY(shell::script::opened().isEmpty());
            QCOMPARE(msgbox::script::prompts(), QStringList{"Web Page not Opened"});
            QCOMPARE(msgbox::script::shown().at(0).title, QStringLiteral("URL Failed"));
        } else {
            // Comparing the whole list also catches a second request for the same address.
            QCOMPARE(shell::script::opened(), QList<QUrl>{QUrl(opened)});
            QCOMPARE(msgbox::script::shown().size(), 0);
        }
    }

    void localPagesOpen()
    {
        testsupport::ScriptedDialogs dialogs;
        QTemporaryDir dir;
        // A plain path to an existing .htm file is accepted and turned into a file URL, whereas
        // /etc/passwd is refused above.
        const QString page = writeFile(dir, QStringLiteral("celebrix_videos.htm"), "<html></html>");
        Module1::OpenUrlInBrowser(nullptr, page);
        QCOMPARE(shell::script::opened(), QList<QUrl>{QUrl::fromLocalFile(page)});
    }

    void withoutABrowserNothingOpens()
    {
        testsupport::ScriptedDialogs dialogs;
        shell::script::setBrowserAvailable(false);
        Module1::OpenUrlInBrowser(nullptr, QStringLiteral("https://example.org"));
        QVERIFY(shell::script::opened().isEmpty());
        QCOMPARE(msgbox::script::prompts(), QStringList{"Could not find associated Browser"});
        QCOMPARE(msgbox::script::shown().at(0).title, QStringLiteral("Browser Not Found"));
        QCOMPARE(msgbox::script::shown().at(0).buttons, int(vbExclamation));
    }

    void aRefusedPageIsReported()
    {
        testsupport::ScriptedDialogs dialogs;
        // Here the address is acceptable and a browser exists, but the request itself fails; the
        // prompt is the same as for a refused address.
        shell::script::setRequestsSucceed(false);
        Module1::OpenUrlInBrowser(nullptr, QStringLiteral("https://example.org"));
        QCOMPARE(msgbox::script::prompts(), QStringList{"Web Page not Opened"});
    }

    void mailAddressesArePercentEncoded()
    {
        // The blank becomes %20 and the question mark %3F, so the text after it stays part of the
        // recipient and does not become a cc header.
        shell::OpenMailTo(QStringLiteral("anna smith@example.org?cc=x@y.org"));
        QCOMPARE(shell::script::opened().at(0).toString(QUrl::FullyEncoded),
                 QStringLiteral("mailto:anna%20smith@example.org%3Fcc=x@y.org"));
    }

    void diskFreeKB()
    {
        QTemporaryDir dir;
        struct statvfs info {};
        QCOMPARE(::statvfs(QFile::encodeName(dir.path()).constData(), &info), 0);
        // Free blocks available to ordinary users times the block size gives bytes; dividing by
        // 1024 gives KB. With 4096-byte blocks, 1000 free blocks make 4000 KB.
        const double expected = double(info.f_bavail) * double(info.f_frsize) / 1024.0;
        const double free = Module1::GetDiskFreeKB(dir.path());
        QVERIFY(free > 0);
        // The allowance is one percent plus 1024 KB: with 10,000,000 KB free the two readings may
        // differ by 101,024 KB.
        QVERIFY(qAbs(free - expected) <= expected * 0.01 + 1024); // other processes write meanwhile
        // -1 marks an unknown amount, which keeps it distinct from a full disk's 0.
        QCOMPARE(Module1::GetDiskFreeKB(QDir(dir.path()).filePath(QStringLiteral("no/such/drive"))), -1.0);
        QCOMPARE(Module1::GetDiskFreeKB(QString()), -1.0);
    }

    void taxAndTipDecimals_data()
    {
        QTest::addColumn<QVariant>("tax");
        QTest::addColumn<QVariant>("tip");
        QTest::addColumn<int>("taxDecimals");
        QTest::addColumn<int>("tipDecimals");
        QTest::newRow("null counts as 2") << QVariant() << QVariant() << 2 << 2;
        // A stored 0 is a real setting and must not be replaced by 2 as null is.
        QTest::newRow("as stored") << QVariant(3) << QVariant(0) << 3 << 0;
    }
    void taxAndTipDecimals()
    {
        QFETCH(QVariant, tax);
        QFETCH(QVariant, tip);
        testsupport::TempDatabase database;
        // The getters take no connection yet must see these values, so the temporary database has
        // to stay alive until both have run.
        database.open()->Execute(QStringLiteral("UPDATE DBInfo SET TaxDecimals = ?, TipDecimals = ?"), {tax, tip});
        QTEST(Module1::GetTaxDecimals(), "taxDecimals");
        QTEST(Module1::GetTipDecimals(), "tipDecimals");
    }

    void decimalsWithoutDBInfoRowFail()
    {
        testsupport::TempDatabase database;
        // A missing row is not treated like a null value: the getter throws instead of falling
        // back to 2.
        database.open()->Execute(QStringLiteral("DELETE FROM DBInfo"));
        QVERIFY_THROWS_EXCEPTION(ado::Error, Module1::GetTaxDecimals());
    }
};

CELEBRIX_TEST_CLASS(PicturesTest)
CELEBRIX_TEST_CLASS(BrowserDiskDecimalsTest)
#include "tst_Module1.moc"
