#pragma once

#include "engine/core/NetworkReachability.h"

namespace engine {

// The device's network reachability as the system's interfaces tell it: an
// interface other than loopback that is up and running and has an IPv4 or IPv6
// address means a local network. A desktop has no carrier data network.
class NetworkInterfaces {
public:
    static NetworkReachability Reachability();
};

}  // namespace engine
