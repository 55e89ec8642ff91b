// The polar axis dialog ('DLGI' 4024): the angle axis of a polar chart.
// The major step in degrees and the minor divisions, the start and end
// angles (each with an automatic setting) and whether they carry labels,
// the reference angle, and the direction in which angles increase. It
// always edits axis 1.
#pragma once

#include <cstdint>

#include "ui/dialogs/dialog_items.h"

constexpr int16_t kPolarAxisDialogId = 4024;

// Items of 'DLGI' 4024.
enum : int16_t {
  kPAShow = 3, kPAMajor = 6, kPAMajorAuto = 7, kPAMinor = 8, kPAMinorAuto = 9, kPAStart = 12, kPAStartAuto = 13,
  kPAStartLabel = 14, kPAEnd = 15, kPAEndAuto = 16, kPAEndLabel = 17, kPAReference = 19, kPAClockwise = 21,
  kPAAnticlockwise = 22,
};

// The entry: level 1 as a sub-dialog. The next chart-menu code, or 1 when
// the chart changed and 0 when it did not.
int16_t PolarAxisDialog(uint16_t level, WindowRef chartWindow);
int16_t InitPolarAxisDialog(DialogItemListH items);
int16_t SavePolarAxisDialog(DialogItemListH items, int16_t hitItem, Handle snapshot);
void DisposePolarAxisDialog(DialogItemListH items);
// Counters 6, 8, 12 and 15 and the automatic boxes from the stored axis.
void UpdateAngleAxisAuto(DialogItemListH items);
// The label-location bits of the polar options after a change between a
// full and a partial circle.
uint32_t UpdateFullPartialLabelPositions(uint32_t flags, bool partialAtOpening, bool partialNow);

// The item procedures a test reaches directly.
int16_t MajorMinorClick(DialogItemListH items, int16_t item, WindowClickParams* click);
int16_t PolarShowButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click);
