#pragma once

// The applet exports: the region modes of the JavaScript page, the Lua
// program, the dashboard widget and the HTML results page, and the small
// pieces their writers share (the written text files, the support files of
// the program's resources, the widget's names and property list).
// GUI thread only.

#include <cstddef>
#include <string>

#include <wx/string.h>

#include "view/export/vxExportRegionModes.h"

class vxDrawView::AppletExportMode : public FileExportMode {
public:
    AppletExportMode(vxDrawView* view, const wxString& path, const wxString& pagePath, const wxString& styleText,
                     int embedStyle)
        : FileExportMode(view, path), appletPath(path), pagePath(pagePath), styleText(styleText),
          embedStyle(embedStyle)
    {
    }
    void ApplyRegion(const wxRect& rect) override;

    wxString appletPath;
    wxString pagePath;
    wxString styleText;
    int embedStyle;
};

class vxDrawView::LuaAppletExportMode : public FileExportMode {
public:
    LuaAppletExportMode(vxDrawView* view, const wxString& path) : FileExportMode(view, path), targetPath(path) {}
    void ApplyRegion(const wxRect& rect) override;

    wxString targetPath;
};

class vxDrawView::WidgetExportMode : public FileExportMode {
public:
    WidgetExportMode(vxDrawView* view, const wxString& path) : FileExportMode(view, path), targetPath(path) {}
    void ApplyRegion(const wxRect& rect) override;

    wxString targetPath;
};

class vxDrawView::HTMLExportMode : public FileExportMode {
public:
    explicit HTMLExportMode(vxDrawView* view) : FileExportMode(view, wxString()) {}
    void ApplyRegion(const wxRect& rect) override;
};

// A fresh random identifier in the 36-character form with hyphens.
wxString NewGuidText();

// The widget's page: its name with the first character in upper case and
// the others in lower case, and ".html".
wxString WidgetPageName(const wxString& name);

// The widget's property list from its template: in every line "%NAME%",
// "%WIDTH%", "%HEIGHT%", "%HTML%" and "%ID%" replaced in that order, the
// name and page XML-escaped; every line ends with a line feed.
wxString FillWidgetPropertyList(const wxString& templateText, const wxString& name, int width, int height,
                                const wxString& page, const wxString& id);

// Text for XML character data or an attribute value.
wxString XmlEscape(const wxString& text);

// The lines of a text, each followed by a line feed (a line end may be
// CR LF or LF; a last line without one counts).
wxString TextLines(const wxString& text);

// The text of a resource file of the program (found through the resource
// lookup, archives included), each line followed by a line feed; false,
// with nothing read, when there is no such resource.
bool ReadResourceLines(const wxString& name, wxString& text);

// The bytes of a resource as stored; false when it cannot be read.
bool ReadResourceBytes(const wxString& name, std::string& bytes);

// Bytes written as an export's file: an existing file is replaced only by
// a complete one; false, with the reason in error, on failure.
bool WriteExportBytes(const wxString& path, const char* data, std::size_t size, wxString& error);
// The export error of a folder that could not be made.
void ReportFolderFailure(const wxString& folder);

// The text written as an export's text file: UTF-8 without byte-order
// mark, every line feed as CR LF, an existing file replaced only by a
// complete one. A failure is reported as an export error naming the path.
bool WriteExportTextFile(const wxString& path, const wxString& text);
