// Devices and colours. See colors.h.
#include "drawkit/colors.h"

#include <cstdlib>
#include <cstring>

#include "drawkit/color_management.h"
#include "drawkit/color_mode.h"
#include "drawkit/fixed_point.h"
#include "platform/bytes/big_endian.h"
#include "platform/graphics/quickdraw.h"
#include "platform/memory/owned_handle.h"
#include "platform/resources/resources.h"
#include "platform/windows/screens.h"
#include "foundation/entry_call.h"
#include "foundation/entry_fallback.h"

int16_t ReplaceBlackColor = -1;
int16_t PixelDepth = 32;
Handle initColorTable = nullptr;
Handle ThePalette = nullptr;
Ptr OldToNewColorMap = nullptr;
uint8_t Color16Map[16];
const RGBColor RGBwhite = {65535, 65535, 65535};
const RGBColor RGBblack = {0, 0, 0};
const float spotColorRange[8] = {0, 1, 0, 1, 0, 1, 0, 1};

namespace {

NotebookColorsAccess gAccess{};
// While held, the current notebook's colour handles as they were at the hold.
int gHolds = 0;
bool gHeldFound = false;
NotebookColors gHeld{};
int32_t gSeed = 1024;

// The entry of a colour index, or null outside the list (or its handle).
const AColor* ListEntry(Handle list, int16_t index) {
  if (!list || !mem::IsHandle(list) || index < 0) return nullptr;
  int32_t size = mem::GetSize(list);
  if (size < 2) return nullptr;
  const AColorList* l = reinterpret_cast<const AColorList*>(*list);
  int32_t count = l->count;
  if (count > (size - 2) / int32_t(sizeof(AColor))) count = (size - 2) / int32_t(sizeof(AColor));
  return index < count ? &l->colors[index] : nullptr;
}

int32_t ListCount(Handle list) {
  if (!list || !mem::IsHandle(list) || mem::GetSize(list) < 2) return 0;
  int32_t count = reinterpret_cast<const AColorList*>(*list)->count;
  int32_t room = (mem::GetSize(list) - 2) / int32_t(sizeof(AColor));
  return count < 0 ? 0 : count < room ? count : room;
}

// Entries of a colour table that its handle really holds.
int32_t TableEntries(Handle table) {
  if (!table || !mem::IsHandle(table) || mem::GetSize(table) < kColorTableHeaderSize) return 0;
  int32_t n = reinterpret_cast<const ColorTable*>(*table)->ctSize + 1;
  int32_t room = (mem::GetSize(table) - kColorTableHeaderSize) / int32_t(sizeof(ColorSpec));
  return n < 0 ? 0 : n < room ? n : room;
}

// Slot (index - 90) of a block of 32 records of the given size, or null.
const uint8_t* UserSlot(Handle block, int16_t index, int32_t recordSize) {
  if (index < kFirstUserColor || index > kLastUserColor || !block || !mem::IsHandle(block))
    return nullptr;
  int32_t at = int32_t(index - kFirstUserColor) * recordSize;
  if (at + recordSize > mem::GetSize(block)) return nullptr;
  return reinterpret_cast<const uint8_t*>(*block) + at;
}

uint16_t MarkerOf(const AColor* e, int16_t index) {
  return index >= kFirstUserColor && index <= kLastUserColor ? e->marker : uint16_t(kPlainColor);
}

void Plain(const AColor* e, bool cmyk, float c[5]) {
  if (cmyk) {
    c[0] = e->cyan / 10000.0f, c[1] = e->magenta / 10000.0f, c[2] = e->yellow / 10000.0f;
    c[3] = e->black / 10000.0f, c[4] = 1;
  } else {
    c[0] = e->red / 10000.0f, c[1] = e->green / 10000.0f, c[2] = e->blue / 10000.0f;
    c[3] = 1, c[4] = 1;
  }
}

void Words(const uint16_t* w, bool cmyk, float c[5]) {
  for (int i = 0; i < 4; ++i) c[i] = w[i] / 65535.0f;
  if (!cmyk) c[3] = 1;
  c[4] = 1;
}

// Black in either mode: RGB 0, 0, 0 with alpha 1, or CMYK full black ink
// with alpha 1 -- the same five numbers.
void Black(float c[5]) {
  c[0] = c[1] = c[2] = 0;
  c[3] = c[4] = 1;
}

RGBColor TableRGB(Handle table, int16_t index) {
  if (index < 0 || index >= TableEntries(table)) return RGBblack;
  return reinterpret_cast<const ColorTable*>(*table)->ctTable[index].rgb;
}

struct SpotTint {
  float zero[5];
  float full[5];
  bool cmyk;
};

void ReleaseSpotTint(void* info) { delete static_cast<SpotTint*>(info); }

// A colour index as Quartz draws it: its components in the drawing mode,
// and for a spot colour its name.
struct QuartzColor {
  float c[5];
  uint8_t spot;
  char name[64];
};

void ResolveQuartzColor(int16_t index, const RGBColor& rgb, QuartzColor* q) {
  float* c = q->c;
  c[0] = rgb.red / 65535.0f, c[1] = rgb.green / 65535.0f, c[2] = rgb.blue / 65535.0f, c[3] = 1, c[4] = 1;
  q->spot = 0;
  q->name[0] = 0;
  GetColorData(index, DrawingInCMYK(), c, &q->spot, q->name);
}

void SetQuartzColor(const QuartzColor& q, gfx::CGContextRef context, bool fill) {
  gfx::CGColorSpaceRef internal = GetQPInternalColorSpace();
  if (fill) gfx::CGContextSetFillColorSpace(context, internal);
  else gfx::CGContextSetStrokeColorSpace(context, internal);
  const float* c = q.c;
  if (!q.spot) {
    CGFloat comps[5] = {c[0], c[1], c[2], c[3], c[4]};
    if (fill) gfx::CGContextSetFillColor(context, comps);
    else gfx::CGContextSetStrokeColor(context, comps);
    return;
  }
  // The space and the colour go as soon as the colour is set: the context
  // keeps what it draws, so nothing of a spot colour outlives the call.
  gfx::CGColorSpaceRef space = MakeASpotSpace(q.name, DrawingInCMYK(), c);
  const CGFloat tint[2] = {1, 1};
  gfx::CGColorRef color = gfx::CGColorCreate(space, tint);
  if (fill) gfx::CGContextSetFillColorWithColor(context, color);
  else gfx::CGContextSetStrokeColorWithColor(context, color);
  gfx::CGColorRelease(color);
  gfx::CGColorSpaceRelease(space);
}

// While the colours are held, each index is resolved once for Quartz: the
// entries of the current hold (its generation) and drawing mode serve.
struct HeldColor {
  uint32_t generation = 0;
  bool cmyk = false;
  QuartzColor color;
};
constexpr int kHeldColors = 256;
HeldColor gHeldColors[kHeldColors];
uint32_t gHeldGeneration = 0;

void SetColor(int16_t index, gfx::CGContextRef context, bool fore) {
  NotebookColors nb;
  if (!GetNotebookColors(&nb)) {
    RGBColor old = OldQDColorToRGB(RGBToOldQD(index));
    if (fore) gfx::RGBForeColor(old);
    else gfx::RGBBackColor(old);
    return;
  }
  HeldColor* held = context && gHolds > 0 && index >= 0 && index < kHeldColors ? &gHeldColors[index] : nullptr;
  if (held && held->generation == gHeldGeneration && held->cmyk == DrawingInCMYK())
    return SetQuartzColor(held->color, context, !fore);
  // The table's own colours after the list are no colour indices: past the
  // list, black.
  RGBColor rgb = index < ListCount(nb.colorList) ? TableRGB(nb.colorTable, index) : RGBblack;
  if (!context) {
    if (fore) gfx::RGBForeColor(rgb);
    else gfx::RGBBackColor(rgb);
    return;
  }
  QuartzColor q;
  ResolveQuartzColor(index, rgb, &q);
  if (held) *held = HeldColor{gHeldGeneration, DrawingInCMYK(), q};
  SetQuartzColor(q, context, !fore);
}

Handle LoadResourceCopy(ResType type, int16_t id) {
  Handle h = res::Get(type, id);
  if (!h) return nullptr;
  Handle copy = mem::Duplicate(h);
  res::Release(h);
  return copy;
}

}  // namespace

