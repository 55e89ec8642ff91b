// The multi-chart element and the building of multi-charts (see multi_chart.h).
#include "chart/objects/multi_chart.h"

#include <cstring>
#include <vector>

#include "chart/engine/chart_copy.h"
#include "chart/engine/chart_creation.h"
#include "chart/engine/chart_fonts.h"
#include "chart/engine/chart_info.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/new_chart_format.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/dirty_record.h"
#include "chart/engine/format_list.h"
#include "chart/engine/gather.h"
#include "chart/engine/kind_table.h"
#include "chart/objects/chart_class.h"
#include "chart/objects/chart_rebuild.h"
#include "chart/objects/plot_frame_resize.h"
#include "drawkit/element_loop.h"
#include "drawing/elements/group_class.h"
#include "drawkit/large_coords.h"
#include "foundation/dispatch.h"
#include "drawkit/poly_builder.h"
#include "drawkit/table_edit.h"
#include "drawkit/table_update.h"
#include "drawkit/update_area.h"
#include "drawing/window/draw_update.h"
#include "drawing/window/selection_summary.h"
#include "chart/objects/chart_general.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "platform/memory/owned_handle.h"

namespace {

// Builds a chart out of several sub-charts, each with a chart id and part table of its own, and
// routes the element messages of the finished whole. MakeMultiChart walks the sub-chart list of
// the format, gets an id, a format and a frame for an entry, builds it through ChartClass and
// installs its parts as a member. The chart engine works on one current chart held in globals, so
// a build must make the multi-chart current again afterwards. Resizing, moving and copying then
// keep three things in step: member elements, chart-list entries and info records.
constexpr int32_t kFirstEndsBefore = 5120;    // 20 points
constexpr int32_t kSecondStartsAfter = 8192;  // 32 points
constexpr int32_t kTopEndsBefore = 7168;      // 28 points
constexpr int32_t kBottomStartsAfter = 5120;  // 20 points

// A chart counts by its general flag or by its kind, so either mark is enough. A chart whose
// general record can't be read counts as no multi-chart.
bool IsMultiChart(int16_t chartId) {
  General g{};
  return ReadGeneral(chartId, &g) && ((g.flags & kGeneralMultiChart) || ChartKindOrNone(g.kind) == kQCVariableKind);
}

// Ends the polygon list being gathered and gives it to this table. MakeMultiChart calls it before
// it starts sub-charts and again after building one, so that the polygons of one table don't run
// into the next. Without a header or a list the table stays as it was.
void ClosePolys(Handle table) {
  Handle polys = EndPolyList();
  if (ElementTableHeader* t = TableHeader(table); t && polys) t->polyList = polys;
}

// Makes the multi-chart current again after a sub-chart was built.
int16_t MakeCurrent(ChartMakeRec* r, int16_t multiId, Handle members) {
  r->chartId = multiId;
  r->table = members;
  // No earlier chart's id may stand while the format globals change to multiId.
  theChartID = -1;
  if (int16_t err = SetFormatGlobals(multiId)) return err;
  ClearGatherDirtyFlag(multiId);
  theDataTypeList = Handle();
  // The sub-chart builds worked on part tables of their own; from here the member table is the
  // current one again.
  theEHH = members;
  return 0;
}

// Picks the builder by the general flags. A new chart has its format list in r->chart, as its
// chart-list entry is written later by the builder; an opened one is read by its id. The
// multi-chart flag is tested before the three-dimensional one, so it wins when both are set.
int16_t MakeProc(int16_t message, WindowRef window, ChartMakeRec* r) {
  uint32_t flags = 0;
  if (message == kMsgNew) {
    General g{};
    if (!r->chart) return 1;
    if (int16_t err = GetListItem(r->chart->formatList, 0, 1, &g, sizeof g)) return err;
    flags = g.flags;
  } else {
    General g{};
    if (!ReadGeneral(r->chartId, &g)) return 1;
    flags = g.flags;
  }
  if (flags & kGeneralMultiChart) return MakeMultiChart(message, window, r);
  if (flags & kGeneralThreeD) return int16_t(Chart3DClass(message, intptr_t(window), intptr_t(r)));
  return int16_t(ChartClass(message, intptr_t(window), intptr_t(r)));
}

// Sends the change to the members one at a time by pointing r->element at them, since ChartClass
// works on the element named in the record. The caller's element is put back at the end, or it
// would be left with a member.
int32_t ChangeProc(int32_t message, WindowRef window, AttributeMessageRecord* r) {
  Handle members = r->element ? r->element->data : Handle();
  const ElementTableHeader* t = TableHeader(members);
  if (!t) return 1;
  ElementRec* kept = r->element;
  for (int16_t n = t->first; n >= 0; n = ElementAt(members, n)->next) {
    ElementRec* m = ElementAt(members, n);
    if (!SubChartGetsChange(members, n)) continue;
    r->element = m;
    ChartClass(message, intptr_t(window), intptr_t(r));
  }
  r->element = kept;
  return 1;
}

// Every sub-chart maps its frames from the multi-chart's bounds to the
// tracker's rectangle; the multi-chart is then rebuilt as a whole, since a
// sub-chart is rebuilt only through its owner.
int32_t GroupResizeProc(WindowRef window, TrackerMessageRecord* r) {
  ElementRec* e = ElementAt(r->table, r->elementNumber);
  if (!e) return 1;
  const int16_t multiId = e->seriesId;
  // A copy, not a pointer: the frames below are mapped from this rectangle and it is invalidated
  // at the end, when the element already has its new bounds.
  const LargeRect old = e->bounds;
  r->tracker->previousRect = old;
  // The ids are gathered before anything is changed, so the second loop doesn't depend on the
  // member table.
  std::vector<int16_t> subs;
  Handle members = e->data;
  if (const ElementTableHeader* t = TableHeader(members))
    for (int16_t n = t->first; n >= 0; n = ElementAt(members, n)->next) subs.push_back(ElementAt(members, n)->seriesId);
  for (int16_t sub : subs) MapChartFrame(sub, &old, &r->tracker->rect, 0);
  MapChartFrame(multiId, &old, &r->tracker->rect, 0);
  ChartShow(window, multiId);
  // ChartShow rebuilds the chart, so the element is looked up afresh before its new members are
  // measured.
  e = ElementAt(r->table, r->elementNumber);
  // TableLRect gives the bare union of the members and SetMultiChartBound adds the margin; the two
  // belong together in this order.
  TableLRect(window, e->data, &e->defining, false);
  SetMultiChartBound(e);
  InvalXRect(window, &old);
  InvalXRect(window, &e->bounds);
  return 1;
}

int32_t TrashProc(ChartMakeRec* r) {
  // A member table goes with its members' part tables; either is disposed
  // of whole.
  if (r->table) DisposeElemTable(r->table);
  // The record must not go on naming a table that was just disposed of.
  r->table = Handle();
  return 1;
}

// Moves the multi-chart's own plot frame by (dh, dv).
void OffsetOwnPlotFrame(int16_t multiId, int32_t dh, int32_t dv) {
  // Works on a copy of the chart-list entry and writes it back. A zero offset, a missing list or a
  // missing entry leaves everything as it is.
  Handle charts = GetChartList();
  ChartRec multi{};
  if ((dh == 0 && dv == 0) || !charts || GetListItem(charts, 0, multiId, &multi, sizeof multi)) return;
  OffsetLRect(&multi.plotFrame, dh, dv);
  SetListItem(charts, 0, multiId, &multi, sizeof multi);
}

// The sub-chart ids of a multi-chart being copied, collected as its
// sub-charts are copied before it.
std::vector<int16_t> gCollectedSubCharts;

// The frame for the sub-chart at position (from 1) that the layout kept in
// formats (item 315: a count, the multi-chart's frame, then one per
// position) gives in the multi-chart's frame now; false without one.
bool StoredPlace(Handle formats, int16_t position, const LargeRect* frame, LargeRect* place) {
  const int32_t size = GetItemSize(formats, 0, kLayoutItem);
  // The bytes that must be there to read this position: the count, the reference frame and the
  // rectangles up to it. Position 2 needs 2 bytes and three rectangles.
  const int32_t need = 2 + int32_t(sizeof(LargeRect)) * (1 + position);
  if (position < 1 || size < need) return false;
  std::vector<uint8_t> layout(static_cast<size_t>(size));
  int16_t count = 0;
  if (GetListItem(formats, 0, kLayoutItem, layout.data(), size)) return false;
  std::memcpy(&count, layout.data(), sizeof count);
  // The count includes the reference frame, so position 2 needs a count of at least 3.
  if (count <= position) return false;
  LargeRect reference;
  // The rectangles start at byte 2, so they are copied out rather than read in place. Rectangle 0
  // is the reference, which makes the position itself the index of the sub-chart's rectangle.
  std::memcpy(&reference, layout.data() + 2, sizeof reference);
  std::memcpy(place, layout.data() + 2 + sizeof(LargeRect) * size_t(position), sizeof *place);
  // An empty reference frame can't be mapped from. By now place has been written, so a caller may
  // use it on true alone.
  if (reference.bottom <= reference.top || reference.right <= reference.left) return false;
  MapLRect(place, &reference, frame);
  return true;
}

}  // namespace

