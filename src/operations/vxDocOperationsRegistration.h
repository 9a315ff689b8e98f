// Installs what the document core asks of the editing-operations layer: the
// item managers every new document makes, the makers of the expression,
// annotation and text items, and what expressions read of the document. The program and the tests call it
// once, after the item layer's registration.
#pragma once

void vxRegisterDocumentOperations();
