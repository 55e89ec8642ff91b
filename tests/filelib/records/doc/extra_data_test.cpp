// The document extra data: its memory layout, the common file round trip of
// its fields and of the flattened print objects.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "filelib/files/file_blocks.h"
#include "filelib/files/file_streams.h"
#include "filelib/records/doc/extra_data.h"
#include "filelib/text/text_converter.h"
#include "tests/filelib/file_fixtures.h"
#include "tests/filelib/fixtures.h"
#include "tests/filelib/records/doc/doc_fixtures.h"
#include "tests/filelib/text_converters.h"

using namespace QPIO;
using namespace fixtures;
using namespace std::placeholders;

namespace {

// The text converters the document layer installs before every read and write.
class ExtraDataFile : public ::testing::Test {
 protected:
  fixtures::CommonTextConverters converters_;
};

// A Mac memory image of the record: written from d, then the object slots
// patched with real handles as the application holds them.
Bytes MacImage(const V4DocumentExtraData::data& d, Handle settings1, Handle format1, Handle format2) {
  QPHandleStream s(Out(kPacking2), MacMem());
  s << d;
  Bytes image = Contents(s);
  std::memcpy(&image[472], &settings1.ref, 4);
  std::memcpy(&image[476], &format1.ref, 4);
  uint32_t none = 0;
  std::memcpy(&image[480], &none, 4);  // print settings 2: none
  std::memcpy(&image[484], &format2.ref, 4);
  return image;
}

}  // namespace

TEST(DocumentExtraData, MacMemoryLayout) {
  V4DocumentExtraData::data d;
  d.printHeader.handle = Handle(0x40000010u);
  d.docWord11 = 0x1234;
  QPHandleStream s(Out(kPacking2), MacMem());
  s << d;
  Bytes image = Contents(s);
  ASSERT_EQ(image.size(), 488u);
  EXPECT_EQ(image[468], 1);  // the print header's presence flag
  EXPECT_EQ(image[114], 0x34);
  EXPECT_EQ(image[196], 0);  // an empty title: its length byte
}

TEST(DocumentExtraData, CommonFileOffsetsFollowTheTitle) {
  for (const char* title : {"", "Plan"}) {
    V4DocumentExtraData::data d;
    std::strcpy(d.documentTitle.GetString(), title);
    d.documentTitle.ResetInputStringBytes();
    QPHandleStream s(Out(kPacking8), CommonFile());
    s << d;
    // Slots from 204 (empty title) or 208, nine of them, then the end.
    EXPECT_EQ(s.GetLength(), std::string(title).empty() ? 240 : 244) << title;
  }
}