Handle LoadDefaultColorList() {
  Handle h = res::Get(res::FourCC("COLL"), 1003);
  if (!h) return nullptr;
  int32_t size = mem::GetSize(h);
  be::Reader r(*h, size_t(size));
  int32_t count = size >= 2 ? r.I16() : 0;
  if (count < 0 || 2 + count * int32_t(sizeof(AColor)) > size) count = 0;
  Handle list = mem::NewClearHandle(2 + count * int32_t(sizeof(AColor)));
  if (list) {
    AColorList* l = reinterpret_cast<AColorList*>(*list);
    l->count = int16_t(count);
    for (int32_t i = 0; i < count; ++i) {
      int16_t* w = &l->colors[i].red;
      for (int k = 0; k < 7; ++k) w[k] = r.I16();
      l->colors[i].marker = r.U16();
    }
  }
  res::Release(h);
  return list;
}

void SetNotebookColorsAccess(const NotebookColorsAccess* access) {
  gAccess = access ? *access : NotebookColorsAccess{};
}

namespace {
PaletteServices gPalette{};
}  // namespace

int32_t NextColorTableSeed() { return ++gSeed; }

void SetPaletteServices(const PaletteServices* services) {
  gPalette = services ? *services : PaletteServices{};
}

const PaletteServices& PaletteServicesNow() { return gPalette; }

