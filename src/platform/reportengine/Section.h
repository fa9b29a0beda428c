#pragma once

#include "Control.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace reportengine {

enum class SectionKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

enum class NewPage { None, Before, After, BeforeAfter };

// One band of a design, found by name. Its controls are kept in the order
// they were added and reached by index or name.
class Section
{
public:
    Section(SectionKind kind, QString name, int height);
    Section(const Section &) = delete;
    Section &operator=(const Section &) = delete;

    SectionKind Kind() const { return m_kind; }
    const QString &Name() const { return m_name; }

    int Height = 0;       // twips; 0 allowed
    bool Visible = true;
    bool CanGrow = true;  // grows to fit multi-line fields and sub-reports
    NewPage NewPageMode = NewPage::None;

    // Group header: the key that starts a new group when it changes: a column
    // name, an expression ("=Left(GLName, 1)"), or empty: once per enclosing
    // group (or once around the detail).
    QString GroupKey;
    // Group header: the group's rows are formatted before the header prints,
    // so its before-print sees what they counted. The group is still placed
    // row by row and breaks across pages.
    bool FormatGroupFirst = false;
    // Group header: printed again under the page header of every page that
    // its group runs on to, as it printed first (column headings over the
    // lines that continue there).
    bool RepeatOnEveryPage = false;

    // Detail: the number of columns across the page, across then down, and
    // the space between them (a negative space counts as none).
    int ColumnCount = 1;
    int ColumnSpacing = 0;
    // Detail with columns: the space between one row of columns and the
    // next on the same page (none above the first row of a page).
    int RowSpacing = 0;

    // The run's handlers of this section, each called once per printed
    // instance: Format may change Visible, Height and the controls;
    // BeforePrint sees the final values just before the section is drawn.
    std::function<void()> Format;
    std::function<void()> BeforePrint;

    int ControlCount() const { return int(m_controls.size()); }
    Control &Controls(int index) const;
    // The control of that name (case-insensitive), or none.
    Control *Find(const QString &name) const;
    // The control of that name; an unknown name is error 3265.
    Control &operator[](const QString &name) const;
    // Adds a control at run time or in the design.
    Control &Add(ControlKind kind, const QString &name);
    Control &AddPlaced(ControlKind kind, const QString &name, int left, int top, int width, int height);
    Control &AddLabel(const QString &name, const QString &caption, int left, int top, int width, int height);
    Control &AddField(const QString &name, const QString &dataField, int left, int top, int width, int height);
    Control &AddLine(const QString &name, int x1, int y1, int x2, int y2);

private:
    SectionKind m_kind;
    QString m_name;
    std::vector<std::unique_ptr<Control>> m_controls;
};

} // namespace reportengine
