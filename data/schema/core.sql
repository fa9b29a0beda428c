-- Facts about the database file itself: its schema version, the product it
-- belongs to (a restore accepts only a file of this product) and the number of
-- decimals shown for tax and tip rates. Holds exactly one row.
CREATE TABLE "DBInfo" (
    "DBInfoID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "DatabaseVersion" VARCHAR(20) COLLATE NOCASE CHECK (length("DatabaseVersion") <= 20),
    "DatabaseName" VARCHAR(50) COLLATE NOCASE CHECK (length("DatabaseName") <= 50),
    "TaxDecimals" INTEGER DEFAULT 2,
    "TipDecimals" INTEGER DEFAULT 2
);
