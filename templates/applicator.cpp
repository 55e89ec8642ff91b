// The template applicator palette (see applicator.h).
#include "templates/applicator.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "drawkit/offscreen.h"
#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/window/draw_window.h"
#include "drawing/window/split_window.h"
#include "drawing/window/status_box.h"
#include "drawkit/colors.h"
#include "drawkit/element_table.h"
#include "foundation/dispatch.h"
#include "foundation/messages.h"
#include "platform/controls/controls.h"
#include "platform/events/input.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/windows/screens.h"
#include "platform/menus/menu_tracking.h"
#include "platform/menus/menus.h"
#include "platform/resources/resources.h"
#include "platform/text/port_text.h"
#include "presentation/slide_class.h"
#include "presentation/slide_clicks.h"
#include "presentation/slide_list.h"
#include "presentation/slide_pictures.h"
#include "presentation/sorter_clicks.h"
#include "prefs/prefs_file.h"
#include "sheet/cell_entry.h"
#include "sheet/sheet_display.h"
#include "sheet/sheet_popups.h"
#include "templates/template_apply.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/float_window.h"
#include "ui/windows/window_state.h"
#include "ui/windows/window_storage.h"

// Runs a floating palette that shows one template or background drawing as a thumbnail and applies
// it to pages when the thumbnail is dragged onto the document window. Window messages arrive at
// BackClass, which hands them to the drawing, click, size and show routines; these share one
// ApplicatorData record, reached through Applicator(). SetupProc keeps the shown id and page size
// in step with the current notebook. A drop goes from TrackDrag to DropApplicator and on to
// ApplyTheTemplate, by way of ApplyToSelectedSlides when slides are showing. MakeApplicator has to
// run first, since without the record most routines simply return.
WindowRef TheTemplateFloater = 0;
// Cleared when the palette draws, not when it is shown, and set again by kMsgClose and by
// DisposeApplicator.
bool HiddenApplicator = true;

