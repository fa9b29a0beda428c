/*
 * Reads a Jet file through mdbtools and hands out its tables, relations and rows as the program's
 * own types. Opening checks the file's signature, then loads the catalog that the later calls
 * search. Tables describes the user tables; such a description, or one put together by hand as
 * Relations does, tells ReadRows which table and columns to fetch, and ReadRows passes the rows
 * one by one to a handler. These calls share one library handle and its page buffer. Counts,
 * offsets and lengths taken from the file are checked before they are used as indexes, and a
 * failed check ends in ado::Error.
 */
#include "JetReader.h"

#include "Currency.h"
#include "ado/Error.h"
#include "userlocale.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <mdbtools.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

namespace jet {

namespace {

// Since this never returns, callers can test for a bad state and go on below without an else or a
// dummy return value.
[[noreturn]] void refuse(const QString &text)
{
    throw ado::Error(ado::ErrorNumber::General, text);
}

// What of the file could not be read, in the planner's words.
[[noreturn]] void unreadable(const QString &path, const QString &why)
{
    // The reason lands in the middle of a sentence, so callers pass it without a capital or full
    // stop. Both texts go in with one arg call, so a "%2" within the path is not taken for a
    // placeholder.
    refuse(QStringLiteral("The file %1 is damaged: %2.").arg(QDir::toNativeSeparators(path), why));
}

// Codes without a case of their own, MDB_COMPLEX among them, come out as Complex, so an unknown
// column type is not an error here.
ColumnType typeOf(int code)
{
    switch (code) {
    case MDB_BOOL: return ColumnType::Boolean;
    case MDB_BYTE: return ColumnType::Byte;
    case MDB_INT: return ColumnType::Integer;
    case MDB_LONGINT: return ColumnType::Long;
    case MDB_MONEY: return ColumnType::Currency;
    case MDB_FLOAT: return ColumnType::Single;
    case MDB_DOUBLE: return ColumnType::Double;
    case MDB_DATETIME: return ColumnType::DateTime;
    case MDB_BINARY: return ColumnType::Binary;
    case MDB_TEXT: return ColumnType::Text;
    case MDB_OLE: return ColumnType::OleObject;
    case MDB_MEMO: return ColumnType::Memo;
    case MDB_REPID: return ColumnType::Guid;
    case MDB_NUMERIC: return ColumnType::Numeric;
    default: return ColumnType::Complex;
    }
}

// A null pointer, as for a property that a column does not have, becomes a null string, so callers
// can compare the result without a test of their own.
QString fromLibrary(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// A text the library allocated.
QString takeText(char *text)
{
    const QString value = QString::fromUtf8(text);
    // The text comes from GLib's allocator and must go back through g_free; the QString already
    // holds its own copy.
    g_free(text);
    return value;
}

// Reads a signed number of count bytes, 1 to 8, lowest byte first. The loop starts at the highest
// byte and shifts it up as the others follow.
qint64 littleEndian(const unsigned char *bytes, int count)
{
    quint64 value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    // Carries the sign bit of a shorter number into the upper bytes: FE FF read as two bytes gives
    // 0xFFFE, and filling the bits from 16 up makes it -2. Eight bytes need no filling, and a
    // shift by 64 would be undefined.
    if (count < 8 && (bytes[count - 1] & 0x80))
        value |= ~quint64(0) << (8 * count);
    return qint64(value);
}

// Widens a Single by way of its shortest decimal text, so that a stored 0.1 becomes the Double
// 0.1; a plain cast would give 0.10000000149011612.
double singleAsDecimal(float value)
{
    char text[32];
    // to_chars writes no terminator, and strtod needs one.
    const auto result = std::to_chars(text, text + sizeof text, value);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

// Frees the table definition when the scope is left, also when unreadable throws halfway. It may
// hold null, which callers test for after construction. Copying is barred because two owners would
// free the same definition twice.
struct TableHandle
{
    explicit TableHandle(MdbTableDef *table) : table(table) {}
    ~TableHandle()
    {
        if (table)
            mdb_free_tabledef(table);
    }
    TableHandle(const TableHandle &) = delete;
    TableHandle &operator=(const TableHandle &) = delete;
    MdbTableDef *table;
};

MdbColumn *columnAt(MdbTableDef *table, unsigned index)
{
    return static_cast<MdbColumn *>(g_ptr_array_index(table->columns, index));
}

// Jet allows 255 columns a table; the library reads a row into a fixed array
// of MDB_MAX_COLS fields, so a table that claims more is a damaged one.
constexpr unsigned MaxColumns = 255;

// The loops over a table run to num_cols, while the entries lie in the columns array; the array
// must hold at least that many, or columnAt would read past its end.
bool columnsReadable(MdbTableDef *table)
{
    return table->columns && table->num_cols <= MaxColumns && table->columns->len >= table->num_cols;
}

// The library finds a table's data pages through its usage map and reads
// the map without asking whether it has one.
bool usageMapReadable(MdbTableDef *table)
{
    return table->usage_map && table->map_sz > 0;
}

// Checks what Tables relies on when it walks the indexes: an entry for each counted index, and no
// more keys than the library's fixed array key_col_num can hold. A table without indexes passes
// even when no array was made.
bool indexesReadable(MdbTableDef *table)
{
    if (table->num_idxs == 0)
        return true;
    if (!table->indices || table->indices->len < table->num_idxs)
        return false;
    for (unsigned x = 0; x < table->num_idxs; ++x) {
        const auto *idx = static_cast<const MdbIndex *>(g_ptr_array_index(table->indices, x));
        if (!idx || idx->num_keys > MDB_MAX_IDX_COLS)
            return false;
    }
    return true;
}

// The bytes a fixed-size value of the type takes in a row.
int fixedWidth(int type)
{
    switch (type) {
    case MDB_BYTE: return 1;
    case MDB_INT: return 2;
    case MDB_LONGINT:
    case MDB_COMPLEX:
    case MDB_FLOAT: return 4;
    case MDB_MONEY:
    case MDB_DOUBLE:
    case MDB_DATETIME: return 8;
    case MDB_REPID: return 16;
    case MDB_NUMERIC: return 17;
    // Text, memo, binary and OLE values have no fixed width, and a Boolean has no bytes in the
    // row; for these the length given by the field itself counts.
    default: return 0;
    }
}

} // namespace

// Looks for the 15 characters of the signature, which start at byte 4. A file that cannot be
// opened or has fewer than 20 bytes counts as no Jet file, not as an error.
bool IsJetFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(20);
    return head.size() == 20 && (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB");
}

// Owns the library's handle. The constructor of JetFile may throw after mdb_open; m_handle is
// complete by then, so this destructor still closes the file.
struct JetFile::Handle
{
    MdbHandle *mdb = nullptr;
    QString path;
    ~Handle()
    {
        if (mdb)
            mdb_close(mdb);
    }
};

JetFile::JetFile(const QString &path) : m_handle(std::make_unique<Handle>())
{
    m_handle->path = path;
    // The signature is checked before the library sees the file, so a file of another kind gets
    // this message and not one about damage.
    if (!IsJetFile(path))
        refuse(QStringLiteral("The file %1 is not a database of the Windows editions of Celebrix.").arg(QDir::toNativeSeparators(path)));
    m_handle->mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!m_handle->mdb)
        refuse(QStringLiteral("The file %1 cannot be opened.").arg(QDir::toNativeSeparators(path)));
    if (!mdb_read_catalog(m_handle->mdb, MDB_TABLE))
        unreadable(path, QStringLiteral("its list of tables cannot be read"));
}

// Defined here because the unique_ptr can delete a Handle only where that type is complete.
JetFile::~JetFile() = default;

QList<Table> JetFile::Tables()
{
    MdbHandle *mdb = m_handle->mdb;
    const bool jet3 = mdb->f->jet_version == MDB_VER_JET3;
    QList<Table> tables;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type != MDB_TABLE || !mdb_is_user_table(entry))
            continue;
        TableHandle handle(mdb_read_table(entry));
        // The order matters: columnsReadable looks at what mdb_read_columns has filled in.
        if (!handle.table || !mdb_read_columns(handle.table) || !columnsReadable(handle.table))
            unreadable(m_handle->path, QStringLiteral("table %1 cannot be read").arg(fromLibrary(entry->object_name)));
        // The library's result says nothing (it is Null either way); what it
        // has read tells whether it read the indexes whole.
        mdb_read_indices(handle.table);
        if (!indexesReadable(handle.table))
            unreadable(m_handle->path, QStringLiteral("the indexes of table %1 cannot be read").arg(fromLibrary(entry->object_name)));
        MdbTableDef *source = handle.table;
        Table table;
        table.name = fromLibrary(source->name);
        table.rowCount = source->num_rows;
        for (unsigned c = 0; c < source->num_cols; ++c) {
            MdbColumn *col = columnAt(source, c);
            Column column;
            column.name = fromLibrary(col->name);
            column.type = typeOf(col->col_type);
            column.size = col->col_size;
            // A text column of 50 characters is stored as 100 bytes in Jet 4 and comes out as 50;
            // Jet 3 has one byte a character, so its size stays.
            if (column.type == ColumnType::Text && !jet3)
                column.size /= 2; // Jet 4 counts the bytes of UCS-2 text
            column.autoNumber = col->is_long_auto;
            // A column without this property yields a null string, which differs from "yes", so it
            // counts as not required.
            column.required = fromLibrary(mdb_col_get_prop(col, "Required")).compare(QStringLiteral("yes"), Qt::CaseInsensitive) == 0;
            column.defaultValue = fromLibrary(mdb_col_get_prop(col, "DefaultValue"));
            column.precision = col->col_prec;
            column.scale = col->col_scale;
            table.columns << column;
        }
        for (unsigned x = 0; x < source->num_idxs; ++x) {
            auto *idx = static_cast<MdbIndex *>(g_ptr_array_index(source->indices, x));
            // Type 2 are the hidden indexes of relations.
            if (idx->index_type == 2 || idx->num_keys == 0)
                continue;
            Index index;
            index.name = fromLibrary(idx->name);
            index.primaryKey = idx->index_type == 1;
            index.unique = index.primaryKey || (idx->flags & 0x01);
            for (unsigned k = 0; k < idx->num_keys; ++k) {
                // Key columns are numbered from 1 in the index and from 0 in table.columns; a
                // number that fits no column is passed over.
                const int column = idx->key_col_num[k] - 1;
                if (column >= 0 && column < table.columns.size())
                    index.columns << table.columns[column].name;
            }
            table.indexes << index;
        }
        tables << table;
    }
    return tables;
}

