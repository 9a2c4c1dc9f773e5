/*
 * Reads the reference sweep on the first successful call of sweep() and returns that same object
 * on later calls. The text goes through the any-format reader into m_sweep, from which the object
 * for comparing is built.
 */
#include "tools/reference_file.h"

#include "formats/any_format_reader.h"
#include "tools/mode.h"
#include "tools/options.h"
#include "tools/reading_threads.h"
#include "touchstone/number_format.h"
#include "touchstone/parallel_reader.h"
#include "touchstone/quoted_input.h"
#include "touchstone/text_lines.h"
#include "touchstone/touchstone_error.h"

#include <filesystem>

ReferenceFile::ReferenceFile(const Options& options) : m_options(options) {}

const rf::ReferenceSweep& ReferenceFile::sweep()
{
    if (m_reading)
        return *m_reading;
    const std::filesystem::path path = std::filesystem::u8path(*m_options.reference);
    try {
        touchstone::TextLines lines;
        touchstone::readTextFile(path, lines);
        formats::readAnySweep(lines, touchstone::numberFormatFromLocale(m_options.decimal, m_options.thousands), 1,
                              m_sweep, readingPlan(m_options));
        // Thrown inside the try, so that it leaves as an InputError naming the file, just as the
        // reader's own errors do.
        if (!m_sweep.facts.phaseKnown)
            throw touchstone::Error("\"" + touchstone::shownText(path.filename().u8string())
                                    + "\" holds SWR alone: a reference needs the phase");
    } catch (const touchstone::Error& error) {
        throw InputError(touchstone::messageNamingFile(error, touchstone::shownText(path.filename().u8string())));
    }
    // Set last, so that a sweep that failed is never taken for one already read.
    m_reading = std::make_unique<rf::ReferenceSweep>(m_sweep);
    return *m_reading;
}