// The multi-chart borrows from two classes: messages that treat it as a bundle of members go to
// GroupClass, and those not listed here go to ChartClass. The cases handled here are those where
// the chart records or the margin around the members matter.
int32_t MultiChartClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef window = WindowRef(object);
  switch (message) {
    case kMsgNew:
    case kMsgNewOpened: return MakeProc(int16_t(message), window, reinterpret_cast<ChartMakeRec*>(parameter));
    case kMsgSetAttrib:
    case kMsgSetAllGraphics: return ChangeProc(message, window, reinterpret_cast<AttributeMessageRecord*>(parameter));
    case kMsgElementDraw:
    case kMsgDelete:
    case 59:
    case kMsgSizeSetup:
    case kMsgResize:
    case kMsgRotate:
    case kMsgAlignToGrid: return GroupClass(message, object, parameter);
    case kMsgOffset: {
      // The group moves the members and its bounds; the defining rectangle
      // stays the bounds, and the multi-chart's own plot frame goes along
      // with its sub-charts' (the frame their layout is kept against).
      auto* r = reinterpret_cast<TrackerMessageRecord*>(parameter);
      const ElementRec* before = ElementAt(r->table, r->elementNumber);
      // Taken before the group moves anything. The plot frame then follows the distance really
      // moved: bounds.left going from 1000 to 1256 gives an offset of 256, or 1 point.
      const LargeRect old = before ? before->bounds : LargeRect{};
      int32_t result = GroupClass(message, object, parameter);
      if (ElementRec* e = ElementAt(r->table, r->elementNumber)) {
        e->defining = e->bounds;
        if (!DontOffsetPlotframe) OffsetOwnPlotFrame(e->seriesId, e->bounds.left - old.left, e->bounds.top - old.top);
      }
      return result;
    }
    case kMsgHilite: {
      auto* b = reinterpret_cast<ElementMessageBlock*>(parameter);
      HiliteRect(&b->element->bounds, 1, b->erase != 0);
      return 1;
    }
    case kMsgUnHilite: {
      auto* b = reinterpret_cast<ElementMessageBlock*>(parameter);
      HiliteRect(&b->element->bounds, 1, true);
      return 1;
    }
    case kMsgDuplicate: return 0;
    case kMsgTrash: return TrashProc(reinterpret_cast<ChartMakeRec*>(parameter));
    case kMsgGroupResize: return GroupResizeProc(window, reinterpret_cast<TrackerMessageRecord*>(parameter));
    default: return ChartClass(message, object, parameter);
  }
}

