#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

// Reading the Jet (Access) database files of the Windows editions: their
// tables with columns, keys and indexes, their relations, and their rows.
namespace jet {

enum class ColumnType { Boolean, Byte, Integer, Long, Currency, Single, Double, DateTime, Binary, Text, OleObject, Memo, Guid, Numeric, Complex };

struct Column
{
    QString name;
    ColumnType type = ColumnType::Text;
    int size = 0; // characters of a text column, bytes of a binary one
    bool autoNumber = false;
    bool required = false;
    int precision = 0;
    int scale = 0;
    QString defaultValue; // the Jet expression, as the file holds it
};

struct Index
{
    QString name;
    QStringList columns;
    bool primaryKey = false;
    bool unique = false;
};

struct Relation
{
    QString name;
    QString table; // the referring table
    QStringList columns;
    QString referredTable;
    QStringList referredColumns;
    bool enforced = true;
    bool cascadeDelete = false;
    bool cascadeUpdate = false;
};

struct Table
{
    QString name;
    QList<Column> columns;
    QList<Index> indexes;
    qint64 rowCount = 0; // as the file's table definition counts them
};

// Values of a row, one per column in order: Null is an invalid QVariant;
// Yes/No a bool; whole numbers qint64; Currency a Currency; Single and
// Double a double (a Single as the shortest decimal that reads back the
// same); dates a QDateTime; text and memo a QString; binary and OLE a
// QByteArray; a GUID its "{...}" text; a decimal its digits as text.
using RowHandler = std::function<void(const QVariantList &values)>;

// What a conversion reads: a Jet file, or tables made in a test.
class Source
{
public:
    virtual ~Source() = default;
    // The user tables, without the file's system tables.
    virtual QList<Table> Tables() = 0;
    virtual QList<Relation> Relations() = 0;
    virtual void ReadRows(const Table &table, const RowHandler &handler) = 0;
};

// A Jet 3 or Jet 4 file, read-only.
class JetFile : public Source
{
public:
    // A file that is not a readable Jet database fails with ado::Error
    // 0x80004005.
    explicit JetFile(const QString &path);
    ~JetFile() override;
    JetFile(const JetFile &) = delete;
    JetFile &operator=(const JetFile &) = delete;

    QList<Table> Tables() override;
    QList<Relation> Relations() override;
    void ReadRows(const Table &table, const RowHandler &handler) override;

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
};

// Whether the file at path begins as a Jet (or Access 2007) database does.
bool IsJetFile(const QString &path);

} // namespace jet
