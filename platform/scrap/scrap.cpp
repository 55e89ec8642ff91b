// The in-memory scrap: one list of flavours, the token of its generation, and
// the observer through which the display backend follows it.
#include "platform/scrap/scrap.h"

#include <cstring>

namespace scrap {
namespace {

std::vector<Flavor> gFlavors;
ScrapRef gToken = 1;
Observer gObserver{};

Flavor* Find(FlavorType type) {
  for (Flavor& f : gFlavors)
    if (f.type == type) return &f;
  return nullptr;
}

// Tells the observer through one of its entries; a missing entry is not told.
void Tell(void (*Observer::*entry)(void* user)) {
  if (const auto tell = gObserver.*entry) tell(gObserver.user);
}

void NotifyChanged() { Tell(&Observer::changed); }

void CatchUp() { Tell(&Observer::catchUp); }

void NewGeneration() {
  gFlavors.clear();
  gToken++;
  if (gToken == 0) gToken = 1;  // 0 is never a token, so callers may use it for "none seen"
}

}  // namespace

ScrapRef Current() {
  CatchUp();
  return gToken;
}

OSErr Clear() {
  CatchUp();
  NewGeneration();
  NotifyChanged();
  return kNoErr;
}

OSErr Put(ScrapRef scrap, FlavorType type, const void* data, int32_t size) {
  CatchUp();
  if (scrap != gToken) return kStaleScrapErr;
  if (size < 0 || (size > 0 && !data)) return kParamErr;
  std::string bytes(static_cast<const char*>(data), size_t(size));
  if (Flavor* f = Find(type))
    f->data.swap(bytes);
  else
    gFlavors.push_back(Flavor{type, std::move(bytes)});
  NotifyChanged();
  return kNoErr;
}

bool Has(FlavorType type) {
  CatchUp();
  return Find(type) != nullptr;
}

OSErr GetSize(FlavorType type, int32_t* size) {
  if (!size) return kParamErr;
  CatchUp();
  const Flavor* f = Find(type);
  if (!f) return kNoTypeErr;
  *size = int32_t(f->data.size());
  return kNoErr;
}

OSErr GetData(FlavorType type, int32_t* size, void* buffer) {
  if (!size || *size < 0 || (*size > 0 && !buffer)) return kParamErr;
  CatchUp();
  const Flavor* f = Find(type);
  if (!f) return kNoTypeErr;
  size_t n = f->data.size() < size_t(*size) ? f->data.size() : size_t(*size);
  if (n) memcpy(buffer, f->data.data(), n);
  *size = int32_t(n);
  return kNoErr;
}

OSErr Get(FlavorType type, std::string* data) {
  if (!data) return kParamErr;
  CatchUp();
  const Flavor* f = Find(type);
  if (!f) {
    data->clear();
    return kNoTypeErr;
  }
  *data = f->data;
  return kNoErr;
}

std::vector<Flavor> Flavors() {
  CatchUp();
  return gFlavors;
}

void FulfilPromises() { Tell(&Observer::fulfilPromises); }

void SetObserver(const Observer* observer) { gObserver = observer ? *observer : Observer{}; }

void TakeExternal(const std::vector<Flavor>& flavors) {
  NewGeneration();
  for (const Flavor& f : flavors) {
    if (Flavor* existing = Find(f.type))
      existing->data = f.data;
    else
      gFlavors.push_back(f);
  }
}

}  // namespace scrap
