// One-time initialisation of Xerces-C++ for the XML layer.
#include "xml/XercesRuntime.h"

#include <xercesc/util/PlatformUtils.hpp>

void EnsureXercesInitialised()
{
    // A function-local static is initialised exactly once, even with
    // concurrent first calls.
    static const bool initialised = [] {
        xercesc::XMLPlatformUtils::Initialize();
        return true;
    }();
    (void)initialised;
}
