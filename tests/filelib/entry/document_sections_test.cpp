// The section operations over a notebook head: written from memory into a
// common image with its header and tag list, and read back into memory.
#include "filelib/entry/document_sections.h"

#include <gtest/gtest.h>

#include <cstring>

#include "../fixtures.h"
#include "notebook_reads.h"
#include "filelib/entry/document_io.h"
#include "filelib/files/file_blocks.h"
#include "filelib/files/file_streams.h"
#include "../file_fixtures.h"
#include "fixture_writer.h"
#include "tests/filelib/records/doc/doc_fixtures.h"

using namespace QPIO;
using namespace fixtures;
using fixtures::TempFolder;

namespace {

Bytes MacNotebook(int16_t sheets) {
  V4NoteBookData nb;
  nb.record.sheetCount = sheets;
  nb.record.sheetRecordCount = sheets;
  nb.record.frontSheetID = 2;
  nb.record.drawingCount = 1;
  nb.record.notebookFlags = 0x1234;
  nb.record.pageFormatRecord1.words[0] = 612;
  // Every notebook has a font table and an extended colour table.
  Bytes font(68, 0);
  const char name[] = "Helvetica";
  for (size_t i = 0; i < sizeof name - 1; i++) font[i + 1] = uint8_t(name[i]);
  font[0] = uint8_t(sizeof name - 1);
  font[64] = 3;
  nb.record.fontTable.SetValue(HandleOf(font));
  Bytes colours(256);
  for (size_t i = 0; i < colours.size(); i++) colours[i] = uint8_t(i);
  nb.record.extra.extendedColors.SetValue(HandleOf(colours));
  nb.record.notebookName.SetOutputParams(true, 32, 1, kStringLengthPrefixed);
  QPHandleStream out(Out(kPacking2), MacMem());
  readfix::WriteMacNotebookHead(nb, out);
  return Contents(out);
}

// Every section this file has an operation for.
void WriteSection(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td, const QPTagItem& item) {
  switch (item.id) {
    case kTagNotebook: WriteNotebookSection(src, dst, nb, td); break;
    case kTagGatherList: SerializeGatherList(src, dst, nb, td, false); break;
    case kTagChartList: SerializeChartList(src, dst, nb, td); break;
    case kTagPrintData: SerializePrintData(src, dst, nb, td); break;
    case kTagFonts: SerializeFonts(src, dst, nb, td, LinkedHandleSize(nb.record.fontTable)); break;
    case kTagColours: SerializeColors(src, dst, nb, td); break;
    case kTagCarbonPrintInfo: SerializeMacCarbonPrintInfo(src, dst, nb, td); break;
    case kTagExtendedColours:
      SerializeExtendedColorData(src, dst, nb, td, LinkedHandleSize(nb.record.extra.extendedColors));
      break;
    case kTagPantoneColours: SerializePantoneColorData(src, dst, nb, td); break;
    case kTagLinkLocations: SerializeLinkLocations(src, dst, nb, td); break;
    case kTagLinks: SerializeLinkData(src, dst, nb, td); break;
    default: break;
  }
}

// Writes the notebook into a common image the way the writer does: in a
// block file, header and tag list first, patched at the end.
Bytes BuildImage(int16_t sheets, int16_t sheetsWritten, std::vector<QPTagItem>* itemsOut = nullptr) {
  QPHandleStream mac(HandleOf(MacNotebook(sheets)), WriteSourceParams(), WriteSourceVPRInfo());
  TemporaryImageFile temp;
  {
    QPMTypeFileStream image(temp.GetRef(), WriteFileParams(true), WriteFileVPRInfo(false));
    image.OpenDataFork(2);
    CommonFileHeader header;
    QPTagList tags;
    const int32_t tagMark = BeginCommonImage(image, false, sheets, 1, header, tags);
    V4NoteBookData written;
    TranslationData td;
    WriteTagSections(image, tags.getTagList(),
                     [&](const QPTagItem& item) { WriteSection(mac, image, written, td, item); });
    PatchCommonImage(image, 0, tagMark, false, sheetsWritten, 1, tags, written.GetSheetCountMark(),
                     written.GetSheetRecordCountMark());
    image.CloseDataFork();
    if (itemsOut) *itemsOut = tags.getTagList();
  }
  return TempFolder::Read(temp.GetPath());
}

struct ReadBack {
  V4NoteBookData notebook;
  QPFileInfo info;
  std::vector<QPTagItem> items;
  int32_t endMark = 0;
  int32_t length = 0;
  int32_t sheetsInHeader = 0;
  // The handles the memory image holds in the notebook's two table slots.
  Handle fontsInImage, coloursInImage;
};

// Reads an image the way the common-file reader does, for the sections
// this file has operations for.
void ReadImage(const Bytes& bytes, ReadBack& out) {
  TemporaryImageFile temp;
  WritePlainFile(temp.GetPath(), bytes);
  QPMTypeFileStream file(temp.GetRef(), In(kPacking8, kLittleEndian, kFloatExtended80), WriteFileVPRInfo(false));
  file.OpenDataFork(1);
  CommonFileHeader header;
  if (header.InitFromStream(file) != 0) LException::Throw(kErrFileNotIdentified);
  out.sheetsInHeader = header.GetNumberOfSheets();
  ReadCommonTagList(file, out.items);
  QPHandleStream back(*TransParamsForMacMem(), *VPRInfoForMacMem());
  TranslationData td;
  V4NoteBookData& read = out.notebook;
  FileBlockClass::ResetFirstBlockProcessed();
  ReadTagSections(file, out.items, [&](const QPTagItem& item) {
    const bool present = item.size > 0;
    switch (item.id) {
      case kTagNotebook: ReadNotebookSection(file, back, read, td, out.info, item); break;
      case kTagGatherList: SerializeGatherList(file, back, read, td, true); break;
      case kTagChartList: SerializeChartList(file, back, read, td); break;
      case kTagPrintData: SerializePrintData(file, back, read, td); break;
      case kTagFonts: SerializeFonts(file, back, read, td, int32_t(item.size)); break;
      case kTagColours: SerializeColors(file, back, read, td); break;
      case kTagCarbonPrintInfo:
        if (present) SerializeMacCarbonPrintInfo(file, back, read, td);
        break;
      case kTagExtendedColours:
        if (present) SerializeExtendedColorData(file, back, read, td, int32_t(item.size));
        break;
      case kTagPantoneColours:
        if (present) SerializePantoneColorData(file, back, read, td);
        break;
      case kTagLinkLocations:
        if (present) SerializeLinkLocations(file, back, read, td);
        break;
      case kTagLinks:
        if (present) SerializeLinkData(file, back, read, td);
        break;
      default: break;
    }
  });
  out.endMark = file.GetMarker();
  out.length = file.GetLength();
  auto slot = [&](const LinkValue<Handle>& v) {
    uint32_t ref = 0;
    std::memcpy(&ref, *back.GetDataHandle() + v.GetMark(), 4);  // memory is little-endian
    return Handle(ref);
  };
  out.fontsInImage = slot(read.record.fontTable);
  out.coloursInImage = slot(read.record.extra.extendedColors);
  file.CloseDataFork();
}

uint32_t At32(const Bytes& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

void Put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; i++) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

}  // namespace

