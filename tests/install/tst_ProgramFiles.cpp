/*
 * Tests in which folder programfiles::Find looks first and when it moves on to the second. Each
 * row of the data function says which files exist and which folder must win; the test function
 * builds that layout in a temporary prefix and compares the path. It asks programfiles::Folders
 * for the places, so only their order and relation are fixed here, not the name of the install
 * folder.
 */
#include "TestRegistry.h"
#include "programfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Qt Test stores the values of a column by their metatype, which a column of Kind needs. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(programfiles::Kind)

namespace {

using programfiles::Kind;

// Returns nothing because QVERIFY leaves a failing function with a bare return. That ends this
// function only, not the test that called it.
void writeFile(const QString &path, bool executable)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    // Sets the permissions outright, so the result does not depend on the defaults for new files.
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        permissions |= QFile::ExeOwner;
    QVERIFY(file.setPermissions(permissions));
}

} // namespace

// How the program finds the files it does not carry inside: the install
// layout first, its own folder second.
class ProgramFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void theInstallLayoutComesFirst_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("inInstallFolder");
        QTest::addColumn<bool>("executableThere");
        QTest::addColumn<bool>("besideProgram");
        QTest::addColumn<int>("found"); // index of the folder, -1 for none

        QTest::newRow("data installed") << Kind::Data << true << false << false << 0;
        QTest::newRow("data in both") << Kind::Data << true << false << true << 0;
        QTest::newRow("data in the build tree") << Kind::Data << false << false << true << 1;
        QTest::newRow("data missing") << Kind::Data << false << false << false << -1;
        QTest::newRow("helper installed") << Kind::HelperProgram << true << true << false << 0;
        QTest::newRow("helper in the build tree") << Kind::HelperProgram << false << false << true << 1;
        // The installed file exists but cannot be run, so the search must go on to index 1. The
        // same layout with Kind::Data gives 0, as "data in both" shows.
        QTest::newRow("helper not executable when installed") << Kind::HelperProgram << true << false << true << 1;
        QTest::newRow("helper missing") << Kind::HelperProgram << false << false << false << -1;
    }
    void theInstallLayoutComesFirst()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, inInstallFolder);
        QFETCH(bool, executableThere);
        QFETCH(bool, besideProgram);
        QFETCH(int, found);
        QTemporaryDir prefix;
        const QString programFolder = QDir(prefix.path()).filePath(QStringLiteral("bin"));
        QDir().mkpath(programFolder);
        const QStringList folders = programfiles::Folders(kind, programFolder);
        QCOMPARE(folders.size(), 2);
        QCOMPARE(folders.last(), programFolder);
        // Installed, the folder is another one of the same prefix.
        QVERIFY(folders.first().startsWith(prefix.path() + u'/'));
        // With the check above, this places the first folder inside the prefix but outside bin.
        QVERIFY(!folders.first().startsWith(programFolder));

        const QString name = QStringLiteral("helper-file");
        if (inInstallFolder)
            writeFile(QDir(folders.first()).filePath(name), executableThere);
        // The file beside the program is always executable, so it suits both kinds.
        if (besideProgram)
            writeFile(QDir(programFolder).filePath(name), true);

        const QString path = programfiles::Find(kind, name, programFolder);
        // For -1 the expected path is empty, and folders.at() is not reached with that index.
        QCOMPARE(path, found < 0 ? QString() : QDir(folders.at(found)).filePath(name));
    }
};

CELEBRIX_TEST_CLASS(ProgramFilesTest)
#include "tst_ProgramFiles.moc"
