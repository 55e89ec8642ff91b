// The multi-pie chart. See multi_pie.h.
//
// A failure inside the pie loop still joins the chains of the pies built
// so far, so that every element made stays reachable and drawn. Item 138
// and the pie frames (item -148) are stored only when their bytes change,
// so that a plain rebuild leaves the format list as it was.
#include "chart/kinds/round/multi_pie.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "chart/axes/axis_titles.h"
#include "chart/axes/label_elements.h"
#include "chart/axes/legend_follow.h"
#include "chart/axes/layering.h"
#include "chart/axes/part_elements.h"
#include "chart/axes/tick_labels.h"
#include "chart/engine/build_state.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_access.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/2d/column_bar_kinds.h"
#include "chart/kinds/2d/pie_kinds.h"
#include "chart/kinds/round/pie_depth.h"
#include "chart/kinds/round/pie_labels.h"
#include "chart/kinds/round/pie_slices.h"
#include "drawing/window/drag_move.h"
#include "drawkit/element_bounds.h"
#include "drawkit/table_edit.h"
#include "foundation/chart_kinds.h"
#include "foundation/liststore.h"
#include "formula/format_value.h"

namespace {

constexpr int16_t kCategoryAccess = 4096, kLabelAccess = 16384;
constexpr int16_t kNoDataSheet = 4004;
// The space between a pie's frame and its title, above or below.
constexpr int32_t kTitleGap = 2560;       // 10 points
// The title record is handled as raw bytes: a TextElement at its start and a LargePoint offset at
// byte 166.
constexpr int32_t kTitleRecordSize = 182, kTitleOffsetAt = 166;

// A run of elements cut out of the table's chain, with its end indexes and its element count. A
// negative first index marks an empty run.
struct PieLink {
  int16_t first, last, count;
};

// The bounds stay 0 unless CalcBoundFrame measures the pie, which happens when the super frame or
// the pie frames are automatic.
struct PieEntry {
  LargeRect frame;
  long double total;  // may pass the largest double
  int32_t boundWidth, boundHeight;
};

// The state of one whole build. savedFrame keeps the plot frame as it was on entry, because
// theChart.plotFrame is replaced by each pie's own frame along the way.
struct MultiPieState {
  LargeRect savedFrame;
  MultiPieOptions options;
  int16_t pie;
  std::vector<PieLink> links;
  std::vector<PieEntry> pies;
  bool firstPass;
  int32_t maxBoundWidth, maxBoundHeight;
  LargePoint depth;
  PieBuildState build;
};

// A default answered with a negative code counts as success here, so callers only have to test for
// nonzero.
int16_t ReadOptions(MultiPieOptions* o) {
  int16_t err = GetFormat(kMultiPieOptionsItem, 0, 0, o, sizeof *o);
  return err > 0 ? err : 0;
}

// Stores a record only when it differs from what the list holds.
int16_t StoreIfChanged(int16_t id, int16_t key, const void* record, int32_t size) {
  std::vector<uint8_t> now(size_t(size), 0);
  // A result other than 0 means the record is not stored yet, so it is then written even if its
  // bytes equal the default.
  if (GetFormat(id, key, 0, now.data(), size) == 0 && std::memcmp(now.data(), record, size_t(size)) == 0) return 0;
  int16_t err = SetFormat(id, key, 0, record, size);
  return err > 0 ? err : 0;
}

// At least 1, since Grid and GetCenter divide by it.
int16_t Length(const MultiPieState* m) { return std::max<int16_t>(m->options.length, 1); }

// The number of lines is the series count divided by the length, rounded up: 7 series with a
// length of 2 need (7 - 1) / 2 + 1 = 4. That makes 4 columns by 2 rows when filled by column, and
// 2 columns by 4 rows otherwise.
void Grid(const MultiPieState* m, int16_t* columns, int16_t* rows) {
  const int16_t length = Length(m), across = int16_t((theNumSeries - 1) / length + 1);
  const bool byColumn = m->options.flags & kMultiPieByColumn;
  *columns = byColumn ? across : length;
  *rows = byColumn ? length : across;
}

// On the first pass of an automatic super frame the grid size is not known yet, so each pie is
// built around the origin and MovePies shifts it later.
void GetCenter(const MultiPieState* m, int16_t pie, LargePoint* centre) {
  if ((m->options.flags & kMultiPieAutoSuperFrame) && m->firstPass) {
    *centre = LargePoint{0, 0};
    return;
  }
  const int16_t i = int16_t(pie - 1), length = Length(m);
  const bool byColumn = m->options.flags & kMultiPieByColumn;
  // With a length of 3, pie 6 has i = 5: filled by column it lands in column 1, row 2, and
  // otherwise in column 2, row 1, both counted from 0.
  const int16_t column = int16_t(byColumn ? i / length : i % length);
  const int16_t row = int16_t(byColumn ? i % length : i / length);
  int16_t columns, rows;
  Grid(m, &columns, &rows);
  const int32_t cellWidth = m->options.superWidth / columns, cellHeight = m->options.superHeight / rows;
  centre->h = m->savedFrame.left + cellWidth / 2 + column * cellWidth;
  centre->v = m->savedFrame.top + cellHeight / 2 + row * cellHeight;
  // Half the depth is taken off, so that the pie together with its depth sits in the middle of the
  // cell, not the top face alone.
  if (theGeneral.flags & kGeneralPieDepth) {
    centre->h -= m->depth.h / 2;
    centre->v -= m->depth.v / 2;
  }
}

// All totals are summed before any frame is made, because each pie is scaled against the largest.
// With totals of 25 and 100, size mode 2 scales the first pie's sides by 0.25 and mode 3 by 0.5,
// which makes its area proportional. Any other mode leaves every pie at full size.
int16_t FillPlotFrameList(MultiPieState* m) {
  long double largest = 0, largestRoot = 0;
  for (int16_t p = 1; p <= theNumSeries; p++) {
    if (int16_t err = Stop()) return err;
    long double total = 0;
    if (int16_t err = WideSumSeries(kCategoryAccess, p, &total)) return err;
    m->pies[size_t(p - 1)].total = total;
    largest = std::max(largest, total);
    largestRoot = std::max(largestRoot, std::sqrt(std::max(total, 0.0L)));
  }
  for (int16_t p = 1; p <= theNumSeries; p++) {
    if (int16_t err = Stop()) return err;
    PieEntry& e = m->pies[size_t(p - 1)];
    double f = 1;
    // Every total 0 leaves no scale: every pie then takes the full frame.
    if (m->options.sizeMode == 2 && largest > 0) f = double(e.total / largest);
    // A negative total counts as 0 here, since it has no real square root.
    if (m->options.sizeMode == 3 && largestRoot > 0) f = double(std::sqrt(std::max(e.total, 0.0L)) / largestRoot);
    LargePoint c;
    GetCenter(m, p, &c);
    const int32_t w = int32_t(f * m->options.pieWidth), h = int32_t(f * m->options.pieHeight);
    e.frame.top = c.v - h / 2;
    e.frame.left = c.h - w / 2;
    e.frame.bottom = e.frame.top + h;
    e.frame.right = e.frame.left + w;
  }
  return 0;
}

LargePoint FrameCentre(const LargeRect& r) { return LargePoint{(r.top + r.bottom) / 2, (r.left + r.right) / 2}; }

// This measures everything in the table's chain, which holds just the current pie because
// MultiPieUpdateLink empties it after each one. The bound is symmetric about the centre: reaching
// 300 to the left and 500 to the right gives a width of 1000.
void CalcBoundFrame(MultiPieState* m) {
  LargeRect b{};
  if (!TableLRect(theChartWindow, theEHH, &b, false)) return;
  PieEntry& e = m->pies[size_t(m->pie - 1)];
  const LargePoint c = FrameCentre(e.frame);
  e.boundWidth = 2 * std::max(std::abs(c.h - b.left), std::abs(b.right - c.h));
  e.boundHeight = 2 * std::max(std::abs(c.v - b.top), std::abs(b.bottom - c.v));
}

// The target frame has the full pie size from the options, not the size scaled by the total, so it
// is equally large for every pie.
int16_t BuildMultiPieTargetFrame(MultiPieState* m) {
  GraphicElement g{};
  GetFormat(-kMultiPieTargetPart, 1, 0, &g, sizeof g);
  int16_t n;
  if (NewPartElement(kKindRect, &n)) return kChartCannotStore;
  const LargePoint c = FrameCentre(m->pies[size_t(m->pie - 1)].frame);
  const int32_t w = m->options.pieWidth, h = m->options.pieHeight;
  ElementRec* e = ElementAt(theEHH, n);
  e->attr.graphic = g;
  SetRectPart(e, LargeRect{c.v - h / 2, c.h - w / 2, c.v - h / 2 + h, c.h - w / 2 + w});
  // The pie number goes in as the category, which is what MovePies looks for in every element but
  // the titles.
  SetChartInfo(n, -kMultiPieTargetPart, 1, m->pie);
  return 0;
}

// The title text of pie p; 0, -1 when the label data cannot be read, or 4004.
int16_t FormString(int16_t pie, std::string* text) {
  // Without a data sheet the build ends with this code. A category that cannot be read leaves the
  // text empty and still returns 0.
  if (GetDataSheetID() == -1) return kNoDataSheet;
  DataAccessRec reader{};
  if (InitGetCategory(&reader, kLabelAccess, 0)) return -1;
  tCell cell{};
  if (GetCategory(&reader, pie, &cell)) return 0;
  if (isOKNumber(&cell)) FormatNumber(&cell);
  *text = std::string(cell.text, strnlen(cell.text, sizeof cell.text - 1));
  return 0;
}

// The label is first built at the origin so that its width and height can be measured, then moved
// to its place over or under the pie.
int16_t BuildMultiPieTitle(MultiPieState* m) {
  int16_t n;
  if (NewPartElement(kKindLabel, &n)) return kChartCannotStore;
  uint8_t title[kTitleRecordSize] = {};
  if (int16_t err = GetFormat(-kMultiPieTitlePart, m->pie, 0, title, sizeof title); err > 0) return err;
  std::string text;
  int16_t err = FormString(m->pie, &text);
  if (err < 0) return 0;
  if (err) return err;
  ElementRec* e = ElementAt(theEHH, n);
  TextElement info;
  std::memcpy(&info, title, sizeof info);
  e->flags |= kElemText;
  e->defining = LargeRect{0, 0, 0, 0};
  SetTickLabelTextInfo(e, &info, 2);
  if (AddChartLabel(theEHH, text.c_str(), n, theFirstTime)) return kChartCannotStore;
  theFirstTime = 0;
  // The label call works on the table itself, so the element is looked up again rather than its
  // pointer carried across.
  e = ElementAt(theEHH, n);
  const int32_t width = e->defining.right - e->defining.left, height = e->defining.bottom - e->defining.top;
  const LargeRect& f = m->pies[size_t(m->pie - 1)].frame;
  LargeRect r = e->defining;
  const int32_t left = FrameCentre(f).h - width / 2;
  // With the frame's top at 10000 and a title 1000 high, placement 1 puts the title from 6440 to
  // 7440. Placement 2 mirrors this below the frame, and other values leave the label where it was
  // built.
  if (m->options.titlePlacement == 1) r = LargeRect{f.top - kTitleGap - height, left, f.top - kTitleGap, left + width};
  if (m->options.titlePlacement == 2) r = LargeRect{f.bottom + kTitleGap, left, f.bottom + kTitleGap + height, left + width};
  MoveText(e, LargePoint{r.top - e->defining.top, r.left - e->defining.left});
  SetRectBounds(theEHH, n);
  SetChartInfo(n, -kMultiPieTitlePart, m->pie, 0);
  LargePoint offset;
  // The offset kept in the title record is added last, on top of the automatic position.
  std::memcpy(&offset, title + kTitleOffsetAt, sizeof offset);
  MoveText(ElementAt(theEHH, n), offset);
  return 0;
}

// The pie's chain goes to the link list; the table starts an empty chain.
void MultiPieUpdateLink(MultiPieState* m) {
  // The elements stay in the table with their own links; just the header forgets them. The next
  // pie therefore starts an empty chain, and steps that walk the chain do not touch earlier pies.
  ElementTableHeader* t = TableHeader(theEHH);
  m->links.push_back(PieLink{t->first, t->last, t->used});
  t->first = t->last = -1;
  t->used = 0;
}

// The saved runs are joined in building order: with runs 0 to 4 and 5 to 9, element 4 gets 5 as
// its next, 5 gets 4 as its previous, and the header ends up with first 0, last 9 and used 10.
void MultiPieReLink(MultiPieState* m) {
  ElementTableHeader* t = TableHeader(theEHH);
  int16_t first = t->first, last = t->last, used = t->used;  // elements made since the last link
  // Elements still in the header's chain become one more run, so they are not lost when the header
  // is rewritten.
  if (first >= 0) m->links.push_back(PieLink{first, last, used});
  first = last = -1;
  used = 0;
  for (const PieLink& link : m->links) {
    used = int16_t(used + link.count);
    if (link.first < 0) continue;
    if (last >= 0) {
      ElementAt(theEHH, last)->next = link.first;
      ElementAt(theEHH, link.first)->previous = last;
    } else {
      first = link.first;
    }
    last = link.last;
  }
  t = TableHeader(theEHH);
  t->first = first;
  t->last = last;
  t->used = used;
  m->links.clear();
}

// Writes the chart record, with whatever plot frame it holds at the moment, to the chart list. It
// must not be called while the plot frame is that of a single pie.
void StoreChartRec() {
  SetListItem(GetChartList(), 0, theChartID, &theChart, sizeof theChart);
}

// The grid cells are sized for the widest and the highest pie, plus a tenth as margin: 2 columns
// with a largest width of 5000 give 11000. The top-left corner stays fixed, so the frame grows or
// shrinks to the right and downwards.
void CalcSuperFrame(MultiPieState* m) {
  m->maxBoundWidth = m->maxBoundHeight = 0;
  for (const PieEntry& e : m->pies) {
    m->maxBoundWidth = std::max(m->maxBoundWidth, e.boundWidth);
    m->maxBoundHeight = std::max(m->maxBoundHeight, e.boundHeight);
  }
  int16_t columns, rows;
  Grid(m, &columns, &rows);
  m->options.superWidth = int32_t(columns * m->maxBoundWidth * 1.1);
  m->options.superHeight = int32_t(rows * m->maxBoundHeight * 1.1);
  theChart.plotFrame = LargeRect{m->savedFrame.top, m->savedFrame.left, m->savedFrame.top + m->options.superHeight,
                                 m->savedFrame.left + m->options.superWidth};
  StoreChartRec();
  // A legend beside the grid keeps its place beside the grown (or shrunk)
  // frame rather than staying over the pies.
  FixupLegends(theChartID, &m->savedFrame, &theChart.plotFrame);
}

// Each pie was built around the origin, so the centre of its final frame is also the distance to
// move it. Its elements are marked as selected, the table is offset, and the marks are removed.
void MovePies(MultiPieState* m) {
  for (int16_t p = 1; p <= theNumSeries; p++) {
    const ElementTableHeader* t = TableHeader(theEHH);
    for (int16_t n = t->first; n >= 0; n = ElementAt(theEHH, n)->next) {
      ElementRec* e = ElementAt(theEHH, n);
      // Titles carry the pie number as their series and have category 0, while the pie's other
      // elements are found by their category.
      const bool title = e->partId == -kMultiPieTitlePart;
      if ((title ? e->seriesId : e->category) == p) e->flags |= kElemSelected;
    }
    const LargePoint c = FrameCentre(m->pies[size_t(p - 1)].frame);
    OffsetATable(theChartWindow, theEHH, true, c.v, c.h);
    t = TableHeader(theEHH);
    // The marks must be gone before the next pie, or this one would be moved again with it.
    for (int16_t n = t->first; n >= 0; n = ElementAt(theEHH, n)->next) ElementAt(theEHH, n)->flags &= ~kElemSelected;
  }
}

// The frame is taken from theChart.plotFrame, so this runs after the build has put the whole
// grid's frame there.
int16_t BuildSuperFrame() {
  GraphicElement g{};
  GetFormat(-kMultiPieSuperPart, 5, 0, &g, sizeof g);
  int16_t n;
  if (NewPartElement(kKindRect, &n)) return kChartCannotStore;
  ElementRec* e = ElementAt(theEHH, n);
  e->attr.graphic = g;
  SetRectPart(e, theChart.plotFrame);
  SetChartInfo(n, -kMultiPieSuperPart, 5, 0);
  // The element is taken out of the chain and put back after -1, that is at the start, so it comes
  // before all the pies.
  RemoveElement(theEHH, n);
  InsertAfter(&theEHH, n, -1);
  return 0;
}

// The pie builders draw into theChart.plotFrame, so the pie's frame is put there first;
// BuildMultiPieChart sets the whole frame again afterwards. First and last series are both p, so
// the builders see a single pie with one ring.
int16_t BuildOnePie(MultiPieState* m) {
  const int16_t p = m->pie;
  theChart.plotFrame = m->pies[size_t(p - 1)].frame;
  PieBuildState& s = m->build;
  s.seriesStep = 1;
  s.firstSeries = s.lastSeries = p;
  s.ringCount = 1;
  const bool allParts = !(theGeneral.flags & kGeneralPieDataOnly);
  if (int16_t err = BuildPieSlices(&s)) return err;
  if (allParts)
    if (int16_t err = BuildPieLabels(&s)) return err;
  if (int16_t err = MoveAllTopFaces()) return err;
  if (int16_t err = BuildPieDepth(&s)) return err;
  // The labels were made before the depth, so they are moved behind it in the chain to be drawn on
  // top.
  if (allParts) MoveToLast(kPieLabelPart);
  if (allParts && m->options.titlePlacement != 3)
    if (int16_t err = BuildMultiPieTitle(m)) return err;
  // The bound is measured before the target frame is added, so it covers the slices, labels and
  // title but not that frame.
  if (m->options.flags & (kMultiPieAutoSuperFrame | kMultiPieAutoFrames)) CalcBoundFrame(m);
  return BuildMultiPieTargetFrame(m);
}

// The plot frame is saved before anything can change it. Automatic length and pie size are worked
// out into the options here, and the build later stores them if they changed.
int16_t InitMultiPie(MultiPieState* m) {
  m->savedFrame = theChart.plotFrame;
  if (int16_t err = ReadOptions(&m->options)) return err;
  if (m->options.flags & kMultiPieAutoLength) MultiPieSetAutoLength(&m->options);
  if (m->options.flags & kMultiPieAutoFrames) MultiPieSetAutoTargetFrames(&m->options);
  m->pie = 1;
  m->pies.assign(size_t(std::max<int16_t>(theNumSeries, 0)), PieEntry{});
  int16_t err = GetFormat(kPieDepthItem, 0, 0, &m->depth, sizeof m->depth);
  return err > 0 ? err : 0;
}

}  // namespace

