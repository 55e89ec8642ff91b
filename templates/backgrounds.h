// Backgrounds behind pages and background editing.
//
// A page shows up to two layers behind its own elements: its background and,
// above it, its template. UpdateAnyBackground draws them into every page of
// the page grid that meets the update area, the layer's elements kept in
// single-page coordinates and moved there through BackgroundOrigin. The
// background view class is the drawing window class of a background.
//
// Editing a background: the edit-background command gives a page a private
// copy of a shared background and shows it; when the user leaves the
// backgrounds after moving to another one, CheckBackgroundLink asks whether
// that one now serves the page, the template's pages or the whole notebook.
// The editing state lives in EditingBackground, BackgroundID, PageID and
// fromSheet (sheet/sheet_popups.h).
#pragma once

#include <cstdint>
#include <vector>

#include "drawkit/large_coords.h"
#include "platform/menus/menus.h"
#include "platform/windows/windows.h"

constexpr uint32_t kNotebookBackgroundsHidden = 0x4, kNotebookTemplatesHidden = 0x20;
constexpr int16_t kMakePrivateDefaultAlert = 1001, kMakePrivateSharedAlert = 1002;
constexpr int16_t kNewDefaultAlert = 1003, kTemplateBackgroundAlert = 1004, kPageBackgroundAlert = 1005;
constexpr int16_t kNoMemoryMessage = 7;
constexpr int16_t kMaxLayerPages = 10;

// The page rectangles of a grid (counts below 1 taken as 1, above 10 as
// 10) that meet the update rectangle, row by row.
std::vector<LargeRect> LayerPages(int16_t across, int16_t down, int32_t height, int32_t width,
                                  const LargeRect& update);

// Draws the background (background true) or template layer behind the
// window's page; 0 when the drawing was interrupted, else 1.
int16_t UpdateAnyBackground(WindowRef window, bool background);
// Draws the drawing's table into one page rectangle; true when interrupted.
bool DrawTheBackground(Handle layerTable, WindowRef window, const LargeRect& pageRect);

int32_t BackgroundWindClass(int32_t message, intptr_t object, intptr_t parameter);

int16_t EditBackgroundCheck(MenuRef menu, uint32_t command);
int16_t EditBackgroundDo(uint32_t command);
// Ends background editing as the user leaves it for the sheet (kind below
// 0: a drawing); 1 when the user chose to stay.
int16_t CheckBackgroundLink(int16_t targetID, int16_t targetKind, bool returnToStart);
// Re-points the pages of the template from one background to another.
void UpdateBackLinks(int16_t templateID, int16_t oldBackgroundID, int16_t newBackgroundID, Handle newRecord);
