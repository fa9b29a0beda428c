/*
 * Turns a Jet database into a SQLite file. Convert does the work from a jet::Source; for a
 * planner's file it runs in a separate converter program that is limited in memory and time.
 * ConvertDatabaseIfJet asks the planner, lets ConvertUntrustedFile start that program to write a
 * temporary file, has the result examined and then swaps it in, with the original kept under a
 * second name. The program's side is ConverterMain, which answers by its exit code and one marked
 * line on standard output.
 */
#include "JetConversion.h"

#include "DatabaseCheck.h"
#include "DatabaseFile.h"
#include "TableRebuild.h"
#include "ado/Catalog.h"
#include "ado/Connection.h"
#include "ado/FileMode.h"
#include "ado/StorageError.h"
#include "ado/Transaction.h"
#include "appinfo.h"
#include "msgbox.h"
#include "programfiles.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer by a macro, clang through __has_feature. Both end in one 0 or 1,
// by which ConvertUntrustedFile chooses how to bound the converter's memory.
#define CELEBRIX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CELEBRIX_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef CELEBRIX_ADDRESS_SANITIZER
#define CELEBRIX_ADDRESS_SANITIZER 0
#endif

namespace JetConversion {

namespace {

using namespace schema;

// The kind decides both the declared type of a column and the text form of its values, so the two
// always have to come from the same classification.
enum class DateKind { Date, Time, DateTime };

// Fills up with leading zeros: 7 at width 2 gives 07. A number wider than the width is not cut.
QString padded(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QChar(u'0'));
}

// Fixed widths make the order of the texts the order of the dates; 5 March 1998 becomes
// 1998-03-05.
QString storedDate(const QDate &date)
{
    return padded(date.year(), 4) + u'-' + padded(date.month(), 2) + u'-' + padded(date.day(), 2);
}

// For half past two on 5 March 1998 the three kinds give 1998-03-05, 14:30:00 and
// 1998-03-05T14:30:00. Fractions of a second are dropped.
QString storedValue(const QDateTime &value, DateKind kind)
{
    const QString time = value.time().toString(QStringLiteral("HH:mm:ss"));
    switch (kind) {
    case DateKind::Date: return storedDate(value.date());
    case DateKind::Time: return time;
    case DateKind::DateTime: return storedDate(value.date()) + u'T' + time;
    }
    return {};
}

// Jet's default expressions that are plain values: numbers, Yes/No, texts.
QString defaultOf(const jet::Column &column)
{
    QString text = column.defaultValue.trimmed();
    if (text.startsWith(u'='))
        text = text.mid(1).trimmed();
    if (text.isEmpty())
        return {};
    // Accepts forms such as 12 or -1.5; others, such as .5 or 1e3, are not taken for numbers and
    // give no default.
    static const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    if (number.match(text).hasMatch())
        return text;
    const QString word = text.toLower();
    // Jet stores Yes as -1, not 1, and the default follows the stored values.
    if (word == QStringLiteral("yes") || word == QStringLiteral("true") || word == QStringLiteral("on"))
        return QStringLiteral("-1");
    if (word == QStringLiteral("no") || word == QStringLiteral("false") || word == QStringLiteral("off"))
        return QStringLiteral("0");
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"')) {
        // Doubled double quotes are undone first, then single quotes are doubled for SQL. The Jet
        // text "O'Neil ""A""" becomes 'O''Neil "A"'.
        QString inner = text.mid(1, text.size() - 2);
        inner.replace(QStringLiteral("\"\""), QStringLiteral("\""));
        inner.replace(u'\'', QStringLiteral("''"));
        return u'\'' + inner + u'\'';
    }
    // Everything else, such as a call of Date(), has no plain value; an empty result means that
    // the column gets no default.
    return {};
}

