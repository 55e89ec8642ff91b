// The polar mapping of the polar chart kind, which the line, symbol and
// value builders use for kind 22: each builder opens a mapping of its own
// for the chart being built and turns every (radius, angle) pair into a
// point with it. The round chart kinds install the services at start-up;
// without them a builder has no polar mapping.
#pragma once

#include <cstdint>
#include <memory>

#include "chart/engine/chart_records.h"
#include "drawkit/large_coords.h"

struct PolarContext;
struct SpiderContext;

struct PolarPointServices {
  // Loads the polar set-up of the chart being built (records, tick lists,
  // centre and radii); null with *error set when it cannot be read.
  PolarContext* (*open)(int16_t* error);
  void (*toPolar)(const PolarContext* context, double radius, double angle, LargePoint* point);
  void (*close)(PolarContext* context);
};
void SetPolarPointServices(const PolarPointServices* services);
bool PolarPointServicesInstalled();

// One builder's polar mapping.
struct PolarMapping {
  std::shared_ptr<PolarContext> context;
  // 0, kChartBadKind without the services, or the set-up's error.
  int16_t Open();
  bool Active() const { return context != nullptr; }
  LargePoint Map(double radius, double angle) const;
};

// The spider mapping of the spider chart kind, which the symbol and value
// builders use for kind 41: every category is a spoke with a value axis of
// its own, so a point's category chooses the spoke (its angle and scale)
// before its value is mapped along it.
struct SpiderPointServices {
  // Loads the spider set-up of the chart being built; null with *error set
  // when it cannot be read.
  SpiderContext* (*open)(int16_t* error);
  // Makes a category current: its value axis into *axis, its spoke's angle
  // into *angle; 0 or an error.
  int16_t (*category)(SpiderContext* context, int16_t category, Axis* axis, double* angle);
  void (*toLCS)(const SpiderContext* context, double value, double angle, LargePoint* point);
  void (*close)(SpiderContext* context);
};
void SetSpiderPointServices(const SpiderPointServices* services);
bool SpiderPointServicesInstalled();

// One builder's spider mapping.
struct SpiderMapping {
  std::shared_ptr<SpiderContext> context;
  double angle = 0;
  // 0, kChartBadKind without the services, or the set-up's error.
  int16_t Open();
  bool Active() const { return context != nullptr; }
  int16_t Category(int16_t category, Axis* axis);
  LargePoint Map(double value) const;
};
