#pragma once

#include "Currency.h"
#include "ReminderFilter.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>

namespace ado {
class Connection;
}

// A row of the home page's event lists: an event, with one of its parties
// and one of its client contacts when the list is widened to them.
struct EventListRow
{
    qint32 EventID = 0;
    qint32 EventTypeID = 0;
    qint32 EventStatusID = 0;
    QString EventName;
    QString EventType;
    QDate EndDate;
    QString SubEventName;
    QDate Date;
    QTime Time;
    QString FirstName, LastName, HomePhone, WorkPhone, MobilePhone, EMail;
};

// A task of the planner's own checklists.
struct TaskReminder
{
    qint32 EventID = 0;
    qint32 ItemID = 0;
    qint32 CheckListID = 0;
    QString EventName;
    QString ChecklistName;
    bool Done = false;
    QString Item;
    QDate DueDate;
    QTime Time;
    QString AssignedTo;
};

// A scheduled payment of a chosen worksheet.
struct PaymentReminder
{
    qint32 EventID = 0;
    qint32 PaymentID = 0;
    qint32 InvoiceID = 0;        // 0: on no invoice
    QString EventName;
    QString CompanyName;
    QString Category;
    QString PaymentType;         // empty when its payment type was deleted
    Currency Amount;
    QDate DueDate;
    QString CreateInvoice;       // the invoice's number, or "Create Invoice"
    bool Paid = false;
    QDate PaymentDate;
    QString PaymentMethod;
    QString PaymentNumber;
};

struct InvoiceReminder
{
    qint32 EventID = 0;
    qint32 InvoiceID = 0;
    QString EventName;
    qint64 InvoiceNumber = 0;
    QDate InvoiceDate;
    QString InvoiceDescription;
    QString BillToName;
    Currency Amount;
    QDate DueDate;
    bool PaymentReceived = false;
    QDate PaymentDate;
    QString PaymentMethod;
    QString PaymentNumber;
};

// What the home page reads and writes: the event lists, the three reminder
// lists and the in-place edits of tasks, payments and invoices, each by key
// with bound values. A write whose row is gone fails (RowNotFound). Marking
// a payment or an invoice paid brings the master budget of every worksheet
// concerned up to date.
class OverviewStore
{
public:
    static constexpr qint32 RowNotFound = qint32(0x80040E38u);
    // Status codes of the two lists.
    static constexpr int Prospective = 1;
    static constexpr int Active = 2;

    explicit OverviewStore(ado::Connection &db) : m_db(db) {}

    // The events of one status: one row per event ordered by end date; per
    // party (by date, time and sub-event name) with subEvents; per primary
    // name of contact 1 and 2 with contacts.
    QList<EventListRow> eventList(int status, bool subEvents, bool contacts) const;
    int eventCount(int status) const;

    // The characters a text column of the reminder tables holds (0: no limit).
    int definedSize(const QString &table, const QString &column) const;

    QList<TaskReminder> tasks(const ReminderFilter::Filter &filter) const;
    QList<PaymentReminder> payments(const ReminderFilter::Filter &filter) const;
    QList<InvoiceReminder> invoices(const ReminderFilter::Filter &filter) const;

    // Done, Item, DueDate, Time or AssignedTo of one task; any other column
    // fails with ado::ErrorNumber::ColumnNotFound.
    void setTaskColumn(qint32 ItemID, const QString &column, const QVariant &value);
    // PaymentDate, PaymentMethod or PaymentNumber of one payment.
    void setPaymentColumn(qint32 PaymentID, const QString &column, const QVariant &value);
    // Paid of one payment, then its worksheet's master budget line.
    void setPaymentPaid(qint32 PaymentID, bool paid);
    // PaymentDate, PaymentMethod or PaymentNumber of an invoice and of every
    // payment on it, in one transaction.
    void setInvoiceColumn(qint32 InvoiceID, const QString &column, const QVariant &value);
    // PaymentReceived of an invoice, Purchased of its items and Paid of its
    // payments in one transaction; then the master budget of each worksheet
    // that holds an item, then of each that holds a payment of it.
    void setInvoicePaid(qint32 InvoiceID, bool paid);

private:
    void rollUp(const QString &sql, qint32 key) const;

    ado::Connection &m_db;
};
