// Box guides: thin lines between the boxes of neighbouring categories, from
// the value end of a series' box to the next category's box of that series
// (for build-up charts level lines from the top of one step to the next).
// On with General flag 0x20000000. The boxes of one break segment are
// collected by the segment's builder while it builds them and turned into
// one poly-line per series (one in all for the stacked build-up kind 69) at
// the segment's end; the collection goes with the builder's scope.
#pragma once

#include <cstdint>
#include <vector>

struct BoxBuildRec;

enum : int16_t { kBoxGuidePart = -321 };

// One collected box: its series and category and its unclipped user box.
struct GuideBox {
  int32_t series, category;
  double top, left, bottom, right;
};

// Whether the chart shows guides.
bool BoxGuidesOn();
// Records the box just built in the segment's collection.
void AddGuideBox(std::vector<GuideBox>* boxes, const BoxBuildRec* rec);
// The guide elements of the segment whose boxes were collected; 0 or an
// error.
int16_t MakeGuideBoxElements(const BoxBuildRec* rec, std::vector<GuideBox> boxes);
