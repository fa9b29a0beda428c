/*
 * Turns the state of a report's pickers into the filter, sort clause and readable criteria it is
 * launched with. Build walks params and pickers by the same index, stopping at the shorter list,
 * and then adds the chosen sorts. The sort clause it returns still ends in a comma and a blank,
 * which FinishSort takes off.
 */
#include "ReportLaunch.h"

#include "ReportFilter.h"
#include "ado/Error.h"

namespace ReportLaunch {

namespace {

// Drops the last character whatever it is, so "Name:" becomes "Name".
QString withoutLast(const QString &caption)
{
    return caption.left(caption.size() - 1);
}

void addCriteria(QString &criteria, const QString &caption, const QString &shown)
{
    if (!criteria.isEmpty())
        criteria += u' ';
    criteria += withoutLast(caption) + u' ' + shown;
}

} // namespace

Texts Build(const std::vector<ReportCatalogue::Param> &params, const std::vector<Picker> &pickers,
            const std::vector<ReportCatalogue::Sort> &sorts, const QStringList &sortChoices)
{
    Texts texts;
    QString filter;
    for (size_t k = 0; k < params.size() && k < pickers.size(); ++k) {
        const ReportCatalogue::Param &param = params[k];
        const Picker &picker = pickers[k];
        // An asterisk in a list means no restriction, so it adds neither filter nor criteria.
        if (picker.listShown && picker.listText != QLatin1String("*")) {
            addCriteria(texts.criteria, picker.labelCaption, picker.listText);
            filter += param.reportFieldName;
            switch (param.dataType) {
            case 131:
                filter += u' ' + ReportFilter::Number(picker.listText) + QStringLiteral(" and ");
                break;
            case 11:
                filter += u' ' + ReportFilter::YesNo(picker.listText == QLatin1String("Yes")) + QStringLiteral(" and ");
                break;
            case 3:
                if (!picker.key)
                    throw ado::Error(94, QStringLiteral("Invalid use of Null"));
                filter += u' ' + ReportFilter::Number(*picker.key) + QStringLiteral(" and ");
                break;
            case 10:
                filter += u' ' + ReportFilter::Text(picker.listText) + QStringLiteral(" and ");
                break;
            default:
                break;
            }
        } else if (picker.dateShown && !picker.dateText.trimmed().isEmpty() && picker.date.isValid()) {
            // A date piece always starts with a blank, even as the first.
            texts.criteria += u' ' + withoutLast(picker.labelCaption) + u' ' + picker.dateText;
            filter += param.reportFieldName + u' ' + ReportFilter::Date(picker.date) + QStringLiteral(" and ");
        }
    }
    if (!filter.isEmpty()) {
        // A finished piece ends in " and "; taking four characters off leaves the blank, so "x and
        // y and " becomes "x and y ".
        if (filter.contains(QStringLiteral("and")))
            filter.chop(4);
        filter.prepend(QStringLiteral(" Where "));
    }
    texts.sqlWhere = filter;
    // The choices form the outer loop, so the fields follow the order of the choices and not that
    // of sorts. Fields a and b give "ORDER BY a, b, ".
    for (const QString &choice : sortChoices)
        for (const ReportCatalogue::Sort &sort : sorts)
            if (!choice.isEmpty() && sort.sortName == choice) {
                if (texts.sqlOrderBy.isEmpty())
                    texts.sqlOrderBy = QStringLiteral("ORDER BY ");
                texts.sqlOrderBy += sort.sortField + QStringLiteral(", ");
            }
    return texts;
}

QString FinishSort(const QString &orderBy)
{
    return orderBy.isEmpty() ? orderBy : orderBy.left(orderBy.size() - 2);
}

} // namespace ReportLaunch
