// A notebook file the program saved, read back as the program itself reads
// it (the file library, in this process, with no window on a screen), and
// its first data sheet's cells as a user sees them.
#pragma once

#include <string>
#include <vector>

namespace journey {

struct SavedSheet {
  bool read = false;  // false when the file could not be opened
  // cells[row][column] in the sheet's own numbers: row 0 holds the column
  // titles, column 0 the row titles, A1 is cells[1][1]. A number in its
  // shortest form ("2.5"), a text as it stands, an empty cell as "".
  std::vector<std::vector<std::string>> cells;
  // formats[row][column]: the cell's number format code (0 for a cell
  // without one).
  std::vector<std::vector<unsigned>> formats;
  std::string name;  // the sheet's name
};

// Rows 0..rows and columns 0..columns of the notebook's first data sheet.
SavedSheet ReadSavedSheet(const std::string& path, int rows, int columns);

// The outline of a saved notebook as the program has it once the file is
// open (linked to its pages and repaired), and its drawing pages in order.
struct SavedOutline {
  bool read = false;
  struct Item {
    int level;
    unsigned flags;
    int id, pageID;
    bool linked;  // the page's window record is the item's
    std::string text;
  };
  std::vector<Item> items;
  std::vector<int> pageIDs;          // drawing pages (no backgrounds, layouts) in table order
  std::vector<std::string> alerts;   // the alerts shown while opening
};
SavedOutline ReadSavedOutline(const std::string& path);
// Gives the saved notebook's second outline item the ID of its first, as a
// damaged file has it, and saves it so; true when saved.
bool ShareSavedOutlineID(const std::string& path);
// The texts of the text elements of every drawing page, in drawing order
// (rich text as its characters read); empty when the file could not be read.
std::vector<std::string> ReadSavedTexts(const std::string& path);
// Each text element of every drawing page, in drawing order: its text and
// the distinct family names of its format runs, joined by commas.
struct SavedTextFonts {
  std::string text;
  std::string families;
};
std::vector<SavedTextFonts> ReadSavedTextFonts(const std::string& path);
// A library file written by the program's own code in this process, with
// one item, "Words", stored on another system: the text "Serif" in the
// family that system numbered 22 and named "Times" (here 22 is Courier), and
// "Sans" in one it named "Helv", which no font here serves. True when written.
bool MakeWordsLibrary(const std::string& path);
// The text elements of every drawing page, in drawing order: the text, the
// box's width and height in points, whether every character is bold, and
// the angle of a free turn (-1 when the text is not turned so); empty when
// the file could not be read.
struct SavedTextBox {
  std::string text;
  double width = 0, height = 0;
  bool allBold = false;
  int angle = -1;
};
std::vector<SavedTextBox> ReadSavedTextBoxes(const std::string& path);
// Turns every text element of the saved notebook's drawings into a text
// object of the old drawings (its characters in 12-point type of the
// default font, in its box) and saves the notebook so; true when saved.
bool MakeSavedTextsOld(const std::string& path);
// The graphic attributes of the elements of every drawing page, in drawing
// order; empty when the file could not be read.
struct SavedShape {
  int kind;
  unsigned fillForeColor, fillPattern, transparency;
};
std::vector<SavedShape> ReadSavedShapes(const std::string& path);

// The drawings of a saved notebook in table order: each one's ID, whether
// it is a layout (template), the layout it follows (-1 none), the kinds
// and bounds (in whole points) of its elements, and its page and drawing
// sizes (in whole points, 0 without a window record).
struct SavedDrawing {
  struct Box {
    int top, left, bottom, right;
  };
  int id;
  bool layout;
  int templateID;
  std::vector<int> kinds;
  std::vector<Box> boxes;
  bool page = false;   // a drawing page, neither background nor layout
  int pageHeight = 0, pageWidth = 0, drawingHeight = 0, drawingWidth = 0;
};
std::vector<SavedDrawing> ReadSavedDrawings(const std::string& path);

// The bytes of format item `item` of chart `chart` (its number in the
// notebook's chart list) of a saved notebook, `size` of them; empty when the
// file, the chart or the item could not be read.
std::vector<unsigned char> ReadSavedChartFormat(const std::string& path, int chart, int item, int size);
// Stores those bytes as format item `item` of chart `chart` and saves the
// notebook so, as a damaged file holds it; true when saved.
bool WriteSavedChartFormat(const std::string& path, int chart, int item, const std::vector<unsigned char>& bytes);
// The same for a series' own record of item `item` (a symbol, say), read as
// the chart reads it, defaults filled in.
std::vector<unsigned char> ReadSavedSeriesFormat(const std::string& path, int chart, int item, int series, int size);

// The data of chart `chartId` of a saved notebook as its gather header
// holds it: the series count and the cell rectangles it is drawn from
// (top, left, bottom, right in the sheet's numbers); read false when the
// file or the chart's data could not be read.
struct SavedChartData {
  bool read = false;
  int seriesCount = 0;
  struct Cells {
    int top, left, bottom, right;
  };
  std::vector<Cells> rects;
};
SavedChartData ReadSavedChartData(const std::string& path, int chartId);
// The texts of the label pieces of one part of every chart on the notebook's
// pages (-43 category labels, -46 legend names), in drawing order.
std::vector<std::string> ReadSavedChartLabels(const std::string& path, int part);

// The parts of the first chart on the notebook's pages, in drawing order:
// each one's element kind and identity (part id, series, category).
struct SavedChartPart {
  int kind, partId, series, category;
};
std::vector<SavedChartPart> ReadSavedChartParts(const std::string& path);
// Gathers the parts of that chart with the part id and category into a
// group among its parts (part id 16), as a notebook of an older version
// holds one, and saves the notebook so; answers how many were gathered (0
// when fewer than two matched or the notebook could not be saved).
int GroupSavedChartParts(const std::string& path, int partId, int category);

// The drawing page size of a saved notebook in points, height and width;
// false when the file could not be opened.
bool ReadSavedPageSize(const std::string& path, int* height, int* width);

}  // namespace journey
