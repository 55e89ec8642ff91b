// The optimised palette of a drawing page: the fixed part, the blend pairs
// gathered from the page, its layers and the fill dialog, the ramps shared
// out within the budget, and the bounds on short or large tables.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "chart/engine/chart_state.h"
#include "chart/engine/pictographs.h"
#include "document/notebook.h"
#include "drawing/tools/fill_dialog.h"
#include "drawkit/color_records.h"
#include "drawkit/colors.h"
#include "io/palette_optimize.h"
#include "platform/bytes/big_endian.h"
#include "foundation/liststore.h"
#include "platform/resources/resources.h"
#include "templates/stored_table.h"
#include "tests/drawing/window/drawing_page_fixture.h"

namespace {

// Checks the colour table built for a drawing page by adding blended rectangles to a live page and
// counting the entries that come back. The page tests go through Built, which runs OptimizeColors,
// copies the entries out and frees the handle; the narrower ones fill an OptimizeState by hand and
// call AddFill, BuildPalette or MakeRamp on it. Expected sizes are mostly the fixed colours plus
// the system entries plus each ramp's steps less one. Printing, the dialog blend and the dialog's
// graphic are globals, so TearDown resets them before the page goes.
struct Palette : drawfixture::DrawingPage {
  void TearDown() override {
    IAmPrinting = 0;
    AddDialogBlend = 0;
    DialogGraphic = nullptr;
    DrawingPage::TearDown();
  }
  // The entries of 'clut' 1005 as the program's resources hold them.
  static int16_t SystemEntries() {
    // The resource keeps its big-endian layout: the word at offset 6 is the last index, so one is
    // added to get the count. A missing resource gives 0, which the first test rules out before
    // relying on it.
    Handle clut = res::Get(res::FourCC("clut"), kSystemTableId);
    if (!clut) return 0;
    be::Reader r(*clut, size_t(mem::GetSize(clut)), 6);
    return int16_t(r.I16() + 1);
  }
  const ColorTable* DocTable() const {
    return reinterpret_cast<const ColorTable*>(*Handle(NoteBookPtr(notebook())->colorTable));
  }
  // The first index of the notebook's table holding the colour.
  uint8_t IndexOf(uint16_t r, uint16_t g, uint16_t b) const {
    const ColorTable* t = DocTable();
    for (int i = 0; i <= t->ctSize; ++i)
      if (t->ctTable[i].rgb.red == r && t->ctTable[i].rgb.green == g && t->ctTable[i].rgb.blue == b) return uint8_t(i);
    // A missing colour fails the test but does not stop it; index 0 is returned so that the caller
    // can go on.
    ADD_FAILURE() << "colour not in the table";
    return 0;
  }
  // A rectangle blending between the two colours.
  int16_t AddBlend(uint8_t fore, uint8_t back, uint8_t weight = 0, uint8_t blend = 1) {
    // The defaults give a blend of kind 1 with weight 0, which yields 16 steps on a page built
    // without full weights.
    int16_t n = AddRect(100, 100, 200, 200);
    GraphicElement& g = Element(n)->attr.graphic;
    g.fillForeColor = fore;
    g.fillBackColor = back;
    g.blend = blend;
    g.blendSteps = weight;
    return n;
  }
  // The table the page builds, its entries copied out.
  std::vector<ColorSpec> Built(int16_t fullWeights = 0) {
    Handle out = nullptr;
    EXPECT_EQ(OptimizeColors(window, fullWeights, &out), 0);
    std::vector<ColorSpec> entries;
    if (!out) return entries;
    const ColorTable* t = reinterpret_cast<const ColorTable*>(*out);
    // The block has room for 256 entries however few are used; ctSize, the last used index, tells
    // how many to copy.
    EXPECT_EQ(mem::GetSize(out), kColorTableHeaderSize + 256 * 8);
    entries.assign(t->ctTable, t->ctTable + t->ctSize + 1);
    mem::DisposeHandle(out);
    return entries;
  }
  static bool Same(const RGBColor& a, const RGBColor& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
  }
};

TEST_F(Palette, APageWithoutBlendsGetsTheFixedPartOnlyAndNoneWhilePrinting) {
  const int16_t system = SystemEntries();
  ASSERT_GT(system, 0);
  AddRect(10, 10, 50, 50, 3);   // a plain fill adds nothing
  std::vector<ColorSpec> screen = Built();
  ASSERT_EQ(int(screen.size()), kFixedColours + system);
  for (int i = 0; i < kFixedColours; ++i) EXPECT_TRUE(Same(screen[i].rgb, DocTable()->ctTable[i].rgb)) << i;
  EXPECT_TRUE(Same(screen[kFixedColours].rgb, RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));   // the first of 'clut' 1005

  // While printing, the notebook's fixed colours drop out and the system entries alone remain.
  IAmPrinting = 1;
  EXPECT_EQ(int(Built().size()), system);
}

TEST_F(Palette, ReversedPairsShareOneRampThatStepsDownAsWellAsUp) {
  const uint8_t red = IndexOf(0xFFFF, 0, 0), blue = IndexOf(0, 0, 0xFFFF);
  // The reversed pair neither adds a second ramp nor lengthens the first: the count below stays at
  // 15 new colours.
  AddBlend(red, blue);
  AddBlend(blue, red);
  AddBlend(red, blue, 0, 60);   // a blend of kind 50 or above is not a ramp
  std::vector<ColorSpec> t = Built();
  const int fixed = kFixedColours + SystemEntries();
  // Weight 0 counts 64, divided by 4: 16 steps, 15 new colours.
  ASSERT_EQ(int(t.size()), fixed + 15);
  // The integer step is 4095, so red goes from 61440 in the first new entry down to 4110 in the
  // fifteenth, while blue climbs from 4095.
  const int32_t step = 65535 / 16;
  EXPECT_EQ(t[fixed].rgb.red, 65535 - step);   // red falls: no wrap
  EXPECT_EQ(t[fixed].rgb.blue, step);
  EXPECT_EQ(t[fixed + 14].rgb.red, 65535 - 15 * step);
  EXPECT_EQ(t[fixed + 14].rgb.green, 0);
}

TEST_F(Palette, WeightsCountSixtyFourBelowTwoAndAQuarterUnlessKeptWhole) {
  struct Case {
    uint8_t weight;
    int16_t fullWeights, whole;
    uint8_t expected;
  };
  // Either fullWeights or the call's own whole argument keeps the weight undivided. The division
  // drops the remainder, so weight 2 becomes 0, yet its pair is still recorded.
  const Case cases[] = {
      {0, 0, 0, 16}, {1, 0, 0, 16}, {0, 1, 0, 64}, {1, 0, 1, 64}, {40, 0, 0, 10}, {40, 1, 0, 40}, {2, 0, 0, 0},
  };
  for (const Case& c : cases) {
    OptimizeState state{};
    state.fullWeights = c.fullWeights;
    GraphicElement g{};
    g.fillForeColor = 3;
    g.fillBackColor = 4;
    g.blendSteps = c.weight;
    AddFill(&state, &g, c.whole);
    ASSERT_EQ(state.pairCount, 1);
    EXPECT_EQ(state.weights[0], c.expected) << int(c.weight) << " " << c.fullWeights << " " << c.whole;
  }
}

TEST_F(Palette, TheSeventeenthPairIsIgnored) {
  OptimizeState state{};
  GraphicElement g{};
  for (int i = 0; i < 17; ++i) {
    // Fore runs from 0 to 16 and back from 40 to 56, so no pair repeats or reverses another and
    // each one asks for its own slot.
    g.fillForeColor = uint8_t(i);
    g.fillBackColor = uint8_t(i + 40);
    AddFill(&state, &g, 0);
  }
  EXPECT_EQ(state.pairCount, kMaxBlendPairs);
  EXPECT_EQ(state.pairs[15][0], 15);
}

TEST_F(Palette, RampsShareTheRoomLeftByTheFixedPart) {
  // A fixed part of 120 leaves 100 of the 220; weights 64, 64 and 32 (160)
  // get 40, 40 and 20 steps: 39, 39 and 19 colours.
  const int16_t system = SystemEntries();
  OptimizeState state{};
  // Undivided weights total 160 and exceed the 100 free entries, which forces the sharing; divided
  // by 4 they would total only 40.
  state.fullWeights = 1;
  // The system entries are added to this count when the palette is built, so they are taken off
  // here to make 120 together.
  state.fixedCount = int16_t(120 - system);
  const uint8_t weights[] = {64, 64, 32};
  GraphicElement g{};
  for (int i = 0; i < 3; ++i) {
    g.fillForeColor = uint8_t(2 * i);
    g.fillBackColor = uint8_t(2 * i + 1);
    g.blendSteps = weights[i];
    AddFill(&state, &g, 0);
  }
  // The caller supplies and frees the work table. The result is a handle of its own, still
  // readable after the work table is gone.
  state.workTable = mem::NewClearHandle(kColorTableHeaderSize + 256 * 8);
  Handle out = nullptr;
  BuildPalette(&state, &out);
  mem::DisposeHandle(state.workTable);
  ASSERT_TRUE(out);
  EXPECT_EQ(reinterpret_cast<const ColorTable*>(*out)->ctSize + 1, 120 + 39 + 39 + 19);
  mem::DisposeHandle(out);

  // One step adds no colour.
  OptimizeState one{};
  g.fillForeColor = 2;
  g.fillBackColor = 3;
  AddFill(&one, &g, 0);
  // MakeRamp appends the colours strictly between the ends of pair 0, so n steps add n - 1
  // entries: none for 1, then 4 for 5.
  one.workTable = mem::NewClearHandle(kColorTableHeaderSize + 256 * 8);
  MakeRamp(&one, 0, 1);
  EXPECT_EQ(one.entryCount, 0);
  MakeRamp(&one, 0, 5);
  EXPECT_EQ(one.entryCount, 4);
  mem::DisposeHandle(one.workTable);
}

TEST_F(Palette, BlendsAreGatheredFromGroupsTheBackgroundAndTheOpenFillDialog) {
  const int fixed = kFixedColours + SystemEntries();
  // A group holding a blend.
  Handle member = nullptr;
  ASSERT_EQ(MakeNewElemTable(&member), 1);
  int16_t inner = MakeNewElement(window, &member, kKindRect, procs::RefOf(RectClass));
  // Clearing the graphic leaves the weight at 0, hence the 15 colours expected from this member.
  ElementAt(member, inner)->attr.graphic = GraphicElement{};
  ElementAt(member, inner)->attr.graphic.fillForeColor = 5;
  ElementAt(member, inner)->attr.graphic.fillBackColor = 6;
  ElementAt(member, inner)->attr.graphic.blend = 2;
  int16_t group = AddRect(0, 0, 10, 10);
  Element(group)->kind = kKindGroup;
  // The flag marks the group's data as an element table, which is how the member's blend is
  // reached.
  Element(group)->flags |= kElemDataIsTable;
  Element(group)->data = member;
  EXPECT_EQ(int(Built().size()), fixed + 15);

  // The open fill dialog's blend counts while the palette is rebuilt for it.
  GraphicElement dialog{};
  dialog.fillForeColor = 7;
  dialog.fillBackColor = 8;
  dialog.blend = 1;
  DialogGraphic = &dialog;
  AddDialogBlend = 1;
  EXPECT_EQ(int(Built().size()), fixed + 30);
  // DialogGraphic still points at the blend here, so the drop back to 15 colours shows that the
  // flag decides whether it counts.
  AddDialogBlend = 0;
  EXPECT_EQ(int(Built().size()), fixed + 15);

  // A page's background: its blends count too.
  ASSERT_NE(MakeNewDrawingWindow(notebook(), false, 1), 0);
  int16_t other = int16_t(NoteBookPtr(notebook())->lastDrawingId);
  DrawingRec d;
  ASSERT_TRUE(IDtoDrawHandle(notebook(), other, &d));
  Handle layer = Handle(d.table);
  int16_t n = MakeNewElement(window, &layer, kKindRect, procs::RefOf(RectClass));
  ElementAt(layer, n)->attr.graphic.fillForeColor = 9;
  ElementAt(layer, n)->attr.graphic.fillBackColor = 10;
  ElementAt(layer, n)->attr.graphic.blend = 3;
  DrawingRec* stored = nullptr;
  // The record read above is a copy, so the layer's handle, which adding an element may have
  // changed, is written back through a pointer to the stored record.
  ASSERT_TRUE(IDtoPDrawHandle(notebook(), other, &stored));
  stored->table = layer;
  int16_t savedBackground = info()->backgroundId;
  info()->backgroundId = other;
  // The group's ramp and the background's give 15 colours each; the dialog's blend is off by now.
  EXPECT_EQ(int(Built().size()), fixed + 30);
  info()->backgroundId = savedBackground;
}

TEST_F(Palette, APictographGroupAddsTheBlendsOfItsChartsPicturesAndSkipsDamagedOnes) {
  const int fixed = kFixedColours + SystemEntries();
  // The chart's pictures: one stored drawing with a blend, one damaged.
  Handle picture = nullptr;
  ASSERT_EQ(MakeNewElemTable(&picture), 1);
  int16_t n = MakeNewElement(window, &picture, kKindRect, procs::RefOf(RectClass));
  ElementAt(picture, n)->attr.graphic.fillForeColor = 11;
  ElementAt(picture, n)->attr.graphic.fillBackColor = 12;
  ElementAt(picture, n)->attr.graphic.blend = 4;
  Handle stored = StoreTable(picture);
  DisposeElemTable(picture);
  ASSERT_TRUE(stored);
  Handle damaged = mem::HandleFromBytes("\0\0\0\x40garbage!", 12);
  Handle formats = NewListHandle(kListSorted);
  Handle savedFormats = theFormatList;
  // InstallPicto adds to the global format list, so this chart's list stands in for it during the
  // two calls. The damaged picture goes in first, so the good one is reached only by going on past
  // it.
  theFormatList = formats;
  EXPECT_EQ(InstallPicto(damaged), 1);
  EXPECT_EQ(InstallPicto(stored), 2);
  theFormatList = savedFormats;
  mem::DisposeHandle(stored);
  mem::DisposeHandle(damaged);
  constexpr int16_t kChart = 77;
  Handle savedCharts = Handle(NoteBookPtr(notebook())->chartList);
  Handle charts = savedCharts ? savedCharts : NewListHandle(kListSorted);
  NoteBookPtr(notebook())->chartList = charts;
  uint8_t item[24] = {};
  // The chart's item begins with the handle of its format list; the rest stays zero.
  std::memcpy(item, &formats, sizeof formats);
  ASSERT_EQ(SetListItem(charts, 0, kChart, item, sizeof item), 0);

  Handle member = nullptr;
  // The group's own table is left empty, so the 15 colours can come only from the chart's
  // pictures, found through seriesId.
  ASSERT_EQ(MakeNewElemTable(&member), 1);
  int16_t group = AddRect(0, 0, 10, 10);
  Element(group)->kind = kKindGroup;
  Element(group)->flags |= kElemDataIsTable | kElemChartLive;
  Element(group)->data = member;
  Element(group)->seriesId = kChart;
  EXPECT_EQ(int(Built().size()), fixed + 15);

  // The item goes before the format list it refers to is freed, and a chart list made here is
  // detached from the notebook before it is disposed of.
  ClearListItem(charts, 0, kChart);
  if (!savedCharts) {
    NoteBookPtr(notebook())->chartList = Handle();
    mem::DisposeHandle(charts);
  }
  mem::DisposeHandle(formats);
}

TEST_F(Palette, AShortNotebookTableAndIndicesBeyondItAddNothingBeyondIt) {
  NoteBookRec* nb = NoteBookPtr(notebook());
  Handle full = nb->colorTable;
  Handle shortTable = mem::NewClearHandle(kColorTableHeaderSize + 10 * 8);
  // ctSize 40 claims 41 entries where the block holds 10. The fixed part must stop at 10, and
  // colour 200 gives no ramp.
  reinterpret_cast<ColorTable*>(*shortTable)->ctSize = 40;   // claims more than it holds
  nb->colorTable = shortTable;
  AddBlend(3, 200);   // the second colour lies beyond the table
  std::vector<ColorSpec> t = Built();
  // The full table is put back before the short one is freed, so the notebook never refers to a
  // freed handle.
  nb->colorTable = full;
  mem::DisposeHandle(shortTable);
  EXPECT_EQ(int(t.size()), 10 + SystemEntries());
}

TEST_F(Palette, ALargeSystemTableIsCutAtTheTablesEnd) {
  const std::string path = ::testing::TempDir() + "palette_clut_" + std::to_string(getpid()) + ".rsrc";
  ASSERT_EQ(res::Create(path.c_str()), kNoErr);
  ResFileRef previous = res::CurrentFile();
  ResFileRef file = res::Open(path.c_str(), true);
  ASSERT_NE(file, 0);
  // Making this file current lets the lookup find its large table in place of the program's own.
  res::UseFile(file);
  constexpr int kEntries = 300;
  std::string bytes(size_t(kColorTableHeaderSize + kEntries * 8), '\0');
  // The last index, 299, is stored high byte first, as 1 and 43.
  bytes[6] = char((kEntries - 1) >> 8);
  bytes[7] = char((kEntries - 1) & 0xFF);
  res::Add(mem::HandleFromBytes(bytes.data(), int32_t(bytes.size())), res::FourCC("clut"), kSystemTableId, "large");
  AddBlend(2, 3);
  const size_t built = Built().size();
  res::Close(file);
  res::UseFile(previous);
  ::unlink(path.c_str());
  // The 300 system entries are cut where the table reaches 256, which also leaves no room for the
  // blend's ramp.
  EXPECT_EQ(built, 256u);
}

}  // namespace
