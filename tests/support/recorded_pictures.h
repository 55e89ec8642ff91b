// Pictures made for tests: what a drawing routine draws on a scratch port
// between OpenPicture and ClosePicture, as the picture's bytes.
#pragma once

#include <string>

#include "foundation/handles.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/quickdraw.h"

namespace pictures {

inline std::string Record(const Rect& frame, void (*draw)()) {
  gfx::Port port = gfx::NewPort(frame.right + 10, frame.bottom + 10);
  gfx::SetPort(port);
  gfx::PicHandle pic = gfx::OpenPicture(frame);
  draw();
  gfx::ClosePicture();
  std::string bytes(*pic, size_t(mem::GetSize(pic)));
  gfx::KillPicture(pic);
  gfx::SetPort(nullptr);
  gfx::DisposePort(port);
  return bytes;
}

}  // namespace pictures
