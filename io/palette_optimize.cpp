// The optimised palette of a drawing window (see palette_optimize.h).
#include "io/palette_optimize.h"

#include <cstring>

#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "drawing/tools/fill_dialog.h"
#include "drawkit/color_records.h"
#include "drawkit/colors.h"
#include "drawkit/large_coords.h"
#include "foundation/liststore.h"
#include "platform/bytes/big_endian.h"
#include "platform/memory/owned_handle.h"
#include "platform/resources/resources.h"
#include "templates/stored_table.h"

namespace {

// Gathers the colour pairs of the blends and whole fills in a window, then builds a colour table
// of fixed colours followed by ramps for those pairs. One OptimizeState carries it: the dialog's
// graphic, the layers and the window's elements pass through AddFill into its pairs and weights,
// and BuildPalette turns these into entries through MakeRamp and Append. Gathering must be
// complete first, because the sum of all weights sets each ramp's length.
constexpr int32_t kWorkTableSize = kColorTableHeaderSize + kWorkTableEntries * int32_t(sizeof(ColorSpec));
constexpr uint8_t kBlendKind = 0x7F, kRampBlendsBelow = 50;
constexpr uint8_t kWholeFillBit = 0x1;
constexpr int16_t kPictoContainer = -147, kMaxPictos = 255;
constexpr int kMaxNesting = 64;

// Only the low seven bits give the kind: 0x83 counts as 3 and is a ramp, 0x32 is 50 and is not.
bool DrawsAsRamp(const GraphicElement& g) { return g.blend != 0 && (g.blend & kBlendKind) < kRampBlendsBelow; }

ColorTable* Work(OptimizeState* state) { return reinterpret_cast<ColorTable*>(*state->workTable); }

// The notebook's colour table and how many entries it holds; 0 without one.
const ColorTable* DocumentTable(int32_t* entries) {
  *entries = 0;
  NotebookColors nb;
  if (!GetNotebookColors(&nb) || !nb.colorTable) return nullptr;
  int32_t size = mem::GetSize(nb.colorTable);
  if (size < kColorTableHeaderSize) return nullptr;
  const ColorTable* t = reinterpret_cast<const ColorTable*>(*nb.colorTable);
  int32_t room = (size - kColorTableHeaderSize) / int32_t(sizeof(ColorSpec));
  // ctSize holds the count less one. The smaller of that count and what fits the block is used: a
  // stated 255 with room for 16 gives 16 entries, a stated -1 gives none.
  int32_t stated = int32_t(t->ctSize) + 1;
  *entries = stated < 0 ? 0 : stated < room ? stated : room;
  return t;
}

void Append(OptimizeState* state, const RGBColor& rgb) {
  if (state->entryCount >= kWorkTableEntries) return;
  ColorSpec& e = Work(state)->ctTable[state->entryCount];
  e.value = state->entryCount;
  e.rgb = rgb;
  state->entryCount++;
}

// Follows both the second and the data handle where the flags mark them as tables. Depths 0 to 64
// are read, which also ends tables that contain each other.
void WalkTable(OptimizeState* state, Handle table, int depth) {
  const ElementTableHeader* h = TableHeader(table);
  if (!h || h->used <= 0 || depth > kMaxNesting) return;
  int16_t allocated = h->allocated;
  int16_t n = h->first;
  // Counting visits against allocated ends the loop even when the next links form a ring.
  for (int16_t visited = 0; n >= 0 && visited < allocated; ++visited) {
    const ElementRec* e = ElementAt(table, n);
    if (!e) break;
    // The fields are copied out so that nothing reads through e after the recursion and the scan
    // below.
    uint32_t flags = e->flags;
    GraphicElement graphic = e->attr.graphic;
    Handle second = e->second, data = e->data;
    int16_t chartId = e->seriesId, next = e->next;
    if (flags & kElemSecondIsTable) WalkTable(state, second, depth + 1);
    if (flags & kElemDataIsTable) {
      WalkTable(state, data, depth + 1);
      if (flags & kElemChartLive) ScanPictographs(state, chartId);
    } else if (!(flags & kElemText)) {
      // The whole-fill bit is tested first, so an element that also blends is added once, with its
      // weight kept whole.
      if (graphic.fillFlags & kWholeFillBit) AddFill(state, &graphic, 1);
      else if (DrawsAsRamp(graphic)) AddFill(state, &graphic, 0);
    }
    n = next;
  }
}

// The element table of a drawing of the current notebook; null for none.
Handle LayerTable(int16_t id) {
  DrawingRec d;
  if (id < 0 || !IDtoDrawHandle(GetCurrentNoteBook(), id, &d)) return Handle();
  return Handle(d.table);
}

int16_t OptimizeService(WindowRef window, int16_t fullWeights, Handle* out) {
  return OptimizeColors(window, fullWeights, out);
}

const PaletteServices kPaletteServices = [] {
  PaletteServices r{};
  r.optimizeColors = OptimizeService;
  return r;
}();

}  // namespace

