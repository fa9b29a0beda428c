-- Saved queries that the reports read as tables.

-- One row per guest attending a party of an event: the event, the guest's
-- category, the guest's name as the reports print it, the party by its
-- sub-event name, and the attendance (-1). The party attendance report counts
-- a guest's rows as the parties the guest attends.
CREATE VIEW IF NOT EXISTS "GuestPartyAttendance" AS
SELECT Parties.EventID AS EventID,
       GroupIDs.CategoryID AS CategoryID,
       GuestCategories.Category AS Category,
       Trim(CASE WHEN Trim(COALESCE(GuestNames.GFName, '')) = '' THEN '' ELSE GuestNames.GFName || ' ' END
            || COALESCE(GuestNames.GLName, '')
            || CASE WHEN Trim(COALESCE(GuestNames.GSuffix, '')) = '' THEN '' ELSE ' ' || GuestNames.GSuffix END) AS Name,
       SubEvents.SubEventName AS SubEventName,
       Invitees.Attending AS Attending
FROM Invitees
     INNER JOIN GuestNames ON Invitees.GuestID = GuestNames.GuestID
     INNER JOIN GroupIDs ON GuestNames.GroupID = GroupIDs.GroupID
     INNER JOIN Parties ON Invitees.PartyID = Parties.PartyID
     LEFT JOIN SubEvents ON Parties.SubEventID = SubEvents.SubEventID
     LEFT JOIN GuestCategories ON GroupIDs.CategoryID = GuestCategories.CategoryID
WHERE Invitees.Attending <> 0;
