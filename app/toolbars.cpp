// The document window's toolbars (see toolbars.h).
#include "app/toolbars.h"

#include <cstring>
#include <map>
#include <utility>

#include "app/toolbar_items.h"
#include "sheet/sheet_services.h"
#include "platform/cf/bundle.h"
#include "platform/graphics/surface.h"
#include "ui/windows/window_services.h"

// Keeps one shared toolbar each for the data, drawing and sorter views and attaches the right one
// to a document window. InstallToolbar chooses by identifier, and the first use of a toolbar
// registers the item classes before it is created. From then on the toolbar sends its requests to
// HandleToolbarEvent, which lists identifiers through virtual methods and makes the items: new,
// open and save here, the others through CustomToolbarItem. InstallToolbarHooks connects this to
// the window code and starts the option button timer, and ResetShellToolbars takes everything down
// again.
const char kDataToolbarIdentifier[] = "com.hollowmere.quillplot.datatoolbar";
const char kDrawToolbarIdentifier[] = "com.hollowmere.quillplot.drawtoolbar";
const char kSorterToolbarIdentifier[] = "com.hollowmere.quillplot.sortertoolbar";

// Each of these strings has several uses: it names the item in the toolbar's lists and is the key
// of its label and help text, and for the custom items it also names the class and selects the
// backing object in CreateWith. A changed string must be changed in the string tables as well.
const char kDataViewItem[] = "com.hollowmere.dataviewbuttontoolbaritem";
const char kChartViewItem[] = "com.hollowmere.chartviewbuttontoolbaritem";
const char kSorterViewItem[] = "com.hollowmere.sorterviewbuttontoolbaritem";
const char kNewDocumentItem[] = "com.hollowmere.newdocumenttoolbaritem";
const char kSaveDocumentItem[] = "com.hollowmere.savedocumenttoolbaritem";
const char kOpenDocumentItem[] = "com.hollowmere.opendocumenttoolbaritem";
const char kImportDataItem[] = "com.hollowmere.importdatatoolbaritem";
const char kUpdateChartsItem[] = "com.hollowmere.updatechartstoolbaritem";
const char kRecalcFormulasItem[] = "com.hollowmere.recalcformulastoolbaritem";
const char kFormulaBuilderItem[] = "com.hollowmere.formulabuildertoolbaritem";
const char kFormatItem[] = "com.hollowmere.formattoolbaritem";
const char kSortItem[] = "com.hollowmere.sorttoolbaritem";
const char kTransposeItem[] = "com.hollowmere.transposetoolbaritem";
const char kLibraryItem[] = "com.hollowmere.librarytoolbaritem";
const char kReviseDataItem[] = "com.hollowmere.revisedatatoolbaritem";
const char kGoToDataItem[] = "com.hollowmere.gotodatatoolbaritem";
const char kChartOptionsItem[] = "com.hollowmere.chartoptionstoolbaritem";
const char kCurveFitItem[] = "com.hollowmere.curvefittoolbaritem";
const char kErrorBarsItem[] = "com.hollowmere.errorbarstoolbaritem";
const char kPlotChartItem[] = "com.hollowmere.plotchartbuttontoolbaritem";
const char kAxisOptionsItem[] = "com.hollowmere.axisoptionsbuttontoolbaritem";
const char kTickOptionsItem[] = "com.hollowmere.tickoptionsbuttontoolbaritem";
const char kLabelOptionsItem[] = "com.hollowmere.labeloptionsbuttontoolbaritem";

// Null until the first request, then shared by every window that shows that kind of view. The
// objects are owned here and deleted only by ResetShellToolbars.
CCarbonToolbar* CCarbonToolbar::sDataToolbar = nullptr;
CCarbonToolbar* CCarbonToolbar::sDrawToolbar = nullptr;
CCarbonToolbar* CCarbonToolbar::sSorterToolbar = nullptr;

namespace {

constexpr OSType kIconCreator = 0x51504D36;  // 'QPM6'
constexpr uint32_t kToolbarAttributes = tb::kToolbarAutoSavesConfig | tb::kToolbarIsConfigurable;

// Each entry holds one reference to its image, given up when the entry is replaced or the table is
// cleared.
std::map<std::pair<OSType, OSType>, gfx::Surface*>& Icons() {
  static std::map<std::pair<OSType, OSType>, gfx::Surface*> icons;
  return icons;
}

void Append(std::vector<std::string>* items, std::initializer_list<const char*> ids) {
  for (const char* id : ids) items->push_back(id);
}

// The short names the view changes of the windows pass ("datatoolbar").
std::string FullIdentifier(const char* identifier) {
  std::string id = identifier ? identifier : "";
  // A name with a dot counts as complete. "datatoolbar" has none, so it gets the prefix and
  // becomes equal to kDataToolbarIdentifier. A null or empty name stays empty, which
  // InstallToolbar answers with the sorter toolbar.
  if (id.find('.') == std::string::npos && !id.empty()) id = "com.hollowmere.quillplot." + id;
  return id;
}

}  // namespace

