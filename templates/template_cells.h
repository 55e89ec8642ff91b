// The cell of a template or library item: its picture in a 72-pixel square
// at the top and its name centred in the 28 pixels at the bottom. Template
// menus, the chart gallery and library windows draw their cells with it.
#pragma once

#include <cstdint>

#include "chart/engine/template_desc.h"
#include "platform/graphics/geometry.h"
#include "platform/graphics/picture.h"

constexpr int16_t kTemplatePictureSize = 72, kTemplateNameBand = 28;
constexpr int16_t kBuiltInTemplatePictures = 1000;  // 'PICT' 1000 + chart kind

// Draws the item in rect on the current port: the name in 9-point text, the
// item's own picture from its library (a chart item without one: the
// built-in picture of its kind) centred in the square, framed; fullWidth
// gives the picture the rectangle's whole width.
void DrawTheTemplate(const TemplateDesc& desc, const Rect& rect, bool fullWidth);
// Draws the picture in rect without enlarging it: at its own size centred
// when its frame fits, else scaled into rect. Answers where it drew.
Rect NicePicture(gfx::PicHandle picture, const Rect& rect);
