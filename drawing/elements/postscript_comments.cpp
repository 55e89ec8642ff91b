// PostScript in picture comments. See postscript_comments.h.
#include "drawing/elements/postscript_comments.h"

#include <cstring>

#include "foundation/handles.h"
#include "platform/graphics/picture.h"
#include "platform/memory/owned_handle.h"

namespace {
constexpr size_t kMaxText = 32767;   // the comment's data length is a signed 16-bit value
}

void StickCommentInOutput(const char* text) {
  size_t length = text ? strnlen(text, kMaxText + 1) : 0;
  if (length > kMaxText) return;
  const mem::OwnedHandle block(mem::NewHandle(int32_t(length)), &DeleteHandle);
  if (!block) return;
  if (length) std::memcpy(*block.Get(), text, length);
  gfx::PicComment(kPostScriptBeginNoSave, 0, nullptr);
  gfx::PicComment(kPostScriptHandle, int(length), block.Get());
  gfx::PicComment(kPostScriptEnd, 0, nullptr);
}
