-- Stationery templates, the envelope, label and stationery items of each
-- sub-event (party), and the generated name texts they print. Lengths are
-- twips (1440 to the inch, 567 to the centimetre); UnitsOfMeasure only picks
-- the unit lengths are shown in (0 inches, 1 millimetres). PaperSize codes
-- below 256 are the printer's standard sizes, 256 and above a custom size
-- given by Height and Width. Documents are RTF text.

-- A template design of a stationery type, copied into new stationery items;
-- the type's Default template is the one new sub-events receive.
CREATE TABLE "StationeryTemplates" (
    "TemplateID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "StationeryTypeID" INTEGER REFERENCES "StationeryTypes" ("StationeryTypeID") ON DELETE CASCADE,
    "Style" VARCHAR(255) COLLATE NOCASE CHECK (length("Style") <= 255),
    "Document" MEMO COLLATE NOCASE,
    "Default" YESNO NOT NULL DEFAULT 0 CHECK ("Default" IN (0, -1)),
    "PrinterName" VARCHAR(255) COLLATE NOCASE CHECK (length("PrinterName") <= 255),
    "PaperSize" INTEGER DEFAULT 1,
    "PaperBin" INTEGER DEFAULT 0,
    "Height" REAL DEFAULT 15840,
    "Width" REAL DEFAULT 12240,
    "TopMargin" REAL DEFAULT 1440,
    "BottomMargin" REAL DEFAULT 1440,
    "LeftMargin" REAL DEFAULT 1440,
    "RightMargin" REAL DEFAULT 1440,
    "MultiplePerPage" YESNO NOT NULL DEFAULT 0 CHECK ("MultiplePerPage" IN (0, -1)),
    "LabelID" INTEGER DEFAULT 0,
    "UnitsOfMeasure" INTEGER DEFAULT 0,
    "Orientation" INTEGER DEFAULT 1
);

CREATE INDEX "StationeryTemplates_StationeryTypeID" ON "StationeryTemplates" ("StationeryTypeID");

-- A stationery item of a sub-event. TemplateID and StationeryTypeID carry no
-- relation: an item outlives its template (it is then a custom item) and is
-- still listed when its type is gone. LabelID names the card stock only while
-- MultiplePerPage is set, and is 0 otherwise.
CREATE TABLE "StationerySetup" (
    "StationeryID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "PartyID" INTEGER REFERENCES "Parties" ("PartyID") ON DELETE CASCADE,
    "StationeryTypeID" INTEGER,
    "TemplateID" INTEGER DEFAULT 0,
    "Document" MEMO COLLATE NOCASE,
    "Height" REAL DEFAULT 15840,
    "Width" REAL DEFAULT 12240,
    "TopMargin" REAL DEFAULT 1440,
    "BottomMargin" REAL DEFAULT 1440,
    "LeftMargin" REAL DEFAULT 1440,
    "RightMargin" REAL DEFAULT 1440,
    "MultiplePerPage" YESNO NOT NULL DEFAULT 0 CHECK ("MultiplePerPage" IN (0, -1)),
    "LabelID" INTEGER DEFAULT 0,
    "Orientation" INTEGER DEFAULT 1,
    "PrinterName" VARCHAR(255) COLLATE NOCASE CHECK (length("PrinterName") <= 255),
    "PaperSize" INTEGER DEFAULT 1,
    "PaperBin" INTEGER DEFAULT 0,
    "UnitsOfMeasure" INTEGER DEFAULT 0,
    "LabelConfiguration" INTEGER,
    "Separator" VARCHAR(255) COLLATE NOCASE DEFAULT 'and' CHECK (length("Separator") <= 255),
    "ShowChildNamesAs" VARCHAR(255) COLLATE NOCASE DEFAULT 'Family' CHECK (length("ShowChildNamesAs") <= 255),
    "ViewOneLine" YESNO NOT NULL DEFAULT 0 CHECK ("ViewOneLine" IN (0, -1))
);

CREATE INDEX "StationerySetup_PartyID" ON "StationerySetup" ("PartyID");
CREATE INDEX "StationerySetup_StationeryTypeID" ON "StationerySetup" ("StationeryTypeID");

-- A new item given no name configuration takes its type's, else 14325
-- (one text per family).
CREATE TRIGGER "StationerySetup_LabelConfiguration" AFTER INSERT ON "StationerySetup"
WHEN NEW."LabelConfiguration" IS NULL
BEGIN
    UPDATE "StationerySetup" SET "LabelConfiguration" = coalesce(
        (SELECT "LabelConfiguration" FROM "StationeryTypes" WHERE "StationeryTypeID" = NEW."StationeryTypeID"), 14325)
    WHERE "StationeryID" = NEW."StationeryID";
END;

