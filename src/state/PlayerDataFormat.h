// The save file's bytes: one "PlayerData" object in MS-NRBF records.
// The writer produces the fixed record sequence the game has always written;
// the reader takes any well-formed stream a general MS-NRBF serialiser could
// produce for this class and rejects everything else with a reason.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "state/PlayerData.h"

namespace game {

// Library name the game writes into its save files (the reader ignores it).
inline constexpr std::string_view kPlayerDataLibraryName =
    "Trickshot, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Header, library (id 2), class record (id 1), member values, the ten arrays
// (ids 3 to 12) and the message end. 1,481 bytes plus the library name and
// its length prefix at the default array lengths.
std::vector<uint8_t> EncodePlayerData(const PlayerData& data, std::string_view libraryName);

// Never reads past the end, never allocates more than the input could hold.
// On failure returns nullopt and says what is wrong and at which byte.
std::optional<PlayerData> DecodePlayerData(std::span<const uint8_t> bytes, std::string& whyNot);

}  // namespace game
