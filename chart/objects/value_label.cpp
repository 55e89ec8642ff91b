// The floating value label (see value_label.h).
#include "chart/objects/value_label.h"

#include <algorithm>
#include <cstring>

#include "chart/axes/label_elements.h"
#include "chart/axes/label_layout.h"
#include "chart/axes/label_records.h"
#include "drawkit/element_loop.h"
#include "drawkit/hit_test.h"
#include "drawkit/large_coords.h"
#include "drawing/window/draw_clicks.h"
#include "foundation/unitext.h"
#include "platform/controls/controls.h"
#include "platform/graphics/port.h"
#include "platform/memory/owned_handle.h"
#include "platform/nib/nib_windows.h"
#include "platform/text/text_layout.h"
#include "platform/windows/windows.h"

namespace {

// Shows the text of the chart value label under the mouse in a small floating window.
// ShowValueUnderMouse drives it: GetValueText finds the label element and converts it to a string
// with raised and lowered runs, and UpdateFloatingLabel sizes, moves and shows the window, or
// hides it when there is no string. Drawing comes later, when the pane's draw procedure calls
// DrawFloatingLabel. Measuring and drawing go through the same LaidOut and LineBoxes, which keeps
// the window's size in step with what is drawn. There is one floater, held in the variables below.
constexpr uint32_t kFloaterSignature = 0x54657374;  // 'Test'
constexpr int32_t kFloaterControlID = 1;
constexpr const char* kFloaterNib = "ShowValues";
constexpr int16_t kViewWidth = 200, kViewHeight = 30;
// How far a raised or lowered run moves off the baseline, per point of size.
constexpr double kShiftPerPoint = 1.0 / 3;

// Opened once and then kept: DisposeFloater resets the window and the view but not this reference.
nib::NibRef gFloaterNibRef = 0;
WindowRef floaterWin = 0;
// Points to the static view inside SetupFloater, so it must not be deleted. Null makes the next
// UpdateFloatingLabel set the floater up again.
FloatingLabelView* floater = nullptr;

// One line of a string: units [start, end) without the line's return.
struct Line {
  int32_t start, end;
};

// Splits at returns. "AB\rC" gives [0, 2) and [3, 4); a closing return adds an empty last line,
// and empty text still gives one empty line.
std::vector<Line> LinesOf(const std::u16string& text) {
  std::vector<Line> lines;
  int32_t start = 0;
  // Runs one step past the last unit, so the line without a return after it is stored too.
  for (int32_t i = 0; i <= int32_t(text.size()); i++) {
    if (i == int32_t(text.size()) || text[size_t(i)] == u'\r') {
      lines.push_back(Line{start, i});
      start = i + 1;
    }
  }
  return lines;
}

// The string laid out: one layout over the whole text with the raised and
// lowered runs in their own styles.
struct LaidOut {
  txt::LayoutRef layout = 0;
  txt::StyleRef styles[3] = {0, 0, 0};  // plain, raised, lowered
  double shift = 0;
  explicit LaidOut(const AttributedLabel& s) {
    // A third of the size: 12 point text moves its runs 4 points up or down.
    shift = s.size * kShiftPerPoint;
    for (int i = 0; i < 3; i++) {
      styles[i] = txt::NewStyle();
      txt::FontRef font = 0;
      // If the family isn't found, the style keeps the font it was created with.
      if (txt::FontForFamilyStyle(s.fontFamily, 0, &font, nullptr) == txt::kTextNoErr)
        txt::SetStyleFont(styles[i], font);
      txt::SetStyleSize(styles[i], s.size);
    }
    txt::SetStyleShift(styles[1], shift);
    txt::SetStyleShift(styles[2], -shift);
    const int32_t n = int32_t(s.text.size());
    layout = txt::NewLayout(reinterpret_cast<const uint16_t*>(s.text.data()), 0, n, n, styles[0]);
    // Runs that are empty or reach outside the text are passed over, and the units they name stay
    // plain.
    for (const AttributedRun& r : s.runs)
      if (layout && r.start >= 0 && r.length > 0 && r.start + r.length <= n)
        txt::SetRunStyle(layout, styles[r.superscript > 0 ? 1 : 2], r.start, r.length);
  }
  ~LaidOut() {
    // The layout goes before the styles it refers to.
    if (layout) txt::DisposeLayout(layout);
    for (txt::StyleRef st : styles) txt::DisposeStyle(st);
  }
  // A copy would dispose of the same layout and styles a second time.
  LaidOut(const LaidOut&) = delete;
  LaidOut& operator=(const LaidOut&) = delete;
};

// Whether a line holds a raised (sign 1) or lowered (-1) run.
bool LineShifted(const AttributedLabel& s, const Line& line, int sign) {
  // Both ranges are half open, so touching is not enough: a run of units 3 and 4 doesn't count for
  // the line [0, 3).
  for (const AttributedRun& r : s.runs)
    if ((r.superscript > 0) == (sign > 0) && r.start < line.end && r.start + r.length > line.start) return true;
  return false;
}

// Each line's width, its ascent above the baseline and its height.
struct LineBox {
  double width, ascent, height;
};

std::vector<LineBox> LineBoxes(const AttributedLabel& s, const LaidOut& laid) {
  std::vector<LineBox> boxes;
  for (const Line& line : LinesOf(s.text)) {
    double w = 0, a = 0, d = 0;
    if (laid.layout) txt::MeasureLayoutText(laid.layout, line.start, line.end - line.start, &w, &a, &d);
    // An empty line has no text to measure; the plain style's ascent and descent give it the
    // height of a normal line.
    if (line.end == line.start) {
      double leading = 0;
      txt::GetStyleMetrics(laid.styles[0], &a, &d, &leading);
    }
    // The shift is added once per direction, however many runs the line holds. Ascent 9 and
    // descent 3 with a shift of 4 and a raised run give ascent 13 and height 16.
    if (LineShifted(s, line, 1)) a += laid.shift;
    if (LineShifted(s, line, -1)) d += laid.shift;
    boxes.push_back(LineBox{w, a, a + d});
  }
  return boxes;
}

void DrawPane(ControlRef control, int16_t) {
  // The check keeps a pane that isn't the current floater's from drawing its text.
  if (floater && floater->pane == control) DrawFloatingLabel(floater);
}

int32_t AnswerLabelString(WindowRef, intptr_t parameter) {
  auto* request = reinterpret_cast<LabelStringRequest*>(parameter);
  if (!request) return 0;
  request->string = LabelToAttributedString(request->element);
  return request->string ? 1 : 0;
}

}  // namespace

