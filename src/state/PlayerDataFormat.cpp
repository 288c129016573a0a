/*
 * Turns a PlayerData into an MS-NRBF byte stream and back. Tables of names and member pointers
 * drive both directions, so the encoder and the reader agree on the members. The encoder emits one
 * fixed layout, while the reader also takes members in another order and arrays placed inline or
 * before the class record. It therefore works in two stages: it walks the records noting array
 * ids, then joins ids to arrays after the message end. The first failure stops it, leaves one
 * message with a byte offset and yields no record.
 */
#include "state/PlayerDataFormat.h"

#include <array>
#include <map>
#include <set>
#include <type_traits>
#include <utility>

namespace game {
namespace {

// MS-NRBF record types (RecordTypeEnumeration) this class can meet.
enum Record : uint8_t {
  kHeader = 0x00,
  kClassWithMembersAndTypes = 0x05,
  kBinaryArray = 0x07,
  kMemberReference = 0x09,
  kObjectNull = 0x0A,
  kMessageEnd = 0x0B,
  kBinaryLibrary = 0x0C,
  kArraySinglePrimitive = 0x0F,
};

// BinaryTypeEnumeration and PrimitiveTypeEnumeration values in use.
constexpr uint8_t kTypePrimitive = 0x00;
constexpr uint8_t kTypePrimitiveArray = 0x07;
constexpr uint8_t kPrimitiveBoolean = 0x01;
constexpr uint8_t kPrimitiveInt32 = 0x08;
constexpr uint8_t kBinaryArraySingle = 0x00;

constexpr std::string_view kClassName = "PlayerData";
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
// The ten arrays take ids 3 to 12 in table order, clear of the root's 1 and the library's 2. The
// encoder derives each id twice, for the reference and for the array record, and both must start
// from here.
constexpr int32_t kFirstArrayId = 3;

// The three kinds of member; the tables below list the members of each kind
// in the order the class declares them (arrays, then integers, then flags).
enum class Kind : uint8_t { BoolArray, Int32, Bool };

template <class T>
struct Field {
  std::string_view name;
  T PlayerData::*member;
};

// The names are the keys stored in the file, so changing a spelling makes existing files
// unreadable. The position of an entry sets its place in the written class record and its array
// id; the reader looks members up by name and does not depend on it.
constexpr std::array<Field<std::vector<bool>>, 10> kArrays{{
    {"Weird", &PlayerData::Weird},
    {"Skins", &PlayerData::Skins},
    {"Guns", &PlayerData::Guns},
    {"Gems", &PlayerData::Gems},
    {"PlatStar", &PlayerData::PlatStar},
    {"GoldStar", &PlayerData::GoldStar},
    {"SilverStar", &PlayerData::SilverStar},
    {"BronzeStar", &PlayerData::BronzeStar},
    {"HorseShoe", &PlayerData::HorseShoe},
    {"UnlockedSecret", &PlayerData::UnlockedSecret},
}};

constexpr std::array<Field<int32_t>, 10> kInts{{
    {"Plats", &PlayerData::Plats},
    {"Golds", &PlayerData::Golds},
    {"Silvers", &PlayerData::Silvers},
    {"Bronzes", &PlayerData::Bronzes},
    {"Weirds", &PlayerData::Weirds},
    {"HorseShoes", &PlayerData::HorseShoes},
    {"GoldAmmount", &PlayerData::GoldAmmount},
    {"ActiveSkin", &PlayerData::ActiveSkin},
    {"ActiveGun", &PlayerData::ActiveGun},
    {"ActiveLevel", &PlayerData::ActiveLevel},
}};

constexpr std::array<Field<bool>, 2> kFlags{{
    {"Muted", &PlayerData::Muted},
    {"SpaceUnlocked", &PlayerData::SpaceUnlocked},
}};

// 10 arrays, 10 integers and 2 flags make 22. The reader accepts exactly this count, so adding a
// member to a table makes it refuse files written before.
constexpr std::size_t kMemberCount = kArrays.size() + kInts.size() + kFlags.size();

// The kinds in declaration order, with how many members each has.
constexpr std::array<std::pair<Kind, std::size_t>, 3> kGroups{{
    {Kind::BoolArray, kArrays.size()},
    {Kind::Int32, kInts.size()},
    {Kind::Bool, kFlags.size()},
}};

// Names a member by its table and the position there, because pointers to members of different
// types cannot share one array.
struct Slot {
  Kind kind;
  std::size_t index;  // into the table of its kind
};

// The match is exact, including case. An unknown name gives nullopt, which the reader treats as a
// failure rather than skipping the member.
std::optional<Slot> FindMember(std::string_view name) {
  for (std::size_t i = 0; i < kArrays.size(); ++i)
    if (kArrays[i].name == name) return Slot{Kind::BoolArray, i};
  for (std::size_t i = 0; i < kInts.size(); ++i)
    if (kInts[i].name == name) return Slot{Kind::Int32, i};
  for (std::size_t i = 0; i < kFlags.size(); ++i)
    if (kFlags[i].name == name) return Slot{Kind::Bool, i};
  return std::nullopt;
}

std::string_view MemberName(Slot s) {
  switch (s.kind) {
    case Kind::BoolArray:
      return kArrays[s.index].name;
    case Kind::Int32:
      return kInts[s.index].name;
    case Kind::Bool:
      return kFlags[s.index].name;
  }
  return {};
}

// Member type byte and additional-info byte each kind is declared with.
uint8_t TypeOf(Kind k) { return k == Kind::BoolArray ? kTypePrimitiveArray : kTypePrimitive; }
// A flag array and a single flag share the same info byte; only the byte from TypeOf tells them
// apart.
uint8_t InfoOf(Kind k) { return k == Kind::Int32 ? kPrimitiveInt32 : kPrimitiveBoolean; }

// ---- writing -------------------------------------------------------------

class Writer {
 public:
  void U8(uint8_t v) { out_.push_back(v); }
  void I32(int32_t v) {
    // Little-endian, lowest byte first: 300 becomes 2C 01 00 00. The unsigned form makes the bytes
    // of negative values well defined, so -1 becomes four FF bytes.
    const auto u = static_cast<uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) out_.push_back(static_cast<uint8_t>(u >> shift));
  }
  // LengthPrefixedString: 7-bit varint byte length, then the UTF-8 bytes.
  void Str(std::string_view s) {
    auto n = static_cast<uint32_t>(s.size());
    // Seven bits go out per byte, lowest first, with the high bit set while more follow. A length
    // of 300 gives AC 02. The test stands at the end so that an empty string still writes its
    // single 0 byte.
    do {
      uint8_t b = n & 0x7F;
      n >>= 7;
      out_.push_back(n ? (b | 0x80) : b);
    } while (n);
    out_.insert(out_.end(), s.begin(), s.end());
  }
  // Moves the buffer out, so this is the last call on a writer.
  std::vector<uint8_t> Take() { return std::move(out_); }

