// Create, delete, rename, Finder information and the type and creator rule.
#include <sys/stat.h>
#include <sys/xattr.h>

#include "tests/platform/files/scratch_folder.h"

namespace {

using namespace files;

struct Catalog : ScratchFolder {
  bool XattrsWork() {
    Put(At(".probe"), "");
    bool ok = setxattr(At(".probe").c_str(), "user.probe", "1", 1, 0) == 0;
    std::remove(At(".probe").c_str());
    return ok;
  }
  // Files made with the given bytes get the type and creator from the rule.
  struct Deduced { const char* name; std::string bytes; OSType type; OSType creator; };
  void ExpectDeduced(const std::vector<Deduced>& cases) {
    for (const Deduced& c : cases) {
      Put(At(c.name), c.bytes);
      FinderInfo info{};
      ASSERT_EQ(GetInfo(At(c.name), &info), kNoErr) << c.name;
      EXPECT_EQ(info.type, c.type) << c.name;
      EXPECT_EQ(info.creator, c.creator) << c.name;
    }
  }
};

TEST_F(Catalog, CreateMakesAnEmptyFileAndNeverReplacesOne) {
  ASSERT_EQ(Create(At("a.qp7"), FourCC("QPM7"), FourCC("QPU7")), kNoErr);
  EXPECT_EQ(Get(At("a.qp7")), "");
  Put(At("a.qp7"), "keep");
  EXPECT_EQ(Create(At("a.qp7"), FourCC("QPM7"), FourCC("QPU7")), kDuplicateNameErr);
  EXPECT_EQ(Get(At("a.qp7")), "keep");
  EXPECT_EQ(Create(At("nofolder/a"), 0, 0), kFolderNotFoundErr);
  EXPECT_EQ(Create(dir + "/", 0, 0), kBadNameErr);
  ASSERT_EQ(CreateFolder(At("sub")), kNoErr);
  EXPECT_EQ(CreateFolder(At("sub")), kDuplicateNameErr);
  EXPECT_EQ(Create(At("sub"), 0, 0), kDuplicateNameErr);
}

TEST_F(Catalog, DeleteRefusesMissingOpenAndNonEmptyItems) {
  EXPECT_EQ(Delete(At("missing")), kFileNotFoundErr);
  Put(At("open"), "x");
  int16_t ref = 0;
  ASSERT_EQ(Open(At("open"), kPermRead, &ref), kNoErr);
  EXPECT_EQ(Delete(At("open")), kFileBusyErr);
  ASSERT_EQ(Close(ref), kNoErr);
  EXPECT_EQ(Delete(At("open")), kNoErr);
  ASSERT_EQ(CreateFolder(At("sub")), kNoErr);
  Put(At("sub/x"), "x");
  EXPECT_EQ(Delete(At("sub")), kFileBusyErr);
  EXPECT_EQ(Delete(At("sub/x")), kNoErr);
  EXPECT_EQ(Delete(At("sub")), kNoErr);
  EXPECT_EQ(Listing(), "");
}

TEST_F(Catalog, RenameNeverReplacesAndRejectsBadNames) {
  Put(At("a"), "A");
  Put(At("b"), "B");
  EXPECT_EQ(Rename(At("a"), "b"), kDuplicateNameErr);
  EXPECT_EQ(Get(At("a")), "A");
  EXPECT_EQ(Get(At("b")), "B");
  for (const char* bad : {"", ".", "..", "x/y", "../escape"})
    EXPECT_EQ(Rename(At("a"), bad), kBadNameErr) << bad;
  EXPECT_EQ(Rename(At("a"), std::string(256, 'n')), kBadNameErr);
  EXPECT_EQ(Rename(At("missing"), "c"), kFileNotFoundErr);
  EXPECT_EQ(Rename(At("a"), "a"), kNoErr);
  EXPECT_EQ(Rename(At("a"), "c"), kNoErr);
  EXPECT_EQ(Listing(), "b c ");
  EXPECT_EQ(Get(At("c")), "A");
}

TEST_F(Catalog, FinderInformationTravelsInExtendedAttributes) {
  if (!XattrsWork()) GTEST_SKIP() << "no user extended attributes here";
  ASSERT_EQ(Create(At("notes.txt"), FourCC("QPM7"), FourCC("QPU6")), kNoErr);
  FinderInfo info{};
  ASSERT_EQ(GetInfo(At("notes.txt"), &info), kNoErr);
  EXPECT_EQ(info.type, FourCC("QPU6"));  // the stored type wins over the extension
  EXPECT_EQ(info.creator, FourCC("QPM7"));
  info.flags = 0x0400;
  info.v = -3;
  info.h = 77;
  ASSERT_EQ(SetInfo(At("notes.txt"), info), kNoErr);
  FinderInfo back{};
  ASSERT_EQ(GetInfo(At("notes.txt"), &back), kNoErr);
  EXPECT_EQ(back.flags, 0x0400);
  EXPECT_EQ(back.v, -3);
  EXPECT_EQ(back.h, 77);
  char raw[4];
  ASSERT_EQ(getxattr(At("notes.txt").c_str(), AttrName("type").c_str(), raw, 4), 4);
  EXPECT_EQ(std::string(raw, 4), "QPU6");
  EXPECT_EQ(GetInfo(dir, &info), kNotAFileErr);
  EXPECT_EQ(GetInfo(At("missing"), &info), kFileNotFoundErr);
}

TEST_F(Catalog, WithoutAttributesTheNameThenTheContentsDecide) {
  SetExtendedAttributesForTesting(false);
  const std::vector<Deduced> cases = {
      {"Report.QP7", "", FourCC("QPU7"), FourCC("QPM7")},
      {"old.qp6", "", FourCC("QPU6"), FourCC("QPM7")},
      {"lib.lb7", "", FourCC("LBR7"), FourCC("QPM7")},
      {"colours.qpl", "", FourCC("QPCP"), FourCC("QPM7")},
      {"fit.qcf", "", FourCC("QCRV"), FourCC("QPM7")},
      {"data.csv", "", FourCC("TEXT"), FourCC("????")},
      {"data.tsv", "", FourCC("TEXT"), FourCC("????")},
      {"figure.pdf", "", FourCC("PDF "), FourCC("????")},
      {"chart.png", "%PDF-1.4", FourCC("PNGf"), FourCC("????")},  // the extension wins over the bytes
      {"noext", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), FourCC("QPU7"), FourCC("QPM7")},
      {"noext2", "TCHT....", FourCC("QPP4"), FourCC("QPM7")},
      {"doc.unknown", "%PDF-1.7\n", FourCC("PDF "), FourCC("????")},
      {"ps", "%!PS-Adobe-3.0 EPSF-3.0", FourCC("EPSF"), FourCC("????")},
      {"pic", "\x89PNG\r\n\x1A\n", FourCC("PNGf"), FourCC("????")},
      {"short", "%P", FourCC("????"), FourCC("????")},
      {"empty", "", FourCC("????"), FourCC("????")},
      {".qp7", "", FourCC("????"), FourCC("????")},  // a hidden name, not an extension
  };
  ExpectDeduced(cases);
  // Setting succeeds but has nowhere to go: the name still decides.
  FinderInfo info{FourCC("QPU6"), FourCC("QPM7"), 0, 0, 0, 0};
  EXPECT_EQ(SetInfo(At("Report.QP7"), info), kNoErr);
  ASSERT_EQ(GetInfo(At("Report.QP7"), &info), kNoErr);
  EXPECT_EQ(info.type, FourCC("QPU7"));
}

