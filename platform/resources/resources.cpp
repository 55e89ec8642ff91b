// Open resource files, the search chain, loading, releasing and writing
// resources.
//
// A file is read whole at open and its index checked (resource_format.cpp);
// resources are copied into handles when first asked for and kept attached to
// their entry until released, detached or removed, or the file is closed.
// A writable file is written back whole by Update, through a temporary file
// renamed over it. A classic resource fork (classic_fork.h) is read through
// its map and never written.

#include "platform/resources/resources.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/resources/classic_fork.h"
#include "platform/resources/resource_format.h"

namespace res {
namespace {

struct Entry {
  ResType type;
  int16_t id;
  std::string name;
  bool inFile = false;     // stored bytes exist at offset/length
  uint32_t offset = 0;
  uint32_t length = 0;
  Handle loaded = nullptr;  // the attached handle, null when not loaded
  bool changed = false;     // the handle's contents are to be written
};

struct OpenFile {
  ResFileRef ref;
  std::string path;
  bool writable;
  bool classic = false;        // a classic resource fork: read-only
  bool dirty = false;          // resources added, removed or changed
  std::string bytes;
  std::vector<Entry> entries;  // sorted by type and id
};

struct Attachment {
  ResFileRef file;
  ResType type;
  int16_t id;
};

struct Flipper {
  FlipperProc proc;
  void* refCon;
};

OSErr gLastError = kNoErr;
std::vector<std::unique_ptr<OpenFile>> gChain;  // index 0 is the top (opened last)
ResFileRef gCurrent = 0;                        // 0: the (empty) system file
ResFileRef gLastRef = 1;
std::unordered_map<uint32_t, Attachment> gAttached;  // by handle reference
std::unordered_map<ResType, Flipper> gFlippers;
uint32_t gUniqueSeed = 0x2545F491u;

OSErr SetError(OSErr err) { return gLastError = err; }

size_t ChainIndex(ResFileRef ref) {
  for (size_t i = 0; i < gChain.size(); i++)
    if (gChain[i]->ref == ref) return i;
  return gChain.size();
}

OpenFile* FileOf(ResFileRef ref) {
  size_t i = ChainIndex(ref);
  return i < gChain.size() ? gChain[i].get() : nullptr;
}

bool Before(const Entry& e, ResType type, int16_t id) {
  return e.type != type ? e.type < type : e.id < id;
}

std::vector<Entry>::iterator LowerBound(OpenFile* f, ResType type, int16_t id) {
  return std::lower_bound(f->entries.begin(), f->entries.end(), 0,
                          [&](const Entry& e, int) { return Before(e, type, id); });
}

Entry* FindEntry(OpenFile* f, ResType type, int16_t id) {
  auto it = LowerBound(f, type, id);
  return it != f->entries.end() && it->type == type && it->id == id ? &*it : nullptr;
}

bool IsAttachedHandle(Handle h) {
  return h && mem::IsHandle(h) && (mem::GetState(h) & kHandleResource);
}

// The layer's own flipper for string lists: only the count is a number.
int32_t FlipStringList(ResType, ResType, int16_t, void* data, int32_t size, bool, void*) {
  if (size < 2) return kFlipperDeclined;
  unsigned char* b = static_cast<unsigned char*>(data);
  std::swap(b[0], b[1]);
  return kNoErr;
}

// Runs the type's flipper over data; answers kNoErr or a refusal other than
// declining.
int32_t Flip(const Entry& e, void* data, int32_t size, bool currentlyNative) {
  FlipperProc proc = e.type == kStringListType ? FlipStringList : nullptr;
  void* refCon = nullptr;
  auto it = gFlippers.find(e.type);
  if (it != gFlippers.end()) {
    proc = it->second.proc;
    refCon = it->second.refCon;
  }
  if (!proc) return kNoErr;
  int32_t result = proc(kResourceDomain, e.type, e.id, data, size, currentlyNative, refCon);
  return result == kFlipperDeclined ? kNoErr : result;
}

void Attach(OpenFile* f, Entry* e, Handle h) {
  mem::SetResourceFlag(h, true);
  e->loaded = h;
  gAttached[h.ref] = Attachment{f->ref, e->type, e->id};
}

// Loads an entry into a new resource handle, flipped to host order.
Handle Load(OpenFile* f, Entry* e) {
  if (e->loaded && IsAttachedHandle(e->loaded)) {
    SetError(kNoErr);
    return e->loaded;
  }
  if (e->loaded) gAttached.erase(e->loaded.ref);  // freed behind our back
  e->loaded = nullptr;
  if (!e->inFile) {  // added, then freed before it was written: nothing left
    SetError(kResNotFound);
    return nullptr;
  }
  Handle h = mem::HandleFromBytes(f->bytes.data() + e->offset, int32_t(e->length));
  if (!h) {
    SetError(mem::LastError());
    return nullptr;
  }
  if (int32_t result = Flip(*e, *h, int32_t(e->length), false)) {
    mem::DisposeHandle(h);
    SetError(OSErr(result));
    return nullptr;
  }
  Attach(f, e, h);
  SetError(kNoErr);
  return h;
}

bool ReadWholeFile(const char* path, std::string* out, OSErr* err) {
  FILE* fp = std::fopen(path, "rb");
  if (!fp) {
    *err = kFileNotFoundErr;
    return false;
  }
  out->clear();
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, fp)) > 0) out->append(buffer, n);
  bool failed = std::ferror(fp) != 0;
  std::fclose(fp);
  *err = failed ? OSErr(kIOErr) : OSErr(kNoErr);
  return !failed;
}