// With three members and one selected, that one alone gets the change; with none or all three
// selected, every member does. An unreadable table or member number gives false.
bool SubChartGetsChange(Handle members, int16_t member) {
  const ElementTableHeader* t = TableHeader(members);
  const ElementRec* m = ElementAt(members, member);
  if (!t || !m) return false;
  const int16_t selected = SubsSelected(members);
  return !(selected > 0 && selected < t->used) || (m->flags & kElemSelected);
}

// Turns one item of the sub-chart list into an id and a message. A stored 7 gives id 7 with
// kMsgNewOpened, and -1 gives id -1 for the caller to skip. A 0 or an item of another size than 2
// bytes gets a fresh id from GetNewChart, whose zero result becomes error 1 here.
int16_t GetMultiChartID(Handle formatList, int32_t subList, int16_t kind, int32_t size, int16_t* message,
                        int16_t* subId) {
  *message = 0;
  if (size == 2) {
    int16_t id = 0;
    if (int16_t err = GetListItem(formatList, subList, kind, &id, 2)) return err;
    if (id < 0) {
      *subId = id;
      return 0;
    }
    if (id > 0) {
      *subId = id;
      *message = kMsgNewOpened;
      return 0;
    }
  }
  return GetNewChart(subId) ? 0 : 1;
}

