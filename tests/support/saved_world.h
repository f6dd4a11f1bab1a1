// A headless engine with a real store in a fresh temporary folder, for tests of saved data.
// Restart() ends the run (flushing as a clean exit does) and starts the next on the same folder.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/store.h"
#include "support/temp_folder.h"

namespace sl::test {

class SavedWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder.path().empty()) << "no temporary folder";
    Log::SetEcho(false);
    Log::Clear();
    Begin();
  }
  void TearDown() override {
    End();
    Resources::SetRoot(assetsRoot);
    Log::SetEcho(true);
  }

  void Begin() {
    store = std::make_unique<Store>(folder.path());
    engine = std::make_unique<Engine>();
    engine->SetStore(store.get());
  }
  void End() {
    engine.reset();  // objects first: their last hooks may still write
    store.reset();   // a clean exit flushes
  }
  void Restart() {
    End();
    Begin();
  }
  // What a second process would read from the file right now.
  std::int32_t OnDisk(const std::string& key, std::int32_t missing = -999) {
    Store other(folder.path());
    return other.GetInt(key, missing);
  }

  template <class T>
  T* Spawn(const std::string& name) {
    return engine->CreateObject(name)->AddComponent<T>();
  }

  TempFolder folder;
  const std::string assetsRoot = Resources::Root();
  std::unique_ptr<Store> store;
  std::unique_ptr<Engine> engine;
};

}  // namespace sl::test