int16_t RebuildWindowPalette(WindowRef window, int16_t fullWeights, Handle* out) {
  return CallEntryOr(gPalette, int16_t(0), &PaletteServices::optimizeColors, window, fullWeights, out);
}

bool GetNotebookColors(NotebookColors* out) {
  if (gHolds > 0) {
    *out = gHeld;
    return gHeldFound;
  }
  *out = NotebookColors{nullptr, nullptr, nullptr, nullptr};
  return CallEntry(gAccess, &NotebookColorsAccess::get, out);
}

void HoldNotebookColors() {
  if (gHolds++ > 0) return;
  ++gHeldGeneration;
  gHeld = NotebookColors{nullptr, nullptr, nullptr, nullptr};
  gHeldFound = CallEntry(gAccess, &NotebookColorsAccess::get, &gHeld);
}

void ReleaseNotebookColors() {
  if (gHolds > 0) --gHolds;
}

bool GetAColor(int16_t index, AColor* out) {
  NotebookColors nb;
  const AColor* e = GetNotebookColors(&nb) ? ListEntry(nb.colorList, index) : nullptr;
  *out = e ? *e : AColor{0, 0, 0, 0, 0, 0, 10000, kPlainColor};
  return e != nullptr;
}

void GetColorData(int16_t index, bool, float c[5], uint8_t* spot, char* name) {
  bool cmyk = DrawingInCMYK();
  NotebookColors nb;
  const AColor* e = GetNotebookColors(&nb) ? ListEntry(nb.colorList, index) : nullptr;
  if (!e) return Black(c);
  switch (MarkerOf(e, index)) {
    case kSpotColor: {
      const uint8_t* rec = UserSlot(nb.spotRecords, index, sizeof(ExtendedPantoneColor));
      if (!rec) break;
      ExtendedPantoneColor spotRec;
      std::memcpy(&spotRec, rec, sizeof spotRec);
      if (spot) *spot = 1;
      if (name) {
        size_t len = spotRec.color.name[0] < 64 ? spotRec.color.name[0] : 63;
        std::memcpy(name, spotRec.color.name + 1, len);
        name[len] = 0;
      }
      const PantoneColor& p = spotRec.color;
      uint16_t w[4] = {p.red, p.green, p.blue, 0};
      uint16_t k[4] = {p.cyan, p.magenta, p.yellow, p.black};
      return Words(cmyk ? k : w, cmyk, c);
    }
    case kExtendedRGBColor: {
      const uint8_t* slot = UserSlot(nb.extendedValues, index, sizeof(ExtendedColorValue));
      if (!slot) break;
      CMColor value;
      std::memcpy(&value, slot, sizeof value);
      if (!cmyk) return Words(value.w, false, c);
      CMColor ink;
      // A failed conversion leaves the entry's own CMYK words in force.
      if (MatchedCMYKColorFromCMRGBColor(&value, &ink) != 0) break;
      return Words(ink.w, true, c);
    }
    case kExtendedCMYKColor: {
      const uint8_t* slot = UserSlot(nb.extendedValues, index, sizeof(ExtendedColorValue));
      if (!slot) break;
      CMColor value;
      std::memcpy(&value, slot, sizeof value);
      if (cmyk) return Words(value.w, true, c);
      CMColor rgb;
      if (MatchedRGBColorFromCMCMYKColor(&value, &rgb) != 0) break;
      return Words(rgb.w, false, c);
    }
    default:
      break;
  }
  Plain(e, cmyk, c);
}

