#pragma once

#include <QString>

// The keys of the navigation tree's nodes, which pages use to find and edit
// them: fixed keys for the program's areas, and keys built from a three-letter
// prefix and decimal ids.
namespace NodeKeys {

inline const QString Home = QStringLiteral("Home");
inline const QString Events = QStringLiteral("Events");
inline const QString CalendarOfEvents = QStringLiteral("CalendarOfEvents");
inline const QString MyChecklists = QStringLiteral("MyChecklists");
inline const QString Invoices = QStringLiteral("Invoices");
inline const QString EventProfessionals = QStringLiteral("EventProfessionals");
inline const QString Setup = QStringLiteral("Setup");
inline const QString Utilities = QStringLiteral("Utilities");
inline const QString MyCompany = QStringLiteral("MyCompany");
inline const QString EventTypes = QStringLiteral("EventTypes");
inline const QString Timelines = QStringLiteral("Timelines");
inline const QString EventRoles = QStringLiteral("EventRoles");
inline const QString EventExpenses = QStringLiteral("EventExpenses");
inline const QString GuestCategories = QStringLiteral("GuestCategories");
inline const QString Checklists = QStringLiteral("Checklists");
inline const QString MyDefChecklists = QStringLiteral("MyDefChecklists");
inline const QString ClientDefChecklists = QStringLiteral("ClientDefChecklists");
inline const QString Stationery = QStringLiteral("Stationery");
inline const QString StationeryDefaults = QStringLiteral("StationeryDefaults");
inline const QString Payments = QStringLiteral("Payments");
inline const QString Options = QStringLiteral("Options");

// "STA" + status, "EVT" + event + "TYP" + type (an event without a type ends
// in "TYP"), "FLD" + event, "INV" + event, "DFC" + category,
// "DFC" + category + "EVP" + professional, "EVP" + professional.
QString StatusKey(qint64 statusID);
QString EventKey(qint64 eventID, qint64 eventTypeID);
QString EventKeyWithoutType(qint64 eventID);
QString FolderKey(qint64 eventID);
QString InvoiceKey(qint64 eventID);
QString CategoryKey(qint64 categoryID);
QString CategoryVendorKey(qint64 categoryID, qint64 vendorID);
QString VendorKey(qint64 vendorID);

QString Prefix(const QString &key); // the first three characters

// Taking keys apart, each number read as a whole number (0 when it is not one).
// "STA", "FLD", "INV", "EVP" and a "DFC" without "EVP": the id after the prefix.
qint64 IdAfterPrefix(const QString &key);
// "EVT": the event between "EVT" and the first "TYP" from the fourth character on.
qint64 EventOfEventKey(const QString &key);
// "EVT": the type after that "TYP".
qint64 TypeOfEventKey(const QString &key);
// "DFC" + category + "EVP" + professional: the professional.
qint64 VendorOfCategoryVendorKey(const QString &key);
bool IsCategoryVendorKey(const QString &key); // a "DFC" key holding "EVP"

} // namespace NodeKeys
