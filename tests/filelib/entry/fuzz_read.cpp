// Fuzz target: a document file of arbitrary bytes read through ReadFile.
// Every failure must come back as a result code; nothing may crash, leak or
// read outside its buffers. After each input nothing of the read may stay
// allocated, counted by the library's memory manager and by the platform's
// handle table alike, and a read that answers 0 must hand back a sound
// notebook (notebook_soundness.h).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "filelib/core/errors.h"
#include "filelib/core/memmanager.h"
#include "filelib/core/memory.h"
#include "filelib/entry/document_file.h"
#include "notebook_soundness.h"
#include "platform/files/files.h"
#include "tests/support/fuzz_scratch.h"
#include "tests/filelib/text_converters.h"

using namespace QPIO;

namespace {

const std::string& ScratchPath() {
  static std::string path = [] {
    std::string folder, file;
    files::FindFolder(files::Folder::kTemporary, true, &folder);
    files::CreateTempFile(folder, "fuzz-", 0, 0, &file);
    fuzzscratch::RemoveAtExit(file);
    return file;
  }();
  return path;
}

[[noreturn]] void Finding(const char* what) {
  std::fprintf(stderr, "finding: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fixtures::CommonTextConverters converters;
  const std::string& path = ScratchPath();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  files::Ref ref{};
  if (files::MakeRef(path, &ref)) return 0;
  const size_t handlesBefore = mem::LiveHandles(), blocksBefore = mem::LiveBlocks();
  Handle notebook = Handle(nullptr);
  MFileHeaderStruct summary{};
  const int32_t result = ReadFile(&notebook, &summary, ref);
  if (result != 0) {
    // Only an old Mac file the library does not read hands back a handle
    // with a failure, and that handle is empty and the caller's.
    if (notebook) {
      if (result != kErrFileNotIdentified || mem::GetSize(notebook) != 0) Finding("a failed read handed back data");
      QPIODisposeHandle(notebook);
    }
    if (TheMemManager().TrackedHandleCount() != 0 || TheMemManager().TrackedPtrCount() != 0)
      Finding("a failed read left library blocks");
  } else {
    const std::string unsound = fixtures::Unsoundness(notebook, summary);
    if (!unsound.empty()) Finding(("a read answered 0 with an unsound notebook: " + unsound).c_str());
    // What the read built belongs to this run alone: the memory image and
    // every handle it links were allocated through the library.
    TheMemManager().CleanUp();
  }
  if (mem::LiveHandles() != handlesBefore || mem::LiveBlocks() != blocksBefore)
    Finding("the read left platform handles or blocks");
  return 0;
}
