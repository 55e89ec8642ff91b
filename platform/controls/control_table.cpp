// The control table, the per-window root controls, the factory that makes a
// control from its layout record, embedding, lookup by control ID and the
// plain properties (value and range, title, visibility, enabled and active
// states, highlight, command, reference, action, kind-specific settings).
#include <algorithm>
#include <map>
#include <memory>

#include <cairo.h>

#include "platform/controls/control_internal.h"
#include "platform/memory/ref_table.h"
#include "platform/windows/windows.h"

namespace ctl {
namespace {

// Controls are reached by references of the shared table, tagged 'C'.
mem::RefTable<std::unique_ptr<ControlRec>>& Table() {
  static mem::RefTable<std::unique_ptr<ControlRec>> t('C');
  return t;
}
std::map<WindowRef, WindowControls>& Windows() {
  static std::map<WindowRef, WindowControls> w;
  return w;
}

ControlRef AddRec(std::unique_ptr<ControlRec> rec) {
  ControlRec* r = rec.get();
  ControlRef ref = Table().Add(std::move(rec));
  if (ref) r->self = ref;
  return ref;
}

void Detach(ControlRec* r) {
  if (ControlRec* p = Rec(r->parent)) {
    auto& ch = p->children;
    ch.erase(std::remove(ch.begin(), ch.end(), r->self), ch.end());
  }
  r->parent = 0;
}

void DefaultRange(ControlLayout& l) {
  if (l.minimum != 0 || l.maximum != 0) return;
  switch (l.kind) {
    case kCheckBox: l.maximum = kCheckMixed; break;
    case kRadioButton: l.maximum = 1; break;
    // Off or on: the value a toggling button turns over and the one its
    // window sets to show it pressed.
    case kBevelButton: l.maximum = 1; break;
    case kTabs: l.minimum = 1; l.maximum = int32_t(std::max<size_t>(1, l.tabs.size())); break;
    case kScrollBar:
    case kProgressBar: l.maximum = 100; break;
    default: break;
  }
}

void ContainerChanged(ControlRec* r) {
  // A radio group's value is the number (from 1) of its radio button that is
  // on; its maximum the number of its radio buttons.
  ControlRec* g = Rec(r->parent);
  if (!g || g->kind != kRadioGroup || r->kind != kRadioButton) return;
  int32_t count = 0;
  for (ControlRef c : g->children)
    if (ControlRec* b = Rec(c)) count += b->kind == kRadioButton;
  g->maximum = std::max(g->maximum, count);
  if (r->value == 0) return;
  int32_t n = 0;
  for (ControlRef c : g->children) {
    ControlRec* b = Rec(c);
    if (!b || b->kind != kRadioButton) continue;
    ++n;
    if (b != r && b->value != 0) {
      b->value = 0;
      Redraw(b);
    }
    if (b == r) g->value = n;
  }
}

}  // namespace

ControlRec* Rec(ControlRef c) {
  std::unique_ptr<ControlRec>* r = Table().Get(c);
  return r ? r->get() : nullptr;
}

WindowControls* WindowState(WindowRef w) {
  auto it = Windows().find(w);
  return it == Windows().end() ? nullptr : &it->second;
}

gfx::Port ControlPort(const ControlRec* r) {
  WindowControls* w = r ? WindowState(r->window) : nullptr;
  return w ? w->port : gfx::Port(nullptr);
}

static void Collect(ControlRef c, std::vector<ControlRef>* out) {
  ControlRec* r = Rec(c);
  if (!r) return;
  out->push_back(c);
  for (ControlRef ch : r->children) Collect(ch, out);
}

std::vector<ControlRef> AllControls(WindowRef w) {
  std::vector<ControlRef> out;
  if (WindowControls* ws = WindowState(w)) Collect(ws->root, &out);
  return out;
}

bool TakesFocus(const ControlRec* r) {
  return r->kind == kEditText || (r->kind == kUserPane && r->pane.focus != 0);
}

OSStatus CreateRootControl(WindowRef window, gfx::Port port, ControlRef* outRoot) {
  if (!window) return kParamErr;
  if (!port && win::IsValidWindow(window)) port = win::GetWindowPort(window);
  if (WindowControls* ws = WindowState(window)) {
    ws->port = port;
    if (outRoot) *outRoot = ws->root;
    return kNoErr;
  }
  auto rec = std::make_unique<ControlRec>();
  rec->kind = kRootControl;
  rec->window = window;
  rec->target = NewControlTarget(window);
  gfx::PortRec* pr = gfx::GetPortRec(port);
  if (pr) rec->bounds = pr->portRect;
  ControlRef root = AddRec(std::move(rec));
  if (!root) return kMemFullErr;
  // A window disposed without its controls must not leave them for the next
  // window that gets its reference.
  static const bool told = (win::AddWindowGoneProc(DisposeWindowControls), true);
  (void)told;
  WindowControls wc;
  wc.window = window;
  wc.port = port;
  wc.root = root;
  JoinWindowEvents(&(Windows()[window] = wc));
  if (outRoot) *outRoot = root;
  return kNoErr;
}

ControlRef GetRootControl(WindowRef window) {
  WindowControls* ws = WindowState(window);
  return ws ? ws->root : 0;
}

void DisposeWindowControls(WindowRef window) {
  WindowControls* ws = WindowState(window);
  if (!ws) return;
  ControlRef root = ws->root;
  ws->focus = 0;
  LeaveWindowEvents(ws);
  DisposeControl(root);
  Windows().erase(window);
}

OSStatus CreateControl(WindowRef window, const ControlLayout& layout, ControlRef* outControl,
                       ControlRef container) {
  if (outControl) *outControl = 0;
  WindowControls* ws = WindowState(window);
  if (!ws) return kNoRootControlErr;
  if (layout.kind == kRootControl || layout.kind > kSlider) return kParamErr;
  if (container == 0) container = ws->root;
  ControlRec* parent = Rec(container);
  if (!parent || parent->window != window) return kInvalidControlErr;
  ControlLayout l = layout;
  DefaultRange(l);
  auto rec = std::make_unique<ControlRec>();
  rec->kind = l.kind;
  rec->window = window;
  rec->target = NewControlTarget(window);
  rec->bounds = l.bounds;
  rec->id = l.id;
  rec->title = l.title;
  rec->minimum = l.minimum;
  rec->maximum = std::max(l.minimum, l.maximum);
  rec->value = std::clamp(l.value, rec->minimum, rec->maximum);
  rec->command = l.command;
  rec->visible = !(l.flags & kLayoutHidden);
  rec->enabled = !(l.flags & kLayoutDisabled);
  rec->isDefault = (l.flags & kLayoutDefault) != 0;
  rec->isCancel = (l.flags & kLayoutCancel) != 0;
  rec->indeterminate = (l.flags & kLayoutIndeterminate) != 0;
  rec->liveTracking = (l.flags & kLayoutLiveTracking) != 0;
  rec->menuDelay = (l.flags & kLayoutDelayedMenu) ? kBevelMenuDelay : 0;
  rec->smallFont = (l.flags & kLayoutSmallFont) != 0;
  rec->textAlign = (l.flags & kLayoutCentered) ? kAlignCenter
                   : (l.flags & kLayoutRightAligned) ? kAlignRight : kAlignLeft;
  rec->menu = l.menu;
  rec->titleWidth = l.titleWidth;
  rec->tabs = l.tabs;
  if (l.kind == kEditText) {
    rec->edit.text = l.title;
    rec->title.clear();
    rec->edit.selStart = rec->edit.selEnd = rec->edit.anchor = int32_t(rec->edit.text.size());
  }
  ControlRef c = AddRec(std::move(rec));
  if (!c) return kMemFullErr;
  Rec(container)->children.push_back(c);
  Rec(c)->parent = container;
  ContainerChanged(Rec(c));
  for (const ControlLayout& child : l.children) {
    OSStatus err = CreateControl(window, child, nullptr, c);
    if (err != kNoErr) {
      DisposeControl(c);
      return err;
    }
  }
  if (outControl) *outControl = c;
  return kNoErr;
}

void DisposeControl(ControlRef control) {
  ControlRec* r = Rec(control);
  if (!r) return;
  std::vector<ControlRef> children = r->children;
  for (ControlRef ch : children) DisposeControl(ch);
  if (WindowControls* ws = WindowState(r->window))
    if (ws->focus == control) ws->focus = 0;
  Detach(r);
  if (r->target) ev::DisposeTarget(r->target);
  Table().Remove(control);
}

bool IsValidControl(ControlRef control) { return Rec(control) != nullptr; }

ControlRef GetSuperControl(ControlRef control) {
  ControlRec* r = Rec(control);
  return r ? r->parent : 0;
}

std::vector<ControlRef> GetSubControls(ControlRef control) {
  ControlRec* r = Rec(control);
  return r ? r->children : std::vector<ControlRef>();
}

OSStatus GetControlByID(WindowRef window, const ControlID& id, ControlRef* outControl) {
  if (outControl) *outControl = 0;
  if (!WindowState(window)) return kNoRootControlErr;
  for (ControlRef c : AllControls(window)) {
    ControlRec* r = Rec(c);
    if (r->kind != kRootControl && r->id.signature == id.signature && r->id.id == id.id) {
      if (outControl) *outControl = c;
      return kNoErr;
    }
  }
  return kControlNotFoundErr;
}

// --- properties ---------------------------------------------------------------

ControlKind GetControlKind(ControlRef c) {
  ControlRec* r = Rec(c);
  return r ? r->kind : kRootControl;
}
WindowRef GetControlOwner(ControlRef c) {
  ControlRec* r = Rec(c);
  return r ? r->window : 0;
}
ControlID GetControlID(ControlRef c) {
  ControlRec* r = Rec(c);
  return r ? r->id : ControlID{0, 0};
}
Rect GetControlBounds(ControlRef c) {
  ControlRec* r = Rec(c);
  return r ? r->bounds : Rect{0, 0, 0, 0};
}
void SetControlBounds(ControlRef c, const Rect& bounds) {
  if (ControlRec* r = Rec(c)) {
    r->bounds = bounds;
    Redraw(r);
  }
}
std::string GetControlTitle(ControlRef c) {
  ControlRec* r = Rec(c);
  if (!r) return std::string();
  return r->kind == kEditText ? r->edit.text : r->title;
}
void SetControlFontStyle(ControlRef c, const ControlFontStyle& style) {
  ControlRec* r = Rec(c);
  if (!r) return;
  r->fontStyle = style;
  Redraw(r);
}

void SetControlTitle(ControlRef c, const std::string& utf8) {
  ControlRec* r = Rec(c);
  if (!r) return;
  if (r->kind == kEditText) {
    SetEditText(c, utf8);
    return;
  }
  r->title = utf8;
  Redraw(r);
}
void SetControlTextBold(ControlRef c, bool bold) {
  ControlRec* r = Rec(c);
  if (!r || r->bold == bold) return;
  r->bold = bold;
  Redraw(r);
}
bool IsControlTextBold(ControlRef c) {
  ControlRec* r = Rec(c);
  return r && r->bold;
}

int32_t GetControlValue(ControlRef c) {
  ControlRec* r = Rec(c);
  return r ? r->value : 0;
}
void SetControlValue(ControlRef c, int32_t value) {
  ControlRec* r = Rec(c);
  if (!r) return;
  value = std::clamp(value, r->minimum, r->maximum);
  if (value == r->value) return;
  r->value = value;
  ContainerChanged(r);
  if (r->kind == kRadioGroup) {
    // Choosing by number turns that radio button on and the others off.
    int32_t n = 0;
    for (ControlRef ch : r->children) {
      ControlRec* b = Rec(ch);
      if (!b || b->kind != kRadioButton) continue;
      ++n;
      int32_t v = (n == value) ? 1 : 0;
      if (b->value != v) {
        b->value = v;
        Redraw(b);
      }
    }
  }
  Redraw(r);
}
int32_t GetControlMinimum(ControlRef c) {
  ControlRec* r = Rec(c);
  return r ? r->minimum : 0;
}
void SetControlMinimum(ControlRef c, int32_t minimum) {
  ControlRec* r = Rec(c);
  if (!r) return;
  r->minimum = minimum;
  r->maximum = std::max(r->maximum, minimum);
  r->value = std::clamp(r->value, r->minimum, r->maximum);
  Redraw(r);
}
int32_t GetControlMaximum(ControlRef c) {
  ControlRec* r = Rec(c);
  return r ? r->maximum : 0;
}
void SetControlMaximum(ControlRef c, int32_t maximum) {
  ControlRec* r = Rec(c);
  if (!r) return;
  r->maximum = maximum;
  r->minimum = std::min(r->minimum, maximum);
  r->value = std::clamp(r->value, r->minimum, r->maximum);
  Redraw(r);
}
void SetControlViewSize(ControlRef c, int32_t viewSize) {
  if (ControlRec* r = Rec(c)) {
    r->viewSize = std::max(0, viewSize);
    Redraw(r);
  }
}

void SetControlVisibility(ControlRef c, bool visible) {
  ControlRec* r = Rec(c);
  if (!r || r->visible == visible) return;
  r->visible = visible;
  if (!visible) {
    WindowControls* ws = WindowState(r->window);
    if (ws && ws->focus && (ws->focus == c || !IsControlVisible(ws->focus))) ClearKeyboardFocus(r->window);
  }
  Redraw(r);
}
void ShowControl(ControlRef c) { SetControlVisibility(c, true); }
void HideControl(ControlRef c) { SetControlVisibility(c, false); }
bool IsControlVisible(ControlRef c) {
  for (ControlRec* r = Rec(c); r; r = Rec(r->parent))
    if (!r->visible) return false;
  return Rec(c) != nullptr;
}

static void SetEnabled(ControlRef c, bool enabled) {
  ControlRec* r = Rec(c);
  if (!r || r->enabled == enabled) return;
  r->enabled = enabled;
  Redraw(r);
}
void EnableControl(ControlRef c) { SetEnabled(c, true); }
void DisableControl(ControlRef c) { SetEnabled(c, false); }
bool IsControlEnabled(ControlRef c) {
  ControlRec* r = Rec(c);
  return r && r->enabled;
}

static void SetActive(ControlRef c, bool active) {
  ControlRec* r = Rec(c);
  if (!r || r->active == active) return;
  r->active = active;
  if (r->kind == kUserPane && r->pane.activate)
    if (auto* p = procs::Get<void(ControlRef, bool)>(r->pane.activate)) p(c, active);
  Redraw(r);
}
void ActivateControl(ControlRef c) { SetActive(c, true); }
void DeactivateControl(ControlRef c) { SetActive(c, false); }
bool IsControlActive(ControlRef c) {
  ControlRec* first = Rec(c);
  if (!first) return false;
  for (ControlRec* r = first; r; r = Rec(r->parent))
    if (!r->active || !r->enabled || r->hilite == kHiliteInactive) return false;
  return true;
}
void HiliteControl(ControlRef c, uint8_t hilite) {
  ControlRec* r = Rec(c);
  if (!r || r->hilite == hilite) return;
  r->hilite = hilite;
  Redraw(r);
}
uint8_t GetControlHilite(ControlRef c) {
  ControlRec* r = Rec(c);
  return r ? r->hilite : 0;
}

OSType GetControlCommandID(ControlRef c) {
  ControlRec* r = Rec(c);
  return r ? r->command : 0;
}
void SetControlCommandID(ControlRef c, OSType command) {
  if (ControlRec* r = Rec(c)) r->command = command;
}
uint32_t GetControlReference(ControlRef c) {
  ControlRec* r = Rec(c);
  return r ? r->refCon : 0;
}
void SetControlReference(ControlRef c, uint32_t refCon) {
  if (ControlRec* r = Rec(c)) r->refCon = refCon;
}
void SetControlAction(ControlRef c, ProcRef action) {
  if (ControlRec* r = Rec(c)) r->action = action;
}

MenuRef GetControlMenu(ControlRef c) {
  ControlRec* r = Rec(c);
  return r ? r->menu : 0;
}
void SetControlMenu(ControlRef c, MenuRef menu) {
  if (ControlRec* r = Rec(c)) {
    r->menu = menu;
    Redraw(r);
  }
}
void SetBevelMenuDelay(ControlRef c, uint32_t ticks) {
  if (ControlRec* r = Rec(c)) r->menuDelay = ticks;
}
int32_t GetBevelMenuChoice(ControlRef c) {
  ControlRec* r = Rec(c);
  return r ? r->menuChoice : 0;
}
void SetControlImage(ControlRef c, cairo_surface_t* image) {
  ControlRec* r = Rec(c);
  if (!r) return;
  if (image) cairo_surface_reference(image);
  if (r->image) cairo_surface_destroy(r->image);
  r->image = image;
  Redraw(r);
}

void SetTabEnabled(ControlRef c, int16_t tab, bool enabled) {
  ControlRec* r = Rec(c);
  if (!r || tab < 1 || size_t(tab) > r->tabs.size()) return;
  if (r->tabsOff.size() < r->tabs.size()) r->tabsOff.resize(r->tabs.size(), false);
  if (r->tabsOff[size_t(tab - 1)] == !enabled) return;
  r->tabsOff[size_t(tab - 1)] = !enabled;
  Redraw(r);
}

bool IsTabEnabled(ControlRef c, int16_t tab) {
  const ControlRec* r = Rec(c);
  if (!r || tab < 1 || size_t(tab) > r->tabs.size()) return false;
  return size_t(tab) > r->tabsOff.size() || !r->tabsOff[size_t(tab - 1)];
}
void SetProgressIndeterminate(ControlRef c, bool indeterminate) {
  if (ControlRec* r = Rec(c)) {
    r->indeterminate = indeterminate;
    Redraw(r);
  }
}
static ControlRef ButtonWithRole(WindowRef window, bool ControlRec::*role) {
  for (ControlRef c : AllControls(window))
    if (Rec(c)->*role) return c;
  return 0;
}
bool IsDefaultButton(ControlRef c) {
  ControlRec* r = Rec(c);
  return r && r->isDefault;
}
ControlRef GetWindowDefaultButton(WindowRef window) { return ButtonWithRole(window, &ControlRec::isDefault); }
ControlRef GetWindowCancelButton(WindowRef window) { return ButtonWithRole(window, &ControlRec::isCancel); }
void SetUserPaneProcs(ControlRef c, const UserPaneProcs& procs) {
  if (ControlRec* r = Rec(c)) r->pane = procs;
}
UserPaneProcs GetUserPaneProcs(ControlRef c) {
  ControlRec* r = Rec(c);
  return r ? r->pane : UserPaneProcs{0, 0, 0, 0, 0, 0};
}

}  // namespace ctl