void spotColorLinFunction(void* info, const CGFloat* in, CGFloat* out) {
  const SpotTint* t = static_cast<const SpotTint*>(info);
  CGFloat tint = in[0];
  int n = t->cmyk ? 4 : 3;
  for (int i = 0; i < n; ++i) out[i] = (1 - tint) * t->zero[i] + tint * t->full[i];
}

gfx::CGColorSpaceRef MakeASpotSpace(const char* name, bool cmyk, const float components[5]) {
  SpotTint* t = new SpotTint;
  t->cmyk = cmyk;
  for (int i = 0; i < 5; ++i) {
    t->zero[i] = cmyk ? 0.0f : 1.0f;
    t->full[i] = components[i];
  }
  gfx::CGFunctionRef f = gfx::CGFunctionCreate(t, cmyk ? 4 : 3, spotColorLinFunction, ReleaseSpotTint);
  if (!f) {
    delete t;
    return nullptr;
  }
  // The space owns the function, and the function the tint block.
  return gfx::CGColorSpaceCreateDeviceN(name, GetQPInternalColorSpace(), f);
}

void SetForeColor(int16_t index, float, float, gfx::CGContextRef context) {
  if (ReplaceBlackColor >= 0 && index == 1) index = ReplaceBlackColor;
  SetColor(index, context, true);
}

void SetBackColor(int16_t index, float, float, gfx::CGContextRef context) {
  SetColor(index, context, false);
}

void SetWhiteBackground(gfx::CGContextRef context) {
  if (context) {
    gfx::CGContextSetFillColorSpace(context, GetQPInternalColorSpace());
    static const CGFloat kCMYKWhite[5] = {0, 0, 0, 0, 1}, kRGBWhite[5] = {1, 1, 1, 1, 1};
    gfx::CGContextSetFillColor(context, DrawingInCMYK() ? kCMYKWhite : kRGBWhite);
  }
  gfx::RGBBackColor(RGBwhite);
}

void SetBlackForeground(gfx::CGContextRef context) {
  if (context) {
    gfx::CGContextSetStrokeColorSpace(context, GetQPInternalColorSpace());
    static const CGFloat kBlackComponents[5] = {0, 0, 0, 1, 1};
    gfx::CGContextSetStrokeColor(context, kBlackComponents);
  }
  gfx::RGBForeColor(RGBblack);
}

void ColorNormal(gfx::CGContextRef context) {
  SetWhiteBackground(context);
  SetBlackForeground(context);
}

void StandardGraphics(gfx::CGContextRef context) {
  gfx::PenNormal();
  ColorNormal(context);
}