namespace {

constexpr OSType kApplicatorSignature = FourCC("ALYO");
constexpr int16_t kPlacardID = 9990, kCheckboxID = 9999;
constexpr int16_t kSheetNames = 1299, kTitleItem = 28, kNoTemplateItem = 29;
constexpr int16_t kCheckboxTexts = 2081, kCheckboxItem = 10;
constexpr int16_t kDragTexts = 1900;
constexpr int16_t kDefaultWidth = 160, kDefaultHeight = 150;
constexpr uint32_t kNewTemplateFlag = 0x40;
// In pixels on either axis: a movement of 3 is still a click, 4 is a drag.
constexpr int16_t kDragSlop = 3;

// Holds the ApplicatorData. Applicator() turns it into a plain pointer, which is good only while
// the block stays put, so fetch it again after calls that may allocate.
Handle gData;
// True until ShowProc has run once; lets the palette be placed beside the document one time and
// then stay where the user leaves it.
bool gFirstShow = true;

// Gives -1 when there is no document list or its block is too short to hold a header; BackClass
// reads a negative index as no document.
int16_t CurrentDocumentIndex() {
  const DocListHeader* h = GlobalDocList && mem::GetSize(GlobalDocList) >= int32_t(sizeof(DocListHeader))
                               ? reinterpret_cast<const DocListHeader*>(*GlobalDocList) : nullptr;
  return h ? h->current : -1;
}

// Looks the control up through TheTemplateFloater, not through a window argument, so it gives 0
// until MakeApplicator has set that global.
ControlRef Checkbox() {
  ControlRef c = 0;
  if (!TheTemplateFloater ||
      ctl::GetControlByID(TheTemplateFloater, ctl::ControlID{kApplicatorSignature, kCheckboxID}, &c) != 0)
    return 0;
  return c;
}

Rect PortRect(WindowRef w) { return gfx::GetPortBounds(win::GetWindowPort(w)); }

// The area between the title band and the placard.
Rect PictureRect(WindowRef w) {
  Rect r = PortRect(w);
  r.top = int16_t(r.top + kApplicatorTitleBand);
  // The extra pixel leaves one blank row between the picture's frame and the line DrawProc rules
  // above the placard.
  r.bottom = int16_t(r.bottom - kApplicatorPlacard - 1);
  return r;
}

// Does nothing while the palette is hidden, so callers may use it freely; ShowProc has to ask
// again once the window is visible.
void Invalidate() {
  if (TheTemplateFloater && win::IsWindowVisible(TheTemplateFloater))
    win::InvalWindowRect(TheTemplateFloater, PortRect(TheTemplateFloater));
}

// Null for an empty handle or a block shorter than the structure. The result points into the
// handle's block and shares its lifetime.
OtherDrawData* InfoOf(Handle info) {
  return info && mem::GetSize(info) >= int32_t(sizeof(OtherDrawData)) ? reinterpret_cast<OtherDrawData*>(*info)
                                                                        : nullptr;
}

std::string DrawingName(int16_t id) {
  DrawingRec d;
  if (id < 1 || !IDtoDrawHandle(GetCurrentNoteBook(), id, &d)) return std::string();
  // The name is a length byte followed by its characters; the count is held to 63 whatever that
  // byte says. An unknown id gives an empty string.
  return std::string(reinterpret_cast<const char*>(d.name + 1), std::min<size_t>(d.name[0], 63));
}

// Brings the record into line with the current notebook. A shown id that is no longer listed gives
// way to the first listed drawing, or to none when the list is empty. The page size is read from
// the first listed drawing, not from the shown one, and keeps its old value when no state can be
// read.
void SetupProc() {
  ApplicatorData* a = Applicator();
  Handle nbHandle = GetCurrentNoteBook();
  if (!a) return;
  std::vector<int16_t> listed = ApplicatorListed();
  if (std::find(listed.begin(), listed.end(), a->currentID) == listed.end())
    a->currentID = listed.empty() ? kNoApplicatorDrawing : listed.front();
  DrawingRec* first = nullptr;
  if (!listed.empty() && IDtoPDrawHandle(nbHandle, listed.front(), &first) && first) {
    if (first->kind & kDrawingNeedsWindow) InstallNewDrawWindow(first);
    // Looked up afresh because installing the window can change the record and move the memory it
    // lies in.
    IDtoPDrawHandle(nbHandle, listed.front(), &first);
    Handle state = first ? Handle(first->state) : Handle();
    if (state && mem::GetSize(state) >= int32_t(sizeof(WStateData))) {
      const WStateData* s = reinterpret_cast<const WStateData*>(*state);
      // Fetched again for the same reason: the pointer from the top may be stale after the window
      // was installed.
      a = Applicator();
      a->pageHeight = s->pageHeight;
      a->pageWidth = s->pageWidth;
    }
  }
  Invalidate();
}

// The thumbnail of the shown drawing, rendered through the document window.
void DrawThumbnail(WindowRef palette, const Rect& box) {
  ApplicatorData* a = Applicator();
  WindowRef doc = GetCurrentDocumentWindow();
  Handle nbHandle = GetCurrentNoteBook();
  // The page size is zero from the record's creation until SetupProc finds one, and a source of no
  // size cannot be scaled.
  if (!a || !doc || a->pageHeight <= 0 || a->pageWidth <= 0) return;
  int16_t id = a->currentID;
  LargeRect source{0, 0, a->pageHeight, a->pageWidth};
  // The box's size in pixels times 256, so a box 100 pixels high gives 25600; its position is left
  // out and comes in only with the copy below.
  LargeRect destination{0, 0, int32_t(box.bottom - box.top) * 256, int32_t(box.right - box.left) * 256};
  // The render needs the document window switched to the palette's drawing. The old state is put
  // back as soon as the picture is made, so any return added in between would leave the document
  // on the wrong sheet.
  Handle savedState = WindowState(doc);
  SetFrontSheet(doc, nbHandle, ASheetToken{id, kTokenDrawing});
  // Rendered into a world the palette keeps for the copy; no picture.
  OffWorldRec world{};
  const int16_t made = MakeSorterPict(doc, nullptr, SorterPictMode{false, false, true}, &world, source, destination);
  win::SetWRefCon(doc, savedState.ref);
  gfx::SetPort(win::GetWindowPort(palette));
  // A result of zero or less means nothing was rendered, and the palette keeps its erased
  // background; the world is freed either way.
  if (made > 0) CopyFromOffWorld(&world, Point{box.top, box.left}, gfx::srcCopy, 0);
  FreeOffWorld(&world, 0);
}

int16_t DrawProc(WindowRef w) {

  HiddenApplicator = false;
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(w));
  Rect port = PortRect(w);
  gfx::ClipRect(port);
  gfx::PenNormal();
  gfx::RGBForeColor(RGBColor{0, 0, 0});
  gfx::EraseRect(port);
  ctl::DrawControls(w);
  ApplicatorData* a = Applicator();
  // The title band: the shown drawing's name and the pop-up arrow.
  std::string title = a && a->currentID != kNoApplicatorDrawing ? DrawingName(a->currentID)
                                                                   : res::GetIndexedString(kSheetNames, kNoTemplateItem);
  gfx::MoveTo(port.left, port.top + kApplicatorTitleBand - 1);
  gfx::LineTo(port.right, port.top + kApplicatorTitleBand - 1);
  gfx::TextSize(11);
  gfx::MoveTo(port.left + 6, port.top + 13);
  txt::DrawText(title.c_str(), 0, int16_t(std::min<size_t>(title.size(), 255)));
  int16_t arrowLeft = int16_t(port.left + 6 + txt::TextWidth(title.c_str(), 0, int16_t(title.size())) + 2);
  // Four lines, each a pixel shorter at both ends, make a triangle pointing down: the first spans
  // 0 to 7 from arrowLeft, the last 3 to 4.
  for (int16_t row = 0; row < 4; ++row) {
    gfx::MoveTo(arrowLeft + row, port.top + 7 + row);
    gfx::LineTo(arrowLeft + 7 - row, port.top + 7 + row);
  }
  gfx::MoveTo(port.left, port.bottom - kApplicatorPlacard);
  gfx::LineTo(port.right, port.bottom - kApplicatorPlacard);
  // The picture: a crossed frame when nothing is shown.
  Rect picture = PictureRect(w);
  gfx::EraseRect(picture);
  gfx::FrameRect(picture);
  if (!a || a->currentID == kNoApplicatorDrawing) {
    Rect cross = picture;
    gfx::InsetRect(&cross, 2, 2);
    gfx::FrameRect(cross);
    gfx::MoveTo(cross.left, cross.top);
    gfx::LineTo(cross.right - 1, cross.bottom - 1);
    gfx::MoveTo(cross.right - 1, cross.top);
    gfx::LineTo(cross.left, cross.bottom - 1);
  } else {
    Rect thumb = ThumbnailRect(picture, a->pageHeight, a->pageWidth);
    DrawThumbnail(w, thumb);
    // DrawThumbnail changes the port while it renders, so the palette's is set again before the
    // frame is drawn.
    gfx::SetPort(win::GetWindowPort(w));
    gfx::FrameRect(thumb);
  }
  gfx::SetPort(saved);
  return 1;
}

