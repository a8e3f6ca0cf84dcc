// The modules the services process serves; add a module here to put it in the process.
#pragma once

class ServicesServer;

void AddDefaultServicesModules(ServicesServer& server);