AttributedLabelRef LabelToAttributedString(const ElementRec* label) {
  if (!label) return nullptr;
  LabelDrawState state;
  {
    const mem::OwnedHandle record(GetLabelRecord(label));
    if (!record) return nullptr;
    state.fontFamily = label->attr.text.font;
    state.textSize = label->attr.text.size;
    const int32_t size = mem::GetSize(record.Get());
    // A record shorter than LabelRecord is not read at all. The text then stays empty and the
    // answer is null.
    if (size >= int32_t(sizeof(LabelRecord))) {
      // Locked because SetupLabel works through a plain pointer into the handle's block.
      mem::Lock(record.Get());
      SetupLabel(&state, reinterpret_cast<const LabelRecord*>(*record.Get()), size);
      mem::Unlock(record.Get());
    }
  }
  if (state.text.empty()) return nullptr;
  auto s = std::make_shared<AttributedLabel>();
  s->text = UTF8ToUnicode(state.text);
  // Runs of equal shift; the shift codes count the same units as the text.
  const int32_t n = int32_t(std::min(s->text.size(), state.shifts.size()));
  int32_t start = 0;
  // A run is closed when the next code differs or the text ends, which is why i goes up to n
  // itself. Codes plain, plain, super, super, sub give the runs {2, 2, 1} and {4, 1, -1}; plain
  // stretches are not stored.
  for (int32_t i = 1; i <= n; i++) {
    const uint8_t kind = state.shifts[size_t(start)] & kShiftMask;
    if (i < n && (state.shifts[size_t(i)] & kShiftMask) == kind) continue;
    if (kind == kShiftSuper || kind == kShiftSub)
      s->runs.push_back(AttributedRun{start, i - start, int8_t(kind == kShiftSuper ? 1 : -1)});
    start = i;
  }
  return s;
}

