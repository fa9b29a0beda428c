/*
 * Fills a database with one large wedding whose names, dates and amounts take up as much room as
 * the columns, the locale's long date pattern and the largest amount allow. Builder does the work
 * in one transaction, in a fixed order: later steps find their rows through the ids that earlier
 * ones left in its lists of families, vendors and contacts and in the RealSizeEvent it returns.
 * The master budget is added up only after the commit. LongestDate supplies the days, and
 * ColumnSizes tells how many characters each column holds. NewRealSizeDatabase first makes an
 * empty database in a folder and then has it filled in the same way.
 */
#include "RealSizeEvent.h"

#include "RowBuilders.h"
#include "StationeryRows.h"
#include "Currency.h"
#include "ado/Catalog.h"
#include "ado/Transaction.h"
#include "core/CDBConnection.h"
#include "core/DatabaseBuilder.h"
#include "core/SubMain.h"
#include "domain/CNvFunctions.h"
#include "events/EventCreation.h"
#include "guests/GuestStore.h"
#include "invitations/InvitationStore.h"
#include "invitations/MenuItems.h"
#include "seating/SeatingStore.h"

#include <QDir>
#include <QHash>
#include <QStringList>
#include <QTime>

namespace sampledata {

using testsupport::addRow;
using testsupport::Columns;

namespace {

// ------------------------------------------------------------------ texts

// The characters the text columns hold, read from the database's schema.
class ColumnSizes
{
public:
    // Takes its share of the connection by value and hands it on to the catalog, which answers the
    // questions about the schema.
    explicit ColumnSizes(ado::ConnectionPtr db) : m_catalog(std::move(db)) {}
    int operator()(const QString &table, const QString &column)
    {
        // The dot keeps apart pairs whose names would run together to the same text: "GuestNames"
        // and "GTitle" become "GuestNames.GTitle".
        const QString key = table + u'.' + column;
        // Looks the size up without inserting anything, so a miss can be told from a size of 0.
        // Only a miss asks the catalog; the iterator that insert returns then serves the return
        // below like one that was found.
        auto found = m_sizes.constFind(key);
        if (found == m_sizes.constEnd())
            found = m_sizes.insert(key, m_catalog.DefinedSize(table, column));
        return *found;
    }

private:
    // Asked once for each column, however many rows are written to it.
    ado::Catalog m_catalog;
    // Sizes by "table.column". Entries are never dropped, so a column changed after its first use
    // keeps its old size here.
    QHash<QString, int> m_sizes;
};

// The words joined (over again when they run out) to exactly length
// characters, the last word cut where the room ends; never a blank or a
// hyphen at either end.
QString toLength(const QStringList &words, int length, const QString &separator = QStringLiteral(" "))
{
    // Needs at least one word that is not empty: the index is taken modulo the count of words, and
    // the loop ends only when the text grows. A length of zero or less gives an empty text.
    // Example: "Jr.", "Sr.", "III" at length 5 grow to "Jr. Sr." and are cut to "Jr. S".
    QString text;
    for (int i = 0; text.size() < length; ++i) {
        // No separator before the first word, so the text starts with a word's own first letter.
        if (!text.isEmpty())
            text += separator;
        text += words[i % words.size()];
    }
    text.truncate(length);
    // The last character is replaced and not removed, which would make the text shorter than
    // asked. "Jr. Sr." cut to 4 characters is "Jr. " with a blank at the end, and becomes "Jr.e".
    // One replacement is enough, as the text then ends in a letter.
    while (text.endsWith(u' ') || text.endsWith(u'-') || text.endsWith(u'.'))
        text[text.size() - 1] = u'e';
    return text;
}

// This pool and the name and address pools below are read with an index modulo their size, so they
// may grow or shrink but not be empty. Reordering one gives other families other names, and the
// places that name an entry by a fixed index then pick a different one.
const QStringList Titles{QStringLiteral("Mr."),        QStringLiteral("Mrs."),     QStringLiteral("Ms."),
                         QStringLiteral("Dr."),        QStringLiteral("Prof."),    QStringLiteral("The Honourable"),
                         QStringLiteral("Reverend"),   QStringLiteral("Mx."),      QStringLiteral("Lieutenant Colonel"),
                         QStringLiteral("Dame")};
// Hyphens and blanks matter here: addFamilies takes the part before the first hyphen as the
// primary guest's GCName ("Jean-Baptiste" gives "Jean") and the part before the first blank as the
// partner's ("José María" gives "José").
const QStringList FirstNames{
    QStringLiteral("Jean-Baptiste"), QStringLiteral("Marie-Thérèse"), QStringLiteral("François"),    QStringLiteral("Anne-Sophie"),
    QStringLiteral("Zoë"),           QStringLiteral("Søren"),         QStringLiteral("José María"),  QStringLiteral("Björn"),
    QStringLiteral("Łucja"),         QStringLiteral("Siobhán"),       QStringLiteral("Chloé"),       QStringLiteral("Renée"),
    QStringLiteral("Héloïse"),       QStringLiteral("Joaquín"),       QStringLiteral("Małgorzata"),  QStringLiteral("Aurélien"),
    QStringLiteral("Ólafur"),        QStringLiteral("Christopher"),   QStringLiteral("Elizabeth"),   QStringLiteral("Bartholomew"),
    QStringLiteral("Guinevere"),     QStringLiteral("Maximilian"),    QStringLiteral("Evangeline"),  QStringLiteral("Anne-Marie"),
    QStringLiteral("Karl-Heinz"),    QStringLiteral("Dagný"),         QStringLiteral("Ximena"),      QStringLiteral("Padraig")};
// addFamilies steps through these by seven. As 7 and 22, the number of entries, have no common
// divisor, every name is used before one comes round again. Another count should keep that
// property.
const QStringList LastNames{
    QStringLiteral("Fitzgerald-Montgomery"), QStringLiteral("Núñez de la Peña"),   QStringLiteral("Østergård"),
    QStringLiteral("Müller-Lüdenscheidt"),   QStringLiteral("Worthington-Smythe"), QStringLiteral("O'Sullivan"),
    QStringLiteral("van der Westhuizen"),    QStringLiteral("Dąbrowski-Kowalczyk"), QStringLiteral("Saint-Exupéry"),
    QStringLiteral("Castellanos-Ibáñez"),    QStringLiteral("MacAllister"),         QStringLiteral("Papadopoulou"),
    QStringLiteral("Björnsdóttir"),          QStringLiteral("Ó Briain"),            QStringLiteral("Featherstonehaugh"),
    QStringLiteral("de Montmorency"),        QStringLiteral("Wojciechowska"),       QStringLiteral("Villeneuve-Lefèvre"),
    QStringLiteral("Abernathy"),             QStringLiteral("Lindqvist-Åkesson"),   QStringLiteral("Hernández"),
    QStringLiteral("Kowalczyk")};
// Family 0 gets several of these joined to fill the column; the other families that have a suffix
// get a single one.
const QStringList Suffixes{QStringLiteral("Jr."), QStringLiteral("Sr."), QStringLiteral("III"), QStringLiteral("Ph.D."),
                           QStringLiteral("Esq."), QStringLiteral("M.D.")};
const QStringList ChildNames{QStringLiteral("Léa-Rose"), QStringLiteral("Noé"), QStringLiteral("Amélie"), QStringLiteral("Mateo"),
                             QStringLiteral("Zoë-Louise"), QStringLiteral("Hannah-Mae")};
const QStringList Streets{QStringLiteral("North Worthington Boulevard"), QStringLiteral("Rue du Faubourg Saint-Honoré"),
                          QStringLiteral("Königsallee"), QStringLiteral("Avenida de la Constitución"),
                          QStringLiteral("Old Harbour Lane"), QStringLiteral("Østerbrogade")};
// Cities, States and Countries are read with the same number for a family or vendor, but their
// entries do not line up as real places. Only addClients picks a matching set by fixed index:
// Cities[0], States[2] and Countries[2] give Saint-Jean-sur-Richelieu, Québec, Canada.
const QStringList Cities{QStringLiteral("Saint-Jean-sur-Richelieu"), QStringLiteral("Mönchengladbach"), QStringLiteral("San Francisco"),
                         QStringLiteral("Llandudno Junction"), QStringLiteral("Castellón de la Plana"), QStringLiteral("Springfield")};
const QStringList States{QStringLiteral("Massachusetts"), QStringLiteral("Nordrhein-Westfalen"), QStringLiteral("Québec"),
                         QStringLiteral("California"), QStringLiteral("Comunidad Valenciana"), QStringLiteral("Illinois")};
const QStringList Countries{QStringLiteral("United States of America"), QStringLiteral("Deutschland"), QStringLiteral("Canada"),
                            QStringLiteral("United Kingdom"), QStringLiteral("España"), QStringLiteral("United States")};

// The sub-events of the wedding, each named with 30 characters: the six the
// program ships renamed (their stages and stationery stay theirs) and two
// more.
const QStringList SubEventNames{QStringLiteral("Engagement Party at the Harbor"), QStringLiteral("Bridal Shower at the Tea Rooms"),
                                QStringLiteral("Rehearsal Dinner at Villa Rosa"), QStringLiteral("Ceremony at Saint Mary's Abbey"),
                                QStringLiteral("Reception in the Long Ballroom"), QStringLiteral("Farewell Brunch by the Seaside"),
                                QStringLiteral("Welcome Drinks at the Old Mill"), QStringLiteral("Morning-After Pool Party Lunch")};

// Read by the vendor's number without a modulo, so there must be at least RealSizeProfessionals
// names. The order counts too: fillBudget picks vendors by position, with the caterer at 0 and the
// couturier at 5.
const QStringList CompanyNames{
    QStringLiteral("Ashcombe Hall Fine Catering & Banqueting"), QStringLiteral("Fleur-de-Lys Floral Designs & Decorators"),
    QStringLiteral("Montgomery & Fitzgerald Photography Ltd."), QStringLiteral("Crème de la Crème Patisserie & Cake Shop"),
    QStringLiteral("The Silver Strings Chamber Music Quartet"), QStringLiteral("Bellevue Bridal Couture & Tailoring Corp"),
    QStringLiteral("Lumière Cinematic Wedding Films & Photos"), QStringLiteral("Golden Carriage Vintage Car Hire Service"),
    QStringLiteral("Champagne & Oysters Mobile Bar Companies"), QStringLiteral("Saint-Exupéry Letterpress and Stationers"),
    QStringLiteral("Harborview Lighting and Audio-Visual Inc"), QStringLiteral("Villa Rosa Estate Weddings & Gardens Ltd"),
    QStringLiteral("Núñez de la Peña Event Rentals and Tents"), QStringLiteral("Whitfield and Worthington Jewellers Ltd."),
    QStringLiteral("Blossom & Bough Décor and Styling Studio"), QStringLiteral("The Grand Ashcombe Hotel & Conference Co"),
    QStringLiteral("Østergård Nordic Hair and Beauty Atelier"), QStringLiteral("Featherstonehaugh Favours & Gift Company"),
    QStringLiteral("Reverend Dr. Ó Briain Celebrant Services"), QStringLiteral("Müller-Lüdenscheidt Wedding Planners Ltd")};

// addCheckLists changes the order of a copy of these words for each task and joins them to the
// length it needs.
const QStringList TaskWords{
    QStringLiteral("Confirm"),    QStringLiteral("the"),       QStringLiteral("final"),     QStringLiteral("head"),
    QStringLiteral("count,"),     QStringLiteral("seating"),   QStringLiteral("plan,"),     QStringLiteral("dietary"),
    QStringLiteral("requests"),   QStringLiteral("and"),       QStringLiteral("arrival"),   QStringLiteral("times"),
    QStringLiteral("with"),       QStringLiteral("the"),       QStringLiteral("banqueting"), QStringLiteral("manager,"),
    QStringLiteral("florist,"),   QStringLiteral("quartet"),   QStringLiteral("and"),       QStringLiteral("chauffeurs")};

// Expects n of 0 or more. The middle part then runs from 0100 to 9099 and the extension from 10 to
// 99, so the whole text is 25 characters for any n. With n = 142 it is "+1 (503) 555-0242 ext.
// 62".
QString phoneNumber(int length, int n)
{
    // "+1 (503) 555-0142 ext. 12" as long as the column allows.
    const QString whole = QStringLiteral("+1 (503) 555-%1 ext. %2").arg(100 + n % 9000, 4, 10, QChar(u'0')).arg(10 + n % 90);
    // A cut just behind a gap would leave a blank at the end: 18 characters give "+1 (503)
    // 555-0242 ", which becomes 17 characters.
    return whole.left(length).trimmed();
}

// A list of one column, made to be appended with + to the other columns of a row.
Columns money(const QString &column, qint64 cents)
{
    // Currency's raw value counts ten-thousandths, so a cent is 100 of them: 1,234,567.89 is
    // 123456789 cents and 12345678900 raw. Working in whole cents keeps the sums of the budget
    // exact, where floating point could lose the last digit.
    return {{column, QVariant::fromValue(Currency::fromRaw(cents * 100))}};
}

// ------------------------------------------------------------------ dates

// The length of a day's text in the locale's long date pattern.
qsizetype longTextLength(const QDate &day, const QLocale &locale)
{
    // Counts characters, not the width on paper; two days with texts of equal length are the same
    // to LongestDate.
    return locale.toString(day, QLocale::LongFormat).size();
}

// count days of the longest form from `from` on.
QList<QDate> longestDates(QDate from, int count, const QLocale &locale)
{
    // Each search starts on the day after the last one found, so the days differ and ascend. Each
    // is the longest of the year that starts at its own search, and each search formats every day
    // of that year.
    QList<QDate> days;
    while (days.size() < count) {
        days << LongestDate(from, locale);
        from = days.last().addDays(1);
    }
    return days;
}

// ------------------------------------------------------------------ the builder

class Builder
{
public:
    // Keeps references to the caller's connection, which must outlive the builder. A builder is
    // good for one build: its lists of ids are only ever appended to, and other methods read them
    // by position.
    Builder(CDBConnection &db, const QLocale &locale)
        : m_cnn(db), m_db(*db.DBConnection()), m_size(db.DBConnection())
    {
        // Read once, so all days are counted from the same date even when midnight passes during
        // the run.
        const QDate today = QDate::currentDate();
        // The wedding a year and more ahead, so the sample never falls in the past.
        m_eventDay = LongestDate(today.addDays(400), locale);
        // The search covers the whole year after the event, so this day need not be the next one
        // in the calendar. In US English, where the longest day is a Wednesday in September with a
        // two-digit date, it is at least a week later.
        m_dayAfter = LongestDate(m_eventDay.addDays(1), locale);
        // Starts from tomorrow. These four serve as due, payment and invoice dates through date().
        m_dates = longestDates(today.addDays(1), 4, locale);
    }

