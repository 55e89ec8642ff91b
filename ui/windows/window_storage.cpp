// The window table, window creation by kind, and the state record defaults.
#include "ui/windows/window_storage.h"

#include <cstring>
#include <string>

#include "drawkit/large_coords.h"
#include "foundation/handles.h"
#include "platform/controls/controls.h"
#include "platform/nib/nib.h"
#include "platform/nib/nib_windows.h"
#include "platform/resources/resources.h"
#include "foundation/screenutils.h"
#include "ui/windows/root_window.h"
#include "ui/windows/window_events.h"
#include "ui/windows/window_kit_entries.h"
#include "ui/windows/window_services.h"

// Keeps the table of the program's windows and builds each window from its kind. GetANewWindow
// turns the kind into a build code, finds or makes a free slot, has TGetNewWindow build the window
// and only then records it; DisposeOfAWindow undoes this. Lookups by slot, title or reference read
// the same table, whose handle, slot count and window count are shared globals. InitWindowStorage
// has to run first, because without a valid table handle there are no slots and the table cannot
// grow. The rest fills in state record defaults, places windows and searches the window list.
Handle Windows = nullptr;
int16_t WindowsAllocated = 0;
int16_t windowCount = 0;
WindowRef gScratchDrawWindow = 0;

namespace {

// A slot is free when its reference is 1, not 0, so a zeroed slot would count as taken.
constexpr uint32_t kFreeSlot = 1;
constexpr int16_t kFirstScratchSlot = 6;   // slots before it keep their places
constexpr int16_t kInitialSlots = 10;
constexpr int16_t kGrowSlots = 5;
constexpr int16_t kDialogTemplate = 140;
constexpr int16_t kDialog9999Template = 132;
constexpr int16_t kPaletteTemplate = 129;

// The slots, bounded by both WindowsAllocated and the handle's size.
int16_t SlotCount() {
  // Taking the smaller bound keeps loops inside the handle even if the two disagree: 60 bytes give
  // 60 / 6 = 10 slots, whatever larger number WindowsAllocated holds. No valid handle means no
  // slots.
  if (!IsValidHdl(Windows)) return 0;
  int32_t room = mem::GetSize(Windows) / int32_t(sizeof(WindowSlot));
  return int16_t(room < WindowsAllocated ? room : WindowsAllocated);
}

// The pointer goes stale when the handle is resized or moves, so callers fetch it anew for each
// access instead of keeping it.
WindowSlot* Slots() { return reinterpret_cast<WindowSlot*>(*Windows); }

// The fields of a 'WIND' template (stored big-endian).
struct WindTemplate {
  Rect bounds;
  int16_t procID;
  bool visible;
  bool goAway;
  uint32_t refCon;
  std::string title;  // MacRoman bytes
};

// The cast to 16 bits restores the sign: bytes 0xFF 0xEC give -20, and 0x01 0x2C give 300.
int16_t BigEndian16(const uint8_t* p) { return int16_t((p[0] << 8) | p[1]); }

bool ReadWindTemplate(int16_t id, WindTemplate* out) {
  Handle h = res::Get(res::FourCC("WIND"), id);
  if (!h) return false;
  int32_t size = mem::GetSize(h);
  const uint8_t* p = reinterpret_cast<const uint8_t*>(*h);
  // The fixed part is 19 bytes: 8 of bounds, three 2-byte fields, 4 of reference constant and the
  // title's length byte at offset 18. Anything shorter is refused before a field is read.
  if (size < 19) return false;
  out->bounds = Rect{BigEndian16(p), BigEndian16(p + 2), BigEndian16(p + 4), BigEndian16(p + 6)};
  out->procID = BigEndian16(p + 8);
  out->visible = BigEndian16(p + 10) != 0;
  out->goAway = BigEndian16(p + 12) != 0;
  out->refCon = uint32_t(p[14]) << 24 | uint32_t(p[15]) << 16 | uint32_t(p[16]) << 8 | p[17];
  int32_t length = p[18];
  // With size 30 and a length byte of 20, 19 + 20 runs past the end, so 11 bytes are kept.
  if (19 + length > size) length = size - 19;  // a title running past the data is cut
  out->title.assign(reinterpret_cast<const char*>(p + 19), size_t(length));
  return true;
}

WindowRef WindowFromNib(const std::string& nibName, const std::string& windowName) {
  nib::NibRef ref = 0;
  if (nib::Open(nibName, &ref) != kNoErr) return 0;
  WindowRef w = 0;
  if (nib::CreateWindowFromLayout(ref, windowName, &w) != kNoErr) w = 0;
  // Reached after a failed creation as well, so an opened nib reference is closed on both paths.
  nib::Close(ref);
  return w;
}

WindowRef MakeWindow(win::WindowClass cls, uint32_t attributes, const Rect& bounds) {
  WindowRef w = 0;
  return win::CreateNewWindow(cls, attributes, bounds, &w) == 0 ? w : 0;
}

WindowRef FloatingPalette(int16_t templateId, const WindTemplate& t) {
  WindowRef w;
  // Only template 129 gets the floating class with close and collapse boxes; other templates give
  // a toolbar-class window without them.
  if (templateId == kPaletteTemplate) {
    w = MakeWindow(win::kFloatingWindowClass,
                   win::kAttrCloseBox | win::kAttrCollapseBox | win::kAttrStandardHandler | win::kAttrLiveResize,
                   t.bounds);
  } else {
    w = MakeWindow(win::kToolbarWindowClass, win::kAttrStandardHandler, t.bounds);
  }
  if (w) win::SetWindowActivationScope(w, win::kActivationScopeIndependent);
  return w;
}

WindowRef DocumentClassWindow(const WindTemplate& t) {
  return MakeWindow(win::kDocumentWindowClass,
                    win::kAttrStandardDocument | win::kAttrInWindowMenu | win::kAttrStandardHandler |
                        win::kAttrLiveResize,
                    t.bounds);
}

WindowRef ProgramDialog(int16_t dialogId, const WindTemplate& t) {
  std::string name = std::to_string(dialogId);
  // The dialog number serves as both nib name and window name: dialog 200 is looked for as window
  // "200" in nib "200", then as window "200" in the nib "dialogs". The template's bounds and title
  // count only when both fail.
  WindowRef w = WindowFromNib(name, name);
  if (!w) w = WindowFromNib("dialogs", name);
  if (!w) {
    // The plain dialog of the template, in front of every window.
    w = MakeWindow(win::kMovableModalWindowClass, win::kAttrStandardHandler, t.bounds);
    if (w) win::SetWindowTitle(w, t.title);
  }
  return w;
}

void SetTitleFromTemplate(WindowRef w, const WindTemplate& t) {
  unsigned char title[256];
  // The length fits the prefix byte and the 256-byte buffer because ReadWindTemplate takes it from
  // a single byte, so it is at most 255.
  title[0] = uint8_t(t.title.size());
  std::memcpy(title + 1, t.title.data(), t.title.size());
  QPIntlSetWTitle(w, title);
}

}  // namespace

