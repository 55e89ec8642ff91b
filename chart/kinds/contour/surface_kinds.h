// The surface chart kinds: surface lines and filled surfaces of a Z table
// (kinds 34 and 35) and of scattered X-Y-Z points (25 and 29), built inside
// the three-dimensional scene between its common back and front: floor
// map, surface (body or bands, then the visible level lines), skirts and
// ceiling lines, in that order. A rebuild copies the previous elements when
// nothing that shapes the surface changed; the XYZ kinds reuse the net
// saved in the format list while their data stand. Their default formats.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"

// The parts a rebuild copies, and the items whose change forces a rebuild
// (each ended by 0).
extern const int16_t kSurfaceFillListIDs[];
extern const int16_t kSurfaceLineListIDs[];
extern const int16_t kSurfaceDirtItems[];

// Counts the surfaces drawn afresh (a rebuild that copies the previous
// elements draws none).
extern uint32_t gSurfaceDraws;

int16_t StartSurfaceLineChart();
int16_t StartSurfaceFillChart();
int16_t StartXYZSurfaceLineChart();
int16_t StartXYZSurfaceFillChart();
int16_t SurfaceLineDraw();
int16_t SurfaceFillDraw();
int16_t XYZSurfaceLineDraw();
int16_t XYZSurfaceFillDraw();

int16_t InitSurfaceLineParts(FormatRequest* request);
int16_t InitSurfaceFillParts(FormatRequest* request);
int16_t InitXYZSurfaceLineParts(FormatRequest* request);
int16_t InitXYZSurfaceFillParts(FormatRequest* request);
int16_t InitXYZSurfaceParts(FormatRequest* request);
int16_t InitSurfaceParts(FormatRequest* request);

// The kind-table entries of kinds 25, 29, 34 and 35.
void InstallSurfaceKinds();
void RemoveSurfaceKinds();
