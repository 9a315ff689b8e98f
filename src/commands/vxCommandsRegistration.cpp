#include "commands/vxCommandsRegistration.h"

#include "commands/vxCommandServer.h"
#include "commands/SocketCommandServer.h"

void vxRegisterCommandServer()
{
    SetCommandServerFactory([](const vxCommandServerRequest& request) -> std::unique_ptr<vxCommandServer> {
        wxIPV4address address;
        if (!address.Hostname(request.host) || !address.Service(static_cast<unsigned short>(request.port)))
            return nullptr;
        auto server = std::make_unique<SocketCommandServer>(request.handler, address, request.serverEventId,
                                                            request.connectionEventId);
        if (!server->IsListening())
            return nullptr;
        return server;
    });
}
