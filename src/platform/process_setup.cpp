#include "platform/process_setup.h"

#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fif {
namespace {

constexpr const char* kBusAddressVariable = "DBUS_SESSION_BUS_ADDRESS";

// An address of no known transport: libdbus refuses it at once, without starting anything.
constexpr const char* kNoBusAddress = "disabled:";

bool SessionBusSocketExists() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    struct stat info;
    return ::stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

}  // namespace

void PrepareProcess() {
    RaiseDescriptorLimit();
    KeepSessionBusFromAutolaunching();
}

void RaiseDescriptorLimit() {
    struct rlimit limit;
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);  // when refused, the old limit stays
}

void KeepSessionBusFromAutolaunching() {
    const char* address = std::getenv(kBusAddressVariable);
    if ((address && *address) || SessionBusSocketExists()) return;
    ::setenv(kBusAddressVariable, kNoBusAddress, 1);
}

}  // namespace fif