// Cuts the frame in place for the first or second sub-chart; at other positions it stays whole. A
// frame wider than high is split left and right, any other, a square too, top and bottom. With
// left 0 and right 102400 (400 points) the middle is 51200, so the first ends at 46080 (180
// points) and the second starts at 59392 (232 points).
int16_t CalcDisplayRect(LargeRect* frame, int16_t position, int16_t previousId) {
  if (position != 1 && position != 2) return 0;
  const bool wide = frame->right - frame->left > frame->bottom - frame->top;
  const int32_t midH = (frame->left + frame->right) / 2, midV = (frame->top + frame->bottom) / 2;
  if (position == 1) {
    if (wide)
      frame->right = midH - kFirstEndsBefore;
    else
      frame->bottom = midV - kTopEndsBefore;
    return 0;
  }
  ChartRec previous{};
  Handle charts = GetChartList();
  if (!charts) return kNoChartList;
  // The second frame needs the plot frame the first chart has in the chart list, so the first must
  // have been stored before.
  if (int16_t err = GetListItem(charts, 0, previousId, &previous, sizeof previous)) return err;
  if (wide) {
    frame->left = midH + kSecondStartsAfter;
    // The second takes the width the first one has now, not what is left of the frame, so both
    // come out equally wide even if the first was given another size.
    frame->right = frame->left + (previous.plotFrame.right - previous.plotFrame.left);
  } else {
    frame->top = midV + kBottomStartsAfter;
    frame->bottom = frame->top + (previous.plotFrame.bottom - previous.plotFrame.top);
  }
  return 0;
}

