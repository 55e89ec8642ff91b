// The section operations of the sequencers: one per tag of the tag list.
//
// Each translates one section of a document between the source and the
// destination through the notebook record that the notebook section
// filled; the later sections reach the notebook's list links through it.
// Reading and writing use the same operations; `reading` decides where the
// first linked block of a section may lack its block header. The cell data
// (tag 2) and the drawings (tag 6) are translated by the sheet and element
// records and have no operation here.
#pragma once

#include <cstdint>

#include "filelib/entry/notebook_record.h"
#include "filelib/entry/sequencer_sections.h"

namespace QPIO {

class QPStream;
class TranslationData;

// Tag 1, reading: translates the notebook record, then moves the source to
// the section's end. The sheet-data mark becomes where the record ended, or
// for a common file the section's end.
void ReadNotebookSection(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td, QPFileInfo& info,
                         const QPTagItem& item);
// Tag 1, writing: translates the notebook record from memory; the record
// keeps the marks of its two sheet counts.
void WriteNotebookSection(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td);

// Tags 3, 4, 5, 7, 8, 12 to 17. size: the entry's size when reading; when
// writing, the fonts and extended colours take the byte size of their handle.
void SerializeGatherList(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td, bool reading);
void SerializeChartList(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td);
void SerializePrintData(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td);
void SerializeFonts(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td, int32_t size);
void SerializeColors(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td);
void SerializeCalcList(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td);
void SerializeMacCarbonPrintInfo(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td);
void SerializeExtendedColorData(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td,
                                int32_t size);
void SerializePantoneColorData(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td);
void SerializeLinkLocations(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td);
void SerializeLinkData(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td);

// The byte size of the handle a link value of the notebook refers to (0
// for none), as the writer passes it for fonts and extended colours.
int32_t LinkedHandleSize(const LinkValue<Handle>& value);

}  // namespace QPIO
