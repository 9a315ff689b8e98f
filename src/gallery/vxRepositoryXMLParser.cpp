/*
 * Builds category and figure records from the server's XML reply. Parse resets the state and feeds
 * the text to the base parser, which calls the handler registered for an element's name. Start
 * handlers append an empty record, and end handlers write their text into the last one, so a
 * record's element must open before its texts close. The reply kind decides which list is the
 * current one. Bad picture or document data, or too many records, make Refuse drop the handlers,
 * and Parse then fails with both lists empty.
 */
#include "gallery/vxRepositoryXMLParser.h"

#include <algorithm>
#include <functional>
#include <string>

#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "gallery/vxGalleryReporter.h"
#include "toolkit/Base64.h"
#include "toolkit/WxText.h"

namespace {

const std::u16string kCategories = u"categories";
const std::u16string kCategory = u"category";
const std::u16string kName = u"name";
const std::u16string kDescription = u"description";
const std::u16string kImage = u"image";
const std::u16string kThumbnail = u"thumbnail";
const std::u16string kImageData = u"imageData";
const std::u16string kSubcategory = u"subcategory";
const std::u16string kSubcategoryName = u"subcategoryName";
const std::u16string kFigure = u"figure";
const std::u16string kFigures = u"figures";
const std::u16string kHeader = u"header";
const std::u16string kFooter = u"footer";
const std::u16string kFigureDetail = u"figureDetail";
const std::u16string kFigureData = u"figureData";
const std::u16string kFullPath = u"fullPath";
const std::u16string kHashCode = u"hashCode";
const std::u16string kId = u"id";
const std::u16string kNumFigures = u"numFigures";

// An unsigned decimal number that fits the records' ids; false otherwise.
bool ReadId(const std::u16string& text, std::int32_t& value)
{
    // Ten digits at most keep the sum far inside 64 bits. 2147483647 is accepted and 2147483648 is
    // not. On failure the value is left alone, so a record keeps its default id.
    if (text.empty() || text.size() > 10)
        return false;
    std::int64_t n = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9')
            return false;
        n = n * 10 + (c - u'0');
    }
    if (n > INT32_MAX)
        return false;
    value = static_cast<std::int32_t>(n);
    return true;
}

wxString Text(const std::u16string& text) { return ToWxString(text); }

