// Picture elements (kinds 13 and 54): a QuickDraw picture drawn scaled into
// the element's box over the rectangle of its attributes, with its
// transparency and rotation; pictures cannot be flipped. Metafile (kind 76)
// and embedded-object (kind 52) elements keep the data they were read with,
// uninterpreted, and show the application's placeholder picture (901 and
// 902) in their box.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "platform/graphics/quartz.h"

enum : int16_t { kKindPicture = 13, kKindOldPicture = 54, kKindOLE = 52, kKindMetaFile = 76 };
enum : int16_t { kMetaFilePicture = 901, kOLEPicture = 902 };

int32_t PictClass(int32_t message, intptr_t object, intptr_t parameter);
int32_t MetaFileClass(int32_t message, intptr_t object, intptr_t parameter);
int32_t OLEClass(int32_t message, intptr_t object, intptr_t parameter);

// Draws picture data fitted into the box of the context, from a copy of its
// bytes (nothing for empty or damaged data).
void DrawPictureData(gfx::CGContextRef ctx, CGRect box, Handle pict);

// The picture's frame size in points and its resolutions (16.16, 72 dpi
// when the picture does not say); false when the data is too short.
bool GetPictInfo(Handle pict, int32_t* width, int32_t* height, int32_t* hRes, int32_t* vRes);

// A selected picture element in the table with a copy of the picture, of the
// frame's size (scaled by the picture's resolution over the given one when
// one is given, and halved until it is at most 1440 points high), its
// top-left corner at the drop point (window pixels) or centred in the
// window's drawing area. When placeholder names a placeholder of the table
// (negative: none), that element takes the copy and keeps its box. Answers
// 1, or 0 when no element could be had.
int16_t MakePictureObject(WindowRef window, Handle* table, Handle pict, const Point* drop, int32_t hRes,
                          int32_t vRes, int16_t placeholder);
// A new element table of one picture element (a copy of the picture) of
// the frame's size at (0, 0); 1, or 0 with *out cleared.
int16_t MakePicObjectTable(WindowRef window, Handle pict, Handle* out);