// The width is that of the widest line, the height the sum of all lines.
void MeasureAttributedLabel(const AttributedLabel& s, double* width, double* height) {
  LaidOut laid(s);
  *width = *height = 0;
  for (const LineBox& b : LineBoxes(s, laid)) {
    *width = std::max(*width, b.width);
    *height += b.height;
  }
}

void SetCarbonWindow(FloatingLabelView* view, WindowRef window) { view->m_CarbonWindow = window; }

// Fits window and pane to the string, keeping the window's top left corner. A null string is only
// stored and the window repainted, with its size unchanged.
void SetStringToDraw(FloatingLabelView* view, AttributedLabelRef s) {
  view->m_StringToDraw = s;
  if (s) {
    double w = 0, h = 0;
    MeasureAttributedLabel(*s, &w, &h);
    Rect content{};
    if (view->m_CarbonWindow && win::GetWindowBounds(view->m_CarbonWindow, win::kContentRgn, &content) == 0) {
      // Sizes are cut to whole pixels after the margin is added. Text 50.6 wide and 14.2 high
      // gives a window of 55 by 18 and a frame from 2 to 54, 16 high.
      content.right = int16_t(content.left + int32_t(w + 5));
      content.bottom = int16_t(content.top + int32_t(h + 4));
      win::SetWindowBounds(view->m_CarbonWindow, win::kContentRgn, content);
    }
    view->frame.left = 2;
    view->frame.right = int16_t(2 + int32_t(w + 2));
    view->frame.bottom = int16_t(view->frame.top + int32_t(h + 2));
    if (view->pane) ctl::SetControlBounds(view->pane, view->frame);
  }
  if (WindowRef w = view->m_CarbonWindow) win::InvalWindowRect(w, gfx::GetPortBounds(win::GetWindowPort(w)));
}

void DrawFloatingLabel(const FloatingLabelView* view) {
  if (!view->m_StringToDraw || !view->m_CarbonWindow) return;
  const AttributedLabel& s = *view->m_StringToDraw;
  const gfx::Port port = win::GetWindowPort(view->m_CarbonWindow);
  if (!gfx::IsPort(port)) return;
  LaidOut laid(s);
  if (!laid.layout) return;
  const std::vector<Line> lines = LinesOf(s.text);
  // Lines and boxes both come from LinesOf on the same text, so one index serves both.
  const std::vector<LineBox> boxes = LineBoxes(s, laid);
  const gfx::ClippedPortContext cr(port, view->frame);
  double top = view->frame.top;
  for (size_t i = 0; i < lines.size(); i++) {
    // The text is placed by its baseline, which lies the line's ascent below the line's top.
    // Raised runs have already enlarged that ascent and so stay inside the frame.
    txt::DrawLayoutText(laid.layout, cr.get(), lines[i].start, lines[i].end - lines[i].start, view->frame.left,
                        top + boxes[i].ascent);
    top += boxes[i].height;
  }
}

void SetupFloater() {
  if (!gFloaterNibRef) nib::Open(kFloaterNib, &gFloaterNibRef);
  if (!floaterWin && gFloaterNibRef) nib::CreateWindowFromLayout(gFloaterNibRef, kFloaterNib, &floaterWin);
  static FloatingLabelView view;
  // The view is static, so values left from an earlier window, such as its pane and string, are
  // cleared here.
  view = FloatingLabelView{};
  view.frame = Rect{0, 0, kViewHeight, kViewWidth};
  SetCarbonWindow(&view, floaterWin);
  // Set even when no window could be made; the functions that show, size and draw test for the
  // window themselves.
  floater = &view;
  ControlRef pane = 0;
  if (floaterWin &&
      ctl::GetControlByID(floaterWin, ctl::ControlID{kFloaterSignature, kFloaterControlID}, &pane) == ctl::kNoErr) {
    ctl::UserPaneProcs procs{};
    procs.draw = procs::RefOf(DrawPane);
    ctl::SetUserPaneProcs(pane, procs);
    ctl::SetControlBounds(pane, view.frame);
    view.pane = pane;
  }
}

