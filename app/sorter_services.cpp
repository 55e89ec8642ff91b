// The slide sorter's entries for the shell (see sorter_services.h).
#include "app/sorter_services.h"

namespace {
SorterServices gSorter{};
SlideExportServices gExport{};
}

void SetSorterServices(const SorterServices* services) { gSorter = services ? *services : SorterServices{}; }
const SorterServices& Sorter() { return gSorter; }
void SetSlideExportServices(const SlideExportServices* services) {
  gExport = services ? *services : SlideExportServices{};
}
const SlideExportServices& SlideExport() { return gExport; }
