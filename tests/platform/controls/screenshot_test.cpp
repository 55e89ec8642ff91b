// The sample dialog rendered to PNG and compared with reference images at
// 100 % and 200 %, so that any change to the theme shows up here, with spots
// of known colour checked beside; and rendered to PDF, where its text must be
// text. QP_UPDATE_REFERENCES=1 rewrites the references after a deliberate
// change (tests/support/reference_images.h); the rendered images are kept in
// the build folder either way.
#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/controls/control_layouts.h"
#include "tests/platform/controls/control_fixture.h"
#include "tests/support/reference_images.h"

using namespace ctltest;

namespace {

constexpr int kWidth = 320, kHeight = 160;  // the sample dialog's content
constexpr WindowRef kDialog = 11;

// The sample dialog of the nib "sample" (a check box, an edit text with
// little arrows and a default OK button), its controls made from the layout
// into the port, with the focus in the field.
void BuildSampleDialog(gfx::Port port) {
  nib::SetLayoutFile("");
  nib::NibRef ref = 0;
  ASSERT_EQ(nib::Open("sample", &ref), kNoErr);
  nib::WindowLayout layout;
  ASSERT_EQ(nib::GetWindowLayout(ref, "Sample Dialog", &layout), kNoErr);
  nib::Close(ref);
  ASSERT_EQ(layout.bounds.right - layout.bounds.left, kWidth);
  ASSERT_EQ(layout.bounds.bottom - layout.bounds.top, kHeight);
  ASSERT_EQ(ctl::CreateRootControl(kDialog, port, nullptr), ctl::kNoErr);
  for (const nib::ControlLayout& c : layout.controls)
    ASSERT_EQ(ctl::CreateControl(kDialog, ctl::LayoutFromNib(c), nullptr), ctl::kNoErr);
  ControlRef field = 0;
  ASSERT_EQ(ctl::GetControlByID(kDialog, {Sig("SMPL"), 3}, &field), ctl::kNoErr);
  ctl::SetKeyboardFocus(kDialog, field, ctl::kEditTextPart);
}

void Render(gfx::Port port) {
  cairo_t* cr = gfx::GetPortCairo(port);
  cairo_set_source_rgb(cr, 0xEE / 255.0, 0xEE / 255.0, 0xF0 / 255.0);
  cairo_paint(cr);
  ctl::DrawControls(kDialog);
  cairo_surface_flush(gfx::GetPortSurface(port));
}

// Compared loosely with the reference: pixels whose channels differ by more
// than 64 of 255, a few of them allowed so that small differences of the font
// rasteriser between machines pass.
void CompareWithReference(cairo_surface_t* rendered, const std::string& name) {
  refimages::Difference d = refimages::CompareWithReference(rendered, std::string(QP_TEST_DATA) + "/" + name,
                                                            std::string(QP_BUILD_DIR) + "/" + name, 64);
  EXPECT_LT(d.farFraction, 0.005) << name << " differs from its reference";
}

// What the theme must draw, at the device scale: the dialog's background
// around the controls, the default button filled with the accent colour, and
// no ink outside the button's bounds in the dialog's lower right.
void CheckBySpots(cairo_surface_t* s, int scale) {
  const uint32_t background = refimages::ColourOf(0xEE / 255.0, 0xEE / 255.0, 0xF0 / 255.0);
  EXPECT_EQ(refimages::PixelAt(s, 160 * scale, 100 * scale), background);
  EXPECT_EQ(refimages::PixelAt(s, 70 * scale, 70 * scale), 0xFFFFFFu);  // inside the edit text
  EXPECT_LE(refimages::ChannelDistance(refimages::PixelAt(s, 242 * scale, 134 * scale),
                                       refimages::ColourOf(0.18, 0.44, 0.82)),
            2);
  const refimages::Box button = refimages::InkBounds(s, background, {160 * scale, 100 * scale, 320 * scale, 160 * scale});
  EXPECT_EQ(button.left, 236 * scale) << button;
  EXPECT_EQ(button.top, 124 * scale) << button;
  EXPECT_EQ(button.right, 304 * scale) << button;
  EXPECT_EQ(button.bottom, 144 * scale) << button;
}

}  // namespace

TEST(ControlsScreenshot, SampleDialogMatchesItsReferenceAt100Percent) {
  gfx::Port port = gfx::NewPort(kWidth, kHeight);
  BuildSampleDialog(port);
  Render(port);
  CompareWithReference(gfx::GetPortSurface(port), "sample_dialog.png");
  CheckBySpots(gfx::GetPortSurface(port), 1);
  ctl::DisposeWindowControls(kDialog);
  gfx::DisposePort(port);
}

