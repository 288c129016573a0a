#include "level/YouWin.h"

namespace game {

void YouWin::start() { YouWinUI = YouWinUI2; }

void YouWin::YouWinFunct() { YouWinUI.setActive(true); }

void YouWin::Describe(engine::ClassBuilder<YouWin>& c) {
  c.setting("YouWinUI2", &YouWin::YouWinUI2).required();
  c.classOperation("YouWinFunct", &YouWin::YouWinFunct);
}

TRICKSHOT_COMPONENT(YouWin);

}  // namespace game
