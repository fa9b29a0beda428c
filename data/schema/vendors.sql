-- Event professionals (vendors), the built-in budget vendor and the planner's own company.

-- One company: an event professional, the built-in vendor of budget and actual
-- worksheets (System -1) or the planner's own company (MyCompany -1, which also
-- carries the report footer and its font).
CREATE TABLE "Vendors" (
    "VendorID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "CompanyName" VARCHAR(100) COLLATE NOCASE CHECK (length("CompanyName") <= 100),
    "Address" VARCHAR(255) COLLATE NOCASE CHECK (length("Address") <= 255),
    "City" VARCHAR(255) COLLATE NOCASE CHECK (length("City") <= 255),
    "State" VARCHAR(255) COLLATE NOCASE CHECK (length("State") <= 255),
    "PostalCode" VARCHAR(10) COLLATE NOCASE CHECK (length("PostalCode") <= 10),
    "Country" VARCHAR(50) COLLATE NOCASE CHECK (length("Country") <= 50),
    "MainBusinessLine" VARCHAR(25) COLLATE NOCASE CHECK (length("MainBusinessLine") <= 25),
    "MainFaxLine" VARCHAR(25) COLLATE NOCASE CHECK (length("MainFaxLine") <= 25),
    "WWW" VARCHAR(100) COLLATE NOCASE CHECK (length("WWW") <= 100),
    "Specialties" MEMO COLLATE NOCASE,
    "Notes" MEMO COLLATE NOCASE,
    "AvgPrice" CURRENCY DEFAULT 0,
    "PerUnit" VARCHAR(255) COLLATE NOCASE CHECK (length("PerUnit") <= 255),
    "Tax" DOUBLE DEFAULT 0,
    "Tip" DOUBLE DEFAULT 0,
    "System" YESNO NOT NULL DEFAULT 0 CHECK ("System" IN (0, -1)),
    "MyCompany" YESNO NOT NULL DEFAULT 0 CHECK ("MyCompany" IN (0, -1)),
    "ReportFooter" VARCHAR(255) COLLATE NOCASE CHECK (length("ReportFooter") <= 255),
    "FontName" VARCHAR(255) COLLATE NOCASE CHECK (length("FontName") <= 255),
    "FontSize" REAL DEFAULT 0,
    "FontBold" YESNO NOT NULL DEFAULT 0 CHECK ("FontBold" IN (0, -1)),
    "FontItalic" YESNO NOT NULL DEFAULT 0 CHECK ("FontItalic" IN (0, -1)),
    "FontColor" INTEGER DEFAULT 0
);

-- The people who work for a company; the own company's contacts are the planner's staff.
CREATE TABLE "VendorContacts" (
    "ContactID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "VendorID" INTEGER REFERENCES "Vendors" ("VendorID") ON DELETE CASCADE,
    "Title" VARCHAR(255) COLLATE NOCASE CHECK (length("Title") <= 255),
    "FirstName" VARCHAR(50) COLLATE NOCASE CHECK (length("FirstName") <= 50),
    "LastName" VARCHAR(50) COLLATE NOCASE CHECK (length("LastName") <= 50),
    "Suffix" VARCHAR(255) COLLATE NOCASE CHECK (length("Suffix") <= 255),
    "Nickname" VARCHAR(255) COLLATE NOCASE CHECK (length("Nickname") <= 255),
    "JobTitle" VARCHAR(255) COLLATE NOCASE CHECK (length("JobTitle") <= 255),
    "Phone" VARCHAR(25) COLLATE NOCASE CHECK (length("Phone") <= 25),
    "Fax" VARCHAR(25) COLLATE NOCASE CHECK (length("Fax") <= 25),
    "Mobile" VARCHAR(25) COLLATE NOCASE CHECK (length("Mobile") <= 25),
    "Pager" VARCHAR(25) COLLATE NOCASE CHECK (length("Pager") <= 25),
    "EMail" VARCHAR(255) COLLATE NOCASE CHECK (length("EMail") <= 255),
    "ContactNotes" MEMO COLLATE NOCASE,
    "ReportOrder" INTEGER DEFAULT 0,
    "ContactPic" BLOB
);
CREATE INDEX "VendorContacts_VendorID" ON "VendorContacts" ("VendorID");

-- The expense categories a company serves, one row per pair.
CREATE TABLE "CategoriesToVendors" (
    "CategoryID" INTEGER NOT NULL REFERENCES "ExpenseCategories" ("CategoryID") ON DELETE CASCADE,
    "VendorID" INTEGER NOT NULL REFERENCES "Vendors" ("VendorID") ON DELETE CASCADE,
    PRIMARY KEY ("CategoryID", "VendorID")
);
CREATE INDEX "CategoriesToVendors_VendorID" ON "CategoriesToVendors" ("VendorID");

-- Pictures kept for a company, stored as the bytes of the image file.
CREATE TABLE "VendorPics" (
    "PicID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "VendorID" INTEGER NOT NULL REFERENCES "Vendors" ("VendorID") ON DELETE CASCADE,
    "PicName" VARCHAR(255) NOT NULL COLLATE NOCASE CHECK (length("PicName") <= 255),
    "PicDescription" VARCHAR(100) COLLATE NOCASE CHECK (length("PicDescription") <= 100),
    "VendorPic" BLOB
);
CREATE INDEX "VendorPics_idxVendorID" ON "VendorPics" ("VendorID");

-- The logo of the planner's own company; one row for that company, with or without a picture.
CREATE TABLE "ImageLibrary" (
    "ImageLibraryID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "VendorID" INTEGER REFERENCES "Vendors" ("VendorID") ON DELETE CASCADE,
    "ImageBLOB" BLOB
);
CREATE UNIQUE INDEX "ImageLibrary_VendorID" ON "ImageLibrary" ("VendorID");
