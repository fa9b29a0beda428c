#include "SkipReport.h"

#include <QXmlStreamReader>

namespace skipreport {

namespace {

const QString SkipMark = QStringLiteral("SKIP   : ");

// "Class::test(row) message" split after the parenthesis that closes the
// one opening the test's data row, however many the row holds.
SkippedEntry::Skip splitSkip(const QString &line)
{
    const qsizetype open = line.indexOf(u'(');
    if (open < 0)
        return {line.trimmed(), {}};
    int depth = 0;
    for (qsizetype i = open; i < line.size(); ++i) {
        if (line[i] == u'(')
            ++depth;
        else if (line[i] == u')' && --depth == 0) {
            const qsizetype end = i + 1;
            if (end >= line.size() || line[end] == u' ')
                return {line.left(end), line.mid(end).trimmed()};
        }
    }
    // A row name whose parentheses do not pair: the location ends at the
    // first close followed by a blank.
    const qsizetype close = line.indexOf(QStringLiteral(") "), open);
    if (close >= 0)
        return {line.left(close + 1), line.mid(close + 1).trimmed()};
    return {line.trimmed(), {}};
}

std::vector<SkippedEntry::Skip> skipsIn(const QString &output)
{
    std::vector<SkippedEntry::Skip> skips;
    for (const QString &line : output.split(u'\n'))
        if (line.startsWith(SkipMark))
            skips.push_back(splitSkip(line.mid(SkipMark.size())));
    return skips;
}

} // namespace

std::vector<SkippedEntry> ReadJUnit(const QByteArray &xml, QString &error)
{
    std::vector<SkippedEntry> entries;
    QXmlStreamReader reader(xml);
    bool suite = false;
    int cases = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("testsuite")) {
            suite = true;
            continue;
        }
        if (reader.name() != QLatin1String("testcase"))
            continue;
        ++cases;
        SkippedEntry entry;
        entry.test = reader.attributes().value(QLatin1String("name")).toString();
        const QString status = reader.attributes().value(QLatin1String("status")).toString();
        bool skipped = status == QLatin1String("notrun") || status == QLatin1String("disabled");
        QString output;
        while (reader.readNextStartElement()) {
            if (reader.name() == QLatin1String("skipped")) {
                skipped = true;
                entry.ctestReason = reader.attributes().value(QLatin1String("message")).toString();
                reader.skipCurrentElement();
            } else if (reader.name() == QLatin1String("system-out")) {
                output = reader.readElementText();
            } else {
                reader.skipCurrentElement();
            }
        }
        if (!skipped)
            continue;
        if (entry.ctestReason.isEmpty())
            entry.ctestReason = status;
        entry.skips = skipsIn(output);
        entries.push_back(std::move(entry));
    }
    if (reader.hasError())
        error = QStringLiteral("the report cannot be read: %1 (line %2)").arg(reader.errorString()).arg(reader.lineNumber());
    else if (!suite || cases == 0)
        error = QStringLiteral("the report holds no test");
    if (!error.isEmpty())
        return {};
    return entries;
}

std::vector<AllowedSkip> ReadAllowed(const QString &text, QStringList &errors)
{
    std::vector<AllowedSkip> allowed;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList parts = line.split(u'|');
        AllowedSkip skip{parts.value(0).trimmed(), parts.value(1).trimmed(), parts.mid(2).join(u'|').trimmed(), int(i + 1)};
        if (parts.size() < 3 || skip.test.isEmpty() || skip.message.isEmpty() || skip.reason.isEmpty()) {
            errors << QStringLiteral("line %1 is not \"entry | message | reason\": %2").arg(i + 1).arg(line);
            continue;
        }
        allowed.push_back(std::move(skip));
    }
    return allowed;
}

std::vector<Finding> Match(const std::vector<SkippedEntry> &entries, const std::vector<AllowedSkip> &allowed)
{
    std::vector<Finding> findings;
    for (const SkippedEntry &entry : entries) {
        // An entry that did not run and printed no skip of its own (a program
        // that is missing, an entry disabled) is allowed by nothing.
        if (entry.skips.empty()) {
            findings.push_back({entry.test, {}, QStringLiteral("(not run: %1)").arg(entry.ctestReason), nullptr});
            continue;
        }
        for (const SkippedEntry::Skip &skip : entry.skips) {
            Finding finding{entry.test, skip.where, skip.message, nullptr};
            for (const AllowedSkip &rule : allowed)
                if (rule.test == entry.test && skip.message.startsWith(rule.message)) {
                    finding.allowedBy = &rule;
                    break;
                }
            findings.push_back(std::move(finding));
        }
    }
    return findings;
}

QStringList Describe(const std::vector<Finding> &findings)
{
    QStringList lines;
    for (const Finding &finding : findings) {
        lines << (finding.where.isEmpty() ? QStringLiteral("%1: %2").arg(finding.test, finding.message)
                                          : QStringLiteral("%1 %2: %3").arg(finding.test, finding.where, finding.message));
        lines << (finding.allowedBy ? QStringLiteral("    allowed (line %1): %2").arg(finding.allowedBy->line).arg(finding.allowedBy->reason)
                                    : QStringLiteral("    NOT ALLOWED: no line of the list allows this skip"));
    }
    return lines;
}

} // namespace skipreport
