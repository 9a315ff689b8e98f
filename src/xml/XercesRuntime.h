#pragma once

// Start-up of the XML library for the layer's own objects. Internal to xml/.

// Initialises Xerces-C++ once per process (thread-safe; later calls do
// nothing). The library is never terminated: parsers may live in statics
// whose destruction order is unknown, and the process exit frees everything.
// An application that initialises the library itself may do so as well; the
// library counts its initialisations.
void EnsureXercesInitialised();
