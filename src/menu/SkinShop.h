// The skin shop's buttons: the default skin (always owned) and seven priced
// skins owned through Skins[1] to Skins[7]; their rows are in the shop table
// (ShopButton.cpp).
#pragma once

#include "menu/ShopButton.h"

namespace game {

class DefaultSkin final : public ShopButton {};
class BlackKat final : public ShopButton {};
class Johnny final : public ShopButton {};
class Ninja final : public ShopButton {};
class Mine final : public ShopButton {};
class Sushi final : public ShopButton {};
class Gon final : public ShopButton {};
class Rainbow final : public ShopButton {};

}  // namespace game
