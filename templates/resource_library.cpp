#include "templates/resource_library.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "foundation/handles.h"
#include "foundation/uitools.h"
#include "foundation/unitext.h"
#include "platform/memory/owned_handle.h"
#include "platform/encoding/encoding.h"
#include "platform/resources/resources.h"
#include "templates/item_conversion.h"
#include "templates/library_record.h"
#include "templates/stored_table.h"
#include "templates/v7_library.h"

namespace {

constexpr ResType kIndexType = FourCC("LNDX"), kDescType = FourCC("DESC");
constexpr int32_t kStoredDescSize = 298;
// Every type an item's resources may have, older kinds included.
constexpr ResType kItemTypes[] = {FourCC("DESC"), FourCC("CHRT"), FourCC("PICT"), FourCC("OBJT"),
                                  FourCC("CHDA"), FourCC("CHRN"), FourCC("LFNT"), FourCC("OUTH"),
                                  FourCC("TEMP"), FourCC("BACK"), FourCC("TRAN")};

// The library's file, opened (writable when asked) and made current until
// the object goes; the file that was current before is current again after.
class OpenedLibrary {
 public:
  OpenedLibrary(const std::string& path, bool writable) : saved_(res::CurrentFile()) {
    if (!path.empty()) file_ = res::Open(path.c_str(), writable);
  }
  ~OpenedLibrary() {
    if (file_) res::Close(file_);
    res::UseFile(saved_);
  }
  ResFileRef file() const { return file_; }

 private:
  ResFileRef saved_;
  ResFileRef file_ = 0;
};

std::string PathOf(Handle library) {
  const LibraryRec* h = LibHeader(library);
  return h ? LibraryFilePath(h->libRefNum) : std::string();
}

uint16_t Swap16(uint16_t v) { return uint16_t((v >> 8) | (v << 8)); }

// A length-prefixed name of at most limit bytes from text cut on a character.
void PutName(uint8_t* at, size_t limit, const std::string& text) {
  size_t n = text.size() < limit ? text.size() : limit;
  while (n > 0 && n < text.size() && (uint8_t(text[n]) & 0xC0) == 0x80) n--;
  at[0] = uint8_t(n);
  std::memcpy(at + 1, text.data(), n);
}

// The short name's bytes decoded (UTF-8 when they are, else the best guess).
std::string ShortNameText(const TemplateDesc& d) {
  const char* bytes = reinterpret_cast<const char*>(d.bytes + 5);
  const size_t n = d.bytes[4] < 31 ? d.bytes[4] : 31;
  std::u16string text;
  if (!DecodeText(bytes, n, GetBestEncodingForText(bytes, n), &text)) return std::string();
  return UnicodeToUTF8(text);
}

bool ShortNameIsUTF8(const TemplateDesc& d) {
  const std::string bytes(reinterpret_cast<const char*>(d.bytes + 5), d.bytes[4] < 31 ? d.bytes[4] : 31);
  return bytes.empty() || UnicodeToUTF8(UTF8ToUnicode(bytes)) == bytes;
}

// Puts the record's order into the index of the current file, unwritten;
// false when it cannot. A change that could not be written puts the order
// it restored back this way, so that the file as closing writes it (when it
// can) is the file as it was.
bool PutIndex(Handle library) {
  const LibraryRec* h = LibHeader(library);
  Handle index = res::Get1(kIndexType, kLibraryIndexID);
  if (!h || !index) return false;
  const int16_t count = h->itemCount;
  if (mem::SetSize(index, 2 * count) != kNoErr) return false;
  for (int16_t i = 0; i < count; i++) {
    const int16_t id = DescItemID(*LibDesc(library, i));
    std::memcpy(*index + 2 * i, &id, 2);
  }
  res::MarkChanged(index);
  return true;
}

// Rewrites the index from the record's order and writes the file; 1 or 0.
int16_t WriteIndex(Handle library) {
  return PutIndex(library) && res::Update(res::CurrentFile()) == kNoErr ? 1 : 0;
}

void InsertDesc(Handle library, int16_t position, const TemplateDesc& desc) {
  const int16_t count = LibHeader(library)->itemCount;
  const int16_t at = position < 0 ? 0 : position > count ? count : position;
  mem::SetSize(library, kLibraryHeaderSize + kDescSize * (count + 1));
  std::memmove(*library + kLibraryHeaderSize + kDescSize * (at + 1), *library + kLibraryHeaderSize + kDescSize * at,
               size_t(kDescSize) * size_t(count - at));
  TemplateDesc d = desc;
  if (d.bytes[3]) d.bytes[1] = ClassOfKind(d.bytes[3]);
  d.setLibraryFile(uint16_t(LibHeader(library)->libRefNum));
  std::memcpy(*library + kLibraryHeaderSize + kDescSize * at, d.bytes, kDescSize);
  LibHeader(library)->itemCount = int16_t(count + 1);
}

void RemoveDesc(Handle library, int16_t index) {
  const int16_t count = LibHeader(library)->itemCount;
  std::memmove(*library + kLibraryHeaderSize + kDescSize * index,
               *library + kLibraryHeaderSize + kDescSize * (index + 1), size_t(kDescSize) * size_t(count - index - 1));
  mem::SetSize(library, kLibraryHeaderSize + kDescSize * (count - 1));
  LibHeader(library)->itemCount = int16_t(count - 1);
}

// Takes every resource of the item out of the current file.
void RemoveItemResources(int16_t id) {
  const ResFileRef file = res::CurrentFile();
  for (ResType type : kItemTypes) DisposeAResource(type, file, id);
}

// The record's descriptors and count as they were, to put back.
struct SavedRecord {
  explicit SavedRecord(Handle library) : copy(mem::Duplicate(library), &DeleteHandle) {}
  void Restore(Handle library) const {
    if (!copy) return;
    mem::SetSize(library, mem::GetSize(copy.Get()));
    std::memcpy(*library, *copy.Get(), size_t(mem::GetSize(copy.Get())));
  }
  mem::OwnedHandle copy;
};

}  // namespace

