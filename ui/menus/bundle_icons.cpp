// Icons of the bundle (see bundle_icons.h).
#include "ui/menus/bundle_icons.h"

#include <cairo.h>

#include <map>
#include <string>

#include "platform/cf/bundle.h"
#include "platform/graphics/port.h"
#include "platform/graphics/surface.h"

cairo_surface_t* GetIconRefByName(const char* name) {
  // Kept for the life of the process, and never destroyed, so that the
  // surfaces stay reachable to the end.
  static auto& icons = *new std::map<std::string, cairo_surface_t*>;
  auto found = icons.find(name);
  if (found != icons.end()) return found->second;
  std::string path = bundle::ResourcePath(name, "png");
  cairo_surface_t* image = path.empty() ? nullptr : gfx::ReadSurfacePNG(path.c_str());
  icons[name] = image;
  return image;
}

void DrawIconCentred(const char* name, const Rect& r) {
  cairo_surface_t* icon = GetIconRefByName(name);
  cairo_t* cr = gfx::GetPortCairo(gfx::GetPort());
  if (!icon || !cr) return;
  int left = r.left + (r.right - r.left - 32) / 2, top = r.top + (r.bottom - r.top - 32) / 2;
  cairo_save(cr);
  cairo_set_source_surface(cr, icon, left, top);
  cairo_paint(cr);
  cairo_restore(cr);
}
