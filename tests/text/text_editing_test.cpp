// Editing styled text in the drawing window of the element tests (300 x 200
// pixels at 1:1, so pixels are points): the selection and its region,
// scripted clicks, typing and caret movement, and the clipboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/events/input.h"
#include "platform/graphics/region.h"
#include "platform/scrap/scrap.h"
#include "platform/text/fonts.h"
#include "platform/text/port_text.h"
#include "tests/text/text_window_fixture.h"
#include "tests/support/reference_images.h"
#include "text/bullet_ruler.h"
#include "text/format_runs.h"
#include "text/text_clipboard.h"
#include "text/text_drawing.h"
#include "text/text_keyboard.h"
#include "text/text_layout.h"
#include "text/text_selection.h"
#include "text/text_typing.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/window_state.h"

namespace {

// The keyboard script the text code sees. It is a global because the services are plain function
// pointers, which cannot capture a fixture member.
int16_t gKeyboard = kTxRomanScript;
std::vector<int16_t> gClassMessages;

// Notes each message in the order it arrives and answers 0 to all of them.
int32_t RecordingClass(int32_t message, intptr_t, intptr_t) {
  gClassMessages.push_back(int16_t(message));
  return 0;
}

// Each test makes a text, acts on it through selection, click, key or clipboard calls, and reads
// the result back with Text, Starts and Lines. The keyboard and the window's class procedure are
// replaced by recorders, and the scrap is cleared before and after, so nothing passes from one
// test to the next.
struct TextEditingTest : TextWindowTest {
  void SetUp() override {
    TextWindowTest::SetUp();
    SetWindowClassProc(window, RecordingClass);
    gClassMessages.clear();
    gKeyboard = kTxRomanScript;
    // Static, because the text code is given only the address and can use it until TearDown passes
    // null.
    static const TextKeyboardServices keyboard = {[]() { return gKeyboard; }, [](int16_t s) { gKeyboard = s; }};
    SetTextKeyboardServices(&keyboard);
    scrap::Clear();
  }
  void TearDown() override {
    // A first byte of a double-byte character waits for its second. Left over, it would join the
    // first key of the next test.
    TXForgetLeadByte();
    SetTextKeyboardServices(nullptr);
    scrap::Clear();
    SetWindowClassProc(window, nullptr);
    TextWindowTest::TearDown();
  }

