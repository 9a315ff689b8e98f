#pragma once

// The local gallery's statements, prepared once per connection; each value
// is a named parameter ("@name") that the operations bind.

#include <cstddef>

enum vxGalleryStatement : std::size_t {
    kInsertFigure,
    kInsertCategory,
    kSubcategories,
    kFiguresOfCategory,
    kFigureById,
    kCategoryIdByPath,
    kCategoryCountByPath,
    kSubcategoriesNamed,
    kFigureCount,
    kCategoryPath,
    kDeleteCategory,
    kDeleteFigure,
    kDeleteFiguresOfCategory,
    kMoveCategory,
    kRenameCategory,
    kRefreshCategoryPaths,
    kRefreshFigurePaths,
    kSubcategoryIds,
    kFigureIdsOfCategory,
    kRenameFigure,
    kMoveFigure,
    kSearchTexts,
    kSearchCategoryNames,
    kFigureSummary,
    kCategoryPathSecond,
    kFindFigure,
    kGalleryStatementCount
};

// The SQL text of each statement, in the order above.
extern const char* const kGalleryStatementTexts[kGalleryStatementCount];
