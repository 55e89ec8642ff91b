// The slide export's entries for the shell (see sorter_services.h).
#include "app/sorter_services.h"

namespace {
SlideExportServices gExport{};
}

void SetSlideExportServices(const SlideExportServices* services) {
  gExport = services ? *services : SlideExportServices{};
}
const SlideExportServices& SlideExport() { return gExport; }
