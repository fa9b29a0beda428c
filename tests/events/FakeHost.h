/*
 * Stands in for the main window and for a report, so that pages can run in tests without either.
 * Pages talk to FakeHost through PageHost; its setters and command bar calls end up in public
 * fields, which a test can fill beforehand and read afterwards. Tree calls act on a real KeyedTree
 * owned by the host. RecordedReport does the same for design properties, kept by name.
 */
#pragma once

#include "KeyedTree.h"
#include "PageHost.h"
#include "Report.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <memory>

// A main window for the pages under test: it keeps the context, records what
// the pages ask of the command bar and the tree, and holds a real tree with
// the events branch as the main window builds it.
class FakeHost : public PageHost
{
public:
    FakeHost();

    QString DateFormat() const override { return dateFormat; }
    QString TimeFormat() const override { return QStringLiteral("h:nn AP"); }
    QString GridTimeFormat() const override { return QStringLiteral("h:mm AMPM"); }
    qint32 EventID() const override { return eventID; }
    void SetEventID(qint32 id) override { eventID = id; }
    qint32 EventTypeID() const override { return eventTypeID; }
    void SetEventTypeID(qint32 id) override { eventTypeID = id; }
    QString EventName() const override { return eventName; }
    void SetEventName(const QString &name) override { eventName = name; }
    QString CurrentParty() const override { return currentParty; }
    void SetCurrentParty(const QString &party) override { currentParty = party; }
    bool OpenJournal() const override { return openJournal; }
    QString companyname() const override { return QStringLiteral("Bright Day Events"); }

    // Only disabled tools are stored, so a tool no page has mentioned counts as enabled.
    void EnableTool(const QString &tool) override { disabled.remove(tool); }
    void DisableTool(const QString &tool) override { disabled.insert(tool); }
    void SetToolTip(const QString &tool, const QString &text) override { toolTips.insert(tool, text); }
    void DisplayButtons(int mask) override { masks.append(mask); }
    void RecalcLayout() override {}

    // Points to a member, so it is valid only as long as the host.
    controls::KeyedTree *tvwMain() override { return &tree; }
    void NodeClicked(const QString &key) override;
    void RefreshClients(bool grouped, ado::Connection &db, const QString &activeNodeText) override;
    void RefreshInvoices(ado::Connection &, const QString &) override { ++invoiceRefreshes; }

    bool isEnabled(const QString &tool) const { return !disabled.contains(tool); }

    QString dateFormat = QStringLiteral("MM/dd/yyyy");
    qint32 eventID = 0;
    qint32 eventTypeID = 0;
    QString eventName;
    QString currentParty;
    bool openJournal = false;
    QSet<QString> disabled;
    QHash<QString, QString> toolTips;
    QList<int> masks;
    // Holds node keys in order, from NodeClicked as well as from a RefreshClients that finds the
    // active event.
    QStringList clicked;
    QList<bool> refreshes; // the grouping of each RefreshClients
    int invoiceRefreshes = 0;
    controls::KeyedTree tree;
};

// A report object the tests can read back.
class RecordedReport : public ReportObject
{
public:
    QString Name() const override { return QStringLiteral("Recorded"); }
    // Gives an invalid QVariant for a property that was not set.
    QVariant Property(const QString &name) const { return m_properties.value(name); }

protected:
    // Accepts any name and reports success; setting a property again replaces its value.
    bool setDesignProperty(const QString &name, const QVariant &value) override
    {
        m_properties.insert(name, value);
        return true;
    }

private:
    QVariantMap m_properties;
};
