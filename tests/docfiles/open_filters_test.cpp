// Which files the Open dialog's filters show, the type handle they read the
// caller's types from, and the filter the file object's Open chooses.
#include "docfiles/open_filters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/memory/fourcc.h"

namespace {

// Builds an item in memory only: no file is created under /files/, so a filter has just the name,
// type and flags given here to go by.
nav::FilterItem Item(const std::string& name, OSType type, bool locked = false, bool folder = false) {
  nav::FilterItem item;
  item.path = "/files/" + name;
  item.type = type;
  item.locked = locked;
  item.isFolder = folder;
  return item;
}

// A filter's callback data for a record of these types, and a document-types
// list holding one entry whose extension begins with qp7.
struct Filters {
  FileRec record{};
  QPTypeElem entry{};
  // Points at this object's own entry, as data later points at documentTypes. A Filters must
  // therefore stay where it was built: a copy would still refer to the first object's members and
  // dispose its handle a second time.
  QPTypeList documentTypes{1, 1, &entry};
  OpenFilterData data{};
  // Types are appended from index 0 because record starts zeroed. The list must fit typeList,
  // since the loop does not check. An empty list leaves data.types null.
  explicit Filters(std::initializer_list<OSType> types, bool withDocumentTypes = true) {
    for (OSType t : types) record.typeList[record.typeCount++] = t;
    // Copies three letters without a terminator; the rest of the zeroed entry stays 0.
    std::memcpy(entry.extension, "qp7", 3);
    // Must follow the loop above, because the handle is built from the types and count already in
    // the record.
    data.types = NewOpenHandle(&record);
    data.documentTypes = withDocumentTypes ? &documentTypes : nullptr;
  }
  ~Filters() {
    if (data.types) mem::DisposeHandle(data.types);
  }
};

TEST(OpenFilters, TypeHandleHoldsTheRecordsTypesThenTwoClosingEntries) {
  // A record without types gives a null handle, not one holding just the closing entries. Later
  // cases with no types rely on this.
  FileRec none{};
  EXPECT_EQ(NewOpenHandle(&none), nullptr);
  Filters f({FourCC("QPU7"), FourCC("TEXT")});
  ASSERT_NE(f.data.types, nullptr);
  // Eight bytes come before the types, then four types of four bytes: two from the record and two
  // closing ones, 24 bytes in all.
  ASSERT_EQ(mem::GetSize(f.data.types), 8 + 4 * 4);
  const uint8_t* p = reinterpret_cast<const uint8_t*>(*f.data.types);
  OSType signature, types[4];
  int16_t count;
  // The fields are copied out by offset: signature at 0, count at 6, types from 8. Bytes 4 and 5
  // are not checked.
  std::memcpy(&signature, p, 4);
  std::memcpy(&count, p + 6, 2);
  std::memcpy(types, p + 8, sizeof types);
  EXPECT_EQ(signature, FourCC("QPM7"));
  // The count includes the closing entries, so two caller types give 4.
  EXPECT_EQ(count, 4);
  EXPECT_EQ(types[0], FourCC("QPU7"));
  EXPECT_EQ(types[1], FourCC("TEXT"));
  EXPECT_EQ(types[2], FourCC("????"));
  EXPECT_EQ(types[3], 0u);
}

TEST(OpenFilters, SimpleFilterShowsTypesThenThreeLetterExtensions) {
  Filters f({FourCC("QPU6")});
  // Same type but no document-types list, so a row whose two answers differ was shown by its
  // extension alone. Report.QP7 of type TEXT gives true with the list and false without it.
  Filters bare({FourCC("QPU6")}, false);
  struct Case {
    nav::FilterItem item;
    bool shown, shownWithoutList;
  } cases[] = {
      {Item("Report.QP7", FourCC("TEXT")), true, false},    // by the extension, either case
      {Item("Report.qp7x", FourCC("TEXT")), false, false},  // a four-letter extension is never matched
      {Item("Report.qp6", FourCC("QPU6")), true, true},     // by its type
      {Item("Report.txt", FourCC("????")), false, false},   // the closing entries are never matched
      {Item("Report.txt", 0), false, false},
      {Item("Folder", 0, false, true), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item.path);
    EXPECT_EQ(NSSimpleFileFilter(c.item, &f.data), c.shown);
    EXPECT_EQ(NSSimpleFileFilter(c.item, &bare.data), c.shownWithoutList);
  }
  // Without a type handle only the extension can show a file.
  OpenFilterData listOnly{nullptr, &f.documentTypes};
  // The type would match, but there is no handle to find it in, and qp6 is not in the list.
  EXPECT_FALSE(NSSimpleFileFilter(Item("Report.qp6", FourCC("QPU6")), &listOnly));
  EXPECT_TRUE(NSSimpleFileFilter(Item("Report.qp7", FourCC("QPU6")), &listOnly));
  EXPECT_FALSE(NSSimpleFileFilter(Item("Report.qp6", FourCC("QPU6")), nullptr));
}

TEST(OpenFilters, SpecialFiltersAddTheirExtensionsForFilesNotLocked) {
  Filters palette({FourCC("QPCP")});
  Filters library({FourCC("LBR2"), FourCC("LBR6"), FourCC("LBR7")});
  // Has a null type handle, so its rows pass only if a filter adds its own extensions without
  // needing types.
  Filters none({});
  struct Case {
    nav::FilterProc filter;
    OpenFilterData* data;
    // The lock bars only the match by extension: a locked Colours.qpl of type TEXT is hidden,
    // while a locked file of type QPCP and a locked folder are shown.
    nav::FilterItem item;
    bool shown;
  } cases[] = {
      {ColorPaletteFilesFilter, &palette.data, Item("Colours.qpl", FourCC("TEXT"), true), false},
      {ColorPaletteFilesFilter, &palette.data, Item("Colours.qpl", FourCC("TEXT")), true},
      {ColorPaletteFilesFilter, &palette.data, Item("Colours.QPL", FourCC("TEXT")), true},
      {ColorPaletteFilesFilter, &palette.data, Item("Colours", FourCC("QPCP"), true), true},  // its type, locked
      {ColorPaletteFilesFilter, &palette.data, Item("Colours.qpl.txt", FourCC("TEXT")), false},
      {LayoutFilesFilter, &none.data, Item("Plain.QLO", FourCC("TEXT")), true},
      {LayoutFilesFilter, &none.data, Item("Plain.qpl", FourCC("TEXT")), false},
      {CurveFitFilesFilter, &none.data, Item("Fit.qcf", 0), true},
      {CurveFitFilesFilter, &none.data, Item("Fit.", 0), false},
      {LibFilesFilesFilter, &library.data, Item("Old.Lb2", FourCC("TEXT")), true},
      {LibFilesFilesFilter, &library.data, Item("Shapes.lb7", FourCC("TEXT")), true},
      {LibFilesFilesFilter, &library.data, Item("Shapes.lb5", FourCC("TEXT")), false},
      {LibFilesFilesFilter, &library.data, Item("Shapes", FourCC("LBR6")), true},
      {LibFilesFilesFilter, &library.data, Item("Folder", 0, true, true), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item.path);
    EXPECT_EQ(c.filter(c.item, c.data), c.shown);
  }
  // The plain type filter hides every file without a type handle.
  EXPECT_FALSE(NSFileFilter(Item("Colours.qpl", FourCC("QPCP")), &none.data));
  // Same item as above, now shown by its type QPCP.
  EXPECT_TRUE(NSFileFilter(Item("Colours.qpl", FourCC("QPCP")), &palette.data));
}

TEST(OpenFilters, TheFileObjectsOpenChoosesByFileType) {
  struct Case {
    // Four characters and the terminating zero of the string literal.
    const char type[5];
    nav::FilterProc filter;
  } cases[] = {
      {"QPU6", NSSimpleFileFilter},  {"QPP4", NSSimpleFileFilter},  {"QPlt", NSSimpleFileFilter},
      {"LBR2", LibFilesFilesFilter}, {"LBR6", LibFilesFilesFilter}, {"LBR7", LibFilesFilesFilter},
      {"QTP7", LayoutFilesFilter},   {"QCRV", CurveFitFilesFilter}, {"QPCP", ColorPaletteFilesFilter},
      {"QPU7", nullptr},             {"TEXT", nullptr},
  };
  // Compares function addresses, so a different filter fails even if it would show the same files.
  // A null filter is the expected answer for QPU7 and TEXT.
  for (const Case& c : cases) EXPECT_EQ(OpenFilterFor(FourCC(c.type)), c.filter) << c.type;
}

}  // namespace
