// The gun shop's buttons. Each class differs from the others only by its row
// in the shop table (ShopButton.cpp): the ownership flag in Guns (the revolver
// is owned through slot 1 and selected as gun 3), the weird-thing requirement
// and the refresh rate. The pistol is always owned.
#pragma once

#include "menu/ShopButton.h"

namespace game {

class GunButton final : public ShopButton {};
class PistolButton final : public ShopButton {};
class RevolverButton final : public ShopButton {};
class ShotGunButton final : public ShopButton {};
class StarCannonButton final : public ShopButton {};
class M16Button final : public ShopButton {};
class SniperButton final : public ShopButton {};
class BazookaButton final : public ShopButton {};
class LaserRifleButton final : public ShopButton {};

}  // namespace game
