// The template applicator: a small floating palette that shows one template
// of the current notebook as a thumbnail under a title band with a pop-up
// of the notebook's templates, and applies it to pages when the user drags
// the thumbnail onto the document window: to the page shown, or to every
// page with its checkbox on. A double click on the thumbnail opens the
// template (or the default background) for editing.
//
// One palette exists, made at start-up and kept in TheTemplateFloater; its
// record (ApplicatorData) hangs on the palette's window state.
#pragma once

#include <cstdint>
#include <vector>

#include "drawkit/large_coords.h"
#include "platform/graphics/geometry.h"
#include "platform/windows/windows.h"

#pragma pack(push, 2)
struct ApplicatorData {
  int16_t documentIndex;   // -999 at creation, -2 after the menu's last item, -1 no document
  int32_t pageHeight, pageWidth;
  int16_t applyToAll;
  int16_t currentID;       // -9999 none
};
#pragma pack(pop)

constexpr int16_t kNoApplicatorDrawing = -9999;
constexpr int16_t kApplicatorMinWidth = 78, kApplicatorTitleBand = 18, kApplicatorPlacard = 17;
constexpr int16_t kTemplateGoneAlert = 1007;

extern WindowRef TheTemplateFloater;
extern bool HiddenApplicator;   // the user closed the palette

WindowRef MakeApplicator();
// Disposes of the palette and its record.
void DisposeApplicator();
int32_t TempApplicClass(int32_t message, intptr_t object, intptr_t parameter);
int32_t BackClass(int32_t message, intptr_t object, intptr_t parameter);

// The palette's record, null when there is no palette.
ApplicatorData* Applicator();
// Shows the drawing in the palette.
void SetPickerToID(int16_t id);
void ShowApplicator();

// Gives the template to the current page, or to every page, of the current
// notebook. False when the template is gone (alert 1007, nothing changed).
bool ApplyTheTemplate(int16_t templateID, bool allPages);

// The drawings the palette lists (templates, or backgrounds while it shows
// one), in table order.
std::vector<int16_t> ApplicatorListed();
// The 1-based pop-up item of the drawing: its place among the listed
// drawings + 2, or 1 when not listed.
int16_t IDToIndex(int16_t id);
// A choice in the pop-up of count items.
void ChangeSelection(int16_t item, int16_t count);
// The thumbnail rectangle: the picture area inset by 2, fitted to the page's
// proportions.
Rect ThumbnailRect(const Rect& picture, int32_t pageHeight, int32_t pageWidth);
// Applies the shown template where the thumbnail was dropped (global point);
// true when a window took it.
bool DropApplicator(Point global);
// The slide view's drop: the template given to the page of every selected
// slide (to every page when all, once), the slide view shown again and the
// thumbnails remade. True when a page took it.
bool ApplyToSelectedSlides(WindowRef doc, int16_t templateID, bool all);