// Pairs are unordered: 3 to 7 and 7 to 3 share one ramp, whose weight is that of the first to
// arrive. Once 16 pairs are held, further ones are dropped.
void AddFill(OptimizeState* state, const GraphicElement* graphic, int16_t whole) {
  if (!graphic || state->pairCount >= kMaxBlendPairs) return;
  uint8_t fore = graphic->fillForeColor, back = graphic->fillBackColor;
  for (int16_t i = 0; i < state->pairCount; ++i) {
    const uint8_t* p = state->pairs[i];
    if ((p[0] == fore && p[1] == back) || (p[0] == back && p[1] == fore)) return;
  }
  int16_t i = state->pairCount++;
  state->pairs[i][0] = fore;
  state->pairs[i][1] = back;
  // Fewer than 2 steps count as 64. Unless the caller asked for full weights, a plain blend is
  // then quartered, 64 to 16, while a whole fill keeps its 64.
  uint8_t weight = graphic->blendSteps < 2 ? uint8_t(64) : graphic->blendSteps;
  if (!state->fullWeights && !whole) weight = uint8_t(weight / 4);
  state->weights[i] = weight;
}

void TablesColors(OptimizeState* state, Handle table) { WalkTable(state, table, 0); }

void ScanPictographs(OptimizeState* state, int16_t chartId) {
  const NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  Handle charts = nb ? Handle(nb->chartList) : Handle();
  Ptr item = charts ? GetListItemPtr(charts, 0, chartId, int32_t(sizeof(Handle))) : nullptr;
  if (!item) return;
  Handle formats;
  std::memcpy(&formats, item, sizeof formats);
  int32_t container = formats ? GetItemOffset(formats, 0, kPictoContainer) : 0;
  if (container <= 0) return;
  for (int16_t number = 1; number <= kMaxPictos; ++number) {
    if (GetItemOffset(formats, container, number) <= 0) continue;
    // Freed at the end of each turn, like the table made from it; AddFill keeps only colour
    // numbers and a weight.
    const mem::OwnedHandle stored(GetListItemHandle(formats, container, number));
    if (!stored) continue;
    // The reader checks the stored bytes and turns a foreign byte order round.
    const mem::OwnedHandle ownedTable(MakeTableFromHandle(stored.Get(), state->window, 0), &DisposeElemTable);
    const Handle table = ownedTable.Get();
    if (!table) continue;
    const ElementTableHeader* h = TableHeader(table);
    int16_t n = h ? h->first : int16_t(-1);
    for (int16_t visited = 0; h && n >= 0 && visited < h->allocated; ++visited) {
      const ElementRec* e = ElementAt(table, n);
      if (!e) break;
      // Unlike WalkTable, this looks at ramps only: the whole-fill bit is not tested and nested
      // tables are not entered.
      if (!(e->flags & kElemText) && DrawsAsRamp(e->attr.graphic)) AddFill(state, &e->attr.graphic, 0);
      n = e->next;
    }
  }
}

void MakeRamp(OptimizeState* state, int16_t pair, int16_t steps) {
  int32_t entries;
  const ColorTable* doc = DocumentTable(&entries);
  if (!doc || pair < 0 || pair >= state->pairCount || steps < 1) return;
  uint8_t f = state->pairs[pair][0], b = state->pairs[pair][1];
  // Pairs whose colour numbers lie beyond a short notebook table get no ramp.
  if (f >= entries || b >= entries) return;
  const RGBColor fore = doc->ctTable[f].rgb, back = doc->ctTable[b].rgb;
  // Signed differences: a component that falls steps down, not round.
  int32_t dr = (int32_t(back.red) - fore.red) / steps;
  int32_t dg = (int32_t(back.green) - fore.green) / steps;
  int32_t db = (int32_t(back.blue) - fore.blue) / steps;
  // Only the colours strictly between the ends are added, steps - 1 of them: 1000 down to 0 in 4
  // steps gives 750, 500 and 250.
  for (int32_t i = 1; i < steps; ++i)
    Append(state, RGBColor{uint16_t(fore.red + dr * i), uint16_t(fore.green + dg * i), uint16_t(fore.blue + db * i)});
}

