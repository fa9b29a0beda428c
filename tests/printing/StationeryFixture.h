/*
 * Seeds a temporary database through the row builders and keeps the ids a test needs to name
 * guests, invitations and stationery items. The constructor adds parents before the rows that
 * refer to them: event, parties, families, guests and invitations, then types, template and card
 * stock, then the items. It leaves the page unbuilt, so a test can still change rows before open()
 * creates the page and loads it.
 */
#pragma once

#include "FakeHost.h"
#include "Fixtures.h"
#include "RowBuilders.h"
#include "StationeryRows.h"
#include "printing/frmStationery.h"
#include "richtext/MergeField.h"

#include <QTest>

#include <memory>

// An event with a ceremony and a reception. The reception has an
// invitation made from a template, a place card printed several to a card
// sheet, and a thank-you note whose template is gone, without fields. The
// Smiths (John Jr. attending the reception, Mary not replying) and the
// Joneses (Peter attending only the ceremony) are invited to it.
struct StationeryFixture
{
    // The order of the members matters: db is opened from temp, and page is built on host.
    // Destruction runs backwards, so the page goes before the host, the connection and the
    // database.
    testsupport::TempDatabase temp;
    testsupport::ScriptedDialogs dialogs;
    ado::ConnectionPtr db = temp.open();
    FakeHost host;
    qint32 event = 0;
    qint32 ceremony = 0, reception = 0;
    qint64 smithFamily = 0, jonesFamily = 0;
    qint64 john = 0, mary = 0, peter = 0;
    qint64 smiths = 0, joneses = 0; // their invitations to the reception
    qint32 invitationType = 0, placeCardType = 0, thanksType = 0;
    qint32 classic = 0; // the invitation's template
    qint32 stock = 0;
    qint32 invitation = 0, placeCard = 0, thanks = 0;
    // Null until open() is called.
    std::unique_ptr<frmStationery> page;

    StationeryFixture()
    {
        using namespace testsupport;
        namespace MF = richtext::MergeField;
        event = addEvent(*db, QStringLiteral("Garden Wedding"));
        ceremony = addParty(*db, event, subEvent(QStringLiteral("Ceremony")));
        reception = addParty(*db, event, subEvent(QStringLiteral("Reception")));
        smithFamily = addFamily(*db, event);
        john = addGuest(*db, smithFamily, QStringLiteral("John"), QStringLiteral("Smith"), 0,
                        {{QStringLiteral("GTitle"), QStringLiteral("Mr.")}, {QStringLiteral("GSuffix"), QStringLiteral("Jr.")}});
        mary = addGuest(*db, smithFamily, QStringLiteral("Mary"), QStringLiteral("Smith"), 1, {{QStringLiteral("GTitle"), QStringLiteral("Mrs.")}});
        jonesFamily = addFamily(*db, event);
        peter = addGuest(*db, jonesFamily, QStringLiteral("Peter"), QStringLiteral("Jones"), 0, {{QStringLiteral("GTitle"), QStringLiteral("Mr.")}});
        smiths = addInvitation(*db, reception, smithFamily);
        joneses = addInvitation(*db, reception, jonesFamily);
        // John alone is given an answer for the reception. Peter's -1 is stored for the ceremony
        // further down, so a lookup that mixes up the parties would show him as attending here.
        addInvitee(*db, reception, john, {{QStringLiteral("Attending"), -1}});
        addInvitee(*db, reception, mary);
        addInvitee(*db, reception, peter);
        // This id is not kept; joneses stays the invitation to the reception.
        addInvitation(*db, ceremony, jonesFamily);
        addInvitee(*db, ceremony, peter, {{QStringLiteral("Attending"), -1}});

        invitationType = addStationeryType(*db, QStringLiteral("Invitation"));
        placeCardType = addStationeryType(*db, QStringLiteral("Place Card"));
        thanksType = addStationeryType(*db, QStringLiteral("Thank You"));
        classic = qint32(addRow(*db, QStringLiteral("StationeryTemplates"),
                                {{QStringLiteral("StationeryTypeID"), invitationType}, {QStringLiteral("Style"), QStringLiteral("Classic")}}));
        // The grid fits the sheet: across, 720 + 5400 + 5040 = 11160 of 12240; down, 720 + 4 *
        // 2880 + 2880 = 15120 of 15840. Columns are 360 apart (5400 - 5040), while rows touch
        // because pitch and height are equal.
        stock = addCardStock(*db, {{QStringLiteral("LabelWidth"), 5040}, {QStringLiteral("LabelHeight"), 2880},
                                   {QStringLiteral("NumberAcross"), 2}, {QStringLiteral("NumberDown"), 5},
                                   {QStringLiteral("TopMargin"), 720}, {QStringLiteral("LeftMargin"), 720},
                                   {QStringLiteral("HPitch"), 5400}, {QStringLiteral("VPitch"), 2880},
                                   {QStringLiteral("Width"), 12240}, {QStringLiteral("Height"), 15840}});
        // The four margins all differ, so a test can tell which side a value came from. They leave
        // 8640 - 720 - 800 = 7120 across and 11520 - 1000 - 900 = 9620 down.
        invitation = addStationeryItem(*db, reception, invitationType,
                                       stationeryRtf({QStringLiteral("Dear "), MF::GuestName, QStringLiteral(", join us.")}),
                                       {{QStringLiteral("TemplateID"), classic}, {QStringLiteral("Width"), 8640},
                                        {QStringLiteral("Height"), 11520}, {QStringLiteral("LeftMargin"), 720},
                                        {QStringLiteral("TopMargin"), 1000}, {QStringLiteral("RightMargin"), 800},
                                        {QStringLiteral("BottomMargin"), 900}});
        placeCard = addStationeryItem(*db, reception, placeCardType, stationeryRtf({MF::GuestName, QStringLiteral(" - "), MF::TableName}),
                                      {{QStringLiteral("MultiplePerPage"), -1}, {QStringLiteral("LabelID"), stock},
                                       {QStringLiteral("TemplateID"), 0}});
        // 999 is not the id of the template added above; the item refers to a template that is not
        // there.
        thanks = addStationeryItem(*db, reception, thanksType, stationeryRtf({QStringLiteral("Thank you for coming.")}),
                                   {{QStringLiteral("TemplateID"), 999}});
        host.eventID = event;
        // The host gets the party as its sub-event's name, not as an id, so this text has to match
        // the one given to subEvent().
        host.currentParty = QStringLiteral("Reception");
    }

    qint32 subEvent(const QString &name)
    {
        return qint32(testsupport::addRow(*db, QStringLiteral("SubEvents"),
                                          {{QStringLiteral("EventTypeID"), 1}, {QStringLiteral("SubEventName"), name}}));
    }

    // The event id is set before Load(). A failed QVERIFY returns from this helper only, so the
    // calling test goes on unless it checks for the failure itself. Calling it again replaces the
    // page with a new one.
    void open()
    {
        page = std::make_unique<frmStationery>(host);
        page->setEventID(event);
        page->resize(1100, 700);
        page->Load();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }

    QVariant value(const QString &sql, const QVariantList &params = {}) { return db->Scalar(sql, params); }
};
