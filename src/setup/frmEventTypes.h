#pragma once

#include "shell/Page.h"

#include <array>
#include <memory>

class CDBConnection;
class PageHost;
class QGroupBox;
class QLabel;
class SetupStore;
namespace controls {
class Grid;
}

// The event types on the left and the sub-events of the chosen one on the
// right. Add and Delete ask through the two-level dialog which of the two
// levels they act on; the pane whose grid last had the focus is preselected.
class frmEventTypes : public Page
{
    Q_OBJECT
public:
    explicit frmEventTypes(PageHost &host, QWidget *parent = nullptr);
    ~frmEventTypes() override;

    void Display(const QVariantList &arguments) override;
    void Unload() override;

    void Add();
    void Delete();

    qint32 CurrentEventTypeID() const { return m_currentEventTypeID; }
    // Whether the event types pane is the active one.
    bool EventTypesActive() const { return m_eventTypesActive; }

    QLabel *lblHeader;
    QGroupBox *szrEventTypes;
    QGroupBox *szrSubEvents;
    controls::Grid *vsfEventTypes;
    controls::Grid *vsfSubEvents;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Load() override;
    void fillEventTypes();
    void LoadSubEvents();
    void eventTypeRowChanged(int row);
    void selectRow(controls::Grid *grid, qint64 id);
    QString currentText(controls::Grid *grid, const QString &key) const;

    PageHost &m_host;
    std::unique_ptr<CDBConnection> m_db;
    std::unique_ptr<SetupStore> m_store;
    qint32 m_currentEventTypeID = 0;
    bool m_eventTypesActive = true;
    bool m_filling = false;
};