 private:
  std::vector<uint8_t> out_;
};

// ---- reading -------------------------------------------------------------

std::string Hex(uint8_t v) {
  static constexpr char kDigits[] = "0123456789abcdef";
  return std::string("0x") + kDigits[v >> 4] + kDigits[v & 0xF];
}

// Quotes text from the file for a message: printable ASCII as is, anything
// else escaped, long text cut.
std::string Quote(std::string_view s) {
  constexpr std::size_t kMax = 48;
  std::string q = "'";
  for (std::size_t i = 0; i < s.size() && i < kMax; ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The quote and the backslash are escaped as well, so the closing quote stays unambiguous; a
    // line feed comes out as \x0a. The unsigned copy keeps bytes from 0x80 up from comparing as
    // negative.
    if (c >= 0x20 && c < 0x7F && c != '\'' && c != '\\')
      q += static_cast<char>(c);
    else
      q += "\\x" + Hex(c).substr(2);
  }
  // The limit counts bytes of the input, so escaped text may come out longer than 48 characters.
  if (s.size() > kMax) q += "...";
  return q + "'";
}

// What a read is for, put into words only when it fails: text, or a
// callable that makes the text.
template <class What>
std::string Describe(const What& what) {
  if constexpr (std::is_invocable_v<const What&>)
    return what();
  else
    return std::string(what);
}

// Reads forward through the bytes. Each read checks what remains before it advances, so the
// position cannot pass the end and Remaining cannot wrap below 0. Failing calls return false,
// which lets callers pass a failure straight up; since they stop there, the message is not
// overwritten by a later one.
class Cursor {
 public:
  Cursor(std::span<const uint8_t> bytes, std::string& why) : bytes_(bytes), why_(why) {}

