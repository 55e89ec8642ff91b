#include "templates/library_record.h"

#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "filelib/core/errors.h"
#include "filelib/files/file_headers.h"
#include "filelib/files/tag_list.h"
#include "filelib/streams/memory_streams.h"
#include "foundation/handles.h"
#include "platform/files/files.h"
#include "platform/memory/fourcc.h"

namespace {

using namespace QPIO;

// The stream settings of the version-7 library file: little-endian,
// eight-byte packing, version 7, file representation.
TranslationParams FileParams(EStreamUsage usage) {
  return TranslationParams(kLittleEndian, kFloatExtended80, kPacking8, usage);
}
VPRInfo FileVPR(EPlatform platform) { return VPRInfo(kVersion7, platform, kRepresentationFile); }

// Library files are few: a small table names the open ones.
std::vector<std::string>& OpenFiles() {
  static std::vector<std::string> files;
  return files;
}

// Text of a stored zero-ended string, cut to 255 bytes without cutting a
// character in two.
std::string CutName(std::string text) {
  if (text.size() <= 255) return text;
  size_t n = 255;
  while (n > 0 && (uint8_t(text[n]) & 0xC0) == 0x80) --n;
  text.resize(n);
  return text;
}

std::string ReadZeroEnded(QPStream& s) {
  std::string text;
  for (;;) {
    char c = 0;
    int32_t one = 1;
    if (s.GetBytesNoAlignment(&c, one) != 0 || one != 1) LException::Throw(kReadErr);
    if (c == 0) break;
    text.push_back(c);
  }
  return CutName(text);
}

void WriteZeroEnded(QPStream& s, const uint8_t* pascal) {
  int32_t n = pascal[0];
  s.PutBytesNoAlignment(pascal + 1, n);
  const char zero = 0;
  int32_t one = 1;
  s.PutBytesNoAlignment(&zero, one);
}

void SetPascal(uint8_t* field, const std::string& text) {
  const std::string cut = CutName(text);
  field[0] = uint8_t(cut.size());
  std::memcpy(field + 1, cut.data(), cut.size());
}

Handle BagHandleOrNull(const LibItemBag& bag, int32_t tag) {
  Handle slot = GetBagSlot(bag, tag);
  return IsValidHdl(slot) ? slot : Handle(nullptr);
}

// The library record and its descriptors in the file's form; the
// descriptors' tag-list offsets as they are.
void WriteRecord(QPStream& s, Handle library) {
  const LibraryRec* h = LibHeader(library);
  s.BeginStructIO(2);
  s << uint16_t(0) << int16_t(h->itemCount);
  WriteZeroEnded(s, h->libPathName);
  s.EndStructIO();
  for (int16_t i = 0; i < h->itemCount; i++) {
    const TemplateDesc& d = *LibDesc(library, i);
    s.BeginStructIO(4);
    // b0..b5: form, platform, flags, menu class, kind, chart kind.
    for (uint8_t b : {d.bytes[41], d.bytes[40], d.bytes[0], d.bytes[1], d.bytes[2], d.bytes[3]}) s << b;
    s << int32_t(DescItemID(d)) << DescTagListOffset(d);
    WriteZeroEnded(s, d.bytes + 42);
    s.EndStructIO();
  }
}

}  // namespace

// --- descriptor fields ----------------------------------------------------------------

int16_t DescItemID(const TemplateDesc& d) {
  int16_t v;
  std::memcpy(&v, d.bytes + 36, 2);
  return v;
}
void SetDescItemID(TemplateDesc& d, int16_t id) { std::memcpy(d.bytes + 36, &id, 2); }
uint32_t DescTagListOffset(const TemplateDesc& d) {
  uint32_t v;
  std::memcpy(&v, d.bytes + 298, 4);
  return v;
}
void SetDescTagListOffset(TemplateDesc& d, uint32_t offset) { std::memcpy(d.bytes + 298, &offset, 4); }
std::string DescName(const TemplateDesc& d) {
  return std::string(reinterpret_cast<const char*>(d.bytes + 43), d.bytes[42]);
}
void SetDescName(TemplateDesc& d, const std::string& name) { SetPascal(d.bytes + 42, name); }

