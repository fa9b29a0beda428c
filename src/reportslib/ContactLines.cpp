/*
 * Supplies a contact's name as an SQL expression and the phone numbers as finished text.
 */
#include "ContactLines.h"

#include "reportengine/ReportDesign.h"

namespace ContactLines {

QString Name()
{
    // In SQL, joining a Null with || makes the whole result Null, hence a COALESCE around each
    // part.
    return QStringLiteral("trim(COALESCE(VendorContacts.Title, '') || ' ' || COALESCE(VendorContacts.FirstName, '') || ' ' "
                          "|| COALESCE(VendorContacts.LastName, '') || '  ' "
                          "|| CASE WHEN COALESCE(VendorContacts.Nickname, '') = '' THEN '' ELSE '(' || VendorContacts.Nickname || ')' END)");
}

QString Phones(const reportengine::DataSource &data)
{
    QString line;
    if (!data.HasRow())
        return line;
    // Indexed by the numbers already written, not by column: with Phone absent, Fax opens the
    // line, Mobile follows after four blanks and Pager starts the second line.
    static const char *const Separators[] = {"", "    ", "\r\n", "    "};
    int count = 0;
    for (const auto &[column, tag] : {std::pair{"Phone", " (W)"}, {"Fax", " (F)"}, {"Mobile", " (M)"}, {"Pager", " (P)"}}) {
        const QString number = data.Value(QLatin1String(column)).toString();
        if (number.isEmpty())
            continue;
        line += QLatin1String(Separators[std::min(count, 3)]) + number + QLatin1String(tag);
        ++count;
    }
    return line;
}

} // namespace ContactLines
