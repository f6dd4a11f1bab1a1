// Linked into every test binary: two component classes of one name (a test's own helper
// named like a game class) fail the whole run before any test, naming both sources.
#include <gtest/gtest.h>

#include "platform/reflect.h"

namespace sl::test {
namespace {

class RegistryCheck : public ::testing::Environment {
 public:
  void SetUp() override {
    for (const std::string& fault : ClassRegistry::Get().Faults()) ADD_FAILURE() << fault;
  }
};

[[maybe_unused]] ::testing::Environment* const kRegistryCheck =
    ::testing::AddGlobalTestEnvironment(new RegistryCheck);

}  // namespace
}  // namespace sl::test