TEST(ControlsScreenshot, SampleDialogMatchesItsReferenceAt200Percent) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 2 * kWidth, 2 * kHeight);
  cairo_surface_set_device_scale(surface, 2, 2);
  gfx::Port port = gfx::NewPortForSurface(surface, kWidth, kHeight);
  BuildSampleDialog(port);
  Render(port);
  CompareWithReference(surface, "sample_dialog@2x.png");
  CheckBySpots(surface, 2);
  ctl::DisposeWindowControls(kDialog);
  gfx::DisposePort(port);
  cairo_surface_destroy(surface);
}

TEST(ControlsScreenshot, SampleDialogInAPDFKeepsItsTextAsText) {
  const std::string pdf = std::string(QP_BUILD_DIR) + "/sample_dialog.pdf";
  cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), kWidth, kHeight);
  gfx::Port port = gfx::NewPortForSurface(surface, kWidth, kHeight);
  ASSERT_TRUE(port);
  BuildSampleDialog(port);
  Render(port);
  ctl::DisposeWindowControls(kDialog);
  gfx::DisposePort(port);
  cairo_surface_finish(surface);
  ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(surface);

  const std::string command = "pdftotext '" + pdf + "' -";
  FILE* in = popen(command.c_str(), "r");
  ASSERT_TRUE(in) << command;
  std::string text;
  char buf[256];
  for (size_t n; (n = fread(buf, 1, sizeof buf, in)) > 0;) text.append(buf, n);
  ASSERT_EQ(pclose(in), 0) << command;
  for (const char* label : {"Show grid lines", "12", "OK"})
    EXPECT_NE(text.find(label), std::string::npos) << label << " is not in: " << text;
}

namespace {

constexpr WindowRef kStrip = 12;
constexpr int kIconSide = 12;

// A strip-sized icon as the notebook's are drawn: an opaque white ground with
// a black frame and a black dot in the middle.
cairo_surface_t* FramedIcon() {
  cairo_surface_t* icon = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kIconSide, kIconSide);
  cairo_t* cr = cairo_create(icon);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, 0.5, 0.5, kIconSide - 1, kIconSide - 1);
  cairo_stroke(cr);
  cairo_rectangle(cr, 5, 5, 2, 2);
  cairo_fill(cr);
  cairo_destroy(cr);
  return icon;
}

}  // namespace

// Three bevel buttons of the strip's size with the same icon: off, on, and
// off but held down by the mouse. The two pressed ones show a darker face
// around the icon and through its white ground, with a shadow inside their
// top edge; the icon's black ink stays black in all three.
TEST(ControlsScreenshot, APressedBevelButtonLooksPressedThroughItsIcon) {
  constexpr int kW = 110, kH = 20;
  gfx::Port port = gfx::NewPort(kW, kH);
  ASSERT_EQ(ctl::CreateRootControl(kStrip, port, nullptr), ctl::kNoErr);
  cairo_surface_t* icon = FramedIcon();
  const Rect places[] = {{2, 4, 18, 34}, {2, 40, 18, 70}, {2, 76, 18, 106}};
  ControlRef buttons[3] = {};
  for (int i = 0; i < 3; ++i) {
    ctl::ControlLayout l;
    l.kind = ctl::kBevelButton;
    l.bounds = places[i];
    l.id = {Sig("strp"), i + 1};
    l.maximum = 1;
    ASSERT_EQ(ctl::CreateControl(kStrip, l, &buttons[i]), ctl::kNoErr);
    ctl::SetControlImage(buttons[i], icon);
  }
  cairo_surface_destroy(icon);
  ctl::SetControlValue(buttons[1], 1);
  ctl::HiliteControl(buttons[2], ctl::kButtonPart);
  cairo_t* cr = gfx::GetPortCairo(port);
  cairo_set_source_rgb(cr, 0xEE / 255.0, 0xEE / 255.0, 0xF0 / 255.0);
  cairo_paint(cr);
  ctl::DrawControls(kStrip);
  cairo_surface_t* s = gfx::GetPortSurface(port);
  CompareWithReference(s, "bevel_buttons.png");

  // The icon sits centred: its top left at (left + 9, top + 2).
  struct Spot {
    int dx, dy;
    const char* what;
  };
  const Spot ground = {9 + 3, 2 + 3, "the icon's white ground"};
  const Spot face = {4, 8, "the face beside the icon"};
  const Spot edge = {6, 1, "the face under the top edge"};
  const Spot ink = {9 + 5, 2 + 5, "the icon's black dot"};
  auto at = [&](int i, const Spot& p) { return refimages::PixelAt(s, places[i].left + p.dx, places[i].top + p.dy); };
  EXPECT_EQ(at(0, ground), 0xFFFFFFu) << ground.what;
  EXPECT_LE(refimages::ChannelDistance(at(0, face), refimages::ColourOf(0.97, 0.97, 0.97)), 1) << face.what;
  auto brightness = [](uint32_t c) { return int(c >> 16 & 0xFF) + int(c >> 8 & 0xFF) + int(c & 0xFF); };
  for (int i : {1, 2}) {
    SCOPED_TRACE(i == 1 ? "on" : "held down");
    EXPECT_LT(brightness(at(i, face)), brightness(at(0, face)) - 3 * 40) << face.what;
    EXPECT_LE(refimages::ChannelDistance(at(i, ground), at(i, face)), 2) << ground.what << " shows the face";
    EXPECT_LT(brightness(at(i, edge)), brightness(at(i, face)) - 3 * 40) << edge.what;
    EXPECT_EQ(at(i, ink), 0u) << ink.what;
  }
  EXPECT_EQ(at(0, ink), 0u) << ink.what;
  ctl::DisposeWindowControls(kStrip);
  gfx::DisposePort(port);
}

