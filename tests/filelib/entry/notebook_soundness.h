// Whether a notebook a read handed back is sound, judged from the memory
// layout alone: the document tests and the fuzz target ask it of every
// read that answers 0.
#pragma once

#include <cstddef>
#include <string>

#include "filelib/entry/document_io.h"
#include "platform/memory/memory.h"

namespace fixtures {

constexpr size_t kHeadSheetCountAt = 1840;
constexpr size_t kHeadDrawingCountAt = 70;

// What makes the notebook unsound, or "" when it is sound: the head and
// every sheet it counts, as many as the summary says, only live handles or
// 0 in the slots of the head, the sheets and the drawings, sound cell grids
// and lists.
std::string Unsoundness(Handle notebook, const QPIO::MFileHeaderStruct& summary);

}  // namespace fixtures