bool IsAllowedResourceItemID(int16_t id) { return id >= 128 && (id < 1000 || id > 1077); }

int16_t MakeNewResourceLibrary(const std::string& path) {
  if (res::Create(path.c_str()) == res::kDuplicateFileErr) {
    if (std::remove(path.c_str()) != 0 || res::Create(path.c_str()) != kNoErr) return 0;
  } else if (res::LastError() != kNoErr) {
    return 0;
  }
  OpenedLibrary file(path, true);
  if (!file.file()) return 0;
  mem::OwnedHandle index(mem::NewHandle(0));
  res::Add(index.Get(), kIndexType, kLibraryIndexID, "");
  if (res::LastError() != kNoErr) return 0;
  index.Release();  // the resource file keeps it
  return res::Update(file.file()) == kNoErr ? 1 : 0;
}

bool IsResourceLibraryFile(const std::string& path) {
  OpenedLibrary file(path, false);
  return file.file() && res::Get1(kIndexType, kLibraryIndexID);
}

bool BuildResourceLibraryStuff(Handle library, bool* converted) {
  if (converted) *converted = false;
  LibraryRec* h = LibHeader(library);
  if (!h) return false;
  OpenedLibrary file(PathOf(library), false);
  Handle index = file.file() ? res::Get1(kIndexType, kLibraryIndexID) : Handle(nullptr);
  if (!index) return false;
  int32_t count = res::Count1(kDescType);
  if (count > mem::GetSize(index) / 2) count = mem::GetSize(index) / 2;
  std::vector<int16_t> ids(static_cast<size_t>(count));
  if (count) std::memcpy(ids.data(), *index, size_t(count) * 2);
  std::vector<TemplateDesc> descs;
  bool older = false;
  for (int16_t id : ids) {
    Handle stored = res::Get1(kDescType, id);
    if (!stored) return false;  // an index entry without its descriptor: a damaged library
    TemplateDesc d{};
    const int32_t size = mem::GetSize(stored);
    std::memcpy(d.bytes, *stored, size_t(size < kDescSize ? size : kDescSize));
    res::Release(stored);
    if (DescPlatform(d) != kThisPlatform) {
      // Written by a host of the other byte order: the id and the file
      // number are swapped; the platform byte keeps telling the parts' order.
      uint16_t v;
      std::memcpy(&v, d.bytes + 36, 2);
      v = Swap16(v);
      std::memcpy(d.bytes + 36, &v, 2);
    }
    if (d.bytes[3]) d.bytes[1] = ClassOfKind(d.bytes[3]);
    d.setLibraryFile(uint16_t(h->libRefNum));
    const bool shortDesc = size < kStoredDescSize;
    if (DescFormatVersion(d) < kV6ItemForm) older = true;
    if (shortDesc || (DescFormatVersion(d) < kV6ItemForm && !ShortNameIsUTF8(d))) {
      const std::string text = ShortNameText(d);
      PutName(d.bytes + 4, 31, text);
      PutName(d.bytes + 42, 255, text);
      SetDescTagListOffset(d, 0xFFFFFFFFu);
    } else if (!enc::IsUTF8(DescName(d))) {
      return false;  // a current item's name is UTF-8: one that is not is damaged
    }
    descs.push_back(d);
  }
  if (mem::SetSize(library, kLibraryHeaderSize + kDescSize * int32_t(descs.size())) != kNoErr) return false;
  h = LibHeader(library);
  for (size_t i = 0; i < descs.size(); i++)
    std::memcpy(*library + kLibraryHeaderSize + kDescSize * int32_t(i), descs[i].bytes, kDescSize);
  h->itemCount = int16_t(descs.size());
  h->isResourceLibrary = 1;
  // Older items, and a fork of the old platform, are only read.
  if (older || res::IsClassicFile(file.file())) h->isReadOnly = 1;
  if (converted) *converted = older;
  return true;
}

