/*
 * Checks the shell's lookup and formatting functions by calling them directly and comparing what
 * they return, without opening the main window. Most checks are tables: Qt Test runs the slot
 * ending in _data first, then calls the slot of the same name once per row, and QFETCH reads the
 * columns by the names given in addColumn. The cases go from locale patterns and currency text,
 * through tree keys and tool masks, to the tables that decide what a tool does on a page. The last
 * check builds a few widgets to ask what name a screen reader gets for a field. The slots share no
 * state, so they can run alone or in any order.
 */
#include "shell/CommandBarLayout.h"
#include "shell/CommandDispatch.h"
#include "controls/Help.h"
#include "shell/MainFormats.h"
#include "shell/NodeKeys.h"
#include "shell/PageWidgets.h"
#include "shell/SliderPages.h"
#include "TestRegistry.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using Kind = CommandDispatch::Action::Kind;
// Lets the enum be stored in a test table: addColumn<Kind> and QFETCH(Kind, ...) in the page tool
// table need a registered metatype. The macro has to stand at global scope, before the first use
// of the type as a column.
Q_DECLARE_METATYPE(CommandDispatch::Action::Kind)

class ShellLogicTest : public QObject
{
    Q_OBJECT
private slots:
    // One-letter days and months widen to two digits and two-digit years to four, while order and
    // separators stay: "M/d/yy" becomes "MM/dd/yyyy". The rows cover slash, dash and dot
    // separators.
    void dateFormats_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("format");
        QTest::newRow("M/d/yy") << "M/d/yy"
                                << "MM/dd/yyyy";
        QTest::newRow("d/M/yyyy") << "d/M/yyyy"
                                  << "dd/MM/yyyy";
        // The month name "MMM" contains both "M" and "MM", so a plain text replacement would
        // lengthen it. It has to keep its three letters while "yy" alone grows to "yyyy".
        QTest::newRow("MMM holds MM") << "dd-MMM-yy"
                                      << "dd-MMM-yyyy";
        // "yyyy" contains "yy" just as "MM" contains "M", so this row fails if a part that is
        // already wide is widened again.
        QTest::newRow("already wide") << "yyyy-MM-dd"
                                      << "yyyy-MM-dd";
        QTest::newRow("d.M.yyyy") << "d.M.yyyy"
                                  << "dd.MM.yyyy";
    }
    void dateFormats()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, format);
        QCOMPARE(MainFormats::DateFormatFrom(pattern), format);
    }

    // One locale pattern yields two formats with different letters. Minutes are "nn" in the time
    // format but "mm" in the grid format, and the "tt" marker turns into "AP" or "AMPM". Seconds
    // are dropped together with the colon before them, so "h:mm:ss tt" gives "h:nn AP" and "h:mm
    // AMPM".
    void timeFormats_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("timeFormat");
        QTest::addColumn<QString>("gridTimeFormat");
        QTest::newRow("h:mm:ss tt") << "h:mm:ss tt"
                                    << "h:nn AP"
                                    << "h:mm AMPM";
        QTest::newRow("HH:mm:ss") << "HH:mm:ss"
                                  << "HH:nn"
                                  << "HH:mm";
        QTest::newRow("no seconds") << "h:mm tt"
                                    << "h:nn AP"
                                    << "h:mm AMPM";
        // Hours are not widened the way days and months are: a single "H" stays single in both
        // results.
        QTest::newRow("24 hours, no seconds") << "H:mm"
                                              << "H:nn"
                                              << "H:mm";
    }
    void timeFormats()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, timeFormat);
        QFETCH(QString, gridTimeFormat);
        QCOMPARE(MainFormats::TimeFormatFrom(pattern), timeFormat);
        QCOMPARE(MainFormats::GridTimeFormatFrom(pattern), gridTimeFormat);
    }

    // Symbol and position are both read from the text of a zero amount. Position 0 means the
    // symbol stands before the digit, 1 that it stands after it. The space between them is not
    // part of the symbol: "CHF 0" gives "CHF" and 0, "0 kr" gives "kr" and 1.
    void currencySymbolAndPosition_data()
    {
        QTest::addColumn<QString>("textOfZero");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<int>("position");
        QTest::newRow("$0") << "$0"
                            << "$" << 0;
        QTest::newRow("0 €") << QStringLiteral("0 €") << QStringLiteral("€") << 1;
        QTest::newRow("0 kr") << "0 kr"
                              << "kr" << 1;
        QTest::newRow("CHF 0") << "CHF 0"
                               << "CHF" << 0;
        // With nothing but the digit the symbol is empty, and the position is 1, the same as for a
        // trailing symbol. Callers can't tell the two apart by position alone.
        QTest::newRow("no symbol") << "0"
                                   << "" << 1;
    }
    void currencySymbolAndPosition()
    {
        QFETCH(QString, textOfZero);
        QFETCH(QString, symbol);
        QFETCH(int, position);
        QCOMPARE(MainFormats::CurrencySymbolOf(textOfZero), symbol);
        QCOMPARE(MainFormats::CurrencySymbolPosOf(textOfZero), position);
    }

    // Runs the same two readers on text made from real locales. The expected values rest on the
    // locale data Qt carries, so a Qt with different data for one of these countries can change a
    // row without any change in MainFormats.
    void currencyFromTheLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("thousands");
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << "$" << 0 << ",";
        QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << QStringLiteral("€") << 1 << ".";
        // The zero text for this locale has to carry "CHF" behind the digit, hence position 1,
        // although the fixed text "CHF 0" in the table above gives 0. The group separator is the
        // typographic apostrophe, not the ASCII one.
        QTest::newRow("de_CH") << QLocale(QLocale::German, QLocale::Switzerland) << "CHF" << 1 << QStringLiteral("’");
        // The group separator, where the second character of "€ 1.000,00"
        // without its symbol would be the digit 1.
        QTest::newRow("nl_NL") << QLocale(QLocale::Dutch, QLocale::Netherlands) << QStringLiteral("€") << 0 << ".";
    }
    void currencyFromTheLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, symbol);
        QFETCH(int, position);
        QFETCH(QString, thousands);
        // Both readers get the same text, so symbol and position describe one and the same layout
        // of the amount.
        const QString zero = MainFormats::CurrencyTextOfZero(locale);
        QCOMPARE(MainFormats::CurrencySymbolOf(zero), symbol);
        QCOMPARE(MainFormats::CurrencySymbolPosOf(zero), position);
        QCOMPARE(MainFormats::ThousandsSeparator(locale), thousands);
    }

    // Keys are built from ids and then taken apart again, so builder and reader have to agree on
    // the layout. Event 12 with type 3 is "EVT12TYP3"; category 5 with vendor 17 is "DFC5EVP17". A
    // change to a prefix on one side only breaks this slot.
    void nodeKeys()
    {
        QCOMPARE(NodeKeys::EventKey(12, 3), QStringLiteral("EVT12TYP3"));
        QCOMPARE(NodeKeys::CategoryVendorKey(5, 17), QStringLiteral("DFC5EVP17"));
        QCOMPARE(NodeKeys::EventOfEventKey(QStringLiteral("EVT12TYP3")), 12);
        QCOMPARE(NodeKeys::TypeOfEventKey(QStringLiteral("EVT12TYP3")), 3);
        // An event without a type: its key ends in "TYP".
        QCOMPARE(NodeKeys::EventKeyWithoutType(7), QStringLiteral("EVT7TYP"));
        QCOMPARE(NodeKeys::EventOfEventKey(QStringLiteral("EVT7TYP")), 7);
        // Nothing follows "TYP" in this key, and the missing number reads as 0, so 0 stands for
        // "no type" when a key is taken apart.
        QCOMPARE(NodeKeys::TypeOfEventKey(QStringLiteral("EVT7TYP")), 0);
        QVERIFY(NodeKeys::IsCategoryVendorKey(QStringLiteral("DFC5EVP17")));
        // A plain category key starts with the same "DFC5" but lacks the "EVP" part, so the prefix
        // alone must not make it a category vendor key.
        QVERIFY(!NodeKeys::IsCategoryVendorKey(QStringLiteral("DFC5")));
        QCOMPARE(NodeKeys::VendorOfCategoryVendorKey(QStringLiteral("DFC5EVP17")), 17);
        // The reader skips the three-letter prefix whatever its letters are and takes the digits
        // after it: "INV120" gives 120.
        QCOMPARE(NodeKeys::IdAfterPrefix(QStringLiteral("DFC5")), 5);
        QCOMPARE(NodeKeys::IdAfterPrefix(QStringLiteral("STA4")), 4);
        QCOMPARE(NodeKeys::IdAfterPrefix(QStringLiteral("INV120")), 120);
    }

    // A mask is a sum of bits that stand for tools of the bar. 1030 is 1024 + 4 + 2, and those
    // three bits bring four tools, so a bit may stand for more than one tool. The comparison is
    // between lists, so the order of the names counts as well as their presence.
    void masksNameTheirTools_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<QStringList>("tools");
        QTest::newRow("guest list 1030") << 1030 << QStringList{"btnAdd", "btnDelete", "btnEMail", "btnSummary"};
        QTest::newRow("0") << 0 << QStringList{};
        QTest::newRow("bit 1 names none") << 1 << QStringList{};
        // 2047 sets the eleven lowest bits, and the twelve tools listed here come from ten of
        // them, as the row above shows that bit 1 names none.
        QTest::newRow("2047") << 2047
                              << QStringList{"btnAdd",  "btnDelete",   "btnEMail", "btnDetail",  "btnInviteAll", "btnUnInviteAll",
                                             "btnMenu", "btnTimeline", "btnPrint", "btnPrintDD", "btnInternet",  "btnSummary"};
        // 1122 is 1024 + 64 + 32 + 2. Compared with 1030 it lacks bit 4, and "btnEMail" goes with
        // it, while bits 32 and 64 bring the menu and timeline tools.
        QTest::newRow("sub-events 1122") << 1122 << QStringList{"btnAdd", "btnDelete", "btnMenu", "btnTimeline", "btnSummary"};
    }
    void masksNameTheirTools()
    {
        QFETCH(int, mask);
        QFETCH(QStringList, tools);
        QCOMPARE(CommandBarLayout::ToolsOfMask(mask), tools);
    }

    // Each row pairs a form and a tool with the action expected for them. The target's meaning
    // follows the kind: an operation of the page for PageOperation, a band to drop down for
    // DropDown, a tree node for TreeNode. It is empty for SummaryNode and None.
    void thePageToolTable_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("tool");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("target");
        QTest::newRow("home print drop-down") << "frmOverview"
                                              << "btnPrintDD" << Kind::DropDown << "subBndPrintEvents";
        QTest::newRow("home report tool") << "frmOverview"
                                          << "btnEventActiveDateWithPic" << Kind::PageOperation << "PrintReport";
        QTest::newRow("events list print") << "frmEventsSummary"
                                           << "btnPrint" << Kind::PageOperation << "PrintSummaryOfEvents";
        QTest::newRow("client journal add") << "frmClientDetails"
                                            << "btnAdd" << Kind::PageOperation << "Add_Journal";
        QTest::newRow("client journal delete") << "frmClientDetails"
                                               << "btnDelete" << Kind::PageOperation << "Delete_Journal";
        QTest::newRow("client e-mail") << "frmClientDetails"
                                       << "btnEMail" << Kind::PageOperation << "email";
        QTest::newRow("client print") << "frmClientDetails"
                                      << "btnPrint" << Kind::PageOperation << "PrintEventInfo";
        QTest::newRow("calendar print") << "frmMonthlyCalendar"
                                        << "btnPrint" << Kind::PageOperation << "PrintCalendar";
        // The summary tool needs no target here, since the kind says it all. On
        // "frmPreferedVendors" the same tool is a TreeNode action that has to name its node.
        QTest::newRow("checklists summary") << "frmMyChecklists"
                                            << "btnSummary" << Kind::SummaryNode << "";
        QTest::newRow("checklists print") << "frmMyChecklists"
                                          << "btnPrint" << Kind::PageOperation << "PrintChecklist";
        QTest::newRow("guests add") << "frmGuests"
                                    << "btnAdd" << Kind::PageOperation << "Add";
        QTest::newRow("guests e-mail") << "frmGuests"
                                       << "btnEMail" << Kind::PageOperation << "email";
        QTest::newRow("sub-events menu") << "frmEvents"
                                         << "btnMenu" << Kind::PageOperation << "MenuSelections";
        QTest::newRow("sub-events timeline") << "frmEvents"
                                             << "btnTimeline" << Kind::PageOperation << "Melodyx";
        QTest::newRow("invite all") << "frmInvite"
                                    << "btnInviteAll" << Kind::PageOperation << "InviteAll";
        QTest::newRow("uninvite all") << "frmInvite"
                                      << "btnUnInviteAll" << Kind::PageOperation << "UnInviteAll";
        QTest::newRow("replies menu") << "frmRSVPs"
                                      << "btnMenu" << Kind::PageOperation << "MenuSelections";
        QTest::newRow("tables add") << "frmTablesAssign"
                                    << "btnAdd" << Kind::PageOperation << "AddTable";
        QTest::newRow("tables delete") << "frmTablesAssign"
                                       << "btnDelete" << Kind::PageOperation << "DeleteTable";
        QTest::newRow("budget chart") << "frmMasterBudget"
                                      << "btnDetail" << Kind::PageOperation << "ConfigureChart";
        QTest::newRow("budget print") << "frmMasterBudget"
                                      << "btnPrint" << Kind::PageOperation << "PrintReport";
        QTest::newRow("event pros details") << "frmWedPros"
                                            << "btnDetail" << Kind::PageOperation << "Details";
        QTest::newRow("event pros web") << "frmWedPros"
                                        << "btnInternet" << Kind::PageOperation << "VisitWebSite";
        QTest::newRow("stationery print") << "frmStationery"
                                          << "btnPrint" << Kind::PageOperation << "PrintStationery";
        QTest::newRow("reports print") << "frmReports"
                                       << "btnPrint" << Kind::PageOperation << "PreviewReport";
        // The same tool runs different operations on different pages: "btnInviteAll" is InviteAll
        // on "frmInvite" but SelectAll here, and "btnUnInviteAll" becomes UnSelectAll on the
        // labels page. The tool's name alone therefore never settles the action.
        QTest::newRow("envelopes select") << "frmEnvelopes"
                                          << "btnInviteAll" << Kind::PageOperation << "SelectAll";
        QTest::newRow("envelopes print") << "frmEnvelopes"
                                         << "btnPrint" << Kind::PageOperation << "PrintEnvelope";
        QTest::newRow("labels deselect") << "frmLabels"
                                         << "btnUnInviteAll" << Kind::PageOperation << "UnSelectAll";
        QTest::newRow("labels print") << "frmLabels"
                                      << "btnPrint" << Kind::PageOperation << "PrintLabels";
        QTest::newRow("setup list details") << "frmGenericEdit"
                                            << "btnDetail" << Kind::PageOperation << "ShowDetails";
        QTest::newRow("event types add") << "frmEventTypes"
                                         << "btnAdd" << Kind::PageOperation << "Add";
        QTest::newRow("expenses delete") << "frmEventExpenses"
                                         << "btnDelete" << Kind::PageOperation << "Delete";
        QTest::newRow("default checklists add") << "frmDefaultCheckLists"
                                                << "btnAdd" << Kind::PageOperation << "Add";
        QTest::newRow("professional summary") << "frmPreferedVendors"
                                              << "btnSummary" << Kind::TreeNode << "EventProfessionals";
        QTest::newRow("professional web") << "frmPreferedVendors"
                                          << "btnInternet" << Kind::PageOperation << "VisitWebSite";
        QTest::newRow("professionals edit") << "frmPreferedVendorsSummary"
                                            << "btnDetail" << Kind::PageOperation << "EditVendor";
        QTest::newRow("professionals drop-down") << "frmPreferedVendorsSummary"
                                                 << "btnPrintDD" << Kind::DropDown << "subBndPrintVendor";
        QTest::newRow("phone book") << "frmPreferedVendorsSummary"
                                    << "btnVendorShortC" << Kind::PageOperation << "PrintReport";
        QTest::newRow("invoices edit") << "frmEventInvoices"
                                       << "btnDetail" << Kind::PageOperation << "Edit";
        QTest::newRow("invoices print") << "frmEventInvoices"
                                        << "btnPrint" << Kind::PageOperation << "PrintInvoice";
        // Tools a page does not offer, and pages without a row.
        QTest::newRow("no print on replies") << "frmRSVPs"
                                             << "btnPrint" << Kind::None << "";
        QTest::newRow("nothing on options") << "frmOptions"
                                            << "btnAdd" << Kind::None << "";
        QTest::newRow("no summary on events list") << "frmEventsSummary"
                                                   << "btnSummary" << Kind::None << "";
        QTest::newRow("unknown page") << "frmNoSuchPage"
                                      << "btnAdd" << Kind::None << "";
        // The lookup is case-sensitive: "frmGuests" with "btnAdd" gives Add in a row above, while
        // this spelling finds nothing.
        QTest::newRow("names are exact") << "frmguests"
                                         << "btnAdd" << Kind::None << "";
    }
    // Kind and target are compared separately, so a right operation name under the wrong kind
    // still fails.
    void thePageToolTable()
    {
        QFETCH(QString, form);
        QFETCH(QString, tool);
        QFETCH(Kind, kind);
        QFETCH(QString, target);
        const CommandDispatch::Action action = CommandDispatch::ActionFor(form, tool);
        QCOMPARE(action.kind, kind);
        QCOMPARE(action.target, target);
    }

    // The help tool's action depends on the page like the others, but carries a help topic instead
    // of an operation. Pages may share a topic, as the calendar and the checklists do.
    void helpContexts()
    {
        using help::Topic;
        QCOMPARE(CommandDispatch::ActionFor(QStringLiteral("frmMonthlyCalendar"), QStringLiteral("btnHelp")).topic, Topic::Checklists);
        QCOMPARE(CommandDispatch::ActionFor(QStringLiteral("frmMyChecklists"), QStringLiteral("btnHelp")).topic, Topic::Checklists);
        QCOMPARE(CommandDispatch::ActionFor(QStringLiteral("frmEventTypes"), QStringLiteral("btnHelp")).topic, Topic::EventTypes);
        QCOMPARE(CommandDispatch::ActionFor(QStringLiteral("frmEventExpenses"), QStringLiteral("btnHelp")).topic, Topic::EventTypes);
        // These two pages answer with PageHelp instead of a fixed topic; for "frmGenericEdit" the
        // check further down confirms that HelpTopicOf has none to give.
        QCOMPARE(CommandDispatch::ActionFor(QStringLiteral("frmGenericEdit"), QStringLiteral("btnHelp")).kind, Kind::PageHelp);
        QCOMPARE(CommandDispatch::ActionFor(QStringLiteral("frmPreferedVendors"), QStringLiteral("btnHelp")).kind,
                 Kind::PageHelp);
        QVERIFY(!CommandDispatch::HelpTopicOf(QStringLiteral("frmGenericEdit")));
        // HelpTopicOf returns an optional. Falling back to a default topic keeps a missing value
        // from being read, so the comparison decides the result.
        QCOMPARE(CommandDispatch::HelpTopicOf(QStringLiteral("frmOptions")).value_or(Topic{}), Topic::Options);
    }

    // A slider tool's row names the form it opens, the properties handed over and the tool mask.
    // RowFor returns a pointer that is null for a name without a row, so it has to be checked
    // before use.
    void sliderRows()
    {
        const SliderPages::Row *guests = SliderPages::RowFor(QStringLiteral("btnFamilyandFriends"));
        // QVERIFY leaves the slot on failure, which keeps the lines below from reading through a
        // null pointer.
        QVERIFY(guests);
        QCOMPARE(guests->form, QStringLiteral("frmGuests"));
        QCOMPARE(guests->properties, QStringList({"EventTypeID", "EventID"}));
        // This is the mask that the "guest list 1030" row spells out as add, delete, e-mail and
        // summary.
        QCOMPARE(guests->mask, 1030);
        QVERIFY(!SliderPages::RowFor(QStringLiteral("btnAdd")));
        // Every slider tool of the layout has its row, and only those.
        int tools = 0;
        for (const CommandBarLayout::SliderGroup &group : CommandBarLayout::SliderGroups())
            for (const auto &tool : group.tools) {
                QVERIFY2(SliderPages::RowFor(tool.first), qPrintable(tool.first));
                ++tools;
            }
        // The loop shows that no tool lacks a row; the equal count then rules out rows left over
        // for tools the layout doesn't have. A new slider tool therefore needs a row in the same
        // change, and a removed one has to take its row along.
        QCOMPARE(tools, SliderPages::Rows().size());
    }

    // What a screen reader is told a field is called: its label's text,
    // without the marks of its shortcut.
    void labelsNameTheirFields_data()
    {
        // The first column picks the widget to build: "list" makes a list, while "line" and
        // "framed" make a text box, directly in the window or inside a frame.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("name");
        QTest::newRow("text box beside its label") << "line" << "&First Name:" << "First Name:";
        QTest::newRow("list") << "list" << "Sub-Events" << "Sub-Events";
        QTest::newRow("list with a shortcut") << "list" << "Sub-Event &Details" << "Sub-Event Details";
        // In Qt label text "&&" stands for one literal ampersand and a single "&" marks the
        // shortcut letter. The name has to keep the former as "&" and drop the latter, so removing
        // each ampersand would fail here.
        QTest::newRow("doubled ampersand") << "list" << "Guest(s) Name && Address" << "Guest(s) Name & Address";
        QTest::newRow("text box in a frame of its own") << "framed" << "Notes:" << "Notes:";
    }
    // The label keeps its caption with the marks, which Qt needs to draw and handle the shortcut,
    // and points at the field as its buddy. The clean name is asked of the field itself, through
    // the accessibility interface a screen reader uses.
    void labelsNameTheirFields()
    {
        QFETCH(QString, kind);
        QFETCH(QString, caption);
        QFETCH(QString, name);
        // Lives on the stack and owns the frame and the field as child widgets, so they are
        // destroyed with it at the end of each row.
        QWidget window;
        auto *frame = new QWidget(&window);
        // The cast gives both branches the common type QWidget *, which the conditional can't find
        // by itself. A "framed" field has the frame as parent, so the link to its label must also
        // hold when the field isn't a direct child of the window.
        QWidget *field = kind == QLatin1String("list") ? static_cast<QWidget *>(new QListWidget(&window))
                                                        : new QLineEdit(kind == QLatin1String("framed") ? frame : &window);
        QLabel *label = PageWidgets::fieldLabel(caption, field, &window);
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->buddy(), field);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), name);
    }
};

// A Q_OBJECT class defined in a .cpp file needs moc's output included after it, as done below;
// without that its meta-object would be missing at link time.
CELEBRIX_TEST_CLASS(ShellLogicTest)
#include "tst_ShellLogic.moc"
