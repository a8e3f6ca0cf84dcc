// A group of endpoints of the services (world time, login, events, ...), added to the server
// before it starts.
#pragma once

#include <string>

class ServicesServer;

class ServicesModule {
public:
    virtual ~ServicesModule() = default;
    // Shown by the health endpoint and in logs.
    virtual std::string Name() const = 0;
    // Called once when the server starts, with its store open: make tables, add routes with
    // server.Get/Post/... . False (with `error` set) stops the start.
    virtual bool Register(ServicesServer& server, std::string* error) = 0;
    // Called when the server begins to stop, before open requests are cut: wake whatever a
    // handler waits on so that it answers at once.
    virtual void Stopping() {}
};
