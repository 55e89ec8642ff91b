// The desktop's page set-up and print dialogs and its printing
// (prt::SetPrintDialogBackend, prt::SetPrinterBackend).
//
// The dialogs keep the desktop's print settings and page set-up from one
// run to the next, so the printer chosen (the desktop's "Print to File"
// among them, with its file) is the one a job then prints to. Printing is a
// GtkPrintOperation drawing the session's recorded pages; a job with an
// output path exports a PDF there instead.
#include <gtk/gtkunixprint.h>

#include <cstring>
#include <utility>
#include <vector>

#include "platform/gtk/desktop_internal.h"
#include "platform/print/print_dialog.h"

namespace desk {
namespace {

GtkPrintSettings* gSettings = nullptr;

GtkPageSetup* SetupOf(const prt::PageFormat& f) {
  GtkPageSetup* setup = gtk_page_setup_new();
  GtkPaperSize* paper = gtk_paper_size_new_custom("qp-page", "Page", f.paperWidth, f.paperHeight, GTK_UNIT_POINTS);
  gtk_page_setup_set_paper_size(setup, paper);
  gtk_paper_size_free(paper);
  gtk_page_setup_set_left_margin(setup, f.left, GTK_UNIT_POINTS);
  gtk_page_setup_set_top_margin(setup, f.top, GTK_UNIT_POINTS);
  gtk_page_setup_set_right_margin(setup, f.paperWidth - f.right, GTK_UNIT_POINTS);
  gtk_page_setup_set_bottom_margin(setup, f.paperHeight - f.bottom, GTK_UNIT_POINTS);
  return setup;
}

prt::PageFormat FormatOf(GtkPageSetup* setup) {
  prt::PageFormat f;
  f.paperWidth = gtk_page_setup_get_paper_width(setup, GTK_UNIT_POINTS);
  f.paperHeight = gtk_page_setup_get_paper_height(setup, GTK_UNIT_POINTS);
  f.left = gtk_page_setup_get_left_margin(setup, GTK_UNIT_POINTS);
  f.top = gtk_page_setup_get_top_margin(setup, GTK_UNIT_POINTS);
  f.right = f.paperWidth - gtk_page_setup_get_right_margin(setup, GTK_UNIT_POINTS);
  f.bottom = f.paperHeight - gtk_page_setup_get_bottom_margin(setup, GTK_UNIT_POINTS);
  return f;
}

GtkPrintSettings* Settings() {
  if (!gSettings) gSettings = gtk_print_settings_new();
  return gSettings;
}

// Runs the button's dialog over the one holding the pressed button: the
// holder lets go of the input meanwhile.
void PressOver(GtkWidget* pressed, void (*press)()) {
  GtkWidget* top = gtk_widget_get_toplevel(pressed);
  if (!press || !GTK_IS_WINDOW(top)) return;
  gtk_window_set_modal(GTK_WINDOW(top), FALSE);
  press();
  // The program's windows as they are now (the other dialog gone) before
  // the holder's loop goes on.
  PresentWindows();
  gtk_window_set_modal(GTK_WINDOW(top), TRUE);
  gtk_window_present(GTK_WINDOW(top));
}

bool PageSetup(const std::string& title, prt::PageFormat* format, const prt::DialogButton* button) {
  GtkWidget* dialog = gtk_page_setup_unix_dialog_new(title.empty() ? "Page Setup" : title.c_str(), DialogParent());
  GtkPageSetupUnixDialog* d = GTK_PAGE_SETUP_UNIX_DIALOG(dialog);
  GtkPageSetup* setup = SetupOf(*format);
  gtk_page_setup_unix_dialog_set_page_setup(d, setup);
  g_object_unref(setup);
  gtk_page_setup_unix_dialog_set_print_settings(d, Settings());
  if (button) {
    // The program's button below the dialog's own items.
    GtkWidget* pressed = gtk_button_new_with_label(button->label);
    g_object_set_data(G_OBJECT(pressed), "qp-press", reinterpret_cast<gpointer>(button->press));
    g_signal_connect(pressed, "clicked", G_CALLBACK(+[](GtkButton* self, gpointer) {
                       auto press = reinterpret_cast<void (*)()>(g_object_get_data(G_OBJECT(self), "qp-press"));
                       PressOver(GTK_WIDGET(self), press);
                     }),
                     nullptr);
    gtk_widget_set_halign(pressed, GTK_ALIGN_START);
    gtk_widget_set_margin_start(pressed, 12);
    gtk_widget_set_margin_bottom(pressed, 6);
    gtk_box_pack_end(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), pressed, FALSE, FALSE, 0);
    gtk_widget_show(pressed);
  }
  bool accepted = RunSystemDialog(dialog) == GTK_RESPONSE_OK;
  if (accepted) *format = FormatOf(gtk_page_setup_unix_dialog_get_page_setup(d));
  gtk_widget_destroy(dialog);
  NoteInput();
  return accepted;
}

// The program's options tab: which boxes show is told by the job name's
// context prefix; each box stands for one option key of the settings.
struct OptionBox {
  const char* prefix;
  const char* key;
  const char* label;
};
const OptionBox kOptionBoxes[] = {
    {"hollowmere.DrawingContext::", "com.hollowmere.quillplot.printsettingticket.printonlycurrent",
     "Print only the current drawing"},
    {"hollowmere.DataContext::", "com.hollowmere.quillplot.printsettingticket.printgridlabels",
     "Print row and column labels"},
    {"hollowmere.DataContext::", "com.hollowmere.quillplot.printsettingticket.printgridlines", "Print grid lines"},
};

struct OptionsTab {
  GtkWidget* box = nullptr;
  std::vector<std::pair<const char*, GtkWidget*>> checks;
};

OptionsTab AddOptionsTab(GtkPrintUnixDialog* d, const prt::PrintSettings& settings) {
  OptionsTab tab;
  for (const OptionBox& o : kOptionBoxes) {
    if (settings.jobName.compare(0, std::strlen(o.prefix), o.prefix) != 0) continue;
    if (!tab.box) {
      tab.box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
      gtk_container_set_border_width(GTK_CONTAINER(tab.box), 12);
    }
    GtkWidget* check = gtk_check_button_new_with_label(o.label);
    auto found = settings.options.find(o.key);
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(check), found != settings.options.end() && found->second);
    gtk_box_pack_start(GTK_BOX(tab.box), check, FALSE, FALSE, 0);
    tab.checks.emplace_back(o.key, check);
  }
  if (tab.box) {
    gtk_widget_show_all(tab.box);
    gtk_print_unix_dialog_add_custom_tab(d, tab.box, gtk_label_new("Quillplot"));
  }
  return tab;
}

