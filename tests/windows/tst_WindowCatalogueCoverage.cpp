#include "TestRegistry.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

// The window checks walk the window catalogue; this makes sure that every
// dialog and page class of the program stands in it, so that a window made
// later is checked as soon as it exists.
class WindowCatalogueCoverage : public QObject
{
    Q_OBJECT

    static QString readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
    }

private slots:
    void everyWindowClassIsInTheCatalogue()
    {
        // Each class of the sources with the class it derives from.
        QMap<QString, QString> baseOf;
        const QRegularExpression declaration(QStringLiteral(R"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+(?:\w+::)*(\w+))"));
        QDirIterator headers(QStringLiteral(CELEBRIX_SOURCE_DIR), {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (headers.hasNext()) {
            const QString text = readAll(headers.next());
            for (const QRegularExpressionMatch &m : declaration.globalMatch(text))
                baseOf.insert(m.captured(1), m.captured(2));
        }
        // The dialogs and pages, through any depth of derivation.
        QSet<QString> windows;
        for (bool grown = true; grown;) {
            grown = false;
            for (auto it = baseOf.cbegin(); it != baseOf.cend(); ++it)
                if (!windows.contains(it.key()) && (it.value() == QLatin1String("QDialog") || it.value() == QLatin1String("Page") ||
                                                    windows.contains(it.value()))) {
                    windows.insert(it.key());
                    grown = true;
                }
        }
        QVERIFY2(windows.size() > 40, "the sources' dialogs and pages were not found");
        // A class other windows derive from is shown through them.
        QSet<QString> bases;
        for (const QString &window : std::as_const(windows))
            bases.insert(baseOf.value(window));
        const QString catalogue = readAll(QStringLiteral(WINDOW_CATALOGUE_SOURCE));
        QVERIFY(!catalogue.isEmpty());
        QStringList missing;
        for (const QString &window : std::as_const(windows))
            if (!bases.contains(window) && !catalogue.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(window))))
                missing << window;
        missing.sort();
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not in tests/support/WindowCatalogue.cpp: ") + missing.join(QStringLiteral(", "))));
    }
};

CELEBRIX_TEST_CLASS(WindowCatalogueCoverage)
#include "tst_WindowCatalogueCoverage.moc"
