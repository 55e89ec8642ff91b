// The New Chart gallery's Names view from a user's seat: the list turned
// page by page with the wheel shows every kind the gallery offers under the
// heading of its group, the groups in their order; a click on a heading's
// triangle closes the group and takes its kinds out of the list.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/journeys/chart_page_journey.h"

namespace {

using journey::ChartPageJourney;
using journey::Point;

// Places in the New Chart dialog's client area: the Names view, and the
// list of names (rows 20 pixels high from its top left, nine of them whole
// in view); a heading's triangle lies in its row's left strip.
constexpr Point kNamesView{394, 84};
constexpr Point kList{32, 56};
constexpr int kRowHeight = 20, kRowsShown = 9, kListWidth = 200;
constexpr int kTriangleLeft = 4, kTriangleRight = 14;

// The headings, top to bottom, and every kind the gallery offers with the
// heading of its group: the kinds' families, each family under one heading.
const char* const kHeadings[] = {"Columns and bars", "Lines", "Scatter",
                                 "Areas", "Pies", "Tables and time lines",
                                 "3-D, contours and surfaces", "Statistics", "Vectors and polar"};
struct KindInGroup {
  const char* kind;
  const char* heading;
};
const KindInGroup kKinds[] = {
    {"Column", "Columns and bars"},
    {"Stacked Column", "Columns and bars"},
    {"X-Y Column", "Columns and bars"},
    {"Column Segmentation", "Columns and bars"},
    {"Stacked Column Segmentation", "Columns and bars"},
    {"Cake", "Columns and bars"},
    {"Stacked Cake", "Columns and bars"},
    {"Floating Column", "Columns and bars"},
    {"Floating Stacked Column", "Columns and bars"},
    {"Bar", "Columns and bars"},
    {"Stacked Bar", "Columns and bars"},
    {"Bar Segmentation", "Columns and bars"},
    {"Stacked Bar Segmentation", "Columns and bars"},
    {"Floating Bar", "Columns and bars"},
    {"Floating Stacked Bar", "Columns and bars"},
    {"Line", "Lines"},
    {"High-Low", "Lines"},
    {"Step", "Lines"},
    {"Range", "Lines"},
    {"Whisker", "Lines"},
    {"Candle", "Lines"},
    {"Volume Whisker", "Lines"},
    {"Scatter", "Scatter"},
    {"Scatter, One X and n Y", "Scatter"},
    {"Scatter Line", "Scatter"},
    {"Scatter Line, One X and n Y", "Scatter"},
    {"Bubble", "Scatter"},
    {"Intensity Scatter", "Scatter"},
    {"Paired Intensity Scatter", "Scatter"},
    {"Area", "Areas"},
    {"Pie", "Pies"},
    {"Stacked Pie", "Pies"},
    {"Multiple Pie", "Pies"},
    {"Time Line", "Tables and time lines"},
    {"Table", "Tables and time lines"},
    {"3-D Column", "3-D, contours and surfaces"},
    {"3-D Line", "3-D, contours and surfaces"},
    {"3-D Ribbon", "3-D, contours and surfaces"},
    {"3-D Scatter", "3-D, contours and surfaces"},
    {"3-D Scatter Line", "3-D, contours and surfaces"},
    {"XYZ Surface Line", "3-D, contours and surfaces"},
    {"XYZ Surface Fill", "3-D, contours and surfaces"},
    {"3-D Wire Frame", "3-D, contours and surfaces"},
    {"XYZ Contour Line", "3-D, contours and surfaces"},
    {"XYZ Contour Fill", "3-D, contours and surfaces"},
    {"Contour Line", "3-D, contours and surfaces"},
    {"Surface Line", "3-D, contours and surfaces"},
    {"Surface Fill", "3-D, contours and surfaces"},
    {"Contour Fill", "3-D, contours and surfaces"},
    {"Histogram", "Statistics"},
    {"Box", "Statistics"},
    {"Pareto", "Statistics"},
    {"Ogive", "Statistics"},
    {"Quality Control, Variable", "Statistics"},
    {"Quality Control, p", "Statistics"},
    {"Quality Control, u and c", "Statistics"},
    {"Survival", "Statistics"},
    {"Polar", "Vectors and polar"},
    {"Ternary", "Vectors and polar"},
    {"Spider", "Vectors and polar"},
    {"Ternary, Second Form", "Vectors and polar"},
    {"Vector", "Vectors and polar"},
    {"X-Y Vector", "Vectors and polar"},
    {"Radius-Angle Vector", "Vectors and polar"},
};

// The rows the list should show, top to bottom: a heading's name, or "" for
// a kind of the heading above it.
std::vector<std::string> ExpectedRows() {
  std::vector<std::string> rows;
  for (const char* heading : kHeadings) {
    rows.push_back(heading);
    for (const KindInGroup& k : kKinds)
      if (std::string(k.heading) == heading) rows.push_back("");
  }
  return rows;
}

class GalleryNames : public ChartPageJourney {
 protected:
  // Whether the rows in view, from the list's top, carry a heading's
  // triangle: dark ink in their left strip.
  std::vector<bool> HeadingsInView(const std::string& dialog) {
    std::vector<bool> headings;
    const Point o = Origin(dialog);
    cairo_surface_t* shot = display_->Screenshot(o.x + kList.x, o.y + kList.y, kListWidth, kRowsShown * kRowHeight);
    if (!shot) return headings;
    cairo_surface_flush(shot);
    const unsigned char* data = cairo_image_surface_get_data(shot);
    const int stride = cairo_image_surface_get_stride(shot);
    for (int row = 0; row < kRowsShown; ++row) {
      bool ink = false;
      for (int y = row * kRowHeight + 5; y < row * kRowHeight + 16 && !ink; ++y)
        for (int x = kTriangleLeft; x <= kTriangleRight && !ink; ++x) {
          const uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
          ink = ((p >> 16) & 0xFF) < 0x80 && ((p >> 8) & 0xFF) < 0x80 && (p & 0xFF) < 0x80;
        }
      headings.push_back(ink);
    }
    cairo_surface_destroy(shot);
    return headings;
  }
  // The wheel turned over the list: down (button 5) or up (4), one row a turn.
  void Turn(const std::string& dialog, int turns, bool down = true) {
    if (turns <= 0) return;
    const Point o = Origin(dialog);
    ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(o.x + kList.x + 100), std::to_string(o.y + kList.y + 90),
                 "click", "--repeat", std::to_string(turns), "--delay", "120", down ? "5" : "4"}),
              0);
  }
};

