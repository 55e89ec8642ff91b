// The label records of an element's label list in every stored form: a
// label written by the Mac program's older files, by the Windows program's
// memory and 5.0 files, and by the common file, read into Mac memory with
// its fields as each form keeps them; and the label list of an element
// table through a saved common file and back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "drawkit/element_table.h"
#include "filelib/files/file_blocks.h"
#include "filelib/files/file_streams.h"
#include "filelib/records/doc/element_records.h"
#include "foundation/liststore.h"
#include "tests/filelib/records/doc/element_table_file.h"
#include "tests/filelib/file_fixtures.h"
#include "tests/filelib/fixtures.h"

using namespace QPIO;
using namespace fixtures;

namespace {

enum Form { kMacMem, kMacFile5, kWinMem, kWin50File, kCommonFile };

TranslationParams ParamsOf(Form f, EStreamUsage u) {
  switch (f) {
    case kMacMem: return TranslationParams(kLittleEndian, kFloatDouble, kPacking2, u);
    case kMacFile5: return TranslationParams(kBigEndian, kFloatExtended80, kPacking2, u);
    case kWinMem: return TranslationParams(kLittleEndian, kFloatDouble, kPacking8, u);
    case kWin50File: return TranslationParams(kLittleEndian, kFloatDouble, kPacking8, u);
    case kCommonFile: return TranslationParams(kLittleEndian, kFloatExtended80, kPacking8, u);
  }
  return TranslationParams();
}

VPRInfo VprOf(Form f) {
  switch (f) {
    case kMacMem: return VPRInfo(kVersion7, kPlatformMac, kRepresentationMemory);
    case kMacFile5: return VPRInfo(kVersion5, kPlatformMac, kRepresentationFile);
    case kWinMem: return VPRInfo(kVersion7, kPlatformWin, kRepresentationMemory);
    case kWin50File: return VPRInfo(kVersion5, kPlatformWin, kRepresentationFile);
    case kCommonFile: return VPRInfo(kVersion7, kPlatformCross, kRepresentationFile);
  }
  return VPRInfo();
}

// The fields of a label record as Mac memory holds them.
struct Label {
  int32_t width, height, ascent, descent;
  int16_t length, lines;
  std::string text;
};

// A label record in the form, written as that form stores it: the header
// (with field 7 where the Windows forms and the common file keep it), the
// older files' line offsets (one per line, or one for a one-line label),
// Windows memory's skip count, and the text in 16-bit units for Windows
// memory, bytes with a terminator elsewhere (counted in the length in the
// common file).
Bytes Stored(Form f, const Label& l) {
  QPHandleStream w(ParamsOf(f, kOutputStream), VprOf(f));
  const bool win = f == kWinMem || f == kWin50File, old = f == kMacFile5 || f == kWin50File;
  const int16_t length = int16_t(l.text.size() + (f == kCommonFile ? 1 : 0));
  w.BeginStructIO(4);
  w << l.width << l.height << l.ascent << l.descent << length << l.lines;
  if (win || f == kCommonFile) w << uint32_t(0xCCCCCCCCu);   // field 7
  w.EndStructIO();
  if (old) {
    for (int16_t i = 0; i < (l.lines > 1 ? l.lines : 1); i++) w << int16_t(7 * i);
  } else if (f == kWinMem) {
    w << int16_t(0);
  }
  if (f == kWinMem) {
    for (char c : l.text) w << uint16_t(static_cast<unsigned char>(c));
  } else {
    for (char c : l.text) w << c;
    w << char(0);
  }
  return Contents(w);
}

Bytes Translate(Form from, const Bytes& in, Form to) {
  QPHandleStream src(HandleOf(in), ParamsOf(from, kInputStream), VprOf(from));
  QPHandleStream dst(ParamsOf(to, kOutputStream), VprOf(to));
  TranslationData td;
  ElementLabelRecClass().Translate(src, dst, int32_t(in.size()), td);
  EXPECT_EQ(src.GetMarker(), int32_t(in.size())) << "the whole item is consumed";
  return Contents(dst);
}

// The fields of a Mac memory label record.
Label Fields(const Bytes& mac) {
  Label l{};
  if (mac.size() < 20) return l;
  std::memcpy(&l.width, &mac[0], 4);
  std::memcpy(&l.height, &mac[4], 4);
  std::memcpy(&l.ascent, &mac[8], 4);
  std::memcpy(&l.descent, &mac[12], 4);
  std::memcpy(&l.length, &mac[16], 2);
  std::memcpy(&l.lines, &mac[18], 2);
  if (l.length > 0 && mac.size() >= 20 + size_t(l.length)) l.text.assign(mac.begin() + 20, mac.begin() + 20 + l.length);
  return l;
}

void ExpectFields(const Label& got, const Label& want, int32_t widthAdded, const char* form) {
  EXPECT_EQ(got.width, want.width + widthAdded) << form;
  EXPECT_EQ(got.height, want.height) << form;
  EXPECT_EQ(got.ascent, want.ascent) << form;
  EXPECT_EQ(got.descent, want.descent) << form;
  EXPECT_EQ(got.lines, want.lines) << form;
  EXPECT_EQ(got.length, int16_t(want.text.size())) << form;
  EXPECT_EQ(got.text, want.text) << form;
}

const Label kOneLine{5000, 4000, 3000, 1000, 5, 1, "Hello"};
const Label kThreeLines{9000, 12000, 3000, 1000, 8, 3, "Q1\rQ2\rQ3"};
const Label kNoText{256, 0, 0, 0, 0, 0, ""};

// Each form's label read into Mac memory; the older files' labels gain one
// point of width, and a label without lines has no text.
TEST(LabelList, ALabelOfEachFormReadsIntoMacMemoryWithItsFields) {
  const struct {
    Form form;
    const char* name;
    int32_t widthAdded;
  } forms[] = {{kMacFile5, "Mac file 5", 256},
               {kWin50File, "Windows 5.0 file", 256},
               {kWinMem, "Windows memory", 0},
               {kCommonFile, "common file", 0}};
  for (const auto& f : forms)
    for (const Label& l : {kOneLine, kThreeLines, kNoText}) {
      SCOPED_TRACE(std::string(f.name) + ", " + std::to_string(l.lines) + " lines");
      Bytes mac;
      ASSERT_EQ(CodeOf([&] { mac = Translate(f.form, Stored(f.form, l), kMacMem); }), 0);
      ExpectFields(Fields(mac), l, f.widthAdded, f.name);
      EXPECT_EQ(mac.size() % 2, 0u) << f.name << ": padded to even";
      if (l.lines >= 1) { EXPECT_EQ(mac[20 + l.text.size()], 0) << f.name << ": the uncounted terminator"; }
    }
}

// Common files saved before label records were reshaped hold each record as
// its Mac memory bytes; they read back as they were.
TEST(LabelList, ACommonFileHoldingMacMemoryLabelsReadsThemAsTheyWere) {
  for (const Label& l : {kOneLine, kThreeLines, kNoText, Label{1, 2, 3, 4, 2, 1, "ab"}}) {
    const Bytes mac = Stored(kMacMem, l);
    Bytes back;
    ASSERT_EQ(CodeOf([&] { back = Translate(kCommonFile, mac, kMacMem); }), 0) << l.text;
    ExpectFields(Fields(back), l, 0, "saved before");
  }
}

// A Mac memory label written to each current form and read back keeps every
// field; the Windows forms hold field 7 as 0, Windows memory the text in
// 16-bit units counted in characters, the common file its terminator
// counted in the length.
TEST(LabelList, ALabelWrittenToEachFormAndReadBackKeepsItsFields) {
  const Bytes mac = Stored(kMacMem, kOneLine);
  const Bytes win = Translate(kMacMem, mac, kWinMem);
  ASSERT_GE(win.size(), 36u);
  uint32_t field7 = 1;
  std::memcpy(&field7, &win[20], 4);
  EXPECT_EQ(field7, 0u);
  EXPECT_EQ(win[16], 5);
  EXPECT_EQ((Bytes{win[24], win[25], win[26], win[27]}), (Bytes{0, 0, 'H', 0}));
  const Bytes common = Translate(kMacMem, mac, kCommonFile);
  ASSERT_GE(common.size(), 30u);
  EXPECT_EQ(common[16], 6);
  for (Form f : {kWinMem, kCommonFile}) {
    EXPECT_EQ(Translate(f, Translate(kMacMem, mac, f), kMacMem), mac) << int(f);
  }
  // Text beyond ASCII: UTF-16 units in Windows memory, UTF-8 elsewhere.
  const Label cafe{1, 2, 3, 4, 5, 1, "Caf\xC3\xA9"};
  const Bytes cafeWin = Translate(kMacMem, Stored(kMacMem, cafe), kWinMem);
  ASSERT_GE(cafeWin.size(), 34u);
  EXPECT_EQ(cafeWin[16], 4) << "four characters";
  EXPECT_EQ((Bytes{cafeWin[32], cafeWin[33]}), (Bytes{0xE9, 0}));
  ExpectFields(Fields(Translate(kWinMem, cafeWin, kMacMem)), cafe, 0, "Windows memory, beyond ASCII");
  // An odd-length record gets one zero byte after it.
  const Label odd{1, 2, 3, 4, 2, 1, "ab"};
  const Bytes oddMac = Stored(kMacMem, odd);
  EXPECT_EQ(oddMac.size(), 23u);
  const Bytes padded = Translate(kMacMem, oddMac, kMacMem);
  EXPECT_EQ(padded.size(), 24u);
  EXPECT_EQ(padded.back(), 0);
}

// --- the label list of an element table, saved and read back -----------------------

ElementTableHeader& HeadOf(Handle table) { return *reinterpret_cast<ElementTableHeader*>(*table); }

// An empty table whose label list holds the labels, as a chart's part table
// keeps them.
Handle TableWithLabels(const std::vector<Label>& labels) {
  Handle t = HandleOf(Bytes(sizeof(ElementTableHeader), 0));
  ElementTableHeader& h = HeadOf(t);
  h.platform = 1;
  h.chartPartTable = 1;
  h.first = h.last = h.freeHead = -1;
  Handle list = NewListHandle(kListSorted);
  for (size_t i = 0; i < labels.size(); i++) {
    const Bytes item = Stored(kMacMem, labels[i]);
    EXPECT_EQ(SetListItem(list, 0, int16_t(i + 1), item.data(), int32_t(item.size())), 0);
  }
  HeadOf(t).labelTextList = list;
  return t;
}

TEST(LabelList, AnElementTablesLabelsComeBackFromASavedFileFieldByField) {
  const std::vector<Label> labels = {kOneLine, kThreeLines};
  Handle table = TableWithLabels(labels);
  Handle back = ThroughCommonFile(table, kLittleEndian);
  ASSERT_TRUE(back);
  Handle list = HeadOf(back).labelTextList;
  ASSERT_TRUE(list);
  for (size_t i = 0; i < labels.size(); i++) {
    const int16_t id = int16_t(i + 1);
    Bytes item(size_t(GetItemSize(list, 0, id)));
    ASSERT_GE(item.size(), 20u) << id;
    ASSERT_EQ(GetListItem(list, 0, id, item.data(), int32_t(item.size())), 0);
    ExpectFields(Fields(item), labels[i], 0, "saved and read back");
  }
  for (Handle t : {table, back}) {
    mem::DisposeHandle(HeadOf(t).labelTextList);
    mem::DisposeHandle(t);
  }
}

}  // namespace
