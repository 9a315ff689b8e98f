// Installs what the document core asks of the item layer: the maker of the
// items for objects the engine makes by itself. The undo history's snapshot
// writer and reader are the figure file's (vxRegisterFileFormat). The
// program and the tests call it once.
#pragma once

#include <memory>

#include "document/vxItem.h"

void vxRegisterItems();

// A new label of the point: parent 0 the point, at the point (offset (0, 0)).
std::shared_ptr<vxLabel> MakePointLabel(const vxItemShared& point);
