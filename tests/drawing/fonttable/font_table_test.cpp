// Document font tables: built from the fonts a notebook uses, restored by
// renumbering sheets and elements, and resolved with substitute names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "document/drawing_table.h"
#include "drawkit/element_loop.h"
#include "drawkit/element_table.h"
#include "drawing/fonttable/font_table.h"
#include "platform/memory/procs.h"
#include "platform/text/fonts.h"
#include "tests/document/notebook_fixture.h"

namespace {

// The name is a Pascal string: byte 0 holds the length and the characters start at byte 1, with no
// terminator to rely on.
std::string Name(const FontTableEntry& e) { return std::string(reinterpret_cast<const char*>(e.name + 1), e.name[0]); }

// Builds a table as a saved notebook holds it: name and stored number filled in, one record after
// another. The handle starts cleared, so local stays 0 until something resolves the entry. A name
// has to fit the entry's name field, since its length is not checked here. The caller owns the
// handle unless it gives it to a notebook.
Handle Table(const std::vector<std::pair<std::string, int16_t>>& entries) {
  Handle h = mem::NewClearHandle(int32_t(sizeof(FontTableEntry) * entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    FontTableEntry* e = reinterpret_cast<FontTableEntry*>(*h) + i;
    e->name[0] = uint8_t(entries[i].first.size());
    std::memcpy(e->name + 1, entries[i].first.data(), entries[i].first.size());
    e->stored = entries[i].second;
  }
  return h;
}

// The messages 78 an element class received, with the font it then held.
std::vector<int16_t> gSetFonts;
// Only records the font and leaves it as it is, so a number that changes after RestoreFonts was
// not changed by this class.
int32_t TextClass(int32_t message, intptr_t, intptr_t parameter) {
  if (message != kSetFontsMessage) return 0;
  const ElementMessageBlock* block = reinterpret_cast<const ElementMessageBlock*>(parameter);
  gSetFonts.push_back(block->element->attr.text.font);
  EXPECT_TRUE(textFontHandle);   // the table is there to renumber through
  return 0;
}

struct FontTables : ::testing::Test {
  fixture::DocumentWindow doc;
  void SetUp() override {
    // A nonzero default can be told apart from a local number that was never filled in, which is 0
    // in a cleared table.
    DefaultFontNumber = 1;
    gSetFonts.clear();
    ASSERT_GE(AddSheet(doc.window, doc.notebook, 0), 0);
    ASSERT_GE(AddSheet(doc.window, doc.notebook, 0), 0);
    // The tests index sheets 0 to 2 directly.
    ASSERT_GE(doc.nb()->sheetCount, 3);
  }
  void TearDown() override {
    SetFontTableServices(nullptr);
    DefaultFontNumber = 0;
  }
};

TEST_F(FontTables, OneFamilyInThreeSheetsAndTheChartsIsOneEntry) {
  const int16_t times = txt::FindFamilyByName("Times");
  for (int16_t i = 0; i < doc.nb()->sheetCount; ++i) doc.sheet(i)->font = times;
  // Static, because a lambda passed as a plain function pointer cannot capture a local. It is
  // assigned separately so that each run takes the family just looked up.
  static int16_t chartFamily;
  chartFamily = times;
  static const FontTableServices services = {[](void (*add)(int16_t)) { add(chartFamily), add(chartFamily); },
                                             nullptr, nullptr};
  SetFontTableServices(&services);
  Handle table = SaveFonts();
  ASSERT_TRUE(table);
  // One entry is 68 bytes, so the uses in the sheets and the two adds from the chart callback came
  // down to a single record.
  ASSERT_EQ(mem::GetSize(table), 68);
  const FontTableEntry& e = *reinterpret_cast<FontTableEntry*>(*table);
  EXPECT_EQ(Name(e), "Times");
  EXPECT_EQ(e.stored, times);
  EXPECT_EQ(e.local, 0);
  EXPECT_TRUE(FontThere(times, table, 1));
  // The last argument limits how many entries are searched: with 0, even a listed font is not
  // found.
  EXPECT_FALSE(FontThere(times, table, 0));
  mem::DisposeHandle(table);
}

TEST_F(FontTables, RestoringRenumbersSheetsAndAsksTextElements) {
  const int16_t helvetica = txt::FindFamilyByName("Helvetica");
  doc.sheet(0)->font = 500;   // Helvetica when saved
  doc.sheet(1)->font = 600;   // a family not installed here
  doc.sheet(2)->font = 700;   // listed nowhere
  // A drawing with a text element whose class renumbers its own font.
  doc.AddDrawing(0, 1);
  DrawingRec* d = DrawingAtIndex(doc.notebook, 0);
  Handle elements = d->table;
  // NewElement takes the address of the handle, so the test works on a local copy and stores it
  // back in the drawing before restoring.
  int16_t n = NewElement(0, &elements);
  ASSERT_GE(n, 0);
  ElementRec* e = ElementAt(elements, n);
  e->kind = 34;
  e->flags |= kElemText;
  e->attr.text.font = 700;
  e->classProc = procs::RefOf(TextClass);
  // A group holds its elements in a table of its own: they are walked into.
  Handle inner = nullptr;
  MakeNewElemTable(&inner);
  int16_t m = NewElement(0, &inner);
  ElementRec* t = ElementAt(inner, m);
  t->kind = 49;
  // A number different from the outer element's, so the recorded list shows which of the two was
  // asked. Only the kind is set here, not kElemText.
  t->attr.text.font = 701;
  t->classProc = procs::RefOf(TextClass);
  int16_t g = NewElement(0, &elements);
  // The group has the recording class too; if it were sent the message itself, a third number
  // would show up in gSetFonts.
  ElementAt(elements, g)->flags |= kElemDataIsTable;
  ElementAt(elements, g)->data = inner;
  ElementAt(elements, g)->classProc = procs::RefOf(TextClass);
  d = DrawingAtIndex(doc.notebook, 0);
  d->table = elements;
  doc.nb()->fontTable = Table({{"Helvetica", 500}, {"Not Installed Anywhere", 600}});
  // Sheet 0 goes from 500 by way of the name Helvetica to the local family. Sheets 1 and 2 both
  // end at the default, one because its name is not installed, the other because 700 has no entry.
  RestoreFonts();
  EXPECT_EQ(doc.sheet(0)->font, helvetica);
  EXPECT_EQ(doc.sheet(1)->font, DefaultFontNumber);
  EXPECT_EQ(doc.sheet(2)->font, DefaultFontNumber);
  // The outer element comes first, then the one inside the group, following the order of the
  // table.
  EXPECT_EQ(gSetFonts, (std::vector<int16_t>{700, 701}));
  EXPECT_EQ(ElementAt(elements, n)->attr.text.font, 700);   // left to its class
  EXPECT_FALSE(doc.nb()->fontTable);
  EXPECT_FALSE(textFontHandle);
}

TEST_F(FontTables, EmptyAndDamagedTablesRenumberOnlyWholeEntries) {
  doc.sheet(0)->font = 500;
  // With no entries at all the sheet keeps 500, unlike an unlisted font beside a table that has
  // entries, which becomes the default.
  doc.nb()->fontTable = mem::NewClearHandle(0);
  RestoreFonts();
  EXPECT_EQ(doc.sheet(0)->font, 500);
  // A trailing partial entry is not read.
  Handle t = Table({{"Times", 20}});
  // 98 bytes hold one whole entry of 68 and 30 bytes left over, so the count is 1.
  mem::SetSize(t, 68 + 30);
  EXPECT_EQ(FontTableCount(t), 1);
  EXPECT_EQ(FixAFont(20, t), 0);     // local not yet filled
  EXPECT_EQ(FixAFont(99, t), 99);    // not listed: itself
  EXPECT_EQ(MatchFont(99, t), nullptr);
  EXPECT_EQ(MatchFont(20, nullptr), nullptr);
  mem::DisposeHandle(t);
}

TEST_F(FontTables, TemplateNamesThatAreNotInstalledGetSubstitutes) {
  Handle t = Table({{"Helv", 1}, {"Modern", 2}, {"Script", 3}, {"Zzyzx Font", 4}, {"Times", 5}});
  // The table is resolved in place: the same handle comes back, with names replaced where needed
  // and local numbers filled in.
  ASSERT_EQ(ResolveFontReferences(t), t);
  const FontTableEntry* e = reinterpret_cast<FontTableEntry*>(*t);
  EXPECT_EQ(Name(e[0]), "Helvetica");
  EXPECT_EQ(e[0].local, txt::FindFamilyByName("Helvetica"));
  EXPECT_EQ(Name(e[1]), "Avant Garde");
  EXPECT_EQ(Name(e[2]), "Venice");
  EXPECT_EQ(Name(e[3]), "Helvetica");
  EXPECT_EQ(Name(e[4]), "Times");   // installed: kept
  EXPECT_EQ(e[4].local, txt::FindFamilyByName("Times"));
  mem::DisposeHandle(t);
}

TEST(FontSubstitutes, TheJapaneseEditionAsksForOsakaWhereTheTableGivesNoOtherFont) {
  struct Case { const char* stored; bool japanese; const char* expected; };
  const Case cases[] = {
      {"Helv", false, "Helvetica"},          {"Helv", true, "Osaka"},
      {"Times", true, "Osaka"},              {"Zzyzx Font", true, "Osaka"},
      {"Zzyzx Font", false, "Helvetica"},    {"Modern", true, "Avant Garde"},
      {"Wingdings Extra", false, "Helvetica"}, {"QuillSymbol", true, "QuillSymbol"},
  };
  // Times becomes Osaka here although the test above keeps it when installed, so the check for
  // installed fonts comes before this lookup. Modern and QuillSymbol have an answer of their own,
  // which the Japanese flag does not override.
  for (const Case& c : cases) EXPECT_EQ(SubstituteFontName(c.stored, c.japanese), c.expected) << c.stored;
}

// A class that renumbers the font of the element its message names, as the
// chart labels do.
int32_t RenumberingTextClass(int32_t message, intptr_t, intptr_t parameter) {
  if (message != kSetFontsMessage) return 0;
  ElementRec* e = reinterpret_cast<const ElementMessageBlock*>(parameter)->element;
  // MatchFont gives null for a font that is not listed, and the element then keeps its number.
  // textFontHandle is set only while RestoreFonts runs.
  if (const FontTableEntry* entry = MatchFont(e->attr.text.font, textFontHandle)) e->attr.text.font = entry->local;
  return 1;
}

TEST_F(FontTables, RestoringRenumbersTheTextElementAndLeavesTheGraphicBeforeItAlone) {
  const int16_t helvetica = txt::FindFamilyByName("Helvetica");
  doc.AddDrawing(0, 1);
  Handle elements = DrawingAtIndex(doc.notebook, 0)->table;
  // The first record is a filled shape, as a chart's first web is.
  const int16_t shape = NewElement(0, &elements);
  // The shape has to be record 0, ahead of the text element, for this case to be tested.
  ASSERT_EQ(shape, 0);
  ElementRec* s = ElementAt(elements, shape);
  s->kind = 25;
  s->attr.graphic.fillPattern = s->attr.graphic.linePattern = 3;
  s->attr.graphic.fillForeColor = 115;
  // Copied by value before the table grows, so the later comparison does not depend on where the
  // record then lies.
  const GraphicElement graphic = s->attr.graphic;
  const int16_t text = NewElement(0, &elements);
  ElementRec* t = ElementAt(elements, text);
  t->kind = 34;
  t->flags |= kElemText;
  t->attr.text.font = 500;
  t->classProc = procs::RefOf(RenumberingTextClass);
  DrawingAtIndex(doc.notebook, 0)->table = elements;
  doc.nb()->fontTable = Table({{"Helvetica", 500}});
  RestoreFonts();
  EXPECT_EQ(ElementAt(elements, text)->attr.text.font, helvetica);
  // Comparing all the bytes catches a font number written anywhere in the shape's attributes, not
  // just in the fields set above.
  EXPECT_EQ(std::memcmp(&ElementAt(elements, shape)->attr.graphic, &graphic, sizeof graphic), 0);
}

}  // namespace
