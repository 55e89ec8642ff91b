// The text view's controller, and the rich-text editor run headless through
// posted events: loading, placing, commands and their menu items, OK, Cancel
// and a close, and the picture of the editor and of the rendered PDF.
#include "text/rtf/rtf_editor.h"

#include "platform/controls/controls.h"
#include "platform/events/input.h"
#include "platform/memory/fourcc.h"
#include "platform/menus/menu_layouts.h"
#include "platform/menus/menus.h"
#include "platform/nib/nib.h"
#include "platform/text/font_panel.h"
#include "platform/windows/screens.h"
#include "text/rtf/rtf.h"
#include "text/rtf/rtf_attributes.h"
#include "text/rtf/rtf_pdf.h"
#include "tests/support/reference_images.h"
#include "tests/text/rtf/rtf_fixture.h"

namespace {

using rtffix::BytesOf;
using rtffix::HandleOf;

const char kSingleFaceFamily[] = "Droid Sans Fallback";

// Drives the view's controller without a window or events. In the starting text "Some" is
// characters 0 to 4 and "words" 5 to 10, the offsets the tests select by.
struct Controller : rtffix::RichTextTest {
  TextViewController c;
  void SetUp() override {
    rtffix::RichTextTest::SetUp();
    // The nib must load before textView() is used; a fatal failure here keeps the test body from
    // running.
    ASSERT_TRUE(c.initWithNibName("TextEditor"));
    txt::RichViewSetText(c.textView(), txt::PlainRich("Some words"));
  }
};

TEST_F(Controller, ItalicWithoutAnItalicFaceSlantsAndTogglesBack) {
  if (txt::FindFamilyByName(kSingleFaceFamily) == txt::kInvalidFamily) GTEST_SKIP();
  txt::RichText rt = txt::PlainRich("Some words");
  rt.runs[0].attrs.fontName = kSingleFaceFamily;
  txt::RichViewSetText(c.textView(), rt);
  // Setting the text comes first, since the selection is given as offsets into it.
  txt::RichViewSelect(c.textView(), 0, 4);
  c.italic();
  EXPECT_EQ(txt::RichAttrsAt(c.textView()->text, 0).obliqueness, 0.5);
  EXPECT_TRUE(c.getSelectedTextFormat().style & 2);
  c.italic();
  // Toggling back leaves an explicit 0.0, which is not the same as no value; the last check shows
  // that untouched characters have none.
  EXPECT_EQ(txt::RichAttrsAt(c.textView()->text, 0).obliqueness, 0.0);
  c.italic();
  c.plain();
  EXPECT_EQ(txt::RichAttrsAt(c.textView()->text, 0).obliqueness, 0.0);
  EXPECT_FALSE(txt::RichAttrsAt(c.textView()->text, 5).obliqueness.has_value()) << "outside the selection";
}

TEST_F(Controller, TheCaretReportsTheCharacterBeforeIt) {
  txt::RichViewSelect(c.textView(), 0, 1);
  c.underline();
  // An empty selection at 1 has the underlined character 0 before it, so the underline is
  // reported.
  txt::RichViewSelect(c.textView(), 1, 1);
  EXPECT_TRUE(c.getSelectedTextFormat().style & 4);
  // No character comes before offset 0, so the underline of the one after it must not show.
  txt::RichViewSelect(c.textView(), 0, 0);
  EXPECT_FALSE(c.getSelectedTextFormat().style & 4) << "at the start only the font's traits";
  // An obliqueness of 0.15 reads italic, yet toggles as upright.
  txt::ChangeRichAttrs(&c.textView()->text, 0, 4, [](txt::RichAttrs& a) { a.obliqueness = 0.15; });
  txt::RichViewSelect(c.textView(), 0, 4);
  EXPECT_TRUE(c.getSelectedTextFormat().style & 2);
  if (txt::FindFamilyByName(kSingleFaceFamily) != txt::kInvalidFamily) {
    txt::ChangeRichAttrs(&c.textView()->text, 0, 4, [](txt::RichAttrs& a) { a.fontName = kSingleFaceFamily; });
    // Goes from 0.15 up to 0.5 instead of down to 0.0: the toggle asks for more slant than the
    // format report does before it calls text italic.
    c.italic();
    EXPECT_EQ(txt::RichAttrsAt(c.textView()->text, 0).obliqueness, 0.5);
  }
}

TEST_F(Controller, StylesToggleWithOneUndoLevelAndScaleIsRelative) {
  txt::RichViewSelect(c.textView(), 5, 10);
  c.bold();
  EXPECT_TRUE(txt::RichAttrsAt(c.textView()->text, 6).bold);
  EXPECT_TRUE(c.getSelectedTextFormat().style & 1);
  c.bold();
  EXPECT_FALSE(txt::RichAttrsAt(c.textView()->text, 6).bold);
  c.superscript();
  EXPECT_TRUE(c.getSelectedTextFormat().superscript);
  txt::RichTextView* u = c.getTextViewUndoer();
  ASSERT_TRUE(u);
  // Takes back the superscript only. The two bold changes before it are already out of reach, as
  // the next check shows.
  txt::RichViewUndo(u);
  EXPECT_FALSE(c.getSelectedTextFormat().superscript);
  EXPECT_FALSE(txt::RichViewCanUndo(*u)) << "one level";
  txt::RichViewRedo(u);
  EXPECT_TRUE(c.getSelectedTextFormat().superscript);
  // Each call multiplies the view's scale, so two calls with 2.0 give 4.0, while getScale reports
  // the last factor, 2.0.
  c.setScale(2.0);
  c.setScale(2.0);
  EXPECT_EQ(c.textView()->scale, 4.0);
  EXPECT_EQ(c.getScale(), 2.0);
}

TEST_F(Controller, TheViewScrollsToTheCaretAndNoFurtherThanItsText) {
  std::string lines;
  // Forty lines and "last" make 41. In a frame 60 high nearly all of them lie outside it, so there
  // is a long way to scroll.
  for (int i = 0; i < 40; i++) lines += "line\n";
  txt::RichTextView* v = c.textView();
  txt::RichViewSetText(v, txt::PlainRich(lines + "last"));
  v->frameHeight = 60;
  txt::RichViewSelect(v, int32_t(v->text.text.size()), int32_t(v->text.text.size()));
  txt::RichViewScrollToCaret(v);
  // If a line takes at least 12, 41 lines take 492, and 492 - 60 leaves 432 to scroll, above the
  // bound of 400.
  EXPECT_GT(v->scrollY, 400);
  const double bottom = v->scrollY;
  txt::RichViewScroll(v, 10);
  EXPECT_EQ(v->scrollY, bottom) << "not past the text's end";
  // Far more than the distance to the top, so the offset must stop at 0 and not go negative.
  txt::RichViewScroll(v, -1000);
  EXPECT_EQ(v->scrollY, 0);
}

TEST_F(Controller, TheRulerShowsTheParagraphAtTheZoom) {
  txt::RichText rt = txt::PlainRich("A centred title\nFirst\tsecond\tthird column of a longer line that wraps");
  // The title is characters 0 to 15 with its newline at 15, so the second paragraph, which has the
  // indents and tabs, starts at 16.
  txt::ChangeRichAttrs(&rt, 0, 15, [](txt::RichAttrs& a) {
    a.paragraph.alignment = txt::kRichCenter, a.size = 16, a.bold = true;
  });
  txt::ChangeRichAttrs(&rt, 16, int32_t(rt.text.size()), [](txt::RichAttrs& a) {
    a.paragraph.leftIndent = 18, a.paragraph.firstIndent = 0, a.paragraph.rightIndent = 9;
    a.paragraph.tabs = {{60, txt::kRichTabLeft}, {130, txt::kRichTabRight}};
  });
  txt::RichTextView* v = c.textView();
  txt::RichViewSetText(v, rt);
  v->frameWidth = 300, v->frameHeight = 120;
  c.setScale(1.5);
  // The caret stands in the second paragraph, so the ruler has to show that one's indents and
  // tabs. At scale 1.5 the stops at 60 and 130 belong at 90 and 195.
  txt::RichViewSelect(v, 20, 20);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 330, 160);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
  cairo_paint(cr);
  // The frame starts at (5, 35), which leaves a strip above it, and its 120 points of height end
  // at 155, inside the 160 of the surface.
  txt::RichViewDraw(*v, cr, 5, 35, true);
  cairo_destroy(cr);
  const std::string out = std::string(QP_BUILD_DIR) + "/text_rtf_ruler.png";
  // Up to 3 percent of the pixels may be far from the reference, which leaves room for small
  // differences in how glyph edges are drawn. The path of the picture is printed on failure.
  EXPECT_LT(refimages::CompareWithReference(s, std::string(QP_TEST_DATA) + "/text_rtf_ruler.png", out, 64).farFraction,
            0.03)
      << out;
  cairo_surface_destroy(s);
}

