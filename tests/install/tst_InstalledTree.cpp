#include "DesktopIdentity.h"
#include "InstalledTree.h"
#include "TestRegistry.h"
#include "appinfo.h"
#include "core/JetConversion.h"
#include "core/RoomTablesImport.h"
#include "core/SubMain.h"
#include "programfiles.h"
#include "templateloader/Stencilo.h"
#include "templateloader/TemplateDatabase.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// The install layout's folders under the prefix, as the build configured them.
QString privateFolder() { return QStringLiteral(CELEBRIX_INSTALL_PRIVATEDIR); }
QString dataFolder() { return QStringLiteral(CELEBRIX_INSTALL_DATADIR); }
QString shareFolder() { return QStringLiteral(CELEBRIX_INSTALL_SHAREDIR); }

QString desktopFile(const QString &entry)
{
    return shareFolder() + QStringLiteral("/applications/") + entry + QStringLiteral(".desktop");
}

QString packageDocFile(const QString &name)
{
    return shareFolder() + QStringLiteral("/doc/celebrix/") + name;
}

QString metainfoFile()
{
    return shareFolder() + QStringLiteral("/metainfo/") + desktopidentity::MainProgramEntry() + QStringLiteral(".metainfo.xml");
}

// An exit code of -1 stands for a program that did not end normally in time, so a comparison with
// 0 covers that case as well.
struct Run
{
    int exitCode = -1;
    QString output;
};

// Blocks for up to 60 seconds and merges standard error into the output, so that a failed check
// can print all the tool said. Unlike FreshUser::start, it passes on the environment of the test.
Run run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Run result;
    if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    result.output = QString::fromLocal8Bit(process.readAll());
    return result;
}

// The keys of a desktop file's main group.
QMap<QString, QString> desktopEntry(const QString &path)
{
    // A file that cannot be opened gives an empty map; the callers then compare against empty
    // values.
    QMap<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    // Only lines between the [Desktop Entry] header and the next header count. Without this, a key
    // such as Exec in a later action group would replace the main one, as insert overwrites.
    bool inEntry = false;
    while (!file.atEnd()) {
        // The key ends at the first equals sign and the value keeps any later ones: "Exec=tool
        // --mode=x" gives the key Exec and the value "tool --mode=x".
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'['))
            inEntry = line == QStringLiteral("[Desktop Entry]");
        else if (inEntry && line.contains(u'='))
            keys.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    }
    return keys;
}

// The paragraphs of a file in the Debian control format: fields by name, a
// continued field's lines joined with line breaks.
QList<QMap<QString, QString>> controlParagraphs(const QString &text)
{
    // Begins with one empty paragraph so that last() is valid from the first line on.
    QList<QMap<QString, QString>> paragraphs(1);
    QString field;
    for (const QString &line : text.split(u'\n')) {
        // A new paragraph is opened only when the last one has fields, so several blank lines in a
        // row count as one break.
        if (line.trimmed().isEmpty()) {
            if (!paragraphs.last().isEmpty())
                paragraphs.append(QMap<QString, QString>());
        } else if (line.front().isSpace() && !field.isEmpty()) {
            // "License: GPL-3+" followed by an indented "Some text" becomes "GPL-3+", a line break
            // and "Some text". A line of a space and a dot, the format's way to write an empty
            // line, is not blank here and stays in the field as a dot.
            paragraphs.last()[field] += u'\n' + line.trimmed();
        } else {
            // Splits at the first colon only, so a value that is a web address keeps its own
            // colon.
            field = line.section(u':', 0, 0);
            paragraphs.last()[field] = line.section(u':', 1).trimmed();
        }
    }
    // Blank lines at the end of the text leave one empty paragraph behind; without any fields at
    // all the list ends up empty.
    if (paragraphs.last().isEmpty())
        paragraphs.removeLast();
    return paragraphs;
}

// The metainfo's project licence.
QString metainfoLicence(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    // Returns the text of the first such element. atEnd() also becomes true on malformed XML, so
    // the loop ends there too and the result is empty.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QStringLiteral("project_license"))
            return xml.readElementText();
    return {};
}

} // namespace

