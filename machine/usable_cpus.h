#pragma once

#include <functional>
#include <optional>
#include <string>

// How many threads can run at once for this process: what everything that
// starts threads asks, so that a process held to a few CPUs (an affinity, a
// cpuset, a container's CPU quota) does not start one thread per CPU of the
// machine and have them take turns.

namespace machine {

// The CPUs this process may run on (Linux: its affinity, fewer where a
// cgroup's CPU quota allows less; Windows: the process's affinity mask),
// else the machine's; at least 1. Asked anew on every call, as the
// affinity can change while the program runs.
unsigned usableCpuCount();

// The contents of a file, none when it cannot be read.
using FileReader = std::function<std::optional<std::string>(const std::string& path)>;

// The CPUs the cgroup CPU quotas of this process allow, from the files
// `read` gives (/proc/self/cgroup, /proc/self/mountinfo and the quota files
// of the process's cgroup and those above it, version 1 and 2): the
// smallest quota over its period, rounded up. None without a quota.
std::optional<unsigned> cgroupCpuLimit(const FileReader& read);

} // namespace machine