// Prepares a new sub-chart: a gather item copied from the multi-chart, a format list (stored or
// default), its frame, and the links between the two charts. Returns the format list, which then
// belongs to the caller, or null on failure. The frame goes in as the multi-chart's and comes out
// as the sub-chart's.
Handle SetupSubchartFormat(Handle multiFormat, int32_t subList, int16_t kind, int16_t multiId, int16_t subId,
                           int16_t position, LargeRect* frame, int16_t previousId) {
  Handle gathers = GetGatherList();
  if (!gathers || !NewGatherItem(gathers, int16_t(-subId))) return Handle();
  CopyGather(multiId, subId);
  mem::OwnedHandle owned(Handle(), &DeleteHandle);
  Handle format = Handle();
  // Undoes the gather item made above; the format list, if there is one by then, is disposed of by
  // owned.
  auto fail = [&] {
    ClearListItem(gathers, 0, int16_t(-subId));
    return Handle();
  };
  // More than 2 bytes can't be a bare id, so the item is a stored format list.
  if (GetItemSize(multiFormat, subList, kind) > 2) {
    owned.Reset(format = GetListItemHandle(multiFormat, subList, kind));
    // A stored list may come from a file: a damaged one makes no sub-chart.
    if (!format || ListSanity(format, 0, true)) return fail();
    FilthifyFormat(format);
    // The frames a multi-chart was stored with are kept in its own format
    // list (else in the sub-chart's): the multi-chart's frame first, then
    // one per sub-chart made, mapped from the first to the frame it has now.
    LargeRect place{};
    if (StoredPlace(multiFormat, position, frame, &place) || StoredPlace(format, position, frame, &place)) {
      *frame = place;
    } else if (CalcDisplayRect(frame, position, previousId)) {
      return fail();
    }
  } else {
    ChartRec fresh{};
    theChartID = -1;
    const int16_t err = InitChFormat(ChartKindOrNone(kind), &fresh);
    owned.Reset(format = fresh.formatList);
    if (err || !format) return fail();
    if (CalcDisplayRect(frame, position, previousId)) return fail();
  }
  if (SetListItem(format, 0, kOwnerItem, &multiId, sizeof multiId) > 0) return fail();
  // The new id takes the place of the 0 or the stored list. A later build then finds a positive
  // 2-byte item and opens this chart rather than making another.
  if (SetListItem(multiFormat, subList, kind, &subId, sizeof subId) > 0) return fail();
  return owned.Release();
}

// Adds a finished part table to the member table as one chart element. It reads flags and kind
// from theGeneral, so the sub-chart must be the current chart. The result is the member number
// plus 1: member 0 gives 1, and 0 is left to mean failure.
int16_t InstallMultiSubChart(WindowRef window, Handle members, Handle parts, int16_t subId, int16_t) {
  const int16_t n = NewElement(window, &members);
  if (n < 0) return 0;
  ElementRec* e = ElementAt(members, n);
  e->flags |= kElemDataIsTable;
  e->data = parts;
  SetChartType(e, theGeneral.flags, kMsgElementCreate);
  e->seriesId = subId;
  e->category = theGeneral.kind;
  LargeRect bounds{};
  TableLRect(window, parts, &bounds, false);
  LargeRect frame;
  // A flat chart's rectangle takes in its plot frame too, as the parts alone may not fill it.
  if (!(theGeneral.flags & kGeneralThreeD) && GetAPlotFrame(subId, &frame)) UnionLRect(&frame, &bounds);
  e->bounds = e->defining = bounds;
  CollectChartData(subId, n, members, parts);
  return int16_t(n + 1);
}

namespace {

// The sub-charts a build has made anew, removed again unless the build is
// kept: their chart-list entries with their lists, gather items and info
// records. The part tables of those built are members and go with the
// member table.
struct NewSubCharts {
  std::vector<int16_t> ids;
  bool kept = false;
  // Runs on every way out of MakeMultiChart, so an early error return needs no clean-up of its own
  // for these ids.
  ~NewSubCharts() {
    if (kept) return;
    for (int16_t id : ids) {
      DeleteChartData(id);
      RemoveNewChart(id);
    }
  }
};

}  // namespace

