// Names of the SDK's enumerations as its logs write them.
#include "sdk/Constants.h"

const char* EnvironmentName(Environment environment) {
    switch (environment) {
        case Environment::Production:
            return "Production";
        case Environment::Development:
            return "Development";
    }
    return "Unknown";
}
