// Format runs: changing the selection's runs by mask, the pending format at
// a caret, the text-info record, alignment, text with codes and tab stops.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics/port.h"
#include "tests/text/text_fixture.h"
#include "text/format_runs.h"
#include "text/text_layout.h"

namespace {

// The tests put text into a record, set the selection by hand, change the runs and compare where
// they start and what style they carry. A text always ends in a closing run that starts at its
// length and holds no characters, so it appears in the lists of starts but is left out of the
// lists of styles.
class FormatRunsTest : public TextInPortTest {
 protected:
  void TearDown() override {
    TextInPortTest::TearDown();
    // The services are set for the whole program and not for one text, so they are cleared here or
    // a later test would have its text stripped too.
    SetTextCodeServices(nullptr);
  }

  // The caller owns the result and ends it with TXDispose. TXSet adds a closing space, so "abc"
  // has length 4 and its closing run starts at 4. Widths are in 256ths, which makes the box 300
  // units wide.
  static TxHandle Laid(const std::string& text) {
    TxRect rects = {{0, 0, 10000, 300 * 256}, {0, 0, 10000, 300 * 256}};
    TxHandle tx = TXNew(0, &rects, nullptr, nullptr);
    EXPECT_EQ(TXSet(tx, text.data(), int32_t(text.size())), 1);
    return tx;
  }
  // The range is written straight into the record without any check. It is half open: 3 to 5 holds
  // the characters at 3 and 4, and equal ends make a caret.
  static void Select(TxHandle tx, int32_t s, int32_t e) {
    (*tx)->selStart = s;
    (*tx)->selEnd = e;
  }
  static std::vector<int32_t> Starts(TxHandle tx) {
    std::vector<int32_t> out;
    for (const FmtRecord& r : Runs(tx)) out.push_back(r.start);
    return out;
  }
  // Style changes are asked for by the mask, not by the source: with style 0 here, kFmtBold still
  // turns bold on.
  static FmtRecord Source() {
    FmtRecord s = DefaultFmt;
    s.style = 0;
    return s;
  }
};

TEST_F(FormatRunsTest, BoldingTheMiddleSplitsTheRunAndPlainAgainLeavesOnlyStyleApart) {
  TxHandle tx = Laid("abcdefgh");
  Select(tx, 3, 5);
  FmtRecord source = Source();
  TXModFormat(tx, &source, kFmtBold);
  std::vector<FmtRecord> runs = Runs(tx);
  // The single run is split at both ends of the selection, at 3 and at 5. Eight letters and the
  // closing space put the closing run at 9.
  ASSERT_EQ(Starts(tx), (std::vector<int32_t>{0, 3, 5, 9}));
  EXPECT_EQ(runs[0].style, 0);
  EXPECT_EQ(runs[1].style, 1);
  EXPECT_EQ(runs[2].style, 0);
  EXPECT_EQ(Record(tx).flags & kTxPendingFormat, 0);
  EXPECT_EQ(Record(tx).caretShown, 1);

  TXModFormat(tx, &source, kFmtPlain);
  ZapBumFormats(nullptr, tx);
  runs = Runs(tx);
  // Start and style are zeroed in both copies, so memcmp compares all the other bytes. The loop
  // stops before the closing run.
  for (size_t i = 1; i + 1 < runs.size(); i++) {
    FmtRecord a = runs[i - 1], b = runs[i];
    a.start = b.start = 0;
    a.style = b.style = 0;
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "runs differ only in style";
  }
  TXDispose(tx);
}

TEST_F(FormatRunsTest, SelectionsAcrossRunsAndAtTheirEdges) {
  // Three bold runs; bold and italic toggled over the selection: a changed
  // run is italic (2), an untouched one bold (1).
  struct {
    const char* what;
    int32_t s, e;
    std::vector<int32_t> starts;
    std::vector<uint8_t> styles;   // of the runs before the closing run
  } cases[] = {
      {"exactly the run at 4", 4, 6, {0, 4, 6, 9}, {1, 2, 1}},
      {"from the start into the run at 4", 0, 5, {0, 4, 5, 6, 9}, {2, 2, 1, 1}},
      {"across two boundaries", 2, 8, {0, 2, 4, 6, 8, 9}, {1, 2, 2, 2, 1}},
      {"ending at a boundary", 2, 6, {0, 2, 4, 6, 9}, {1, 2, 2, 1}},
      {"inside the first run", 1, 3, {0, 1, 3, 4, 6, 9}, {1, 2, 1, 1, 1}},
      // Run 0 split at the selection's end leaves an empty copy, removed.
      {"the whole first run", 0, 4, {0, 4, 6, 9}, {2, 1, 1}},
  };
  for (auto& c : cases) {
    TxHandle tx = Laid("abcdefgh");
    int16_t f = DefaultFmt.font;
    // The runs are alike except for their starts, and such neighbours are not merged: for the
    // selection 0 to 5 the boundaries at 4 and 6 stay, and only the split at 5 is new.
    SetRuns(tx, {Run(0, f, 12, 1), Run(4, f, 12, 1), Run(6, f, 12, 1), Run(9, f, 12, 1)});
    Select(tx, c.s, c.e);
    FmtRecord source = Source();
    // Both bits toggle together: style 1 loses bold and gains italic, which gives 2. A run's style
    // therefore tells whether the change reached it.
    TXModFormat(tx, &source, kFmtBold | kFmtItalic);
    std::vector<FmtRecord> runs = Runs(tx);
    EXPECT_EQ(Starts(tx), c.starts) << c.what;
    std::vector<uint8_t> styles;
    for (size_t i = 0; i + 1 < runs.size(); i++) styles.push_back(runs[i].style);
    EXPECT_EQ(styles, c.styles) << c.what;
    TXDispose(tx);
  }
}

TEST_F(FormatRunsTest, ItalicAtACaretChangesOnlyTheClosingRunAsThePendingFormat) {
  TxHandle tx = Laid("abc");
  Select(tx, 2, 2);
  FmtRecord source = Source();
  // A caret has no characters to change, so no run is split. The new format is kept in the closing
  // run at 4, and the flag marks it as pending.
  TXModFormat(tx, &source, kFmtItalic);
  std::vector<FmtRecord> runs = Runs(tx);
  EXPECT_TRUE(Record(tx).flags & kTxPendingFormat);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].style, 0);
  EXPECT_EQ(runs[1].style, 2);
  EXPECT_EQ(runs[1].start, 4);
  TextElement info;
  // Starting from 1 shows that the 0 below was written by GetSelAttrib.
  uint32_t mask = 1;
  GetSelAttrib(tx, &info, &mask);
  EXPECT_EQ(info.style, 2) << "the pending format is what the selection shows";
  EXPECT_EQ(mask, 0u);
  TXDispose(tx);
}

