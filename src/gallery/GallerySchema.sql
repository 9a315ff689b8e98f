-- The local figure gallery: a tree of categories (parentId 0 is the top
-- level) and the figures they hold. "fullPath" is "/" followed by the names
-- of the categories above, each with a "/". Pictures are PNG bytes; the
-- clipboard data is the figure's "XML" clipboard format.
CREATE TABLE categories (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    parentId INTEGER NOT NULL DEFAULT 0,
    fullPath TEXT NOT NULL
);
CREATE INDEX categoriesByParent ON categories (parentId);
CREATE INDEX categoriesByPath ON categories (fullPath, name);

CREATE TABLE figures (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    categoryId INTEGER NOT NULL DEFAULT 0,
    header TEXT,
    footer TEXT,
    imageData BLOB,
    thumbnailImageData BLOB,
    smallImageData BLOB,
    figureData BLOB,
    clipboardData BLOB,
    hashCode TEXT,
    lastUpdated TEXT,
    fullPath TEXT,
    userCreated INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX figuresByCategory ON figures (categoryId);
CREATE INDEX figuresByName ON figures (categoryId, name COLLATE NOCASE);

PRAGMA user_version = 1;
