// The open, save and choose-folder dialogs as the desktop's file chooser
// (nav::SetBackend).
//
// Each file type of a request becomes a filter of the chooser, its
// extensions matched in either case; the type chosen first is the request's.
// A request's filter procedure is asked about every file each of those
// filters admits (folders are always shown). The check boxes are real check
// buttons below the file list: a click is reported to the request's event
// procedure at once, which may change the boxes and the name typed. A save
// asks before replacing a file. The chooser is modal to the front window,
// and the answer holds absolute paths only. In an open dialog, Return after
// the full path of a file typed into the location field opens that file.
// A request with a preview procedure shows its picture of the file under the
// cursor beside the list, and nothing for a file it has none of.
#include <cctype>
#include <string>

#include "platform/graphics/port.h"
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

// What a chooser filter asks of a file when the request has a filter
// procedure: one of the type's extensions (none: any name), then the procedure.
struct FilterRule {
  std::vector<std::string> extensions;
  nav::FilterProc proc;
  void* data;
};

gboolean AdmitsFile(const GtkFileFilterInfo* info, gpointer data) {
  const FilterRule* rule = static_cast<const FilterRule*>(data);
  if (!info->filename) return FALSE;
  const std::string path = info->filename;
  if (!rule->extensions.empty()) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return FALSE;
    const std::string extension = Lower(path.substr(dot + 1));
    bool found = false;
    for (const std::string& e : rule->extensions) found = found || Lower(e) == extension;
    if (!found) return FALSE;
  }
  nav::FilterItem item = nav::DescribeItem(path);
  return item.isFolder || rule->proc(item, rule->data);
}

void FreeRule(gpointer data) { delete static_cast<FilterRule*>(data); }

