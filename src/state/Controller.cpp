#include "state/Controller.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/Log.h"
#include "state/Autosave.h"
#include "state/SaveSystem.h"

namespace game {

void Controller::SavePlayer() { SaveSystem::SavePlayer(this); }

void Controller::LoadPlayer() {
  // Whatever was earned since the last write goes to the file first, so the
  // reload cannot throw it away; if it cannot be written, the file is older
  // than the record and is not read.
  if (!Autosave::Settle()) {
    engine::Log::Write("save file not reloaded: it lacks progress that could not be written to it");
    return;
  }
  if (auto data = SaveSystem::LoadPlayer()) {
    Restore(*data);
    // Makes the loaded data the copy that Flush compares with, so the reload itself does not count
    // as a change to write.
    Autosave::Read(*data);
  } else {
    Autosave::NothingRead();
  }
}

bool Controller::Has(const std::vector<bool>& flags, int index) {
  // The sign is tested before the cast, because a negative index would turn into a huge unsigned
  // one.
  return index >= 0 && static_cast<size_t>(index) < flags.size() && flags[static_cast<size_t>(index)];
}

void Controller::Set(std::vector<bool>& flags, int index, bool value) {
  if (index < 0) {
    engine::Log::Write("progress index " + std::to_string(index) + " is below 0; ignored");
    return;
  }
  // Index 120 on an array of 100 grows it to 121, with 100 to 119 false. Setting false past the
  // end grows it too, which makes the record differ from its last copy.
  if (static_cast<size_t>(index) >= flags.size()) flags.resize(static_cast<size_t>(index) + 1, false);
  flags[static_cast<size_t>(index)] = value;
}

void Controller::Add(int& counter, int amount) {
  // The sum is taken in 64 bits, where two ints cannot overflow: 2147483647 plus 1 gives
  // 2147483648, which is then clamped back to 2147483647.
  const int64_t sum = static_cast<int64_t>(counter) + amount;
  counter = static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

namespace {

// Pairs every class-wide field with its PlayerData member, in the file's order.
template <class Data, class F>
void EachField(Data& d, F&& f) {
  // A field left out of this list would be missing from Snapshot and Restore, and Holds would not
  // notice it changing, so a change to it alone would start no autosave.
  f(Controller::Weird, d.Weird);
  f(Controller::Skins, d.Skins);
  f(Controller::Guns, d.Guns);
  f(Controller::Gems, d.Gems);
  f(Controller::PlatStar, d.PlatStar);
  f(Controller::GoldStar, d.GoldStar);
  f(Controller::SilverStar, d.SilverStar);
  f(Controller::BronzeStar, d.BronzeStar);
  f(Controller::HorseShoe, d.HorseShoe);
  f(Controller::UnlockedSecret, d.UnlockedSecret);
  f(Controller::Plats, d.Plats);
  f(Controller::Golds, d.Golds);
  f(Controller::Silvers, d.Silvers);
  f(Controller::Bronzes, d.Bronzes);
  f(Controller::Weirds, d.Weirds);
  f(Controller::HorseShoes, d.HorseShoes);
  f(Controller::GoldAmmount, d.GoldAmmount);
  f(Controller::ActiveSkin, d.ActiveSkin);
  f(Controller::ActiveGun, d.ActiveGun);
  f(Controller::ActiveLevel, d.ActiveLevel);
  f(Controller::Muted, d.Muted);
  f(Controller::SpaceUnlocked, d.SpaceUnlocked);
}

template <class T>
bool Same(const T& a, const T& b) {
  return a == b;
}

// The autosave compares the record every frame: libstdc++ keeps flags in whole
// words, compared as such instead of bit by bit (the bits past the end of the
// last word are not kept clear, so they are masked off).
bool Same(const std::vector<bool>& a, const std::vector<bool>& b) {
#if defined(__GLIBCXX__)
  if (a.size() != b.size()) return false;
  constexpr size_t kBits = sizeof(*a.begin()._M_p) * 8;
  const auto *wordsA = a.begin()._M_p, *wordsB = b.begin()._M_p;
  const size_t full = a.size() / kBits, rest = a.size() % kBits;
  if (!std::equal(wordsA, wordsA + full, wordsB)) return false;
  return rest == 0 || ((wordsA[full] ^ wordsB[full]) & ((decltype(wordsA[0] + 0){1} << rest) - 1)) == 0;
#else
  return a == b;
#endif
}

}  // namespace

PlayerData Controller::Snapshot() {
  PlayerData d;
  EachField(d, [](const auto& mine, auto& theirs) { theirs = mine; });
  return d;
}

void Controller::Restore(const PlayerData& d) {
  EachField(d, [](auto& mine, const auto& theirs) { mine = theirs; });
}

bool Controller::Holds(const PlayerData& d) {
  bool same = true;
  EachField(d, [&same](const auto& mine, const auto& theirs) { same = same && Same(mine, theirs); });
  return same;
}

void Controller::Describe(engine::ClassBuilder<Controller>& c) {
  c.classField("Weird", &Weird)
      .classField("Skins", &Skins)
      .classField("Guns", &Guns)
      .classField("Gems", &Gems)
      .classField("PlatStar", &PlatStar)
      .classField("GoldStar", &GoldStar)
      .classField("SilverStar", &SilverStar)
      .classField("BronzeStar", &BronzeStar)
      .classField("HorseShoe", &HorseShoe)
      .classField("UnlockedSecret", &UnlockedSecret)
      .classField("Plats", &Plats)
      .classField("Golds", &Golds)
      .classField("Silvers", &Silvers)
      .classField("Bronzes", &Bronzes)
      .classField("Weirds", &Weirds)
      .classField("HorseShoes", &HorseShoes)
      .classField("GoldAmmount", &GoldAmmount)
      .classField("ActiveSkin", &ActiveSkin)
      .classField("ActiveGun", &ActiveGun)
      .classField("ActiveLevel", &ActiveLevel)
      .classField("Muted", &Muted)
      .classField("SpaceUnlocked", &SpaceUnlocked)
      .operation("SavePlayer", &Controller::SavePlayer)
      .classOperation("LoadPlayer", &Controller::LoadPlayer);
}

TRICKSHOT_COMPONENT(Controller);

}  // namespace game
