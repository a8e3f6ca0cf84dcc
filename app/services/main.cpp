// The local services process: serves the world time, the SDK's services and the cloud backend
// on loopback until SIGINT or SIGTERM.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "services/ServicesModules.h"
#include "services/ServicesOptions.h"
#include "services/ServicesServer.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ServicesOptionsResult parsed = ParseServicesOptions(args);
    if (!parsed.options) {
        std::cerr << "services: " << parsed.error << " (see --help)" << std::endl;
        return 2;
    }
    if (parsed.options->help) {
        std::cout << ServicesUsage();
        return 0;
    }
    const ServicesSettings& settings = parsed.options->settings;
    if (!IsLoopbackHost(settings.host))
        std::cerr << "services: warning: listening on " << settings.host
                  << ", which other machines may reach; /__admin needs the admin token"
                  << std::endl;

    // The signals are taken by sigwait below; blocked before any thread starts, so that every
    // server thread inherits the mask and none of them is interrupted.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    ServicesServer server(settings);
    AddDefaultServicesModules(server);
    std::string error;
    if (!server.Start(&error)) {
        std::cerr << "services: " << error << std::endl;
        return 1;
    }
    std::cout << "services listening on " << server.BaseUrl() << std::endl;

    int received = 0;
    sigwait(&stopSignals, &received);
    server.Stop();
    std::cout << "services stopped (" << (received == SIGINT ? "SIGINT" : "SIGTERM") << ")"
              << std::endl;
    return 0;
}
