#pragma once

// Turns the online library's XML replies into gallery records: a category
// reply into categories with their subcategory entries, a figure reply
// ("figures" with "figure" elements, or one "figureDetail") into figures.
// The parser reacts to element names wherever they appear.
//
// A reply is taken whole or not at all: malformed XML, a document type
// declaration, nesting or attributes beyond the XML layer's caps, Base64
// that does not decode, a PNG picture with a side above kMaxPictureSide or
// more than kMaxRecords records make Parse fail with both lists empty.
// Both lists are emptied at the start of every Parse; they own their
// records until a caller takes them. GUI thread only (the records hold
// bitmaps).

#include <cstddef>
#include <cstdint>

#include <wx/string.h>

#include "gallery/vxRepositoryObject.h"
#include "xml/vxXMLParser.h"

class vxRepositoryXMLParser : public vxXMLParser {
public:
    static constexpr int kCategoryReply = 0;
    static constexpr int kFigureReply = 1;
    static constexpr std::uint32_t kMaxPictureSide = 16384;
    static constexpr std::size_t kMaxRecords = 100000;

    vxRepositoryXMLParser();
    ~vxRepositoryXMLParser() override;

    // True when the whole reply was understood. figureData that does not
    // decode is reported as "Problem decoding" (caption "Message").
    bool Parse(const wxString& reply, int replyKind);

    vxCategoryList& Categories() { return m_categories; }
    vxFigureList& Figures() { return m_figures; }

    class CategoriesTagHandler;
    class CategoryTagHandler;
    class NameTagHandler;
    class DescriptionTagHandler;
    class ImageTagHandler;
    class SubcategoryTagHandler;
    class FigureTagHandler;
    class HeaderTagHandler;
    class FooterTagHandler;
    class FigureDetailTagHandler;
    class FigureDataTagHandler;
    class FullPathTagHandler;
    class HashCodeTagHandler;

private:
    // The record the texts of the current reply kind go to, or null.
    vxRepositoryObject* CurrentRecord();
    vxRepositoryCategory* CurrentCategory();
    vxRepositoryFigure* CurrentFigure();
    // Counts one more record; false (and the reply refused) beyond the cap.
    bool CountRecord();
    // Refuses the reply and stops dispatching the rest of it.
    void Refuse();
    void RegisterHandlers();

    bool m_registered = false;
    std::int32_t m_replyKind = kCategoryReply;
    vxCategoryList m_categories;
    vxFigureList m_figures;
    std::size_t m_records = 0;
    bool m_refused = false;
};

// Strict Base64 (standard alphabet, "=" fill only at the end, white space
// allowed between groups) into bytes; false for anything else.
bool DecodeStrictBase64(const wxString& text, std::string& bytes);