// Builds the multi-chart into r->table and returns 0 or an error. A new chart comes in r->chart,
// an opened one is read from the chart list. The order matters: the multi-chart's entry is stored
// first, then the sub-charts are made one after another, as the second may take its size from the
// first.
int16_t MakeMultiChart(int16_t message, WindowRef window, ChartMakeRec* r) {
  Handle charts = GetChartList();
  if (!charts) return kNoChartList;
  ClosePolys(r->table);
  const int16_t multiId = r->chartId;
  Handle members = r->table;
  ChartRec multi{};
  if (message == kMsgNewOpened) {
    if (int16_t err = GetListItem(charts, 0, multiId, &multi, sizeof multi)) return err;
  } else {
    multi = *r->chart;
  }
  General general{};
  if (int16_t err = GetListItem(multi.formatList, 0, 1, &general, sizeof general)) return err;
  Handle format = multi.formatList;
  // The data type list is started afresh with each build, so the former one is disposed of first,
  // provided it is a real handle.
  if (multi.dataTypeList && mem::IsHandle(multi.dataTypeList)) mem::DisposeHandle(multi.dataTypeList);
  multi.dataTypeList = NewListHandle(kListSorted);
  // With a prototype chart on the page, the new chart takes over that element's rectangle as its
  // frame.
  if (ProtoChartToUse >= 0)
    if (const ElementRec* proto = ElementAt(WindowElementTable(window), ProtoChartToUse)) multi.plotFrame = proto->defining;
  const LargeRect multiFrame = multi.plotFrame;
  ClearGatherDirtyFlag(multiId);
  if (int16_t err = SetListItem(charts, 0, multiId, &multi, sizeof multi)) return err;

  NewSubCharts made;
  const int32_t subList = GetItemOffset(format, 0, kSubChartList);
  // Without a sub-list the count is 0: the loop is passed over and the chart ends up with no
  // members.
  const uint16_t items = subList ? GetListCount(format, subList) : 0;
  int16_t position = 0, previousId = 0;
  for (int16_t nth = 1; nth <= int16_t(items); nth++) {
    int16_t kind = 0;
    // Offsets move as items are rewritten: look the sub-list up each time.
    const int32_t list = GetItemOffset(format, 0, kSubChartList);
    if (!list || !GetNthOffset(format, list, nth, &kind)) break;
    const int32_t size = GetItemSize(format, list, kind);
    int16_t subMessage = 0, subId = 0;
    if (int16_t err = GetMultiChartID(format, list, kind, size, &subMessage, &subId)) return err;
    // Skipped before position is raised, so ignored items take no place in the layout: ids 5, -1
    // and 0 get position 1, none and position 2.
    if (subId < 0) continue;
    // A new multi-chart that is refused goes whole: its new sub-charts too.
    if (message == kMsgNew && subMessage == kMsgNew) made.ids.push_back(subId);
    position++;
    ChartRec sub{};
    // A new sub-chart's format list, until its chart-list entry takes it.
    mem::OwnedHandle subFormat(Handle(), &DeleteHandle);
    // An opened sub-chart already has its format and frame in the chart list; a new one gets them
    // here.
    if (subMessage == kMsgNew) {
      LargeRect frame = multiFrame;
      subFormat.Reset(SetupSubchartFormat(format, list, kind, multiId, subId, position, &frame, previousId));
      if (!subFormat) return 1;
      sub = ChartRec{subFormat.Get(), frame, Handle()};
    }
    Handle parts = Handle();
    if (MakeNewChartElementTable(&parts, 1)) return 1;
    if (subFormat) {
      if (int16_t err = SetListItem(charts, 0, subId, &sub, sizeof sub)) {
        DisposeElemTable(parts);
        return err;
      }
      // From here a refused build deletes the entry with its lists.
      subFormat.Release();
    }
    // An opened sub-chart passes no chart record, since its entry is found by subId.
    ChartMakeRec build{window, parts, subMessage == kMsgNew ? &sub : nullptr, nullptr, -1, subId};
    theChartID = -1;
    if (int16_t err = int16_t(ChartClass(subMessage, intptr_t(window), intptr_t(&build)))) {
      // The polygon list is closed even after a failed build, so that it goes with the part table
      // and isn't left open.
      ClosePolys(build.table);
      DisposeElemTable(build.table);
      // The list may be deleted with the refused sub-chart, so the global must not keep pointing
      // to it.
      if (sub.formatList && theFormatList == sub.formatList) theFormatList = nullptr;
      return err;
    }
    ClosePolys(build.table);
    theChartID = -1;
    SetFormatGlobals(subId);
    General own = theGeneral;
    // The sub-chart's kind is made to match its key in the sub-chart list. Both the format and
    // theGeneral are changed, because InstallMultiSubChart reads the kind from the global.
    own.kind = kind;
    SetFormat(1, 0, 0, &own, sizeof own);
    theGeneral = own;
    if (!InstallMultiSubChart(window, members, build.table, subId, kind)) {
      DisposeElemTable(build.table);
      return 1;
    }
    // Lets go of the sub-chart's data type list without disposing of it, before another chart
    // becomes current.
    theDataTypeList = Handle();
    ClearGatherDirtyFlag(subId);
    ChartDataRec info{};
    if (GetChartData(int16_t(-subId), &info)) {
      // This link to the owner is what UpdateMultiChartBounds and DuplicateChartRecords go by to
      // tell a sub-chart from a chart standing alone.
      info.multiChart = multiId;
      AddChartData(&info);
    }
    previousId = subId;
  }
  // The multi-chart takes its gather data from the last sub-chart built; with none built,
  // previousId is 0 and nothing is copied.
  if (previousId) CopyMultiGather(previousId, multiId);
  if (int16_t err = MakeCurrent(r, multiId, members)) return err;
  if (message == kMsgNew) {
    if (ResizePartsProc resize = ResizeParts(ChartKindOrNone(general.kind))) {
      resize(ProtoChartToUse);
      // Resizing the parts may leave another chart current, so the multi-chart is installed once
      // more.
      if (int16_t err = MakeCurrent(r, multiId, members)) return err;
    }
  }
  // Set after the last error return; until here a refused build takes its new sub-charts away
  // again.
  made.kept = true;
  return 0;
}

