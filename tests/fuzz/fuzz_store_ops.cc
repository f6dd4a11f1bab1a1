// The store's write paths from arbitrary sequences of operations (set, create, delete, erase,
// flush, buy, reopen, damage between reopens), against a model of what the file must hold:
// nothing flushed is ever lost, a bad row costs only itself, and a file set aside is kept.
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/log.h"
#include "platform/store.h"
#include "progress/saved_data.h"

namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, std::int32_t>;

const std::string& Folder() {
  static const std::string dir = [] {
    std::string pattern = (fs::temp_directory_path() / "strikeline-fuzz-ops-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    sl::Log::SetEcho(false);
    return pattern;
  }();
  return dir;
}

// Keys of every merge rule: coins add, a high score keeps the larger, unlocks stay, the
// rest (and keys outside the table) replace.
const char* const kKeys[] = {"coin", "HiScore", "6", "sound", "ui.attack.x", "level1"};

void Check(bool ok) {
  if (!ok) std::abort();
}

// What the file holds and what the game sees, by the same rules as the store.
struct Model {
  Values file, memory;
  struct Change {
    std::optional<std::int32_t> value;
    bool onlyIfMissing = false;
  };
  std::map<std::string, Change> changed;
  bool clear = false;

  void Set(const std::string& key, std::int32_t v) {
    auto it = memory.find(key);
    if (it != memory.end() && it->second == v) {
      if (auto c = changed.find(key); c != changed.end()) c->second.onlyIfMissing = false;
      return;
    }
    memory[key] = v;
    changed[key] = {v, false};
  }
  void Create(const std::string& key, std::int32_t v) {
    if (!memory.emplace(key, v).second) return;
    changed[key] = {v, true};
  }
  void Delete(const std::string& key) {
    if (memory.erase(key)) changed[key] = {};
  }
  void Erase() {
    memory.clear();
    changed.clear();
    clear = true;
  }
  void Flush() {
    if (clear) file.clear();
    for (const auto& [key, c] : changed) {
      if (!c.value) {
        file.erase(key);
        continue;
      }
      auto have = file.find(key);
      if (have == file.end()) {
        file[key] = *c.value;
        continue;
      }
      if (c.onlyIfMissing) continue;
      // One writer: the file holds this run's base, so an Add comes to the value itself.
      switch (sl::SavedRuleOf(key).merge) {
        case sl::MergeRule::Max:
          have->second = std::max(have->second, *c.value);
          break;
        case sl::MergeRule::SetOnce:
          if (have->second == 0) have->second = *c.value;
          break;
        default:
          have->second = *c.value;
      }
    }
    changed.clear();
    clear = false;
    memory = file;
  }
};

void RawSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) == SQLITE_OK)
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& dir = Folder();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
  const std::string path = dir + "/store.db";
  std::size_t at = 0;
  auto next = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };

  Model model;
  auto store = std::make_unique<sl::Store>(dir, sl::StoreSync::Off);
  int asides = 0;
  for (int steps = 0; at < size && steps < 64; ++steps) {
    const std::uint8_t op = next();
    const std::string key = kKeys[next() % std::size(kKeys)];
    const std::int32_t value = static_cast<std::int8_t>(next());
    switch (op % 9) {
      case 0:
        store->SetInt(key, value);
        model.Set(key, value);
        break;
      case 1:
        store->CreateInt(key, value);
        model.Create(key, value);
        break;
      case 2:
        store->DeleteKey(key);
        model.Delete(key);
        break;
      case 3:
        store->DeleteAll();
        model.Erase();
        break;
      case 4:
        Check(store->Flush());
        model.Flush();
        Check(store->values() == model.file);
        break;
      case 5: {
        const std::int32_t price = value & 0x7f;
        const sl::PurchaseResult result = store->Buy("coin", price, "7");
        model.Flush();
        const auto owned = model.file.find("7");
        const std::int32_t balance = model.file.count("coin") ? model.file.at("coin") : 0;
        if (owned != model.file.end() && owned->second != 0) {
          Check(result == sl::PurchaseResult::Bought);  // owned already: nothing is taken
        } else if (balance >= price) {
          Check(result == sl::PurchaseResult::Bought);
          model.file["coin"] = balance - price;
          model.file["7"] = 1;
        } else {
          Check(result == sl::PurchaseResult::TooFewCoins);
        }
        model.memory = model.file;
        Check(store->values() == model.file);
        break;
      }
      case 6:
      case 7: {
        // Leaving flushes; then, maybe, the file is damaged before the next start.
        store.reset();
        model.Flush();
        const int damage = op % 9 == 7 ? next() % 3 : -1;
        if (damage == 0) RawSql(path, "INSERT INTO store VALUES ('Coin', 'lots')");
        if (damage == 1) RawSql(path, "CREATE TABLE later (a, b)");
        std::string bytes;
        if (damage == 2 && fs::exists(path)) {
          std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
          f.write("not a database!!", 16);
          f.close();
          std::ifstream in(path, std::ios::binary);
          bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        store = std::make_unique<sl::Store>(dir, sl::StoreSync::Off);
        if (damage == 2 && !bytes.empty()) {
          // Set aside with its bytes as they were; the next store starts empty.
          Check(store->setAside());
          const std::string aside = path + ".corrupt-" + std::to_string(++asides);
          std::ifstream in(aside, std::ios::binary);
          Check(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) ==
                bytes);
          model = Model{};
        } else {
          Check(!store->setAside());
          if (damage == 0) {
            Check(!store->copyAside().empty());
            ++asides;
          }
        }
        Check(store->values() == model.file);
        break;
      }
      default:
        Check(store->GetInt(key, -1000) ==
              (model.memory.count(key) ? model.memory.at(key) : -1000));
    }
    Check(store->values() == model.memory);
  }
  store.reset();
  model.Flush();
  sl::Store last(dir, sl::StoreSync::Off);
  Check(last.values() == model.file);
  sl::Log::Clear();
  return 0;
}