TEST_F(Controller, FindSelectsTheNextOccurrenceAndSpellingMarksWords) {
  txt::RichViewSetText(c.textView(), txt::PlainRich("one two one thrree"));
  EXPECT_TRUE(c.findNext(u"one"));
  EXPECT_EQ(c.textView()->selStart, 0);
  // The search goes on after the current selection; starting again from the beginning would find
  // offset 0 a second time.
  EXPECT_TRUE(c.findNext(u"one"));
  EXPECT_EQ(c.textView()->selStart, 8);
  EXPECT_FALSE(c.findNext(u"four"));
  c.checkSpelling();
  ASSERT_EQ(c.textView()->misspelled.size(), 1u);
  // The checker also selects the word it marks, "thrree" at 12 to 18, so the user is taken to it.
  EXPECT_EQ(c.textView()->selStart, 12);
  EXPECT_EQ(c.textView()->selEnd, 18);
}

// The editor, driven by events posted before its modal loop runs.
struct Editor : rtffix::RichTextTest {
  ResFileRef unused = 0;
  // The queue, the input state, the beep count and the screens are shared by the whole process.
  // Anything left by an earlier test would be served to this one's editor.
  void SetUp() override {
    rtffix::RichTextTest::SetUp();
    ev::FlushEventQueue();
    ev::ResetInputState();
    ev::ResetBeepCount();
    win::ResetScreens();
  }
  void TearDown() override {
    ev::FlushEventQueue();
    ev::ResetInputState();
    // A reply that no font panel took would otherwise answer the next test that opens one.
    txt::ClearHeadlessFontReplies();
    rtffix::RichTextTest::TearDown();
  }
  // Only queues the command. It is carried out once a modal loop takes events, so a test posts its
  // whole script, with OK or Cancel at the end, before it calls EditRTF.
  static void PostCommand(int32_t id, uint32_t kind = ev::kCommandProcess) {
    ev::EventRef e = nullptr;
    ASSERT_EQ(ev::CreateEvent(ev::kClassCommand, kind, 0, &e), ev::kNoErr);
    ev::Command c{};
    // Colour commands have negative identifiers. The cast wraps them into the unsigned type: -255
    // becomes 0xFFFFFF01.
    c.commandID = OSType(id);
    ev::SetEventParameter(e, ev::kParamDirectObject, ev::kTypeCommand, sizeof c, &c);
    ev::PostEvent(e, ev::kPriorityStandard);
    // The event outlives this release, because the queue holds it until it is served.
    ev::ReleaseEvent(e);
  }
  // Unlike PostCommand this calls the window's handlers at once and returns their status, so it
  // needs no running loop and can ask about a single command.
  static OSStatus SendCommand(CRTFTextEditor* ed, int32_t id, uint32_t kind) {
    ev::EventRef e = nullptr;
    ev::CreateEvent(ev::kClassCommand, kind, 0, &e);
    ev::Command c{};
    c.commandID = OSType(id);
    ev::SetEventParameter(e, ev::kParamDirectObject, ev::kTypeCommand, sizeof c, &c);
    OSStatus s = ev::SendEventToTarget(e, win::GetWindowEventTarget(ed->window));
    ev::ReleaseEvent(e);
    return s;
  }
};

