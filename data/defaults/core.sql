INSERT INTO "DBInfo" ("DBInfoID", "DatabaseVersion", "DatabaseName", "TaxDecimals", "TipDecimals") VALUES (1, '5.02.03', 'Celebrix', 2, 2);