void PopUpTemplates(WindowRef w, Point local) {
  MenuRef menu = menus::NewMenu(200, "");
  if (!menu) return;
  BuildASheetMenu(7, menu, 1);
  menus::SetMenuItemText(menu, 1, res::GetIndexedString(kSheetNames, kNoTemplateItem));
  menus::DeleteMenuItem(menu, 2);
  ApplicatorData* a = Applicator();
  Point at = win::LocalToGlobal(w, Point{int16_t(PortRect(w).top + 1), int16_t(PortRect(w).left)});
  int32_t chosen = menus::PopUpMenuSelect(menu, at.v, at.h, MenuItemIndex(IDToIndex(a ? a->currentID : -1)));
  // Counted after the deletion and before the menu is disposed; ChangeSelection needs it to
  // recognise the last item.
  int16_t count = int16_t(menus::CountMenuItems(menu));
  menus::DisposeMenu(menu);
  // The low word is the item number, the high word the menu's. Zero means the menu was left
  // without a choice, and the selection stays.
  int16_t item = int16_t(chosen & 0xFFFF);
  if (item > 0) ChangeSelection(item, count);
  (void)local;
}

// A double click opens the shown drawing in the document window. For the notebook's default
// background the sheet now in front is first stored in fromSheet, which has to happen before
// DisplaySheet replaces it.
void ContentClick(WindowRef w, int32_t clickCount) {
  ApplicatorData* a = Applicator();
  WindowRef doc = GetCurrentDocumentWindow();
  NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  if (clickCount < 2 || !a || !doc || !nb || a->currentID == kNoApplicatorDrawing) return;
  if (a->currentID == nb->defaultBackgroundId) {
    GetFrontSheet(doc, &fromSheet);
    EditingBackground = 3;
  }
  DisplaySheet(doc, a->currentID, -1);
  (void)w;
}