    // Runs the steps in the order their data needs. Families must exist before they are invited,
    // and invited before they reply; seats and meals go to guests marked as attending; quotes need
    // the vendors, and invoices link to lines and payments of the budget. Moving a step up can
    // leave an UPDATE that matches no row without any error.
    RealSizeEvent build()
    {
        {
            // The block around the steps ends this transaction before rollUpBudget starts. Its
            // work goes over connections of its own, which could not see rows that are not
            // committed yet.
            ado::Transaction transaction(m_db);
            // Must come before createEvent, which puts the ids of the added sub-events into the
            // event.
            nameSubEvents();
            createEvent();
            describeParties();
            addClients();
            addFamilies();
            invite();
            reply();
            seatInRooms();
            addMenu();
            addProfessionals();
            addOwnCompany();
            fillBudget();
            // After fillBudget: the first invoice is attached to a line and a payment that are
            // written there.
            addInvoices();
            addCheckLists();
            fillTimeline();
            addStationery();
            // Reached only when no step has thrown.
            transaction.commit();
        }
        // The master budget adds its lines up as the worksheets' dialogs do,
        // on connections of their own once the rows are there.
        rollUpBudget();
        return m_made;
    }

private:
    // The room of a column in characters, through the cache in m_size.
    int size(const char *table, const char *column) { return m_size(QString::fromLatin1(table), QString::fromLatin1(column)); }
    // Wraps round after the four days, so date(4) is date(0) again. A longer run of n therefore
    // repeats days and does not ascend; n must not be negative.
    QDate date(int n) const { return m_dates[n % m_dates.size()]; }