CCarbonToolbar::CCarbonToolbar(const char* identifier) {
  if (!identifier || !*identifier) return;
  if (tb::CreateToolbar(identifier, kToolbarAttributes, &fToolbar) != ev::kNoErr) {
    // A failed toolbar is kept as 0, and InstallToolbar then leaves the window without one.
    fToolbar = 0;
    return;
  }
  static const ev::EventTypeSpec kEvents[] = {
      {tb::kClassToolbar, tb::kGetDefaultIdentifiers},
      {tb::kClassToolbar, tb::kGetAllowedIdentifiers},
      {tb::kClassToolbar, tb::kGetSelectableIdentifiers},
      {tb::kClassToolbar, tb::kCreateItemWithIdentifier},
      {tb::kClassToolbar, tb::kCreateItemFromDrag},
  };
  // The 5 is the length of kEvents and must grow with it. The handler gets this object as its user
  // data, so the object has to outlive the toolbar's requests; the destructor disposes of the
  // toolbar for that reason.
  ev::InstallEventHandler(tb::GetToolbarEventTarget(fToolbar), ToolbarDelegateHandler, 5, kEvents, this, nullptr);
}

CCarbonToolbar::~CCarbonToolbar() {
  if (fToolbar) tb::DisposeToolbar(fToolbar);
}

// The derived classes call this first and append their own, so the three view buttons come first
// in every default set. The order of the list is the order asked for in the toolbar.
void CCarbonToolbar::GetToolbarDefaultItems(std::vector<std::string>* items) {
  Append(items, {kDataViewItem, kChartViewItem, kSorterViewItem});
}

// The items offered in all three toolbars. Only the three document identifiers are made in this
// class; the tb:: ones are the toolbar's own.
void CCarbonToolbar::GetToolbarAllowedItems(std::vector<std::string>* items) {
  Append(items, {kNewDocumentItem, kSaveDocumentItem, kOpenDocumentItem, tb::kPrintIdentifier,
                 tb::kSeparatorIdentifier, tb::kFontsIdentifier, tb::kFlexibleSpaceIdentifier,
                 tb::kSpaceIdentifier});
}

// Answers the toolbar's requests. Lists are filled in place in the vector the event carries, while
// a new item goes back as an event parameter. Whatever cannot be answered is returned as not
// handled, so that others may take it.
OSStatus CCarbonToolbar::HandleToolbarEvent(ev::EventHandlerCallRef, ev::EventRef event) {
  uint32_t toolbar = 0;
  ev::GetParamUInt32(event, tb::kParamToolbar, ev::kTypeUInt32, &toolbar);
  switch (ev::GetEventKind(event)) {
    case tb::kGetDefaultIdentifiers:
      if (std::vector<std::string>* list = tb::GetIdentifierList(event)) GetToolbarDefaultItems(list);
      return ev::kNoErr;
    case tb::kGetAllowedIdentifiers:
      if (std::vector<std::string>* list = tb::GetIdentifierList(event)) GetToolbarAllowedItems(list);
      return ev::kNoErr;
    case tb::kCreateItemWithIdentifier: {
      char text[256];
      uint32_t size = 0;
      if (ev::GetEventParameter(event, tb::kParamItemIdentifier, ev::kTypeUTF8Text, nullptr, sizeof text, &size,
                                text) != ev::kNoErr)
        return ev::kEventNotHandledErr;
      std::string identifier(text, size);
      std::string data;
      static char buffer[4096];
      uint32_t dataSize = 0;
      bool hasData = ev::GetEventParameter(event, tb::kParamConfigData, ev::kTypeData, nullptr, sizeof buffer,
                                           &dataSize, buffer) == ev::kNoErr;
      // The static buffer is shared by all calls, so the bytes are copied out before anything else
      // can run and use it again. The length is given explicitly because the data may hold zero
      // bytes.
      if (hasData) data.assign(buffer, dataSize);
      ToolbarItemRef item = CreateToolbarItemForIdentifier(identifier, hasData ? &data : nullptr);
      // An identifier with no registered class ends up here, and the request is passed on
      // unhandled.
      if (!item) return ev::kEventNotHandledErr;
      ev::SetParamUInt32(event, tb::kParamToolbarItem, ev::kTypeUInt32, item);
      return ev::kNoErr;
    }
    case tb::kCreateItemFromDrag: {
      uint32_t drag = 0;
      ev::GetParamUInt32(event, tb::kParamDrag, ev::kTypeUInt32, &drag);
      ToolbarItemRef item = CreateToolbarItemFromDrag(drag);
      if (!item) return ev::kEventNotHandledErr;
      ev::SetParamUInt32(event, tb::kParamToolbarItem, ev::kTypeUInt32, item);
      return ev::kNoErr;
    }
    default:
      return ev::kEventNotHandledErr;
  }
}

