/*
 * Judges reachability from the system's interface list alone; nothing is sent, so a positive
 * answer does not prove that any host replies.
 */
#include "engine/net/NetworkInterfaces.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {

NetworkReachability NetworkInterfaces::Reachability() {
    ifaddrs* interfaces = nullptr;
    // A failed call leaves no list to free.
    if (getifaddrs(&interfaces) != 0) return NetworkReachability::NotReachable;
    bool reachable = false;
    for (const ifaddrs* item = interfaces; item && !reachable; item = item->ifa_next) {
        // An entry may have no address, so the pointer is tested before its family is read.
        bool addressed = item->ifa_addr && (item->ifa_addr->sa_family == AF_INET || item->ifa_addr->sa_family == AF_INET6);
        unsigned flags = item->ifa_flags;
        reachable = addressed && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(interfaces);
    return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace engine
