-- Paper: makers and stocks of label and card sheets, and the names of the
-- envelope and label sets that sub-events carry. Lengths are twips
-- (1440 to the inch, 567 to the centimetre).

-- A maker of label and card sheets.
CREATE TABLE "LabelManufacturers" (
    "ManufacturerID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "Manufacturer" VARCHAR(255) COLLATE NOCASE CHECK (length("Manufacturer") <= 255)
);

-- A label or card stock: one label or card, how they sit on the sheet, and the
-- sheet itself. TentCard marks card stock for stationery printed several to a
-- sheet. ManufacturerID 0 means no maker, so it carries no relation.
CREATE TABLE "LabelDefinitions" (
    "LabelID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "ManufacturerID" INTEGER DEFAULT 0,
    "TentCard" YESNO NOT NULL DEFAULT 0 CHECK ("TentCard" IN (0, -1)),
    "PartNumber" VARCHAR(255) COLLATE NOCASE DEFAULT '' CHECK (length("PartNumber") <= 255),
    "Description" VARCHAR(255) COLLATE NOCASE CHECK (length("Description") <= 255),
    "LabelHeight" REAL DEFAULT 0,
    "LabelWidth" REAL DEFAULT 0,
    "NumberAcross" INTEGER DEFAULT 1,
    "NumberDown" INTEGER DEFAULT 1,
    "TopMargin" REAL DEFAULT 0,
    "LeftMargin" REAL DEFAULT 0,
    "HPitch" REAL DEFAULT 0,
    "VPitch" REAL DEFAULT 0,
    "Orientation" INTEGER DEFAULT 1,
    "PrinterName" VARCHAR(255) COLLATE NOCASE CHECK (length("PrinterName") <= 255),
    "PaperSize" INTEGER DEFAULT 1,
    "PaperBin" INTEGER DEFAULT 0,
    "Width" REAL DEFAULT 12240,
    "Height" REAL DEFAULT 15840,
    "UnitsOfMeasure" INTEGER DEFAULT 0
);

CREATE INDEX "LabelDefinitions_ManufacturerID" ON "LabelDefinitions" ("ManufacturerID");

-- The name of an envelope set; Default names are given to every new sub-event.
-- Height, Width and PaperSize are the envelope a new set of the name starts
-- on; Null leaves them to the set table's own.
CREATE TABLE "EnvelopeTypes" (
    "EnvelopeTypeID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "Description" VARCHAR(255) COLLATE NOCASE CHECK (length("Description") <= 255),
    "Default" YESNO NOT NULL DEFAULT 0 CHECK ("Default" IN (0, -1)),
    "Height" REAL,
    "Width" REAL,
    "PaperSize" INTEGER
);

CREATE UNIQUE INDEX "EnvelopeTypes_Description" ON "EnvelopeTypes" ("Description");

-- The name of a label set; Default names are given to every new sub-event.
CREATE TABLE "LabelTypes" (
    "LabelTypeID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "Description" VARCHAR(255) COLLATE NOCASE CHECK (length("Description") <= 255),
    "Default" YESNO NOT NULL DEFAULT 0 CHECK ("Default" IN (0, -1))
);

CREATE UNIQUE INDEX "LabelTypes_Description" ON "LabelTypes" ("Description");
