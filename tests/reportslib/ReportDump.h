#pragma once

#include "reportengine/ReportPage.h"

#include <QFontMetricsF>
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

// The texts of a page drawn over one another, each pair as "name: text /
// name: text": two items with text whose boxes meet.
inline QStringList overlappingTexts(const reportengine::Page &page)
{
    std::vector<const reportengine::DisplayItem *> texts;
    for (const reportengine::DisplayItem &item : page.items)
        if (item.kind == reportengine::ItemKind::Text && !item.text.trimmed().isEmpty())
            texts.push_back(&item);
    QStringList found;
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (texts[i]->rect.intersects(texts[j]->rect))
                found << texts[i]->name + QStringLiteral(": ") + texts[i]->text + QStringLiteral(" / ") + texts[j]->name + QStringLiteral(": ")
                             + texts[j]->text;
    return found;
}

// The texts of a page that need more room than their boxes give, each as
// "name: text": wider than the box, or wrapped to more lines than it holds
// (a line's leading past its bottom is no matter), so drawn into what
// stands beside or below.
inline QStringList textsPastTheirBox(const reportengine::Page &page)
{
    QStringList found;
    for (const reportengine::DisplayItem &item : page.items) {
        if (item.kind != reportengine::ItemKind::Text || item.text.trimmed().isEmpty() || item.angle != 0)
            continue;
        const QFontMetricsF metrics(reportengine::twipFont(item.font));
        const int flags = Qt::AlignLeft | Qt::AlignTop | (item.wordWrap ? Qt::TextWordWrap : 0);
        const QRectF needed = metrics.boundingRect(QRectF(0, 0, item.rect.width(), 1e7), flags, item.text);
        if (needed.width() > item.rect.width() + 1 || needed.height() > item.rect.height() + metrics.lineSpacing() / 2)
            found << item.name + QStringLiteral(": ") + item.text;
    }
    return found;
}

} // namespace reportdump
