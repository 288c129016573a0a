/*
 * Checks EncodePlayerData and DecodePlayerData against records assembled byte by byte here, so a
 * mistake shared by the encoder and decoder cannot hide in a round trip. Build turns a PlayerData
 * and a Layout into bytes through the Bytes appenders, and the name lists, accessors and ArrayId
 * tie each member to its value and object id. Writer tests compare whole byte sequences. Reader
 * tests change one Layout knob, or cut and patch a finished record at computed offsets, then look
 * at the decoded value or the reason given for refusing it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "state/PlayerDataFormat.h"

namespace game {
namespace {

// Little-endian byte appenders, written from the record layout rather than
// borrowed from the code under test.
struct Bytes {
  std::vector<uint8_t> v;
  Bytes& u8(uint8_t b) {
    v.push_back(b);
    return *this;
  }
  Bytes& i32(int32_t x) {
    // Shifting the unsigned copy keeps negative values well defined: -1 becomes four 0xFF bytes,
    // and 2 becomes 02 00 00 00.
    const auto u = static_cast<uint32_t>(x);
    return u8(u & 0xFF).u8((u >> 8) & 0xFF).u8((u >> 16) & 0xFF).u8(u >> 24);
  }
  Bytes& str(const std::string& s) {
    // The length goes out seven bits at a time, lowest group first, with the top bit set while
    // more follow. A length of 9 is the single byte 0x09; 300 is 0xAC 0x02. An empty string still
    // gets its one zero byte, because the loop has no condition and leaves only through the break.
    for (std::size_t n = s.size();; n >>= 7) {
      if (n < 0x80) {
        u8(static_cast<uint8_t>(n));
        break;
      }
      u8(static_cast<uint8_t>(0x80 | (n & 0x7F)));
    }
    v.insert(v.end(), s.begin(), s.end());
    return *this;
  }
  Bytes& raw(const std::vector<uint8_t>& b) {
    v.insert(v.end(), b.begin(), b.end());
    return *this;
  }
};

// The position in this list is the array's index everywhere below: ArrayOf picks the field by it
// and ArrayId derives the object id from it. Reordering one list means reordering ArrayOf to
// match, and likewise kIntNames with IntOf.
const std::vector<std::string> kArrayNames = {"Weird",    "Skins",      "Guns",       "Gems",      "PlatStar",
                                              "GoldStar", "SilverStar", "BronzeStar", "HorseShoe", "UnlockedSecret"};
const std::vector<std::string> kIntNames = {"Plats",      "Golds",       "Silvers",    "Bronzes",   "Weirds",
                                            "HorseShoes", "GoldAmmount", "ActiveSkin", "ActiveGun", "ActiveLevel"};
const std::vector<std::string> kFlagNames = {"Muted", "SpaceUnlocked"};

// Arrays, then integers, then flags. The encoder is expected to list members in this order, so the
// default Layout uses it too.
std::vector<std::string> DeclaredOrder() {
  std::vector<std::string> all = kArrayNames;
  all.insert(all.end(), kIntNames.begin(), kIntNames.end());
  all.insert(all.end(), kFlagNames.begin(), kFlagNames.end());
  return all;
}

// The pointer table is local, but the reference returned is to a field of d, so it stays valid as
// long as d does. The index is not checked and must be below 10.
std::vector<bool>& ArrayOf(PlayerData& d, std::size_t i) {
  std::vector<bool>* all[] = {&d.Weird,    &d.Skins,      &d.Guns,       &d.Gems,      &d.PlatStar,
                              &d.GoldStar, &d.SilverStar, &d.BronzeStar, &d.HorseShoe, &d.UnlockedSecret};
  return *all[i];
}
int32_t& IntOf(PlayerData& d, std::size_t i) {
  int32_t* all[] = {&d.Plats,      &d.Golds,       &d.Silvers,    &d.Bronzes,   &d.Weirds,
                    &d.HorseShoes, &d.GoldAmmount, &d.ActiveSkin, &d.ActiveGun, &d.ActiveLevel};
  return *all[i];
}

// A name that is not in the list gives names.size(), which Build relies on to tell arrays,
// integers and flags apart.
std::size_t IndexIn(const std::vector<std::string>& names, const std::string& name) {
  return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

// A record with a value in every field and arrays of several lengths.
PlayerData Sample() {
  PlayerData d = PlayerData::Defaults();
  for (std::size_t a = 0; a < 10; ++a) {
    std::vector<bool>& arr = ArrayOf(d, a);
    // Index 3 is Gems, which stays empty so that a zero-length array is covered as well.
    arr.assign(a == 3 ? 0 : 50, false);
    // The pattern depends on the array index, so mixed-up arrays can show: Weird is true at 0, 3,
    // 6 and so on, Skins at 1, 4, 7 and so on.
    for (std::size_t i = 0; i < arr.size(); ++i) arr[i] = (i * (a + 1) + a) % 3 == 0;
  }
  d.PlatStar.assign(100, true);
  // Gives 7, 1007, 2007 and so on, so two swapped integers differ. The lines after it put the
  // extremes and a negative value in three of the fields, which exercises all four bytes and the
  // sign.
  for (std::size_t i = 0; i < 10; ++i) IntOf(d, i) = static_cast<int32_t>(i * 1000 + 7);
  d.GoldAmmount = INT32_MAX;
  d.ActiveLevel = INT32_MIN;
  d.Bronzes = -1;
  d.Muted = true;
  d.SpaceUnlocked = true;
  return d;
}

// How a general MS-NRBF serialiser might lay out one PlayerData. The default
// is the layout the game itself writes; each knob departs from it the way a
// legal writer could, or the way damage could.
struct Layout {
  std::string library = "Trickshot";
  std::string className = "PlayerData";
  // The header's root id and the class record's own id have to agree for a valid record, so a case
  // that renumbers the object sets both.
  int32_t rootId = 1;
  int32_t classId = 1;
  // Must equal the id 2 that Build gives its library record; another value makes the class name a
  // library that is not defined.
  int32_t classLibraryId = 2;
  std::vector<std::string> members = DeclaredOrder();
  std::vector<std::size_t> arrayOrder = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  // Replaces only the byte in the first of the two type lists. The second list and the member's
  // value are still written according to its name.
  std::map<std::string, uint8_t> typeOf;  // member type byte overrides
  std::map<std::string, int32_t> refTo;   // array member -> referenced id
  bool libraryBeforeArrays = false;       // a fresh library record before each array
  bool arraysInline = false;              // arrays as the member values themselves
  bool binaryArrays = false;              // BinaryArray records instead of ArraySinglePrimitive
};

// Id 1 is the class and 2 the library, so the arrays take 3 to 12: Weird is 3 and UnlockedSecret
// is 12.
int32_t ArrayId(std::size_t a) { return 3 + static_cast<int32_t>(a); }

void AppendArray(Bytes& b, const Layout& l, std::size_t a, const std::vector<bool>& values) {
  // Both forms carry the same booleans. The BinaryArray one also spells out a single-dimension
  // array type, a rank of 1 and the primitive element kind before the element type 0x01.
  if (l.binaryArrays)
    b.u8(0x07).i32(ArrayId(a)).u8(0x00).i32(1).i32(static_cast<int32_t>(values.size())).u8(0x00).u8(0x01);
  else
    b.u8(0x0F).i32(ArrayId(a)).i32(static_cast<int32_t>(values.size())).u8(0x01);
  for (bool x : values) b.u8(x ? 1 : 0);
}

// Takes the record by value because ArrayOf and IntOf need a non-const object. Nothing is
// validated, so a Layout can also describe records that the decoder must refuse.
Bytes Build(PlayerData d, const Layout& l) {
  Bytes b;
  b.u8(0x00).i32(l.rootId).i32(-1).i32(1).i32(0);
  b.u8(0x0C).i32(2).str(l.library);
  b.u8(0x05).i32(l.classId).str(l.className).i32(static_cast<int32_t>(l.members.size()));
  for (const auto& m : l.members) b.str(m);
  auto isArray = [](const std::string& m) { return IndexIn(kArrayNames, m) < kArrayNames.size(); };
  auto isInt = [](const std::string& m) { return IndexIn(kIntNames, m) < kIntNames.size(); };
  // Two parallel lists follow the names: first the kind of each member (0x07 primitive array, 0x00
  // primitive), then its element type (0x08 Int32, 0x01 Boolean). A name found in neither list,
  // such as "Gemz", is laid out as a flag.
  for (const auto& m : l.members) b.u8(l.typeOf.count(m) ? l.typeOf.at(m) : isArray(m) ? 0x07 : 0x00);
  for (const auto& m : l.members) b.u8(isInt(m) ? 0x08 : 0x01);
  b.i32(l.classLibraryId);
  // Starts well clear of library id 2 and array ids 3 to 12, and goes up by one per record, so the
  // extra libraries never repeat an id.
  int32_t nextLibrary = 100;
  for (const auto& m : l.members) {
    if (isArray(m)) {
      const std::size_t a = IndexIn(kArrayNames, m);
      if (l.arraysInline) {
        AppendArray(b, l, a, ArrayOf(d, a));
      } else {
        // Only a reference is stored here; the array itself follows after the last member value,
        // in arrayOrder. Redirecting a reference through refTo leaves the array records unchanged.
        b.u8(0x09).i32(l.refTo.count(m) ? l.refTo.at(m) : ArrayId(a));
      }
    } else if (isInt(m)) {
      b.i32(IntOf(d, IndexIn(kIntNames, m)));
    } else {
      b.u8(m == "Muted" ? d.Muted : d.SpaceUnlocked);
    }
  }
  if (!l.arraysInline) {
    for (std::size_t a : l.arrayOrder) {
      if (l.libraryBeforeArrays) b.u8(0x0C).i32(nextLibrary++).str("Other.Module");
      AppendArray(b, l, a, ArrayOf(d, a));
    }
  }
  b.u8(0x0B);
  return b;
}

std::optional<PlayerData> Decode(const std::vector<uint8_t>& bytes, std::string* why = nullptr) {
  std::string reason;
  auto d = DecodePlayerData(bytes, reason);
  if (why) *why = reason;
  return d;
}

TEST(PlayerDataFormat, DefaultRecordIsTheExactRecordSequence) {
  const std::string library = "Trickshot.Game";
  Bytes e;
  e.u8(0x00).i32(1).i32(-1).i32(1).i32(0);  // header
  e.u8(0x0C).i32(2).str(library);           // library
  e.u8(0x05).i32(1).str("PlayerData").i32(22);
  for (const char* name : {"Weird",      "Skins",       "Guns",      "Gems",           "PlatStar",    "GoldStar",
                           "SilverStar", "BronzeStar",  "HorseShoe", "UnlockedSecret", "Plats",       "Golds",
                           "Silvers",    "Bronzes",     "Weirds",    "HorseShoes",     "GoldAmmount", "ActiveSkin",
                           "ActiveGun",  "ActiveLevel", "Muted",     "SpaceUnlocked"})
    e.str(name);
  // The ten arrays are kind 0x07 and the twelve scalars 0x00. The element types come next in the
  // same member order: ten Booleans for the arrays, ten Int32, then two Booleans for the flags,
  // followed by the class's library id 2.
  for (int i = 0; i < 10; ++i) e.u8(0x07);
  for (int i = 0; i < 12; ++i) e.u8(0x00);
  for (int i = 0; i < 10; ++i) e.u8(0x01);
  for (int i = 0; i < 10; ++i) e.u8(0x08);
  e.u8(0x01).u8(0x01).i32(2);
  for (int id = 3; id <= 12; ++id) e.u8(0x09).i32(id);
  for (int32_t v : {0, 0, 0, 0, 0, 0, 0, 1, 1, 0}) e.i32(v);  // Plats .. ActiveLevel
  e.u8(0x00).u8(0x00);                                        // Muted, SpaceUnlocked
  for (int id = 3; id <= 12; ++id) {
    e.u8(0x0F).i32(id).i32(100).u8(0x01);
    for (int i = 0; i < 100; ++i) e.u8(0x00);
  }
  e.u8(0x0B);

  const auto bytes = EncodePlayerData(PlayerData::Defaults(), library);
  // The fixed part is 17 header bytes, 5 for the library's type and id, 266 for the class, 50 for
  // references, 40 for integers, 2 for flags, 10 arrays of 110 and the end byte: 1481. The extra 1
  // is the library name's length byte, enough for a name under 128 characters.
  EXPECT_EQ(bytes.size(), 1481u + 1 + library.size());
  EXPECT_EQ(bytes, e.v);
}

TEST(PlayerDataFormat, WriterMatchesTheLayoutForAnyValues) {
  const PlayerData d = Sample();
  EXPECT_EQ(EncodePlayerData(d, "Trickshot"), Build(d, Layout{}).v);
}

TEST(PlayerDataFormat, RoundTripKeepsValuesAndArrayLengths) {
  const PlayerData d = Sample();
  std::string why;
  const auto back = DecodePlayerData(EncodePlayerData(d, kPlayerDataLibraryName), why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(*back, d);
  // Arrays must come back at their stored length, neither padded nor trimmed to the 100 elements
  // of the defaults.
  EXPECT_EQ(back->Weird.size(), 50u);
  EXPECT_EQ(back->Gems.size(), 0u);
  EXPECT_EQ(back->PlatStar.size(), 100u);

  const auto defaults = Decode(EncodePlayerData(PlayerData::Defaults(), ""));
  ASSERT_TRUE(defaults);
  EXPECT_EQ(*defaults, PlayerData::Defaults());
}

TEST(PlayerDataFormat, ReadsWhatAGeneralSerialiserMayWrite) {
  std::vector<std::string> reversed = DeclaredOrder();
  std::reverse(reversed.begin(), reversed.end());
  std::vector<std::string> shuffled = DeclaredOrder();
  // The order now starts at Bronzes, with the flags ahead of the arrays and the remaining integers
  // behind them; the swap then exchanges Bronzes and Golds. Values have to be matched by name, not
  // by position.
  std::rotate(shuffled.begin(), shuffled.begin() + 13, shuffled.end());
  std::swap(shuffled[0], shuffled[20]);

  const std::vector<std::pair<const char*, std::function<void(Layout&)>>> cases = {
      {"members in reverse order", [&](Layout& l) { l.members = reversed; }},
      {"members shuffled", [&](Layout& l) { l.members = shuffled; }},
      {"long library name with a two-byte length", [](Layout& l) { l.library = std::string(300, 'L'); }},
      {"empty library name", [](Layout& l) { l.library.clear(); }},
      {"arrays in reverse order", [](Layout& l) { l.arrayOrder = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}; }},
      {"arrays interleaved", [](Layout& l) { l.arrayOrder = {5, 0, 9, 1, 8, 2, 7, 3, 6, 4}; }},
      {"library records before arrays", [](Layout& l) { l.libraryBeforeArrays = true; }},
      {"arrays inline as member values", [](Layout& l) { l.arraysInline = true; }},
      {"arrays as BinaryArray records", [](Layout& l) { l.binaryArrays = true; }},
      {"other object ids", [](Layout& l) { l.rootId = l.classId = 40; }},
  };
  const PlayerData d = Sample();
  for (const auto& [name, change] : cases) {
    // A fresh Layout per case keeps the changes from adding up, so a failure points at the one
    // named.
    Layout l;
    change(l);
    std::string why;
    const auto got = Decode(Build(d, l).v, &why);
    ASSERT_TRUE(got) << name << ": " << why;
    EXPECT_EQ(*got, d) << name;
  }
}

TEST(PlayerDataFormat, LibraryRecordsMayPrecedeTheClassAndItsArrayMembers) {
  // Header, a foreign library, our library, the class; a library record
  // before the first member reference as well.
  const PlayerData d = Sample();
  const std::vector<uint8_t> canonical = Build(d, Layout{}).v;
  const std::size_t libraryEnd = 17 + 1 + 4 + 1 + std::string("Trickshot").size();
  // The class record takes 266 bytes: 20 up to and including the member count, 198 for the 22
  // length-prefixed names, 44 type bytes and 4 for the library id. With the library ending at 32,
  // the first reference is at 298; the assertion below catches a layout change that would shift
  // it.
  const std::size_t firstRef = libraryEnd + 266;
  ASSERT_EQ(canonical[firstRef], 0x09);

  Bytes b;
  b.raw({canonical.begin(), canonical.begin() + 17});
  b.u8(0x0C).i32(77).str("Some.Other, Version=2.0.0.0");
  b.raw({canonical.begin() + 17, canonical.begin() + firstRef});
  // At 130 characters the name needs a two-byte length, 0x82 0x01, so skipping this record also
  // depends on reading the length prefix correctly.
  b.u8(0x0C).i32(78).str(std::string(130, 'x'));
  b.raw({canonical.begin() + firstRef, canonical.end()});
  std::string why;
  const auto got = Decode(b.v, &why);
  ASSERT_TRUE(got) << why;
  EXPECT_EQ(*got, d);
}

TEST(PlayerDataFormat, EveryTruncationIsRejected) {
  const std::vector<uint8_t> full = EncodePlayerData(Sample(), "Trickshot");
  // Stops one short of the full size, so the longest prefix lacks just the message end byte 0x0B.
  // Even that one has to be refused, and with a reason.
  for (std::size_t n = 0; n < full.size(); ++n) {
    std::string why;
    EXPECT_FALSE(DecodePlayerData(std::span(full.data(), n), why)) << "prefix of " << n << " bytes";
    EXPECT_FALSE(why.empty()) << n;
  }
}

// Splices `insert` into `base` in place of `eraseCount` bytes at `at`.
std::vector<uint8_t> Splice(std::vector<uint8_t> base, std::size_t at, std::size_t eraseCount,
                            const std::vector<uint8_t>& insert) {
  // Erasing comes first, so `at` means the same place for both steps. An eraseCount of 0 is a
  // plain insertion, and `at` may equal the size to append; at + eraseCount must not go past the
  // end.
  base.erase(base.begin() + static_cast<std::ptrdiff_t>(at),
             base.begin() + static_cast<std::ptrdiff_t>(at + eraseCount));
  base.insert(base.begin() + static_cast<std::ptrdiff_t>(at), insert.begin(), insert.end());
  return base;
}

TEST(PlayerDataFormat, DamagedOrHostileInputIsRejectedWithAReason) {
  const PlayerData d = PlayerData::Defaults();
  const std::vector<uint8_t> good = Build(d, Layout{}).v;
  const std::size_t size = good.size();
  const std::size_t header = 17;
  const std::size_t classStart = header + 1 + 4 + 1 + 9;  // after library "Trickshot"
  const std::size_t refs = classStart + 266;
  const std::size_t values = refs + 50;      // Plats
  const std::size_t flags = values + 40;     // Muted
  const std::size_t firstArray = flags + 2;  // record of id 3
  // Each default array record is 110 bytes: type 1, id 4, length 4, element type 1 and 100
  // elements. Within a record the id is therefore at +1, the length at +5, the element type at +9
  // and the first element at +10.
  const std::size_t secondArray = firstArray + 110;
  ASSERT_EQ(good[firstArray], 0x0F);
  ASSERT_EQ(good[secondArray], 0x0F);

  auto with = [](std::function<void(Layout&)> change) {
    Layout l;
    change(l);
    return Build(PlayerData::Defaults(), l).v;
  };
  // Overwrites as many bytes as it is given, so the total size and all later offsets stay as they
  // were. Cases that change the length call Splice directly.
  auto patch = [&](std::size_t at, std::vector<uint8_t> bytes) { return Splice(good, at, bytes.size(), bytes); };
  auto le = [](int32_t x) { return Bytes().i32(x).v; };
  // A well-formed array whose id 50 no member refers to, so the only thing wrong with it is that
  // it has no owner.
  Bytes array50;
  array50.u8(0x0F).i32(50).i32(100).u8(0x01);
  for (int i = 0; i < 100; ++i) array50.u8(0);

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;  // a piece of the expected reason
  };
  // Each entry departs from a valid record in one respect. Some bytes are worked out by hand: 0xA0
  // 0x8D 0x06 is 32 + 13 * 128 + 6 * 16384 = 100000, far more than the input holds, and 0xFF four
  // times then 0x7F needs 35 bits, too many for a 32-bit length. Insertions at size - 1 land just
  // before the message end byte, while the one at size comes after it.
  const std::vector<Case> cases = {
      {"empty input", {}, "header"},
      {"header only", {good.begin(), good.begin() + header}, "no message end"},
      {"not a header first", Splice(good, 0, 1, {0x0C}), "first record type is 0x0c"},
      {"unknown format version", patch(9, le(2)), "version 2.0"},
      {"library name longer than the input", Splice(good, header + 5, 10, {0xA0, 0x8D, 0x06, 'a'}),
       "claims 100000 bytes"},
      {"string length varint overflows", Splice(good, header + 5, 10, {0xFF, 0xFF, 0xFF, 0xFF, 0x7F}), "7-bit length"},
      {"root of another class", with([](Layout& l) { l.className = "Enemy"; }), "root object is of class 'Enemy'"},
      {"too many members", patch(classStart + 16, le(23)), "23 members"},
      {"huge member count", patch(classStart + 16, le(INT32_MAX)), "members, expected 22"},
      {"unknown member", with([](Layout& l) { l.members[3] = "Gemz"; }), "no member 'Gemz'"},
      {"member listed twice", with([](Layout& l) { l.members[1] = "Weird"; }), "listed twice"},
      {"integer member declared as array", with([](Layout& l) { l.typeOf["Plats"] = 0x07; }), "'Plats' has type 0x07"},
      {"array member declared as primitive", with([](Layout& l) { l.typeOf["Gems"] = 0x00; }), "'Gems' has type 0x00"},
      {"array member declared as object", with([](Layout& l) { l.typeOf["Weird"] = 0x02; }), "'Weird' has type 0x02"},
      {"integer declared as Int64", patch(classStart + 20 + 198 + 22 + 10, {0x09}), "element type 0x09"},
      {"class names an undefined library", with([](Layout& l) { l.classLibraryId = 9; }), "library 9"},
      {"reference to a missing id", with([](Layout& l) { l.refTo["Guns"] = 99; }), "not in the file"},
      {"reference to the class object", with([](Layout& l) { l.refTo["Guns"] = 1; }), "not a boolean array"},
      {"reference to a negative id", with([](Layout& l) { l.refTo["Guns"] = -3; }), "object id -3"},
      {"two arrays with one id", patch(secondArray + 1, le(3)), "object id 3 appears twice"},
      {"array id equal to the class id", patch(firstArray + 1, le(1)), "object id 1 appears twice"},
      {"array length past the end", patch(firstArray + 5, le(INT32_MAX)), "claims 2147483647 elements"},
      {"negative array length", patch(firstArray + 5, le(-1)), "negative length"},
      {"array of Int32", patch(firstArray + 9, {0x08}), "expected booleans"},
      {"array element not 0 or 1", patch(firstArray + 10, {0x02}), "not a boolean"},
      {"flag byte not 0 or 1", patch(flags, {0x05}), "'Muted'"},
      {"null array member", Splice(good, refs, 5, {0x0A}), "'Weird' is null"},
      {"unexpected record as member value", patch(refs, {0x06}), "unexpected record type 0x06"},
      {"no message end", {good.begin(), good.end() - 1}, "no message end"},
      {"bytes after the message end", Splice(good, size, 0, {0x00, 0x01}), "2 stray bytes"},
      {"string record at top level", Splice(good, size - 1, 0, {0x06, 0x10, 0, 0, 0, 0x01, 'x'}), "record type 0x06"},
      {"root id names an array", patch(1, le(3)), "root object 3 is not the PlayerData record"},
      {"no class record", Bytes().raw({good.begin(), good.begin() + classStart}).u8(0x0B).v, "no PlayerData record"},
      {"library id defined twice", Splice(good, classStart, 0, Bytes().u8(0x0C).i32(2).str("again").v),
       "library id 2 appears twice"},
      {"array nobody refers to", Splice(good, size - 1, 0, array50.v), "array 50 belongs to no member"},
      {"second class record", Splice(good, size - 1, 0, {good.begin() + classStart, good.begin() + refs}),
       "second class record"},
      {"class object id 0", with([](Layout& l) { l.rootId = l.classId = 0; }), "root id 0"},
      {"multi-dimensional BinaryArray",
       Splice(good, firstArray, 110, Bytes().u8(0x07).i32(3).u8(0x02).i32(2).i32(10).i32(10).u8(0).u8(1).v),
       "not a one-dimensional array"},
  };

  for (const Case& c : cases) {
    std::string why;
    const auto got = DecodePlayerData(c.bytes, why);
    EXPECT_FALSE(got) << c.name;
    // Matching a piece of the reason shows that the intended check refused the input; a rejection
    // alone could come from some other check.
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": reason was \"" << why << "\"";
  }
}

}  // namespace
}  // namespace game
