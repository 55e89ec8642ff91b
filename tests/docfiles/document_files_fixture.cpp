// The document files fixture (see document_files_fixture.h).
#include "document_files_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "docfiles/document_translation.h"
#include "document/drawing_table.h"
#include "drawkit/element_table.h"
#include "docfiles/file_object.h"
#include "docfiles/required_events.h"
#include "docfiles/save_road.h"
#include "docfiles/window_linking.h"
#include "filelib/core/vprinfo.h"
#include "filelib/files/storage_stream.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "platform/files/file_records.h"
#include "platform/files/files.h"

namespace filesfixture {

std::string TestName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

// An empty result stands for failure: a path without a ref, an exception from the stream and a
// failed read all end there. Two unreadable files would therefore compare equal, so check for
// non-empty before comparing contents.
std::vector<uint8_t> ContentsOf(const std::string& path) {
  files::Ref ref{};
  if (files::MakeRef(path, &ref) != kNoErr) return {};
  try {
    QPIO::QPStructuredStorageStream in(ref, QPIO::WriteFileParams(true), QPIO::WriteFileVPRInfo(false));
    in.OpenDataFork(1);
    std::vector<uint8_t> b(size_t(in.GetLength()));
    int32_t n = int32_t(b.size());
    if (in.GetBytesNoAlignment(b.data(), n) != 0) b.clear();
    in.CloseDataFork();
    return b;
  } catch (...) {
    return {};
  }
}

int16_t Alerts::Answer(const alerts::AlertInfo& alert, void* me) {
  std::string all;
  // Each alert adds one string to the log, its items joined and ended by "|", so the size of texts
  // counts alerts and a test can search one entry for any item's words.
  for (const alerts::AlertItem& item : alert.items) all += item.text + "|";
  static_cast<Alerts*>(me)->texts.push_back(all);
  return 1;
}

std::string chosenPath;
bool chooseVersion6 = false;
int askedForName = 0;

namespace {

// The save dialog of the tests: chooses chosenPath, with the version-6 flag
// when asked.
int16_t ChooseFile(FileRec* file) {
  // Counted before the empty path is tested, so a cancelled dialog still counts as asked.
  ++askedForName;
  // An empty path plays the user cancelling.
  if (chosenPath.empty()) return 0;
  files::MakeSpec(0, 0, chosenPath, &file->spec);
  // For "/tmp/x/Report.qp6" the leaf is "Report.qp6" and the length byte 10. Without a slash,
  // rfind gives npos, npos + 1 wraps to 0 and the whole string is the leaf.
  std::string leaf = chosenPath.substr(chosenPath.rfind('/') + 1);
  file->longName[0] = uint8_t(leaf.size());
  std::memcpy(file->longName + 1, leaf.data(), leaf.size());
  if (chooseVersion6) file->formatFlags |= kFileVersion6Document;
  file->fileChosen = 1;
  return 1;
}

}  // namespace

void DocumentFiles::SetUp() {
  sheetfixture::DataWindow::SetUp();
  InstallDocumentFiles();
  // The sheet's file entries, as the program's start-up sets them.
  savedSheet = DataSheet();
  // Starts from a copy of the services in place, so only the four file entries change and the rest
  // stay as they were.
  DataSheetServices sheet = savedSheet;
  sheet.notebookToFile = sheet_entry::NotebookToFile;
  sheet.fileToNotebook = sheet_entry::FileToNotebook;
  sheet.loadedNoteBook = sheet_entry::LoadedNoteBook;
  sheet.linkFile = sheet_entry::LinkFile;
  SetDataSheetServices(&sheet);
  FileObjectServices services{};
  services.putFile = ChooseFile;
  SetFileObjectServices(&services);
  alerts::SetAlertAnswerer(&Alerts::Answer, &alertLog);
  folder = scratch.Path();
  // These are globals that outlive the fixture object, so each test has to start them afresh.
  chosenPath.clear();
  chooseVersion6 = false;
  askedForName = 0;
}

void DocumentFiles::TearDown() {
  // The answerer holds a pointer to this object's alertLog, so it must be gone before the fixture
  // is destroyed.
  alerts::SetAlertAnswerer(nullptr, nullptr);
  SetFileObjectServices(nullptr);
  InstallRequiredEvents(nullptr);
  SetDataSheetServices(&savedSheet);
  sheetfixture::DataWindow::TearDown();
}

// The path and version flag stay set afterwards, so a later save that asks for a name gets them
// again unless the test changes them.
int16_t DocumentFiles::SaveAs(const std::string& path, bool version6) {
  chosenPath = path;
  chooseVersion6 = version6;
  return SaveAsItemDo(0);
}

WindowRef DocumentFiles::Front() const { return GetCurrentDocumentWindow(); }

// Also false when the front window has no document entry.
bool DocumentFiles::Dirty() const {
  const DocListEntry* e = DocEntryAt(GetDocumentIndexForQPDocWindow(Front()));
  return e && (e->flags & kDocChanged);
}

void DocumentFiles::CloseCurrent() { SendWindowMessage(Front(), kMsgClose, 0); }

void DocumentFiles::FormatOnly(int16_t row, int16_t column, uint16_t format) {
  tCell cell{};
  cell.flags = kCellFormat;
  cell.number.formatCode = int16_t(format);
  ASSERT_EQ(CellSetFormat(sheet()->data, &cell, row, column), 0);
}

std::string DocumentFiles::TwiceA() {
  const uint16_t words[] = {0xFFFF, 0x0502, 2, 1, 0x0501, 10, 0, 0, 0, 0x4000, 0, 0x8204, 0x8600, 0x8000};
  std::string code(sizeof words, '\0');
  std::memcpy(&code[0], words, sizeof words);
  const double two = 2.0;
  // Byte 12 is word 6, so the double fills words 6 to 9. On a little-endian machine those already
  // hold 2.0 (0, 0, 0, 0x4000).
  std::memcpy(&code[12], &two, 8);
  return code;
}

void DocumentFiles::StoreFormula(int16_t column, const std::string& code) {
  Handle calc = NoteBookPtr(notebook())->calcList;
  if (!IsValidHdl(calc)) {
    calc = NewListHandle(1);
    NoteBookPtr(notebook())->calcList = calc;
  }
  Handle h = mem::HandleFromBytes(code.data(), int32_t(code.size()));
  QPMacFormulaSetter(calc).SetFormulaForColumnInSheet(column, sheet()->id, h);
  DeleteHandle(h);
}

// The bytes are copied out before the handle is deleted; a column without a formula gives an empty
// string.
std::string DocumentFiles::Formula(int16_t column) {
  Handle h = QPMacFormulaGetter(NoteBookPtr(notebook())->calcList).GetFormulaForColumnInSheet(column, sheet()->id);
  std::string code = h ? std::string(*h, size_t(mem::GetSize(h))) : std::string();
  DeleteHandle(h);
  return code;
}

void DocumentFiles::AddDrawing(int16_t id, const char* name, Handle table) {
  int16_t index = GetOpenDrawing(notebook());
  // A failed assertion leaves only this helper; the calling test runs on.
  ASSERT_GE(index, 0);
  DrawingRec* d = DrawingAtIndex(notebook(), index);
  d->id = id;
  d->name[0] = uint8_t(std::strlen(name));
  std::memcpy(d->name + 1, name, d->name[0]);
  // The record keeps the caller's handle itself, not a copy, so the caller must not dispose of it
  // while the drawing uses it.
  d->table = table;
  d->otherInfo = mem::NewClearHandle(sizeof(OtherDrawData));
  d->window = window;
}

}  // namespace filesfixture
