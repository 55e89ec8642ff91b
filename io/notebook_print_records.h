// What a notebook's default page set-up asks of printing: the stored print
// records a notebook carries from older files are let go once their page
// formats are taken, and a new notebook's page size comes from the
// preferences when they hold a default page.
#pragma once

#include <cstdint>

#include "document/notebook_records.h"
#include "platform/graphics/geometry.h"
#include "platform/memory/memory.h"

// The preferences' second flags word asks for their default page record.
constexpr uint32_t kPrefsUseDefaultPage = 0x10;

// Frees each of the five print-record handles of the notebook header (the
// old drawing and sheet records and the three after them) that is a live
// handle and clears all five. Answers 1.
int16_t InitPrintRecords(Handle notebook);

// The preferences' default page record, when they ask for it and it holds a
// page (height and width above 0). False otherwise.
bool PreferredPageSize(DrawingPageSize* out);

// Entries of the NotebookServices this file defines: a new notebook's page
// size and its print settings where it has none, and its old print records
// let go.
namespace notebook_entry {
// The printable area of a page format (0: the default one), in points.
bool PageRectOfFormat(uint32_t format, Rect* out);
bool DefaultPrintSetup(bool drawingViews, Handle oldRecord, const uint8_t* paper, uint32_t* settings,
                       uint32_t* format);
void InitPrintRecords(Handle notebook);
}  // namespace notebook_entry
