// The depth faces of a box: under pseudo-3-D depth every box gets two flat
// polygons along one vertical and one horizontal edge, running from the
// front face by the chart's depth vector, so that it looks like a solid.
#pragma once

#include <cstdint>

struct BoxBuildRec;

// Fills the element the box builder took (rec->element) as the face of
// rec->part (-12 along a vertical edge, -14 along a horizontal one); 0 or
// the poly list's error.
int16_t SetDepthBoxElement(BoxBuildRec* rec);
