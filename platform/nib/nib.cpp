// Open nibs: finding a nib by name in the layout file, the table of open
// nibs, and copying layouts out of them.
//
// The layout file is read whole and its index parsed on the first Open after
// start-up or after SetLayoutFile; later Opens reuse it. Each Open decodes
// its nib afresh, so an open nib is a private copy that nothing else changes.

#include "platform/nib/nib.h"

#include <fstream>
#include <map>
#include <memory>

#include "platform/layouts/nib_format.h"
#include "platform/resources/resource_format.h"
#include "platform/resources/resources.h"

namespace nib {
namespace {

struct LayoutFile {
  bool loaded = false;  // read (a missing file is looked for again next time)
  OSErr error = kNoErr;  // kNibDamagedErr when the file is not a resource file
  std::string path;      // empty: the application's own
  std::string bytes;
  std::vector<res::StoredResource> index;
};

LayoutFile& File() {
  static LayoutFile file;
  return file;
}

std::map<NibRef, std::unique_ptr<NibContents>>& Table() {
  static std::map<NibRef, std::unique_ptr<NibContents>> table;
  return table;
}

NibRef gNextRef = 1;

// Reads the layout file when it has not been read yet. Answers kNoErr,
// kNibNotFoundErr when there is no file, kNibDamagedErr when it is damaged.
OSErr LoadFile() {
  LayoutFile& f = File();
  if (f.loaded) return f.error;
  std::string path = f.path;
  if (path.empty()) {
    std::string bundle = res::BundleFolder();
    if (bundle.empty()) return kNibNotFoundErr;
    path = bundle + "/Resources/Localizable.rsrc";
  }
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return kNibNotFoundErr;
  // Read whole in one go, straight into the bytes kept (the layouts file
  // is read at every start, for the menu bar).
  const std::streamoff size = in.tellg();
  f.loaded = true;
  f.bytes.assign(size > 0 ? size_t(size) : 0, '\0');
  in.seekg(0);
  if (size > 0) in.read(&f.bytes[0], size);
  std::string reason;
  if (!in || !res::ParseResourceFile(f.bytes.data(), f.bytes.size(), &f.index, &reason))
    f.error = kNibDamagedErr;
  return f.error;
}

const NibContents* Contents(NibRef nib) {
  auto it = Table().find(nib);
  return it == Table().end() ? nullptr : it->second.get();
}

template <typename T>
const T* Named(const std::vector<T>& list, const std::string& name) {
  for (const T& t : list)
    if (t.name == name) return &t;
  return nullptr;
}

}  // namespace

OSErr Open(const std::string& name, NibRef* out) {
  *out = 0;
  OSErr err = LoadFile();
  if (err != kNoErr) return err;
  const LayoutFile& f = File();
  for (const res::StoredResource& r : f.index) {
    if (r.type != kNibResourceType || r.name != name) continue;
    auto contents = std::make_unique<NibContents>();
    std::string reason;
    if (!ParseNib(f.bytes.data() + r.offset, r.length, contents.get(), &reason)) return kNibDamagedErr;
    *out = gNextRef++;
    Table()[*out] = std::move(contents);
    return kNoErr;
  }
  return kNibNotFoundErr;
}

void Close(NibRef nib) { Table().erase(nib); }

OSErr GetWindowLayout(NibRef nib, const std::string& name, WindowLayout* out) {
  const NibContents* c = Contents(nib);
  if (!c) return kParamErr;
  const WindowLayout* w = Named(c->windows, name);
  if (!w) return kNibObjectNotFoundErr;
  *out = *w;
  return kNoErr;
}

OSErr GetMenuLayout(NibRef nib, const std::string& name, MenuLayout* out) {
  const NibContents* c = Contents(nib);
  if (!c) return kParamErr;
  const MenuLayout* m = Named(c->menus, name);
  if (!m) return kNibObjectNotFoundErr;
  *out = *m;
  return kNoErr;
}

OSErr GetMenuBarLayout(NibRef nib, const std::string& name, MenuBarLayout* out) {
  const NibContents* c = Contents(nib);
  if (!c) return kParamErr;
  const MenuBarContents* b = Named(c->bars, name);
  if (!b) return kNibObjectNotFoundErr;
  MenuBarLayout bar;
  bar.name = b->name;
  for (const std::string& menu : b->menus) bar.menus.push_back(*Named(c->menus, menu));
  *out = std::move(bar);
  return kNoErr;
}

void SetLayoutFile(const std::string& path) {
  LayoutFile& f = File();
  f = LayoutFile();
  f.path = path;
}

}  // namespace nib
