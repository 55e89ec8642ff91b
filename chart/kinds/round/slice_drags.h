// Dragging pie slices and labels: a slice of a pie or a multi-pie moves
// only along its middle radius and never past the centre, and its new
// distance from the centre, measured in the inner square, becomes its
// explode distance; a dragged label's move is added to its stored offsets.
// The drawing window's slice drag calls InitSliceDrag once, RestrictSliceDrag
// at every move and UpdateSliceFormat after a move.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "drawkit/tracking.h"

struct SliceDragState {
  LargePoint pieCentre;
  double intercept, slope;
  int32_t rightLimitH, leftLimitH, bottomLimitV, topLimitV;
  LargePoint startMouse;
  LargePoint constrainedMouse;
  LargePoint startSliceCentre;
  uint16_t quarter;  // kSliceRight ... kSliceFreeH
};
enum : uint16_t { kSliceRight = 1, kSliceLeft = 2, kSliceBottom = 4, kSliceTop = 8, kSliceFreeH = 16 };

int16_t InitSliceDrag(Handle table, ElementRec* slice, SliceDragState* state, const LargePoint* mouse);
void CorrectForSplit(Handle table, ElementRec* slice);
void RestrictSliceDrag(ElementRec* slice, SliceDragState* state, const LargePoint* mouse);
int16_t UpdateSliceFormat(ElementRec* slice, SliceDragState* state, uint16_t exception);
int16_t UpdatePieLabelFormat(const ElementRec* label, int32_t dv, int32_t dh, uint16_t exception);

// The drawing window's drag of a selected slice: tracks the mouse with
// PieConstrainer as the tracker's step hook and, when the mouse moved,
// stores the slice's new explode distance; 1 when it was moved.
int16_t DragPieSlice(WindowRef window, Handle table, int16_t element, int32_t v, int32_t h, uint16_t exception);
// Keeps the tracked slice on its middle radius.
void PieConstrainer(TrackerRec* tracker);