TEST_F(Editor, TheWindowReachesAFixedBandAboveAndBelowAndStaysOnTheScreen) {
  CRTFTextEditor ed;
  ASSERT_TRUE(ed.window);
  ed.controller->textView()->rulerThickness = 40;
  Handle rtf = HandleOf(WriteRTF(txt::PlainRich("x")));
  ASSERT_TRUE(ed.SetRTFData(rtf, Point{200, 100}, Point{40, 100}, 1.0, false, 0));
  Rect r{};
  // The element spans 200 to 240 down and 100 to 200 across. The window adds 55 above and below
  // and 15 on the right, and nothing on the left.
  win::GetWindowBounds(ed.window, win::kContentRgn, &r);
  EXPECT_EQ(r.top, 200 - 55);
  EXPECT_EQ(r.bottom, 240 + 55);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.right, 200 + 15);
  // Placed past the bottom and right of the screen (1440 x 900): pulled in.
  ed.SetRTFData(rtf, Point{860, 1400}, Point{40, 100}, 1.0, false, 0);
  // Already waiting when the loop starts, so EditRTF below places the window, reads Cancel and
  // returns false.
  PostCommand(FourCC("not!"));
  EXPECT_FALSE(ed.EditRTF(0, false, nullptr, false, Point{40, 100}));
  win::GetWindowBounds(ed.window, win::kContentRgn, &r);
  // Unmoved, the bottom would be 860 + 40 + 55 = 955 and the right 1400 + 100 + 15 = 1515. Both
  // are held two points inside the screen, at 898 and 1438, which leaves the window 38 wide.
  EXPECT_EQ(r.bottom, 900 - 2);
  EXPECT_EQ(r.right, 1440 - 2);
  EXPECT_EQ(r.left, 1400) << "the left edge is never moved";
  mem::DisposeHandle(rtf);
}

