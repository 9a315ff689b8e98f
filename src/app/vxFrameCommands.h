#pragma once

// The main frame's own commands (workbooks, help and About, the tool panes,
// the test commands); what they reach in the layers above is registered
// through view/core/vxFrameHooks.h.

#include "view/core/vxFrameHooks.h"

// The product's web site as the About dialog shows it, and its address.
extern const char* const kProductWebSite;
extern const char* const kProductWebAddress;
