// The rich-text editor: its window from the layout "CarbonTextEdit", the
// loading of RTF or plain text, the window-modal edit and the hand-back.
#include "text/rtf/rtf_editor.h"
#include "platform/memory/owned_handle.h"

#include "foundation/screenutils.h"
#include "platform/controls/control_layouts.h"
#include "platform/controls/controls.h"
#include "platform/encoding/encoding.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "platform/memory/fourcc.h"
#include "platform/memory/procs.h"
#include "platform/menus/menu_layouts.h"
#include "platform/menus/menus.h"
#include "platform/nib/nib.h"
#include "platform/nib/nib_windows.h"
#include "platform/scrap/scrap.h"
#include "platform/text/fonts.h"
#include "drawing/tools/tool_palette.h"
#include "text/rtf/rtf.h"
#include "text/rtf/rtf_find_dialog.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

nib::NibRef gOurNibRef = 0;
const ctl::ControlID kContainerControlID = {FourCC("Test"), 1};
const ctl::ControlID kOKButtonID = {FourCC("ok  "), 0};
const ctl::ControlID kCancelButtonID = {FourCC("not!"), 0};
const MenuCommand kTextColourItem = FourCC("TEXC");  // the item holding the text colour menu

const ev::EventTypeSpec kEditorCommands[] = {{ev::kClassCommand, ev::kCommandProcess},
                                             {ev::kClassCommand, ev::kCommandUpdateStatus}};
const ev::EventTypeSpec kEditorEvents[] = {{ev::kClassWindow, ev::kWindowClose},
                                           {ev::kClassWindow, 5},
                                           {ev::kClassFont, 1},
                                           {ev::kClassFont, 2}};
const ev::EventTypeSpec kEditorInput[] = {{ev::kClassKeyboard, ev::kRawKeyDown},
                                          {ev::kClassKeyboard, ev::kRawKeyRepeat},
                                          {ev::kClassTextInput, ev::kTextInputUnicodeText},
                                          {ev::kClassMouse, ev::kMouseDown},
                                          {ev::kClassMouse, ev::kMouseWheelMoved}};

CRTFTextEditor* stGlobalCRTFTextEditor = nullptr;

int16_t Clamp16(double v) { return int16_t(std::max(-32768.0, std::min(32767.0, std::trunc(v)))); }

// The editor whose window was made last (one shows at a time).
CRTFTextEditor* gDrawing = nullptr;

void DrawTextArea(ControlRef pane, int16_t) {
  CRTFTextEditor* e = gDrawing;
  if (!e || !e->controller || ctl::GetControlOwner(pane) != e->window) return;
  gfx::DrawContext* cr = gfx::GetPortCairo(win::GetWindowPort(e->window));
  if (!cr) return;
  const Rect area = e->TextArea();
  txt::RichViewDraw(*e->controller->textView(), cr, area.left, area.top, true);
}

// Text of a Cocoa string encoding number.
enc::Encoding EncodingOf(uint32_t encoding) {
  switch (encoding) {
    case 4: return enc::Encoding::kUTF8;
    case 8: return enc::Encoding::kMacJapanese;
    case 10: return enc::Encoding::kUTF16LE;
    case 12: return enc::Encoding::kWindowsLatin1;
    default: return enc::Encoding::kMacRoman;
  }
}

}  // namespace

CRTFTextEditor::CRTFTextEditor() {
  if (!gOurNibRef) nib::Open("CarbonTextEdit", &gOurNibRef);
  ctl::InstallNibControlFactory();
  if (gOurNibRef && nib::CreateWindowFromLayout(gOurNibRef, "MainWindow", &window) != 0) window = 0;
  TextViewController::SetFindTextSource(AskFindText);
  controller = new TextViewController;
  if (!controller->initWithNibName("TextEditor")) {
    delete controller;
    controller = nullptr;
  }
  if (!window) return;
  // The text area's drawing finds its editor here (a 32-bit reference
  // constant cannot hold the object).
  gDrawing = this;
  ControlRef container = 0;
  if (ctl::GetControlByID(window, kContainerControlID, &container) == 0 && container && controller) {
    ctl::UserPaneProcs procs{};
    procs.draw = procs::RefOf(&DrawTextArea);
    ctl::SetUserPaneProcs(container, procs);
  }
  EventTargetRef target = win::GetWindowEventTarget(window);
  ev::InstallEventHandler(target, EditorWindowCommands, 2, kEditorCommands, this, &commands_);
  ev::InstallEventHandler(target, EditorWindowEventHandler, 4, kEditorEvents, this, &events_);
  ev::InstallEventHandler(target, EditorWindowInputHandler, 5, kEditorInput, this, &input_);
}