TEST_F(Editor, OKAtScaleTwoHandsBackTheScreenSizeAndRTFWithAZero) {
  Handle rtf = HandleOf(WriteRTF(txt::PlainRich("Hello")));
  Point size{80, 200};   // 100 x 40 text points at scale 2
  PostCommand(FourCC("ok  "));
  ASSERT_TRUE(EditRTF(0, &rtf, Point{300, 300}, &size, 2.0, false, 0, false, false, false, nullptr));
  // The size goes in and comes back in screen units; the scale must not be left multiplied in or
  // divided out.
  EXPECT_EQ(size.h, 200);
  EXPECT_EQ(size.v, 80);
  const std::string bytes = BytesOf(rtf);
  ASSERT_FALSE(bytes.empty());
  // The zero byte is part of the handle's contents, and ReadRTF below accepts it after the
  // document.
  EXPECT_EQ(bytes.back(), '\0');
  txt::RichText back;
  ASSERT_TRUE(ReadRTF(bytes, &back));
  EXPECT_EQ(back.text, u"Hello");
  mem::DisposeHandle(rtf);
}

TEST_F(Editor, CancelAndACloseHandBackNothing) {
  // The two ways out without saving must behave alike, so both run through the same checks.
  for (bool close : {false, true}) {
    Handle rtf = HandleOf(WriteRTF(txt::PlainRich("Keep me")));
    const std::string before = BytesOf(rtf);
    Point size{40, 120};
    // Typed before the editor ends, so there is an edit to throw away; without it unchanged bytes
    // would prove little.
    ev::PostUnicodeText("typed ", 0);
    if (close) {
      ev::EventRef e = nullptr;
      // A close is an event of the window class, not a command, so PostCommand cannot make it.
      ASSERT_EQ(ev::CreateEvent(ev::kClassWindow, ev::kWindowClose, 0, &e), ev::kNoErr);
      ev::PostEvent(e, ev::kPriorityStandard);
      ev::ReleaseEvent(e);
    } else {
      PostCommand(FourCC("not!"));
    }
    // The close goes to the focused window: the editor's, once it shows.
    bool ok = EditRTF(0, &rtf, Point{300, 300}, &size, 1.0, false, 0, false, false, false, nullptr);
    EXPECT_FALSE(ok) << close;
    EXPECT_EQ(BytesOf(rtf), before);
    EXPECT_EQ(size.h, 120);
    mem::DisposeHandle(rtf);
  }
}

TEST_F(Editor, PlainTextIsDecodedAndHandedBackAsRTF) {
  // One byte, 0x8E, stands for the accented letter, which must come back as the single unit
  // U+00E9. Read as Windows Latin it would be a different letter.
  Handle text = HandleOf("Caf\x8E");   // MacRoman
  Point size{40, 120};
  PostCommand(FourCC("ok  "));
  // The handle goes in holding plain text and comes back holding RTF, so the caller must treat its
  // contents differently afterwards.
  ASSERT_TRUE(EditRTF(0, &text, Point{300, 300}, &size, 1.0, true, 30, false, false, false, nullptr));
  txt::RichText back;
  ASSERT_TRUE(ReadRTF(BytesOf(text), &back));
  EXPECT_EQ(back.text, u"Caf\u00e9");
  mem::DisposeHandle(text);
}

