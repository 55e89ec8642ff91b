// The slide sorter as the shell's slide and view commands see it: its
// window, its slide list and the operations on thumbnails, read from the
// slide list and the sorter's window (each answers 0, false or nothing while
// no sorter is open), and View > Slide Sorter and Slide View with the
// strip's sorter pop-up switching the notebook window to the sorter's views.
#pragma once

#include <cstdint>

#include "platform/menus/menus.h"
#include "platform/windows/windows.h"
#include "sheet/sheet_services.h"

namespace sorter {

WindowRef SorterWindow();             // SlideSorterWindow, 0 none
bool HasSlideList();                  // gSorterList exists
uint16_t ListFlags();
int16_t SlideCount();
int16_t CurrentSlide();               // -1 none
uint32_t Reduction();                 // the current slide reduction
void SetReduction(uint32_t reduction);
void CommitUndo();                    // the sorter window's pending undo
// Re-lays out and redraws the thumbnails (mode 2, redraw 1).
void ScaleSorterSlides(int16_t mode, int16_t redraw, uint32_t reduction);
// Slide records by index: flags word, page (drawing sheet) ID, name
// (length-prefixed, at most 32 characters).
uint16_t SlideFlags(int16_t index);
int16_t SlidePageId(int16_t index);
void SetSlideName(int16_t index, const unsigned char* name);
void MakeThumbNailPict(int16_t index);
void InvalSlide(int16_t index, int16_t form);
int16_t SelectOrder();                // the number of selected slides
void NoteModifiedSlide(int16_t index);  // whichSlideModified
// The sorter window takes the slide's page window state for an export,
// and gets its own back.
void UseSlideState(int16_t index);
void RestoreState();

// The outline's title items (level 0) and the page each names.
int16_t FindTitleItem(int16_t pageId);   // -1 none
int16_t TitlePageId(int16_t item);       // 0 when the title has no page
void SetTitlePageId(int16_t item, int16_t pageId);
// The page title kept in the outline (64 bytes, length-prefixed).
void GetPageTitle(int16_t pageId, unsigned char* title);
void SetPageTitle(int16_t pageId, const unsigned char* title);
}  // namespace sorter

// 'GOLS' the list view, 'GOTH' the thumbnail view; 1.
int16_t ViewMenuSorter(MenuCommand command);
// Enabled with a document open, for 'GOTH' only while the thumbnail view is
// part of the program.
int16_t ViewMenuSorterCheck(MenuRef menu, MenuCommand command);

// Entries of the DataSheetServices this file defines.
namespace sheet_entry {
// The strip's sorter pop-up: its first item the thumbnails, its second
// the list.
void ViewMenuSorter(int16_t item);
}  // namespace sheet_entry
