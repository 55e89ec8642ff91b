// The names of a spider chart's categories. See spider_names.h.
#include "chart/kinds/round/spider_names.h"

#include <cstring>

#include "chart/engine/chart_state.h"
#include "foundation/cellpack.h"
#include "foundation/fillhandle.h"
#include "foundation/unitext.h"
#include "formula/format_value.h"

namespace {

constexpr int16_t kCategoryTexts = 8192;
constexpr int16_t kSeparatorList = 3105, kPrefixList = 3100, kPrefixItem = 18;

std::string IndString(int16_t list, int16_t index) {
  // The item arrives as a length byte and up to 255 characters, so 256 bytes hold the longest one.
  uint8_t buffer[256] = {};
  QPGetIndString(buffer, list, index);
  return std::string(reinterpret_cast<const char*>(buffer + 1), buffer[0]);
}

// With one set, *number names the category wanted; otherwise it is ignored on entry and receives
// the count. Both failure exits set it to 0 and return null.
Handle SpiderCatHandler(int16_t* number, bool one) {
  const int16_t first = one ? *number : int16_t(1), last = one ? *number : theNumCategories;
  OwnedFill owned;
  tFillHandleControl& fill = *owned.Get();
  if (!InitFillHandle(&fill, 8)) {
    *number = 0;
    return nullptr;
  }
  const std::string prefix = IndString(kPrefixList, kPrefixItem), separator = SpiderSeparator();
  DataAccessRec reader{};
  const bool texts = InitGetCategory(&reader, kCategoryTexts, 0) == 0;
  for (int16_t c = first; c <= last; c++) {
    std::string text;
    bool found = false;
    std::string name;
    // If the reader cannot be set up, every category takes the numbered name, so the count still
    // matches.
    if (texts && SpiderCategoryText(&reader, c, true, &text)) name = CatLabelInBuff(separator, text.c_str(), &found);
    else name = prefix + " " + std::to_string(c);
    // The extra byte is the terminating zero; an empty label still takes one byte, which keeps the
    // names in step with the categories.
    if (FillHandle(&fill, name.c_str(), int32_t(name.size() + 1))) {
      *number = 0;
      return nullptr;
    }
  }
  if (!one) *number = theNumCategories;
  return owned.Release();
}

}  // namespace

// With just one text empty the loop does not run and the answer is 1, so callers rule out an empty
// separator first.
int16_t StringsStartSame(const char* a, const char* b) {
  if (!*a && !*b) return 0;
  for (; *a && *b; a++, b++)
    if (*a != *b) return 0;
  return 1;
}

std::string SpiderSeparator() { return IndString(kSeparatorList, 1); }

std::string CatLabelInBuff(const std::string& separator, const char* text, bool* found) {
  *found = false;
  const size_t n = std::strlen(text);
  if (separator.empty()) return text;
  // Backwards, to meet the last separator first: with ": " the text "East: North: Q1" matches at
  // 11 and gives "Q1", while GroupLabelOf stops at 4 and gives "East". A separator at the very end
  // gives an empty label with *found true.
  for (size_t i = n; i-- > 0;) {
    // The separator must fit whole, so that a text ending in its first
    // characters is no separator.
    if (n - i >= separator.size() && StringsStartSame(text + i, separator.c_str())) {
      *found = true;
      return std::string(text + i + separator.size());
    }
  }
  return text;
}

std::string GroupLabelOf(const std::string& separator, const char* text) {
  const size_t n = std::strlen(text);
  if (separator.empty()) return text;
  for (size_t i = 0; i < n; i++)
    if (n - i >= separator.size() && StringsStartSame(text + i, separator.c_str())) return std::string(text, i);
  return text;
}

bool SpiderCategoryText(DataAccessRec* reader, int16_t category, bool numbersAsText, std::string* text) {
  tCell cell{};
  if (GetCategory(reader, category, &cell) != 0 || cell.flags == 0) return false;
  if (cell.flags & kCellValue) {
    // Without numbersAsText a number cell counts as no text, and *text is left as it was.
    if (!numbersAsText) return false;
    FormatNumber(&cell);
  }
  *text = cell.text;
  return !text->empty();
}

Handle SpiderCats(int16_t* count) {
  int16_t n = 0;
  Handle h = SpiderCatHandler(&n, false);
  *count = h ? n : int16_t(0);
  return h;
}

Handle SpiderCat(int16_t category) {
  // SpiderCatHandler zeroes its argument on failure; the copy takes that.
  int16_t c = category;
  return SpiderCatHandler(&c, true);
}
