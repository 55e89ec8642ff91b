// The polar mapping services. See polar_points.h.
#include "chart/axes/polar_points.h"

#include "chart/engine/chart_records.h"
#include "foundation/entry_fallback.h"

namespace {
// Keeps the installed polar and spider services in two tables and opens mappings through them. A
// builder calls Open and then Map; a spider builder calls Category in between, because Map uses
// the spoke angle stored there. Installing null empties a table, after which Open fails.
PolarPointServices gPolar{};
SpiderPointServices gSpider{};
}

void SetPolarPointServices(const PolarPointServices* s) { gPolar = s ? *s : PolarPointServices{}; }
bool PolarPointServicesInstalled() {
  return HasEntry(gPolar, &PolarPointServices::open) && HasEntry(gPolar, &PolarPointServices::toPolar) &&
         HasEntry(gPolar, &PolarPointServices::close);
}

int16_t PolarMapping::Open() {
  // Dropped first, so a failed Open leaves the mapping inactive even if it was open before.
  context.reset();
  if (!PolarPointServicesInstalled()) return kChartBadKind;
  int16_t err = 0;
  PolarContext* c = gPolar.open(&err);
  if (!c) return err ? err : int16_t(kChartBadKind);
  // The close entry is copied into the deleter, so the context is closed by the services that
  // opened it even if others are installed meanwhile. Copies of the mapping share the context, and
  // the last one closes it.
  context = std::shared_ptr<PolarContext>(c, [close = gPolar.close](PolarContext* p) { close(p); });
  return 0;
}

LargePoint PolarMapping::Map(double radius, double angle) const {
  LargePoint p{};
  if (context) gPolar.toPolar(context.get(), radius, angle, &p);
  return p;
}

void SetSpiderPointServices(const SpiderPointServices* s) { gSpider = s ? *s : SpiderPointServices{}; }
bool SpiderPointServicesInstalled() {
  return HasEntry(gSpider, &SpiderPointServices::open) && HasEntry(gSpider, &SpiderPointServices::category) &&
         HasEntry(gSpider, &SpiderPointServices::toLCS) && HasEntry(gSpider, &SpiderPointServices::close);
}

int16_t SpiderMapping::Open() {
  context.reset();
  if (!SpiderPointServicesInstalled()) return kChartBadKind;
  int16_t err = 0;
  SpiderContext* c = gSpider.open(&err);
  if (!c) return err ? err : int16_t(kChartBadKind);
  context = std::shared_ptr<SpiderContext>(c, [close = gSpider.close](SpiderContext* p) { close(p); });
  return 0;
}

int16_t SpiderMapping::Category(int16_t category, Axis* axis) {
  if (!context) return kChartBadKind;
  return gSpider.category(context.get(), category, axis, &angle);
}

LargePoint SpiderMapping::Map(double value) const {
  LargePoint p{};
  if (context) gSpider.toLCS(context.get(), value, angle, &p);
  return p;
}