// The program's kinds, creator and attribute names come from its identity.
TEST_F(Catalog, TheProgramsIdentityGivesItsKindsCreatorAndAttributeNames) {
  struct Restore {
    program::Identity saved = program::GetIdentity();
    ~Restore() { program::SetIdentity(saved); }
  } restore;
  program::Identity other = restore.saved;
  other.attributePrefix = "user.other.";
  other.creator = FourCC("OTHR");
  other.documents = {{"oth", FourCC("ODOC"), "OTHER DOCUMENT"}};
  ASSERT_TRUE(program::SetIdentity(other));
  SetExtendedAttributesForTesting(false);
  const std::vector<Deduced> cases = {
      {"a.OTH", "", FourCC("ODOC"), FourCC("OTHR")},
      {"b", "OTHER DOCUMENT, longer than eight bytes", FourCC("ODOC"), FourCC("OTHR")},
      {"c.qp7", "", FourCC("????"), FourCC("????")},   // no longer a kind of the program's
      {"d.pdf", "", FourCC("PDF "), FourCC("????")},   // other programs' kinds stay
  };
  ExpectDeduced(cases);
  SetExtendedAttributesForTesting(true);
  if (!XattrsWork()) GTEST_SKIP() << "no user extended attributes on this filesystem";
  ASSERT_EQ(Create(At("e"), FourCC("OTHR"), FourCC("ODOC")), kNoErr);
  char raw[4];
  ASSERT_EQ(getxattr(At("e").c_str(), "user.other.type", raw, 4), 4);
  EXPECT_EQ(std::string(raw, 4), "ODOC");
}

TEST_F(Catalog, CatalogInfoTellsFoldersLocksLengthsAndDates) {
  Put(At("f"), "12345");
  CatalogInfo info{};
  ASSERT_EQ(GetCatalogInfo(At("f"), &info), kNoErr);
  EXPECT_FALSE(info.isFolder);
  EXPECT_FALSE(info.locked);
  EXPECT_EQ(info.dataLength, 5);
  chmod(At("f").c_str(), 0444);
  ASSERT_EQ(GetCatalogInfo(At("f"), &info), kNoErr);
  EXPECT_TRUE(info.locked);
  ASSERT_EQ(GetCatalogInfo(dir, &info), kNoErr);
  EXPECT_TRUE(info.isFolder);
  EXPECT_EQ(GetCatalogInfo(At("missing"), &info), kFileNotFoundErr);

  // 1 January 2000 00:00 local time, in seconds since 1904.
  const uint32_t date = 3029529600u;
  ASSERT_EQ(SetModDate(At("f"), date), kNoErr);
  ASSERT_EQ(GetCatalogInfo(At("f"), &info), kNoErr);
  EXPECT_EQ(info.modDate, date);
}

}  // namespace
