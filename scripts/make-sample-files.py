#!/usr/bin/env python3
"""Writes the sample measurements in S1Pfiles/ from simple antenna models.

Each antenna is an impedance seen at the far end of a 50-ohm coax run; the
file holds S11 at the analyser end of that run, with a little seeded trace
noise so the curves look measured. Wires are modelled as open, lossy
transmission lines (the loss stands for radiation), traps as parallel LC.

Usage:
  make-sample-files.py          write the files
  make-sample-files.py --check  read the files back and list their dips
"""

import argparse
import cmath
import math
import random
from pathlib import Path

C0 = 299_792_458.0
Z_REF = 50.0
OUT_DIR = Path(__file__).resolve().parent.parent / "S1Pfiles"
GENERATOR = "scripts/make-sample-files.py"


# --- Circuit pieces -------------------------------------------------------

def parallel(a, b):
    return a * b / (a + b)


def through_line(z_load, zc, gamma_len):
    """Impedance seen through a line section of complex electrical length."""
    t = cmath.tanh(gamma_len)
    return zc * (z_load + zc * t) / (zc + z_load * t)


def open_line(zc, gamma_len):
    return zc / cmath.tanh(gamma_len)


class Wire:
    """Thin wire as an open lossy line; the loss grows like sqrt(f) so the
    higher modes do not radiate implausibly well."""

    def __init__(self, zc, r_res, f_design):
        self.zc = zc
        self.f_design = f_design
        # loss per radian chosen so a quarter wave shows r_res at f_design
        self.loss = math.atanh(r_res / zc) * 2.0 / math.pi

    def gamma(self, f):
        beta = 2.0 * math.pi * f / C0
        alpha = self.loss * (2.0 * math.pi * self.f_design / C0) * math.sqrt(f / self.f_design)
        return complex(alpha, beta)


def trap(f, f_res, x_res, q):
    """Parallel LC trap with a lossy coil."""
    w = 2.0 * math.pi * f
    l = x_res / (2.0 * math.pi * f_res)
    c = 1.0 / (x_res * 2.0 * math.pi * f_res)
    z_coil = complex(x_res / q * math.sqrt(f / f_res), w * l)
    return parallel(z_coil, 1.0 / complex(0.0, w * c))


class Coax:
    """Matched-loss coax: attenuation k1*sqrt(f) + k2*f dB per 100 m (f in MHz)."""

    def __init__(self, length_m, velocity, k1, k2):
        self.length = length_m
        self.velocity = velocity
        self.k1 = k1
        self.k2 = k2

    def gamma_len(self, f):
        f_mhz = f / 1e6
        db_per_m = (self.k1 * math.sqrt(f_mhz) + self.k2 * f_mhz) / 100.0
        alpha = db_per_m / (20.0 * math.log10(math.e))
        beta = 2.0 * math.pi * f / (C0 * self.velocity)
        return complex(alpha, beta) * self.length

    def transform(self, z_load, f):
        return through_line(z_load, Z_REF, self.gamma_len(f))


def rg213(length_m):
    return Coax(length_m, 0.66, 0.58, 0.006)


def rg58(length_m):
    return Coax(length_m, 0.66, 1.30, 0.020)


def s11(z):
    return (z - Z_REF) / (z + Z_REF)


def vswr(gamma):
    m = abs(gamma)
    return math.inf if m >= 1.0 else (1.0 + m) / (1.0 - m)


# --- Tuning: move a length until a dip lands on its frequency --------------

def dip_near(model, target, span=0.12):
    """Frequency of least VSWR within +-span of target."""
    lo, hi = target * (1.0 - span), target * (1.0 + span)
    steps = 300
    freqs = [lo + (hi - lo) * i / steps for i in range(steps + 1)]
    best = min(range(len(freqs)), key=lambda i: abs(s11(model(freqs[i]))))
    a = freqs[max(best - 1, 0)]
    b = freqs[min(best + 1, steps)]
    ratio = (math.sqrt(5.0) - 1.0) / 2.0
    for _ in range(40):
        c = b - ratio * (b - a)
        d = a + ratio * (b - a)
        if abs(s11(model(c))) < abs(s11(model(d))):
            b = d
        else:
            a = c
    return (a + b) / 2.0


