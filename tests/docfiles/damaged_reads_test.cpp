// Reading damaged document files into a notebook: a saved notebook with a
// drawing, cut, with bytes inverted and with tag ids changed, and an old
// file of a version no reader takes. Every read, failed or not, leaves the
// handle table as it was once the notebook it handed over is disposed of;
// a failed read leaves LoadedNoteBook alone, and no drawing of a notebook
// read holds a window state that would be taken for a handle.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "document/drawing_table.h"
#include "docfiles/notebook_read.h"
#include "document_files_fixture.h"
#include "drawkit/element_table.h"
#include "foundation/handles.h"
#include "platform/files/file_records.h"
#include "tests/filelib/entry/fixture_writer.h"

namespace {

using namespace filesfixture;

struct DamagedReads : DocumentFiles {
  void SetUp() override {
    DocumentFiles::SetUp();
    ReadFailureToldByCaller = true;
    showFileLibMsg = 0;
  }
  void TearDown() override {
    ReadFailureToldByCaller = false;
    showFileLibMsg = 1;
    DocumentFiles::TearDown();
  }
  // A drawing page with an empty element table, shown in the document window.
  void AddDrawing() {
    Handle table = nullptr;
    ASSERT_EQ(MakeNewElemTable(&table), 1);
    int16_t index = GetOpenDrawing(notebook());
    ASSERT_GE(index, 0);
    DrawingRec* d = DrawingAtIndex(notebook(), index);
    d->id = 1;
    d->name[0] = 6;
    std::memcpy(d->name + 1, "Page 1", 6);
    d->table = table;
    d->otherInfo = mem::NewClearHandle(sizeof(OtherDrawData));
    d->window = window;
  }
  // Reads the file; on success checks the drawings, then disposes of the
  // notebook. Answers FileToNotebook's result.
  int16_t ReadAndDispose(const std::string& path) {
    FileRec file{};
    EXPECT_EQ(files::SpecFromPath(path, &file.spec), 0);
    const Handle before = LoadedNoteBook;
    const int16_t read = FileToNotebook(&file);
    if (!read) {
      EXPECT_EQ(LoadedNoteBook, before) << "a failed read keeps the notebook last read";
      return read;
    }
    Handle notebook = LoadedNoteBook;
    for (int16_t i = 0; i < NoteBookPtr(notebook)->drawingCount; ++i) {
      const DrawingRec* d = DrawingAtIndex(notebook, i);
      EXPECT_FALSE(HasWindowState(d)) << "drawing " << i << " holds " << d->state.ref();
    }
    DisposeReadNotebook(notebook);
    LoadedNoteBook = before;
    return read;
  }
};

TEST_F(DamagedReads, EveryReadLeavesTheHandlesAsTheyWere) {
  AddDrawing();
  const std::string path = folder + "/whole.qp7";
  ASSERT_EQ(SaveAs(path), 1);
  const std::vector<uint8_t> contents = ContentsOf(path);
  ASSERT_GT(contents.size(), 256u);
  // The first read makes what the file library keeps for the process.
  ASSERT_EQ(ReadAndDispose(path), 1);

  struct Damaged {
    std::string what;
    fixtures::Bytes bytes;
    bool plain;  // an old file, not a compound one
  };
  std::vector<Damaged> forms;
  forms.push_back({"undamaged", contents, false});
  for (size_t cut = 0; cut < contents.size(); cut += cut < 300 ? 37 : 997)
    forms.push_back({"cut at " + std::to_string(cut), fixtures::Bytes(contents.begin(), contents.begin() + long(cut)),
                     false});
  for (size_t at = 0; at < contents.size(); at += at < 300 ? 13 : 1009) {
    fixtures::Bytes b = contents;
    b[at] = uint8_t(~b[at]);
    forms.push_back({"inverted at " + std::to_string(at), b, false});
  }
  // Every tag id of the list set to an id no reader knows.
  for (size_t at = 52; at < 52 + 17 * 12; at += 12) {
    fixtures::Bytes b = contents;
    const uint32_t unknown = 0xFFFFFFFFu;
    std::memcpy(&b[at], &unknown, 4);
    forms.push_back({"tag id at " + std::to_string(at), b, false});
  }
  // An old Mac file of a version no reader takes: the library hands back
  // an empty notebook.
  fixtures::OldHeader old;
  old.storedVersion = 20;
  forms.push_back({"old version", fixtures::OldMacHeader(old), true});

  const std::string damaged = folder + "/damaged.qp7";
  int read = 0, refused = 0;
  for (const Damaged& f : forms) {
    SCOPED_TRACE(f.what);
    if (f.plain) fixtures::WritePlainFile(damaged, f.bytes);
    else ASSERT_TRUE(fixtures::WriteContents(damaged, f.bytes));
    const size_t handles = mem::LiveHandles(), blocks = mem::LiveBlocks();
    (ReadAndDispose(damaged) ? read : refused)++;
    EXPECT_EQ(mem::LiveHandles(), handles);
    EXPECT_EQ(mem::LiveBlocks(), blocks);
  }
  EXPECT_GT(read, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
