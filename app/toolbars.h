// The document window's toolbars: one shared toolbar per view kind (data
// sheet, drawing page, slide sorter), made on first use, with its default and
// allowed items; the plain new, open and save items; and InstallToolbar,
// which gives a window the toolbar of the view it shows.
//
// A toolbar object owns its platform toolbar and answers the toolbar's
// events (default and allowed identifiers, an item for an identifier) as its
// delegate. The custom items come from CustomToolbarItem (toolbar_items.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/drawing_types.h"
#include "platform/toolbar/toolbar.h"
#include "platform/windows/windows.h"
#include "sheet/sheet_services.h"

extern const char kDataToolbarIdentifier[];
extern const char kDrawToolbarIdentifier[];
extern const char kSorterToolbarIdentifier[];

// Item identifiers.
extern const char kDataViewItem[];
extern const char kChartViewItem[];
extern const char kSorterViewItem[];
extern const char kNewDocumentItem[];
extern const char kSaveDocumentItem[];
extern const char kOpenDocumentItem[];
extern const char kImportDataItem[];
extern const char kUpdateChartsItem[];
extern const char kRecalcFormulasItem[];
extern const char kFormulaBuilderItem[];
extern const char kFormatItem[];
extern const char kSortItem[];
extern const char kTransposeItem[];
extern const char kLibraryItem[];
extern const char kReviseDataItem[];
extern const char kGoToDataItem[];
extern const char kChartOptionsItem[];
extern const char kCurveFitItem[];
extern const char kErrorBarsItem[];
extern const char kPlotChartItem[];
extern const char kAxisOptionsItem[];
extern const char kTickOptionsItem[];
extern const char kLabelOptionsItem[];

class CCarbonToolbar {
 public:
  // Makes the platform toolbar (saving its configuration, configurable) and
  // becomes its delegate; a null or empty identifier makes none.
  explicit CCarbonToolbar(const char* identifier);
  virtual ~CCarbonToolbar();
  CCarbonToolbar(const CCarbonToolbar&) = delete;
  CCarbonToolbar& operator=(const CCarbonToolbar&) = delete;

  virtual void GetToolbarDefaultItems(std::vector<std::string>* items);
  virtual void GetToolbarAllowedItems(std::vector<std::string>* items);
  virtual OSStatus HandleToolbarEvent(ev::EventHandlerCallRef call, ev::EventRef event);
  virtual ToolbarItemRef CreateToolbarItemForIdentifier(const std::string& identifier, const std::string* data);
  virtual ToolbarItemRef CreateToolbarItemFromDrag(uint32_t drag);

  ToolbarRef GetToolbar() const { return fToolbar; }

  // The shared toolbars, made on first call after the item classes are registered.
  static CCarbonToolbar* GetDataToolbar();
  static CCarbonToolbar* GetDrawToolbar();
  static CCarbonToolbar* GetSorterToolbar();

  // A plain item sending command, labelled and with its icon from the string tables.
  static ToolbarItemRef CreateCommandToolbarItem(const std::string& identifier, OSType command, uint32_t options);
  // The icon of a file among the bundle's resources, registered under
  // (creator, type): the registry keeps one reference, the caller gets
  // another to release. Null when the name is empty or the file cannot be read.
  static gfx::Surface* RegisterIcon(OSType creator, OSType type, const std::string& name);
  // The toolbars' event handler: forwards to the object in userData;
  // event-not-handled when there is none.
  static OSStatus ToolbarDelegateHandler(ev::EventHandlerCallRef call, ev::EventRef event, void* userData);

  static CCarbonToolbar* sDataToolbar;
  static CCarbonToolbar* sDrawToolbar;
  static CCarbonToolbar* sSorterToolbar;

 private:
  ToolbarRef fToolbar = 0;
};

class CDataToolbar : public CCarbonToolbar {
 public:
  CDataToolbar() : CCarbonToolbar(kDataToolbarIdentifier) {}
  void GetToolbarDefaultItems(std::vector<std::string>* items) override;
  void GetToolbarAllowedItems(std::vector<std::string>* items) override;
};

class CDrawToolbar : public CCarbonToolbar {
 public:
  CDrawToolbar() : CCarbonToolbar(kDrawToolbarIdentifier) {}
  void GetToolbarDefaultItems(std::vector<std::string>* items) override;
  void GetToolbarAllowedItems(std::vector<std::string>* items) override;
};

class CSorterToolbar : public CCarbonToolbar {
 public:
  CSorterToolbar() : CCarbonToolbar(kSorterToolbarIdentifier) {}
  void GetToolbarDefaultItems(std::vector<std::string>* items) override;
  void GetToolbarAllowedItems(std::vector<std::string>* items) override;
};

// Gives the window the shared toolbar of the identifier (data, drawing, and
// the sorter for any other), showing it when show is non-zero or the
// window's old toolbar was shown. Answers 0.
int16_t InstallToolbar(WindowRef window, const char* identifier, int16_t show, int16_t ignored);

// Makes the data and drawing windows' view changes install their toolbars.
void InstallToolbarHooks();

// Disposes of the shared toolbars and forgets the registered icons (tests).
void ResetShellToolbars();

// Entries of the DataSheetServices this file defines.
namespace sheet_entry {
void InstallToolbar(WindowRef window, const char* identifier);

}  // namespace sheet_entry
