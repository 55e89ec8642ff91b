// The high-low kind builds its frame first and its high-low lines, symbols
// and values over it. The cake and floating kinds take the column or bar
// defaults with their own kind and flags.
#include "chart/kinds/2d/high_low_kind.h"

#include <cstring>

#include "chart/axes/axis_lines.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/2d/area_kind.h"
#include "chart/kinds/2d/column_bar_kinds.h"
#include "chart/kinds/2d/frame_steps.h"
#include "foundation/chart_kinds.h"

namespace {

// With this flag set, BuildHiLoChart skips the frame and the axis texts and builds only the marks.
constexpr uint32_t kGeneralDataOnly = 0x4000;
constexpr uint8_t kSpecialAxisColour = 112;

const FormatEntry kHiLoFormats[] = {
    {1, 0, 0, 58},  {-2, 3, 0, 166}, {-2, 1, 0, 166}, {-3, 1, 0, 36},
    {-5, 3, 0, 36}, {-5, 1, 0, 36},  {-6, 1, 0, 36},
};

const AxisDefaultStyle kHiLoAxes{false, 0x20040, false, false, true, false};

}  // namespace

// The first nonzero result ends the build and is returned, so no marks are built once the frame or
// the texts have failed.
int16_t BuildHiLoChart() {
  const int16_t h = (theGeneral.flags & kGeneralAxesSwitched) ? 1 : 0;
  if (!(theGeneral.flags & kGeneralDataOnly)) {
    if (int16_t err = BuildPlainFrame()) return err;
    if (int16_t err = BuildAxisTexts(h)) return err;
  }
  return BuildHighLowMarks(h);
}

// The count comes from the array's own size, so a row added to the table needs no change here.
int16_t FormatHiLoChart() { return InitFormatEntries(kHiLoFormats, int(sizeof kHiLoFormats / sizeof kHiLoFormats[0])); }

// The sign of the id is ignored: 3 and -3 both get the grid record below.
int16_t DefaultHiLoParts(FormatRequest* r) {
  switch (r->id < 0 ? -r->id : r->id) {
    case 1: KindGeneralDefault(r, kHiLoKind, 0x88); return 0;
    case 2: CategoryEndsOnLastTick(r, kHiLoAxes); return 0;
    case 3: {
      uint8_t grid[36] = {};
      // The special colour and the pen go in after this call, so that they replace whatever it
      // stores in those bytes.
      GetDefaultGraphic(grid, 0);
      if (theGeneral.flags & kGeneralSpecialColors) grid[3] = kSpecialAxisColour;
      const int16_t pen = 128, shown = 1;
      std::memcpy(grid + 6, &pen, 2);
      const int16_t n = r->series;
      const int16_t northSouth = (theGeneral.flags & kGeneralAxesSwitched) ? 3 : 1;
      // Unswitched, series 1, 5 and 6 get 8; switched, series 3 takes the place of series 1, which
      // then gets 0.
      const uint32_t placement = (n == northSouth || n == 5 || n == 6) ? 8 : 0;
      // Offset 30 is no multiple of 4, so the value is copied as bytes rather than stored through
      // a uint32_t pointer.
      std::memcpy(grid + 30, &placement, 4);
      std::memcpy(grid + 34, &shown, 2);
      AnswerRecord(r, grid, sizeof grid);
      return 0;
    }
    default: return DefaultPart(r);
  }
}

int16_t DefaultCakeParts(FormatRequest* r) { return RetypedDefaults(r, DefaultColumnParts, kCakeKind, 0x30200000); }
int16_t DefaultFloatingColumnParts(FormatRequest* r) { return RetypedDefaults(r, DefaultColumnParts, kFloatingColumnKind, 0x80); }
int16_t DefaultFloatingBarParts(FormatRequest* r) { return RetypedDefaults(r, DefaultBarParts, kFloatingBarKind, 0x80); }