int16_t OldStuffIntoLibrary(Handle library, int16_t position, Handle charts, Handle picture, Handle objects,
                            Handle data, Handle gather, Handle fonts, const std::string& name, int16_t elaborate,
                            int16_t replacing) {
  Handle given[6] = {charts, picture, objects, data, gather, fonts};
  auto releaseGiven = [&given] {
    for (Handle& part : given) DeleteHandle(part), part = nullptr;
  };
  TemplateDesc d{};
  const LibraryRec* h = LibHeader(library);
  if (!h || h->isReadOnly || !MakeItemDesc(&d, charts, picture, objects, data, gather, fonts, name, elaborate)) {
    releaseGiven();
    return 0;
  }
  OpenedLibrary file(PathOf(library), true);
  if (!file.file()) {
    releaseGiven();
    return 0;
  }
  int16_t id = 0;
  for (int tries = 0; tries < 4096 && !IsAllowedResourceItemID(id); tries++) id = res::Unique1ID(kDescType);
  if (!IsAllowedResourceItemID(id)) {
    releaseGiven();
    return 0;
  }
  SetDescItemID(d, id);
  d.bytes[40] = kThisPlatform;
  d.bytes[41] = kV6ItemForm;
  bool failed = false;
  auto add = [&failed, id](Handle part, ResType type) {
    if (!part) {
      failed = true;
      return;
    }
    res::Add(part, type, id, "");
    if (res::LastError() != kNoErr) {
      mem::DisposeHandle(part);
      failed = true;
    }
  };
  add(mem::HandleFromBytes(d.bytes, kStoredDescSize), kDescType);
  if (charts) add(MakeALibraryChartHandle(charts, kV6ItemForm), FourCC("CHRT"));
  if (picture) add(picture, FourCC("PICT"));
  if (objects) add(MakeALibraryObjectHandle(objects, kV6ItemForm), FourCC("OBJT"));
  // The data and gather conversions of this form hand their input back.
  if (data) add(MakeALibraryDataHandle(data, kV6ItemForm), FourCC("CHDA"));
  if (gather) add(MakeALibraryGatherHandle(gather, kV6ItemForm), FourCC("CHRN"));
  if (fonts) add(fonts, FourCC("LFNT"));
  const SavedRecord saved(library);
  if (!failed && saved.copy && (replacing < 0 || LibDesc(library, replacing))) {
    // A replaced item leaves the index in the write that puts the new one
    // in its place; its parts go only after that write.
    const int16_t replacedID = replacing >= 0 ? DescItemID(*LibDesc(library, replacing)) : int16_t(0);
    if (replacing >= 0) {
      RemoveDesc(library, replacing);
      position = replacing;
    }
    InsertDesc(library, position, d);
    if (WriteIndex(library)) {
      if (replacing >= 0) RemoveItemResources(replacedID);  // written as the file closes
      return 1;
    }
    saved.Restore(library);
    PutIndex(library);
  }
  // Nothing of the item stays: the file on disk was not changed.
  RemoveItemResources(id);
  return 0;
}

int16_t DeleteResourceLibraryItem(Handle library, int16_t index) {
  const TemplateDesc* d = LibDesc(library, index);
  if (!d || LibHeader(library)->isReadOnly) return 0;
  const int16_t id = DescItemID(*d);
  OpenedLibrary file(PathOf(library), true);
  const SavedRecord saved(library);
  if (!file.file() || !saved.copy) return 0;
  // The index goes first: a file whose index names an item without its
  // parts is a damaged library.
  RemoveDesc(library, index);
  if (WriteIndex(library)) {
    RemoveItemResources(id);  // written as the file closes
    return 1;
  }
  saved.Restore(library);
  PutIndex(library);
  return 0;
}

