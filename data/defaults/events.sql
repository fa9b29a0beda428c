INSERT INTO "EventStatuses" ("EventStatusID", "Status", "Default") VALUES (1, 'Prospective Client', -1);
INSERT INTO "EventStatuses" ("EventStatusID", "Status", "Default") VALUES (2, 'Active', 0);
INSERT INTO "EventStatuses" ("EventStatusID", "Status", "Default") VALUES (3, 'Complete', 0);
INSERT INTO "EventStatuses" ("EventStatusID", "Status", "Default") VALUES (4, 'Declined', 0);
