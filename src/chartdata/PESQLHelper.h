#pragma once

#include "Currency.h"
#include "ado/Recordset.h"

#include <QList>
#include <QStringList>

#include <vector>

// Reads the records of a query into what a chart takes: a value per subset
// (a chosen field) and point (a record, in the records' order), a label per
// subset (the field's name) and one per point (a field of each record). The
// caller then copies them into the chart; nothing is read from the records
// after the loads.
//
// Field lists are written as the chart pages write them: the last element
// ends the list and is not read, so {1, 2, 3, 4} reads fields 1, 2 and 3 as
// subsets 0 to 2. Every table keeps one spare slot past its last subset and
// point, which reads as 0 or as empty text; an index past it fails with
// error 9.
class PESQLHelper
{
public:
    using FieldList = QList<qint16>;
    // MinPoints when every value was a number.
    static constexpr qint32 AllNumeric = 10000000;

    // The values of the chosen fields (all fields with AllTable). Loaded
    // field by field (neither AllTable nor SameX), values are rounded to
    // whole cents; with SameX every subset takes the values of the first
    // field. A value that is no number reads 0 and lowers MinPoints.
    void LoadXData(ado::Recordset &rs, const FieldList &XDataField, bool AllTable, bool SameX);
    // The same, values as stored.
    void LoadYData(ado::Recordset &rs, const FieldList &YDataField, bool AllTable);
    // The names of the chosen fields (all fields with AllTable).
    void LoadSubsetLabels(const ado::Recordset &rs, const FieldList &FieldsForLabels, bool AllTable);
    // One label per record from the current one: the field as text (amounts
    // in the currency format, dates as general dates, Null empty); with
    // DateTime a number is taken as a day count and written as a date. The
    // records are left after the last.
    void LoadPointLabels(ado::Recordset &rs, qint16 PointLabelField, bool DateTime);

    Currency XValues(int subset, int point) const;
    Currency YValues(int subset, int point) const;
    QString SubsetLabelString(int subset) const;
    QString PointLabelString(int point) const;

    // The record count of the last value or point-label load.
    qint32 MaxPoints() const { return m_maxPoints; }
    // The lowest point of the last value load with a value that was no number.
    qint32 MinPoints() const { return m_minPoints; }

private:
    // Values by point and subset, with the spare slots.
    struct Table
    {
        int subsets = 0;
        int points = 0;
        std::vector<Currency> values = std::vector<Currency>(1); // the spare slot of an empty table

        void reset(int subsetCount, int pointCount);
        Currency &at(int subset, int point);
        Currency read(int subset, int point) const;
        size_t index(int subset, int point) const;
    };

    static QList<int> chosenFields(const ado::Recordset &rs, const FieldList &fields, bool allTable);
    void loadTable(Table &table, ado::Recordset &rs, const QList<int> &fields, bool toCents);
    void loadSameX(Table &table, ado::Recordset &rs, const QList<int> &fields);
    // The value of a field when it is a number; otherwise 0, and MinPoints
    // is lowered to the point.
    Currency numberAt(const ado::Recordset &rs, int field, int point);

    Table m_x;
    Table m_y;
    QStringList m_subsetLabels; // with the spare slot
    QStringList m_pointLabels;  // with the spare slot
    qint32 m_maxPoints = 0;
    qint32 m_minPoints = AllNumeric;
};
