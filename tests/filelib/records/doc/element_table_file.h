// An element table carried through a common file of the given byte order, as
// the content of one link, and read back into memory, for the tests of
// element tables and their label lists.
#pragma once

#include <cstring>

#include <gtest/gtest.h>

#include "filelib/files/file_blocks.h"
#include "filelib/files/file_streams.h"
#include "filelib/records/doc/element_records.h"
#include "tests/filelib/file_fixtures.h"
#include "tests/filelib/fixtures.h"

namespace fixtures {

inline Handle ThroughCommonFile(Handle table, EEndian endian) {
  TempFolder dir;
  files::Ref ref = TempFolder::RefOf(dir.File("elements"));
  TranslationData td;
  {
    Bytes slot(4);
    std::memcpy(slot.data(), &table.ref, 4);
    QPHandleStream mac(HandleOf(slot), In(kPacking2), MacMem());
    QPMTypeFileStream file(ref, Out(kPacking8, endian), CommonFile());
    file.OpenDataFork(3);
    LinkHandle<ElementHeadClass> link;
    mac >> link;
    file << link;
    link.TranslateHandle(mac, file, td, kBlockElementData);
    file.CloseDataFork();
  }
  FileBlockClass::ResetFirstBlockProcessed();
  QPMTypeFileStream file(ref, In(kPacking8, endian), CommonFile());
  file.OpenDataFork(1);
  QPHandleStream mac(Out(kPacking2), MacMem());
  LinkHandle<ElementHeadClass> link;
  file >> link;
  mac << link;
  link.TranslateHandle(file, mac, td, kBlockElementData);
  EXPECT_EQ(file.GetMarker(), file.GetLength());
  file.CloseDataFork();
  Handle back;
  std::memcpy(&back.ref, *mac.GetDataHandle(), 4);
  return back;
}

}  // namespace fixtures
