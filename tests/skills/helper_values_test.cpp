// Helper values a formula divides by or a reach must not be below are refused at load, with
// the file and the line that sets them; sound values load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/template_loader.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace sl::test {
namespace {

std::string Template(const std::string& component) {
  return "<template name=\"Probe\">\n"
         "  <component class=\"PlayerController\"/>\n" +
         component + "\n</template>\n";
}

TEST(HelperValues, BadValuesNameTheirFileAndLine) {
  Log::SetEcho(false);
  struct Case {
    const char* component;
    const char* fault;  // "" when the template is sound
  };
  const Case cases[] = {
      {"  <component class=\"MovingSkillHelper\" timeScaleSlow=\"0.2\"/>", ""},
      {"  <component class=\"MovingSkillHelper\"\n      timeScaleSlow=\"0\"/>",
       "probe.xml:3: MovingSkillHelper: timeScaleSlow is 0;"},
      {"  <component class=\"MovingSkillHelper\" timeScaleSlow=\"-1\"/>",
       "probe.xml:3: MovingSkillHelper: timeScaleSlow is -1;"},
      {"  <component class=\"MovingSkillHelper\" attackLength=\"-2\"/>",
       "probe.xml:3: MovingSkillHelper: attackLength must be 0 or more"},
      {"  <component class=\"RushAttack\" atkLength=\"-1\"/>",
       "probe.xml:3: RushAttack: atkLength must be 0 or more"},
      {"  <component class=\"SkillFastMoveHelper\" rayLength=\"-1\"/>",
       "probe.xml:3: SkillFastMoveHelper: rayLength must be 0 or more"},
      {"  <component class=\"Pupet1\" moveAttackSpeed=\"8\" moveFinishSpeed=\"-8\"/>", ""},
      {"  <component class=\"Pupet1\" moveFinishSpeed=\"-8\"\n      moveAttackSpeed=\"0\"/>",
       "probe.xml:3: Pupet1: moveAttackSpeed must be above 0"},
      {"  <component class=\"Pupet1\" moveAttackSpeed=\"8\" moveFinishSpeed=\"0\"/>",
       "probe.xml:3: Pupet1: moveFinishSpeed must be below 0"},
      // A message that leaves its field out gets it in front.
      {"  <component class=\"PlumbekRollingSkill\" timeSkill=\"0\"/>",
       "probe.xml:3: PlumbekRollingSkill: timeSkill must be above 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    Engine engine;
    std::vector<std::string> errors;
    const bool loaded = LoadTemplatesFromText(engine, Template(c.component), "probe.xml", errors);
    if (std::string(c.fault).empty()) {
      EXPECT_TRUE(loaded) << (errors.empty() ? "" : errors.front());
      continue;
    }
    EXPECT_FALSE(loaded);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind(c.fault, 0), 0u) << errors[0];
    EXPECT_EQ(engine.FindTemplate("Probe"), nullptr);
  }
}

}  // namespace
}  // namespace sl::test
