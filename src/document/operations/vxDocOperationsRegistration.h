// Installs what the document core asks of the editing-operations layer: the
// item managers every new document makes. The program and the tests call it
// once, after the item layer's registration.
#pragma once

void vxRegisterDocumentOperations();
