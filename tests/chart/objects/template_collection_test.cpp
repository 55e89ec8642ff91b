// The template catalogue: which basic kinds each collection keeps, library
// items and their classes, the single-template rule, the sort by class and
// name and the class index.
#include <algorithm>
#include <set>
#include <vector>

#include "foundation/handles.h"

#include "tests/chart/objects/gallery_fixture.h"

namespace {

using Catalogue = galleryfixture::Gallery;

// Reads whatever catalogue was collected last, so a test must take the set before it collects
// again. Library and predefined entries are left out by their origin, and a kind present twice
// counts once.
std::set<int> BasicKinds() {
  std::set<int> kinds;
  for (int16_t p = 0; p < ChartCount; ++p)
    if (TemplateOrigin(*ChartTemplateAt(p)) == kOriginBasic) kinds.insert(TemplateKind(*ChartTemplateAt(p)));
  return kinds;
}

// The name is stored length first: its byte count at 42 and the characters from 43, with no
// terminator. The count is in bytes, not letters, so an accented letter written in UTF-8 adds two,
// and a name must stay below 256 bytes.
TemplateDesc LibraryItem(uint8_t flags, uint8_t kind, const char* name) {
  TemplateDesc t{};
  t.bytes[0] = flags;
  t.bytes[1] = 9;  // replaced by the collection
  t.bytes[2] = 3;
  t.bytes[3] = kind;
  SetTemplateItemNumber(&t, 128);
  SetTemplateLibraryFile(&t, 41);
  t.bytes[42] = uint8_t(std::strlen(name));
  std::memcpy(t.bytes + 43, name, t.bytes[42]);
  return t;
}

// A library record: the 344-byte header with the count at byte 6, then the items.
Handle LibraryRecord(const std::vector<TemplateDesc>& items, int16_t statedCount = -1) {
  // The size follows the real items, never the stated count, so a test can make a record that
  // claims more than it holds. A negative count, the default, means the true number is written.
  Handle h = NewZeroHandle(kLibraryHeaderSize + int32_t(items.size() * sizeof(TemplateDesc)));
  int16_t count = statedCount < 0 ? int16_t(items.size()) : statedCount;
  std::memcpy(*h + 6, &count, 2);
  for (size_t i = 0; i < items.size(); ++i)
    std::memcpy(*h + kLibraryHeaderSize + i * sizeof(TemplateDesc), items[i].bytes, sizeof(TemplateDesc));
  return h;
}

// Library windows of the window table, each with its record.
std::vector<std::pair<WindowRef, Handle>> gLibraryWindows;
// The record of predefined templates, null when a test sets none. The fixture owns it and deletes
// it in TearDown.
Handle gStandard = nullptr;
bool IsLibrary(WindowRef w) {
  return std::any_of(gLibraryWindows.begin(), gLibraryWindows.end(), [w](auto& e) { return e.first == w; });
}
Handle LibraryOf(WindowRef w) {
  for (auto& e : gLibraryWindows)
    if (e.first == w) return e.second;
  return nullptr;
}
// The first function reads gStandard when it is called, so a test may set the record after SetUp
// has installed these services.
const TemplateLibraryServices kLibraries{[] { return gStandard; }, IsLibrary, LibraryOf};

struct Libraries : Catalogue {
  void SetUp() override {
    Catalogue::SetUp();
    gLibraryWindows.clear();
    gStandard = nullptr;
    SetTemplateLibraryServices(&kLibraries);
  }
  void TearDown() override {
    for (auto& e : gLibraryWindows) DeleteHandle(e.second);
    DeleteHandle(gStandard);
    gLibraryWindows.clear();
    gStandard = nullptr;
    Catalogue::TearDown();
  }
  // What makes the window a library is its entry in the list, not its class. A failed assertion
  // here leaves only this helper, and the calling test runs on.
  void OpenLibrary(const std::vector<TemplateDesc>& items) {
    WindowRef w = 0;
    ASSERT_TRUE(GetANewWindow(128, kKindDocumentClass, &w));
    gLibraryWindows.push_back({w, LibraryRecord(items)});
  }
};

TEST_F(Catalogue, EachCollectionSkipsItsOwnRetiredKinds) {
  ASSERT_EQ(CollectAllChartTemplates(nullptr, 0), 1);
  std::set<int> chooser = BasicKinds();
  ASSERT_EQ(LocalCollectAllChartTemplates(nullptr, 0), 1);
  std::set<int> gallery = BasicKinds();
  // The gallery lacks 12, 13, 15 and 67, the four kinds checked below, which leaves 72 entries.
  EXPECT_EQ(ChartCount, 76 - 4);
  for (int k : {12, 13, 15}) {
    EXPECT_FALSE(chooser.count(k)) << k;
    EXPECT_FALSE(gallery.count(k)) << k;
  }
  EXPECT_TRUE(chooser.count(67));
  EXPECT_FALSE(gallery.count(67));
  for (int k : {47, 48, 51, 52}) {
    EXPECT_FALSE(chooser.count(k)) << k;
    EXPECT_TRUE(gallery.count(k)) << k;
  }
}

TEST_F(Catalogue, BasicEntriesCarryTheirKindClassNameAndItemNumber) {
  ASSERT_EQ(LocalCollectAllChartTemplates(nullptr, 0), 1);
  const TemplateDesc* column = nullptr;
  // The loop has no early exit, so the last entry of kind 2 would win if there were several.
  for (int16_t p = 0; p < ChartCount; ++p)
    if (ChartTemplateAt(p)->kind() == 2) column = ChartTemplateAt(p);
  ASSERT_TRUE(column);
  EXPECT_EQ(TemplateItemFlags(*column), 0);
  EXPECT_EQ(TemplateClass(*column), 1);
  EXPECT_EQ(TemplateItemNumber(*column), 1002);
  EXPECT_EQ(TemplateLibraryFile(*column), 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(column->name() + 1), column->name()[0]), "Column");
  // The bytes a basic entry does not name stay 0.
  for (int at : {4, 35, 40, 41, 298, 301}) EXPECT_EQ(column->bytes[at], 0) << at;
}

