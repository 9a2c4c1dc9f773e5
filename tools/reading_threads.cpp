/*
 * Checks the typed thread count and settles how many threads read a file; zero in the options
 * means one per usable CPU.
 */
#include "tools/reading_threads.h"

#include "tools/mode.h"
#include "tools/options.h"
#include "touchstone/number_rules.h"

#include <cmath>

#include "machine/usable_cpus.h"

namespace {

constexpr unsigned mostThreads = 1024;

} // namespace

unsigned threadCount(const std::string& text)
{
    double count = 0.0;
    // The negated comparison also refuses "nan", which parses as Ok; "2.5" fails the floor test.
    if (touchstone::parseTypedNumber(text, count) != touchstone::NumberStatus::Ok || !(count >= 1.0)
        || count > mostThreads || count != std::floor(count))
        throw UsageError("--threads needs a whole number from 1 to " + std::to_string(mostThreads));
    return unsigned(count);
}

touchstone::ReadingPlan readingPlan(const Options& options)
{
    touchstone::ReadingPlan plan;
    plan.threads = options.threads > 0 ? options.threads : machine::usableCpuCount();
    return plan;
}