// The system table has one row for each pair of columns in a relation. Rows with the same name are
// gathered into one Relation, and their column pairs are then put in order.
QList<Relation> JetFile::Relations()
{
    Table system;
    system.name = QStringLiteral("MSysRelationships");
    // ReadRows needs just the names of the table and its columns. It delivers values in this
    // order, so the row.value numbers below are positions in this list: 4 is szObject, 6 is
    // szReferencedObject. Changing the list means changing those numbers.
    for (const char *name : {"szRelationship", "grbit", "ccolumn", "icolumn", "szObject", "szColumn", "szReferencedObject", "szReferencedColumn"}) {
        Column column;
        column.name = QString::fromLatin1(name);
        system.columns << column;
    }
    struct Part
    {
        int position;
        QString column;
        QString referred;
    };
    // A file without the relations table has no relations; a relations
    // table that cannot be read is a damaged file, refused as any other.
    MdbHandle *mdb = m_handle->mdb;
    bool listed = false;
    for (unsigned i = 0; i < mdb->num_catalog && !listed; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        listed = entry->object_type == MDB_TABLE && fromLibrary(entry->object_name) == system.name;
    }
    if (!listed)
        return {};
    QList<QPair<Relation, QList<Part>>> found;
    ReadRows(system, [&](const QVariantList &row) {
        const QString name = row.value(0).toString();
        auto it = std::find_if(found.begin(), found.end(), [&](const auto &r) { return r.first.name == name; });
        if (it == found.end()) {
            Relation relation;
            relation.name = name;
            // The first row met for a name decides the flags and the two tables; later rows add
            // column pairs only. Flags of 0x1100, for example, give an enforced relation that
            // cascades both updates and deletes, as bit 0x2 is clear.
            const qint64 flags = row.value(1).toLongLong();
            relation.enforced = !(flags & 0x2);
            relation.cascadeUpdate = flags & 0x100;
            relation.cascadeDelete = flags & 0x1000;
            relation.table = row.value(4).toString();
            relation.referredTable = row.value(6).toString();
            found.append({relation, {}});
            it = found.end() - 1;
        }
        it->second.append({int(row.value(3).toLongLong()), row.value(5).toString(), row.value(7).toString()});
    });
    QList<Relation> relations;
    for (auto &[relation, parts] : found) {
        // Rows may come in any order, while columns and referredColumns must match pair by pair:
        // parts at positions 1 and 0 are turned round together.
        std::sort(parts.begin(), parts.end(), [](const Part &a, const Part &b) { return a.position < b.position; });
        for (const Part &part : parts) {
            relation.columns << part.column;
            relation.referredColumns << part.referred;
        }
        relations << relation;
    }
    return relations;
}