// Grows defining by the margin and copies it to bounds. The caller must set defining to the bare
// union each time, or the margin adds up: a left edge of 10000 becomes 7440, and 4880 on a second
// call.
void SetMultiChartBound(ElementRec* e) {
  InsetLRect(&e->defining, -kMultiChartMargin, -kMultiChartMargin);
  e->bounds = e->defining;
}

// Fits the multi-chart's rectangle to its members again after one has changed. The element may be
// the multi-chart itself or a sub-chart, which leads to its owner through its info record. A chart
// with no owner, or whose owner isn't found, is left alone.
void UpdateMultiChartBounds(WindowRef window, Handle table, int16_t element) {
  const ElementRec* e = ElementAt(table, element);
  if (!e || !IsItAChart(e->kind)) return;
  ChartDataRec own{};
  if (!GetChartData(int16_t(-e->seriesId), &own)) return;
  int16_t multiId = e->kind == kKindMultiChart ? e->seriesId : own.multiChart;
  if (!multiId) return;
  ChartDataRec info{};
  if (!GetChartData(multiId, &info)) return;
  ElementRec* multi = nullptr;
  if (IsMultiChart(multiId)) {
    multi = FindChartElement(Handle(info.table), int16_t(info.element), multiId);
    // The table and element number in the info record may lead to another chart's element, so the
    // id is checked before it is used.
    if (multi && multi->seriesId != multiId) multi = nullptr;
  } else {
    multi = FindChartElement(Handle(), -1, multiId);
  }
  if (!multi) return;
  LargeRect joined{};
  if (!TableLRect(window, multi->data, &joined, false)) return;
  const LargeRect old = multi->bounds;
  multi->defining = joined;
  SetMultiChartBound(multi);
  InvalXRect(window, &old);
  InvalXRect(window, &multi->bounds);
}

