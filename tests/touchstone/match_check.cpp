// Applies every network touchstone-vswr --match printed to the load it was
// asked about and checks that the source sees the target resistance.
//
//   companion_match_check REFERENCE GAMMA_RE GAMMA_IM MHZ R0 OUTPUT
//
// The load is REFERENCE (1 + G) / (1 - G); OUTPUT holds what the companion
// printed. Exit 0 and "checked N networks" when each gives R0 to 1e-9.

#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Complex = std::complex<double>;

constexpr double pi = 3.14159265358979323846;

int fail(const std::string& message)
{
    std::fprintf(stderr, "companion_match_check: %s\n", message.c_str());
    return 1;
}

// The part's impedance from its printed kind and value.
bool part(const std::string& kind, const std::string& value, double omega, Complex& impedance)
{
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    if (value.empty() || *end != '\0' || !(number > 0.0))
        return false;
    if (kind == "L")
        impedance = {0.0, omega * number};
    else if (kind == "C")
        impedance = 1.0 / Complex(0.0, omega * number);
    else
        return false;
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 7)
        return fail("needs REFERENCE GAMMA_RE GAMMA_IM MHZ R0 OUTPUT");
    const double reference = std::strtod(argv[1], nullptr);
    const Complex gamma(std::strtod(argv[2], nullptr), std::strtod(argv[3], nullptr));
    const double omega = 2.0 * pi * std::strtod(argv[4], nullptr) * 1e6;
    const double r0 = std::strtod(argv[5], nullptr);
    const Complex load = reference * (1.0 + gamma) / (1.0 - gamma);

    std::ifstream output(argv[6]);
    std::string line;
    int checked = 0;
    while (std::getline(output, line)) {
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');)
            fields.push_back(field);
        if (fields.size() != 3 && fields.size() != 5)
            return fail("not a network: \"" + line + "\"");
        Complex first;
        Complex second;
        if (!part(fields[1], fields[2], omega, first) || (fields.size() == 5 && !part(fields[3], fields[4], omega, second)))
            return fail("not a part: \"" + line + "\"");
        Complex seen;
        if (fields[0] == "shunt-first") {
            seen = 1.0 / (1.0 / load + 1.0 / first);
            if (fields.size() == 5)
                seen += second;
        } else if (fields[0] == "series-first") {
            seen = load + first;
            if (fields.size() == 5)
                seen = 1.0 / (1.0 / seen + 1.0 / second);
        } else {
            return fail("not an order: \"" + line + "\"");
        }
        if (!(std::abs(seen - r0) <= 1e-9 * r0)) {
            std::ostringstream message;
            message.precision(17);
            message << "\"" << line << "\" gives " << seen << ", not " << r0;
            return fail(message.str());
        }
        ++checked;
    }
    if (checked == 0)
        return fail("no network in the output");
    std::printf("checked %d networks\n", checked);
    return 0;
}