// --- the record ---------------------------------------------------------------------

LibraryRec* LibHeader(Handle library) {
  if (!IsValidHdl(library) || mem::GetSize(library) < kLibraryHeaderSize) return nullptr;
  return reinterpret_cast<LibraryRec*>(*library);
}

TemplateDesc* LibDesc(Handle library, int16_t index) {
  const LibraryRec* h = LibHeader(library);
  if (!h || index < 0 || index >= h->itemCount ||
      mem::GetSize(library) < kLibraryHeaderSize + kDescSize * int32_t(index + 1))
    return nullptr;
  return reinterpret_cast<TemplateDesc*>(*library + kLibraryHeaderSize + kDescSize * index);
}

LibItemBag* LibBag(Handle library, int16_t index) {
  const LibraryRec* h = LibHeader(library);
  if (!h || index < 0 || index >= h->itemCount || !IsValidHdl(h->itemBags) ||
      mem::GetSize(h->itemBags) < kItemBagSize * int32_t(index + 1))
    return nullptr;
  return reinterpret_cast<LibItemBag*>(*h->itemBags + kItemBagSize * index);
}

namespace {

// Where each tag's handle lies in an entry.
int32_t SlotOffset(int32_t tag) {
  switch (tag) {
    case 1: return offsetof(LibItemBag, chartsHandle);
    case 2: return offsetof(LibItemBag, pictureHandle);
    case 3: return offsetof(LibItemBag, objectsHandle);
    case 4: return offsetof(LibItemBag, dataHandle);
    case 5: return offsetof(LibItemBag, gatherHandle);
    case 6: return offsetof(LibItemBag, fontsHandle);
    case 7: return offsetof(LibItemBag, tag7Handle);
    case 8: return offsetof(LibItemBag, tag8Handle);
    case 9: return offsetof(LibItemBag, tag9Handle);
    case 10: return offsetof(LibItemBag, tag10Handle);
    default: return -1;
  }
}

}  // namespace

Handle GetBagSlot(const LibItemBag& bag, int32_t tag) {
  const int32_t at = SlotOffset(tag);
  Handle h = nullptr;
  if (at >= 0) std::memcpy(&h, reinterpret_cast<const uint8_t*>(&bag) + at, sizeof h);
  return h;
}

bool SetBagSlot(LibItemBag& bag, int32_t tag, Handle h) {
  const int32_t at = SlotOffset(tag);
  if (at < 0) return false;
  std::memcpy(reinterpret_cast<uint8_t*>(&bag) + at, &h, sizeof h);
  return true;
}

// --- open library files ------------------------------------------------------------

int16_t OpenLibraryFile(const std::string& path) {
  auto& files = OpenFiles();
  for (size_t i = 0; i < files.size(); i++)
    if (files[i].empty()) {
      files[i] = path;
      return int16_t(i + 1);
    }
  if (files.size() >= 30000) return 0;
  files.push_back(path);
  return int16_t(files.size());
}

void CloseLibraryFile(int16_t refNum) {
  auto& files = OpenFiles();
  if (refNum >= 1 && size_t(refNum) <= files.size()) files[size_t(refNum - 1)].clear();
  while (!files.empty() && files.back().empty()) files.pop_back();
}

std::string LibraryFilePath(int16_t refNum) {
  const auto& files = OpenFiles();
  return refNum >= 1 && size_t(refNum) <= files.size() ? files[size_t(refNum - 1)] : std::string();
}

// --- the version-7 file ---------------------------------------------------------------

