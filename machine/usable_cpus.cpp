/*
 * Works out how many threads can run at once: the CPUs the system lets the process use, cut down
 * on Linux by any cgroup CPU quota. There, usableCpuCount() counts the affinity set anew and asks
 * a shared CachedCpuLimit for the quota, which calls cgroupCpuLimit() once its answer is too old.
 * That turns /proc/self/cgroup into Hierarchy entries, has findMounts() locate them, and walks
 * from the process's cgroup folder up to the mount point, keeping the smallest quota. A quota that
 * cannot be read or parsed counts as no limit, and the final count is at least 1.
 */
#include "machine/usable_cpus.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#elif defined(__linux__)
#include <sched.h>

#include <cerrno>
#endif

namespace machine {

namespace {

unsigned machineCpuCount()
{
    // hardware_concurrency() returns 0 when the count is unknown; callers rely on at least 1.
    return std::max(1u, std::thread::hardware_concurrency());
}

// The parts are views into `text` and must not outlive its characters. Empty parts are kept, so
// field positions hold: "a,,b" gives three parts, and an empty text gives one empty part.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = text.find(separator, begin);
        parts.push_back(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
        if (end == std::string_view::npos)
            return parts;
        begin = end + 1;
    }
}

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool contains(const std::vector<std::string_view>& words, std::string_view word)
{
    return std::find(words.begin(), words.end(), word) != words.end();
}

// True when the whole text, blanks around it aside, is one number that fits: "100000\n" reads as
// 100000, while "max" and "12x" fail.
bool readWholeNumber(std::string_view text, long long& value)
{
    text = trimmed(text);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// CPUs a quota of `quota` microseconds per `period` allows; none for "max",
// -1 or anything unreadable.
std::optional<double> cpusOfQuota(std::string_view quota, std::string_view period)
{
    long long quotaTime = 0;
    long long periodTime = 0;
    if (!readWholeNumber(quota, quotaTime) || !readWholeNumber(period, periodTime) || quotaTime <= 0
        || periodTime <= 0)
        return std::nullopt;
    return double(quotaTime) / double(periodTime);
}

// Mount points write a space, a tab, a newline and a backslash as \040 and so on.
std::string unescaped(std::string_view field)
{
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // The backslash and its three digits must all lie inside the field; a shorter or non-octal
        // sequence is copied as it stands.
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string_view digits = field.substr(i + 1, 3);
            if (digits.find_first_not_of("01234567") == std::string_view::npos) {
                // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a space.
                text += char((digits[0] - '0') * 64 + (digits[1] - '0') * 8 + (digits[2] - '0'));
                i += 3;
                continue;
            }
        }
        text += field[i];
    }
    return text;
}

// One cgroup hierarchy that can hold a CPU quota: where this process's
// cgroup is in it, and where it is mounted.
struct Hierarchy {
    bool unified = false; // version 2
    std::string path;     // as /proc/self/cgroup gives it
    // The folder of the hierarchy that the mount shows at mountPoint; "/" when it shows the whole
    // hierarchy.
    std::string mountRoot;
    std::string mountPoint;
};

// The version 2 hierarchy and the version 1 hierarchy of the cpu controller
// this process is in, without their mounts.
std::vector<Hierarchy> cpuHierarchies(std::string_view cgroups)
{
    std::vector<Hierarchy> found;
    for (std::string_view line : split(cgroups, '\n')) {
        const std::size_t first = line.find(':');
        // A line is id:controllers:path. Splitting at the first two colons leaves a colon within
        // the path alone.
        const std::size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
        if (second == std::string_view::npos)
            continue;
        const std::string_view controllers = line.substr(first + 1, second - first - 1);
        const std::string path(trimmed(line.substr(second + 1)));
        // Version 2 has the line "0::/path", with id 0 and no controllers. Version 1 lines name
        // theirs, as in "4:cpu,cpuacct:/path"; comparing whole words keeps "cpuset" from passing
        // for "cpu".
        if (line.substr(0, first) == "0" && controllers.empty())
            found.push_back({true, path, {}, {}});
        else if (contains(split(controllers, ','), "cpu"))
            found.push_back({false, path, {}, {}});
    }
    return found;
}

