// Rich-text attributes read as a record and changed under a mask, and rich
// text rendered as PDF.
#include "text/rtf/rtf.h"
#include "text/rtf/rtf_attributes.h"
#include "text/rtf/rtf_pdf.h"

#include <algorithm>
#include <cstring>

#include "tests/support/reference_images.h"
#include "tests/text/rtf/rtf_fixture.h"

namespace {

using rtffix::BytesOf;
using rtffix::HandleOf;

// A family without bold and italic faces, when one is installed.
const char kSingleFaceFamily[] = "Droid Sans Fallback";

// Each test owns the handles it makes here and disposes each one itself. The helpers go through
// WriteRTF and ReadRTFHandle, so every expectation is about attributes that survived a round trip
// through RTF, not about the RichText in memory.
struct Attributes : rtffix::RichTextTest {
  static Handle RTFOf(const txt::RichText& rt) { return HandleOf(WriteRTF(rt)); }
  // EXPECT rather than ASSERT, because a function that returns a value cannot hold a fatal
  // assertion; a failed read is recorded and whatever rt holds is returned.
  static txt::RichText Read(Handle h) {
    txt::RichText rt;
    EXPECT_TRUE(ReadRTFHandle(h, &rt));
    return rt;
  }
  // The braces zero every field, so a test sets only those its mask names, and an unset field
  // gives a known value if it is applied by mistake.
  static TextElement Record() {
    TextElement r{};
    return r;
  }
  // Applies a record under a mask to the RTF in h.
  static void Change(Handle* h, const TextElement& r, long mask) {
    // A Point is written vertical first: this one is 50 high and 200 wide, and the width must come
    // through the change untouched.
    Point size{50, 200};
    // A fatal failure in this helper leaves only the helper; the calling test goes on with its
    // next line.
    ASSERT_TRUE(SetRTFTextAttributes(&r, nullptr, mask, h, &size));
    EXPECT_EQ(size.h, 200);
    EXPECT_EQ(BytesOf(*h).back(), '\0') << "the document is followed by a zero byte";
  }
};

TEST_F(Attributes, TheFirstCharacterReadsAsSizeStyleFontAndAlignment) {
  txt::RichText rt = txt::PlainRich("Bold words");
  // PlainRich gives one run over the whole text, so changing runs[0] changes every character.
  rt.runs[0].attrs.size = 14, rt.runs[0].attrs.bold = true, rt.runs[0].attrs.fontName = "Times";
  rt.runs[0].attrs.paragraph.alignment = txt::kRichLeft;
  Handle h = RTFOf(rt);
  TextElement out = Record();
  RTFFontDescriptor d;
  GetRTFTextAttributes(&out, &d, h);
  EXPECT_EQ(out.size, 14);
  // Style is a set of bits, 1 for bold and 2 for italic. Alignment is counted with 0 as natural
  // and 1 as left, as the checks below show.
  EXPECT_EQ(out.style, 1);
  EXPECT_EQ(out.alignment, 1);
  EXPECT_EQ(out.font, txt::FindFamilyByName("Times"));
  EXPECT_EQ(out.color, 1) << "no colour of its own";
  EXPECT_EQ(d.fontName, "Times");
  mem::DisposeHandle(h);

  // A family nobody has reads as Helvetica; an oblique upright face reads italic.
  rt.runs[0].attrs = txt::RichAttrs();
  // The attributes were reset first, so neither bold nor the left alignment of the first case can
  // leak into these results.
  rt.runs[0].attrs.fontName = "No Such Family";
  rt.runs[0].attrs.obliqueness = 0.3;
  h = RTFOf(rt);
  GetRTFTextAttributes(&out, nullptr, h);
  EXPECT_EQ(out.font, txt::FindFamilyByName("Helvetica"));
  EXPECT_EQ(out.style, 2);
  EXPECT_EQ(out.alignment, 0) << "natural";
  mem::DisposeHandle(h);

  // Bytes that are not RTF: colour 1, left, all else zero.
  h = HandleOf("not rtf at all");
  // A value no result would have, so the 0 expected below proves that the field was written and
  // not just left alone.
  out.size = 99;
  GetRTFTextAttributes(&out, nullptr, h);
  EXPECT_EQ(out.size, 0);
  EXPECT_EQ(out.color, 1);
  EXPECT_EQ(out.alignment, 1);
  mem::DisposeHandle(h);
}

TEST_F(Attributes, ColoursMatchExactlyThenWithinToleranceElseOne) {
  auto rgb = [](float r, float g, float b) {
    txt::RichColor c;
    c.c[0] = r, c.c[1] = g, c.c[2] = b;
    return c;
  };
  EXPECT_EQ(ColorToIndex(rgb(0, 0, 0)), 1) << "black is index 1 exactly";
  EXPECT_EQ(ColorToIndex(rgb(1, 1, 1)), 2);
  // Against pure red (1, 0, 0) the differences are 0.1, 0.1 and 0.05, all within 0.15. Red is
  // index 0, so 0 is a real match here.
  EXPECT_EQ(ColorToIndex(rgb(0.9f, 0.1f, 0.05f)), 0) << "red, the first within 0.15";
  // Index 1 is also the answer when nothing matches, so a caller cannot tell black from an unknown
  // colour by the index.
  EXPECT_EQ(ColorToIndex(rgb(0.5f, 0.9f, 0.5f)), 1) << "near nothing";
  // The first components pin the tolerance from both sides: b is 0.15 from a and still counts as
  // near, c is 0.151 away and does not.
  const float a[3] = {0.5f, 0.5f, 0.5f}, b[3] = {0.65f, 0.5f, 0.5f}, c[3] = {0.651f, 0.5f, 0.5f};
  EXPECT_TRUE(ColorWithinTolerance(a, b, 3));
  EXPECT_FALSE(ColorWithinTolerance(a, c, 3));
  // With a count of 0 no component is compared, so even a and c, which differ in the first, are
  // equal.
  EXPECT_TRUE(EqualColors(a, c, 0));
}

TEST_F(Attributes, ColourAloneRecoloursAndSetsTheFirstFontEverywhere) {
  txt::RichText rt = txt::PlainRich("one two");
  rt.runs[0].attrs.fontName = "Times";
  // "two" is characters 4 to 7, the end not included, which leaves two runs that differ in both
  // font and size.
  txt::ChangeRichAttrs(&rt, 4, 7, [](txt::RichAttrs& a) { a.fontName = "Courier", a.size = 20; });
  Handle h = RTFOf(rt);
  TextElement r = Record();
  r.color = 3;
  Change(&h, r, kAttrColor);
  txt::RichText back = Read(h);
  // Offset 0 lies in "one" and 5 in "two", one probe for each of the former runs. The second must
  // have lost Courier and its size of 20.
  for (int32_t i : {0, 5}) {
    const txt::RichAttrs& a = txt::RichAttrsAt(back, i);
    EXPECT_EQ(a.fontName, "Times") << i;
    EXPECT_EQ(a.size, 12) << i;
    ASSERT_TRUE(a.color.has_value());
    // RTF keeps colour components as whole numbers from 0 to 255, so 0.5 comes back as 127/255 or
    // 128/255; hence the tolerance.
    EXPECT_NEAR(a.color->c[2], 0.5, 0.01);
    ASSERT_TRUE(a.underlineColor.has_value());
  }
  mem::DisposeHandle(h);
}

// Every change works on the RTF the one before it left in h, so effects add up and the order of
// the steps matters.
TEST_F(Attributes, IndividualChangesOfStyleScriptAndPlain) {
  Handle h = RTFOf(txt::PlainRich("text"));
  TextElement r = Record();
  Change(&h, r, kAttrSuperscript);
  Change(&h, r, kAttrSuperscript);
  EXPECT_EQ(txt::RichAttrsAt(Read(h), 0).superscript, 2) << "two steps up";
  // Both bits together bring the level from 2 to 0. One step up and one down would have left it at
  // 2.
  Change(&h, r, kAttrSuperscript | kAttrSubscript);
  EXPECT_EQ(txt::RichAttrsAt(Read(h), 0).superscript, 0);
  Change(&h, r, kAttrUnderline);
  EXPECT_EQ(txt::RichAttrsAt(Read(h), 0).underline, 1);
  Change(&h, r, kAttrBold);
  EXPECT_TRUE(txt::RichFontTraits(txt::RichAttrsAt(Read(h), 0)) & txt::kStyleBold);
  // Bold and underline are still on from above; with italic added, plain has all three to clear.
  Change(&h, r, kAttrItalic);
  Change(&h, r, kAttrPlain);
  const txt::RichAttrs plain = txt::RichAttrsAt(Read(h), 0);
  EXPECT_FALSE(plain.bold || plain.italic || plain.underline);
  ASSERT_TRUE(plain.obliqueness.has_value()) << "plain leaves an obliqueness of 0.0, not none";
  EXPECT_EQ(*plain.obliqueness, 0.0);
  r.size = 30;
  Change(&h, r, kAttrSize);
  EXPECT_EQ(txt::RichAttrsAt(Read(h), 0).size, 12) << "a size alone changes nothing";
  mem::DisposeHandle(h);
}

TEST_F(Attributes, FacesAFamilyLacksAreImitated) {
  if (txt::FindFamilyByName(kSingleFaceFamily) == txt::kInvalidFamily) GTEST_SKIP() << kSingleFaceFamily;
  txt::RichText rt = txt::PlainRich("slant");
  rt.runs[0].attrs.fontName = kSingleFaceFamily;
  Handle h = RTFOf(rt);
  TextElement r = Record();
  Change(&h, r, kAttrBold);
  // A copy, not a reference: Read returns a temporary, and a is assigned again after the next
  // change.
  txt::RichAttrs a = txt::RichAttrsAt(Read(h), 0);
  EXPECT_FALSE(a.bold);
  EXPECT_EQ(a.weightSteps, 1) << "one weight heavier";
  Change(&h, r, kAttrItalic);
  a = txt::RichAttrsAt(Read(h), 0);
  ASSERT_TRUE(a.obliqueness.has_value());
  EXPECT_EQ(*a.obliqueness, 0.5);
  mem::DisposeHandle(h);
}

TEST_F(Attributes, EverythingAppliesTheWholeRecord) {
  txt::RichText rt = txt::PlainRich("all of it");
  // Splits the text into two runs, so the single run expected below shows that the record levelled
  // every attribute, not just those it names.
  txt::ChangeRichAttrs(&rt, 0, 3, [](txt::RichAttrs& a) { a.superscript = 1, a.underline = 1; });
  Handle h = RTFOf(rt);
  TextElement r = Record();
  r.font = txt::FindFamilyByName("Courier");
  r.size = 18, r.style = 1 | 2, r.alignment = 3, r.color = 0;
  // The superscript bit is set as well, yet the level ends at 0: the whole record wins over the
  // single change.
  Change(&h, r, kAttrEverything | kAttrSuperscript);
  txt::RichText back = Read(h);
  ASSERT_EQ(back.runs.size(), 1u);
  const txt::RichAttrs& a = back.runs[0].attrs;
  // The record holds a family, not a name, so the name read back is resolved to a family before
  // comparing.
  EXPECT_EQ(txt::RichFontFamily(a.fontName, nullptr), r.font);
  EXPECT_EQ(a.size, 18);
  EXPECT_TRUE(a.bold && a.italic);
  EXPECT_EQ(a.superscript, 0);
  EXPECT_EQ(a.underline, 0);
  EXPECT_EQ(a.paragraph.alignment, txt::kRichNatural) << "alignment 3 is natural";
  ASSERT_TRUE(a.color.has_value());
  EXPECT_EQ(a.color->c[0], 1.0f);
  mem::DisposeHandle(h);
  // Empty and missing handles change nothing and succeed.
  Handle empty = mem::NewHandle(0);
  EXPECT_TRUE(SetRTFTextAttributes(&r, nullptr, kAttrBold, &empty, nullptr));
  EXPECT_EQ(mem::GetSize(empty), 0);
  mem::DisposeHandle(empty);
}

TEST_F(Attributes, PDFCapturesOnePointInsideAndShowsTheText) {
  // The rectangle starts at (1, 1) and loses one point each way: 200 wide gives 199, 50 high gives
  // 49. The PDF page below has the same size.
  EXPECT_EQ(CaptureRectForSize(Point{50, 200}).width, 199);
  EXPECT_EQ(CaptureRectForSize(Point{50, 200}).height, 49);
  EXPECT_EQ(CaptureRectForSize(Point{50, 200}).left, 1);
  EXPECT_EQ(CaptureRectForSize(Point{50, 200}).top, 1);
  txt::RichText rt = txt::PlainRich("Quarterly results");
  txt::ChangeRichAttrs(&rt, 0, 9, [](txt::RichAttrs& a) { a.bold = true, a.fontName = "Times", a.size = 18; });
  Handle h = RTFOf(rt);
  const std::string before = BytesOf(h);
  Handle pdf = GetPDFDataForRTF(h, Point{50, 200});
  ASSERT_TRUE(pdf);
  EXPECT_EQ(BytesOf(pdf).substr(0, 5), "%PDF-");
  EXPECT_NE(rtffix::PDFText(pdf).find("Quarterly results"), std::string::npos) << rtffix::PDFText(pdf);
  double w = 0, ht = 0;
  rtffix::PDFPageSize(pdf, &w, &ht);
  EXPECT_EQ(w, 199);
  EXPECT_EQ(ht, 49);
  EXPECT_EQ(BytesOf(h), before) << "the caller's RTF is not changed";
  mem::DisposeHandle(pdf);
  Handle empty = mem::NewHandle(0);
  // Without text the result is a null handle, so there is nothing to dispose.
  EXPECT_FALSE(GetPDFDataForRTF(empty, Point{50, 200}));
  EXPECT_FALSE(GetPDFDataForRTFShadow(Handle(), Point{50, 200}, 1));
  mem::DisposeHandle(empty);
  mem::DisposeHandle(h);
}

TEST_F(Attributes, TheShadowIsOneColourInTheFirstFont) {
  txt::RichText rt = txt::PlainRich("red and blue");
  txt::RichColor red, blue;
  red.c[0] = 1, blue.c[2] = 1;
  txt::ChangeRichAttrs(&rt, 0, 3, [&](txt::RichAttrs& a) { a.color = red, a.fontName = "Times", a.size = 24; });
  // Characters 3 to 8, " and ", keep the default font and no colour, so the text starts with three
  // different runs.
  txt::ChangeRichAttrs(&rt, 8, 12, [&](txt::RichAttrs& a) { a.color = blue, a.fontName = "Courier"; });
  Handle h = RTFOf(rt);
  const std::string before = BytesOf(h);
  Handle pdf = GetPDFDataForRTFShadow(h, Point{60, 300}, 0x0101);
  ASSERT_TRUE(pdf);
  EXPECT_EQ(BytesOf(h), before);
  EXPECT_NE(rtffix::PDFText(pdf).find("red and blue"), std::string::npos);
  // Drawn, every dark pixel is black (colour 1) and no pixel is red or blue.
  GBytes* bytes = g_bytes_new(*pdf, size_t(mem::GetSize(pdf)));
  PopplerDocument* doc = poppler_document_new_from_bytes(bytes, nullptr, nullptr);
  g_bytes_unref(bytes);
  ASSERT_TRUE(doc);
  PopplerPage* page = poppler_document_get_page(doc, 0);
  // The page for a 60 by 300 element is one point smaller each way, 299 by 59, drawn at one pixel
  // a point.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 299, 59);
  cairo_t* cr = cairo_create(s);
  // A new surface is all zero, which is black in this format. Without the white ground the
  // background itself would count as dark.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  poppler_page_render(page, cr);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  int coloured = 0, dark = 0;
  for (int y = 0; y < 59; y++)
    for (int x = 0; x < 299; x++) {
      uint32_t p = refimages::PixelAt(s, x, y);
      int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      // Grey edge pixels have nearly equal components, so a spread over 40 means real colour; pure
      // red would give 255.
      if (std::max({r, g, b}) - std::min({r, g, b}) > 40) coloured++;
      if (r + g + b < 200) dark++;
    }
  EXPECT_EQ(coloured, 0);
  // Guards the check above, which a blank page would also pass.
  EXPECT_GT(dark, 50);
  cairo_surface_destroy(s);
  g_object_unref(page);
  g_object_unref(doc);
  // The text of the shadow copy is all in Times.
  Handle copy = mem::Duplicate(h);
  TextElement r = Record();
  r.color = 1;
  Point size{60, 300};
  ASSERT_TRUE(SetRTFTextAttributes(&r, nullptr, kAttrColor, &copy, &size));
  EXPECT_EQ(Read(copy).runs.size(), 1u);
  EXPECT_EQ(txt::RichAttrsAt(Read(copy), 9).fontName, "Times");
  mem::DisposeHandle(copy);
  mem::DisposeHandle(pdf);
  mem::DisposeHandle(h);
}

// An unknown family gives an empty name here, not the fallback to Helvetica that reading
// attributes makes. The expected name depends on the fonts installed.
TEST(StandardFontName, IsThePlainFacesPostScriptName) {
  EXPECT_EQ(GetStandardFontName("Helvetica"), "LiberationSans");
  EXPECT_EQ(GetStandardFontName("No Such Family"), "");
}

}  // namespace
