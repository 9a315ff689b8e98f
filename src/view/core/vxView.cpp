/*
 * Default answers for views that keep no settings: reading and writing succeed untouched,
 * assigning variables is declined.
 */
#include "view/core/vxView.h"

bool vxView::ReadSettingsFromBuffer(const void*, std::size_t) { return true; }
bool vxView::ReadSettingsFromFile(const wxString&) { return true; }
bool vxView::WriteSettings(wxXmlOutputStream&, bool) { return true; }
bool vxView::AssignVariables(const std::vector<vxBaseVariable*>&) { return false; }
