// Installs what the document core asks of the item layer: the maker of the
// items for objects the engine makes by itself, and the snapshot writer and
// reader of the undo history. The program and the tests call it once.
#pragma once

void vxRegisterItems();
