-- Report catalogue: the headings, reports, filter pickers, sort choices and
-- value lists that drive the report list of an event.

-- Headings under which the report list groups its reports.
CREATE TABLE "ReportCategories" (
    "ReportCategoryID" INTEGER PRIMARY KEY,
    "ReportCategory" VARCHAR(255) COLLATE NOCASE CHECK (length("ReportCategory") <= 255),
    "SortOrder" INTEGER DEFAULT 0
);

-- One report of the list; FormName is also the name the reports library is asked for.
CREATE TABLE "ReportForms" (
    "FormID" INTEGER PRIMARY KEY,
    "ReportCategoryID" INTEGER REFERENCES "ReportCategories" ("ReportCategoryID"),
    "FormName" VARCHAR(255) COLLATE NOCASE CHECK (length("FormName") <= 255),
    "Description" VARCHAR(255) COLLATE NOCASE CHECK (length("Description") <= 255),
    "CodeForm" VARCHAR(255) COLLATE NOCASE CHECK (length("CodeForm") <= 255),
    "AddressLabelConfig" INTEGER DEFAULT 0,
    "NameLabelConfig" INTEGER DEFAULT 0,
    "UsesAddressLabelConfig" YESNO NOT NULL DEFAULT 0 CHECK ("UsesAddressLabelConfig" IN (0, -1)),
    "UsesNameLabelConfig" YESNO NOT NULL DEFAULT 0 CHECK ("UsesNameLabelConfig" IN (0, -1))
);

CREATE INDEX "ReportForms_ReportCategoryID" ON "ReportForms" ("ReportCategoryID");

-- One filter picker of a report: the filter text before the chosen value, and the
-- query that fills the picker's list.
CREATE TABLE "ReportParams" (
    "ReportParamsID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "FormID" INTEGER REFERENCES "ReportForms" ("FormID") ON DELETE CASCADE,
    "SortOrder" INTEGER DEFAULT 0,
    "LabelName" VARCHAR(255) COLLATE NOCASE CHECK (length("LabelName") <= 255),
    "ReportFieldName" VARCHAR(255) COLLATE NOCASE CHECK (length("ReportFieldName") <= 255),
    "UsePrevValue" INTEGER DEFAULT 0,
    "ValueSQL" MEMO COLLATE NOCASE,
    "DataType" INTEGER,
    "AddWildCard" YESNO NOT NULL DEFAULT 0 CHECK ("AddWildCard" IN (0, -1))
);

CREATE INDEX "ReportParams_FormID" ON "ReportParams" ("FormID");

-- One sort choice of a report and the sort picker in which it is preselected.
CREATE TABLE "ReportSort" (
    "ReportSortID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "FormID" INTEGER REFERENCES "ReportForms" ("FormID") ON DELETE CASCADE,
    "SortName" VARCHAR(255) COLLATE NOCASE CHECK (length("SortName") <= 255),
    "SortField" VARCHAR(255) COLLATE NOCASE CHECK (length("SortField") <= 255),
    "DefaultOrder" INTEGER
);

CREATE INDEX "ReportSort_FormID" ON "ReportSort" ("FormID");

-- Small value lists that filter pickers read through their queries.
CREATE TABLE "Criteria" (
    "CriteriaID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "Type" VARCHAR(255) COLLATE NOCASE CHECK (length("Type") <= 255),
    "Value" VARCHAR(255) COLLATE NOCASE CHECK (length("Value") <= 255),
    "SQLParam" INTEGER
);
