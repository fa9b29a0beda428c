#include "../printer/PrivateScheduler.h"
#include "ModalHelper.h"
#include "PrintingFixture.h"
#include "TestRegistry.h"
#include "printer/PrintDialog.h"
#include "printing/frmLabels.h"
#include "reporting/frmPreview.h"

#include <QDateTime>
#include <QDirIterator>
#include <QTest>

#include <unistd.h>

// Labels printed through the preview window on a cups-pdf queue of a CUPS
// scheduler of the test's own.
class LabelsCupsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        // The cups-pdf back end runs only for a scheduler started as root.
        if (geteuid() != 0)
            QSKIP("cups-pdf writes files only under a scheduler started by root");
        m_scheduler = std::make_unique<PrivateScheduler>();
        if (const QString why = m_scheduler->start(); !why.isEmpty())
            QSKIP(qPrintable(why));
    }
    void cleanupTestCase() { m_scheduler.reset(); }

    void labelsReachThePdfQueue()
    {
        const QString folder = PrivateScheduler::pdfFolder();
        const bool folderThere = QDir(folder).exists();
        const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
        PrintingFixture f(false);
        f.family(QStringLiteral("Smith"), {QStringLiteral("John"), QStringLiteral("Mary")}, {f.ceremony});
        f.family(QStringLiteral("Brontë"), {QStringLiteral("Zoë")}, {f.ceremony});
        f.labelSet(f.ceremony, QStringLiteral("Invitations"), {{QStringLiteral("LabelID"), 1}});
        f.host.currentParty = QStringLiteral("Ceremony");
        f.useRealPreview();
        frmLabels page(f.host);
        page.setEventID(f.eventID);
        page.Load();
        page.SelectAll();
        printdialog::script::start();
        printdialog::script::answer({QStringLiteral("Celebrix_PDF"), 1, true, 0, 0});
        whenShown<frmPreview>([](frmPreview &preview) { preview.miFPrint->trigger(); });
        page.PrintLabels();
        printdialog::script::stop();
        QCOMPARE(printdialog::script::shown().size(), 1);

        QString written;
        for (int waited = 0; written.isEmpty() && waited < 600; ++waited) {
            QTest::qWait(100);
            for (QDirIterator it(folder, {QStringLiteral("*.pdf")}, QDir::Files); it.hasNext();) {
                const QFileInfo file(it.next());
                if (file.lastModified() >= start && file.size() > 0)
                    written = file.filePath();
            }
        }
        QVERIFY2(!written.isEmpty(), qPrintable(QStringLiteral("no PDF file in %1").arg(folder)));
        // The back end writes the file it has named until its size stays.
        for (qint64 size = -1; QFileInfo(written).size() != size;) {
            size = QFileInfo(written).size();
            QTest::qWait(300);
        }
        const QString text = testsupport::pdfText(written);
        QFile::remove(written);
        if (!folderThere)
            QDir().rmdir(folder);
        QVERIFY2(text.contains(QStringLiteral("Mr. and Mrs. John Smith")), qPrintable(text));
        QVERIFY2(text.contains(QString::fromUtf8("Mr. Zoë Brontë")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Springfield")));
    }

private:
    std::unique_ptr<PrivateScheduler> m_scheduler;
};

CELEBRIX_TEST_CLASS(LabelsCupsTest)
#include "tst_LabelsCups.moc"
