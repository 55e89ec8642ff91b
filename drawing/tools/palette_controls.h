// The tool palette's attribute controls: fills ('colr' 1), lines ('colr' 2),
// line width ('widt' 1) and transparency ('tran' 1). Each shows what the
// selection of the palette's current drawing window has (its selection
// summary) and a click offers a colour, pattern or line-weight pop-up, or a
// transparency slider, whose choice goes to the selection at once as one
// undoable attribute change. With no current drawing window the controls
// draw in plain black and a click does nothing.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "platform/controls/controls.h"

struct CToolPalette;

// The draw, tracking procedures of the four controls.
void InstallAttributeControlProcs(CToolPalette* palette);

// The three overlapping parts of a fills or lines control's bounds; inner is
// the part inset by trunc(0.35 x part height) in mode 2, by 1 otherwise.
void CalcFillForeColorRects(const Rect& bounds, Rect& part, Rect& inner, int16_t mode);
void CalcFillBackColorRects(const Rect& bounds, Rect& part, Rect& inner, int16_t mode);
void CalcFillPatternRects(const Rect& bounds, Rect& part, Rect& inner, int16_t mode);
// Whether the point lies in that part; when it does, bounds becomes the part
// (for the background part, the visible piece of it under the point).
bool PointInForePart(Point point, Rect& bounds);
bool PointInBackPart(Point point, Rect& bounds);
bool PointInPatPart(Point point, Rect& bounds);
// Bytes of the summary that read 255 (the selection disagrees) get stand-ins.
void FixupGraphics(GraphicElement* graphic);
// The attributes the controls show: the current window's summary, or 30
// bytes of 255 without one; fixed up.
GraphicElement PaletteAttributes(const CToolPalette* palette);

void DrawMyFillsControl(ControlRef control, int16_t part);
void DrawMyLineWidthControl(ControlRef control, int16_t part);
void DrawMyTransparencyControl(ControlRef control, int16_t part);
int16_t TrackMyFillsControl(ControlRef control, Point point);
int16_t TrackMyLineWidthControl(ControlRef control, Point point);
int16_t TrackMyTransparencyControl(ControlRef control, Point point);

// The changes the controls send to the palette's current window.
void SetPatFromMenu(WindowRef window, int16_t item, int16_t isFill);
void SetColorFromMenu(WindowRef window, int16_t item, int16_t isFill, int16_t isForeground);
void SetWeightFromMenu(int16_t item);
// Transparency 100 - opacity for graphics and text, as one undo step.
void SetTransparency(int16_t opacity, bool updatePalette);
// The pen width of line-weight item 1 to 8 (0, 256 ... 1280, 64, 128); -1
// for item 9 (another width, asked in the pen dialog) and any other.
int32_t LineWeightOfItem(int16_t item);

// The transparency pop-up's slider feedback: the label 'tran' 2 reads the
// transparency (100 - the slider's value) and follows the thumb.
void drawSliderFeedback(ControlRef slider);
void transparencySliderProc(ControlRef slider, int16_t part);

// The help tag under a point of a control (window coordinates): the item of
// string list 8011 and the rectangle it covers; 0 where there is none.
int16_t HelpItemForControl(ControlRef control, Point local, Rect* hot);
