#include "tools/columns_mode.h"

#include "tools/options.h"
#include "tools/output.h"
#include "tools/point_columns.h"
#include "touchstone/vswr_rule.h"

#include <vector>

namespace {

using touchstone::ReflectionPoint;
using touchstone::SweepFacts;

class ColumnsMode : public Mode {
public:
    ColumnsMode(std::vector<ColumnValue> columns, bool all) : m_columns(std::move(columns)), m_all(all) {}

    void add(const ReflectionPoint& point, const SweepFacts&, const LoadReflection& load) override
    {
        if (!m_all && !touchstone::vswrByRule(point.gamma))
            return;
        writeOut(columnsText(m_columns, {point.frequency, point.gamma, load}) + '\n');
    }

private:
    std::vector<ColumnValue> m_columns;
    bool m_all;
};

} // namespace

std::unique_ptr<Mode> makeColumnsMode(const Options& options)
{
    return std::make_unique<ColumnsMode>(parseColumns(options.modeValue), options.all);
}
