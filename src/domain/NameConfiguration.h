#pragma once

#include <QString>
#include <QtGlobal>

// How the people of a guest group are written on envelopes, labels and
// stationery: the 32-bit LabelConfiguration bit set with its two companion
// texts. The name-format dialog writes configurations; the name generators
// read them.
namespace LabelConfiguration {

enum Bit : qint32 {
    PerFamily = 0x1,                 // "Generate a label for each family"
    PerGuest = 0x2,                  // "Generate a label for each individual"
    FormalNames = 0x4,               // first names from GFName, else GCName
    CasualNames = 0x8,               // written by the dialog, read by nobody
    Titles = 0x10,                   // "Titles"
    FirstNames = 0x20,               // "First Names:"
    SharedLastName = 0x40,           // "Mr. and Mrs. John Smith" for a couple with one last name
    LastNames = 0x80,                // "Last Names"
    Suffixes = 0x100,                // "Suffixes"
    DifferentLastNamesOnTwoLines = 0x200,
    ExcludeGuestsOfInvitees = 0x400, // companions (GuestNames.GuestOf) left out
    IncludeChildren = 0x800,         // children (GuestNames.Type 2) read at all
    ChildrenOnOwnLine = 0x1000,
    ChildrenNamesWhenEntered = 0x2000, // names where GroupIDs.ChildFlag is set, else the children text
    ChildrenFormat = 0x4000,           // the children text always
    IncludeAddress = 0x8000,
    IncludeCountry = 0x10000,          // only together with IncludeAddress
};

// The fixed configuration of a sub-event's formal name texts: formal titled
// names with suffixes, couples with one last name shared, companions and
// children left out, address and country.
constexpr qint32 FormalPartyConfiguration = 112629; // 0x1B7F5

constexpr bool has(qint32 configuration, Bit bit)
{
    return (configuration & bit) != 0;
}

} // namespace LabelConfiguration

// The codes by which the merge-name generator finds a paper item's
// configuration and the rows it writes.
namespace PaperType {
enum : qint32 {
    Envelope = 1,   // EnvelopeSetup.EnvelopeID -> EnvelopeText
    Label = 2,      // LabelSetup.LabelSetupID -> LabelText
    Stationery = 4, // StationerySetup.StationeryID -> StationeryText
    PartyNames = 16 // PaperID 1: PartyDetails.FormalLabel, else CasualLabel
};
// With PartyNames, the PaperID that chooses the formal texts.
constexpr qint32 Formal = 1;
} // namespace PaperType

// A configuration with its companions as one holder row stores them.
struct NameConfiguration
{
    qint32 LabelConfiguration = 0;
    QString Separator;        // the word between names: "and"
    QString ShowChildNamesAs; // stands for the children: "Family"

    bool has(LabelConfiguration::Bit bit) const { return LabelConfiguration::has(LabelConfiguration, bit); }
};