    // SubEventNames holds the names in the order of the shipped ids, 1 to 6, so id 5 gets entry 4,
    // the reception. The names after these six become new rows, and RealSizeSubEvents may not
    // exceed the number of names in the list.
    void nameSubEvents()
    {
        for (int kind = 1; kind <= 6; ++kind)
            m_db.Execute(QStringLiteral("UPDATE SubEvents SET SubEventName = ? WHERE SubEventID = ?"), {SubEventNames[kind - 1], kind});
        // The database gives the new sub-events their ids; they are kept for createEvent.
        for (int extra = 6; extra < RealSizeSubEvents; ++extra)
            m_subEventIDs << qint32(addRow(m_db, QStringLiteral("SubEvents"),
                                           {{QStringLiteral("EventTypeID"), 1}, {QStringLiteral("SubEventName"), SubEventNames[extra]}}));
    }

    void createEvent()
    {
        // The reception first: the sub-event the pages open on.
        const QList<qint32> shipped{5, 4, 1, 2, 3, 6};
        // Becomes a text such as "5;4;1;2;3;6" followed by the ids of the added sub-events. This
        // order is relied on throughout: parties[0] is taken as the reception and parties[1] as
        // the ceremony.
        QStringList ids;
        for (qint32 id : shipped + m_subEventIDs)
            ids << QString::number(id);
        m_made.eventName = QStringLiteral("Marie-Thérèse Fitzgerald-Montgomery & Jean-Baptiste Núñez de la Peña Wedding");
        m_made.eventID = EventCreation::CreateEvent(m_db, {m_made.eventName, 1, ids.join(u';'), m_eventDay});
        // An id of 0 means no event was made. Going on would attach all later rows to an event
        // that does not exist, so the build stops before the commit.
        if (m_made.eventID == 0)
            throw std::runtime_error("the real-size event could not be made");
        // A booked event with its budget: it has invoices in the navigation tree.
        m_db.Execute(QStringLiteral("UPDATE Events SET EventStatusID = 2, EventEndDate = ?, Source = ? WHERE EventID = ?"),
                     {m_dayAfter, QStringLiteral("Recommended by the Grand Ashcombe Hotel's events team"), m_made.eventID});
        // Currency's raw unit again: cents times 100.
        m_db.Execute(QStringLiteral("UPDATE Events SET Budget = ? WHERE EventID = ?"),
                     {QVariant::fromValue(Currency::fromRaw(LargestAmountCents * 100)), m_made.eventID});
        // Sorted by id, the order in which the parties were made, so that the list follows the
        // order of the sub-events given above.
        for (ado::Recordset rs = m_db.Open(QStringLiteral("SELECT PartyID FROM Parties WHERE EventID = ? ORDER BY PartyID"), {m_made.eventID});
             !rs.EOF_(); rs.MoveNext())
            m_made.parties << rs.field(0).toInt();
        // The reception, which gets the rooms, the menu, the timeline and the stationery.
        m_made.partyID = m_made.parties.value(0);
        // Entry 4 is the name that nameSubEvents gave to sub-event 5, the first in the list of
        // ids.
        m_made.partyName = SubEventNames[4];
    }

    void describeParties()
    {
        // Values are bound by position, so the list must follow the order of the columns in the
        // statement. The times are 10:45, 11:45 and 12:45 in turn, with two digits in the hour on
        // either kind of clock.
        for (int p = 0; p < m_made.parties.size(); ++p)
            m_db.Execute(QStringLiteral("UPDATE Parties SET Date = ?, Time = ?, GivenBy = ?, Theme = ?, Address = ?, City = ?, State = ?, "
                                        "PostalCode = ?, Country = ?, EstGuests = ?, Style = ?, Colors = ?, FoodService = ? "
                                        "WHERE PartyID = ?"),
                         {m_eventDay, QTime(10 + p % 3, 45),
                          QStringLiteral("The parents of the bride, Mr. and Mrs. Fitzgerald-Montgomery"),
                          QStringLiteral("An English country garden in late summer, ivory and sage"),
                          QStringLiteral("The Grand Ashcombe Hotel, Long Ballroom, 1200 North Worthington Boulevard"),
                          QStringLiteral("Saint-Jean-sur-Richelieu"), QStringLiteral("Québec"), QStringLiteral("J3B 1Y9"),
                          QStringLiteral("Canada"), 330, QStringLiteral("Black tie, formal seated dinner"),
                          QStringLiteral("Ivory, sage green and antique gold"), QStringLiteral("Plated dinner of five courses"),
                          m_made.parties[p]});
    }

    // The event's primary client contact at the fields' lengths, and a second one.
    void addClients()
    {
        // This and the next statement reach every contact of the event with a ContactNumber above
        // 0. They must run before the second contact is added below, or he would get the first
        // one's name and address too.
        m_db.Execute(QStringLiteral("UPDATE GuestNames SET GTitle = 'Ms.', GFName = 'Marie-Thérèse', GLName = 'Fitzgerald-Montgomery', "
                                    "GCName = 'Marie' WHERE GroupID IN (SELECT GroupID FROM GroupIDs WHERE EventID = ? AND ContactNumber > 0)"),
                     {m_made.eventID});
        m_db.Execute(QStringLiteral("UPDATE GroupIDs SET Address = ?, City = ?, State = ?, PostalCode = ?, Country = ?, HPhone = ?, "
                                    "WPhone = ?, MPhone = ?, \"E-Mail\" = ? WHERE EventID = ? AND ContactNumber > 0"),
                     {QStringLiteral("Apartment 12B, 1234 North Worthington Boulevard"), Cities[0], States[2],
                      QStringLiteral("J3B 1Y9-CA").left(size("GroupIDs", "PostalCode")), Countries[2],
                      phoneNumber(size("GroupIDs", "HPhone"), 142), phoneNumber(size("GroupIDs", "WPhone"), 143),
                      phoneNumber(size("GroupIDs", "MPhone"), 144), QStringLiteral("marie-therese.fitzgerald-montgomery@example.com"),
                      m_made.eventID});
        // Gets a name only, with no address or telephone, so the event also has a contact with
        // those fields unset.
        const qint64 second = addRow(m_db, QStringLiteral("GroupIDs"), {{QStringLiteral("EventID"), m_made.eventID}, {QStringLiteral("ContactNumber"), 2}});
        addRow(m_db, QStringLiteral("GuestNames"),
               {{QStringLiteral("GroupID"), second}, {QStringLiteral("GTitle"), QStringLiteral("Mr.")},
                {QStringLiteral("GFName"), QStringLiteral("Jean-Baptiste")}, {QStringLiteral("GLName"), QStringLiteral("Núñez de la Peña")}});
    }

