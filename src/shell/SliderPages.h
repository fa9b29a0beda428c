#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// What each tool of the tool slider opens for the current event: the page,
// the main window's properties it is given, its page tools and tooltips.
namespace SliderPages {

struct Row
{
    QString tool;
    QString form;
    // The main window's properties set on the page, in order, before it shows.
    QStringList properties;
    int mask = 0;
    QList<QPair<QString, QString>> toolTips; // tool, text, in order
    bool enableAdd = false;
    // The checklists page is opened by Display (False, event) after its tools are set.
    bool checklists = false;
};

const QList<Row> &Rows();
// The row of a slider tool; nullptr for any other name.
const Row *RowFor(const QString &tool);

} // namespace SliderPages
