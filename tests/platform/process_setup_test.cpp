/*
 * Tests two process setup steps. KeepSessionBusFromAutolaunching is run over six cases that
 * combine DBUS_SESSION_BUS_ADDRESS, XDG_RUNTIME_DIR and what is named bus in that directory.
 * According to the table, the address is left alone when one is given or when a socket named bus
 * sits in the runtime directory, and is set to disabled: otherwise, including when it is empty.
 * RaiseDescriptorLimit is checked after the soft descriptor limit is lowered to 32.
 */
#include "platform/process_setup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace fif {
namespace {

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedVariable {
public:
    // The old value is saved before Set so the destructor can put it back; a variable that was
    // unset is saved as nullopt and unset again.
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        Set(value);
    }
    ~ScopedVariable() { Set(old_); }

private:
    void Set(const std::optional<std::string>& value) {
        if (value)
            ::setenv(name_, value->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

struct BusCase {
    const char* name;
    std::optional<std::string> address;  // DBUS_SESSION_BUS_ADDRESS before
    bool runtimeDirectory;                // XDG_RUNTIME_DIR set
    enum { kNothing, kSocket, kFile } bus;  // what is named "bus" in it
    std::optional<std::string> expected;  // DBUS_SESSION_BUS_ADDRESS after
};

class SessionBusTest : public testing::TestWithParam<BusCase> {};

TEST_P(SessionBusTest, AutolaunchIsPreventedOnlyWhereNoBusCanBeFound) {
    const BusCase& c = GetParam();
    std::string pattern = (std::filesystem::temp_directory_path() / "fif-bus-XXXXXX").string();
    const std::filesystem::path runtime = ::mkdtemp(pattern.data());
    int listener = -1;
    // An empty regular file named bus, so a name with no socket behind it is in place.
    if (c.bus == BusCase::kFile) std::ofstream(runtime / "bus") << "";
    if (c.bus == BusCase::kSocket) {
        listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = (runtime / "bus").string();
        // sun_path has a fixed size, so a temporary path too long to bind fails the case here
        // instead.
        ASSERT_LT(path.size(), sizeof(address.sun_path));
        // copy writes no terminating NUL; the zero-initialised address supplies it.
        path.copy(address.sun_path, path.size());
        // bind alone creates the socket file; the socket is never set to listen.
        ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    }
    {
        // Kept inside braces so that both variables are restored before the directory is removed.
        ScopedVariable bus("DBUS_SESSION_BUS_ADDRESS", c.address);
        ScopedVariable dir("XDG_RUNTIME_DIR",
                           c.runtimeDirectory ? std::optional<std::string>(runtime.string()) : std::nullopt);
        KeepSessionBusFromAutolaunching();
        const char* after = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        EXPECT_EQ(after ? std::optional<std::string>(after) : std::nullopt, c.expected);
    }
    if (listener >= 0) ::close(listener);
    std::filesystem::remove_all(runtime);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SessionBusTest,
    testing::Values(BusCase{"AddressGiven", "unix:path=/run/user/1000/bus", true, BusCase::kNothing,
                            "unix:path=/run/user/1000/bus"},
                    BusCase{"SocketInRuntimeDirectory", std::nullopt, true, BusCase::kSocket, std::nullopt},
                    BusCase{"NoSocket", std::nullopt, true, BusCase::kNothing, "disabled:"},
                    BusCase{"NoRuntimeDirectory", std::nullopt, false, BusCase::kSocket, "disabled:"},
                    BusCase{"EmptyAddress", "", true, BusCase::kNothing, "disabled:"},
                    BusCase{"FileInsteadOfSocket", std::nullopt, true, BusCase::kFile, "disabled:"}),
    [](const testing::TestParamInfo<BusCase>& info) { return std::string(info.param.name); });

TEST(DescriptorLimitTest, SoftLimitIsRaisedToTheHardOne) {
    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    // Lowering the soft limit to 32 and then seeing it raised needs room above it; below 64 the
    // test is skipped.
    if (saved.rlim_max < 64) GTEST_SKIP() << "hard limit too low to lower the soft one";
    struct rlimit lowered = saved;
    lowered.rlim_cur = 32;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    RaiseDescriptorLimit();
    struct rlimit now;
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &now), 0);
    // The soft limit must now equal the hard one; the saved limits are then restored for the rest
    // of the run.
    EXPECT_EQ(now.rlim_cur, saved.rlim_max);
    ::setrlimit(RLIMIT_NOFILE, &saved);
}

}  // namespace
}  // namespace fif