  std::size_t Offset() const { return pos_; }
  std::size_t Remaining() const { return bytes_.size() - pos_; }

  // Records the first failure, with the byte offset it was found at.
  bool Fail(std::string_view what, std::size_t at) {
    why_ = std::string(what) + " (at byte " + std::to_string(at) + ")";
    return false;
  }
  bool Fail(std::string_view what) { return Fail(what, pos_); }

  template <class What>
  bool U8(uint8_t& v, const What& what) {
    if (Remaining() < 1) return Truncated(what);
    v = bytes_[pos_++];
    return true;
  }
  template <class What>
  bool I32(int32_t& v, const What& what) {
    if (Remaining() < 4) return Truncated(what);
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += 4;
    v = static_cast<int32_t>(u);
    return true;
  }
  template <class What>
  bool Bool(bool& v, const What& what) {
    // Kept before the read moves on, so that a bad value is reported at its own byte and not at
    // the one after it.
    const std::size_t at = pos_;
    uint8_t b = 0;
    if (!U8(b, what)) return false;
    if (b > 1) return Fail(Describe(what) + " is " + Hex(b) + ", not a boolean 0x00 or 0x01", at);
    v = b == 1;
    return true;
  }
  template <class What>
  bool Str(std::string& s, const What& what) {
    const std::size_t at = pos_;
    const auto lengthOf = [&] { return "length of " + Describe(what); };
    uint32_t n = 0;
    for (int i = 0;; ++i) {
      uint8_t b = 0;
      if (!U8(b, lengthOf)) return false;
      // Four bytes have filled 28 bits, so the fifth may add only three more, which keeps the
      // length within 31 bits. The mask also covers the continuation bit, so a sixth byte is never
      // read. A fifth byte of 0x07 passes and 0x08 fails.
      if (i == 4 && (b & 0xF8)) return Fail(lengthOf() + " is not a valid 7-bit length", at);
      n |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
      if (!(b & 0x80)) break;
    }
    // Checked before the copy, so a damaged length neither reads past the input nor allocates for
    // bytes that are not there.
    if (n > Remaining())
      return Fail(Describe(what) + " claims " + std::to_string(n) + " bytes but only " + std::to_string(Remaining()) +
                      " remain",
                  at);
    s.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return true;
  }

 private:
  template <class What>
  bool Truncated(const What& what) {
    return Fail("file ends inside " + Describe(what));
  }

  std::span<const uint8_t> bytes_;
  std::size_t pos_ = 0;
  std::string& why_;
};

// Decodes one stream, once: the ids and values it gathers are not reset between runs. It holds a
// view of the input and a reference to the caller's message, so both must outlive it.
class Reader {
 public:
  Reader(std::span<const uint8_t> bytes, std::string& why) : in_(bytes, why) {}

  std::optional<PlayerData> Run() {
    // The order matters: Records needs the stream past the header, and Resolve needs all the
    // arrays. Values go into the data as they are read, so a failure at any stage must drop the
    // whole of it rather than return a partly filled record.
    if (!Header() || !Records() || !Resolve()) return std::nullopt;
    return data_;
  }