-- An envelope set of a sub-event: the envelope's paper, where the address
-- block and the return address go, the font, and the name format. New sets
-- start on their name's envelope (a #10 envelope when the name has none),
-- fed sideways, addresses placed automatically.
CREATE TABLE "EnvelopeSetup" (
    "EnvelopeID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "PartyID" INTEGER REFERENCES "Parties" ("PartyID") ON DELETE CASCADE,
    "EnvelopeTypeID" INTEGER REFERENCES "EnvelopeTypes" ("EnvelopeTypeID"),
    "UnitsOfMeasure" SMALLINT DEFAULT 0,
    "Height" REAL,
    "Width" REAL,
    "Orientation" INTEGER DEFAULT 2,
    "PrinterName" VARCHAR(255) COLLATE NOCASE CHECK (length("PrinterName") <= 255),
    "PaperSize" INTEGER,
    "PaperBin" INTEGER DEFAULT 0,
    "TextAngle" INTEGER DEFAULT 0,
    "ContentPosition" SMALLINT DEFAULT 0,
    "ContentTopMargin" INTEGER DEFAULT 2880,
    "ContentLeftMargin" INTEGER DEFAULT 5760,
    "ReturnAddressPosition" SMALLINT DEFAULT 0,
    "ReturnTopMargin" INTEGER DEFAULT 360,
    "ReturnLeftMargin" INTEGER DEFAULT 360,
    "ReturnAddress" VARCHAR(255) COLLATE NOCASE CHECK (length("ReturnAddress") <= 255),
    "ReturnJustification" SMALLINT DEFAULT 0,
    "ContentJustification" SMALLINT DEFAULT 0,
    "FontName" VARCHAR(255) COLLATE NOCASE DEFAULT 'Arial' CHECK (length("FontName") <= 255),
    "FontSize" REAL DEFAULT 12,
    "FontBold" YESNO NOT NULL DEFAULT 0 CHECK ("FontBold" IN (0, -1)),
    "FontItalic" YESNO NOT NULL DEFAULT 0 CHECK ("FontItalic" IN (0, -1)),
    "FontColor" INTEGER DEFAULT 0,
    "ApplySettingsToGrid" YESNO NOT NULL DEFAULT 0 CHECK ("ApplySettingsToGrid" IN (0, -1)),
    "ViewOneLine" YESNO NOT NULL DEFAULT 0 CHECK ("ViewOneLine" IN (0, -1)),
    "LabelConfiguration" INTEGER DEFAULT 112629,
    "Separator" VARCHAR(255) COLLATE NOCASE DEFAULT 'and' CHECK (length("Separator") <= 255),
    "ShowChildNamesAs" VARCHAR(255) COLLATE NOCASE DEFAULT 'Family' CHECK (length("ShowChildNamesAs") <= 255)
);

CREATE INDEX "EnvelopeSetup_PartyID" ON "EnvelopeSetup" ("PartyID");
CREATE INDEX "EnvelopeSetup_EnvelopeTypeID" ON "EnvelopeSetup" ("EnvelopeTypeID");
-- A sub-event has at most one envelope set of each name.
CREATE UNIQUE INDEX "EnvelopeSetup_AlternateKey" ON "EnvelopeSetup" ("PartyID", "EnvelopeTypeID");

-- A new set given no envelope takes its name's, else the #10 envelope
-- (4-1/8 x 9-1/2 inches, paper size 20).
CREATE TRIGGER "EnvelopeSetup_Size" AFTER INSERT ON "EnvelopeSetup"
WHEN NEW."Height" IS NULL OR NEW."Width" IS NULL OR NEW."PaperSize" IS NULL
BEGIN
    UPDATE "EnvelopeSetup" SET
        "Height" = coalesce(NEW."Height", (SELECT "Height" FROM "EnvelopeTypes" WHERE "EnvelopeTypeID" = NEW."EnvelopeTypeID"), 5940),
        "Width" = coalesce(NEW."Width", (SELECT "Width" FROM "EnvelopeTypes" WHERE "EnvelopeTypeID" = NEW."EnvelopeTypeID"), 13680),
        "PaperSize" = coalesce(NEW."PaperSize", (SELECT "PaperSize" FROM "EnvelopeTypes" WHERE "EnvelopeTypeID" = NEW."EnvelopeTypeID"), 20)
    WHERE "EnvelopeID" = NEW."EnvelopeID";
END;

