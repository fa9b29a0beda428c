#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace reportdump {

// The texts a run's page dump shows for one control, in reading order.
inline QStringList linesWith(const QString &dump, const QString &name)
{
    QStringList found;
    for (const QString &line : dump.split(u'\n'))
        if (line.contains(u' ' + name + QStringLiteral(": ")))
            found << line.mid(line.indexOf(QStringLiteral(": ")) + 2);
    return found;
}

// A run's page dump cut into the dumps of its pages, the first page first.
inline QStringList pagesOf(const QString &dump)
{
    return dump.split(QRegularExpression(QStringLiteral("^--- page \\d+ ---\n"), QRegularExpression::MultilineOption), Qt::SkipEmptyParts);
}

} // namespace reportdump
