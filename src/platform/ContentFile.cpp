#include "platform/ContentFile.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

long LineAt(const std::string& text, size_t byte) {
  return 1 + std::count(text.begin(), text.begin() + static_cast<long>(std::min(byte, text.size())), '\n');
}

// Where arrays and objects first nest deeper than kMaxJsonDepth, or npos.
size_t TooDeepAt(const std::string& text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string::npos;
}

// Follows the parse without keeping anything and notes the keys and indexes
// down to the value the parser gives up on.
class FaultFinder : public nlohmann::json_sax<Json> {
 public:
  size_t end = 0;  // the byte just after the faulty token
  std::string token;
  std::vector<std::string> where;  // keys and indexes from the document down

  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool string(string_t&) override { return value(); }
  bool binary(binary_t&) override { return value(); }
  bool start_object(std::size_t) override { return frames_.push_back({}), true; }
  bool key(string_t& k) override { return frames_.back().key = k, true; }
  bool end_object() override { return frames_.pop_back(), value(); }
  bool start_array(std::size_t) override { return frames_.push_back({true, 0, ""}), true; }
  bool end_array() override { return frames_.pop_back(), value(); }
  bool parse_error(std::size_t position, const std::string& last, const nlohmann::detail::exception&) override {
    end = position;
    token = last;
    for (const Frame& f : frames_) where.push_back(f.array ? std::to_string(f.index) : f.key);
    return false;
  }

 private:
  struct Frame {
    bool array = false;
    size_t index = 0;
    std::string key;
  };
  bool value() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    return true;
  }
  std::vector<Frame> frames_;
};

const Json* Child(const Json& j, const std::string& token) {
  if (j.is_object()) {
    auto it = j.find(token);
    return it == j.end() ? nullptr : &*it;
  }
  if (j.is_array()) {
    size_t i = std::strtoul(token.c_str(), nullptr, 10);
    return i < j.size() ? &j[i] : nullptr;
  }
  return nullptr;
}

std::string Text(const Json& j, const char* key) {
  return j.is_object() && j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : "";
}

// The object path and setting of the value at `where`, as the scene loader
// names them ("Level/Crate 2: WoodenCrateDestoy.GoldAmmount"); outside scenes
// and templates the keys down to it ("Spark/duration").
std::string Place(const Json& doc, const std::vector<std::string>& where, const std::string& templateName) {
  std::vector<std::string> objects;
  std::string setting;
  const Json* at = &doc;
  bool node = !templateName.empty();  // `at` is an object of the tree
  bool scene = !node && doc.is_object() && doc.contains("objects");
  if (node) objects.push_back(Text(doc, "name").empty() ? templateName : Text(doc, "name"));
  for (size_t i = 0; i < where.size(); ++i) {
    const std::string& key = where[i];
    const Json* next = Child(*at, key);
    const bool more = i + 1 < where.size();
    if (!next || (!node && !scene)) {
      for (size_t k = i; k < where.size(); ++k) setting += (k > i ? "/" : "") + where[k];
      break;
    }
    if (more && ((node && key == "children") || (scene && key == "objects"))) {
      at = Child(*next, where[++i]);
      if (!at) break;
      node = true, scene = false;
      objects.push_back(!Text(*at, "name").empty() ? Text(*at, "name") : Text(*at, "template"));
      continue;
    }
    if (node && more && key == "components") {
      const Json* component = Child(*next, where[i + 1]);
      const std::string type = component ? Text(*component, "type") : "";
      setting = type.empty() ? "components" : i + 2 < where.size() ? type + "." + where[i + 2] : type;
    } else if (node && more && key == "set") {
      setting = "set." + where[i + 1];
    } else {
      setting = key;
    }
    break;
  }
  std::string place;
  for (const auto& o : objects) place += (place.empty() ? "" : "/") + o;
  if (!setting.empty()) place += (place.empty() ? "" : ": ") + setting;
  return place;
}

// The error for a number no double holds: the parse is followed again to find
// where it is, then the names along the way are read with the number left out.
std::string OverflowError(const std::string& path, const std::string& text) {
  FaultFinder finder;
  Json::sax_parse(text, &finder);
  const size_t start = finder.end >= finder.token.size() ? finder.end - finder.token.size() : 0;
  std::string message = path + ":" + std::to_string(LineAt(text, start)) + ": ";
  std::string patched = text;
  patched.replace(start, finder.token.size(), "0");
  const Json doc = Json::parse(patched, nullptr, false);
  const fs::path file(path);
  const std::string templateName = file.parent_path().filename() == "templates" ? file.stem().string() : "";
  if (!doc.is_discarded())
    if (std::string place = Place(doc, finder.where, templateName); !place.empty()) message += place + ": ";
  return message + "a number beyond the range of a double (" + finder.token + ")";
}

}  // namespace

std::optional<Json> ReadJsonFile(const std::string& path, std::string& error) {
  // A FIFO or a device would block or never end; a huge file is no content.
  std::error_code ec;
  if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) return error = path + ": not a regular file", std::nullopt;
  if (const auto size = fs::file_size(path, ec); !ec && size > kMaxContentFileBytes) return error = path + ": larger than 16 MB", std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be opened";
    return std::nullopt;
  }
  // Read in large pieces: a character at a time was a good part of start-up.
  std::string text;
  char chunk[1 << 16];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) text.append(chunk, static_cast<size_t>(in.gcount()));
  return ParseJsonText(text, path, error);
}

std::optional<Json> ParseJsonText(const std::string& text, const std::string& path, std::string& error) {
  if (size_t at = TooDeepAt(text); at != std::string::npos) {
    error = path + ":" + std::to_string(LineAt(text, at)) + ": arrays and objects nest deeper than " +
            std::to_string(kMaxJsonDepth) + " levels";
    return std::nullopt;
  }
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    error = path + ":" + std::to_string(LineAt(text, e.byte)) + ": bad JSON: " + e.what();
    return std::nullopt;
  } catch (const Json::out_of_range&) {
    error = OverflowError(path, text);
    return std::nullopt;
  }
}

}  // namespace engine