std::vector<GtkFileFilter*> AddFilters(GtkFileChooser* chooser, const std::vector<nav::FileType>& types, int first,
                                       nav::FilterProc proc = nullptr, void* data = nullptr) {
  std::vector<nav::FileType> shown = types;
  if (shown.empty() && proc) shown.push_back({"Readable files", {}});
  std::vector<GtkFileFilter*> filters;
  for (const nav::FileType& type : shown) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, type.label.c_str());
    if (proc) {
      gtk_file_filter_add_custom(filter, GTK_FILE_FILTER_FILENAME, AdmitsFile,
                                 new FilterRule{type.extensions, proc, data}, FreeRule);
    } else {
      if (type.extensions.empty()) gtk_file_filter_add_pattern(filter, "*");
      for (const std::string& extension : type.extensions) {
        gtk_file_filter_add_pattern(filter, ("*." + Lower(extension)).c_str());
        gtk_file_filter_add_pattern(filter, ("*." + Upper(extension)).c_str());
      }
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

// The answer of an open dialog whose location field held the file's path
// when Return was pressed.
constexpr gint kTypedPathResponse = 1;

// The running chooser as the request's event procedure sees it: its check
// buttons and the name typed.
class ChooserDialog : public nav::Dialog {
 public:
  ChooserDialog(GtkFileChooser* chooser, nav::EventProc proc, void* data) : chooser_(chooser), proc_(proc), data_(data) {}

  // The boxes as check buttons in one row, the chooser's extra widget.
  void AddBoxes(const std::vector<nav::CheckBox>& boxes) {
    if (boxes.empty()) return;
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
    for (const nav::CheckBox& box : boxes) {
      GtkWidget* button = gtk_check_button_new_with_label(box.label.c_str());
      gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(button), box.value);
      g_signal_connect(button, "toggled", G_CALLBACK(Toggled), this);
      gtk_box_pack_start(GTK_BOX(row), button, FALSE, FALSE, 0);
      buttons_.push_back(button);
    }
    gtk_widget_show_all(row);
    gtk_file_chooser_set_extra_widget(chooser_, row);
  }
  size_t Count() const { return buttons_.size(); }

  bool CheckBoxValue(int index) const override {
    return Has(index) && gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(buttons_[size_t(index)]));
  }
  void SetCheckBoxValue(int index, bool on) override {
    if (Has(index)) gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(buttons_[size_t(index)]), on);
  }
  std::string SaveName() const override {
    if (gtk_file_chooser_get_action(chooser_) != GTK_FILE_CHOOSER_ACTION_SAVE) return "";
    gchar* name = gtk_file_chooser_get_current_name(chooser_);
    std::string text = name ? name : "";
    g_free(name);
    return text;
  }
  void SetSaveName(const std::string& name) override {
    if (gtk_file_chooser_get_action(chooser_) == GTK_FILE_CHOOSER_ACTION_SAVE)
      gtk_file_chooser_set_current_name(chooser_, name.c_str());
  }
  void Cancel() override { gtk_dialog_response(GTK_DIALOG(chooser_), GTK_RESPONSE_CANCEL); }

  // Return in an open dialog's location field holding the full path of a
  // file answers with that file at once. Left to the chooser, the first
  // Return after a path typed at a typist's pace is taken by the field's
  // completion, and only a second one opens the file.
  void OpenTypedPathOnReturn() { g_signal_connect(chooser_, "key-press-event", G_CALLBACK(KeyPressed), this); }
  const std::string& TypedPath() const { return typed_; }

 private:
  static gboolean KeyPressed(GtkWidget* dialog, GdkEventKey* event, gpointer data) {
    if (event->keyval != GDK_KEY_Return && event->keyval != GDK_KEY_KP_Enter && event->keyval != GDK_KEY_ISO_Enter)
      return FALSE;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(dialog));
    if (!focus || !GTK_IS_ENTRY(focus)) return FALSE;
    const char* text = gtk_entry_get_text(GTK_ENTRY(focus));
    if (!text || !g_path_is_absolute(text) || !g_file_test(text, G_FILE_TEST_IS_REGULAR)) return FALSE;
    static_cast<ChooserDialog*>(data)->typed_ = text;
    // An answer of its own: the chooser holds back an accepting answer
    // until its own look at the field agrees.
    gtk_dialog_response(GTK_DIALOG(dialog), kTypedPathResponse);
    return TRUE;
  }
  bool Has(int index) const { return index >= 0 && size_t(index) < buttons_.size(); }
  // A box the procedure itself sets again is not reported as another click.
  static void Toggled(GtkToggleButton* button, gpointer data) {
    ChooserDialog* self = static_cast<ChooserDialog*>(data);
    if (!self->proc_ || self->reporting_) return;
    for (size_t k = 0; k < self->buttons_.size(); ++k) {
      if (self->buttons_[k] != GTK_WIDGET(button)) continue;
      self->reporting_ = true;
      self->proc_(nav::Event{nav::Event::kCheckBoxClick, int(k)}, *self, self->data_);
      self->reporting_ = false;
    }
  }
  GtkFileChooser* chooser_;
  nav::EventProc proc_;
  void* data_;
  std::vector<GtkWidget*> buttons_;
  bool reporting_ = false;
  std::string typed_;  // the file typed into the location field, when Return answered with it
};

nav::Reply Run(GtkWidget* dialog, const std::vector<GtkFileFilter*>& filters, int typeIndex, ChooserDialog& live,
               bool save) {
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  nav::Reply reply;
  reply.typeIndex = typeIndex;
  const gint response = RunSystemDialog(dialog);
  if (response == GTK_RESPONSE_ACCEPT || response == kTypedPathResponse) {
    if (response == kTypedPathResponse) {
      reply.paths.push_back(live.TypedPath());
    } else {
      GSList* names = gtk_file_chooser_get_filenames(chooser);
      for (GSList* n = names; n; n = n->next) {
        const char* path = static_cast<const char*>(n->data);
        if (path && g_path_is_absolute(path)) reply.paths.push_back(path);
      }
      g_slist_free_full(names, g_free);
    }
    reply.accepted = !reply.paths.empty();
    reply.typeIndex = ChosenFilter(chooser, filters, typeIndex);
    if (save && live.Count() > 0) reply.checkBox = live.CheckBoxValue(0) ? 1 : 0;
    for (size_t k = 0; !save && k < live.Count(); ++k) reply.checkBoxes.push_back(live.CheckBoxValue(int(k)) ? 1 : 0);
  }
  gtk_widget_destroy(dialog);
  NoteInput();
  if (!reply.accepted) reply.paths.clear();
  return reply;
}

// The preview area: the request's picture of the file the chooser is on.
struct Preview {
  nav::PreviewProc proc;
  void* data;
  GtkWidget* image;
};

