#include "TestRegistry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>

namespace {

// The source folders as libraries: a file belongs to the nearest folder
// above it that has a CMakeLists.txt, relative to src ("platform",
// "platform/chart", "budget").
class FolderGraph
{
public:
    explicit FolderGraph(const QString &sourceRoot) : m_root(sourceRoot)
    {
        QDirIterator files(sourceRoot, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
            readIncludes(files.next());
    }

    // Each folder's includes of other folders, with one include that shows it.
    const std::map<QString, std::map<QString, QString>> &edges() const { return m_edges; }

    // A path of folders that leads back to its start ("a -> b -> a", with the
    // includes that make each step), or an empty text.
    QString cycle() const
    {
        std::map<QString, int> state; // 1 on the path, 2 done
        QStringList path;
        QString found;
        std::function<bool(const QString &)> visit = [&](const QString &folder) {
            state[folder] = 1;
            path << folder;
            if (auto it = m_edges.find(folder); it != m_edges.end())
                for (const auto &[target, example] : it->second) {
                    if (state[target] == 1) {
                        const QStringList loop = path.mid(path.indexOf(target)) << target;
                        for (int i = 0; i + 1 < loop.size(); ++i)
                            found += QStringLiteral("%1 -> %2 (%3)\n").arg(loop[i], loop[i + 1], m_edges.at(loop[i]).at(loop[i + 1]));
                        return true;
                    }
                    if (state[target] == 0 && visit(target))
                        return true;
                }
            path.removeLast();
            state[folder] = 2;
            return false;
        };
        for (const auto &[folder, targets] : m_edges)
            if (state[folder] == 0 && visit(folder))
                break;
        return found;
    }

private:
    QString folderOf(const QString &file) const
    {
        QDir dir = QFileInfo(file).absoluteDir();
        while (!dir.exists(QStringLiteral("CMakeLists.txt")) && dir.absolutePath().size() > m_root.absolutePath().size())
            dir.cdUp();
        return m_root.relativeFilePath(dir.absolutePath());
    }

    // An include as the compiler finds it: beside the file, then from src and
    // from src/platform.
    QString resolve(const QString &file, const QString &include) const
    {
        for (const QString &base : {QFileInfo(file).absolutePath(), m_root.absolutePath(), m_root.filePath(QStringLiteral("platform"))}) {
            const QString candidate = QDir(base).filePath(include);
            if (QFileInfo::exists(candidate))
                return QDir::cleanPath(candidate);
        }
        return {};
    }

    void readIncludes(const QString &file)
    {
        static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""));
        QFile source(file);
        if (!source.open(QIODevice::ReadOnly | QIODevice::Text))
            return;
        const QString from = folderOf(file);
        while (!source.atEnd()) {
            const QString line = QString::fromUtf8(source.readLine());
            const QRegularExpressionMatch match = include.match(line);
            if (!match.hasMatch())
                continue;
            const QString target = resolve(file, match.captured(1));
            if (target.isEmpty())
                continue;
            const QString to = folderOf(target);
            if (to != from)
                m_edges[from].try_emplace(to, m_root.relativeFilePath(file) + QStringLiteral(" includes ") + match.captured(1));
        }
    }

    QDir m_root;
    std::map<QString, std::map<QString, QString>> m_edges;
};

const FolderGraph &sources()
{
    static const FolderGraph graph(QStringLiteral(CELEBRIX_SOURCE_DIR));
    return graph;
}

} // namespace

// Each source folder is a library of its own: the folders' includes form
// layers, and the lower layers include nothing of what stands on them.
class FolderDependenciesTest : public QObject
{
    Q_OBJECT

private slots:
    void noFolderIncludesItselfBackAroundACircle()
    {
        // The sources were found: the screens include the layers beneath them.
        QVERIFY(sources().edges().count(QStringLiteral("budget")));
        const QString cycle = sources().cycle();
        QVERIFY2(cycle.isEmpty(), qPrintable(cycle));
    }

    void lowerFoldersIncludeOnlyTheLayersBeneath_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("allowed");
        const QStringList platform{QStringLiteral("platform")};
        for (const char *layer : {"platform", "platform/chart", "platform/controls", "platform/printer", "platform/reportengine", "platform/richtext"})
            QTest::newRow(layer) << QString::fromLatin1(layer) << platform;
        QTest::newRow("chart data") << QStringLiteral("chartdata") << platform;
        QTest::newRow("reports library") << QStringLiteral("reportslib") << QStringList{QStringLiteral("platform"), QStringLiteral("chartdata")};
        QTest::newRow("template loader") << QStringLiteral("templateloader") << platform;
    }

    void lowerFoldersIncludeOnlyTheLayersBeneath()
    {
        QFETCH(QString, folder);
        QFETCH(QStringList, allowed);
        const auto edges = sources().edges();
        const auto it = edges.find(folder);
        if (it == edges.end())
            return;
        QStringList upward;
        for (const auto &[target, example] : it->second) {
            const bool below = std::any_of(allowed.begin(), allowed.end(), [&target = target](const QString &layer) {
                return target == layer || target.startsWith(layer + u'/');
            });
            if (!below)
                upward << example;
        }
        QVERIFY2(upward.isEmpty(), qPrintable(upward.join(u'\n')));
    }
};

CELEBRIX_TEST_CLASS(FolderDependenciesTest)
#include "tst_FolderDependencies.moc"
