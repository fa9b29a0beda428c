-- One guest group invited to one party: its reply, its formal and casual name
-- texts for that party, and its travel and hotel details.
CREATE TABLE "PartyDetails" (
    "PartyGroupID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "PartyID" INTEGER REFERENCES "Parties" ("PartyID") ON DELETE CASCADE,
    "GroupID" INTEGER REFERENCES "GroupIDs" ("GroupID") ON DELETE CASCADE,
    "RSVPd" YESNO NOT NULL DEFAULT 0 CHECK ("RSVPd" IN (0, -1)),
    "FormalLabel" MEMO COLLATE NOCASE,
    "CasualLabel" MEMO COLLATE NOCASE,
    "ADate" DATE,
    "ATime" TIME,
    "ALocation" VARCHAR(255) COLLATE NOCASE CHECK (length("ALocation") <= 255),
    "ACarrier" VARCHAR(255) COLLATE NOCASE CHECK (length("ACarrier") <= 255),
    "ACarrierNo" VARCHAR(15) COLLATE NOCASE CHECK (length("ACarrierNo") <= 15),
    "Pickup" YESNO NOT NULL DEFAULT 0 CHECK ("Pickup" IN (0, -1)),
    "DDate" DATE,
    "DTime" TIME,
    "DLocation" VARCHAR(255) COLLATE NOCASE CHECK (length("DLocation") <= 255),
    "DCarrier" VARCHAR(255) COLLATE NOCASE CHECK (length("DCarrier") <= 255),
    "DCarrierNo" VARCHAR(15) COLLATE NOCASE CHECK (length("DCarrierNo") <= 15),
    "DropOff" YESNO NOT NULL DEFAULT 0 CHECK ("DropOff" IN (0, -1)),
    "Hotel" VARCHAR(255) COLLATE NOCASE CHECK (length("Hotel") <= 255),
    "CheckInDate" DATE,
    "CheckOutDate" DATE,
    "AccNote" MEMO COLLATE NOCASE,
    "RSVPNote" MEMO COLLATE NOCASE
);
CREATE UNIQUE INDEX "PartyDetails_AltKey" ON "PartyDetails" ("PartyID", "GroupID");
CREATE INDEX "PartyDetails_GroupID" ON "PartyDetails" ("GroupID");

-- One guest invited to one party: whether the guest is the one the group's
-- invitation is addressed to, attendance, meal choice (Null: none made) and,
-- when seated at the party's own tables, table and seat (0: not seated).
CREATE TABLE "Invitees" (
    "PartyID" INTEGER REFERENCES "Parties" ("PartyID") ON DELETE CASCADE,
    "GuestID" INTEGER REFERENCES "GuestNames" ("GuestID") ON DELETE CASCADE,
    "Primary" YESNO NOT NULL DEFAULT 0 CHECK ("Primary" IN (0, -1)),
    "Attending" YESNO NOT NULL DEFAULT 0 CHECK ("Attending" IN (0, -1)),
    "MenuID" INTEGER,
    "TableID" INTEGER DEFAULT 0,
    "Seat" INTEGER DEFAULT 0,
    PRIMARY KEY ("PartyID", "GuestID")
);
CREATE INDEX "Invitees_GuestID" ON "Invitees" ("GuestID");

-- Hotel rooms booked by an invited guest group.
CREATE TABLE "HotelRooms" (
    "HotelRoomsID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "PartyGroupID" INTEGER REFERENCES "PartyDetails" ("PartyGroupID") ON DELETE CASCADE,
    "RoomType" VARCHAR(50) COLLATE NOCASE DEFAULT 'King' CHECK (length("RoomType") <= 50),
    "NumNights" SMALLINT DEFAULT 1,
    "NonSmoking" YESNO NOT NULL DEFAULT -1 CHECK ("NonSmoking" IN (0, -1))
);
CREATE INDEX "HotelRooms_PartyGroupID" ON "HotelRooms" ("PartyGroupID");

-- The meal choices of a party. When a party requires a menu selection it also
-- has two default rows, an empty item and "Undecided".
CREATE TABLE "Menu" (
    "MenuID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "PartyID" INTEGER REFERENCES "Parties" ("PartyID") ON DELETE CASCADE,
    "MenuItem" VARCHAR(255) COLLATE NOCASE CHECK (length("MenuItem") <= 255),
    "DefaultSelection" YESNO NOT NULL DEFAULT 0 CHECK ("DefaultSelection" IN (0, -1))
);
CREATE INDEX "Menu_PartyID" ON "Menu" ("PartyID");
