#pragma once

#include <QList>
#include <QPoint>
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

// Where the page dump places one control's items (twips from the page's
// top left), in reading order.
inline QList<QPoint> placesOf(const QString &dump, const QString &name)
{
    QList<QPoint> found;
    for (const QString &line : dump.split(u'\n'))
        if (line.contains(u' ' + name + QStringLiteral(": "))) {
            const QStringList at = line.left(line.indexOf(u' ')).split(u',');
            found << QPoint(at.value(0).toInt(), at.value(1).toInt());
        }
    return found;
}

// A run's page dump cut into the dumps of its pages, the first page first.
inline QStringList pagesOf(const QString &dump)
{
    return dump.split(QRegularExpression(QStringLiteral("^--- page \\d+ ---\n"), QRegularExpression::MultilineOption), Qt::SkipEmptyParts);
}

} // namespace reportdump
