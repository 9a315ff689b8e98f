#pragma once

// Installs the application's command-server factory: a SocketCommandServer
// on the address the frame asks for (none when it cannot listen). Call once
// before the application starts.
void vxRegisterCommandServer();
