/*
 * Answers the open, save and folder dialogs, either through the procedure SetBackend installed or,
 * with none, from a queue of replies pushed beforehand. A headless run records the request, takes
 * the front reply, plays an open or save reply's clicks against a HeadlessDialog so that the
 * request's event procedure runs, then trims the reply to what the dialog could have answered. The
 * three dialogs share one queue, so replies must be pushed in the order the dialogs will run.
 */
#include "platform/nav/nav.h"

#include <deque>
#include <utility>

#include "platform/files/files.h"

namespace nav {

namespace {

OpenProc gOpenProc = nullptr;
SaveProc gSaveProc = nullptr;
FolderProc gFolderProc = nullptr;
std::deque<Reply> gHeadlessReplies;
OpenRequest gLastOpen;
SaveRequest gLastSave;
FolderRequest gLastFolder;
std::string gLastSaveName;

// A refused reply loses its paths here but keeps its clicks, so an open or save dialog still plays
// them.
Reply NextHeadlessReply() {
  if (gHeadlessReplies.empty()) return Reply{};
  Reply reply = gHeadlessReplies.front();
  gHeadlessReplies.pop_front();
  if (!reply.accepted) reply.paths.clear();
  return reply;
}

// The dialog a headless answer plays its clicks against.
class HeadlessDialog : public Dialog {
 public:
  HeadlessDialog(std::vector<bool> boxes, std::string name) : boxes_(std::move(boxes)), name_(std::move(name)) {}
  bool CheckBoxValue(int index) const override { return Has(index) && boxes_[size_t(index)]; }
  void SetCheckBoxValue(int index, bool on) override {
    if (Has(index)) boxes_[size_t(index)] = on;
  }
  std::string SaveName() const override { return name_; }
  void SetSaveName(const std::string& name) override { name_ = name; }
  void Cancel() override { cancelled_ = true; }
  bool Cancelled() const { return cancelled_; }

  // Plays the reply's clicks: each one changes its box, then is reported.
  void Click(const std::vector<int>& clicks, EventProc proc, void* data) {
    for (int index : clicks) {
      // The event procedure may have called Cancel during the previous click; the clicks left are
      // then dropped.
      if (cancelled_) return;
      if (!Has(index)) continue;
      // With boxes {off, on}, the clicks {0, 0, 1} report three events and end as {off, off}.
      boxes_[size_t(index)] = !boxes_[size_t(index)];
      if (proc) proc(Event{Event::kCheckBoxClick, index}, *this, data);
    }
  }
  const std::vector<bool>& Boxes() const { return boxes_; }

 private:
  bool Has(int index) const { return index >= 0 && size_t(index) < boxes_.size(); }
  std::vector<bool> boxes_;
  std::string name_;
  bool cancelled_ = false;
};

}  // namespace

FilterItem DescribeItem(const std::string& path) {
  FilterItem item;
  item.path = path;
  // A failed lookup is no error to the caller: the fields it would have filled keep their
  // defaults.
  files::CatalogInfo info{};
  if (files::GetCatalogInfo(path, &info) == kNoErr) {
    item.isFolder = info.isFolder;
    item.locked = info.locked;
  }
  files::FinderInfo finder{};
  if (!item.isFolder && files::GetInfo(path, &finder) == kNoErr) item.type = finder.type;
  return item;
}

void SetBackend(OpenProc open, SaveProc save, FolderProc folder) {
  // All three change together: leaving out the folder procedure clears one installed earlier.
  gOpenProc = open;
  gSaveProc = save;
  gFolderProc = folder;
}

Reply RunOpenDialog(const OpenRequest& request) {
  if (gOpenProc) return gOpenProc(request);
  gLastOpen = request;
  Reply reply = NextHeadlessReply();
  // Without clicks the check box values queued in the reply stand; with clicks they are rebuilt
  // from the request's starting values.
  if (!reply.clicks.empty()) {
    std::vector<bool> boxes;
    for (const CheckBox& box : request.checkBoxes) boxes.push_back(box.value);
    HeadlessDialog dialog(boxes, "");
    dialog.Click(reply.clicks, request.eventProc, request.eventData);
    reply.checkBoxes.clear();
    for (bool on : dialog.Boxes()) reply.checkBoxes.push_back(on ? 1 : 0);
    if (dialog.Cancelled()) return Reply{};
  }
  if (request.filter) {
    std::vector<std::string> shown;
    for (const std::string& path : reply.paths) {
      FilterItem item = DescribeItem(path);
      if (item.isFolder || request.filter(item, request.filterData)) shown.push_back(path);
    }
    reply.paths = shown;
    if (shown.empty()) reply.accepted = false;
  }
  return reply;
}

Reply RunSaveDialog(const SaveRequest& request) {
  if (gSaveProc) return gSaveProc(request);
  gLastSave = request;
  Reply reply = NextHeadlessReply();
  const bool hasBox = !request.checkBox.empty();
  // Built even when there are no clicks, because the name recorded below is read from it.
  HeadlessDialog dialog(hasBox ? std::vector<bool>{request.checkBoxValue} : std::vector<bool>{}, request.name);
  if (!reply.clicks.empty()) {
    dialog.Click(reply.clicks, request.eventProc, request.eventData);
    if (hasBox) reply.checkBox = dialog.CheckBoxValue(0) ? 1 : 0;
    if (dialog.Cancelled()) reply = Reply{};
  }
  // Read after the clicks, since the event procedure may have changed the name; recorded for a
  // cancelled dialog too.
  gLastSaveName = dialog.SaveName();
  if (reply.accepted && reply.paths.size() > 1) reply.paths.resize(1);
  if (reply.accepted && reply.paths.empty()) reply.accepted = false;
  // The folder "/tmp/" with the name "a.txt" becomes "/tmp/a.txt"; with an empty name there is no
  // file to answer, so the dialog counts as cancelled.
  if (reply.accepted && !reply.paths[0].empty() && reply.paths[0].back() == '/') {
    if (gLastSaveName.empty()) reply.accepted = false, reply.paths.clear();
    else reply.paths[0] += gLastSaveName;
  }
  return reply;
}

Reply RunFolderDialog(const FolderRequest& request) {
  Reply reply;
  if (gFolderProc) {
    reply = gFolderProc(request);
  } else {
    gLastFolder = request;
    reply = NextHeadlessReply();
  }
  // Whatever answered, the caller gets one folder that exists, or a cancel.
  if (reply.accepted && !reply.paths.empty()) {
    files::CatalogInfo info{};
    const std::string& path = reply.paths[0];
    // Only the first path is looked at: of {"/a", "/b"} the answer is "/a" or, if that is no
    // folder, a cancel, even when "/b" is one.
    if (!path.empty() && path[0] == '/' && files::GetCatalogInfo(path, &info) == kNoErr && info.isFolder) {
      reply.paths.resize(1);
      return reply;
    }
  }
  return Reply{};
}

void PushHeadlessReply(const Reply& reply) { gHeadlessReplies.push_back(reply); }
void ClearHeadlessReplies() { gHeadlessReplies.clear(); }
const OpenRequest& LastHeadlessOpenRequest() { return gLastOpen; }
const SaveRequest& LastHeadlessSaveRequest() { return gLastSave; }
const FolderRequest& LastHeadlessFolderRequest() { return gLastFolder; }
const std::string& LastHeadlessSaveName() { return gLastSaveName; }

}  // namespace nav
