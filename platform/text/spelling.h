// Spelling: the words of a text that the dictionary of the language does not
// know, checked with Enchant. Without a dictionary no word is misspelled.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace txt {

// The UTF-16 ranges [start, end) of the misspelled words of text.
std::vector<std::pair<int32_t, int32_t>> FindMisspelledWords(const std::u16string& text,
                                                             const std::string& language = "en_US");

}  // namespace txt
