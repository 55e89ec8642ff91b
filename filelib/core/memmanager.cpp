// QPIOMemManager: allocation tracking, clean-up after a failed operation,
// and the ownership registry with its hierarchy check.
#include "filelib/core/memmanager.h"

#include <loki/Singleton.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "filelib/core/memory.h"

namespace QPIO {

// --- owners -------------------------------------------------------------------

void OwnerHandle::AddOwnedHandleAtOffset(Handle owned, int32_t offset) const {
  if (!ownedHandles) ownedHandles = Loki::SmartPtr<OwnedSet>(new OwnedSet);
  ownedHandles->insert(HandleOffsetPair(owned, offset));  // the first offset stays
}

void OwnerHandle::GetOwnedHandlesSortedByOffset(std::vector<HandleOffsetPair>& out) const {
  out.clear();
  if (!ownedHandles) return;
  out.assign(ownedHandles->begin(), ownedHandles->end());
  std::stable_sort(out.begin(), out.end(), HandleOffsetPair::offset_less);
}

bool OwnerHandle::Query_HandleOwnsHandle(Handle h) const {
  return ownedHandles && ownedHandles->count(HandleOffsetPair(h, 0)) != 0;
}

void HandleTreeNode::AddChild(const HandleTreeNode& node) {
  if (!children) children = Loki::SmartPtr<std::list<HandleTreeNode>>(new std::list<HandleTreeNode>);
  children->push_back(node);
}

void HandleTreeNode::BuildReport(int level, std::string& out, std::set<Handle, HandleLess>& seen) const {
  char line[64];
  std::snprintf(line, sizeof line, "%*s%08X @%d\n", level * 2, "", unsigned(value.handle.ref), int(value.offset));
  out += line;
  seen.insert(value.handle);
  if (!children) return;
  for (const HandleTreeNode& child : *children) child.BuildReport(level + 1, out, seen);
}

// --- allocation -----------------------------------------------------------------

Handle QPIOMemManager::Track(Handle h) {
  if (mem::LastError() != kNoErr || !h) return Handle(nullptr);
  handles.insert(h);
  handleAllocations++;
  handleSerials.insert(std::make_pair(h, handleAllocations));  // an earlier entry stays
  return h;
}

Ptr QPIOMemManager::Track(Ptr p) {
  if (mem::LastError() != kNoErr || !p) return nullptr;
  pointers.insert(p);
  pointerAllocations++;
  return p;
}

Handle QPIOMemManager::QPIONewHandle(int32_t size) { return Track(mem::NewHandle(size)); }
Handle QPIOMemManager::QPIONewHandleClear(int32_t size) { return Track(mem::NewClearHandle(size)); }
Ptr QPIOMemManager::QPIONewPtr(int32_t size) { return Track(mem::NewBlock(size)); }
Ptr QPIOMemManager::QPIONewPtrClear(int32_t size) { return Track(mem::NewClearBlock(size)); }

void QPIOMemManager::QPIODisposeHandle(Handle h) {
  std::set<OwnerHandle>::const_iterator pos;
  if (FindHandleInOwners(h, pos)) return;
  if (handles.erase(h)) {
    mem::DisposeHandle(h);
    handleDisposals++;
  }
  handleSerials.erase(h);
}

void QPIOMemManager::QPIODisposePtr(Ptr p) {
  pointers.erase(p);
  mem::DisposeBlock(p);
  pointerDisposals++;
}

void QPIOMemManager::HandleOwnsHandle(Handle owner, Handle owned, int32_t offset) {
  std::set<OwnerHandle>::const_iterator pos;
  if (FindHandleInOwners(owner, pos)) {
    pos->AddOwnedHandleAtOffset(owned, offset);
    return;
  }
  OwnerHandle o(owner);
  o.AddOwnedHandleAtOffset(owned, offset);
  owners.insert(o);
}

bool QPIOMemManager::FindHandleInOwners(Handle h, std::set<OwnerHandle>::const_iterator& position) const {
  position = owners.find(OwnerHandle(h));
  return position != owners.end();
}

int32_t QPIOMemManager::HandleSerial(Handle h) const {
  auto it = handleSerials.find(h);
  return it == handleSerials.end() ? 0 : it->second;
}

// --- operations -----------------------------------------------------------------

void QPIOMemManager::ReleaseAll() {
  owners.clear();
  handles.clear();
  pointers.clear();
  handleSerials.clear();
  handleAllocations = handleDisposals = pointerAllocations = pointerDisposals = 0;
}

void QPIOMemManager::Initialize() { ReleaseAll(); }

void QPIOMemManager::CleanUp() {
  for (Handle h : handles) {
    mem::Unlock(h);
    mem::DisposeHandle(h);
  }
  for (Ptr p : pointers) mem::DisposeBlock(p);
  // The registries stay as they are until the next Initialize; clearing the
  // sets here keeps a second CleanUp from freeing blocks twice.
  handles.clear();
  pointers.clear();
}

HandleTreeNode QPIOMemManager::BuildTreeFromOwner(const OwnerHandle& owner, int32_t offset,
                                                  std::set<Handle, HandleLess>& path) const {
  HandleTreeNode node(HandleOffsetPair(owner.GetHandle(), offset));
  path.insert(owner.GetHandle());
  std::vector<HandleOffsetPair> owned;
  owner.GetOwnedHandlesSortedByOffset(owned);
  for (const HandleOffsetPair& pair : owned) {
    std::set<OwnerHandle>::const_iterator pos;
    // An owner already on the path would make a cycle; it becomes a leaf.
    if (FindHandleInOwners(pair.handle, pos) && !path.count(pair.handle))
      node.AddChild(BuildTreeFromOwner(*pos, pair.offset, path));
    else
      node.AddChild(HandleTreeNode(pair));
  }
  path.erase(owner.GetHandle());
  return node;
}

int32_t QPIOMemManager::CheckHandleHierarchy() {
  report = HierarchyReport();
  std::vector<const OwnerHandle*> roots;
  for (const OwnerHandle& candidate : owners) {
    bool owned = false;
    for (const OwnerHandle& other : owners)
      if (other.Query_HandleOwnsHandle(candidate.GetHandle())) owned = true;
    if (!owned) roots.push_back(&candidate);
  }
  if (roots.size() > 1) report.findings.push_back(kSeveralRoots);
  if (roots.empty()) report.findings.push_back(kNoRoot);
  if (!roots.empty()) {
    std::set<Handle, HandleLess> path, seen;
    HandleTreeNode tree = BuildTreeFromOwner(*roots.front(), 0, path);
    tree.BuildReport(0, report.tree, seen);
    for (const auto& entry : handleSerials)
      if (!seen.count(entry.first)) report.unreachable.push_back(entry.first);
    for (Handle h : seen) handleSerials.erase(h);
  }
  return 0;
}

QPIOMemManager& TheMemManager() {
  return Loki::SingletonHolder<QPIOMemManager, Loki::CreateStatic, Loki::DefaultLifetime,
                               Loki::SingleThreaded>::Instance();
}

// --- plain functions ------------------------------------------------------------

Handle QPIONewHandle(int32_t size) { return TheMemManager().QPIONewHandle(size); }
Handle QPIONewHandleClear(int32_t size) { return TheMemManager().QPIONewHandleClear(size); }
void QPIODisposeHandle(Handle h) { TheMemManager().QPIODisposeHandle(h); }
Handle QPIOHandleFromBytes(const void* bytes, int32_t count) {
  Handle h = TheMemManager().QPIONewHandle(count);
  if (h && count > 0) std::memcpy(*h, bytes, size_t(count));
  return h;
}
Ptr QPIONewPtr(int32_t size) { return TheMemManager().QPIONewPtr(size); }
Ptr QPIONewPtrClear(int32_t size) { return TheMemManager().QPIONewPtrClear(size); }
void QPIODisposePtr(Ptr p) { TheMemManager().QPIODisposePtr(p); }
void HandleOwnsHandle(Handle owner, Handle owned, int32_t offset) {
  TheMemManager().HandleOwnsHandle(owner, owned, offset);
}

}  // namespace QPIO