    // A name of the family: family 0 at the column's whole length, the next
    // nine a few characters shorter each, the rest as planners type them.
    QString name(const QStringList &pool, int family, int pick, const char *column)
    {
        // The three entries are joined, and repeated if need be, to the wanted length. In a column
        // of 50 characters family 0 gets 50, family 1 gets 47 and family 9 gets 23.
        const int length = size("GuestNames", column);
        if (family < 10)
            return toLength(QStringList{pool[pick % pool.size()], pool[(pick + 3) % pool.size()], pool[(pick + 7) % pool.size()]},
                            length - 3 * family);
        // Taken whole from the pool, without a cut to the column's size.
        return pool[pick % pool.size()];
    }

    void addFamilies()
    {
        // The family's number f decides everything about it by remainders, so each run makes the
        // same families, and the share of couples, children or replies can be read off the
        // conditions.
        for (int f = 0; f < RealSizeFamilies; ++f) {
            GuestPerson primary, partner;
            primary.GTitle = name(Titles, f, f, "GTitle");
            primary.GFName = name(FirstNames, f, f, "GFName");
            // Neighbouring families get last names far apart in the pool. From family 10 on, first
            // and last name of the primary guest repeat together only after 308 families, the
            // least common multiple of 28 and 22.
            primary.GLName = name(LastNames, f, f * 7, "GLName");
            // The first ten have a text of their own, filled like the other names; later families
            // use the first name up to its hyphen.
            primary.GCName = f < 10 ? name(FirstNames, f, f + 1, "GCName") : primary.GFName.section(u'-', 0, 0);
            // Families 0, 4, 13, 22 and so on have a suffix, and only family 0 has one as long as
            // the column.
            if (f == 0 || f % 9 == 4)
                primary.GSuffix = f == 0 ? toLength(Suffixes, size("GuestNames", "GSuffix")) : Suffixes[f % Suffixes.size()];
            // Two of three families are couples, every fourth couple with a
            // double name; the others bring a guest.
            if (f % 3 != 2) {
                partner.GTitle = name(Titles, f, f + 1, "GTitle");
                partner.GFName = name(FirstNames, f, f + 5, "GFName");
                // For family 13 this is "Müller-Lüdenscheidt-Wojciechowska": entry 91 % 22 = 3 of
                // the pool, then entry 16.
                const QString both = primary.GLName + u'-' + LastNames[(f + 3) % LastNames.size()];
                // The length asked for is never more than the double name has, as toLength would
                // otherwise repeat the name to fill the column. When the column is shorter, the
                // name is cut to fit.
                partner.GLName = f % 4 != 1 ? primary.GLName : toLength({both}, std::min<int>(int(both.size()), size("GuestNames", "GLName")));
                partner.GCName = partner.GFName.section(u' ', 0, 0);
            } else {
                // The guest stays without a name and is marked as the guest of the primary one.
                partner.GuestOf = true;
            }
            // Set for partners and for unnamed guests alike.
            partner.Type = GuestPerson::Other;
            const qint64 family = GuestStore(m_db).addFamily(m_made.eventID, 1 + f % 8, primary, partner);
            // Position f in the list is family f; invite and reply choose families by that
            // position.
            m_families << family;
            // Family 2 lives at "174 Königsallee, Apartment 3". The first part of the postal code
            // lies between 10000 and 99998, so it has five digits for any family. Family 0's mail
            // address fills its column exactly: "@example.com" is 12 characters, which are taken
            // off the length of the part before it. That part is joined with dots, and toLength
            // sees to it that it does not end in one.
            m_db.Execute(QStringLiteral("UPDATE GroupIDs SET Address = ?, City = ?, State = ?, PostalCode = ?, Country = ?, HPhone = ?, "
                                        "MPhone = ?, \"E-Mail\" = ?, Notes = ? WHERE GroupID = ?"),
                         {QStringLiteral("%1 %2, Apartment %3").arg(100 + f * 37).arg(Streets[f % Streets.size()]).arg(f % 40 + 1),
                          Cities[f % Cities.size()], States[f % States.size()],
                          QStringLiteral("%1-%2").arg(10000 + f * 613 % 89999).arg(1000 + f, 4).left(size("GroupIDs", "PostalCode")),
                          Countries[f % Countries.size()], phoneNumber(size("GroupIDs", "HPhone"), f),
                          phoneNumber(size("GroupIDs", "MPhone"), f + 500),
                          f == 0 ? toLength({QStringLiteral("marie-therese"), QStringLiteral("fitzgerald-montgomery"), QStringLiteral("family")},
                                            size("GroupIDs", "E-Mail") - 12, QStringLiteral(".")) + QStringLiteral("@example.com")
                                 : QStringLiteral("family.%1@fitzgerald-montgomery-wedding.example.com").arg(f),
                          QStringLiteral("Old friends of the bride's parents from the sailing club; seat near the dance floor."), family});
            // Every fifth family, the longest one, number 0, among them.
            if (f % 5 == 0)
                addChildren(family, f);
            // Comes last, when the names, the address and the children are stored. This call takes
            // the CDBConnection itself, which is why the builder keeps it beside the plain
            // connection.
            CNvFunctions().CreateLabelForGroup(qint32(family), 114601, QStringLiteral("and"), QStringLiteral("Family"), m_cnn);
        }
    }

    void addChildren(qint64 family, int f)
    {
        // Yes and no are stored as -1 and 0 in these tables, as in Attending, Paid, Done and
        // Selected; queries test for <> 0.
        m_db.Execute(QStringLiteral("UPDATE GroupIDs SET ChildFlag = -1 WHERE GroupID = ?"), {family});
        // One to three children: family 0 has one, family 5 has three and family 10 has two. Ages
        // run from 3 to 15; family 5's children are 8, 12 and 3. The last name is read back from
        // the stored row of Type 0, so the family must have been added before. Family 0's child
        // has a first name as long as the column.
        for (int c = 0; c <= f % 3; ++c)
            addRow(m_db, QStringLiteral("GuestNames"),
                   {{QStringLiteral("GroupID"), family},
                    {QStringLiteral("Type"), 2},
                    {QStringLiteral("GFName"), f == 0 ? toLength(ChildNames, size("GuestNames", "GFName"), QStringLiteral("-"))
                                                      : ChildNames[(f + c) % ChildNames.size()]},
                    {QStringLiteral("GLName"), m_db.Scalar(QStringLiteral("SELECT GLName FROM GuestNames WHERE GroupID = ? AND Type = 0"), {family})},
                    {QStringLiteral("Age"), 3 + (f + 4 * c) % 13}});
    }

    // Everyone to the reception and the ceremony; about a quarter of the
    // families to each of the others.
    void invite()
    {
        for (int p = 0; p < m_made.parties.size(); ++p) {
            for (int f = 0; f < m_families.size(); ++f) {
                // The first two parties take every family. Of the others, party 2 takes families
                // 2, 6, 10 and so on, and party 4 takes 0, 4, 8; parties four apart invite the
                // same families.
                if (p >= 2 && f % 4 != p % 4)
                    continue;
                // All members are invited, children included, as the rows are read back from the
                // table and not from the two persons given to addFamily.
                QList<MemberInvitation> members;
                for (ado::Recordset rs = m_db.Open(QStringLiteral("SELECT GuestID FROM GuestNames WHERE GroupID = ?"), {m_families[f]});
                     !rs.EOF_(); rs.MoveNext())
                    members.append({rs.field(0).toLongLong(), true});
                InvitationStore(m_db).saveFamily(m_made.parties[p], m_families[f], members, false, {});
            }
        }
    }

