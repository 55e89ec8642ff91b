// Fuzz target: a document file of arbitrary bytes read through ReadFile.
// Every failure must come back as a result code; nothing may crash, leak or
// read outside its buffers, and a failed read must leave nothing allocated.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "filelib/core/memmanager.h"
#include "filelib/core/memory.h"
#include "filelib/entry/document_file.h"
#include "platform/files/files.h"
#include "tests/filelib/text_converters.h"

using namespace QPIO;

namespace {

const std::string& ScratchPath() {
  static std::string path = [] {
    std::string folder, file;
    files::FindFolder(files::Folder::kTemporary, true, &folder);
    files::CreateTempFile(folder, "fuzz-", 0, 0, &file);
    return file;
  }();
  return path;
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
  Handle notebook = Handle(nullptr);
  MFileHeaderStruct summary{};
  const int32_t result = ReadFile(&notebook, &summary, ref);
  if (result != 0 && notebook) {
    // Only an old Mac file the library does not read hands back a handle
    // with a failure, and that handle is empty.
    if (mem::GetSize(notebook) != 0) std::abort();
  }
  if (result != 0 && !notebook && TheMemManager().TrackedHandleCount() != 0) std::abort();
  // What the read built belongs to this run alone: the memory image and
  // every handle it links were allocated through the library.
  TheMemManager().CleanUp();
  return 0;
}
