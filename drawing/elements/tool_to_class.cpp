// The element classes by kind. See tool_to_class.h.
#include "drawing/elements/tool_to_class.h"

#include <map>

#include "drawkit/arc_curves.h"
#include "drawkit/dashes.h"
#include "drawkit/element_table.h"
#include "drawing/elements/arc_class.h"
#include "drawing/elements/arrow_class.h"
#include "drawing/elements/bezier_class.h"
#include "drawing/elements/eps_class.h"
#include "drawing/elements/fast_symbol_class.h"
#include "drawing/elements/chart_poly_classes.h"
#include "drawing/elements/drag_feedback.h"
#include "drawing/elements/edition_classes.h"
#include "drawing/elements/group_class.h"
#include "drawing/elements/line_class.h"
#include "drawing/elements/movie_class.h"
#include "drawing/elements/multipoly_class.h"
#include "drawing/elements/oval_class.h"
#include "drawing/elements/pdf_class.h"
#include "drawing/elements/pict_class.h"
#include "drawing/elements/poly_class.h"
#include "drawing/elements/polyline_class.h"
#include "drawing/elements/rect_class.h"
#include "drawing/elements/rrect_class.h"
#include "drawing/elements/symbol_class.h"
#include "drawing/elements/tiff_class.h"
#include "drawkit/table_edit.h"
#include "filelib/records/doc/element_records.h"

namespace {

// The map is built on first use, so an owner may register a class even while other static objects
// are still being constructed.
std::map<uint16_t, ProcRef>& OwnersClasses() {
  static std::map<uint16_t, ProcRef> classes;
  return classes;
}

}  // namespace

// The fixed kinds are tested first and the owners' map is reached only from the default case. A
// class registered for a kind listed here is stored but never answered, so a new built-in kind
// takes precedence over an owner's entry for the same number.
ProcRef ToolToClass(uint16_t kind) {
  switch (kind) {
    case kKindBezier: return procs::RefOf(BezierClass);
    case kKindLine: return procs::RefOf(LineClass);
    case kKindArrowLine: return procs::RefOf(LineArrowClass);
    case kKindRect: return procs::RefOf(RectClass);
    case kKindGroup: return procs::RefOf(GroupClass);
    case kKindArc: return procs::RefOf(ArcClass);
    case kKindOval: return procs::RefOf(OvalClass);
    case kKindRRect: return procs::RefOf(RRectClass);
    case kKindPolyLine: return procs::RefOf(PolyLineClass);
    case kKindPolygon: return procs::RefOf(PolyClass);
    case kKindChartPolyLine: return procs::RefOf(CPolyLineClass);
    case kKindChartPolygon: return procs::RefOf(CPolyClass);
    case kKindChartBezier: return procs::RefOf(CBezierClass);
    case kKindChartMultiPoly: return procs::RefOf(CMultiPolyClass);
    case kKindMultiPoly: return procs::RefOf(MultiPolyClass);
    case kKindSymbolLabel: return procs::RefOf(SymbolClass);
    case kKindChartSymbol: return procs::RefOf(NSymbolClass);
    case kKindFastSymbol: return procs::RefOf(FSymbolClass);
    case kKindTIFF: return procs::RefOf(TIFFClass);
    case kKindPDF: return procs::RefOf(PDFClass);
    case kKindEPS: return procs::RefOf(EPSClass);
    case kKindPublisher: return procs::RefOf(PublisherClass);
    case kKindSubscriber: return procs::RefOf(SubscriberClass);
    case kKindPicture:
    case kKindOldPicture: return procs::RefOf(PictClass);
    case kKindMetaFile: return procs::RefOf(MetaFileClass);
    case kKindOLE: return procs::RefOf(OLEClass);
    case kKindMovie: return procs::RefOf(MoovClass);
    default: {
      auto found = OwnersClasses().find(kind);
      // An unknown kind gives 0, so callers must test the answer before they call through it. The
      // lookup uses find rather than the index operator, which would add an empty entry for each
      // unknown kind asked about.
      return found == OwnersClasses().end() ? ProcRef(0) : found->second;
    }
  }
}

// A second call for the same kind replaces the first class. Erasing a kind that was never set does
// nothing, so an owner may take its class away without checking.
void SetKindClass(uint16_t kind, ProcRef cls) {
  if (cls) OwnersClasses()[kind] = cls;
  else OwnersClasses().erase(kind);
}

void InstallElementClasses() {
  // The binder is the lookup function itself, not a snapshot of its answers, so classes given
  // later through SetKindClass are found as well.
  QPIO::SetElementClassBinder(ToolToClass);
  // The record starts zeroed, so a service that is not set below is null rather than left over
  // from the stack.
  CreationServices creation = {};
  creation.lineClass = procs::RefOf(LineClass);
  creation.arrowLineClass = procs::RefOf(LineArrowClass);
  creation.polyClass = procs::RefOf(PolyClass);
  creation.bezierClass = procs::RefOf(BezierClass);
  creation.createPoly = CreatePoly;
  creation.createBezier = CreateBezier;
  SetCreationServices(&creation);
  SetCurveChainProcs(CalcDrawSlice, MakeArcBezier);
}

// Only these four fields are written. The caller owns the record, which must not be null, and sets
// the rest itself.
void SetElementEditClasses(TrackingServices* services) {
  services->editArcClass = procs::RefOf(EditArcClass);
  services->editBezierClass = procs::RefOf(EditBezierClass);
  services->editRRectClass = procs::RefOf(EditRRectClass);
  services->dragRgnClass = procs::RefOf(DragRgnClass);
}