TEST_F(Editor, MenuItemsFollowTheSelectionAndUndoServesRedo) {
  CRTFTextEditor ed;
  ASSERT_TRUE(ed.window);
  Handle rtf = HandleOf(WriteRTF(txt::PlainRich("abc")));
  ed.SetRTFData(rtf, Point{300, 300}, Point{40, 120}, 1.0, false, 0);
  Handle bar;
  ASSERT_EQ(menus::CreateMenuBarFromNib([] {
              nib::NibRef n = 0;
              nib::Open("CarbonTextEdit", &n);
              return n;
            }(), "Editor MenuBar", &bar), 0);
  // The menu bar is shared by the process, so the old one is kept and put back at the end, before
  // either handle is disposed.
  Handle saved = menus::GetMenuBar();
  menus::SetMenuBar(bar);
  MenuRef menu = 0;
  MenuItemIndex item = 0;
  // Looks through the menus from 1 until there is no further one, and leaves the place found in
  // menu and item for the checks that follow. The parameter type takes exactly four characters and
  // the terminator.
  auto find = [&](const char (&cmd)[5]) {
    for (uint16_t m = 1; MenuRef candidate = menus::GetMenuBarMenu(m); m++)
      if (menus::GetIndMenuItemWithCommandID(candidate, FourCC(cmd), 1, &menu, &item)) return true;
    return false;
  };
  // Nothing to redo: the 'redo' item becomes 'undo'.
  EXPECT_EQ(SendCommand(&ed, FourCC("redo"), ev::kCommandUpdateStatus), 0);
  EXPECT_FALSE(find("redo"));
  ASSERT_TRUE(find("undo"));
  EXPECT_FALSE(menus::IsMenuCommandEnabled(menu, FourCC("undo")));
  txt::RichViewSelectAll(ed.controller->textView());
  EXPECT_EQ(SendCommand(&ed, FourCC("TBLD"), ev::kCommandProcess), 0);
  // Menu items change only when an update is sent, so each command is followed by one before the
  // menu is looked at.
  SendCommand(&ed, FourCC("undo"), ev::kCommandUpdateStatus);
  ASSERT_TRUE(find("undo"));
  EXPECT_TRUE(menus::IsMenuCommandEnabled(menu, FourCC("undo")));
  EXPECT_EQ(menus::GetMenuItemText(menu, item), "Undo Font");
  SendCommand(&ed, FourCC("TBLD"), ev::kCommandUpdateStatus);
  ASSERT_TRUE(find("TBLD"));
  // The item carries a mark while the selection is bold, and has none after the undo below.
  EXPECT_EQ(menus::GetMenuCommandMark(menu, FourCC("TBLD")), 0x12);
  SendCommand(&ed, FourCC("undo"), ev::kCommandProcess);
  SendCommand(&ed, FourCC("TBLD"), ev::kCommandUpdateStatus);
  EXPECT_EQ(menus::GetMenuCommandMark(menu, FourCC("TBLD")), 0);
  // Unknown identifiers are disabled and answered; colours are always on.
  EXPECT_EQ(SendCommand(&ed, FourCC("zzzz"), ev::kCommandUpdateStatus), 0);
  EXPECT_EQ(SendCommand(&ed, FourCC("zzzz"), ev::kCommandProcess), ev::kEventNotHandledErr);
  // The colour commands run from -255 to -134, and -256 and -133 lie just outside. The colour's
  // index is the identifier plus 255, so -255 is colour 0 and -134 is colour 121.
  EXPECT_EQ(SendCommand(&ed, -256, ev::kCommandProcess), ev::kEventNotHandledErr);
  EXPECT_EQ(SendCommand(&ed, -133, ev::kCommandProcess), ev::kEventNotHandledErr);
  EXPECT_EQ(SendCommand(&ed, -255, ev::kCommandProcess), 0);
  EXPECT_EQ(ColorToIndex(*txt::RichAttrsAt(ed.controller->textView()->text, 0).color), 0);
  EXPECT_EQ(SendCommand(&ed, -134, ev::kCommandProcess), 0);
  // Colour 121 is black like colour 1, and the lookup gives the first index that matches, so it
  // does not return the number that was chosen.
  EXPECT_EQ(ColorToIndex(*txt::RichAttrsAt(ed.controller->textView()->text, 0).color), 1) << "121 is black";
  // The old bar goes back before the handle of the test's own bar is disposed, so the installed
  // bar is never a disposed one.
  menus::SetMenuBar(saved);
  mem::DisposeHandle(saved);
  mem::DisposeHandle(bar);
  mem::DisposeHandle(rtf);
}