TEST_F(Catalogue, TheChooserRefusesASingleTemplateTheGalleryKeepsIt) {
  auto onlyColumns = [](const TemplateDesc* t, intptr_t) -> int16_t { return t->kind() == 2; };
  // The filter leaves one entry, kind 2. The chooser answers 0 and holds no handle, while the
  // gallery accepts the same result with a count of 1.
  EXPECT_EQ(CollectAllChartTemplates(onlyColumns, 0), 0);
  EXPECT_FALSE(ChartFiller.handle);
  ASSERT_EQ(LocalCollectAllChartTemplates(onlyColumns, 0), 1);
  EXPECT_EQ(ChartCount, 1);
}

TEST_F(Catalogue, TheTextFilterSplitsTheTextBuiltKindsFromTheRest) {
  // The second argument picks the side of the split: 1 keeps the text-built kinds, 0 keeps the
  // others. Two kinds remain for 1, so the refusal of a single template does not apply.
  ASSERT_EQ(CollectAllChartTemplates(FilterText, 1), 1);
  EXPECT_EQ(BasicKinds(), (std::set<int>{31, 37}));
  ASSERT_EQ(CollectAllChartTemplates(FilterText, 0), 1);
  EXPECT_FALSE(BasicKinds().count(31));
  EXPECT_FALSE(BasicKinds().count(37));
  EXPECT_TRUE(BasicKinds().count(2));
}

TEST_F(Catalogue, SortedByClassThenNameWithAClassIndexOverThePositions) {
  ASSERT_EQ(ConstructChartTemplates(nullptr, 0), 1);
  ASSERT_TRUE(ClassIndex);
  // The index is a run of pairs, first position then count. Class 11, for example, has its
  // position at index 22 and its count at 23.
  const uint16_t* index = reinterpret_cast<const uint16_t*>(*ClassIndex);
  int total = 0;
  for (int c = 0; c < kMenuClassCount; ++c) {
    total += index[2 * c + 1];
    for (int i = 0; i < index[2 * c + 1]; ++i) EXPECT_EQ(TemplateClass(*ChartTemplateAt(index[2 * c] + i)), c);
  }
  // Every position in a class's range was found to hold that class, so no two ranges overlap. A
  // total equal to ChartCount then means that no entry lies outside them.
  EXPECT_EQ(total, ChartCount);
  EXPECT_EQ(index[2 * 11 + 1], 0);  // classes 11 and 15 hold no kind
  EXPECT_EQ(index[2 * 15 + 1], 0);
  EXPECT_EQ(index[2 * 0 + 1], 4);   // the gallery keeps 47, 48, 51 and 52 in class 0
  // Comparing neighbours is enough to prove the order, and 0 is allowed because two names may
  // compare equal.
  for (int16_t p = 1; p < ChartCount; ++p) EXPECT_LE(ShellCompare(int16_t(p - 1), p), 0) << p;
  // A second construction keeps the catalogue it has.
  Handle kept = ChartFiller.handle;
  EXPECT_EQ(ConstructChartTemplates(nullptr, 0), 1);
  EXPECT_EQ(ChartFiller.handle, kept);
}

