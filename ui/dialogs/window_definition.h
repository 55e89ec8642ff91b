// The window definition of picture-shaped windows (the splash and about
// window): the shape comes from a mask picture (its pixels that are not
// white), the face from a frame picture drawn centred in it. The outer
// 10-pixel rim drags the window; everything inside it is content. The
// pictures are PNG images of the bundle named "picture-<id>.png"; they are
// read on first use and kept for the life of the program.
#pragma once

#include <cstdint>

#include "platform/windows/windows.h"

void SetPictureID(int16_t id);
void SetMaskPictureID(int16_t id);

int32_t myWindowDef(int16_t variation, WindowRef window, int16_t message, intptr_t parameter);

enum : int32_t { kWDefFeatures = 0x40003AD7 };
