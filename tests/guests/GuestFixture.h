#pragma once

#include "core/CurrentEvent.h"
#include "Fixtures.h"
#include "guests/GuestStore.h"
#include "guests/frmGuests.h"
#include "RowBuilders.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>

namespace guestfixture {

// A wedding with two guest categories and a role that allows no guest, in
// a fresh database, with the guest list page loaded on it.
struct Event
{
    testsupport::TempDatabase database;
    testsupport::ScriptedDialogs dialogs;
    ado::ConnectionPtr db = database.open();
    qint32 eventID = 0;
    static constexpr qint32 EventTypeID = 1;
    qint32 family = 0;
    qint32 friends = 0;
    qint32 bride = 1;      // a role that allows a guest
    qint32 ringBearer = 0; // a role that allows none

    Event()
    {
        eventID = testsupport::addEvent(*db, QStringLiteral("Smith Wedding"));
        CurrentEvent::SetEventID(eventID);
        db->Execute(QStringLiteral("INSERT INTO GuestCategories (EventTypeID, Category) VALUES (1, 'Family')"));
        family = qint32(db->LastInsertID());
        db->Execute(QStringLiteral("INSERT INTO GuestCategories (EventTypeID, Category) VALUES (1, 'Friends')"));
        friends = qint32(db->LastInsertID());
        db->Execute(QStringLiteral("INSERT INTO EventRoles (EventTypeID, Role, NoGuestAllowed) VALUES (1, 'Junior Usher', -1)"));
        ringBearer = qint32(db->LastInsertID());
    }

    // A family with its primary guest and, when named, its significant
    // other; a companion placeholder otherwise.
    qint64 addFamily(const QString &first, const QString &last, const QString &otherFirst = {}, const QString &otherLast = {},
                     qint32 categoryID = 0)
    {
        GuestPerson primary;
        primary.GTitle = QStringLiteral("Mr.");
        primary.GFName = first;
        primary.GLName = last;
        primary.GCName = first;
        GuestPerson other;
        if (otherFirst.isEmpty() && otherLast.isEmpty()) {
            other.GFName = QStringLiteral("Guest Of Mr. ") + first;
            other.GLName = last;
            other.GCName = QStringLiteral("Guest");
            other.GuestOf = true;
        } else {
            other.GFName = otherFirst;
            other.GLName = otherLast;
            other.GCName = otherFirst;
        }
        return GuestStore(*db).addFamily(eventID, categoryID, primary, other);
    }

    qint64 guestID(const QString &first) const
    {
        return db->Scalar(QStringLiteral("SELECT GuestID FROM GuestNames WHERE GFName = ?"), {first}).toLongLong();
    }
    QVariant value(const QString &sql, const QVariantList &params = {}) const { return db->Scalar(sql, params); }
};

inline void load(frmGuests &page, const Event &event)
{
    page.setEventID(event.eventID);
    page.setEventTypeID(Event::EventTypeID);
    page.Load();
}

inline QStringList entries(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

inline void selectFamily(frmGuests &page, const QString &text)
{
    const QList<QListWidgetItem *> found = page.lstPGuests->findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    page.lstPGuests->setCurrentItem(found.first());
}

// Shows the page as the user has it, so focus moves validate its fields.
inline bool showActive(QWidget &page)
{
    page.resize(1000, 700);
    page.show();
    QApplication::setActiveWindow(&page);
    return QTest::qWaitForWindowActive(&page);
}

// Moves the focus as a click or Tab does, and lets the validation run.
inline void moveFocus(QWidget *to)
{
    to->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace guestfixture