namespace {

// The file's bytes written to the stream; 0 or an error code.
int32_t WriteImage(Handle library, QPHandleStream& s) {
  LibraryRec* h = LibHeader(library);
  if (!h) return kNilHandleErr;
  const int16_t count = h->itemCount;
  if (count > 0 && !LibBag(library, int16_t(count - 1))) return kNilHandleErr;
  try {
    // The record's length does not depend on the offsets it holds: measure
    // it once, then lay the items out behind it.
    QPHandleStream measure(FileParams(kOutputStream), FileVPR(kPlatformMac));
    WriteRecord(measure, library);
    uint32_t at = 44 + 4 + uint32_t(measure.GetLength());
    for (int16_t i = 0; i < count; i++) {
      LibItemBag* bag = LibBag(library, i);
      TemplateDesc* d = LibDesc(library, i);
      bag->ownerWindow = LibHeader(library)->libWindow;
      bag->itemID = DescItemID(*d);
      SetDescTagListOffset(*d, at);
      at += 8 + 12 * kLibraryTagCount;
      for (int32_t tag = 1; tag <= kLibraryTagCount; tag++)
        if (Handle slot = BagHandleOrNull(*bag, tag)) at += uint32_t(mem::GetSize(slot));
    }

    s.Reserve(int32_t(at));
    CommonFileHeader header;
    header.InitFromData(700, 7, kPlatformMac, kLittleEndian, kPackingNone, count, count);
    header.Write(s);
    s << uint32_t(measure.GetLength());
    WriteRecord(s, library);
    for (int16_t i = 0; i < count; i++) {
      const LibItemBag& bag = *LibBag(library, i);
      QPTagList tags(kLibraryTagCount, 0);
      uint32_t content = DescTagListOffset(*LibDesc(library, i)) + 8 + 12 * kLibraryTagCount;
      for (QPTagItem& tag : tags.getTagList())
        if (Handle slot = BagHandleOrNull(bag, tag.id)) {
          tag.offset = content;
          tag.size = uint32_t(mem::GetSize(slot));
          content += tag.size;
        }
      tags.streamOutHeader(s);
      tags.streamOut(s);
      for (const QPTagItem& tag : tags.getTagList())
        if (Handle slot = BagHandleOrNull(bag, tag.id)) {
          int32_t n = mem::GetSize(slot);
          s.PutBytesNoAlignment(*slot, n);
        }
    }
  } catch (const LException& e) {
    return e.GetErrorCode();
  } catch (const std::bad_alloc&) {
    return kMemFullErr;
  }
  return 0;
}

}  // namespace

int32_t BuildV7LibraryImage(Handle library, std::string* image) {
  if (!image) return kNilHandleErr;
  try {
    QPHandleStream s(FileParams(kOutputStream), FileVPR(kPlatformMac));
    if (int32_t err = WriteImage(library, s)) return err;
    if (!s.GetDataHandle()) return kMemFullErr;
    image->assign(reinterpret_cast<const char*>(*s.GetDataHandle()), size_t(s.GetLength()));
  } catch (const LException& e) {
    return e.GetErrorCode();
  }
  return 0;
}

