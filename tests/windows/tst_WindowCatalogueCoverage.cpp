#include "Fixtures.h"
#include "TestRegistry.h"
#include "WindowCatalogue.h"
#include "app/ProgramPages.h"
#include "shell/Page.h"
#include "shell/frmMDI.h"
#include "templateloader/frmMain.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

// The window checks walk the window catalogue; this makes sure that every
// page the program registers and every dialog class of its sources stands
// in it, as the catalogue's entries name them when it runs, so that a window
// made later is checked as soon as it exists.
class WindowCatalogueCoverage : public QObject
{
    Q_OBJECT

    static QString readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The classes of the catalogue's entries of the kind, without their namespaces.
    static QSet<QString> catalogued(bool pages)
    {
        QSet<QString> classes;
        for (const testsupport::WindowEntry &entry : testsupport::windowCatalogue())
            if (entry.page == pages)
                classes.insert(entry.className.section(QStringLiteral("::"), -1));
        return classes;
    }

private slots:
    // The pages the main window can open: those the program's registration
    // gives and those the main window registers of its own.
    void everyRegisteredPageIsInTheCatalogue()
    {
        testsupport::TempSettings settings;
        testsupport::ScriptedDialogs dialogs;
        ProgramPages::Register();
        const frmMDI window;
        const QStringList registered = PageRegistry::Names();
        QVERIFY2(registered.size() > 20, "the program registered no pages");
        const QSet<QString> pages = catalogued(true);
        QStringList missing, unknown;
        for (const QString &page : registered)
            if (!pages.contains(page))
                missing << page;
        for (const QString &page : pages)
            if (!registered.contains(page))
                unknown << page;
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("registered pages the catalogue lacks: ") + missing.join(QStringLiteral(", "))));
        QVERIFY2(unknown.isEmpty(), qPrintable(QStringLiteral("catalogue pages the program does not register: ") + unknown.join(QStringLiteral(", "))));
    }

    // Every dialog class of the sources (through any depth of derivation; a
    // class other dialogs derive from shows through them), and the template
    // loader's window.
    void everyDialogIsInTheCatalogue()
    {
        QMap<QString, QString> baseOf;
        const QRegularExpression declaration(QStringLiteral(R"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+(?:\w+::)*(\w+))"));
        QDirIterator headers(QStringLiteral(CELEBRIX_SOURCE_DIR), {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (headers.hasNext()) {
            const QString text = readAll(headers.next());
            for (const QRegularExpressionMatch &m : declaration.globalMatch(text))
                baseOf.insert(m.captured(1), m.captured(2));
        }
        QSet<QString> windows;
        for (bool grown = true; grown;) {
            grown = false;
            for (auto it = baseOf.cbegin(); it != baseOf.cend(); ++it)
                if (!windows.contains(it.key()) && (it.value() == QLatin1String("QDialog") || windows.contains(it.value()))) {
                    windows.insert(it.key());
                    grown = true;
                }
        }
        QVERIFY2(windows.size() > 30, "the sources' dialogs were not found");
        QSet<QString> bases;
        for (const QString &window : std::as_const(windows))
            bases.insert(baseOf.value(window));
        windows.insert(QString::fromLatin1(frmMain::staticMetaObject.className()));
        const QSet<QString> dialogs = catalogued(false);
        QStringList missing;
        for (const QString &window : std::as_const(windows))
            if (!bases.contains(window) && !dialogs.contains(window))
                missing << window;
        missing.sort();
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("dialogs the catalogue lacks: ") + missing.join(QStringLiteral(", "))));
    }
};

CELEBRIX_TEST_CLASS(WindowCatalogueCoverage)
#include "tst_WindowCatalogueCoverage.moc"
