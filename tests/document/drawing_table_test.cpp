// The drawing table: appending and finding drawings, neighbours of the same
// family, deleting a drawing with what it owns, and background links.
#include <gtest/gtest.h>

#include "document/drawing_table.h"
#include "document/sheet_tokens.h"
#include "drawkit/element_table.h"
#include "foundation/handles.h"
#include "notebook_fixture.h"
#include "platform/windows/windows.h"

using fixture::DocumentWindow;

namespace {

OtherDrawData* Info(Handle notebook, int16_t id) {
  DrawingRec* d;
  if (!IDtoPDrawHandle(notebook, id, &d)) return nullptr;
  return reinterpret_cast<OtherDrawData*>(*d->otherInfo);
}

TEST(DrawingTable, AppendsAndFindsByIdThroughTheTableAndTheScan) {
  DocumentWindow doc;
  EXPECT_EQ(doc.AddDrawing(0, 1), 1);
  EXPECT_EQ(doc.AddDrawing(0, 700), 700);  // beyond the ID-to-index table
  EXPECT_EQ(doc.nb()->drawingCount, 2);
  EXPECT_EQ(mem::GetSize(doc.nb()->drawings), 2 * 108);

  DrawingRec copy;
  EXPECT_EQ(IDtoDrawHandle(doc.notebook, 1, &copy), 1);
  EXPECT_EQ(copy.id, 1);
  EXPECT_EQ(IDtoDrawHandle(doc.notebook, 700, &copy), 2);
  EXPECT_EQ(IDtoDrawHandle(doc.notebook, 5, &copy), 0);
  int16_t index;
  EXPECT_EQ(GetPageIndex(doc.nb(), 700, &index), 0);
  EXPECT_EQ(GetPageIndex(doc.nb(), 1, &index), 1);
  EXPECT_EQ(index, 0);

  // A drawing without a window record answers no window.
  EXPECT_NE(WindowIDToWindow(doc.notebook, 1), nullptr);
  DrawingRec* d;
  IDtoPDrawHandle(doc.notebook, 700, &d);
  Handle state = d->state;
  d->state = Handle(kNoWindowState);
  EXPECT_EQ(WindowIDToWindow(doc.notebook, 700), nullptr);
  EXPECT_EQ(WindowIDToWindow(doc.notebook, 9), nullptr);
  d->state = state;
  EXPECT_EQ(WindowToWindowID(doc.window), 1);
  EXPECT_EQ(WindowToWindowID(0), -1);
}

TEST(DrawingTable, AnotherDrawingOfTheSameFamily) {
  DocumentWindow doc;
  doc.AddDrawing(kDrawingBackground, 1);
  doc.AddDrawing(0, 2);
  doc.AddDrawing(0, 3);
  doc.AddDrawing(kDrawingTemplate, 4);
  doc.AddDrawing(0, 5);
  struct Case {
    ASheetToken token;
    int16_t expected;
  };
  const Case cases[] = {
      {{1, kTokenBackground}, -1},  // the only background
      {{5, kTokenDrawing}, 3},      // the last page: the one before it
      {{2, kTokenDrawing}, 3},      // forward first
      {{4, kTokenTemplate}, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(FindAnotherDrawSheet(&c.token), c.expected) << c.token.id;

  // A page without a window record does not count.
  DrawingRec* d;
  IDtoPDrawHandle(doc.notebook, 3, &d);
  Handle state = d->state;
  d->state = nullptr;
  ASSERT_EQ(IDtoPDrawHandle(doc.notebook, 5, nullptr), 5);
  ASheetToken last{5, kTokenDrawing};
  EXPECT_EQ(FindAnotherDrawSheet(&last), 2);
  d->state = state;

  EXPECT_EQ(GetFirstDrawing(0), 2);
  EXPECT_EQ(GetFirstDrawing(kDrawingTemplate), 4);
}

TEST(DeleteDrawingSheetID, FreesTheDrawingAndKeepsTheTableRight) {
  DocumentWindow doc;
  doc.AddDrawing(kDrawingBackground, 1);
  doc.AddDrawing(0, 2);
  doc.AddDrawing(0, 3);
  doc.AddDrawing(0, 4);
  // Pages 2 and 3 are drawn on background 1.
  for (int16_t id : {2, 3}) {
    Info(doc.notebook, id)->backgroundId = 1;
    Info(doc.notebook, id)->backgroundWindow = WindowIDToWindow(doc.notebook, 1);
  }
  DrawingRec page3;
  IDtoDrawHandle(doc.notebook, 3, &page3);

  drawWindDeleted = 0;
  EXPECT_EQ(DeleteDrawingSheetID(doc.notebook, 3), 1);
  EXPECT_EQ(drawWindDeleted, 1);
  EXPECT_FALSE(IsValidHdl(page3.table));
  EXPECT_FALSE(IsValidHdl(page3.otherInfo));
  EXPECT_FALSE(IsValidHdl(page3.state));
  EXPECT_EQ(doc.nb()->lastPageId, 4);  // the neighbour becomes the last page
  EXPECT_EQ(doc.nb()->drawingCount, 3);
  EXPECT_EQ(mem::GetSize(doc.nb()->drawings), 3 * 108);
  EXPECT_EQ(doc.nb()->drawingIndex[3], kNoIndex);
  EXPECT_EQ(doc.nb()->drawingIndex[4], 2);
  EXPECT_EQ(IDtoDrawHandle(doc.notebook, 4, nullptr), 3);
  EXPECT_EQ(DeleteDrawingSheetID(doc.notebook, 3), 0);

  // Deleting the background unlinks it from the pages that used it.
  EXPECT_EQ(DeleteDrawingSheetID(doc.notebook, 1), 1);
  EXPECT_EQ(Info(doc.notebook, 2)->backgroundId, -1);
  EXPECT_EQ(Info(doc.notebook, 2)->backgroundWindow, nullptr);
  EXPECT_EQ(IDtoDrawHandle(doc.notebook, 2, nullptr), 1);
  EXPECT_EQ(IDtoDrawHandle(doc.notebook, 4, nullptr), 2);
}

TEST(UnlinkABackOrTemp, ClearsTemplateLinksToo) {
  DocumentWindow doc;
  doc.AddDrawing(kDrawingTemplate, 1);
  doc.AddDrawing(0, 2);
  Info(doc.notebook, 2)->templateId = 1;
  Info(doc.notebook, 2)->templateWindow = WindowIDToWindow(doc.notebook, 1);
  Info(doc.notebook, 2)->backgroundId = 9;
  UnlinkABackOrTemp(doc.notebook, 1);
  EXPECT_EQ(Info(doc.notebook, 2)->templateId, -1);
  EXPECT_EQ(Info(doc.notebook, 2)->templateWindow, nullptr);
  EXPECT_EQ(Info(doc.notebook, 2)->backgroundId, 9);
}

TEST(DeleteAnySheetID, ADrawingInFrontGivesWayToItsNeighbour) {
  DocumentWindow doc;
  doc.AddDrawing(0, 1);
  doc.AddDrawing(0, 2);
  SetFrontSheet(doc.window, doc.notebook, ASheetToken{2, kTokenDrawing});
  EXPECT_EQ(DeleteAnySheetID(2, nullptr, kTokenDrawing), 1);
  ASSERT_EQ(fixture::shown.size(), 1u);
  EXPECT_EQ(fixture::shown[0].id, 1);
  EXPECT_EQ(fixture::shown[0].sign, -1);

  // The last page: the first data sheet is shown instead.
  win::SetWRefCon(doc.window, WindowIDToWindow(doc.notebook, 1).ref);
  EXPECT_EQ(DeleteAnySheetID(1, nullptr, kTokenDrawing), 1);
  ASSERT_EQ(fixture::shown.size(), 2u);
  EXPECT_EQ(fixture::shown[1].id, 1);
  EXPECT_EQ(fixture::shown[1].sign, 1);
  EXPECT_EQ(doc.nb()->lastPageId, -1);
  EXPECT_EQ(doc.nb()->drawingCount, 0);
  win::SetWRefCon(doc.window, doc.state.ref);
}

}  // namespace
