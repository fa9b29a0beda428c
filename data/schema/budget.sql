-- An event's master budget, its worksheets with items and payment schedules,
-- invoices, and the display settings of the budget charts.

-- One master budget line: one expense category of one event.
CREATE TABLE "SPCategories" (
    "AssignedSPCategoryID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "EventID" INTEGER REFERENCES "Events" ("EventID") ON DELETE CASCADE,
    "CategoryID" INTEGER REFERENCES "ExpenseCategories" ("CategoryID") ON DELETE CASCADE,
    "VendorRequired" YESNO NOT NULL DEFAULT 0 CHECK ("VendorRequired" IN (0, -1)),
    "PercentBgt" REAL DEFAULT 0,
    "ABudget" CURRENCY DEFAULT 0,
    "Budget" CURRENCY DEFAULT 0,
    "Actual" CURRENCY DEFAULT 0,
    "PaymentsMade" CURRENCY DEFAULT 0
);
-- An event holds each expense category at most once.
CREATE UNIQUE INDEX "SPCategories_AlternateKey" ON "SPCategories" ("EventID", "CategoryID");
CREATE INDEX "SPCategories_CategoryID" ON "SPCategories" ("CategoryID");

-- One worksheet of a master budget line: the budget (0) or actual costs (1) of the
-- built-in vendor, or an event professional's quote (2).
CREATE TABLE "VendorAssignments" (
    "VendorAssignmentID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "EventID" INTEGER REFERENCES "Events" ("EventID") ON DELETE CASCADE,
    "VendorID" INTEGER REFERENCES "Vendors" ("VendorID") ON DELETE CASCADE,
    "CategoryID" INTEGER REFERENCES "ExpenseCategories" ("CategoryID") ON DELETE CASCADE,
    "WorkSheetType" SMALLINT DEFAULT 0,
    "Selected" YESNO NOT NULL DEFAULT 0 CHECK ("Selected" IN (0, -1)),
    "Tax" DOUBLE DEFAULT 0,
    "Tip" DOUBLE DEFAULT 0,
    "UsePercentages" YESNO NOT NULL DEFAULT 0 CHECK ("UsePercentages" IN (0, -1)),
    "DeliveryDate" DATE,
    "DeliveryTime" TIME,
    "DeliveryAddress" MEMO COLLATE NOCASE,
    "CancellationPolicy" MEMO COLLATE NOCASE,
    "Notes" MEMO COLLATE NOCASE,
    "PrimaryContactID" INTEGER DEFAULT 0,
    "SecondaryContactID" INTEGER DEFAULT 0
);
CREATE INDEX "VendorAssignments_EventID" ON "VendorAssignments" ("EventID");
CREATE INDEX "VendorAssignments_VendorID" ON "VendorAssignments" ("VendorID");
CREATE INDEX "VendorAssignments_CategoryID" ON "VendorAssignments" ("CategoryID");

-- One line of a worksheet. InvoiceID 0: not on an invoice; PaidBy 0: nobody named.
CREATE TABLE "Items" (
    "ItemID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "VendorAssignmentID" INTEGER REFERENCES "VendorAssignments" ("VendorAssignmentID") ON DELETE CASCADE,
    "Item" VARCHAR(125) COLLATE NOCASE CHECK (length("Item") <= 125),
    "Description" VARCHAR(255) COLLATE NOCASE CHECK (length("Description") <= 255),
    "Qty" DOUBLE DEFAULT 0,
    "Price" CURRENCY DEFAULT 0,
    "Tax" YESNO NOT NULL DEFAULT 0 CHECK ("Tax" IN (0, -1)),
    "Tip" YESNO NOT NULL DEFAULT 0 CHECK ("Tip" IN (0, -1)),
    "PaidBy" INTEGER DEFAULT 0,
    "Purchased" YESNO NOT NULL DEFAULT 0 CHECK ("Purchased" IN (0, -1)),
    "InvoiceID" INTEGER DEFAULT 0
);
-- Item names are unique within a worksheet.
CREATE UNIQUE INDEX "Items_AlternateKey" ON "Items" ("VendorAssignmentID", "Item");
CREATE INDEX "Items_InvoiceID" ON "Items" ("InvoiceID");

-- One scheduled payment of a worksheet. InvoiceID 0: not on an invoice.
CREATE TABLE "PaymentSchedule" (
    "PaymentID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "VendorAssignmentID" INTEGER REFERENCES "VendorAssignments" ("VendorAssignmentID") ON DELETE CASCADE,
    "PaymentTypeID" INTEGER,
    "PercentTotal" DOUBLE DEFAULT 0,
    "Amount" CURRENCY DEFAULT 0,
    "DueDate" DATE,
    "Paid" YESNO NOT NULL DEFAULT 0 CHECK ("Paid" IN (0, -1)),
    "InvoiceID" INTEGER DEFAULT 0,
    "PaymentDate" DATE,
    "PaymentMethod" VARCHAR(50) COLLATE NOCASE CHECK (length("PaymentMethod") <= 50),
    "PaymentNumber" VARCHAR(255) COLLATE NOCASE CHECK (length("PaymentNumber") <= 255)
);
CREATE INDEX "PaymentSchedule_VendorAssignmentID" ON "PaymentSchedule" ("VendorAssignmentID");
CREATE INDEX "PaymentSchedule_PaymentTypeID" ON "PaymentSchedule" ("PaymentTypeID");
CREATE INDEX "PaymentSchedule_InvoiceID" ON "PaymentSchedule" ("InvoiceID");

