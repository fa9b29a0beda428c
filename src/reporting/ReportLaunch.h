#pragma once

#include "ReportCatalogue.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The texts a catalogue report is launched with, from the pickers as they
// stand: the filter (SQLWhere), the sort (SQLOrderBy) and the criteria text.
namespace ReportLaunch {

struct Picker
{
    QString labelCaption;
    bool listShown = false;
    QString listText;
    std::optional<qint32> key;
    bool dateShown = false;
    QDate date;
    QString dateText; // as the field shows it
};

struct Texts
{
    QString sqlWhere;
    QString sqlOrderBy;
    QString criteria;
};

// The filter, criteria and sort of the pickers (params and pickers in the
// same order). Every value enters the filter as a literal. A key picker
// without a chosen entry is error 94.
Texts Build(const std::vector<ReportCatalogue::Param> &params, const std::vector<Picker> &pickers,
            const std::vector<ReportCatalogue::Sort> &sorts, const QStringList &sortChoices);

// Ends a sort clause that was built by Build: its last two characters go.
QString FinishSort(const QString &orderBy);

} // namespace ReportLaunch
