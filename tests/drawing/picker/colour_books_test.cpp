// Colour book files read into named colours, damaged files included.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "drawing/picker/colour_books.h"
#include "tests/drawing/picker/book_fixture.h"
#include "tests/support/scratch_folder.h"

namespace {

using bookfix::Book;

// Each case writes one record whose name "100" sits between the header's prefix "X " and postfix "
// C", so it must come back as "X 100 C". The bytes scale by space: an RGB 255 becomes 1, a Lab
// triple of 255, 128, 128 becomes 100, 0, 0, and CMYK runs backwards, 0 meaning full ink.
TEST(ColourBooks, RecordsOfEachSpaceReadWithPrefixAndPostfix) {
  struct Case {
    uint16_t space;
    std::vector<uint8_t> bytes;
    SwatchColour::Model model;
    std::vector<float> want;
  } cases[] = {
      {0, {255, 0, 0}, SwatchColour::kRGB, {1, 0, 0}},
      {2, {255, 255, 255, 0}, SwatchColour::kCMYK, {0, 0, 0, 1}},   // 255 is no ink
      {7, {255, 128, 128}, SwatchColour::kLab, {100, 0, 0}},
  };
  for (const Case& c : cases) {
    Book b;
    b.Header(1, c.space, "X ", " C").Record("100", c.bytes);
    SwatchList list;
    ASSERT_TRUE(ReadColourBook(b.bytes, &list)) << c.space;
    // Registration goes in ahead of the records, so a book of n usable records gives n + 1 entries
    // and the first record is at index 1.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "Registration");
    EXPECT_EQ(list[1].name, "X 100 C");
    EXPECT_EQ(list[1].colour.model, c.model);
    for (size_t i = 0; i < c.want.size(); ++i) EXPECT_FLOAT_EQ(list[1].colour.c[i], c.want[i]) << c.space << " " << i;
  }
  // The Lab white is white in RGB; the CMYK black is black.
  float rgb[3];
  SwatchColour lab{SwatchColour::kLab, {100, 0, 0, 0}};
  ASSERT_TRUE(SwatchToDeviceRGB(lab, rgb));
  EXPECT_NEAR(rgb[0], 1, 0.01);
  EXPECT_NEAR(rgb[2], 1, 0.01);
  SwatchColour red{SwatchColour::kRGB, {1, 0, 0, 0}};
  float cmyk[4];
  ASSERT_TRUE(SwatchToDeviceCMYK(red, cmyk));
  // Pure red has no green, which makes it full magenta, and its red of 1 leaves no black to take
  // out.
  EXPECT_FLOAT_EQ(cmyk[1], 1);
  EXPECT_FLOAT_EQ(cmyk[3], 0);
}

TEST(ColourBooks, NamesBlanksAndEmptyBooks) {
  Book b;
  // A name that starts with "$$$/" is a key and a text, of which the part after "=" is kept. The
  // blank record still has three component bytes that must be skipped, or "Last" would be read
  // from the wrong place.
  b.Header(3, 0).Record("$$$/Books/Warm=Warm Red", {200, 10, 10}).Record("", {1, 2, 3}).Record("Last", {0, 0, 0});
  SwatchList list;
  ASSERT_TRUE(ReadColourBook(b.bytes, &list));
  ASSERT_EQ(list.size(), 3u);   // the blank record is left out
  EXPECT_EQ(list[1].name, "Warm Red");
  EXPECT_EQ(list[2].name, "Last");
  Book empty;
  empty.Header(0, 0);
  // The list still holds three entries from the book before; a size of 1 shows that reading
  // replaces the contents instead of adding to them.
  ASSERT_TRUE(ReadColourBook(empty.bytes, &list));
  EXPECT_EQ(list.size(), 1u);
  Book other;
  other.Header(2, 5).Record("Grey", {1, 2, 3});
  ASSERT_TRUE(ReadColourBook(other.bytes, &list));
  EXPECT_EQ(list.size(), 1u);   // a space it does not know: only the registration
}

TEST(ColourBooks, CountsAndLengthsAreCheckedAgainstWhatIsLeft) {
  // A header cut short, or a string claiming more than the file holds: no book.
  Book whole;
  whole.Header(2, 0).Record("One", {1, 2, 3}).Record("Two", {4, 5, 6});
  SwatchList list;
  // The header takes 44 bytes: 8 of signature and numbers, 16 for "A Book", 12 for three empty
  // strings and 8 for the last four numbers. So 7 cuts the opening numbers, 20 the title and 40
  // the closing numbers.
  for (size_t cut : {size_t(0), size_t(7), size_t(20), size_t(40)}) {
    std::vector<uint8_t> part(whole.bytes.begin(), whole.bytes.begin() + std::min(cut, whole.bytes.size()));
    EXPECT_FALSE(ReadColourBook(part, &list)) << cut;
  }
  Book lying;
  for (char c : std::string("8BCB")) lying.bytes.push_back(uint8_t(c));
  lying.U16(1), lying.U16(1);
  // The claim is 0x7FFFFFFF units of two bytes each, while ten bytes follow, so the length has to
  // be compared with what is left before anything is copied.
  lying.String("Title", 0x7FFFFFFF);
  EXPECT_FALSE(ReadColourBook(lying.bytes, &list));
  // A record cut short ends the list there; a count larger than the records
  // reads those there are.
  std::vector<uint8_t> shortRecord(whole.bytes.begin(), whole.bytes.end() - 2);
  // Without its last two bytes "Two" has one component of three and is dropped, which leaves
  // Registration and "One".
  ASSERT_TRUE(ReadColourBook(shortRecord, &list));
  EXPECT_EQ(list.size(), 2u);
  Book many;
  many.Header(60000, 0).Record("Only", {1, 2, 3});
  many.String("Bad", 0x40000000);
  ASSERT_TRUE(ReadColourBook(many.bytes, &list));
  EXPECT_EQ(list.size(), 2u);
  // A very long name keeps its first 1024 units.
  Book longName;
  longName.Header(1, 0).Record(std::string(3000, 'n'), {1, 2, 3});
  ASSERT_TRUE(ReadColourBook(longName.bytes, &list));
  // The name is plain ASCII, one byte per unit in the result, so 1024 units give a size of 1024.
  EXPECT_EQ(list[1].name.size(), 1024u);
}

TEST(ColourBooks, FilesAreReadByTheirExactExtension) {
  const testscratch::Folder scratch("ColourBooksExtension");
  const std::string& dir = scratch.Path();
  Book b;
  b.Header(1, 0).Record("Red", {255, 0, 0});
  // The four files hold the same bytes, so the results below can differ by name alone. The capital
  // ".ACB" does not count as a book, and its bytes hold no palette either.
  for (const char* name : {"/a.acb", "/b.qpc", "/c.ACB", "/d.txt"}) b.Write(dir + name);
  SwatchList list;
  EXPECT_TRUE(SpotPickerReadColoursFromFile(dir + "/a.acb", &list));
  EXPECT_TRUE(SpotPickerReadColoursFromFile(dir + "/b.qpc", &list));
  EXPECT_FALSE(SpotPickerReadColoursFromFile(dir + "/c.ACB", &list));
  EXPECT_FALSE(SpotPickerReadColoursFromFile(dir + "/d.txt", &list));
  EXPECT_FALSE(SpotPickerReadColoursFromFile(dir + "/missing.acb", &list));
}

TEST(ColourBooks, APostScriptPaletteGivesItsCellsColours) {
  struct Want {
    std::string name;
    SwatchColour::Model model;
    std::vector<float> c;
  };
  struct Case {
    const char* what;
    std::string palette;
    std::vector<Want> colours;   // after Registration
  } cases[] = {
      {"gray", "0.5 g Pc", {{"Gray 0.5", SwatchColour::kGray, {0.5f}}}},
      {"CMYK black", "0 0 0 1 (Black) 0 x Pc", {{"Black", SwatchColour::kCMYK, {0, 0, 0, 1}}}},
      {"RGB red", "1 0 0 (Red) 0 1 Xx Pc", {{"Red", SwatchColour::kRGB, {1, 0, 0}}}},
      {"Xx of CMYK and k", "0.1 0.2 0.3 0.4 (Mix) 0 0 Xx Pc\n0 1 0 0 k Pc",
       {{"Mix", SwatchColour::kCMYK, {0.1f, 0.2f, 0.3f, 0.4f}}, {"CMYK 0 1 0 0", SwatchColour::kCMYK, {0, 1, 0, 0}}}},
      // Each cell has its own name; a named cell without a colour adds nothing.
      {"names per cell", "(Lonely) Pc 0.25 g Pc (Blue) 0 0 1 Xa Pc",
       {{"Gray 0.25", SwatchColour::kGray, {0.25f}}, {"Blue", SwatchColour::kRGB, {0, 0, 1}}}},
      {"too few numbers", "1 k Pc 2 (Over) g Pc", {{"Over", SwatchColour::kGray, {1}}}},
      {"not a cell ends the palette", "0 g Pc 1 0 0 setrgbcolor 1 g Pc", {{"Gray 0", SwatchColour::kGray, {0}}}},
      {"Mac Roman name", "(Caf\x8E) 1 g Pc", {{"Caf\xC3\xA9", SwatchColour::kGray, {1}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SwatchList list;
    // The "0.3 g Pc" after the end marker is a valid cell; if reading ran past the marker, the
    // size check below would find one entry too many.
    const std::string text = "%!PS-Adobe-3.0\n%%Title: x\n%AI5_BeginPalette\n0 0 Pb\n" + c.palette +
                             "\n%AI5_EndPalette\n0.3 g Pc\n";
    ASSERT_TRUE(ReadPostScriptPalette(text, &list));
    // A cell counts when its operator has enough numbers: "1 k" lacks three and adds nothing,
    // while "2 (Over) g" gives gray with the 2 held to 1. Unnamed cells are named from their model
    // and numbers, as in "CMYK 0 1 0 0".
    ASSERT_EQ(list.size(), c.colours.size() + 1);
    EXPECT_EQ(list[0].name, "Registration");
    for (size_t i = 0; i < c.colours.size(); ++i) {
      const SwatchEntry& e = list[i + 1];
      EXPECT_EQ(e.name, c.colours[i].name);
      EXPECT_EQ(e.colour.model, c.colours[i].model);
      for (size_t k = 0; k < c.colours[i].c.size(); ++k) EXPECT_FLOAT_EQ(e.colour.c[k], c.colours[i].c[k]) << k;
    }
  }
  SwatchList list;
  EXPECT_FALSE(ReadPostScriptPalette("%!PS\n1 g Pc\n", &list));            // no palette
  EXPECT_FALSE(ReadPostScriptPalette("%AI5_BeginPalette 1 g Pc\n", &list)); // no "Pb"
  ASSERT_TRUE(ReadPostScriptPalette("%AI5_BeginPalette\nPb 1 (Open", &list));  // ends unclosed
  // The string that never closes yields no entry, yet the palette had begun, so the read succeeds
  // with Registration alone.
  EXPECT_EQ(list.size(), 1u);
  // Through the file reader: any extension but the books'.
  const testscratch::Folder scratch("ColourBooksPalette");
  const std::string& dir = scratch.Path();
  std::ofstream(dir + "/swatches.ai") << "%AI5_BeginPalette\n0 0 Pb\n1 0 0 (Red) 0 1 Xx Pc\n%AI5_EndPalette\n";
  ASSERT_TRUE(SpotPickerReadColoursFromFile(dir + "/swatches.ai", &list));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].name, "Red");
}

}  // namespace