ColumnDefinition columnFor(const jet::Column &column, DateKind dates)
{
    ColumnDefinition definition;
    switch (column.type) {
    case jet::ColumnType::Boolean:
        definition = YesNoColumn(column.name, false);
        break;
    case jet::ColumnType::Text:
        // A size of 0 is declared as 1, so that the length is at least one character.
        definition = TextColumn(column.name, qMax(column.size, 1), column.required);
        break;
    case jet::ColumnType::Memo:
        definition = MemoColumn(column.name);
        break;
    case jet::ColumnType::Guid:
        definition = TextColumn(column.name, 38, column.required);
        break;
    default: {
        definition.name = column.name;
        switch (column.type) {
        case jet::ColumnType::Byte: definition.type = QStringLiteral("TINYINT"); break;
        case jet::ColumnType::Integer: definition.type = QStringLiteral("SMALLINT"); break;
        case jet::ColumnType::Long:
        case jet::ColumnType::Complex: definition.type = QStringLiteral("INTEGER"); break;
        case jet::ColumnType::Currency: definition.type = QStringLiteral("CURRENCY"); break;
        case jet::ColumnType::Single: definition.type = QStringLiteral("REAL"); break;
        case jet::ColumnType::Double: definition.type = QStringLiteral("DOUBLE"); break;
        case jet::ColumnType::Numeric: definition.type = QStringLiteral("DECIMAL(%1,%2)").arg(column.precision).arg(column.scale); break;
        case jet::ColumnType::DateTime:
            // The declared type must match the text that storedValue writes for the same kind.
            definition.type = dates == DateKind::Date ? QStringLiteral("DATE") : dates == DateKind::Time ? QStringLiteral("TIME") : QStringLiteral("DATETIME");
            break;
        default: definition.type = QStringLiteral("BLOB"); break;
        }
        definition.notNull = column.required;
    }
    }
    const QString value = defaultOf(column);
    // A number given as a date column's default would not have the text form its stored values
    // have, and the binary kinds take no text default, so these columns go without one.
    if (!value.isEmpty() && column.type != jet::ColumnType::DateTime && column.type != jet::ColumnType::OleObject
        && column.type != jet::ColumnType::Binary)
        definition.defaultValue = value;
    return definition;
}

// What one Jet table turns into. The entries of dates follow the order of the Jet columns, as the
// values of each row do, so copyRows finds the kind of a value by its position.
struct Converted
{
    TableDefinition definition;
    QList<DateKind> dates; // per column
    QStringList uniqueKeys; // sorted column lists that are unique, joined by ','
};

// Makes column lists comparable without regard to order or case: ItemID, CatID and catid, itemid
// both give catid,itemid.
QString keyOf(QStringList columns)
{
    for (QString &column : columns)
        column = column.toLower();
    std::sort(columns.begin(), columns.end());
    return columns.join(u',');
}

// Which of the date-time columns hold only dates or only times.
QList<DateKind> classifyDates(jet::Source &source, const jet::Table &table)
{
    QList<DateKind> kinds(table.columns.size(), DateKind::DateTime);
    QList<int> dateColumns;
    for (int i = 0; i < table.columns.size(); ++i) {
        if (table.columns[i].type == jet::ColumnType::DateTime)
            dateColumns << i;
    }
    // Without a date-time column the rows need not be read here at all.
    if (dateColumns.isEmpty())
        return kinds;
    // The last two start as true and are turned off by the first value that contradicts them. For
    // a column without values they prove nothing, which is why seen is kept as well.
    QList<bool> seen(table.columns.size(), false), midnight(table.columns.size(), true), baseDate(table.columns.size(), true);
    // Jet counts its dates from this day, so a value that is only a time of day carries it as its
    // date.
    const QDate base(1899, 12, 30);
    source.ReadRows(table, [&](const QVariantList &row) {
        for (int i : std::as_const(dateColumns)) {
            const QVariant &value = row[i];
            if (!value.isValid())
                continue;
            const QDateTime at = value.toDateTime();
            seen[i] = true;
            midnight[i] = midnight[i] && at.time() == QTime(0, 0);
            baseDate[i] = baseDate[i] && at.date() == base;
        }
    });
    for (int i : std::as_const(dateColumns)) {
        // A column this program knows keeps its kind unless the values deny it.
        const QString known = CurrentColumnType(table.name, table.columns[i].name).toUpper();
        // Values at 08:00 on the base day make an unknown column a Time, and values at midnight on
        // other days make it a Date. A column known as DATE that holds 1998-03-05 08:00 is neither
        // at midnight nor on the base day, so it ends as DateTime and loses nothing.
        if (known == QStringLiteral("DATE") && (!seen[i] || midnight[i]))
            kinds[i] = DateKind::Date;
        else if (known == QStringLiteral("TIME") && (!seen[i] || baseDate[i]))
            kinds[i] = DateKind::Time;
        else if (known == QStringLiteral("DATETIME") || !seen[i] || midnight[i] == baseDate[i])
            kinds[i] = DateKind::DateTime; // unsure: both kinds of value, or only 1899-12-30 at midnight
        else
            kinds[i] = midnight[i] ? DateKind::Date : DateKind::Time;
    }
    return kinds;
}