CRTFTextEditor::~CRTFTextEditor() {
  if (gDrawing == this) gDrawing = nullptr;
  if (commands_) ev::RemoveEventHandler(commands_);
  if (events_) ev::RemoveEventHandler(events_);
  if (input_) ev::RemoveEventHandler(input_);
  if (window) {
    ctl::DisposeWindowControls(window);
    win::DisposeWindow(window);
  }
  delete controller;
}

CRTFTextEditor* CRTFTextEditor::GetDefaultRTFTextEditor() {
  if (!stGlobalCRTFTextEditor) stGlobalCRTFTextEditor = new CRTFTextEditor;
  return stGlobalCRTFTextEditor;
}

void CRTFTextEditor::DoneWithRTFEditor() {
  delete stGlobalCRTFTextEditor;
  stGlobalCRTFTextEditor = nullptr;
}

Rect CRTFTextEditor::TextArea() const {
  Rect content{};
  if (window) win::GetWindowBounds(window, win::kContentRgn, &content);
  const txt::RichTextView* v = controller ? const_cast<TextViewController*>(controller)->textView() : nullptr;
  const int16_t w = v ? Clamp16(v->frameWidth) : 0, h = v ? Clamp16(v->frameHeight) : 0;
  return Rect{int16_t(band_), 0, int16_t(band_ + h), w};
}

void CRTFTextEditor::Redraw() {
  if (!window) return;
  gDrawing = this;
  ctl::DrawControls(window);
  win::InvalWindowRect(window, gfx::GetPortBounds(win::GetWindowPort(window)));
}

namespace {
void PlaceButtons(WindowRef window, const Rect& area);
}  // namespace

bool CRTFTextEditor::SetRTFData(Handle rtf, Point topLeft, Point size, double scale, bool isPlainText,
                                uint32_t encoding) {
  if (!controller) return true;
  txt::RichTextView* view = controller->textView();
  rtfData.reset();
  if (rtf && mem::IsHandle(rtf) && mem::GetSize(rtf) > 0) {
    mem::Lock(rtf);
    rtfData = std::string(reinterpret_cast<const char*>(*rtf), size_t(mem::GetSize(rtf)));
    mem::Unlock(rtf);
  }
  textSize[0] = size.h;
  textSize[1] = size.v;
  double ruler = controller->rulerHeight();
  if (ruler < 55.0) ruler = 55.0;
  band_ = ruler;
  const double bar = controller->scrollBarWidth();
  const Rect bounds{Clamp16(topLeft.v - ruler), Clamp16(topLeft.h), Clamp16(topLeft.v + size.v + ruler),
                    Clamp16(topLeft.h + size.h + bar)};
  if (window) win::SetWindowBounds(window, win::kContentRgn, bounds);
  view->frameWidth = size.h;
  view->frameHeight = size.v;
  controller->setScale(scale);
  txt::RichText text;
  if (rtfData) {
    if (isPlainText) {
      std::string utf8;
      if (enc::ToUTF8(*rtfData, EncodingOf(encoding), &utf8)) text = txt::PlainRich(utf8);
    } else {
      ReadRTF(*rtfData, &text);
    }
  }
  txt::RichViewSetText(view, text);
  if (window) PlaceButtons(window, TextArea());
  textSize[0] = float(txt::RichViewBoundsWidth(*view));
  textSize[1] = float(txt::RichViewBoundsHeight(*view));
  return true;
}

namespace {

// Places the buttons in the band under the text area, at its right.
void PlaceButtons(WindowRef window, const Rect& area) {
  Rect content{};
  win::GetWindowBounds(window, win::kContentRgn, &content);
  const int16_t width = int16_t(content.right - content.left), height = int16_t(content.bottom - content.top);
  ControlRef ok = 0, cancel = 0, container = 0;
  const int16_t top = int16_t(std::min<int>(area.bottom + 16, height - 28));
  if (ctl::GetControlByID(window, kOKButtonID, &ok) == 0 && ok)
    ctl::SetControlBounds(ok, Rect{top, int16_t(width - 80), int16_t(top + 20), int16_t(width - 10)});
  if (ctl::GetControlByID(window, kCancelButtonID, &cancel) == 0 && cancel)
    ctl::SetControlBounds(cancel, Rect{top, int16_t(width - 160), int16_t(top + 20), int16_t(width - 90)});
  if (ctl::GetControlByID(window, kContainerControlID, &container) == 0 && container)
    ctl::SetControlBounds(container, Rect{0, 0, int16_t(area.bottom + 1), width});
}

}  // namespace

