INSERT INTO "Vendors" ("VendorID", "CompanyName", "Tax", "Tip", "System", "MyCompany") VALUES (1, 'Budget', 0, 0, -1, 0);