// The square root of the series count gives a roughly square grid: 9 pies get a length of 3.
void MultiPieSetAutoLength(MultiPieOptions* o) {
  o->length = int16_t(LongSqrt(uint32_t(std::max<int16_t>(theNumSeries, 0))));
}

void MultiPieSetAutoTargetFrames(MultiPieOptions* o) { o->pieWidth = o->pieHeight = kMultiPieFrameSize; }

namespace {

// The change arrives as a plain function pointer with a data pointer beside it, so the lambdas
// passed in capture nothing. If the options cannot be read, nothing is stored and the result is 0.
int16_t ChangeOptions(void (*change)(MultiPieOptions*, const void*), const void* data) {
  MultiPieOptions o{};
  if (ReadOptions(&o)) return 0;
  change(&o, data);
  return SetFormat(kMultiPieOptionsItem, 0, 0, &o, sizeof o);
}

}  // namespace

int16_t MultiPieClearAutoSuperFrame() {
  return ChangeOptions([](MultiPieOptions* o, const void*) { o->flags &= ~kMultiPieAutoSuperFrame; }, nullptr);
}

int16_t MultiPieClearAutoTargetFrames() {
  return ChangeOptions([](MultiPieOptions* o, const void*) { o->flags &= ~kMultiPieAutoFrames; }, nullptr);
}

