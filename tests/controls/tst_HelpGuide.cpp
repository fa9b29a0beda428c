/*
 * Checks the HTML help guide on disk against the program that opens it: topics have pages, pages
 * can be reached from the contents, links and anchors resolve, and pictures are shown and have a
 * copy at double size. The helpers carry the data: guideFiles lists files, read loads one,
 * referencesOf pulls out its addresses and resolve turns each into a path relative to the guide's
 * folder. Those paths share one form, so they can be compared directly as strings. The tests keep
 * no state between them and read the files afresh.
 */
#include "controls/Help.h"
#include "TestRegistry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QUrl>

#include <cstdlib>

namespace {

QString read(const QString &page)
{
    // A file that can't be opened reads as an empty string, the same as an empty file;
    // everyLinkAndPictureResolves fails on either.
    QFile file(help::Folder() + u'/' + page);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Every file of the guide, relative to its folder.
QStringList guideFiles(const QStringList &patterns)
{
    QStringList files;
    QDirIterator it(help::Folder(), patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(help::Folder()).relativeFilePath(it.next());
    // The iterator promises no order, so sorting keeps test rows and failure lists the same from
    // run to run.
    files.sort();
    return files;
}

// The addresses a page refers to: its links, pictures and style sheets.
QStringList referencesOf(const QString &html)
{
    // Only values in double quotes are found; a link written with single quotes would escape these
    // tests.
    static const QRegularExpression attribute(QStringLiteral("(?:href|src)\\s*=\\s*\"([^\"]*)\""),
                                              QRegularExpression::CaseInsensitiveOption);
    QStringList references;
    for (auto match = attribute.globalMatch(html); match.hasNext();)
        references << match.next().captured(1);
    return references;
}

// A reference resolved against the page it stands in: the file relative to
// the guide's folder and the anchor, if any.
struct Target
{
    QString file;
    QString anchor;
};

Target resolve(const QString &page, const QString &reference)
{
    // The guide's folder is treated as the root of a file URL, so QUrl handles "..", and mid(1)
    // drops the leading slash. From "a/b.html", "../img/c.png#d" gives the file "img/c.png" and
    // the anchor "d"; a bare "#d" gives "a/b.html" itself.
    const QUrl base(QStringLiteral("file:///") + page);
    const QUrl url = base.resolved(QUrl(reference));
    return {url.path().mid(1), url.fragment()};
}

bool hasAnchor(const QString &html, const QString &anchor)
{
    // Escaping makes the anchor match literally; otherwise the dot in "a.b" would also accept
    // "axb".
    const QRegularExpression named(QStringLiteral("(?:id|name)\\s*=\\s*\"%1\"").arg(QRegularExpression::escape(anchor)));
    return html.contains(named);
}

} // namespace

// Qt Test runs the private slots as tests, and a slot with the suffix _data fills the rows for the
// slot it is named after, so the two names must change together.
class HelpGuideTest : public QObject
{
    Q_OBJECT
private slots:
    void everyTopicTheProgramOpensHasItsPage()
    {
        const QList<help::Topic> topics = help::Topics();
        QVERIFY(!topics.isEmpty());
        for (help::Topic topic : topics)
            QVERIFY2(help::HasPage(help::PageOf(topic)), qPrintable(help::PageOf(topic)));
        QVERIFY(help::HasPage(help::ContentsPage()));
        QVERIFY(help::HasPage(help::GettingStartedPage()));
    }

    void everyPageIsReachableFromTheContents()
    {
        // A breadth-first walk over the links. A page is marked as reached when it is queued, not
        // when it is read, so pages that link to each other can't keep the loop going.
        QSet<QString> reached{help::ContentsPage()};
        QStringList queue{help::ContentsPage()};
        while (!queue.isEmpty()) {
            const QString page = queue.takeFirst();
            for (const QString &reference : referencesOf(read(page))) {
                const Target target = resolve(page, reference);
                if (target.file.endsWith(QStringLiteral(".html")) && help::HasPage(target.file) && !reached.contains(target.file)) {
                    reached << target.file;
                    queue << target.file;
                }
            }
        }
        const QStringList pages = guideFiles({QStringLiteral("*.html")});
        QStringList unreached;
        for (const QString &page : pages)
            if (!reached.contains(page))
                unreached << page;
        QVERIFY2(unreached.isEmpty(), qPrintable(unreached.join(u' ')));
        // The contents page names every topic's page itself, not only through others.
        const QString contents = read(help::ContentsPage());
        for (help::Topic topic : help::Topics())
            QVERIFY2(contents.contains(QStringLiteral("href=\"%1\"").arg(help::PageOf(topic))), qPrintable(help::PageOf(topic)));
    }

    void everyLinkAndPictureResolves_data()
    {
        QTest::addColumn<QString>("page");
        for (const QString &page : guideFiles({QStringLiteral("*.html")}))
            QTest::newRow(qPrintable(page)) << page;
    }
    void everyLinkAndPictureResolves()
    {
        QFETCH(QString, page);
        const QString html = read(page);
        QVERIFY(!html.isEmpty());
        QVERIFY2(html.contains(QRegularExpression(QStringLiteral("<title>[^<]+</title>"))), "the page has no title");
        // Broken references are gathered first, so one run reports all those of a page.
        QStringList broken;
        for (const QString &reference : referencesOf(html)) {
            // The guide is read inside the program: it links nothing outside.
            if (QUrl(reference).scheme().size() > 0) {
                broken << reference;
                continue;
            }
            const Target target = resolve(page, reference);
            const QString file = target.file.isEmpty() ? page : target.file;
            // HasPage is asked about pictures and style sheets too. The anchor is looked up in the
            // target file, not in the page that links to it.
            if (!help::HasPage(file) || (!target.anchor.isEmpty() && !hasAnchor(read(file), target.anchor)))
                broken << reference;
        }
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u' ')));
    }

    // A picture drawn at a scale of 2 is shown in place of its plain one.
    void everyPictureIsShown()
    {
        QSet<QString> shown;
        for (const QString &page : guideFiles({QStringLiteral("*.html")}))
            for (const QString &reference : referencesOf(read(page)))
                shown << resolve(page, reference).file;
        QStringList unused;
        for (QString picture : guideFiles({QStringLiteral("*.png")}))
            if (!shown.contains(picture.replace(QStringLiteral("@2x."), QStringLiteral("."))))
                unused << picture;
        QVERIFY2(unused.isEmpty(), qPrintable(unused.join(u' ')));
    }

    // Each picture a page shows is drawn at a scale of 2 as well, with twice
    // its pixels each way, and the help window takes that one on a screen of
    // scale 2, in the room of the plain one.
    void everyPictureIsSharpAtAScaleOf2_data()
    {
        QTest::addColumn<QString>("picture");
        // The set merges pictures used on several pages into one row each; it has no order, hence
        // the sorted list below.
        QSet<QString> pictures;
        for (const QString &page : guideFiles({QStringLiteral("*.html")}))
            for (const QString &reference : referencesOf(read(page)))
                if (const QString file = resolve(page, reference).file; file.endsWith(QStringLiteral(".png")))
                    pictures << file;
        QStringList sorted(pictures.begin(), pictures.end());
        sorted.sort();
        for (const QString &picture : sorted)
            QTest::newRow(qPrintable(picture)) << picture;
    }
    void everyPictureIsSharpAtAScaleOf2()
    {
        QFETCH(QString, picture);
        const QImage plain(help::Folder() + u'/' + picture);
        QVERIFY(!plain.isNull());
        QString sharpName = picture;
        sharpName.replace(QStringLiteral(".png"), QStringLiteral("@2x.png"));
        const QImage sharp(help::Folder() + u'/' + sharpName);
        QVERIFY2(!sharp.isNull(), qPrintable(sharpName + QStringLiteral(" is missing")));
        // Two pixels of slack each way: a plain picture 301 wide accepts a sharp one of 600 to
        // 604.
        QVERIFY2(std::abs(sharp.width() - 2 * plain.width()) <= 2 && std::abs(sharp.height() - 2 * plain.height()) <= 2,
                 qPrintable(QStringLiteral("%1x%2 beside %3x%4").arg(sharp.width()).arg(sharp.height()).arg(plain.width()).arg(plain.height())));

        const QImage atTwo = help::Picture(picture, 2);
        // size() counts real pixels, so this tells the sharp picture from the plain one; the ratio
        // of 2 then halves the room it takes.
        QCOMPARE(atTwo.size(), sharp.size());
        QCOMPARE(atTwo.devicePixelRatio(), 2.0);
        // The slack above, halved: 604 pixels at scale 2 take 302, one more than 301.
        QVERIFY(std::abs(atTwo.deviceIndependentSize().width() - plain.width()) <= 1);
        const QImage atOne = help::Picture(picture, 1);
        QCOMPARE(atOne.size(), plain.size());
        QCOMPARE(atOne.devicePixelRatio(), 1.0);
    }
};

// The moc output included below has to follow the class, as Q_OBJECT is used here in a source file
// and not in a header.
CELEBRIX_TEST_CLASS(HelpGuideTest)
#include "tst_HelpGuide.moc"
