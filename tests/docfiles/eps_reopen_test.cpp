// EPS elements in a saved notebook opened again: they are converted again
// into the reopened notebook's own cache.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "document/drawing_table.h"
#include "document/notebook_records.h"
#include "docfiles/required_events.h"
#include "document_files_fixture.h"
#include "drawkit/element_table.h"
#include "drawing/elements/eps_class.h"
#include "drawing/elements/tool_to_class.h"
#include "filelib/records/doc/element_records.h"
#include "foundation/handles.h"
#include "platform/memory/procs.h"

namespace {

using namespace filesfixture;

const std::string kRedBox =
    "%!PS-Adobe-3.0 EPSF-3.0\r%%BoundingBox: 0 0 100 50\r%%EndComments\r"
    "1 0 0 setrgbcolor 0 0 100 50 rectfill showpage\r";

struct EPSReopen : DocumentFiles {
  void SetUp() override {
    DocumentFiles::SetUp();
    QPIO::SetElementClassBinder(ToolToClass);   // as start-up binds them
  }
  void TearDown() override {
    QPIO::SetElementClassBinder(nullptr);
    DocumentFiles::TearDown();
  }
  // A page of two EPS elements, each converted into the notebook's cache.
  void AddConvertedPage() {
    Handle table = nullptr;
    ASSERT_EQ(MakeNewElemTable(&table), 1);
    for (int k = 0; k < 2; ++k) {
      int16_t n = MakeNewElement(0, &table, kKindEPS, procs::RefOf(EPSClass));
      Handle data = mem::NewHandle(int32_t(kRedBox.size()));
      std::memcpy(*data, kRedBox.data(), kRedBox.size());
      ElementRec* e = ElementAt(table, n);
      SetLRect(&e->bounds, 0, k * 30000, 50 * 256, k * 30000 + 100 * 256);
      SetLRect(&e->defining, 50 * 256, 0, 0, 100 * 256);
      e->data = data;
      std::string message;
      ASSERT_TRUE(MakePDFFromEPS(window, ElementAt(table, n), &message)) << message;
      ASSERT_EQ(EPSIndex(ElementAt(table, n)), k + 1);
    }
    AddDrawing(1, "Page 1", table);
  }
  std::vector<ElementRec*> Elements() {
    std::vector<ElementRec*> out;
    Handle table = DrawingAtIndex(notebook(), 0)->table;
    for (int16_t n = TableHeader(table)->first; n >= 0; n = ElementAt(table, n)->next) out.push_back(ElementAt(table, n));
    return out;
  }
  static std::string Bytes(Handle h) { return h ? std::string(*h, size_t(mem::GetSize(h))) : std::string(); }
};

// The document files keep no converted PDFs: opened again, the notebook
// has an empty cache of its own, every element is marked for conversion
// and converts into that cache, and nothing was changed by the opening.
TEST_F(EPSReopen, ReopenedElementsConvertAgainIntoTheNotebooksOwnCache) {
  const std::string path = folder + "/pictures.qp7";
  AddConvertedPage();
  ASSERT_EQ(SaveAs(path), 1);
  CloseCurrent();

  ASSERT_EQ(OpenDocuments({path}), 0);
  const std::vector<ElementRec*> elements = Elements();
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(Handle(NoteBookPtr(notebook())->epsPdfData), nullptr);
  for (ElementRec* e : elements) EXPECT_EQ(EPSIndex(e), -2);
  EXPECT_FALSE(Dirty());
  EXPECT_TRUE(alertLog.texts.empty()) << alertLog.texts[0];
  std::string message;
  ASSERT_TRUE(MakePDFFromEPS(Front(), elements[1], &message)) << message;
  EXPECT_EQ(EPSIndex(elements[1]), 1);
  EXPECT_EQ(Bytes(GetPDFDataForEPSClass(Front(), 1)).compare(0, 5, "%PDF-"), 0);
  EXPECT_TRUE(IsValidHdl(Handle(NoteBookPtr(notebook())->epsPdfData))) << "in the reopened notebook's record";
}

}  // namespace
