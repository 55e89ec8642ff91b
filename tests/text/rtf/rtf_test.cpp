// RTF written from styled text, read from this program and from others, and
// written from rich text and read back the same.
#include "text/rtf/rtf.h"
#include "text/rtf/rtf_attributes.h"
#include "text/rtf/rtf_from_styled.h"

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/text/rtf/rtf_fixture.h"
#include "text/text_layout.h"

namespace {

using rtffix::BytesOf;

struct StyledToRTF : rtffix::RichTextTest {
  TxHandle tx;
  void SetUp() override {
    rtffix::RichTextTest::SetUp();
    TxRect rects = {{0, 0, 2560, 25600}, {0, 0, 2560, 25600}};
    tx = TXNew(0, &rects, nullptr, nullptr);
    ASSERT_TRUE(tx);
  }
  void TearDown() override {
    TXDispose(tx);
    rtffix::RichTextTest::TearDown();
  }
  // Sets the text and the runs: (start, size, style, script, colour); the
  // closing run at the text's length is added.
  void Set(const std::string& text, std::vector<std::array<int, 5>> runs) {
    ASSERT_EQ(TXSet(tx, text.data(), int32_t(text.size())), 1);
    std::vector<FmtRecord> fmts;
    const int16_t helvetica = txt::FindFamilyByName("Helvetica");
    for (auto& r : runs) {
      FmtRecord f = DefaultFmt;
      f.start = r[0], f.font = helvetica, f.size = int16_t(r[1]), f.style = uint8_t(r[2]);
      f.script = uint8_t(r[3]), f.color = int16_t(r[4]);
      fmts.push_back(f);
    }
    FmtRecord closing = fmts.back();
    closing.start = (*tx)->length;
    fmts.push_back(closing);
    Handle formats((*tx)->formats);
    mem::SetSize(formats, int32_t(fmts.size() * sizeof(FmtRecord)));
    std::memcpy(*formats, fmts.data(), fmts.size() * sizeof(FmtRecord));
    (*tx)->formatCount = int16_t(fmts.size());
  }
  std::string TextBytes() { return BytesOf(Handle((*tx)->text)); }
};

TEST_F(StyledToRTF, RunsWriteColourStyleFontSizeAndUnitsWithNothingBetween) {
  Set("Hi there\rnext\n\tz", {{0, 12, 1, 0, 0}, {3, 9, 0, 2, 3}, {9, 9, 0, 1, 3}});
  const TxRecord before = **tx;
  ASSERT_TRUE(MakeRTFFromTXHandle(tx));
  const std::string rtf = TextBytes();
  EXPECT_NE(rtf.find("\\cf1\\b\\f0\\fs24\\u72\\u105\\u32"), std::string::npos) << rtf;
  // The second run: its own colour entry, no bold, subscript, 9 points.
  EXPECT_NE(rtf.find("\\cf2\\b0\\sub\\f1\\fs18\\u116"), std::string::npos) << rtf;
  // Subscript to superscript; the size is not repeated.
  EXPECT_NE(rtf.find("\\cf2\\nosupersub\\super\\f2\\u110"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\par\n"), std::string::npos);
  EXPECT_NE(rtf.find("\\tab \\u122"), std::string::npos) << "the line feed vanishes, the tab is a word";
  EXPECT_NE(rtf.find("\\uc0"), std::string::npos);
  EXPECT_EQ(rtf.find("\\u10\\"), std::string::npos);
  // The colour table lists red, then the blue, once each.
  EXPECT_NE(rtf.find("{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue127;}"), std::string::npos) << rtf;
  // Only the text handle and the flag changed.
  TxRecord after = **tx;
  EXPECT_EQ(after.flags, before.flags | kTxRichText);
  after.flags = before.flags;
  EXPECT_EQ(std::memcmp(&after, &before, sizeof after), 0);
  // It reads back as the text with its attributes.
  txt::RichText rt;
  ASSERT_TRUE(ReadRTF(rtf, &rt));
  EXPECT_EQ(rt.text, u"Hi there\nnext\tz ");
  EXPECT_TRUE(txt::RichAttrsAt(rt, 0).bold);
  EXPECT_EQ(txt::RichAttrsAt(rt, 0).size, 12);
  EXPECT_EQ(txt::RichAttrsAt(rt, 4).superscript, -1);
  EXPECT_EQ(txt::RichAttrsAt(rt, 10).superscript, 1);
  ASSERT_TRUE(txt::RichAttrsAt(rt, 4).color.has_value());
  EXPECT_NEAR(txt::RichAttrsAt(rt, 4).color->c[2], 127 / 255.0, 1e-6);
}

// Once rich, the text's attributes at a selection are its RTF's first
// character's, read through the installed reader, and the mask names what
// was read; a stale plain run says nothing. Without a reader: a clear record.
TEST_F(StyledToRTF, ASelectedRichTextReadsItsAttributesAndMask) {
  struct Restore {
    ~Restore() { SetRichTextAttributesProc(nullptr); }
  } restore;
  Set("Bold words", {{0, 18, 1, 0, 3}, {4, 9, 2, 0, 0}});
  ASSERT_TRUE(MakeRTFFromTXHandle(tx));
  (*tx)->selStart = 5, (*tx)->selEnd = 8;  // inside the italic 9-point run
  TextElement info{};
  uint32_t mask = 7;
  GetSelAttrib(tx, &info, &mask);
  EXPECT_EQ(info.size, 0);
  EXPECT_EQ(mask, 0u);

  SetRichTextAttributesProc(ReadRTFTextAttributes);
  GetSelAttrib(tx, &info, &mask);
  EXPECT_EQ(info.size, 18);
  EXPECT_EQ(info.style, 1);
  EXPECT_NE(info.font, 0);
  EXPECT_EQ(info.color, 3);
  EXPECT_EQ(mask, uint32_t(kAttrFont | kAttrSize | kAttrStyleByte | kAttrColor | kAttrAlignment));
}

TEST_F(StyledToRTF, EmptyRunsAndColoursOutsideTheListShiftNoLaterColour) {
  // Run 1 is empty; run 2's colour is outside the list; run 3 is white.
  Set("abcdef", {{0, 12, 0, 0, 0}, {2, 12, 0, 0, 3}, {2, 12, 0, 0, 77}, {4, 12, 0, 0, 2}});
  ASSERT_TRUE(MakeRTFFromTXHandle(tx));
  const std::string rtf = TextBytes();
  EXPECT_NE(rtf.find("\\red255\\green0\\blue0;\\red0\\green0\\blue0;\\red255\\green255\\blue255;"),
            std::string::npos)
      << rtf;
  EXPECT_NE(rtf.find("\\cf3\\f3\\u101"), std::string::npos) << "white text keeps its own entry: " << rtf;
  txt::RichText rt;
  ASSERT_TRUE(ReadRTF(rtf, &rt));
  ASSERT_TRUE(txt::RichAttrsAt(rt, 4).color.has_value());
  EXPECT_EQ(txt::RichAttrsAt(rt, 4).color->c[0], 1.0f) << "white stays white";
}

TEST_F(StyledToRTF, UnitsAboveThe16BitSignedRangeAreWrittenNegative) {
  // U+2022 (bullet, MacRoman 0xA5) and U+FB01 (fi ligature, MacRoman 0xDE).
  Set("\xA5\xDE", {{0, 12, 0, 0, 0}});
  ASSERT_TRUE(MakeRTFFromTXHandle(tx));
  const std::string rtf = TextBytes();
  EXPECT_NE(rtf.find("\\u8226\\u-1279"), std::string::npos) << rtf;
  txt::RichText rt;
  ASSERT_TRUE(ReadRTF(rtf, &rt));
  EXPECT_EQ(rt.text, u"\u2022\uFB01 ");
}

TEST(Make8BitColor, ScalesColourWords) {
  EXPECT_EQ(Make8BitColor(10000), 255);
  EXPECT_EQ(Make8BitColor(5000), 127);
  EXPECT_EQ(Make8BitColor(0), 0);
}

// RTF of other programs: a word processor's (style sheet, information group,
// \* destinations, code-page bytes, \u with a replacement character) and a
// text editor's (PostScript names, expanded colour table, natural paragraphs).
const char kWordProcessorRTF[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
    "{\\f1\\froman\\fprq2\\fcharset0 Times New Roman{\\*\\falt Times};}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}\r\n"
    "{\\stylesheet{\\s0 Normal;}{\\s1\\b Heading 1;}}"
    "{\\info{\\author Someone}{\\title A title}}"
    "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
    "\\pard\\qc\\li720\\fi-360\\sa200\\sl276\\slmult1\\f0\\fs28\\lang9 Caf\\'e9 \\b bold\\b0  "
    "{\\*\\unknowndest hidden text}\\cf1\\ul red\\ulnone  \\i\\f1 na\\u239?ve\\i0\\cf0\\par\r\n"
    "\\pard\\tx720\\tqr\\tx4320\\fs20 tab\\tab right\\cf2\\super 2\\nosupersub\\par\r\n}\r\n";

const char kTextEditorRTF[] =
    "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2639\n\\cocoatextscaling0\\cocoaplatform0"
    "{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;\\f1\\fswiss\\fcharset0 LiberationSans-Bold;}\n"
    "{\\colortbl;\\red255\\green255\\blue255;\\red20\\green40\\blue200;}\n"
    "{\\*\\expandedcolortbl;;\\cssrgb\\c10000\\c20000\\c80000;}\n"
    "\\paperw11900\\paperh16840\\margl1440\\margr1440\\vieww11520\\viewh8400\\viewkind0\n"
    "\\pard\\tx566\\tx1133\\pardirnatural\\partightenfactor0\n\n"
    "\\f0\\fs24 \\cf0 Plain \n\\f1\\b \\cf2 Heavy\\'a0face}";

TEST(ReadRTF, AWordProcessorsDocumentKeepsItsAttributes) {
  txt::RichText rt;
  ASSERT_TRUE(ReadRTF(kWordProcessorRTF, &rt));
  const std::u16string expected = u"Caf\u00e9 bold red na\u00efve\ntab\tright2\n";
  EXPECT_EQ(rt.text, expected);
  const txt::RichAttrs& first = txt::RichAttrsAt(rt, 0);
  EXPECT_EQ(first.fontName, "Arial");
  EXPECT_EQ(first.size, 14);
  EXPECT_EQ(first.paragraph.alignment, txt::kRichCenter);
  EXPECT_DOUBLE_EQ(first.paragraph.leftIndent, 36);
  EXPECT_DOUBLE_EQ(first.paragraph.firstIndent, 18);
  EXPECT_TRUE(txt::RichAttrsAt(rt, 5).bold);
  const size_t red = expected.find(u"red");
  const txt::RichAttrs& r = txt::RichAttrsAt(rt, int32_t(red));
  EXPECT_EQ(r.underline, 1);
  ASSERT_TRUE(r.color.has_value());
  EXPECT_EQ(r.color->c[0], 1.0f);
  const txt::RichAttrs& naive = txt::RichAttrsAt(rt, int32_t(expected.find(u"na")));
  EXPECT_EQ(naive.fontName, "Times New Roman") << "the \\falt group is not part of the name";
  EXPECT_TRUE(naive.italic);
  const txt::RichAttrs& tab = txt::RichAttrsAt(rt, int32_t(expected.find(u"tab")));
  ASSERT_EQ(tab.paragraph.tabs.size(), 2u);
  EXPECT_EQ(tab.paragraph.tabs[1].kind, txt::kRichTabRight);
  EXPECT_DOUBLE_EQ(tab.paragraph.tabs[1].position, 216);
  EXPECT_EQ(tab.paragraph.alignment, txt::kRichNatural);
  EXPECT_EQ(txt::RichAttrsAt(rt, int32_t(expected.find(u"2\n"))).superscript, 1);
}

TEST(ReadRTF, ATextEditorsDocumentKeepsItsFacesAndColours) {
  txt::RichText rt;
  ASSERT_TRUE(ReadRTF(kTextEditorRTF, &rt));
  EXPECT_EQ(rt.text, u"Plain Heavy\u00a0face");
  const txt::RichAttrs& heavy = txt::RichAttrsAt(rt, 6);
  EXPECT_EQ(heavy.fontName, "LiberationSans-Bold");
  EXPECT_TRUE(txt::RichFontTraits(heavy) & txt::kStyleBold);
  ASSERT_TRUE(heavy.color.has_value());
  EXPECT_NEAR(heavy.color->c[2], 200 / 255.0, 1e-6);
  EXPECT_FALSE(txt::RichAttrsAt(rt, 0).color.has_value()) << "\\cf0 is the automatic colour";
}

TEST(ReadRTF, ATrailingZeroEndsTheDocumentAndNonRTFIsRefused) {
  txt::RichText a, b;
  std::string withZero = std::string(kTextEditorRTF) + '\0' + "garbage}";
  ASSERT_TRUE(ReadRTF(withZero, &a));
  ASSERT_TRUE(ReadRTF(kTextEditorRTF, &b));
  EXPECT_EQ(a.text, b.text);
  EXPECT_FALSE(ReadRTF("plain words", &a));
  EXPECT_TRUE(a.text.empty());
  // Cut short, unbalanced, or with a huge \bin: what can be read is read.
  EXPECT_TRUE(ReadRTF("{\\rtf1 abc{\\b def", &a));
  EXPECT_EQ(a.text, u"abcdef");
  EXPECT_TRUE(ReadRTF("{\\rtf1 done} after the end", &a));
  EXPECT_EQ(a.text, u"done");
  EXPECT_TRUE(ReadRTF("{\\rtf1 x\\bin999999 y}", &a));
  EXPECT_EQ(a.text, u"x");
}

TEST(ReadRTF, EveryCutOfADocumentAndAFloodOfBracesRead) {
  txt::RichText rt;
  for (const char* doc : {kWordProcessorRTF, kTextEditorRTF}) {
    const std::string all = doc;
    for (size_t n = 5; n <= all.size(); n++) EXPECT_TRUE(ReadRTF(all.data(), n, &rt)) << n;
  }
  std::string deep = "{\\rtf1 " + std::string(100000, '{') + "deep\\b  bold" + std::string(100000, '}') + " after}";
  ASSERT_TRUE(ReadRTF(deep, &rt));
  EXPECT_EQ(rt.text, u"deep bold after");
  EXPECT_TRUE(txt::RichAttrsAt(rt, 6).bold);
  EXPECT_FALSE(txt::RichAttrsAt(rt, 12).bold) << "the groups close again";
}

TEST(WriteRTF, WhatIsWrittenReadsBackTheSame) {
  txt::RichText rt = txt::PlainRich("Plain bold \xE2\x80\x9Cquoted\xE2\x80\x9D {braces} \\ end\nsecond\tline");
  txt::RichColor blue;
  blue.c[2] = 1.0f;
  txt::ChangeRichAttrs(&rt, 6, 10, [](txt::RichAttrs& a) { a.bold = true, a.size = 18; });
  txt::ChangeRichAttrs(&rt, 11, 19, [&](txt::RichAttrs& a) {
    a.italic = true, a.color = blue, a.underline = 1, a.underlineColor = blue, a.obliqueness = 0.0;
  });
  txt::ChangeRichAttrs(&rt, 20, 28, [](txt::RichAttrs& a) {
    a.superscript = 2, a.expansion = 0.2, a.condensed = true, a.weightSteps = 1, a.fontName = "Times";
  });
  txt::ChangeRichAttrs(&rt, 35, int32_t(rt.text.size()), [](txt::RichAttrs& a) {
    a.paragraph.alignment = txt::kRichRight;
    a.paragraph.leftIndent = 10, a.paragraph.firstIndent = 20, a.paragraph.rightIndent = 5;
    a.paragraph.tabs = {{72, txt::kRichTabCenter}, {144, txt::kRichTabDecimal}};
    a.obliqueness = 0.5;
  });
  txt::RichText back;
  const std::string rtf = WriteRTF(rt);
  ASSERT_TRUE(ReadRTF(rtf, &back)) << rtf;
  EXPECT_EQ(back.text, rt.text);
  ASSERT_EQ(back.runs.size(), rt.runs.size()) << rtf;
  for (size_t i = 0; i < rt.runs.size(); i++) {
    EXPECT_EQ(back.runs[i].start, rt.runs[i].start);
    const txt::RichAttrs &x = rt.runs[i].attrs, &y = back.runs[i].attrs;
    EXPECT_EQ(x.fontName, y.fontName);
    EXPECT_EQ(x.bold, y.bold);
    EXPECT_EQ(x.superscript, y.superscript);
    EXPECT_EQ(x.obliqueness, y.obliqueness);
    EXPECT_EQ(x.paragraph, y.paragraph) << i;
    EXPECT_EQ(x.color.has_value(), y.color.has_value());
    if (x.expansion) { EXPECT_NEAR(*x.expansion, *y.expansion, 0.01); }
  }
}

// Font names hold any bytes a document gave them (a NUL read from \'00
// among them): they go out escaped, so the file is 7-bit, holds no byte
// that would end it early, and reads back with all its text and its names.
TEST(WriteRTF, FontNamesGoOutSevenBitAndReadBackWhole) {
  std::ifstream in(std::string(QP_TEST_DATA) + "/rtf-font-name-nul-roundtrip.rtf", std::ios::binary);
  ASSERT_TRUE(in);
  const std::string damaged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  txt::RichText first;
  ASSERT_TRUE(ReadRTF(damaged, &first));
  ASSERT_FALSE(first.text.empty());
  txt::RichText named = txt::PlainRich("one two");
  txt::ChangeRichAttrs(&named, 0, 3, [](txt::RichAttrs& a) { a.fontName = std::string("A;{b}\\\0\x01\xC3\xA9z", 10); });
  for (const txt::RichText* rt : {&first, &named}) {
    const std::string rtf = WriteRTF(*rt);
    for (size_t i = 0; i < rtf.size(); i++)
      ASSERT_TRUE(rtf[i] != 0 && static_cast<unsigned char>(rtf[i]) < 0x80) << "byte " << i << " of " << rtf;
    txt::RichText back;
    ASSERT_TRUE(ReadRTF(rtf, &back));
    EXPECT_EQ(back.text, rt->text) << rtf;
    EXPECT_EQ(txt::RichAttrsAt(back, 0).fontName, txt::RichAttrsAt(*rt, 0).fontName) << rtf;
  }
}

}  // namespace