bool CRTFTextEditor::EditRTF(WindowRef parent, bool selectAll, const txt::RichAttrs* font, bool paste, Point size) {
  if (!window || !controller) return false;
  txt::RichTextView* view = controller->textView();
  // Keep the window on the usable screen: pulled 2 pixels inside at the
  // bottom, top and right; the left edge stays.
  Rect content{};
  win::GetWindowBounds(window, win::kContentRgn, &content);
  Rect available{};
  QPGetAvailableWindowPositioningBoundsForRect(content, &available);
  if (content.bottom > available.bottom) content.bottom = int16_t(available.bottom - 2);
  if (content.top < available.top) content.top = int16_t(available.top + 2);
  if (content.right > available.right) content.right = int16_t(available.right - 2);
  win::SetWindowBounds(window, win::kContentRgn, content);

  // The editor's own menus while it runs. Their Text Colour item opens the
  // program's own text colour menu, whose items carry the colour commands;
  // with no such menu it stays disabled.
  savedMenuBar_ = menus::GetMenuBar();
  MenuRef colours = 0;
  {
    MenuRef holder = 0;
    MenuItemIndex item = 0;
    if (menus::GetIndMenuItemWithCommandID(0, kTextColourItem, 1, &holder, &item))
      colours = menus::GetMenuItemHierarchicalMenu(holder, item);
  }
  Handle editorBar;
  editorMenus_.clear();
  if (gOurNibRef && menus::CreateMenuBarFromNib(gOurNibRef, "Editor MenuBar", &editorBar) == 0 && editorBar) {
    for (uint16_t m = 1; m <= menus::CountBarMenus(editorBar); m++) editorMenus_.push_back(menus::GetBarMenu(editorBar, m));
    for (MenuRef menu : editorMenus_) {
      MenuRef holder = 0;
      MenuItemIndex item = 0;
      if (!menus::GetIndMenuItemWithCommandID(menu, kTextColourItem, 1, &holder, &item)) continue;
      if (colours) menus::SetMenuItemHierarchicalMenu(holder, item, colours);
      else menus::DisableMenuItem(holder, item);
    }
    editorBarShown_ = menus::SetMenuBar(editorBar);
    mem::DisposeHandle(editorBar);
  }
  // The tool palette goes away for the edit and comes back after it.
  const bool paletteWasVisible = IsToolPaletteVisible();
  if (paletteWasVisible) CloseToolPalette();
  win::ShowWindow(window);
  win::SelectWindow(window);
  (void)parent;

  if (selectAll) {
    txt::RichViewSelectAll(view);
    if (font) controller->applyFont(*font);
  }
  if (paste) {
    std::string bytes;
    txt::RichText pasted;
    if (scrap::Get(FourCC("RTF "), &bytes) == 0 && ReadRTF(bytes, &pasted)) {
      txt::RichViewInsertRich(view, pasted);
    } else if (scrap::Get(scrap::kUnicodeTextFlavor, &bytes) == 0) {
      std::u16string units;
      for (size_t i = 0; i + 1 < bytes.size(); i += 2) units += char16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8));
      txt::RichViewInsert(view, units);
    }
  }
  // Fit the window to the size asked for at the present scale.
  const double s = controller->getScale();
  const double wantW = size.h / s, wantH = size.v / s;
  const double boundsW = txt::RichViewBoundsWidth(*view), boundsH = txt::RichViewBoundsHeight(*view);
  if (wantW != boundsW || wantH != boundsH) {
    win::GetWindowBounds(window, win::kContentRgn, &content);
    content.right = Clamp16(content.right + std::lround((wantW - boundsW) * s));
    content.bottom = Clamp16(content.bottom + std::lround((wantH - boundsH) * s));
    win::SetWindowBounds(window, win::kContentRgn, content);
    view->frameWidth = wantW * s;
    view->frameHeight = wantH * s;
  }
  PlaceButtons(window, TextArea());
  Redraw();
  const OSStatus ended = win::RunAppModalLoopForWindow(window);
  if (ended != 0) cancelled = 1;   // the loop was ended from outside (quit) or ran dry
  win::HideWindow(window);
  if (!cancelled) {
    rtfData = WriteRTF(view->text);
    textSize[0] = float(txt::RichViewBoundsWidth(*view) * s);
    textSize[1] = float(txt::RichViewBoundsHeight(*view) * s);
  }
  if (savedMenuBar_) {
    // Hiding the editor may have activated the parent, which installs its
    // own bar: only the editor's bar is replaced, and only the editor's
    // menus are disposed of.
    bool ours = !editorBarShown_ || (!editorMenus_.empty() && menus::GetMenuBarMenu(1) == editorMenus_[0]);
    if (ours) menus::SetMenuBar(savedMenuBar_);
    for (MenuRef menu : editorMenus_)
      if (!menus::IsMenuInList(menu)) menus::DisposeMenu(menu);
    editorMenus_.clear();
    editorBarShown_ = false;
    mem::DisposeHandle(savedMenuBar_);
    savedMenuBar_ = Handle();
  }
  if (paletteWasVisible) OpenToolPalette();
  return cancelled == 0;
}

