// Items copied from one library into another, of either kind: a chart item
// with every part arrives whole, read back from the destination's file; Yes
// to the same-name question puts the copy in the old item's place; a copy
// that fails leaves both libraries and both files as they were.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "chart/engine/gather.h"
#include "drawkit/element_table.h"
#include "foundation/cellgrid.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "platform/resources/resources.h"
#include "templates/item_conversion.h"
#include "templates/library_items.h"
#include "templates/library_record.h"
#include "templates/resource_library.h"
#include "templates/stored_table.h"
#include "templates/v7_library.h"

namespace {

// Builds small libraries on disk in both file kinds, runs CopyFromLibToLib between them and
// compares records and files with what went in. ChartItemParts makes parts with known contents,
// AddChartItem stores them, and ExpectChartItem reads them back through NativeOf and checks them
// against the same constants. The fixture owns the two libraries: Make must come before an item is
// added, and Open closes the record and rereads the file, so checks after it test what was written
// and not what was in memory. Handles that a test receives must be freed before TearDown, which
// compares the live count with the one taken in SetUp.
enum Kind { kV7, kResource };

// Binary mode keeps the bytes as they are, so two results can be compared for an unchanged file. A
// file that cannot be opened gives an empty string, not an error.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One library file and its record while open.
struct Library {
  Kind kind;
  std::string path;
  // Null while the library is closed; Close tests this.
  Handle record = nullptr;
};

// 0.1 and 123456.789 have no exact binary form, so the exact comparison in ExpectChartItem fails
// if a conversion loses even the last bit.
const double kValues[] = {3, -4.25, 0.1, 123456.789};
// The two bytes differ, so a value left in the wrong byte order shows: it would read back as
// 0x3412.
const int16_t kRevision = 0x1234;
const Range kCategories{3, 0, 2, 1, 5, 1};

// The parts of a chart item as this program holds them: chart 7's formats,
// a picture, a drawing of one rectangle, chart 7's cells, its gather and a
// table of two fonts.
struct Parts {
  // AddChartItem hands all six to StuffIntoLibrary and does not free them; the handle count in
  // TearDown relies on that call taking them over.
  Handle charts, picture, objects, data, gather, fonts;
};

// Consumes item: its bytes go into a new list under id and the handle is freed, so the caller must
// not use it again.
Handle ListOf(int16_t id, Handle item) {
  Handle list = NewListHandle(1);
  SetListItem(list, 0, id, *item, mem::GetSize(item));
  mem::DisposeHandle(item);
  return list;
}

Parts ChartItemParts() {
  Parts p{};
  Handle formats = NewListHandle(1);
  uint8_t general[58] = {};
  // The chart kind fills the first two bytes of format item 1. ExpectChartItem looks for the same
  // 4 in byte 3 of the copied item's descriptor.
  const int16_t kind = 4;
  std::memcpy(general, &kind, 2);
  SetListItem(formats, 0, 1, general, sizeof general);
  SetListItem(formats, 0, 109, &kRevision, 2);
  p.charts = ListOf(7, formats);

  p.picture = mem::HandleFromBytes("picture", 7);

  Handle table = nullptr;
  MakeNewElemTable(&table);
  const int16_t rect = MakeNewElement(0, &table, kKindRect, 0);
  ElementAt(table, rect)->bounds = LargeRect{100, 200, 300, 400};
  p.objects = StoreTable(table);
  // StoreTable leaves the table with its caller, so it is freed here while p.objects lives on.
  DisposeElemTable(table);

  Handle grid = CellNewHandle();
  for (int16_t row = 0; row < 4; row++) {
    tCell c{};
    c.flags = kCellValue;
    c.number.value = kValues[row];
    // The grid is grown to take in the cell before the cell is set; a new grid is not assumed to
    // reach row and column 2.
    CellExpandSize(grid, row, 2);
    CellSet(grid, &c, row, 2);
  }
  p.data = ListOf(7, grid);

  p.gather = NewListHandle(1);
  // The gather item is made under the negated chart id, -7, but looked up by GatherOffsetOf with
  // 7. It has to exist before the two SetListItem calls below ask for its offset.
  NewGatherItem(p.gather, -7);
  const RangeHead head{1, 0, kGatherMade | kGatherColumns, 3, 0};
  SetListItem(p.gather, GatherOffsetOf(p.gather, 7), kGatherHeader, &head, sizeof head);
  // A two-byte count followed by that many ranges, here one. The range therefore starts at byte 2,
  // which is where ExpectChartItem compares it.
  uint8_t list[2 + sizeof(Range)];
  const int16_t one = 1;
  std::memcpy(list, &one, 2);
  std::memcpy(list + 2, &kCategories, sizeof(Range));
  SetListItem(p.gather, GatherOffsetOf(p.gather, 7), kGatherCategories, list, sizeof list);

  // Two entries of 68 bytes each, beginning with a length byte and the name: the second starts at
  // 68, and its 9 copied bytes are the length 8 and eight letters.
  uint8_t fonts[136] = {};
  std::memcpy(fonts, "\x05Times", 6);
  std::memcpy(fonts + 68, "\x08Palatino", 9);
  p.fonts = mem::HandleFromBytes(fonts, sizeof fonts);
  return p;
}

// The part of the item in native form, read as the library keeps it.
Handle NativeOf(Handle record, int16_t index, OSType type) {
  // A copy of the descriptor, so it stays valid whatever the calls below do to the record.
  const TemplateDesc d = *LibDesc(record, index);
  Handle part = LibraryPart(record, type, DescItemID(d));
  const uint8_t version = DescFormatVersion(d);
  // A missing part comes back as null for the caller to assert on. A picture is returned as
  // stored, since it has no conversion by version here.
  if (!part || type == FourCC("PICT")) return part;
  // The conversions take over part and free it even when they fail, so the caller only ever owns
  // the result.
  switch (type) {
    case FourCC("CHRT"): return MakeANativeChartHandle(part, version, false);
    case FourCC("OBJT"): return MakeANativeObjectHandle(part, version, false, false);
    case FourCC("CHDA"): return MakeANativeDataHandle(part, version, false);
    case FourCC("CHRN"): return MakeANativeGatherHandle(part, version, false);
    default: return MakeANativeFontHandle(part, version, false);
  }
}

class LibraryCopy : public ::testing::Test {
 protected:
  void SetUp() override { handlesBefore = mem::LiveHandles(); }
  void TearDown() override {
    // Closes the libraries before counting, because an open record holds handles that would look
    // like leaks.
    Reset();
    EXPECT_EQ(mem::LiveHandles(), handlesBefore) << "a handle was left behind";
  }
  // Both libraries closed and their files gone.
  void Reset() {
    for (Library* l : {&from, &into}) {
      Close(*l);
      if (!l->path.empty()) std::remove(l->path.c_str());
      // With the path cleared, a second Reset does nothing. The tests call it before each case and
      // TearDown calls it once more.
      l->path.clear();
    }
  }
  // A new empty library of the kind, opened.
  void Make(Library& l, Kind kind, const std::string& name) {
    l.kind = kind;
    // The process id keeps test runs going on side by side from sharing a file.
    l.path = ::testing::TempDir() + name + "-" + std::to_string(getpid()) + (kind == kV7 ? ".lb7" : ".lb6");
    // A failed ASSERT only leaves this helper, not the test, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(kind == kV7 ? MakeNewV7Library(l.path) : MakeNewResourceLibrary(l.path), 1);
    Open(l);
  }
  // Reads the library again from its file.
  static void Open(Library& l) {
    Close(l);
    l.record = NewLibraryRecord(0, OpenLibraryFile(l.path));
    ASSERT_TRUE(l.record);
    if (l.kind == kV7) {
      ASSERT_TRUE(BuildNewLibraryStuff(l.record));
    } else {
      // The new record has not been told its kind, so the flag is set before the resource file's
      // contents are read into it.
      LibHeader(l.record)->isResourceLibrary = 1;
      ASSERT_TRUE(BuildResourceLibraryStuff(l.record, nullptr));
    }
  }
  static void Close(Library& l) {
    // Serves both kinds of library, despite its name. Clearing the record afterwards makes a
    // repeated Close harmless.
    if (l.record) CloseV7LibFile(l.record);
    l.record = nullptr;
  }
  static void AddChartItem(Library& l, const std::string& name) {
    const Parts p = ChartItemParts();
    // Position 9999 lies past the last item, so the item is added at the end. The final 1 marks it
    // elaborate, which ExpectChartItem expects to survive the copy; AddPicture passes 0.
    ASSERT_EQ(StuffIntoLibrary(l.record, 9999, p.charts, p.picture, p.objects, p.data, p.gather, p.fonts, name, 1), 1);
  }
  static void AddPicture(Library& l, const std::string& name) {
    ASSERT_EQ(StuffIntoLibrary(l.record, 9999, nullptr, mem::HandleFromBytes(name.data(), int32_t(name.size())),
                               nullptr, nullptr, nullptr, nullptr, name, 0),
              1);
  }
  static std::string Names(const Library& l) {
    std::string out;
    // The semicolon after each name lets one string comparison check the names, their order and
    // their number.
    for (int16_t i = 0; i < LibHeader(l.record)->itemCount; i++) out += DescName(*LibDesc(l.record, i)) + ";";
    return out;
  }
  // Every part of item index of the library is the chart item's.
  static void ExpectChartItem(const Library& l, int16_t index) {
    SCOPED_TRACE(l.path);
    const TemplateDesc d = *LibDesc(l.record, index);
    const uint8_t all = kItemHasPicture | kItemHasCharts | kItemHasObjects | kItemHasData | kItemHasFonts;
    EXPECT_EQ(DescFlags(d) & all, all);
    EXPECT_TRUE(DescFlags(d) & kItemElaborate) << "the copy is as elaborate as its source";
    EXPECT_EQ(d.bytes[3], 4) << "the chart's kind";

    Handle charts = NativeOf(l.record, index, FourCC("CHRT"));
    ASSERT_TRUE(charts) << LastItemConversionError();
    Handle formats = GetListItemHandle(charts, 0, 7);
    ASSERT_TRUE(formats);
    int16_t revision = 0;
    EXPECT_EQ(GetListItem(formats, 0, 109, &revision, 2), 0);
    EXPECT_EQ(revision, kRevision);
    mem::DisposeHandle(formats);
    mem::DisposeHandle(charts);

    Handle picture = NativeOf(l.record, index, FourCC("PICT"));
    ASSERT_TRUE(picture);
    // Built with an explicit size because the picture's seven bytes have no terminator.
    EXPECT_EQ(std::string(*picture, size_t(mem::GetSize(picture))), "picture");
    mem::DisposeHandle(picture);

    Handle objects = NativeOf(l.record, index, FourCC("OBJT"));
    ASSERT_TRUE(objects) << LastItemConversionError();
    Handle table = MakeTableFromHandle(objects, 0, 0);
    mem::DisposeHandle(objects);
    ASSERT_TRUE(table);
    ASSERT_EQ(CountTable(table, false), 1);
    // Starts from the table's own first element, so the check does not depend on the element
    // number the rebuilt table gives it.
    const ElementRec* rect = ElementAt(table, TableHeader(table)->first);
    EXPECT_EQ(rect->kind, kKindRect);
    EXPECT_EQ(rect->bounds.right, 400);
    DisposeElemTable(table);

    Handle data = NativeOf(l.record, index, FourCC("CHDA"));
    ASSERT_TRUE(data) << LastItemConversionError();
    Handle cells = GetListItemHandle(data, 0, 7);
    ASSERT_TRUE(cells);
    for (int16_t row = 0; row < 4; row++) {
      tCell c{};
      CellGet(cells, &c, row, 2);
      // The cast makes a copy: the number is a packed field, and EXPECT_EQ takes its arguments by
      // reference.
      EXPECT_EQ(double(c.number.value), kValues[row]) << row;
    }
    mem::DisposeHandle(cells);
    mem::DisposeHandle(data);

    Handle gather = NativeOf(l.record, index, FourCC("CHRN"));
    ASSERT_TRUE(gather) << LastItemConversionError();
    const int32_t ranges = GatherOffsetOf(gather, 7);
    // An offset of 0 would mean that the gather has no item for chart 7.
    ASSERT_GT(ranges, 0);
    RangeHead head{};
    EXPECT_EQ(GetListItem(gather, ranges, kGatherHeader, &head, sizeof head), 0);
    EXPECT_EQ(head.sheet, 3);
    uint8_t list[2 + sizeof(Range)] = {};
    EXPECT_EQ(GetListItem(gather, ranges, kGatherCategories, list, sizeof list), 0);
    EXPECT_EQ(std::memcmp(list + 2, &kCategories, sizeof(Range)), 0);
    mem::DisposeHandle(gather);

    Handle fonts = NativeOf(l.record, index, FourCC("LFNT"));
    ASSERT_TRUE(fonts) << LastItemConversionError();
    ASSERT_EQ(mem::GetSize(fonts), 136);
    EXPECT_EQ(std::memcmp(*fonts + 68, "\x08Palatino", 9), 0);
    mem::DisposeHandle(fonts);
  }
  size_t handlesBefore = 0;
  Library from, into;
};

const char* KindName(Kind k) { return k == kV7 ? "version 7" : "resource file"; }

TEST_F(LibraryCopy, AChartItemArrivesWholeBetweenEveryKindOfLibrary) {
  const Kind pairs[][2] = {{kV7, kV7}, {kV7, kResource}, {kResource, kV7}, {kResource, kResource}};
  for (const auto& pair : pairs) {
    SCOPED_TRACE(std::string(KindName(pair[0])) + " to " + KindName(pair[1]));
    Reset();
    ASSERT_NO_FATAL_FAILURE(Make(from, pair[0], "From"));
    ASSERT_NO_FATAL_FAILURE(Make(into, pair[1], "Into"));
    ASSERT_NO_FATAL_FAILURE(AddChartItem(from, "Columns"));
    ASSERT_NO_FATAL_FAILURE(AddPicture(into, "Kept"));
    // Taken after the item is stored and before the copy, so any write to the source during the
    // copy shows as a difference.
    const std::string source = ReadAll(from.path);

    // Position 0 puts the copy before the item already there, hence "Columns;Kept;" and not the
    // reverse.
    EXPECT_EQ(CopyFromLibToLib(from.record, 0, into.record, 0), 1);
    EXPECT_EQ(Names(into), "Columns;Kept;");
    ASSERT_NO_FATAL_FAILURE(Open(into));  // what the file holds
    EXPECT_EQ(Names(into), "Columns;Kept;");
    ExpectChartItem(into, 0);
    EXPECT_EQ(Names(from), "Columns;");
    EXPECT_EQ(ReadAll(from.path), source) << "the source file is only read";
  }
}

// With the index of a same-named item (Yes to the question), the copy takes
// that item's place and the old item goes from the file with all its parts.
TEST_F(LibraryCopy, ACopyReplacingASameNamedItemTakesItsPlace) {
  for (const Kind kind : {kV7, kResource}) {
    SCOPED_TRACE(KindName(kind));
    Reset();
    ASSERT_NO_FATAL_FAILURE(Make(from, kind == kV7 ? kResource : kV7, "From"));
    ASSERT_NO_FATAL_FAILURE(Make(into, kind, "Into"));
    ASSERT_NO_FATAL_FAILURE(AddChartItem(from, "Columns"));
    for (const char* name : {"Kept", "Columns", "Last"}) ASSERT_NO_FATAL_FAILURE(AddPicture(into, name));
    const int16_t oldID = DescItemID(*LibDesc(into.record, 1));
    const int16_t same = FindLibItemNamed(into.record, "Columns");
    ASSERT_EQ(same, 1);

    // The first same is the position, the second names the item to replace; the other tests leave
    // the second out and replace nothing.
    EXPECT_EQ(CopyFromLibToLib(from.record, 0, into.record, same, same), 1);
    ASSERT_NO_FATAL_FAILURE(Open(into));
    EXPECT_EQ(Names(into), "Kept;Columns;Last;");
    // A new id shows that the item was stored afresh, and leaves oldID free for checking that the
    // old picture is gone.
    EXPECT_NE(DescItemID(*LibDesc(into.record, 1)), oldID);
    ExpectChartItem(into, 1);
    Handle old = LibraryPart(into.record, FourCC("PICT"), oldID);
    EXPECT_FALSE(old) << "the old item's picture went with it";
    // Frees the picture if the expectation above failed, so that one fault is not reported again
    // as a leaked handle; normally old is null here.
    DeleteHandle(old);
  }
}

// A part of the source that cannot be read, or a destination file that
// cannot be written, fails the copy: 0, and both libraries, in memory and on
// disk, are as they were.
TEST_F(LibraryCopy, AFailedCopyLeavesBothLibrariesAsTheyWere) {
  struct Case {
    const char* what;
    Kind from, into;
    // True damages the source's drawing, which takes a resource-file source because the damage is
    // done through res calls. False blocks the destination's file instead.
    bool damagedSource;
  } cases[] = {
      {"a damaged drawing into version 7", kResource, kV7, true},
      {"a damaged drawing into a resource file", kResource, kResource, true},
      {"into a version-7 file that cannot be written", kResource, kV7, false},
      {"into a resource file that cannot be written", kV7, kResource, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    ASSERT_NO_FATAL_FAILURE(Make(from, c.from, "From"));
    ASSERT_NO_FATAL_FAILURE(Make(into, c.into, "Into"));
    ASSERT_NO_FATAL_FAILURE(AddChartItem(from, "Columns"));
    ASSERT_NO_FATAL_FAILURE(AddPicture(into, "Kept"));
    if (c.damagedSource) {
      // The drawing's resource overwritten in the file.
      const int16_t id = DescItemID(*LibDesc(from.record, 0));
      // Get1 looks in the current resource file, so the one in use is remembered here and made
      // current again after the damaged file is closed.
      const ResFileRef saved = res::CurrentFile();
      const ResFileRef f = res::Open(from.path.c_str(), true);
      ASSERT_TRUE(f);
      Handle objects = res::Get1(FourCC("OBJT"), id);
      ASSERT_TRUE(objects);
      // Cut to exactly the 12 bytes written next: four of 0xFF and the eight characters of "
      // garbage".
      ASSERT_EQ(mem::SetSize(objects, 12), 0);
      std::memcpy(*objects, "\xff\xff\xff\xff garbage", 12);
      res::MarkChanged(objects);
      ASSERT_EQ(res::Update(f), 0);
      res::Close(f);
      res::UseFile(saved);
    }
    // Read after the damage and before the destination is blocked, so both strings hold the state
    // that a failed copy must leave behind.
    const std::string source = ReadAll(from.path), destination = ReadAll(into.path);
    const int16_t keptID = DescItemID(*LibDesc(into.record, 0));
    if (!c.damagedSource) {
      // A folder stands where the file goes; the file waits beside it.
      ASSERT_EQ(std::rename(into.path.c_str(), (into.path + ".kept").c_str()), 0);
      ASSERT_EQ(mkdir(into.path.c_str(), 0700), 0);
    }

    EXPECT_EQ(CopyFromLibToLib(from.record, 0, into.record, 0), 0);
    if (!c.damagedSource) {
      // rmdir removes only an empty folder, so this also shows that the failed copy left nothing
      // inside. The real file has to be back in place before it is read below.
      ASSERT_EQ(rmdir(into.path.c_str()), 0);
      ASSERT_EQ(std::rename((into.path + ".kept").c_str(), into.path.c_str()), 0);
    }
    EXPECT_EQ(Names(into), "Kept;");
    // The same id shows that the item was never removed and stored again under its old name.
    EXPECT_EQ(DescItemID(*LibDesc(into.record, 0)), keptID);
    EXPECT_EQ(ReadAll(into.path), destination);
    EXPECT_EQ(ReadAll(from.path), source);
    // Rereads the file to show that it still opens as a library, beyond having the same bytes.
    ASSERT_NO_FATAL_FAILURE(Open(into));
    EXPECT_EQ(Names(into), "Kept;");
  }
}

}  // namespace
