#include "platform/nav/nav.h"

#include <deque>

namespace nav {

namespace {

OpenProc gOpenProc = nullptr;
SaveProc gSaveProc = nullptr;
std::deque<Reply> gHeadlessReplies;
OpenRequest gLastOpen;
SaveRequest gLastSave;

Reply NextHeadlessReply() {
  if (gHeadlessReplies.empty()) return Reply{};
  Reply reply = gHeadlessReplies.front();
  gHeadlessReplies.pop_front();
  if (!reply.accepted) reply.paths.clear();
  return reply;
}

}  // namespace

void SetBackend(OpenProc open, SaveProc save) {
  gOpenProc = open;
  gSaveProc = save;
}

Reply RunOpenDialog(const OpenRequest& request) {
  if (gOpenProc) return gOpenProc(request);
  gLastOpen = request;
  return NextHeadlessReply();
}

Reply RunSaveDialog(const SaveRequest& request) {
  if (gSaveProc) return gSaveProc(request);
  gLastSave = request;
  Reply reply = NextHeadlessReply();
  if (reply.accepted && reply.paths.size() > 1) reply.paths.resize(1);
  if (reply.accepted && reply.paths.empty()) reply.accepted = false;
  return reply;
}

void PushHeadlessReply(const Reply& reply) { gHeadlessReplies.push_back(reply); }
void ClearHeadlessReplies() { gHeadlessReplies.clear(); }
const OpenRequest& LastHeadlessOpenRequest() { return gLastOpen; }
const SaveRequest& LastHeadlessSaveRequest() { return gLastSave; }

}  // namespace nav
