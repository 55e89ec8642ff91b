// The frame chart drawn through the element classes: a drawing window of
// 1000 x 800 pixels at twice the size, a notebook colour list of greys and
// a pale blue, and the part table drawn into any Cairo surface through the
// window's Quartz record, as an update draws it.
#pragma once

#include <cairo.h>

#include <string>

#include "platform/memory/memory.h"
#include "tests/drawing/elements/element_fixture.h"

constexpr int kPageWidth = 1000, kPageHeight = 800;

// A page-sized surface: an RGB image, or a PDF written nowhere (the
// benchmarks' targets).
cairo_surface_t* NewPageSurface(bool pdf);

struct FramePage : elemfix::ElementTest {
  void TestBody() override {}
  void SetUp() override;
  void TearDown() override;
  // Draws the table into the surface on a white page.
  void Render(cairo_surface_t* surface, Handle table);
  // Draws the table to <name>.png and <name>.pdf in the build folder and
  // compares both loosely with the reference <name>.png beside the tests;
  // check (may be null) looks at the PNG first (frame_chart_compare.cpp).
  void ExpectRenderedLike(Handle table, const std::string& name, void (*check)(cairo_surface_t* png) = nullptr);
};
