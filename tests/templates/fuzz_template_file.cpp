// Fuzz target: arbitrary bytes loaded as a template file (LoadTemplateFile)
// into a notebook of the program started headless. Whatever the bytes, the
// load answers: a file it refuses leaves the notebook as it was (its
// drawings, and every handle as many as before); a file it loads leaves
// every drawing of the notebook with a live element table. After a load
// the notebook is closed and a new one opened, so that no input meets what
// an earlier one added.
//
// The seed corpus comes from fuzz_template_file_corpus (the program's own
// writer, SaveThem); see qp_fuzz in cmake/Quillplot.cmake.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "docfiles/template_file.h"
#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "platform/memory/memory.h"
#include "tests/templates/template_file_fuzz_notebook.h"

namespace {

void Fail(const char* what) {
  std::fprintf(stderr, "template file fuzz: %s\n", what);
  std::abort();
}

bool EveryTableLive() {
  Handle nb = GetCurrentNoteBook();
  for (int16_t i = 0; i < NoteBookPtr(nb)->drawingCount; ++i) {
    const DrawingRec* d = DrawingAtIndex(nb, i);
    if (!d || (d->table && !mem::IsHandle(Handle(d->table)))) return false;
  }
  return true;
}

}  // namespace

// The program is started before the first input.
extern "C" void QPFuzzSetUp() {
  if (!templatefuzz::StartNotebook()) Fail("the program did not start");
  // A file of each refusal first, an empty one and one of a version to
  // come: their alerts load the texts every later alert finds loaded, so
  // that the handles counted around a load are the load's own.
  std::string newer(kTemplateFileHeaderSize, '\0');
  newer[0] = char(kTemplateFileMark & 0xFF), newer[1] = char(kTemplateFileMark >> 8), newer[2] = 99;
  for (const std::string& bytes : {std::string(), newer}) {
    std::ofstream(templatefuzz::ScratchFile(), std::ios::binary | std::ios::trunc) << bytes;
    LoadTemplateFile(templatefuzz::ScratchFile());
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  {
    std::ofstream out(templatefuzz::ScratchFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    if (!out) Fail("the input could not be written");
  }
  Handle nb = GetCurrentNoteBook();
  const int16_t drawingsBefore = NoteBookPtr(nb)->drawingCount;
  const size_t handlesBefore = mem::LiveHandles();
  if (LoadTemplateFile(templatefuzz::ScratchFile()) == 0) {
    if (NoteBookPtr(nb)->drawingCount != drawingsBefore) Fail("a refused file changed the drawings");
    if (mem::LiveHandles() != handlesBefore) Fail("a refused file left handles behind");
    return 0;
  }
  if (!EveryTableLive()) Fail("a loaded file left a drawing without a live table");
  if (!templatefuzz::FreshNotebook()) Fail("no new notebook after a load");
  return 0;
}
