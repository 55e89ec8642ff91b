// Journeys that make charts as a user does: named columns typed into the
// data sheet and selected, then New Chart with the kind picked by its name.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "tests/journeys/chart_page_journey.h"

namespace journey {

class GalleryJourney : public Journey {
 protected:
  // Named columns from the sheet's column `first` and row `top` on, then
  // selected with their names.
  void TypeColumns(int first, const std::vector<std::string>& names,
                   const std::vector<std::vector<std::string>>& columns, int top = 1) {
    for (size_t k = 0; k < names.size(); ++k) TypeCell(first + int(k), top, names[k]);
    for (size_t k = 0; k < columns.size(); ++k)
      for (size_t r = 0; r < columns[k].size(); ++r) TypeCell(first + int(k), top + int(r) + 1, columns[k][r]);
    ASSERT_EQ(SelectCells(first, top, first + int(names.size()) - 1, top + int(columns[0].size())), 0);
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
  // New Chart over the selection and the kind of this name picked.
  // The pointer is put out of the way first: left where the selection
  // ended, it rests over the gallery of the dialog that opens there, and
  // once the kind under it shows its help the gallery takes no typed name
  // (a loaded machine came to that moment before the name was typed).
  void MakeChart(const std::string& kind) {
    ASSERT_EQ(X({"xdotool", "mousemove", "0", "0"}), 0);
    ASSERT_EQ(Key("ctrl+m"), 0);
    PickKindNamed(kind);
  }
};

}  // namespace journey
