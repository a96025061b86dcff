#include "voxed/table/pointerstops.h"

#include <vector>

#include "voxed/table/tableview.h"

namespace Voxed {

namespace {

// The first stop after the column, else the wrap-around one.
int after(const std::vector<int>& stops, int column, int wrap) {
  for (int s : stops)
    if (s > column) return s;
  return wrap;
}

// The last stop before the column, else the wrap-around one.
int before(const std::vector<int>& stops, int column, int wrap) {
  for (auto s = stops.rbegin(); s != stops.rend(); ++s)
    if (*s < column) return *s;
  return wrap;
}

}  // namespace

int nextStopColumn(int column, int row, int view, bool instrumentEmpty) {
  if (row == 1) return after(menuStops(), column, menuStops().front());
  if (instrumentEmpty) return column >= 80 ? 1 : column + 1;
  return after(viewStops(view), column, 1);
}

int prevStopColumn(int column, int row, int view, bool instrumentEmpty) {
  if (row == 1) return before(menuStops(), column, menuStops().back());
  if (instrumentEmpty) return column <= 1 ? 80 : column - 1;
  return before(viewStops(view), column, viewStops(view).back());
}

}  // namespace Voxed
