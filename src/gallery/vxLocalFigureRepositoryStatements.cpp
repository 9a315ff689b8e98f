// The SQL of the local gallery. Several statements are prepared only so
// that a file lacking what they need is refused when it opens.
#include "gallery/vxLocalFigureRepositoryStatements.h"

const char* const kGalleryStatementTexts[kGalleryStatementCount] = {
    "INSERT INTO figures (name,categoryId,header,footer,imageData,thumbnailImageData,smallImageData,figureData,"
    "clipboardData,hashCode,lastUpdated,fullPath,userCreated) VALUES (@name,@categoryId,@header,@footer,@imageData,"
    "@thumbnailImageData,@smallImageData,@figureData,@clipboardData,@hashCode,@lastUpdated,@fullPath,@userCreated);",
    // A parent that does not exist leaves fullPath NULL, which the table refuses.
    "INSERT INTO categories (name,parentId,fullPath) VALUES (@name,@parentId,CASE WHEN @parentId = 0 THEN '/' "
    "ELSE (SELECT P.fullPath || P.name || '/' FROM categories AS P WHERE P.id = @parentId) END);",
    "SELECT name,id,fullPath FROM categories WHERE parentID = @parentId;",
    "SELECT name,id,header,footer,thumbnailImageData,hashCode,userCreated FROM figures WHERE categoryId = @categoryId;",
    "SELECT name,header,footer,imageData,clipboardData FROM figures WHERE id = @id;",
    "SELECT id FROM categories WHERE fullPath = @fullPath AND name = @name;",
    "SELECT COUNT(*) FROM categories WHERE fullPath = @fullPath AND name = @name;",
    "SELECT COUNT(id) FROM categories WHERE name LIKE @name AND parentId = @parentId;",
    "SELECT COUNT(*) as numFigures FROM figures WHERE categoryId = @categoryId AND userCreated = 1;",
    "SELECT fullPath,name FROM categories WHERE id = @id;",
    "DELETE FROM categories WHERE id = @id;",
    "DELETE FROM figures WHERE id = @id;",
    "DELETE FROM figures WHERE categoryId = @categoryId;",
    "UPDATE categories SET parentId = @parentId WHERE id = @id;",
    "UPDATE categories SET name = @name WHERE id = @id;",
    "UPDATE categories SET fullPath = CASE WHEN parentId = 0 THEN '/' ELSE (SELECT P.fullPath || P.name || '/' "
    "FROM categories AS P WHERE P.id = categories.parentId) END;",
    "UPDATE figures SET fullPath = CASE WHEN categoryId = 0 THEN '/' ELSE (SELECT C.fullPath || C.name || '/' "
    "FROM categories AS C WHERE C.id = figures.categoryId) END;",
    "SELECT id FROM categories WHERE parentId = @parentId;",
    "SELECT id FROM figures WHERE categoryId = @categoryId;",
    "UPDATE figures SET name = @name WHERE id = @id;",
    "UPDATE figures SET categoryId = @categoryId WHERE id = @id;",
    "SELECT A.id FROM figures as A WHERE (A.name LIKE @searchTerm OR A.header LIKE @searchTerm OR A.footer LIKE "
    "@searchTerm)",
    "SELECT A.id FROM figures as A,categories as B WHERE (A.categoryId = B.id AND B.name LIKE @searchTerm)",
    "SELECT name,id,header,footer,thumbnailImageData,hashCode,categoryId FROM figures WHERE id = @id;",
    "SELECT fullPath,name FROM categories WHERE id = @id;",
    // An exact name: a LIKE pattern would let "%" and "_" in a name find,
    // and a replace delete, some other figure.
    "SELECT id FROM figures WHERE name = @name COLLATE NOCASE AND categoryId = @categoryId AND userCreated = "
    "@userCreated ORDER BY id LIMIT 1",
};