void InitWindowStorage() {
  if (IsValidHdl(Windows)) DeleteHandle(Windows);
  // ExpandWindowStorage refuses to work without a valid handle and counts existing slots from the
  // globals, so the empty handle and the zero counts must be in place before it is called.
  Windows = NewZeroHandle(0);
  WindowsAllocated = 0;
  windowCount = 0;
  gScratchDrawWindow = 0;
  ExpandWindowStorage(kInitialSlots);
  InstallWindowKitEntries();
}

bool ExpandWindowStorage(int16_t count) {
  if (count <= 0 || !IsValidHdl(Windows)) return false;
  int32_t old = SlotCount();
  // Slot numbers are int16_t, so the total may not pass 32767. The comparison is arranged so that
  // the sum is never formed in 16 bits.
  if (old > 32767 - count) return false;
  // If the resize fails, WindowsAllocated still holds the old count and the table stays usable at
  // its old size.
  if (mem::SetSize(Windows, (old + count) * int32_t(sizeof(WindowSlot))) != kNoErr) return false;
  // New slots need the free mark before use, since GetANewWindow searches for reference 1 and
  // would pass over any other value.
  for (int32_t i = old; i < old + count; ++i) Slots()[i] = WindowSlot{kFreeSlot, 0, 0};
  WindowsAllocated = int16_t(old + count);
  return true;
}

bool WindowsAvail() { return true; }

WindowRef WindowInSlot(int16_t slot) {
  if (slot < 0 || slot >= SlotCount()) return 0;
  uint32_t w = Slots()[slot].window;
  return w == kFreeSlot ? 0 : w;
}

