// Event objects: class, kind, time and named typed parameters, reference counted.
#include <cstring>
#include <string>
#include <vector>

#include "platform/events/event_internal.h"

namespace ev {

OSStatus CreateEvent(OSType eventClass, uint32_t kind, EventTime time, EventRef* outEvent) {
  if (!outEvent) return kParamErr;
  Event* e = new Event;
  e->eventClass = eventClass;
  e->kind = kind;
  e->time = time == 0 ? GetCurrentEventTime() : time;
  *outEvent = e;
  return kNoErr;
}

EventRef RetainEvent(EventRef e) {
  if (e) ++e->refs;
  return e;
}

void ReleaseEvent(EventRef e) {
  if (e && --e->refs == 0) delete e;
}

OSType GetEventClass(EventRef e) { return e ? e->eventClass : 0; }
uint32_t GetEventKind(EventRef e) { return e ? e->kind : 0; }
EventTime GetEventTime(EventRef e) { return e ? e->time : 0; }

static Event::Param* FindParam(EventRef e, OSType name) {
  for (Event::Param& p : e->params)
    if (p.name == name) return &p;
  return nullptr;
}

OSStatus SetEventParameter(EventRef e, OSType name, OSType type, uint32_t size, const void* data) {
  if (!e || (size && !data)) return kParamErr;
  Event::Param* p = FindParam(e, name);
  if (!p) {
    e->params.push_back(Event::Param());
    p = &e->params.back();
    p->name = name;
  }
  p->type = type;
  p->bytes.assign(static_cast<const char*>(data), static_cast<const char*>(data) + size);
  return kNoErr;
}

OSStatus GetEventParameter(EventRef e, OSType name, OSType wantedType, OSType* outType,
                           uint32_t bufferSize, uint32_t* outSize, void* buffer) {
  if (!e) return kParamErr;
  const Event::Param* p = FindParam(e, name);
  if (!p) return kEventParameterNotFoundErr;
  if (wantedType != kTypeData && wantedType != p->type) return kParamErr;
  if (outType) *outType = p->type;
  if (outSize) *outSize = uint32_t(p->bytes.size());
  if (buffer) {
    if (p->bytes.size() > bufferSize) return kParamErr;
    if (!p->bytes.empty()) std::memcpy(buffer, p->bytes.data(), p->bytes.size());
  }
  return kNoErr;
}

}  // namespace ev