// Memory to the common file and back: the outliner and sorter IDs are
// kept, since the sheets they name are kept too; textField1 keeps its first 16 bytes behind the word 72,
// the print objects come back byte for byte, and the absent one stays absent.
TEST_F(ExtraDataFile, CommonFileRoundTripKeepsThePrintObjects) {
  const Bytes settingsBytes = {1, 2, 3, 4, 5, 6, 7};
  const Bytes formatBytes = {0xF0, 0xE0, 0xD0};
  const Bytes format2Bytes(300, 0x5A);
  Handle settings1 = HandleOf(settingsBytes), format1 = HandleOf(formatBytes), format2 = HandleOf(format2Bytes);

  V4DocumentExtraData::data d;
  d.outlinerSheetID = 3;
  d.sorterSheetID = 4;
  d.lastSheetID = 9;
  d.pageSize.pagePair = 0x00030002;
  for (int i = 0; i < 20; i++) d.textField1[i] = uint8_t(0x60 + i);
  std::strcpy(d.documentTitle.GetString(), "Plan");
  d.documentTitle.ResetInputStringBytes();
  const Bytes image = MacImage(d, settings1, format1, format2);

  TempFolder dir;
  files::Ref ref = TempFolder::RefOf(dir.File("common"));
  TranslationData td;
  {
    QPHandleStream mac(HandleOf(image), In(kPacking2), MacMem());
    QPMTypeFileStream file(ref, Out(kPacking8), CommonFile());
    file.OpenDataFork(3);
    V4DocumentExtraData extra;
    extra.Translate(mac, file, td);
    V4DocumentExtraData::TranslateCarbonPrintData(extra.record, mac, file, td);
    file.CloseDataFork();
  }
  FileBlockClass::ResetFirstBlockProcessed();
  QPMTypeFileStream file(ref, In(kPacking8), CommonFile());
  file.OpenDataFork(1);
  QPHandleStream mac(Out(kPacking2), MacMem());
  V4DocumentExtraData extra;
  extra.Translate(file, mac, td);
  V4DocumentExtraData::TranslateCarbonPrintData(extra.record, file, mac, td);
  EXPECT_EQ(file.GetMarker(), file.GetLength());
  file.CloseDataFork();

  const V4DocumentExtraData::data& r = extra.record;
  EXPECT_EQ(r.outlinerSheetID, 3);
  EXPECT_EQ(r.sorterSheetID, 4);
  EXPECT_EQ(r.lastSheetID, 9);
  EXPECT_EQ(r.textField1Word, 72u);
  EXPECT_EQ(r.textField1[15], 0x60 + 15);
  EXPECT_EQ(r.pageSize.pagePair, 0x00030002);
  EXPECT_STREQ(r.documentTitle.GetString(), "Plan");

  Bytes back = Contents(mac);
  ASSERT_EQ(back.size(), 488u);
  Handle got[4];
  for (int i = 0; i < 4; i++) std::memcpy(&got[i].ref, &back[472 + 4 * i], 4);
  ASSERT_TRUE(mem::IsHandle(got[0]) && mem::IsHandle(got[1]) && mem::IsHandle(got[3]));
  EXPECT_EQ(HandleBytes(got[0]), settingsBytes);
  EXPECT_EQ(HandleBytes(got[1]), formatBytes);
  EXPECT_EQ(got[2], Handle(nullptr));
  EXPECT_EQ(HandleBytes(got[3]), format2Bytes);
  for (Handle h : {got[0], got[1], got[3], settings1, format1, format2}) mem::DisposeHandle(h);
}

// A Windows 5.0 file has no outliner or sorter sheets: their IDs are -1.
TEST(DocumentExtraData, WindowsFiveRecordIs456Bytes) {
  V4DocumentExtraData::data d;
  d.outlinerSheetID = 3;
  d.sorterSheetID = 4;
  const docfix::Form win50 = docfix::Win50Form();
  QPHandleStream s(win50.Params(kOutputStream), win50.vpr);
  s << d;
  ASSERT_EQ(s.GetLength(), 456);
  QPHandleStream in(s.GetDataHandle(), win50.Params(kInputStream), win50.vpr);
  V4DocumentExtraData::data back;
  in >> back;
  EXPECT_EQ(in.GetMarker(), 456);
  EXPECT_EQ(back.outlinerSheetID, -1);
  EXPECT_EQ(back.sorterSheetID, -1);
  s.DetachDataHandle();
}

