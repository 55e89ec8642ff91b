// The EPS element (kind 14): an Encapsulated PostScript file held in the
// element's data handle after an optional preview picture of n bytes (n in
// data2); its defining rectangle is the PostScript bounding box, its bounds
// the box on the page. For display the PostScript is converted to PDF once
// per open document, out of process (eps_converter.h), and kept in the
// document's EPS cache; the page is drawn fitted into the box and turned by
// the element's rotation. Until a conversion succeeds the preview picture,
// or a crossed placeholder box without one, is drawn instead. EPS elements
// cannot be flipped.
//
// Everything read from the file is bounded: the DOS header's section must
// lie inside the data, bounding-box lines and font names are read within
// the data and within their slots, and no byte of the data is changed.
#pragma once

#include <cstdint>
#include <string>

#include "drawkit/element_table.h"

constexpr int16_t kKindEPS = 14;

int32_t EPSClass(int32_t message, intptr_t object, intptr_t parameter);

// Finds the bounding box of the PostScript (reducing a DOS EPS file to its
// PostScript section first): bounds (0, 0, height, width) and defining
// rectangle (upper y, lower-left x, lower y, upper-right x), points x 256.
bool AnalyzeEPS(Handle eps, LargeRect* bounds, LargeRect* defining);

// An EPS element in the table from the PostScript (taken over) and the
// preview picture or null; 1, or 0 after an alert (29 no bounding box, 7
// no memory), the handles disposed of. When placeholder names a placeholder
// of the table (negative: none), that element is filled: its bounds stay
// and its defining rectangle becomes the bounding box.
int16_t MakeEPSObject(WindowRef window, Handle* table, Handle eps, Handle preview, int16_t placeholder);

// The cache of converted PDFs of the notebook the window shows: each
// notebook keeps its own in its record, so that a window behind that
// redraws draws its own pictures whichever notebook is in front, and the
// pictures go with the notebook when it closes. A window of no notebook (a
// library's, the clipboard's) keeps its pictures in one cache of this
// module.
Handle GetPDFDataForEPSClass(WindowRef window, int32_t index);
int32_t SetPDFDataForEPSClass(WindowRef window, Handle data, int32_t index);

// Converts the element's PostScript and caches the PDF in the window's
// cache; false with the converter's message.
bool MakePDFFromEPS(WindowRef window, ElementRec* element, std::string* message);
// The message of the last conversion that failed (empty when none did).
const std::string& LastEPSConversionMessage();

// After a notebook is read: a whole cache (a live handle of a cache's
// size whose every entry holds a PDF) is kept, and the elements draw the
// PDFs the file kept for them. Any other is dropped, what it holds of
// live handles freed, and every converted EPS element of the tables is
// marked for conversion again. True when a cache was dropped; an empty
// field is none.
bool FixupEPSPDFList(Handle* cacheField, const Handle* tables, int count);
// Marks every converted EPS element of the table (and of the tables it
// holds) for conversion again.
void ResetPDFEPSLinks(WindowRef window, Handle table);

// The element's index into the cache (offset 100 of the record).
int32_t EPSIndex(const ElementRec* element);
void SetEPSIndex(ElementRec* element, int32_t index);