 private:
  bool Header() {
    uint8_t type = 0;
    int32_t headerId = 0, major = 0, minor = 0;
    if (!in_.U8(type, "the header record")) return false;
    if (type != kHeader) return in_.Fail("not an MS-NRBF stream: first record type is " + Hex(type), 0);
    if (!in_.I32(rootId_, "the header's root id") || !in_.I32(headerId, "the header's header id") ||
        !in_.I32(major, "the header's major version") || !in_.I32(minor, "the header's minor version"))
      return false;
    // Byte 9 is where the major version starts: 1 byte of record type, then 4 of root id and 4 of
    // header id. The header id is read but not checked.
    if (major != 1 || minor != 0)
      return in_.Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor), 9);
    if (rootId_ <= 0) return in_.Fail("root id " + std::to_string(rootId_) + " is not positive", 1);
    return true;
  }

  // Top-level records up to and including the message end.
  bool Records() {
    for (;;) {
      // Taken before the type byte, so messages about the record point to its start.
      const std::size_t at = in_.Offset();
      uint8_t type = 0;
      if (!in_.U8(type, "the record stream (no message end)")) return false;
      switch (type) {
        case kMessageEnd:
          // The message end must be the last byte; anything after it fails the whole read.
          if (in_.Remaining() != 0)
            return in_.Fail(std::to_string(in_.Remaining()) + " stray bytes after the message end");
          return true;
        case kBinaryLibrary:
          if (!Library()) return false;
          break;
        case kClassWithMembersAndTypes:
          if (!Class(at)) return false;
          break;
        case kArraySinglePrimitive:
        case kBinaryArray: {
          int32_t id = 0;
          if (!Array(type, at, id)) return false;
          break;
        }
        default:
          return in_.Fail("unexpected record type " + Hex(type), at);
      }
    }
  }

  bool Library() {
    const std::size_t at = in_.Offset();
    int32_t id = 0;
    std::string name;
    if (!in_.I32(id, "a library id") || !in_.Str(name, "a library name")) return false;
    if (id <= 0) return in_.Fail("library id " + std::to_string(id) + " is not positive", at);
    if (!libraries_.insert(id).second) return in_.Fail("library id " + std::to_string(id) + " appears twice", at);
    return true;
  }

  // Class and array records share one set of ids, so an array cannot reuse the id of the class.
  // Library ids are kept in a set of their own and may equal an object id.
  bool NewObjectId(int32_t id, std::size_t at) {
    if (id == 0) return in_.Fail("object id 0 is not allowed", at);
    if (!objectIds_.insert(id).second) return in_.Fail("object id " + std::to_string(id) + " appears twice", at);
    return true;
  }

  bool Class(std::size_t recordAt) {
    if (classId_) return in_.Fail("a second class record; the file holds only one PlayerData", recordAt);
    const std::size_t idAt = in_.Offset();
    int32_t id = 0, count = 0;
    std::string name;
    if (!in_.I32(id, "the class record's object id") || !in_.Str(name, "the class name")) return false;
    if (name != kClassName)
      return in_.Fail(std::string(id == rootId_ ? "root object" : "object") + " is of class " + Quote(name) + ", not " +
                          Quote(kClassName),
                      idAt);
    if (!NewObjectId(id, idAt)) return false;
    classId_ = id;

    const std::size_t countAt = in_.Offset();
    if (!in_.I32(count, "the member count")) return false;
    // With exactly 22 names, none unknown and none repeated, each member must be present. That is
    // why no later step looks for missing ones.
    if (count != static_cast<int32_t>(kMemberCount))
      return in_.Fail(
          "class PlayerData has " + std::to_string(count) + " members, expected " + std::to_string(kMemberCount),
          countAt);

    // Names first, then all type bytes, then all additional-info bytes.
    std::array<Slot, kMemberCount> slots{};
    std::array<bool, kMemberCount> seen{};
    for (std::size_t i = 0; i < kMemberCount; ++i) {
      const std::size_t at = in_.Offset();
      std::string member;
      if (!in_.Str(member, "a member name")) return false;
      const auto slot = FindMember(member);
      if (!slot) return in_.Fail("PlayerData has no member " + Quote(member), at);
      const std::size_t flat = FlatIndex(*slot);
      if (seen[flat]) return in_.Fail("member " + Quote(member) + " is listed twice", at);
      seen[flat] = true;
      slots[i] = *slot;
    }
    // From here on the file follows the order in which it listed the names, so the loops go
    // through the slots and not the tables.
    for (const Slot& s : slots) {
      const std::size_t at = in_.Offset();
      uint8_t type = 0;
      if (!in_.U8(type, "the member types")) return false;
      if (type != TypeOf(s.kind))
        return in_.Fail(
            "member " + Quote(MemberName(s)) + " has type " + Hex(type) + ", expected " + Hex(TypeOf(s.kind)), at);
    }
    for (const Slot& s : slots) {
      const std::size_t at = in_.Offset();
      uint8_t info = 0;
      if (!in_.U8(info, "the member type details")) return false;
      if (info != InfoOf(s.kind))
        return in_.Fail(
            "member " + Quote(MemberName(s)) + " has element type " + Hex(info) + ", expected " + Hex(InfoOf(s.kind)),
            at);
    }
    const std::size_t libAt = in_.Offset();
    int32_t library = 0;
    if (!in_.I32(library, "the class record's library id")) return false;
    // Only libraries already read count, so a library record that comes after this point does not
    // satisfy the class record.
    if (!libraries_.count(library))
      return in_.Fail("class record names library " + std::to_string(library) + ", which is not defined before it",
                      libAt);

    // Member values follow in the order the names were listed.
    for (const Slot& s : slots) {
      // Passed as a callable, so the text is built only when a read fails.
      const auto what = [s] { return "the value of " + Quote(MemberName(s)); };
      switch (s.kind) {
        case Kind::Int32:
          if (!in_.I32(data_.*kInts[s.index].member, what)) return false;
          break;
        case Kind::Bool:
          if (!in_.Bool(data_.*kFlags[s.index].member, what)) return false;
          break;
        case Kind::BoolArray:
          if (!ArrayMember(s.index, what)) return false;
          break;
      }
    }
    return true;
  }

  // An array member's value: a reference to an array record, or the array
  // itself inline; library records may come first.
  template <class What>
  bool ArrayMember(std::size_t index, const What& what) {
    for (;;) {
      const std::size_t at = in_.Offset();
      uint8_t type = 0;
      if (!in_.U8(type, what)) return false;
      switch (type) {
        case kBinaryLibrary:
          if (!Library()) return false;
          continue;
        case kMemberReference: {
          const std::size_t idAt = in_.Offset();
          int32_t id = 0;
          if (!in_.I32(id, "a member reference")) return false;
          if (id <= 0) return in_.Fail(Describe(what) + " refers to object id " + std::to_string(id), idAt);
          // The array may still lie ahead, as in the encoder's own output, so only its id is
          // noted, with the offset of the reference for a later message.
          refs_[index] = {id, idAt};
          return true;
        }
        case kArraySinglePrimitive:
        case kBinaryArray: {
          int32_t id = 0;
          if (!Array(type, at, id)) return false;
          // An inline array is noted like a reference to itself, so Resolve handles both forms in
          // the same way.
          refs_[index] = {id, at};
          return true;
        }
        case kObjectNull:
          return in_.Fail(Describe(what) + " is null", at);
        default:
          return in_.Fail(Describe(what) + " has unexpected record type " + Hex(type), at);
      }
    }
  }

  // ArraySinglePrimitive or a one-dimensional BinaryArray of booleans.
  bool Array(uint8_t type, std::size_t recordAt, int32_t& id) {
    const std::size_t idAt = in_.Offset();
    int32_t length = 0;
    if (!in_.I32(id, "an array's object id")) return false;
    if (type == kArraySinglePrimitive) {
      if (!in_.I32(length, "an array's length")) return false;
      uint8_t element = 0;
      if (!in_.U8(element, "an array's element type")) return false;
      if (element != kPrimitiveBoolean)
        return in_.Fail("array " + std::to_string(id) + " holds element type " + Hex(element) + ", expected booleans",
                        recordAt);
    } else {
      // This form puts shape and rank before the length and the item type after it, so the fields
      // have to be read in this order. Both forms then meet at the id check and the elements
      // below.
      uint8_t shape = 0, itemType = 0, itemInfo = 0;
      int32_t rank = 0;
      if (!in_.U8(shape, "an array's shape") || !in_.I32(rank, "an array's rank")) return false;
      if (shape != kBinaryArraySingle || rank != 1)
        return in_.Fail("array " + std::to_string(id) + " is not a one-dimensional array", recordAt);
      if (!in_.I32(length, "an array's length") || !in_.U8(itemType, "an array's item type")) return false;
      if (itemType != kTypePrimitive)
        return in_.Fail("array " + std::to_string(id) + " is not an array of primitives", recordAt);
      if (!in_.U8(itemInfo, "an array's element type")) return false;
      if (itemInfo != kPrimitiveBoolean)
        return in_.Fail("array " + std::to_string(id) + " holds element type " + Hex(itemInfo) + ", expected booleans",
                        recordAt);
    }
    if (!NewObjectId(id, idAt)) return false;
    // Tested before the cast below, which would turn -1 into a huge size and report it as too many
    // elements.
    if (length < 0) return in_.Fail("array " + std::to_string(id) + " has negative length", recordAt);
    // One byte per element: a length beyond the input is damage, not a reason to allocate.
    if (static_cast<std::size_t>(length) > in_.Remaining())
      return in_.Fail("array " + std::to_string(id) + " claims " + std::to_string(length) + " elements but only " +
                          std::to_string(in_.Remaining()) + " bytes remain",
                      recordAt);
    std::vector<bool> values(static_cast<std::size_t>(length));
    for (int32_t i = 0; i < length; ++i) {
      bool v = false;
      if (!in_.Bool(v, [id] { return "an element of array " + std::to_string(id); })) return false;
      values[static_cast<std::size_t>(i)] = v;
    }
    // The id cannot be in the map yet, because NewObjectId has already refused repeats.
    arrays_.emplace(id, ArrayObject{std::move(values), recordAt});
    return true;
  }

  // After the message end: the root is the class record, and every array
  // member finds its array.
  bool Resolve() {
    if (!classId_) return in_.Fail("the file holds no PlayerData record", 0);
    if (*classId_ != rootId_)
      return in_.Fail("root object " + std::to_string(rootId_) + " is not the PlayerData record", 1);
    // Several members may refer to the same array; each then gets its own copy of the values. The
    // set gathers the ids in use, so that an array no member refers to is refused afterwards.
    std::set<int32_t> used;
    for (std::size_t i = 0; i < kArrays.size(); ++i) {
      const auto [id, at] = refs_[i];
      const auto found = arrays_.find(id);
      // The message tells two cases apart: an id that exists but belongs to the class record, and
      // an id that no object in the file has.
      if (found == arrays_.end())
        return in_.Fail("member " + Quote(kArrays[i].name) + " refers to object " + std::to_string(id) +
                            (objectIds_.count(id) ? ", which is not a boolean array" : ", which is not in the file"),
                        at);
      data_.*kArrays[i].member = found->second.values;
      used.insert(id);
    }
    for (const auto& [id, array] : arrays_)
      if (!used.count(id)) return in_.Fail("array " + std::to_string(id) + " belongs to no member", array.at);
    return true;
  }

  // Numbers the members 0 to 21 across the three tables, for the check against repeats.
  // GoldAmmount, at 6 among the integers, becomes 10 + 6 = 16, and SpaceUnlocked, at 1 among the
  // flags, becomes 10 + 10 + 1 = 21.
  static std::size_t FlatIndex(Slot s) {
    switch (s.kind) {
      case Kind::BoolArray:
        return s.index;
      case Kind::Int32:
        return kArrays.size() + s.index;
      case Kind::Bool:
        return kArrays.size() + kInts.size() + s.index;
    }
    return 0;
  }

  struct Ref {
    int32_t id = 0;
    // Offset of the id in a reference, or of the array record when the array is inline.
    std::size_t at = 0;
  };
  struct ArrayObject {
    std::vector<bool> values;
    std::size_t at = 0;  // where its record starts
  };

  Cursor in_;
  // Taken from the file's header; it need not equal the encoder's own root id, but must match the
  // class record.
  int32_t rootId_ = 0;
  // Empty until the class record has been met, which is how a second one, or none at all, is
  // noticed.
  std::optional<int32_t> classId_;
  std::set<int32_t> libraries_;
  std::set<int32_t> objectIds_;
  std::map<int32_t, ArrayObject> arrays_;
  std::array<Ref, kArrays.size()> refs_{};
  PlayerData data_;
};

}  // namespace