// Absolute values accept a frame whose edges were dragged past each other. The automatic flag has
// to go, or InitMultiPie would put the standard size back at the next build.
int16_t MultiPieNewTargetFrame(const LargeRect* frame) {
  return ChangeOptions(
      [](MultiPieOptions* o, const void* data) {
        const LargeRect& r = *static_cast<const LargeRect*>(data);
        o->pieWidth = std::abs(r.right - r.left);
        o->pieHeight = std::abs(r.bottom - r.top);
        o->flags &= ~kMultiPieAutoFrames;
      },
      frame);
}

// The pies are scaled with the frame: when it grows from 10000 to 15000 wide, a pie width of 4000
// becomes 6000. A side that was 0 gives no ratio, so that dimension is left alone.
int16_t MultiPieResizeBound(const LargeRect* oldFrame, const LargeRect* newFrame) {
  const LargeRect frames[2] = {*oldFrame, *newFrame};
  return ChangeOptions(
      [](MultiPieOptions* o, const void* data) {
        const LargeRect* f = static_cast<const LargeRect*>(data);
        const double oldWidth = f[0].right - f[0].left, oldHeight = f[0].bottom - f[0].top;
        if (oldWidth != 0) o->pieWidth = int32_t(o->pieWidth * ((f[1].right - f[1].left) / oldWidth));
        if (oldHeight != 0) o->pieHeight = int32_t(o->pieHeight * ((f[1].bottom - f[1].top) / oldHeight));
        o->flags &= ~kMultiPieAutoSuperFrame;
      },
      frames);
}

