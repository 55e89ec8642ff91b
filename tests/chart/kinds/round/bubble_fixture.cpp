/*
 * Builds bubble and polar charts for the tests, changes their stored formats and searches the
 * built elements. The setters write format records only and leave the table alone, so a change
 * shows in the elements after the next build: call them from the before callback, or follow them
 * with Rebuild.
 */
#include "tests/chart/kinds/round/bubble_fixture.h"

#include <cstring>

#include "chart/axes/axis_records.h"
#include "chart/axes/value_label_placement.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"

int16_t BubbleTest::MakeBubbles(const std::vector<std::vector<double>>& columns, uint32_t flags,
                                const std::function<void()>& before) {
  // The fixture holds one table at a time; clearing the pointer keeps a build that fails early
  // from leaving the disposed table to be used or disposed again.
  if (table) DisposeElemTable(table);
  table = nullptr;
  return Make(kBubbleKind, columns, flags, before);
}

int16_t BubbleTest::MakePolar(const std::vector<std::vector<double>>& columns, uint32_t flags,
                              const std::function<void()>& before) {
  if (table) DisposeElemTable(table);
  table = nullptr;
  return Make(kPolarKind, columns, flags, before);
}

int16_t BubbleTest::Rebuild() {
  if (table) DisposeElemTable(table);
  table = nullptr;
  // Builds from the notebook as it stands, so data and formats set earlier carry over.
  return notebook.BuildTable(&table);
}

void BubbleTest::SetAxis(int16_t axis, double min, double max, double step, int16_t minor) {
  Axis a{};
  GetFormat(kAxisItem, axis, 0, &a, sizeof a);
  // Only the four automatic bits go, so the given scale holds; other options keep their stored
  // values.
  a.options &= ~uint32_t(kAxisAutoMin | kAxisAutoMax | kAxisAutoMajor | kAxisAutoMinor);
  a.minimum.set(min);
  a.maximum.set(max);
  a.majorStep.set(step);
  a.minorDivisions = minor;
  SetFormat(kAxisItem, axis, 0, &a, sizeof a);
}

void BubbleTest::SetOptions(const std::function<void(BubbleOptions*)>& change) {
  BubbleOptions o{};
  ReadBubbleOptions(&o);
  change(&o);
  SetFormat(kBubbleOptionsItem, 0, 0, &o, sizeof o);
}

void BubbleTest::SetLabelOrientation(int16_t orientation) {
  LabelInfo info{};
  GetFormat(-98, 5, 0, &info, sizeof info);
  info.tickRotation = orientation;
  SetFormat(-98, 5, 0, &info, sizeof info);
}

const ElementRec* BubbleTest::Bubble(int16_t series, int16_t category) {
  for (const ElementRec* e : Part(-kBubblePart))
    if (e->seriesId == series && e->category == category) return e;
  // Null tells a case that the category made no bubble, as with a missing value.
  return nullptr;
}

std::vector<const ElementRec*> BubbleTest::LegendPart(int16_t part) { return PartOf(part, 5); }

std::vector<const ElementRec*> BubbleTest::PartOf(int16_t part, int16_t series) {
  std::vector<const ElementRec*> out;
  for (const ElementRec* e : Part(part))
    if (e->seriesId == series) out.push_back(e);
  return out;
}

bool BubbleTest::Rotated(const ElementRec* e) { return (e->flags & kElemQuarterTurn) != 0; }