// Fills in where each hierarchy is mounted; those mounted nowhere are dropped.
void findMounts(std::string_view mountInfo, std::vector<Hierarchy>& hierarchies)
{
    for (Hierarchy& hierarchy : hierarchies) {
        for (std::string_view line : split(mountInfo, '\n')) {
            // The number of optional fields before the dash varies, so the fields after it are
            // counted from the dash and not from the start of the line.
            const std::size_t dash = line.find(" - ");
            if (dash == std::string_view::npos)
                continue;
            const std::vector<std::string_view> before = split(line.substr(0, dash), ' ');
            const std::vector<std::string_view> after = split(line.substr(dash + 3), ' ');
            // Needed before the dash are the root (index 3) and the mount point (index 4); after
            // it, the file system type (0) and the super options (2), which name the controllers
            // of a version 1 mount.
            if (before.size() < 5 || after.size() < 3)
                continue;
            const bool fits = hierarchy.unified
                                  ? after[0] == "cgroup2"
                                  : after[0] == "cgroup" && contains(split(trimmed(after[2]), ','), "cpu");
            if (fits) {
                hierarchy.mountRoot = unescaped(before[3]);
                hierarchy.mountPoint = unescaped(before[4]);
                // The first mount that fits wins; later ones of the same hierarchy are ignored.
                break;
            }
        }
    }
    hierarchies.erase(std::remove_if(hierarchies.begin(), hierarchies.end(),
                                     [](const Hierarchy& h) { return h.mountPoint.empty(); }),
                      hierarchies.end());
}

// The folder of the process's cgroup. A path outside the mount's root (a
// container shown its host's path) leaves the mount point itself.
std::string cgroupFolder(const Hierarchy& hierarchy)
{
    const std::string& root = hierarchy.mountRoot;
    std::string relative;
    if (root == "/")
        relative = hierarchy.path;
    else if (hierarchy.path.compare(0, root.size(), root) == 0
             && (hierarchy.path.size() == root.size() || hierarchy.path[root.size()] == '/'))
        relative = hierarchy.path.substr(root.size());
    std::string folder = hierarchy.mountPoint;
    if (!relative.empty() && relative != "/")
        folder += relative.front() == '/' ? relative : "/" + relative;
    // cgroupCpuLimit() compares lengths and cuts at slashes, so a trailing slash would make it
    // read the same folder twice. A lone "/" stays.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// CPUs the quota in `folder` allows, none without one.
std::optional<double> quotaIn(const Hierarchy& hierarchy, const std::string& folder, const FileReader& read)
{
    if (hierarchy.unified) {
        const std::optional<std::string> text = read(folder + "/cpu.max");
        if (!text)
            return std::nullopt;
        // cpu.max holds quota and period in one line: "150000 100000" gives 1.5 CPUs, and "max
        // 100000" gives none.
        const std::vector<std::string_view> fields = split(trimmed(*text), ' ');
        return fields.size() == 2 ? cpusOfQuota(fields[0], fields[1]) : std::nullopt;
    }
    const std::optional<std::string> quota = read(folder + "/cpu.cfs_quota_us");
    const std::optional<std::string> period = read(folder + "/cpu.cfs_period_us");
    return quota && period ? cpusOfQuota(*quota, *period) : std::nullopt;
}

} // namespace

std::optional<unsigned> cgroupCpuLimit(const FileReader& read)
{
    const std::optional<std::string> cgroups = read("/proc/self/cgroup");
    const std::optional<std::string> mountInfo = read("/proc/self/mountinfo");
    if (!cgroups || !mountInfo)
        return std::nullopt;
    std::vector<Hierarchy> hierarchies = cpuHierarchies(*cgroups);
    findMounts(*mountInfo, hierarchies);
    std::optional<double> least;
    for (const Hierarchy& hierarchy : hierarchies) {
        // A quota of a cgroup above holds for every cgroup below it.
        std::string folder = cgroupFolder(hierarchy);
        for (;;) {
            if (const std::optional<double> cpus = quotaIn(hierarchy, folder, read))
                least = least ? std::min(*least, *cpus) : *cpus;
            // The mount point itself has been read by now, and nothing above it belongs to the
            // hierarchy.
            if (folder.size() <= hierarchy.mountPoint.size())
                break;
            // Drops the last component: "/sys/fs/cgroup/a/b" becomes "/sys/fs/cgroup/a", then
            // "/sys/fs/cgroup". Never cutting below the mount point's length matters for a mount
            // at "/", where "/a" has to become "/" and not an empty string.
            folder.erase(std::max(folder.rfind('/'), hierarchy.mountPoint.size()));
        }
    }
    if (!least)
        return std::nullopt;
    // 1.5 CPUs round up to 2 and 0.5 to 1. Taking off 1e-9 first keeps a ratio that lies a
    // rounding error above a whole number from gaining a CPU.
    return unsigned(std::max(1.0, std::ceil(*least - 1e-9)));
}

