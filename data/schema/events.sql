-- The statuses an event can have (prospective client, active, complete,
-- declined). The row marked Default is the status a new event starts with.
CREATE TABLE "EventStatuses" (
    "EventStatusID" INTEGER PRIMARY KEY,
    "Status" VARCHAR(50) COLLATE NOCASE CHECK (length("Status") <= 50),
    "Default" YESNO NOT NULL DEFAULT 0 CHECK ("Default" IN (0, -1))
);

-- One event of a client, with its budget, dates and the default name format
-- used for the name texts of its guest groups.
CREATE TABLE "Events" (
    "EventID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "EventName" VARCHAR(100) COLLATE NOCASE CHECK (length("EventName") <= 100),
    "EventTypeID" INTEGER,
    "EventStatusID" INTEGER,
    "EventStartDate" DATE,
    "EventEndDate" DATE,
    "Budget" CURRENCY DEFAULT 0,
    "PrintJournal" YESNO NOT NULL DEFAULT -1 CHECK ("PrintJournal" IN (0, -1)),
    "Source" VARCHAR(100) COLLATE NOCASE DEFAULT '' CHECK (length("Source") <= 100),
    "DefaultLabelConfiguration" INTEGER DEFAULT 114601,
    "Separator" VARCHAR(255) COLLATE NOCASE DEFAULT 'and' CHECK (length("Separator") <= 255),
    "ShowChildNamesAs" VARCHAR(255) COLLATE NOCASE DEFAULT 'Family' CHECK (length("ShowChildNamesAs") <= 255)
);

-- One party (sub-event) held for an event: ceremony, reception and the like.
-- An event holds each sub-event kind at most once. Deleting the event or the
-- sub-event kind deletes the party and everything that hangs on it.
CREATE TABLE "Parties" (
    "PartyID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "EventID" INTEGER REFERENCES "Events" ("EventID") ON DELETE CASCADE,
    "SubEventID" INTEGER REFERENCES "SubEvents" ("SubEventID") ON DELETE CASCADE,
    "GivenBy" VARCHAR(100) COLLATE NOCASE CHECK (length("GivenBy") <= 100),
    "Date" DATE,
    "Time" TIME,
    "Theme" VARCHAR(75) COLLATE NOCASE CHECK (length("Theme") <= 75),
    "Address" VARCHAR(255) COLLATE NOCASE CHECK (length("Address") <= 255),
    "City" VARCHAR(50) COLLATE NOCASE CHECK (length("City") <= 50),
    "State" VARCHAR(50) COLLATE NOCASE CHECK (length("State") <= 50),
    "PostalCode" VARCHAR(10) COLLATE NOCASE CHECK (length("PostalCode") <= 10),
    "Country" VARCHAR(50) COLLATE NOCASE CHECK (length("Country") <= 50),
    "EstGuests" INTEGER DEFAULT 0,
    "Style" VARCHAR(50) COLLATE NOCASE CHECK (length("Style") <= 50),
    "Colors" VARCHAR(50) COLLATE NOCASE CHECK (length("Colors") <= 50),
    "FoodService" VARCHAR(50) COLLATE NOCASE CHECK (length("FoodService") <= 50),
    "Notes" MEMO COLLATE NOCASE,
    "LabelConfiguration1" INTEGER DEFAULT 112629,
    "LabelConfiguration2" INTEGER DEFAULT 15273,
    "Separator" VARCHAR(255) COLLATE NOCASE DEFAULT 'and' CHECK (length("Separator") <= 255),
    "ShowChildNamesAs" VARCHAR(255) COLLATE NOCASE DEFAULT 'Family' CHECK (length("ShowChildNamesAs") <= 255),
    "MenuSelectionRequired" YESNO NOT NULL DEFAULT 0 CHECK ("MenuSelectionRequired" IN (0, -1)),
    "UseSalonyx5" YESNO NOT NULL DEFAULT -1 CHECK ("UseSalonyx5" IN (0, -1))
);
CREATE UNIQUE INDEX "Parties_AltKey" ON "Parties" ("EventID", "SubEventID");
CREATE INDEX "Parties_SubEventID" ON "Parties" ("SubEventID");

-- The planner's dated journal of an event: conversations, decisions, reminders.
CREATE TABLE "Journal" (
    "EntryID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "EventID" INTEGER REFERENCES "Events" ("EventID") ON DELETE CASCADE,
    "EntryDate" DATETIME,
    "Entry" MEMO COLLATE NOCASE
);
CREATE INDEX "Journal_EventID" ON "Journal" ("EventID");
