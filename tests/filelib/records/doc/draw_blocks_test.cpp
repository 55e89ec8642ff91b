// The draw-array section: a notebook's drawings from Mac memory through the
// common file and back, a Windows 5.0 section with the two blank drawings
// that file keeps for itself, the drawing record rules, the blocks a writer
// lays out and the faults a reader must survive.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "drawkit/element_table.h"
#include "filelib/files/file_blocks.h"
#include "filelib/files/file_streams.h"
#include "filelib/records/doc/draw_blocks.h"
#include "filelib/records/doc/drawing_records.h"
#include "filelib/records/doc/window_records.h"
#include "platform/windows/windows.h"
#include "tests/filelib/file_fixtures.h"
#include "tests/filelib/fixtures.h"
#include "tests/filelib/text_converters.h"

using namespace QPIO;
using namespace fixtures;

namespace {

VPRInfo Win50File() { return VPRInfo(kVersion5, kPlatformWin, kRepresentationFile); }
VPRInfo OldMacFile() { return VPRInfo(kVersion5, kPlatformMac, kRepresentationFile); }

// Stands in for the program's own class binding. An element of kind 4 gets 2004, which cannot be
// mistaken for the 12345 that MakeElements stores, so a test can tell a rebound procedure from one
// carried over.
ProcRef ClassOfType(uint16_t type) { return 2000u + type; }

// The view scale holds two 16-bit numbers in one value: 0x20001 is 2:1 and 0x10001 is 1:1. All
// fields not set here stay zero, and the caller gets the handle.
Handle MakeState(int32_t viewScale) {
  Handle h = mem::NewClearHandle(sizeof(MacWindowState));
  reinterpret_cast<MacWindowState*>(*h)->viewScale = viewScale;
  reinterpret_cast<MacWindowState*>(*h)->classProc = 99;
  return h;
}

// An element table of n rectangles; the class procedures are this
// process's and must not survive a file.
// With `data`, the first element keeps a data block of its own, which a
// file holds as a block nested behind the table.
Handle MakeElements(int n, bool data = false) {
  // The header and the n element records share one block, so its size alone shows how many
  // elements arrived. The tests compare sizes for that reason.
  Handle t = mem::NewClearHandle(int32_t(sizeof(ElementTableHeader) + sizeof(ElementRec) * size_t(n)));
  ElementTableHeader& h = *reinterpret_cast<ElementTableHeader*>(*t);
  h.platform = 1;
  // Elements are linked by index, with -1 as the end mark. For n = 2, first is 0 and last is 1,
  // the next links are 1 and -1, and the previous links are -1 and 0. For n = 0, both first and
  // last are -1.
  h.first = n ? 0 : -1;
  h.last = int16_t(n - 1);
  h.freeHead = -1;
  h.allocated = h.used = int16_t(n);
  for (int i = 0; i < n; i++) {
    ElementRec& r = reinterpret_cast<ElementRec*>(*t + sizeof(ElementTableHeader))[i];
    r.kind = 4;
    r.classProc = 12345;
    // The bounds differ from element to element (right is 100, then 101), so a swapped or repeated
    // element shows up when they are compared.
    r.bounds.top = 10 * i;
    r.bounds.right = 100 + i;
    r.next = int16_t(i + 1 < n ? i + 1 : -1);
    r.previous = int16_t(i - 1);
  }
  if (data && n > 0) {
    const uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
    // The six bytes end in 6, which lets a test check both the size of the nested block and its
    // last byte after a read.
    reinterpret_cast<ElementRec*>(*t + sizeof(ElementTableHeader))[0].data = mem::HandleFromBytes(bytes, 6);
  }
  return t;
}

// One drawing in short form. MakeTable turns each spec into a table record with the handles that
// hang from it.
struct DrawingSpec {
  std::string name;
  int16_t id;
  int elements;
  int32_t viewScale;  // of its window state; -1: no window state
  uint16_t flags = 0;
  bool elementData = false;
};

// The drawing table of Mac memory, each drawing with its element table,
// other-info record and window state.
Handle MakeTable(const std::vector<DrawingSpec>& specs, WindowRef window) {
  Handle t = mem::NewClearHandle(int32_t(sizeof(MacDrawingRec) * specs.size()));
  for (size_t i = 0; i < specs.size(); i++) {
    MacDrawingRec& r = reinterpret_cast<MacDrawingRec*>(*t)[i];
    const DrawingSpec& s = specs[i];
    r.flags = int16_t(s.flags);
    r.window = window;
    r.id = s.id;
    // The name is stored as a length byte followed by its characters, without a terminating zero.
    // The copy takes the length from the spec, so a name must fit the record's name field.
    r.name[0] = uint8_t(s.name.size());
    std::memcpy(r.name + 1, s.name.data(), s.name.size());
    r.elements = MakeElements(s.elements, s.elementData).ref;
    Handle info = mem::NewClearHandle(180);
    // Derived from the id so that a record attached to the wrong drawing is noticed: the drawing
    // with id 2 must come back with 6.
    reinterpret_cast<OtherDrawData*>(*info)->selectedChartId = int16_t(s.id * 3);
    r.otherInfo = info.ref;
    // A zero handle stands for no window state. After a round trip such a drawing has a view of
    // 1:1.
    r.windowState = s.viewScale < 0 ? 0 : MakeState(s.viewScale).ref;
  }
  return t;
}

// The reference points into the handle's block, so it holds only as long as that block is neither
// resized nor disposed of.
MacDrawingRec& RecordAt(Handle table, int i) { return reinterpret_cast<MacDrawingRec*>(*table)[i]; }
std::string NameOf(const MacDrawingRec& r) { return std::string(reinterpret_cast<const char*>(r.name + 1), r.name[0]); }
const ElementRec& ElementAt(Handle elements, int i) {
  return reinterpret_cast<const ElementRec*>(*elements + sizeof(ElementTableHeader))[i];
}
// The array is a packed run of 32-bit handle references, so entry i starts at byte 4 * i.
uint32_t HandleAt(Handle array, int i) {
  uint32_t v;
  std::memcpy(&v, *array + 4 * i, 4);
  return v;
}
// Entry 0 is the document window's block, and drawing i of the table has entry i + 1. The array is
// therefore always one entry longer than the drawing count.
const MacWindowBlock& BlockAt(Handle array, int i) {
  return *reinterpret_cast<const MacWindowBlock*>(*Handle(HandleAt(array, i)));
}

// Write and Read share one file path, so a Read sees whatever the last writer left there. The
// translation data is shared as well and carries the document window that drawings are bound to on
// reading.
class DrawBlocks : public ::testing::Test {
 protected:
  void SetUp() override {
    // The binder has to be in place before a section is read, because the element class procedures
    // are looked up then. TearDown takes it out again so that it does not reach into other tests.
    SetElementClassBinder(&ClassOfType);
    docState = MakeState(0x20001);  // the document window's own view is at 2:1
    win::CreateNewWindow(win::kDocumentWindowClass, 0, ::Rect{100, 50, 300, 250}, &docWindow);
    win::SetWRefCon(docWindow, docState.ref);
    td.documentWindow = docWindow;
    path = dir.File("section");
  }
  void TearDown() override {
    win::DisposeWindow(docWindow);
    SetElementClassBinder(nullptr);
  }