Converted convertTable(jet::Source &source, const jet::Table &table)
{
    Converted converted;
    // The kinds must be known before the table can be declared, so a table with date-time columns
    // is read twice: here and again in copyRows.
    converted.dates = classifyDates(source, table);
    TableDefinition &definition = converted.definition;
    definition.name = table.name;
    for (int i = 0; i < table.columns.size(); ++i)
        definition.columns << columnFor(table.columns[i], converted.dates[i]);
    for (const jet::Index &index : table.indexes) {
        // Kept for addRelations, which accepts a relation only if its referred columns are among
        // these keys.
        if (index.unique)
            converted.uniqueKeys << keyOf(index.columns);
        if (!index.primaryKey)
            continue;
        // A key of one column is declared on the column itself, since SQLite numbers rows by
        // itself for a column declared INTEGER PRIMARY KEY.
        if (index.columns.size() == 1) {
            ColumnDefinition &key = definition.column(index.columns.first());
            key.primaryKey = true;
            const jet::Column &source = table.columns[definition.columnIndex(key.name)];
            // SQLite allows AUTOINCREMENT on an INTEGER primary key only.
            key.autoIncrement = source.autoNumber && key.type == QStringLiteral("INTEGER");
            // SQLite accepts NULL in a primary key of any other type, so NOT NULL has to be said
            // there; an INTEGER key cannot hold NULL.
            key.notNull = key.type != QStringLiteral("INTEGER");
        } else {
            TableConstraint primary;
            primary.kind = TableConstraint::Kind::PrimaryKey;
            primary.columns = index.columns;
            definition.constraints << primary;
        }
    }
    return converted;
}

// Needs the definitions of all tables, since a relation's parent may come after its child. It must
// also run before the tables are created, because SQLite cannot add a foreign key to an existing
// column.
void addRelations(std::map<QString, Converted> &tables, const QList<jet::Relation> &relations)
{
    for (const jet::Relation &relation : relations) {
        auto child = tables.find(relation.table.toLower());
        auto parent = tables.find(relation.referredTable.toLower());
        // A relation that Jet did not enforce may have rows that break it, so it is not carried
        // over; neither is one with a table that was not converted or with column lists of unequal
        // length.
        if (!relation.enforced || child == tables.end() || parent == tables.end() || relation.columns.isEmpty()
            || relation.columns.size() != relation.referredColumns.size())
            continue;
        // SQLite refers only to a key or a unique index of the parent, as Jet does.
        if (!parent->second.uniqueKeys.contains(keyOf(relation.referredColumns)))
            continue;
        bool columnsThere = true;
        for (const QString &column : relation.columns)
            columnsThere = columnsThere && child->second.definition.hasColumn(column);
        if (!columnsThere)
            continue;
        ForeignKeyClause fk;
        fk.name = relation.name;
        fk.columns = relation.columns;
        fk.table = parent->second.definition.name;
        fk.referredColumns = relation.referredColumns;
        if (relation.cascadeDelete)
            fk.onDelete = QStringLiteral("CASCADE");
        if (relation.cascadeUpdate)
            fk.onUpdate = QStringLiteral("CASCADE");
        TableDefinition &definition = child->second.definition;
        // A column has room for one reference. A second relation on the same column, and any
        // relation over several columns, becomes a constraint of the table.
        if (fk.columns.size() == 1 && !definition.column(fk.columns.first()).references) {
            definition.column(fk.columns.first()).references = fk;
        } else {
            TableConstraint constraint;
            constraint.kind = TableConstraint::Kind::ForeignKey;
            constraint.name = fk.name;
            constraint.foreignKey = fk;
            definition.constraints << constraint;
        }
    }
}

// Index names are shared by the whole SQLite database and differ by more than case. If A_B is
// wanted three times, the results are A_B, A_B_2 and A_B_3. The chosen name is recorded in used,
// so the caller must pass the same set throughout.
QString freeIndexName(QSet<QString> &used, const QString &wanted)
{
    QString name = wanted;
    for (int n = 2; used.contains(name.toLower()); ++n)
        name = wanted + u'_' + QString::number(n);
    used << name.toLower();
    return name;
}

