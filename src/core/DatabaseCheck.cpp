#include "DatabaseCheck.h"

#include "BackupRestore.h"
#include "FileErrors.h"
#include "SchemaUpgrade.h"
#include "SubMain.h"
#include "ado/Connection.h"
#include "data.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

namespace DatabaseCheck {

namespace {

// Tables with their columns, by lower-case names: Jet's names and SQL's do
// not heed case. Views hold nothing of the planner's: databases of earlier
// builds may lack one, so they are not part of a shape.
using Shape = QHash<QString, QSet<QString>>;

Shape shapeOf(ado::Connection &db)
{
    Shape shape;
    const ado::Recordset tables =
        db.Open(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
    for (int t = 0; t < tables.RecordCount(); ++t) {
        const QString table = tables.row(t).value(0).toString();
        QSet<QString> &columns = shape[table.toLower()];
        const ado::Recordset rs = db.Open(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
        for (int c = 0; c < rs.RecordCount(); ++c)
            columns.insert(rs.row(c).value(0).toString().toLower());
    }
    return shape;
}

// Drops columns named "Table.Column" from a shape.
void withoutColumns(Shape &shape, const QStringList &columns)
{
    for (const QString &column : columns) {
        const QStringList parts = column.toLower().split(u'.');
        shape[parts.at(0)].remove(parts.at(1));
    }
}

// What a database of the current version must have: the shipped schema,
// less the later columns that earlier builds' databases lack.
const Shape &currentShape()
{
    static const Shape shape = [] {
        // Without the shipped schema no file could be judged; that is a fault
        // of the installation, not of the file.
        const QStringList files = shippeddata::SchemaFiles();
        if (files.isEmpty())
            throw ProgramFileMissing(QStringLiteral(":/data/schema"));
        ado::ConnectionPtr db = ado::Connection::OpenDatabase(QStringLiteral(":memory:"), ado::OpenOptions{.create = true});
        for (const QString &file : files) {
            QFile script(file);
            if (!script.open(QIODevice::ReadOnly))
                throw ProgramFileMissing(file);
            db->ExecuteScript(QString::fromUtf8(script.readAll()));
        }
        Shape shape = shapeOf(*db);
        withoutColumns(shape, SchemaUpgrade::LaterOptionalColumns());
        return shape;
    }();
    return shape;
}

const Shape &olderShape()
{
    static const Shape shape = [] {
        Shape older = currentShape();
        const SchemaUpgrade::Additions &made = SchemaUpgrade::MadeByTheUpgrade();
        for (const QString &table : made.tables)
            older.remove(table.toLower());
        withoutColumns(older, made.columns);
        return older;
    }();
    return shape;
}

bool hasShape(ado::Connection &db, const Shape &required)
{
    const Shape actual = shapeOf(db);
    for (auto table = required.cbegin(); table != required.cend(); ++table) {
        const auto found = actual.constFind(table.key());
        if (found == actual.cend())
            return false;
        for (const QString &column : table.value()) {
            if (!found->contains(column))
                return false;
        }
    }
    return true;
}

} // namespace

ado::Error ProgramFileMissing(const QString &file)
{
    return ado::Error(fileerrors::AccessErrorNumber,
                      QStringLiteral("The database schema shipped with Celebrix (%1) cannot be read; installing Celebrix again brings it back")
                          .arg(file),
                      QStringLiteral("Celebrix"));
}

Finding Examine(const QString &path, bool requireProductName)
{
    // Made first: a fault of the program's own files is never a verdict on the file.
    currentShape();
    switch (ado::CheckDatabaseFile(path)) {
    case ado::FileState::InUse: return {};
    case ado::FileState::NotADatabase: return {Verdict::NotADatabase, {}};
    case ado::FileState::Damaged: return {Verdict::Damaged, {}};
    case ado::FileState::Sound: break;
    }
    QString name;
    QString version;
    try {
        ado::ConnectionPtr db = ado::Connection::OpenDatabase(path, ado::OpenOptions{.inspect = true});
        const QVariant table = db->Scalar(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'DBInfo' COLLATE NOCASE"));
        if (!table.isValid())
            return {Verdict::Foreign, {}};
        const ado::Recordset rs = db->Open(QStringLiteral("SELECT * FROM DBInfo"));
        if (rs.EOF_() || !rs.columns().contains(QStringLiteral("DatabaseVersion"), Qt::CaseInsensitive)
            || (requireProductName && !rs.columns().contains(QStringLiteral("DatabaseName"), Qt::CaseInsensitive)))
            return {Verdict::Foreign, {}};
        version = rs[QStringLiteral("DatabaseVersion")].toString();
        if (requireProductName)
            name = rs[QStringLiteral("DatabaseName")].toString();
        if (requireProductName && name != QStringLiteral("Celebrix"))
            return {Verdict::Foreign, version};
        if (BackupRestore::CompareVersions(version, SubMain::CurrentDatabaseVersion()) > 0)
            return {Verdict::Newer, version};
        // A copy of DBInfo alone, or a database that lost tables, would make
        // the upgrade and every screen fail: it is refused as damaged. Any
        // version text but the current one is upgraded, from the older shape.
        const bool current = version == SubMain::CurrentDatabaseVersion();
        if (!hasShape(*db, current ? currentShape() : olderShape()))
            return {Verdict::Damaged, version};
        db->Close();
    } catch (const ado::Error &e) {
        // Held by another connection since the check: not judged. Anything
        // else it could not read (a view that refers to a table the file
        // lacks, a page that cannot be read) is a damaged file.
        if (e.fault() == ado::Fault::Busy)
            return {};
        return {Verdict::Damaged, version};
    }
    return {Verdict::Usable, version};
}

QString NewerVersionText(const QString &version)
{
    return QStringLiteral("The file was made by a newer version of Celebrix (%1).  Unable to use this file.").arg(version);
}

QString RefusalText(const Finding &finding, const QString &path)
{
    const QString file = QDir::toNativeSeparators(path);
    const QString choose = QStringLiteral("  Choose another database folder, or restore a backup of your database into this one.");
    switch (finding.verdict) {
    case Verdict::NotADatabase:
    case Verdict::Foreign:
        return QStringLiteral("The file ") + file + QStringLiteral(" is not a Celebrix database.") + choose;
    case Verdict::Damaged:
        return QStringLiteral("The Celebrix database (") + file + QStringLiteral(") is damaged and cannot be used.") + choose;
    case Verdict::Newer:
        return NewerVersionText(finding.version) + choose;
    case Verdict::Usable:
        break;
    }
    return {};
}

} // namespace DatabaseCheck
