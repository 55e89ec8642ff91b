// The fonts of a drawing's elements travel with the notebook: saving puts
// the family a symbol element (a chart's data point) or a text element uses
// into the document's font table, and a notebook whose table names a font
// this machine lacks reopens with the element renumbered to the fallback
// font, the elements around it untouched.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "document/drawing_table.h"
#include "docfiles/required_events.h"
#include "document_files_fixture.h"
#include "drawing/elements/symbol_class.h"
#include "drawing/elements/tool_to_class.h"
#include "drawing/fonttable/font_table.h"
#include "drawing/window/draw_window.h"
#include "drawkit/element_table.h"
#include "platform/text/fonts.h"
#include "text/elements/text_class.h"
#include "text/packed_text.h"
#include "text/styled_text.h"
#include "text/text_element.h"

namespace {

using namespace filesfixture;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct DrawingFonts : DocumentFiles {
  void SetUp() override {
    DocumentFiles::SetUp();
    InstallElementClasses();
    FontTableServices fonts = FontTableServicesNow();
    fonts.collectDrawingFonts = CollectDrawingFonts;  // as the drawing window installs it
    SetFontTableServices(&fonts);
  }
  void TearDown() override {
    SetKindClass(kKindText, 0);
    SetFontTableServices(nullptr);
    DocumentFiles::TearDown();
  }
  // A family of this machine that is not the fallback, with a name long
  // enough to find in the file.
  static int16_t SecondFamily(std::string* name) {
    for (int16_t f : txt::ListFamilies())
      if (f != DefaultFontNumber && txt::GetFamilyName(f, name) && name->size() >= 6) return f;
    return -1;
  }
  // Saves the notebook, then writes it back as another machine saved it,
  // its table naming in place of the family a font this machine lacks, and
  // opens that.
  void SaveAndReopenWithoutTheFont(const std::string& name) {
    const std::string path = folder + "/fonts.qp7";
    ASSERT_EQ(SaveAs(path), 1);
    CloseCurrent();
    std::string bytes = Read(path);
    const size_t at = bytes.find(name);
    ASSERT_NE(at, std::string::npos) << "the font table does not name " << name;
    bytes.replace(at, name.size(), std::string(name.size(), 'Q'));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    ASSERT_EQ(OpenDocuments({path}), 0);
  }
};

TEST_F(DrawingFonts, AnElementsFontIsSavedInTheTableAndALackingOneIsRenumbered) {
  std::string name;
  const int16_t family = SecondFamily(&name);
  ASSERT_GE(family, 0) << "no second font family on this machine";

  Handle table = nullptr;
  ASSERT_EQ(MakeNewElemTable(&table), 1);
  // A filled rectangle first: the symbol's font is its own, not the
  // rectangle's bytes, and the rectangle keeps its fill.
  const int16_t box = MakeNewElement(0, &table, kKindRect, ToolToClass(kKindRect));
  ASSERT_EQ(box, 0);
  ElementRec* r = ElementAt(table, box);
  r->bounds = r->defining = LargeRect{0, 0, 2560, 2560};
  r->attr.graphic.fillPattern = r->attr.graphic.linePattern = 3;
  const GraphicElement fill = r->attr.graphic;
  const int16_t n = MakeNewElement(0, &table, kKindChartSymbol, ToolToClass(kKindChartSymbol));
  ASSERT_GE(n, 0);
  ElementRec* e = ElementAt(table, n);
  e->bounds = e->defining = LargeRect{2560, 2560, 5120, 5120};
  e->flags |= kElemText;  // an element with text attributes
  SymbolRecord symbol = SymbolOf(e);
  symbol.font = family;
  symbol.size = 14;
  symbol.symbol = 'a';
  SetSymbolOf(e, symbol);
  AddDrawing(1, "Page 1", table);

  ASSERT_NO_FATAL_FAILURE(SaveAndReopenWithoutTheFont(name));
  Handle reopened = DrawingAtIndex(notebook(), 0)->table;
  const ElementRec* back = ElementAt(reopened, n);
  ASSERT_TRUE(back);
  EXPECT_EQ(SymbolOf(back).font, DefaultFontNumber);
  const GraphicElement& kept = ElementAt(reopened, box)->attr.graphic;
  EXPECT_EQ(kept.fillPattern, fill.fillPattern);
  EXPECT_EQ(kept.linePattern, fill.linePattern);
}

// A text element whose runs are in the family: the family is saved in the
// table, and where the machine lacks it every run of the reopened text is
// in the fallback font, its words kept.
TEST_F(DrawingFonts, ATextElementsFontIsSavedAndALackingOneIsRenumbered) {
  std::string name;
  const int16_t family = SecondFamily(&name);
  ASSERT_GE(family, 0) << "no second font family on this machine";
  SetKindClass(kKindText, procs::RefOf(TXClass));

  Handle table = nullptr;
  ASSERT_EQ(MakeNewElemTable(&table), 1);
  const int16_t n = MakeNewElement(0, &table, kKindText, procs::RefOf(TXClass));
  ASSERT_GE(n, 0);
  ElementRec* e = ElementAt(table, n);
  e->bounds = e->defining = LargeRect{0, 0, 60 * 256, 200 * 256};
  ASSERT_TRUE(InitATXClassObject(0, table, n, "Quarterly sales"));
  e = ElementAt(table, n);
  TxHandle tx = TXUnpack(0, e->data);
  ASSERT_TRUE(tx);
  FmtRecord* runs = TXFormats(**tx);
  ASSERT_TRUE(runs);
  for (int16_t i = 0; i < (*tx)->formatCount; i++) runs[i].font = family;
  Handle packed = TXPack(tx);
  TXDispose(tx);
  ASSERT_TRUE(packed);
  mem::DisposeHandle(e->data);
  e->data = packed;
  AddDrawing(1, "Page 1", table);

  ASSERT_NO_FATAL_FAILURE(SaveAndReopenWithoutTheFont(name));
  const ElementRec* back = ElementAt(DrawingAtIndex(notebook(), 0)->table, n);
  ASSERT_TRUE(back);
  TxHandle reopened = TXUnpack(0, back->data);
  ASSERT_TRUE(reopened);
  const FmtRecord* after = TXFormats(**reopened);
  ASSERT_TRUE(after);
  for (int16_t i = 0; i < (*reopened)->formatCount; i++) EXPECT_EQ(after[i].font, DefaultFontNumber) << "run " << i;
  EXPECT_EQ(std::string(*Handle((*reopened)->text), 15), "Quarterly sales");
  TXDispose(reopened);
}

}  // namespace
