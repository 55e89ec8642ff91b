// Fuzz target: arbitrary bytes read as a whole document through the
// program's reader (FileToNotebook: the file library's read, then the
// repairs by file version and origin that old Mac files of versions 2 to 5
// and Windows 5.0 files get); the same bytes read as a legacy sectioned
// file, block by block; and its first kConvertedBytes naturalized as
// sections and records and handed to every byte swapper and converter of
// the stored forms. Every failure must come back as a result; nothing may
// crash or read outside its buffers.
//
// A read that succeeds must leave a sound notebook in LoadedNoteBook
// (notebook_soundness.h, and the counts and drawings the repairs promise);
// a read that fails must leave LoadedNoteBook alone and every handle and
// block as many as before, the library's registry empty. Between runs the
// harness frees the handles a successful read built, by the platform's
// handle table, so that one run's notebook never meets the next.
//
// Built with QP_FUZZ=ON and clang (see this folder's CMakeLists.txt); the
// seed corpus comes from fuzz_legacy_corpus.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "document/drawing_table.h"
#include "docfiles/legacy_sections.h"
#include "docfiles/naturalization.h"
#include "docfiles/notebook_read.h"
#include "docfiles/struct_swap.h"
#include "document/notebook.h"
#include "filelib/core/memmanager.h"
#include "foundation/handles.h"
#include "foundation/messages.h"
#include "platform/files/file_records.h"
#include "platform/files/files.h"
#include "tests/support/fuzz_scratch.h"
#include "tests/docfiles/legacy_damage.h"
#include "tests/filelib/entry/notebook_soundness.h"

namespace {

constexpr size_t kConvertedBytes = 1024;

const std::string& ScratchPath() {
  static std::string path = [] {
    std::string folder, file;
    files::FindFolder(files::Folder::kTemporary, true, &folder);
    files::CreateTempFile(folder, "fuzz-legacy-", 0, 0, &file);
    fuzzscratch::RemoveAtExit(file);
    return file;
  }();
  return path;
}

[[noreturn]] void Finding(const std::string& what) {
  std::fprintf(stderr, "finding: %s\n", what.c_str());
  std::abort();
}

bool WriteScratch(const uint8_t* data, size_t size) {
  FILE* f = std::fopen(ScratchPath().c_str(), "wb");
  if (!f) return false;
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  return true;
}

// The references of the handles alive now, slot by slot.
std::vector<uint32_t> LiveRefs() {
  std::vector<uint32_t> refs(mem::gTableCount, 0);
  for (uint32_t slot = 0; slot < mem::gTableCount; slot++) {
    const mem::MasterEntry& e = mem::gTable[slot];
    if (e.live) refs[slot] = mem::kRefBase + (((uint32_t(e.generation) << mem::kSlotBits) | slot) << 2);
  }
  return refs;
}

// Frees every handle alive now that was not alive in before.
void FreeHandlesSince(const std::vector<uint32_t>& before) {
  const std::vector<uint32_t> now = LiveRefs();
  for (size_t slot = 0; slot < now.size(); slot++) {
    if (!now[slot] || (slot < before.size() && before[slot] == now[slot])) continue;
    mem::Unlock(Handle(now[slot]));
    mem::DisposeHandle(Handle(now[slot]));
  }
}

// What makes the notebook FileToNotebook made unsound, beyond what any read
// notebook must be: the current sheet one of its sheets, a drawing table
// as long as its count says and every drawing with a live element table.
std::string RepairedUnsoundness(Handle notebook) {
  QPIO::MFileHeaderStruct summary{};  // no header counts to compare
  std::string unsound = fixtures::Unsoundness(notebook, summary);
  if (!unsound.empty()) return unsound;
  const NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return "no notebook record";
  if (nb->currentSheetIndex < 0 || nb->currentSheetIndex >= nb->sheetCount) return "current sheet";
  if (nb->drawingCount > 0) {
    if (!IsValidHdl(nb->drawings) || mem::GetSize(nb->drawings) != nb->drawingCount * kDrawingRecSize)
      return "drawing table size";
    for (int16_t i = 0; i < nb->drawingCount; i++)
      if (!IsValidHdl(DrawingAtIndex(notebook, i)->table)) return "a drawing without its element table";
  }
  return "";
}

void ReadNotebook(const uint8_t* data, size_t size) {
  if (!WriteScratch(data, size)) return;
  FileRec file{};
  if (files::SpecFromPath(ScratchPath(), &file.spec) != kNoErr) return;
  const std::vector<uint32_t> before = LiveRefs();
  const size_t handlesBefore = mem::LiveHandles(), blocksBefore = mem::LiveBlocks();
  LoadedNoteBook = nullptr;
  if (FileToNotebook(&file) == 1) {
    const std::string unsound = RepairedUnsoundness(LoadedNoteBook);
    if (!unsound.empty()) Finding("a read succeeded with an unsound notebook: " + unsound);
    LoadedNoteBook = nullptr;
    FreeHandlesSince(before);
    QPIO::TheMemManager().Initialize();  // what it registered is gone
  } else {
    if (LoadedNoteBook) Finding("a failed read set LoadedNoteBook");
    if (QPIO::TheMemManager().TrackedHandleCount() != 0 || QPIO::TheMemManager().TrackedPtrCount() != 0)
      Finding("a failed read left library blocks");
  }
  if (mem::LiveHandles() != handlesBefore || mem::LiveBlocks() != blocksBefore)
    Finding("the read left handles or blocks");
}

void ReadBlocks(const uint8_t* data, size_t size) {
  if (!WriteScratch(data, size)) return;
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
    ShowNoWindows = true;           // alerts answer at once
    showFileLibMsg = 0;             // no old-file message window
    return Naturalization(1) != 0 && SwapIt(kSwapBeginIndex, 0, 0, 0, 70) != 0;
  }();
  if (!ready) return 0;
  ReadNotebook(data, size);
  ReadBlocks(data, size);
  // The stored records are small; the converters see the first bytes only,
  // which leaves the whole-file reads above most of each run.
  const size_t head = size < kConvertedBytes ? size : kConvertedBytes;
  Naturalize(data, head);
  ConvertEveryWay(data, head);
  return 0;
}
