/*
 * Opens pages of the window catalogue inside the real frmMDI and compares a text read from each
 * with what the fake host answers, or with a name just typed. All the tests share one SampleWorld
 * made in initTestCase, so the one that changes the company's name writes the old one back. The
 * callbacks copy a text out, and the comparison follows once openInMainWindow has returned.
 */
#include "TestRegistry.h"
#include "WindowCatalogue.h"
#include "app/ProgramPages.h"
#include "overview/frmOverview.h"
#include "setup/frmGenericEdit.h"
#include "shell/NodeKeys.h"
#include "shell/frmMDI.h"
#include "vendors/frmPreferedVendors.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace testsupport;

// The sample world's pages in the real main window show what they show
// alone on the fake host: the window checks and the pictures of both agree.
class SampleInMainWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<SampleWorld> m_world;

private slots:
    void initTestCase()
    {
        ProgramPages::Register();
        m_world = std::make_unique<SampleWorld>();
    }
    void cleanupTestCase() { m_world.reset(); }

    void setupListsOpenOnTheSamplesEventType_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("stationery defaults") << QStringLiteral("stationery defaults");
        QTest::newRow("event roles") << QStringLiteral("event roles");
    }
    void setupListsOpenOnTheSamplesEventType()
    {
        QFETCH(QString, window);
        QString chosen;
        QVERIFY(openInMainWindow(*m_world, findWindow(window), QSize(1024, 768), false, [&](frmMDI &main) {
            // A page of another type, or none, leaves chosen empty, and the comparison after the
            // call then judges that.
            if (auto *page = qobject_cast<frmGenericEdit *>(main.ActivePage()))
                chosen = page->cboEventTypes->currentText();
        }));
        QCOMPARE(chosen, m_world->host.SetupEventType());
    }

    void theHomePageShowsTheOwnCompany()
    {
        QString header;
        QVERIFY(openInMainWindow(*m_world, findWindow(QStringLiteral("home page")), QSize(1024, 768), false, [&](frmMDI &main) {
            if (auto *page = qobject_cast<frmOverview *>(main.ActivePage()))
                header = page->lblHeader->text();
        }));
        QCOMPARE(header, m_world->host.companyname());
    }

    // The name typed on My Company is the home page's header as soon as
    // the planner goes there, not only after the next start.
    void theHomePageShowsTheCompanysNewNameAtOnce()
    {
        const QString renamed = QStringLiteral("Harbour Light Weddings");
        QString header;
        QVERIFY(openInMainWindow(*m_world, findWindow(QStringLiteral("own company")), QSize(1024, 768), false, [&](frmMDI &main) {
            auto *company = qobject_cast<frmPreferedVendors *>(main.ActivePage());
            // A failure here leaves only the lambda; header then stays empty and fails the last
            // comparison.
            QVERIFY(company);
            // The box must hold the focus when its text changes, so that the click on Home leaves
            // a field in the middle of being edited, with no save asked for beforehand.
            company->txtCompanyName->setFocus();
            QTRY_VERIFY(company->txtCompanyName->hasFocus());
            company->txtCompanyName->setText(renamed);
            main.OnToolClick(QStringLiteral("btnHome"));
            if (auto *home = qobject_cast<frmOverview *>(main.ActivePage()))
                header = home->lblHeader->text();
        }));
        // Written back before the comparison, because QCOMPARE returns from the function on a
        // failure and the other tests would then find the new name.
        m_world->db->Execute(QStringLiteral("UPDATE Vendors SET CompanyName = ? WHERE MyCompany <> 0"), {m_world->host.companyname()});
        QCOMPARE(header, renamed);
    }
};

CELEBRIX_TEST_CLASS(SampleInMainWindow)
#include "tst_SampleInMainWindow.moc"
