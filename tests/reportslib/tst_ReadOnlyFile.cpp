/*
 * Builds one small event database, takes the write permission from its file and folder, and then
 * prints two reports from it. The setup leaves a connection string, an event key, a folder listing
 * and the file's bytes in members; each data row prints with the first two and is checked against
 * the last two. The connection that filled the database is closed before any report runs, and the
 * permission comes back before the database object goes.
 */
#include "BudgetRows.h"
#include "EventRows.h"
#include "ReportDatabase.h"
#include "ReportDump.h"
#include "TestRegistry.h"
#include "reportslib/Report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using reportdump::linesWith;

// Reports of a database file the user may only read, in a folder the user
// may only read, as a file in a shared folder is: with its rollback journal,
// so that a reader needs nothing beside it. The music of the event needs a
// professional: two quotes, the cheaper one chosen.
class ReadOnlyFileTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportDatabase> m_data;
    QString m_connectionString;
    qint64 m_event = 0;
    QStringList m_files;
    QByteArray m_contents;

    QStringList filesInFolder() const
    {
        // Hidden and system entries are listed too, so a leftover dot file counts as a change.
        // Sorting by name lets two listings be compared as plain lists.
        return QDir(m_data->db.folder()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    QByteArray contents() const
    {
        QFile file(m_data->db.path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void setWritable(bool writable) const
    {
        const QFileDevice::Permissions read = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        // A folder needs its execute bits to be entered; without them the file inside could not be
        // reached by its path, even for reading.
        const QFileDevice::Permissions enter = QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
        const QFileDevice::Permissions write = writable ? QFileDevice::WriteOwner : QFileDevice::Permissions();
        QVERIFY(QFile::setPermissions(m_data->db.path(), read | write));
        QVERIFY(QFile::setPermissions(m_data->db.folder(), read | enter | write));
    }

private slots:
    void initTestCase()
    {
        using namespace budgetrows;
        m_data = std::make_unique<ReportDatabase>();
        ado::Connection &cnn = *m_data->cnn;
        m_event = eventrows::addEvent(cnn, QStringLiteral("Read Only Ball"));
        const qint64 music = addCategory(cnn, QStringLiteral("Zz Music"));
        addBudgetCategory(cnn, m_event, music, true);
        // These three amounts are what the data rows expect: 100 is the budget, 80 the quote
        // marked as chosen and so the actual cost, 90 the quote passed over.
        addItem(cnn, addCompanyWorksheet(cnn, m_event, music, BudgetVendor, 0), QStringLiteral("Band"), 1, "100");
        addItem(cnn, addQuote(cnn, m_event, music, addVendor(cnn, QStringLiteral("Beat Co")), true), QStringLiteral("Band"), 1, "80");
        addItem(cnn, addQuote(cnn, m_event, music, addVendor(cnn, QStringLiteral("Drum Co")), false), QStringLiteral("Band"), 1, "90");
        m_connectionString = cnn.ConnectionString();
        QCOMPARE(cnn.Scalar(QStringLiteral("PRAGMA journal_mode = DELETE")).toString(), QStringLiteral("delete"));
        // Closed before the permissions change and the baseline is read, so that nothing of this
        // connection is still in the folder when it is listed.
        m_data->cnn.reset();
        setWritable(false);
        m_files = filesInFolder();
        m_contents = contents();
        QCOMPARE(m_files, QStringList{QFileInfo(m_data->db.path()).fileName()});
    }
    void cleanupTestCase()
    {
        // Has to come before the reset: removing a file needs write permission on its folder.
        setWritable(true);
        m_data.reset();
    }

    void printsAndLeavesNothingBehind_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("controls");
        QTest::addColumn<QStringList>("printed");
        QTest::newRow("budget summary") << "Budget Summary" << QStringList{"txtCategory", "cncBudget", "cncActual"}
                                        << QStringList{"Zz Music", "$100.00", "$80.00"};
        QTest::newRow("quote comparison") << "Event Pros - Quote Comparison" << QStringList{"fldItem", "txtTotal1", "txtTotal2", "txtTotal3"}
                                          << QStringList{"Band", "$100.00", "$80.00", "$90.00"};
    }
    void printsAndLeavesNothingBehind()
    {
        QFETCH(QString, report);
        QFETCH(QStringList, controls);
        {
            // The inner block ends the report's life before the folder is listed again.
            std::unique_ptr<ReportObject> rpt = Report().GetNewReport(report);
            rpt->SetProperty(QStringLiteral("EventID"), m_event);
            rpt->SetProperty(QStringLiteral("Title"), QStringLiteral("Read Only Ball"));
            rpt->SetProperty(QStringLiteral("ConnectionString"), m_connectionString);
            rpt->SetProperty(QStringLiteral("SQLWhere"), QString());
            rpt->SetProperty(QStringLiteral("SQLOrderBy"), QString());
            rpt->SetProperty(QStringLiteral("Criteria"), QString());
            rpt->SetProperty(QStringLiteral("ReportName"), report);
            rpt->Run();
            const QString dump = rpt->Dump();
            QStringList printed;
            for (const QString &control : controls)
                printed << linesWith(dump, control);
            QTEST(printed, "printed");
        }
        // Once the report is gone: no scratch table, journal or log, and the file as it was.
        QCOMPARE(filesInFolder(), m_files);
        // Compares all bytes, so a change that keeps the file's size fails as well.
        QVERIFY(contents() == m_contents);
    }
};

CELEBRIX_TEST_CLASS(ReadOnlyFileTest)
#include "tst_ReadOnlyFile.moc"
