#pragma once
// A folder the calling thread cannot write in, also when the tests run as root.
// The folder's mode becomes r-x for everyone; root writes past a mode through
// its capability to override file permissions, so for as long as this lives the
// calling thread does without that capability (capabilities belong to a thread
// on Linux: the rest of the process, the GL driver's threads, keeps its own).
// Everything comes back as it was on destruction.

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>
#include <utility>

namespace testenv {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::string dir) : dir_(std::move(dir)) {
        struct stat st {};
        if (::stat(dir_.c_str(), &st) != 0) return;
        mode_ = st.st_mode & 07777;
        ::chmod(dir_.c_str(), 0555);
        // glibc has no wrapper for these calls; the raw call changes this
        // thread only.
        if (::syscall(SYS_capget, &header_, caps_) == 0) {
            __user_cap_data_struct lowered[2] = {caps_[0], caps_[1]};
            lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
            lowered[0].effective &= ~(1u << CAP_FOWNER);
            lowered_ = ::syscall(SYS_capset, &header_, lowered) == 0;
        }
    }
    ~ReadOnlyFolder() {
        if (lowered_) ::syscall(SYS_capset, &header_, caps_);
        if (mode_ >= 0) ::chmod(dir_.c_str(), mode_t(mode_));
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // True when making a file in the folder is refused, as it should be.
    bool holds() const {
        const std::string probe = dir_ + "/.probe";
        int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0) return true;
        ::close(fd);
        ::unlink(probe.c_str());
        return false;
    }

private:
    std::string dir_;
    int mode_ = -1;
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps_[2]{};
    bool lowered_ = false;
};

}  // namespace testenv
