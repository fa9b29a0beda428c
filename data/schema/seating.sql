-- A party's own numbered tables (1 to 99 within the party) for seating
-- without a room layout; the seats are numbered 1 to NumSeats.
CREATE TABLE "Tables" (
    "PartyID" INTEGER REFERENCES "Parties" ("PartyID") ON DELETE CASCADE,
    "TableID" INTEGER,
    "TableName" VARCHAR(50) COLLATE NOCASE CHECK (length("TableName") <= 50),
    "NumSeats" SMALLINT DEFAULT 0,
    PRIMARY KEY ("PartyID", "TableID")
);

-- The catalogue of objects that can be placed in a room layout: tables of
-- every kind (NumOfChairs above 0) and the other items of a floor plan.
CREATE TABLE "ObjectDrawings" (
    "ObjectID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "StringID" VARCHAR(50) COLLATE NOCASE CHECK (length("StringID") <= 50),
    "ObjectLabel" VARCHAR(50) COLLATE NOCASE CHECK (length("ObjectLabel") <= 50),
    "NumOfChairs" SMALLINT DEFAULT 0,
    "DrawType" VARCHAR(50) COLLATE NOCASE CHECK (length("DrawType") <= 50),
    "TopSeat" SMALLINT DEFAULT 0,
    "RightSeat" SMALLINT DEFAULT 0,
    "BottomSeat" SMALLINT DEFAULT 0,
    "LeftSeat" SMALLINT DEFAULT 0,
    "MaxSeatingCapacity" SMALLINT DEFAULT 0,
    "RotationAngle" REAL DEFAULT 0,
    "RotationDirection" SMALLINT DEFAULT 0,
    "PrimaryColor" INTEGER DEFAULT 0,
    "SecondaryColor" INTEGER DEFAULT 0,
    "ObjectLength" REAL DEFAULT 0,
    "ObjectWidth" REAL DEFAULT 0,
    "ChairWidth" REAL DEFAULT 0,
    "ChairLength" REAL DEFAULT 0,
    "IsResizeable" YESNO NOT NULL DEFAULT 0 CHECK ("IsResizeable" IN (0, -1)),
    "ImageId" INTEGER DEFAULT 0,
    "ImagePath" VARCHAR(255) COLLATE NOCASE CHECK (length("ImagePath") <= 255),
    "InWall" YESNO NOT NULL DEFAULT 0 CHECK ("InWall" IN (0, -1)),
    "FontName" VARCHAR(75) COLLATE NOCASE CHECK (length("FontName") <= 75),
    "FontColor" INTEGER DEFAULT 0,
    "FontSize" REAL DEFAULT 0,
    "FontStyle" SMALLINT DEFAULT 0,
    "IncludeInInventory" YESNO NOT NULL DEFAULT -1 CHECK ("IncludeInInventory" IN (0, -1)),
    "ShowLabel" YESNO NOT NULL DEFAULT -1 CHECK ("ShowLabel" IN (0, -1)),
    "FlipDirection" SMALLINT DEFAULT 0
);
CREATE UNIQUE INDEX "ObjectDrawings_AltKey" ON "ObjectDrawings" ("StringID");

-- A room layout of a party, shared with the room-layout product. No two rooms
-- of one party bear the same name.
CREATE TABLE "Rooms" (
    "RoomID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "PartyID" INTEGER REFERENCES "Parties" ("PartyID") ON DELETE CASCADE,
    "RoomName" VARCHAR(255) COLLATE NOCASE CHECK (length("RoomName") <= 255),
    "RoomLength" REAL DEFAULT 0,
    "RoomWidth" REAL DEFAULT 0
);
CREATE UNIQUE INDEX "Rooms_AltKey" ON "Rooms" ("PartyID", "RoomName");
CREATE INDEX "Rooms_idxPartyID" ON "Rooms" ("PartyID");