TEST_F(FormatRunsTest, OneRunChangesByMask) {
  FmtRecord base = DefaultFmt;
  // 125 lies just under the limit: 125 + 4 = 129 is held at 127. It also keeps the baseline shift,
  // 125 * 128 = 16000, within an int16_t.
  base.size = 125;
  struct {
    const char* what;
    uint32_t mask;
    int16_t sourceSize;
    uint8_t style;
    int16_t size, baseline;
    uint8_t script;
  } cases[] = {
      {"relative size up, at most 127", kFmtRelativeSize, 4, 0, 127, 0, 0},
      {"superscript raises by half the size", kFmtSuperscript, 0, 0, 125, 125 * 128, 1},
      {"subscript lowers", kFmtSubscript, 0, 0, 125, -125 * 128, 2},
      {"extend toggled", kFmtExtend, 0, 64, 125, 0, 0},
  };
  for (auto& c : cases) {
    FmtRecord d = base, s = base;
    // The source size counts only when the mask asks for a relative change. In the other cases it
    // is 0 and the run keeps its 125.
    s.size = c.sourceSize;
    TXModFmtRec(&d, &s, c.mask);
    EXPECT_EQ(d.size, c.size) << c.what;
    EXPECT_EQ(d.style, c.style) << c.what;
    EXPECT_EQ(d.baseline, c.baseline) << c.what;
    EXPECT_EQ(d.script, c.script) << c.what;
  }
  FmtRecord small = DefaultFmt, minus = DefaultFmt;
  small.size = 8;
  minus.size = -10;
  TXModFmtRec(&small, &minus, kFmtRelativeSize);
  // 8 - 10 = -2 is below the smallest size, so it is held at 3.
  EXPECT_EQ(small.size, 3);
  // Toggling condense clears extend first.
  FmtRecord wide = DefaultFmt;
  wide.style = 64;
  TXModFmtRec(&wide, &wide, kFmtCondense);
  // Condense is 32 and extend 64; the result is 32 and not 96, since the two exclude each other.
  EXPECT_EQ(wide.style, 32);
}