bool IsCompiledForm(const std::string& bytes) {
  return bytes.size() >= 4 && bytes.compare(0, 4, "QPRS") == 0;
}

// Reads and checks a file's bytes and index into f: our compiled form by its
// magic, else a classic fork.
OSErr LoadFile(OpenFile* f) {
  OSErr err;
  if (!ReadWholeFile(f->path.c_str(), &f->bytes, &err)) return err;
  std::vector<StoredResource> stored;
  std::string reason;
  f->classic = !IsCompiledForm(f->bytes);
  const bool parsed = f->classic ? ParseClassicFork(f->bytes.data(), f->bytes.size(), &stored, &reason)
                                 : ParseResourceFile(f->bytes.data(), f->bytes.size(), &stored, &reason);
  if (!parsed) return kResFileDamaged;
  f->entries.clear();
  for (StoredResource& s : stored) {
    Entry e;
    e.type = s.type;
    e.id = s.id;
    e.name = std::move(s.name);
    e.inFile = true;
    e.offset = s.offset;
    e.length = s.length;
    f->entries.push_back(std::move(e));
  }
  return kNoErr;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::string temporary = path + ".part";
  FILE* fp = std::fopen(temporary.c_str(), "wb");
  if (!fp) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), fp) == bytes.size();
  ok = std::fflush(fp) == 0 && ok;
  ok = fsync(fileno(fp)) == 0 && ok;
  ok = std::fclose(fp) == 0 && ok;
  if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(temporary.c_str());
  return ok;
}

// The file and entry an attached handle belongs to, or null.
Entry* AttachedEntry(Handle h, OpenFile** file) {
  auto it = gAttached.find(h.ref);
  if (it == gAttached.end() || !IsAttachedHandle(h)) return nullptr;
  OpenFile* f = FileOf(it->second.file);
  Entry* e = f ? FindEntry(f, it->second.type, it->second.id) : nullptr;
  if (!e || e->loaded != h) return nullptr;
  *file = f;
  return e;
}

// The entry of an attached handle whose file may be changed; else null with
// the error set (kResNotFound, kWritePermissionErr).
Entry* ChangeableEntry(Handle h, OpenFile** file) {
  Entry* e = AttachedEntry(h, file);
  if (!e) {
    SetError(kResNotFound);
    return nullptr;
  }
  if (!(*file)->writable) {
    SetError(kWritePermissionErr);
    return nullptr;
  }
  return e;
}

// Takes h off its entry: the entry forgets it and it is no longer a resource.
bool Unattach(Handle h, OpenFile** file, Entry** entry) {
  Entry* e = AttachedEntry(h, file);
  if (!e) return false;
  gAttached.erase(h.ref);
  e->loaded = nullptr;
  mem::SetResourceFlag(h, false);
  *entry = e;
  return true;
}

}  // namespace

OSErr LastError() { return gLastError; }

ResFileRef Open(const char* path, bool writable) {
  if (!path) {
    SetError(kParamErr);
    return 0;
  }
  for (auto& f : gChain) {
    if (f->path == path) {
      gCurrent = f->ref;
      SetError(kNoErr);
      return f->ref;
    }
  }
  if (writable && access(path, F_OK) == 0 && access(path, W_OK) != 0) {
    SetError(kPermissionErr);
    return 0;
  }
  auto file = std::make_unique<OpenFile>();
  file->path = path;
  file->writable = writable;
  if (OSErr err = LoadFile(file.get())) {
    SetError(err);
    return 0;
  }
  if (writable && file->classic) {
    SetError(kWritePermissionErr);
    return 0;
  }
  do {
    gLastRef = gLastRef >= 32767 ? 2 : ResFileRef(gLastRef + 1);
  } while (FileOf(gLastRef));
  file->ref = gLastRef;
  gChain.insert(gChain.begin(), std::move(file));
  gCurrent = gLastRef;
  SetError(kNoErr);
  return gCurrent;
}