int32_t ParseV7LibraryImage(const std::string& image, Handle library) {
  LibraryRec* h = LibHeader(library);
  if (!h) return kNilHandleErr;
  Handle bytes = mem::HandleFromBytes(image.data(), int32_t(image.size()));
  if (!bytes) return kMemFullErr;
  std::vector<TemplateDesc> descs;
  std::vector<LibItemBag> bags;
  uint8_t pathName[256] = {};
  auto releaseBags = [&bags] {
    for (LibItemBag& b : bags)
      for (int32_t tag = 1; tag <= kLibraryTagCount; tag++) DeleteHandle(GetBagSlot(b, tag));
  };
  int32_t result = 0;
  try {
    QPHandleStream s(bytes, FileParams(kInputStream), FileVPR(kPlatformCross));
    CommonFileHeader header;
    if (header.InitFromStream(s) != 0 || header.GetFormatNumber() != 700 || header.GetFileVersion() < 7)
      LException::Throw(kLibNotV7);
    uint32_t length = 0;
    s >> length;
    const int64_t recordStart = s.GetMarker();
    if (recordStart + length > s.GetLength()) LException::Throw(kErrBadStoredSize);
    uint16_t word = 0;
    int16_t count = 0;
    s.BeginStructIO(2);
    s >> word >> count;
    SetPascal(pathName, ReadZeroEnded(s));
    s.EndStructIO();
    if (count < 0) LException::Throw(kErrBadStoredSize);
    for (int16_t i = 0; i < count; i++) {
      TemplateDesc d{};
      uint8_t b[6];
      s.BeginStructIO(4);
      for (uint8_t& x : b) s >> x;
      int32_t id = 0;
      uint32_t offset = 0;
      s >> id >> offset;
      const std::string name = ReadZeroEnded(s);
      s.EndStructIO();
      d.bytes[41] = b[0], d.bytes[40] = b[1], d.bytes[0] = b[2], d.bytes[1] = b[3], d.bytes[2] = b[4],
      d.bytes[3] = b[5];
      SetDescItemID(d, int16_t(id & 0xFFFF));
      d.setLibraryFile(uint16_t(h->libRefNum));
      SetDescTagListOffset(d, offset);
      SetDescName(d, name);
      descs.push_back(d);
    }
    if (s.GetMarker() - recordStart > int64_t(length)) LException::Throw(kLibReadError);
    for (const TemplateDesc& d : descs) {
      LibItemBag bag{};
      bag.ownerWindow = h->libWindow;
      bag.itemID = DescItemID(d);
      bags.push_back(bag);
      const int64_t listAt = DescTagListOffset(d);
      if (listAt + 8 > s.GetLength()) LException::Throw(kErrBadStoredSize);
      s.SetMarker(int32_t(listAt), kFromStart);
      QPTagList tags;
      tags.streamInHeader(s);
      tags.streamIn(s);
      for (const QPTagItem& tag : tags.getTagList()) {
        if (tag.id < 1 || tag.id > kLibraryTagCount || tag.size == 0) continue;
        if (int64_t(tag.offset) + tag.size > s.GetLength()) LException::Throw(kLibReadError);
        Handle content = mem::HandleFromBytes(*bytes + tag.offset, int32_t(tag.size));
        if (!content) LException::Throw(kMemFullErr);
        DeleteHandle(GetBagSlot(bags.back(), tag.id));  // a tag listed twice keeps its last content
        SetBagSlot(bags.back(), tag.id, content);
      }
    }
    s.DetachDataHandle();
  } catch (const LException& e) {
    result = e.GetErrorCode();
  } catch (const std::bad_alloc&) {
    result = kMemFullErr;
  }
  const int32_t count = int32_t(descs.size());
  Handle table = result == 0 ? mem::NewClearHandle(count * kItemBagSize) : Handle(nullptr);
  if (result == 0 && (!table || mem::SetSize(library, kLibraryHeaderSize + kDescSize * count) != kNoErr))
    result = kMemFullErr;
  if (result != 0) {
    releaseBags();
    DeleteHandle(table);
    mem::DisposeHandle(bytes);
    return result;
  }
  mem::DisposeHandle(bytes);
  h = LibHeader(library);
  h->itemCount = int16_t(count);
  h->selectedItem = -1;
  h->libColumns = 1;
  std::memcpy(h->libPathName, pathName, sizeof pathName);
  if (count > 0) {
    std::memcpy(*library + kLibraryHeaderSize, descs.data(), size_t(kDescSize) * size_t(count));
    std::memcpy(*table, bags.data(), size_t(kItemBagSize) * size_t(count));
  }
  if (IsValidHdl(h->itemBags)) DeleteHandle(h->itemBags);
  h->itemBags = table;
  return 0;
}

int32_t ReadV7LibraryFile(Handle library) {
  const LibraryRec* h = LibHeader(library);
  if (!h) return kNilHandleErr;
  const std::string path = LibraryFilePath(h->libRefNum);
  if (path.empty()) return files::kFileNotFoundErr;
  std::ifstream in(path, std::ios::binary);
  if (!in) return files::kFileNotFoundErr;
  const std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad() || image.size() > size_t(INT32_MAX)) return files::kIOErr;
  return ParseV7LibraryImage(image, library);
}

int32_t WriteV7LibraryFile(int16_t refNum, Handle library) {
  const std::string path = LibraryFilePath(refNum);
  if (path.empty()) return files::kFileNotFoundErr;
  try {
    // Written straight from the stream's bytes, with no copy between.
    QPHandleStream s(FileParams(kOutputStream), FileVPR(kPlatformMac));
    if (int32_t err = WriteImage(library, s)) return err;
    if (!s.GetDataHandle()) return kMemFullErr;
    return files::WriteWholeFile(path, *s.GetDataHandle(), size_t(s.GetLength()), FourCC("QPM7"), FourCC("LBR7"));
  } catch (const LException& e) {
    return e.GetErrorCode();
  }
}
