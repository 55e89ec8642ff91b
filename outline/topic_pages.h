// The pages of topics read into the outline: a page made for an imported
// title item shows the topic as its title and the items below it, at their
// levels, as one bullet text, so that each slide of the show says what the
// outline says.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"

// Gives the page of the title item at the index a title text and a bullet
// text of the item's family. Only a page with no elements is filled; a title
// item without a page, or a page whose window cannot be made, is left alone.
// True when the page was filled.
bool FillTopicPage(Handle notebook, int16_t titleIndex);
