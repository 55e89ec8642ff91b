// Another program on the journeys' desktop, for drags between programs: a
// small window that stays above the others at the place given.
//
//   dnd_peer source FILE X Y   pressing in the window and moving drags FILE
//                              (as the file manager drags a file)
//   dnd_peer text WORDS X Y    pressing in the window and moving drags WORDS
//                              as text
//   dnd_peer target OUT X Y    text dropped on the window is written to OUT,
//                              or a PNG picture's bytes when no text comes
//   dnd_peer clip FILE X Y     puts the text of FILE on the clipboard once
//                              shown (as a program asking for a chart does)
//
// Its title is "Drag Source" (source and text), "Drop Target" or
// "Requester" (clip).
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string gFile, gOut;

void GiveFile(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint, gpointer) {
  gchar* uri = g_filename_to_uri(gFile.c_str(), nullptr, nullptr);
  gchar* uris[] = {uri, nullptr};
  gtk_selection_data_set_uris(data, uris);
  g_free(uri);
}

void GiveText(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint, gpointer) {
  gtk_selection_data_set_text(data, gFile.c_str(), -1);
}

void TakeText(GtkWidget*, GdkDragContext* context, gint, gint, GtkSelectionData* data, guint, guint time, gpointer) {
  guchar* text = gtk_selection_data_get_text(data);
  std::string bytes;
  if (text) bytes = reinterpret_cast<const char*>(text);
  else if (gtk_selection_data_get_length(data) > 0)
    bytes.assign(reinterpret_cast<const char*>(gtk_selection_data_get_data(data)),
                 size_t(gtk_selection_data_get_length(data)));
  if (!bytes.empty()) {
    std::string part = gOut + ".part";
    if (FILE* f = std::fopen(part.c_str(), "wb")) {
      std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
      std::rename(part.c_str(), gOut.c_str());
    }
  }
  g_free(text);
  gtk_drag_finish(context, !bytes.empty(), FALSE, time);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 || !gtk_init_check(&argc, &argv)) return 2;
  const std::string role = argv[1];
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window),
                       role == "target" ? "Drop Target" : role == "clip" ? "Requester" : "Drag Source");
  gtk_window_set_default_size(GTK_WINDOW(window), 180, 120);
  gtk_window_move(GTK_WINDOW(window), std::atoi(argv[3]), std::atoi(argv[4]));
  gtk_window_set_keep_above(GTK_WINDOW(window), TRUE);
  GtkWidget* box = gtk_event_box_new();
  gtk_container_add(GTK_CONTAINER(window), box);
  gtk_container_add(GTK_CONTAINER(box), gtk_label_new(role == "target" ? "Drop text here" : "Drag me"));
  if (role == "source") {
    gFile = argv[2];
    gtk_drag_source_set(box, GDK_BUTTON1_MASK, nullptr, 0, GDK_ACTION_COPY);
    gtk_drag_source_add_uri_targets(box);
    g_signal_connect(box, "drag-data-get", G_CALLBACK(GiveFile), nullptr);
  } else if (role == "text") {
    gFile = argv[2];  // the words
    gtk_drag_source_set(box, GDK_BUTTON1_MASK, nullptr, 0, GDK_ACTION_COPY);
    gtk_drag_source_add_text_targets(box);
    g_signal_connect(box, "drag-data-get", G_CALLBACK(GiveText), nullptr);
  } else if (role == "clip") {
    std::ifstream in(argv[2], std::ios::binary);
    gFile.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), gFile.c_str(), -1);
  } else {
    gOut = argv[2];
    gtk_drag_dest_set(box, GtkDestDefaults(GTK_DEST_DEFAULT_MOTION | GTK_DEST_DEFAULT_HIGHLIGHT), nullptr, 0,
                      GDK_ACTION_COPY);
    gtk_drag_dest_add_text_targets(box);
    gtk_target_list_add(gtk_drag_dest_get_target_list(box), gdk_atom_intern_static_string("image/png"), 0, 99);
    g_signal_connect(box, "drag-drop", G_CALLBACK(+[](GtkWidget* w, GdkDragContext* c, gint, gint, guint time,
                                                      gpointer) -> gboolean {
                       GdkAtom target = gtk_drag_dest_find_target(w, c, nullptr);
                       if (target == GDK_NONE) return FALSE;
                       gtk_drag_get_data(w, c, target, time);
                       return TRUE;
                     }),
                     nullptr);
    g_signal_connect(box, "drag-data-received", G_CALLBACK(TakeText), nullptr);
  }
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