void copyRows(ado::Connection &db, jet::Source &source, const jet::Table &table, const Converted &converted)
{
    QStringList columns;
    QStringList marks;
    for (const jet::Column &column : table.columns) {
        columns << ado::quoteName(column.name);
        marks << QStringLiteral("?");
    }
    // Names and marks follow the order of table.columns, the order in which the values of a row
    // are bound.
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(ado::quoteName(table.name), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    // One transaction for the whole table spares a commit for every row.
    ado::Transaction transaction(db);
    QVariantList values;
    source.ReadRows(table, [&](const QVariantList &row) {
        values = row;
        for (int i = 0; i < values.size(); ++i) {
            // The test is on the value, not on the column, so a NULL in a date-time column passes
            // through unchanged.
            if (values[i].metaType().id() == QMetaType::QDateTime)
                values[i] = storedValue(values[i].toDateTime(), converted.dates[i]);
        }
        db.Execute(insert, values);
    });
    transaction.commit();
}


// Holds the path set by SetConverterProgram; while it is empty, the program is searched for.
QString &converterProgram()
{
    static QString path;
    return path;
}

ConverterLimits &limits()
{
    static ConverterLimits value;
    return value;
}

QString cannotBeRead(const QString &jetPath)
{
    return QStringLiteral("The file '%1' cannot be read: it is damaged, or it is not a database of the Windows editions of Celebrix.")
        .arg(QDir::toNativeSeparators(jetPath));
}

ado::Error cannotBeMoved(int error, const QString &path)
{
    return ado::FileSystemError(error, path, QStringLiteral("The converted database cannot be moved to '%1'.").arg(path));
}

Q_LOGGING_CATEGORY(converterLog, "celebrix.jetconvert")

// The converter program's line that gives its reason for refusing a file;
// libmdb prints what it found (page dumps among it) on the same output.
const QByteArray ReasonMark = QByteArrayLiteral("celebrix-jetconvert refuses the file: ");

// Keeps the last bytes of what the converter program says: its reason for
// refusing a file comes last, and libmdb may print without end before it.
void keepTail(QByteArray &kept, const QByteArray &more)
{
    constexpr qsizetype Kept = 4096;
    kept += more;
    if (kept.size() > Kept)
        kept = kept.right(Kept);
}

// The converter's reason alone, for the planner; what libmdb said before it
// goes to the log, in one line.
QString reasonIn(const QByteArray &said, const QString &jetPath)
{
    // The last mark counts, since the reason is the last thing the converter writes. Without a
    // mark the result is empty and the caller falls back on its general text.
    const qsizetype mark = said.lastIndexOf(ReasonMark);
    const QByteArray before = (mark < 0 ? said : said.left(mark)).simplified();
    if (!before.isEmpty())
        qCWarning(converterLog).noquote() << "The converter read" << QDir::toNativeSeparators(jetPath) << "and said:" << QString::fromUtf8(before);
    if (mark < 0)
        return {};
    const QByteArray reason = said.mid(mark + ReasonMark.size());
    // ConverterMain puts the reason on one line, so it ends at the first line break.
    return QString::fromUtf8(reason.left(reason.indexOf('\n'))).trimmed();
}

// A hard link keeps the original under a second name without a moment in
// which neither name holds it; where links are not allowed, a flushed copy.
void keepOriginal(const QString &databasePath, const QString &kept)
{
    const QByteArray original = QFile::encodeName(databasePath);
    // A link cannot be made under a name that exists, so a file that already has the kept name is
    // removed first.
    const QByteArray keptName = QFile::encodeName(kept);
    ::unlink(keptName.constData());
    if (::link(original.constData(), keptName.constData()) == 0)
        return;
    // The copy grows under a temporary name and is renamed when it is complete and flushed, so the
    // kept name does not stand for half a file.
    const QString copy = DatabaseFile::TemporaryBeside(kept, DatabaseFile::Purpose::Converted);
    if (!QFile::copy(databasePath, copy)) {
        QFile::remove(copy);
        throw ado::Error(ado::ErrorNumber::General, QStringLiteral("'%1' cannot be kept as '%2'.").arg(databasePath, kept));
    }
    DatabaseFile::FlushToDisk(copy, false);
    if (std::rename(QFile::encodeName(copy).constData(), keptName.constData()) != 0) {
        QFile::remove(copy);
        throw ado::Error(ado::ErrorNumber::General, QStringLiteral("'%1' cannot be kept as '%2'.").arg(databasePath, kept));
    }
}

} // namespace