CachedCpuLimit::CachedCpuLimit(FileReader read, std::chrono::steady_clock::duration maxAge, Clock now)
    : m_read(std::move(read)), m_maxAge(maxAge), m_now(std::move(now))
{
}

std::optional<unsigned> CachedCpuLimit::limit()
{
    // Held while the files are read too, so threads that arrive during a refresh wait for it and
    // share its answer instead of reading the files again.
    const std::lock_guard<std::mutex> lock(m_lock);
    const std::chrono::steady_clock::time_point now = m_now();
    // m_readAt, not m_limit, tells whether there is an answer: "no quota" is a result as well and
    // is kept for the same time.
    if (!m_readAt || now - *m_readAt >= m_maxAge) {
        m_limit = cgroupCpuLimit(m_read);
        m_readAt = now;
    }
    return m_limit;
}

#ifdef _WIN32

unsigned usableCpuCount()
{
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    // A process with threads in several processor groups gets a mask of 0, which says nothing
    // about its CPUs.
    if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system) || process == 0)
        return machineCpuCount();
    // The masks cover one processor group; a process on every CPU of a
    // machine with more groups may use them all.
    if (process == system && GetActiveProcessorGroupCount() > 1)
        return std::max<unsigned>(1, GetActiveProcessorCount(ALL_PROCESSOR_GROUPS));
    unsigned count = 0;
    // Each step clears the lowest set bit, so the loop runs once per CPU: 1011, 1010, 1000, 0
    // makes 3.
    for (; process != 0; process &= process - 1)
        ++count;
    return count;
}

#elif defined(__linux__)

namespace {

// Streams up to the end of the file instead of asking for its size, since files under /proc report
// a size of 0.
std::optional<std::string> readWholeFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad())
        return std::nullopt;
    return text.str();
}

std::optional<unsigned> affinityCount()
{
    // Machines with more CPUs than the set's size refuse it: grow and ask again.
    for (int cpus = 1024; cpus <= (1 << 20); cpus *= 2) {
        cpu_set_t* set = CPU_ALLOC(cpus);
        if (!set)
            return std::nullopt;
        const std::size_t size = CPU_ALLOC_SIZE(cpus);
        const bool got = sched_getaffinity(0, size, set) == 0;
        // Saved before CPU_FREE, which may change errno.
        const int error = errno;
        const int count = got ? CPU_COUNT_S(size, set) : 0;
        CPU_FREE(set);
        if (got)
            return count > 0 ? std::optional<unsigned>(unsigned(count)) : std::nullopt;
        // EINVAL is the one error a larger set can cure; any other ends the search. The sizes
        // double from 1024 to 1048576 CPUs.
        if (error != EINVAL)
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

unsigned usableCpuCount()
{
    // One cache for all callers, built on the first call; the language makes that initialisation
    // thread-safe, and limit() takes its own lock.
    static CachedCpuLimit cgroupLimit(readWholeFile, cpuLimitMaxAge);
    // Without a readable affinity the machine's count stands in, and the quota can still lower it:
    // 16 CPUs under a quota of 2.5 give 3.
    unsigned count = affinityCount().value_or(machineCpuCount());
    if (const std::optional<unsigned> limit = cgroupLimit.limit())
        count = std::min(count, *limit);
    return std::max(1u, count);
}

#else

unsigned usableCpuCount()
{
    return machineCpuCount();
}

#endif

} // namespace machine