  // Memory to a file of the given kind, through the sequencer.
  void Write(Handle table, int16_t count, const VPRInfo& vpr) {
    // This stream holds no data. It tells the sequencer that the source is Mac memory, while the
    // drawings themselves come in through the link value that holds the table.
    QPHandleStream mac(In(kPacking2), MacMem());
    QPMTypeFileStream file(TempFolder::RefOf(path), Out(kPacking8), vpr);
    file.OpenDataFork(3);
    LinkValue<Handle> array, drawings;
    drawings.SetValue(table);
    WinBlockDrawSequencer::Translate(array, drawings, count, mac, file, td);
    file.CloseDataFork();
  }

  // The file's section into memory; the handles it stored come back.
  struct Result {
    Handle array = Handle(nullptr), table = Handle(nullptr);
  };
  // The count is what the notebook record claims, which can differ from the number of stored
  // drawings. The destination form matters too: blank drawings of a Windows 5.0 file are dropped
  // for Mac memory but kept for Windows memory.
  Result Read(const VPRInfo& vpr, int16_t count, const VPRInfo& into = MacMem()) {
    // The first-block state is static and outlives a stream. Without the reset, a second read in
    // the same process would start with what the previous file left behind.
    FileBlockClass::ResetFirstBlockProcessed();
    QPMTypeFileStream file(TempFolder::RefOf(path), In(kPacking8), vpr);
    file.OpenDataFork(1);
    QPHandleStream notebook(Out(kPacking2), into);
    LinkValue<Handle> array, drawings;
    // Writes the two link values first so that each has a slot in the notebook's memory, the array
    // at byte 0 and the table at byte 4. The sequencer stores the new handles into these slots,
    // and they are fetched from the same offsets below.
    notebook << array << drawings;
    WinBlockDrawSequencer::Translate(array, drawings, count, file, notebook, td);
    EXPECT_EQ(file.GetMarker(), file.GetLength()) << "the section is consumed exactly";
    file.CloseDataFork();
    Result r;
    std::memcpy(&r.array.ref, *notebook.GetDataHandle(), 4);
    std::memcpy(&r.table.ref, *notebook.GetDataHandle() + 4, 4);
    return r;
  }

