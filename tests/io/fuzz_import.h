// What the import fuzz targets share: the format machinery started once as
// the program's start-up starts it, no windows, and one import of the
// input's bytes as a file through a reader into a fresh grid.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

#include "formula/formatcodes.h"
#include "formula/lexer.h"
#include "formula/recognition.h"
#include "formula/strdata.h"
#include "foundation/cellgrid.h"
#include "foundation/handles.h"
#include "foundation/memreserve.h"
#include "foundation/messages.h"
#include "io/import.h"
#include "platform/cf/locale.h"
#include "platform/files/file_records.h"
#include "platform/files/files.h"
#include "platform/resources/resources.h"
#include "tests/support/fuzz_scratch.h"

namespace fuzzimport {

inline bool Started() {
  static const bool started = [] {
    ShowNoWindows = true;
    if (res::OpenApplicationResources() == 0) std::abort();
    cf::SetCurrentLocale("en_US");
    InstallFormatStartup();
    if (GutsInit() != 0) std::abort();
    InitQPLocaleStuff();
    return true;
  }();
  return started;
}

// Reads the bytes as a file of the layout through the reader.
inline void Import(const uint8_t* data, size_t size, int16_t layout, int16_t (*reader)(ImportInfo*)) {
  if (!Started() || size > (1u << 20)) return;
  const std::string path = fuzzscratch::Write(data, size, ".import");
  if (path.empty()) return;
  ImportInfo info{};
  info.cells = CellNewHandle();
  if (!info.cells) return;
  // The readers of binary files read the open file the import gives them;
  // the text import opens the file by its specification itself.
  if (files::SpecFromPath(path, &info.fileSpec) == 0 && files::Open(path, files::kPermRead, &info.refNum) == 0) {
    info.textLayout = layout;
    info.userDelimiter[0] = ';';
    reader(&info);
    files::Close(info.refNum);
  }
  DeleteHandle(info.cells);
}

}  // namespace fuzzimport
