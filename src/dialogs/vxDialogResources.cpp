#include "dialogs/vxDialogResources.h"

#include "toolkit/wxXmlResourceEx.h"

extern const char kDialogResourcesXrc[];

bool LoadDialogResources()
{
    // The application may replace the loader: the one in use is asked.
    return wxXmlResourceEx::Get()->LoadEmbedded(kDialogResourcesXrc, "FUNCTION_DIALOG", "pentaline-dialogs.xrc");
}