// A press on the thumbnail: a drag of its outline, dropped where the mouse
// is released.
void TrackDrag(WindowRef w, Point start) {
  ApplicatorData* a = Applicator();
  if (!a || a->currentID == kNoApplicatorDrawing) return;
  DrawStrMessage(kDragTexts, int16_t(a->applyToAll ? 2 : 1));
  Point now = start;
  // Latches: once the mouse has gone beyond the slop the press stays a drag, even if it is
  // released back at the start.
  bool moved = false;
  auto beyondSlop = [&] { return std::abs(now.h - start.h) > kDragSlop || std::abs(now.v - start.v) > kDragSlop; };
  while (ev::StillDown()) {
    ev::GetGlobalMouse(&now);
    moved = moved || beyondSlop();
  }
  // The release point counts too: a quick drag may move only as it ends.
  ev::GetGlobalMouse(&now);
  moved = moved || beyondSlop();
  static const uint8_t kNoText[1] = {0};
  DrawMessageText(kNoText, 0, 0);  // the drag's hint goes
  DrawMessageText(nullptr, 0, 1);
  if (moved) DropApplicator(now);
  (void)w;
}

// Gives the general floating-window handler the first chance and stops if it took the click. After
// that the check box, the title band and the picture are tried in turn; 0 tells the caller that
// none of them was hit.
int16_t ClickProc(WindowRef w, WindowClickParams* click) {
  if (FloatWindClass(kMsgClick, intptr_t(w), intptr_t(click))) return 1;
  Point global = click->where;
  Point local = win::GlobalToLocal(w, global);
  ControlRef hit = 0;
  if (ctl::FindControl(local, w, &hit) == ctl::kCheckBoxPart && hit == Checkbox()) {
    // Zero when the mouse was released outside the box, which leaves the setting alone.
    if (ctl::TrackControl(hit, local, 0)) {
      ApplicatorData* a = Applicator();
      a->applyToAll = a->applyToAll ? 0 : 1;
      ctl::SetControlValue(hit, a->applyToAll);
    }
    return 1;
  }
  Rect port = PortRect(w);
  if (local.v < port.top + kApplicatorTitleBand) {
    PopUpTemplates(w, local);
    return 1;
  }
  if (gfx::PtInRect(local, PictureRect(w))) {
    // The first press of a double click goes through TrackDrag and, not having moved, drops
    // nothing; the second arrives with a count of 2 and opens the drawing.
    if (click->clickCount >= 2) ContentClick(w, click->clickCount);
    else TrackDrag(w, global);
    return 1;
  }
  return 0;
}

// Records the window's size in the preferences and lays the controls along its bottom edge.
// MakeApplicator relies on it too, as the controls are created without bounds.
void SizeStructure(WindowRef w) {
  Rect port = PortRect(w);
  // The size has to match exactly, so a preferences block of another layout is not written to.
  if (currentPrefs && mem::GetSize(currentPrefs) == kPrefsSize) {
    (*currentPrefs)->applicHeight = int16_t(port.bottom - port.top);
    (*currentPrefs)->applicWidth = int16_t(port.right - port.left);
  }
  ControlRef placard = 0;
  if (ctl::GetControlByID(w, ctl::ControlID{kApplicatorSignature, kPlacardID}, &placard) == 0)
    ctl::SetControlBounds(placard, Rect{int16_t(port.bottom - kApplicatorPlacard), port.left, port.bottom, port.right});
  if (ControlRef box = Checkbox())
    ctl::SetControlBounds(box, Rect{int16_t(port.bottom - 15), 2, int16_t(port.bottom - 3), 200});
}

