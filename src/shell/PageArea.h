#pragma once

#include <QString>
#include <QVariantList>

// The main window's work area as the navigation tree drives it: the page of
// a node opened there, the open page closed, and a page of the tool slider
// of an event's folders opened. The tree reaches the window's context and
// command bar through its PageHost, and its work area through this.
class PageArea
{
public:
    virtual ~PageArea() = default;

    // Commits the open page's focused control and closes the page.
    virtual void UnloadActivePage() = 0;
    // Closes the open page and opens the registered page of that form, Display
    // given the arguments; a form the program does not have opens nothing.
    virtual void ShowPage(const QString &formName, const QVariantList &arguments = {}) = 0;
    // Opens the page of a slider tool for the current event.
    virtual void ClickSlider(const QString &toolName) = 0;
};
