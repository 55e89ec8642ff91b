// The arc element (kind 6): a piece of the ellipse about the element's
// origin with radii rh and rv (large units), from a start to an end angle
// (1/256 degree, clockwise from 12 o'clock). It is drawn as a wedge closed
// to the centre unless either radius line is switched off (flags 0x800,
// 0x1000), when it is an open arc; its fill always covers the wedge. The
// angles are kept in a normal form: start <= end, at most a full turn
// apart. Reshape mode drags either end along the ellipse.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "foundation/handles.h"

constexpr uint32_t kElemArcHidden = 0x100, kElemNoStartRadius = 0x800, kElemNoEndRadius = 0x1000;
constexpr int16_t kPartChartBackArc = -3, kPartChartBackArc2 = -73;

// The arc's numbers share the record's four kind words: rh at 112, rv at
// 116, start at 120, end at 124.
inline int32_t& ArcRadiusH(ElementRec* e) { return e->startAngle; }
inline int32_t& ArcRadiusV(ElementRec* e) { return e->arcAngle; }
inline int32_t& ArcStart(ElementRec* e) { return e->kindData120; }
inline int32_t& ArcEnd(ElementRec* e) { return e->kindData124; }

int32_t ArcClass(int32_t message, intptr_t object, intptr_t parameter);
int32_t EditArcClass(int32_t message, intptr_t object, intptr_t parameter);

void ArcToLRect(int32_t v, int32_t h, int32_t rv, int32_t rh, LargeRect* out);
void ArcEndPoint(int32_t angle, int32_t rv, int32_t rh, int32_t v, int32_t h, LargePoint* out);
void MakeNiceAngles(ElementRec* element);
// The bounds and defining rectangle from the centre, radii and angles.
void SetArcElementBounds(ElementRec* element);
void SetArcBounds(Handle table, int16_t n);
// The centre, then the arc as Bezier points (a new handle), or null.
Handle MakeArcBezier(const ElementRec* element);
