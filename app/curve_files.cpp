// Curve-fit definition files (see curve_files.h).
#include "app/curve_files.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "docfiles/open_filters.h"
#include "foundation/handles.h"
#include "platform/nav/nav.h"

namespace {

// Moves curve definitions between disk and a handle as plain bytes, without interpreting them.
// LoadCurve also passes the four box choices through the flags here, while SaveCurve numbers its
// proposed names from the counter.
uint32_t QPLoadFlags = 0;
int32_t s_curveNameCounter = 1;

// Files larger than this are no curve definition.
constexpr std::streamoff kMaxCurveFile = 1 << 20;

const char* const kBoxLabels[] = {"Formula", "Independent variable", "Constants", "Parameters"};

}  // namespace

Handle LoadCurve(uint32_t* bits) {
  QPLoadFlags = *bits;
  nav::OpenRequest request;
  request.prompt = "Load Curve Definition";
  request.types = {{"Curve definitions", {"qcf"}}};
  request.filter = CurveFitFilesFilter;
  for (int k = 0; k < 4; k++) request.checkBoxes.push_back({kBoxLabels[k], (QPLoadFlags & (1u << k)) != 0});
  const nav::Reply reply = nav::RunOpenDialog(request);
  if (!reply.checkBoxes.empty()) {
    // Only the low four bits are replaced: 0x15 with just the second box ticked becomes 0x12.
    QPLoadFlags &= ~0xFu;
    for (size_t k = 0; k < 4 && k < reply.checkBoxes.size(); k++)
      if (reply.checkBoxes[k]) QPLoadFlags |= 1u << k;
  }
  *bits = QPLoadFlags;
  // The caller's bits are already updated here, so box choices returned with a cancelled dialog
  // are kept.
  if (!reply.accepted || reply.paths.empty()) return nullptr;
  std::ifstream in(reply.paths[0], std::ios::binary);
  if (!in) return nullptr;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // A failed tellg gives -1 and is refused; exactly 1 << 20 bytes is accepted. The limit also
  // keeps the later narrowing to int32_t exact.
  if (size < 0 || size > kMaxCurveFile) return nullptr;
  in.seekg(0);
  std::vector<char> bytes(static_cast<size_t>(size));
  if (size && !in.read(bytes.data(), size)) return nullptr;
  // An empty file gives a handle of size zero, not null, so callers can tell it from a cancelled
  // dialog.
  Handle h = mem::NewHandle(int32_t(size));
  if (h && size) std::memcpy(*h, bytes.data(), bytes.size());
  return h;
}

void SaveCurve(Handle bytes) {
  if (!IsValidHdl(bytes)) return;
  nav::SaveRequest request;
  request.prompt = "Save Curve Definition";
  char name[64];
  std::snprintf(name, sizeof name, "Untitled Curve Fit #%d.qcf", s_curveNameCounter);
  request.name = name;
  request.types = {{"Curve definitions", {"qcf"}}};
  const nav::Reply reply = nav::RunSaveDialog(request);
  if (!reply.accepted || reply.paths.empty()) return;
  std::ofstream out(reply.paths[0], std::ios::binary | std::ios::trunc);
  if (!out) return;
  out.write(*bytes, mem::GetSize(bytes));
  out.close();
  // The number advances only once a file was opened for writing, so a cancelled save proposes the
  // same name again.
  s_curveNameCounter++;
}