CGRect MacRectToCGRect(const Rect& r, gfx::Port port) {
  Rect b = gfx::GetPortBounds(port);
  return gfx::CGRectMake(r.left, CGFloat((b.bottom - b.top) - r.bottom), r.right - r.left,
                         r.bottom - r.top);
}

int32_t RGBToOldQD(int16_t index) {
  if (index == 0) return 30;
  if (index < 10) return 33;
  if (index <= 25) return 205;
  if (index <= 33) return 69;
  if (index <= 49) return 341;
  if (index <= 65) return 273;
  if (index <= 73) return 409;
  if (index <= 89) return 137;
  return 30;
}

RGBColor OldQDColorToRGB(int32_t oldColor) {
  switch (oldColor) {
    case 30: return RGBwhite;
    case 205: return {65535, 0, 0};
    case 69: return {65535, 65535, 0};
    case 341: return {0, 65535, 0};
    case 273: return {0, 65535, 65535};
    case 409: return {0, 0, 65535};
    case 137: return {65535, 0, 65535};
    default: return RGBblack;
  }
}

int16_t RGBtoNTSCGray(const RGBColor& c) {
  if (c.red == 0 && c.green == 0 && c.blue == 0) return 3;
  if (c.red == 65535 && c.green == 65535 && c.blue == 65535) return 2;
  double y = 0.3 * c.red + 0.59 * c.green + 0.11 * c.blue;
  return int16_t(33 + int(32 * (1 + y / -65500.0)));
}

Handle ColorListToColorTable(Handle list) {
  Handle clut = res::Get(res::FourCC("clut"), 1005);
  int32_t extra = 0;
  if (clut && mem::GetSize(clut) >= kColorTableHeaderSize) {
    be::Reader r(*clut, size_t(mem::GetSize(clut)), 6);
    extra = r.I16() + 1;
    int32_t room = (mem::GetSize(clut) - kColorTableHeaderSize) / int32_t(sizeof(ColorSpec));
    if (extra < 0 || extra > room) extra = room < 0 ? 0 : room;
  }
  int32_t count = ListCount(list);
  int32_t entries = count + extra;
  Handle table = entries > 0 ? mem::NewClearHandle(kColorTableHeaderSize + entries * 8) : nullptr;
  if (table) {
    NotebookColors nb;
    bool haveNotebook = GetNotebookColors(&nb);
    ColorTable* t = reinterpret_cast<ColorTable*>(*table);
    t->ctSeed = NextColorTableSeed();
    t->ctFlags = 0;
    t->ctSize = int16_t(entries - 1);
    for (int16_t i = 0; i < count; ++i) {
      const AColor* e = ListEntry(list, i);
      RGBColor& rgb = t->ctTable[i].rgb;
      uint16_t marker = MarkerOf(e, i);
      const uint8_t* slot =
          haveNotebook ? UserSlot(nb.extendedValues, i, sizeof(ExtendedColorValue)) : nullptr;
      CMColor value;
      if (slot) std::memcpy(&value, slot, sizeof value);
      if (slot && (marker == kSpotColor || marker == kExtendedRGBColor)) {
        rgb = {value.w[0], value.w[1], value.w[2]};
        continue;
      }
      CMColor converted;
      if (slot && marker == kExtendedCMYKColor &&
          MatchedRGBColorFromCMCMYKColor(&value, &converted) == 0) {
        rgb = {converted.w[0], converted.w[1], converted.w[2]};
        continue;
      }
      const Fixed kTo16 = 0x00068DAF;
      rgb.red = uint16_t(FixMul(e->red, kTo16));
      rgb.green = uint16_t(FixMul(e->green, kTo16));
      rgb.blue = uint16_t(FixMul(e->blue, kTo16));
    }
    be::Reader r(*clut, size_t(mem::GetSize(clut)), kColorTableHeaderSize);
    for (int32_t i = 0; i < extra; ++i) {
      ColorSpec& s = t->ctTable[count + i];
      s.value = r.I16();
      s.rgb.red = r.U16(), s.rgb.green = r.U16(), s.rgb.blue = r.U16();
    }
  }
  if (clut) res::Release(clut);
  return table;
}

