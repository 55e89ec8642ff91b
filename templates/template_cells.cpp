/*
 * Draws one cell in two passes: first the name in the bottom band under a narrowed clip, then the
 * picture or glyph at the top under the caller's own clip. The picture is looked up in the item's
 * library, then among the built-in resources, and a glyph stands in when both fail. NicePicture
 * reports where it drew, so the frame follows the picture and not the square.
 */
#include "templates/template_cells.h"

#include <algorithm>

#include "chart/objects/gallery_lists.h"
#include "foundation/chart_kinds.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/region.h"
#include "platform/memory/fourcc.h"
#include "platform/resources/resources.h"
#include "platform/text/port_text.h"
#include "templates/library_window.h"

void DrawTheTemplate(const TemplateDesc& desc, const Rect& rect, bool fullWidth) {
  gfx::TextSize(9);
  gfx::TextFont(0);
  Rect band = rect;
  band.top = int16_t(band.bottom - kTemplateNameBand);
  RgnHandle saved = gfx::NewRgn(), clip = gfx::NewRgn(), area = gfx::NewRgn();
  gfx::GetClip(saved);
  Rect around = rect;
  gfx::InsetRect(&around, -1, -1);
  gfx::RectRgn(area, around);
  // Intersecting with the saved clip keeps a long name inside the cell without reaching areas the
  // caller had masked off.
  gfx::SectRgn(saved, area, clip);
  gfx::SetClip(clip);
  txt::TextBoxOptions options;
  // Centred; the names are short, so there is nothing to justify.
  options.bits = txt::kBoxSetFlush | txt::kBoxFontFallback;
  options.flush = 0.5;
  const uint8_t* name = desc.name();
  // The name is length-prefixed: byte 0 holds the count and the text starts at byte 1.
  txt::DrawTextBoxInPort(reinterpret_cast<const char*>(name + 1), name[0], band, &options, nullptr);
  gfx::SetClip(saved);
  gfx::DisposeRgn(saved);
  gfx::DisposeRgn(clip);
  gfx::DisposeRgn(area);
  gfx::TextFont(0);
  gfx::TextSize(0);
  gfx::TextFace(0);

  Rect box = rect;
  box.bottom = int16_t(box.top + kTemplatePictureSize);
  if (!fullWidth) box.right = int16_t(box.left + kTemplatePictureSize);
  Handle picture =
      GetLibHandle(FourCC("PICT"), int16_t(desc.itemNumber()), int16_t(desc.libraryFile()), desc.itemIndex());
  // Noted before the fallback reuses the variable: only a library picture is disposed of below, as
  // a resource picture belongs to the resource manager.
  bool ours = picture != nullptr;
  const ChartKind kind = ChartKindOrNone(desc.kind());
  if (!picture && kind != kNoChartKind)
    picture = res::Get(FourCC("PICT"), int16_t(kBuiltInTemplatePictures + StoredChartKind(kind)));
  if (picture) {
    box = NicePicture(picture, box);
  } else if (kind != kNoChartKind) {
    // A kind without a picture of its own shows the gallery's glyph of it.
    const int16_t side = int16_t(std::min(box.right - box.left, box.bottom - box.top) - 16);
    // In a 72-pixel square the side is 56, which leaves 8 pixels around the glyph.
    const int16_t left = int16_t((box.left + box.right - side) / 2), top = int16_t((box.top + box.bottom - side) / 2);
    DrawKindGlyph(kind, Rect{top, left, int16_t(top + side), int16_t(left + side)});
  }
  if (ours) mem::DisposeHandle(picture);
  gfx::FrameRect(box);
}

Rect NicePicture(gfx::PicHandle picture, const Rect& rect) {
  Rect frame = gfx::GetPictureFrame(picture);
  int w = frame.right - frame.left, h = frame.bottom - frame.top;
  int boxW = rect.right - rect.left, boxH = rect.bottom - rect.top;
  Rect at = rect;
  // A 40 by 30 picture in a 72-pixel square lands 16 from the left and 21 from the top. One of 100
  // by 50 is too wide, so it fills the whole square and loses its proportions.
  if (w <= boxW && h <= boxH) {
    at.left = int16_t(rect.left + (boxW - w) / 2);
    at.top = int16_t(rect.top + (boxH - h) / 2);
    at.right = int16_t(at.left + w);
    at.bottom = int16_t(at.top + h);
  }
  gfx::DrawPicture(picture, at);
  return at;
}

