// Output surfaces: where drawing goes besides the screen. Image surfaces
// written as PNG, and PDF, PostScript and EPS files, all through Cairo, for
// export and printing. A surface is drawn on through a port
// (NewPortForSurface) or a Quartz context (CGContextCreateForSurface); file
// surfaces are complete once finished.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/drawing_types.h"

namespace gfx {

// An opaque white image of width x height pixels (null when too large).
cairo_surface_t* NewImageSurface(int width, int height);
// Writes an image surface as PNG; answers 0, or -36 when the file cannot be written.
int16_t WriteSurfacePNG(cairo_surface_t* image, const char* path);
// Reads a PNG into an image surface; null when the file is missing or no PNG.
cairo_surface_t* ReadSurfacePNG(const char* path);

// File surfaces of width x height points (1/72 inch), written to path.
// Null when the file cannot be created.
cairo_surface_t* NewPDFSurface(const char* path, double width, double height);
cairo_surface_t* NewPostScriptSurface(const char* path, double width, double height);
// The same written into memory: the bytes are appended to *out and are
// complete once the surface is finished. Null when they cannot be made.
cairo_surface_t* NewPDFStreamSurface(std::vector<uint8_t>* out, double width, double height);
// Where the bytes of a file surface go as they are made: write answers false
// when it could not take them, which fails the surface. It must outlive the
// surface.
struct ByteSink {
  bool (*write)(void* closure, const unsigned char* data, unsigned int length);
  void* closure;
};
// A PDF or EPS surface whose bytes go to the sink, complete once it is
// finished; null when it cannot be made.
cairo_surface_t* NewPDFSinkSurface(const ByteSink* sink, double width, double height);
cairo_surface_t* NewEPSSinkSurface(const ByteSink* sink, double width, double height);
// An opaque white image of columns x rows pixels drawn on in points at scale
// pixels a point (null when too large).
cairo_surface_t* NewScaledImageSurface(int columns, int rows, double scale);
// Ends the current page and starts another (PDF, PostScript).
void ShowPage(cairo_surface_t* surface);
// Completes the file and releases the surface. Answers 0 or -36 for a write error.
int16_t FinishSurface(cairo_surface_t* surface);
// Releases a surface without writing more (image surfaces).
void ReleaseSurface(cairo_surface_t* surface);
// Another reference to the surface (null stays null), released with ReleaseSurface.
Surface* RetainSurface(Surface* surface);
// The pixel size of an image surface; 0 x 0 for null or any other surface.
void GetImageSize(Surface* image, int* width, int* height);

}  // namespace gfx
