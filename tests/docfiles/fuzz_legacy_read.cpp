// Fuzz target: arbitrary bytes read as a legacy sectioned file, block by
// block, the same bytes naturalized as sections and records, and handed to
// every byte swapper and converter of the stored forms. Every failure must
// come back as a result; nothing may crash or read outside its buffers.
#include <cstdint>
#include <cstdio>
#include <string>

#include "docfiles/legacy_sections.h"
#include "docfiles/naturalization.h"
#include "docfiles/struct_swap.h"
#include "foundation/messages.h"
#include "platform/files/files.h"
#include "tests/docfiles/legacy_damage.h"

namespace {

const std::string& ScratchPath() {
  static std::string path = [] {
    std::string folder, file;
    files::FindFolder(files::Folder::kTemporary, true, &folder);
    files::CreateTempFile(folder, "fuzz-legacy-", 0, 0, &file);
    return file;
  }();
  return path;
}

void ReadBlocks(const uint8_t* data, size_t size) {
  FILE* f = std::fopen(ScratchPath().c_str(), "wb");
  if (!f) return;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  FileRec rec{};
  rec.quiet = 1;
  if (files::Open(ScratchPath(), files::kPermRead, &rec.refNum) != kNoErr) return;
  Handle h = mem::NewHandle(0);
  // The kinds to expect come from the data itself, so every path is reached.
  for (size_t i = 0; i < 8 && i < size; i++) {
    const int16_t kind = int16_t(int8_t(data[i]) % 34);
    if (!ReadHandle(&rec, kind, h, int16_t(data[i] & 0x40), 35)) break;
  }
  mem::DisposeHandle(h);
  files::Close(rec.refNum);
}

void Naturalize(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return;
  Handle h = mem::HandleFromBytes(data, int32_t(size));
  if (!h) return;
  for (int16_t kind : {10, 13, 18}) NaturalizeFileSection(kind, h, size ? int16_t(data[0] % 40) : 0, kToNative);
  LockNaturalization(1);
  for (int16_t code = -148; code <= -101; code++) NaturalizeData(*h, int32_t(size), code, kToNative);
  LockNaturalization(0);
  mem::DisposeHandle(h);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    ShowNoWindows = true;
    return Naturalization(1) != 0 && SwapIt(kSwapBeginIndex, 0, 0, 0, 70) != 0;
  }();
  if (!ready) return 0;
  ReadBlocks(data, size);
  Naturalize(data, size);
  ConvertEveryWay(data, size);
  return 0;
}