int16_t JustChangedSize(WindowRef w) {
  Rect port = PortRect(w);
  // Only the width has a minimum here. SizeStructure below measures the window again, so the
  // corrected width is what gets stored.
  if (port.right - port.left < kApplicatorMinWidth)
    win::SizeWindow(w, kApplicatorMinWidth, int16_t(port.bottom - port.top), true);
  SizeStructure(w);
  Invalidate();
  return 1;
}

int16_t ShowProc(WindowRef w) {
  if (gFirstShow) {
    if (WindowRef doc = GetCurrentDocumentWindow()) {
      Rect structure{};
      if (win::GetWindowBounds(doc, win::kStructureRgn, &structure) == 0)
        win::MoveWindow(w, structure.right, int16_t(structure.top + 20), false);
    }
    // Cleared even when no document was open; the palette then keeps the position MakeApplicator
    // gave it.
    gFirstShow = false;
  }
  SetupProc();
  win::ShowWindow(w);
  // The request made inside SetupProc has no effect if the window was still hidden, so it is
  // repeated now.
  Invalidate();
  return 1;
}

}  // namespace

// Null before MakeApplicator, after DisposeApplicator, or when the block is too small.
ApplicatorData* Applicator() {
  return gData && mem::GetSize(gData) >= int32_t(sizeof(ApplicatorData)) ? reinterpret_cast<ApplicatorData*>(*gData)
                                                                           : nullptr;
}

// Lists drawings of one family, in notebook order: backgrounds while the shown drawing is a
// background, otherwise templates. The result thus depends on currentID, which must be set before
// the list is asked for.
std::vector<int16_t> ApplicatorListed() {
  std::vector<int16_t> out;
  Handle nbHandle = GetCurrentNoteBook();
  const NoteBookRec* nb = NoteBookPtr(nbHandle);
  if (!nb) return out;
  uint16_t kind = kDrawingTemplate;
  DrawingRec current;
  const ApplicatorData* a = Applicator();
  if (a && a->currentID >= 1 && IDtoDrawHandle(nbHandle, a->currentID, &current) &&
      (current.kind & kDrawingBackground))
    kind = kDrawingBackground;
  for (int16_t i = 0; i < nb->drawingCount; ++i)
    if (const DrawingRec* d = DrawingAtIndex(nbHandle, i); d && (d->kind & kDrawingFamilyMask) == kind)
      out.push_back(d->id);
  return out;
}

int16_t IDToIndex(int16_t id) {
  std::vector<int16_t> listed = ApplicatorListed();
  auto it = std::find(listed.begin(), listed.end(), id);
  // An id that is not listed gives 1, the number ChangeSelection takes for no drawing.
  return it == listed.end() ? 1 : int16_t(it - listed.begin() + 2);
}

void ChangeSelection(int16_t item, int16_t count) {
  ApplicatorData* a = Applicator();
  const NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  if (!a) return;
  // Tested before the listed items, so the last item always means the default background when a
  // notebook is open.
  if (item == count && nb) {
    // Differs from the -1 that stands for no document list, so the next activation message
    // normally sees a change and sets the palette up again.
    a->documentIndex = -2;
    a->currentID = nb->defaultBackgroundId;
  } else if (item >= 2) {
    std::vector<int16_t> listed = ApplicatorListed();
    int16_t n = int16_t(item - 2);
    if (n >= 1 && n <= int16_t(listed.size())) a->currentID = listed[size_t(n - 1)];
  } else if (item == 1) {
    a->currentID = kNoApplicatorDrawing;
  }
  // SetupProc would replace an empty choice with the first listed drawing, so it is skipped to let
  // the choice of no template stand.
  if (a->currentID != kNoApplicatorDrawing) SetupProc();
  Invalidate();
}

