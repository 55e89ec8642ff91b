// Formula error messages from 'STR#' 2093, and FEGetOneNumber.
#include "formula/formula_messages.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/cellgrid.h"
#include "foundation/messages.h"
#include "foundation/unitext.h"

// Turns a formula error number into a message of at most 255 bytes, and finds the first number in
// a cell column. FErrorMessage has ItemOf choose a list item, ListItem fetch its text and
// ReplaceOnce fill in the name or number. Error 2870 takes its text from userFunctionErrorText
// instead, so that buffer must be filled before the call; when it is empty a list item serves.
char userFunctionErrorText[256] = {0};

namespace {

struct MessageItem {
  int16_t error;
  int16_t item;
};

// Items 1 and 2 take the error number, 23, 24 and 26 the function name.
constexpr MessageItem kMessageItems[] = {
    {2801, 1},  {2805, 1},  {2807, 1},  {2825, 1},  {2865, 1},  {2850, 2},  {2851, 2},
    {2852, 2},  {2858, 2},  {2859, 2},  {2853, 23}, {2854, 24}, {2856, 26}, {2803, 6},
    {2804, 4},  {2820, 7},  {2821, 8},  {2822, 36}, {2823, 9},  {2828, 9},  {2824, 10},
    {2826, 11}, {2827, 12}, {2829, 13}, {2866, 13}, {2867, 13}, {2868, 13}, {2869, 13},
    {2830, 14}, {2831, 14}, {2832, 15}, {2833, 16}, {2834, 16}, {2835, 17}, {2836, 18},
    {2837, 19}, {2838, 20}, {2839, 21}, {2840, 33}, {2841, 22}, {2855, 25}, {2857, 27},
    {2860, 28}, {2861, 29}, {2862, 30}, {2863, 31}, {2864, 32}, {2871, 34}, {2872, 35},
    {2000, 5},
};
constexpr int16_t kGeneralItem = 3;    // every error without an item of its own
constexpr int16_t kUnknownWordItem = 11, kNamedWordItem = 37;
constexpr int16_t kUserErrorItem = 34;
constexpr int16_t kUserCancel = 1234;
constexpr int16_t kNoReport = 32765;

int16_t ItemOf(int16_t error) {
  for (const MessageItem& m : kMessageItems)
    if (m.error == error) return m.item;
  return kGeneralItem;
}

std::string ListItem(int16_t item) {
  // The text arrives with its length in byte 0 and its characters from byte 1.
  unsigned char text[256];
  QPGetIndString(text, kFormulaMessageList, item);
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// The text with its first occurrence of the marker replaced (the text is never
// a format).
std::string ReplaceOnce(const std::string& text, const char* marker, const std::string& by) {
  size_t at = text.find(marker);
  if (at == std::string::npos) return text;
  return text.substr(0, at) + by + text.substr(at + std::strlen(marker));
}

}  // namespace

int16_t FErrorMessage(int16_t error, char* message, const char* functionName, int16_t show) {
  message[0] = 0;
  if (error == kUserCancel || error == kNoReport) return 0;
  std::string name = functionName ? functionName : "";
  std::string text;
  if (error == 2870) {
    text = userFunctionErrorText[0] ? std::string(userFunctionErrorText, strnlen(userFunctionErrorText, 255))
                                    : ListItem(kUserErrorItem);
  } else {
    int16_t item = ItemOf(error);
    // Error 2826 maps to item 11; with a name it moves to item 37, whose %s is filled in below.
    if (item == kUnknownWordItem && !name.empty()) item = kNamedWordItem;  // the word that was not read
    text = ListItem(item);
    if (item == 23 || item == 24 || item == 26 || item == kNamedWordItem) {
      text = ReplaceOnce(text, "%s", name);
    } else if (item <= kGeneralItem) {
      text = ReplaceOnce(text, "%d", std::to_string(error));
    }
    if (text.empty()) text = "Formula error " + std::to_string(error) + ".";
  }
  // A cut at 255 bytes steps back while the first dropped byte is a UTF-8 continuation byte: a
  // two-byte character at 254 and 255 is left out whole, giving 254 bytes.
  size_t n = text.size() < 255 ? text.size() : 255;
  while (n > 0 && n < text.size() && (uint8_t(text[n]) & 0xC0) == 0x80) n--;  // whole characters
  std::memcpy(message, text.data(), n);
  message[n] = 0;
  if (show && message[0]) ContinueAlert(message);
  return 0;
}

int16_t FEGetOneNumber(Handle grid, int16_t column, double* value) {
  int16_t rows = CellSizeRows(CellGetSize(grid));
  // The 32-bit counter can pass a row count of 32767, which a 16-bit one could not, so the loop
  // ends. A failed CellGet stops the scan with 0, and value is written only when 1 is returned.
  for (int32_t row = 0; row <= rows; row++) {
    tCell cell;
    if (CellGet(grid, &cell, int16_t(row), column) != 0) return 0;
    if (cell.flags & kCellValue) {
      *value = cell.number.value;
      return 1;
    }
  }
  return 0;
}