// Builds the new database under a temporary name beside the target and renames it when complete. A
// failure before the rename removes the unfinished file and passes the error on.
void Convert(jet::Source &source, const QString &targetPath)
{
    if (QFileInfo::exists(targetPath))
        throw ado::Error(ado::ErrorNumber::General, QStringLiteral("Database '%1' already exists.").arg(targetPath));
    const QString building = DatabaseFile::TemporaryBeside(targetPath, DatabaseFile::Purpose::Converting);
    // Making the file first gives it PrivateFileMode; SQLite would otherwise create it with its
    // own default permissions.
    ado::CreateEmptyFile(building, ado::PrivateFileMode);
    try {
        ado::ConnectionPtr db = ado::Connection::OpenDatabase(building, ado::OpenOptions{.create = true});
        // A new file that is renamed into place only when complete needs no journal.
        db->Execute(QStringLiteral("PRAGMA journal_mode = OFF"));
        db->Execute(QStringLiteral("PRAGMA synchronous = OFF"));
        // Tables are filled in the order of the source, where a child may come before its parent;
        // enforced keys would refuse such rows.
        db->Execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        const QList<jet::Table> tables = source.Tables();
        std::map<QString, Converted> converted;
        // Every table is converted before the first is created, because addRelations still changes
        // the definitions. The lower-case name as the key lets relations find their tables
        // whatever the case.
        for (const jet::Table &table : tables)
            converted.emplace(table.name.toLower(), convertTable(source, table));
        addRelations(converted, source.Relations());

        QSet<QString> indexNames;
        for (const jet::Table &table : tables) {
            const Converted &target = converted.at(table.name.toLower());
            db->Execute(target.definition.render());
            copyRows(*db, source, table, target);
            // The indexes are made after the rows are in, which is quicker than updating them row
            // by row.
            for (const jet::Index &index : table.indexes) {
                // The primary key is already part of the table's definition.
                if (index.primaryKey || index.columns.isEmpty())
                    continue;
                QStringList columns;
                for (const QString &column : index.columns)
                    columns << ado::quoteName(column);
                db->Execute(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                                .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(),
                                     ado::quoteName(freeIndexName(indexNames, IndexName(table.name, index.name))), ado::quoteName(table.name),
                                     columns.join(QStringLiteral(", "))));
            }
        }
        for (const jet::Table &table : tables) {
            // When a parent row is deleted, SQLite looks for its children by these columns and
            // would scan the whole table without an index.
            for (const ForeignKeyClause &fk : converted.at(table.name.toLower()).definition.foreignKeys())
                EnsureLeadingIndex(*db, table.name, fk.columns.first());
        }
        db->Execute(QStringLiteral("PRAGMA journal_mode = DELETE"));
        db->Close();
        // With synchronous off SQLite has flushed nothing itself, so it must happen here, before
        // the rename gives the file its final name.
        DatabaseFile::FlushToDisk(building, false);
    } catch (...) {
        DatabaseFile::RemoveDatabaseFiles(building);
        throw;
    }
    if (std::rename(QFile::encodeName(building).constData(), QFile::encodeName(targetPath).constData()) != 0) {
        // Saved at once, because the clean-up can overwrite errno.
        const int error = errno;
        DatabaseFile::RemoveDatabaseFiles(building);
        throw cannotBeMoved(error, targetPath);
    }
    DatabaseFile::FlushToDisk(QFileInfo(targetPath).absolutePath(), true);
}

// Reads the Jet file in the calling process; ConverterMain uses it inside the converter program.
void ConvertFile(const QString &jetPath, const QString &targetPath)
{
    jet::JetFile file(jetPath);
    Convert(file, targetPath);
}

QString ConverterProgram()
{
    if (!converterProgram().isEmpty())
        return converterProgram();
    return programfiles::Find(programfiles::Kind::HelperProgram, ConverterFileName());
}

// Turns a program that was not found into an error that names the folders searched.
QString RequireConverter()
{
    const QString program = ConverterProgram();
    if (program.isEmpty())
        throw ado::Error(ado::ErrorNumber::General,
                         programfiles::MissingText(ConverterFileName(), programfiles::Folders(programfiles::Kind::HelperProgram)));
    return program;
}