// Fits the page into the picture area less a 2-pixel margin, without distortion. An area 104 high
// and 164 wide leaves 100 by 160; a page of 400 by 400 is scaled by 0.25 to 100 by 100 and moved
// 30 to the right to centre it. Without a usable page or area the whole inset rectangle is
// returned.
Rect ThumbnailRect(const Rect& picture, int32_t pageHeight, int32_t pageWidth) {
  Rect r = picture;
  gfx::InsetRect(&r, 2, 2);
  int32_t h = r.bottom - r.top, w = r.right - r.left;
  if (pageHeight <= 0 || pageWidth <= 0 || h <= 0 || w <= 0) return r;
  // The page's proportions, centred in the area.
  double scale = std::min(double(h) / pageHeight, double(w) / pageWidth);
  int16_t fh = int16_t(pageHeight * scale), fw = int16_t(pageWidth * scale);
  int16_t top = int16_t(r.top + (h - fh) / 2), left = int16_t(r.left + (w - fw) / 2);
  return Rect{top, left, int16_t(top + fh), int16_t(left + fw)};
}

void SetPickerToID(int16_t id) {
  ApplicatorData* a = Applicator();
  if (!a) return;
  // Stored before SetupProc, which uses the new drawing's kind to decide which family to list. A
  // background's id is therefore kept, while an unknown one is replaced.
  a->currentID = id;
  SetupProc();
  Invalidate();
}

void ShowApplicator() {
  if (TheTemplateFloater) BackClass(kMsgShow, intptr_t(TheTemplateFloater), 0);
}

// Links each target page to the template and its background, then copies the template's contents
// in. The target is the shown page, or with allPages every drawing that is neither template nor
// background. False means no page was changed.
bool ApplyTheTemplate(int16_t templateID, bool allPages) {
  Handle nbHandle = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(nbHandle);
  WindowRef doc = GetCurrentDocumentWindow();
  if (!nb || !doc) return false;
  DrawingRec temp;
  if (!IDtoDrawHandle(nbHandle, templateID, &temp) || !(temp.kind & kDrawingTemplate)) {
    // The template is gone: say so and leave every page as it was.
    OKAlert(kTemplateGoneAlert);
    return false;
  }
  if (temp.kind & kDrawingNeedsWindow) {
    DrawingRec* t = nullptr;
    if (IDtoPDrawHandle(nbHandle, templateID, &t) && t) InstallNewDrawWindow(t);
    // temp is a copy, so it has to be read again to pick up the state that installing the window
    // gave the template.
    IDtoDrawHandle(nbHandle, templateID, &temp);
  }
  // The template's own background wins; the notebook's default serves when it names none.
  int16_t backgroundID = nb->defaultBackgroundId;
  if (const OtherDrawData* ti = InfoOf(Handle(temp.otherInfo)); ti && ti->backgroundId >= 1)
    backgroundID = ti->backgroundId;
  DrawingRec back;
  Handle backgroundRecord = IDtoDrawHandle(nbHandle, backgroundID, &back) ? Handle(back.state) : Handle();
  // Ids, not pointers, are gathered before any page is touched, because the loop installs windows
  // and switches sheets, either of which can move the records.
  std::vector<int16_t> pages;
  if (allPages) {
    for (int16_t i = 0; i < NoteBookPtr(nbHandle)->drawingCount; ++i)
      if (const DrawingRec* d = DrawingAtIndex(nbHandle, i); d && !(d->kind & kDrawingFamilyMask)) pages.push_back(d->id);
  } else {
    int16_t shown = ShownDrawingID(doc);
    DrawingRec d;
    // Nothing is applied when the sheet in front is itself a template or background, or is no
    // drawing at all.
    if (shown < 1 || !IDtoDrawHandle(nbHandle, shown, &d) || (d.kind & kDrawingFamilyMask)) return false;
    pages.push_back(shown);
  }
  ASheetToken front{};
  GetFrontSheet(doc, &front);
  for (int16_t id : pages) {
    DrawingRec* d = nullptr;
    if (!IDtoPDrawHandle(nbHandle, id, &d) || !d) continue;
    if (d->kind & kDrawingNeedsWindow) InstallNewDrawWindow(d);
    IDtoPDrawHandle(nbHandle, id, &d);
    OtherDrawData* info = d ? InfoOf(Handle(d->otherInfo)) : nullptr;
    if (!info) continue;
    // Read before it is overwritten: the flag and the copy below both depend on what the page had
    // earlier.
    int16_t previous = info->templateId;
    info->backgroundId = backgroundID;
    info->backgroundWindow = backgroundRecord;
    info->templateId = templateID;
    info->templateWindow = Handle(temp.state);
    if (previous < 1) d->kind = uint16_t(d->kind | kNewTemplateFlag);
    // The copy works through the document window, so each page is brought to the front in turn,
    // and its record is then looked up again. The sheet that was in front returns after the loop.
    SetFrontSheet(doc, nbHandle, ASheetToken{id, kTokenDrawing});
    IDtoPDrawHandle(nbHandle, id, &d);
    Handle table = Handle(d->table);
    const WStateData* s = WindowStatePtr(doc);
    // The last argument is true when the page had no template or a different one; putting template
    // 7 on a page that already has 7 passes false.
    CopyTemplateTo(doc, &table, s ? s->pageHeight : 0, id, Handle(temp.table), previous < 1 || previous != templateID);
  }
  SetFrontSheet(doc, nbHandle, front);
  win::InvalWindowRect(doc, gfx::GetPortBounds(win::GetWindowPort(doc)));
  if (GetWindowClassProc(doc) != SlideClass) RebuildWindowPalette(doc);
  if (TheTemplateFloater) gfx::SetPort(win::GetWindowPort(TheTemplateFloater));
  SetDirty(1);
  return true;
}

