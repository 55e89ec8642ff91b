// Edit > Edit Colours… on a drawing: a rectangle filled with colour 106 (the
// first swatch of the first panel), on a page whose background is filled with
// that colour too (the frame fill of the special colours, on by default),
// takes the colour of a palette file loaded into the panel, page and all,
// once the editor's OK stores it; the panel saved as a
// palette is a 1696-byte file holding that colour first; the notebook saved
// and opened again keeps it, and the palette loaded into a new notebook
// colours its rectangle the same.
#include "tests/journeys/journey.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using journey::Journey;
using journey::Point;

// As in the drawing tools' journey: the rectangle tool, the fills swatch,
// and colour 106 (item 107: column 4, row 17) of the colour pop-up, which
// opens moved up by about a row to fit on the screen.
constexpr Point kRectangleTool{68, 150};
constexpr Point kFillSwatch{20, 308};
constexpr Point kColour106InPopUp{57 + 67, 303 + 248};
constexpr Point kDragFrom{260, 260}, kDragTo{420, 360};
constexpr Point kArea{240, 240};
constexpr int kAreaWidth = 200, kAreaHeight = 140;
// Edit Colours… in the Edit menu (counted from 0, two separators above).
constexpr int kEditColours = 10, kEditColoursSeparators = 2;
// The editor's Load… and Save… buttons in its client area.
constexpr Point kLoadButton{71, 322}, kSaveButton{157, 322};
constexpr Point kDataDrawingButton{90, 45};

// A palette whose first colour is orange (red 100 %, green 50 %, blue 0),
// the rest a mid grey.
std::vector<uint8_t> OrangePalette() {
  std::vector<uint8_t> bytes(1696, 0);
  auto put = [&](size_t at, int v) {
    bytes[at] = uint8_t(v >> 8);
    bytes[at + 1] = uint8_t(v);
  };
  for (int i = 0; i < 16; ++i) {
    const int rgb[3] = {i ? 5000 : 10000, 5000, i ? 5000 : 0};
    for (int w = 0; w < 3; ++w) put(16 * i + 2 * w, rgb[w]);
    put(16 * i + 12, i ? 5000 : 0);
  }
  put(6, 0), put(8, 5000), put(10, 10000);
  return bytes;
}

struct ColourEditorJourney : Journey {
  bool DrawRectangleIn106() {
    if (ChooseFromMenu(window_, "View", 3) != 0) return false;  // New Drawing Page
    const std::string palette = WaitForWindow("Tools");
    if (palette.empty() || WaitForWindow("\\*.*:Drawing").empty()) return false;
    return Click(palette, kRectangleTool) == 0 && Drag(window_, kDragFrom, kDragTo) == 0 &&
           Drag(palette, kFillSwatch, kColour106InPopUp) == 0;
  }
  std::string OpenEditor() {
    Focus(window_);
    if (ChooseFromMenu(window_, "Edit", kEditColours, kEditColoursSeparators) != 0) return "";
    return WaitForWindow("Edit Colours");
  }
  bool LoadPalette(const std::string& editor, const std::string& path) {
    if (Click(editor, kLoadButton) != 0) return false;
    const std::string open = WaitForWindow("Load Colour Palette");
    if (open.empty()) return false;
    Focus(open);
    if (Key("ctrl+l") != 0 || Type(path) != 0 || Key("Return") != 0) return false;
    if (!WaitUntilGone("Load Colour Palette", 3) && Key("Return") != 0) return false;
    return WaitUntilGone("Load Colour Palette");
  }
  bool Ok(const std::string& editor) {
    Focus(editor);
    return Key("Return") == 0 && WaitUntilGone("Edit Colours");
  }
};

TEST_F(ColourEditorJourney, ALoadedPaletteRecoloursThePageAndIsKeptAndSaved) {
  ASSERT_TRUE(Start());
  const std::string orange = home_ + "/orange.qpl";
  {
    std::vector<uint8_t> bytes = OrangePalette();
    std::ofstream(orange, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  ASSERT_TRUE(DrawRectangleIn106());
  EXPECT_TRUE(LooksLike("colour_editor_before.png", window_, kArea, kAreaWidth, kAreaHeight));

  std::string editor = OpenEditor();
  ASSERT_FALSE(editor.empty()) << "Edit > Edit Colours… opens the editor";
  EXPECT_TRUE(LooksLike("colour_editor_dialog.png", editor, {0, 0}, 480, 400));
  ASSERT_TRUE(LoadPalette(editor, orange));
  EXPECT_TRUE(LooksLike("colour_editor_loaded.png", editor, {0, 0}, 480, 400));
  ASSERT_TRUE(Ok(editor));
  EXPECT_TRUE(LooksLike("colour_editor_orange.png", window_, kArea, kAreaWidth, kAreaHeight))
      << "the rectangle and the page in colour 106 show the new colour";

  // The panel saved as a palette: the orange comes first.
  editor = OpenEditor();
  ASSERT_FALSE(editor.empty());
  ASSERT_EQ(Click(editor, kSaveButton), 0);
  const std::string saved = home_ + "/mine.qpl";
  ASSERT_TRUE(AnswerFileDialog("Save Colour Palette", saved));
  Focus(editor);
  ASSERT_EQ(Key("Escape"), 0);
  ASSERT_TRUE(WaitUntilGone("Edit Colours"));
  std::ifstream in(saved, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_EQ(bytes.size(), 1696u);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 6), std::vector<uint8_t>({0x27, 0x10, 0x13, 0x88, 0, 0}));

  // Saved and opened again, the page keeps the colour.
  const std::string path = home_ + "/colours.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  ASSERT_TRUE(Start({path}, "colours.qp7.*"));
  ASSERT_EQ(X({"xdotool", "sleep", "1"}), 0);
  ASSERT_EQ(Click(window_, kDataDrawingButton), 0);
  EXPECT_TRUE(LooksLike("colour_editor_reopened.png", window_, kArea, kAreaWidth, kAreaHeight));
  ASSERT_EQ(Key("ctrl+q"), 0);
  ASSERT_EQ(WaitForEnd(), 0);

  // A new notebook takes the saved palette: its rectangle is orange too.
  ASSERT_TRUE(Start());
  ASSERT_TRUE(DrawRectangleIn106());
  editor = OpenEditor();
  ASSERT_FALSE(editor.empty());
  ASSERT_TRUE(LoadPalette(editor, saved));
  ASSERT_TRUE(Ok(editor));
  EXPECT_TRUE(LooksLike("colour_editor_orange.png", window_, kArea, kAreaWidth, kAreaHeight));
}

}  // namespace
