-- Event types and the default setup lists that new events and parties are built from.

-- One kind of event (wedding, anniversary, ...); everything below hangs off it.
CREATE TABLE "EventTypes" (
    "EventTypeID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "EventType" VARCHAR(100) COLLATE NOCASE CHECK (length("EventType") <= 100)
);

-- The kinds of party an event of a type can hold (ceremony, reception, ...).
CREATE TABLE "SubEvents" (
    "SubEventID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "EventTypeID" INTEGER REFERENCES "EventTypes" ("EventTypeID") ON DELETE CASCADE,
    "SubEventName" VARCHAR(50) COLLATE NOCASE CHECK (length("SubEventName") <= 50),
    "SysGen" YESNO NOT NULL DEFAULT 0 CHECK ("SysGen" IN (0, -1))
);
CREATE INDEX "SubEvents_EventTypeID" ON "SubEvents" ("EventTypeID");

-- Roles a guest can hold at events of a type; a role may forbid bringing a guest.
CREATE TABLE "EventRoles" (
    "RoleID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "EventTypeID" INTEGER REFERENCES "EventTypes" ("EventTypeID") ON DELETE CASCADE,
    "Role" VARCHAR(255) COLLATE NOCASE CHECK (length("Role") <= 255),
    "NoGuestAllowed" YESNO NOT NULL DEFAULT 0 CHECK ("NoGuestAllowed" IN (0, -1))
);
CREATE INDEX "EventRoles_EventTypeID" ON "EventRoles" ("EventTypeID");

-- Categories that guest groups of an event type are sorted into.
CREATE TABLE "GuestCategories" (
    "CategoryID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "EventTypeID" INTEGER REFERENCES "EventTypes" ("EventTypeID") ON DELETE CASCADE,
    "Category" VARCHAR(255) COLLATE NOCASE CHECK (length("Category") <= 255)
);
CREATE INDEX "GuestCategories_EventTypeID" ON "GuestCategories" ("EventTypeID");

-- Expense category names, shared by every event type, budget and professional.
CREATE TABLE "ExpenseCategories" (
    "CategoryID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "Category" VARCHAR(255) COLLATE NOCASE CHECK (length("Category") <= 255)
);
CREATE UNIQUE INDEX "ExpenseCategories_akCategories" ON "ExpenseCategories" ("Category");

-- The expense categories an event type budgets by default, with their suggested share.
CREATE TABLE "DefExpenseCategories" (
    "DefExpCatID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "EventTypeID" INTEGER REFERENCES "EventTypes" ("EventTypeID") ON DELETE CASCADE,
    "CategoryID" INTEGER REFERENCES "ExpenseCategories" ("CategoryID") ON DELETE CASCADE,
    "VendorRequired" YESNO NOT NULL DEFAULT 0 CHECK ("VendorRequired" IN (0, -1)),
    "PercentBgt" REAL DEFAULT 0
);
CREATE UNIQUE INDEX "DefExpenseCategories_AlternateKey" ON "DefExpenseCategories" ("EventTypeID", "CategoryID");
CREATE INDEX "DefExpenseCategories_CategoryID" ON "DefExpenseCategories" ("CategoryID");

-- Default items of a default expense category, copied into a new event's worksheets.
CREATE TABLE "DefExpenseItems" (
    "ItemID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "DefExpCatID" INTEGER REFERENCES "DefExpenseCategories" ("DefExpCatID") ON DELETE CASCADE,
    "Item" VARCHAR(125) COLLATE NOCASE CHECK (length("Item") <= 125),
    "Description" VARCHAR(255) COLLATE NOCASE CHECK (length("Description") <= 255),
    "Qty" DOUBLE DEFAULT 0,
    "Tax" YESNO NOT NULL DEFAULT 0 CHECK ("Tax" IN (0, -1)),
    "Tip" YESNO NOT NULL DEFAULT 0 CHECK ("Tip" IN (0, -1)),
    "PaidBy" INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX "DefExpenseItems_AlternateKey" ON "DefExpenseItems" ("DefExpCatID", "Item");

-- Payment types of a quote's payment schedule; one list for all event types.
CREATE TABLE "DefPaymentSchedule" (
    "PaymentTypeID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "PaymentType" VARCHAR(255) COLLATE NOCASE CHECK (length("PaymentType") <= 255),
    "SortOrder" INTEGER DEFAULT 0,
    "Default" YESNO NOT NULL DEFAULT 0 CHECK ("Default" IN (0, -1)),
    "FinalPayment" YESNO NOT NULL DEFAULT 0 CHECK ("FinalPayment" IN (0, -1))
);

-- Default stages of a sub-event's event-day timeline, copied into each new party.
CREATE TABLE "DefSubEventStages" (
    "DefStageOfEventID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "SubEventID" INTEGER REFERENCES "SubEvents" ("SubEventID") ON DELETE CASCADE,
    "StageOfEvent" VARCHAR(255) COLLATE NOCASE CHECK (length("StageOfEvent") <= 255),
    "StageOrder" INTEGER DEFAULT 0
);
CREATE INDEX "DefSubEventStages_SubEventID" ON "DefSubEventStages" ("SubEventID");

-- Kinds of stationery of an event type (invitation, reply card, ...).
-- A type added from the paper-name dialog carries no event type.
-- LabelConfiguration is the name configuration a new item of the type
-- starts with; Null leaves it to the item table's own.
CREATE TABLE "StationeryTypes" (
    "StationeryTypeID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "Description" VARCHAR(255) COLLATE NOCASE CHECK (length("Description") <= 255),
    "EventTypeID" INTEGER REFERENCES "EventTypes" ("EventTypeID") ON DELETE CASCADE,
    "LabelConfiguration" INTEGER
);
CREATE UNIQUE INDEX "StationeryTypes_AlternateKey" ON "StationeryTypes" ("EventTypeID", "Description");

-- Which stationery types each sub-event uses.
CREATE TABLE "SubEventsToStationeryTypes" (
    "SubEventID" INTEGER NOT NULL REFERENCES "SubEvents" ("SubEventID") ON DELETE CASCADE,
    "StationeryTypeID" INTEGER NOT NULL REFERENCES "StationeryTypes" ("StationeryTypeID") ON DELETE CASCADE,
    PRIMARY KEY ("SubEventID", "StationeryTypeID")
);
CREATE INDEX "SubEventsToStationeryTypes_StationeryTypeID" ON "SubEventsToStationeryTypes" ("StationeryTypeID");
