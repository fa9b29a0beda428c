#pragma once

#include <QString>

#include <cstdint>
#include <stdexcept>

namespace ado {

// The error numbers the program tests for, as the Windows data layer gave them.
namespace ErrorNumber {
constexpr std::int32_t General = std::int32_t(0x80004005u);          // provider's general error
constexpr std::int32_t CannotStoreValue = std::int32_t(0x80040E21u); // a value does not fit its column
constexpr std::int32_t CommandError = std::int32_t(0x80040E14u);     // the statement was rejected
constexpr std::int32_t TableNotFound = std::int32_t(0x80040E37u);
constexpr std::int32_t ColumnExists = std::int32_t(0x80040E3Eu);
constexpr std::int32_t TableExists = std::int32_t(0x80040E3Fu);
constexpr std::int32_t ColumnNotFound = std::int32_t(0x80040E40u);
constexpr std::int32_t PermissionDenied = std::int32_t(0x80040E09u); // read-only database file
constexpr std::int32_t NoTransaction = std::int32_t(0x8004D00Eu);
constexpr std::int32_t NoCurrentRecord = 3021;
constexpr std::int32_t DuplicateKey = 3022;
constexpr std::int32_t ItemNotFound = 3265;
constexpr std::int32_t ObjectClosed = 3704;
} // namespace ErrorNumber

// What failed under the statements: the disk, the file system or another
// writer, told apart so the planner is told what to do about it.
enum class Fault {
    None,           // the statement itself, or nothing the planner can mend
    DiskFull,       // no room left on the disk (or quota) of the folder
    ReadOnlyFile,   // the file may be read but not written
    ReadOnlyFolder, // the folder takes no new files (journal, log, copy)
    Busy,           // another connection kept its write past the wait
    InputOutput,    // the disk or the network refused to read or write
};

// A failure of the data layer: its number, its text and where it arose.
class Error : public std::runtime_error
{
public:
    Error(std::int32_t number, const QString &description, const QString &source = QStringLiteral("Celebrix Data"),
          Fault fault = Fault::None);
    // A statement refused by a rule of the database (a related row missing
    // or still needed, a duplicate, a check, a required value), told in the
    // planner's words under the number the program tests for.
    static Error Refusal(std::int32_t number, const QString &description, const QString &source = QStringLiteral("Celebrix Data"));

    std::int32_t number() const { return m_number; }
    const QString &description() const { return m_description; }
    const QString &source() const { return m_source; }
    Fault fault() const { return m_fault; }
    bool isRefusal() const { return m_refusal; }
    // The number as the messages show it: "80040E21".
    QString hexNumber() const;

private:
    std::int32_t m_number;
    QString m_description;
    QString m_source;
    Fault m_fault;
    bool m_refusal = false;
};

// Upper-case hexadecimal of an error number, without prefix, as VB's Hex().
QString hexOf(std::int32_t number);

} // namespace ado
