#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>

// A page of the main window: one screen at a time fills the main window's
// work area. The main window opens a page by setting its properties (Qt
// properties by name: "EventID", "DateFormat", ...) and then calling Display
// with the opener's arguments; it closes the page with Unload before it
// opens the next.
//
// The command bar reaches a page through its operations, found by the names
// the main window's dispatch uses ("Add", "Delete", "email", "PrintReport",
// "Help", ...); each receives the name of the clicked tool.
class Page : public QWidget
{
    Q_OBJECT
public:
    using Operation = std::function<void(const QString &toolName)>;

    explicit Page(const QString &formName, QWidget *parent = nullptr);

    // The form name the dispatch knows the page by ("frmGuests").
    const QString &formName() const { return m_formName; }

    // Shows the page's data. The arguments are those of the page's Display
    // operation (none for pages that are simply shown); the default loads.
    virtual void Display(const QVariantList &arguments);
    // What the page reads when it opens; failures go to the opener.
    virtual void Load() {}
    // Before the page goes: commits the control that has the focus, then
    // releases what the page holds. Pages that hold more extend it.
    virtual void Unload();

    void setOperation(const QString &name, Operation operation);
    bool hasOperation(const QString &name) const { return m_operations.contains(name); }
    void invoke(const QString &name, const QString &toolName);

private:
    QString m_formName;
    QHash<QString, Operation> m_operations;
};

// The pages the program has, by form name: the main window's tools and tree
// nodes open only pages registered here, and are disabled for the others.
namespace PageRegistry {

using Factory = std::function<Page *()>;

void Register(const QString &formName, Factory factory);
void Unregister(const QString &formName);
bool Has(const QString &formName);
Page *Create(const QString &formName);
// The form names registered, in order.
QStringList Names();

} // namespace PageRegistry
