/*
 * Lowers the calling thread's scheduling priority by one of three builds: Windows, Linux, or a
 * version that does nothing.
 */
#include "app/common/thread_priority.h"

#if defined(_WIN32)
#include <windows.h>
#elif defined(__linux__)
#include <algorithm>
#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace app {

#if defined(_WIN32)

void lowerThisThreadsPriority()
{
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
}

#elif defined(__linux__)

void lowerThisThreadsPriority()
{
    // Here a nice value belongs to one thread, named by its kernel id.
    constexpr int kGiveWay = 5;
    constexpr int kNicest = 19;
    const auto thread = static_cast<id_t>(syscall(SYS_gettid));
    // A nice value of -1 is a valid answer from getpriority(), so only errno, cleared first, tells
    // it from a failure. From 0 the thread goes to 5; from 17 it stops at 19.
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, thread);
    if (errno == 0)
        setpriority(PRIO_PROCESS, thread, std::min(now + kGiveWay, kNicest));
}

#else

void lowerThisThreadsPriority() {}

#endif

} // namespace app
