// Reading a PDF written by a test back through the platform's Quartz layer,
// so that it can be compared with the same reference image as the PNG.
#pragma once

#include <cairo.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/graphics/quartz_documents.h"

namespace pdfpages {

// The number of pages of the file; 0 when it is missing or not a PDF.
inline size_t PageCount(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 5 || std::string(bytes.data(), 4) != "%PDF") return 0;
  gfx::CGDataProviderRef provider = gfx::CGDataProviderCreateWithData(nullptr, bytes.data(), bytes.size(), nullptr);
  gfx::CGPDFDocumentRef doc = gfx::CGPDFDocumentCreateWithProvider(provider);
  const size_t pages = doc ? gfx::CGPDFDocumentGetNumberOfPages(doc) : 0;
  if (doc) gfx::CGPDFDocumentRelease(doc);
  gfx::CGDataProviderRelease(provider);
  return pages;
}

// The first page of the file drawn on white into a new image of the size;
// null when the file is missing or not a PDF.
inline cairo_surface_t* ReadFirstPage(const std::string& path, int width, int height) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 5 || std::string(bytes.data(), 4) != "%PDF") return nullptr;
  gfx::CGDataProviderRef provider = gfx::CGDataProviderCreateWithData(nullptr, bytes.data(), bytes.size(), nullptr);
  gfx::CGPDFDocumentRef doc = gfx::CGPDFDocumentCreateWithProvider(provider);
  if (!doc) {
    gfx::CGDataProviderRelease(provider);
    return nullptr;
  }
  cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  gfx::CGContextRef ctx = gfx::CGContextCreateForSurface(page, width, height);
  gfx::CGContextSetRGBFillColor(ctx, 1, 1, 1, 1);
  gfx::CGContextFillRect(ctx, gfx::CGRectMake(0, 0, width, height));
  gfx::CGContextDrawPDFDocument(ctx, gfx::CGRectMake(0, 0, width, height), doc, 1);
  gfx::CGContextRelease(ctx);
  gfx::CGPDFDocumentRelease(doc);
  gfx::CGDataProviderRelease(provider);
  cairo_surface_flush(page);
  return page;
}

}  // namespace pdfpages