// Writes the arrays at whatever length they have. Names, types, type details and values must keep
// to one order, since the format ties them together by position alone.
std::vector<uint8_t> EncodePlayerData(const PlayerData& data, std::string_view libraryName) {
  Writer w;
  w.U8(kHeader);
  w.I32(kRootId);
  w.I32(-1);  // header id
  w.I32(1);   // major version
  w.I32(0);   // minor version

  // The library goes before the class record, because the reader refuses a class whose library is
  // not yet defined.
  w.U8(kBinaryLibrary);
  w.I32(kLibraryId);
  w.Str(libraryName);

  w.U8(kClassWithMembersAndTypes);
  w.I32(kRootId);
  w.Str(kClassName);
  w.I32(static_cast<int32_t>(kMemberCount));
  for (const auto& f : kArrays) w.Str(f.name);
  for (const auto& f : kInts) w.Str(f.name);
  for (const auto& f : kFlags) w.Str(f.name);
  // All 22 type bytes come first, ten of 0x07 and twelve of 0x00. The 22 detail bytes follow as a
  // separate run: ten of 0x01, ten of 0x08 and two of 0x01.
  for (const auto& [kind, count] : kGroups)
    for (std::size_t i = 0; i < count; ++i) w.U8(TypeOf(kind));
  for (const auto& [kind, count] : kGroups)
    for (std::size_t i = 0; i < count; ++i) w.U8(InfoOf(kind));
  w.I32(kLibraryId);

  // The class record holds only references; the contents follow after its last value. HorseShoe,
  // at index 8, refers to object 11.
  for (std::size_t i = 0; i < kArrays.size(); ++i) {
    w.U8(kMemberReference);
    w.I32(kFirstArrayId + static_cast<int32_t>(i));
  }
  for (const auto& f : kInts) w.I32(data.*f.member);
  for (const auto& f : kFlags) w.U8(data.*f.member ? 1 : 0);

  for (std::size_t i = 0; i < kArrays.size(); ++i) {
    const std::vector<bool>& values = data.*kArrays[i].member;
    // An array of 100 flags takes 110 bytes: 1 for the type, 4 for the id, 4 for the length, 1 for
    // the element type and one for each flag.
    w.U8(kArraySinglePrimitive);
    w.I32(kFirstArrayId + static_cast<int32_t>(i));
    w.I32(static_cast<int32_t>(values.size()));
    w.U8(kPrimitiveBoolean);
    for (bool v : values) w.U8(v ? 1 : 0);
  }

  w.U8(kMessageEnd);
  return w.Take();
}

std::optional<PlayerData> DecodePlayerData(std::span<const uint8_t> bytes, std::string& whyNot) {
  // Cleared first, so after a successful read the message is empty, whatever the caller passed in.
  whyNot.clear();
  return Reader(bytes, whyNot).Run();
}

}  // namespace game
