// The floating value label: while the mouse moves over a chart, the value
// label under it is shown in a small floating window beside the pointer, so
// that a value can be read where labels overlap or are hidden. The window is
// made from the layout "ShowValues" on first use and lives until the program
// ends; its one user pane is the label view, which draws an attributed
// string (the label's text with its raised and lowered runs) as a text
// layout. Value label elements answer message 136 with the same string.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drawkit/element_table.h"
#include "platform/graphics/geometry.h"

// A run of an attributed string: units [start, start + length) of its text
// raised (superscript 1) or lowered (-1).
struct AttributedRun {
  int32_t start, length;
  int8_t superscript;
};
// An immutable attributed string: UTF-16 text in one font, with its runs.
struct AttributedLabel {
  std::u16string text;
  int16_t fontFamily = 0;  // the system font
  double size = 11;        // points
  std::vector<AttributedRun> runs;
};
typedef std::shared_ptr<const AttributedLabel> AttributedLabelRef;

// The parameter of message 136: the label element in, the string out.
struct LabelStringRequest {
  const ElementRec* element;
  AttributedLabelRef string;
};

// The label's text as an attributed string; null for a label without text.
AttributedLabelRef LabelToAttributedString(const ElementRec* label);

// The view in the floating window: it holds one string at a time and the
// window that hosts it (not owned); its frame is in the window's content.
struct FloatingLabelView {
  AttributedLabelRef m_StringToDraw;
  WindowRef m_CarbonWindow = 0;
  Rect frame{};
  uint32_t pane = 0;  // the user pane (a control reference)
};
void SetStringToDraw(FloatingLabelView* view, AttributedLabelRef string);
void SetCarbonWindow(FloatingLabelView* view, WindowRef window);
// Draws the held string into the view's frame of its window's port.
void DrawFloatingLabel(const FloatingLabelView* view);
// The width and height (points) the string takes, lines one under another.
void MeasureAttributedLabel(const AttributedLabel& string, double* width, double* height);

// Shows the string in the floater with its top-left corner at the global
// point, or hides the floater when there is no string.
void UpdateFloatingLabel(AttributedLabelRef string, Point global);
void SetupFloater();
void ShowFloater(Point global);
void HideFloater();
// Disposes of the floater's window and forgets it and its view, so that the
// next use makes both afresh (tests: a window reference is reused once its
// window has gone, so a kept one may name another test's window).
void DisposeFloater();

// The mouse over a drawing: the floating label shows the value label under
// the local point, 16 pixels right of and below it, or hides when there is
// none.
void ShowValueUnderMouse(WindowRef window, Point local);
// The text of the value label under the local point when the topmost
// element there is a chart; null otherwise.
AttributedLabelRef GetValueText(WindowRef window, Point local);
// Searches the table forwards, and the part tables of its elements first: a
// value label is under the point when the element it names (its part field)
// is hit there, or, naming none, when its bounds hold the point. 78 with the
// label in found, else -1.
int16_t FindValueLabelAtPoint(WindowRef window, Handle table, LargePoint point, ElementRec** found);

// Makes value label elements answer message 136 through LabelToAttributedString.
void InstallValueLabelStrings();