int16_t RenameResourceLibraryItem(Handle library, const TemplateDesc& desc) {
  const LibraryRec* h = LibHeader(library);
  if (!h || h->isReadOnly) return 0;
  int16_t index = -1;
  for (int16_t i = 0; i < h->itemCount; i++)
    if (DescItemID(*LibDesc(library, i)) == DescItemID(desc)) index = i;
  if (index < 0) return 0;
  OpenedLibrary file(PathOf(library), true);
  Handle stored = file.file() ? res::Get1(kDescType, DescItemID(desc)) : Handle(nullptr);
  if (!stored || mem::GetSize(stored) < kStoredDescSize) return 0;
  // Both names, the short one and the whole one, from the descriptor given.
  TemplateDesc named{};
  std::memcpy(named.bytes, *stored, kStoredDescSize);
  std::memcpy(named.bytes + 4, desc.bytes + 4, 32);
  std::memcpy(named.bytes + 42, desc.bytes + 42, 256);
  std::memcpy(*stored, named.bytes, kStoredDescSize);
  res::MarkChanged(stored);
  if (res::Update(file.file()) != kNoErr) return 0;
  TemplateDesc* d = LibDesc(library, index);
  std::memcpy(d->bytes + 4, desc.bytes + 4, 32);
  std::memcpy(d->bytes + 42, desc.bytes + 42, 256);
  return 1;
}

int16_t RearrangeResourceLibraryItems(Handle library, int16_t from, int16_t to) {
  if (!LibDesc(library, from) || !LibDesc(library, to) || from == to || LibHeader(library)->isReadOnly) return 0;
  OpenedLibrary file(PathOf(library), true);
  const SavedRecord saved(library);
  if (!file.file() || !saved.copy) return 0;
  const TemplateDesc moved = *LibDesc(library, from);
  RemoveDesc(library, from);
  InsertDesc(library, from < to ? int16_t(to - 1) : to, moved);
  if (WriteIndex(library)) return 1;
  saved.Restore(library);
  PutIndex(library);
  return 0;
}

Handle GetResourceLibHandle(Handle library, OSType type, int16_t itemID) {
  OpenedLibrary file(PathOf(library), false);
  Handle part = file.file() ? res::Get1(type, itemID) : Handle(nullptr);
  if (!part) return nullptr;
  Handle copy = mem::Duplicate(part);
  res::Release(part);
  return copy;
}

namespace {
bool InResourceFile(Handle library) {
  const LibraryRec* h = LibHeader(library);
  return h && h->isResourceLibrary;
}
}  // namespace

int16_t StuffIntoLibrary(Handle library, int16_t position, Handle charts, Handle picture, Handle objects,
                         Handle data, Handle gather, Handle fonts, const std::string& name, int16_t elaborate,
                         int16_t replacing) {
  return InResourceFile(library) ? OldStuffIntoLibrary(library, position, charts, picture, objects, data, gather,
                                                       fonts, name, elaborate, replacing)
                                 : NewStuffIntoLibrary(library, position, charts, picture, objects, data, gather,
                                                       fonts, name, elaborate, replacing);
}

int16_t FindLibItemNamed(Handle library, const std::string& name) {
  for (int16_t i = 0; LibDesc(library, i); i++)
    if (DescName(*LibDesc(library, i)) == name) return i;
  return -1;
}

int16_t DeleteLibraryItem(Handle library, int16_t index) {
  return InResourceFile(library) ? DeleteResourceLibraryItem(library, index) : DeleteItemInNewLib(library, index);
}

int16_t RenameLibraryItem(Handle library, const TemplateDesc& desc) {
  return InResourceFile(library) ? RenameResourceLibraryItem(library, desc) : RenameItemInNewLib(library, desc);
}

int16_t RearrangeLibraryItems(Handle library, int16_t from, int16_t to) {
  return InResourceFile(library) ? RearrangeResourceLibraryItems(library, from, to)
                                 : RearrangeItemsInNewLib(library, from, to);
}

Handle LibraryPart(Handle library, OSType type, int16_t itemID) {
  return InResourceFile(library) ? GetResourceLibHandle(library, type, itemID) : GetV7LibHandle(library, type, itemID);
}