TEST_F(GalleryNames, EveryKindStandsUnderTheHeadingOfItsGroup) {
  ASSERT_TRUE(Start());
  TypeTheTrees();
  ASSERT_EQ(X({"xdotool", "mousemove", "0", "0"}), 0);
  ASSERT_EQ(Key("ctrl+m"), 0);
  const std::string dialog = WaitForWindow("New Chart");
  ASSERT_FALSE(dialog.empty());
  Focus(dialog);
  ASSERT_EQ(Click(dialog, kNamesView), 0);

  // Page by page: the headings where the table puts them, each kind row
  // under its group's heading; the pictures show the names.
  const std::vector<std::string> rows = ExpectedRows();
  const int lastTop = int(rows.size()) - kRowsShown;
  int top = 0, page = 0;
  for (;;) {
    EXPECT_TRUE(LooksLike("gallery_names_page_" + std::to_string(page) + ".png", dialog, kList, kListWidth,
                          kRowsShown * kRowHeight));
    const std::vector<bool> headings = HeadingsInView(dialog);
    ASSERT_EQ(headings.size(), size_t(kRowsShown));
    for (int r = 0; r < kRowsShown; ++r)
      EXPECT_EQ(headings[r], !rows[top + r].empty())
          << "row " << top + r << " should be " << (rows[top + r].empty() ? "a kind" : rows[top + r]);
    if (top == lastTop) break;
    const int next = std::min(top + kRowsShown, lastTop);
    Turn(dialog, next - top);
    top = next;
    ++page;
  }

  // Back to the top; the first heading's triangle closes its group: the
  // next heading stands right under it, the lines below that.
  Turn(dialog, int(rows.size()), false);
  ASSERT_TRUE(WaitUntilSteady(dialog, kList, kListWidth, kRowsShown * kRowHeight));
  ASSERT_EQ(Click(dialog, Point{kList.x + 9, kList.y + 10}), 0);
  ASSERT_EQ(X({"xdotool", "mousemove", "0", "0"}), 0);
  std::vector<bool> closed;
  EXPECT_TRUE(xtest::WaitFor(
      [&] {
        closed = HeadingsInView(dialog);
        return closed.size() > 1 && closed[1];
      },
      20))
      << "the group closes";
  EXPECT_TRUE(LooksLike("gallery_names_closed.png", dialog, kList, kListWidth, kRowsShown * kRowHeight));
  closed = HeadingsInView(dialog);
  ASSERT_EQ(closed.size(), size_t(kRowsShown));
  EXPECT_TRUE(closed[0]);
  EXPECT_TRUE(closed[1]) << "Lines right under the closed group";
  for (int r = 2; r < kRowsShown; ++r) EXPECT_FALSE(closed[r]) << "a line at row " << r;
  Focus(dialog);
  ASSERT_EQ(Key("Escape"), 0);
  EXPECT_TRUE(WaitUntilGone("New Chart"));
}

}  // namespace
