#include "view/core/vxFrameInterface.h"

namespace {
vxFrameInterface* registeredFrame = nullptr;
}

void SetMainFrame(vxFrameInterface* frame) { registeredFrame = frame; }
vxFrameInterface* GetMainFrame() { return registeredFrame; }
