/*
 * Runs a page's named operations and keeps the registry that creates pages by form name. A form
 * must be registered before Create can build it; until then Create gives null, which callers must
 * test.
 */
#include "Page.h"

#include "controls/Validation.h"

#include <QMap>

Page::Page(const QString &formName, QWidget *parent) : QWidget(parent), m_formName(formName)
{
    setObjectName(formName);
}

void Page::Display(const QVariantList &)
{
    Load();
}

void Page::Unload()
{
    controls::Validation::validateFocused(this);
}

void Page::setOperation(const QString &name, Operation operation)
{
    // Setting a name again replaces its operation.
    m_operations.insert(name, std::move(operation));
}

void Page::invoke(const QString &name, const QString &toolName)
{
    // A copy: the operation may replace the page's operations while it runs.
    const Operation operation = m_operations.value(name);
    // An unknown name, or one set to an empty function, does nothing.
    if (operation)
        operation(toolName);
}

namespace PageRegistry {

namespace {
QMap<QString, Factory> &factories()
{
    // Built on first use, so registration works even during static initialisation. The map sorts
    // by key, which gives Names its order.
    static QMap<QString, Factory> map;
    return map;
}
} // namespace

void Register(const QString &formName, Factory factory)
{
    factories().insert(formName, std::move(factory));
}

void Unregister(const QString &formName)
{
    factories().remove(formName);
}

bool Has(const QString &formName)
{
    return factories().contains(formName);
}

QStringList Names()
{
    return factories().keys();
}

Page *Create(const QString &formName)
{
    const auto it = factories().constFind(formName);
    return it == factories().constEnd() ? nullptr : (*it)();
}

} // namespace PageRegistry