-- One invoice of an event; its lines are the items and payments that carry its InvoiceID.
-- InvoiceNumber has no default: a new invoice is numbered after it is added.
CREATE TABLE "Invoices" (
    "InvoiceID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "EventID" INTEGER REFERENCES "Events" ("EventID") ON DELETE CASCADE,
    "InvoiceNumber" INTEGER,
    "InvoiceDate" DATE,
    "DueDate" DATE,
    "CreatedBy" VARCHAR(255) COLLATE NOCASE CHECK (length("CreatedBy") <= 255),
    "PaymentTerms" VARCHAR(255) COLLATE NOCASE CHECK (length("PaymentTerms") <= 255),
    "InvoiceDescription" VARCHAR(255) COLLATE NOCASE CHECK (length("InvoiceDescription") <= 255),
    "Amount" CURRENCY DEFAULT 0,
    "BillToName" VARCHAR(255) COLLATE NOCASE CHECK (length("BillToName") <= 255),
    "BillToAddress" VARCHAR(255) COLLATE NOCASE CHECK (length("BillToAddress") <= 255),
    "BillToPhone" VARCHAR(255) COLLATE NOCASE CHECK (length("BillToPhone") <= 255),
    "BillToFax" VARCHAR(255) COLLATE NOCASE CHECK (length("BillToFax") <= 255),
    "BillToEMail" VARCHAR(50) COLLATE NOCASE CHECK (length("BillToEMail") <= 50),
    "InvoiceNote" VARCHAR(255) COLLATE NOCASE CHECK (length("InvoiceNote") <= 255),
    "PaymentReceived" YESNO NOT NULL DEFAULT 0 CHECK ("PaymentReceived" IN (0, -1)),
    "PaymentDate" DATE,
    "PaymentMethod" VARCHAR(50) COLLATE NOCASE CHECK (length("PaymentMethod") <= 50),
    "PaymentNumber" VARCHAR(255) COLLATE NOCASE CHECK (length("PaymentNumber") <= 255)
);
CREATE INDEX "Invoices_EventID" ON "Invoices" ("EventID");

-- Display settings of an event's budget charts: one row per event and chart type
-- (0 pie chart, 1 bar chart), in the chart kit's own codes.
CREATE TABLE "ChartCfg" (
    "ChartID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "ChartType" INTEGER NOT NULL DEFAULT 0,
    "EventID" INTEGER NOT NULL REFERENCES "Events" ("EventID") ON DELETE CASCADE,
    "MainTitle" VARCHAR(100) COLLATE NOCASE CHECK (length("MainTitle") <= 100),
    "SubTitle" VARCHAR(100) COLLATE NOCASE CHECK (length("SubTitle") <= 100),
    "BorderStyle" INTEGER NOT NULL DEFAULT 0,
    "ViewingStyle" INTEGER NOT NULL DEFAULT 0,
    "FontSize" INTEGER DEFAULT 0,
    "NumericPrecision" INTEGER NOT NULL DEFAULT 0,
    "DataLabelType" INTEGER NOT NULL DEFAULT 0,
    "GroupPercentages" INTEGER NOT NULL DEFAULT 0,
    "ThreeD" INTEGER NOT NULL DEFAULT 0,
    "MainTitleFont" VARCHAR(75) COLLATE NOCASE CHECK (length("MainTitleFont") <= 75),
    "MainTitleBold" YESNO NOT NULL DEFAULT 0 CHECK ("MainTitleBold" IN (0, -1)),
    "MainTitleItalic" YESNO NOT NULL DEFAULT 0 CHECK ("MainTitleItalic" IN (0, -1)),
    "MainTitleUnderline" YESNO NOT NULL DEFAULT 0 CHECK ("MainTitleUnderline" IN (0, -1)),
    "SubTitleFont" VARCHAR(75) COLLATE NOCASE CHECK (length("SubTitleFont") <= 75),
    "SubTitleBold" YESNO NOT NULL DEFAULT 0 CHECK ("SubTitleBold" IN (0, -1)),
    "SubTitleItalic" YESNO NOT NULL DEFAULT 0 CHECK ("SubTitleItalic" IN (0, -1)),
    "SubTitleUnderline" YESNO NOT NULL DEFAULT 0 CHECK ("SubTitleUnderline" IN (0, -1)),
    "LabelFont" VARCHAR(75) COLLATE NOCASE CHECK (length("LabelFont") <= 75),
    "LabelBold" YESNO NOT NULL DEFAULT 0 CHECK ("LabelBold" IN (0, -1)),
    "LabelItalic" YESNO NOT NULL DEFAULT 0 CHECK ("LabelItalic" IN (0, -1)),
    "LabelUnderline" YESNO NOT NULL DEFAULT 0 CHECK ("LabelUnderline" IN (0, -1)),
    "DeskForeGround" INTEGER NOT NULL DEFAULT 0,
    "DeskBackGround" INTEGER NOT NULL DEFAULT 0,
    "ShadowColor" INTEGER NOT NULL DEFAULT 0,
    "GraphForeColor" INTEGER NOT NULL DEFAULT 0,
    "GraphBackColor" INTEGER NOT NULL DEFAULT 0,
    "QuickStyle" INTEGER NOT NULL DEFAULT 0,
    "BitmapGradientMode" INTEGER NOT NULL DEFAULT 0,
    "GraphPlusTable" INTEGER NOT NULL DEFAULT 0,
    "GridLineControl" INTEGER NOT NULL DEFAULT 0,
    "GridInFront" YESNO NOT NULL DEFAULT 0 CHECK ("GridInFront" IN (0, -1))
);
CREATE INDEX "ChartCfg_idxEventID" ON "ChartCfg" ("EventID");

