#pragma once

// Tiles that are one stop of the Tab key, as a group of radio buttons is: the Tab key
// reaches the tile with the focus, else the first marked one, else the one last focused,
// else the first shown; the arrow keys move the focus among the shown tiles by their
// places (Left and Right along a row, on to the next or back to the row before at its
// end, Up and Down to the nearest tile of the row above or below). The space bar clicks
// the tile as before.

#include <QObject>
#include <QPointer>
#include <vector>

namespace zephra::ui {

class Tile;

class TileGroup : public QObject {
 public:
  TileGroup(std::vector<Tile*> tiles, QObject* parent);

  // The Tab key's tile anew; call it after marks or the tiles shown changed.
  void Update();

  // The tile that takes the Tab key now (none when no tile shows).
  Tile* TabStop() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<Tile*> Shown() const;
  Tile* Neighbour(Tile& from, int key) const;

  std::vector<Tile*> tiles_;
  QPointer<Tile> lastFocused_;
};

}  // namespace zephra::ui
