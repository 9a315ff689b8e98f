#pragma once

// The program's view base: a toolkit view that takes part in the figure
// file (its settings are written inside the figure and read back after
// loading) and can be asked to give free variables values. The defaults
// read and write nothing and answer true; assigning answers false.
// GUI thread only.

#include <cstddef>
#include <vector>

#include <wx/docview.h>

#include "fileformat/vxDocIO.h"

class vxBaseVariable;
class wxXmlOutputStream;

class vxView : public wxView, public vxDocIOView {
public:
    virtual bool ReadSettingsFromBuffer(const void* bytes, std::size_t count);
    virtual bool ReadSettingsFromFile(const wxString& path);
    virtual bool WriteSettings(wxXmlOutputStream& writer, bool withDisplay);
    // The variables are not owned; their values change in place.
    virtual bool AssignVariables(const std::vector<vxBaseVariable*>& variables);

    // The file format's calls: a file written with its data carries the
    // display part (pan and zoom) too.
    void WriteXml(wxXmlOutputStream& writer, bool embedData) override { WriteSettings(writer, embedData); }
    bool ReadXmlBuffer(const void* bytes, std::size_t count) override { return ReadSettingsFromBuffer(bytes, count); }
    bool ReadXmlFile(const wxString& path) override { return ReadSettingsFromFile(path); }
};