// The boxes' states as booleans under their keys, in both settings.
void ReadOptionsTab(const OptionsTab& tab, GtkPrintSettings* chosen, prt::PrintSettings* settings) {
  for (const auto& [key, check] : tab.checks) {
    bool on = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(check));
    gtk_print_settings_set_bool(chosen, key, on);
    settings->options[key] = on;
  }
}

bool Print(const std::string& title, prt::PrintSettings* settings, prt::PageFormat* format) {
  GtkWidget* dialog = gtk_print_unix_dialog_new(title.empty() ? "Print" : title.c_str(), DialogParent());
  GtkPrintUnixDialog* d = GTK_PRINT_UNIX_DIALOG(dialog);
  GtkPrintSettings* initial = gtk_print_settings_copy(Settings());
  // Printing to a file offers output.pdf in the user's home folder until
  // another file is chosen.
  if (!gtk_print_settings_get(initial, GTK_PRINT_SETTINGS_OUTPUT_URI)) {
    const char* home = g_getenv("HOME");
    gchar* path = g_build_filename(home && *home ? home : g_get_home_dir(), "output.pdf", nullptr);
    if (gchar* uri = g_filename_to_uri(path, nullptr, nullptr)) {
      gtk_print_settings_set(initial, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
      g_free(uri);
    }
    g_free(path);
  }
  gtk_print_settings_set_n_copies(initial, settings->copies);
  if (settings->first > 1 || settings->last < 9999) {
    GtkPageRange range{settings->first - 1, settings->last - 1};
    gtk_print_settings_set_print_pages(initial, GTK_PRINT_PAGES_RANGES);
    gtk_print_settings_set_page_ranges(initial, &range, 1);
  } else {
    gtk_print_settings_set_print_pages(initial, GTK_PRINT_PAGES_ALL);
  }
  gtk_print_unix_dialog_set_settings(d, initial);
  g_object_unref(initial);
  GtkPageSetup* setup = SetupOf(*format);
  gtk_print_unix_dialog_set_page_setup(d, setup);
  g_object_unref(setup);
  gtk_print_unix_dialog_set_manual_capabilities(
      d, GtkPrintCapabilities(GTK_PRINT_CAPABILITY_PAGE_SET | GTK_PRINT_CAPABILITY_COPIES | GTK_PRINT_CAPABILITY_COLLATE |
                              GTK_PRINT_CAPABILITY_GENERATE_PDF));
  OptionsTab tab = AddOptionsTab(d, *settings);
  bool accepted = RunSystemDialog(dialog) == GTK_RESPONSE_OK;
  if (accepted) {
    GtkPrintSettings* chosen = gtk_print_unix_dialog_get_settings(d);
    GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(d);
    if (printer) gtk_print_settings_set_printer(chosen, gtk_printer_get_name(printer));
    settings->copies = int16_t(gtk_print_settings_get_n_copies(chosen));
    settings->first = 1, settings->last = 9999;
    if (gtk_print_settings_get_print_pages(chosen) == GTK_PRINT_PAGES_RANGES) {
      gint n = 0;
      GtkPageRange* ranges = gtk_print_settings_get_page_ranges(chosen, &n);
      if (n > 0) settings->first = ranges[0].start + 1, settings->last = ranges[n - 1].end + 1;
      g_free(ranges);
    }
    const char* name = gtk_print_settings_get_printer(chosen);
    settings->printer = name ? name : "";
    settings->outputPath.clear();
    // Printing to a file needs no printer: the pages are exported as PDF
    // to the file chosen (looking the file printer up again would wait on
    // every print backend, a missing print service among them).
    const char* uri = gtk_print_settings_get(chosen, GTK_PRINT_SETTINGS_OUTPUT_URI);
    if (printer && gtk_printer_is_virtual(printer) && uri) {
      if (gchar* path = g_filename_from_uri(uri, nullptr, nullptr)) {
        settings->outputPath = path;
        g_free(path);
      }
    }
    ReadOptionsTab(tab, chosen, settings);
    *format = FormatOf(gtk_print_unix_dialog_get_page_setup(d));
    g_object_unref(gSettings);
    gSettings = chosen;
  }
  gtk_widget_destroy(dialog);
  NoteInput();
  return accepted;
}

struct Job {
  const std::vector<cairo_surface_t*>* pages;
  prt::PageFormat format;
};

void DrawPage(GtkPrintOperation*, GtkPrintContext* context, gint n, gpointer data) {
  const Job* job = static_cast<const Job*>(data);
  if (n < 0 || size_t(n) >= job->pages->size()) return;
  cairo_t* cr = gtk_print_context_get_cairo_context(context);
  cairo_save(cr);
  cairo_set_source_surface(cr, (*job->pages)[size_t(n)], job->format.left, job->format.top);
  cairo_paint(cr);
  cairo_restore(cr);
}

int16_t PrintPages(const std::vector<cairo_surface_t*>& pages, const prt::PageFormat& format,
                   const prt::PrintSettings& settings) {
  if (pages.empty()) return prt::kNoErr;
  GtkPrintOperation* op = gtk_print_operation_new();
  // The session printed only the pages in its range: all of them go.
  GtkPrintSettings* s = gtk_print_settings_copy(Settings());
  gtk_print_settings_set_print_pages(s, GTK_PRINT_PAGES_ALL);
  gtk_print_settings_set_n_copies(s, settings.copies < 1 ? 1 : settings.copies);
  if (!settings.printer.empty()) gtk_print_settings_set_printer(s, settings.printer.c_str());
  gtk_print_operation_set_print_settings(op, s);
  g_object_unref(s);
  GtkPageSetup* setup = SetupOf(format);
  gtk_print_operation_set_default_page_setup(op, setup);
  g_object_unref(setup);
  gtk_print_operation_set_n_pages(op, gint(pages.size()));
  if (!settings.jobName.empty()) gtk_print_operation_set_job_name(op, settings.jobName.c_str());
  gtk_print_operation_set_use_full_page(op, TRUE);
  gtk_print_operation_set_unit(op, GTK_UNIT_POINTS);
  Job job{&pages, format};
  g_signal_connect(op, "draw-page", G_CALLBACK(DrawPage), &job);
  GtkPrintOperationAction action = GTK_PRINT_OPERATION_ACTION_PRINT;
  if (!settings.outputPath.empty()) {
    gtk_print_operation_set_export_filename(op, settings.outputPath.c_str());
    action = GTK_PRINT_OPERATION_ACTION_EXPORT;
  }
  GError* error = nullptr;
  GtkPrintOperationResult result = gtk_print_operation_run(op, action, DialogParent(), &error);
  if (error) g_error_free(error);
  g_object_unref(op);
  NoteInput();
  return result == GTK_PRINT_OPERATION_RESULT_ERROR ? int16_t(prt::kPrintError) : int16_t(prt::kNoErr);
}

}  // namespace

void InstallPrinting() {
  prt::SetPrintDialogBackend(PageSetup, Print);
  prt::SetPrinterBackend(PrintPages);
}

void StopPrinting() {
  prt::SetPrintDialogBackend(nullptr, nullptr);
  prt::SetPrinterBackend(nullptr);
}

}  // namespace desk
