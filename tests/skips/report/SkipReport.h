#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// What CTest reported skipped, held against the list of skips CI allows.
namespace skipreport {

// One CTest entry that CTest reported as not run, with the skips Qt Test
// printed in its output ("SKIP   : Class::test(row) message").
struct SkippedEntry
{
    QString test;
    QString ctestReason; // CTest's own word on why it did not run
    struct Skip
    {
        QString where;   // Class::test(row)
        QString message; // what the test said
    };
    std::vector<Skip> skips;
};

// A CTest JUnit file (ctest --output-junit): its entries that did not run.
// Fails (error set, nothing returned) on a file that is no such report or
// holds no entry at all.
std::vector<SkippedEntry> ReadJUnit(const QByteArray &xml, QString &error);

// One line of the list: the CTest entry, the start of the message of the
// skip it allows, and why CI allows it.
struct AllowedSkip
{
    QString test;
    QString message;
    QString reason;
    int line = 0;
};

// The list: "entry | message start | reason" a line; blank lines and lines
// starting with # are left out. A line without all three is an error.
std::vector<AllowedSkip> ReadAllowed(const QString &text, QStringList &errors);

// The skips of the report, each with the line of the list that allows it.
struct Finding
{
    QString test;
    QString where;
    QString message;
    const AllowedSkip *allowedBy = nullptr; // none: not allowed
};
std::vector<Finding> Match(const std::vector<SkippedEntry> &entries, const std::vector<AllowedSkip> &allowed);

// The findings as lines for a person: each skip, then whether and why it is
// allowed.
QStringList Describe(const std::vector<Finding> &findings);

} // namespace skipreport