    // Two of three families have replied to the first two sub-events, with
    // their travel and hotel rooms; one in ten of them declined.
    void reply()
    {
        // Needs at least two parties, the reception and the ceremony, which invited all families.
        for (int p = 0; p < 2; ++p) {
            const qint32 party = m_made.parties[p];
            for (int f = 0; f < m_families.size(); ++f) {
                // These families keep the rows as invite left them, so lists also show guests who
                // have not replied.
                if (f % 3 == 1)
                    continue;
                // Of families 0 to 29, twenty have replied, and 9 and 29 of those decline; 19 is
                // among the ones without a reply.
                const bool coming = f % 10 != 9;
                // Changes the row of this party and family that the invitation made. Families that
                // decline get the travel and hotel texts too; only the note differs.
                m_db.Execute(QStringLiteral("UPDATE PartyDetails SET RSVPd = -1, ADate = ?, ATime = ?, ALocation = ?, ACarrier = ?, "
                                            "ACarrierNo = ?, Pickup = -1, DDate = ?, DTime = ?, DLocation = ?, DCarrier = ?, DCarrierNo = ?, "
                                            "Hotel = ?, CheckInDate = ?, CheckOutDate = ?, RSVPNote = ? WHERE PartyID = ? AND GroupID = ?"),
                             {m_eventDay, QTime(11, 55), QStringLiteral("Montréal-Pierre Elliott Trudeau International Airport"),
                              QStringLiteral("Lufthansa German Airlines"), QStringLiteral("LH 4711/UA 9170").left(size("PartyDetails", "ACarrierNo")),
                              m_dayAfter, QTime(12, 35), QStringLiteral("Montréal-Pierre Elliott Trudeau International Airport"),
                              QStringLiteral("Lufthansa German Airlines"), QStringLiteral("LH 4712/UA 9171").left(size("PartyDetails", "DCarrierNo")),
                              QStringLiteral("The Grand Ashcombe Hotel & Conference Centre"), m_eventDay, m_dayAfter,
                              coming ? QStringLiteral("Delighted to come; one vegetarian meal and a high chair, please.")
                                     : QStringLiteral("With our regrets: we are abroad that week."),
                              party, m_families[f]});
                // One answer for the whole family: every member either comes or does not.
                m_db.Execute(QStringLiteral("UPDATE Invitees SET Attending = ? WHERE PartyID = ? AND GuestID IN "
                                            "(SELECT GuestID FROM GuestNames WHERE GroupID = ?)"),
                             {coming ? -1 : 0, party, m_families[f]});
                // Only families who come have a room. It hangs on the row of the party and family
                // together, so a family has one for each of the two parties. The nights run from 3
                // to 14.
                if (coming)
                    addRow(m_db, QStringLiteral("HotelRooms"),
                           {{QStringLiteral("PartyGroupID"),
                             m_db.Scalar(QStringLiteral("SELECT PartyGroupID FROM PartyDetails WHERE PartyID = ? AND GroupID = ?"), {party, m_families[f]})},
                            {QStringLiteral("RoomType"), QStringLiteral("Deluxe King Suite with Harbour View")},
                            {QStringLiteral("NumNights"), 3 + f % 12}});
            }
        }
    }

    // The reception seats its guests in a room of 30 tables of ten, with a
    // second, smaller room; the last guests who replied are not seated yet.
    void seatInRooms()
    {
        SeatingStore seating(m_db);
        m_made.roomName = QStringLiteral("The Grand Ballroom at Ashcombe");
        m_made.roomID = seating.addRoom(m_made.partyID, m_made.roomName);
        seating.addTables(m_made.roomID, 3, RealSizeTables);
        seating.addTables(seating.addRoom(m_made.partyID, QStringLiteral("The Orangery & Garden Terraces")), 2, 4);
        // As long as the label's column, and returned so that a test can look for it. It goes to
        // the object with the lowest id in the ballroom.
        m_made.tableName = toLength({QStringLiteral("Table One"), QStringLiteral("for the Families of the Bride and Groom")},
                                    size("RoomObjects", "ObjectLabel"));
        m_db.Execute(QStringLiteral("UPDATE RoomObjects SET ObjectLabel = ? WHERE ObjectID = (SELECT MIN(ObjectID) FROM RoomObjects WHERE RoomID = ?)"),
                     {m_made.tableName, m_made.roomID});
        // Both lists are sorted and then paired by position. Guests come family by family and
        // chairs table by table, so families sit together, with the Type 0 member first.
        QList<qint64> guests, chairs;
        for (ado::Recordset rs = m_db.Open(QStringLiteral("SELECT i.GuestID FROM Invitees i JOIN GuestNames n ON n.GuestID = i.GuestID "
                                                          "WHERE i.PartyID = ? AND i.Attending <> 0 ORDER BY n.GroupID, n.Type, n.GuestID"),
                                           {m_made.partyID});
             !rs.EOF_(); rs.MoveNext())
            guests << rs.field(0).toLongLong();
        for (ado::Recordset rs = m_db.Open(QStringLiteral("SELECT ChairID FROM RoomObjectChairs c JOIN RoomObjects o ON o.ObjectID = c.ObjectID "
                                                          "WHERE o.RoomID = ? ORDER BY o.ObjectID, c.ChairID"),
                                           {m_made.roomID});
             !rs.EOF_(); rs.MoveNext())
            chairs << rs.field(0).toLongLong();
        // Leaves at least 12 guests without a seat and at least 15 chairs free. With 310 guests
        // and 300 chairs, 285 are seated. If either list is too short the number is negative and
        // nobody is seated.
        const qsizetype seated = std::min(guests.size() - 12, chairs.size() - 15);
        for (qsizetype g = 0; g < seated; ++g)
            m_db.Execute(QStringLiteral("UPDATE RoomObjectChairs SET GuestID = ? WHERE ChairID = ?"), {guests[g], chairs[g]});
    }

    // The reception's dinner: guests choose a meal.
    void addMenu()
    {
        // The reception is marked as one where a meal must be chosen, before its meals are added.
        MenuItems::StoreSelectionRequired(m_db, m_made.partyID, true);
        QList<qint32> meals;
        // The texts hold accented letters and are read as UTF-8.
        for (const char *meal : {"Pan-Seared Chilean Sea Bass with Saffron Beurre Blanc and Samphire",
                                 "Slow-Roasted Beef Wellington with Truffled Pommes Purée and Jus",
                                 "Wild Mushroom and Chestnut Risotto with Aged Parmigiano-Reggiano"})
            meals << MenuItems::InsertItem(m_db, m_made.partyID, QString::fromUtf8(meal));
        // Spreads the meals by the remainder of the guest's id: guest 7 gives 1 and has the second
        // one. Guests who decline or have not replied are left out, so this depends on what reply
        // has stored.
        m_db.Execute(QStringLiteral("UPDATE Invitees SET MenuID = CASE GuestID % 3 WHEN 0 THEN ? WHEN 1 THEN ? ELSE ? END "
                                    "WHERE PartyID = ? AND Attending <> 0"),
                     {meals[0], meals[1], meals[2], m_made.partyID});
    }