// The three document buttons carry nothing but a command, so they need no backing object. Every
// other identifier goes to the custom classes, which give 0 for a name they do not know.
ToolbarItemRef CCarbonToolbar::CreateToolbarItemForIdentifier(const std::string& identifier,
                                                              const std::string* data) {
  if (identifier == kNewDocumentItem) return CreateCommandToolbarItem(identifier, 0x6E657720, 0);  // 'new '
  if (identifier == kOpenDocumentItem) return CreateCommandToolbarItem(identifier, 0x6F70656E, 0);  // 'open'
  if (identifier == kSaveDocumentItem) return CreateCommandToolbarItem(identifier, 0x73617665, 0);  // 'save'
  return CustomToolbarItem::CreateCustomToolbarItem(identifier, data);
}

// Nothing can be made from a drag, so HandleToolbarEvent returns each such request as not handled.
ToolbarItemRef CCarbonToolbar::CreateToolbarItemFromDrag(uint32_t) { return 0; }

CCarbonToolbar* CCarbonToolbar::GetDataToolbar() {
  if (!sDataToolbar) {
    // Must run before the toolbar exists: the toolbar may ask for items once it is in use, and
    // their objects copy the menus loaded by this call. The other two getters call it as well,
    // since any of the three may be first, and families already registered return at once.
    CustomToolbarItem::RegisterAll();
    sDataToolbar = new CDataToolbar;
  }
  return sDataToolbar;
}

CCarbonToolbar* CCarbonToolbar::GetDrawToolbar() {
  if (!sDrawToolbar) {
    CustomToolbarItem::RegisterAll();
    sDrawToolbar = new CDrawToolbar;
  }
  return sDrawToolbar;
}

CCarbonToolbar* CCarbonToolbar::GetSorterToolbar() {
  if (!sSorterToolbar) {
    CustomToolbarItem::RegisterAll();
    sSorterToolbar = new CSorterToolbar;
  }
  return sSorterToolbar;
}

// Makes an item that only sends its command. Icon name, label and help text are all looked up
// under the identifier, each in its own string table.
ToolbarItemRef CCarbonToolbar::CreateCommandToolbarItem(const std::string& identifier, OSType command,
                                                        uint32_t options) {
  ToolbarItemRef item = 0;
  if (tb::CreateToolbarItem(identifier, options, &item) != ev::kNoErr) return 0;
  std::string iconName = bundle::LocalizedString(identifier, "toolbaricons");
  std::string label = bundle::LocalizedString(identifier, "toolbarlabels");
  std::string help = bundle::LocalizedString(identifier, "toolbarhelp");
  gfx::Surface* icon = RegisterIcon(kIconCreator, command, iconName);
  tb::SetItemLabel(item, label);
  tb::SetItemHelpText(item, help);
  tb::SetItemCommandID(item, command);
  tb::SetItemImage(item, icon);
  // Gives up the reference that RegisterIcon returned. The icon table keeps its own, so a
  // registered image stays alive after this.
  gfx::ReleaseSurface(icon);
  return item;
}

// Reads the image and records it under creator and type. The caller receives a reference of its
// own to release, besides the one the table holds. An empty name, a missing file or an unreadable
// image gives null and leaves the table untouched.
gfx::Surface* CCarbonToolbar::RegisterIcon(OSType creator, OSType type, const std::string& name) {
  if (name.empty()) return nullptr;
  std::string path = bundle::ResourcePath(name);
  if (path.empty()) return nullptr;
  gfx::Surface* image = gfx::ReadSurfacePNG(path.c_str());
  if (!image) return nullptr;
  // A new key starts with a null entry. For a known key the old image is released before the entry
  // is overwritten, or its reference would be lost.
  gfx::Surface*& registered = Icons()[{creator, type}];
  gfx::ReleaseSurface(registered);
  registered = gfx::RetainSurface(image);
  return image;
}

// Turns the plain callback into a method call on the object that was passed when the handler was
// installed.
OSStatus CCarbonToolbar::ToolbarDelegateHandler(ev::EventHandlerCallRef call, ev::EventRef event, void* userData) {
  CCarbonToolbar* toolbar = static_cast<CCarbonToolbar*>(userData);
  return toolbar ? toolbar->HandleToolbarEvent(call, event) : ev::kEventNotHandledErr;
}

