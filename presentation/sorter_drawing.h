// The list view of the slide sorter: its geometry (a heading row over the
// rows, a label column left of them with the slide number and the
// exclusion cell, then the slide name), its drawing, the highlight of a
// selected slide in both views, and the selection operations both views
// use. The list view always runs at 1:1, so one point is one pixel.
#pragma once

#include <cstdint>

#include "drawkit/large_coords.h"
#include "platform/graphics/geometry.h"
#include "platform/windows/windows.h"

constexpr int16_t kExclusionPicture = 6000;
constexpr int16_t kViewButtonsPicture = 10501;
constexpr int16_t kNameColumnEnd = 98;   // in widths of "n"
constexpr int16_t kNumberHeading = 11, kNameHeading = 12;

// The list view's row height in pixels and its label column's width.
int16_t SorterRowPixels();
int16_t SorterLabelWidth(WindowRef window);
// Slide index's row in window coordinates (across the active rectangle).
Rect SorterRowRect(WindowRef window, int16_t index);
// The slide whose row holds the window point, -1 none.
int16_t SorterSlideAt(WindowRef window, Point where);

int16_t DrawSorterList(WindowRef window);       // message 2 of the list view
int16_t DrawSorterButtons(WindowRef window);
int16_t DrawListViewHeading(WindowRef window);
int16_t DrawListViewRowContents(WindowRef window);
void GetSorterExcludeRect(WindowRef window, int16_t index, Rect* rect);
// The exclusion flag of the slide's page; true also when its page is gone.
bool SlideExcluded(int16_t index);

// inset 0 is the list view (an exclusive-or frame), else the thumbnail view.
void HiliteSlide(const Rect& rect, int16_t inset, bool on);
void SetHilites(WindowRef window, int16_t index, int16_t inset, bool shift);
void SelectAllSlides(WindowRef window, int16_t inset);
void ClearHilites(WindowRef window, int16_t inset);
void SetSelectOrder();