// The side lengths a PNG's header declares; false when the bytes are not a
// PNG file.
bool PngSides(const std::string& bytes, std::uint32_t& width, std::uint32_t& height)
{
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    // A PNG file starts with an 8-byte signature, then the first chunk's 4-byte length and its
    // type "IHDR" at offset 12. Width and height follow at 16 and 20, hence the minimum of 24
    // bytes.
    if (bytes.size() < 24 || bytes.compare(0, 8, signature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return false;
    // PNG numbers have the highest byte first: 00 00 01 2C is 300. The cast to an unsigned byte
    // comes first because a plain char of 0x80 or more may be negative and would spread its sign
    // into the upper bits.
    auto be32 = [&bytes](std::size_t at) {
        return (std::uint32_t(std::uint8_t(bytes[at])) << 24) | (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16) |
               (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint32_t(std::uint8_t(bytes[at + 3]));
    };
    width = be32(16);
    height = be32(20);
    return true;
}

// Gives the six bits a Base64 digit stands for, or -1. The fill character "=" also gives -1 and is
// dealt with by the caller.
int Base64Value(wxUniChar c)
{
    if (c >= 'A' && c <= 'Z')
        return int(c) - 'A';
    if (c >= 'a' && c <= 'z')
        return int(c) - 'a' + 26;
    if (c >= '0' && c <= '9')
        return int(c) - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

}  // namespace

// Collects four digits into 24 bits and writes up to three bytes. "TWE=" has the values 19, 22, 4
// and a fill, which make 0x4D6100; with one fill the last byte is dropped and "Ma" remains. White
// space is skipped anywhere, and empty text decodes to no bytes. After a failure, bytes may hold
// the part decoded so far.
bool DecodeStrictBase64(const wxString& text, std::string& bytes)
{
    bytes.clear();
    bytes.reserve(text.length() / 4 * 3);
    int group[4];
    int filled = 0;
    int fill = 0;
    for (const wxUniChar c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        if (fill > 0 && filled == 0)
            return false;  // nothing may follow the fill
        int value = Base64Value(c);
        if (c == '=') {
            // One digit carries only six bits, less than a byte, so a fill may stand only in the
            // third or fourth place. This also limits the fills of a group to two.
            if (filled < 2)
                return false;
            ++fill;
            value = 0;
        } else if (value < 0 || fill > 0) {
            // Refuses foreign characters and a digit after a fill within the group, as in "TQ=A".
            return false;
        }
        group[filled++] = value;
        if (filled == 4) {
            const std::uint32_t n = (group[0] << 18) | (group[1] << 12) | (group[2] << 6) | group[3];
            bytes.push_back(char(n >> 16));
            if (fill < 2)
                bytes.push_back(char((n >> 8) & 0xFF));
            if (fill < 1)
                bytes.push_back(char(n & 0xFF));
            filled = 0;
        }
    }
    // An incomplete last group is an error: "TWE" without its fill is refused.
    return filled == 0;
}

// The element handlers: each knows its parser and acts on the current
// record of the reply kind.
class vxRepositoryXMLParser::CategoriesTagHandler : public vxXMLHandler {
public:
    explicit CategoriesTagHandler(vxRepositoryXMLParser* parser) : m_parser(parser) {}
    // Most handlers below derive from this class for its parser pointer. Those that act at the end
    // of an element must override StartElement with an empty body, or their element would wipe the
    // categories read so far.
    void StartElement(const std::u16string&, XmlAttributeMap&) override { m_parser->m_categories.clear(); }

protected:
    vxRepositoryXMLParser* m_parser;
};

class vxRepositoryXMLParser::CategoryTagHandler : public CategoriesTagHandler {
public:
    using CategoriesTagHandler::CategoriesTagHandler;
    void StartElement(const std::u16string&, XmlAttributeMap& attributes) override
    {
        // A record over the limit is not created, and the parser has then already refused the
        // reply. An id or figure count that is missing or malformed keeps its default of -1.
        if (!m_parser->CountRecord())
            return;
        auto category = std::make_unique<vxRepositoryCategory>();
        ReadId(attributes.Get(kId), category->remoteId);
        ReadId(attributes.Get(kNumFigures), category->numFigures);
        m_parser->m_categories.push_back(std::move(category));
    }
};

class vxRepositoryXMLParser::NameTagHandler : public CategoriesTagHandler {
public:
    using CategoriesTagHandler::CategoriesTagHandler;
    void StartElement(const std::u16string&, XmlAttributeMap&) override {}
    void EndElement(const std::u16string&, std::u16string text) override
    {
        // There is no current record while the name stands outside a category or figure; the text
        // is then dropped.
        if (vxRepositoryObject* record = m_parser->CurrentRecord()) {
            // U+0092 is a control character in Unicode, but byte 0x92 is the right single quote in
            // Windows-1252. Text carried over byte by byte shows it in place of an apostrophe.
            for (char16_t& c : text)
                if (c == u'\u0092')
                    c = u'\'';
            record->name = Text(text);
        }
    }
};

class vxRepositoryXMLParser::DescriptionTagHandler : public vxXMLHandler {
public:
    explicit DescriptionTagHandler(vxRepositoryXMLParser*) {}
};

class vxRepositoryXMLParser::ImageTagHandler : public CategoriesTagHandler {
public:
    using CategoriesTagHandler::CategoriesTagHandler;
    void StartElement(const std::u16string&, XmlAttributeMap&) override {}
    // Serves the three picture elements alike, so a later one in the same record replaces an
    // earlier one. Data that is not proper Base64 refuses the whole reply, while a picture that
    // merely fails to load leaves the record without a bitmap.
    void EndElement(const std::u16string&, std::u16string text) override
    {
        vxRepositoryObject* record = m_parser->CurrentRecord();
        if (record == nullptr)
            return;
        std::string bytes;
        if (!DecodeStrictBase64(Text(text), bytes)) {
            // Refuse drops the registered handlers, the running one among them, so the handlers
            // return right after it.
            m_parser->Refuse();
            return;
        }
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        wxImage image;
        // The sides are checked in the header before loading, because a small file can declare a
        // picture whose pixels would take a huge amount of memory.
        if (PngSides(bytes, width, height)) {
            if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
                m_parser->Refuse();
                return;
            }
            // Loading fails without a PNG handler. wxImage takes ownership of the one added here,
            // and the test keeps a second from being added.
            if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
                wxImage::AddHandler(new wxPNGHandler);
            // A damaged picture leaves an invalid bitmap, without a word.
            wxLogNull quiet;
            // The stream reads directly from bytes without copying them, so bytes must outlive it.
            wxMemoryInputStream in(bytes.data(), bytes.size());
            image.LoadFile(in, wxBITMAP_TYPE_PNG);
        }
        record->image = image.IsOk() ? wxBitmap(image) : wxBitmap();
        // Figures of a figure reply keep the encoded bytes beside the bitmap; a category has its
        // icon as a bitmap only.
        if (auto* figure = dynamic_cast<vxRepositoryFigure*>(record); figure != nullptr && m_parser->m_replyKind == kFigureReply) {
            figure->imageData = std::make_unique<unsigned char[]>(bytes.size());
            std::copy(bytes.begin(), bytes.end(), figure->imageData.get());
            figure->imageDataSize = static_cast<std::int32_t>(bytes.size());
        }
    }
};

// One handler serves two elements: the start of a subcategory appends an entry, and the end of its
// name element fills in the entry appended last. The element name is tested in both methods
// because each is called for both elements.
class vxRepositoryXMLParser::SubcategoryTagHandler : public CategoriesTagHandler {
public:
    using CategoriesTagHandler::CategoriesTagHandler;
    void StartElement(const std::u16string& name, XmlAttributeMap& attributes) override
    {
        vxRepositoryCategory* category = m_parser->CurrentCategory();
        if (name != kSubcategory || category == nullptr || !m_parser->CountRecord())
            return;
        vxRepositoryCategory::Subcategory entry;
        // An entry without a usable id gets 0, unlike a category, which keeps -1.
        if (!ReadId(attributes.Get(kId), entry.id))
            entry.id = 0;
        category->subcategories.push_back(entry);
    }
    void EndElement(const std::u16string& name, std::u16string text) override
    {
        vxRepositoryCategory* category = m_parser->CurrentCategory();
        if (name == kSubcategoryName && category != nullptr && !category->subcategories.empty())
            category->subcategories.back().name = Text(text);
    }
};

// A figure without a usable id gets 0 in place of the default -1.
class vxRepositoryXMLParser::FigureTagHandler : public CategoriesTagHandler {
public:
    using CategoriesTagHandler::CategoriesTagHandler;
    void StartElement(const std::u16string&, XmlAttributeMap& attributes) override
    {
        if (!m_parser->CountRecord())
            return;
        auto figure = std::make_unique<vxRepositoryFigure>();
        if (!ReadId(attributes.Get(kId), figure->remoteId))
            figure->remoteId = 0;
        m_parser->m_figures.push_back(std::move(figure));
    }
};

// The texts that belong to the current figure only.
class FigureTextHandler : public vxXMLHandler {
public:
    using Field = wxString vxRepositoryFigure::*;
    // The current figure is asked for when the element ends, not when the handler is made, because
    // handlers are registered once and the current figure changes as the reply is read. The member
    // pointer selects which text to fill.
    FigureTextHandler(std::function<vxRepositoryFigure*()> current, Field field)
        : m_current(std::move(current)), m_field(field)
    {
    }
    void EndElement(const std::u16string&, std::u16string text) override
    {
        if (vxRepositoryFigure* figure = m_current())
            figure->*m_field = ToWxString(text);
    }

private:
    std::function<vxRepositoryFigure*()> m_current;
    Field m_field;
};

class vxRepositoryXMLParser::HeaderTagHandler : public FigureTextHandler {
public:
    explicit HeaderTagHandler(vxRepositoryXMLParser* parser)
        : FigureTextHandler([parser] { return parser->CurrentFigure(); }, &vxRepositoryFigure::header)
    {
    }
};

class vxRepositoryXMLParser::FooterTagHandler : public FigureTextHandler {
public:
    explicit FooterTagHandler(vxRepositoryXMLParser* parser)
        : FigureTextHandler([parser] { return parser->CurrentFigure(); }, &vxRepositoryFigure::footer)
    {
    }
};

class vxRepositoryXMLParser::HashCodeTagHandler : public FigureTextHandler {
public:
    explicit HashCodeTagHandler(vxRepositoryXMLParser* parser)
        : FigureTextHandler([parser] { return parser->CurrentFigure(); }, &vxRepositoryFigure::hashCode)
    {
    }
};

// Both a figure list and a single figure's detail start from an empty list. A detail also appends
// its one record here, so the text elements that follow have something to fill; in a list that is
// left to the figure elements.
class vxRepositoryXMLParser::FigureDetailTagHandler : public CategoriesTagHandler {
public:
    using CategoriesTagHandler::CategoriesTagHandler;
    void StartElement(const std::u16string& name, XmlAttributeMap&) override
    {
        m_parser->m_figures.clear();
        if (name == kFigureDetail && m_parser->CountRecord())
            m_parser->m_figures.push_back(std::make_unique<vxRepositoryFigure>());
    }
};

class vxRepositoryXMLParser::FigureDataTagHandler : public CategoriesTagHandler {
public:
    using CategoriesTagHandler::CategoriesTagHandler;
    void StartElement(const std::u16string&, XmlAttributeMap&) override {}
    // Document data that cannot be decoded is reported to the user and refuses the reply, so no
    // figure is handed out with part of its data.
    void EndElement(const std::u16string&, std::u16string text) override
    {
        vxRepositoryFigure* figure = m_parser->CurrentFigure();
        if (figure == nullptr)
            return;
        std::string bytes;
        if (!DecodeStrictBase64(Text(text), bytes)) {
            ReportGalleryMessage(_("Problem decoding"), _("Message"));
            m_parser->Refuse();
            return;
        }
        figure->SetFigureData(bytes.data(), bytes.size());
    }
};

class vxRepositoryXMLParser::FullPathTagHandler : public CategoriesTagHandler {
public:
    using CategoriesTagHandler::CategoriesTagHandler;
    void StartElement(const std::u16string&, XmlAttributeMap&) override {}
    void EndElement(const std::u16string&, std::u16string text) override
    {
        // Applies to either reply kind, since the current record may be a category or a figure.
        if (vxRepositoryObject* record = m_parser->CurrentRecord())
            record->fullPath = Text(text);
    }
};

vxRepositoryXMLParser::vxRepositoryXMLParser() = default;
vxRepositoryXMLParser::~vxRepositoryXMLParser() = default;

vxRepositoryCategory* vxRepositoryXMLParser::CurrentCategory()
{
    return m_categories.empty() ? nullptr : m_categories.back().get();
}

vxRepositoryFigure* vxRepositoryXMLParser::CurrentFigure()
{
    // The condition covers both tests: null for a reply of the other kind or for an empty list.
    // Figure elements inside a category reply may append records, but their texts are not written.
    return m_replyKind != kFigureReply || m_figures.empty() ? nullptr : m_figures.back().get();
}

vxRepositoryObject* vxRepositoryXMLParser::CurrentRecord()
{
    if (m_replyKind == kCategoryReply)
        return CurrentCategory();
    return CurrentFigure();
}

// Categories, subcategories and figures share one count per reply. Exactly kMaxRecords are
// accepted, and the next one refuses the reply.
bool vxRepositoryXMLParser::CountRecord()
{
    if (++m_records <= kMaxRecords)
        return true;
    Refuse();
    return false;
}

void vxRepositoryXMLParser::Refuse()
{
    // The rest of the reply is not worth reading.
    m_refused = true;
    // With no handlers left, the remaining elements have nothing to act on them. Clearing
    // m_registered makes the next Parse register them again.
    ClearHandlers();
    m_registered = false;
}

void vxRepositoryXMLParser::RegisterHandlers()
{
    auto categories = std::make_shared<CategoriesTagHandler>(this);
    RegisterHandler(kCategories, categories);
    RegisterHandler(kCategory, std::make_shared<CategoryTagHandler>(this));
    RegisterHandler(kName, std::make_shared<NameTagHandler>(this));
    RegisterHandler(kDescription, std::make_shared<DescriptionTagHandler>(this));
    // Elements that are treated alike share one handler object. The handlers keep nothing but
    // their way back to this parser, so they can serve one reply after another.
    auto image = std::make_shared<ImageTagHandler>(this);
    RegisterHandler(kImage, image);
    RegisterHandler(kThumbnail, image);
    RegisterHandler(kImageData, image);
    auto subcategory = std::make_shared<SubcategoryTagHandler>(this);
    RegisterHandler(kSubcategory, subcategory);
    RegisterHandler(kSubcategoryName, subcategory);
    RegisterHandler(kFigure, std::make_shared<FigureTagHandler>(this));
    RegisterHandler(kHeader, std::make_shared<HeaderTagHandler>(this));
    RegisterHandler(kFooter, std::make_shared<FooterTagHandler>(this));
    auto detail = std::make_shared<FigureDetailTagHandler>(this);
    RegisterHandler(kFigureDetail, detail);
    RegisterHandler(kFigures, detail);
    RegisterHandler(kFigureData, std::make_shared<FigureDataTagHandler>(this));
    RegisterHandler(kFullPath, std::make_shared<FullPathTagHandler>(this));
    RegisterHandler(kHashCode, std::make_shared<HashCodeTagHandler>(this));
}

bool vxRepositoryXMLParser::Parse(const wxString& reply, int replyKind)
{
    // Whatever a caller was handed before is its own; nothing of an earlier
    // reply is written to again.
    m_categories.clear();
    m_figures.clear();
    m_records = 0;
    m_refused = false;
    // Any kind other than kFigureReply is read as a category reply.
    m_replyKind = replyKind == kFigureReply ? kFigureReply : kCategoryReply;
    if (!m_registered) {
        RegisterHandlers();
        m_registered = true;
    }
    const bool parsed = ParseString(ToU16String(reply));
    // Well-formed XML can still have been refused by a handler, so both conditions are needed.
    if (parsed && !m_refused)
        return true;
    // Records read before the failure are dropped, so a caller does not take half a reply for a
    // whole one.
    m_categories.clear();
    m_figures.clear();
    return false;
}
