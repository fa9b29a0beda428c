-- Expense categories the further event types budget with, beyond the shipped ones.
INSERT INTO "ExpenseCategories" ("CategoryID", "Category") VALUES (101, 'Religious Services');
INSERT INTO "ExpenseCategories" ("CategoryID", "Category") VALUES (102, 'Activities & Games');
INSERT INTO "ExpenseCategories" ("CategoryID", "Category") VALUES (103, 'Memorabilia & Keepsakes');
