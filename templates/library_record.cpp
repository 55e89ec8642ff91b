#include "templates/library_record.h"
#include "platform/memory/owned_handle.h"
#include "filelib/core/finish_guard.h"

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
#include "platform/encoding/encoding.h"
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

void SetPascal(uint8_t* field, const std::string& text) {
  const std::string cut = CutName(text);
  field[0] = uint8_t(cut.size());
  std::memcpy(field + 1, cut.data(), cut.size());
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

// The file's fixed parts and fills, as the file's stream writes them: a
// structure is filled to its alignment with 0xBB, a field inside one is
// preceded by 0xFB up to its own.
constexpr uint32_t kCommonHeaderSize = 44;
constexpr uint32_t kTagListSize = 8 + 12 * kLibraryTagCount;
constexpr uint8_t kStructureFill = 0xBB;
constexpr uint8_t kFieldFill = 0xFB;

uint32_t Aligned(uint32_t n, uint32_t alignment) { return (n + alignment - 1) / alignment * alignment; }

// Little-endian fields, whatever the processor's order.
uint8_t* Put16(uint8_t* at, uint16_t v) {
  at[0] = uint8_t(v), at[1] = uint8_t(v >> 8);
  return at + 2;
}
uint8_t* Put32(uint8_t* at, uint32_t v) {
  for (int i = 0; i < 4; i++) at[i] = uint8_t(v >> (8 * i));
  return at + 4;
}

// A length-prefixed text written zero-ended, then filled to the alignment
// measured from start.
uint8_t* PutZeroEnded(uint8_t* at, const uint8_t* pascal, const uint8_t* start, uint32_t alignment) {
  std::memcpy(at, pascal + 1, pascal[0]);
  at += pascal[0];
  *at++ = 0;
  const uint32_t length = uint32_t(at - start);
  const uint32_t fill = Aligned(length, alignment) - length;
  std::memset(at, kStructureFill, fill);
  return at + fill;
}

// A library's file laid out: one block holding the common header, the
// record and every item's tag list, and the file as the pieces of that
// block and of the items' handles, in order. The pieces point into the
// handles: nothing may move them before the write.
struct V7Layout {
  std::vector<uint8_t> block;
  std::vector<files::FilePiece> pieces;
  uint64_t size = 0;
};

// A run of the file; one that goes on where the last ended joins it.
void AddPiece(V7Layout& out, const void* data, size_t size) {
  if (size == 0) return;
  out.size += size;
  if (!out.pieces.empty()) {
    files::FilePiece& last = out.pieces.back();
    if (static_cast<const uint8_t*>(last.data) + last.size == data) {
      last.size += size;
      return;
    }
  }
  out.pieces.push_back(files::FilePiece{data, size});
}

// Lays the library's file out, in one pass over the record and the entry
// table; updates every descriptor's tag-list offset and every entry's owner
// and id. 0, kNilHandleErr for a record or table too short for its items,
// kWriteErr for a file past 2 GB, or kMemFullErr.
int32_t LayOut(Handle library, V7Layout* out) {
  const LibraryRec* h = LibHeader(library);
  if (!h) return kNilHandleErr;
  const int32_t count = h->itemCount;
  int32_t recordBytes = 0, tableBytes = 0;
  uint8_t* record = reinterpret_cast<uint8_t*>(ValidBlock(library, &recordBytes));
  uint8_t* table = count > 0 ? reinterpret_cast<uint8_t*>(ValidBlock(h->itemBags, &tableBytes)) : nullptr;
  if (count < 0 || !record || int64_t(recordBytes) < kLibraryHeaderSize + int64_t(kDescSize) * count ||
      (count > 0 && (!table || int64_t(tableBytes) < int64_t(kItemBagSize) * count)))
    return kNilHandleErr;
  const WindowRef owner = h->libWindow;
  auto descAt = [record](int32_t i) { return record + kLibraryHeaderSize + kDescSize * i; };

  // The record: its own header, then each descriptor, each filled on its own.
  uint64_t recordLength = Aligned(4 + h->libPathName[0] + 1, 2);
  for (int32_t i = 0; i < count; i++) recordLength += Aligned(16 + descAt(i)[42] + 1, 4);
  const uint64_t fixed = kCommonHeaderSize + 4 + recordLength;

  // Each part's block, looked up once: where it lies and how long it is
  // (an empty handle has a place in its tag list; a missing one none).
  struct Part {
    const uint8_t* data;
    uint32_t size;
  };
  std::vector<Part> parts(size_t(count) * kLibraryTagCount);
  uint64_t at = fixed;
  for (int32_t i = 0; i < count; i++) {
    LibItemBag& bag = *reinterpret_cast<LibItemBag*>(table + kItemBagSize * i);
    TemplateDesc& d = *reinterpret_cast<TemplateDesc*>(descAt(i));
    bag.ownerWindow = owner;
    bag.itemID = DescItemID(d);
    if (at > INT32_MAX) return kWriteErr;
    SetDescTagListOffset(d, uint32_t(at));
    at += kTagListSize;
    for (int32_t tag = 1; tag <= kLibraryTagCount; tag++) {
      int32_t size = 0;
      const Ptr block = ValidBlock(GetBagSlot(bag, tag), &size);
      parts[size_t(i) * kLibraryTagCount + size_t(tag - 1)] = Part{reinterpret_cast<const uint8_t*>(block),
                                                                   block ? uint32_t(size) : 0};
      if (block) at += uint32_t(size);
    }
  }
  if (at > INT32_MAX) return kWriteErr;

  try {
    out->block.assign(size_t(fixed + kTagListSize * uint64_t(count)), 0);
    out->pieces.clear();
    out->pieces.reserve(size_t(count) * 2 + 1);
    out->size = 0;
    uint8_t* p = out->block.data();

    CommonFileHeader header;
    header.InitFromData(700, 7, kPlatformMac, kLittleEndian, kPackingNone, count, count);
    QPHandleStream headerBytes(FileParams(kOutputStream), FileVPR(kPlatformMac));
    header.Write(headerBytes);
    if (!headerBytes.GetDataHandle() || headerBytes.GetLength() != int32_t(kCommonHeaderSize)) return kMemFullErr;
    std::memcpy(p, *headerBytes.GetDataHandle(), kCommonHeaderSize);
    p = Put32(p + kCommonHeaderSize, uint32_t(recordLength));

    uint8_t* start = p;
    p = Put16(p, 0);
    p = Put16(p, uint16_t(count));
    p = PutZeroEnded(p, h->libPathName, start, 2);
    for (int32_t i = 0; i < count; i++) {
      const TemplateDesc& d = *reinterpret_cast<const TemplateDesc*>(descAt(i));
      start = p;
      // Form, platform, flags, menu class, kind, chart kind; the number
      // aligned to four.
      for (int b : {41, 40, 0, 1, 2, 3}) *p++ = d.bytes[b];
      *p++ = kFieldFill, *p++ = kFieldFill;
      p = Put32(p, uint32_t(int32_t(DescItemID(d))));
      p = Put32(p, DescTagListOffset(d));
      p = PutZeroEnded(p, d.bytes + 42, start, 4);
    }

    // Each item: its tag list from the block, then its parts where they lie.
    AddPiece(*out, out->block.data(), size_t(p - out->block.data()));
    for (int32_t i = 0; i < count; i++) {
      const Part* item = &parts[size_t(i) * kLibraryTagCount];
      const uint8_t* list = p;
      uint32_t content = DescTagListOffset(*reinterpret_cast<const TemplateDesc*>(descAt(i))) + kTagListSize;
      p = Put32(p, uint32_t(kLibraryTagCount));
      p = Put32(p, 0);
      for (int32_t tag = 1; tag <= kLibraryTagCount; tag++) {
        const Part& part = item[tag - 1];
        p = Put32(p, uint32_t(tag));
        p = Put32(p, part.data ? content : 0);
        p = Put32(p, part.size);
        content += part.size;
      }
      AddPiece(*out, list, kTagListSize);
      for (int32_t tag = 0; tag < kLibraryTagCount; tag++) AddPiece(*out, item[tag].data, item[tag].size);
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
  V7Layout layout;
  if (int32_t err = LayOut(library, &layout)) return err;
  try {
    image->clear();
    image->reserve(size_t(layout.size));
    for (const files::FilePiece& piece : layout.pieces) image->append(static_cast<const char*>(piece.data), piece.size);
  } catch (const std::bad_alloc&) {
    return kMemFullErr;
  }
  return 0;
}

namespace {

// The library's record: its path name and each item's descriptor, named and
// numbered; throws for a damaged record.
void ReadLibraryRecord(QPHandleStream& s, const LibraryRec* h, uint8_t* pathName, std::vector<TemplateDesc>* descs) {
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
    // Item names are UTF-8: one that is not comes from a damaged file.
    if (!enc::IsUTF8(name)) LException::Throw(kLibReadError);
    d.bytes[41] = b[0], d.bytes[40] = b[1], d.bytes[0] = b[2], d.bytes[1] = b[3], d.bytes[2] = b[4],
    d.bytes[3] = b[5];
    SetDescItemID(d, int16_t(id & 0xFFFF));
    d.setLibraryFile(uint16_t(h->libRefNum));
    SetDescTagListOffset(d, offset);
    SetDescName(d, name);
    descs->push_back(d);
  }
  if (s.GetMarker() - recordStart > int64_t(length)) LException::Throw(kLibReadError);
}

// Each item's parts, read from its tag list into a bag of its own; throws
// for a damaged list or a lack of memory, the bags made so far in bags.
void ReadItemParts(QPHandleStream& s, Handle bytes, const LibraryRec* h, const std::vector<TemplateDesc>& descs,
                   std::vector<LibItemBag>* bags) {
  for (const TemplateDesc& d : descs) {
    LibItemBag bag{};
    bag.ownerWindow = h->libWindow;
    bag.itemID = DescItemID(d);
    bags->push_back(bag);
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
      DeleteHandle(GetBagSlot(bags->back(), tag.id));  // a tag listed twice keeps its last content
      SetBagSlot(bags->back(), tag.id, content);
    }
  }
}

void ReleaseBags(std::vector<LibItemBag>* bags) {
  for (LibItemBag& b : *bags)
    for (int32_t tag = 1; tag <= kLibraryTagCount; tag++) DeleteHandle(GetBagSlot(b, tag));
}

// The items read become the library's: the entries it held before go with
// their parts. 0, or kMemFullErr with the library as it was.
int32_t InstallParsedItems(Handle library, const uint8_t* pathName, const std::vector<TemplateDesc>& descs,
                           std::vector<LibItemBag>* bags) {
  const int32_t count = int32_t(descs.size());
  mem::OwnedHandle ownedTable(mem::NewClearHandle(count * kItemBagSize), &DeleteHandle);
  const Handle table = ownedTable.Get();
  if (!table || mem::SetSize(library, kLibraryHeaderSize + kDescSize * count) != kNoErr) {
    ReleaseBags(bags);
    return kMemFullErr;
  }
  for (int16_t i = 0; i < LibHeader(library)->itemCount; i++)
    if (const LibItemBag* old = LibBag(library, i))
      for (int32_t tag = 1; tag <= kLibraryTagCount; tag++) DeleteHandle(GetBagSlot(*old, tag));
  LibraryRec* h = LibHeader(library);
  h->itemCount = int16_t(count);
  h->selectedItem = -1;
  h->libColumns = 1;
  std::memcpy(h->libPathName, pathName, sizeof h->libPathName);
  if (count > 0) {
    std::memcpy(*library + kLibraryHeaderSize, descs.data(), size_t(kDescSize) * size_t(count));
    std::memcpy(*table, bags->data(), size_t(kItemBagSize) * size_t(count));
  }
  if (IsValidHdl(h->itemBags)) DeleteHandle(h->itemBags);
  h->itemBags = ownedTable.Release();
  return 0;
}

}  // namespace

int32_t ParseV7LibraryImage(const std::string& image, Handle library) {
  LibraryRec* h = LibHeader(library);
  if (!h) return kNilHandleErr;
  const mem::OwnedHandle owned(mem::HandleFromBytes(image.data(), int32_t(image.size())));
  const Handle bytes = owned.Get();
  if (!bytes) return kMemFullErr;
  std::vector<TemplateDesc> descs;
  std::vector<LibItemBag> bags;
  uint8_t pathName[256] = {};
  int32_t result = 0;
  try {
    QPHandleStream s(bytes, FileParams(kInputStream), FileVPR(kPlatformCross));
    FinishGuard giveBack([&] { s.DetachDataHandle(); });  // the bytes stay this scope's, a failure or not
    ReadLibraryRecord(s, h, pathName, &descs);
    ReadItemParts(s, bytes, h, descs, &bags);
    giveBack.Done();
  } catch (const LException& e) {
    result = e.GetErrorCode();
  } catch (const std::bad_alloc&) {
    result = kMemFullErr;
  }
  if (result != 0) {
    ReleaseBags(&bags);
    return result;
  }
  return InstallParsedItems(library, pathName, descs, &bags);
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
  // Written from the laid-out block and the parts where they lie, with no
  // copy between.
  V7Layout layout;
  if (int32_t err = LayOut(library, &layout)) return err;
  return files::WriteWholeFilePieces(path, layout.pieces.data(), layout.pieces.size(), FourCC("QPM7"),
                                     FourCC("LBR7"));
}
