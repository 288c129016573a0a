/*
 * Turns a level into a share code and back. Encoding chains Compact, a JSON dump, Deflate and
 * Base64Url behind the version character; decoding undoes those steps in reverse and stops at the
 * first that fails. The steps report trouble in different ways, by nullopt, a reason string or an
 * exception, and DecodeShareCode passes on one error text whichever it was. Compact and Expand
 * address fields by position, so a change to one needs the same change in the other.
 */
#include "editor/ShareCode.h"

#include <zlib.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "platform/ContentFile.h"

namespace editor {

namespace {

constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr double kUnit = 1000;  // positions, rotations and scales in thousandths

// Three bytes become four characters. A tail of one byte gives two characters and a tail of two
// gives three, with zero bits filling up the last: the single byte 'A' (65) is placed as 0x410000,
// whose top two sextets are 16 and 16, so it becomes "QQ".
std::string Base64Url(const std::string& bytes) {
  std::string out;
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(v >> s) & 63];
  }
  if (const size_t left = bytes.size() - i; left > 0) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (left == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    for (int s = 18, n = 0; n <= static_cast<int>(left); s -= 6, ++n) out += kAlphabet[(v >> s) & 63];
  }
  return out;
}

// Must stay the inverse of kAlphabet; -1 marks a character outside it.
int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

std::optional<std::string> FromBase64Url(const std::string& text, size_t from) {
  std::string out;
  unsigned v = 0;
  int bits = 0;
  for (size_t i = from; i < text.size(); ++i) {
    const int s = Sextet(text[i]);
    if (s < 0) return std::nullopt;
    // Bits already written out stay in `v` until they are shifted off its top; the mask below
    // picks the wanted byte. For "QQ", 16 then 16 make 1040 with 12 bits held, so 1040 >> 4 gives
    // 65 and the four bits left over are dropped.
    v = (v << 6) | static_cast<unsigned>(s);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((v >> bits) & 0xff);
    }
  }
  // One character alone cannot end a code.
  if ((text.size() - from) % 4 == 1) return std::nullopt;
  return out;
}

std::string Deflate(const std::string& in) {
  // The worst-case size is the room compress2 gets; it overwrites `size` with the length used, to
  // which the string is then cut.
  uLongf size = compressBound(static_cast<uLong>(in.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(in.data()),
            static_cast<uLong>(in.size()), Z_BEST_COMPRESSION);
  out.resize(size);
  return out;
}

// Unpacks at most `limit` bytes; nullopt with the reason otherwise.
std::optional<std::string> Inflate(const std::string& in, size_t limit, std::string& why) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return why = "cannot unpack", std::nullopt;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  std::string out;
  char chunk[16384];
  int result = Z_OK;
  while (result == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(chunk);
    z.avail_out = sizeof chunk;
    result = inflate(&z, Z_NO_FLUSH);
    out.append(chunk, sizeof chunk - z.avail_out);
    // Checked after each chunk, so `out` passes the limit by at most one chunk of 16384 bytes
    // before the input is refused.
    if (out.size() > limit) {
      inflateEnd(&z);
      return why = "unpacks to more than " + std::to_string(limit >> 10) + " KB", std::nullopt;
    }
    if (result == Z_BUF_ERROR && z.avail_in == 0) break;  // the input ends early
  }
  // The stream must end exactly where the input does: bytes left after its end are refused too.
  const bool complete = result == Z_STREAM_END && z.avail_in == 0;
  inflateEnd(&z);
  if (!complete) return why = "is cut short or damaged", std::nullopt;
  return out;
}

long Thousandths(double v) { return std::lround(v * kUnit); }

double FromThousandths(const Json& v, const std::string& what) {
  if (!v.is_number_integer()) throw std::runtime_error(what + ": expected a whole number");
  const long n = v.get<long>();
  // Anything beyond this is out of every range; Level.h says which.
  if (n < -1000000000L || n > 1000000000L) throw std::runtime_error(what + ": out of range");
  return static_cast<double>(n) / kUnit;
}

// The type test comes first, as get<long>() would take a fraction and cut it; the range test comes
// before the narrowing to int.
int Int(const Json& v, const std::string& what) {
  if (!v.is_number_integer() || v.get<long>() < -1000000 || v.get<long>() > 1000000)
    throw std::runtime_error(what + ": expected a whole number");
  return static_cast<int>(v.get<long>());
}

std::string Str(const Json& v, const std::string& what) {
  if (!v.is_string()) throw std::runtime_error(what + ": expected text");
  return v.get<std::string>();
}

