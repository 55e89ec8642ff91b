#!/usr/bin/python3
"""Writes derived_stats_fixture.h: seeded samples and the statistics that the
histogram, box-plot and quality-control tests expect, computed here with numpy
and scipy from their definitions so that the tests need no Python.

Run from this folder:  /usr/bin/python3 derived_stats_fixture.py > derived_stats_fixture.h
"""
import math

import numpy as np
from scipy import integrate, special, stats

rng = np.random.default_rng(20261216)


def arr(name, values, kind="double"):
    body = ", ".join(repr(float(v)) if kind == "double" else str(int(v)) for v in values)
    return f"constexpr {kind} {name}[] = {{{body}}};"


def table(name, rows):
    inner = ",\n    ".join("{" + ", ".join(repr(float(v)) for v in r) + "}" for r in rows)
    return f"constexpr double {name}[][{len(rows[0])}] = {{\n    {inner}}};"


out = ["// Made by derived_stats_fixture.py from seeded data (numpy, scipy); do not edit.",
       "#pragma once", "", "namespace derived_fixture {", ""]

# --- binning: 60 values in halves (many on the edges), edges 0 to 10 by 1 ---
data = np.round(rng.normal(5.0, 2.0, 60) * 2.0) / 2.0
edges = np.arange(0.0, 11.0, 1.0)
below_right = np.bincount(np.searchsorted(edges, data, side="right"), minlength=len(edges) + 1)
below_left = np.bincount(np.searchsorted(edges, data, side="left"), minlength=len(edges) + 1)
out += ["// Histogram of 60 values against the edges 0, 1, ..., 10 (E + 1 bins, the",
        "// first below 0, the last above 10): a value on an edge in the bin above it",
        "// (lower edges included) or below it (upper edges included).",
        arr("kBinData", data), arr("kBinEdges", edges),
        arr("kCountsLowerIncluded", below_right, "int"),
        arr("kCountsUpperIncluded", below_left, "int"), ""]

# --- box plot: 6 series x 5 categories, some cells left empty ---
series, categories = 6, 5
box = np.round(rng.normal(50.0, 12.0, (series, categories)), 1)
holes = [(1, 0), (4, 2), (0, 3), (5, 3), (2, 3)]
mask = np.ones_like(box, dtype=bool)
for s, c in holes:
    mask[s, c] = False
box_cells = np.where(mask, box, np.nan)
percentiles = []
for c in range(categories):
    sample = box[mask[:, c], c]
    row = [np.percentile(sample, 100 * p, method="hazen") for p in (0.1, 0.25, 0.5, 0.75, 0.9)]
    row.append(sample.mean())
    percentiles.append(row)
out += ["// Box plot: kBoxValues[series][category] (NaN: an empty cell); per category",
        "// the hazen percentiles 10, 25, 50, 75, 90 and the mean.",
        "constexpr double kNaN = __builtin_nan(\"\");",
        "constexpr double kBoxValues[][%d] = {\n    %s};" % (categories, ",\n    ".join(
            "{" + ", ".join("kNaN" if math.isnan(v) else repr(float(v)) for v in r) + "}" for r in box_cells)),
        table("kBoxStatistics", percentiles), ""]


# --- control-chart factors from their definitions, n = 2 to 25 ---
def c4(n):
    return math.sqrt(2.0 / (n - 1)) * math.exp(special.gammaln(n / 2.0) - special.gammaln((n - 1) / 2.0))


def d2(n):
    f = lambda x: 1.0 - stats.norm.cdf(x) ** n - stats.norm.sf(x) ** n
    return integrate.quad(f, -np.inf, np.inf, limit=200)[0]


def d3(n):
    # E[R^2] = 2 * integral over x < y of 1 - F(y)^n - (1 - F(x))^n + (F(y) - F(x))^n
    F = stats.norm.cdf
    g = lambda y, x: 1.0 - F(y) ** n - (1.0 - F(x)) ** n + (F(y) - F(x)) ** n
    second = 2.0 * integrate.dblquad(g, -9, 9, lambda x: x, lambda x: 9, epsabs=1e-10)[0]
    return math.sqrt(second - d2(n) ** 2)


factors = []
for n in range(2, 26):
    a, b, c, e = d2(n), d3(n), c4(n), math.sqrt(n)
    factors.append([n, 3.0 / (a * e), 3.0 / (c * e), c, a, b])
out += ["// Per subgroup size n = 2 to 25: n, A2 = 3 / (d2 sqrt n), A3 = 3 / (c4 sqrt n),",
        "// c4 (gamma function), d2 and d3 (the range of n normal values, integrated).",
        table("kFactors", factors), ""]

# --- X-bar and R: 20 subgroups of 5, with the published A2 = 0.577 ---
groups = np.round(rng.normal(10.0, 0.5, (20, 5)), 2)
xbar = groups.mean(axis=1)
ranges = groups.max(axis=1) - groups.min(axis=1)
grand, rbar = xbar.mean(), ranges.mean()
dist = 0.577 * rbar
out += ["// X-bar and R chart: kSubgroups[subgroup][observation]; the grand mean,",
        "// the mean range, the control limits X-bar +- A2 R-bar and the warning",
        "// limits at two thirds of that distance.",
        table("kSubgroups", groups),
        arr("kSubgroupMeans", xbar), arr("kSubgroupRanges", ranges),
        f"constexpr double kGrandMean = {grand!r};", f"constexpr double kMeanRange = {rbar!r};",
        f"constexpr double kUpperControl = {grand + dist!r};", f"constexpr double kUpperWarning = {grand + dist * 2 / 3!r};",
        f"constexpr double kLowerWarning = {grand - dist * 2 / 3!r};", f"constexpr double kLowerControl = {grand - dist!r};",
        ""]

# --- p chart: 12 subgroups of varying size ---
sizes = rng.integers(40, 120, 12)
defectives = rng.binomial(sizes, 0.08)
pbar = defectives.sum() / sizes.sum()
sigma = math.sqrt(pbar * (1 - pbar))
upper = [100 * pbar + 3 * 100 * sigma / math.sqrt(n) for n in sizes]
lower = [100 * pbar - 3 * 100 * sigma / math.sqrt(n) for n in sizes]
out += ["// Proportion chart: sizes, defectives, percent defective, the centre",
        "// 100 p-bar and the control limits of each subgroup.",
        arr("kSizes", sizes), arr("kDefectives", defectives),
        arr("kPercentDefective", 100.0 * defectives / sizes),
        f"constexpr double kPercentCentre = {100 * pbar!r};",
        arr("kProportionUpper", upper), arr("kProportionLower", lower), ""]

out += ["}  // namespace derived_fixture", ""]
print("\n".join(out))
