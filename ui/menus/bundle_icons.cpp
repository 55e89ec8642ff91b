// Icons of the bundle (see bundle_icons.h).
#include "ui/menus/bundle_icons.h"

#include <map>
#include <string>

#include "platform/cf/bundle.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/surface.h"

gfx::Surface* GetIconRefByName(const char* name) {
  // Kept for the life of the process, and never destroyed, so that the
  // surfaces stay reachable to the end.
  static auto& icons = *new std::map<std::string, gfx::Surface*>;
  auto found = icons.find(name);
  if (found != icons.end()) return found->second;
  std::string path = bundle::ResourcePath(name, "png");
  gfx::Surface* image = path.empty() ? nullptr : gfx::ReadSurfacePNG(path.c_str());
  icons[name] = image;
  return image;
}

void DrawIconCentred(const char* name, const Rect& r) {
  gfx::Surface* icon = GetIconRefByName(name);
  if (!icon) return;
  gfx::DrawImage(icon, r.left + (r.right - r.left - 32) / 2, r.top + (r.bottom - r.top - 32) / 2);
}
