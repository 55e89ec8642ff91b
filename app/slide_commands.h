// The slide commands of the sorter: edit the page of a slide, rebuild its
// thumbnail or all of them, name a slide, and export the selected slides
// one file each. They work over the sorter's and the export's services;
// until the sorter is part of the program its commands stay disabled.
#pragma once

#include <cstdint>

#include "io/export_pages.h"   // Slide_Pict, 1 while slides are exported
#include "platform/menus/menus.h"

constexpr int16_t kSlideNameDialog = 1021;
constexpr int16_t kSlidePromptList = 7777, kSlideExportPrompt = 3;

int16_t SlideInSelected(MenuRef menu, MenuCommand command);
int16_t RebuildChk(MenuRef menu, MenuCommand command);
int16_t EditSlideDo(MenuCommand command);
// Shows the page of the outline title naming pageId, making an empty page
// for a title whose page is gone; 0 when showing failed.
int16_t FamilyDoubleClick(int16_t pageId);
int16_t RebuildSlideDo(MenuCommand command);
int16_t NameSlideDo(MenuCommand command);
// 'EEPS', 'EPDF', 'EOTR': each selected slide asks for its file; the first
// cancel or failure ends the export. The last result (0 for other commands).
int16_t DoSlideExport(MenuCommand command);