// Several kinds may share a code, as 1 and 7 both give 8, so the kind cannot be recovered from the
// code; the slot stores the kind itself. Kind 8 has no case and yields 0, so it must already have
// been turned into 4.
int16_t BuildCodeOfKind(int16_t kind) {
  switch (kind) {
    case kKindDocument:
    case kKindDocument2: return kBuildNibDocument;
    case kKindScratchDrawing: return kBuildScratch;
    case kKindDialog: return kBuildDialog;
    case kKindFloating: return kBuildFloating;
    case kKindDocumentClass: return kBuildDocumentClass;
    case kKindBullet: return kBuildBullet;
    case kKindToolPalette: return kBuildToolPalette;
    case kKindDocumentClass2: return kBuildDocumentClass2;
    default: return 0;
  }
}

WindowRef TGetNewWindow(int16_t buildCode, int16_t templateId, WindowRef /*behind: in front*/) {
  // There is one scratch drawing window, and it is handed out again while it is valid.
  // DisposeOfAWindow leaves it alive for this purpose.
  if (buildCode == kBuildScratch && gScratchDrawWindow && win::IsValidWindow(gScratchDrawWindow))
    return gScratchDrawWindow;
  int16_t windId = templateId;
  // For a dialog, templateId is the dialog's number and not a resource number. Dialog 9999 reads
  // template 132 and every other dialog reads 140, while the number itself goes on to
  // ProgramDialog to name the nib.
  if (buildCode == kBuildDialog) windId = templateId == 9999 ? kDialog9999Template : kDialogTemplate;
  WindTemplate t;
  // The template is needed even for windows laid out in a nib, because the reference constant and
  // initial visibility come from it. Without it no window is made.
  if (!ReadWindTemplate(windId, &t)) return 0;

  WindowRef w = 0;
  bool fromNib = false;
  switch (buildCode) {
    case kBuildNibDocument:
      w = WindowFromNib("DocumentWindow", "DocumentWindow");
      fromNib = true;
      break;
    case kBuildDialog: w = ProgramDialog(templateId, t); break;
    case kBuildFloating: w = FloatingPalette(templateId, t); break;
    case kBuildBullet:
      w = WindowFromNib("bulletwindow", "bulletwindow");
      fromNib = true;
      break;
    case kBuildToolPalette:
      if (templateId == kToolPaletteTemplate) {
        w = WindowFromNib("toolpalette", "toolpalette");
        fromNib = true;
      } else {
        w = FloatingPalette(templateId, t);
      }
      break;
    // Scratch drawing windows and both document-class codes end up here.
    default: w = DocumentClassWindow(t); break;
  }
  if (!w) return 0;
  // Dialogs skip this whole step: ProgramDialog has dealt with their title, and their reference
  // constant and root control are not set here. Nib windows keep the title from their layout.
  if (buildCode != kBuildDialog) {
    if (!fromNib) SetTitleFromTemplate(w, t);
    win::SetWRefCon(w, t.refCon);
    ctl::CreateRootControl(w, nullptr, nullptr);
  }
  // Bullet windows, the nib tool palette (template 2003) and tool palettes from template 129 get
  // no handler here; a tool palette from another template does.
  bool noHandler = buildCode == kBuildBullet ||
                   (buildCode == kBuildToolPalette && (fromNib || templateId == kPaletteTemplate));
  if (!noHandler) InstallWindowEventHandler(w, buildCode, templateId);
  if (buildCode == kBuildScratch) gScratchDrawWindow = w;
  // A scratch window is given server kind 8, like a notebook document, although its build code is
  // 2. The table still records it as kind 2.
  win::SetWindowKind(w, buildCode == kBuildScratch ? int16_t(kBuildNibDocument) : buildCode);
  // A notebook's window opens on its data sheet, with that view's toolbar shown.
  if (buildCode == kBuildNibDocument) CallWindowKit(&WindowKitServices::installToolbar, w, "datatoolbar", 1);
  // Showing comes last, when title, root control, handler and toolbar are already set up.
  if (t.visible) {
    win::ShowWindow(w);
    win::SelectWindow(w);
  }
  return w;
}

