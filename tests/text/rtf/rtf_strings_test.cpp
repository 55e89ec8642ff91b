// The characters of an RTF text record replaced with its formatting kept,
// and its rich text handed out: the first character's attributes carry over
// to all of the new text, the new handle is the RTF and one zero byte, an
// unreadable RTF leaves the record as it was, and the lock states are kept.
#include "text/rtf/rtf_strings.h"

#include <cstring>

#include "tests/text/rtf/rtf_fixture.h"
#include "text/bullet_text.h"
#include "text/rtf/rtf.h"

namespace {

using rtffix::BytesOf;
using rtffix::HandleOf;

struct RTFStrings : rtffix::RichTextTest {
  TxHandle tx;
  void SetUp() override {
    rtffix::RichTextTest::SetUp();
    TxRect rects = {{0, 0, 2560, 25600}, {0, 0, 2560, 25600}};
    tx = TXNew(0, &rects, nullptr, nullptr);
    ASSERT_TRUE(tx);
    // "Bold" in bold, then " rest" plain.
    txt::RichText rt;
    rt.text = u"Bold rest";
    txt::RichAttrs bold;
    bold.bold = true;
    bold.size = 18;
    rt.runs = {txt::RichRun{0, bold}, txt::RichRun{4, txt::RichAttrs{}}};
    UseText(WriteRTF(rt));
  }
  void TearDown() override {
    TXDispose(tx);
    rtffix::RichTextTest::TearDown();
  }
  void UseText(const std::string& bytes) {
    mem::DisposeHandle(Handle((*tx)->text));
    (*tx)->text = HandleOf(bytes).ref;
    (*tx)->flags |= kTxRichText;
  }
  Handle Text() const { return Handle((*tx)->text); }
};

TEST_F(RTFStrings, TheNewCharactersTakeTheFirstCharactersAttributes) {
  ASSERT_TRUE(SetRTFChars(tx, "abc"));
  const std::string bytes = BytesOf(Text());
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.back(), '\0');
  txt::RichText back;
  ASSERT_TRUE(ReadRTF(bytes, &back));
  EXPECT_EQ(back.text, u"abc");
  ASSERT_EQ(back.runs.size(), 1u);
  EXPECT_TRUE(back.runs[0].attrs.bold) << "bold throughout";
  EXPECT_EQ(back.runs[0].attrs.size, 18);
  // The handle is the RTF written for that text and one byte more.
  EXPECT_EQ(bytes.size(), WriteRTF(back).size() + 1);
  const std::optional<txt::RichText> handed = CreateRTFString(tx);
  ASSERT_TRUE(handed);
  EXPECT_EQ(handed->text, u"abc");

  ASSERT_TRUE(SetRTFChars(tx, "\xC3\xA9t\xC3\xA9"));
  EXPECT_EQ(CreateRTFString(tx)->text, u"\u00E9t\u00E9") << "the text is UTF-8";
  ASSERT_TRUE(SetRTFChars(tx, ""));
  const std::optional<txt::RichText> empty = CreateRTFString(tx);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->text.empty());
}

TEST_F(RTFStrings, AnUnreadableRTFOrTextLeavesTheRecordAsItWas) {
  struct Case {
    const char* rtf;     // null: the RTF of the set-up
    const char* text;
  };
  for (const Case& c : {Case{nullptr, "\xFF\xFE"}, Case{nullptr, nullptr}, Case{"plain words, not RTF", "abc"}}) {
    if (c.rtf) UseText(c.rtf);
    const Handle before = Text();
    const std::string bytes = BytesOf(before);
    EXPECT_FALSE(SetRTFChars(tx, c.text)) << (c.rtf ? c.rtf : "the set-up's RTF");
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(BytesOf(Text()), bytes);
  }
  EXPECT_FALSE(CreateRTFString(tx));
  UseText("{\\rtf1 x}");
  (*tx)->flags &= uint16_t(~kTxRichText);
  EXPECT_FALSE(SetRTFChars(tx, "abc")) << "a plain record is not RTF";
}

TEST_F(RTFStrings, SettingTheContentsOfAnRTFRecordGoesThroughTheRichTextService) {
  const std::string bytes = BytesOf(Text());
  EXPECT_EQ(SetTextContents(tx, "abc"), 0) << "without the service";
  EXPECT_EQ(BytesOf(Text()), bytes);
  const RichTextCharsServices services = {SetRTFChars};
  SetRichTextCharsServices(&services);
  EXPECT_EQ(SetTextContents(tx, "abc"), 1);
  EXPECT_EQ(CreateRTFString(tx)->text, u"abc");
  EXPECT_EQ(SetTextContents(tx, nullptr), 1) << "no text empties it";
  SetRichTextCharsServices(nullptr);
  const std::optional<txt::RichText> back = CreateRTFString(tx);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->text.empty());
}

TEST_F(RTFStrings, TheLockStatesAreAsTheyWere) {
  const int8_t recordState = mem::GetState(Handle(tx));
  mem::Lock(Text());
  const int8_t textState = mem::GetState(Text());
  EXPECT_TRUE(CreateRTFString(tx));
  EXPECT_EQ(mem::GetState(Handle(tx)), recordState);
  EXPECT_EQ(mem::GetState(Text()), textState);
  mem::Unlock(Text());
  ASSERT_TRUE(SetRTFChars(tx, "xyz"));
  EXPECT_EQ(mem::GetState(Handle(tx)), recordState);
}

}  // namespace
