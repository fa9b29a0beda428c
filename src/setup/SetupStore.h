#pragma once

#include "ado/Recordset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace ado {
class Connection;
}

struct EventTypeRow
{
    qint32 EventTypeID = 0;
    QString EventType;
};

struct SetupSubEvent
{
    qint32 SubEventID = 0;
    qint32 EventTypeID = 0;
    bool SysGen = false;
    QString SubEventName;
};

// A default expense category of an event type with its shared name.
struct DefaultCategory
{
    qint32 DefExpCatID = 0;
    qint32 EventTypeID = 0;
    qint32 CategoryID = 0;
    QString Category;
    bool VendorRequired = false;
    double PercentBgt = 0;
};

struct DefaultItem
{
    qint32 ItemID = 0;
    qint32 DefExpCatID = 0;
    QString Item;
    bool Tax = false;
    bool Tip = false;
    qint32 PaidBy = 0;
};

struct SetupRole
{
    qint32 RoleID = 0;
    QString Role;
};

struct Professional
{
    qint32 VendorID = 0;
    QString CompanyName;
};

// What adding a default expense category did.
struct AddedCategory
{
    qint32 DefExpCatID = 0;
    qint32 CategoryID = 0;
    bool newName = false; // the ExpenseCategories row was made for it
};

// The reads and writes of the setup tables (event types, sub-events, roles,
// guest categories, stationery types and their sub-event links, default
// timeline stages, payment types, default expense categories and items) on
// one connection, with bound values. Writes that belong together are one
// transaction. Failures reach the caller as ado::Error.
class SetupStore
{
public:
    explicit SetupStore(ado::Connection &db) : m_db(db) {}

    // ---- Event types and sub-events
    QList<EventTypeRow> eventTypes() const; // by name
    QList<SetupSubEvent> subEvents(qint32 EventTypeID) const; // by name
    // A new event type with its "Main Event" sub-event; gives its id.
    qint32 addEventType(const QString &name);
    qint32 addSubEvent(qint32 EventTypeID, const QString &name);
    // Whether default checklists, default expense categories, roles or events
    // carry the event type.
    bool eventTypeInUse(qint32 EventTypeID) const;
    QList<qint32> eventsOfType(qint32 EventTypeID) const;
    // The event type with its events, guest categories, stationery types and
    // default checklists (the rest goes by the database's relations), then the
    // expense category names nothing uses any more.
    void deleteEventType(qint32 EventTypeID);
    // Whether default checklists, parties or stationery links carry it.
    bool subEventInUse(qint32 SubEventID) const;
    bool subEventHasParties(qint32 SubEventID) const;
    // The sub-event with its default checklists and stationery links (its
    // parties and timeline stages go by the database's relations).
    void deleteSubEvent(qint32 SubEventID);

    // ---- The lists of the setup list editor
    // The rows of a list kind, as the editor's grid shows them: columns in
    // the grid's order, keyed as the grid keys them.
    ado::Recordset list(int objectType, qint32 EventTypeID) const;
    // The declared size of the column behind a grid column of the kind:
    // characters of a text column, 4 for a whole number, 0 when unknown.
    int definedSize(int objectType, const QString &columnKey) const;
    // The declared characters of a text column, 4 for a whole number, 0
    // when unknown.
    int columnSize(const QString &table, const QString &column) const;
    // Writes one cell of an entry (Yes/No as -1/0); refused values fail with
    // 0x80040E21, a row that is gone with 3021.
    void setListValue(int objectType, qint64 id, const QString &columnKey, const QVariant &value);
    // Adds an entry; gives the new key (for a stationery link, the type).
    // A stationery type comes with its "Custom" default template; a payment
    // type moves the final payment after it.
    qint64 addListEntry(int objectType, qint32 EventTypeID, const QString &text, qint64 parentID = 0);

    bool roleInUse(qint32 RoleID) const;
    // The role; the guests, budget items and default items that named it
    // are left without it.
    void deleteRole(qint32 RoleID);
    QStringList eventsUsingGuestCategory(qint32 CategoryID) const;
    void deleteGuestCategory(qint32 CategoryID);
    bool stationeryTypeHasTemplates(qint32 StationeryTypeID) const;
    void deleteStationeryType(qint32 StationeryTypeID);
    // "Event: " and the name of each event, once, whose party of the
    // sub-event has stationery of the type.
    QStringList eventsUsingStationeryLink(qint32 SubEventID, qint32 StationeryTypeID) const;
    void deleteStationeryLink(qint32 SubEventID, qint32 StationeryTypeID);
    // The event of each party stage made from the default stage.
    QStringList eventsUsingStage(qint32 DefStageOfEventID) const;
    void deleteStage(qint32 DefStageOfEventID);
    bool isFinalPayment(qint32 PaymentTypeID) const;
    QStringList eventsUsingPaymentType(qint32 PaymentTypeID) const;
    void deletePaymentType(qint32 PaymentTypeID);

    // ---- Default expense categories and items
    QList<DefaultCategory> categories(qint32 EventTypeID) const; // by name
    QList<DefaultItem> items(qint32 DefExpCatID) const;
    QList<SetupRole> roles(qint32 EventTypeID) const;
    void renameCategory(qint32 CategoryID, const QString &name);
    void setPercentBgt(qint32 DefExpCatID, const QVariant &percent);
    // The flag; with unlinkPros the category's professionals' links go too,
    // in the same transaction.
    void setVendorRequired(qint32 DefExpCatID, bool required, qint32 unlinkCategoryID = 0);
    // The planner's professionals (not the built-in vendor) serving it.
    QList<Professional> professionalsOf(qint32 CategoryID) const;
    void unlinkProfessionals(qint32 CategoryID);
    enum class ItemColumn { Item, Tax, Tip, PaidBy };
    void setItemValue(qint32 ItemID, ItemColumn column, const QVariant &value);
    // The category of that name (the existing one when the name is known,
    // else a new name) or of that id, as a default of the event type; one
    // the event type holds already fails with 3022 and changes nothing.
    AddedCategory addCategory(qint32 EventTypeID, const QString &name, qint32 CategoryID = -1);
    qint32 addItem(qint32 DefExpCatID, const QString &name); // 3022 for a name the category has
    // The events of the event type whose budget has the category.
    QStringList eventsUsingCategory(qint32 CategoryID, qint32 EventTypeID) const;
    // The event type's default category with its items; the professionals'
    // links too when asked. The shared name goes only when nothing uses it
    // any more; gives whether it went.
    bool deleteCategory(qint32 DefExpCatID, qint32 CategoryID, bool unlinkPros);
    void deleteItem(qint32 ItemID);

private:
    QStringList names(const QString &sql, const QVariantList &params) const;
    // The category names no default, budget line or worksheet uses.
    void deleteUnusedCategoryNames(const QString &only = {}, const QVariantList &params = {});

    ado::Connection &m_db;
};
