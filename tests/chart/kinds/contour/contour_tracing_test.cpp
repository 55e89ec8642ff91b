#include "tests/chart/kinds/contour/contour_fixture.h"