// Accepts a drop only over the current document's own window, and not while that window is showing
// templates. False leaves everything as it was, including a pending prompt for a template.
bool DropApplicator(Point global) {
  ApplicatorData* a = Applicator();
  WindowRef doc = GetCurrentDocumentWindow();
  WindowRef at = 0;
  if (!a || !doc || a->currentID == kNoApplicatorDrawing || !FindActiveWindowAtPoint(global, &at) || at != doc)
    return false;
  ClassProc t = NotebookServicesNow().templateWindClass;
  if (t && GetWindowClassProc(doc) == t) return false;
  if (GetWindowClassProc(doc) == SlideClass) {
    if (!ApplyToSelectedSlides(doc, a->currentID, a->applyToAll != 0)) return false;
  } else if (!IsDrawWindow(doc) || !ApplyTheTemplate(a->currentID, a->applyToAll != 0)) {
    return false;
  }
  // The palette was opened to ask for a template, and a successful drop answers it. The close
  // message merely hides the window, so it can be shown again.
  if (PromptingForTemplate) {
    BackClass(kMsgClose, intptr_t(TheTemplateFloater), 0);
    PromptingForTemplate = 0;
  }
  return true;
}

bool ApplyToSelectedSlides(WindowRef doc, int16_t templateID, bool all) {
  Handle notebook = GetCurrentNoteBook();
  bool applied = false;
  // Walks the slides FindTheSlide reports, each search starting just past the last find, until it
  // returns a negative index. If it finds none, nothing is applied, even with all set.
  for (int16_t i = FindTheSlide(doc, 0); i >= 0; i = FindTheSlide(doc, int16_t(i + 1))) {
    // The call stands on the left of the || so that it runs for each slide, even after an earlier
    // one has succeeded.
    applied = ApplyTheTemplate(templateID, all) || applied;
    SetFrontSheet(doc, notebook, ASheetToken{GetSorterID(notebook), kTokenSorter});
    if (SlideDataRec* s = all ? nullptr : SlideAt(gSorterList, i)) {
      if (s->thumbnail) mem::DisposeHandle(Handle(s->thumbnail));   // remade below
      s->thumbnail = 0;
    }
    // One call has already covered every page, so further slides would only repeat the work.
    if (all) break;
  }
  UpdateSlideThumbNails(all);
  win::InvalWindowRect(doc, gfx::GetPortBounds(win::GetWindowPort(doc)));
  return applied;
}

int32_t TempApplicClass(int32_t message, intptr_t object, intptr_t parameter) {
  return BackClass(message, object, parameter);
}