-- A label set of a sub-event: the label stock it prints on, the font and the
-- name format. LabelID carries no relation; new sets start on stock 1.
CREATE TABLE "LabelSetup" (
    "LabelSetupID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "PartyID" INTEGER REFERENCES "Parties" ("PartyID") ON DELETE CASCADE,
    "LabelTypeID" INTEGER REFERENCES "LabelTypes" ("LabelTypeID"),
    "LabelID" INTEGER DEFAULT 1,
    "ContentJustification" SMALLINT DEFAULT 0,
    "FontName" VARCHAR(255) COLLATE NOCASE DEFAULT 'Arial' CHECK (length("FontName") <= 255),
    "FontSize" REAL DEFAULT 10,
    "FontBold" YESNO NOT NULL DEFAULT 0 CHECK ("FontBold" IN (0, -1)),
    "FontItalic" YESNO NOT NULL DEFAULT 0 CHECK ("FontItalic" IN (0, -1)),
    "FontColor" INTEGER DEFAULT 0,
    "ApplySettingsToGrid" YESNO NOT NULL DEFAULT 0 CHECK ("ApplySettingsToGrid" IN (0, -1)),
    "ViewOneLine" YESNO NOT NULL DEFAULT 0 CHECK ("ViewOneLine" IN (0, -1)),
    "LabelConfiguration" INTEGER DEFAULT 112629,
    "Separator" VARCHAR(255) COLLATE NOCASE DEFAULT 'and' CHECK (length("Separator") <= 255),
    "ShowChildNamesAs" VARCHAR(255) COLLATE NOCASE DEFAULT 'Family' CHECK (length("ShowChildNamesAs") <= 255)
);

CREATE INDEX "LabelSetup_PartyID" ON "LabelSetup" ("PartyID");
CREATE INDEX "LabelSetup_LabelTypeID" ON "LabelSetup" ("LabelTypeID");
-- A sub-event has at most one label set of each name.
CREATE UNIQUE INDEX "LabelSetup_AlternateKey" ON "LabelSetup" ("PartyID", "LabelTypeID");

-- Generated name and address texts of an envelope set, one per family or per
-- guest. GuestID holds the guest keys the text stands for, joined by ";".
-- Frozen rows survive regeneration; Print marks the texts to print.
CREATE TABLE "EnvelopeText" (
    "EnvelopeTextID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "EnvelopeID" INTEGER REFERENCES "EnvelopeSetup" ("EnvelopeID") ON DELETE CASCADE,
    "PartyGroupID" INTEGER REFERENCES "PartyDetails" ("PartyGroupID") ON DELETE CASCADE,
    "GuestID" VARCHAR(255) COLLATE NOCASE CHECK (length("GuestID") <= 255),
    "Lookup" VARCHAR(255) COLLATE NOCASE CHECK (length("Lookup") <= 255),
    "Label" MEMO COLLATE NOCASE,
    "Freeze" YESNO NOT NULL DEFAULT 0 CHECK ("Freeze" IN (0, -1)),
    "Print" YESNO NOT NULL DEFAULT 0 CHECK ("Print" IN (0, -1))
);

CREATE INDEX "EnvelopeText_EnvelopeID" ON "EnvelopeText" ("EnvelopeID");
CREATE INDEX "EnvelopeText_PartyGroupID" ON "EnvelopeText" ("PartyGroupID");

-- Generated name and address texts of a label set (as EnvelopeText).
CREATE TABLE "LabelText" (
    "LabelTextID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "LabelSetupID" INTEGER REFERENCES "LabelSetup" ("LabelSetupID") ON DELETE CASCADE,
    "PartyGroupID" INTEGER REFERENCES "PartyDetails" ("PartyGroupID") ON DELETE CASCADE,
    "GuestID" VARCHAR(255) COLLATE NOCASE CHECK (length("GuestID") <= 255),
    "Lookup" VARCHAR(255) COLLATE NOCASE CHECK (length("Lookup") <= 255),
    "Label" MEMO COLLATE NOCASE,
    "Freeze" YESNO NOT NULL DEFAULT 0 CHECK ("Freeze" IN (0, -1)),
    "Print" YESNO NOT NULL DEFAULT 0 CHECK ("Print" IN (0, -1))
);

CREATE INDEX "LabelText_LabelSetupID" ON "LabelText" ("LabelSetupID");
CREATE INDEX "LabelText_PartyGroupID" ON "LabelText" ("PartyGroupID");

-- Generated name texts of a stationery item, merged into its document.
CREATE TABLE "StationeryText" (
    "StationeryTextID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "StationeryID" INTEGER REFERENCES "StationerySetup" ("StationeryID") ON DELETE CASCADE,
    "PartyGroupID" INTEGER REFERENCES "PartyDetails" ("PartyGroupID") ON DELETE CASCADE,
    "GuestID" VARCHAR(255) COLLATE NOCASE CHECK (length("GuestID") <= 255),
    "Lookup" VARCHAR(255) COLLATE NOCASE CHECK (length("Lookup") <= 255),
    "Label" MEMO COLLATE NOCASE,
    "Freeze" YESNO NOT NULL DEFAULT 0 CHECK ("Freeze" IN (0, -1)),
    "Print" YESNO NOT NULL DEFAULT 0 CHECK ("Print" IN (0, -1))
);

CREATE INDEX "StationeryText_StationeryID" ON "StationeryText" ("StationeryID");
CREATE INDEX "StationeryText_PartyGroupID" ON "StationeryText" ("PartyGroupID");
