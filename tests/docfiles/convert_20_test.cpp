// The conversion of version-2.0 notebooks as their window is made: a file
// of version 2 read through the open road, a notebook of bullet charts
// handed to the data window as a read would hand it, and the steps alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "document/drawing_table.h"
#include "docfiles/convert_20.h"
#include "docfiles/notebook_read.h"
#include "docfiles/required_events.h"
#include "document_files_fixture.h"
#include "drawkit/element_loop.h"
#include "drawkit/element_table.h"
#include "drawing/elements/tool_to_class.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "outline/outline_data.h"
#include "outline/outline_texts.h"
#include "tests/filelib/entry/fixture_writer.h"
#include "tests/outline/outline_builder.h"
#include "text/bullet_ruler.h"
#include "text/packed_text.h"
#include "text/text_layout.h"

namespace {

using namespace filesfixture;
using outline_test::Item;

constexpr uint32_t T = kOutlineTitle, B = kOutlineBullet, O = kOutlineOrgChart;

struct Convert20 : DocumentFiles {
  void SetUp() override {
    DocumentFiles::SetUp();
    TXInit();
    MakeUtilityTX();
    InstallOutline();
    DataSheetServices sheet = DataSheet();
    sheet.convert20to30 = sheet_entry::Convert20to30;
    SetDataSheetServices(&sheet);
  }
  void TearDown() override {
    gOut = nullptr;
    DocumentFiles::TearDown();
    TXShutdown();
  }