TEST_F(Libraries, NamesDifferingOnlyInCaseOrAccentsCompareEqual) {
  OpenLibrary({LibraryItem(kItemIsChart, 2, "R\xC3\xA9sum\xC3\xA9"), LibraryItem(kItemIsChart, 2, "resume"),
               LibraryItem(kItemIsChart, 2, "Revenue")});
  ASSERT_EQ(LocalCollectAllChartTemplates(nullptr, 0), 1);
  // The three items are expected last, in the order given. After the gallery's 72 basic entries
  // they stand at 72, 73 and 74, and "Revenue" sorts after the others because v follows s.
  int16_t first = int16_t(ChartCount - 3);
  EXPECT_EQ(ShellCompare(first, int16_t(first + 1)), 0);
  EXPECT_EQ(ShellCompare(first, int16_t(first + 2)), -1);
  EXPECT_EQ(ShellCompare(int16_t(first + 2), first), 1);
}

TEST_F(Libraries, OfFiveOpenLibrariesTheFirstFourBecomeClasses19To22) {
  for (int i = 0; i < 5; ++i) OpenLibrary({LibraryItem(kItemIsChart, 3, "Trend")});
  ASSERT_EQ(ConstructChartTemplates(nullptr, 0), 1);
  const uint16_t* index = reinterpret_cast<const uint16_t*>(*ClassIndex);
  for (int c = 19; c <= 22; ++c) {
    // This must stop the test on failure, because the position read next means something only when
    // the class holds an entry.
    ASSERT_EQ(index[2 * c + 1], 1) << c;
    const TemplateDesc* t = ChartTemplateAt(index[2 * c]);
    EXPECT_EQ(TemplateOrigin(*t), 3) << c;  // kept from the library
    EXPECT_EQ(TemplateLibraryFile(*t), 41);
  }
  // Counting file number 41 over the whole catalogue shows that the fifth library's item did not
  // land in some other class. Basic entries carry 0 there.
  int libraryItems = 0;
  for (int16_t p = 0; p < ChartCount; ++p) libraryItems += TemplateLibraryFile(*ChartTemplateAt(p)) == 41;
  EXPECT_EQ(libraryItems, 4);
}

TEST_F(Libraries, OnlyItemsFlaggedAsChartsAndNotAsOthersAreCollected) {
  OpenLibrary({LibraryItem(kItemIsChart | kItemIsNotChart, 2, "Both"), LibraryItem(kItemIsChart, 2, "Chart"),
               LibraryItem(0, 2, "Picture"), LibraryItem(kItemIsChart | kItemOwnData, 2, "With data")});
  ASSERT_EQ(LocalCollectAllChartTemplates(nullptr, 0), 1);
  std::set<std::string> names;
  for (int16_t p = 0; p < ChartCount; ++p)
    if (TemplateClass(*ChartTemplateAt(p)) == 19)
      names.insert(std::string(reinterpret_cast<const char*>(ChartTemplateAt(p)->name() + 1), ChartTemplateAt(p)->name()[0]));
  // "Both" fails on its second flag and "Picture" for want of the chart flag. Having its own data
  // does not keep an item out.
  EXPECT_EQ(names, (std::set<std::string>{"Chart", "With data"}));
}

TEST_F(Libraries, PredefinedTemplatesTakeTheClassOfTheirKindAndOrigin4) {
  gStandard = LibraryRecord({LibraryItem(kItemIsChart, 11, "Sales pie")});
  ASSERT_EQ(LocalCollectAllChartTemplates(nullptr, 0), 1);
  // The only library item stands last, behind the basic entries. Its class comes from kind 11, not
  // from the range that library windows use.
  const TemplateDesc* t = ChartTemplateAt(int16_t(ChartCount - 1));
  EXPECT_EQ(TemplateClass(*t), ClassOfKind(11));
  EXPECT_EQ(TemplateOrigin(*t), kOriginPredefined);
}

TEST_F(Libraries, ALibraryCountBeyondItsRecordReadsOnlyTheItemsItHolds) {
  // The record claims 500 items but has room for one, so a reader trusting the count would run
  // past the end of the handle.
  gStandard = LibraryRecord({LibraryItem(kItemIsChart, 2, "One")}, 500);
  ASSERT_EQ(LocalCollectAllChartTemplates(nullptr, 0), 1);
  EXPECT_EQ(ChartCount, 72 + 1);
}

}  // namespace