    void addProfessionals()
    {
        // Names longer than the column are cut.
        const int company = size("Vendors", "CompanyName");
        for (int v = 0; v < RealSizeProfessionals; ++v) {
            // The web address is made from the first two words of the name, in small letters
            // without blanks and "&": "Ashcombe Hall" gives "ashcombehall", and "Montgomery &"
            // gives "montgomery". The first vendor has the largest average price; the second has
            // 2469134 cents, 24,691.34.
            const qint64 vendor = addRow(
                m_db, QStringLiteral("Vendors"),
                Columns{{QStringLiteral("CompanyName"), CompanyNames[v].left(company)},
                 {QStringLiteral("Address"), QStringLiteral("Unit %1, %2 Old Harbour Lane").arg(v + 1).arg(2000 + 17 * v)},
                 {QStringLiteral("City"), Cities[v % Cities.size()]},
                 {QStringLiteral("State"), States[v % States.size()]},
                 {QStringLiteral("PostalCode"), QStringLiteral("%1-%2").arg(20000 + v * 311).arg(4000 + v).left(size("Vendors", "PostalCode"))},
                 {QStringLiteral("Country"), Countries[v % Countries.size()]},
                 {QStringLiteral("MainBusinessLine"), phoneNumber(size("Vendors", "MainBusinessLine"), 1000 + v)},
                 {QStringLiteral("MainFaxLine"), phoneNumber(size("Vendors", "MainFaxLine"), 2000 + v)},
                 {QStringLiteral("WWW"), QStringLiteral("https://www.%1.example.com").arg(CompanyNames[v].section(u' ', 0, 1).toLower().remove(u' ').remove(u'&'))},
                 {QStringLiteral("Specialties"), QStringLiteral("Weddings of 300 guests and more; destination weddings; bilingual staff.")},
                 {QStringLiteral("PerUnit"), QStringLiteral("per guest, service and gratuity included")},
                 {QStringLiteral("System"), 0},
                 {QStringLiteral("MyCompany"), 0}} +
                    money(QStringLiteral("AvgPrice"), v == 0 ? LargestAmountCents : 1234567 * (v + 1)));
            // Vendor v stands at position v, and m_contacts keeps step with it.
            m_vendors << qint32(vendor);
            for (int c = 0; c < 2; ++c) {
                // The numbers 2 * v + c never meet, so no two contacts have the same telephone
                // number.
                const qint64 contact = addRow(
                    m_db, QStringLiteral("VendorContacts"),
                    {{QStringLiteral("VendorID"), vendor},
                     {QStringLiteral("Title"), Titles[(v + c) % Titles.size()]},
                     {QStringLiteral("FirstName"), FirstNames[(v * 3 + c) % FirstNames.size()]},
                     {QStringLiteral("LastName"), LastNames[(v * 5 + c) % LastNames.size()]},
                     {QStringLiteral("JobTitle"), QStringLiteral("Head of Weddings and Private Celebrations")},
                     {QStringLiteral("Phone"), phoneNumber(size("VendorContacts", "Phone"), 3000 + 2 * v + c)},
                     {QStringLiteral("Mobile"), phoneNumber(size("VendorContacts", "Mobile"), 4000 + 2 * v + c)},
                     {QStringLiteral("EMail"), QStringLiteral("weddings.%1@%2.example.com").arg(c).arg(v)},
                     {QStringLiteral("ReportOrder"), c + 1}});
                // Only the first contact is kept, one for each vendor, so that m_contacts[v]
                // belongs to m_vendors[v].
                if (c == 0)
                    m_contacts << qint32(contact);
            }
        }
    }

    // The planner's own company, with its staff.
    void addOwnCompany()
    {
        m_made.companyName = QStringLiteral("Bright Day Events & Celebrations Limited");
        // MyCompany sets it apart from the other vendors. Its id is not added to m_vendors, so it
        // gets no category and no quote.
        const qint64 own = addRow(m_db, QStringLiteral("Vendors"),
                                  {{QStringLiteral("CompanyName"), m_made.companyName},
                                   {QStringLiteral("Address"), QStringLiteral("Suite 1204, 1200 North Worthington Boulevard")},
                                   {QStringLiteral("City"), QStringLiteral("Springfield")},
                                   {QStringLiteral("State"), QStringLiteral("Illinois")},
                                   {QStringLiteral("PostalCode"), QStringLiteral("62704-1234").left(size("Vendors", "PostalCode"))},
                                   {QStringLiteral("MainBusinessLine"), phoneNumber(size("Vendors", "MainBusinessLine"), 142)},
                                   {QStringLiteral("MainFaxLine"), phoneNumber(size("Vendors", "MainFaxLine"), 143)},
                                   {QStringLiteral("WWW"), QStringLiteral("https://www.brightday-events.example.com")},
                                   {QStringLiteral("System"), 0},
                                   {QStringLiteral("MyCompany"), -1}});
        addRow(m_db, QStringLiteral("VendorContacts"),
               {{QStringLiteral("VendorID"), own}, {QStringLiteral("FirstName"), QStringLiteral("Anne-Sophie")},
                {QStringLiteral("LastName"), QStringLiteral("Worthington-Smythe")},
                {QStringLiteral("JobTitle"), QStringLiteral("Senior Wedding Planner")},
                {QStringLiteral("Phone"), phoneNumber(size("VendorContacts", "Phone"), 142)}});
    }

