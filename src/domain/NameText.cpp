/*
 * Builds the name texts of a guest group or of a single guest from a configuration bit set. Family
 * drops the people the configuration leaves out, has FamilyReading walk the rest once to collect
 * lead, partner, children and guest IDs, then lets NamePartBuilder write the adults' names;
 * children and address lines are added last. Individual writes one person directly from the same
 * bits. The rules argument selects between Party and Group variants where the two differ, such as
 * blank casual names, children on their own line and the country. Nothing is kept between calls.
 */
#include "NameText.h"

#include <algorithm>
#include <array>

namespace NameText {

using namespace LabelConfiguration;

namespace {

// The text with its blanks trimmed, one blank and the part; an empty part
// still adds the blank, as the stored texts have always had it.
QString append(const QString &text, const QString &part)
{
    return TrimBlanks(text) + u' ' + part;
}

// Filled by partsOf with trimmed texts, so isEmpty() detects a missing title and last names
// compare without stray blanks.
struct NameParts
{
    QString title, first, last, suffix;
};

// Reads the people of a family once: the lead, the partner or companion,
// the children text and the guest ID list.
class FamilyReading
{
public:
    // The list must not be empty: its first person becomes the lead, whatever the Type. Family
    // returns before this point when nobody is left.
    FamilyReading(const QList<const Person *> &people, const Group &group, const NameConfiguration &c, Rules rules)
        : m_c(c), m_rules(rules)
    {
        const Person &lead = *people.first();
        this->lead = partsOf(lead);
        guestIDs = QString::number(lead.GuestID);
        for (qsizetype i = 1; i < people.size(); ++i) {
            const Person &p = *people.at(i);
            guestIDs += u';' + QString::number(p.GuestID);
            if (p.Type == 0 || p.Type == 1) {
                readPartner(p);
            } else if (p.Type == 2) {
                ++childCount;
                // Without names to list, the first child settles the text and ends the reading:
                // childCount stays 1 and the IDs of people after that child don't enter guestIDs.
                if (!c.has(ChildrenNamesWhenEntered) || !group.childrenByName) {
                    childrenText = c.ShowChildNamesAs;
                    break;
                }
                const QString name = TrimBlanks(p.GFName).isEmpty() ? QStringLiteral("?") : p.GFName;
                // The last name is recognised by its position in the whole list, so this relies on
                // children standing after the adults. With the separator "and", three children
                // become "Anna, Ben and Cara".
                if (childCount == 1)
                    childrenText = name;
                else if (i == people.size() - 1)
                    childrenText += u' ' + c.Separator + u' ' + name;
                else
                    childrenText += QStringLiteral(", ") + name;
            }
        }
    }

    NameParts lead, partner;
    bool hasPartner = false;
    bool companion = false;
    int childCount = 0;
    QString childrenText;
    // Lead first, then the others in reading order, separated by semicolons, as in "12;15;18".
    QString guestIDs;

    QString firstNameOf(const Person &p) const
    {
        if (m_c.has(FormalNames))
            return p.GFName;
        // Only Group rules replace a blank casual name with GFName; under Party rules it stays
        // blank.
        if (m_rules == Rules::Group && TrimBlanks(p.GCName).isEmpty())
            return p.GFName;
        return p.GCName;
    }

private:
    NameParts partsOf(const Person &p) const
    {
        return {TrimBlanks(p.GTitle), TrimBlanks(firstNameOf(p)), TrimBlanks(p.GLName), TrimBlanks(p.GSuffix)};
    }

    // The primary guest's partner; in a party text whose lead is the partner
    // (the invitation is addressed to them), the primary guest takes this place.
    void readPartner(const Person &p)
    {
        hasPartner = true;
        if (p.GuestOf) {
            companion = true;
            // The words go into the last name so that the comparison in build() finds two
            // different names and takes the joined form, which writes the companion itself.
            partner = {QString(), QString(), m_c.Separator + QStringLiteral(" Guest"), QString()};
        } else {
            partner = partsOf(p);
        }
    }

    const NameConfiguration &m_c;
    Rules m_rules;
};

// Holds references only, so the reading and the configuration must outlive it.
class NamePartBuilder
{
public:
    NamePartBuilder(const FamilyReading &r, const NameConfiguration &c) : r(r), c(c) {}

    QString build() const
    {
        const bool sameLastName = r.lead.last == r.partner.last;
        if (c.has(Titles)) {
            // hasPartner is needed besides the comparison: a lead alone without a last name equals
            // the empty partner and would otherwise be written as a couple.
            if (c.has(SharedLastName) && sameLastName && r.hasPartner)
                return sharedTitled();
            return joined(true);
        }
        // Without titles a couple with one last name is shared whether or not SharedLastName is
        // set. With neither Titles nor FirstNames the result is empty, even if LastNames is set.
        if (c.has(FirstNames))
            return sameLastName && r.hasPartner ? sharedUntitled() : joined(false);
        return {};
    }

private:
    QString line(const NameParts &p, bool titled) const
    {
        QString text = titled ? p.title : p.first;
        if (titled && c.has(FirstNames))
            text = append(text, p.first);
        if (c.has(LastNames))
            text = append(text, p.last);
        if (c.has(Suffixes))
            text = append(text, p.suffix);
        // Removes the blank that append leaves for an empty last part, or puts before the first
        // one when the text was empty.
        return TrimBlanks(text);
    }

