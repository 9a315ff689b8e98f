/*
 * Sends the gallery's requests over a fresh connection per operation and moves the parsed records
 * into the caller's lists. Requests for figure lists post the hash codes of the figures already
 * held, while the others ask by path alone. Apart from the connection test, replies pass through
 * ReadAndParse into the one parser this object keeps, so its records must be taken out before the
 * next request. A failed request leaves the caller's list as it was.
 */
#include "gallery/vxRemoteFigureRepository.h"

#include <wx/gauge.h>

#include "gallery/vxRepositoryHTTPConnection.h"
#include "toolkit/Base64.h"
#include "toolkit/UrlEncoding.h"
#include "toolkit/WxText.h"

namespace {

const char kAccessPath[] = "/drafthallAccess.php?mode=";

// The code is placed between double quotes in the posted field, so nothing but hexadecimal digits
// may get in. Figures with a missing or different code are simply not named.
bool IsHashCode(const wxString& code)
{
    if (code.length() != 32)
        return false;
    for (const wxUniChar c : code)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    return true;
}

void DecodeTexts(vxRepositoryFigure& figure)
{
    figure.header = vxAbstractFigureRepository::DecodeCharacterReferences(figure.header);
    figure.footer = vxAbstractFigureRepository::DecodeCharacterReferences(figure.footer);
    figure.name = vxAbstractFigureRepository::DecodeCharacterReferences(figure.name);
}

// A connection to the online library ready for a request of the content
// type, or null when it could not be made.
std::unique_ptr<vxRepositoryHTTPConnection> OpenConnection()
{
    auto connection = std::make_unique<vxRepositoryHTTPConnection>();
    connection->onlineLibrary = true;
    connection->SetContentType("text/xml");
    if (!connection->ConnectToGallery())
        return nullptr;
    return connection;
}

}  // namespace

wxString vxRemoteFigureRepository::HashesField(const vxFigureList& list, const wxString& column)
{
    wxString value;
    for (const auto& figure : list)
        if (figure && IsHashCode(figure->hashCode))
            value << " AND " << " " << column << " != " << '"' << figure->hashCode << '"';
    return value;
}

// Names are compared as received, before decoding. With a user-created "Cell" in the list, a
// received "cell" renames the old entry to "Cell (local)" and is itself appended. The reply must
// hold no null entries when it comes in.
void vxRemoteFigureRepository::MergeFigures(vxFigureList& list, vxFigureList& reply)
{
    for (auto& received : reply) {
        for (auto& listed : list) {
            if (!listed || listed->name.CmpNoCase(received->name) != 0)
                continue;
            if (listed->userCreated) {
                listed->name += " (local)";
                // The search goes on after a rename, since a later entry of the same name may
                // still be one to replace.
                continue;
            }
            listed = std::move(received);
            // The move has left the received pointer null, and another turn of the loop would read
            // its name.
            break;
        }
    }
    // Pointers that are null by now took a place in the list. Appending waits until the matching
    // is over, so that new entries are not compared with the rest of the reply.
    for (auto& received : reply)
        if (received) {
            DecodeTexts(*received);
            list.push_back(std::move(received));
        }
    reply.clear();
}

bool vxRemoteFigureRepository::PostForFigures(vxFigureList& list, const wxString& column, const wxString& path)
{
    if (!enabled)
        return true;
    auto connection = OpenConnection();
    if (!connection)
        return false;
    connection->UseFormContentType();
    connection->AddFormField("hashes", HashesField(list, column));
    return RequestFigures(list, *connection, path);
}

// The gauge is filled whether or not the read succeeded. A failed or empty read is not parsed, and
// the parser then still holds what it held before, so callers must not use its records after
// false.
bool vxRemoteFigureRepository::ReadAndParse(vxRepositoryHTTPConnection& connection, const wxString& path, int kind)
{
    wxString reply;
    connection.ReadResponse(reply, path, requestGauge);
    FillGauge();
    const bool read = connection.GetError() == wxPROTO_NOERR && !reply.empty();
    connection.Close();
    return read && m_parser.Parse(reply, kind);
}

void vxRemoteFigureRepository::FillGauge()
{
    if (requestGauge != nullptr)
        requestGauge->SetValue(requestGauge->GetRange());
}

// Any text will do as an answer; it is not parsed. While the library is off the result is true
// without a test.
bool vxRemoteFigureRepository::TestConnection()
{
    if (!enabled)
        return true;
    auto connection = OpenConnection();
    if (!connection)
        return false;
    wxString reply;
    connection->ReadResponse(reply, wxString(kAccessPath) + "test", requestGauge);
    connection->Close();
    return connection->GetError() == wxPROTO_NOERR && !reply.empty();
}

bool vxRemoteFigureRepository::GetSubcategories(vxCategoryList& list, std::uint32_t parentId)
{
    if (!enabled)
        return true;
    auto connection = OpenConnection();
    if (!connection)
        return false;
    return RequestCategories(list, *connection, wxString::Format("%scategoryList&categoryId=%u", kAccessPath, parentId));
}

bool vxRemoteFigureRepository::GetFigures(vxFigureList& list, std::uint32_t categoryId)
{
    return PostForFigures(list, "hashCode", wxString::Format("%sfigureList&categoryId=%u", kAccessPath, categoryId));
}

bool vxRemoteFigureRepository::Search(vxFigureList& list, const wxString& text)
{
    // Base64's "+", "/" and "=" would not survive a query unescaped.
    const wxString query = ToWxString(EncodeUrlForm(ToU16String(Base64EncodeText(text))));
    return PostForFigures(list, "A.hashCode", "/drafthallSearch.php?q=" + query);
}

// Takes the first figure of the reply and drops the others. The caller's pointer is set only on
// success; while the library is off the answer is true and the pointer stays as it was.
bool vxRemoteFigureRepository::GetFigureWithId(std::unique_ptr<vxRepositoryFigure>& figure, std::uint32_t id)
{
    if (!enabled)
        return true;
    auto connection = OpenConnection();
    if (!connection)
        return false;
    if (!ReadAndParse(*connection, wxString::Format("%sfigureData&figureId=%u", kAccessPath, id),
                      vxRepositoryXMLParser::kFigureReply) ||
        m_parser.Figures().empty())
        return false;
    figure = std::move(m_parser.Figures().front());
    // The move left a null entry at the front, which must not stay behind in the parser's list.
    m_parser.Figures().clear();
    DecodeTexts(*figure);
    return true;
}

// The records are moved out, so the parser's list is cleared of the null pointers that remain.
// Entries already in the caller's list are not compared with the new ones.
bool vxRemoteFigureRepository::RequestCategories(vxCategoryList& list, vxRepositoryHTTPConnection& connection,
                                                 const wxString& path)
{
    if (!enabled)
        return true;
    if (!ReadAndParse(connection, path, vxRepositoryXMLParser::kCategoryReply))
        return false;
    for (auto& category : m_parser.Categories())
        list.push_back(std::move(category));
    m_parser.Categories().clear();
    return true;
}

bool vxRemoteFigureRepository::RequestFigures(vxFigureList& list, vxRepositoryHTTPConnection& connection,
                                              const wxString& path)
{
    if (!enabled)
        return true;
    if (!ReadAndParse(connection, path, vxRepositoryXMLParser::kFigureReply))
        return false;
    MergeFigures(list, m_parser.Figures());
    return true;
}
