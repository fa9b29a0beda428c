#pragma once

#include <QDate>
#include "shell/Page.h"

#include <memory>

class CDBConnection;
class PageHost;
class QComboBox;
class QLabel;
class QPainter;
class QPlainTextEdit;
class QPrinter;
class QRectF;
namespace controls {
class Grid;
class NumberField;
} // namespace controls

// "Calendar of Events": a month as weeks from Sunday to Saturday, each day
// listing the parties held that day, for active events, prospective clients
// or both. The command bar's Print reaches PrintCalendar.
class frmMonthlyCalendar : public Page
{
    Q_OBJECT
public:
    explicit frmMonthlyCalendar(PageHost &host, QWidget *parent = nullptr);
    ~frmMonthlyCalendar() override;

    // Opens on the current month of the current year with active events.
    void Display();
    void Display(const QVariantList &arguments) override;
    // Prints the month shown, after the printer dialog.
    void PrintCalendar();
    // Prints the month shown on one page of the printer: the job's name on
    // top, then seven equal columns over the printable width and the weeks
    // sharing the rest of the page's height. False when the job could not
    // be started or finished.
    bool PrintMonth(QPrinter &printer);

    // The week row (1 to 6) of a date in its month.
    static int fWeekNum(const QDate &sDate);

    QLabel *lblHeader;
    QComboBox *cboMonth;
    controls::NumberField *lngYear;
    QComboBox *cboShow;
    controls::Grid *vsfCalendar;
    QPlainTextEdit *txtTasks = nullptr; // the viewport's filter sees its creation
    controls::Grid *grdPrint;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Redraw();
    void FillCalendar(controls::Grid *grid, const QDate &month, int filter);
    void layoutCalendar(controls::Grid *grid);
    void showTasks(int row, int col);
    void paintMonth(QPainter &painter, const QRectF &area, const QString &title) const;

    PageHost &m_host;
    std::unique_ptr<CDBConnection> m_db;
    bool m_loading = false;
};
