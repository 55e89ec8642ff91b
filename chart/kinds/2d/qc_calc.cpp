// The subgroup statistics, centre lines and limits of the quality-control
// kinds.
#include "chart/kinds/2d/qc_calc.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "chart/engine/kind_table.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_access.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/2d/derived_cells.h"
#include "chart/kinds/2d/qc_attributes.h"
#include "foundation/cellgrid.h"
#include "foundation/liststore.h"
#include "platform/resources/resources.h"

// The standard control-chart factors by subgroup size; d3 is rounded from
// its definition (the range of n normal values) to three places.
const double kXBarFactors[25][9] = {
    //  A1     A2     A3     c4      B4     B5     B6     d2     d3
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {3.76, 1.88, 2.659, 0.7979, 3.267, 0, 2.606, 1.128, 0.853},
    {2.394, 1.023, 1.954, 0.8862, 2.568, 0, 2.276, 1.693, 0.888},
    {1.88, 0.729, 1.628, 0.9213, 2.266, 0, 2.088, 2.059, 0.88},
    {1.596, 0.577, 1.427, 0.94, 2.089, 0, 1.964, 2.326, 0.864},
    {1.41, 0.483, 1.287, 0.9515, 1.97, 0.029, 1.874, 2.534, 0.848},
    {1.277, 0.419, 1.182, 0.9594, 1.882, 0.113, 1.806, 2.704, 0.833},
    {1.175, 0.373, 1.099, 0.965, 1.815, 0.179, 1.751, 2.847, 0.82},
    {1.094, 0.337, 1.032, 0.9693, 1.761, 0.232, 1.707, 2.97, 0.808},
    {1.028, 0.308, 0.975, 0.9727, 1.716, 0.276, 1.669, 3.078, 0.797},
    {0.973, 0.285, 0.927, 0.9754, 1.679, 0.313, 1.637, 3.173, 0.787},
    {0.925, 0.266, 0.886, 0.9776, 1.646, 0.346, 1.61, 3.258, 0.778},
    {0.884, 0.249, 0.85, 0.9794, 1.618, 0.374, 1.585, 3.336, 0.77},
    {0.848, 0.235, 0.817, 0.981, 1.594, 0.399, 1.563, 3.407, 0.763},
    {0.816, 0.223, 0.789, 0.9823, 1.572, 0.421, 1.544, 3.472, 0.756},
    {0.788, 0.212, 0.763, 0.9835, 1.552, 0.44, 1.526, 3.532, 0.75},
    {0.762, 0.203, 0.739, 0.9845, 1.534, 0.458, 1.511, 3.588, 0.744},
    {0.738, 0.194, 0.718, 0.9854, 1.518, 0.475, 1.496, 3.64, 0.739},
    {0.717, 0.187, 0.698, 0.9862, 1.503, 0.49, 1.483, 3.689, 0.733},
    {0.697, 0.18, 0.68, 0.9869, 1.49, 0.504, 1.47, 3.735, 0.729},
    {0.679, 0.173, 0.663, 0.9876, 1.477, 0.516, 1.459, 3.778, 0.724},
    {0.662, 0.167, 0.647, 0.9882, 1.466, 0.528, 1.448, 3.819, 0.72},
    {0.647, 0.162, 0.633, 0.9887, 1.455, 0.539, 1.438, 3.858, 0.716},
    {0.632, 0.157, 0.619, 0.9892, 1.445, 0.549, 1.429, 3.895, 0.712},
    {0.619, 0.153, 0.606, 0.9896, 1.435, 0.559, 1.42, 3.931, 0.708},
};

// Rows are stored from n = 1, so XBarFactor(5, kA2) reads row 4, column 1: 0.577. The row for n =
// 1 is all zeros. A caller that divides by c4 or d2 has to deal with a 0 result itself.
double XBarFactor(int n, int column) {
  if (n < 1 || n > 25 || column < 0 || column > 8) return 0;
  return kXBarFactors[n - 1][column];
}

