#pragma once

// Installs the application's command interpreter (a vxCommandParser made at
// start-up) and the test menu's suite runner. Call once before the
// application starts.
void vxRegisterScriptsAndSuites();
