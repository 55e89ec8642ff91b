// The service type lists: the built-in picture import and export rows, an
// unknown kind's empty list, a list grown past its first 16 entries keeping
// every field, and the entry reader's bounds.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/service_types.h"

namespace {

std::string Name(const QPTypeElem& e) { return std::string(reinterpret_cast<const char*>(e.name + 1), e.name[0]); }
std::string Extension(const QPTypeElem& e) { return std::string(e.extension, size_t(ExtensionLength(e))); }

TEST(ServiceTypes, PictureListsHoldWhatThePlatformReadsAndWrites) {
  QPTypeList* imports = GetQPTypeList(kGraphicsImportTypes);
  ASSERT_NE(imports, nullptr);
  ASSERT_EQ(imports->count, 11);
  EXPECT_EQ(imports->entries[0].fileType, FourCC("PICT"));
  EXPECT_EQ(Extension(imports->entries[0]), "pic");
  EXPECT_EQ(imports->entries[10].fileType, FourCC("PDF "));
  EXPECT_EQ(imports->entries[10].service, 30);
  for (int32_t i = 0; i < imports->count; ++i)
    for (OSType unread : {FourCC(".SGI"), FourCC("PNTG"), FourCC("8BPS")}) EXPECT_NE(+imports->entries[i].fileType, unread);
  DisposeQPTypeList(&imports);

  QPTypeList* exports = GetQPTypeList(kExportTypes);
  ASSERT_NE(exports, nullptr);
  ASSERT_EQ(exports->count, 9);
  const OSType kWanted[] = {FourCC("JPEG"), FourCC("PICT"), FourCC("BMP "), FourCC("8BPS"), FourCC("qtif"),
                            FourCC("PNGf"), FourCC("TIFF"), FourCC("TEXT"), FourCC("PDF ")};
  for (int32_t i = 0; i < 9; ++i) EXPECT_EQ(+exports->entries[i].fileType, kWanted[i]) << i;
  EXPECT_EQ(+exports->entries[7].service, 6);
  EXPECT_EQ(Name(exports->entries[8]), "Adobe PDF");
  DisposeQPTypeList(&exports);

  QPTypeList* none = GetQPTypeList(9);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->count, 0);
  EXPECT_EQ(DisposeQPTypeList(&none), 0);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(DisposeQPTypeList(nullptr), -50);
}

TEST(ServiceTypes, ASeventeenthEntryGrowsTheListTo32KeepingTheFirst16) {
  QPTypeList list{};
  const uint8_t name[] = {5, 'I', 't', 'e', 'm', 's'};
  for (int32_t i = 0; i < 16; ++i) ASSERT_EQ(AddQPTypeElem(&list, i, FourCC("TYPE") + uint32_t(i), "ext", name), 0);
  EXPECT_EQ(list.capacity, 16);
  ASSERT_EQ(AddQPTypeElem(&list, 16, FourCC("LAST"), "longerthan8", name), 0);
  EXPECT_EQ(list.capacity, 32);
  EXPECT_EQ(list.count, 17);
  for (int32_t i = 0; i < 16; ++i) {
    EXPECT_EQ(+list.entries[i].service, i);
    EXPECT_EQ(+list.entries[i].fileType, FourCC("TYPE") + uint32_t(i));
    EXPECT_EQ(Extension(list.entries[i]), "ext");
    EXPECT_EQ(Name(list.entries[i]), "Items");
  }
  EXPECT_EQ(Extension(list.entries[16]), "longerth");
  OSType type = 0;
  char ext[8] = {};
  EXPECT_EQ(GetQPTypeElem(&list, 16, &type, ext), 0);
  EXPECT_EQ(type, FourCC("LAST"));
  EXPECT_EQ(std::string(ext, 8), "longerth");
  EXPECT_EQ(GetQPTypeElem(&list, 17, &type, nullptr), -50);
  EXPECT_EQ(GetQPTypeElem(&list, -1, nullptr, nullptr), -50);
  EXPECT_EQ(GetQPTypeElem(nullptr, 0, nullptr, nullptr), -50);
  delete[] list.entries;
}

}  // namespace
