// Binding, stepping and reading one prepared statement of the gallery.
#include "gallery/GalleryStatement.h"

#include <sqlite3.h>

#include "gallery/GalleryPicture.h"

// The statement is only reset here, not finalized: whoever prepared it does that, after this
// object is gone. sqlite3_reset keeps the bindings, hence the second call.
GalleryStatement::~GalleryStatement()
{
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

void GalleryStatement::BindInt(const char* name, std::int64_t value)
{
    // Parameter indexes start at 1, so 0 means the name was not found. The name includes its
    // prefix, as in "@name".
    if (const int index = sqlite3_bind_parameter_index(m_statement, name))
        sqlite3_bind_int64(m_statement, index, value);
}

void GalleryStatement::BindText(const char* name, const wxString& value)
{
    const int index = sqlite3_bind_parameter_index(m_statement, name);
    if (index == 0)
        return;
    const wxScopedCharBuffer utf8 = value.utf8_str();
    // SQLITE_TRANSIENT makes SQLite take its own copy, since utf8 is freed on return.
    sqlite3_bind_text(m_statement, index, utf8.data(), static_cast<int>(utf8.length()), SQLITE_TRANSIENT);
}

void GalleryStatement::BindBlob(const char* name, const void* bytes, std::size_t size)
{
    const int index = sqlite3_bind_parameter_index(m_statement, name);
    if (index == 0 || bytes == nullptr || size == 0)
        return;
    sqlite3_bind_blob64(m_statement, index, bytes, size, SQLITE_STATIC);
}

int GalleryStatement::Step()
{
    m_last = sqlite3_step(m_statement);
    return m_last;
}

// False before the first Step too, as m_last starts at 0 (SQLITE_OK), and false while rows still
// arrive (SQLITE_ROW).
bool GalleryStatement::Completed() const { return m_last == SQLITE_DONE; }

// Columns count from 0, unlike parameters, and hold values only after Step gave SQLITE_ROW.
std::int32_t GalleryStatement::IntColumn(int column) const { return sqlite3_column_int(m_statement, column); }

std::int64_t GalleryStatement::Int64Column(int column) const { return sqlite3_column_int64(m_statement, column); }

wxString GalleryStatement::TextColumn(int column) const
{
    // The text is fetched before its length, because fetching may convert the value to UTF-8 and
    // so change the byte count.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    if (text == nullptr)
        return wxString();
    return wxString::FromUTF8(text, sqlite3_column_bytes(m_statement, column));
}

std::vector<unsigned char> GalleryStatement::BlobColumn(int column) const
{
    const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(m_statement, column));
    const int size = sqlite3_column_bytes(m_statement, column);
    if (bytes == nullptr || size <= 0)
        return {};
    return std::vector<unsigned char>(bytes, bytes + size);
}

wxBitmap GalleryStatement::PictureColumn(int column) const
{
    // A NULL column arrives as a null pointer and size 0, which the decoder turns into an invalid
    // bitmap.
    const void* bytes = sqlite3_column_blob(m_statement, column);
    return DecodeGalleryPicture(bytes, static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column)));
}
