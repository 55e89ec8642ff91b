// Pictographs: a picture (an element table, often one picture element)
// drawn as the fill of a shape or a chart part. The element's blend kind
// 50 to 56 ('2' to '8') chooses the layout: one copy at its own size, one
// stretched, one proportional, tiles, one copy per cell of the chart's
// value-axis ticks (stretched or proportional), or a stretchy picture of a
// body and one or two fixed caps.
//
// A copy is drawn by mapping: the window's pictograph mapping (its state
// record's source and destination rectangles, switched on while the copy
// draws) carries every large coordinate of the picture from the picture's
// bounds onto the copy's rectangle, so the picture's elements draw where
// and as large as the layout says without being changed. Mappings nest:
// a pictograph inside a pictograph is mapped through both.
//
// A drawing element owns its picture table (element flag 0x2000000, the
// table in its second handle). Chart parts name a pictograph of their
// chart; the chart code answers it, with the plot area and the tick lists
// of its axes, through an installable entry.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "platform/graphics/region.h"

enum : uint8_t {
  kPictoFirstMode = 50,       // blend kinds 50 and above are pictographs
  kPictoOwnSize = '2', kPictoStretch = '3', kPictoProportional = '4', kPictoTile = '5',
  kPictoTickStretch = '6', kPictoTickProportional = '7', kPictoStretchy = '8',
};
// The pictograph options byte (GraphicElement::blendSteps).
enum : uint8_t { kPictoAlignMask = 0x0F, kPictoInPlotArea = 0x10, kPictoMeasureShadows = 0x20 };
// The flag byte (GraphicElement::fillFlags): the part's pictograph comes from its chart.
enum : uint8_t { kPictoFromChart = 0x20, kPictoBuiltIn = 0x04 };

// Draws the picture table with the window's mapping in force.
typedef void (*PictoDrawProc)(WindowRef window, Handle table, intptr_t parameter);

struct PictoDrawInfo {
  WindowRef window;
  uint8_t options;
  uint8_t mode;            // '2' to '8'
  Handle table;
  LargeRect area;          // the element's bounds
  LargeRect plotArea;      // chart parts
  PictoDrawProc draw;
  intptr_t parameter;
  Handle ticks1, ticks3;   // int32_t offsets of the axes' ticks; null for none
  bool valueAxis1, valueAxis3;
};

// What the chart code answers for a chart part's pictograph: a picture
// table (freed after drawing when owned), the plot area, and for the tick
// modes the tick lists of axes 1 and 3 with whether each is a value axis.
struct PictoChartSource {
  Handle table;
  bool ownsTable;
  bool proportional;       // the part is always drawn in mode '4'
  LargeRect plotArea;
  Handle ticks1, ticks3;   // freed after drawing
  bool valueAxis1, valueAxis3;
};
typedef bool (*ChartPictoProc)(WindowRef window, const ElementRec* part, bool wantTicks, PictoChartSource* out);
void SetChartPictoProc(ChartPictoProc proc);   // null: chart parts draw no pictograph
bool ChartPictoProcInstalled();

// Shrinks r to the reference's proportions, centred.
void MakePropScale(LargeRect* r, const LargeRect* reference);
// The top-left of a box placed in the area by the alignment code 0 to 8.
LargePoint CalcFirstPoint(const LargeRect* box, const LargeRect* area, int16_t alignment);
// The picture's bounds; 0 for an empty table.
int16_t GetPictoBound(const PictoDrawInfo* info, LargeRect* out);

void DrawPictoTypes(PictoDrawInfo* info);
void DrawPictoStretchy(PictoDrawInfo* info);
// Draws the element's pictograph: 1, or 0 when it has none that can be drawn.
int16_t ImagePicto(WindowRef window, ElementRec* element, PictoDrawProc draw, intptr_t parameter, int16_t flag);
// With the standard draw procedure, inside the current clip; a chart
// symbol's built-in shape is its character of the built-in symbol font.
void DrawPicto(WindowRef window, ElementRec* element, RgnHandle clip);
// The standard draw procedure: the table's update with the mapping on.
void DrawIt(WindowRef window, Handle table, intptr_t parameter);

// Gives the element its own copy of the table as its pictograph in the
// mode and options, freeing the one it held; with noFrame its fill and
// line are switched off so that only the picture shows. 1, or 0 when the
// copy could not be made.
int16_t SetElementPicto(WindowRef window, ElementRec* element, Handle table, uint8_t blend, uint8_t options,
                        bool noFrame);
// Removes an element's pictograph: its table is freed and its fill shows again.
void RemoveElementPicto(ElementRec* element);
