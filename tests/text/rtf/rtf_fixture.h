// The set-up the rich-text tests share: the text engine and the application's
// resources open, a notebook colour list of red, black, white and a blue
// (indexes 0 to 3), and helpers for RTF in handles and for PDF text.
#pragma once

#include <gtest/gtest.h>
#include <poppler.h>

#include <string>

#include "drawkit/color_mode.h"
#include "platform/memory/memory.h"
#include "platform/text/rich_text.h"
#include "tests/drawkit/colour_fixture.h"
#include "tests/text/text_fixture.h"

namespace rtffix {

inline AColor Colour(int16_t r, int16_t g, int16_t b) { return AColor{r, g, b, 0, 0, 0, 0, 0}; }

struct RichTextTest : drawfix::ColourTest {
  void SetUp() override {
    drawfix::ColourTest::SetUp();
    TXInit();
    MakeUtilityTX();
    drawfix::InstallColorList({Colour(10000, 0, 0), Colour(0, 0, 0), Colour(10000, 10000, 10000),
                               Colour(0, 0, 5000)});
  }
  void TearDown() override {
    TXShutdown();
    drawfix::ColourTest::TearDown();
  }
};

inline Handle HandleOf(const std::string& s) { return mem::HandleFromBytes(s.data(), int32_t(s.size())); }
inline std::string BytesOf(Handle h) { return std::string(reinterpret_cast<const char*>(*h), size_t(mem::GetSize(h))); }

// The text of a PDF's first page, as a reader of it would copy it out.
inline std::string PDFText(Handle pdf) {
  GBytes* bytes = g_bytes_new(*pdf, size_t(mem::GetSize(pdf)));
  PopplerDocument* doc = poppler_document_new_from_bytes(bytes, nullptr, nullptr);
  g_bytes_unref(bytes);
  if (!doc) return std::string();
  PopplerPage* page = poppler_document_get_page(doc, 0);
  char* text = page ? poppler_page_get_text(page) : nullptr;
  std::string out = text ? text : "";
  g_free(text);
  if (page) g_object_unref(page);
  g_object_unref(doc);
  return out;
}

// The page size of a PDF.
inline void PDFPageSize(Handle pdf, double* w, double* h) {
  GBytes* bytes = g_bytes_new(*pdf, size_t(mem::GetSize(pdf)));
  PopplerDocument* doc = poppler_document_new_from_bytes(bytes, nullptr, nullptr);
  g_bytes_unref(bytes);
  *w = *h = 0;
  if (!doc) return;
  PopplerPage* page = poppler_document_get_page(doc, 0);
  if (page) poppler_page_get_size(page, w, h), g_object_unref(page);
  g_object_unref(doc);
}

}  // namespace rtffix