    QString joined(bool titled) const
    {
        const QString leadLine = line(r.lead, titled);
        if (!r.hasPartner)
            return leadLine;
        if (r.companion)
            return leadLine + u' ' + c.Separator + QStringLiteral(" Guest");
        // The line break takes the place of the separator here: "John Smith" and "Mary Jones"
        // stand on two lines without "and".
        if (c.has(DifferentLastNamesOnTwoLines) && r.lead.last != r.partner.last)
            return leadLine + CrLf + line(r.partner, titled);
        return leadLine + u' ' + c.Separator + u' ' + line(r.partner, titled);
    }

    // Shared names take last name and suffix from the lead alone. The result isn't trimmed, so an
    // empty suffix leaves a blank at the end.
    QString withLastNameAndSuffix(QString text) const
    {
        if (c.has(LastNames))
            text = append(text, r.lead.last);
        if (c.has(Suffixes))
            text = append(text, r.lead.suffix);
        return text;
    }

    // "Mr. and Mrs. John Smith"; with no titles at all "John and Mary Smith".
    QString sharedTitled() const
    {
        const bool leadTitled = !r.lead.title.isEmpty();
        const bool partnerTitled = !r.partner.title.isEmpty();
        if (leadTitled != partnerTitled) // "Mr. and John Smith" would read wrong: write each in full
            return joined(true);
        if (!leadTitled) {
            if (!c.has(FirstNames))
                return TrimBlanks(withLastNameAndSuffix(QString()));
            return withLastNameAndSuffix(r.lead.first + u' ' + c.Separator + u' ' + r.partner.first);
        }
        QString text = r.lead.title + u' ' + c.Separator + u' ' + r.partner.title;
        if (c.has(FirstNames))
            text = append(text, r.lead.first);
        return withLastNameAndSuffix(text);
    }

    QString sharedUntitled() const
    {
        return withLastNameAndSuffix(r.lead.first + u' ' + c.Separator + u' ' + r.partner.first);
    }

    const FamilyReading &r;
    const NameConfiguration &c;
};

} // namespace

std::optional<QString> AddressBlock(const std::optional<QString> &address, const std::optional<QString> &city,
                                    const std::optional<QString> &state, const std::optional<QString> &postalCode)
{
    // A family typed in by hand keeps Null in the parts left blank, an
    // imported one empty texts: both print the parts they have.
    const QString cityLine = AddressLines::CityLine(city.value_or(QString()), state.value_or(QString()), postalCode.value_or(QString()),
                                                    AddressLines::LabelSeparators());
    const QString block = AddressLines::Join({address.value_or(QString()), cityLine}, CrLf);
    if (block.isEmpty())
        return std::nullopt;
    return block;
}

std::optional<FamilyText> Family(const Group &group, const NameConfiguration &c, Rules rules)
{
    // Points into group.people and keeps its order; if the first person is left out, the next one
    // becomes the lead.
    QList<const Person *> people;
    for (const Person &p : group.people) {
        if (p.Type == 2 && !c.has(IncludeChildren))
            continue;
        if (p.GuestOf && c.has(ExcludeGuestsOfInvitees))
            continue;
        people << &p;
    }
    if (people.isEmpty())
        return std::nullopt;

    const FamilyReading reading(people, group, c, rules);
    QString text = NamePartBuilder(reading, c).build();

    // IncludeChildren alone lets children be read, and their IDs listed, but writes nothing about
    // them; one of these two bits must also be set.
    if ((c.has(ChildrenNamesWhenEntered) || c.has(ChildrenFormat)) && reading.childCount > 0) {
        if (!c.has(ChildrenOnOwnLine))
            text = TrimBlanks(text) + u' ' + c.Separator + u' ' + TrimBlanks(reading.childrenText);
        else if (rules == Rules::Party && !reading.childrenText.isEmpty())
            text = TrimBlanks(text) + CrLf + reading.childrenText;
        else if (rules == Rules::Party)
            text = TrimBlanks(text) + CrLf + c.Separator + u' ' + c.ShowChildNamesAs;
        else
            text = TrimBlanks(text) + CrLf + c.Separator + u' ' + reading.childrenText;
    }

    if (c.has(IncludeAddress)) {
        // The line break is added even when there is no address block.
        text += CrLf + group.address.block.value_or(QString());
        const QString country = TrimBlanks(group.address.country);
        if (rules == Rules::Party && c.has(IncludeCountry) && !country.isEmpty())
            text += CrLf + country;
    }

    const NameParts &lead = reading.lead;
    // The second text puts the last name first, for example "Smith Jr., John"; trimming before the
    // comma closes the gap when there is no suffix.
    return FamilyText{text, TrimBlanks(lead.last + u' ' + lead.suffix) + QStringLiteral(", ") + lead.first, reading.guestIDs};
}

IndividualText Individual(const Person &p, const PostalAddress &address, qint32 configuration)
{
    QStringList parts;
    if (has(configuration, Titles))
        parts << p.GTitle;
    if (has(configuration, FirstNames))
        parts << (has(configuration, FormalNames) ? p.GFName : p.GCName);
    if (has(configuration, LastNames))
        parts << p.GLName;
    if (has(configuration, Suffixes))
        parts << p.GSuffix;
    // With none of the four name bits set, the last name alone serves as the label.
    QString label = parts.isEmpty() ? p.GLName : TrimBlanks(parts.join(u' '));

    if (has(configuration, IncludeAddress)) {
        label += CrLf + address.block.value_or(QString());
        const QString country = TrimBlanks(address.country);
        if (has(configuration, IncludeCountry) && !country.isEmpty())
            label += CrLf + country;
    }
    return {label, TrimBlanks(p.GLName + u' ' + p.GSuffix + QStringLiteral(", ") + p.GFName)};
}

} // namespace NameText
