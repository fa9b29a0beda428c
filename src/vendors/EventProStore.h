#pragma once

#include "Currency.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace ado {
class Connection;
}

// An expense category of the event that needs a professional.
struct EventProCategory
{
    qint32 CategoryID = 0;
    QString Category;
};

// A professional's quote in the event (a worksheet of type 2) with the
// company fields the event's professionals page shows.
struct EventProQuote
{
    qint32 VendorAssignmentID = 0;
    qint32 EventID = 0;
    qint32 CategoryID = 0;
    qint32 VendorID = 0;
    QString CompanyName, Address, City, State, PostalCode, Country, MainBusinessLine, MainFaxLine, Specialties, WWW;
    bool Selected = false;
    qint32 PrimaryContactID = 0;
    qint32 SecondaryContactID = 0;
    QString Notes;
};

// A contact of a professional as the quote's contact lists name it.
struct EventProContact
{
    qint32 ContactID = 0;
    QString ContactName;
    QString Phone, Fax, Mobile, Pager, EMail;
};

// A quote of one category as the choice list offers it.
struct QuoteChoice
{
    qint32 VendorAssignmentID = 0;
    QString CompanyName;
    bool Selected = false;
};

// A professional who serves a category, as the assign dialog lists it. A
// missing value stays missing: a filter condition on it never holds.
struct AssignCandidate
{
    qint32 VendorID = 0;
    QString CompanyName;
    std::optional<Currency> AvgPrice;
    std::optional<QString> PerUnit;
    std::optional<QString> Specialties;
};

// The professionals of one event: the categories that need one, the quotes
// of the event with their companies and contacts, the choice of one quote
// per category, and assigning professionals to a category.
class EventProStore
{
public:
    enum class QuoteField { Notes, PrimaryContactID, SecondaryContactID };

    explicit EventProStore(ado::Connection &db) : m_db(db) {}

    // The event's categories flagged as needing a professional, by name.
    QList<EventProCategory> categories(qint32 EventID) const;
    // Every quote of the event of a company that is not the built-in vendor,
    // in the order they were made; also quotes of categories that need no
    // professional.
    QList<EventProQuote> quotes(qint32 EventID) const;
    std::optional<EventProQuote> quote(qint32 VendorAssignmentID) const;
    // The professional's contacts in the order they were added.
    QList<EventProContact> contacts(qint32 VendorID) const;
    // "Smith Jr., John Jack": the last name, the suffix after a blank, the
    // first name after ", " and the nickname after a blank; blank parts
    // leave their separators out. The parts are joined as "+" joins texts in
    // the database: a Null last or first name gives no name (empty text),
    // while a Null suffix or nickname is only left out.
    static QString ContactName(const QVariant &lastName, const QVariant &suffix, const QVariant &firstName,
                               const QVariant &nickname);

    // Writes one column of a quote; false when no row was changed.
    bool write(qint32 VendorAssignmentID, QuoteField field, const QVariant &value);
    // The company name exactly as typed; false when the row has gone.
    bool writeCompanyName(qint32 VendorID, const QString &name);

    // The quotes of the category in the event with their companies.
    QList<QuoteChoice> choices(qint32 EventID, qint32 CategoryID) const;
    // Makes the quote the chosen one of its category, clearing the flag of
    // every other quote of the category (0: none chosen), in one
    // transaction; then recomputes the category's master budget line.
    void choose(qint32 EventID, qint32 CategoryID, qint32 VendorAssignmentID);

    // Removes the category's master budget line and all its worksheets in
    // the event (with their items and payments), in one transaction.
    void removeCategory(qint32 EventID, qint32 CategoryID);
    // Removes one quote of the event; when it was the chosen one, the
    // category's actual costs and payments made become 0. False when there
    // was no such quote.
    bool removeQuote(qint32 EventID, qint32 VendorAssignmentID);

    // The professionals serving the category that have no worksheet of it
    // in the event yet, by company name.
    QList<AssignCandidate> candidates(qint32 EventID, qint32 CategoryID) const;
    // The units of the average prices of the category's professionals; a
    // missing unit is an empty text.
    QStringList units(qint32 CategoryID) const;
    // Gives each professional a quote of the category: the budget
    // worksheet's items without prices, the professional's tax, tip and
    // notes, and one scheduled payment per default payment type. All of it
    // in one transaction; gives the new worksheets' ids in order.
    QList<qint32> assign(qint32 EventID, qint32 CategoryID, const QList<qint32> &VendorIDs);

private:
    ado::Connection &m_db;
};