// With a fixed super frame the pies are built straight into their cells. With an automatic one
// they are first built around the origin and measured, then the frame is sized from the bounds,
// the pie frames are computed again and the pies are moved into place.
int16_t BuildMultiPieChart() {
  MultiPieState m{};
  if (int16_t err = InitMultiPie(&m)) return err;
  if (theNumSeries < 1) return 0;
  if (!(m.options.flags & kMultiPieAutoSuperFrame)) {
    // The existing plot frame is the grid's size here, and it must be known before the pie frames
    // are computed.
    m.options.superWidth = m.savedFrame.right - m.savedFrame.left;
    m.options.superHeight = m.savedFrame.bottom - m.savedFrame.top;
  } else {
    m.firstPass = true;
  }
  int16_t err = FillPlotFrameList(&m);
  for (m.pie = 1; !err && m.pie <= theNumSeries; m.pie++) {
    err = BuildOnePie(&m);
    // The chain is put aside even when the pie failed, so MultiPieReLink can join what was built.
    MultiPieUpdateLink(&m);
  }
  MultiPieReLink(&m);
  if (!err) {
    if (!(m.options.flags & kMultiPieAutoSuperFrame)) {
      theChart.plotFrame = m.savedFrame;
      StoreChartRec();
    } else {
      CalcSuperFrame(&m);
      m.firstPass = false;
      // The second run uses the new super frame's size, which gives the pies their real centres.
      err = FillPlotFrameList(&m);
      if (!err) MovePies(&m);
    }
  }
  if (err) {
    // The plot frame may still be that of a single pie or the computed super frame, so the one
    // from entry is put back.
    theChart.plotFrame = m.savedFrame;
    return err;
  }
  BuildSuperFrame();
  if ((err = StoreIfChanged(kMultiPieOptionsItem, 0, &m.options, sizeof m.options))) return err;
  for (int16_t p = 1; p <= theNumSeries; p++)
    if ((err = StoreIfChanged(-kMultiPieFrameItem, p, &m.pies[size_t(p - 1)].frame, sizeof(LargeRect)))) return err;
  return 0;
}