namespace {

constexpr int16_t kNoMemory = 4022;
// Where a lower limit at or below zero is drawn when zero is not allowed: a positive number, so
// the cell still holds a value above zero.
constexpr double kJustAboveZero = 1e-16;
// Indexed by line, from upper control to lower control. Columns 4 and 5 also take the minimum and
// maximum of the range variant, so the limits have to be written after those.
constexpr int16_t kLineColumn[5] = {4, 5, 6, 7, 8};

// One chart category. The vectors of these are indexed by category number, so element 0 stays
// unused.
struct Subgroup {
  bool present = false;  // its label could be read
  int n = 0;             // usable values (X-bar) or counted (proportion, defects)
  double size = 0;       // proportion and defects: the subgroup size
  double statistic[2] = {0, 0};  // columns 2 and 3
  bool hasSize = false;
};

// The centre, the distance of three standard deviations of each row and
// which column series 1 plots.
struct Lines {
  // False with fewer than two usable subgroups; WriteLines then writes no computed centre or
  // limit, but lines with a given value are still drawn.
  bool centreKnown = false;  // the grand means were taken
  double centre = 0;
  // Indexed by row like the subgroups, because the distance changes with the subgroup size. It is
  // a full three deviations; WriteLines scales it by each line's multiplier.
  std::vector<double> distance;  // per row; NaN: the row gets no limits
  int16_t statisticColumn = 2;
};

// Writes what both calculations share: the name of the plotted series in row 0, the category
// labels in column 0 and their form entry. It also sizes the rows, so it has to run before any
// statistic is stored. A name that cannot be read becomes an empty cell, not an error.
int16_t CommonStart(SlickHandles* out, int16_t nameSeries, std::vector<Subgroup>* rows) {
  DataAccessRec r{};
  tCell name;
  std::memset(&name, 0, sizeof name);
  if (InitGetCategory(&r, 0x4000, 0) != 0 || GetCategory(&r, nameSeries, &name) != 0) std::memset(&name, 0, sizeof name);
  if (int16_t err = CellBufferSet(out->cells, &name, 0, 2)) return err;
  rows->assign(size_t(theNumCategories) + 1, Subgroup{});
  const bool labels = InitGetCategory(&r, 0x2000, 0) == 0;
  // A missing or empty label is replaced by the category number, so category 3 without a label is
  // labelled 3. Any other read error leaves the row not present, and the calculations then pass
  // over it.
  for (int16_t c = 1; c <= theNumCategories; c++) {
    tCell label;
    std::memset(&label, 0, sizeof label);
    int16_t err = labels ? GetCategory(&r, c, &label) : int16_t(kNoSuchCategory);
    if (err != 0 && err != kNoSuchCategory) continue;
    if (err != 0 || !(label.flags & (kCellValue | kCellText)) || ((label.flags & kCellText) && !label.text[0]))
      label = NumberCell(c);
    (*rows)[size_t(c)].present = true;
    if ((err = CellBufferSet(out->cells, &label, c, 0))) return err;
  }
  return AddFormEntry(out->form, 0x2000, true, 1, 0, theNumCategories);
}

bool Allowed(const QCOptions& o) { return (o.flags & kQCAllowZero) != 0; }

void SetAboveZero(QCControlOption* line, bool above) {
  if (above) line->flags |= kQCLineAboveZero;
  else line->flags &= ~kQCLineAboveZero;
}

// The centre line and the four limits of every row into columns 4 to 8; the
// options get the values computed and their above-zero flags.
int16_t WriteLines(SlickHandles* out, QCOptions* o, const Lines& lines) {
  // The centre is settled first because computed limits are measured from it. A given centre of 50
  // therefore moves the computed limits to lie around 50, even when the data's own mean is 48.
  // With the centre line hidden, the computed mean is still used.
  QCControlOption& centreLine = o->line[kQCCentre];
  const bool centreShown = (centreLine.flags & kQCLineShown) != 0;
  double centre = lines.centre;
  bool centreKnown = lines.centreKnown;
  if (centreShown) {
    if (centreLine.flags & kQCLineComputed) {
      if (centreKnown) {
        // The computed number goes back into the options, from which BuildQCLabels later takes the
        // position and the text of the label.
        centreLine.value.set(centre);
        centreLine.flags |= kQCLineCentreComputed;
        SetAboveZero(&centreLine, centre > 0 || Allowed(*o));
      }
    } else {
      centre = centreLine.value.get();
      centreKnown = true;
    }
  }
  // The options hold one value per line while the limits may differ by row, so every row with
  // limits overwrites the value and the above-zero flag. What remains after the loop belongs to
  // the last such row, and that is the value the label shows.
  for (int16_t r = 1; r <= theNumCategories; r++) {
    if (centreShown && centreKnown)
      if (int16_t err = PutNumber(out->cells, r, kLineColumn[kQCCentre], centre)) return err;
    const double d = lines.distance[size_t(r)];
    for (int i : {kQCUpperControl, kQCUpperWarning, kQCLowerWarning, kQCLowerControl}) {
      QCControlOption& line = o->line[i];
      if (!(line.flags & kQCLineShown)) continue;
      const bool upper = i < kQCCentre;
      double value;
      if (line.flags & kQCLineComputed) {
        // Computed limits need the grand means and a row with its factors;
        // a row without them shows no limit (not the range's extremes that
        // columns 4 and 5 held).
        if (!lines.centreKnown || !std::isfinite(d)) {
          if (int16_t err = PutEmpty(out->cells, r, kLineColumn[i])) return err;
          continue;
        }
        // The distance stands for three deviations, so it is divided by 3 before the multiplier
        // applies. With centre 10 and distance 6, a multiplier of 3 gives 16 and 4, and a
        // multiplier of 2 gives 14 and 6.
        const double step = line.k.get() * d / 3.0;
        value = upper ? centre + step : centre - step;
        line.value.set(value);
      } else {
        value = line.value.get();
      }
      // The drawn number is kept apart from the value: the options keep the true limit, say -1.14,
      // while the cell gets the tiny positive number.
      double drawn = value;
      if (upper) {
        SetAboveZero(&line, value > 0 || Allowed(*o));
      } else {
        SetAboveZero(&line, value > 0 || Allowed(*o));
        // A lower line at or below zero lies on the axis (it has no label).
        if (value <= 0 && !Allowed(*o)) drawn = kJustAboveZero;
      }
      if (int16_t err = PutNumber(out->cells, r, kLineColumn[i], drawn)) return err;
    }
  }
  return 0;
}

// Series 1 the statistic, then each line shown; the names in row 0.
int16_t AddSeries(SlickHandles* out, const QCOptions& o, int16_t statisticColumn) {
  // Series are numbered without gaps over the lines shown, and their names stand side by side in
  // row 0 from column 2, whatever column the data are in. With just the centre and the lower
  // control line shown, series 2 reads column 6 and is named in column 3, and series 3 reads
  // column 8 and is named in column 4. BuildQCLabels counts the same way to find the names.
  int16_t series = 1;
  if (int16_t err = AddFormEntry(out->form, 0x1001, true, 1, statisticColumn, theNumCategories)) return err;
  for (int i = 0; i < 5; i++) {
    if (!(o.line[i].flags & kQCLineShown)) continue;
    series++;
    if (int16_t err = AddFormEntry(out->form, int16_t(0x1000 + series), true, 1, kLineColumn[i], theNumCategories))
      return err;
    tCell name;
    std::memset(&name, 0, sizeof name);
    name.flags = kCellText;
    const std::string text = res::GetIndexedString(kQCLineNames, int16_t(i + 1));
    std::strncpy(name.text, text.c_str(), 255);
    if (int16_t err = CellBufferSet(out->cells, &name, 0, int16_t(series + 1))) return err;
  }
  if (int16_t err = AddFormEntry(out->form, 0x4000, false, 0, 2, series)) return err;
  if (int16_t err = CellTrim(out->cells)) return err;
  return AddHeaderForm(out->form, 1, series);
}

// Each category is a subgroup and each series gives one observation to it. The mean and the range
// or deviation of every subgroup are both computed, whichever of the two kinds is built, because
// the limits of the means also rest on the average spread.
int16_t CalcXBarR(SlickHandles* out, ChartKind kind, QCOptions* o) {
  std::vector<Subgroup> rows;
  if (int16_t err = CommonStart(out, 1, &rows)) return err;
  const size_t count = rows.size();
  std::vector<double> sum(count, 0), minimum(count, 0), maximum(count, 0), squares(count, 0);
  std::vector<std::vector<double>> values(count);
  for (int16_t s = 1; s <= theNumSeries; s++) {
    DataAccessRec r{};
    if (InitGetCategory(&r, 0x1000, s) != 0) continue;
    for (int16_t c = 1; c <= theNumCategories; c++) {
      tCell cell;
      // Cells that are missing or not numbers are left out, not counted as zero, so subgroups of
      // one chart may differ in size.
      if (!rows[size_t(c)].present || GetCategory(&r, c, &cell) != 0 || !isOKNumber(&cell)) continue;
      const double x = cell.number.value;  // the cell is packed: copy before binding
      values[size_t(c)].push_back(x);
    }
  }
  int N = 0;
  for (size_t c = 1; c < count; c++) {
    Subgroup& g = rows[c];
    g.n = int(values[c].size());
    for (double x : values[c]) sum[c] += x;
    if (g.n >= 1) g.statistic[0] = sum[c] / g.n;
    if (g.n > N) N = g.n;
  }
  // The factor table ends at 25. With a larger subgroup the range choice is cleared before the
  // variant is decided, which leaves the deviation in force.
  if (N < 26) {
    o->flags |= kQCRangePossible;
  } else {
    o->flags &= ~(kQCFirstVariant | kQCRangePossible);
  }
  o->flags |= kQCValuesInLabels;
  // Ten or more observations favour the deviation unless a flag decides. N = 5 without flags uses
  // the range, N = 12 the deviation, and N = 12 with the first variant the range again. The
  // largest subgroup decides for the whole chart, so all rows show the same statistic.
  bool deviation = N >= 10;
  if (o->flags & kQCFirstVariant) deviation = false;
  else if (o->flags & kQCSecondVariant) deviation = true;
  // A second pass, since the squares need the finished mean. The values 2, 4 and 9 have mean 5 and
  // squares 9 + 1 + 16 = 26, so the deviation is the root of 26 / 2, about 3.61, and the range is
  // 7. One value alone gives 0 either way, which avoids dividing by n - 1 = 0.
  for (size_t c = 1; c < count; c++) {
    Subgroup& g = rows[c];
    if (g.n < 1) continue;
    minimum[c] = maximum[c] = values[c][0];
    for (double x : values[c]) {
      squares[c] += (x - g.statistic[0]) * (x - g.statistic[0]);
      if (x < minimum[c]) minimum[c] = x;
      if (x > maximum[c]) maximum[c] = x;
    }
    g.statistic[1] = deviation ? (g.n > 1 ? std::sqrt(squares[c] / (g.n - 1)) : 0) : maximum[c] - minimum[c];
  }
  // Cells: n, then the statistics of every subgroup that has values (an
  // empty one shows no point), the range variant's minimum and maximum.
  for (int16_t c = 1; c < int16_t(count); c++) {
    const Subgroup& g = rows[size_t(c)];
    if (!g.present) continue;
    if (int16_t err = PutNumber(out->cells, c, 1, g.n)) return err;
    if (g.n < 1) continue;
    if (int16_t err = PutNumber(out->cells, c, 2, g.statistic[0])) return err;
    if (int16_t err = PutNumber(out->cells, c, 3, g.statistic[1])) return err;
    if (!deviation) {
      if (int16_t err = PutNumber(out->cells, c, 4, minimum[c])) return err;
      if (int16_t err = PutNumber(out->cells, c, 5, maximum[c])) return err;
    }
  }
  // Grand means over the subgroups that hold values, when two or more do.
  double grand[2] = {0, 0};
  int filled = 0;
  for (size_t c = 1; c < count; c++)
    if (rows[c].n >= 1) {
      // Subgroups count equally here, whatever their size: this is the mean of the means, not the
      // mean of all observations.
      grand[0] += rows[c].statistic[0];
      grand[1] += rows[c].statistic[1];
      filled++;
    }
  Lines lines;
  lines.centreKnown = filled > 1;
  if (lines.centreKnown) grand[0] /= filled, grand[1] /= filled;
  lines.statisticColumn = kind == kQCXBarKind ? 2 : 3;
  lines.centre = kind == kQCXBarKind ? grand[0] : grand[1];
  // The average range or deviation. It scales the limits of both kinds, while the centre is this
  // same number just for the spread chart.
  const double spread = grand[1];
  lines.distance.assign(count, NAN);
  for (size_t c = 1; c < count; c++) {
    int n = rows[c].n;
    if (!rows[c].present || n < 1) continue;
    double d;
    // Beyond the table the large-sample forms are used. This test has to come first, as XBarFactor
    // answers 0 for such n and the branches below divide by factors.
    if (n > 25) {
      const double scratch = kind == kQCXBarKind ? 3.0 / std::sqrt(double(n)) : 3.0 / std::sqrt(2.0 * n);
      d = scratch * spread;
    } else if (kind == kQCXBarKind) {
      // A2 and A3 already contain the three deviations and the root of n. For n = 5 and an average
      // range of 10, the distance is 0.577 * 10 = 5.77.
      d = (deviation ? XBarFactor(n, kA3) : XBarFactor(n, kA2)) * spread;
    } else if (deviation) {
      const double c4 = XBarFactor(n, kC4);
      // Three deviations of the sample deviation, as a share of its mean. For n = 10, c4 = 0.9727
      // gives about 0.716, which matches B4 = 1.716 as 1 + 0.716.
      d = 3.0 * std::sqrt(1.0 - c4 * c4) / c4 * spread;
    } else {
      // The same for the range, by d3 and d2. With n = 5 and an average range of 10, 3 * 0.864 /
      // 2.326 * 10 is about 11.14, so the lower control line falls at -1.14 and WriteLines has to
      // treat it as below zero.
      d = 3.0 * XBarFactor(n, kD3) / XBarFactor(n, kD2) * spread;
    }
    // A subgroup of one observation has no factors: no limits.
    lines.distance[c] = n == 1 ? NAN : d;
  }
  if (int16_t err = WriteLines(out, o, lines)) return err;
  return AddSeries(out, *o, lines.statisticColumn);
}

// The proportion (59) and defect (60) kinds: series 1 the sizes, series 2
// the defectives or defects.
int16_t CalcAttribute(SlickHandles* out, ChartKind kind, QCOptions* o) {
  std::vector<Subgroup> rows;
  if (int16_t err = CommonStart(out, 2, &rows)) return err;
  DataAccessRec sizes{}, counts{};
  const bool haveSizes = InitGetCategory(&sizes, 0x1000, 1) == 0;
  const bool haveCounts = InitGetCategory(&counts, 0x1000, 2) == 0;
  double previous = 0;
  bool known = false, constant = true;
  double totalSize = 0, totalCount = 0;
  int counted = 0;
  // Proportions are plotted in percent, so the statistic, the centre and the distance are all
  // multiplied by this; defects per unit stay as they are.
  const double percent = kind == kQCPKind ? 100.0 : 1.0;
  for (int16_t c = 1; c <= theNumCategories; c++) {
    Subgroup& g = rows[size_t(c)];
    if (!g.present) continue;
    tCell cell;
    const int16_t err = haveSizes ? GetCategory(&sizes, c, &cell) : int16_t(kNoSuchCategory);
    if (err != 0 && err != kNoSuchCategory) {
      g.present = false;
      continue;
    }
    if (err == 0 && isOKNumber(&cell)) {
      const double size = cell.number.value;
      // A change away from size 0 does not count as varying, because such a row has no point.
      // Sizes 0, 50, 50 are still constant; 50, 60 are not.
      if (known && size != previous && previous != 0) constant = false;
      // A size that is missing or not a number takes the last one read: 50, blank, 60 is used as
      // 50, 50, 60. With no earlier size to take, the calculation stops with an error.
      previous = size;
      known = true;
    } else if (!known) {
      return kQCNoFirstSize;
    }
    g.size = previous;
    g.hasSize = true;
    if (int16_t e = PutNumber(out->cells, c, 1, g.size)) return e;
    // A subgroup of size 0 has no proportion: no point and no limits.
    if (!haveCounts || g.size <= 0 || GetCategory(&counts, c, &cell) != 0 || !isOKNumber(&cell)) continue;
    const double d = cell.number.value;
    // Marks a row with a usable count. A row with a size but no count keeps n at 0 and shows no
    // point, yet still gets limits, since those depend on the size alone.
    g.n = 1;
    counted++;
    totalSize += g.size;
    totalCount += d;
    g.statistic[0] = d;
    g.statistic[1] = percent * d / g.size;
    if (int16_t e = PutNumber(out->cells, c, 2, g.statistic[0])) return e;
    if (int16_t e = PutNumber(out->cells, c, 3, g.statistic[1])) return e;
  }
  // The sizes decide the variant: when they are equal the first variant is set and the plain
  // counts are plotted, otherwise it is cleared and the count per size is used. Counts from
  // subgroups of different size could not share one centre line.
  if (constant) o->flags |= kQCValuesInLabels | kQCFirstVariant;
  else o->flags &= ~(kQCValuesInLabels | kQCFirstVariant);
  bool number = constant;
  if (o->flags & kQCFirstVariant) number = true;
  else if (o->flags & kQCSecondVariant) number = false;
  Lines lines;
  lines.statisticColumn = number ? 2 : 3;
  lines.centreKnown = counted > 1 && totalSize > 0;
  // The rate weights subgroups by their size, unlike a mean of the single proportions. Sizes 50
  // and 50 with counts 4 and 6 give a rate of 0.1 and 5 per group.
  const double rate = lines.centreKnown ? totalCount / totalSize : 0;  // p-bar or u-bar
  const double perGroup = lines.centreKnown ? totalCount / counted : 0;  // np-bar or c-bar
  lines.distance.assign(rows.size(), NAN);
  if (number) {
    lines.centre = perGroup;
    // Binomial for defectives, Poisson for defects. A rate of 0.1 and 5 per group give the root of
    // 4.5, about 2.12, and a distance of 6.36. A rate above 1 makes the root NaN, and WriteLines
    // then leaves out the computed limits.
    const double sigma = kind == kQCPKind ? std::sqrt(perGroup * (1 - rate)) : std::sqrt(perGroup);
    for (size_t c = 1; c < rows.size(); c++)
      if (rows[c].hasSize && rows[c].size > 0) lines.distance[c] = 3 * sigma;
  } else {
    lines.centre = percent * rate;
    // The deviation for a size of 1; each row divides it by the root of its own size, so larger
    // subgroups get narrower limits. At rate 0.1 and size 50 the distance is 300 * 0.3 / 7.07,
    // about 12.7 percent.
    const double sigma = kind == kQCPKind ? std::sqrt(rate * (1 - rate)) : std::sqrt(rate);
    for (size_t c = 1; c < rows.size(); c++)
      if (rows[c].hasSize && rows[c].size > 0) lines.distance[c] = 3 * percent * sigma / std::sqrt(rows[c].size);
  }
  if (int16_t err = WriteLines(out, o, lines)) return err;
  return AddSeries(out, *o, lines.statisticColumn);
}

}  // namespace

