#include "level/YouWin.h"

#include "platform/Engine.h"
#include "platform/Page.h"
#include "shooting/AmmoCount.h"
#include "state/Controller.h"

namespace game {

void YouWin::start() {
  YouWinUI = YouWinUI2;
  current_ = engine::Ref<YouWin>(object().ref(), this);
  won_ = false;
}

// Real time, so that neither a pause nor the space levels' slow time holds it back.
void YouWin::frame() {
  // At the first frame, once every component of the level has started: the
  // save is read by Load's start, which may come after this one's.
  if (!goldTaken_) {
    goldAtStart_ = Controller::GoldAmmount;
    goldTaken_ = true;
  }
  if (!showAt_ || engine().time().unscaledTime < *showAt_) return;
  showAt_.reset();
  YouWinUI.setActive(true);
}

// Without a started win screen component (a bare test scene) the screen shows at once.
void YouWin::YouWinFunct() {
  won_ = true;
  shotsAtWin_ = AmmoCount::Ammo;
  engine::page::Tell("levelWon");  // a browser then keeps the progress for good and offers the install
  YouWin* self = current_.get();
  if (!self) return YouWinUI.setActive(true);
  if (!self->showAt_) self->showAt_ = self->engine().time().unscaledTime + kSettleSeconds;
}

void YouWin::Describe(engine::ClassBuilder<YouWin>& c) {
  c.setting("YouWinUI2", &YouWin::YouWinUI2).required();
  c.classOperation("YouWinFunct", &YouWin::YouWinFunct);
}

TRICKSHOT_COMPONENT(YouWin);

}  // namespace game
