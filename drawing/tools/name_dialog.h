// The name question: a sheet's or a slide's name in one text field ('DLGI'
// 1021). The point-size question of the size pop-ups' Other entry is the
// value dialog of the arrangement commands (OtherDialog with 'DLGI' 1022,
// 3 to 127 points), and so is the page question of Go to Page ('DLGI' 1605,
// 1 to the number of pages).
#pragma once

#include <cstdint>

constexpr int16_t kNameDialog = 1021, kPointSizeDialog = 1022, kGoToPageDialog = 1605;

// name: a length-prefixed string in and out; size: the bytes of the
// caller's buffer (count byte included), at most 256, so a name keeps at
// most size - 1 characters. True when OK stored the name; a name that
// begins with "-" (which a menu would show as a separator) comes back
// beginning with "|".
// accept, when given, is asked of each name OK would store (data passed
// on); a name it refuses (it tells the user why) keeps the dialog open.
using NameCheck = bool (*)(const unsigned char* name, void* data);
bool NameDialog(int16_t dialogId, unsigned char* name, int16_t size, NameCheck accept = nullptr,
                void* data = nullptr);