// Neither variant flag is set, so the calculation picks the statistic. The flags include
// kQCLabelLines, without which BuildQCLabels returns at once.
void GetDefaultQCOptions(QCOptions* o) {
  std::memset(o, 0, sizeof *o);
  o->flags = 0xE00;
  o->reserved = 1024;
  for (int i = 0; i < 5; i++) {
    // Shown, computed, above zero and with its value in the label. The flag for a computed centre
    // is left for WriteLines to set.
    o->line[i].flags = 0xF;
    o->line[i].k.set(i == kQCUpperControl || i == kQCLowerControl ? 3.0 : 2.0);
  }
}

// Reads the options, runs the calculation for the chart's kind and stores the options again, as
// the values and flags that the calculation puts in them are what the labels are built from.
int16_t DoProcQC(SlickHandles* out) {
  *out = SlickHandles{};
  out->form = NewListHandle(kListSorted);
  out->cells = CellNewHandle();
  int16_t err = (!out->form || !out->cells) ? kNoMemory : 0;
  QCOptions o{};
  if (!err) {
    // Just positive results are errors here; a negative one does not stop the calculation.
    int16_t e = GetFormat(kQCOptionsItem, 0, 0, &o, sizeof o);
    if (e > 0) err = e;
  }
  if (!err) {
    const ChartKind kind = ChartKindOrNone(theGeneral.kind);
    switch (KindFact(kind, &ChartKindRow::qcStatistic)) {
      case kQCNone: break;
      case kQCMeasured: err = CalcXBarR(out, kind, &o); break;
      case kQCCounted: err = CalcAttribute(out, kind, &o); break;
    }
  }
  if (!err) {
    int16_t e = SetFormat(kQCOptionsItem, 0, 0, &o, sizeof o);
    if (e > 0) err = e;
  }
  // A failed write of the options also discards the finished data, so the caller receives either a
  // whole result or two disposed handles.
  if (err) {
    DisposeDerived(&out->form);
    DisposeDerived(&out->cells);
  }
  return err;
}
