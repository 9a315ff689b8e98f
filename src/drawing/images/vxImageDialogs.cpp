/*
 * Keeps one program-wide set of dialog callbacks, empty until registration, which replaces the
 * whole set at once.
 */
#include "drawing/images/vxImageDialogs.h"

#include <utility>

namespace {
vxImageDialogs& Registered()
{
    static vxImageDialogs dialogs;
    return dialogs;
}
}  // namespace

void SetImageDialogs(vxImageDialogs dialogs) { Registered() = std::move(dialogs); }

const vxImageDialogs& GetImageDialogs() { return Registered(); }
