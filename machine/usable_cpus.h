#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

// How many threads can run at once for this process: what everything that
// starts threads asks, so that a process held to a few CPUs (an affinity, a
// cpuset, a container's CPU quota) does not start one thread per CPU of the
// machine and have them take turns.

namespace machine {

// The CPUs this process may run on (Linux: its affinity, fewer where a
// cgroup's CPU quota allows less; Windows: the process's affinity mask),
// else the machine's; at least 1. The affinity is asked on every call (one
// system call; it can change while the program runs); the quota, which
// takes a handful of files to find, is read again once it is
// `cpuLimitMaxAge` old.
unsigned usableCpuCount();

// The contents of a file, none when it cannot be read.
using FileReader = std::function<std::optional<std::string>(const std::string& path)>;

// The CPUs the cgroup CPU quotas of this process allow, from the files
// `read` gives (/proc/self/cgroup, /proc/self/mountinfo and the quota files
// of the process's cgroup and those above it, version 1 and 2): the
// smallest quota over its period, rounded up. None without a quota.
std::optional<unsigned> cgroupCpuLimit(const FileReader& read);

// An administrator's change of a container's quota is followed within
// this; reading thousands of small files asks a handful of times.
inline constexpr std::chrono::seconds cpuLimitMaxAge{2};

// cgroupCpuLimit() kept and read again once `maxAge` has passed; safe to
// ask from any thread.
class CachedCpuLimit {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    CachedCpuLimit(FileReader read, std::chrono::steady_clock::duration maxAge,
                   Clock now = std::chrono::steady_clock::now);
    std::optional<unsigned> limit();

private:
    const FileReader m_read;
    const std::chrono::steady_clock::duration m_maxAge;
    const Clock m_now;
    std::mutex m_lock;
    std::optional<std::chrono::steady_clock::time_point> m_readAt;
    std::optional<unsigned> m_limit;
};

} // namespace machine
