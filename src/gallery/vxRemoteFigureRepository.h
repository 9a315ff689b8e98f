#pragma once

// The online library as a figure repository: every operation is one request
// to its server (vxRepositoryHTTPConnection) whose XML reply becomes records
// (vxRepositoryXMLParser). Off until the browser switches to the online
// library: while off, every operation answers true and sends nothing.
// Figures already in a list are named to the server by hash code, so that it
// leaves them out, and a reply is merged into the list by figure name.
// GUI thread only; each operation blocks until its reply has been read.

#include <cstdint>

#include "gallery/vxAbstractFigureRepository.h"
#include "gallery/vxRepositoryXMLParser.h"

class vxRepositoryHTTPConnection;
class wxGauge;

class vxRemoteFigureRepository : public vxAbstractFigureRepository {
public:
    // Not owned; pulsed while a reply arrives, filled when it is read.
    wxGauge* requestGauge = nullptr;
    bool enabled = false;

    bool GetSubcategories(vxCategoryList& list, std::uint32_t parentId) override;
    bool GetFigures(vxFigureList& list, std::uint32_t categoryId) override;
    bool GetFigureWithId(std::unique_ptr<vxRepositoryFigure>& figure, std::uint32_t id) override;
    bool Search(vxFigureList& list, const wxString& text) override;

    // True when the server answers the test request with any text.
    virtual bool TestConnection();
    // Appends the categories of the reply to the path.
    virtual bool RequestCategories(vxCategoryList& list, vxRepositoryHTTPConnection& connection,
                                   const wxString& path);
    // Merges the figures of the reply to the path into the list.
    virtual bool RequestFigures(vxFigureList& list, vxRepositoryHTTPConnection& connection, const wxString& path);

    // The "hashes" form value naming the list's figures: per figure whose
    // hash code is 32 hexadecimal digits, " AND ", the column, " != " and
    // the code in double quotes.
    static wxString HashesField(const vxFigureList& list, const wxString& column);
    // Merges reply figures into the list by name (ignoring case): a
    // user-created figure of that name gets " (local)" added and stays, any
    // other is replaced by the reply figure. The figures that took no place
    // are decoded and appended.
    static void MergeFigures(vxFigureList& list, vxFigureList& reply);

private:
    // A figure request posting the list's hashes under the column name.
    bool PostForFigures(vxFigureList& list, const wxString& column, const wxString& path);
    // Reads the reply to the path and parses it as the kind; false for an
    // error, an empty reply or a refused one.
    bool ReadAndParse(vxRepositoryHTTPConnection& connection, const wxString& path, int kind);
    void FillGauge();

    vxRepositoryXMLParser m_parser;
};