  // Stores the text of an outline item in the text list.
  static void StoreText(Handle list, int16_t id, const std::string& text) {
    TxRect rects{{0, 0, 0x1000, 0x19000}, {0, 0, 0x1000, 0x19000}};
    TxHandle tx = TXNew(0, &rects, nullptr, nullptr);
    ASSERT_EQ(TXSet(tx, text.data(), int32_t(text.size())), 1);
    ASSERT_EQ(SetTxItem(id, tx, list), 1);
    TXDispose(tx);
  }
  // Gives the outliner of the notebook the items with their texts.
  static void GiveOutline(Handle notebook, std::initializer_list<Item> items,
                          const std::vector<std::string>& texts) {
    SheetRec* sheet = SheetAtIndex(notebook, GetOutlinerIndex(notebook));
    ASSERT_TRUE(sheet);
    Handle outline = outline_test::MakeOutline(items);
    OutlineHeader(outline)->leftEdge = 0;
    DeleteHandle(sheet->extra);
    sheet->extra = outline;
    for (size_t i = 0; i < texts.size(); ++i) StoreText(sheet->data, int16_t(i + 1), texts[i]);
  }
  // A drawing of the kind with elements of the kinds given (chart kind in
  // the second of each pair, chart IDs from firstChart); answers its table.
  static Handle AddPage(Handle notebook, int16_t id, uint16_t kind, std::vector<std::pair<int16_t, int16_t>> elements,
                        int16_t firstChart) {
    Handle table = nullptr;
    EXPECT_EQ(MakeNewElemTable(&table), 1);
    int16_t chart = firstChart;
    for (auto [elementKind, chartKind] : elements) {
      int16_t n = MakeNewElement(0, &table, elementKind, 0);
      ElementRec* e = ElementAt(table, n);
      e->flags |= kElemSelected;
      e->bounds = e->defining = LargeRect{0x1000, 0x2000, 0x5000, 0x9000};
      if (elementKind == kKindChart) {
        e->seriesId = chart++;
        e->category = chartKind;
      }
    }
    int16_t index = GetOpenDrawing(notebook);
    DrawingRec* d = DrawingAtIndex(notebook, index);
    d->id = id;
    d->kind = kind;
    d->name[0] = 4;
    std::memcpy(d->name + 1, "Page", 4);
    d->table = table;
    d->otherInfo = mem::NewClearHandle(sizeof(OtherDrawData));
    NoteBookPtr(notebook)->lastDrawingId = std::max<uint16_t>(NoteBookPtr(notebook)->lastDrawingId, id);
    SetIndexTable(notebook);
    return table;
  }
  // The tab-indented text of items first to last of gOut.
  static std::string TextOf(int16_t first, int16_t last, uint8_t* newPage) {
    Handle text = GetOutlinerText(first, last, newPage);
    std::string s = text ? std::string(*text, size_t(mem::GetSize(text))) : "<none>";
    DeleteHandle(text);
    return s;
  }
};

// The characters (closing space left out) and paragraph levels of a bullet
// element's packed text, and whether its box starts at the element's corner.
struct BulletText {
  std::string text;
  std::vector<int16_t> levels;
  bool atCorner = false;
};
BulletText BulletOf(Handle packed) {
  BulletText b;
  TxHandle tx = TXUnpack(0, packed);
  if (!tx) return b;
  TxRecord rec = **tx;
  b.text.assign(*Handle(rec.text), size_t(rec.length > 0 ? rec.length - 1 : 0));
  b.atCorner = rec.rects.view.top == 0 && rec.rects.view.left == 0 && rec.rects.dest.left == 0;
  Handle ruler(rec.ruler);
  if ((rec.flags & kTxBullet) && mem::GetSize(ruler) >= kBulletEntriesOffset) {
    uint8_t count = uint8_t((*ruler)[kBulletDataOffset]);
    for (uint8_t i = 0; i < count && kBulletEntriesOffset + (i + 1) * int32_t(sizeof(ABullet)) <= mem::GetSize(ruler); ++i) {
      ABullet entry;
      std::memcpy(&entry, *ruler + kBulletEntriesOffset + i * sizeof(ABullet), sizeof entry);
      b.levels.push_back(entry.level);
    }
  }
  TXDispose(tx);
  return b;
}

// What the open road's read hands the data window in place of a file's.
Handle gPrepared = nullptr;
int16_t HandPrepared(intptr_t fileRecord) {
  LoadedNoteBook = gPrepared;
  reinterpret_cast<FileRec*>(fileRecord)->version = kVersion20Format;
  return 1;
}

// Old Mac block files of stored version 34 (file version 2) and 36 (5).
fixtures::Bytes OldMacFile(uint16_t storedVersion) {
  fixtures::OldHeader h;
  h.storedVersion = storedVersion;
  h.sheets = 1;
  h.drawings = 0;
  fixtures::NotebookHead head;
  head.sheetCount = 1;
  head.frontSheetID = 1;
  head.nextSheetID = 2;
  fixtures::ByteWriter w(true);
  w.Raw(fixtures::OldMacHeader(h)).Raw(fixtures::BlockHeader(true, true, 0, 1, 1868 + 1134));
  w.Raw(fixtures::OldMacNotebookHead(true, head));
  return w.bytes();
}

TEST_F(Convert20, AVersionTwoFileIsConvertedAsItOpens) {
  struct Case {
    uint16_t storedVersion;
    bool converted;
  } cases[] = {{34, true}, {36, false}};
  for (const Case& c : cases) {
    const std::string path = folder + "/old" + std::to_string(c.storedVersion) + ".qp6";
    fixtures::WritePlainFile(path, OldMacFile(c.storedVersion));
    ASSERT_EQ(OpenDocuments({path}), 0) << c.storedVersion;
    Handle notebook = this->notebook();
    EXPECT_EQ((NoteBookPtr(notebook)->flags & 0x10000000) != 0, c.converted) << c.storedVersion;
    int16_t outliner = GetOutlinerIndex(notebook);
    if (!c.converted) {
      EXPECT_EQ(outliner, -1);
      continue;
    }
    // No drawings: an outliner with its indent and nothing else.
    ASSERT_GE(outliner, 0);
    Handle outline = SheetAtIndex(notebook, outliner)->extra;
    ASSERT_EQ(GetOutlineHandleVersion(outline), 2);
    EXPECT_EQ(int32_t(OutlineHeader(outline)->leftEdge), 5632);
    EXPECT_EQ(OutlineItemCount(outline), 0);
    EXPECT_EQ(NoteBookPtr(notebook)->sheetCount, 2);
    EXPECT_EQ(NoteBookPtr(notebook)->drawingCount, 0);
  }
}

TEST_F(Convert20, BulletChartsBecomeBulletTextsOfTheirPagesGroups) {
  const std::string path = folder + "/bullets.qp7";
  ASSERT_EQ(SaveAs(path), 1);
  CloseCurrent();
  FileRec file{};
  ASSERT_EQ(files::SpecFromPath(path, &file.spec), 0);
  ASSERT_EQ(FileToNotebook(&file), 1);
  Handle read = LoadedNoteBook;

  // Page 1: two bullet charts; page 2: a bullet chart, a text element and
  // another bullet chart; a background with a bullet chart of its own.
  Handle page1 = AddPage(read, 1, 0, {{kKindChart, 37}, {kKindChart, 37}}, 5);
  Handle page2 = AddPage(read, 2, 0, {{kKindChart, 37}, {kKindText, 0}, {kKindChart, 37}}, 7);
  Handle back = AddPage(read, 3, kDrawingBackground, {{kKindChart, 37}}, 9);
  GiveOutline(read,
              {{1, 0, T, 1}, {2, 1, B}, {3, 2, B}, {4, 3, B}, {5, 1, B | kOutlineNewGroup},
               {6, 2, B | 0x400}, {7, 2, B},
               {8, 0, T, 2}, {9, 1, B}, {10, 1, O}, {11, 1, B}},
              {"Page one", "North", "South", "East", "Costs", "Rent", "Power", "Page two", "Alpha", "Board",
               "Omega"});
  Handle gather = NoteBookPtr(read)->gatherList;
  ASSERT_NE(NewListItem(gather, 0, kListSorted, -5), 0);
  // Two text sheets of the old bullet data, to be deleted last to first.
  int16_t first = AddSheet(0, read, kAddTextSheet), second = AddSheet(0, read, kAddTextSheet);
  SheetToPtr(read, first)->flags |= 0x2;
  SheetToPtr(read, second)->flags |= 0x2;
  static std::vector<int16_t> deleted;
  deleted.clear();
  NotebookServices services = NotebookServicesNow();
  services.chartColumnCheck = [](int16_t id, int16_t, int16_t) -> int16_t {
    deleted.push_back(id);
    return 0;
  };
  SetNotebookServices(&services);

  gPrepared = read;
  DataSheetServices sheet = DataSheet();
  sheet.fileToNotebook = HandPrepared;
  SetDataSheetServices(&sheet);
  ASSERT_EQ(OpenDocuments({path}), 0);
  Handle notebook = GetCurrentNoteBook();
  ASSERT_EQ(notebook, read);
  EXPECT_TRUE(NoteBookPtr(notebook)->flags & 0x10000000);

  // Each bullet chart took the text of its own group of its page: the text
  // element between the two of page 2 counts as a family.
  const BulletText want[] = {{"North\rSouth\rEast", {0, 1, 2}, true},
                             {"Costs", {0}, true},  // Rent starts a new page
                             {"Alpha", {0}, true},
                             {"Omega", {0}, true}};
  size_t bullet = 0;
  for (Handle table : {page1, page2}) {
    for (int16_t n = TableHeader(table)->first; n >= 0; n = ElementAt(table, n)->next) {
      ElementRec e = *ElementAt(table, n);
      if (e.kind == kKindText) continue;
      ASSERT_LT(bullet, 4u);
      BulletText got = BulletOf(e.data);
      EXPECT_EQ(got.text, want[bullet].text) << bullet;
      EXPECT_EQ(got.levels, want[bullet].levels) << bullet;
      EXPECT_TRUE(got.atCorner) << bullet;
      ++bullet;
      EXPECT_EQ(e.kind, 49);
      EXPECT_EQ(uint32_t(e.flags), 0x20000u);  // no longer selected
      EXPECT_EQ(ProcRef(e.classProc), ToolToClass(49));
      int32_t value;
      std::memcpy(&value, reinterpret_cast<uint8_t*>(&e) + 52, 4);
      EXPECT_EQ(value, 0x266);
      EXPECT_EQ(reinterpret_cast<uint8_t*>(&e)[56], 1);
      EXPECT_EQ(reinterpret_cast<uint8_t*>(&e)[57], 1);
    }
  }
  EXPECT_EQ(bullet, 4u);
  EXPECT_EQ(ElementAt(back, TableHeader(back)->first)->kind, kKindChart);
  EXPECT_EQ(GetItemSize(gather, 0, -5), 0);
  // The text element between the bullet charts of page 2 is a family too.
  EXPECT_EQ(FamilyNum, 3);
  EXPECT_EQ(CurrentWindowID, 2);

  // The pages got their title items at the end of the outline; indents
  // follow the levels from a base indent raised to 22 points.
  Handle outline = SheetAtIndex(notebook, GetOutlinerIndex(notebook))->extra;
  ASSERT_EQ(OutlineItemCount(outline), 13);
  EXPECT_EQ(OutlineItemAt(outline, 11)->pageID, 1);
  EXPECT_EQ(OutlineItemAt(outline, 12)->pageID, 2);
  EXPECT_EQ(uint32_t(OutlineItemAt(outline, 12)->flags), 0x410u);
  EXPECT_EQ(int32_t(OutlineHeader(outline)->leftEdge), 5632);
  Handle list = SheetAtIndex(notebook, GetOutlinerIndex(notebook))->data;
  for (auto [id, left] : {std::pair<int16_t, int32_t>{1, 5632}, {2, 11264}, {3, 16896}, {4, 22528}}) {
    TxHandle tx = GetTxItem(0, id, list);
    ASSERT_TRUE(tx) << id;
    EXPECT_EQ(int32_t((*tx)->rects.view.left), left) << id;
    EXPECT_EQ(int32_t((*tx)->rects.dest.left), left) << id;
    TXDispose(tx);
  }

  // Each bullet chart's group of its page.
  gOut = outline;
  uint8_t newPage = 0;
  EXPECT_EQ(TextOf(1, 3, &newPage), "North\r\tSouth\r\t\tEast\r");
  EXPECT_EQ(newPage, 0);
  EXPECT_EQ(TextOf(4, 6, &newPage), "Costs\r");  // Rent starts a new page
  EXPECT_EQ(newPage, 1);
  EXPECT_EQ(TextOf(10, 10, &newPage), "Omega\r");

  EXPECT_EQ(deleted, (std::vector<int16_t>{second, first}));
  EXPECT_FALSE(SheetToPtr(notebook, first));
  EXPECT_FALSE(SheetToPtr(notebook, second));
  EXPECT_TRUE(IsDataSheet(CurrentSheet(notebook)));
  // The converted notebook saves.
  EXPECT_EQ(SaveAs(folder + "/converted.qp7"), 1);
}

// The attribute record the window gets, and the page state restored.
std::vector<uint8_t> gAttributes;
int32_t RecordAttributes(int32_t message, intptr_t, intptr_t parameter) {
  if (message == kMsgSetAttrib)
    gAttributes.assign(reinterpret_cast<const uint8_t*>(parameter),
                       reinterpret_cast<const uint8_t*>(parameter) + kConvertAttributesSize);
  return 1;
}

TEST_F(Convert20, TheOutlinersAttributesGoToThePageOfItsId) {
  Handle notebook = this->notebook();
  SheetRec* outliner = SheetAtIndex(notebook, GetOutlinerIndex(notebook));
  outliner->font = 21;
  outliner->style = 2;
  outliner->textColor = 5;
  const int16_t id = outliner->id;
  AddPage(notebook, id, 0, {}, 1);
  Handle state = NewZeroHandle(sizeof(WStateData));
  reinterpret_cast<WStateData*>(*state)->classProc = ClassProcRef(RecordAttributes);
  DrawingAtIndex(notebook, 0)->state = state;
  const uint32_t refCon = win::GetWRefCon(window);
  gAttributes.clear();

  EXPECT_EQ(Convert20to30(window, notebook), 1);
  ASSERT_EQ(gAttributes.size(), size_t(kConvertAttributesSize));
  uint8_t want[kConvertAttributesSize] = {};
  const uint32_t mask = 0x40400300;
  std::memcpy(want + 10, &mask, 4);
  want[44] = 21;
  want[47] = 2;
  want[49] = 5;
  EXPECT_EQ(gAttributes, std::vector<uint8_t>(want, want + kConvertAttributesSize));
  EXPECT_EQ(win::GetWRefCon(window), refCon);
  EXPECT_TRUE(IsDataSheet(CurrentSheet(notebook)));
}

TEST_F(Convert20, AnUnnumberedLaidOutPageGetsTheNextId) {
  Handle notebook = this->notebook();
  AddPage(notebook, 0, 0, {}, 1);
  NoteBookPtr(notebook)->lastDrawingId = 6;
  Handle state = NewZeroHandle(sizeof(WStateData));
  WStateData* s = reinterpret_cast<WStateData*>(*state);
  s->pagesDown = 2;
  s->pagesAcross = 1;
  DrawingAtIndex(notebook, 0)->state = state;
  ASSERT_GE(GetAnOutliner(window, notebook), 0);
  DrawingRec copy = *DrawingAtIndex(notebook, 0);
  EXPECT_EQ(Process20Page(window, notebook, copy, 4), 5);
  EXPECT_EQ(DrawingAtIndex(notebook, 0)->id, 7);
  EXPECT_EQ(reinterpret_cast<WStateData*>(*state)->sheetID, 7);
  EXPECT_EQ(NoteBookPtr(notebook)->lastDrawingId, 7);
  ASSERT_EQ(OutlineItemCount(gOut), 1);
  EXPECT_EQ(OutlineItemAt(gOut, 0)->pageID, 7);
}

}  // namespace