void CRTFTextEditor::EndEdit() {
  if (!window) return;
  win::QuitAppModalLoopForWindow(window);
  win::HideWindow(window);
}

bool CRTFTextEditor::GetRTFEditted(Handle* out, Point* size) {
  if (rtfData) {
    Handle h = mem::NewHandle(int32_t(rtfData->size() + 1));
    if (h) {
      std::copy(rtfData->begin(), rtfData->end(), reinterpret_cast<char*>(*h));
      reinterpret_cast<char*>(*h)[rtfData->size()] = 0;
      *out = h;
    }
  }
  size->h = Clamp16(textSize[0]);
  size->v = Clamp16(textSize[1]);
  return true;
}

void CRTFTextEditor::SetupFontPanel() {
  // The font panel answers through the editor window's font events; nothing
  // to wire beyond the handlers the constructor installed.
}

bool EditRTF(WindowRef parent, Handle* rtf, Point topLeft, Point* size, double scale, bool isPlainText,
             uint32_t encoding, bool selectAll, bool paste, bool useFont, const FmtRecord* fontRun) {
  CRTFTextEditor* editor = CRTFTextEditor::GetDefaultRTFTextEditor();
  if (!editor || !editor->window || !editor->controller) {
    CRTFTextEditor::DoneWithRTFEditor();
    return false;
  }
  editor->SetRTFData(rtf ? *rtf : Handle(), topLeft, *size, scale, isPlainText, encoding);
  std::optional<txt::RichAttrs> font;
  if (useFont && fontRun) {
    std::string family;
    if (txt::GetFamilyName(fontRun->font, &family) && txt::IsFamilyInstalled(fontRun->font)) {
      txt::RichAttrs a;
      a.fontName = family;
      a.size = fontRun->size;
      a.bold = (fontRun->style & txt::kStyleBold) != 0;
      a.italic = (fontRun->style & txt::kStyleItalic) != 0;
      font = a;
    }
  }
  bool confirmed = editor->EditRTF(parent, selectAll, font ? &*font : nullptr, paste, *size);
  if (confirmed) {
    Handle got;
    Point newSize = *size;
    editor->GetRTFEditted(&got, &newSize);
    const mem::OwnedHandle owned(got);
    if (!got || mem::GetSize(got) <= 1) {
      // No RTF came back: keep the text as it was, as Cancel does, so the
      // element is not emptied and deleted.
      ev::SysBeep(1);
      confirmed = false;
    } else {
      if (*rtf) mem::DisposeHandle(*rtf);
      *rtf = mem::NewHandle(0);
      mem::AppendHandle(*rtf, got);
      *size = newSize;
    }
  }
  CRTFTextEditor::DoneWithRTFEditor();
  return confirmed;
}

void InitTextEdit() {
  CRTFTextEditor* editor = CRTFTextEditor::GetDefaultRTFTextEditor();
  if (editor) editor->SetupFontPanel();
  CRTFTextEditor::DoneWithRTFEditor();
}