// A button given its icon as a PNG file reads it when first drawn: a file
// written after it was given draws as the same icon given as an image does,
// and a file that cannot be read leaves the button with its title, as a
// button without an icon has.
TEST(ControlsScreenshot, AnIconFileIsReadWhenItsButtonIsFirstDrawn) {
  constexpr int kW = 150, kH = 20;
  gfx::Port port = gfx::NewPort(kW, kH);
  ASSERT_EQ(ctl::CreateRootControl(kStrip, port, nullptr), ctl::kNoErr);
  const std::string file = std::string(QP_BUILD_DIR) + "/icon_read_when_drawn.png",
                    missing = std::string(QP_BUILD_DIR) + "/no_such_icon.png";
  std::remove(file.c_str());
  const Rect places[] = {{2, 4, 18, 34}, {2, 40, 18, 70}, {2, 76, 18, 106}, {2, 112, 18, 142}};
  ControlRef buttons[4] = {};
  for (int i = 0; i < 4; ++i) {
    ctl::ControlLayout l;
    l.kind = ctl::kBevelButton;
    l.bounds = places[i];
    l.title = "Go";
    ASSERT_EQ(ctl::CreateControl(kStrip, l, &buttons[i]), ctl::kNoErr);
  }
  cairo_t* cr = gfx::GetPortCairo(port);
  cairo_set_source_rgb(cr, 0xEE / 255.0, 0xEE / 255.0, 0xF0 / 255.0);
  cairo_paint(cr);
  // Given while drawing is held, as a script's run without a screen holds it.
  ctl::HoldAllControlDrawing(true);
  cairo_surface_t* icon = FramedIcon();
  ctl::SetControlImage(buttons[0], icon);
  ctl::SetControlImageFile(buttons[1], file);
  ctl::SetControlImageFile(buttons[2], missing);
  const bool written = cairo_surface_write_to_png(icon, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(icon);
  ctl::HoldAllControlDrawing(false);
  ASSERT_TRUE(written);
  cairo_surface_t* s = gfx::GetPortSurface(port);
  cairo_surface_flush(s);
  int iconDiffers = 0, titleDiffers = 0, iconShowsTitle = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < 36; ++x) {
      iconDiffers += refimages::PixelAt(s, x, y) != refimages::PixelAt(s, x + 36, y);
      titleDiffers += refimages::PixelAt(s, x + 72, y) != refimages::PixelAt(s, x + 108, y);
      iconShowsTitle += refimages::PixelAt(s, x + 36, y) != refimages::PixelAt(s, x + 108, y);
    }
  EXPECT_EQ(iconDiffers, 0) << "the icon read from its file";
  EXPECT_EQ(titleDiffers, 0) << "the button whose file is missing";
  EXPECT_GT(iconShowsTitle, 20) << "the icon and the title look alike";
  ctl::DisposeWindowControls(kStrip);
  gfx::DisposePort(port);
  std::remove(file.c_str());
}