def tune(params, build, targets, rounds=4):
    """Secant search per (parameter, dip frequency), repeated because the
    sections pull on each other's dips."""
    for _ in range(rounds):
        for name, target in targets:
            def miss(value):
                trial = dict(params, **{name: value})
                return dip_near(build(trial), target) / target - 1.0

            x0 = params[name]
            x1 = x0 * 1.01
            e0, e1 = miss(x0), miss(x1)
            for _ in range(12):
                if abs(e1) < 1e-6 or e1 == e0:
                    break
                x0, x1 = x1, x1 - e1 * (x1 - x0) / (e1 - e0)
                e0, e1 = e1, miss(x1)
            params[name] = x1
    for name, target in targets:
        found = dip_near(build(params), target)
        if abs(found / target - 1.0) > 2e-3:
            raise RuntimeError("%s: dip at %.4f MHz, wanted %.4f MHz"
                               % (name, found / 1e6, target / 1e6))
    return params


def quarter_wave(f):
    return C0 / f / 4.0


# --- Antennas -------------------------------------------------------------

def fan_dipole_80_40():
    wire80 = Wire(zc=520.0, r_res=36.0, f_design=3.65e6)
    wire40 = Wire(zc=480.0, r_res=36.0, f_design=7.1e6)
    feed = rg213(28.0)

    def build(p):
        def model(f):
            z80 = 2.0 * open_line(wire80.zc, wire80.gamma(f) * p["arm80"])
            z40 = 2.0 * open_line(wire40.zc, wire40.gamma(f) * p["arm40"])
            return feed.transform(parallel(z80, z40), f)
        return model

    params = {"arm80": quarter_wave(3.65e6), "arm40": quarter_wave(7.1e6)}
    tune(params, build, [("arm40", 7.1e6), ("arm80", 3.65e6)])
    return build(params)


def vertical_20m():
    radiator = Wire(zc=420.0, r_res=35.0, f_design=14.15e6)
    ground_loss = 11.0
    feed = rg213(15.0)

    def build(p):
        def model(f):
            z = ground_loss + open_line(radiator.zc, radiator.gamma(f) * p["height"])
            return feed.transform(z, f)
        return model

    params = {"height": quarter_wave(14.15e6)}
    tune(params, build, [("height", 14.15e6)])
    return build(params)


TRAPS = [(28.5e6, 180.0, 160.0), (21.2e6, 200.0, 160.0), (14.2e6, 220.0, 160.0)]


def trap_dipole_40_20_15_10():
    wire = Wire(zc=500.0, r_res=26.0, f_design=14.2e6)
    feed = rg213(30.0)
    sections = ["s10", "s15", "s20", "s40"]

    def build(p):
        def model(f):
            g = wire.gamma(f)
            z = open_line(wire.zc, g * p["s40"])
            for name, (f_res, x_res, q) in zip(reversed(sections[:-1]), reversed(TRAPS)):
                z = through_line(z + trap(f, f_res, x_res, q), wire.zc, g * p[name])
            return feed.transform(2.0 * z, f)
        return model

    params = {"s10": quarter_wave(28.5e6), "s15": 1.0, "s20": 1.5, "s40": 5.0}
    tune(params, build, [("s10", 28.5e6), ("s15", 21.2e6), ("s20", 14.2e6), ("s40", 7.1e6)],
         rounds=5)
    return build(params)


def yagi_2m():
    # driven element after its gamma match: a series resonator near 50 ohm
    r, q, f0 = 47.0, 32.0, 145.0e6
    feed = rg213(12.0)

    def model(f):
        x = r * q * (f / f0 - f0 / f)
        return feed.transform(complex(r, x), f)

    return model


def endfed_halfwave():
    wire = Wire(zc=560.0, r_res=38.0, f_design=7.1e6)
    feed = rg58(10.0)
    turns_ratio_sq = 49.0
    l_mag, l_leak, c_comp = 12e-6, 0.12e-6, 90e-12

    def build(p):
        def model(f):
            w = 2.0 * math.pi * f
            z_end = open_line(wire.zc, wire.gamma(f) * p["length"])
            z = z_end / turns_ratio_sq + complex(0.0, w * l_leak)
            z = parallel(z, complex(0.0, w * l_mag))
            z = parallel(z, 1.0 / complex(0.0, w * c_comp))
            return feed.transform(z, f)
        return model

    params = {"length": 2.0 * quarter_wave(7.1e6)}
    tune(params, build, [("length", 7.1e6)])
    return build(params)