int16_t FormatMultiPieChart() {
  if (int16_t err = InitPartFormat(1, 0, 0, sizeof(General)); err > 0) return err;
  int16_t err = InitPartFormat(-2, 1, 0, sizeof(Axis));
  return err > 0 ? err : 0;
}

// Items without a case here get the stacked pie's defaults.
int16_t DefaultMultiPieParts(FormatRequest* r) {
  switch (r->id < 0 ? -r->id : r->id) {
    case 1: KindGeneralDefault(r, kMultiPieKind, 0); return 0;
    case kPieOptionsItem: {
      PieOptions o{};
      o.referenceAngle.set(0);
      AnswerRecord(r, &o, sizeof o);
      return 0;
    }
    case kMultiPieOptionsItem: {
      MultiPieOptions o{};
      o.flags = kMultiPieByColumn | kMultiPieAutoFrames | kMultiPieAutoSuperFrame | kMultiPieAutoLength;
      // The automatic length and pie size are filled in already, so a reader of the default gets
      // usable numbers before any build has run.
      MultiPieSetAutoLength(&o);
      o.sizeMode = 1;
      MultiPieSetAutoTargetFrames(&o);
      o.titlePlacement = 1;
      AnswerRecord(r, &o, sizeof o);
      return 0;
    }
    case kMultiPieFrameItem: {
      const LargeRect none{};
      AnswerRecord(r, &none, sizeof none);
      return 0;
    }
    default: return DefaultStackedPieParts(r);
  }
}
