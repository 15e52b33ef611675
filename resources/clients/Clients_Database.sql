-- The client database of a new installation (embedded as ":/Clients_Database.db").
-- Built at compile time with the sqlite3 program: one page for the schema, one for the
-- client table and one for its unique number index (3 x 4096 bytes), UTF-8, no auto-vacuum,
-- rollback journal (the program switches to the write-ahead log when it opens the file).
PRAGMA page_size = 4096;
PRAGMA auto_vacuum = NONE;
PRAGMA encoding = 'UTF-8';
PRAGMA journal_mode = DELETE;

BEGIN TRANSACTION;

CREATE TABLE "Klienten" (
    "Nummer" INTEGER,
    "Anrede" TEXT,
    "Vorname" TEXT,
    "Nachname" TEXT,
    "Geburtsdatum" TEXT,
    "Strasse" TEXT,
    "Postleitzahl" TEXT,
    "Wohnort" TEXT,
    "Bemerkung 1" TEXT,
    "Bemerkung 2" TEXT,
    "last_used" TEXT DEFAULT NULL
);

CREATE UNIQUE INDEX "qivo_unique_klienten_nummer" ON "Klienten" ("Nummer");

INSERT INTO "Klienten" ("Nummer", "Anrede", "Vorname", "Nachname", "Geburtsdatum", "Strasse",
                        "Postleitzahl", "Wohnort", "Bemerkung 1", "Bemerkung 2", "last_used")
VALUES (1, 'Herr', 'Max', 'Mustermann', '17.08.1969', 'Musterstraße 1',
        '12345', 'Musterstadt', 'Rg ist raus', 'Anruf 13. KW', NULL);

PRAGMA user_version = 2;

COMMIT;
