#pragma once

#include "ado/Connection.h"

#include <QPixmap>
#include <QString>
#include <QVariant>

class CDBConnection;
class QComboBox;
class QKeyEvent;
class QLabel;
class QListWidget;
class QWidget;

// Shared helper routines of the screens.
namespace Module1 {

// --- Pictures in database fields ------------------------------------------
// A stored picture is the chosen image file's bytes, nothing before or after.

// The binary column of one row that holds a picture.
struct PictureField
{
    ado::ConnectionPtr connection;
    QString table;
    QString keyColumn;
    QVariant key;
    QString column;
};

// Failure number of a file that is not a picture.
constexpr std::int32_t InvalidPictureNumber = 481;

// The portrait shown for a person or professional without a picture.
QPixmap DefaultPicture();

// Lets the user choose an image file, shows it and stores its bytes in the
// field. Cancelling changes nothing; a file that is no picture is reported
// and stores nothing; other failures reach the caller.
void PickPictureIntoField(QLabel *holder, const PictureField &field);
// Shows the image file, or the default picture when the path is empty or
// names no file. A file that is no picture fails (InvalidPictureNumber) with a
// description beginning "File does not appear to be a valid image file...".
void LoadPictureFile(QLabel *holder, const QString &path);
// Shows the picture stored in the field of the current row, decoded in
// memory; no rows, no bytes or bytes that are no picture show the default
// picture, and the stored bytes are never changed. A recordset without a
// current row is reported.
void ShowPictureFromField(QLabel *holder, const ado::Recordset &rs, const QString &fieldName);
// The same for a picture's stored bytes; none shows the default portrait.
void ShowPictureBytes(QLabel *holder, const QByteArray &bytes);

// --- Combo and list helpers -----------------------------------------------

// Completes what was typed before the caret from the combo's own list, on the
// release of a letter, a digit, the period or the quote key (Qt key codes; a
// keypad digit, or a key with Ctrl, Alt or Meta among the modifiers, does
// nothing, and so does any key while all of the text is selected).
void ComboTypeAhead(QComboBox *combo, int keyCode, int shift);
// The type-ahead of every combo, on the release of a key: its key code and
// all its modifiers, so a digit of the keypad completes nothing.
void ComboTypeAhead(QComboBox *combo, const QKeyEvent &key);
// Adds the text to the list unless the first entry equal to it ignoring case
// is equal to it exactly.
void AddComboItemIfNew(QComboBox *combo, const QString &text);
// Selects the first entry equal to the combo's text, ignoring case.
void SelectComboText(QComboBox *combo, const QString &text);
// The index of the first entry whose item data is the key; -1 when none.
int FindComboItemData(const QComboBox *combo, qint64 key);
int FindListItemData(const QListWidget *list, qint64 key);

// --- Guest group display names --------------------------------------------

// The people of a guest group invited to one party, in reading order: "John
// and Mary Smith and Tom, Anne". Empty when nobody qualifies.
QString GetPartyDisplayName(qint64 partyGroupID, const ado::ConnectionPtr &db);
// Fills the list with the event's guest groups, last name first ("Smith,
// John and Mary"), each item carrying its GroupID; categoryID -1 for all
// categories. partyID is 0 (the event's groups).
void FillGuestList(QListWidget *list, const ado::ConnectionPtr &db, qint64 eventID, qint64 partyID, qint64 categoryID);

// --- Browser, disk space, tax and tip decimals ----------------------------

// Opens a web address (http or https; one without a scheme is taken as
// http) or a local HTML page in the user's browser. Any other address is
// not opened.
void OpenUrlInBrowser(QWidget *parent, const QString &address);
// Free kilobytes on the file system holding path; -1 when it cannot be told.
double GetDiskFreeKB(const QString &rootPath);
// The decimals of tax and tip rates (DBInfo; Null counts as 2).
qint32 GetTaxDecimals();
qint32 GetTipDecimals();

// --- Stationery set-up ----------------------------------------------------

// Brings the stationery, envelope and label items of a party in line with
// its sub-event, on the caller's connection and inside its transaction:
// items of stationery types the sub-event does not use go (after the user
// agreed), the sub-event's default items are added.
void ResyncStationerySetup(qint64 partyID, qint64 subEventID, CDBConnection &db);

} // namespace Module1
