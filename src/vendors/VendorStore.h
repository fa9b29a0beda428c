#pragma once

#include "Currency.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace ado {
class Connection;
}

// One company: an event professional or the planner's own company.
struct VendorRow
{
    qint32 VendorID = 0;
    QString CompanyName, Address, City, State, PostalCode, Country;
    QString MainBusinessLine, MainFaxLine, WWW, Specialties, Notes, PerUnit;
    Currency AvgPrice;
    double Tax = 0, Tip = 0;
    bool MyCompany = false;
    // The own company's report footer and its font.
    QString ReportFooter, FontName;
    double FontSize = 0;
    bool FontBold = false, FontItalic = false;
    qint32 FontColor = 0;
};

struct VendorContactRow
{
    qint32 ContactID = 0;
    qint32 VendorID = 0;
    QString Title, FirstName, LastName, Suffix, Nickname, JobTitle;
    QString Phone, Fax, Mobile, Pager, EMail, ContactNotes;
    qint32 ReportOrder = 0;
    // "Smith Jr., Mr. John (Jack)" as the contacts list shows a person: the
    // last name, the suffix, ", ", the title, the first name and the
    // nickname in brackets; blank parts leave their blanks out, the comma
    // always stands.
    QString displayName() const;
};

struct VendorPicRow
{
    qint32 PicID = 0;
    QString PicName, PicDescription;
};

struct ExpenseCategoryChoice
{
    qint32 CategoryID = 0;
    QString Category;
};

// A professional as the summary page lists it: once in the flat list, once
// per category it serves in the grouped one.
struct VendorSummaryRow
{
    qint32 VendorID = 0;
    qint32 CategoryID = 0;
    QString Category;
    QString CompanyName, MainBusinessLine, MainFaxLine, WWW, Specialties;
    bool MyCompany = false;
};

// The company tables: Vendors, CategoriesToVendors, VendorContacts,
// VendorPics and the own company's ImageLibrary row.
class VendorStore
{
public:
    // The columns a page may write one at a time.
    enum class Field {
        CompanyName, Address, City, State, PostalCode, Country, MainBusinessLine, MainFaxLine, WWW,
        Specialties, Notes, AvgPrice, PerUnit, Tax, Tip, ReportFooter, FontName, FontSize, FontBold,
        FontItalic, FontColor
    };
    enum class ContactField {
        Title, FirstName, LastName, Suffix, Nickname, JobTitle, Phone, Fax, Mobile, Pager, EMail, ContactNotes, ReportOrder
    };
    // The characters a contact's phone, fax, mobile and pager columns hold.
    static constexpr int PhoneLength = 25;

    explicit VendorStore(ado::Connection &db) : m_db(db) {}

    std::optional<VendorRow> vendor(qint32 vendorID) const;
    // True when the row is the own company.
    std::optional<bool> isMyCompany(qint32 vendorID) const;
    // The own company's id: keeps the one with the lowest id when there are
    // several, creates "My Company" when there is none, and gives it its
    // logo row when it has none; all in one transaction.
    qint32 ensureMyCompany();

    // Writes one column; false when no row was changed (the row has gone).
    bool write(qint32 vendorID, Field field, const QVariant &value);

    // Sorted distinct stored values of a text column, for the combos.
    QStringList distinctValues(Field field) const;

    // Every company but the built-in vendor (the own company too) by name;
    // grouped, once per category it serves, by category and name, only the
    // category given when it is above 0. The flat list's rows carry the
    // category 1, "Category".
    QList<VendorSummaryRow> summary(bool grouped, qint32 categoryID) const;
    // Renames an expense category everywhere; false when it has gone.
    bool renameCategory(qint32 categoryID, const QString &name);

    QList<ExpenseCategoryChoice> categories() const;
    QList<qint32> servedCategories(qint32 vendorID) const;
    // Adds or removes one link; false when there was nothing to change.
    bool setServed(qint32 vendorID, qint32 categoryID, bool served);

    // By last name, suffix and first name.
    QList<VendorContactRow> contacts(qint32 vendorID) const;
    std::optional<VendorContactRow> contact(qint32 contactID) const;
    qint32 addContact(qint32 vendorID, const QString &title, const QString &firstName, const QString &lastName,
                      const QString &suffix);
    bool removeContact(qint32 contactID);
    bool writeContact(qint32 contactID, ContactField field, const QString &value);
    QByteArray contactPicture(qint32 contactID) const;
    // Stores image bytes (an empty array clears the picture); bytes that are
    // not an image are refused (false, nothing written).
    bool setContactPicture(qint32 contactID, const QByteArray &image);

    // By name.
    QList<VendorPicRow> pictures(qint32 vendorID) const;
    QByteArray picture(qint32 picID) const;
    // Adds a picture; 0 and nothing written when the bytes are not an image.
    qint32 addPicture(qint32 vendorID, const QString &name, const QString &description, const QByteArray &image);
    bool removePicture(qint32 picID);
    // Replaces a picture's bytes, keeping its name and description; refuses
    // bytes that are not an image.
    bool replacePicture(qint32 picID, const QByteArray &image);
    bool renamePicture(qint32 picID, const QString &name);
    bool describePicture(qint32 picID, const QString &description);

    QByteArray logo(qint32 vendorID) const;
    // Stores the own company's logo; refuses bytes that are not an image.
    bool setLogo(qint32 vendorID, const QByteArray &image);

    // A new professional with the categories it serves, in one transaction;
    // gives its VendorID.
    qint32 addVendor(const QString &companyName, const QList<qint32> &categoryIDs);

    // Removes a professional with its links, contacts, pictures and quotes in
    // one transaction, then recomputes the master budget lines whose chosen
    // quote went with it. False when there was no such row.
    bool removeVendor(qint32 vendorID);

    static bool isImage(const QByteArray &bytes);

private:
    ado::Connection &m_db;
};
