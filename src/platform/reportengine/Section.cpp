/*
 * Builds a band's controls and finds them again. Add makes and stores each control, and the other
 * adding methods call it and then fill in place, caption, data field or ends. Looking up by index
 * or by operator[] throws when nothing fits, while Find returns null.
 */
#include "Section.h"

#include "ado/Error.h"

namespace reportengine {

Section::Section(SectionKind kind, QString name, int height) : Height(height), m_kind(kind), m_name(std::move(name)) {}

// Counts from 0. The section is const here, but the control it hands out can be changed.
Control &Section::Controls(int index) const
{
    if (index < 0 || index >= ControlCount())
        throw ado::Error(ado::ErrorNumber::ItemNotFound, QStringLiteral("Item cannot be found in the collection."));
    return *m_controls[size_t(index)];
}

Control *Section::Find(const QString &name) const
{
    // The first match wins. Add does not check names, so a later control of the same name is
    // reached only by index.
    for (const auto &control : m_controls)
        if (control->Name().compare(name, Qt::CaseInsensitive) == 0)
            return control.get();
    return nullptr;
}

Control &Section::operator[](const QString &name) const
{
    if (Control *control = Find(name))
        return *control;
    throw ado::Error(ado::ErrorNumber::ItemNotFound, QStringLiteral("Control '%1' not found in section %2.").arg(name, m_name));
}

Control &Section::Add(ControlKind kind, const QString &name)
{
    // Each control is allocated on its own, so references handed out earlier stay valid when the
    // vector grows.
    m_controls.push_back(std::make_unique<Control>(kind, name));
    return *m_controls.back();
}

Control &Section::AddPlaced(ControlKind kind, const QString &name, int left, int top, int width, int height)
{
    Control &c = Add(kind, name);
    c.Left = left;
    c.Top = top;
    c.Width = width;
    c.Height = height;
    return c;
}

Control &Section::AddLabel(const QString &name, const QString &caption, int left, int top, int width, int height)
{
    Control &c = AddPlaced(ControlKind::Label, name, left, top, width, height);
    c.Caption = caption;
    return c;
}

Control &Section::AddField(const QString &name, const QString &dataField, int left, int top, int width, int height)
{
    Control &c = AddPlaced(ControlKind::Field, name, left, top, width, height);
    c.DataField = dataField;
    return c;
}

Control &Section::AddLine(const QString &name, int x1, int y1, int x2, int y2)
{
    Control &c = Add(ControlKind::Line, name);
    c.X1 = x1;
    c.Y1 = y1;
    c.X2 = x2;
    c.Y2 = y2;
    // The box is derived from the ends in either direction: (300,50) to (100,50) gives Left 100,
    // Width 200 and Height 0.
    c.Left = std::min(x1, x2);
    c.Top = std::min(y1, y2);
    c.Width = std::abs(x2 - x1);
    c.Height = std::abs(y2 - y1);
    return c;
}

} // namespace reportengine
