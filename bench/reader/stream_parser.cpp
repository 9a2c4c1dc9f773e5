// The yardstick for the reader's speed: about the least a program can do to
// turn a plain "freq re im" file into points. 1 MiB read() chunks reused,
// memchr line split, std::from_chars, VSWR, points kept in a vector. It knows
// none of the reader's rules beyond that; only for bench/compare-reader.py.

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct Point {
    double frequency;
    double vswr;
};

const char* skipBlanks(const char* p, const char* end)
{
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    return p;
}

void parseLine(const char* p, const char* end, std::vector<Point>& points)
{
    p = skipBlanks(p, end);
    if (p == end || *p == '!' || *p == '#')
        return;
    double values[3];
    for (double& value : values) {
        p = skipBlanks(p, end);
        const auto result = std::from_chars(p, end, value);
        if (result.ec != std::errc())
            return;
        p = result.ptr;
    }
    const double magnitude = std::sqrt(values[1] * values[1] + values[2] * values[2]);
    if (!(magnitude < 1.0))
        return;
    const double vswr = (1.0 + magnitude) / (1.0 - magnitude);
    if (vswr <= 20.0)
        points.push_back({values[0] / 1000000.0, vswr});
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: stream_parser FILE\n");
        return 2;
    }
    const int file = open(argv[1], O_RDONLY);
    if (file < 0) {
        std::perror(argv[1]);
        return 1;
    }
    constexpr std::size_t chunk = std::size_t(1) << 20;
    std::vector<char> buffer(2 * chunk);
    std::vector<Point> points;
    std::size_t kept = 0; // bytes of an unfinished line at the buffer's start
    for (;;) {
        if (buffer.size() - kept < chunk)
            buffer.resize(kept + chunk);
        const ssize_t got = read(file, buffer.data() + kept, chunk);
        if (got < 0) {
            std::perror(argv[1]);
            return 1;
        }
        const char* begin = buffer.data();
        const char* const end = begin + kept + std::size_t(got);
        if (got == 0) {
            parseLine(begin, end, points);
            break;
        }
        while (const void* hit = std::memchr(begin, '\n', std::size_t(end - begin))) {
            const char* lineEnd = static_cast<const char*>(hit);
            parseLine(begin, lineEnd > begin && lineEnd[-1] == '\r' ? lineEnd - 1 : lineEnd, points);
            begin = lineEnd + 1;
        }
        kept = std::size_t(end - begin);
        std::memmove(buffer.data(), begin, kept);
    }
    close(file);
    double sum = 0.0;
    for (const Point& point : points)
        sum += point.vswr;
    std::printf("points=%zu sum_vswr=%.6f\n", points.size(), sum);
    return 0;
}
