/*
 * Gives the setup tests a temporary database, a store over it and scripted answers for the
 * two-level add and delete dialog. Building the fixture installs an asker that copies each request
 * into asked, takes the next entry of answers, writes it into the request and runs the caller's
 * Store callback if there is one. Destroying the fixture removes the asker. The row builders
 * insert through the same connection and hand back ids, so a test chains them: an event type
 * first, then its default category, then that category's items.
 */
#pragma once

#include "controls/StoreOnOK.h"
#include "core/CDBConnection.h"
#include "Fixtures.h"
#include "RowBuilders.h"
#include "setup/ParentChildPrompt.h"
#include "setup/SetupStore.h"

#include <QList>
#include <QString>
#include <QVariant>

// A fresh database with the shipped rows, message boxes scripted, and row
// builders for what the setup lists are used by.
struct SetupFixture
{
    // Declared first, so it is built before the connection and destroyed after it.
    testsupport::TempDatabase temp;
    testsupport::ScriptedDialogs dialogs;
    CDBConnection db;
    // Built from the connection that db hands out, so it has to stay declared after db.
    SetupStore store{*db.DBConnection()};

    // The two-level dialog answered by script: the requests it was given,
    // and the answers it gives in turn (false: cancelled). An add's OK runs
    // the caller's store as the dialog does; a refused one is then cancelled.
    struct Answer
    {
        bool ok = true;
        int option = 0;
        QString value;
        qint32 id = 0;
        // True leaves the request's ID as the caller set it, as for a typed name; false writes id
        // over it, as for an entry picked from the list.
        bool keepID = true;
    };
    // Copies taken before the answer is written in, so they show what the page passed.
    QList<ParentChildPrompt::Request> asked;
    QList<Answer> answers;

    SetupFixture()
    {
        // The lambda holds a pointer to this fixture, which is why the destructor has to take it
        // out again.
        ParentChildPrompt::SetAsker([this](ParentChildPrompt::Request &request, QWidget *) {
            asked.append(request);
            // With no answers left the prompt counts as cancelled: Answer{false} sets only ok.
            const Answer answer = answers.isEmpty() ? Answer{false} : answers.takeFirst();
            if (!answer.ok) {
                // A cancel is reported in three ways together: option -1, an empty value and a
                // false result.
                request.DefaultOption = -1;
                request.Value.clear();
                return false;
            }
            request.DefaultOption = answer.option;
            request.Value = answer.value;
            if (!answer.keepID)
                request.ID = answer.id;
            // Store reads the request, so option, value and ID must be filled in before this call.
            // A request without a Store skips it and simply succeeds.
            if (request.Store && !controls::RunStoreOnOK([&] { return request.Store(request); })) {
                request.DefaultOption = -1;
                request.Value.clear();
                return false;
            }
            return true;
        });
    }
    ~SetupFixture() { ParentChildPrompt::SetAsker({}); }

    QVariant scalar(const QString &sql, const QVariantList &params = {}) { return db->Scalar(sql, params); }
    // Table and where go into the SQL text as they are; only params are bound. The default
    // condition counts the whole table.
    int count(const QString &table, const QString &where = QStringLiteral("1 = 1"), const QVariantList &params = {})
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), params).toInt();
    }
    qint32 insert(const QString &sql, const QVariantList &params = {})
    {
        db->Execute(sql, params);
        // Read directly after the insert, because another insert on this connection would replace
        // it.
        return qint32(db->LastInsertID());
    }
    qint32 addEventType(const QString &name) { return insert(QStringLiteral("INSERT INTO EventTypes (EventType) VALUES (?)"), {name}); }
    qint32 addSubEvent(qint32 type, const QString &name)
    {
        return insert(QStringLiteral("INSERT INTO SubEvents (EventTypeID, SubEventName) VALUES (?, ?)"), {type, name});
    }
    qint32 addEvent(qint32 type, const QString &name)
    {
        return testsupport::addEvent(*db.DBConnection(), name, 2, type);
    }
    qint32 addParty(qint32 event, qint32 subEvent)
    {
        return testsupport::addParty(*db.DBConnection(), event, subEvent);
    }
    qint32 addGuest(qint32 event, qint32 category, qint32 role)
    {
        ado::Connection &c = *db.DBConnection();
        const auto group = qint32(testsupport::addFamily(c, event, {{QStringLiteral("CategoryID"), category}, {QStringLiteral("ContactNumber"), 0}}));
        testsupport::addGuest(c, group, QStringLiteral("Ann"), QStringLiteral("Lee"), 0, {{QStringLiteral("RoleID"), role}});
        // The result is the family's id, not the guest's.
        return group;
    }
    qint32 addCategoryName(const QString &name)
    {
        return insert(QStringLiteral("INSERT INTO ExpenseCategories (Category) VALUES (?)"), {name});
    }
    qint32 addDefaultCategory(qint32 type, qint32 category, double percent = 0, bool vendorRequired = false)
    {
        // A true flag is stored as -1, so tests compare with -1 and not with 1.
        return insert(QStringLiteral("INSERT INTO DefExpenseCategories (EventTypeID, CategoryID, PercentBgt, VendorRequired) "
                                     "VALUES (?, ?, ?, ?)"),
                      {type, category, percent, vendorRequired ? -1 : 0});
    }
    qint32 addDefaultItem(qint32 defExpCat, const QString &item, qint32 paidBy = 0)
    {
        return insert(QStringLiteral("INSERT INTO DefExpenseItems (DefExpCatID, Item, PaidBy) VALUES (?, ?, ?)"), {defExpCat, item, paidBy});
    }
    // A budget line of the event with its budget worksheet and one item.
    qint32 addBudgetLine(qint32 event, qint32 category, qint32 paidBy = 0)
    {
        // The worksheet goes in before the item, which needs its id. That worksheet id is also
        // what is returned, so a test can count the Items under it.
        insert(QStringLiteral("INSERT INTO SPCategories (EventID, CategoryID) VALUES (?, ?)"), {event, category});
        const qint32 sheet = insert(QStringLiteral("INSERT INTO VendorAssignments (EventID, VendorID, CategoryID, WorkSheetType) "
                                                   "VALUES (?, 1, ?, 0)"),
                                    {event, category});
        insert(QStringLiteral("INSERT INTO Items (VendorAssignmentID, Item, PaidBy) VALUES (?, 'Flowers', ?)"), {sheet, paidBy});
        return sheet;
    }
    qint32 addProfessional(const QString &company, qint32 category)
    {
        const qint32 vendor = insert(QStringLiteral("INSERT INTO Vendors (CompanyName, System, MyCompany) VALUES (?, 0, 0)"), {company});
        // This link row is what ties the professional to the category; the page tests count these
        // rows to see whether the tie survived.
        insert(QStringLiteral("INSERT INTO CategoriesToVendors (CategoryID, VendorID) VALUES (?, ?)"), {category, vendor});
        return vendor;
    }
};
