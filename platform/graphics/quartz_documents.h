// Documents drawn into Quartz contexts: data providers over caller blocks,
// PDF documents read from them (through poppler) with their pages' media
// boxes and the drawing of a page into a rectangle, and pictures (version 2
// PICT data) drawn scaled into a rectangle of a context.
//
// A provider hands its block back through its release callback, called once,
// when the last of the provider, the documents and the pictures made from it
// is released. Rectangles are in the context's user space (y up).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/graphics/quartz.h"

namespace gfx {

QP_GFX_REF(CGDataProviderRef);
QP_GFX_REF(CGPDFDocumentRef);
QP_GFX_REF(QDPictRef);

typedef void (*CGDataProviderReleaseDataCallback)(void* info, const void* data, size_t size);

// A provider of size bytes at data; release (when given) is called with info,
// data and size when the provider goes. Null when data is null (release is
// then called at once, so that the block is never lost).
CGDataProviderRef CGDataProviderCreateWithData(void* info, const void* data, size_t size,
                                               CGDataProviderReleaseDataCallback release);
void CGDataProviderRelease(CGDataProviderRef provider);

// A PDF document over the provider's bytes (it keeps the provider); null
// when they are not a PDF that can be read.
CGPDFDocumentRef CGPDFDocumentCreateWithProvider(CGDataProviderRef provider);
void CGPDFDocumentRelease(CGPDFDocumentRef doc);
size_t CGPDFDocumentGetNumberOfPages(CGPDFDocumentRef doc);
// The media box of page (1 the first), in points; a zero rectangle when
// there is no such page.
CGRect CGPDFDocumentGetMediaBox(CGPDFDocumentRef doc, int page);
// Draws page (1 the first) with its media box fitted to rect, under the
// context's alpha and shadow. No such page draws nothing.
void CGContextDrawPDFDocument(CGContextRef ctx, CGRect rect, CGPDFDocumentRef doc, int page);

// A picture over the provider's bytes (it keeps the provider); null when
// they are too short to hold a picture's header.
QDPictRef QDPictCreateWithProvider(CGDataProviderRef provider);
void QDPictRelease(QDPictRef pict);
// Draws the picture with its frame fitted to rect. Answers 0, -50 for a
// stale context or picture, or the picture's error (kPictBadErr).
int32_t QDPictDrawToCGContext(CGContextRef ctx, CGRect rect, QDPictRef pict);

// Draws the picture as an image of its frame's size, white made
// transparent, fitted to rect, with the EPS program attached to that image:
// PostScript output embeds the program in the image's place (its bounding
// box in points given by boundingBox), every other output shows the image.
// Answers 0, -50 for a stale context or picture or no program, or the
// picture's error.
int32_t QDPictDrawWithEPS(CGContextRef ctx, CGRect rect, QDPictRef pict, const uint8_t* eps, size_t size,
                          CGRect boundingBox);

// Draws an image of width x height pixels (32 bits each, 0xAARRGGBB in
// native order, alpha premultiplied; rows stride bytes apart) fitted to
// rect, smoothed when interpolate is set. Nothing for an empty image.
void CGContextDrawPixels(CGContextRef ctx, CGRect rect, const uint32_t* pixels, int width, int height, int stride,
                         bool interpolate);

}  // namespace gfx