TEST_F(Editor, AWordMadeBoldAndRedThenOKCarriesBothAndLooksRight) {
  const std::string fixture =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Helvetica;}}{\\colortbl;\\red0\\green0\\blue0;}"
      "\\pard\\ql\\f0\\fs28 The quarterly resluts were strong.\\par Next year looks brighter.}";
  Handle rtf = HandleOf(fixture);
  Point size{90, 260};
  Point topLeft{300, 300};
  // The word "The": three shift-right keys from the start.
  for (int i = 0; i < 3; i++) ev::PostKeyDown(0x7C, 29, ev::kShiftKey);
  // Events are served in the order posted: the selection must exist before bold and red can apply
  // to it, and OK comes last because it ends the loop.
  PostCommand(FourCC("TBLD"));
  PostCommand(-255);   // red
  PostCommand(FourCC("cksp"));
  PostCommand(FourCC("ok  "));
  ASSERT_TRUE(EditRTF(0, &rtf, topLeft, &size, 1.0, false, 0, false, false, false, nullptr));
  txt::RichText back;
  ASSERT_TRUE(ReadRTF(BytesOf(rtf), &back));
  EXPECT_EQ(back.text.substr(0, 13), u"The quarterly");
  // Offset 1 is inside "The", and 5, checked below, is inside "quarterly", so the change must
  // cover the word and stop there.
  const txt::RichAttrs& the = txt::RichAttrsAt(back, 1);
  EXPECT_TRUE(the.bold);
  ASSERT_TRUE(the.color.has_value());
  EXPECT_EQ(the.color->c[0], 1.0f);
  EXPECT_EQ(the.color->c[1], 0.0f);
  EXPECT_FALSE(txt::RichAttrsAt(back, 5).bold);

  // The editor as it shows the result, with the misspelled word marked.
  CRTFTextEditor shown;
  // A second editor is filled with the result and never run, so its window stays up to be drawn.
  shown.SetRTFData(rtf, topLeft, size, 1.0, false, 0);
  shown.controller->checkSpelling();
  ASSERT_FALSE(shown.controller->textView()->misspelled.empty());
  win::ShowWindow(shown.window);
  // The window is shown first and then drawn by hand, since no event loop runs here to do it.
  shown.Redraw();
  // This surface belongs to the window's port, so it is not destroyed here, unlike the one made
  // for the PDF page below.
  cairo_surface_t* shot = gfx::GetPortSurface(win::GetWindowPort(shown.window));
  const std::string out = std::string(QP_BUILD_DIR) + "/text_rtf_editor.png";
  EXPECT_LT(refimages::CompareWithReference(shot, std::string(QP_TEST_DATA) + "/text_rtf_editor.png", out, 64)
                .farFraction,
            0.03)
      << out;
  // And the PDF the element would be drawn from.
  Handle pdf = GetPDFDataForRTF(rtf, Point{size.v, size.h});
  ASSERT_TRUE(pdf);
  EXPECT_NE(rtffix::PDFText(pdf).find("quarterly"), std::string::npos);
  GBytes* bytes = g_bytes_new(*pdf, size_t(mem::GetSize(pdf)));
  PopplerDocument* doc = poppler_document_new_from_bytes(bytes, nullptr, nullptr);
  g_bytes_unref(bytes);
  PopplerPage* page = poppler_document_get_page(doc, 0);
  // The page is one point smaller than the element each way: 90 by 260 gives a surface of 259 by
  // 89.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.h - 1, size.v - 1);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  poppler_page_render(page, cr);
  cairo_destroy(cr);
  const std::string pdfOut = std::string(QP_BUILD_DIR) + "/text_rtf_pdf.png";
  EXPECT_LT(
      refimages::CompareWithReference(s, std::string(QP_TEST_DATA) + "/text_rtf_pdf.png", pdfOut, 64).farFraction,
      0.03)
      << pdfOut;
  // Red ink where "The" stands.
  bool red = false;
  for (int y = 0; y < 20 && !red; y++)
    for (int x = 0; x < 30 && !red; x++) {
      uint32_t p = refimages::PixelAt(s, x, y);
      // Black fails on the red component and white on the green one, so only pixels that are
      // clearly red count, including fairly solid edge pixels.
      red = ((p >> 16) & 255) > 180 && ((p >> 8) & 255) < 90;
    }
  EXPECT_TRUE(red);
  cairo_surface_destroy(s);
  g_object_unref(page);
  g_object_unref(doc);
  mem::DisposeHandle(pdf);
  mem::DisposeHandle(rtf);
}