// The compact form: [name, world, shots, [platinum, gold, silver, bronze],
// enemy hit points, [[template, name, x, y, rotation, scale x, scale y, set], ...]].
Json Compact(const Level& level) {
  Json objects = Json::array();
  for (const PlacedObject& o : level.objects) {
    Json item = {o.templateName, o.name, Thousandths(o.x), Thousandths(o.y), Thousandths(o.rotation),
                 Thousandths(o.scaleX), Thousandths(o.scaleY)};
    // Left out when empty, which keeps the code shorter; this is why Expand accepts seven or eight
    // entries.
    if (o.set.is_object() && !o.set.empty()) item.push_back(o.set);
    objects.push_back(item);
  }
  return Json::array({level.name, level.world, level.shots,
                      Json::array({level.platinum, level.gold, level.silver, level.bronze}), level.enemyHitPoints,
                      objects});
}

// Checks the shape and coarse bounds only, and throws with the name of the bad field.
// DecodeShareCode catches that, and leaves the rules of a level to CheckLevel.
Level Expand(const Json& c) {
  if (!c.is_array() || c.size() != 6) throw std::runtime_error("not a level");
  Level level;
  level.name = Str(c[0], "name");
  level.world = Str(c[1], "world");
  level.shots = Int(c[2], "shots");
  if (!c[3].is_array() || c[3].size() != 4) throw std::runtime_error("tier requirements: expected four");
  level.platinum = Int(c[3][0], "platinum requirement");
  level.gold = Int(c[3][1], "gold requirement");
  level.silver = Int(c[3][2], "silver requirement");
  level.bronze = Int(c[3][3], "bronze requirement");
  level.enemyHitPoints = Int(c[4], "enemy hit points");
  const Json& objects = c[5];
  if (!objects.is_array()) throw std::runtime_error("objects: expected a list");
  if (objects.size() > static_cast<size_t>(kMaxLevelObjects))
    throw std::runtime_error("objects: " + std::to_string(objects.size()) + " objects, a level holds at most " +
                             std::to_string(kMaxLevelObjects));
  for (size_t i = 0; i < objects.size(); ++i) {
    const Json& item = objects[i];
    const std::string what = "object " + std::to_string(i + 1);
    if (!item.is_array() || item.size() < 7 || item.size() > 8) throw std::runtime_error(what + ": not an object");
    PlacedObject o;
    o.templateName = Str(item[0], what + ": template");
    o.name = Str(item[1], what + ": name");
    o.x = FromThousandths(item[2], what + ": position x");
    o.y = FromThousandths(item[3], what + ": position y");
    o.rotation = FromThousandths(item[4], what + ": rotation");
    o.scaleX = FromThousandths(item[5], what + ": scale x");
    o.scaleY = FromThousandths(item[6], what + ": scale y");
    if (item.size() == 8) {
      if (!item[7].is_object()) throw std::runtime_error(what + ": settings: expected an object");
      o.set = item[7];
    }
    level.objects.push_back(std::move(o));
  }
  return level;
}

}  // namespace

std::string EncodeShareCode(const Level& level) {
  return std::string(1, kShareCodeVersion) + Base64Url(Deflate(Compact(level).dump()));
}

std::optional<Level> DecodeShareCode(const std::string& code, std::string& error) {
  const std::string where = "share code";
  if (code.empty()) return error = where + ": empty", std::nullopt;
  if (code.size() > kMaxShareCodeChars)
    return error = where + ": longer than " + std::to_string(kMaxShareCodeChars) + " characters", std::nullopt;
  if (code[0] != kShareCodeVersion) {
    // Another character of the alphabet is taken for a different format: '2' gets the version
    // message, '#' this one.
    if (Sextet(code[0]) < 0) return error = where + ": not a share code (it holds characters no code has)", std::nullopt;
    return error = where + ": made by another version of the game (format " + code.substr(0, 1) + ", this one reads " +
                   kShareCodeVersion + ")",
           std::nullopt;
  }
  // Starts past the version character. A code of "1" alone yields no bytes here and is then
  // refused by Inflate as cut short.
  auto packed = FromBase64Url(code, 1);
  if (!packed) return error = where + ": not a share code (it holds characters no code has, or is cut short)", std::nullopt;
  std::string why;
  auto text = Inflate(*packed, kMaxShareCodeUnpacked, why);
  if (!text) return error = where + ": " + why, std::nullopt;
  auto compact = engine::ParseJsonText(*text, where, error);
  if (!compact) return std::nullopt;
  Level level;
  try {
    level = Expand(*compact);
  } catch (const std::exception& e) {
    return error = where + ": " + e.what(), std::nullopt;
  }
  if (auto bad = CheckLevel(level)) return error = where + ": " + *bad, std::nullopt;
  return level;
}

bool LooksLikeShareCode(const std::string& word) {
  if (word.empty() || word.size() > kMaxShareCodeChars) return false;
  for (char c : word)
    if (Sextet(c) < 0) return false;
  // The error_code overload does not throw; when the lookup fails it returns false, so the word
  // counts as a code. A name such as level.json never gets this far, as '.' is not a code
  // character.
  std::error_code ec;
  return !std::filesystem::exists(word, ec);
}

}  // namespace editor
