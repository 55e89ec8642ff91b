// The system's file dialogs: choosing files to open and a place to save.
//
// The program asks through these calls and gets back full paths. Headless
// (tests and runs without a display) the answers come from a queue that a test
// fills beforehand; an empty queue answers as if the user had cancelled. The
// display backend installs its own procedures, which show the desktop's file
// chooser modal to the front window.
// Main thread only.
#pragma once

#include <string>
#include <vector>

namespace nav {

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

struct OpenRequest {
  std::string prompt;               // the dialog's title or message
  std::string folder;               // where it opens; empty for the chooser's own choice
  std::vector<FileType> types;      // empty: every file
  int typeIndex = 0;                // the type chosen first
  bool allowMultiple = false;
  std::vector<CheckBox> checkBoxes; // the dialog's extra controls, in order
};

struct SaveRequest {
  std::string prompt;
  std::string folder;
  std::string name;                 // the proposed file name
  std::vector<FileType> types;
  int typeIndex = 0;
  std::string checkBox;             // the label of an extra check box; empty for none
  bool checkBoxValue = false;       // its value when the dialog opens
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
};

using OpenProc = Reply (*)(const OpenRequest&);
using SaveProc = Reply (*)(const SaveRequest&);

// Installs the display backend's dialogs; null procedures return to the
// headless answers.
void SetBackend(OpenProc open, SaveProc save);

Reply RunOpenDialog(const OpenRequest& request);
Reply RunSaveDialog(const SaveRequest& request);

// Headless: the next dialog, open or save, answers this. Replies are taken in
// the order queued.
void PushHeadlessReply(const Reply& reply);
void ClearHeadlessReplies();
// The request the last headless dialog was shown with (for tests).
const OpenRequest& LastHeadlessOpenRequest();
const SaveRequest& LastHeadlessSaveRequest();

}  // namespace nav