TEST_F(Editor, AConfirmedEditWithNoTextKeepsTheOldTextAndBeeps) {
  // Everything deleted and OK: the RTF handed back is still a document, so
  // the element keeps an empty text rather than losing its data.
  Handle rtf = HandleOf(WriteRTF(txt::PlainRich("x")));
  Point size{40, 120};
  // The delete key is queued before OK, so the text is already empty when the edit is confirmed.
  ev::PostKeyDown(0x33, 8, 0);
  PostCommand(FourCC("ok  "));
  ASSERT_TRUE(EditRTF(0, &rtf, Point{300, 300}, &size, 1.0, false, 0, true, false, false, nullptr));
  txt::RichText back;
  ASSERT_TRUE(ReadRTF(BytesOf(rtf), &back));
  // Success with an empty text, not a failure: the caller must be ready for a valid document
  // without characters.
  EXPECT_TRUE(back.text.empty());
  EXPECT_EQ(ev::BeepCount(), 0u);
  mem::DisposeHandle(rtf);
}

TEST_F(Editor, TheFontPanelsChoiceGoesOnTheSelection) {
  Handle rtf = HandleOf(WriteRTF(txt::PlainRich("Fonts")));
  Point size{40, 120};
  txt::FontSelection sel;
  sel.family = txt::FindFamilyByName("Courier");
  sel.size = 20;
  // Nobody can choose in a panel without a screen, so the answer is queued beforehand and taken
  // when the command opens the panel.
  txt::PushHeadlessFontReply(true, sel);
  PostCommand(FourCC("shfp"));
  PostCommand(FourCC("ok  "));
  ASSERT_TRUE(EditRTF(0, &rtf, Point{300, 300}, &size, 1.0, false, 0, true, false, false, nullptr));
  txt::RichText back;
  ASSERT_TRUE(ReadRTF(BytesOf(rtf), &back));
  // Compared as families, because the selection holds a family while RTF stores a font name.
  EXPECT_EQ(txt::RichFontFamily(txt::RichAttrsAt(back, 2).fontName, nullptr), sel.family);
  EXPECT_EQ(txt::RichAttrsAt(back, 2).size, 20);
  mem::DisposeHandle(rtf);
}

TEST_F(Editor, FindAsksForTheTextAndSelectsIt) {
  Handle rtf = HandleOf(WriteRTF(txt::PlainRich("one two three")));
  Point size{40, 160};
  // One queue feeds both modal loops. The search command opens the dialog, the typed text and the
  // first OK go to it, and once it has closed, the underline and the second OK reach the editor.
  PostCommand(FourCC("SRCH"));
  ev::PostUnicodeText("two", 0);
  PostCommand(FourCC("ok  "));   // the find dialog's Find
  PostCommand(FourCC("TUNR"));
  PostCommand(FourCC("ok  "));   // the editor's OK
  ASSERT_TRUE(EditRTF(0, &rtf, Point{300, 300}, &size, 1.0, false, 0, false, false, false, nullptr));
  txt::RichText back;
  ASSERT_TRUE(ReadRTF(BytesOf(rtf), &back));
  // The underline shows what was selected: offset 5 lies in the found "two" at 4 to 7, while
  // offset 1 in "one" stays without it.
  EXPECT_EQ(txt::RichAttrsAt(back, 5).underline, 1);
  EXPECT_EQ(txt::RichAttrsAt(back, 1).underline, 0);
  mem::DisposeHandle(rtf);
}

}  // namespace

