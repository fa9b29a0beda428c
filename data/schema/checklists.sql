-- Checklists of events and their defaults per event type, and the event-day
-- timelines of parties with the catalogue of suggested songs.
-- MyCheckList: -1 the planner's own checklists, 0 the clients' checklists.
-- SubEventID 0: the checklist of the whole event, dated from the event's start date.

-- A default checklist of an event type, for the whole event or for one sub-event.
CREATE TABLE "DefCheckLists" (
    "DefCheckListID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "EventTypeID" INTEGER REFERENCES "EventTypes" ("EventTypeID") ON DELETE CASCADE,
    "SubEventID" INTEGER DEFAULT 0,
    "CheckListName" VARCHAR(255) COLLATE NOCASE CHECK (length("CheckListName") <= 255),
    "MyCheckList" YESNO NOT NULL DEFAULT 0 CHECK ("MyCheckList" IN (0, -1)),
    "AddEventDate" YESNO NOT NULL DEFAULT 0 CHECK ("AddEventDate" IN (0, -1)),
    "Default" YESNO NOT NULL DEFAULT 0 CHECK ("Default" IN (0, -1))
);
CREATE UNIQUE INDEX "DefCheckLists_AlternateKey" ON "DefCheckLists" ("EventTypeID", "CheckListName", "MyCheckList", "SubEventID");
CREATE INDEX "DefCheckLists_SubEventID" ON "DefCheckLists" ("SubEventID");

-- A task of a default checklist, due a number of months, then weeks, then days
-- from the reference date (negative: before it).
CREATE TABLE "DefCheckListItems" (
    "DefCheckListItemID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "DefCheckListID" INTEGER REFERENCES "DefCheckLists" ("DefCheckListID") ON DELETE CASCADE,
    "CheckListItem" VARCHAR(255) COLLATE NOCASE CHECK (length("CheckListItem") <= 255),
    "Month" INTEGER DEFAULT 0,
    "Week" INTEGER DEFAULT 0,
    "Day" INTEGER DEFAULT 0,
    "SortOrder" INTEGER DEFAULT 0
);
CREATE INDEX "DefCheckListItems_DefCheckListID" ON "DefCheckListItems" ("DefCheckListID");

-- A dated checklist of one event, made from a default checklist.
-- It keeps DefCheckListID for reference only: the default may be gone.
CREATE TABLE "CheckLists" (
    "CheckListID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "EventID" INTEGER REFERENCES "Events" ("EventID") ON DELETE CASCADE,
    "SubEventID" INTEGER DEFAULT 0,
    "DefCheckListID" INTEGER,
    "CheckListName" VARCHAR(255) COLLATE NOCASE CHECK (length("CheckListName") <= 255),
    "MyCheckList" YESNO NOT NULL DEFAULT 0 CHECK ("MyCheckList" IN (0, -1)),
    "AddEventDate" YESNO NOT NULL DEFAULT 0 CHECK ("AddEventDate" IN (0, -1))
);
CREATE UNIQUE INDEX "CheckLists_AlternateKey" ON "CheckLists" ("EventID", "SubEventID", "CheckListName", "MyCheckList");
CREATE INDEX "CheckLists_DefCheckListID" ON "CheckLists" ("DefCheckListID");

-- A task of an event's checklist. DefCheckListItemID 0: added by hand.
CREATE TABLE "CheckListItems" (
    "ItemID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "CheckListID" INTEGER REFERENCES "CheckLists" ("CheckListID") ON DELETE CASCADE,
    "DefCheckListItemID" INTEGER DEFAULT 0,
    "Item" VARCHAR(255) COLLATE NOCASE CHECK (length("Item") <= 255),
    "DueDate" DATE,
    "Time" TIME,
    "AssignedTo" VARCHAR(255) COLLATE NOCASE CHECK (length("AssignedTo") <= 255),
    "Done" YESNO NOT NULL DEFAULT 0 CHECK ("Done" IN (0, -1)),
    "SortOrder" INTEGER DEFAULT 0
);
CREATE INDEX "CheckListItems_CheckListID" ON "CheckListItems" ("CheckListID");
CREATE INDEX "CheckListItems_DueDate" ON "CheckListItems" ("DueDate");

-- A stage of a party's event-day timeline. DefStageOfEventID names the default
-- stage it was copied from (0 when added by hand); the stage outlives that default.
CREATE TABLE "StageOfEvents" (
    "StageOfEventID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "PartyID" INTEGER REFERENCES "Parties" ("PartyID") ON DELETE CASCADE,
    "DefStageOfEventID" INTEGER DEFAULT 0,
    "EventOrder" INTEGER DEFAULT 0,
    "EventTime" TIME,
    "StageOfEvent" VARCHAR(255) COLLATE NOCASE CHECK (length("StageOfEvent") <= 255),
    "Song" VARCHAR(255) COLLATE NOCASE CHECK (length("Song") <= 255),
    "SungBy" VARCHAR(255) COLLATE NOCASE CHECK (length("SungBy") <= 255),
    "Notes" MEMO COLLATE NOCASE
);
CREATE INDEX "StageOfEvents_PartyID" ON "StageOfEvents" ("PartyID");
CREATE INDEX "StageOfEvents_DefStageOfEventID" ON "StageOfEvents" ("DefStageOfEventID");

-- The catalogue of suggested songs offered for a timeline stage; read only.
CREATE TABLE "songs" (
    "songsID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "Suggested Use" VARCHAR(255) COLLATE NOCASE CHECK (length("Suggested Use") <= 255),
    "Song" VARCHAR(255) COLLATE NOCASE CHECK (length("Song") <= 255),
    "SungBy" VARCHAR(255) COLLATE NOCASE CHECK (length("SungBy") <= 255)
);