// An empty path brings back the search for the installed program.
void SetConverterProgram(const QString &path)
{
    converterProgram() = path;
}

ConverterLimits Limits()
{
    return limits();
}

// Takes effect with the next conversion; one that is running has its own copy of the limits.
void SetLimits(const ConverterLimits &value)
{
    limits() = value;
}

void ConvertUntrustedFile(const QString &jetPath, const QString &targetPath)
{
    // A failed run ends by deleting what stands under targetPath, so an existing file must be
    // refused before anything starts.
    if (QFileInfo::exists(targetPath))
        throw ado::Error(ado::ErrorNumber::General, QStringLiteral("Database '%1' already exists.").arg(targetPath));
    if (!jet::IsJetFile(jetPath))
        throw ado::Error(ado::ErrorNumber::General, cannotBeRead(jetPath));
    const QString program = RequireConverter();
    const ConverterLimits bounds = limits();
    QProcess child;
    child.setProgram(program);
    child.setArguments({jetPath, targetPath});
    child.setStandardInputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice()); // libmdb's warnings
#if CELEBRIX_ADDRESS_SANITIZER
    // Under AddressSanitizer the converter reserves terabytes of address
    // space for the sanitizer's own bookkeeping, so the bound is set on its
    // heap instead: an allocation past it fails as one past the address
    // space does.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString sanitizerOptions = environment.value(QStringLiteral("ASAN_OPTIONS"));
    // Options that are set already are kept, and the new ones are added after a colon.
    if (!sanitizerOptions.isEmpty())
        sanitizerOptions += u':';
    // The limit is given in whole megabytes: 536870912 bytes shifted by 20 give 512. It is at
    // least 1, since 0 would mean no limit.
    sanitizerOptions += QStringLiteral("allocator_may_return_null=1:malloc_limit_mb=%1").arg(std::max<qint64>(1, bounds.memoryBytes >> 20));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), sanitizerOptions);
    child.setProcessEnvironment(environment);
    constexpr bool boundAddressSpace = false;
#else
    constexpr bool boundAddressSpace = true;