void InitTheColors() {
  if (const mem::OwnedHandle owned{LoadResourceCopy(res::FourCC("CMAP"), 1004)}) {
    const Handle map = owned.Get();
    if (!OldToNewColorMap) OldToNewColorMap = mem::NewClearBlock(256);
    if (OldToNewColorMap)
      std::memcpy(OldToNewColorMap, *map, size_t(mem::GetSize(map) < 256 ? mem::GetSize(map) : 256));
  }
  if (const mem::OwnedHandle owned{LoadResourceCopy(res::FourCC("CMAP"), 1002)}) {
    const Handle map = owned.Get();
    std::memcpy(Color16Map, *map, size_t(mem::GetSize(map) < 16 ? mem::GetSize(map) : 16));
  }
  const mem::OwnedHandle list(LoadDefaultColorList());
  if (initColorTable) mem::DisposeHandle(initColorTable);
  initColorTable = list ? ColorListToColorTable(list.Get()) : nullptr;
}

int16_t MatchColorWithList(const ColorSpec* table, int16_t count, const RGBColor* rgb, int16_t* index) {
  if (!index) return -50;
  *index = 0;
  if (!table || !rgb) return -50;
  auto distance = [&](const RGBColor& c) {
    return std::abs(int32_t(c.red) - rgb->red) + std::abs(int32_t(c.green) - rgb->green) +
           std::abs(int32_t(c.blue) - rgb->blue);
  };
  int32_t best = distance(table[0].rgb);
  for (int16_t i = 1; i < count && best != 0; ++i) {
    int32_t d = distance(table[i].rgb);
    if (d < best) best = d, *index = i;
  }
  return best == 0 ? 0 : 1;
}

int16_t MatchRGB(const RGBColor& rgb) {
  NotebookColors nb;
  if (!GetNotebookColors(&nb) || TableEntries(nb.colorTable) == 0) return 1;
  // Only the entries that are colour indices take part: the table's own
  // colours after the list are not colours of the notebook.
  int32_t count = TableEntries(nb.colorTable);
  int32_t listCount = ListCount(nb.colorList);
  if (listCount < count) count = listCount;
  if (count <= 0) return 1;
  int16_t index = 0;
  mem::Lock(nb.colorTable);
  MatchColorWithList(reinterpret_cast<const ColorTable*>(*nb.colorTable)->ctTable, int16_t(count), &rgb,
                     &index);
  mem::Unlock(nb.colorTable);
  return index;
}

int16_t GetPixelDepth(WindowRef) { return win::CountScreens() > 0 ? 32 : 1; }

int16_t ColorEnvirons(WindowRef window) {
  PixelDepth = GetPixelDepth(window);
  return PixelDepth;
}

void Set256Colors(WindowRef window) {
  NotebookColors nb;
  if (!window || !GetNotebookColors(&nb) || !nb.colorList) return;
  Handle table = ColorListToColorTable(nb.colorList);
  if (!table) return;
  CallEntry(gAccess, &NotebookColorsAccess::setColorTable, table);   // disposes of the old one
  if (gHolds > 0) {
    gHeld.colorTable = table;
    ++gHeldGeneration;   // the colours resolved so far came from the old table
  }
  // The default table is a copy of its own, so that it outlives the notebook.
  Handle copy = mem::Duplicate(table);
  if (copy) {
    if (initColorTable) mem::DisposeHandle(initColorTable);
    initColorTable = copy;
  }
}

void MenuEraseRect(const Rect& r) {
  gfx::RGBBackColor(RGBwhite);
  gfx::EraseRect(r);
}

// No menu colour table here: the colours stay as they are.
int16_t SetMenuColor(int16_t) { return 0; }

void ColorInvertRect(const Rect& r) { gfx::InvertRect(r); }