-- An object placed in a party's room layout; those with chairs are the
-- tables guests are seated at. The drawing attributes are copied from the
-- catalogue when the object is added.
CREATE TABLE "RoomObjects" (
    "ObjectID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "RoomID" INTEGER REFERENCES "Rooms" ("RoomID") ON DELETE CASCADE,
    "StringID" VARCHAR(50) COLLATE NOCASE CHECK (length("StringID") <= 50),
    "ObjectLabel" VARCHAR(50) COLLATE NOCASE CHECK (length("ObjectLabel") <= 50),
    "ItemNumber" INTEGER DEFAULT 0,
    "NumOfChairs" SMALLINT DEFAULT 0,
    "DrawType" VARCHAR(50) COLLATE NOCASE CHECK (length("DrawType") <= 50),
    "TopSeat" SMALLINT DEFAULT 0,
    "RightSeat" SMALLINT DEFAULT 0,
    "BottomSeat" SMALLINT DEFAULT 0,
    "LeftSeat" SMALLINT DEFAULT 0,
    "MaxSeatingCapacity" SMALLINT DEFAULT 0,
    "RotationAngle" REAL DEFAULT 0,
    "RotationDirection" SMALLINT DEFAULT 0,
    "PrimaryColor" INTEGER DEFAULT 0,
    "SecondaryColor" INTEGER DEFAULT 0,
    "ObjectLength" REAL DEFAULT 0,
    "ObjectWidth" REAL DEFAULT 0,
    "ChairWidth" REAL DEFAULT 0,
    "ChairLength" REAL DEFAULT 0,
    "IsResizeable" YESNO NOT NULL DEFAULT 0 CHECK ("IsResizeable" IN (0, -1)),
    "ImageId" INTEGER DEFAULT 0,
    "ImagePath" VARCHAR(255) COLLATE NOCASE CHECK (length("ImagePath") <= 255),
    "InWall" YESNO NOT NULL DEFAULT 0 CHECK ("InWall" IN (0, -1)),
    "FontName" VARCHAR(75) COLLATE NOCASE CHECK (length("FontName") <= 75),
    "FontColor" INTEGER DEFAULT 0,
    "FontSize" REAL DEFAULT 0,
    "FontStyle" SMALLINT DEFAULT 0,
    "IncludeInInventory" YESNO NOT NULL DEFAULT -1 CHECK ("IncludeInInventory" IN (0, -1)),
    "ShowLabel" YESNO NOT NULL DEFAULT -1 CHECK ("ShowLabel" IN (0, -1)),
    "FlipDirection" SMALLINT DEFAULT 0,
    "ObjectLeft" REAL DEFAULT 0,
    "ObjectTop" REAL DEFAULT 0
);
CREATE INDEX "RoomObjects_idxStringID" ON "RoomObjects" ("StringID");
CREATE INDEX "RoomObjects_idxRoomID" ON "RoomObjects" ("RoomID");

-- A chair of a table in a party's room layout; GuestID is the guest seated
-- on it, 0 when the chair is free.
CREATE TABLE "RoomObjectChairs" (
    "ChairID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "ObjectID" INTEGER REFERENCES "RoomObjects" ("ObjectID") ON DELETE CASCADE,
    "ChairLabel" VARCHAR(50) COLLATE NOCASE CHECK (length("ChairLabel") <= 50),
    "ChairNumber" INTEGER DEFAULT 0,
    "GuestID" INTEGER NOT NULL DEFAULT 0,
    "IncludeInInventory" YESNO NOT NULL DEFAULT -1 CHECK ("IncludeInInventory" IN (0, -1))
);
CREATE INDEX "RoomObjectChairs_idxObjectID" ON "RoomObjectChairs" ("ObjectID");

-- The library of venues, with their rooms and standard layouts in the three
-- tables below, shared with the room-layout product. No two venues bear the
-- same name.
CREATE TABLE "Venues" (
    "VenueID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "VenueName" VARCHAR(255) COLLATE NOCASE CHECK (length("VenueName") <= 255),
    "Address" VARCHAR(255) COLLATE NOCASE CHECK (length("Address") <= 255),
    "City" VARCHAR(50) COLLATE NOCASE CHECK (length("City") <= 50),
    "State" VARCHAR(50) COLLATE NOCASE CHECK (length("State") <= 50),
    "PostalCode" VARCHAR(10) COLLATE NOCASE CHECK (length("PostalCode") <= 10),
    "Country" VARCHAR(50) COLLATE NOCASE CHECK (length("Country") <= 50),
    "Phone" VARCHAR(25) COLLATE NOCASE CHECK (length("Phone") <= 25),
    "Notes" MEMO COLLATE NOCASE
);
CREATE UNIQUE INDEX "Venues_AltKey" ON "Venues" ("VenueName");