def mobile_whip_40m():
    whip = Wire(zc=330.0, r_res=2.0, f_design=7.15e6)
    whip_len, coil_q, body_loss = 1.5, 250.0, 15.0
    feed = rg58(5.0)
    target = 7.15e6

    def series(p, f):
        w = 2.0 * math.pi * f
        coil = complex(w * p["coil"] / coil_q, w * p["coil"])
        return body_loss + coil + open_line(whip.zc, whip.gamma(f) * whip_len)

    def build(p):
        def model(f):
            shunt = complex(0.0, 2.0 * math.pi * f * p["shunt"])
            return feed.transform(parallel(series(p, f), shunt), f)
        return model

    x_whip = open_line(whip.zc, whip.gamma(target) * whip_len).imag
    params = {"coil": -x_whip / (2.0 * math.pi * target), "shunt": 1e-6}
    for _ in range(3):
        # shunt coil that lifts the low feed resistance to 50 ohm
        r = series(params, target).real
        x_needed = math.sqrt(r * (Z_REF - r))
        params["shunt"] = Z_REF * r / x_needed / (2.0 * math.pi * target)
        tune(params, build, [("coil", target)], rounds=1)
    # the real coil has taps every quarter microhenry, so the match is not perfect
    params["shunt"] = round(params["shunt"] / 0.25e-6) * 0.25e-6
    tune(params, build, [("coil", target)], rounds=1)
    return build(params)


# --- Files ----------------------------------------------------------------

class Sample:
    def __init__(self, name, description, antenna, start, stop, points,
                 fmt, seed, line_end="\r\n"):
        self.name = name
        self.description = description
        self.antenna = antenna
        self._model = None
        self.start = start
        self.stop = stop
        self.points = points
        self.fmt = fmt
        self.seed = seed
        self.line_end = line_end

    def model(self, f):
        if self._model is None:
            self._model = self.antenna()
        return self._model(f)


SAMPLES = [
    Sample("fan-dipole-80-40m.s1p",
           ["80/40 m fan dipole, 2 x 20 m and 2 x 10 m legs on one feed point,",
            "28 m RG-213 to the analyser."],
           fan_dipole_80_40, 1.8e6, 30e6, 801, "hz-ri", seed=8040),
    Sample("vertical-20m.s1p",
           ["Quarter-wave 20 m ground-plane vertical, about 11 ohm ground loss,",
            "15 m RG-213 to the analyser."],
           vertical_20m, 13e6, 15.5e6, 501, "hz-ri-upper", seed=20),
    Sample("trap-dipole-40-20-15-10m.s1p",
           ["Trap dipole for 40/20/15/10 m, traps at 28.5, 21.2 and 14.2 MHz",
            "(Q 160), 30 m RG-213 to the analyser."],
           trap_dipole_40_20_15_10, 1e6, 30e6, 1001, "hz-ri", seed=4020),
    Sample("yagi-2m.s1p",
           ["2 m Yagi, gamma-matched driven element, 12 m RG-213 to the analyser."],
           yagi_2m, 140e6, 150e6, 401, "hz-ri", seed=144),
    Sample("endfed-mhz-ma.s1p",
           ["End-fed half-wave for 40 m and its harmonics, 20 m wire on a 49:1",
            "transformer with 90 pF across the primary, 10 m RG-58."],
           endfed_halfwave, 3e6, 30e6, 901, "mhz-ma", seed=49),
    Sample("mobile-whip-40m-lf.s1p",
           ["Base-loaded 40 m mobile whip on a car roof, shunt coil match,",
            "5 m RG-58. Saved with LF-only line ends."],
           mobile_whip_40m, 6.8e6, 7.5e6, 351, "hz-ri", seed=7, line_end="\n"),
]

TRACE_NOISE = 0.0015
OPTION_LINES = {
    "hz-ri": "# Hz S RI R 50",
    "hz-ri-upper": "# HZ S RI R 50",
    "mhz-ma": "# MHz S MA R 50",
}


