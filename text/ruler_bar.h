// The ruler bar of a styled text, for a host window that shows one: a strip
// of tools (the four new-tab kinds, the four alignments, line spacing and
// space after a paragraph down and up, with their numbers in whole points)
// drawn from 'PICT' 133 ('PICT' 600 for bullet text), and under it the
// measuring grid with the markers of the left, first-line and right indents
// and of every tab stop ('SICN' 1003), which the user drags. A new tab is
// dragged out of its tool onto the ruler; a tab dragged 8 points or more off
// the marker row is removed.
//
// The tools strip is 17 pixels high; the ruler with the markers lies under
// it, its markers on the row 13 pixels below its top. Positions are large
// coordinates of the window; frames are the text's frame.
#pragma once

#include <cstdint>

#include "drawkit/large_coords.h"
#include "platform/graphics/geometry.h"
#include "platform/windows/windows.h"
#include "text/styled_text.h"

// The horizontal offset of each tool's well from the bar's left; also the
// code the alignment and spacing clicks answer.
extern const int16_t ToolWells[12];
constexpr int16_t kRulerToolsHeight = 17;
constexpr int16_t kMarkerRow = 13;

// Marker kinds: 0 to 3 tabs, 4 right indent, 5 left indent, 6 first-line
// indent, 7 and 8 the bullet places.
enum : int16_t { kRightIndentMarker = 4, kLeftIndentMarker = 5, kFirstIndentMarker = 6 };

struct RulerDragRec {
  WindowRef window;
  int16_t kind;
  LargePoint mouseStart;
  Rect bar;             // the ruler the marker moves on (local)
  LargePoint position;  // updated by the drag
  LargeRect pin;
  bool vertical;
  bool draggedOff;      // ended 8 points or more off the marker row
};

Rect MakeToolRect(const Rect& bar, int16_t tool);
Rect GetRulerControlBound(WindowRef window, const Rect& bar, int32_t h);

void DrawRulerTools(WindowRef window, const Rect& bar, TxHandle tx);
void DrawSpacingNumber(const Rect& bar, bool lineSpacing, Handle ruler);
void DrawRulerGrid(WindowRef window, const Rect& bar, int16_t passOn, int32_t origin, bool inches);
void DrawRuleControls(WindowRef window, const Rect& bar, Handle ruler, const LargeRect& frame);
void DrawRuleLevels(WindowRef window, const Rect& bar, Handle bulletRuler, const LargeRect& frame);
void DrawRulerControl(WindowRef window, int32_t v, int32_t h, const Rect& bar, int16_t kind);

int16_t ClickAlignBoxes(WindowRef window, const Rect& bar);
void SetAlignFromTool(int16_t code, uint16_t* flags);
int16_t ClickLineParaBoxes(WindowRef window, const Rect& bar, Handle ruler);
void UpdateNumbers(int16_t tool);
// A new tab dragged out of its tool: its kind and, in *position, where it
// was dropped (large); -1 when no tool was hit or the tab was dragged off.
int16_t ClickTabBoxes(WindowRef window, Point mouse, const Rect& bar, int32_t* position);
// A press on the ruler under the tools bar: an indent or tab marker dragged.
// Whether the ruler changed.
bool ClickToolControls(WindowRef window, Point mouse, const Rect& bar, Handle ruler, const LargeRect& frame);
bool DragRulerControl(RulerDragRec* drag);