bool GetANewWindow(int16_t templateId, int16_t kind, WindowRef* outWindow) {
  int16_t code = BuildCodeOfKind(kind);
  if (!code) return false;
  // Scratch windows start at slot 6, so they never take one of the fixed places 0 to 5.
  int16_t first = kind == kKindScratchDrawing ? kFirstScratchSlot : 0;
  int16_t slot = -1;
  while (slot < 0) {
    for (int16_t i = first; i < SlotCount(); ++i)
      if (Slots()[i].window == kFreeSlot) {
        slot = i;
        break;
      }
    // After growing, the search runs again and finds the first new slot: a full table of 10
    // becomes 15 and slot 10 is used. Securing the slot before building means a table that cannot
    // grow fails without leaving an unrecorded window.
    if (slot < 0 && !ExpandWindowStorage(kGrowSlots)) return false;
  }
  WindowRef w = TGetNewWindow(code, templateId, 0);
  if (!w) return false;
  Slots()[slot] = WindowSlot{w, uint8_t(kind), 0};
  ++windowCount;
  if (outWindow) *outWindow = w;
  return true;
}

bool DisposeOfAWindow(WindowRef window) {
  int16_t slot = -1;
  if (!IsMyWindow(window, &slot)) return false;
  // The scratch window only loses its slot; the window itself stays for TGetNewWindow to return
  // next time.
  if (window != gScratchDrawWindow) {
    // The window server hands the reference out again: its controls go with it.
    ctl::DisposeWindowControls(window);
    win::DisposeWindow(window);
  }
  int16_t count = SlotCount();
  if (slot >= kFirstScratchSlot) {
    // With 10 slots and slot 7 removed, 10 - 7 - 1 = 2 slots move down, 8 to 7 and 9 to 8, and
    // slot 9 becomes free. Slot numbers from 6 up are therefore not stable across a removal and
    // must not be kept. For the last slot nothing moves.
    std::memmove(&Slots()[slot], &Slots()[slot + 1], size_t(count - slot - 1) * sizeof(WindowSlot));
    Slots()[count - 1] = WindowSlot{kFreeSlot, 0, 0};
  } else {
    Slots()[slot] = WindowSlot{kFreeSlot, 0, 0};
  }
  --windowCount;
  return true;
}

int16_t IsMyWindow(WindowRef window, int16_t* outSlot) {
  // Reference 1 is turned away because it would match the first free slot.
  if (!window || window == kFreeSlot) return 0;
  for (int16_t i = 0; i < SlotCount(); ++i)
    if (Slots()[i].window == window) {
      if (outSlot) *outSlot = i;
      // The kind doubles as the yes answer. It is nonzero for recorded windows, since
      // BuildCodeOfKind gives no code for kind 0.
      return Slots()[i].kind;
    }
  return 0;
}

bool NameToWindow(ConstStringPtr title, WindowRef* outWindow) {
  if (!title) return false;
  std::string wanted(reinterpret_cast<const char*>(title + 1), title[0]);
  for (int16_t i = 0; i < SlotCount(); ++i) {
    WindowRef w = WindowInSlot(i);
    if (!w || !win::IsValidWindow(w)) continue;
    std::string name = win::GetWindowTitle(w);
    // The whole title must match, byte for byte. Untitled windows are passed over, so an empty
    // title finds nothing, and among equal titles the lowest slot wins.
    if (!name.empty() && name == wanted) {
      if (outWindow) *outWindow = w;
      return true;
    }
  }
  return false;
}

ControlRef FindAControl(WindowRef window, uint32_t number) {
  ControlRef root = ctl::GetRootControl(window);
  if (!root) return 0;
  std::vector<ControlRef> subs = ctl::GetSubControls(root);
  // Only direct children of the root control are searched, from the last to the first, so the last
  // one wins when several carry the same number.
  for (size_t i = subs.size(); i-- > 0;)
    if (ctl::GetControlReference(subs[i]) == number) return subs[i];
  return 0;
}

void ActivateControls(WindowRef window, bool active) {
  if (!IsMyWindow(window)) return;
  ControlRef root = ctl::GetRootControl(window);
  if (!root) return;
  for (ControlRef c : ctl::GetSubControls(root))
    ctl::HiliteControl(c, active ? ctl::kHiliteNormal : ctl::kHiliteInactive);
}