    // Worksheets of the event as the program made them: the first category's
    // budget holds the largest lines, and the budget of all categories comes
    // to 9,999,999.99; its actual costs and the chosen catering quote too.
    void fillBudget()
    {
        // The worksheet with the lowest id stands for the first category. The fields are read
        // without a test for an empty result: the event must have worksheets by now.
        const ado::Recordset first = m_db.Open(
            QStringLiteral("SELECT VendorAssignmentID, v.CategoryID, Category FROM VendorAssignments v JOIN ExpenseCategories c "
                           "ON c.CategoryID = v.CategoryID WHERE EventID = ? ORDER BY VendorAssignmentID"),
            {m_made.eventID});
        m_made.worksheetID = first["VendorAssignmentID"].toInt();
        m_made.categoryID = first["CategoryID"].toInt();
        m_made.category = first["Category"].toString();

        // Every other budget worksheet: its first line at a price of six digits.
        qint64 others = 0;
        int k = 0;
        // Reads each remaining budget worksheet with the id of its first line. A worksheet without
        // lines gives null there.
        for (ado::Recordset rs = m_db.Open(QStringLiteral("SELECT VendorAssignmentID, (SELECT MIN(ItemID) FROM Items i WHERE "
                                                          "i.VendorAssignmentID = v.VendorAssignmentID) FROM VendorAssignments v "
                                                          "WHERE EventID = ? AND WorkSheetType = 0 AND VendorAssignmentID <> ?"),
                                           {m_made.eventID, m_made.worksheetID});
             !rs.EOF_(); rs.MoveNext(), ++k) {
            // A null reads as 0, which is no line's id, so the field itself is tested and a line
            // is added when there is none.
            qint64 item = rs.field(1).toLongLong();
            if (rs.field(1).isNull())
                item = addRow(m_db, QStringLiteral("Items"), {{QStringLiteral("VendorAssignmentID"), rs.field(0).toInt()}, {QStringLiteral("Item"), QStringLiteral("Allowance")}});
            // A different price for each worksheet: 98,765.43 for the first, 108,765.43 for the
            // second, and so on.
            const qint64 cents = 9876543 + 1000000LL * k;
            m_db.Execute(QStringLiteral("UPDATE Items SET Qty = 1, Price = ? WHERE ItemID = ?"), {QVariant::fromValue(Currency::fromRaw(cents * 100)), item});
            // Kept to take it off the first category's line below.
            others += cents;
        }
        const qint64 second = 117283945; // 1,172,839.45, twice
        // What is left of the largest amount. With 9,999,999.99 as the whole and no other
        // worksheets it would be 765432109 cents, 7,654,321.09; one other worksheet at 98,765.43
        // brings it down to 7,555,555.66. It must stay above zero, as addInvoices looks for a line
        // with a price above zero.
        const qint64 firstLine = LargestAmountCents - others - 2 * second;
        addLines(m_made.worksheetID, {{firstLine, 1}, {second, 2}});
        // The payments come to the largest amount, whatever the lines of this worksheet add up to.
        addPayments(m_made.worksheetID);

        // The actual costs of the first category, and the catering quote the
        // planner chose, come to 9,999,999.99 as well.
        const qint64 catering = 123456789; // 1,234,567.89
        // The worksheet of actual costs in the same category. Without one the result is null and
        // its line is left out.
        const QVariant actual = m_db.Scalar(QStringLiteral("SELECT VendorAssignmentID FROM VendorAssignments WHERE EventID = ? AND "
                                                          "CategoryID = ? AND WorkSheetType = 1"),
                                           {m_made.eventID, m_made.categoryID});
        // 9,999,999.99 less 1,234,567.89 is 8,765,432.10.
        if (!actual.isNull())
            addLines(actual.toInt(), {{LargestAmountCents - catering, 1}});

        // Quotes of professionals for the categories they serve, each up to
        // 9,999,999.99: the couturier's in the worksheets' category first,
        // and the caterer's, which the planner chose.
        const QList<QPair<int, qint32>> quoted{{5, m_made.categoryID}, {0, 3}, {1, 9}, {2, 6}, {3, 5}, {4, 8}, {6, 7}, {7, 13}};
        for (int q = 0; q < quoted.size(); ++q) {
            const auto [v, category] = quoted[q];
            addRow(m_db, QStringLiteral("CategoriesToVendors"), {{QStringLiteral("CategoryID"), category}, {QStringLiteral("VendorID"), m_vendors[v]}});
            // Category 3 is the caterer's. Its quote is marked as selected, which makes
            // rollUpBudget count it; the other quotes stay out of the master budget.
            const bool chosen = category == 3;
            const qint32 quote = qint32(addRow(
                m_db, QStringLiteral("VendorAssignments"),
                {{QStringLiteral("EventID"), m_made.eventID}, {QStringLiteral("VendorID"), m_vendors[v]},
                 {QStringLiteral("CategoryID"), category}, {QStringLiteral("WorkSheetType"), 2}, {QStringLiteral("Selected"), chosen ? -1 : 0},
                 {QStringLiteral("DeliveryDate"), m_eventDay}, {QStringLiteral("DeliveryTime"), QTime(10, 45)},
                 {QStringLiteral("DeliveryAddress"), QStringLiteral("The Grand Ashcombe Hotel, goods entrance, 1200 North Worthington Boulevard")},
                 {QStringLiteral("CancellationPolicy"), QStringLiteral("Deposits are refundable up to ninety days before the wedding.")},
                 {QStringLiteral("PrimaryContactID"), m_contacts[v]}}));
            // The ids kept here belong together: the quote, its vendor and that vendor's first
            // contact.
            if (q == 0) {
                m_made.quoteID = quote;
                m_made.vendorID = m_vendors[v];
                m_made.contactID = m_contacts[v];
                // 7,654,321.09 once and 1,172,839.45 twice come to 9,999,999.99.
                addLines(quote, {{LargestAmountCents - 2 * second, 1}, {second, 2}});
                addPayments(quote);
            } else {
                // The third quote is 197530864 cents, 1,975,308.64, and the eighth, the highest,
                // 6,913,580.24. The remainder keeps a longer list below the largest amount too.
                addLines(quote, {{chosen ? catering : 98765432LL * q % LargestAmountCents, 1}});
            }
        }
        // The vendors without a quote still serve a category, between 1 and 19: vendor 8 gets 9,
        // vendor 18 gets 19 and vendor 19 starts again at 1.
        for (int v = 8; v < RealSizeProfessionals; ++v)
            addRow(m_db, QStringLiteral("CategoriesToVendors"),
                   {{QStringLiteral("CategoryID"), 1 + v % 19}, {QStringLiteral("VendorID"), m_vendors[v]}});
    }

    // Lines of a worksheet, each at a price and quantity.
    void addLines(qint32 sheet, const QList<QPair<qint64, int>> &lines)
    {
        // The two names take turns and are cut to the column.
        const QStringList names{QStringLiteral("Couture gown, cathedral veil and alterations for the bride"),
                                QStringLiteral("Hand-beaded silk train with Chantilly lace and pearl embroidery")};
        // The price is for one unit, so a pair of 117283945 and 2 counts twice in a worksheet's
        // total. The lines are stored in the order given, and their ids follow it.
        for (int i = 0; i < lines.size(); ++i)
            addRow(m_db, QStringLiteral("Items"),
                   Columns{{QStringLiteral("VendorAssignmentID"), sheet},
                           {QStringLiteral("Item"), names[i % names.size()].left(size("Items", "Item"))},
                           {QStringLiteral("Description"), QStringLiteral("As agreed at the second fitting, delivered to the bridal suite the day before")},
                           {QStringLiteral("Qty"), lines[i].second}} +
                       money(QStringLiteral("Price"), lines[i].first));
    }

    // A deposit paid and the balance due, 9,999,999.99 together.
    void addPayments(qint32 sheet)
    {
        const qint64 deposit = 250000000; // 2,500,000.00
        // The deposit has to be stored before the balance: addInvoices finds it as the payment
        // with the lowest id.
        addRow(m_db, QStringLiteral("PaymentSchedule"),
               Columns{{QStringLiteral("VendorAssignmentID"), sheet}, {QStringLiteral("PaymentTypeID"), 1}, {QStringLiteral("DueDate"), date(0)},
                       {QStringLiteral("Paid"), -1}, {QStringLiteral("PaymentDate"), date(0)},
                       {QStringLiteral("PaymentMethod"), QStringLiteral("International wire transfer")},
                       {QStringLiteral("PaymentNumber"), QStringLiteral("SWIFT DEUTDEFF 2024-0915-4471")}} +
                   money(QStringLiteral("Amount"), deposit));
        // Has no payment date and is not marked as paid. The amount is the rest, 7,499,999.99.
        addRow(m_db, QStringLiteral("PaymentSchedule"),
               Columns{{QStringLiteral("VendorAssignmentID"), sheet}, {QStringLiteral("PaymentTypeID"), 2}, {QStringLiteral("DueDate"), date(1)}} +
                   money(QStringLiteral("Amount"), LargestAmountCents - deposit));
    }

    // Three invoices of the event; the first carries the largest line of
    // the first worksheet and its deposit.
    void addInvoices()
    {
        // The invoices are numbered 20240001 to 20240003. The amounts after the first are
        // 246,913.56 and 370,370.34.
        for (int n = 1; n <= 3; ++n) {
            // The telephone number is asked for at 25 characters, its full length, so nothing is
            // cut off.
            const qint32 invoice = qint32(addRow(
                m_db, QStringLiteral("Invoices"),
                Columns{{QStringLiteral("EventID"), m_made.eventID}, {QStringLiteral("InvoiceNumber"), 20240000 + n},
                        {QStringLiteral("InvoiceDate"), date(n)}, {QStringLiteral("DueDate"), date(n + 1)},
                        {QStringLiteral("CreatedBy"), QStringLiteral("Anne-Sophie Worthington-Smythe")},
                        {QStringLiteral("PaymentTerms"), QStringLiteral("Payable within thirty days of the invoice date")},
                        {QStringLiteral("InvoiceDescription"), QStringLiteral("Deposit for the reception in the Long Ballroom and the dinner")},
                        {QStringLiteral("BillToName"), QStringLiteral("Ms. Marie-Thérèse Fitzgerald-Montgomery")},
                        {QStringLiteral("BillToAddress"), QStringLiteral("Apartment 12B, 1234 North Worthington Boulevard")},
                        {QStringLiteral("BillToPhone"), phoneNumber(25, 142)},
                        {QStringLiteral("BillToEMail"), QStringLiteral("marie-therese@example.com")}} +
                    money(QStringLiteral("Amount"), n == 1 ? LargestAmountCents : 12345678 * n)));
            if (n == 1)
                m_made.invoiceID = invoice;
        }
        // The worksheet may hold lines without a price that were there before; the test on Price
        // passes over them.
        m_db.Execute(QStringLiteral("UPDATE Items SET InvoiceID = ? WHERE ItemID = (SELECT MIN(ItemID) FROM Items WHERE VendorAssignmentID = ? AND Price > 0)"),
                     {m_made.invoiceID, m_made.worksheetID});
        // The lowest id is the deposit, which addPayments stored first.
        m_db.Execute(QStringLiteral("UPDATE PaymentSchedule SET InvoiceID = ? WHERE PaymentID = (SELECT MIN(PaymentID) FROM PaymentSchedule "
                                    "WHERE VendorAssignmentID = ?)"),
                     {m_made.invoiceID, m_made.worksheetID});
    }

