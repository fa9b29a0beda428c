/*
 * Parses a list of choices from one string and looks entries up from value to text and back; the
 * first match wins.
 */
#include "ComboList.h"

namespace controls {

namespace {

// Whole numbers are kept as numbers, so "3" becomes 3.
QVariant listValue(const QString &text)
{
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(text);
}

// Comparing as text lets an int 3 match a qlonglong 3; Null matches nothing, not even Null.
bool sameValue(const QVariant &a, const QVariant &b)
{
    return a.isValid() && b.isValid() && !a.isNull() && !b.isNull() && a.toString() == b.toString();
}

} // namespace

ComboList ComboList::parse(const QString &list)
{
    ComboList result;
    if (list.isEmpty())
        return result;
    result.editable = list.startsWith(u'|');
    const QString body = result.editable ? list.mid(1) : list;
    if (body.isEmpty())
        return result;
    for (const QString &part : body.split(u'|')) {
        if (part.startsWith(u'#')) {
            const int semicolon = int(part.indexOf(u';'));
            result.mapped = true;
            // In "#3;Bride" the semicolon is at 2, so one character, "3", is the value. Without
            // one, the value is shown.
            const QString value = semicolon < 0 ? part.mid(1) : part.mid(1, semicolon - 1);
            result.items.append({listValue(value), semicolon < 0 ? value : part.mid(semicolon + 1)});
        } else {
            result.items.append({part, part});
        }
    }
    return result;
}

QString ComboList::textOf(const QVariant &value) const
{
    for (const auto &[v, text] : items)
        if (sameValue(v, value))
            return text;
    return {};
}

QVariant ComboList::valueOf(const QString &text) const
{
    for (const auto &[v, t] : items)
        if (t == text)
            return v;
    return {};
}

} // namespace controls