void ShowFloater(Point global) {
  if (!floaterWin) return;
  // Moved while still in its former state, so a hidden window first appears at the new place.
  win::MoveWindow(floaterWin, global.h, global.v, false);
  win::ShowWindow(floaterWin);
}

void HideFloater() {
  if (floaterWin) win::HideWindow(floaterWin);
}

void UpdateFloatingLabel(AttributedLabelRef s, Point global) {
  // A window server started afresh (a new test) no longer has the window.
  if (floaterWin && !win::IsValidWindow(floaterWin)) {
    // Both are cleared together; a view left behind would keep SetupFloater from making a new
    // window.
    floaterWin = 0;
    floater = nullptr;
  }
  if (!floater) SetupFloater();
  if (!floater) return;
  if (s) {
    SetStringToDraw(floater, s);
    ShowFloater(global);
  } else {
    HideFloater();
  }
}


void DisposeFloater() {
  // A window that is no longer valid is only forgotten, not disposed of.
  if (floaterWin && win::IsValidWindow(floaterWin)) {
    ctl::DisposeWindowControls(floaterWin);
    win::DisposeWindow(floaterWin);
  }
  floaterWin = 0;
  floater = nullptr;
}

// --- the value under the mouse -----------------------------------------------------

int16_t FindValueLabelAtPoint(WindowRef window, Handle table, LargePoint point, ElementRec** found) {
  LoopRec loop;
  if (!found || !StartLoop(window, table, &loop, true, 0)) return -1;
  int16_t result = -1;
  do {
    ElementRec* e = loop.block.element;
    if ((e->flags & kElemDataIsTable) && FindValueLabelAtPoint(window, e->data, point, found) == kKindValueLabel) {
      result = kKindValueLabel;
      // Leaves by break rather than return, so that EndLoop still runs for the loop started above.
      break;
    }
    // In this do loop, continue goes to the NextInLoop test and so on to the next element.
    if (e->kind != kKindValueLabel) continue;
    // A label linked to another element of the same table is hit through that element, not through
    // its own bounds. A link to a free entry counts as none, and the label's bounds decide.
    ElementRec* linked = e->partId >= 0 ? ElementAt(table, e->partId) : nullptr;
    if (linked && linked->kind == kFreeKind) linked = nullptr;
    bool hit;
    if (linked) {
      // A copy of the loop's block is pointed at the linked element; changing the block itself
      // would disturb the loop.
      ElementMessageBlock block = loop.block;
      block.element = linked;
      block.elementNumber = e->partId;
      block.classProc = linked->classProc;
      block.point = point;
      hit = HitElement(window, &block);
    } else {
      hit = LPtInRect(&e->bounds, point);
    }
    if (hit) {
      *found = e;
      result = kKindValueLabel;
      break;
    }
  } while (NextInLoop(&loop));
  EndLoop(&loop);
  return result;
}

AttributedLabelRef GetValueText(WindowRef window, Point local) {
  LargePoint point;
  LocalToLarge(window, local, &point);
  Handle table = WindowElementTable(window);
  const ElementRec* top = ElementAt(table, TopElement(window, point));
  // Only a chart as the topmost element counts: a label covered by something else gives null,
  // which hides the floater.
  if (!top || top->kind != kKindChart) return nullptr;
  ElementRec* label = nullptr;
  if (FindValueLabelAtPoint(window, table, point, &label) != kKindValueLabel) return nullptr;
  return LabelToAttributedString(label);
}

void ShowValueUnderMouse(WindowRef window, Point local) {
  Point global = win::LocalToGlobal(window, local);
  // 16 pixels right and down keep the window clear of the point itself.
  global.h = int16_t(global.h + 16), global.v = int16_t(global.v + 16);
  UpdateFloatingLabel(GetValueText(window, local), global);
}

void InstallValueLabelStrings() { SetValueLabelStringProc(AnswerLabelString); }
