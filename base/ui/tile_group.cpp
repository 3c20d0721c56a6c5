/*
 * Makes a set of tiles a single stop of the Tab key and lets the arrow keys move the focus inside
 * it. An arrow key finds a neighbour and focuses it; the resulting FocusIn event comes back to the
 * filter, which makes that tile the new stop. Order and rows are worked out anew from the tiles'
 * current places at each call, while a changed mark or visibility moves the stop only when Update
 * next runs.
 */
#include "base/ui/tile_group.h"

#include <QEvent>
#include <QKeyEvent>
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "base/ui/tile.h"

namespace zephra::ui {

namespace {

// The tile's place in its window.
QRect Place(const Tile& tile) { return {tile.mapTo(tile.window(), QPoint()), tile.size()}; }

// Rows are told by vertical overlap: with 100 px high tiles, tops 0 and 90 share a row, tops 0 and
// 100 do not.
bool SameRow(const QRect& a, const QRect& b) {
  return a.top() < b.bottom() && b.top() < a.bottom();
}

}  // namespace

TileGroup::TileGroup(std::vector<Tile*> tiles, QObject* parent)
    : QObject(parent), tiles_(std::move(tiles)) {
  for (Tile* tile : tiles_) tile->installEventFilter(this);
  Update();
}

std::vector<Tile*> TileGroup::Shown() const {
  std::vector<Tile*> shown;
  // isHidden, not isVisible: tiles of a window not yet on screen count as well, unless hidden
  // themselves.
  for (Tile* tile : tiles_)
    if (!tile->isHidden()) shown.push_back(tile);
  // reading order: rows from the top, each from the left
  std::stable_sort(shown.begin(), shown.end(), [](const Tile* a, const Tile* b) {
    const QRect pa = Place(*a), pb = Place(*b);
    if (!SameRow(pa, pb)) return pa.top() < pb.top();
    return pa.left() < pb.left();
  });
  return shown;
}

// The focused tile comes first, then the first marked one, then the last focused if it is still
// shown, then the first; null when none is shown.
Tile* TileGroup::TabStop() const {
  const std::vector<Tile*> shown = Shown();
  if (shown.empty()) return nullptr;
  for (Tile* tile : shown)
    if (tile->hasFocus()) return tile;
  for (Tile* tile : shown)
    if (tile->Marked()) return tile;
  if (lastFocused_ && std::find(shown.begin(), shown.end(), lastFocused_.data()) != shown.end())
    return lastFocused_;
  return shown.front();
}

void TileGroup::Update() {
  const Tile* stop = TabStop();
  // Tiles off the Tab chain still take the focus by mouse and by setFocus, on which the arrow keys
  // rely.
  for (Tile* tile : tiles_) tile->setFocusPolicy(tile == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

Tile* TileGroup::Neighbour(Tile& from, int key) const {
  const std::vector<Tile*> shown = Shown();
  const auto at = std::find(shown.begin(), shown.end(), &from);
  if (at == shown.end()) return nullptr;
  // Follows the reading order, so Right at a row's end goes to the start of the next row.
  if (key == Qt::Key_Right) return at + 1 != shown.end() ? *(at + 1) : nullptr;
  if (key == Qt::Key_Left) return at != shown.begin() ? *(at - 1) : nullptr;
  // Up and Down: the nearest row that way, in it the tile nearest across
  const QRect here = Place(from);
  const auto rowDistance = [&](const Tile& tile) {
    const QRect there = Place(tile);
    if (SameRow(here, there)) return -1;
    return key == Qt::Key_Down ? there.top() - here.top() : here.top() - there.top();
  };
  int nearestRow = INT_MAX;
  for (const Tile* tile : shown)
    if (const int row = rowDistance(*tile); row > 0) nearestRow = std::min(nearestRow, row);
  Tile* best = nullptr;
  int bestAcross = INT_MAX;
  for (Tile* tile : shown) {
    const int row = rowDistance(*tile);
    // Tops less than half a tile height beyond the nearest one count as its row: at height 100 and
    // nearest distance 110, distances up to 159 do.
    if (row <= 0 || row - nearestRow >= here.height() / 2) continue;
    const int across = std::abs(Place(*tile).center().x() - here.center().x());
    // A tie keeps the tile earlier in reading order.
    if (across < bestAcross) {
      best = tile;
      bestAcross = across;
    }
  }
  return best;
}

bool TileGroup::eventFilter(QObject* watched, QEvent* event) {
  auto* tile = qobject_cast<Tile*>(watched);
  if (tile == nullptr) return false;
  if (event->type() == QEvent::FocusIn) {
    lastFocused_ = tile;
    Update();
  } else if (event->type() == QEvent::KeyPress) {
    const auto* press = static_cast<QKeyEvent*>(event);
    const int key = press->key();
    // Arrow keys of the number pad carry KeypadModifier, so it is let through.
    if ((press->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier ||
        (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down))
      return false;
    if (Tile* next = Neighbour(*tile, key)) next->setFocus(Qt::OtherFocusReason);
    // Consumed even without a neighbour, so an arrow key at the edge does not reach a parent such
    // as a scroll area.
    return true;
  }
  return false;
}

}  // namespace zephra::ui