void BuildPalette(OptimizeState* state, Handle* out) {
  ColorTable* work = Work(state);
  work->ctSeed = NextColorTableSeed();
  state->entryCount = 0;
  int32_t entries;
  if (const ColorTable* doc = DocumentTable(&entries))
    for (int32_t i = 0; i < state->fixedCount && i < entries; ++i) Append(state, doc->ctTable[i].rgb);
  Handle clut = res::Get(res::FourCC("clut"), kSystemTableId);
  if (clut && mem::GetSize(clut) >= kColorTableHeaderSize) {
    // The resource is big-endian; its ctSize lies at byte 6, after the seed and the flags.
    be::Reader r(*clut, size_t(mem::GetSize(clut)), 6);
    int32_t count = int32_t(r.I16()) + 1;
    int32_t stored = (mem::GetSize(clut) - kColorTableHeaderSize) / int32_t(sizeof(ColorSpec));
    if (count > stored) count = stored;
    be::Reader e(*clut, size_t(mem::GetSize(clut)), kColorTableHeaderSize);
    for (int32_t i = 0; i < count; ++i) {
      e.I16();
      RGBColor rgb;
      rgb.red = e.U16(), rgb.green = e.U16(), rgb.blue = e.U16();
      Append(state, rgb);
    }
  }
  if (state->pairCount > 0) {
    // The fixed part is not held to the budget, so room can be negative. Otherwise it is shared by
    // weight: with room 50 and weights 64 and 16, the steps are 64 * 50 / 80 = 40 and 16 * 50 / 80
    // = 10, which add 39 + 9 colours.
    int32_t room = kPaletteBudget - state->entryCount, total = 0;
    for (int16_t i = 0; i < state->pairCount; ++i) total += state->weights[i];
    for (int16_t i = 0; i < state->pairCount; ++i) {
      int32_t steps = state->weights[i];
      if (total > room) steps = room > 0 ? steps * room / total : 0;
      if (steps == 0) steps = 1;
      MakeRamp(state, i, int16_t(steps));
    }
  }
  work = Work(state);
  work->ctSize = int16_t(state->entryCount - 1);
  if (out) {
    // A failed copy leaves *out as the caller set it.
    if (Handle copy = mem::Duplicate(state->workTable)) *out = copy;
  }
  // Without out the table would become the window's palette: windows here
  // draw in true colour and keep none, so there is nothing to fill.
}

int16_t OptimizeColors(WindowRef window, int16_t fullWeights, Handle* out) {
  OptimizeState state{};
  state.fullWeights = fullWeights;
  state.window = window;
  state.fixedCount = IAmPrinting ? int16_t(0) : kFixedColours;
  // The dialog's blend goes first, so it has its place before the limit of 16 pairs is reached.
  if (AddDialogBlend && DialogGraphic) AddFill(&state, DialogGraphic, 0);
  Handle infoHandle = WindowOtherInfo(window);
  if (infoHandle && mem::GetSize(infoHandle) >= int32_t(sizeof(OtherDrawData))) {
    const OtherDrawData* info = reinterpret_cast<const OtherDrawData*>(*infoHandle);
    int16_t layers[2] = {info->backgroundId, info->templateId};
    for (int16_t id : layers)
      if (id >= 0) TablesColors(&state, LayerTable(id));
  }
  TablesColors(&state, WindowElementTable(window));
  // Owned here and freed on return, which is why BuildPalette hands out a duplicate.
  const mem::OwnedHandle work(mem::NewClearHandle(kWorkTableSize));
  state.workTable = work.Get();
  if (!state.workTable) return 0;
  Work(&state)->ctSize = kWorkTableEntries - 1;
  BuildPalette(&state, out);
  return 0;
}

void InstallPaletteOptimizer() { SetPaletteServices(&kPaletteServices); }
