// The pieces of reading and writing a document: the summary of an old
// header, the image's header and tag list and their patch, the temporary and
// replacement files, and the copy into the compound file in pieces.
#include "filelib/entry/document_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "../file_fixtures.h"
#include "../fixtures.h"
#include "filelib/files/file_streams.h"
#include "filelib/files/storage_stream.h"
#include "fixture_writer.h"
#include "platform/program/identity.h"
#include "saved_notebook.h"

using namespace QPIO;
using fixtures::Bytes;
using fixtures::CodeOf;
using fixtures::CountNamed;
using fixtures::TempFolder;

namespace {

uint32_t LE32(const Bytes& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t LE16(const Bytes& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

}  // namespace

TEST(DocumentIO, SummaryOfAnOldHeader) {
  fixtures::OldHeader h;
  h.storedVersion = 36;
  h.programVersion = 7;
  h.sheets = 3;
  h.drawings = 2;
  h.optionalParts = 0x11;
  h.slideShows = 4;
  QPHandleStream s(fixtures::HandleOf(fixtures::OldMacHeader(h)),
                   TranslationParams(kBigEndian, kFloatExtended80, kPacking2, kInputStream),
                   VPRInfo(kVersion5, kPlatformMac, kRepresentationFile));
  MFileHeader header;
  ASSERT_EQ(header.InitFromStream(s), 0);
  MFileHeaderStruct summary;
  std::memset(&summary, 0x5A, sizeof summary);
  ASSERT_EQ(CopyMFileHeaderToStruct(header, summary), 0);
  EXPECT_EQ(summary.creator, 0x54434854u);
  EXPECT_EQ(summary.fileVersion, 5);
  EXPECT_EQ(summary.isCompoundFile, 0x5A5A5A5A);  // left to the caller
  EXPECT_EQ(summary.programVersion, 7);
  EXPECT_EQ(summary.numberOfSheets, 3);
  EXPECT_EQ(summary.numberOfDrawings, 2);
  const uint32_t optionalParts = summary.optionalParts;  // packed: copied before comparing
  EXPECT_EQ(optionalParts, 0x11u);
  EXPECT_EQ(summary.numberOfSlideShows, 4);

  MFileHeader invalid;
  MFileHeaderStruct untouched;
  std::memset(&untouched, 0x5A, sizeof untouched);
  EXPECT_EQ(CopyMFileHeaderToStruct(invalid, untouched), kErrBadMFileHeader);
  EXPECT_EQ(untouched.fileVersion, 0x5A5A5A5A);
}

TEST(DocumentIO, ImageHeaderAndTagListArePatchedInPlace) {
  for (bool version6 : {true, false}) {
    SCOPED_TRACE(version6);
    TemporaryImageFile temp;
    QPMTypeFileStream image(temp.GetRef(), WriteFileParams(true), WriteFileVPRInfo(version6));
    image.OpenDataFork(2);
    CommonFileHeader header;
    QPTagList tags;
    const int32_t tagMark = BeginCommonImage(image, version6, 5, 9, header, tags);
    EXPECT_EQ(tagMark, 52);
    EXPECT_EQ(image.GetMarker(), 256);
    // Stand-in sections: 40 bytes with two sheet-count slots at 260 and 270.
    image.WriteBlock(Bytes(40, 0xEE).data(), 40);
    tags.getTagList()[0] = QPTagItem{1, 256, 40};
    for (size_t i = 1; i < tags.getTagList().size(); i++) tags.getTagList()[i].offset = 296;
    PatchCommonImage(image, 0, tagMark, version6, 2, 1, tags, 260, 270);
    image.CloseDataFork();

    Bytes b = TempFolder::Read(temp.GetPath());
    ASSERT_EQ(b.size(), 296u);
    EXPECT_EQ(LE32(b, 8), version6 ? 600u : 700u);
    EXPECT_EQ(LE32(b, 12), version6 ? 6u : 7u);
    EXPECT_EQ(b[16], 0);     // written on the Mac side
    EXPECT_EQ(b[17], 0xFF);  // little-endian
    EXPECT_EQ(LE32(b, 20), 2u);
    EXPECT_EQ(LE16(b, 24), 1u);
    EXPECT_EQ(LE32(b, 44), 17u);
    EXPECT_EQ(LE32(b, 52), 1u);
    EXPECT_EQ(LE32(b, 56), 256u);
    EXPECT_EQ(LE32(b, 60), 40u);
    EXPECT_EQ(LE32(b, 52 + 16 * 12), 17u);
    EXPECT_EQ(LE32(b, 56 + 16 * 12), 296u);
    EXPECT_EQ(LE16(b, 260), 2u);
    EXPECT_EQ(LE16(b, 270), 2u);
    EXPECT_EQ(b[262], 0xEE);
    EXPECT_EQ(b[272], 0xEE);

    // The library's own reader takes the patched image for what it is.
    QPMTypeFileStream back(temp.GetRef(), TranslationParams(kLittleEndian, kFloatExtended80, kPacking8, kInputStream),
                           WriteFileVPRInfo(version6));
    back.OpenDataFork(1);
    CommonFileHeader read;
    EXPECT_EQ(read.InitFromStream(back), 0);
    EXPECT_EQ(read.GetFileVersion(), version6 ? kVersion6 : kVersion7);
    EXPECT_EQ(read.GetNumberOfSheets(), 2);
    back.CloseDataFork();
  }
}

// Where the filesystem has unnamed files and where it has not.
class EachKindOfFolder : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { files::SetUnnamedFilesForTesting(GetParam()); }
  void TearDown() override { files::SetUnnamedFilesForTesting(true); }
  fixtures::PrivateTemporaryFolder runtime_;
};

INSTANTIATE_TEST_SUITE_P(DocumentIO, EachKindOfFolder, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Unnamed" : "Named");
                         });

