#pragma once

// The codes that name the kind of setup list, shared by the navigation tree,
// the add-a-name prompt, the setup list editor and the two-level dialog. A
// receiver acts on one code at a time; the codes are never combined.
namespace ObjectType {

constexpr int SubEvents = 0x1;
constexpr int EventRoles = 0x4;
constexpr int CheckLists = 0x8;
constexpr int Events = 0x10;
constexpr int GuestCategories = 0x20;
constexpr int ExpenseCategories = 0x40;
constexpr int Payments = 0x80;
constexpr int EventTypes = 0x400;
constexpr int StationeryTypes = 0x800;
constexpr int SubEventStationery = 0x1000;
constexpr int TimelineStages = 0x2000;
constexpr int StationeryTemplates = 0x4000;

// The lists the setup list editor shows.
inline bool IsEditorList(int code)
{
    return code == SubEvents || code == EventRoles || code == GuestCategories || code == StationeryTypes ||
           code == SubEventStationery || code == TimelineStages || code == Payments;
}

} // namespace ObjectType
