// Event targets and their handler chains.
//
// A target keeps its handlers newest first. Sending an event walks a chain
// fixed when the send begins: the matching handlers of the target, its
// standard behaviour, then the same for each parent in turn. A handler removed
// while the chain runs is skipped; a handler installed meanwhile joins only
// later sends.
#include <algorithm>

#include "platform/events/event_internal.h"

namespace ev {

namespace {

struct Target {
  EventTargetRef parent = 0;
  EventHandlerProc standard = nullptr;
  void* standardData = nullptr;
  std::vector<EventHandlerRef> handlers;  // newest first
};

struct Handler {
  EventTargetRef target = 0;
  EventHandlerProc proc = nullptr;
  void* userData = nullptr;
  std::vector<EventTypeSpec> types;
};

mem::RefTable<Target>& Targets() {
  static mem::RefTable<Target> t(0x11);
  return t;
}
mem::RefTable<Handler>& Handlers() {
  static mem::RefTable<Handler> t(0x12);
  return t;
}

EventTargetRef gApplication = 0;
EventTargetRef gDispatcher = 0;

// Until the window server takes over the dispatcher, every event goes to the
// application target.
OSStatus SendToApplication(EventHandlerCallRef, EventRef event, void*) {
  return SendEventToTarget(event, gApplication);
}

void MakeBuiltInTargets() {
  if (gApplication) return;
  gApplication = Targets().Add(Target());
  Target dispatcher;
  dispatcher.standard = SendToApplication;
  gDispatcher = Targets().Add(dispatcher);
}

constexpr int kMaxChainDepth = 64;  // guards against a parent cycle

}  // namespace

// One step of a chain: a handler, or the standard behaviour of a target.
struct ChainStep {
  EventHandlerRef handler;
  EventTargetRef standardOf;
};

struct HandlerCall {
  std::vector<ChainStep> steps;
  size_t next;
};

bool Matches(EventRef e, uint32_t typeCount, const EventTypeSpec* types) {
  if (!types || typeCount == 0) return true;
  for (uint32_t i = 0; i < typeCount; ++i)
    if (types[i].eventClass == e->eventClass && types[i].eventKind == e->kind) return true;
  return false;
}

EventTargetRef GetApplicationTarget() {
  MakeBuiltInTargets();
  return gApplication;
}

EventTargetRef GetDispatcherTarget() {
  MakeBuiltInTargets();
  return gDispatcher;
}

EventTargetRef NewTarget(EventTargetRef parent) {
  MakeBuiltInTargets();
  Target t;
  t.parent = parent;
  return Targets().Add(t);
}

void DisposeTarget(EventTargetRef target) {
  Target* t = Targets().Get(target);
  if (!t || target == gApplication || target == gDispatcher) return;
  for (EventHandlerRef h : t->handlers) Handlers().Remove(h);
  Targets().Remove(target);
}

bool IsValidTarget(EventTargetRef target) { return Targets().Get(target) != nullptr; }

void SetStandardHandler(EventTargetRef target, EventHandlerProc proc, void* userData) {
  MakeBuiltInTargets();
  if (Target* t = Targets().Get(target)) {
    t->standard = proc;
    t->standardData = userData;
  }
}

OSStatus InstallEventHandler(EventTargetRef target, EventHandlerProc proc, uint32_t typeCount,
                             const EventTypeSpec* types, void* userData, EventHandlerRef* outRef) {
  MakeBuiltInTargets();
  Target* t = Targets().Get(target);
  if (!t) return kEventTargetInvalidErr;
  if (!proc || (typeCount && !types)) return kParamErr;
  Handler h;
  h.target = target;
  h.proc = proc;
  h.userData = userData;
  h.types.assign(types, types + typeCount);
  EventHandlerRef ref = Handlers().Add(h);
  t = Targets().Get(target);  // the table may have moved
  t->handlers.insert(t->handlers.begin(), ref);
  if (outRef) *outRef = ref;
  return kNoErr;
}

OSStatus RemoveEventHandler(EventHandlerRef handler) {
  Handler* h = Handlers().Get(handler);
  if (!h) return kEventHandlerInvalidErr;
  if (Target* t = Targets().Get(h->target)) {
    auto& list = t->handlers;
    list.erase(std::remove(list.begin(), list.end(), handler), list.end());
  }
  Handlers().Remove(handler);
  return kNoErr;
}

OSStatus RemoveEventTypesFromHandler(EventHandlerRef handler, uint32_t typeCount,
                                     const EventTypeSpec* types) {
  Handler* h = Handlers().Get(handler);
  if (!h) return kEventHandlerInvalidErr;
  for (uint32_t i = 0; i < typeCount; ++i) {
    auto same = [&](const EventTypeSpec& s) {
      return s.eventClass == types[i].eventClass && s.eventKind == types[i].eventKind;
    };
    h->types.erase(std::remove_if(h->types.begin(), h->types.end(), same), h->types.end());
  }
  return kNoErr;
}

static OSStatus RunChain(HandlerCall* call, EventRef event) {
  while (call->next < call->steps.size()) {
    ChainStep step = call->steps[call->next++];
    OSStatus result;
    if (step.handler) {
      Handler* h = Handlers().Get(step.handler);
      if (!h) continue;  // removed while the chain ran
      EventHandlerProc proc = h->proc;
      void* data = h->userData;
      result = proc(call, event, data);
    } else {
      Target* t = Targets().Get(step.standardOf);
      if (!t || !t->standard) continue;
      EventHandlerProc proc = t->standard;
      void* data = t->standardData;
      result = proc(call, event, data);
    }
    if (result != kEventNotHandledErr) return result;
  }
  return kEventNotHandledErr;
}

OSStatus CallNextEventHandler(EventHandlerCallRef call, EventRef event) {
  if (!call || !event) return kParamErr;
  // The rest of the chain runs on its own cursor, so a later return into the
  // calling handler does not run those steps a second time.
  HandlerCall rest{call->steps, call->next};
  call->next = call->steps.size();
  return RunChain(&rest, event);
}

OSStatus SendEventToTarget(EventRef event, EventTargetRef target) {
  if (!event) return kParamErr;
  if (!Targets().Get(target)) return kEventTargetInvalidErr;
  HandlerCall call{{}, 0};
  EventTargetRef t = target;
  for (int depth = 0; t && depth < kMaxChainDepth; ++depth) {
    Target* rec = Targets().Get(t);
    if (!rec) break;
    for (EventHandlerRef hr : rec->handlers) {
      Handler* h = Handlers().Get(hr);
      if (h && Matches(event, uint32_t(h->types.size()), h->types.data()) && !h->types.empty())
        call.steps.push_back({hr, 0});
    }
    if (rec->standard) call.steps.push_back({0, t});
    t = rec->parent;
  }
  return RunChain(&call, event);
}

}  // namespace ev