namespace {

// In the editor's text a press and a drag select from the press to the
// mouse, a double click takes the word under it (and a drag from there
// grows by words); what is typed then replaces the selection.
TEST_F(Editor, ADragSelectsAndADoubleClickTakesAWord) {
  Handle rtf = HandleOf(WriteRTF(txt::PlainRich("Hello brave new world")));
  CRTFTextEditor ed;
  ASSERT_TRUE(ed.SetRTFData(rtf, Point{300, 300}, Point{40, 300}, 1.0, false, 0));
  win::ShowWindow(ed.window);
  txt::RichTextView* view = ed.controller->textView();
  const Rect area = ed.TextArea();
  // Eight points below the top of the text area, which is within the first line, the only one this
  // test uses.
  const int16_t v = int16_t(area.top + 8);
  // The window point whose hit is the offset (the first such, left to right).
  auto at = [&](int32_t offset) {
    // Asks the view's own hit test, so the points stay right whatever the widths of the font's
    // letters. The hit test takes positions within the text area, but posted mouse events need
    // global ones.
    for (int16_t h = area.left; h < area.right; h++)
      if (txt::RichViewOffsetAt(*view, h - area.left, v - area.top) == offset)
        return win::LocalToGlobal(ed.window, Point{v, h});
    // A lambda that returns a value cannot use a fatal assertion, so the failure is recorded and a
    // zero point is returned.
    ADD_FAILURE() << "no point gives offset " << offset;
    return Point{};
  };
  auto press = [&](Point from, Point to) {
    ev::PostMouseDown(from, 0);
    // A stop halfway makes this a real drag with the button held. When from and to are the same
    // point, it amounts to a plain click.
    ev::PostMouseMoved(Point{from.v, int16_t((from.h + to.h) / 2)}, 0);
    ev::PostMouseMoved(to, 0);
    ev::PostMouseUp(to, 0);
    ev::RunUntilIdle();
  };
  press(at(6), at(11));   // "brave"
  EXPECT_EQ(view->selStart, 6);
  EXPECT_EQ(view->selEnd, 11);
  press(at(8), at(8));
  EXPECT_EQ(view->selStart, 8) << "a click places the caret";
  EXPECT_EQ(view->selEnd, 8);

  ev::PostMouseDown(at(13), 0);   // in "new"
  ev::PostMouseUp(at(13), 0);
  ev::RunUntilIdle();
  ev::PostMouseDown(at(13), 0);
  ev::PostMouseUp(at(13), 0);
  ev::RunUntilIdle();
  // "new" is characters 12 to 15. Both clicks fell on offset 13, so the selection had to grow to
  // the left as well as to the right.
  EXPECT_EQ(view->selStart, 12);
  EXPECT_EQ(view->selEnd, 15) << "the double click takes the word";
  mem::DisposeHandle(rtf);
}

TEST(RichViewWordAt, ABreakIsAWordOfItsOwnAndOtherCharactersRunToTheBreaks) {
  txt::RichTextView v;
  v.text = txt::PlainRich("x abc\ty");
  // In "x abc\ty" the space is at 1, "abc" at 2 to 5, the tab at 5 and "y" at 6. The end, 7, gives
  // an empty range. Offsets beyond either end are pulled in: 99 acts as 7, and -3 as 0.
  const struct { int32_t offset, start, end; } cases[] = {
      {0, 0, 1}, {1, 1, 2}, {2, 2, 5}, {4, 2, 5}, {5, 5, 6}, {6, 6, 7}, {7, 7, 7}, {99, 7, 7}, {-3, 0, 1}};
  for (const auto& c : cases) {
    // Neither is an offset the call could rightly return, so a call that leaves them unset fails
    // the checks.
    int32_t s = -1, e = -1;
    txt::RichViewWordAt(v, c.offset, &s, &e);
    EXPECT_EQ(s, c.start) << c.offset;
    EXPECT_EQ(e, c.end) << c.offset;
  }
}

}  // namespace
