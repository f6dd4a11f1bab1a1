// Component classes by name: a second class of a taken name is refused and reported with
// both sources, instead of silently replacing the first.
#include <gtest/gtest.h>

#include "platform/reflect.h"

namespace sl {
namespace {

TEST(ClassRegistryTest, ASecondClassOfANameIsAFaultNamingBothSources) {
  ClassRegistry registry;
  ClassInfo widget, benchHelper;
  widget.name = benchHelper.name = "Slider";
  registry.Add(widget, "/home/dev/strikeline/src/platform/ui/slider.cpp");
  registry.Add(benchHelper, "/home/dev/strikeline/bench/tick_bench.cpp");
  registry.Add(widget, "/home/dev/strikeline/src/platform/ui/slider.cpp");  // itself: no fault
  EXPECT_EQ(registry.Find("Slider"), &widget) << "the first keeps the name";
  ASSERT_EQ(registry.Faults().size(), 1u);
  EXPECT_EQ(registry.Faults()[0],
            "component class \"Slider\" is defined twice, in src/platform/ui/slider.cpp and in "
            "bench/tick_bench.cpp: give one of them another name");
}

}  // namespace
}  // namespace sl