// The build installed as the package installs it, and the installed
// programs run from it alone.
class InstalledTreeTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<InstalledTree> tree;

private slots:
    // Qt Test calls this before the other test functions and skips them when it fails, which is
    // why they use the tree without checking it again.
    void initTestCase()
    {
        tree = std::make_unique<InstalledTree>();
        QVERIFY2(tree->error().isEmpty(), qPrintable(tree->error()));
    }

    void everyFileIsInItsPlace_data()
    {
        // Paths are relative to the installed /usr. Names that the program's own code knows are
        // taken from there, so a renamed file is looked for under its new name.
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("executable");
        QTest::newRow("program") << QStringLiteral("bin/Celebrix5") << true;
        QTest::newRow("template loader") << QStringLiteral("bin/Stencilo") << true;
        QTest::newRow("converter") << privateFolder() + u'/' + JetConversion::ConverterFileName() << true;
        // The library is loaded and not run, so it must lack the execute permission; false is
        // checked as strictly as true.
        QTest::newRow("reports library") << privateFolder() + QStringLiteral("/libCelebrixReports5.so") << false;
        QTest::newRow("updates database") << dataFolder() + u'/' + RoomTablesImport::UpdatesDatabaseFileName() << false;
        QTest::newRow("menu entry") << desktopFile(desktopidentity::MainProgramEntry()) << false;
        QTest::newRow("loader's menu entry") << desktopFile(desktopidentity::TemplateLoaderEntry()) << false;
        QTest::newRow("metainfo") << metainfoFile() << false;
        QTest::newRow("copyright") << packageDocFile(QStringLiteral("copyright")) << false;
        QTest::newRow("package changelog") << packageDocFile(QStringLiteral("changelog.Debian.gz")) << false;
        QTest::newRow("scalable icon") << shareFolder() + QStringLiteral("/icons/hicolor/scalable/apps/") + desktopidentity::MainProgramEntry() + QStringLiteral(".svg") << false;
    }
    void everyFileIsInItsPlace()
    {
        QFETCH(QString, file);
        QFETCH(bool, executable);
        const QFileInfo info(tree->path(file));
        QVERIFY2(info.isFile(), qPrintable(file));
        QCOMPARE(info.isExecutable(), executable);
    }

    // The programs reach their helpers from their own folder, wherever the
    // tree lies: through the lookup and through the program's run path.
    void theProgramFindsItsFilesInTheLayout()
    {
        const QString bin = tree->path(QStringLiteral("bin"));
        // Find gets the installed bin folder as the program's folder and must come from there to
        // the private folder for a helper and to the data folder for data.
        QCOMPARE(programfiles::Find(programfiles::Kind::HelperProgram, JetConversion::ConverterFileName(), bin),
                 tree->path(privateFolder() + u'/' + JetConversion::ConverterFileName()));
        QCOMPARE(programfiles::Find(programfiles::Kind::Data, RoomTablesImport::UpdatesDatabaseFileName(), bin),
                 tree->path(dataFolder() + u'/' + RoomTablesImport::UpdatesDatabaseFileName()));

        const QString ldd = QStandardPaths::findExecutable(QStringLiteral("ldd"));
        QVERIFY(!ldd.isEmpty());
        // ldd resolves the libraries as the loader would, so this covers the run path stored in
        // the program, which Find has no part in.
        const Run libraries = run(ldd, {tree->program(QStringLiteral("Celebrix5"))});
        QCOMPARE(libraries.exitCode, 0);
        // ldd writes "name => path (address)". The text after the arrow up to the line break is
        // kept, and its part before the first space is the path. For a library that is "not found"
        // that part is "not", which matches no path.
        const QString line = libraries.output.section(QStringLiteral("libCelebrixReports5.so => "), 1).section(u'\n', 0, 0);
        // cleanPath removes steps such as "bin/.." that a run path relative to the program leaves
        // in the result, as the expected path has none.
        QVERIFY2(QDir::cleanPath(line.section(u' ', 0, 0)) == tree->path(privateFolder() + QStringLiteral("/libCelebrixReports5.so")),
                 qPrintable(libraries.output));
    }

    void noInstalledFileNamesTheBuild()
    {
        // A sanitizer build names its source files in its programs and
        // libraries for its reports: there only the other files are read.
        bool programsNameTheirSources = false;
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
        programsNameTheirSources = true;
#endif
#endif
        const QList<QByteArray> folders{QByteArrayLiteral(CELEBRIX_BUILD_DIR), QByteArrayLiteral(CELEBRIX_SOURCE_DIR)};
        // Gathers the offending files first, so that one failure lists them together.
        QStringList naming;
        QDirIterator it(tree->root(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            // The first four bytes mark an ELF file. The literal is in two pieces because a hex
            // escape takes every hex digit that follows, and the E would become part of it.
            if (programsNameTheirSources && bytes.startsWith("\x7f" "ELF"))
                continue;
            for (const QByteArray &folder : folders)
                if (bytes.contains(folder))
                    naming << it.filePath();
        }
        QVERIFY2(naming.isEmpty(), qPrintable(naming.join(u'\n')));
    }

    void theIconComesAtEverySize()
    {
        QList<int> sizes;
        QDirIterator it(tree->path(shareFolder() + QStringLiteral("/icons/hicolor")), {desktopidentity::MainProgramEntry() + QStringLiteral(".png")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The size is read from the folder, third from the end: in "48x48/apps/name.png" that
            // is "48x48", and the part before the x gives 48. The picture must really measure
            // that.
            const int size = path.section(u'/', -3, -3).section(u'x', 0, 0).toInt();
            QCOMPARE(QImage(path).size(), QSize(size, size));
            sizes << size;
        }
        // The iterator promises no order, and both the checks of the ends and the comparison below
        // need one.
        std::sort(sizes.begin(), sizes.end());
        // Must come before first() and last(), which may not be called on an empty list.
        QVERIFY(!sizes.isEmpty());
        QCOMPARE(sizes.first(), 16);
        QCOMPARE(sizes.last(), 256);
        // The windows show the same icon at the same sizes.
        QList<int> windowSizes;
        // The whole lists are compared, so a size added to the installed icons alone, or to the
        // window icon alone, fails.
        for (const QSize &size : desktopidentity::ApplicationIcon().availableSizes())
            windowSizes << size.width();
        std::sort(windowSizes.begin(), windowSizes.end());
        QCOMPARE(windowSizes, sizes);
    }

    void theMenuEntriesAreValid_data()
    {
        // Columns are fetched by name in the test function, so these names and the QFETCH names
        // must agree.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("windowClass");
        // The window class is the application name the program sets.
        QTest::newRow("program") << desktopidentity::MainProgramEntry() << QStringLiteral("Celebrix5") << appinfo::SettingsName();
        QTest::newRow("template loader") << desktopidentity::TemplateLoaderEntry() << QStringLiteral("Stencilo") << Stencilo::Title();
    }
    void theMenuEntriesAreValid()
    {
        QFETCH(QString, entry);
        QFETCH(QString, program);
        QFETCH(QString, windowClass);
        const QString path = tree->path(desktopFile(entry));
        const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        // A missing tool fails the test instead of skipping it, so the entries cannot go unchecked
        // unnoticed.
        QVERIFY2(!validator.isEmpty(), "desktop-file-validate (desktop-file-utils) is not installed");
        const Run validation = run(validator, {path});
        // The validator can print warnings and still exit with 0, so its output has to be empty as
        // well.
        QVERIFY2(validation.exitCode == 0 && validation.output.trimmed().isEmpty(), qPrintable(validation.output));

        const QMap<QString, QString> keys = desktopEntry(path);
        // Exec must be the bare program name: an added argument or field code would fail here.
        QCOMPARE(keys.value(QStringLiteral("Exec")), program);
        QVERIFY(QFileInfo(tree->program(program)).isExecutable());
        // Both rows expect the main program's icon, so the template loader has none of its own.
        QCOMPARE(keys.value(QStringLiteral("Icon")), desktopidentity::MainProgramEntry());
        QCOMPARE(keys.value(QStringLiteral("StartupWMClass")), windowClass);
        // The value is a list with semicolons. It is split so that Office has to be a whole item
        // and not part of a longer word.
        QVERIFY(keys.value(QStringLiteral("Categories")).split(u';').contains(QStringLiteral("Office")));
    }

    void theMetainfoIsValid()
    {
        const QString path = tree->path(metainfoFile());
        const QString validator = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
        QVERIFY2(!validator.isEmpty(), "appstreamcli (appstream) is not installed");
        // Without the network the result does not depend on whether the addresses in the file can
        // be reached.
        const Run validation = run(validator, {QStringLiteral("validate"), QStringLiteral("--no-net"), path});
        QVERIFY2(validation.exitCode == 0, qPrintable(validation.output));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        // The first release element counts as the newest, so new releases have to be added at the
        // top of the list.
        QString id, launchable, newestRelease;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QStringLiteral("id"))
                id = xml.readElementText();
            else if (xml.name() == QStringLiteral("launchable"))
                launchable = xml.readElementText();
            else if (xml.name() == QStringLiteral("release") && newestRelease.isEmpty())
                newestRelease = xml.attributes().value(QStringLiteral("version")).toString();
        }
        // The loop also ends at a syntax error, and the values read up to then would look
        // complete.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(id, desktopidentity::MainProgramEntry());
        // The launchable text is the file name with its ending. If the element were missing, the
        // path would be the applications folder, which isFile() refuses.
        QVERIFY(QFileInfo(tree->path(shareFolder() + QStringLiteral("/applications/") + launchable)).isFile());
        // A new version gets its release entry.
        QCOMPARE(newestRelease, appinfo::Version());
    }

    // The copyright file is in Debian's machine-readable format and grants
    // the licence the metainfo states; its licence text is there in full.
    void theCopyrightFileStatesTheLicence()
    {
        QFile file(tree->path(packageDocFile(QStringLiteral("copyright"))));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QMap<QString, QString>> paragraphs = controlParagraphs(QString::fromUtf8(file.readAll()));
        // Three is the least that can pass: the header, the paragraph for all files and the one
        // with the licence's text.
        QVERIFY(paragraphs.size() >= 3);
        QCOMPARE(paragraphs.first().value(QStringLiteral("Format")),
                 QStringLiteral("https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"));
        QCOMPARE(paragraphs.first().value(QStringLiteral("Upstream-Name")), QStringLiteral("Celebrix"));

        // Debian's short names for the SPDX names a metainfo uses.
        static const QHash<QString, QString> debianName{
            {QStringLiteral("GPL-2.0-or-later"), QStringLiteral("GPL-2+")}, {QStringLiteral("GPL-3.0-only"), QStringLiteral("GPL-3")},
            {QStringLiteral("GPL-3.0-or-later"), QStringLiteral("GPL-3+")},
        };
        const QString spdx = metainfoLicence(tree->path(metainfoFile()));
        // An unknown name would give an empty licence below, so it stops here with a message. A
        // change of licence may need a new pair in the table.
        QVERIFY2(debianName.contains(spdx), qPrintable(QStringLiteral("no Debian short name for the licence ") + spdx));
        const QString licence = debianName.value(spdx);

        const auto all = std::find_if(paragraphs.begin(), paragraphs.end(),
                                      [](const auto &p) { return p.value(QStringLiteral("Files")) == QStringLiteral("*"); });
        QVERIFY(all != paragraphs.end());
        QVERIFY(!all->value(QStringLiteral("Copyright")).isEmpty());
        // The whole field is compared, so this paragraph may hold the short name only; the text
        // belongs in the paragraph searched for next.
        QCOMPARE(all->value(QStringLiteral("License")), licence);
        // A licence paragraph has no Files field, and its License field carries the short name on
        // the first line with the text after it. controlParagraphs keeps those line breaks, so the
        // first section is the name.
        const auto text = std::find_if(paragraphs.begin(), paragraphs.end(), [&](const auto &p) {
            return !p.contains(QStringLiteral("Files")) && p.value(QStringLiteral("License")).section(u'\n', 0, 0) == licence;
        });
        QVERIFY2(text != paragraphs.end(), "no paragraph with the licence's text");
        // The character at index 4 is the GPL's version: "GPL-3+" gives "3", so the text must
        // point to GPL-3 in the folder of common licences. A licence with another form of name
        // would need another rule.
        QVERIFY(text->value(QStringLiteral("License")).contains(QStringLiteral("share/common-licenses/GPL-") + licence.mid(4, 1)));
    }

    // The changelog is compressed as Debian wants it (at the highest level,
    // without the name and time of the file) and its newest entry is this
    // version (scripts/test-package checks it against the package's own).
    void theChangelogNamesThisVersion()
    {
        QFile file(tree->path(packageDocFile(QStringLiteral("changelog.Debian.gz"))));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The fixed part of a gzip header is ten bytes: the magic number at 0, the flags at 3,
        // four bytes of time from 4 and the extra flags at 8. The size is checked before any byte
        // is indexed.
        const QByteArray header = file.read(10);
        QCOMPARE(header.size(), 10);
        QCOMPARE(header.left(2), QByteArray("\x1f\x8b"));
        QCOMPARE(int(header[3]) & 0x08, 0);   // no file name
        QCOMPARE(header.mid(4, 4), QByteArray(4, '\0')); // no time stamp
        QCOMPARE(int(header[8]), 2);          // best compression
        // With -dc gzip writes to standard output and leaves the installed file as it is.
        const Run unpacked = run(QStandardPaths::findExecutable(QStringLiteral("gzip")), {QStringLiteral("-dc"), file.fileName()});
        QCOMPARE(unpacked.exitCode, 0);
        // The version with its Debian revision.
        static const QRegularExpression entry(QStringLiteral("^celebrix \\((.+)-[0-9]+\\) unstable; urgency=\\w+\n"));
        // The pattern is tied to the start of the text, so only the first entry can match. The
        // group is greedy and ends at the last hyphen before the digits: "1.2-3" gives "1.2",
        // which is compared without the revision.
        const QRegularExpressionMatch newest = entry.match(unpacked.output);
        QVERIFY2(newest.hasMatch(), qPrintable(unpacked.output));
        QCOMPARE(newest.captured(1), appinfo::Version());
    }

    // A new user starts the installed programs with nothing of the build
    // on any path: the program makes the database in the user's data folder
    // and shows its main window, then the template loader shows its window
    // and makes its template database beside the user's.
    void theInstalledProgramsStartAlone()
    {
        // Both programs run as this one user, one after the other, so the loader meets the home
        // folder as the main program left it.
        FreshUser user;
        const FreshUser::Start program = user.start(tree->program(QStringLiteral("Celebrix5")));
        // Both values matter: a program that hangs is killed and has finished false, and one that
        // crashes has the exit code -1.
        QVERIFY2(program.finished && program.exitCode == 0, qPrintable(program.output));
        QVERIFY2(program.output.contains(QStringLiteral("main window \"Celebrix 5\" (frmMDI) shown")), qPrintable(program.output));
        QVERIFY(QFileInfo(QDir(user.dataFolder()).filePath(SubMain::DatabaseFileName())).isFile());

        const FreshUser::Start loader = user.start(tree->program(QStringLiteral("Stencilo")));
        QVERIFY2(loader.finished && loader.exitCode == 0, qPrintable(loader.output));
        QVERIFY2(loader.output.contains(QStringLiteral("main window \"Import Templates\" (frmMain) shown")), qPrintable(loader.output));
        // Looks in the same data folder as the check above, which shows that the two programs
        // agree on where it is.
        QVERIFY(QFileInfo(QDir(user.dataFolder()).filePath(TemplateDatabase::FileName())).isFile());
    }
};

CELEBRIX_TEST_CLASS(InstalledTreeTest)
#include "tst_InstalledTree.moc"