// The space identifier appears twice on purpose of layout: it splits the data buttons into groups.
void CDataToolbar::GetToolbarDefaultItems(std::vector<std::string>* items) {
  CCarbonToolbar::GetToolbarDefaultItems(items);
  Append(items, {kImportDataItem, kUpdateChartsItem, kPlotChartItem, kRecalcFormulasItem, tb::kSpaceIdentifier,
                 kFormulaBuilderItem, kFormatItem, kSortItem, tb::kSpaceIdentifier, kTransposeItem});
}

void CDataToolbar::GetToolbarAllowedItems(std::vector<std::string>* items) {
  CCarbonToolbar::GetToolbarAllowedItems(items);
}

void CDrawToolbar::GetToolbarDefaultItems(std::vector<std::string>* items) {
  CCarbonToolbar::GetToolbarDefaultItems(items);
  Append(items, {tb::kSpaceIdentifier, kLibraryItem, kPlotChartItem, tb::kSpaceIdentifier, kAxisOptionsItem,
                 kTickOptionsItem, kLabelOptionsItem});
}

// The first five are in no default set, so they appear in a drawing toolbar only when the user
// adds them. The three option buttons are in the default set too and are listed here so that they
// can be put back.
void CDrawToolbar::GetToolbarAllowedItems(std::vector<std::string>* items) {
  CCarbonToolbar::GetToolbarAllowedItems(items);
  Append(items, {kReviseDataItem, kGoToDataItem, kChartOptionsItem, kCurveFitItem, kErrorBarsItem,
                 kAxisOptionsItem, kTickOptionsItem, kLabelOptionsItem});
}

void CSorterToolbar::GetToolbarDefaultItems(std::vector<std::string>* items) {
  CCarbonToolbar::GetToolbarDefaultItems(items);
}

void CSorterToolbar::GetToolbarAllowedItems(std::vector<std::string>* items) {
  CCarbonToolbar::GetToolbarAllowedItems(items);
}

int16_t InstallToolbar(WindowRef window, const char* identifier, int16_t show, int16_t) {
  // Read before the old toolbar is taken off, because the visibility is asked of the window and
  // its toolbar is about to change.
  bool wasShown = tb::IsWindowToolbarVisible(window);
  std::string id = identifier ? identifier : "";
  // Any identifier that is neither the data nor the drawing one, the empty string included,
  // selects the sorter toolbar.
  CCarbonToolbar* chosen = id == kDataToolbarIdentifier   ? CCarbonToolbar::GetDataToolbar()
                           : id == kDrawToolbarIdentifier ? CCarbonToolbar::GetDrawToolbar()
                                                          : CCarbonToolbar::GetSorterToolbar();
  ToolbarRef toolbar = chosen->GetToolbar();
  // A window that already has the chosen toolbar is left as it is. A toolbar of 0 always goes in,
  // so that the old one is removed even when there is nothing to put in its place.
  if (tb::GetWindowToolbar(window) != toolbar || !toolbar) {
    tb::SetWindowToolbar(window, 0);
    if (toolbar) {
      tb::SetWindowToolbar(window, toolbar);
      // With show at 0, a switch of view keeps what the user had: a visible toolbar is shown again
      // and a hidden one stays hidden.
      if (show || wasShown) tb::ShowHideWindowToolbar(window, true, false);
    }
  }
  return 0;
}

void InstallToolbarHooks() {
  // Starts from the services in force and replaces a single entry, so the others are kept when the
  // record is set again.
  WindowKitServices kit = WindowKit();
  kit.installToolbar = [](WindowRef window, const char* identifier, int16_t show) {
    // The full name is a temporary string that lives until the call returns, long enough for the
    // pointer taken from it.
    InstallToolbar(window, FullIdentifier(identifier).c_str(), show, 0);
  };
  SetWindowKitServices(&kit);
  StartOptionButtonChecks();
}

void ResetShellToolbars() {
  // The timer goes first, since its look uses the toolbars and menus taken down below. The menus
  // go last, after the toolbars whose buttons use them.
  StopOptionButtonChecks();
  for (CCarbonToolbar** t : {&CCarbonToolbar::sDataToolbar, &CCarbonToolbar::sDrawToolbar,
                             &CCarbonToolbar::sSorterToolbar}) {
    // A toolbar that was never asked for is still null, and deleting null does nothing. Setting
    // the pointer to null lets the next getter create a new one.
    delete *t;
    *t = nullptr;
  }
  for (auto& [key, image] : Icons()) gfx::ReleaseSurface(image);
  Icons().clear();
  CustomToolbarItem::ResetForTesting();
}

namespace sheet_entry {

// The sheet code's way in: it accepts short names and passes 0 for show, so a hidden toolbar is
// not opened by it. The leading :: is needed to reach the function of the same name outside this
// namespace.
void InstallToolbar(WindowRef window, const char* identifier) {
  ::InstallToolbar(window, FullIdentifier(identifier).c_str(), 0, 0);
}

}  // namespace sheet_entry
