/*
 * Runs qhull once over the rows' X and Y and collects the corners of its lower Delaunay facets.
 */
#include "tests/chart/kinds/contour/qhull_floor.h"

extern "C" {
#include <libqhull_r/qhull_ra.h>
}

#include <cstdio>

std::vector<std::array<int, 3>> QhullTriangles(const std::vector<XYZRow>& rows) {
  std::vector<coordT> xy;
  // Pairs go in row order, so a corner's qh_pointid is its row number.
  for (const XYZRow& r : rows) xy.push_back(r[0]), xy.push_back(r[1]);
  qhT qh_qh;
  qhT* qh = &qh_qh;
  qh_zero(qh, stderr);
  char flags[] = "qhull d Qt Qbb Qz";
  std::vector<std::array<int, 3>> out;
  if (qh_new_qhull(qh, 2, int(rows.size()), xy.data(), False, flags, nullptr, stderr) == 0) {
    facetT* facet;
    vertexT *vertex, **vertexp;
    FORALLfacets {
      if (facet->upperdelaunay) continue;
      std::array<int, 3> t{};
      int k = 0;
      FOREACHvertex_(facet->vertices) t[size_t(k++)] = qh_pointid(qh, vertex->point);
      out.push_back(t);
    }
  }
  // Long memory is freed before the short blocks, also after a failed run, which returns no
  // triangles.
  qh_freeqhull(qh, !qh_ALL);
  int curlong, totlong;
  qh_memfreeshort(qh, &curlong, &totlong);
  return out;
}
