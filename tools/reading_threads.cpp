#include "tools/reading_threads.h"

#include "tools/mode.h"
#include "tools/options.h"

#include "machine/usable_cpus.h"

namespace {

constexpr unsigned mostThreads = 1024;

} // namespace

unsigned threadCount(const std::string& text)
{
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos
        || std::stoul(text) < 1 || std::stoul(text) > mostThreads)
        throw UsageError("--threads needs a whole number from 1 to " + std::to_string(mostThreads));
    return unsigned(std::stoul(text));
}

touchstone::ReadingPlan readingPlan(const Options& options)
{
    touchstone::ReadingPlan plan;
    plan.threads = options.threads > 0 ? options.threads : machine::usableCpuCount();
    return plan;
}
