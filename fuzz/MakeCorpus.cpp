// Writes the seed files for PlayerDataFuzz into the folder given on the
// command line: valid saves and a few damaged ones.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "state/PlayerDataFormat.h"

namespace {

// Creates or overwrites one seed file. The folder must already exist, because ofstream makes files
// but not directories.
void Write(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes) {
  std::ofstream out(folder + "/" + name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string folder = argv[1];
  using game::PlayerData;

  const PlayerData defaults = PlayerData::Defaults();
  const auto plain = game::EncodePlayerData(defaults, game::kPlayerDataLibraryName);
  Write(folder, "default.kys", plain);

  PlayerData fifty = defaults;
  // Gives ten flag arrays 50 entries, where the 110-byte records of the default save hold 100
  // each. Setting every third flag from index 0 turns on 17 of them, the last at index 48.
  for (auto* a : {&fifty.Weird, &fifty.Skins, &fifty.Guns, &fifty.Gems, &fifty.PlatStar, &fifty.GoldStar,
                  &fifty.SilverStar, &fifty.BronzeStar, &fifty.HorseShoe, &fifty.UnlockedSecret}) {
    a->assign(50, false);
    for (std::size_t i = 0; i < a->size(); i += 3) (*a)[i] = true;
  }
  fifty.Plats = 17;
  fifty.GoldAmmount = 12345;
  fifty.ActiveGun = 7;
  fifty.Muted = true;
  Write(folder, "fifty.kys", game::EncodePlayerData(fifty, "Trickshot"));

  Write(folder, "long-library.kys", game::EncodePlayerData(defaults, std::string(200, 'L')));

  Write(folder, "truncated.kys", {plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(plain.size() / 2)});

  auto hugeArray = plain;  // length of the first array set to 0x7fffffff
  // Counts back from the end: one closing byte, then ten array records of 110 bytes, each a
  // 10-byte header and 100 flags. The patches below rely on this, so a change to the default array
  // sizes or to the encoder's layout must be carried over to these numbers.
  const std::size_t firstArray = plain.size() - 1 - 10 * 110;
  // The length is stored low byte first in bytes 5 to 8 of the record, so FF FF FF 7F reads as
  // 0x7fffffff.
  hugeArray[firstArray + 5] = 0xFF;
  hugeArray[firstArray + 6] = 0xFF;
  hugeArray[firstArray + 7] = 0xFF;
  hugeArray[firstArray + 8] = 0x7F;
  Write(folder, "huge-array.kys", hugeArray);

  auto otherClass = plain;  // "PlayerData" renamed "PlayerDatb"
  // Only the first match is changed, and the new name is as long as the old, so everything after
  // it keeps its offset.
  for (std::size_t i = 0; i + 10 <= otherClass.size(); ++i)
    if (std::string(otherClass.begin() + static_cast<std::ptrdiff_t>(i),
                    otherClass.begin() + static_cast<std::ptrdiff_t>(i + 10)) == "PlayerData") {
      otherClass[i + 9] = 'b';
      break;
    }
  Write(folder, "other-class.kys", otherClass);

  auto badRef = plain;  // first member reference names id 99
  // The 92 bytes before the arrays begin with ten member references of five bytes each; the byte
  // after the first one's leading byte is the low byte of its id.
  badRef[firstArray - 92 + 1] = 99;
  Write(folder, "bad-reference.kys", badRef);

  // Arrays written inline as the member values, the fourth one as a
  // BinaryArray record: legal forms the game itself never writes.
  const std::size_t refs = firstArray - 92;
  std::vector<uint8_t> inlined(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(refs));
  for (int a = 0; a < 10; ++a) {
    const auto start = plain.begin() + static_cast<std::ptrdiff_t>(firstArray + 110 * a);
    if (a == 3) {
      // The BinaryArray header takes 16 bytes instead of 10. Bytes 1 to 4 and the length bytes 5
      // to 8 come from the original record, and the 100 flags follow unchanged.
      const uint8_t head[] = {0x07, start[1], start[2], start[3], start[4], 0x00,     1,    0,
                              0,    0,        start[5], start[6], start[7], start[8], 0x00, 0x01};
      inlined.insert(inlined.end(), std::begin(head), std::end(head));
      inlined.insert(inlined.end(), start + 10, start + 110);
    } else {
      inlined.insert(inlined.end(), start, start + 110);
    }
  }
  // Skips the 50 bytes of references that the inlined arrays replace and copies the other 42 bytes
  // of member values.
  inlined.insert(inlined.end(), plain.begin() + static_cast<std::ptrdiff_t>(refs + 50),
                 plain.begin() + static_cast<std::ptrdiff_t>(firstArray));
  inlined.push_back(0x0B);
  Write(folder, "inline-arrays.kys", inlined);
  return 0;
}
