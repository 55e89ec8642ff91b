# Writes polyfit_fixture.h: the points of the curve fit tests and journey
# and the least-squares cubics numpy's polyfit finds for them. Run once with
# python3 (numpy) from this folder; the tests need no Python.
import numpy as np

rng = np.random.default_rng(77)
x = np.round(np.sort(rng.uniform(0.0, 10.0, 50)), 3)
y = np.round(0.5 * x**3 - 4.0 * x**2 + 3.0 * x + 10.0 + rng.normal(0.0, 2.0, 50), 3)
small = np.polyfit(x, y, 3)[::-1]

big_x = np.arange(1, 1000001, dtype=np.float64)
big_y = 2e-12 * big_x**3 - 3e-6 * big_x**2 + 0.5 * big_x + 40.0 + 0.01 * np.sin(big_x)
big = np.polyfit(big_x, big_y, 3)[::-1]

def row(values):
    return ", ".join(repr(float(v)) for v in values)

with open("polyfit_fixture.h", "w") as out:
    out.write("// Made by polyfit_fixture.py with numpy's polyfit; do not edit.\n")
    out.write("#pragma once\n\n")
    out.write("// 50 seeded points near 0.5x^3 - 4x^2 + 3x + 10.\n")
    out.write("constexpr int kFixturePoints = 50;\n")
    out.write("constexpr double kFixtureX[kFixturePoints] = {%s};\n" % row(x))
    out.write("constexpr double kFixtureY[kFixturePoints] = {%s};\n" % row(y))
    out.write("// Their cubic, c0 to c3.\n")
    out.write("constexpr double kFixtureCubic[4] = {%s};\n" % row(small))
    out.write("// The cubic of x = 1 ... 10^6, y = 2e-12x^3 - 3e-6x^2 + 0.5x + 40 + 0.01 sin x, c0 to c3.\n")
    out.write("constexpr double kMillionCubic[4] = {%s};\n" % row(big))
