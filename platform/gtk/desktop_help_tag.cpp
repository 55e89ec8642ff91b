// The help tag on the desktop: a small pop-up just below the hot rectangle,
// shown while the window server answers the tag as displayed and taken away
// as soon as it does not (the mouse left the rectangle, or the program hid it).
#include <string>

#include "platform/gtk/desktop_internal.h"
#include "platform/windows/help_tags.h"

namespace desk {
namespace {

GtkWidget* gTagWindow = nullptr;
win::HelpTagContent gShown;

constexpr int kTagWidthInCharacters = 40;
constexpr int kTagMargin = 4;
constexpr guint kTagTickMs = 100;

bool SameTag(const win::HelpTagContent& a, const win::HelpTagContent& b) {
  return a.text == b.text && a.hotRect.top == b.hotRect.top && a.hotRect.left == b.hotRect.left &&
         a.hotRect.bottom == b.hotRect.bottom && a.hotRect.right == b.hotRect.right;
}

void HideTag() {
  if (!gTagWindow) return;
  gtk_widget_destroy(gTagWindow);
  gTagWindow = nullptr;
}

void ShowTag(const win::HelpTagContent& tag) {
  HideTag();
  gShown = tag;
  gTagWindow = gtk_window_new(GTK_WINDOW_POPUP);
  gtk_window_set_type_hint(GTK_WINDOW(gTagWindow), GDK_WINDOW_TYPE_HINT_TOOLTIP);
  gtk_window_set_title(GTK_WINDOW(gTagWindow), tag.text.c_str());
  gtk_style_context_add_class(gtk_widget_get_style_context(gTagWindow), GTK_STYLE_CLASS_TOOLTIP);
  GtkWidget* label = gtk_label_new(tag.text.c_str());
  // A wrapping label asks for the height of its narrowest wrap, and the tag
  // stood as tall as that over one line: a text that fits one line does not
  // wrap, a longer one wraps at the tag's full width.
  if (g_utf8_strlen(tag.text.c_str(), -1) > kTagWidthInCharacters) {
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    gtk_label_set_width_chars(GTK_LABEL(label), kTagWidthInCharacters);
    gtk_label_set_max_width_chars(GTK_LABEL(label), kTagWidthInCharacters);
  }
  gtk_label_set_xalign(GTK_LABEL(label), 0);
  gtk_widget_set_margin_start(label, kTagMargin);
  gtk_widget_set_margin_end(label, kTagMargin);
  gtk_widget_set_margin_top(label, kTagMargin / 2);
  gtk_widget_set_margin_bottom(label, kTagMargin / 2);
  GtkWidget* frame = gtk_frame_new(nullptr);  // a thin line around the tag
  gtk_container_add(GTK_CONTAINER(frame), label);
  gtk_container_add(GTK_CONTAINER(gTagWindow), frame);
  gtk_window_move(GTK_WINDOW(gTagWindow), tag.hotRect.left, tag.hotRect.bottom + 2);
  gtk_widget_show_all(gTagWindow);
  // The tag takes no input: a press on it reaches whatever lies below.
  cairo_region_t* none = cairo_region_create();
  gtk_widget_input_shape_combine_region(gTagWindow, none);
  cairo_region_destroy(none);
}

bool TagWaiting() { return win::HMTagPending() && !win::HMGetDisplayedTag(nullptr); }

gboolean OnTagTick(gpointer timer) {
  MirrorHelpTag();
  if (TagWaiting()) return G_SOURCE_CONTINUE;
  *static_cast<guint*>(timer) = 0;
  return G_SOURCE_REMOVE;
}

guint gTagTimer = 0;

}  // namespace

void MirrorHelpTag() {
  win::HelpTagContent tag;
  if (!win::HMGetDisplayedTag(&tag) || tag.text.empty()) {
    HideTag();
    return;
  }
  if (!gTagWindow || !SameTag(tag, gShown)) ShowTag(tag);
}

// A tag asked for shows once its delay is over, even while the program
// waits for input with nothing else to do: look again every tick until then.
void WatchHelpTag() {
  if (gTagTimer || !TagWaiting()) return;
  gTagTimer = g_timeout_add(kTagTickMs, OnTagTick, &gTagTimer);
}

void StopHelpTag() {
  if (gTagTimer) g_source_remove(gTagTimer);
  gTagTimer = 0;
  HideTag();
}

}  // namespace desk
