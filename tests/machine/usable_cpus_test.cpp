/*
 * Checks how many CPUs the process may use, as limited by cgroup quotas and by the affinity of the
 * thread. The quota tests hand the code a reader function backed by a map from path to content, so
 * they give the same result on every machine. The cache test adds a clock that moves only when the
 * test moves it, and counts how often the quota is looked up. The remaining tests ask the real
 * system, so they check bounds, or first narrow the affinity to get a known answer.
 */
#include "machine/usable_cpus.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace {

using Files = std::map<std::string, std::string>;

// In a mountinfo line the fourth field is the directory inside the file system that is mounted,
// the fifth is the mount point, and the type follows the lone dash.
const char* const unifiedOnly = "29 1 0:26 / /sys/fs/cgroup rw,nosuid - cgroup2 cgroup2 rw,nsdelegate\n";
// Version 2 sits beside version 1 here, with one mount for each set of version 1 controllers. The
// "shared:7" is an optional field, so the type has to be found from the dash and not by counting
// fields from the left.
const char* const hybrid =
    "25 1 0:22 / /sys/fs/cgroup ro - tmpfs tmpfs ro,mode=755\n"
    "26 25 0:23 / /sys/fs/cgroup/unified rw - cgroup2 cgroup2 rw\n"
    "27 25 0:24 / /sys/fs/cgroup/cpu,cpuacct rw shared:7 - cgroup cgroup rw,cpu,cpuacct\n"
    "28 25 0:25 / /sys/fs/cgroup/cpuset rw - cgroup cgroup rw,cpuset\n";

// A path absent from `files` reads as a file that cannot be opened. An empty `limit` means that no
// quota applies, which is not the same as a limit of 0.
struct LimitCase {
    const char* name;
    Files files;
    std::optional<unsigned> limit;
};

// GoogleTest finds this by argument type and prints the name in place of the object's raw bytes.
void PrintTo(const LimitCase& limitCase, std::ostream* out)
{
    *out << limitCase.name;
}

class CgroupCpuLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(CgroupCpuLimit, IsTheSmallestQuotaRoundedUp)
{
    const Files& files = GetParam().files;
    const auto read = [&files](const std::string& path) -> std::optional<std::string> {
        const auto found = files.find(path);
        // The value is wrapped explicitly because the conditional operator finds no common type
        // for nullopt and a plain string.
        return found == files.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    EXPECT_EQ(machine::cgroupCpuLimit(read), GetParam().limit);
}

// Quota divided by period, rounded up: 150000 / 100000 = 1.5 gives 2, and 50000 / 100000 gives 1.
// The smallest result on the way up to the mount wins, so 4 in /a/b and 3 in /a give 3. Across
// versions, 6 from version 1 and 2.5 from version 2 give 3. No quota is "max" in version 2 and -1
// in version 1. A path outside the mounted directory falls back to the mount point itself, hence
// 7. The \040 in a mount point is an octal escape for a space.
INSTANTIATE_TEST_SUITE_P(
    Files, CgroupCpuLimit,
    testing::Values(
        LimitCase{"NoCgroupFiles", {}, std::nullopt},
        LimitCase{"UnifiedQuota",
                  {{"/proc/self/cgroup", "0::/user.slice/app\n"},
                   {"/proc/self/mountinfo", unifiedOnly},
                   {"/sys/fs/cgroup/user.slice/app/cpu.max", "150000 100000\n"}},
                  2u},
        LimitCase{"UnifiedWithoutQuota",
                  {{"/proc/self/cgroup", "0::/app\n"},
                   {"/proc/self/mountinfo", unifiedOnly},
                   {"/sys/fs/cgroup/app/cpu.max", "max 100000\n"}},
                  std::nullopt},
        LimitCase{"QuotaOfACgroupAbove",
                  {{"/proc/self/cgroup", "0::/a/b/c\n"},
                   {"/proc/self/mountinfo", unifiedOnly},
                   {"/sys/fs/cgroup/a/b/c/cpu.max", "max 100000\n"},
                   {"/sys/fs/cgroup/a/b/cpu.max", "400000 100000\n"},
                   {"/sys/fs/cgroup/a/cpu.max", "300000 100000\n"}},
                  3u},
        LimitCase{"QuotaOfTheMountedRoot",
                  {{"/proc/self/cgroup", "0::/a\n"},
                   {"/proc/self/mountinfo", unifiedOnly},
                   {"/sys/fs/cgroup/cpu.max", "100000 100000\n"}},
                  1u},
        LimitCase{"HalfACpuIsOne",
                  {{"/proc/self/cgroup", "4:cpu,cpuacct:/batch\n0::/\n"},
                   {"/proc/self/mountinfo", hybrid},
                   {"/sys/fs/cgroup/cpu,cpuacct/batch/cpu.cfs_quota_us", "50000\n"},
                   {"/sys/fs/cgroup/cpu,cpuacct/batch/cpu.cfs_period_us", "100000\n"}},
                  1u},
        LimitCase{"VersionOneWithoutQuota",
                  {{"/proc/self/cgroup", "4:cpu,cpuacct:/\n0::/\n"},
                   {"/proc/self/mountinfo", hybrid},
                   {"/sys/fs/cgroup/cpu,cpuacct/cpu.cfs_quota_us", "-1\n"},
                   {"/sys/fs/cgroup/cpu,cpuacct/cpu.cfs_period_us", "100000\n"}},
                  std::nullopt},
        LimitCase{"TheSmallerOfBothVersions",
                  {{"/proc/self/cgroup", "5:cpuset:/\n4:cpu,cpuacct:/job\n0::/job\n"},
                   {"/proc/self/mountinfo", hybrid},
                   {"/sys/fs/cgroup/cpu,cpuacct/job/cpu.cfs_quota_us", "600000\n"},
                   {"/sys/fs/cgroup/cpu,cpuacct/job/cpu.cfs_period_us", "100000\n"},
                   {"/sys/fs/cgroup/unified/job/cpu.max", "250000 100000\n"}},
                  3u},
        // A container sees its own cgroup as the mount's root.
        LimitCase{"ContainerMountRoot",
                  {{"/proc/self/cgroup", "0::/docker/f00d\n"},
                   {"/proc/self/mountinfo", "40 30 0:30 /docker/f00d /sys/fs/cgroup ro - cgroup2 cgroup rw\n"},
                   {"/sys/fs/cgroup/cpu.max", "200000 100000\n"}},
                  2u},
        LimitCase{"PathOutsideTheMountRoot",
                  {{"/proc/self/cgroup", "0::/elsewhere/x\n"},
                   {"/proc/self/mountinfo", "40 30 0:30 /docker/f00d /sys/fs/cgroup ro - cgroup2 cgroup rw\n"},
                   {"/sys/fs/cgroup/cpu.max", "700000 100000\n"}},
                  7u},
        LimitCase{"EscapedMountPoint",
                  {{"/proc/self/cgroup", "0::/\n"},
                   {"/proc/self/mountinfo", "29 1 0:26 / /mnt/my\\040cgroups rw - cgroup2 none rw\n"},
                   {"/mnt/my cgroups/cpu.max", "200000 50000\n"}},
                  4u},
        LimitCase{"CpusetAloneIsNoQuota",
                  {{"/proc/self/cgroup", "5:cpuset:/small\n"},
                   {"/proc/self/mountinfo", hybrid},
                   {"/sys/fs/cgroup/cpuset/small/cpu.cfs_quota_us", "100000\n"},
                   {"/sys/fs/cgroup/cpuset/small/cpu.cfs_period_us", "100000\n"}},
                  std::nullopt},
        LimitCase{"UnreadableQuota",
                  {{"/proc/self/cgroup", "0::/app\n"},
                   {"/proc/self/mountinfo", unifiedOnly},
                   {"/sys/fs/cgroup/app/cpu.max", "lots 100000\n"}},
                  std::nullopt}),
    [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

// The quota is asked once per age, not on every read of a file, and a
// change of it shows once the kept answer is that old.
TEST(CachedCpuLimit, ReadsTheQuotaAgainOnlyOnceItIsOld)
{
    Files files{{"/proc/self/cgroup", "0::/app\n"},
                {"/proc/self/mountinfo", unifiedOnly},
                {"/sys/fs/cgroup/app/cpu.max", "400000 100000\n"}};
    // Counts reads of one file that a look at the quota needs, as a measure of whole lookups.
    int cgroupReads = 0;
    // Captures by reference, so that later edits of `files` reach the cache through the same
    // reader.
    const auto read = [&](const std::string& path) -> std::optional<std::string> {
        cgroupReads += path == "/proc/self/cgroup";
        const auto found = files.find(path);
        return found == files.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    // Starts at the clock's zero, so the first call must know that nothing is kept yet without
    // relying on the age.
    std::chrono::steady_clock::time_point now{};
    machine::CachedCpuLimit cached(read, std::chrono::seconds(2), [&now] { return now; });

    EXPECT_EQ(cached.limit(), 4u);
    files["/sys/fs/cgroup/app/cpu.max"] = "100000 100000\n";
    // One millisecond short of the two seconds: the file already says 1 CPU, but the kept 4 must
    // still come back without another read.
    now += std::chrono::milliseconds(1999);
    EXPECT_EQ(cached.limit(), 4u);
    EXPECT_EQ(cgroupReads, 1);

    // Now the answer is exactly two seconds old, and that already counts as old.
    now += std::chrono::milliseconds(1);
    EXPECT_EQ(cached.limit(), 1u);
    EXPECT_EQ(cgroupReads, 2);

    // No quota is an answer kept as well.
    files["/sys/fs/cgroup/app/cpu.max"] = "max 100000\n";
    // The age runs from the second read, so another two seconds are due here.
    now += std::chrono::seconds(2);
    EXPECT_EQ(cached.limit(), std::nullopt);
    // Asked again at the same instant. A cache that took an empty limit for "nothing kept" would
    // read a fourth time.
    EXPECT_EQ(cached.limit(), std::nullopt);
    EXPECT_EQ(cgroupReads, 3);
}

TEST(UsableCpuCount, IsAtLeastOneAndNoMoreThanTheMachineHas)
{
    const unsigned count = machine::usableCpuCount();
    EXPECT_GE(count, 1u);
    // The standard library returns 0 when it cannot tell the number, and then there is no upper
    // bound to check.
    if (std::thread::hardware_concurrency() > 0) {
        EXPECT_LE(count, std::thread::hardware_concurrency());
    }
}

#ifdef __linux__
// The thread's own affinity is the one asked, so holding this thread to one
// CPU must give one, whatever the machine and its quotas.
TEST(UsableCpuCount, FollowsTheAffinity)
{
    cpu_set_t before;
    // Process id 0 means the calling thread. The mask is kept so that it can be put back below.
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    int first = 0;
    // CPU 0 may be outside the allowed set, and pinning to a CPU that is not allowed fails. A mask
    // read successfully holds at least one CPU, so the loop ends.
    while (!CPU_ISSET(first, &before))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const unsigned count = machine::usableCpuCount();
    // Put back before the check, so that later tests in this process do not run pinned to one CPU.
    sched_setaffinity(0, sizeof before, &before);
    EXPECT_EQ(count, 1u);
}
#endif

} // namespace