  // A TX of the window, width points wide at the top left, laid out.
  TxHandle Make(const std::string& text, int width = 280, uint16_t flags = kTxEditing) {
    // The flags are set before TXSet lays the text out. Unlike the drawing tests, nothing here
    // holds back drawing, so edits show on the surface at once.
    TxRect rects = {{0, 0, 190 * kPt, width * kPt}, {0, 0, 190 * kPt, width * kPt}};
    TxHandle tx = TXNew(window, &rects, nullptr, nullptr);
    (*tx)->flags |= flags;
    EXPECT_EQ(TXSet(tx, text.data(), int32_t(text.size())), 1);
    return tx;
  }
  // Includes the closing space that every TX holds, so "abcd" reads back as "abcd ".
  static std::string Text(TxHandle tx) { return std::string(*Handle((*tx)->text), size_t((*tx)->length)); }
  // Includes the closing run: ten characters in one format give 0 and 11.
  static std::vector<int32_t> Starts(TxHandle tx) {
    std::vector<int32_t> out;
    const FmtRecord* runs = TXFormats(**tx);
    for (int i = 0; i < (*tx)->formatCount; i++) out.push_back(runs[i].start);
    return out;
  }
  static FmtRecord Run(int32_t start, int16_t size, uint8_t style, int16_t color = 1) {
    FmtRecord run = DefaultFmt;
    run.start = start;
    run.size = size;
    run.style = style;
    run.color = color;
    return run;
  }
  // Replaces the runs without a new layout. Pointers from an earlier TXFormats are stale
  // afterwards, since resizing can move the block.
  static void SetRuns(TxHandle tx, const std::vector<FmtRecord>& runs) {
    Handle formats((*tx)->formats);
    mem::SetSize(formats, int32_t(runs.size() * sizeof(FmtRecord)));
    std::memcpy(*formats, runs.data(), runs.size() * sizeof(FmtRecord));
    (*tx)->formatCount = int16_t(runs.size());
  }
  static void Select(TxHandle tx, int32_t s, int32_t e) {
    (*tx)->selStart = s;
    (*tx)->selEnd = e;
  }
  // Line records as (start, height) pairs, to compare a partial layout with
  // a whole one.
  static std::vector<std::pair<int32_t, int32_t>> Lines(TxHandle tx) {
    std::vector<std::pair<int32_t, int32_t>> out;
    const LnRecord* lines = TXLines(**tx);
    // The loop goes one past the last line, to the closing record. That one marks where the text
    // ends, and its height is put down as 0 so that it plays no part in the comparison.
    for (int i = 0; i <= (*tx)->lineCount; i++)  // values: the line records are packed
      out.emplace_back(int32_t(lines[i].start), i < (*tx)->lineCount ? int32_t(lines[i].height) : 0);
    return out;
  }
  // The partial layout must be read before TXRewrap, which replaces it. Afterwards the text has
  // the whole layout, so later edits start from that.
  void ExpectLaidOutAsAWhole(TxHandle tx) {
    auto partial = Lines(tx);
    TXRewrap(tx, nullptr);
    EXPECT_EQ(partial, Lines(tx));
  }
  // A click (left button) at a point in points, counted as the fixture's
  // event stream counts it.
  void Click(TxHandle tx, int v, int h, uint16_t modifiers = 0, int16_t count = 1) {
    // Clears the input left by earlier events, so that the click is a plain one without a drag.
    // The vertical coordinate comes first, and a count of 2 makes a double click.
    ev::ResetInputState();
    TxClickInfo info{modifiers, window, count};
    EXPECT_EQ(TXClick(tx, v * kPt, h * kPt, &info), 1);
  }
  // Gives whole pixels, which Click multiplies by kPt itself. It leaves the port's font set to the
  // default format.
  static int32_t Width(const std::string& s) {
    gfx::TextFont(DefaultFmt.font);
    gfx::TextSize(DefaultFmt.size);
    gfx::TextFace(0);
    return txt::TextWidth(s.data(), 0, int16_t(s.size()));
  }
  // Without the font this is kInvalidFamily, and the tests that need Japanese skip themselves.
  static int16_t JapaneseFamily() { return txt::FindFamilyByName("Droid Sans Fallback"); }
};

// --- selection ----------------------------------------------------------------

TEST_F(TextEditingTest, SetSelectKeepsBothEndsInsideTheText) {
  TxHandle tx = Make("abcdefghi");
  // The record is 10 bytes long with its closing space, yet the end stops at 9: a selection does
  // not take in that space.
  TXSetSelect(tx, -5, 1000);
  // The unary plus hands the macro a value instead of a reference into the record.
  EXPECT_EQ(+(*tx)->selStart, 0);
  EXPECT_EQ(+(*tx)->selEnd, 9);
  EXPECT_EQ(+(*tx)->caretPlaced, 1);
  TXDispose(tx);
}

// While a text is edited, a new selection sets the keyboard to the script
// of the run before it.
TEST_F(TextEditingTest, ASelectionWhileEditingTakesTheScriptOfTheRunBeforeIt) {
  int16_t family = JapaneseFamily();
  if (family == txt::kInvalidFamily) GTEST_SKIP() << "no font with Japanese installed";
  // The string is split because b and c are hex digits and would otherwise be read as part of the
  // escape before them.
  TxHandle tx = Make("a\x82\xA0" "bc");
  FmtRecord roman = DefaultFmt, japanese = DefaultFmt, after = DefaultFmt;
  roman.start = 0;
  japanese.font = family;
  japanese.start = 1;
  after.start = 3;
  SetRuns(tx, {roman, japanese, after});
  (*tx)->flags |= kTxEditing;
  // A caret at 3 follows byte 2, which is in the Japanese run, although another run starts at 3
  // itself.
  TXSetSelect(tx, 3, 3);
  EXPECT_EQ(gKeyboard, kTxJapaneseScript) << "after the double-byte character";
  TXSetSelect(tx, 5, 5);
  EXPECT_EQ(gKeyboard, kTxRomanScript) << "after b";
  (*tx)->flags &= uint16_t(~kTxEditing);
  // The same caret set the Japanese script above, so a keyboard that is still Roman shows that the
  // flag decides.
  TXSetSelect(tx, 3, 3);
  EXPECT_EQ(gKeyboard, kTxRomanScript) << "a text not being edited leaves the keyboard alone";
  TXDispose(tx);
}

TEST_F(TextEditingTest, AnEndOnTheSecondByteOfAJapaneseCharacterMovesToTheNextCharacter) {
  int16_t family = JapaneseFamily();
  if (family == txt::kInvalidFamily) GTEST_SKIP() << "no font with Japanese installed";
  // a, then two double-byte characters (0x82A0, 0x82A2), then b.
  TxHandle tx = Make("a\x82\xA0\x82\xA2" "b");
  FmtRecord run = DefaultFmt;
  run.font = family;
  run.start = 0;
  FmtRecord closing = run;
  closing.start = 6;
  SetRuns(tx, {run, closing});
  // Offsets 2 and 4 are the second bytes of the pairs at 1 and 3, so both ends move on by one, to
  // 3 and 5.
  TXSetSelect(tx, 2, 4);
  EXPECT_EQ(+(*tx)->selStart, 3);
  EXPECT_EQ(+(*tx)->selEnd, 5);
  // The first byte of a pair gives -1 and the second 1. Under the Roman script the same byte
  // stands alone and gives 0.
  EXPECT_EQ(TXByteType(**tx, 1, kTxJapaneseScript), -1);
  EXPECT_EQ(TXByteType(**tx, 2, kTxJapaneseScript), 1);
  EXPECT_EQ(TXByteType(**tx, 2, kTxRomanScript), 0);
  TXDispose(tx);
}

TEST_F(TextEditingTest, TheSelectionRegionCoversTheSelectedPartOfEachLineAndACaretIsOnePixelWide) {
  TxHandle tx = Make("one two three four five six seven", 100);
  ASSERT_GE(+(*tx)->lineCount, 2);
  TXWork* work = TXNewWork();
  // The work has its own copy of the record, so the selections set below leave the text's own one
  // alone.
  work->rec = **tx;
  work->rec.selStart = work->rec.selEnd = 2;
  ASSERT_EQ(TXCalcVis(work), 1);
  TXMakeSelRgn(work);
  Rect caret = gfx::GetRegionBounds(work->selectionRgn);
  EXPECT_EQ(caret.right - caret.left, 1);
  // The line starts at the left edge, so a caret at offset 2 stands after the width of its first
  // two characters.
  EXPECT_EQ(caret.left, Width("on"));

  work->rec.selStart = 4;
  // The selection runs from within the first line to three characters into the second, so the
  // region has a part on each.
  work->rec.selEnd = TXLines(work->rec)[1].start + 3;
  TXMakeSelRgn(work);
  Rect range = gfx::GetRegionBounds(work->selectionRgn);
  LargeRect second;
  TXLineBound(work->rec, 1, &second);
  EXPECT_EQ(range.left, 0) << "the second line's part starts at the left edge";
  EXPECT_EQ(range.right, 100) << "the first line's part runs to the right edge";
  EXPECT_EQ(range.bottom, second.bottom / kPt);
  TXDisposeWork(work);
  TXDispose(tx);
}

TEST_F(TextEditingTest, WordsAreRunsBetweenSpacesReturnsAndTabs) {
  TxHandle tx = Make("x abc y");
  TXWork* work = TXNewWork();
  work->rec = **tx;
  // In "x abc y" the letters a to c are offsets 2 to 4, so 2 and 3 both give 2 to 5. A space is a
  // word of its own, 1 to 2, and the y ends at 7, before the closing space.
  struct { int32_t offset, start, end; } cases[] = {{1, 1, 2}, {3, 2, 5}, {2, 2, 5}, {0, 0, 1}, {6, 6, 7}};
  for (const auto& c : cases) {
    int32_t s, e;
    TXFindWord(work, c.offset, &s, &e);
    EXPECT_EQ(s, c.start) << c.offset;
    EXPECT_EQ(e, c.end) << c.offset;
  }
  TXDisposeWork(work);
  TXDispose(tx);
}

// --- clicks -------------------------------------------------------------------

TEST_F(TextEditingTest, AClickRightOfAWrappedLineEndPutsTheCaretBeforeItsLastCharacter) {
  TxHandle tx = Make("alpha beta gamma delta epsilon", 80);
  ASSERT_GE(+(*tx)->lineCount, 2);
  int32_t secondStart = TXLines(**tx)[1].start;
  Click(tx, 5, 79);
  // The second line's start is an offset of that line, so a caret there would appear one line too
  // low. One less keeps it on the line that was clicked.
  EXPECT_EQ(+(*tx)->selStart, secondStart - 1);
  EXPECT_EQ(+(*tx)->selEnd, secondStart - 1);
  // At the far right of the last line: before the closing space.
  LargeRect last;
  TXLineBound(**tx, int16_t((*tx)->lineCount - 1), &last);
  Click(tx, last.top / kPt + 2, 79);
  EXPECT_EQ(+(*tx)->selStart, (*tx)->length - 1);
  // Left of a character's middle goes before it, right of it after it.
  int32_t b = Width("a");
  // One pixel short of the a's right edge is past its middle, so the caret goes after it, to 1.
  Click(tx, 5, b - 1);
  EXPECT_EQ(+(*tx)->selStart, 1);
  TXDispose(tx);
}

TEST_F(TextEditingTest, ADoubleClickSelectsTheWordAndShiftExtendsFromTheFarEnd) {
  TxHandle tx = Make("x abc y");
  // The click falls at the end of the b, inside the word, and takes all of 2 to 5.
  Click(tx, 5, Width("x ab"), 0, 2);
  EXPECT_EQ(+(*tx)->selStart, 2);
  EXPECT_EQ(+(*tx)->selEnd, 5);
  Click(tx, 5, Width("x") + 1, 0, 2);
  EXPECT_EQ(+(*tx)->selStart, 1) << "a double-click on a space selects the space";
  EXPECT_EQ(+(*tx)->selEnd, 2);

  TxHandle longer = Make("0123456789abcdef");
  TXSetSelect(longer, 5, 9);
  // The click lands at 2, before the selection of 5 to 9, so the start moves there and 9 stays as
  // the fixed end.
  Click(longer, 5, Width("01"), ev::kShiftKey);
  EXPECT_EQ((*longer)->selStart, 2);
  EXPECT_EQ((*longer)->selEnd, 9);
  EXPECT_EQ((*longer)->flags & kTxPendingFormat, 0);
  TXDispose(longer);
  TXDispose(tx);
}

TEST_F(TextEditingTest, ADragExtendsTheSelectionAndTheWindowHearsOfTheClick) {
  TxHandle tx = Make("drag over these words");
  // Making the text may have sent messages already; clearing them leaves only those of the click.
  gClassMessages.clear();
  ev::ResetInputState();
  Point start = win::LocalToGlobal(window, Point{5, 2});
  // The whole drag is queued in advance: press, move, release. The press is taken out below, as an
  // event loop would do, which leaves the move and the release for TXClick to follow.
  ev::PostMouseDown(start, 0);
  ev::PostMouseMoved(win::LocalToGlobal(window, Point{5, int16_t(Width("drag ov"))}), 0);
  ev::PostMouseUp(win::LocalToGlobal(window, Point{5, int16_t(Width("drag ov"))}), 0);
  ev::EventRecord down;
  ASSERT_TRUE(ev::GetNextEvent(ev::kMouseDownMask, &down));
  TxClickInfo info{0, window, 1};
  EXPECT_EQ(TXClick(tx, 5 * kPt, 2 * kPt, &info), 1);
  EXPECT_EQ(+(*tx)->selStart, 0);
  // "drag ov" has seven characters, so the drag ends at offset 7.
  EXPECT_EQ(+(*tx)->selEnd, 7);
  EXPECT_NE(std::find(gClassMessages.begin(), gClassMessages.end(), kMsgTextClicked), gClassMessages.end());
  TXDispose(tx);
}

TEST_F(TextEditingTest, AClickOnRichTextChangesNothing) {
  TxHandle tx = Make("rich");
  (*tx)->flags |= kTxRichText;
  TXSetSelect(tx, 1, 1);
  // Far right of the word, this click would move the caret to the end of an ordinary text. It is
  // still reported as handled, since Click expects 1.
  Click(tx, 5, 200);
  EXPECT_EQ(+(*tx)->selStart, 1);
  TXDispose(tx);
}

// --- typing -------------------------------------------------------------------

TEST_F(TextEditingTest, TypingOverASelectionReplacesItAndLaysOutFromItsLine) {
  TxHandle tx = Make("abcdefg");
  TXSetSelect(tx, 2, 5);
  // The key replaces "cde", offsets 2 to 5, and leaves the caret after itself at 3.
  EXPECT_EQ(TXKey(tx, 'x'), 1);
  EXPECT_EQ(Text(tx), "abxfg ");
  EXPECT_EQ(+(*tx)->selStart, 3);
  EXPECT_EQ(+(*tx)->selEnd, 3);
  // The key-stroke mark is a global and must be back at 0 once the key is done.
  EXPECT_EQ(doingKeyStroke, 0);
  ExpectLaidOutAsAWhole(tx);
  // Backspace deletes one byte; at 0 nothing.
  EXPECT_EQ(TXKey(tx, 8), 1);
  EXPECT_EQ(Text(tx), "abfg ");
  TXSetSelect(tx, 0, 0);
  TXKey(tx, 8);
  EXPECT_EQ(Text(tx), "abfg ");
  TXDispose(tx);
}

TEST_F(TextEditingTest, TypingWrapsAndTheLinesMatchAWholeLayout) {
  TxHandle tx = Make("the quick brown fox jumps over the lazy dog", 90);
  TXSetSelect(tx, 4, 4);
  // Each key lays out only in part, so the comparison after the loop would show an error from any
  // of the five.
  for (char c : std::string("very ")) TXKey(tx, c);
  EXPECT_EQ(Text(tx).substr(0, 14), "the very quick");
  ExpectLaidOutAsAWhole(tx);
  // This deletes "the very q" across the words typed above, so lines must also join up again
  // correctly.
  TXSetSelect(tx, 0, 10);
  TXKey(tx, 8);
  ExpectLaidOutAsAWhole(tx);
  TXDispose(tx);
}

TEST_F(TextEditingTest, JapaneseKeysComeInPairsAndBackspaceTakesBothBytes) {
  int16_t family = JapaneseFamily();
  if (family == txt::kInvalidFamily) GTEST_SKIP() << "no font with Japanese installed";
  TxHandle tx = Make("a");
  FmtRecord run = DefaultFmt;
  run.font = family;
  FmtRecord closing = run;
  // The text is one letter and its closing space, so the closing run starts at 2.
  closing.start = 2;
  SetRuns(tx, {run, closing});
  TXSetSelect(tx, 1, 1);
  gKeyboard = kTxJapaneseScript;
  // Nothing is inserted yet, so the result is 0. The next key completes the pair, and both bytes
  // go in together.
  EXPECT_EQ(TXKey(tx, char(0x82)), 0) << "the lead byte waits";
  EXPECT_EQ(TXKey(tx, char(0xA0)), 1);
  EXPECT_EQ(Text(tx), "a\x82\xA0 ");
  EXPECT_EQ(+(*tx)->selStart, 3);
  // 0x80 and 0xFD are single bytes: they do not swallow the next key.
  EXPECT_EQ(TXKey(tx, char(0xFD)), 1);
  EXPECT_EQ(TXKey(tx, 'z'), 1);
  EXPECT_EQ(Text(tx), "a\x82\xA0\xFDz ");
  // The three backspaces take the z, then the single byte 0xFD, then the pair 0x82A0 as one
  // character.
  TXKey(tx, 8);
  TXKey(tx, 8);
  TXKey(tx, 8);
  EXPECT_EQ(Text(tx), "a ") << "the double-byte character goes whole";
  EXPECT_TRUE(IsLeadByte(0x81));
  EXPECT_TRUE(IsLeadByte(0xFC));
  EXPECT_FALSE(IsLeadByte(0x80));
  // 0xA0 ended a pair above but cannot begin one.
  EXPECT_FALSE(IsLeadByte(0xA0));
  TXDispose(tx);
}

TEST_F(TextEditingTest, APendingBoldFormatMakesTheNextCharacterBold) {
  TxHandle tx = Make("abcd");
  TXSetSelect(tx, 2, 2);
  FmtRecord bold = DefaultFmt;
  // The format passed is a plain copy of the default; kFmtBold is what asks for the change. With
  // only a caret there are no characters to change, so the format waits in the record for the next
  // key.
  TXModFormat(tx, &bold, kFmtBold);
  ASSERT_TRUE((*tx)->flags & kTxPendingFormat);
  TXKey(tx, 'X');
  EXPECT_EQ(+(*tx)->flags & kTxPendingFormat, 0);
  // The runs are fetched after the key, because typing added to them.
  const FmtRecord* runs = TXFormats(**tx);
  int16_t at = TXWhichFmt(**tx, 2);
  EXPECT_EQ(runs[at].start, 2);
  EXPECT_EQ(runs[at + 1].start, 3) << "a run of length 1";
  EXPECT_TRUE(runs[at].style & 1);
  EXPECT_FALSE(runs[at + 1].style & 1);
  TXDispose(tx);
}

TEST_F(TextEditingTest, DeletingEverythingLeavesTheClosingSpaceAndRun) {
  TxHandle tx = Make("0123456789");
  // Ten characters and the closing space make a length of 11, where the closing run starts.
  SetRuns(tx, {Run(0, 12, 0), Run(4, 12, 1), Run(11, 12, 0)});
  TXSetSelect(tx, 0, 10);
  TXDeleteText(tx);
  EXPECT_EQ(+(*tx)->length, 1);
  // The bold run goes with its text. The first run stays for the closing space, with the closing
  // run behind it at 1.
  EXPECT_EQ(Starts(tx), (std::vector<int32_t>{0, 1}));
  TXDispose(tx);
}

TEST_F(TextEditingTest, CaretMovesKeepTheColumnAndStopOnTheLineEnd) {
  TxHandle tx = Make("0123456789\rabcd\rlast line here");
  ASSERT_EQ(+(*tx)->lineCount, 3);
  TXSetSelect(tx, 7, 7);
  // The lines start at 0, 11 and 16. Column 7 lies past the end of "abcd", so the caret stops on
  // that line's return, at 15.
  TXMoveSelect(tx, 0, 1);
  EXPECT_EQ(+(*tx)->selStart, 11 + 4) << "the last character of abcd (its return)";
  TXMoveSelect(tx, 0, 1);
  // The column is now 4, where the caret stood on the short line, and not the 7 it started from.
  EXPECT_EQ(+(*tx)->selStart, 16 + 4);
  // Each row goes on from the selection that the row before it left. Key 1 takes 20 to its line's
  // start, 16, and key 4 extends to the text's end, 30. Key 30 goes up from 16 to 11. Keys 29 and
  // 28 step right and left, and keys 12 and 11 go to the last and first lines in column 1, at 17
  // and 1.
  struct { char key; bool extend; int32_t start, end; } keys[] = {
      {1, false, 16, 16}, {4, true, 16, 30}, {30, false, 11, 11}, {29, false, 12, 12},
      {28, true, 11, 12}, {12, false, 17, 17}, {11, false, 1, 1}, {28, false, 0, 0},
  };
  for (const auto& k : keys) {
    EXPECT_EQ(TXNavigation(tx, k.key, k.extend), 1);
    EXPECT_EQ(+(*tx)->selStart, k.start) << int(k.key);
    EXPECT_EQ(+(*tx)->selEnd, k.end) << int(k.key);
  }
  // An ordinary character is not a movement key, so 0 leaves it to the caller.
  EXPECT_EQ(TXNavigation(tx, 'a', false), 0);
  TXDispose(tx);
}

// --- clipboard ----------------------------------------------------------------

TEST_F(TextEditingTest, CopyingPutsTextFormatsAndAStyleScrap) {
  TxHandle tx = Make("0123456789");
  SetRuns(tx, {Run(0, 12, 0), Run(5, 18, 1, 3), Run(11, 12, 0)});
  TXSetSelect(tx, 3, 7);
  TXEdit(tx, kTxCopy);
  std::string text, frmt, styl;
  ASSERT_EQ(scrap::Get(scrap::kTextFlavor, &text), kNoErr);
  EXPECT_EQ(text, "3456");
  ASSERT_EQ(scrap::Get(kFrmtFlavor, &frmt), kNoErr);
  // A header of 4 bytes and two runs of 24. No closing run is written.
  ASSERT_EQ(frmt.size(), 52u);
  FmtRecord runs[2];
  std::memcpy(runs, frmt.data() + 4, sizeof runs);
  // The starts count from the first copied character: the run that covers 3 begins at 0, and the
  // one at 5 becomes 5 - 3 = 2.
  EXPECT_EQ(runs[0].start, 0);
  EXPECT_EQ(runs[1].start, 2);
  EXPECT_EQ(runs[1].size, 18);
  ASSERT_EQ(scrap::Get(kStylFlavor, &styl), kNoErr);
  // A count of 2 bytes and two style elements of 20.
  ASSERT_EQ(styl.size(), 42u);
  int16_t count;
  std::memcpy(&count, styl.data(), 2);
  EXPECT_EQ(count, 2);
  TXDispose(tx);
}

TEST_F(TextEditingTest, PasteKeepsTheCaretFormatAndPasteWithFormatsAppliesThePastedRuns) {
  TxHandle from = Make("0123456789");
  SetRuns(from, {Run(0, 12, 0), Run(5, 18, 1), Run(11, 12, 0)});
  TXSetSelect(from, 3, 7);
  TXEdit(from, kTxCopy);

  TxHandle plain = Make("abcdefghij");
  TXSetSelect(plain, 2, 6);
  TXEdit(plain, kTxPaste);
  EXPECT_EQ(Text(plain), "ab3456ghij ");
  EXPECT_EQ((*plain)->selStart, 6);
  // The pasted text joined the format at the caret, so the source's second run is missing and only
  // the first and the closing run remain.
  EXPECT_EQ(Starts(plain), (std::vector<int32_t>{0, 11}));
  ExpectLaidOutAsAWhole(plain);

  TxHandle styled = Make("abcdefghij");
  TXSetSelect(styled, 2, 2);
  TXEdit(styled, kTxPasteWithFormats);
  EXPECT_EQ(Text(styled), "ab3456cdefghij ");
  // The copied starts 0 and 2 move by the insertion point, 2, and become 2 and 4. The closing run
  // goes from 11 to 15 with the four new bytes.
  EXPECT_EQ(Starts(styled), (std::vector<int32_t>{0, 2, 4, 15}));
  EXPECT_EQ(TXFormats(**styled)[2].size, 18);
  TXDispose(styled);
  TXDispose(plain);
  TXDispose(from);
}

TEST_F(TextEditingTest, TenBytesOverFourLeaveTheCaretTenOnAndCutClears) {
  // Only plain text is on the scrap here, as from a program that writes no formats.
  scrap::Put(scrap::Current(), scrap::kTextFlavor, "0123456789", 10);
  TxHandle tx = Make("abcdefghij");
  TXSetSelect(tx, 1, 5);
  TXEdit(tx, kTxPaste);
  EXPECT_EQ(Text(tx), "a0123456789fghij ");
  // The caret is set from the pasted length, 1 + 10, and not from the length of the four bytes it
  // replaced.
  EXPECT_EQ(+(*tx)->selStart, 11);
  ExpectLaidOutAsAWhole(tx);
  TXSetSelect(tx, 0, 11);
  TXEdit(tx, kTxCut);
  EXPECT_EQ(Text(tx), "fghij ");
  std::string cut;
  scrap::Get(scrap::kTextFlavor, &cut);
  EXPECT_EQ(cut, "a0123456789");
  TXDispose(tx);
}

TEST_F(TextEditingTest, AStyleScrapFromAnotherProgramMapsToTheNearestDocumentColours) {
  // Two elements: plain from 0, then bold 14-point in nearly pure red from 2.
  std::string styl(2 + 40, '\0');
  int16_t n = 2;
  std::memcpy(&styl[0], &n, 2);
  // Writes one 20-byte element: the start at 0, the font at 8, the face at 10, the size at 12 and
  // the three colour channels from 14. The fields are copied bytewise because the 2-byte count in
  // front leaves them unaligned for a 4-byte value.
  auto element = [&](int at, int32_t start, int16_t size, uint8_t face, uint16_t r, uint16_t g, uint16_t b) {
    char* p = &styl[size_t(2 + 20 * at)];
    std::memcpy(p, &start, 4);
    std::memcpy(p + 8, &DefaultFmt.font, 2);
    p[10] = char(face);
    std::memcpy(p + 12, &size, 2);
    uint16_t rgb[3] = {r, g, b};
    std::memcpy(p + 14, rgb, 6);
  };
  element(0, 0, 12, 0, 0, 0, 0);
  element(1, 2, 14, 1, 0xF000, 0x0800, 0x0400);
  scrap::Put(scrap::Current(), scrap::kTextFlavor, "wxyz", 4);
  scrap::Put(scrap::Current(), kStylFlavor, styl.data(), int32_t(styl.size()));
  TxHandle tx = Make("ab");
  TXSetSelect(tx, 1, 1);
  TXEdit(tx, kTxPasteWithFormats);
  EXPECT_EQ(Text(tx), "awxyzb ");
  const FmtRecord* runs = TXFormats(**tx);
  int16_t at = TXWhichFmt(**tx, 3);
  // The element's start of 2 counts from the paste at offset 1, so its run begins at 3, on the y.
  EXPECT_EQ(runs[at].start, 3);
  EXPECT_EQ(runs[at].size, 14);
  EXPECT_EQ(runs[at].style, 1);
  // The nearly red colour must give the same document colour as pure red does.
  EXPECT_EQ(runs[at].color, MatchRGB(RGBColor{0xFFFF, 0, 0}));
  // The element has no field for a shadow, so the run must end up without one.
  EXPECT_EQ(runs[at].shadow.kind, 0);
  TXDispose(tx);
}

TEST_F(TextEditingTest, UnsoundFormatsFromTheClipboardPasteTheTextAlone) {
  struct Case { const char* what; std::string block; scrap::FlavorType flavor; };
  // The run count sits in bytes 2 and 3 of the header, and a run takes 24 bytes.
  std::string frmtTooShort(4 + 24, '\0');
  int16_t two = 2;
  std::memcpy(&frmtTooShort[2], &two, 2);   // says two runs, holds one
  // This block has room for both runs, so only the order of the starts, 3 and then 1, makes it
  // unsound. The second run begins at 4 + 24 = 28.
  std::string frmtFalling(4 + 48, '\0');
  std::memcpy(&frmtFalling[2], &two, 2);
  int32_t starts[2] = {3, 1};
  std::memcpy(&frmtFalling[4], &starts[0], 4);
  std::memcpy(&frmtFalling[28], &starts[1], 4);
  std::string stylTooShort(2 + 20, '\0');
  std::memcpy(&stylTooShort[0], &two, 2);
  Case cases[] = {{"a count past the block", frmtTooShort, kFrmtFlavor},
                  {"starts that fall", frmtFalling, kFrmtFlavor},
                  {"a style scrap count past the block", stylTooShort, kStylFlavor}};
  for (const Case& c : cases) {
    // Without clearing, the bad block of the case before would still be on the scrap beside the
    // new one.
    scrap::Clear();
    scrap::Put(scrap::Current(), scrap::kTextFlavor, "wxyz", 4);
    scrap::Put(scrap::Current(), c.flavor, c.block.data(), int32_t(c.block.size()));
    TxHandle tx = Make("ab");
    TXSetSelect(tx, 1, 1);
    TXEdit(tx, kTxPasteWithFormats);
    EXPECT_EQ(Text(tx), "awxyzb ") << c.what;
    // One run and the closing one at 7, after six letters and the closing space: nothing of the
    // bad block was applied.
    EXPECT_EQ(Starts(tx), (std::vector<int32_t>{0, 7})) << c.what;
    TXDispose(tx);
  }
}

TEST_F(TextEditingTest, TextTheRecordCannotHoldIsRefusedWithABeep) {
  // The pasted text fills the limit by itself, so even without the two selected letters the rest
  // of the text does not fit.
  std::string big(kMaxTextLength, 'q');
  scrap::Put(scrap::Current(), scrap::kTextFlavor, big.data(), int32_t(big.size()));
  TxHandle tx = Make("abcdef");
  TXSetSelect(tx, 1, 3);
  // The count is reset so that exactly one beep can be expected from the paste.
  ev::ResetBeepCount();
  TXEdit(tx, kTxPaste);
  EXPECT_EQ(ev::BeepCount(), 1u);
  EXPECT_EQ(Text(tx), "abcdef ") << "nothing deleted either";
  EXPECT_EQ(+(*tx)->selEnd, 3);
  TXDispose(tx);
}

TEST_F(TextEditingTest, SpellingReplacementsMoveTheLaterRuns) {
  TxHandle tx = Make("a wrongg word");
  // The second run starts on "word", at 9, after the text that gets replaced, and the closing run
  // is at 14.
  SetRuns(tx, {Run(0, 12, 0), Run(9, 12, 1), Run(14, 12, 0)});
  // "wrongg" (2 to 8) becomes "ok": two... four bytes shorter.
  TXSpellPaste(tx, "wron", 4, 2, 8, -2);
  EXPECT_EQ(Text(tx), "a wron word ");
  // The replacement is two bytes shorter than the six it covers, so both later starts drop by 2: 9
  // to 7 and 14 to 12.
  EXPECT_EQ(Starts(tx), (std::vector<int32_t>{0, 7, 12}));
  ExpectLaidOutAsAWhole(tx);
  // The last argument is the change in length: eight new bytes for the four from 2 to 6 give 4,
  // and the later runs move to 11 and 16.
  TXSpellPaste(tx, "wrongest", 8, 2, 6, 4);
  EXPECT_EQ(Text(tx), "a wrongest word ");
  EXPECT_EQ(Starts(tx), (std::vector<int32_t>{0, 11, 16}));
  // Growing past the limit is refused.
  ev::ResetBeepCount();
  std::string huge(kMaxTextLength, 'z');
  TXSpellPaste(tx, huge.data(), int32_t(huge.size()), 2, 10, int32_t(huge.size()) - 8);
  EXPECT_EQ(ev::BeepCount(), 1u);
  EXPECT_EQ(Text(tx), "a wrongest word ");
  TXDispose(tx);
}

// --- on screen ----------------------------------------------------------------

TEST_F(TextEditingTest, AnEditedTextShowsItsSelectionAndTheCaretBlinks) {
  TxHandle tx = Make("select some words here", 200);
  // Offsets 7 to 11 are the word "some".
  TXSetSelect(tx, 7, 11);
  refimages::Difference look = refimages::CompareWithReference(
      Surface(), std::string(QP_TEST_DATA) + "/text_selection.png",
      std::string(QP_BUILD_DIR) + "/text_selection.png", 64);
  EXPECT_LT(look.farFraction, 0.01);
  // The selection lies under "some" in the highlight colour, the text on it.
  uint32_t under = refimages::PixelAt(Surface(), Width("select s"), 3);
  EXPECT_NE(under & 0xFFFFFF, 0xFFFFFFu);
  // This point lies beyond the selected word, where the background must still be white.
  uint32_t beside = refimages::PixelAt(Surface(), Width("select some wo") + 1, 1);
  EXPECT_EQ(beside & 0xFFFFFF, 0xFFFFFFu);

  TXSetSelect(tx, 3, 3);
  TXWork* work = TXNewWork();
  // The copy is taken after the selection is set, and the character's box then tells where the
  // caret stands.
  work->rec = **tx;
  TxCharBox box;
  TXCharToScreen(work, 3, &box);
  TXDisposeWork(work);
  // Two rows above the bottom of the box no letter of this word reaches, so a black pixel there
  // can only be the caret.
  int x = box.left / kPt, y = box.bottom / kPt - 2;   // below the letters
  uint32_t shown = refimages::PixelAt(Surface(), x, y);
  EXPECT_EQ(shown & 0xFFFFFF, 0u) << "the caret bar";
  (*tx)->lastBlink = 0;
  // The caret time is in sixtieths of a second and the fake clock in seconds. The extra 0.1
  // carries it safely past the moment of the blink, so a single TXIdle hides the caret.
  clk::AdvanceFake(ev::GetCaretTime() / 60.0 + 0.1);
  TXIdle(tx);
  EXPECT_EQ(+(*tx)->caretShown, 0);
  EXPECT_EQ(refimages::PixelAt(Surface(), x, y) & 0xFFFFFF, 0xFFFFFFu) << "blinked off";
  TXDispose(tx);
}

}  // namespace
