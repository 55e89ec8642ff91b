// Journeys that make charts as a user does: named columns typed into the
// data sheet and selected, then New Chart with its gallery paged on to the
// kind and the kind's icon double-clicked.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "tests/journeys/chart_page_journey.h"

namespace journey {

// The gallery's arrow to the next page, and the middle of the icon at a row
// and column of a page.
constexpr Point kGalleryTrackRight{350, 246};
inline Point IconCell(int row, int column) { return {32 + 85 * column + 42, 56 + 61 * row + 30}; }
// Where a kind stands in the gallery: pages on from the first, row, column.
struct GalleryPlace {
  int pages, row, column;
};

class GalleryJourney : public Journey {
 protected:
  // Named columns from the sheet's column `first` and row `top` on, then
  // selected with their names.
  void TypeColumns(int first, const std::vector<std::string>& names,
                   const std::vector<std::vector<std::string>>& columns, int top = 1) {
    for (size_t k = 0; k < names.size(); ++k) TypeCell(first + int(k), top, names[k]);
    for (size_t k = 0; k < columns.size(); ++k)
      for (size_t r = 0; r < columns[k].size(); ++r) TypeCell(first + int(k), top + int(r) + 1, columns[k][r]);
    ASSERT_EQ(Drag(window_, CellPlace(first, top),
                   CellPlace(first + int(names.size()) - 1, top + int(columns[0].size()))),
              0);
  }
  void TypeNumberColumns(int first, const std::vector<std::string>& names,
                         const std::vector<std::vector<double>>& columns, int top = 1) {
    std::vector<std::vector<std::string>> texts;
    for (const std::vector<double>& column : columns) {
      texts.emplace_back();
      for (double v : column) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        texts.back().push_back(text);
      }
    }
    TypeColumns(first, names, texts, top);
  }
  // New Chart over the selection, its gallery paged on.
  void OpenGallery(int pages) {
    ASSERT_EQ(Key("ctrl+m"), 0);
    const std::string dialog = WaitForWindow("New Chart");
    ASSERT_FALSE(dialog.empty());
    Focus(dialog);
    for (int page = 0; page < pages; ++page) ASSERT_EQ(Click(dialog, kGalleryTrackRight), 0);
  }
  // The kind double-clicked on the open gallery's page: the chart comes up
  // on a new page.
  void Pick(const GalleryPlace& kind) {
    const std::string dialog = WaitForWindow("New Chart");
    ASSERT_EQ(Click(dialog, IconCell(kind.row, kind.column), 2), 0);
    ASSERT_TRUE(WaitUntilGone("New Chart"));
    Focus(window_);
  }
  void MakeChart(const GalleryPlace& kind) {
    OpenGallery(kind.pages);
    Pick(kind);
  }
};

}  // namespace journey