def measured(sample, f, rng):
    g = s11(sample.model(f))
    g += complex(rng.gauss(0.0, TRACE_NOISE), rng.gauss(0.0, TRACE_NOISE))
    # an analyser can overshoot |S11| = 1 slightly; keep the samples passive
    if abs(g) > 0.9999:
        g *= 0.9999 / abs(g)
    return g


def data_line(fmt, f, g):
    if fmt == "mhz-ma":
        return "%.6f %.7f %.4f" % (f / 1e6, abs(g), math.degrees(cmath.phase(g)))
    return "%d %.8g %.8g" % (round(f), g.real, g.imag)


def render(sample):
    rng = random.Random(sample.seed)
    lines = ["! " + text for text in sample.description]
    lines += ["! Synthetic measurement from a simple model, not a real antenna.",
              "! Generated by %s; edit the script, not this file." % GENERATOR,
              OPTION_LINES[sample.fmt]]
    step = (sample.stop - sample.start) / (sample.points - 1)
    for i in range(sample.points):
        f = sample.start + i * step
        lines.append(data_line(sample.fmt, f, measured(sample, f, rng)))
    return sample.line_end.join(lines) + sample.line_end


def write_all():
    OUT_DIR.mkdir(exist_ok=True)
    for sample in SAMPLES:
        path = OUT_DIR / sample.name
        path.write_bytes(render(sample).encode("ascii"))
        print("wrote", path.relative_to(OUT_DIR.parent))


# --- Self-check: read the written files the way the program should --------

FREQ_SCALE = {"hz": 1e-6, "khz": 1e-3, "mhz": 1.0, "ghz": 1e3}


def read_points(text):
    """(MHz, S11) pairs; handles the option-line words the samples use."""
    scale, fmt = FREQ_SCALE["ghz"], "ma"
    seen_option = False
    points = []
    for raw in text.splitlines():
        line = raw.strip()
        if not line or line.startswith("!"):
            continue
        if line.startswith("#"):
            if not seen_option:
                seen_option = True
                for word in line[1:].lower().split():
                    if word in FREQ_SCALE:
                        scale = FREQ_SCALE[word]
                    elif word in ("ri", "ma", "db"):
                        fmt = word
            continue
        a, b, c = (float(x) for x in line.split()[:3])
        if fmt == "ri":
            g = complex(b, c)
        else:
            mag = 10.0 ** (b / 20.0) if fmt == "db" else b
            g = cmath.rect(mag, math.radians(c))
        points.append((a * scale, g))
    return points


def dips(points, below=3.0):
    """Lowest point of each run of VSWR under the threshold; a run whose
    lowest point is at its own end is a noisy shoulder, not a dip."""
    found, run = [], []
    for f, g in points + [(None, None)]:
        if f is not None and vswr(g) < below:
            run.append((vswr(g), f))
        elif run:
            lowest = min(run)
            if lowest not in (run[0], run[-1]):
                found.append(lowest)
            run = []
    return found


def line_ends(data):
    crlf = data.count(b"\r\n")
    lf = data.count(b"\n") - crlf
    return "CR LF" if crlf and not lf else "LF" if lf and not crlf else "mixed"


def check():
    for sample in SAMPLES:
        path = OUT_DIR / sample.name
        data = path.read_bytes()
        points = read_points(data.decode("ascii"))
        usable = sum(1 for _, g in points if vswr(g) <= 20.0)
        best = min(points, key=lambda p: vswr(p[1]))
        print("%s: %d points %.4g ... %.4g MHz, %s, %d with VSWR <= 20"
              % (sample.name, len(points), points[0][0], points[-1][0],
                 line_ends(data), usable))
        print("  min VSWR %.3f at %.4f MHz" % (vswr(best[1]), best[0]))
        for v, f in dips(points):
            print("  dip VSWR %.3f at %.4f MHz" % (v, f))
        if data != render(sample).encode("ascii"):
            print("  differs from what the script generates now")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="read the files back and list min VSWR and dips")
    args = parser.parse_args()
    if args.check:
        check()
    else:
        write_all()


if __name__ == "__main__":
    main()