// The palette's message handler. A zero object stands for the palette itself, and messages not
// handled here pass to FloatWindClass.
int32_t BackClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef w = WindowRef(object);
  if (!w) w = TheTemplateFloater;
  switch (message) {
    case kMsgClose:
      HiddenApplicator = true;
      if (w) win::HideWindow(w);
      return 1;
    case kMsgDraw: return w ? DrawProc(w) : 0;
    case kMsgClick: return w ? ClickProc(w, reinterpret_cast<WindowClickParams*>(parameter)) : 0;
    case kMsgSizeStructure: if (w) SizeStructure(w); return 1;
    // Refuses any window but the palette, and does nothing before it exists.
    case kMsgShow: return w == TheTemplateFloater && w ? ShowProc(w) : 0;
    // Unlike kMsgClose, this leaves HiddenApplicator unchanged.
    case kMsgHide: if (TheTemplateFloater) win::HideWindow(TheTemplateFloater); return 1;
    case kMsgSetup: SetupProc(); return 1;
    case kMsgInvalidate: Invalidate(); return 1;
    case kMsgJustChangedSize:
      FloatWindClass(message, object, parameter);
      return w ? JustChangedSize(w) : 0;
    case kMsgDocActivated:
    case kMsgDocDeactivated: {
      ApplicatorData* a = Applicator();
      int16_t index = CurrentDocumentIndex();
      // Activation messages for the document already known are ignored, so the user's choice
      // survives them; a different document sets the palette up anew.
      if (!a || a->documentIndex == index) return 0;
      a->documentIndex = index;
      if (index < 0) a->currentID = kNoApplicatorDrawing;
      else SetupProc();
      Invalidate();
      return 1;
    }
    default: return FloatWindClass(message, object, parameter);
  }
}

WindowRef MakeApplicator() {
  NewWindowParams p{};
  p.kind = kKindFloating;
  if (!FloatWindClass(kMsgNew, 0, reinterpret_cast<intptr_t>(&p)) || !p.window) return 0;
  WindowRef w = p.window;
  win::ChangeWindowAttributes(w, win::kAttrResizable, 0);
  gData = mem::NewClearHandle(int32_t(sizeof(ApplicatorData)));
  // An index no document has, so even a first activation message with no document open, index -1,
  // counts as a change.
  if (ApplicatorData* a = Applicator()) a->documentIndex = -999, a->currentID = kNoApplicatorDrawing;
  SetWindowClassProc(w, TempApplicClass);
  win::SetWindowTitle(w, res::GetIndexedString(kSheetNames, kTitleItem));
  int16_t height = kDefaultHeight, width = kDefaultWidth;
  // The stored size is used only if it has the minimum width and leaves some height for the
  // picture between title band and placard; otherwise the defaults stand for both.
  if (currentPrefs && mem::GetSize(currentPrefs) == kPrefsSize && (*currentPrefs)->applicWidth >= kApplicatorMinWidth &&
      (*currentPrefs)->applicHeight > kApplicatorTitleBand + kApplicatorPlacard)
    height = (*currentPrefs)->applicHeight, width = (*currentPrefs)->applicWidth;
  win::SizeWindow(w, width, height, false);
  ctl::ControlLayout placard;
  placard.kind = ctl::kUserPane;
  placard.id = ctl::ControlID{kApplicatorSignature, kPlacardID};
  ControlRef made = 0;
  ctl::CreateControl(w, placard, &made);
  ctl::ControlLayout box;
  box.kind = ctl::kCheckBox;
  box.id = ctl::ControlID{kApplicatorSignature, kCheckboxID};
  box.title = res::GetIndexedString(kCheckboxTexts, kCheckboxItem);
  box.maximum = 1;
  ctl::CreateControl(w, box, &made);
  Rect available = win::GetAvailableWindowPositioningBounds(win::GetMainScreen());
  win::MoveWindow(w, int16_t(available.right - width - 4), int16_t(available.top + 54), false);
  // Has to be set before SizeStructure, which finds the check box through this global and would
  // otherwise leave it without bounds.
  TheTemplateFloater = w;
  SizeStructure(w);
  return w;
}

void DisposeApplicator() {
  if (TheTemplateFloater) DisposeOfAWindow(TheTemplateFloater);
  TheTemplateFloater = 0;
  mem::DisposeHandle(gData);
  // With the handle emptied Applicator() gives null, so later calls do nothing until a new palette
  // is made.
  gData = Handle();
  HiddenApplicator = true;
  gFirstShow = true;
}