int16_t ResizeMultiAxis(WindowRef window, int16_t element, int32_t v, int32_t h) {
  Handle info = WindowOtherInfo(window);
  if (!info || mem::GetSize(info) < int32_t(sizeof(OtherDrawData))) return 1;
  // The table and the selected member are copied out at once, as the window's block is a handle
  // and could move in later calls.
  const OtherDrawData* d = reinterpret_cast<const OtherDrawData*>(*info);
  Handle members = d->subChartTable;
  const int16_t sub = d->selectedSubChart;
  const ElementRec* clicked = ElementAt(WindowElementTable(window), element);
  const ElementRec* e = ElementAt(members, sub);
  if (e && e->kind == kKindChart) return Resize2DAxis(window, members, sub, v, h);
  // A three-dimensional sub-chart keeps its box: its axis ends are not
  // offered inside a multi-chart, and the click resizes the whole.
  return clicked && clicked->kind == kKindMultiChart ? 1 : 0;
}

// Ties copied sub-charts to a copied multi-chart, in both directions: the sub-chart list gets the
// new ids, and the sub-charts' formats and info records get the new owner. The ids are matched by
// position, so they must be in the order of the sub-chart list. With three items and two ids the
// third item stays as it was.
int16_t UpdateMultiChartFormat(const ChartDataRec* info, int16_t* ids, int16_t* count) {
  Handle charts = GetChartList();
  ChartRec multi{};
  if (!charts || GetListItem(charts, 0, info->chartId, &multi, sizeof multi) || !multi.formatList) return 0;
  Handle format = multi.formatList;
  if (!GetItemOffset(format, 0, kSubChartList)) return 0;
  const uint16_t items = GetListCount(format, GetItemOffset(format, 0, kSubChartList));
  for (int16_t nth = 1; nth <= int16_t(items) && nth <= *count; nth++) {
    int16_t kind = 0;
    const int32_t list = GetItemOffset(format, 0, kSubChartList);
    if (!list || !GetNthOffset(format, list, nth, &kind)) break;
    // A positive result is an error. It leaves before the ids are used up, so count keeps its
    // value.
    if (int16_t err = SetListItem(format, list, kind, &ids[nth - 1], sizeof ids[0]); err > 0) return err;
  }
  const int16_t multiId = info->chartId;
  for (int16_t i = 0; i < *count; i++) {
    ChartDataRec sub{};
    if (!GetChartData(int16_t(-ids[i]), &sub)) continue;
    ChartRec entry{};
    if (!GetListItem(charts, 0, ids[i], &entry, sizeof entry) && entry.formatList)
      SetListItem(entry.formatList, 0, kOwnerItem, &multiId, sizeof multiId);
    sub.multiChart = multiId;
    AddChartData(&sub);
    // An id that has been linked is cleared; one without an info record is passed over and keeps
    // its value.
    ids[i] = 0;
  }
  *count = 0;
  return 0;
}

// The sub-charts must be copied before their multi-chart: their new ids wait in
// gCollectedSubCharts until the multi-chart's own copy takes them. A negative result is handed
// back and nothing is collected.
int16_t DuplicateChartRecords(WindowRef window, Handle* table, int16_t n, int16_t oldChartId) {
  ChartDataRec old{};
  const bool hadOld = GetChartData(int16_t(-oldChartId), &old) != 0;
  const int16_t newId = MakeDuplicateChart(window, table, n, oldChartId);
  if (newId < 0) return newId;
  if (hadOld && old.multiChart) gCollectedSubCharts.push_back(newId);
  ChartDataRec fresh{};
  if (GetChartData(int16_t(-newId), &fresh) && IsMultiChart(newId)) {
    // Without collected ids the count is 0, so the array is never read.
    int16_t count = int16_t(gCollectedSubCharts.size());
    UpdateMultiChartFormat(&fresh, gCollectedSubCharts.data(), &count);
    gCollectedSubCharts.clear();
  }
  return newId;
}
