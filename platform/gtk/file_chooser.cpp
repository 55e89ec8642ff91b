// The open and save dialogs as the desktop's file chooser (nav::SetBackend).
//
// Each file type of a request becomes a filter of the chooser, its
// extensions matched in either case; the type chosen first is the request's.
// A save asks before replacing a file. The chooser is modal to the front
// window, and the answer holds absolute paths only.
#include <cctype>
#include <string>

#include "platform/gtk/desktop_internal.h"
#include "platform/nav/nav.h"

namespace desk {
namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::vector<GtkFileFilter*> AddFilters(GtkFileChooser* chooser, const std::vector<nav::FileType>& types, int first) {
  std::vector<GtkFileFilter*> filters;
  for (const nav::FileType& type : types) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, type.label.c_str());
    if (type.extensions.empty()) gtk_file_filter_add_pattern(filter, "*");
    for (const std::string& extension : type.extensions) {
      gtk_file_filter_add_pattern(filter, ("*." + Lower(extension)).c_str());
      gtk_file_filter_add_pattern(filter, ("*." + Upper(extension)).c_str());
    }
    gtk_file_chooser_add_filter(chooser, filter);  // the chooser takes the reference
    filters.push_back(filter);
  }
  if (first >= 0 && size_t(first) < filters.size()) gtk_file_chooser_set_filter(chooser, filters[size_t(first)]);
  return filters;
}

int ChosenFilter(GtkFileChooser* chooser, const std::vector<GtkFileFilter*>& filters, int fallback) {
  GtkFileFilter* chosen = gtk_file_chooser_get_filter(chooser);
  for (size_t i = 0; i < filters.size(); ++i)
    if (filters[i] == chosen) return int(i);
  return fallback;
}

GtkWidget* NewChooser(GtkFileChooserAction action, const std::string& prompt, const char* accept) {
  const char* title = prompt.empty() ? (action == GTK_FILE_CHOOSER_ACTION_SAVE ? "Save" : "Open") : prompt.c_str();
  return gtk_file_chooser_dialog_new(title, DialogParent(), action, "_Cancel", GTK_RESPONSE_CANCEL, accept,
                                     GTK_RESPONSE_ACCEPT, nullptr);
}

constexpr const char* kCheckBoxId = "qp-check-box";

std::string RowId(size_t k) { return "qp-row-" + std::to_string(k); }

// The Open dialog's check boxes as boolean choices of the chooser.
void AddRows(GtkFileChooser* chooser, const std::vector<nav::CheckBox>& boxes) {
  for (size_t k = 0; k < boxes.size(); ++k) {
    gtk_file_chooser_add_choice(chooser, RowId(k).c_str(), boxes[k].label.c_str(), nullptr, nullptr);
    gtk_file_chooser_set_choice(chooser, RowId(k).c_str(), boxes[k].value ? "true" : "false");
  }
}

nav::Reply Run(GtkWidget* dialog, const std::vector<GtkFileFilter*>& filters, int typeIndex,
               bool hasCheckBox = false, size_t rows = 0) {
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  nav::Reply reply;
  reply.typeIndex = typeIndex;
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
    GSList* names = gtk_file_chooser_get_filenames(chooser);
    for (GSList* n = names; n; n = n->next) {
      const char* path = static_cast<const char*>(n->data);
      if (path && g_path_is_absolute(path)) reply.paths.push_back(path);
    }
    g_slist_free_full(names, g_free);
    reply.accepted = !reply.paths.empty();
    reply.typeIndex = ChosenFilter(chooser, filters, typeIndex);
    if (hasCheckBox) {
      const char* value = gtk_file_chooser_get_choice(chooser, kCheckBoxId);
      reply.checkBox = value && std::string(value) == "true" ? 1 : 0;
    }
    for (size_t k = 0; k < rows; ++k) {
      const char* value = gtk_file_chooser_get_choice(chooser, RowId(k).c_str());
      reply.checkBoxes.push_back(value && std::string(value) == "true" ? 1 : 0);
    }
  }
  gtk_widget_destroy(dialog);
  NoteInput();
  if (!reply.accepted) reply.paths.clear();
  return reply;
}

nav::Reply Open(const nav::OpenRequest& request) {
  GtkWidget* dialog = NewChooser(GTK_FILE_CHOOSER_ACTION_OPEN, request.prompt, "_Open");
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_select_multiple(chooser, request.allowMultiple);
  gtk_file_chooser_set_local_only(chooser, TRUE);
  if (!request.folder.empty()) gtk_file_chooser_set_current_folder(chooser, request.folder.c_str());
  std::vector<GtkFileFilter*> filters = AddFilters(chooser, request.types, request.typeIndex);
  AddRows(chooser, request.checkBoxes);
  return Run(dialog, filters, request.typeIndex, false, request.checkBoxes.size());
}

nav::Reply Save(const nav::SaveRequest& request) {
  GtkWidget* dialog = NewChooser(GTK_FILE_CHOOSER_ACTION_SAVE, request.prompt, "_Save");
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  gtk_file_chooser_set_local_only(chooser, TRUE);
  if (!request.folder.empty()) gtk_file_chooser_set_current_folder(chooser, request.folder.c_str());
  if (!request.name.empty()) gtk_file_chooser_set_current_name(chooser, request.name.c_str());
  std::vector<GtkFileFilter*> filters = AddFilters(chooser, request.types, request.typeIndex);
  const bool hasCheckBox = !request.checkBox.empty();
  if (hasCheckBox) {
    gtk_file_chooser_add_choice(chooser, kCheckBoxId, request.checkBox.c_str(), nullptr, nullptr);
    gtk_file_chooser_set_choice(chooser, kCheckBoxId, request.checkBoxValue ? "true" : "false");
  }
  nav::Reply reply = Run(dialog, filters, request.typeIndex, hasCheckBox);
  if (reply.paths.size() > 1) reply.paths.resize(1);
  return reply;
}

}  // namespace

void InstallFileChooser() { nav::SetBackend(Open, Save); }

}  // namespace desk
