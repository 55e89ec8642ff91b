// The drawing window's update and a sheet it does not show: through the
// program's own start-up, an update keeps the window's front sheet in the
// notebook, and while the window shows another sheet than the one its last
// update drew (both kind and id differ), invalidating a part of the page
// asks for no redraw.
#include "tests/app/chart_road_fixture.h"

#include <cstring>

#include "document/notebook_records.h"
#include "drawkit/update_area.h"

namespace {

using roadtest::NewChartRoad;

constexpr int16_t kDontSave = 2;

class PageUpdates : public NewChartRoad {
 protected:
  void TearDown() override {
    filetest::answers.assign(1, kDontSave);
    if (Window()) { EXPECT_EQ(filetest::Command(FourCC("clos")), ev::kNoErr); }
    NewChartRoad::TearDown();
  }
  static ASheetToken Drawn() {
    ASheetToken t{};
    std::memcpy(&t, &NoteBookPtr(GetCurrentNoteBook())->runTime1814, sizeof t);
    return t;
  }
  static void SetDrawn(ASheetToken t) { std::memcpy(&NoteBookPtr(GetCurrentNoteBook())->runTime1814, &t, sizeof t); }
  // Draws the window, then invalidates a rectangle of the page.
  static bool PendingAfterInvalidating(bool update) {
    WindowRef w = Window();
    if (update) UpdateWindow(w, false);
    win::ValidWindowRect(w, win::GetWindowPortBounds(w));
    const LargeRect r{100 * 256, 100 * 256, 200 * 256, 200 * 256};
    InvalLRect(w, &r);
    return win::IsWindowUpdatePending(w);
  }
};

TEST_F(PageUpdates, APageNotShownSinceTheLastUpdateIsNotRedrawn) {
  TypeTheData();
  SelectTheBlock();
  MakeTheColumnChart();
  ASheetToken front{};
  GetFrontSheet(Window(), &front);
  EXPECT_TRUE(PendingAfterInvalidating(true));
  const ASheetToken drawn = Drawn();
  EXPECT_EQ(drawn.kind, front.kind);
  EXPECT_EQ(drawn.id, front.id);
  SetDrawn(ASheetToken{int16_t(front.id + 7), int16_t(front.kind + 1)});  // another sheet was drawn last
  EXPECT_FALSE(PendingAfterInvalidating(false));
  SetDrawn(ASheetToken{front.id, int16_t(front.kind + 1)});  // only the kind differs
  EXPECT_TRUE(PendingAfterInvalidating(false));
}

}  // namespace
