#pragma once

#include <QString>

#include <optional>

// The texts the guest list writes itself (the name texts of labels and
// stationery are the domain services'): a family's entry in the list and the
// names of the placeholders for unnamed people.
namespace GuestText {

// A family's entry in the guest list, "Smith Jr., John and Jane Doe", as the
// shared list filler writes it: the primary guest's last name, suffix and
// first name, then for a named partner " and " with the partner's first name,
// and the partner's last name where it differs from the primary guest's (case
// counts). Companion placeholders and children are not part of it.
struct Partner
{
    QString firstName;
    QString lastName;
};
QString FamilyListText(const QString &lastName, const QString &suffix, const QString &firstName,
                       const std::optional<Partner> &partner = std::nullopt);

// The companion placeholder the guest list writes: "Guest Of Mr. John" and the
// last name with the suffix, "Smith Jr.". An empty title leaves two blanks.
QString CompanionFirstName(const QString &title, const QString &firstName);
QString CompanionLastName(const QString &lastName, const QString &suffix);
inline QString CompanionCasualName() { return QStringLiteral("Guest"); }

// A child entered only as a number: "Child 3".
QString PlaceholderChildName(int number);
// True for a child whose first name is such a placeholder or empty, who
// therefore carries nothing the planner typed but perhaps the family's name.
bool IsPlaceholderChildName(const QString &firstName);

} // namespace GuestText