// The print header travels with the print data: from memory into the
// common file as a block of type 7, and back as a new handle in its slot.
TEST_F(ExtraDataFile, PrintHeaderTravelsWithThePrintData) {
  PrintHeaderClass::data header;
  header.options = PrintHeaderClass::kNewDocumentOptions;
  std::strcpy(header.title.GetString(), "Quarterly");
  header.title.ResetInputStringBytes();
  QPHandleStream headerImage(Out(kPacking2), MacMem());
  TranslationData td;
  PrintHeaderClass::WriteData(header, headerImage, td);
  const Bytes headerBytes = Contents(headerImage);
  ASSERT_EQ(headerBytes.size(), 356u);
  Handle h = HandleOf(headerBytes);

  V4DocumentExtraData::data d;
  d.printHeader.handle = h;
  Bytes image;
  {
    QPHandleStream s(Out(kPacking2), MacMem());
    s << d;
    image = Contents(s);
  }
  std::memcpy(&image[468], &h.ref, 4);

  docfix::BlockFile file(docfix::CommonForm());
  const Bytes stored = file.Write([&](QPStream& f) {
    QPHandleStream mac(HandleOf(image), In(kPacking2), MacMem());
    V4DocumentExtraData extra;
    extra.Translate(mac, f, td);
    V4DocumentExtraData::TranslatePrintDataHandles(extra.record, mac, f, td);
  });
  file.Read(stored, [&](QPMTypeFileStream& f) {
    QPHandleStream mac(Out(kPacking2), MacMem());
    V4DocumentExtraData extra;
    extra.Translate(f, mac, td);
    V4DocumentExtraData::TranslatePrintDataHandles(extra.record, f, mac, td);
    EXPECT_EQ(f.GetMarker(), f.GetLength());
    const Bytes back = Contents(mac);
    ASSERT_EQ(back.size(), 488u);
    Handle got;
    std::memcpy(&got.ref, &back[468], 4);
    ASSERT_TRUE(mem::IsHandle(got));
    EXPECT_EQ(HandleBytes(got), headerBytes);
    mem::DisposeHandle(got);
  });
  mem::DisposeHandle(h);
}

// The old Mac file's trailing step: link locations, the placeholder block,
// then the colour tables and the EPS/PDF list while the file goes on. A
// file ending before the group skips it; one ending inside it keeps what
// came before.
TEST(DocumentExtraData, OldMacTrailingStepStopsQuietlyAtTheEnd) {
  const Bytes colours = docfix::ColourRamp();
  const Bytes head = [] {
    Bytes b = docfix::OldMacBlock(28, {});
    Bytes placeholder = docfix::OldMacBlock(0, {});
    b.insert(b.end(), placeholder.begin(), placeholder.end());
    return b;
  }();
  auto join = [](std::initializer_list<Bytes> parts) {
    Bytes b;
    for (const Bytes& p : parts) b.insert(b.end(), p.begin(), p.end());
    return b;
  };
  const Bytes colourBlock = docfix::OldMacBlock(29, colours);
  const Bytes pantone = docfix::OldMacBlock(31, Bytes(2624, 0x11));
  const Bytes eps = docfix::OldMacBlock(32, Bytes(16, 0));
  struct {
    const char* name;
    Bytes bytes;
    bool colours, pantone, eps;
  } cases[] = {
      {"ends after the placeholder", head, false, false, false},
      {"ends after the colours", join({head, colourBlock}), true, false, false},
      {"whole group", join({head, colourBlock, pantone, eps}), true, true, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    V4DocumentExtraData::data d;
    d.pantoneColors.handle = Handle(1u);  // the flags the file held
    d.epsPdfData.handle = Handle(1u);
    QPHandleStream mac(Out(kPacking2), MacMem());
    mac << d;
    docfix::BlockFile file(docfix::OldMacForm());
    file.Read(c.bytes, [&](QPMTypeFileStream& f) {
      TranslationData td;
      EXPECT_EQ(CodeOf([&] { V4DocumentExtraData::TranslateHandles(d, f, mac, td); }), 0);
      EXPECT_EQ(f.GetMarker(), int32_t(c.bytes.size()));
    });
    const Bytes back = Contents(mac);
    ASSERT_EQ(back.size(), 488u);
    const int32_t sizes[3] = {256, 2624, 16};
    const bool expected[3] = {c.colours, c.pantone, c.eps};
    for (int i = 0; i < 3; i++) {
      Handle got;
      std::memcpy(&got.ref, &back[456 + 4 * size_t(i)], 4);
      EXPECT_EQ(mem::IsHandle(got), expected[i]) << i;
      if (mem::IsHandle(got)) {
        EXPECT_EQ(mem::GetSize(got), sizes[i]) << i;
        mem::DisposeHandle(got);
      }
    }
  }
}
