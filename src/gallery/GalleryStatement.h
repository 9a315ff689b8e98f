#pragma once

// One use of a prepared statement: values bound by parameter name, the
// statement stepped, and on destruction reset with its bindings cleared, so
// that a parameter an operation does not bind is NULL and no borrowed blob
// outlives the operation. A parameter name the statement lacks binds
// nothing. GUI thread only.

#include <cstdint>
#include <vector>

#include <wx/bitmap.h>
#include <wx/string.h>

struct sqlite3_stmt;

class GalleryStatement {
public:
    explicit GalleryStatement(sqlite3_stmt* statement) : m_statement(statement) {}
    ~GalleryStatement();
    GalleryStatement(const GalleryStatement&) = delete;
    GalleryStatement& operator=(const GalleryStatement&) = delete;

    void BindInt(const char* name, std::int64_t value);
    // The text's UTF-8 bytes, copied.
    void BindText(const char* name, const wxString& value);
    // The bytes are borrowed until this object is destroyed; an empty blob
    // binds NULL.
    void BindBlob(const char* name, const void* bytes, std::size_t size);

    // sqlite3_step's result; remembered for Completed.
    int Step();
    // Whether the last step ended the statement without an error.
    bool Completed() const;

    std::int32_t IntColumn(int column) const;
    std::int64_t Int64Column(int column) const;
    // The column's UTF-8 text; empty for NULL.
    wxString TextColumn(int column) const;
    std::vector<unsigned char> BlobColumn(int column) const;
    // The column's PNG bytes as a picture (GalleryPicture.h).
    wxBitmap PictureColumn(int column) const;

private:
    sqlite3_stmt* m_statement;
    int m_last = 0;
};
