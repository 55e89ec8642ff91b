// Writes the seed corpus of the document fuzz target: one file of each
// stored form, made by the test writer, and the notebook the document tests
// save, written by the library.
#include <string>

#include "filelib/records/doc/element_records.h"
#include "fixture_writer.h"
#include "saved_notebook.h"
#include "tests/filelib/text_converters.h"

using namespace fixtures;

// Writes five seed files into the folder named by its one argument: an old Mac notebook in each
// byte order, a common-header file, a Windows 5.0 file and a notebook saved by the library. It
// answers 2 for a wrong argument count and 1 when a compound file or the save fails.
int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string dir = argv[1];
  for (bool big : {true, false}) {
    OldHeader h;
    h.bigEndian = big;
    Bytes b = OldMacHeader(h);
    const Bytes body = OldMacNotebookHead(big, NotebookHead());
    // The body is built first because the header stores its size.
    Bytes block = BlockHeader(big, true, 0, 1, int32_t(body.size()));
    b.insert(b.end(), block.begin(), block.end());
    b.insert(b.end(), body.begin(), body.end());
    WritePlainFile(dir + (big ? "/old-mac-be" : "/old-mac-le"), b);
  }
  CommonHeader ch;
  Bytes common = CommonFileHeaderBytes(ch);
  std::vector<Tag> tags;
  // Header, list head and 17 entries end at 256, where the sections begin. Only tag 10 has bytes,
  // the eight appended below, so tags 11 to 17 have offset 264.
  uint32_t at = 44 + 8 + 17 * 12;
  for (int32_t id = 1; id <= 17; id++) {
    uint32_t size = (id >= 9 && id <= 12) ? (id == 10 ? 8 : 0) : 0;
    tags.push_back({id, at, size});
    at += size;
  }
  Bytes list = TagListBytes(tags);
  common.insert(common.end(), list.begin(), list.end());
  common.insert(common.end(), 8, 0x11);
  if (!WriteContents(dir + "/common-v7", common)) return 1;
  const Bytes head = Win50NotebookHead(NotebookHead());
  const Bytes sheets = Win50BlankSheetSection(1, 1);
  Bytes win = Win50Header(24, 1);
  // Sizes follow the order in which the parts are appended.
  Bytes winList = TagListBytes({{1, 0, uint32_t(head.size())}, {2, 0, uint32_t(sheets.size())}, {9, 0, 4}, {18, 0, 0}});
  win.insert(win.end(), winList.begin(), winList.end());
  win.insert(win.end(), head.begin(), head.end());
  win.insert(win.end(), sheets.begin(), sheets.end());
  win.insert(win.end(), 4, 0x22);
  if (!WriteContents(dir + "/win50", win)) return 1;

  CommonTextConverters converters;
  DocumentWindow doc;
  QPIO::SetElementClassBinder(&ClassOfType);
  const std::string saved = dir + "/saved-notebook";
  WritePlainFile(saved, {});
  return SaveMacNotebook(doc.window, saved) == 0 ? 0 : 1;
}
