#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

// The program's help: a guide of HTML pages shipped inside the program, shown
// in a help window of its own with a contents page, links between pages and
// find-in-page. Every screen that offers help opens the page of its topic.
namespace help {
Q_NAMESPACE

// The help topics the program's screens open, each the number of its page
// (data/help/<number>.html). A screen can only open a topic listed here, and
// the guide's checks walk this list, so a topic without a page cannot ship.
enum class Topic {
    BackupAndRestore = 1002,
    Worksheet = 1003,
    Envelopes = 1006,
    SubEvents = 1007,
    MasterGuestList = 1008,
    GuestImport = 1030,
    Invitations = 1034,
    Labels = 1035,
    MasterBudget = 1036,
    Reports = 1040,
    Replies = 1041,
    Timeline = 1042,
    Stationery = 1043,
    SuggestedBudget = 1044,
    TableAssignments = 1045,
    QuoteWorksheet = 1048,
    EventProfessionals = 1049,
    MyCompany = 1052,
    SubEventNames = 1055,
    TimelineStages = 1057,
    EventRoles = 1059,
    EventTypes = 1061,
    GuestCategories = 1064,
    DefaultChecklists = 1066,
    StationeryTypes = 1071,
    DefaultPayments = 1075,
    EventsList = 1077,
    Checklists = 1079,
    PreferredProfessionals = 1084,
    Options = 1089,
    ClientDetails = 1090,
    Invoices = 1091,
    Home = 1095,
};
Q_ENUM_NS(Topic)

// Every topic, in ascending order of its number.
QList<Topic> Topics();
// The page of a topic, relative to the guide's folder ("1089.html").
QString PageOf(Topic topic);
// The guide's folder inside the program's resources, its contents page and
// the getting-started guide, each relative to the folder.
QString Folder();
QString ContentsPage();
QString GettingStartedPage();

// Shows the topic's page in the help window (raised when already open).
void Show(Topic topic);
// Shows the contents page.
void ShowContents();
// Shows the getting-started guide.
void ShowGettingStarted();
// Whether the guide has the page (relative to its folder).
bool HasPage(const QString &page);

// A picture of the guide (its path relative to the guide's folder, such as
// "images/home.png") as a screen of that scale shows it: above a scale of 1
// the picture drawn at twice the size ("images/home@2x.png") where the guide
// has one, marked with its device pixel ratio so that it takes the room of
// the plain one; a null image when the guide has neither.
QImage Picture(const QString &picture, qreal screenScale);

// The page the help window shows, relative to the guide's folder; empty when
// the window is not open.
QString CurrentPage();

} // namespace help
