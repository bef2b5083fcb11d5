#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fif::testing_support {

// Gives up the right to read and enter folders regardless of their permissions, which root
// has, so that a folder made unreadable with chmod is unreadable to the test as it is to a
// user. Call at the start of main, before any thread exists: threads made later inherit it.
// Harmless where the process never had the right.
inline void GiveUpReadingAnyFolder() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (::syscall(SYS_capget, &header, data) != 0) return;
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
        data[capability / 32].effective &= ~(1u << (capability % 32));
    ::syscall(SYS_capset, &header, data);
}

// The same for the calling thread while the object lives, for one test among others that
// need the right (to remove what they made): it is taken back at the end. Threads started
// meanwhile keep it given up.
class WithoutReadingAnyFolder {
public:
    WithoutReadingAnyFolder() {
        saved_ = ::syscall(SYS_capget, &header_, data_) == 0;
        GiveUpReadingAnyFolder();
    }
    ~WithoutReadingAnyFolder() {
        if (saved_) ::syscall(SYS_capset, &header_, data_);
    }
    WithoutReadingAnyFolder(const WithoutReadingAnyFolder&) = delete;
    WithoutReadingAnyFolder& operator=(const WithoutReadingAnyFolder&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data_[2] = {};
    bool saved_ = false;
};

}  // namespace fif::testing_support