TEST_F(FormatRunsTest, TheTextInfoMaskTranslatesWithCondenseOverExtend) {
  TextElement info{};
  info.font = 3;
  info.size = 14;
  info.style = 1;
  info.color = 4;
  info.shadow = {3, 2, 2, 1, 0};
  FmtRecord run = DefaultFmt;
  uint32_t mask = 0;
  // Two pairs that exclude each other are asked for at once. Condense wins over extend and
  // superscript over subscript, so the losing bits are missing from the translated mask.
  ConvertAttribToTX(&info, kAttrFont | kAttrCondense | kAttrExtend | kAttrSuperscript | kAttrSubscript |
                               kAttrTextShadow | kAttrBold,
                    &run, &mask);
  EXPECT_EQ(mask, kFmtFont | kFmtCondense | kFmtSuperscript | kFmtTextShadow | kFmtBold);
  EXPECT_EQ(run.font, 3);
  // Size and colour are copied although their bits were not asked for. It is the mask that later
  // decides which fields of the run are applied.
  EXPECT_EQ(run.size, 14);
  EXPECT_EQ(run.color, 4);
  EXPECT_EQ(run.shadow.kind, 1);
  FmtRecord d = DefaultFmt;
  TXModFmtRec(&d, &run, mask);
  EXPECT_EQ(d.style & (32 | 64), 32) << "condense with extend asked gives condense";
}

TEST_F(FormatRunsTest, AlignmentGoesToAndFromTheInfoByte) {
  TxHandle tx = Laid("abc");
  TextElement info{};
  // In the info byte 1 is left, 2 centre, 4 right and 128 full. The stale 128 must be cleared, not
  // merely joined by the 1.
  info.alignment = 128;
  TXGetAlign(tx, &info);
  EXPECT_EQ(info.alignment, 1) << "a left text leaves 1";
  // 0x08 is none of the alignment bits, so it must neither disturb the choice nor be lost when the
  // alignment is read back.
  info.alignment = 0x08 | 2;
  TXSetAlign(tx, &info);
  EXPECT_EQ(Record(tx).flags & kTxAlignMask, kTxAlignCentre);
  info.alignment = 0x08 | 128;
  TXSetAlign(tx, &info);
  TXGetAlign(tx, &info);
  EXPECT_EQ(info.alignment, 0x08 | 128) << "other bits stay";
  TXDispose(tx);
}

// A stripper that raises the characters between braces.
int16_t BraceCodes(const char* text, int16_t length, char* out, uint8_t* shifts, int16_t* percent, bool) {
  // The braces set the state and are dropped, so output and shifts are indexed by n, the count of
  // characters kept, and not by i.
  uint8_t raised = 0;
  int16_t n = 0;
  for (int16_t i = 0; i < length; i++) {
    if (text[i] == '{') raised = 1;
    else if (text[i] == '}') raised = 0;
    else {
      shifts[n] = raised;
      out[n++] = text[i];
    }
  }
  // Text without braces makes n equal to length, so the output buffer needs length + 1 bytes.
  out[n] = 0;
  *percent = 50;
  return 1;
}

