// The system's file dialogs: choosing files to open, a place to save and a
// folder.
//
// The program asks through these calls and gets back full paths. Headless
// (tests and runs without a display) the answers come from a queue that a test
// fills beforehand; an empty queue answers as if the user had cancelled. The
// display backend installs its own procedures, which show the desktop's file
// chooser modal to the front window.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/port.h"

namespace nav {

// One item of the folder an Open dialog shows, as its filter is asked about
// it. This platform has no Finder types or locked flags: the type is the
// file's stored type attribute, else the one derived from its name and first
// bytes (files::GetInfo); locked means the file cannot be written.
struct FilterItem {
  std::string path;                 // absolute
  bool isFolder = false;
  bool locked = false;
  uint32_t type = 0;                // four-character code; 0 for a folder
};
// Whether the dialog shows the item; `data` is the request's filterData.
// Folders are always shown, whatever the filter says.
using FilterProc = bool (*)(const FilterItem& item, void* data);
// The item at a path as a filter sees it.
FilterItem DescribeItem(const std::string& path);

// A running dialog as its event procedure sees it. Check boxes are numbered
// from 0 in the request's order (the Save dialog's one box is 0).
class Dialog {
 public:
  virtual ~Dialog() = default;
  virtual bool CheckBoxValue(int index) const = 0;
  virtual void SetCheckBoxValue(int index, bool on) = 0;
  // The name typed in a Save dialog so far; empty in an Open dialog.
  virtual std::string SaveName() const = 0;
  virtual void SetSaveName(const std::string& name) = 0;
  // Closes the dialog as if the user had cancelled it.
  virtual void Cancel() = 0;
};

// What happened in the dialog. A click is reported after the box has
// changed: its value is the new one.
struct Event {
  enum Kind { kCheckBoxClick } kind = kCheckBoxClick;
  int checkBox = 0;
};
using EventProc = void (*)(const Event& event, Dialog& dialog, void* data);

// One choice of the dialog's type pop-up: a label shown to the user and the
// name extensions it admits, without the dot ("qp7"). No extensions admits
// every file.
struct FileType {
  std::string label;
  std::vector<std::string> extensions;
};

// An on/off control shown with the Open dialog, below its file list.
struct CheckBox {
  std::string label;
  bool value = false;               // its value when the dialog opens
};

// The picture an Open dialog shows beside its list for the file at path: a
// new port the dialog disposes of, or null when the file has none to show.
using PreviewProc = gfx::Port (*)(const std::string& path, void* data);

struct OpenRequest {
  std::string prompt;               // the dialog's title or message
  std::string folder;               // where it opens; empty for the chooser's own choice
  std::vector<FileType> types;      // empty: every file
  int typeIndex = 0;                // the type chosen first
  bool allowMultiple = false;
  std::vector<CheckBox> checkBoxes; // the dialog's extra controls, in order
  FilterProc filter = nullptr;      // null: every file the types admit
  void* filterData = nullptr;
  EventProc eventProc = nullptr;    // told of clicks on the check boxes
  void* eventData = nullptr;
  PreviewProc preview = nullptr;    // null: the dialog shows no preview
  void* previewData = nullptr;
};

struct SaveRequest {
  std::string prompt;
  std::string folder;
  std::string name;                 // the proposed file name
  std::vector<FileType> types;
  int typeIndex = 0;
  std::string checkBox;             // the label of an extra check box; empty for none
  bool checkBoxValue = false;       // its value when the dialog opens
  EventProc eventProc = nullptr;    // told of clicks on the check box, while the dialog is open
  void* eventData = nullptr;
};

// What the user chose. accepted false means cancelled, and paths is empty.
// A save answers exactly one path; replacing an existing file has been agreed
// to by the user when the chooser asked.
struct Reply {
  bool accepted = false;
  std::vector<std::string> paths;   // absolute paths
  int typeIndex = 0;                // the type chosen in the pop-up
  int checkBox = -1;                // the check box's value (0 or 1); -1 when there was none
  std::vector<int> checkBoxes;      // the Open dialog's check boxes (0 or 1), in order; empty: not answered
  // Headless only: the check boxes the user clicks, in order, before the
  // answer. Each click changes the box and is reported to the request's
  // event procedure; the answer then holds the boxes' values as they ended.
  std::vector<int> clicks;
};

// A choose-folder dialog: it shows folders only and answers one.
struct FolderRequest {
  std::string prompt;               // the dialog's title or message
  std::string acceptLabel;          // the default button's label; empty for the chooser's own
};

using OpenProc = Reply (*)(const OpenRequest&);
using SaveProc = Reply (*)(const SaveRequest&);
using FolderProc = Reply (*)(const FolderRequest&);

// Installs the display backend's dialogs; null procedures return to the
// headless answers.
void SetBackend(OpenProc open, SaveProc save, FolderProc folder = nullptr);

Reply RunOpenDialog(const OpenRequest& request);
Reply RunSaveDialog(const SaveRequest& request);
// Answers at most one path, an existing folder; anything else is a cancel.
Reply RunFolderDialog(const FolderRequest& request);

// Headless: the next dialog, open, save or folder, answers this. Replies are
// taken in the order queued. An Open answer keeps only the paths the request's
// filter shows (the dialog would not offer the others) and is a cancel when
// none is left. A Save answer whose path ends in "/" names the folder and
// takes the name the dialog shows when it closes. A folder answer keeps its
// first path when that is a folder (the dialog offers nothing else).
void PushHeadlessReply(const Reply& reply);
void ClearHeadlessReplies();
// The request the last headless dialog was shown with (for tests).
const OpenRequest& LastHeadlessOpenRequest();
const SaveRequest& LastHeadlessSaveRequest();
const FolderRequest& LastHeadlessFolderRequest();
// The name the last headless Save dialog showed when it closed.
const std::string& LastHeadlessSaveName();

}  // namespace nav
