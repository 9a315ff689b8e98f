#pragma once

// The HTML results page: a heading, the header text, a picture of the chosen
// region, the footer text and a table of the figure's shown results (name,
// one cell per chosen output form, a typeset picture). Clicking a cell shows
// the result's text below its row. The pictures and form icons go into the
// folder N_images next to the page N.html.
//
// Every text that comes from the figure (titles, labels, names, result
// texts) is escaped for where it lands, so that a figure from anywhere
// cannot add markup or script to the page. The header and footer are the
// page author's own markup. GUI thread only; one writer per page.

#include <functional>
#include <set>
#include <vector>

#include <wx/filename.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "document/vxExportSettings.h"

class vxDrawView;
class vxResult;

class HtmlPageWriter {
public:
    HtmlPageWriter(vxDrawView* view, const vxHtmlSettings& settings, const wxRect& rect);

    // Builds the page with its pictures and saves it; false when the page
    // or its picture folder could not be written (reported as an export
    // error naming the path).
    bool Write();

    // The folder the form icons are copied from: the program's folder, to
    // which "html/" is added. The application registers its own; without
    // one the executable's folder serves.
    static void SetProgramFolderLookup(std::function<wxString()> lookup);

    // A text for a script string inside a single-quoted attribute: backslash,
    // double quote, line feed and carriage return escaped for the script,
    // then "&", "<", ">" and "'" for HTML.
    static wxString HtmlEscape(const wxString& text);
    // A text as HTML text or a double-quoted attribute value.
    static wxString HtmlText(const wxString& text);
    // Markup given by the user: line feeds become "<br/>", or are dropped
    // when the text holds markup ("</").
    static wxString TextToHtml(const wxString& text);
    // The page's head after the title: the script and the style sheet, up
    // to the opening body tag.
    static wxString HeadText();

private:
    void WriteHead();
    void WriteScreenshot();
    void WriteOutputs();
    void WriteOutputRow(const vxResult& result, int row);
    wxFileName WriteResultPicture(const vxResult& result);
    wxFileName GetImagesFolder() const;
    wxString CopyFormIcon(const wxString& form, const wxFileName& picture);
    wxString FormText(const vxResult& result, const wxString& form);
    void MathMLTexts(const vxResult& result, wxString& content, wxString& presentation, wxString& both);
    bool FindOutputEntry(const std::u16string& name, vxAppletIOEntry& entry) const;
    bool SaveToFile();
    // The file name (without extension) the picture of a result gets: its
    // name with characters a file name or a link cannot carry replaced, made
    // unique among the folder's files.
    wxString PictureFileName(const std::u16string& name);
    void NoteFailure(const wxString& path, const wxString& reason);

    vxHtmlSettings settings;
    vxDrawView* view;
    wxString page;
    wxRect rect;
    // Picture names given out (lower case), the icons' and screenshot's
    // among them.
    std::set<wxString> usedPictureNames;
    // Icons already in the folder during this write.
    std::set<wxString> copiedIcons;
    std::vector<wxString> failures;
};

// A path segment as it goes into a link: every byte of its UTF-8 form
// outside letters, digits and "-._~" percent-encoded.
wxString UrlPathSegment(const wxString& segment);