-- The default chart display settings, one row per chart type, used for an event
-- that has no settings of its own. Its EventID is not a reference.
CREATE TABLE "ChartCfgDef" (
    "ChartID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "ChartType" INTEGER NOT NULL DEFAULT 0,
    "EventID" INTEGER NOT NULL,
    "MainTitle" VARCHAR(100) COLLATE NOCASE CHECK (length("MainTitle") <= 100),
    "SubTitle" VARCHAR(100) COLLATE NOCASE CHECK (length("SubTitle") <= 100),
    "BorderStyle" INTEGER NOT NULL DEFAULT 0,
    "ViewingStyle" INTEGER NOT NULL DEFAULT 0,
    "FontSize" INTEGER NOT NULL DEFAULT 0,
    "NumericPrecision" INTEGER NOT NULL DEFAULT 0,
    "DataLabelType" INTEGER NOT NULL DEFAULT 0,
    "GroupPercentages" INTEGER NOT NULL DEFAULT 0,
    "ThreeD" INTEGER NOT NULL DEFAULT 0,
    "MainTitleFont" VARCHAR(75) COLLATE NOCASE CHECK (length("MainTitleFont") <= 75),
    "MainTitleBold" YESNO NOT NULL DEFAULT 0 CHECK ("MainTitleBold" IN (0, -1)),
    "MainTitleItalic" YESNO NOT NULL DEFAULT 0 CHECK ("MainTitleItalic" IN (0, -1)),
    "MainTitleUnderline" YESNO NOT NULL DEFAULT 0 CHECK ("MainTitleUnderline" IN (0, -1)),
    "SubTitleFont" VARCHAR(75) COLLATE NOCASE CHECK (length("SubTitleFont") <= 75),
    "SubTitleBold" YESNO NOT NULL DEFAULT 0 CHECK ("SubTitleBold" IN (0, -1)),
    "SubTitleItalic" YESNO NOT NULL DEFAULT 0 CHECK ("SubTitleItalic" IN (0, -1)),
    "SubTitleUnderline" YESNO NOT NULL DEFAULT 0 CHECK ("SubTitleUnderline" IN (0, -1)),
    "LabelFont" VARCHAR(75) COLLATE NOCASE CHECK (length("LabelFont") <= 75),
    "LabelBold" YESNO NOT NULL DEFAULT 0 CHECK ("LabelBold" IN (0, -1)),
    "LabelItalic" YESNO NOT NULL DEFAULT 0 CHECK ("LabelItalic" IN (0, -1)),
    "LabelUnderline" YESNO NOT NULL DEFAULT 0 CHECK ("LabelUnderline" IN (0, -1)),
    "DeskForeGround" INTEGER NOT NULL DEFAULT 0,
    "DeskBackGround" INTEGER NOT NULL DEFAULT 0,
    "ShadowColor" INTEGER NOT NULL DEFAULT 0,
    "GraphForeColor" INTEGER NOT NULL DEFAULT 0,
    "GraphBackColor" INTEGER NOT NULL DEFAULT 0,
    "QuickStyle" INTEGER NOT NULL DEFAULT 0,
    "BitmapGradientMode" INTEGER NOT NULL DEFAULT 0,
    "GraphPlusTable" INTEGER NOT NULL DEFAULT 0,
    "GridLineControl" INTEGER NOT NULL DEFAULT 0,
    "GridInFront" YESNO NOT NULL DEFAULT 0 CHECK ("GridInFront" IN (0, -1)),
    "Default" YESNO NOT NULL DEFAULT 0 CHECK ("Default" IN (0, -1))
);
CREATE INDEX "ChartCfgDef_idxEventID" ON "ChartCfgDef" ("EventID");
