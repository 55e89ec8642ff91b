// Edition elements: a publisher (kind 37) is a rectangle element marking
// the area of the page published as an edition, a subscriber (kind 36) a
// picture element showing a subscribed edition. On screen both add an
// edition border 4 pixels outside their defining rectangle; printing,
// recording a picture and drawing undecorated views (thumbnails,
// backgrounds, library previews) show none. A publisher draws nothing but
// its border; a subscriber is deleted like any element, its data with it.
#pragma once

#include <cstdint>

#include "drawing/element_table.h"

int32_t PublisherClass(int32_t message, intptr_t object, intptr_t parameter);
int32_t SubscriberClass(int32_t message, intptr_t object, intptr_t parameter);

// Whether the window draws without decorations (the drawing window installs
// it); null: always decorated.
void SetEditionDecorationTest(bool (*undecorated)(WindowRef window));