    // The client's checklist of 40 tasks of 80 characters, and the
    // planner's own of ten.
    void addCheckLists()
    {
        const QStringList assignees{QStringLiteral("Anne-Sophie Worthington-Smythe"), QStringLiteral("Marie-Thérèse Fitzgerald-Montgomery"),
                                    QStringLiteral("Jean-Baptiste Núñez de la Peña"), QStringLiteral("The Silver Strings Chamber Music Quartet")};
        // 80 characters, or fewer when the column is smaller.
        const int item = std::min(80, size("CheckListItems", "Item"));
        // The client's list is made first and is the one whose id is given back.
        for (const bool mine : {false, true}) {
            const qint32 list = qint32(addRow(m_db, QStringLiteral("CheckLists"),
                                              {{QStringLiteral("EventID"), m_made.eventID},
                                               {QStringLiteral("CheckListName"), mine ? QStringLiteral("Planner's Own Final Fortnight Checks")
                                                                                      : QStringLiteral("Final Preparations for the Wedding Weekend")},
                                               {QStringLiteral("MyCheckList"), mine ? -1 : 0}}));
            if (!mine)
                m_made.checkListID = list;
            const int tasks = mine ? 10 : RealSizeTasks;
            for (int t = 0; t < tasks; ++t) {
                QStringList words = TaskWords;
                // Moves only the first word, so each task reads differently: task 3 starts "the
                // final Confirm head". After 20 tasks the order comes round again, and the number
                // put in front still tells the tasks apart.
                words.move(0, t % words.size());
                // Added before the text is brought to its length, so the number counts towards the
                // 80 characters.
                words.prepend(QStringLiteral("%1.").arg(t + 1));
                // Every fourth task is done, starting with the first. Due dates go round the four
                // days, and SortOrder keeps the order of the list.
                addRow(m_db, QStringLiteral("CheckListItems"),
                       {{QStringLiteral("CheckListID"), list}, {QStringLiteral("Item"), toLength(words, item)},
                        {QStringLiteral("DueDate"), date(t)}, {QStringLiteral("Time"), QTime(10 + t % 3, 45)},
                        {QStringLiteral("AssignedTo"), assignees[t % assignees.size()]}, {QStringLiteral("Done"), t % 4 == 0 ? -1 : 0},
                        {QStringLiteral("SortOrder"), t + 1}});
            }
        }
    }

    // The reception's timeline, every stage timed and set to music.
    void fillTimeline()
    {
        // Times of two-digit hours, on a clock of twelve hours or of 24.
        m_db.Execute(QStringLiteral("UPDATE StageOfEvents SET EventTime = time('10:00', '+' || (EventOrder * 9 % 180) || ' minutes'), "
                                    "Song = 'Can''t Help Falling in Love (String Quartet Arrangement)', "
                                    "SungBy = 'The Silver Strings Chamber Music Quartet', "
                                    "Notes = 'Cue the quartet from the gallery once the doors close.' WHERE PartyID = ?"),
                     {m_made.partyID});
    }

    void addStationery()
    {
        // The first envelope set up for the reception; 0 when there is none, as a null reads as 0.
        m_made.envelopeID = m_db.Scalar(QStringLiteral("SELECT MIN(EnvelopeID) FROM EnvelopeSetup WHERE PartyID = ?"), {m_made.partyID}).toInt();
        // The type is added first and its id passed on to the item. The second line of the card is
        // the same text as the first meal in addMenu.
        m_made.stationeryID = testsupport::addStationeryItem(
            m_db, m_made.partyID, testsupport::addStationeryType(m_db, QStringLiteral("Menu Card for the Wedding Breakfast")),
            testsupport::stationeryRtf({QStringLiteral("Dinner in the Long Ballroom of the Grand Ashcombe Hotel"),
                                        QStringLiteral("Pan-Seared Chilean Sea Bass with Saffron Beurre Blanc and Samphire")}));
    }

    void rollUpBudget()
    {
        const CNvFunctions functions;
        // Takes all worksheets of types 0 and 1, but of the quotes, type 2, only the selected
        // ones. Quotes that were not chosen would otherwise be counted as costs.
        for (ado::Recordset rs = m_db.Open(QStringLiteral("SELECT VendorAssignmentID, CategoryID FROM VendorAssignments WHERE EventID = ? "
                                                          "AND (WorkSheetType < 2 OR Selected <> 0) ORDER BY VendorAssignmentID"),
                                           {m_made.eventID});
             !rs.EOF_(); rs.MoveNext())
            functions.UpdateMasterBudget(m_made.eventID, rs.field(1).toInt(), rs.field(0).toInt());
    }

    // m_db refers to the connection inside m_cnn, so both are valid only as long as the caller's
    // object.
    CDBConnection &m_cnn;
    ado::Connection &m_db;
    ColumnSizes m_size;
    // Both this and m_dayAfter are the longest of their year and not fixed days, so they change
    // with the locale and with the day of the run.
    QDate m_eventDay;
    QDate m_dayAfter; // the next day of the longest form: departures, the event's end
    QList<QDate> m_dates;
    // Only the added sub-events; the six shipped ones have the fixed ids 1 to 6.
    QList<qint32> m_subEventIDs;
    QList<qint64> m_families;
    QList<qint32> m_vendors;
    QList<qint32> m_contacts;
    // Filled in bit by bit by the steps and returned by build. Later steps read its ids too, so it
    // is more than a result.
    RealSizeEvent m_made;
};

} // namespace

// Looks at one year from the given day on, that day included and its anniversary not. Of days with
// equally long texts the earliest wins, as only a longer one replaces it.
QDate LongestDate(const QDate &from, const QLocale &locale)
{
    QDate best;
    // Below any real length, so the first day is always taken and a valid start always gives a
    // valid day. An invalid start never enters the loop and comes back as an invalid date.
    qsizetype longest = -1;
    for (QDate day = from; day < from.addYears(1); day = day.addDays(1)) {
        const qsizetype length = longTextLength(day, locale);
        if (length > longest) {
            longest = length;
            best = day;
        }
    }
    return best;
}

// Works on the caller's connection and adds to what is there. The database must already hold the
// shipped sub-events with ids 1 to 6, which the builder renames.
RealSizeEvent FillRealSizeEvent(CDBConnection &db, const QLocale &locale)
{
    return Builder(db, locale).build();
}

RealSizeEvent NewRealSizeDatabase(const QString &folder, const QLocale &locale)
{
    // Uses the program's own file name, so that the program finds the database in the folder.
    DatabaseBuilder::BuildInto(QDir(folder).filePath(SubMain::DatabaseFileName()));
    // Has to be set before the connection is made, as that gets no path of its own. It is shared
    // by the whole process and stays set on return, so later connections use this folder as well.
    SubMain::DatabaseFolder = folder;
    // Lives only until the event is filled; the result holds plain ids, names and numbers and does
    // not depend on it.
    CDBConnection db;
    return FillRealSizeEvent(db, locale);
}

} // namespace sampledata
