/*
 * Builds a throwaway SQL database in a temporary directory that lasts as long as the object. The
 * constructor creates the file, fills it and records the connection string, which the tests then
 * hand to their reports. The object must outlive each report or connection that uses it, since
 * destroying it removes the directory and the file.
 */
#pragma once

#include "ado/Connection.h"

#include <QTemporaryDir>

// A small database file of its own for the engine tests: People(Name, City,
// Amount, Joined, Member) with the given number of generated rows besides
// the fixed ones.
class SmallData
{
public:
    explicit SmallData(int extraRows = 0)
    {
        ado::OpenOptions options;
        options.create = true;
        auto cnn = ado::Connection::OpenDatabase(m_dir.filePath(QStringLiteral("small.db")), options);
        cnn->ExecuteScript(QStringLiteral(
            "CREATE TABLE People (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, City TEXT, Amount CURRENCY, Joined DATETIME, Member INTEGER);"
            "INSERT INTO People (Name, City, Amount, Joined, Member) VALUES "
            "('Adams', 'Boston', 125000, '2024-03-07T14:30:00', -1),"
            "('Avery', 'Boston', 20000, '2024-03-08T00:00:00', 0),"
            "('Baker', 'Boston', 5000, NULL, 1),"
            "('Carter', 'Denver', 10000, '2023-12-01T09:05:00', NULL),"
            "('Chen', 'Denver', 30000, NULL, -1);"));
        // One transaction spans all the generated inserts, which spares a commit for each row.
        cnn->BeginTrans();
        // Generated names are zero padded, so row 7 is "Person 0007", and these rows leave Joined
        // and Member NULL.
        for (int i = 0; i < extraRows; ++i)
            cnn->Execute(QStringLiteral("INSERT INTO People (Name, City, Amount) VALUES (?, 'Zurich', 10000)"),
                         {QStringLiteral("Person %1").arg(i, 4, 10, QLatin1Char('0'))});
        cnn->CommitTrans();
        m_connectionString = cnn->ConnectionString();
    }
    const QString &connectionString() const { return m_connectionString; }
    QString path() const { return m_dir.filePath(QStringLiteral("small.db")); }

private:
    QTemporaryDir m_dir;
    QString m_connectionString;
};