TEST_F(FormatRunsTest, TextWithCodesGetsRunsOfItsRaisedCharacters) {
  // Being static, the table outlives this call and is still there until TearDown clears the
  // services.
  static const TextCodeServices codes = {BraceCodes};
  SetTextCodeServices(&codes);
  TxHandle tx = Laid("");
  const char label[] = "abc{de}fg";
  ASSERT_EQ(TXSetWithCodes(tx, label, int32_t(std::strlen(label))), 1);
  EXPECT_EQ(Text(tx), "abcdefg ");
  std::vector<FmtRecord> runs = Runs(tx);
  // Without its braces the label has 7 characters, with d and e at 3 and 4. The raised run goes
  // from 3 to 5 and the closing run starts at 8, after the added space.
  ASSERT_EQ(Starts(tx), (std::vector<int32_t>{0, 3, 5, 8}));
  EXPECT_EQ(runs[1].script & 3, 1);
  EXPECT_EQ(runs[1].size, 6) << "half of 12 points";
  // The shift is half of the reduced size, 6, and not of the original 12, in 256ths: 6 * 128 =
  // 768.
  EXPECT_EQ(runs[1].baseline, 6 * 128);
  EXPECT_EQ(runs[2].script & 3, 0);
  EXPECT_EQ(runs[2].size, 12);
  EXPECT_GE(Record(tx).lineCount, 1);

  // A long label: buffers sized to it, at most 18 runs and the closing one.
  std::string many;
  for (int i = 0; i < 200; i++) many += "x{y}";
  ASSERT_EQ(TXSetWithCodes(tx, many.data(), int32_t(many.size())), 1);
  // Each of the 200 repeats keeps 2 of its 4 characters, so 400 and the closing space make 401.
  // They alternate between plain and raised and would need 400 runs, far more than the limit.
  EXPECT_EQ(int32_t(Record(tx).length), 401);
  EXPECT_EQ(Runs(tx).size(), 19u);
  EXPECT_EQ(Runs(tx).back().start, 401);
  TXDispose(tx);
}

TEST_F(FormatRunsTest, NewTabsStayOrderedAndRemovedOnesGo) {
  TxHandle tx = Laid("a\tb");
  // The arguments are the kind and then the position, and the result is the number of stops after
  // the insertion. Positions 100, 50 and 100 end up as 50, 100, 100, with equal ones in order of
  // arrival.
  EXPECT_EQ(TXNewTab(tx, 0, 100 * 256), 1);
  EXPECT_EQ(TXNewTab(tx, 2, 50 * 256), 2);
  EXPECT_EQ(TXNewTab(tx, 1, 100 * 256), 3);
  Handle ruler((*tx)->ruler);
  // The pointer is taken only after the last insertion, because a block that grows can move.
  const TabRecord* stops = reinterpret_cast<const TabRecord*>(*ruler + kRuleHeaderSize);
  uint32_t first = stops[0].position, second = stops[1].position;   // packed fields: read by value
  EXPECT_EQ(first, 50u * 256);
  EXPECT_EQ(second, 100u * 256);
  EXPECT_EQ(stops[1].kind, 0);
  EXPECT_EQ(stops[2].kind, 1) << "after the stop at the same position";
  TXRemoveTab(ruler, 0);
  EXPECT_EQ(reinterpret_cast<RuleRecord*>(*ruler)->tabCount, 2);
  // The block shrinks with the count: two stops of 6 bytes remain after the header.
  EXPECT_EQ(mem::GetSize(ruler), kRuleHeaderSize + 12);
  TXDispose(tx);
}

TEST_F(FormatRunsTest, RunRecordsInsertDeleteAndMove) {
  TxHandle tx = Laid("abcdef");
  // The new record is a copy placed right after run 0, so for a moment both start at 0.
  ASSERT_EQ(TXInsFmtRec(tx, 0), 1);
  EXPECT_EQ(Starts(tx), (std::vector<int32_t>{0, 0, 7}));
  (*Handle((*tx)->formats) + 0)[sizeof(FmtRecord)] = 3;   // the copy now starts at 3
  // Starts from 3 on move by 2, the one exactly at 3 included: 3 becomes 5 and 7 becomes 9, while
  // 0 stays.
  TXIncFmt(tx, 3, 2);
  EXPECT_EQ(Starts(tx), (std::vector<int32_t>{0, 5, 9}));
  ASSERT_EQ(TXDelFmtRec(tx, 1), 1);
  EXPECT_EQ(Starts(tx), (std::vector<int32_t>{0, 9}));
  EXPECT_EQ(TXWhichFmt(Record(tx), 9), 1) << "the text length is the closing run's";
  TXDispose(tx);
}

}  // namespace
