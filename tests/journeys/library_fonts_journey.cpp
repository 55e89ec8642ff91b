// A library item from another system keeps the names of its fonts: in the
// user's Libraries folder a library whose item was stored with family
// numbers of another system (its Times under 22, here Courier's number, and
// a "Helv" no font here serves) opens at start; its item dragged onto a
// drawing page shows its texts in Times and in Helvetica, and the saved
// notebook holds them so.
#include <cstdlib>

#include "tests/journeys/journey.h"
#include "tests/journeys/read_back.h"

namespace {

using journey::Journey;
using journey::Point;

struct LibraryFontsJourney : Journey {};

TEST_F(LibraryFontsJourney, ADroppedItemsTextsArriveInTheFontsTheirNamesGive) {
  const std::string folder = home_ + "/.local/share/quillplot/Libraries", saved = home_ + "/words.qp7";
  ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
  ASSERT_TRUE(journey::MakeWordsLibrary(folder + "/Words.lb7"));
  ASSERT_TRUE(Start());
  ASSERT_EQ(ChooseFromMenu(window_, "View", 3), 0);  // New Drawing Page
  ASSERT_FALSE(WaitForWindow(".*:Drawing.*").empty());
  const std::string library = WaitForWindow("Words.lb7");
  ASSERT_FALSE(library.empty());

  const Point o = Origin(library), page = Origin(window_);
  int width = 0, height = 0;
  ASSERT_TRUE(Size(window_, &width, &height));
  const Point target{page.x + width / 2 - o.x, page.y + height / 2 - o.y};
  ASSERT_EQ(Drag(library, Point{46, 60}, target), 0);
  ASSERT_EQ(X({"xdotool", "sleep", "2"}), 0);  // the drop settles
  EXPECT_TRUE(LooksLike("library_fonts_dropped.png", window_, Point{width / 2 - 20, height / 2 - 20}, 220, 110));

  ASSERT_TRUE(SaveAsAndQuit(saved)) << "saved, and nothing is left to save";
  const std::vector<journey::SavedTextFonts> texts = journey::ReadSavedTextFonts(saved);
  ASSERT_EQ(texts.size(), 2u);
  for (const journey::SavedTextFonts& t : texts) {
    if (t.text.rfind("Serif", 0) == 0)
      EXPECT_EQ(t.families, "Times") << "stored as 22, named Times";
    else
      EXPECT_EQ(t.families, "Helvetica") << t.text << ": named Helv, which stands for Helvetica";
  }
}

}  // namespace
