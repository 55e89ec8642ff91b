// The names of a spider chart's categories. A category text of the form
// group, separator, name (the separator is item 1 of 'STR#' 3105) starts a
// group; the categories after it belong to that group until the next text
// with a separator. The category label is the text after the last
// separator, the group label the text before the first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chart/engine/data_access.h"
#include "platform/memory/memory.h"

// 1 when a and b agree up to the end of the shorter; 0 when both are empty
// or they differ.
int16_t StringsStartSame(const char* a, const char* b);
// The text after the last separator of text (the whole text without one);
// *found tells whether a separator was there.
std::string CatLabelInBuff(const std::string& separator, const char* text, bool* found);
// The text before the first separator (the whole text without one).
std::string GroupLabelOf(const std::string& separator, const char* text);
std::string SpiderSeparator();

// The category text of category c of the chart being built: a number cell
// as its text; false when there is none.
bool SpiderCategoryText(DataAccessRec* reader, int16_t category, bool numbersAsText, std::string* text);

// The category names of the current chart (one zero-terminated text per
// category, a category without text named item 18 of 'STR#' 3100, a
// blank and its number), their count in *count; null with *count 0 on
// failure. The caller frees the handle.
Handle SpiderCats(int16_t* count);
// The one name of a category in a handle (null on failure).
Handle SpiderCat(int16_t category);