-- A room of a library venue with its size. No two rooms of one venue bear the
-- same name.
CREATE TABLE "VenueRooms" (
    "RoomID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "VenueID" INTEGER REFERENCES "Venues" ("VenueID") ON DELETE CASCADE,
    "RoomName" VARCHAR(255) COLLATE NOCASE CHECK (length("RoomName") <= 255),
    "RoomLength" REAL DEFAULT 0,
    "RoomWidth" REAL DEFAULT 0
);
CREATE UNIQUE INDEX "VenueRooms_AltKey" ON "VenueRooms" ("VenueID", "RoomName");

-- An object of a library venue room's standard layout (same shape as the
-- objects of a party's room); it goes with its room.
CREATE TABLE "VenueRoomObjects" (
    "ObjectID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "RoomID" INTEGER REFERENCES "VenueRooms" ("RoomID") ON DELETE CASCADE,
    "StringID" VARCHAR(50) COLLATE NOCASE CHECK (length("StringID") <= 50),
    "ObjectLabel" VARCHAR(50) COLLATE NOCASE CHECK (length("ObjectLabel") <= 50),
    "ItemNumber" INTEGER DEFAULT 0,
    "NumOfChairs" SMALLINT DEFAULT 0,
    "DrawType" VARCHAR(50) COLLATE NOCASE CHECK (length("DrawType") <= 50),
    "TopSeat" SMALLINT DEFAULT 0,
    "RightSeat" SMALLINT DEFAULT 0,
    "BottomSeat" SMALLINT DEFAULT 0,
    "LeftSeat" SMALLINT DEFAULT 0,
    "MaxSeatingCapacity" SMALLINT DEFAULT 0,
    "RotationAngle" REAL DEFAULT 0,
    "RotationDirection" SMALLINT DEFAULT 0,
    "PrimaryColor" INTEGER DEFAULT 0,
    "SecondaryColor" INTEGER DEFAULT 0,
    "ObjectLength" REAL DEFAULT 0,
    "ObjectWidth" REAL DEFAULT 0,
    "ChairWidth" REAL DEFAULT 0,
    "ChairLength" REAL DEFAULT 0,
    "IsResizeable" YESNO NOT NULL DEFAULT 0 CHECK ("IsResizeable" IN (0, -1)),
    "ImageId" INTEGER DEFAULT 0,
    "ImagePath" VARCHAR(255) COLLATE NOCASE CHECK (length("ImagePath") <= 255),
    "InWall" YESNO NOT NULL DEFAULT 0 CHECK ("InWall" IN (0, -1)),
    "FontName" VARCHAR(75) COLLATE NOCASE CHECK (length("FontName") <= 75),
    "FontColor" INTEGER DEFAULT 0,
    "FontSize" REAL DEFAULT 0,
    "FontStyle" SMALLINT DEFAULT 0,
    "IncludeInInventory" YESNO NOT NULL DEFAULT -1 CHECK ("IncludeInInventory" IN (0, -1)),
    "ShowLabel" YESNO NOT NULL DEFAULT -1 CHECK ("ShowLabel" IN (0, -1)),
    "FlipDirection" SMALLINT DEFAULT 0,
    "ObjectLeft" REAL DEFAULT 0,
    "ObjectTop" REAL DEFAULT 0
);
CREATE INDEX "VenueRoomObjects_idxRoomID" ON "VenueRoomObjects" ("RoomID");
CREATE INDEX "VenueRoomObjects_idxStringID" ON "VenueRoomObjects" ("StringID");

-- A chair of a table in a library venue room's layout; it goes with its table.
CREATE TABLE "VenueRoomObjectChairs" (
    "ChairID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "ObjectID" INTEGER REFERENCES "VenueRoomObjects" ("ObjectID") ON DELETE CASCADE,
    "ChairLabel" VARCHAR(50) COLLATE NOCASE CHECK (length("ChairLabel") <= 50),
    "ChairNumber" INTEGER DEFAULT 0,
    "GuestID" INTEGER DEFAULT 0,
    "IncludeInInventory" YESNO NOT NULL DEFAULT -1 CHECK ("IncludeInInventory" IN (0, -1))
);
CREATE INDEX "VenueRoomObjectChairs_idxObjectID" ON "VenueRoomObjectChairs" ("ObjectID");