TEST(DocumentSections, NotebookHeadTravelsThroughACommonImage) {
  std::vector<QPTagItem> items;
  const Bytes bytes = BuildImage(3, 2, &items);
  ASSERT_EQ(items.size(), 17u);
  EXPECT_EQ(items[0].offset, 256u);
  EXPECT_GT(items[0].size, 1740u);
  EXPECT_EQ(items[kTagFonts - 1].size, 16u + 68u);
  EXPECT_EQ(items[kTagExtendedColours - 1].size, 16u + 256u);
  for (int id = kTagPOCEList; id <= kTagCalcList; id++) {
    EXPECT_EQ(items[size_t(id - 1)].size, 0u);
    EXPECT_EQ(items[size_t(id - 1)].offset, items[size_t(id)].offset);
  }
  ReadBack r;
  ReadImage(bytes, r);
  EXPECT_EQ(r.sheetsInHeader, 2);
  ASSERT_EQ(r.items.size(), 17u);
  EXPECT_EQ(r.endMark, r.length);
  EXPECT_EQ(r.info.GetSheetDataMark(), int32_t(r.items[0].offset + r.items[0].size));
  const V4NoteBookData& read = r.notebook;
  // The patched counts are what the notebook reads back.
  EXPECT_EQ(read.record.sheetCount, 2);
  EXPECT_EQ(read.record.sheetRecordCount, 2);
  EXPECT_EQ(read.record.frontSheetID, 2);
  EXPECT_EQ(read.record.notebookFlags, 0x1234u);
  EXPECT_EQ(read.record.pageFormatRecord1.words[0], 612);
  // The tables came back as handles of their own, stored in the image.
  Handle fonts = r.fontsInImage;
  ASSERT_TRUE(mem::IsHandle(fonts));
  EXPECT_EQ(mem::GetSize(fonts), 68);
  EXPECT_EQ(std::string(*fonts + 1, 9), "Helvetica");
  Handle colours = r.coloursInImage;
  ASSERT_TRUE(mem::IsHandle(colours));
  EXPECT_EQ(mem::GetSize(colours), 256);
  EXPECT_EQ(uint8_t((*colours)[200]), 200);
}

TEST(DocumentSections, DamagedImagesFailWithALibraryError) {
  const Bytes good = BuildImage(1, 1);
  const size_t fontsAt = At32(good, 52 + 6 * 12 + 4);

  struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"cut inside the tag list", Bytes(good.begin(), good.begin() + 100)},
      {"cut inside the notebook", Bytes(good.begin(), good.begin() + 1000)},
      {"cut inside the font table", Bytes(good.begin(), good.begin() + long(fontsAt) + 20)},
      {"font block beyond the end", good},
      {"font block of a negative size", good},
      {"huge tag count", good},
      {"notebook section larger than the file", good},
  };
  Put32(cases[3].bytes, fontsAt + 12, 0x00FFFFF0u);
  Put32(cases[4].bytes, fontsAt + 12, 0xFFFFFF00u);
  Put32(cases[5].bytes, 44, 0x7FFFFFFFu);
  Put32(cases[6].bytes, 60, 0x7FFFFFF0u);
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReadBack r;
    EXPECT_NE(CodeOf([&] { ReadImage(c.bytes, r); }), 0);
  }
  ReadBack r;
  EXPECT_EQ(CodeOf([&] { ReadImage(good, r); }), 0);
}
