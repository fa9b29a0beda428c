#pragma once

#include "Fixtures.h"
#include "designer/frmStationeryDesign.h"

#include "ado/Connection.h"

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <functional>

namespace controls {
class Tool;
}

// Rows of the designer's tables, with the columns the tests care about.
struct TemplateSpec
{
    QString style;
    QString document; // RTF, empty for none
    bool isDefault = false;
    int width = 12240, height = 15840, left = 1440, top = 1440, right = 1440, bottom = 1440;
    bool multiplePerPage = false;
    qint32 labelID = 0;
    int units = 0;
    int paperBin = 0;
};

class DesignerRows
{
public:
    explicit DesignerRows(ado::ConnectionPtr db) : m_db(std::move(db)) {}
    ado::Connection &db() const { return *m_db; }

    qint32 addType(const QString &description);
    qint32 addTemplate(qint32 typeID, const TemplateSpec &spec);
    // A stationery item of no sub-event, with the spec's document and page.
    qint32 addItem(qint32 typeID, qint32 templateID, const TemplateSpec &spec);
    qint32 addCardStock(int labelWidth, int labelHeight, qint32 manufacturerID);
    QVariant value(const QString &table, const QString &column, const QString &key, qint32 id) const;
    QString itemDocumentText(qint32 stationeryID) const; // the stored RTF read as text
    QString templateDocumentText(qint32 templateID) const;

private:
    ado::ConnectionPtr m_db;
};

// An RTF document holding one paragraph of text.
QString rtfOf(const QString &text);
// The plain text of stored RTF.
QString textOfRtf(const QString &rtf);

// Acts on the next modal window of type T as soon as it shows.
template <typename T>
QTimer *whenShown(std::function<void(T *)> action)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        auto *window = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!window || !window->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        action(window);
    });
    timer->start();
    return timer;
}

// Opens the designer through its entry point and runs act on the shown
// window; a window that act leaves open is closed without its questions.
// Gives false when the window never showed.
bool design(qint32 stationeryID, qint32 typeID, qint32 mode, const QString &party,
            const std::function<void(frmStationeryDesign &)> &act);

// Clicks the tool of that name in that band.
void click(frmStationeryDesign &window, const char *band, const char *tool);
controls::Tool *toolOf(frmStationeryDesign &window, const char *band, const char *tool);
// Puts the caret at the end of the document and types text.
void typeAtEnd(frmStationeryDesign &window, const QString &text);