#endif
    // Runs in the child between fork and exec, where little more than plain system calls is
    // allowed; the limits are therefore captured as numbers beforehand.
    child.setChildProcessModifier([memory = rlim_t(bounds.memoryBytes), seconds = rlim_t(bounds.seconds)] {
        const rlimit space{memory, memory};
        if (boundAddressSpace)
            ::setrlimit(RLIMIT_AS, &space);
        // This bounds processor time. With 60 seconds the system sends SIGXCPU at 60 and kills the
        // process at 61.
        const rlimit cpu{seconds, seconds + 1};
        ::setrlimit(RLIMIT_CPU, &cpu);
        // A converter that crashes leaves no core file behind.
        const rlimit core{0, 0};
        ::setrlimit(RLIMIT_CORE, &core);
        // The converter ends with the program, killed or not.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    child.start(QIODevice::ReadOnly);
    if (!child.waitForStarted(-1))
        throw ado::Error(ado::ErrorNumber::General,
                         QStringLiteral("The converter program '%1' cannot be started.").arg(QDir::toNativeSeparators(child.program())));
    QByteArray said;
    // Processor time stands still while the child waits, so elapsed time is bounded as well. The
    // seconds are widened before they are multiplied, which keeps large limits from overflowing an
    // int.
    const QDeadlineTimer deadline(qint64(bounds.seconds) * 1000);
    bool inTime = true;
    // Wakes every 100 milliseconds to take the output, which would otherwise pile up in QProcess,
    // and to look at the deadline.
    while (!child.waitForFinished(100)) {
        keepTail(said, child.readAllStandardOutput());
        // waitForFinished also returns false for a process that has already ended, so the state is
        // asked too.
        if (child.state() == QProcess::NotRunning)
            break;
        if (deadline.hasExpired()) {
            inTime = false;
            child.kill();
            // The child must be gone before its files are removed, or it could still write to
            // them.
            child.waitForFinished(-1);
            break;
        }
    }
    // Fetches what came after the last round, which is where the reason usually is.
    keepTail(said, child.readAllStandardOutput());
    // Exit code 0 alone is not enough; the target file has to exist too.
    const bool converted = inTime && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 && QFileInfo(targetPath).isFile();
    if (converted)
        return;
    // A converter that was stopped leaves its unfinished file.
    DatabaseFile::RemoveLeftovers(targetPath);
    DatabaseFile::RemoveDatabaseFiles(targetPath);
    const QString reason = reasonIn(said, jetPath);
    // Only an orderly refusal has a reason worth showing. A crash, a stop at a limit or the
    // deadline gives the general text below.
    if (inTime && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 2 && !reason.isEmpty())
        throw ado::Error(ado::ErrorNumber::General, reason);
    throw ado::Error(ado::ErrorNumber::General, cannotBeRead(jetPath));
}

// The arguments include the program's own name, hence three. The result is 0 for a finished
// conversion and 2 for a refusal, the code on which the parent looks for the marked reason.
int ConverterMain(const QStringList &arguments)
{
    if (arguments.size() != 3) {
        std::fputs("usage: celebrix-jetconvert JET-FILE TARGET\n", stdout);
        return 2;
    }
    try {
        ConvertFile(arguments.at(1), arguments.at(2));
        return 0;
    } catch (const ado::Error &e) {
        // The leading line break starts a fresh line even if libmdb stopped in the middle of one.
        // Line breaks inside the description are folded into spaces, since the parent reads only
        // up to the first.
        const QByteArray line = '\n' + ReasonMark + e.description().simplified().toUtf8() + '\n';
        std::fputs(line.constData(), stdout);
        std::fflush(stdout);
        return 2;
    }
}

void RemoveLeftovers(const QString &path)
{
    DatabaseFile::RemoveLeftovers(path);
    // keepOriginal makes its temporary copy beside the kept name, so that name is cleared of
    // leftovers as well.
    DatabaseFile::RemoveLeftovers(KeptJetFilePath(path));
}

// For planner.db this is planner.db.jet.bak, in the same folder.
QString KeptJetFilePath(const QString &databasePath)
{
    return databasePath + QStringLiteral(".jet.bak");
}

// True means that the start can go on: the file was no Jet file, or it has been converted. False
// means that the planner declined or that the conversion failed, which has then been reported.
bool ConvertDatabaseIfJet(const QString &databasePath)
{
    if (!jet::IsJetFile(databasePath))
        return true;
    const QString kept = KeptJetFilePath(databasePath);
    const int answer = MsgBox(QStringLiteral("The Celebrix database (") + databasePath
                                  + QStringLiteral(") was made by the Windows edition of Celebrix.  It must be converted before Celebrix can use it; ")
                                  + QStringLiteral("the original file will be kept as ") + QFileInfo(kept).fileName()
                                  + QStringLiteral(".  Would you like to convert it now?"),
                              vbYesNo | vbQuestion, appinfo::ProductName());
    if (answer != vbYes)
        return false;
    // Lies in the database's folder, because a rename cannot cross from one file system to
    // another.
    const QString converted = DatabaseFile::TemporaryBeside(databasePath, DatabaseFile::Purpose::Converted);
    try {
        ConvertUntrustedFile(databasePath, converted);
        // Checked before the original is touched. The refusal names the database's path, as the
        // planner does not know the temporary one.
        const DatabaseCheck::Finding finding = DatabaseCheck::Examine(converted);
        if (finding.verdict != DatabaseCheck::Verdict::Usable)
            throw ado::Error(ado::ErrorNumber::General, DatabaseCheck::RefusalText(finding, databasePath));
        // A database file stands under the name at every moment: the original
        // gets its second name first, then the converted file replaces it.
        // The converted file is shared as the planner shared the original,
        // and the planner can write it even where the original could only
        // be read (a file copied from a CD), or no save would go through.
        ::chmod(QFile::encodeName(converted).constData(), mode_t(ado::FileMode(databasePath)) | S_IWUSR);
        keepOriginal(databasePath, kept);
        if (std::rename(QFile::encodeName(converted).constData(), QFile::encodeName(databasePath).constData()) != 0)
            throw cannotBeMoved(errno, databasePath);
        DatabaseFile::FlushToDisk(QFileInfo(databasePath).absolutePath(), true);
        return true;
    } catch (const ado::Error &e) {
        // Until the rename the database's name still leads to the original, so removing the
        // converted file is all there is to undo.
        DatabaseFile::RemoveDatabaseFiles(converted);
        MsgBox(QStringLiteral("The Celebrix database (") + databasePath + QStringLiteral(") could not be converted: ") + e.description(),
               vbCritical, appinfo::ProductName());
        return false;
    }
}

} // namespace JetConversion
