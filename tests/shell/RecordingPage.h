#pragma once

#include "shell/Page.h"

#include <QEvent>
#include <QStringList>

// Stands in for the program's pages: records how it was opened (its
// properties in the order they were set, its Display arguments), every
// operation that reached it with the tool's name, and its unload, in one log
// shared by all recording pages.
class RecordingPage : public Page
{
public:
    explicit RecordingPage(const QString &formName) : Page(formName)
    {
        static const char *operations[] = {
            "Add",
            "Delete",
            "email",
            "Add_Journal",
            "Delete_Journal",
            "PrintEventInfo",
            "PrintReport",
            "PrintSummaryOfEvents",
            "PrintCalendar",
            "PrintChecklist",
            "MenuSelections",
            "Melodyx",
            "InviteAll",
            "UnInviteAll",
            "AddTable",
            "DeleteTable",
            "ConfigureChart",
            "Details",
            "VisitWebSite",
            "PrintStationery",
            "PreviewReport",
            "SelectAll",
            "UnSelectAll",
            "PrintEnvelope",
            "PrintLabels",
            "ShowDetails",
            "EditVendor",
            "Edit",
            "PrintInvoice",
            "Help",
            "PrintClicked",
        };
        for (const char *name : operations) {
            const QString operation = QString::fromLatin1(name);
            setOperation(operation, [this, operation](const QString &tool) {
                log() << QStringLiteral("%1.%2(%3)").arg(this->formName(), operation, tool);
            });
        }
    }

    void Display(const QVariantList &arguments) override
    {
        QStringList shown;
        for (const QVariant &a : arguments)
            shown << a.toString();
        log() << QStringLiteral("%1.Display(%2)").arg(formName(), shown.join(u','));
    }

    void Unload() override
    {
        Page::Unload();
        log() << formName() + QStringLiteral(".Unload");
    }

    static QStringList &log()
    {
        static QStringList entries;
        return entries;
    }
    // The entries of one kind ("Display", "Unload", an operation).
    static QStringList entries(const QString &part)
    {
        QStringList found;
        for (const QString &entry : log())
            if (entry.contains(u'.' + part))
                found << entry;
        return found;
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::DynamicPropertyChange) {
            const QByteArray name = static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName();
            log() << QStringLiteral("%1.%2=%3").arg(formName(), QString::fromLatin1(name), property(name).toString());
        }
        return Page::event(event);
    }
};
