// The element classes of templates: masters (kinds 100 to 105), drawn in a
// template view with the template tool palette, each naming its role in a
// dotted frame and invisible on pages; and placeholders (kinds 120 to 125),
// the prompts a page shows for a master that no page item follows, which a
// double click turns into a real text, bullet text or (for a chart) the
// place of the next chart; a graphic placeholder given a fill becomes a
// rectangle. Both are text elements at heart and pass most messages to the
// text class.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"

// 1 while a chart placeholder waits for its chart; 65535 after an
// organisation chart placeholder was handled.
extern int16_t DoubleClickChartProto;

int32_t MasterClass(int32_t message, intptr_t object, intptr_t parameter);
int32_t ProtoClass(int32_t message, intptr_t object, intptr_t parameter);

// Item of list 1776 that a master of the kind shows as its own text.
int16_t MasterTextItem(int16_t kind);
// Turns placeholder n of the table into its real element (see masters.h).
void ConvertProto(WindowRef window, Handle table, int16_t n);
// Turns the text element n, made from a placeholder and emptied by an edit,
// back into that placeholder with its prompt; 1 when it did, 0 (nothing
// changed) for an element that follows no master.
int16_t RestoreProtoToMaster(WindowRef window, Handle table, int16_t n);
// Replaces a text placeholder's prompt by a single space.
void TextProtoToRealText(WindowRef window, Handle table, int16_t n);

// The frame of the new chart's placeholder on the window's page: the
// placeholder chosen (ProtoChartToUse), or, while a placeholder is selected
// and none is chosen yet, the first chart placeholder, which becomes the
// chosen one. False when there is none.
bool ScanForChartProto(WindowRef window, LargeRect* frame);

// Start-up: kinds 100 to 105 and 120 to 125 get their classes, and the
// element copies learn them.
void InstallMasterClasses();
