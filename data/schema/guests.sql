-- A guest group (family) of an event, with its address and phones. The event's
-- primary and secondary client contacts are groups too (ContactNumber 1 and 2;
-- 0 is a family of guests). CategoryID 0 means no guest category.
CREATE TABLE "GroupIDs" (
    "GroupID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "EventID" INTEGER REFERENCES "Events" ("EventID") ON DELETE CASCADE,
    "ContactNumber" SMALLINT DEFAULT 0,
    "CategoryID" INTEGER DEFAULT 0,
    "Label" MEMO COLLATE NOCASE,
    "Address" VARCHAR(255) COLLATE NOCASE CHECK (length("Address") <= 255),
    "City" VARCHAR(50) COLLATE NOCASE CHECK (length("City") <= 50),
    "State" VARCHAR(50) COLLATE NOCASE CHECK (length("State") <= 50),
    "PostalCode" VARCHAR(10) COLLATE NOCASE CHECK (length("PostalCode") <= 10),
    "Country" VARCHAR(50) COLLATE NOCASE CHECK (length("Country") <= 50),
    "HPhone" VARCHAR(17) COLLATE NOCASE CHECK (length("HPhone") <= 17),
    "WPhone" VARCHAR(17) COLLATE NOCASE CHECK (length("WPhone") <= 17),
    "MPhone" VARCHAR(17) COLLATE NOCASE CHECK (length("MPhone") <= 17),
    "FPhone" VARCHAR(17) COLLATE NOCASE CHECK (length("FPhone") <= 17),
    "E-Mail" VARCHAR(75) COLLATE NOCASE CHECK (length("E-Mail") <= 75),
    "ChildFlag" SMALLINT DEFAULT 0,
    "Notes" MEMO COLLATE NOCASE
);
CREATE INDEX "GroupIDs_EventID" ON "GroupIDs" ("EventID");

-- One person of a guest group: the primary guest (Type 0), the significant
-- other or companion placeholder (Type 1, GuestOf -1 for the placeholder) and
-- the children (Type 2). RoleID 0 means no role.
CREATE TABLE "GuestNames" (
    "GuestID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "GroupID" INTEGER REFERENCES "GroupIDs" ("GroupID") ON DELETE CASCADE,
    "Type" SMALLINT DEFAULT 0,
    "GTitle" VARCHAR(50) COLLATE NOCASE CHECK (length("GTitle") <= 50),
    "GFName" VARCHAR(50) COLLATE NOCASE CHECK (length("GFName") <= 50),
    "GLName" VARCHAR(50) COLLATE NOCASE CHECK (length("GLName") <= 50),
    "GSuffix" VARCHAR(25) COLLATE NOCASE CHECK (length("GSuffix") <= 25),
    "GCName" VARCHAR(50) COLLATE NOCASE CHECK (length("GCName") <= 50),
    "Age" SMALLINT DEFAULT 0,
    "RoleID" INTEGER DEFAULT 0,
    "GuestOf" YESNO NOT NULL DEFAULT 0 CHECK ("GuestOf" IN (0, -1)),
    "ContactPic" BLOB
);
CREATE INDEX "GuestNames_GroupID" ON "GuestNames" ("GroupID");
