// Label elements: the drawing elements that show chart text. A builder makes
// the element with its text info, then AddChartLabel measures and word-wraps
// the text into a new label record, sizes the element to it at (0, 0) and
// stores the record in the table's label list; the builder moves it into
// place. LabelClass draws, highlights and re-fonts label elements;
// ValueLabelClass serves the value-label elements behind the floating value
// label.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chart/axes/label_records.h"
#include "platform/memory/procs.h"

// OR-ed into every new label element's flags: the chart's new-baseline flag.
extern uint32_t RecalcBaseline;
// Element flag of a label that has been set up.
constexpr uint32_t kElemLabelSetUp = 0x400;

// Makes element n of the table a measured label of the text (UTF-8, inline
// codes allowed); the right edge of its defining rectangle is the wrap width
// (0: none). 0 or the label list's error. first has no effect.
int16_t AddChartLabel(Handle table, const char* text, int16_t element, int16_t first);
// Measures the text and resizes record to hold the label record.
void MakeUnicodeLabel(const char* text, const TextElement& info, Handle record, int32_t wrapWidth);
// Sizes element n to the record (a non-zero width override is written into
// the record first) and ties it to its label id and table.
void SetupLabelElement(Handle record, Handle table, int16_t element, int16_t labelId, int32_t widthOverride);
// Measures element n's text again at a new wrap width (0: natural width).
int16_t RewrapLabel(Handle table, int16_t element, int32_t width);
// The whole text of a label record, inline codes included.
std::string RecoverText(Handle record);
void ResetLabelCounter(int16_t value);

// The label measurer: fills header (and the soft line-break offsets) for
// the text at the wrap width in large units (0: no wrapping).
void WrapUnicodeText(LabelRecord* header, std::vector<int16_t>* breaks, int32_t wrapWidth,
                     const std::u16string& text, const TextElement& info);
// Bytes of the text in UTF-8; 0 when some unit does not convert.
int32_t CountCFStringUTF8Chars(const std::u16string& text);

int32_t LabelClass(int32_t message, intptr_t object, intptr_t parameter);
int32_t ValueLabelClass(int32_t message, intptr_t object, intptr_t parameter);
ProcRef LabelClassRef();
ProcRef ValueLabelClassRef();
// What value labels answer to message 136 (their text as an attributed
// string), installed by the floating value label; 0 without it.
typedef int32_t (*LabelStringProc)(WindowRef window, intptr_t parameter);
void SetValueLabelStringProc(LabelStringProc proc);
bool ValueLabelStringProcInstalled();
