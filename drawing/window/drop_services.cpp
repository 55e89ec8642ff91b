// The drop services (see drop_services.h).
#include "drawing/window/drop_services.h"

namespace {

DropServices gDrop = {};

}  // namespace

void SetDropServices(const DropServices* services) { gDrop = services ? *services : DropServices{}; }
const DropServices& DropServicesNow() { return gDrop; }