// Calls the handler once a row, with one value for each wanted column in the order of
// wanted.columns. Rows before a damaged one have been handed over by the time the error is thrown,
// so the caller must be ready to drop them.
void JetFile::ReadRows(const Table &wanted, const RowHandler &handler)
{
    MdbHandle *mdb = m_handle->mdb;
    // Forms and reports may bear a table's name: the table is asked for by kind.
    QByteArray name = wanted.name.toUtf8();
    TableHandle handle(mdb_read_table_by_name(mdb, name.data(), MDB_TABLE));
    MdbTableDef *table = handle.table;
    if (!table || !mdb_read_columns(table) || !columnsReadable(table))
        unreadable(m_handle->path, QStringLiteral("table %1 cannot be read").arg(wanted.name));

    // The columns asked for, by name, in the order asked.
    std::vector<int> order;
    for (const Column &column : wanted.columns) {
        int found = -1;
        for (unsigned c = 0; c < table->num_cols; ++c) {
            if (fromLibrary(columnAt(table, c)->name) == column.name)
                found = int(c);
        }
        if (found < 0)
            unreadable(m_handle->path, QStringLiteral("table %1 has no column %2").arg(wanted.name, column.name));
        order.push_back(found);
    }
    // OLE objects are read through a bound buffer.
    std::vector<std::vector<char>> buffers(table->num_cols);
    for (unsigned c = 0; c < table->num_cols; ++c) {
        // Binding must come before the first fetch, since mdb_fetch_row fills the buffer that
        // mdb_ole_read_full later starts from. The buffers live until the last row is done.
        if (columnAt(table, c)->col_type == MDB_OLE) {
            buffers[c].resize(MDB_BIND_SIZE);
            mdb_bind_column(table, int(c) + 1, buffers[c].data(), nullptr);
        }
    }

    if (!usageMapReadable(table))
        unreadable(m_handle->path, QStringLiteral("the pages of table %1 cannot be found").arg(wanted.name));
    mdb_rewind_table(table);
    // The library fills one field per column of the table; the count it
    // returns is the row's own claim, which a damaged row may inflate.
    std::vector<MdbField> fields(std::max<size_t>(table->num_cols, 1));
    const qint64 pageSize = mdb->fmt->pg_size;
    std::vector<const MdbField *> byColumn(table->num_cols);
    QVariantList values;
    while (mdb_fetch_row(table)) {
        int start = 0;
        size_t length = 0;
        // mdb_fetch_row has already moved cur_row on to the next row, hence the 1 taken off.
        if (mdb_find_row(mdb, int(table->cur_row) - 1, &start, &length) != 0)
            unreadable(m_handle->path, QStringLiteral("a row of %1 cannot be found").arg(wanted.name));
        // The row's own fields tell Null from empty text.
        if (length > size_t(pageSize) || qint64(start & 0x1fff) + qint64(length) > pageSize)
            unreadable(m_handle->path, QStringLiteral("a row of %1 is damaged").arg(wanted.name));
        // A row claims its own count of columns; more than a table can ever
        // have had is a damaged row.
        const int claimed = mdb_crack_row(table, start & 0x1fff, length, fields.data());
        if (claimed < 0 || claimed > int(MaxColumns))
            unreadable(m_handle->path, QStringLiteral("a row of %1 is damaged").arg(wanted.name));
        // A row may hold fewer fields than the table has columns. With 8 fields in a table of 10,
        // the last two find no entry in byColumn and become Null, or false for a Boolean.
        const int count = std::min<int>(claimed, int(table->num_cols));
        std::fill(byColumn.begin(), byColumn.end(), nullptr);
        for (int f = 0; f < count; ++f) {
            if (fields[f].colnum >= 0 && fields[f].colnum < int(byColumn.size()))
                byColumn[fields[f].colnum] = &fields[f];
        }
        values.clear();
        for (int c : order) {
            MdbColumn *col = columnAt(table, unsigned(c));
            const MdbField *field = byColumn[c];
            if (col->col_type == MDB_BOOL) {
                // Jet keeps a Boolean in the row's null mask: not null means true. So it is
                // handled before the Null test below, and it never comes out as Null.
                values << QVariant(field && !field->is_null);
                continue;
            }
            if (!field || field->is_null) {
                values << QVariant();
                continue;
            }
            const int at = field->start;
            // Numbers are read at their full width whatever length the field claims, so the larger
            // of the two must fit. A Double at offset 4092 of a 4096-byte page would end at 4100
            // and is refused.
            const qint64 width = qMax<qint64>(fixedWidth(col->col_type), field->siz);
            if (at < 0 || field->siz < 0 || qint64(at) + width > pageSize)
                unreadable(m_handle->path, QStringLiteral("a value of %1.%2 is damaged").arg(wanted.name, fromLibrary(col->name)));
            const auto *bytes = mdb->pg_buf + at;
            switch (col->col_type) {
            case MDB_BYTE:
                values << QVariant(qint64(bytes[0]));
                break;
            case MDB_INT:
                values << QVariant(littleEndian(bytes, 2));
                break;
            case MDB_LONGINT:
            case MDB_COMPLEX:
                values << QVariant(littleEndian(bytes, 4));
                break;
            case MDB_MONEY:
                // Money is a 64-bit count of ten-thousandths, so 12.5 is stored as 125000; taking
                // it over raw avoids rounding through a Double.
                values << QVariant::fromValue(Currency::fromRaw(littleEndian(bytes, 8)));
                break;
            case MDB_FLOAT:
                values << QVariant(singleAsDecimal(mdb_get_single(mdb->pg_buf, at)));
                break;
            case MDB_DOUBLE:
                values << QVariant(mdb_get_double(mdb->pg_buf, at));
                break;
            case MDB_DATETIME: {
                // UTC has no clock changes, so no stored time falls into a gap or is shifted. A
                // number that gives no valid date becomes Null.
                const QDateTime when = userlocale::FromDayCount(mdb_get_double(mdb->pg_buf, at), Qt::UTC);
                values << (when.isValid() ? QVariant(when) : QVariant());
                break;
            }
            case MDB_BINARY:
                // The bytes are copied, because the page buffer is overwritten as reading goes on.
                values << QVariant(QByteArray(reinterpret_cast<const char *>(bytes), field->siz));
                break;
            case MDB_REPID:
                values << QVariant(takeText(mdb_uuid_to_string(mdb->pg_buf, at)));
                break;
            case MDB_NUMERIC:
                values << QVariant(takeText(mdb_numeric_to_string(mdb, at, col->col_scale, col->col_prec)));
                break;
            case MDB_OLE: {
                size_t size = 0;
                void *data = mdb_ole_read_full(mdb, col, &size);
                values << QVariant(QByteArray(static_cast<const char *>(data), qsizetype(size)));
                // The library allocated the whole object with malloc, and the QByteArray has its
                // own copy.
                free(data);
                break;
            }
            default: // text and memo
                // An empty text becomes an empty but not null string, which keeps it apart from
                // the Null handled above.
                values << QVariant(field->siz == 0 ? QStringLiteral("") : takeText(mdb_col_to_string(mdb, mdb->pg_buf, at, col->col_type, field->siz)));
                break;
            }
        }
        // The same list is cleared and filled again for the next row, so a handler that needs a
        // row later must keep a copy.
        handler(values);
    }
}

} // namespace jet