bool IsClassicFile(ResFileRef ref) {
  const OpenFile* f = FileOf(ref);
  SetError(f ? OSErr(kNoErr) : OSErr(kResFileNotOpen));
  return f && f->classic;
}

ResType FileTypeInContainer(const char* path) {
  std::string bytes;
  OSErr err;
  if (!path || !ReadWholeFile(path, &bytes, &err)) return 0;
  return ContainerFileType(bytes.data(), bytes.size());
}

OSErr Create(const char* path) {
  std::string bytes, reason;
  BuildResourceFile({}, &bytes, &reason);
  int fd = open(path, O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (fd < 0) return SetError(errno == EEXIST ? OSErr(kDuplicateFileErr) : OSErr(kIOErr));
  bool ok = write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
  ok = close(fd) == 0 && ok;
  if (!ok) std::remove(path);
  return SetError(ok ? OSErr(kNoErr) : OSErr(kIOErr));
}

void Close(ResFileRef ref) {
  size_t i = ChainIndex(ref);
  if (i == gChain.size()) {
    SetError(kResFileNotOpen);
    return;
  }
  OpenFile* f = gChain[i].get();
  OSErr err = f->dirty ? Update(ref) : OSErr(kNoErr);
  for (Entry& e : f->entries) {
    if (!e.loaded) continue;
    gAttached.erase(e.loaded.ref);
    if (IsAttachedHandle(e.loaded)) mem::DisposeHandle(e.loaded);
  }
  if (gCurrent == ref) gCurrent = i + 1 < gChain.size() ? gChain[i + 1]->ref : 0;
  gChain.erase(gChain.begin() + long(i));
  SetError(err);
}

ResFileRef CurrentFile() {
  SetError(kNoErr);
  return gCurrent;
}

void UseFile(ResFileRef ref) {
  if (ref != 0 && !FileOf(ref)) {
    SetError(kResFileNotOpen);
    return;
  }
  gCurrent = ref;
  SetError(kNoErr);
}

Handle Get(ResType type, int16_t id) {
  if (gCurrent != 0) {
    for (size_t i = ChainIndex(gCurrent); i < gChain.size(); i++) {
      if (Entry* e = FindEntry(gChain[i].get(), type, id)) return Load(gChain[i].get(), e);
    }
  }
  SetError(kResNotFound);
  return nullptr;
}

Handle Get1(ResType type, int16_t id) {
  OpenFile* f = FileOf(gCurrent);
  Entry* e = f ? FindEntry(f, type, id) : nullptr;
  if (e) return Load(f, e);
  SetError(kResNotFound);
  return nullptr;
}

int16_t Count1(ResType type) {
  SetError(kNoErr);
  OpenFile* f = FileOf(gCurrent);
  if (!f) return 0;
  long count = std::count_if(f->entries.begin(), f->entries.end(),
                             [&](const Entry& e) { return e.type == type; });
  return int16_t(std::min(count, 32767L));
}

void Release(Handle h) {
  OpenFile* f;
  Entry* e;
  if (!Unattach(h, &f, &e)) {
    SetError(kResNotFound);
    return;
  }
  if (!e->inFile) {  // an added resource not yet written keeps its handle
    Attach(f, e, h);
    SetError(kNoErr);
    return;
  }
  e->changed = false;  // unwritten changes go with the handle
  mem::DisposeHandle(h);
  SetError(kNoErr);
}

void Detach(Handle h) {
  OpenFile* f;
  Entry* e;
  if (!Unattach(h, &f, &e)) {
    SetError(kResNotFound);
    return;
  }
  e->changed = false;
  SetError(kNoErr);
}

bool IsResource(Handle h) {
  OpenFile* f;
  return AttachedEntry(h, &f) != nullptr;
}

void Add(Handle h, ResType type, int16_t id, const std::string& name) {
  OpenFile* f = FileOf(gCurrent);
  if (!f) {
    SetError(kResFileNotOpen);
    return;
  }
  if (!f->writable) {
    SetError(kWritePermissionErr);
    return;
  }
  if (!mem::IsHandle(h) || IsResource(h) || name.size() > 255 || FindEntry(f, type, id)) {
    SetError(kAddResFailed);
    return;
  }
  Entry e;
  e.type = type;
  e.id = id;
  e.name = name;
  e.changed = true;
  Entry* added = &*f->entries.insert(LowerBound(f, type, id), std::move(e));
  Attach(f, added, h);
  f->dirty = true;
  SetError(kNoErr);
}

void MarkChanged(Handle h) {
  OpenFile* f;
  Entry* e = ChangeableEntry(h, &f);
  if (!e) return;
  e->changed = true;
  f->dirty = true;
  SetError(kNoErr);
}

void Remove(Handle h) {
  OpenFile* f;
  Entry* e = ChangeableEntry(h, &f);
  if (!e) return;
  Unattach(h, &f, &e);
  f->entries.erase(f->entries.begin() + (e - f->entries.data()));
  f->dirty = true;
  SetError(kNoErr);
}

OSErr Update(ResFileRef ref) {
  OpenFile* f = FileOf(ref);
  if (!f) return SetError(kResFileNotOpen);
  if (!f->dirty) return SetError(kNoErr);
  if (!f->writable) return SetError(kWritePermissionErr);
  std::vector<ResourceToWrite> out;
  for (Entry& e : f->entries) {
    ResourceToWrite w{e.type, e.id, e.name, std::string()};
    if (e.changed && IsAttachedHandle(e.loaded)) {
      w.data.assign(*e.loaded, size_t(mem::GetSize(e.loaded)));
      if (int32_t result = Flip(e, &w.data[0], int32_t(w.data.size()), true))
        return SetError(OSErr(result));
    } else if (e.inFile) {
      w.data = f->bytes.substr(e.offset, e.length);
    } else {
      continue;  // added, then freed by its owner before it was written
    }
    out.push_back(std::move(w));
  }
  std::string bytes, reason;
  if (!BuildResourceFile(std::move(out), &bytes, &reason) || !WriteWholeFile(f->path, bytes))
    return SetError(kIOErr);
  // The written file is the file now: take its offsets, keep what is loaded.
  std::vector<Entry> old = std::move(f->entries);
  if (OSErr err = LoadFile(f)) {
    f->entries = std::move(old);
    return SetError(err);
  }
  for (Entry& e : old) {
    Entry* now = FindEntry(f, e.type, e.id);
    if (now && e.loaded) now->loaded = e.loaded;
  }
  f->dirty = false;
  return SetError(kNoErr);
}

int16_t Unique1ID(ResType type) {
  OpenFile* f = FileOf(gCurrent);
  long taken = f ? std::count_if(f->entries.begin(), f->entries.end(),
                                 [&](const Entry& e) { return e.type == type && e.id > 0; })
                 : 0;
  if (taken >= 32767) {  // every positive id is taken
    SetError(kAddResFailed);
    return 0;
  }
  for (;;) {
    gUniqueSeed = gUniqueSeed * 1103515245u + 12345u;
    int16_t id = int16_t(1 + (gUniqueSeed >> 16) % 32767);
    if (!f || !FindEntry(f, type, id)) {
      SetError(kNoErr);
      return id;
    }
  }
}

std::string GetIndexedString(int16_t listId, int16_t index) {
  Handle h = Get(kStringListType, listId);
  if (!h) return std::string();
  const unsigned char* b = reinterpret_cast<const unsigned char*>(*h);
  int32_t size = mem::GetSize(h);
  SetError(kNoErr);
  if (size < 2 || index < 1) return std::string();
  int16_t count;
  std::memcpy(&count, b, 2);  // host order after the flip
  if (index > count) return std::string();
  int32_t at = 2;
  for (int16_t i = 1; i < index; i++) {
    if (at >= size) return std::string();
    at += 1 + b[at];
  }
  if (at >= size || at + 1 + b[at] > size) return std::string();  // damaged list
  return std::string(reinterpret_cast<const char*>(b + at + 1), b[at]);
}

bool GetIndexedPattern(int16_t listId, int16_t index, Pattern* out) {
  std::memset(out->pat, 0, sizeof out->pat);
  Handle h = Get(FourCC("PAT#"), listId);
  if (!h) return false;
  const unsigned char* b = reinterpret_cast<const unsigned char*>(*h);
  const int32_t size = mem::GetSize(h);
  SetError(kNoErr);
  // A big-endian count, then the patterns, eight bytes each.
  const int32_t count = size >= 2 ? (b[0] << 8 | b[1]) : 0;
  const bool found = index >= 1 && index <= count && 2 + int32_t(index) * 8 <= size;
  if (found) std::memcpy(out->pat, b + 2 + (index - 1) * 8, sizeof out->pat);
  Release(h);
  return found;
}

ResFileRef OpenApplicationResources(const char* path) {
  if (path) return Open(path);
  std::string bundle = BundleFolder();
  if (bundle.empty()) {
    SetError(kFileNotFoundErr);
    return 0;
  }
  return Open((bundle + "/Resources/Localizable.rsrc").c_str());
}

OSErr InstallFlipper(ResType domain, ResType type, FlipperProc proc, void* refCon) {
  if (domain != kResourceDomain) return SetError(kParamErr);
  if (proc) gFlippers[type] = Flipper{proc, refCon};
  else gFlippers.erase(type);
  return SetError(kNoErr);
}

}  // namespace res
