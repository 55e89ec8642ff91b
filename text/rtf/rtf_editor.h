// The rich-text editor: a window of its own laid over a text element, with
// the text view (its ruler and scroll bar) run by the text view's controller,
// OK and Cancel, and the editor's menus. EditRTF loads RTF (or plain text)
// into it, runs the window-modal edit and hands back the edited RTF (with a
// zero byte after it) and the text's size. The commands and events of the
// window are handled in rtf_editor_commands.cpp.
#pragma once

#include "platform/events/events.h"
#include "platform/graphics/geometry.h"
#include "platform/memory/memory.h"
#include "platform/menus/menus.h"
#include "platform/windows/windows.h"
#include "text/rtf/text_view_controller.h"
#include "text/styled_text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CRTFTextEditor {
 public:
  CRTFTextEditor();
  virtual ~CRTFTextEditor();
  CRTFTextEditor(const CRTFTextEditor&) = delete;
  CRTFTextEditor& operator=(const CRTFTextEditor&) = delete;

  bool SetRTFData(Handle rtf, Point topLeft, Point size, double scale, bool isPlainText, uint32_t encoding);
  // font (may be null) is applied with selectAll.
  bool EditRTF(WindowRef parent, bool selectAll, const txt::RichAttrs* font, bool paste, Point size);
  bool GetRTFEditted(Handle* out, Point* size);
  void SetupFontPanel();
  // Ends the modal loop (OK; Cancel after setting cancelled).
  void EndEdit();
  // Draws the window's text area again.
  void Redraw();
  // The text area in the window's content coordinates.
  Rect TextArea() const;

  static CRTFTextEditor* GetDefaultRTFTextEditor();
  static void DoneWithRTFEditor();

  WindowRef window = 0;
  uint8_t cancelled = 0;
  TextViewController* controller = nullptr;
  std::optional<std::string> rtfData;
  float textSize[2] = {0, 0};

 private:
  EventHandlerRef commands_ = 0, events_ = 0, input_ = 0;
  double band_ = 55;   // the rows above and below the text area
  Handle savedMenuBar_;
  bool editorBarShown_ = false;   // the editor's own menus are in the bar
  std::vector<MenuRef> editorMenus_;   // the menus of the editor's own bar
};

// Edits the RTF (or plain text) of *rtf in a window laid over topLeft (global)
// and *size; true when the user confirmed, *rtf and *size then the result.
bool EditRTF(WindowRef parent, Handle* rtf, Point topLeft, Point* size, double scale, bool isPlainText,
             uint32_t encoding, bool selectAll, bool paste, bool useFont, const FmtRecord* fontRun);
// Start-up: the editor's layouts are loaded once and its font panel wired.
void InitTextEdit();

// The handlers of the editor window.
OSStatus EditorWindowCommands(ev::EventHandlerCallRef call, ev::EventRef event, void* editor);
OSStatus EditorWindowEventHandler(ev::EventHandlerCallRef call, ev::EventRef event, void* editor);
// Keys, text input and clicks of the text area.
OSStatus EditorWindowInputHandler(ev::EventHandlerCallRef call, ev::EventRef event, void* editor);

// The colour commands: -255 to -134, document colours 0 to 121.
constexpr int32_t kFirstColorCommand = -255, kLastColorCommand = -134;
