// The template Open dialog's preview. See template_preview.h.
#include "docfiles/template_preview.h"

#include <algorithm>

#include "docfiles/open_dialog_rows.h"
#include "docfiles/template_file.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/quickdraw.h"
#include "platform/memory/owned_handle.h"

namespace {

// The largest preview the dialog's area holds, in pixels each way.
constexpr int kLargestPreview = 200;

}  // namespace

gfx::Port TemplatePreviewPort(const std::string& path, void*) {
  Handle picture = nullptr, colourTable = nullptr;
  if (!ReadTemplatePreview(path, &picture, &colourTable)) return nullptr;
  // The colour table serves screens of 256 colours; this one shows the
  // picture's own colours.
  const mem::OwnedHandle ownedPicture(picture), ownedTable(colourTable);
  const Rect frame = gfx::GetPictureFrame(gfx::PicHandle(picture));
  const double width = frame.right - frame.left, height = frame.bottom - frame.top;
  if (width <= 0 || height <= 0) return nullptr;
  const double scale = std::min(1.0, kLargestPreview / std::max(width, height));
  const int shownWidth = std::max(1, int(width * scale)), shownHeight = std::max(1, int(height * scale));
  gfx::Port port = gfx::NewPort(shownWidth, shownHeight);
  if (!port) return nullptr;
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(port);
  const Rect all{0, 0, int16_t(shownHeight), int16_t(shownWidth)};
  gfx::RGBBackColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
  gfx::EraseRect(all);
  const int16_t drawn = gfx::DrawPicture(gfx::PicHandle(picture), all);
  gfx::SetPort(saved);
  if (drawn != 0) {
    gfx::DisposePort(port);
    return nullptr;
  }
  return port;
}

void InstallTemplateFilePreview() { SetLayoutPreviewProc(TemplatePreviewPort); }
