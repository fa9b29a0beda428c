#pragma once

#include <QString>

namespace reportengine {
class DataSource;
}

// What the professionals' contact lists print of a contact.
namespace ContactLines {

// The contact's name from VendorContacts as SQL: title, first name, last
// name and, after two blanks, the nickname in parentheses, trimmed at both
// ends; a missing part counts as empty.
QString Name();

// The phone numbers of the data's current row, each with its tag: Phone
// " (W)", Fax " (F)", Mobile " (M)", Pager " (P)", the absent ones left out,
// two to a line four blanks apart. Empty without a current row.
QString Phones(const reportengine::DataSource &data);

} // namespace ContactLines
