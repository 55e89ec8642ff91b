// The polar mapping of the polar chart kind, which the line, symbol and
// value builders use for kind 22: each builder opens a mapping of its own
// for the chart being built and turns every (radius, angle) pair into a
// point with it. The round chart kinds install the services at start-up;
// without them a builder has no polar mapping.
#pragma once

#include <cstdint>
#include <memory>

#include "drawkit/large_coords.h"

struct PolarContext;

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