TEST_P(EachKindOfFolder, TemporaryImageFileIsPrivateAndGoesAway) {
  const std::string folder = runtime_.Path() + "/" + program::GetIdentity().folderName;
  {
    TemporaryImageFile a, b;
    EXPECT_NE(a.GetPath(), b.GetPath());
    fixtures::WritePlainFile(a.GetPath(), Bytes{4, 5, 6});
    EXPECT_EQ(TempFolder::Read(a.GetPath()), (Bytes{4, 5, 6}));
    struct stat st;
    ASSERT_EQ(stat(a.GetPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0077, 0u);
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0077, 0u);
    // An unnamed image has no name to leave behind at all.
    EXPECT_EQ(CountNamed(folder, kImageFilePrefix), GetParam() ? 0 : 2);
  }
  EXPECT_EQ(CountNamed(folder, kImageFilePrefix), 0);
}

TEST_P(EachKindOfFolder, ReplacementLeavesTheTargetWholeUntilCommitted) {
  TempFolder dir;
  std::string target = dir.File("doc.qpc", Bytes{1, 2, 3});
  const std::string folder = target.substr(0, target.rfind('/'));
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  files::FinderInfo info{};
  info.type = FourCC("QPU7");
  info.creator = FourCC("QPM7");
  ASSERT_EQ(files::SetInfo(target, info), kNoErr);
  {
    ReplacementFile r(TempFolder::RefOf(target));
    fixtures::WritePlainFile(files::RefPath(r.GetRef()), Bytes{9, 9});
    // abandoned: as after a failed write
  }
  EXPECT_EQ(TempFolder::Read(target), (Bytes{1, 2, 3}));
  EXPECT_EQ(CountNamed(folder, kReplacementFilePrefix), 0);
  {
    ReplacementFile r(TempFolder::RefOf(target));
    fixtures::WritePlainFile(files::RefPath(r.GetRef()), Bytes{7, 7, 7, 7});
    EXPECT_EQ(TempFolder::Read(target), (Bytes{1, 2, 3}));
    r.Commit();
  }
  EXPECT_EQ(TempFolder::Read(target), (Bytes{7, 7, 7, 7}));
  EXPECT_EQ(CountNamed(folder, kReplacementFilePrefix), 0);
  struct stat st;
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u) << "the target keeps its permissions";
  files::FinderInfo kept{};
  ASSERT_EQ(files::GetInfo(target, &kept), kNoErr);
  EXPECT_EQ(kept.type, info.type);
  EXPECT_EQ(kept.creator, info.creator);

  // Through a symbolic link the file it names is replaced; the link stays.
  const std::string link = folder + "/link.qpc";
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  {
    ReplacementFile r(TempFolder::RefOf(link));
    fixtures::WritePlainFile(files::RefPath(r.GetRef()), Bytes{5});
    r.Commit();
  }
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(TempFolder::Read(target), (Bytes{5}));
  unlink(link.c_str());
}

TEST(DocumentIO, ImageIsCopiedInPiecesOfAtMostOneMegabyte) {
  struct {
    int32_t length;
    std::vector<int32_t> pieces;
  } cases[] = {
      {0, {}},
      {300, {300}},
      {1048576, {1048576}},
      {1048577, {1048576, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    Bytes content(size_t(c.length));
    for (size_t i = 0; i < content.size(); i++) content[i] = uint8_t(i * 7 + i / 251);
    TemporaryImageFile temp;
    fixtures::WritePlainFile(temp.GetPath(), content);
    TempFolder dir;
    std::string path = dir.File("doc.qpc");
    files::Ref ref = TempFolder::RefOf(path);
    {
      QPMTypeFileStream source(temp.GetRef(), WriteFileParams(true), WriteFileVPRInfo(false));
      source.OpenDataFork(1);
      QPStructuredStorageStream target(ref, WriteFileParams(true), WriteFileVPRInfo(false));
      target.OpenDataFork(2);
      std::vector<int32_t> pieces;
      CopyImage(source, target, [&](int32_t n) { pieces.push_back(n); });
      EXPECT_EQ(pieces, c.pieces);
      target.CloseDataFork();
      source.CloseDataFork();
    }
    QPStructuredStorageStream in(ref, TranslationParams(kLittleEndian, kFloatExtended80, kPacking8, kInputStream),
                                 WriteFileVPRInfo(false));
    in.OpenDataFork(1);
    ASSERT_EQ(in.GetLength(), c.length);
    Bytes back(content.size());
    int32_t n = c.length;
    if (n) {
      EXPECT_EQ(in.GetBytesNoAlignment(back.data(), n), 0);
    }
    EXPECT_TRUE(back == content);
    in.CloseDataFork();
  }
}

TEST(DocumentIO, AFailedPieceEndsTheCopyWithItsCode) {
  TemporaryImageFile temp;
  fixtures::WritePlainFile(temp.GetPath(), Bytes(5000, 1));
  QPMTypeFileStream source(temp.GetRef(), WriteFileParams(true), WriteFileVPRInfo(false));
  source.OpenDataFork(1);
  TempFolder dir;
  // A compound stream that was never opened refuses the write.
  QPStructuredStorageStream target(TempFolder::RefOf(dir.File("doc.qpc")), WriteFileParams(true),
                                   WriteFileVPRInfo(false));
  EXPECT_EQ(CodeOf([&] { CopyImage(source, target); }), kErrNotInitialized);
  source.CloseDataFork();
}
