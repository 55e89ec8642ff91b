// An element's cached PDF rendering: the rich-text classes keep the drawing
// of their text in the element's second handle, valid while kElemPDFValid
// is set, and draw from it until the text changes. Whoever changes an
// element's text (its class, or undo exchanging it) discards the cache.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"

// The top flag bit on a text element: its second handle holds the cache.
constexpr uint32_t kElemPDFValid = 0x80000000u;

// The element's cached PDF: a live handle that holds a PDF, else none (a
// stored flag may bring a number that names nothing, or another block).
Handle CachedPDF(const ElementRec* element);
// Frees the cache, if any, and clears its flag.
void DiscardCachedPDF(ElementRec* element);
