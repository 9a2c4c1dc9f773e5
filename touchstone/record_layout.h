#pragma once

namespace touchstone {

// Which entries of the port matrix a record holds: all of them, or (version
// 2's "[Matrix Format]") only the lower or upper half with the diagonal.
enum class MatrixFormat { Full, Lower, Upper };

// Where one frequency's numbers sit in a record of an n-port file: the
// frequency, then the matrix's pairs row by row (a two-port's Full record is
// 11 21 12 22, which puts the diagonal in the same places).
struct RecordLayout {
    int ports;
    MatrixFormat matrix;

    int pairCount() const { return matrix == MatrixFormat::Full ? ports * ports : ports * (ports + 1) / 2; }
    int fieldCount() const { return 1 + 2 * pairCount(); }

    // The 0-based pair holding the reflection of 1-based `port`.
    int diagonalPair(int port) const
    {
        const int row = port - 1;
        switch (matrix) {
        case MatrixFormat::Full:
            break;
        case MatrixFormat::Lower:
            return row * (row + 1) / 2 + row;
        case MatrixFormat::Upper:
            return row * ports - row * (row - 1) / 2;
        }
        return row * ports + row;
    }
};

} // namespace touchstone