  // The types of the file's blocks, in order.
  std::vector<int16_t> BlockTypes(const VPRInfo& vpr) {
    FileBlockClass::ResetFirstBlockProcessed();
    QPMTypeFileStream file(TempFolder::RefOf(path), In(kPacking8), vpr);
    file.OpenDataFork(1);
    std::vector<int16_t> types;
    // Building the header object reads the header and leaves the marker at the body. Moving on by
    // the block size then lands on the next header, so the walk needs no knowledge of what a block
    // contains.
    while (file.GetMarker() < file.GetLength()) {
      FileBlockClass header(file, td);
      types.push_back(header.getBlockType());
      file.SetMarker(header.getBlockSize(), kFromMark);
    }
    file.CloseDataFork();
    return types;
  }

  CommonTextConverters converters;
  TempFolder dir;
  std::string path;
  Handle docState;
  WindowRef docWindow = 0;
  TranslationData td;
};

TEST_F(DrawBlocks, NotebookRoundTripsThroughTheCommonFile) {
  // The second drawing has no window state, and the element counts differ, so each drawing can be
  // recognised by what arrives with it.
  Handle table = MakeTable({{"Page 1", 5, 2, 0x20001}, {"Layout", 6, 1, -1}}, docWindow);
  Write(table, 2, CommonFile());
  // The document window's block (18) and the drawing table (22) come once. After them each drawing
  // adds four blocks: other info (9), elements (10), its window block (18) and a dummy (11). Two
  // drawings make 2 + 2 * 4 = 10 blocks.
  EXPECT_EQ(BlockTypes(CommonFile()), (std::vector<int16_t>{18, 22, 9, 10, 18, 11, 9, 10, 18, 11}));
  EXPECT_EQ(mem::GetSize(table), 2 * 108) << "the notebook keeps its table";

  Result r = Read(CommonFile(), 2);
  ASSERT_EQ(mem::GetSize(r.table), 2 * 108);
  // Two drawings and the document window give three handles of four bytes.
  ASSERT_EQ(mem::GetSize(r.array), 3 * 4);
  for (int i = 0; i < 2; i++) {
    const MacDrawingRec& in = RecordAt(table, i);
    const MacDrawingRec& out = RecordAt(r.table, i);
    EXPECT_EQ(NameOf(out), NameOf(in));
    EXPECT_EQ(int16_t(out.id), int16_t(in.id));
    EXPECT_EQ(uint32_t(out.window), docWindow) << "rebound to this translation's document window";
    // Both drawings get this mark, whether or not they had a window state. The view that was
    // stored is found in the array's blocks instead.
    EXPECT_EQ(uint32_t(out.windowState), 0xFFFFFFFFu);
    Handle elements(out.elements), info(out.otherInfo);
    ASSERT_TRUE(mem::IsHandle(elements));
    const int n = i == 0 ? 2 : 1;
    ASSERT_EQ(mem::GetSize(elements), int32_t(sizeof(ElementTableHeader) + n * sizeof(ElementRec)));
    for (int e = 0; e < n; e++) {
      EXPECT_EQ(ElementAt(elements, e).classProc, ClassOfType(4)) << "rebound, never taken from the file";
      EXPECT_EQ(ElementAt(elements, e).bounds.right, 100 + e);
    }
    ASSERT_TRUE(mem::IsHandle(info));
    EXPECT_EQ(reinterpret_cast<const OtherDrawData*>(*info)->selectedChartId, int16_t(in.id) * 3);
  }
  EXPECT_EQ(uint32_t(BlockAt(r.array, 0).viewScale), 0x10001u) << "the document window is always one to one";
  EXPECT_EQ(uint32_t(BlockAt(r.array, 1).viewScale), 0x20001u);
  EXPECT_EQ(uint32_t(BlockAt(r.array, 2).viewScale), 0x10001u) << "a drawing without a window state";
  ::Rect frame{};
  win::GetWindowBounds(docWindow, win::kStructureRgn, &frame);
  // The expected frame is asked of the window itself, as its structure region can be larger than
  // the rectangle the window was created with.
  EXPECT_EQ(int16_t(BlockAt(r.array, 1).bounds[0]), frame.top);
  EXPECT_EQ(int16_t(BlockAt(r.array, 1).bounds[3]), frame.right);
}

TEST_F(DrawBlocks, NoDrawingsWritesTheDocumentBlockAndAnEmptyTable) {
  // With a null table and a count of 0 the section still has its two fixed blocks. Reading it
  // gives an array with the document window's single handle and a table of size 0.
  Write(Handle(nullptr), 0, CommonFile());
  EXPECT_EQ(BlockTypes(CommonFile()), (std::vector<int16_t>{18, 22}));
  Result r = Read(CommonFile(), 0);
  EXPECT_EQ(mem::GetSize(r.array), 4);
  EXPECT_EQ(mem::GetSize(r.table), 0);
}

TEST_F(DrawBlocks, OldMacFileHasPadBlocksThatReadingPassesOver) {
  Handle table = MakeTable({{"Page", 1, 1, 0x30001}}, docWindow);
  Write(table, 1, OldMacFile());
  // Compared with the common file, blocks 8 and 18 are added between the document window's block
  // and the drawing table.
  EXPECT_EQ(BlockTypes(OldMacFile()), (std::vector<int16_t>{18, 8, 18, 22, 9, 10, 18, 11}));
  Result r = Read(OldMacFile(), 1);
  // Eight bytes are two handles, one for the document window and one for the drawing. The
  // additional block of type 18 must not become an entry, or the drawing's view would be found one
  // place too late.
  ASSERT_EQ(mem::GetSize(r.array), 8);
  EXPECT_EQ(uint32_t(BlockAt(r.array, 1).viewScale), 0x30001u);
  EXPECT_EQ(NameOf(RecordAt(r.table, 0)), "Page");
}

// A Windows 5.0 section as that program writes it: no pad blocks, and
// for one drawing optionally an other-info block too short for its record.
void WriteWin50Section(const std::string& path, Handle table, int16_t count, TranslationData& td,
                       int shortInfoAt = -1) {
  QPMTypeFileStream file(TempFolder::RefOf(path), Out(kPacking8), Win50File());
  file.OpenDataFork(3);
  // Writes one window block: the body goes to a stream made for it, and the block's type is given
  // when that stream is finalized.
  auto block = [&](int16_t type, const WindowBlockClass::data& b) {
    LinkInfo link;
    Handle none(nullptr);
    QPStream* out = file.CreateWriteStreamForHandle(none, link, -1, td);
    *out << b;
    file.Finalize(out, link, type, td);
  };
  WindowBlockClass::data doc;
  WinRefToWinBlockAdapter::Adapt(td.documentWindow, &doc);
  block(18, doc);
  QPHandleStream mac(In(kPacking2), MacMem());
  // The table stays the caller's. It is only lent to the stream and is detached again before the
  // function ends.
  mac.SetDataHandle(table);
  // Filled while the drawing records are written and used again afterwards. All records lie
  // together in block 22, ahead of the blocks of any single drawing, so the handles found in them
  // must be kept for the second pass.
  std::vector<std::shared_ptr<NewDrawingsHandleData>> drawings(static_cast<size_t>(count));
  LinkInfo link;
  Handle none(nullptr);
  QPStream* out = file.CreateWriteStreamForHandle(none, link, -1, td);
  // The records are read one after another from the table, so the position in the vector matches
  // the position in the table.
  for (auto& d : drawings) NewDrawingsClass().Translate(d, mac, *out, td);
  file.Finalize(out, link, 22, td);
  for (size_t i = 0; i < drawings.size(); i++) {
    // The default of -1 matches no index. Otherwise the chosen drawing gets a block with the right
    // type but only 12 bytes, so the reader meets the fault inside the record and not at its
    // header.
    if (int(i) == shortInfoAt) {
      LinkInfo l;
      QPStream* o = file.CreateWriteStreamForHandle(none, l, 9, td);
      const uint8_t junk[12] = {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11};
      o->WriteBlock(junk, 12);
      file.Finalize(o, l, 9, td);
    } else {
      drawings[i]->otherInfo.TranslateHandle(mac, file, td, 9);
    }
    drawings[i]->elements.TranslateHandle(mac, file, td, 10);
    WindowBlockClass::data b;
    // The drawing's own window state and window become its window block, which is where its view
    // scale is stored in the file.
    WinDataToWinBlockAdapter::Adapt(drawings[i]->windowState.GetValue(), drawings[i]->window, &b);
    block(18, b);
    DummyHandle<ReadIfFile, WriteIfFile>().TranslateHandle(mac, file, td, 11, 0);
  }
  mac.DetachDataHandle();
  file.CloseDataFork();
}

TEST_F(DrawBlocks, Windows50FileDropsItsBlankDrawings) {
  // n = 2 drawings of the notebook, and the two blank ones the file keeps.
  // The blank ones have elements with data blocks of their own.
  Handle table = MakeTable({{"Blank Background", 1, 1, 0x10001, 0, true},
                            {"Sales", 2, 2, 0x20001, 0, true},
                            {"Blank Layout", 3, 3, 0x10001, 0, true},
                            {"Costs", 4, 1, 0x40001}},
                           docWindow);
  // All four drawings are stored, blank ones included, while the read below is told of two.
  WriteWin50Section(path, table, 4, td);
  Result r = Read(Win50File(), 2);  // the notebook record has lowered 4 to 2
  ASSERT_EQ(mem::GetSize(r.table), 2 * 108);
  ASSERT_EQ(mem::GetSize(r.array), 3 * 4);
  // The kept drawings close up in their stored order: records 1 and 3 of the file become 0 and 1.
  EXPECT_EQ(NameOf(RecordAt(r.table, 0)), "Sales");
  EXPECT_EQ(NameOf(RecordAt(r.table, 1)), "Costs");
  // Costs has one element and the dropped drawing before it has three. One element here shows that
  // the dropped drawing's blocks, with the data nested in them, were passed over completely.
  EXPECT_EQ(mem::GetSize(Handle(RecordAt(r.table, 1).elements)),
            int32_t(sizeof(ElementTableHeader) + sizeof(ElementRec)));
  Handle salesData = ElementAt(Handle(RecordAt(r.table, 0).elements), 0).data;
  ASSERT_TRUE(mem::IsHandle(salesData));
  EXPECT_EQ(mem::GetSize(salesData), 6);
  EXPECT_EQ((*salesData)[5], 6);
  EXPECT_EQ(uint32_t(BlockAt(r.array, 0).viewScale), 0x10001u);
  // The window blocks of dropped drawings go as well, so Sales and Costs follow the document
  // window directly with 2:1 and 4:1.
  EXPECT_EQ(uint32_t(BlockAt(r.array, 1).viewScale), 0x20001u);
  EXPECT_EQ(uint32_t(BlockAt(r.array, 2).viewScale), 0x40001u);

  // Into Windows memory every drawing is kept.
  Result w = Read(Win50File(), 4, VPRInfo(kVersion7, kPlatformWin, kRepresentationMemory));
  EXPECT_EQ(mem::GetSize(w.array), 5 * 4);
}

TEST_F(DrawBlocks, AnOtherInfoRecordThatCannotBeReadIsDroppedAtItsBlockEnd) {
  Handle table = MakeTable({{"One", 1, 1, 0x10001}, {"Two", 2, 2, 0x20001}}, docWindow);
  WriteWin50Section(path, table, 2, td, 0);
  // The count is two below the number stored, as it would be if both drawings were blank. Since
  // neither is, both must be kept, and the table and array grow to the real number.
  Result r = Read(Win50File(), 0);  // two drawings, none of them blank
  ASSERT_EQ(mem::GetSize(r.table), 2 * 108);
  ASSERT_EQ(mem::GetSize(r.array), 3 * 4);
  // The first drawing gets an empty other-info record; its element list
  // and everything after it still arrive.
  const MacDrawingRec& first = RecordAt(r.table, 0);
  const MacDrawingRec& second = RecordAt(r.table, 1);
  EXPECT_EQ(mem::GetSize(Handle(first.otherInfo)), 0);
  EXPECT_EQ(mem::GetSize(Handle(first.elements)), int32_t(sizeof(ElementTableHeader) + sizeof(ElementRec)));
  // The second drawing has id 2, so 2 * 3 = 6 shows that reading found the next block again after
  // the short one.
  EXPECT_EQ(reinterpret_cast<const OtherDrawData*>(*Handle(second.otherInfo))->selectedChartId, 6);
  EXPECT_EQ(mem::GetSize(Handle(second.elements)), int32_t(sizeof(ElementTableHeader) + 2 * sizeof(ElementRec)));
  EXPECT_EQ(uint32_t(BlockAt(r.array, 2).viewScale), 0x20001u);
}

TEST_F(DrawBlocks, DrawingCountBeyondTheStoredTableFails) {
  Handle table = MakeTable({{"One", 1, 1, 0x10001}}, docWindow);
  Write(table, 1, CommonFile());
  // One stored record takes 108 bytes, far too few for 40 drawings. The write below fails for the
  // same reason, as two records need 216 bytes, and a negative count is refused with the same
  // code.
  EXPECT_EQ(CodeOf([&] { Read(CommonFile(), 40); }), kErrBadStoredSize);
  EXPECT_EQ(CodeOf([&] { Write(table, 2, CommonFile()); }), kErrBadStoredSize);
  EXPECT_EQ(CodeOf([&] { Read(CommonFile(), -3); }), kErrBadStoredSize);
}

TEST_F(DrawBlocks, MemoryToMemoryAndFileToFileTranslateNothing) {
  QPHandleStream a(In(kPacking2), MacMem()), b(Out(kPacking2), MacMem());
  LinkValue<Handle> array, drawings;
  // The count of 3 has no table behind it, yet the call neither fails nor moves either stream.
  WinBlockDrawSequencer::Translate(array, drawings, 3, a, b, td);
  EXPECT_EQ(b.GetLength(), 0);
  EXPECT_EQ(a.GetMarker(), 0);
}

TEST(DrawingRecords, BlankDrawingsOfWindowsFilesAreNotKeptInMacMemory) {
  CommonTextConverters converters;
  // A drawing is left out only on the way from a Windows file to Mac memory. In a version 5 file
  // the whole name decides, so "Blank Layout 2" is kept. In a version 6 file flag 0x400 or 0x800
  // is enough, whatever the name, and the blank name still counts.
  struct Case {
    VPRInfo source;
    VPRInfo destination;
    uint16_t flags;
    const char* name;
    bool notKept;
  } cases[] = {
      {Win50File(), MacMem(), 0, "Blank Background", true},
      {Win50File(), MacMem(), 0, "Blank Layout", true},
      {Win50File(), MacMem(), 0x400, "Sales", false},  // flags count from version 6
      {Win50File(), MacMem(), 0, "Blank Layout 2", false},
      {VPRInfo(kVersion6, kPlatformWin, kRepresentationFile), MacMem(), 0x800, "Sales", true},
      {VPRInfo(kVersion6, kPlatformWin, kRepresentationFile), MacMem(), 0x400, "Sales", true},
      {VPRInfo(kVersion6, kPlatformWin, kRepresentationFile), MacMem(), 0, "Blank Layout", true},
      {CommonFile(), MacMem(), 0, "Blank Layout", false},
      {Win50File(), VPRInfo(kVersion7, kPlatformWin, kRepresentationMemory), 0, "Blank Layout", false},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    const std::string path = dir.File("record");
    TranslationData td;
    {
      QPHandleStream mac(In(kPacking2), MacMem());
      MacDrawingRec rec{};
      rec.flags = int16_t(c.flags);
      rec.name[0] = uint8_t(std::strlen(c.name));
      std::memcpy(rec.name + 1, c.name, rec.name[0]);
      mac.SetDataHandle(mem::HandleFromBytes(&rec, sizeof rec));
      QPMTypeFileStream file(TempFolder::RefOf(path), Out(kPacking8), c.source);
      file.OpenDataFork(3);
      NewDrawingsClass().Translate(mac, file, td);
      file.CloseDataFork();
    }
    QPMTypeFileStream file(TempFolder::RefOf(path), In(kPacking8), c.source);
    file.OpenDataFork(1);
    QPHandleStream out(Out(kPacking2), c.destination);
    // Starts out null; the translation creates the object, which then tells whether the drawing
    // was kept.
    std::shared_ptr<NewDrawingsHandleData> d;
    NewDrawingsClass().Translate(d, file, out, td);
    EXPECT_EQ(d->notKept, c.notKept) << c.name << " flags " << c.flags;
    // A drawing that is not kept leaves nothing in the destination, not even a cleared record. Its
    // bytes are still consumed from the file, as the marker check shows, so a following record
    // would be read from the right place.
    EXPECT_EQ(out.GetLength() == 0, c.notKept) << c.name;
    EXPECT_EQ(file.GetMarker(), file.GetLength());
    file.CloseDataFork();
  }
}

TEST(DrawingRecords, MarkedSlotKeepsOnlyWhetherAHandleWasThere) {
  const uint32_t stored[] = {7, 0};
  const uint32_t expected[] = {0xAAAAAAAAu, 0};
  for (int i = 0; i < 2; i++) {
    QPHandleStream in(HandleOf(Bytes(reinterpret_cast<const uint8_t*>(&stored[i]),
                                     reinterpret_cast<const uint8_t*>(&stored[i]) + 4)),
                      In(kPacking2), MacMem());
    // Starts at 123 so that neither expected result can come from a value left untouched. A stored
    // 7 becomes the mark 0xAAAAAAAA, while a stored 0 stays 0.
    NoSaveHandle<ZeroIfZero> h{123};
    in >> h;
    EXPECT_EQ(h.ref, expected[i]);
  }
}

TEST(DrawingRecords, OtherInfoLosesItsMacBytesInTheCommonFile) {
  OtherDrawDataClass::data d;
  d.words[4] = -9;
  d.word134 = 0x1234;
  d.word156 = 44;
  d.lastBytes[0] = 5;
  d.lastBytes[1] = 6;
  d.marked.ref = 0x55;
  QPHandleStream mac(Out(kPacking2), MacMem());
  mac << d;
  EXPECT_EQ(mac.GetLength(), 160);
  TempFolder dir;
  const std::string path = dir.File("info");
  TranslationData td;
  {
    // Detaching passes the 160 bytes just written on to the input stream, so the memory form is
    // read back exactly as it was produced.
    QPHandleStream in(mac.DetachDataHandle(), In(kPacking2), MacMem());
    QPMTypeFileStream file(TempFolder::RefOf(path), Out(kPacking8), CommonFile());
    file.OpenDataFork(3);
    OtherDrawDataClass().Translate(in, file, td);
    file.CloseDataFork();
  }
  QPMTypeFileStream file(TempFolder::RefOf(path), In(kPacking8), CommonFile());
  file.OpenDataFork(1);
  OtherDrawDataClass::data back;
  file >> back;
  // The file holds this one record without a block header, so reading it has to end exactly at the
  // end of the file.
  EXPECT_EQ(file.GetMarker(), file.GetLength());
  file.CloseDataFork();
  EXPECT_EQ(back.words[4], -9);
  EXPECT_EQ(back.word134, 0x1234);
  EXPECT_EQ(back.word156, 44);
  // The source held 0x55. Only the fact that a handle was there survives, in the form of the mark.
  EXPECT_EQ(back.marked.ref, 0xAAAAAAAAu);
  // The source had 5 and 6 here; the two bytes come back as 0, while the words around them keep
  // their values.
  EXPECT_EQ(back.lastBytes[0], 0);
  EXPECT_EQ(back.lastBytes[1], 0);
}

}  // namespace