// The handle must be non-null and hold a full WStateData, as it is dereferenced before any check.
// Only the fields named here are written; the others keep what the caller's memory held.
void InitWStateData(Handle state, const NewWindowParams* params) {
  WStateData* s = reinterpret_cast<WStateData*>(*state);
  if (!s || !params) return;
  s->flags = params->flags;
  s->drawingHeight = params->drawingHeight;
  s->drawingWidth = params->drawingWidth;
  s->topInset = params->topInset;
  s->leftInset = params->leftInset;
  s->topHeader = params->topHeader;
  s->leftHeader = params->leftHeader;
  s->viewScale = kScale100;
  s->lastScale = kScale100;
  s->lineStep = 5120;
  bool metric = CallWindowKit(&WindowKitServices::metricUnits);
  s->rulers.units = metric ? 1 : 0;
  // The integer grid holds the metric spacing of 3628.5 rounded to 3629, while the double keeps
  // the exact half.
  s->rulers.gridH = s->rulers.gridV = metric ? 3629 : 4608;
  double spacing = metric ? 3628.5 : 4608.0;
  // A double fills 8 bytes of the 10-byte slot and the last two stay as they were. Copying bytes
  // also avoids a direct double access at a 2-byte boundary.
  std::memcpy(s->rulers.gridHDouble, &spacing, sizeof spacing);
  std::memcpy(s->rulers.gridVDouble, &spacing, sizeof spacing);
  uint32_t prefs = CallWindowKit(&WindowKitServices::preferenceFlags);
  // 24 sets bits 3 and 4 and leaves bit 0, the rulers, off. With preference bit 0x20 set, the
  // field is left as it was.
  if (!(prefs & 0x20)) s->rulers.guideFlags = 24;
  s->marker = -1;
  s->docIndex = -1;
}

void GetWindowLooks(WindowRef window, WindowLooks* out) {
  WStateData* s = WindowStatePtr(window);
  if (!s || !out) return;
  out->drawingHeight = s->drawingHeight;
  out->drawingWidth = s->drawingWidth;
  out->originV = s->originV;
  out->originH = s->originH;
  out->pageHeight = s->pageHeight;
  out->pageWidth = s->pageWidth;
  out->pagesDown = s->pagesDown;
  out->pagesAcross = s->pagesAcross;
  out->contentRect = s->contentRect;
  Rect content = s->contentRect;
  // The record pointer holds only until memory moves, so the origin and content rectangle are
  // copied out before the calls below, and s is not used after them.
  int32_t v = s->originV, h = s->originH;
  GetActiveRect(window, &out->activeRect, 1);
  out->bottomRightV = v + QDtoLCS(window, content.bottom);
  out->bottomRightH = h + QDtoLCS(window, content.right);
}

void SetWindowRect(WindowRef window, int16_t topInset, int16_t leftInset, int16_t bottomInset,
                   int16_t rightInset) {
  if (!win::IsValidWindow(window)) return;
  Rect area = win::GetAvailableWindowPositioningBounds(win::GetMainScreen());
  Rect r{int16_t(area.top + topInset), int16_t(area.left + leftInset), int16_t(area.bottom - bottomInset),
         int16_t(area.right - rightInset)};
  // Insets larger than the area would turn the rectangle inside out, so it is kept at least one
  // pixel each way: top 500 with bottom 400 gives bottom 501.
  if (r.bottom <= r.top) r.bottom = int16_t(r.top + 1);
  if (r.right <= r.left) r.right = int16_t(r.left + 1);
  win::SetWindowBounds(window, win::kStructureRgn, r);
  win::ConstrainWindowToScreen(window);
}

bool FindActiveWindowAtPoint(Point global, WindowRef* outWindow) {
  for (WindowRef w = win::GetNextWindow(0); w; w = win::GetNextWindow(w)) {
    if (!win::IsWindowVisible(w) || !IsMyWindow(w)) continue;
    RgnHandle visible = gfx::NewRgn();
    gfx::GetPortVisibleRegion(win::GetWindowPort(w), visible);
    // The visible region is in the window's own coordinates, so the global point is converted for
    // each window before the test.
    bool inside = gfx::PtInRgn(win::GlobalToLocal(w, global), visible);
    gfx::DisposeRgn(visible);
    if (inside) {
      if (outWindow) *outWindow = w;
      return true;
    }
  }
  return false;
}

void InvalidateAllWindows() {
  for (int16_t i = 0; i < SlotCount(); ++i) {
    WindowRef w = WindowInSlot(i);
    if (w && win::IsValidWindow(w) && win::IsWindowVisible(w))
      win::InvalWindowRect(w, gfx::GetPortBounds(win::GetWindowPort(w)));
  }
}

// The reference is only compared with the list and never passed to a window call, so a disposed
// window may be asked about. If the window server has reused the reference, the answer is true for
// the new window.
bool WindowExists(WindowRef window) {
  for (WindowRef w = win::GetNextWindow(0); w; w = win::GetNextWindow(w))
    if (w == window) return true;
  return false;
}

// Neither call touches the table; InitWindowStorage sets it up.
void TInitWindows() {}
void ClearTWindows() {}