void UpdatePreview(GtkFileChooser* chooser, gpointer data) {
  Preview* preview = static_cast<Preview*>(data);
  gchar* name = gtk_file_chooser_get_preview_filename(chooser);
  gfx::Port port = name && g_file_test(name, G_FILE_TEST_IS_REGULAR) ? preview->proc(name, preview->data) : nullptr;
  g_free(name);
  GdkPixbuf* pixbuf = nullptr;
  if (port) {
    if (cairo_surface_t* surface = gfx::GetPortSurface(port)) {
      cairo_surface_flush(surface);
      const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
      if (width > 0 && height > 0) pixbuf = gdk_pixbuf_get_from_surface(surface, 0, 0, width, height);
    }
    gfx::DisposePort(port);
  }
  gtk_image_set_from_pixbuf(GTK_IMAGE(preview->image), pixbuf);
  if (pixbuf) g_object_unref(pixbuf);
  gtk_file_chooser_set_preview_widget_active(chooser, pixbuf != nullptr);
}

nav::Reply Open(const nav::OpenRequest& request) {
  GtkWidget* dialog = NewChooser(GTK_FILE_CHOOSER_ACTION_OPEN, request.prompt, "_Open");
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_select_multiple(chooser, request.allowMultiple);
  gtk_file_chooser_set_local_only(chooser, TRUE);
  if (!request.folder.empty()) gtk_file_chooser_set_current_folder(chooser, request.folder.c_str());
  std::vector<GtkFileFilter*> filters =
      AddFilters(chooser, request.types, request.typeIndex, request.filter, request.filterData);
  ChooserDialog live(chooser, request.eventProc, request.eventData);
  live.AddBoxes(request.checkBoxes);
  live.OpenTypedPathOnReturn();
  Preview preview{request.preview, request.previewData, nullptr};
  if (request.preview) {
    preview.image = gtk_image_new();
    gtk_widget_set_size_request(preview.image, 120, 120);
    gtk_file_chooser_set_preview_widget(chooser, preview.image);
    gtk_file_chooser_set_use_preview_label(chooser, FALSE);
    gtk_file_chooser_set_preview_widget_active(chooser, FALSE);
    g_signal_connect(chooser, "update-preview", G_CALLBACK(UpdatePreview), &preview);
  }
  return Run(dialog, filters, request.typeIndex, live, false);
}

nav::Reply Save(const nav::SaveRequest& request) {
  GtkWidget* dialog = NewChooser(GTK_FILE_CHOOSER_ACTION_SAVE, request.prompt, "_Save");
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  gtk_file_chooser_set_local_only(chooser, TRUE);
  if (!request.folder.empty()) gtk_file_chooser_set_current_folder(chooser, request.folder.c_str());
  if (!request.name.empty()) gtk_file_chooser_set_current_name(chooser, request.name.c_str());
  std::vector<GtkFileFilter*> filters = AddFilters(chooser, request.types, request.typeIndex);
  ChooserDialog live(chooser, request.eventProc, request.eventData);
  if (!request.checkBox.empty()) live.AddBoxes({{request.checkBox, request.checkBoxValue}});
  nav::Reply reply = Run(dialog, filters, request.typeIndex, live, true);
  if (reply.paths.size() > 1) reply.paths.resize(1);
  return reply;
}

// The chooser in its folder mode: folders only, no filters and no boxes.
nav::Reply Folder(const nav::FolderRequest& request) {
  const char* accept = request.acceptLabel.empty() ? "_Choose" : request.acceptLabel.c_str();
  GtkWidget* dialog = gtk_file_chooser_dialog_new(request.prompt.empty() ? "Choose a Folder" : request.prompt.c_str(),
                                                  DialogParent(), GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "_Cancel",
                                                  GTK_RESPONSE_CANCEL, accept, GTK_RESPONSE_ACCEPT, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_select_multiple(chooser, FALSE);
  gtk_file_chooser_set_local_only(chooser, TRUE);
  ChooserDialog live(chooser, nullptr, nullptr);
  nav::Reply reply = Run(dialog, {}, 0, live, false);
  if (reply.paths.size() > 1) reply.paths.resize(1);
  return reply;
}

}  // namespace

void InstallFileChooser() { nav::SetBackend(Open, Save, Folder); }

}  // namespace desk
