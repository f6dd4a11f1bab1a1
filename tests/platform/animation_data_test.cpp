// Animation data: pose sampling, clip XML (structure and located faults), controllers shared
// by copies of a template, and the load-time check that events reach their components.
#include <gtest/gtest.h>

#include "animation_probe.h"
#include "platform/animation_check.h"
#include "platform/animation_xml.h"
#include "platform/data/template_loader.h"
#include "platform/xml_source.h"

namespace sl {
namespace {

using test::AnimProbe;

TEST(SamplePose, ChannelsInterpolateBetweenTheirOwnKeys) {
  // Each field of a key is a channel that may be left unset. A channel is sampled between the
  // nearest keys that set it, and keys that leave it out are passed over.
  PartKey start;
  start.x = 0;
  start.angle = 0;
  start.color = Color{0, 0, 0, 1};
  start.visible = true;
  PartKey turn;  // only the angle: x keeps following its own keys
  turn.angle = 90;
  turn.visible = false;
  PartKey end;
  end.x = 1;
  end.color = Color{1, 1, 1, 1};
  AnimationClip clip = ClipBuilder("Swing", 1)
                           .Key(0, "armR", start)
                           .Key(0.5f, "armR", turn)
                           .Key(1, "armR", end)
                           .Build();

  // At 0.25 the angle is halfway between 0 at time 0 and 90 at 0.5, giving 45. The middle key sets
  // no x, so x runs from 0 to 1 over the whole second and gives 0.25.
  PartPose quarter = SamplePose(clip, 0.25f).at("armR");
  EXPECT_FLOAT_EQ(quarter.x, 0.25f);
  EXPECT_FLOAT_EQ(quarter.angle, 45);
  EXPECT_FLOAT_EQ(quarter.color.r, 0.25f);
  EXPECT_TRUE(quarter.visible);

  PartPose late = SamplePose(clip, 0.75f).at("armR");
  EXPECT_FLOAT_EQ(late.x, 0.75f);
  EXPECT_FLOAT_EQ(late.angle, 90);  // held after its last key
  EXPECT_FALSE(late.visible);       // visibility steps
  EXPECT_FLOAT_EQ(late.scaleX, 1);  // never keyed: the rest value
  // A time past the end of the clip gives the last pose.
  EXPECT_FLOAT_EQ(SamplePose(clip, 2).at("armR").x, 1);
}

// A frame's keys are walked in name order whatever order they came in (sampling merges
// frames on it), each name once, and found again by name.
TEST(SamplePose, AFramesKeysWalkInNameOrder) {
  PartKeys keys;
  float n = 0;
  // The counter gives torso 1, armR 2, head 3, armL 4, torso again 5 and legR 6. Six writes for
  // five names show whether the repeated name makes a second entry.
  for (const char* name : {"torso", "armR", "head", "armL", "torso", "legR"}) keys[name].x = ++n;
  std::string order;
  for (const auto& [name, key] : keys) order += name + " ";
  EXPECT_EQ(order, "armL armR head legR torso ");
  EXPECT_EQ(keys.size(), 5u);
  // Reports that the name was already there, and must leave its key as it was.
  EXPECT_FALSE(keys.try_emplace("head").second);
  EXPECT_EQ(keys.at("torso").x, 5.0f);  // the second "torso" wrote over the first's key
  EXPECT_EQ(keys.at("legR").x, 6.0f);
  // Unlike the index operator, which adds a missing name, at() refuses it.
  EXPECT_THROW(keys.at("tail"), std::out_of_range);
}

// A component element of template data, as the template loader hands it over.
const char* kFighterClips = R"(<component class="Animator" speed="1">
  <clip state="Idle" duration="1" end="loop" default="true">
    <pose t="0"><part name="torso" y="0.1"/></pose>
    <pose t="0.5"><part name="torso" y="0.2" color="#ff000080"/></pose>
  </clip>
  <clip state="Attack1" duration="0.4" end="next:Idle">
    <event t="0.4" routine="ReturnIdle"/>
    <event t="0.2" op="CastAttack"/>
    <event t="0.3" op="Kick" int="2"/>
    <flag t="0" field="isDefend" value="true"/>
    <flag t="0.1" field="reach" value="2.5"/>
  </clip>
  <field name="updateMode" value="0"/>
</component>)";

// Parses an element with its text lent, as the template loader does.
bool Load(const std::string& xml, Animator& into, std::string& error) {
  // The document is declared before the source scope, so the scope ends first and never outlives
  // the document it refers to.
  pugi::xml_document doc;
  if (!doc.load_string(xml.c_str())) {
    error = "not XML";
    return false;
  }
  // Ties the document to its text while the element is read, which is what lets a fault be given a
  // line number.
  XmlSourceScope source(doc, xml);
  // Goes through the class's own load function, as template loading does. The name of the outer
  // element plays no part, which is why the fault cases can use a bare <c>.
  return Animator::StaticClass().loadData(into, doc.first_child(), error);
}

TEST(ClipXml, ReadsClipsEventsFlagsAndPoses) {
  Animator a;
  std::string error;
  // The sample also holds a <field> element among the clips, so that one has to be let through,
  // while an element such as <clips> is refused.
  ASSERT_TRUE(Load(kFighterClips, a, error)) << error;
  const AnimatorController& c = *a.controller();
  EXPECT_EQ(c.defaultState, "Idle");
  ASSERT_EQ(c.clips.size(), 2u);
  EXPECT_EQ(c.clips[0].end, ClipEnd::Loop);
  // Lines count from 1 at the start of the lent text, and the component's opening tag takes the
  // first.
  EXPECT_EQ(c.clips[0].line, 2);
  const AnimationClip& attack = *c.Find("Attack1");
  EXPECT_EQ(attack.end, ClipEnd::Next);
  EXPECT_EQ(attack.nextState, "Idle");
  // The file gives the events at 0.4, 0.2 and 0.3, so the order checked below can come only from
  // sorting them while reading.
  ASSERT_EQ(attack.events.size(), 3u);  // ordered by time
  EXPECT_EQ(attack.events[0].op, "CastAttack");
  EXPECT_EQ(attack.events[1].arg, Arg(2));
  EXPECT_EQ(attack.events[2].routine, "ReturnIdle");
  ASSERT_EQ(attack.flags.size(), 2u);
  // The kind of a flag value follows from its text: "true" becomes a bool and "2.5" a float.
  EXPECT_EQ(attack.flags[0].value, FlagValue(true));
  EXPECT_EQ(attack.flags[1].value, FlagValue(2.5f));
  // Time 0.25 is halfway between the poses at 0 and 0.5, so y is halfway between 0.1 and 0.2.
  PartPose torso = SamplePose(c.clips[0], 0.25f).at("torso");
  EXPECT_FLOAT_EQ(torso.y, 0.15f);
  // The last two digits of the colour are its alpha: hexadecimal 80 is 128 out of 255.
  EXPECT_NEAR(c.clips[0].frames[1].parts.at("torso").color->a, 128 / 255.0f, 1e-6);
}

struct XmlFault {
  const char* xml;
  const char* fault;  // fragment of the message, with the line
};

TEST(ClipXml, FaultsNameTheirLine) {
  const XmlFault cases[] = {
      {"<c>\n<clip state=\"A\">\n</clip></c>",
       "line 2: clip \"A\": <clip> needs attribute \"duration\""},
      {"<c>\n<clip state=\"A\" duration=\"fast\"/></c>",
       "line 2: clip \"A\": duration=\"fast\" is not a number"},
      {"<c>\n<clip state=\"A\" duration=\"1\" end=\"bounce\"/></c>",
       "line 2: clip \"A\": end=\"bounce\""},
      {"<c>\n<clip state=\"A\" duration=\"0\" end=\"loop\"/></c>",
       "line 2: clip \"A\": a looping clip"},
      {"<c>\n<clip state=\"A\" duration=\"1\" end=\"next:B\"/></c>",
       "line 2: clip \"A\": next state \"B\""},
      {"<c>\n<clip state=\"A\" duration=\"1\"/>\n<clip state=\"A\" duration=\"1\"/></c>",
       "line 3: state \"A\" is defined twice"},
      {"<c>\n<clip state=\"A\" duration=\"1\" default=\"true\"/>\n"
       "<clip state=\"B\" duration=\"1\" default=\"true\"/></c>",
       "line 3: clip \"B\": \"A\" is already the default state"},
      {"<c>\n<clips/></c>", "line 2: unknown element <clips> in an animator"},
      {"<c>\n<clip state=\"A\" duration=\"0.4\">\n\n<event t=\"0.5\" op=\"X\"/></clip></c>",
       "line 4: clip \"A\": <event> time 0.5 lies outside the clip (0..0.4)"},
      {"<c>\n<clip state=\"A\" duration=\"1\">\n<event t=\"0\" op=\"X\" routine=\"Y\"/></clip></c>",
       "line 3: clip \"A\": <event> needs exactly one of"},
      {"<c>\n<clip state=\"A\" duration=\"1\">\n<event t=\"0\" op=\"X\" int=\"1.5\"/></clip></c>",
       "line 3: clip \"A\": int=\"1.5\" is not an integer"},
      {"<c>\n<clip state=\"A\" duration=\"1\">\n<event t=\"0\" op=\"X\" int=\"1\" "
       "string=\"a\"/></clip></c>",
       "line 3: clip \"A\": <event> takes at most one"},
      {"<c>\n<clip state=\"A\" duration=\"1\">\n<flag t=\"0\" field=\"f\" "
       "value=\"maybe\"/></clip></c>",
       "line 3: clip \"A\": value=\"maybe\""},
      {"<c>\n<clip state=\"A\" duration=\"1\">\n<flag t=\"0\" value=\"1\"/></clip></c>",
       "line 3: clip \"A\": <flag> needs attribute \"field\""},
      {"<c>\n<clip state=\"A\" duration=\"1\">\n<pose t=\"0\">\n<part name=\"armR\" angel=\"4\"/>"
       "</pose></clip></c>",
       "line 4: clip \"A\": unknown attribute \"angel\" on <part>"},
      {"<c>\n<clip state=\"A\" duration=\"1\">\n<pose t=\"0\"><part name=\"a\" color=\"red\"/>"
       "</pose></clip></c>",
       "line 3: clip \"A\": color=\"red\""},
      {"<c>\n<clip state=\"A\" duration=\"1\">\n<sound t=\"0\"/></clip></c>",
       "line 3: clip \"A\": unknown element <sound>"},
  };
  for (const XmlFault& c : cases) {
    SCOPED_TRACE(c.xml);
    Animator a;
    std::string error;
    EXPECT_FALSE(Load(c.xml, a, error));
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    // A failed load must leave the animator without a controller, not with the part read before
    // the fault.
    EXPECT_FALSE(a.controller());
  }
}

TEST(ClipXml, LoaderTakesTheLineOffTheFault) {
  std::string located = "line 12: clip \"A\": duration=\"x\" is not a number";
  // Cuts the prefix off the string it is given and returns the number, so the caller can report
  // the line in its own form, such as after a file name.
  EXPECT_EQ(TakeLinePrefix(located), 12);
  EXPECT_EQ(located, "clip \"A\": duration=\"x\" is not a number");
  // Begins like a prefix but has no number, so the result is 0, meaning no line, and the text
  // stays untouched.
  std::string plain = "line x: nothing";
  EXPECT_EQ(TakeLinePrefix(plain), 0);
  EXPECT_EQ(plain, "line x: nothing");
}

TEST(ClipXml, WithoutLentTextTheFaultStillNamesTheClip) {
  pugi::xml_document doc;
  // No source scope is opened here, so there is no text to count lines in and the message begins
  // directly with the clip.
  doc.load_string("<c><clip state=\"A\" duration=\"x\"/></c>");
  AnimatorController out;
  std::string error;
  EXPECT_FALSE(ParseAnimatorController(doc.first_child(), out, error));
  EXPECT_EQ(error, "clip \"A\": duration=\"x\" is not a number");
}

TEST(AnimatorTemplate, CopiesShareTheClipsAndPlayTheDefaultWhenCreated) {
  Engine engine;
  // The object is made among the engine's templates and not in the scene, so it serves only to be
  // copied from.
  GameObject* tmpl = engine.templates().CreateObject("Fighter");
  tmpl->AddComponent<AnimProbe>();
  auto* anim = tmpl->AddComponent<Animator>();
  std::string error;
  ASSERT_TRUE(Load(kFighterClips, *anim, error)) << error;

  GameObject* a = engine.Instantiate(*tmpl);
  GameObject* b = engine.Instantiate(*tmpl);
  Animator* animA = a->GetComponent<Animator>();
  // Compares the pointers and not the contents: every copy must refer to the one controller, while
  // the state being played belongs to each animator.
  EXPECT_EQ(animA->controller(), b->GetComponent<Animator>()->controller());
  // No tick has run yet, so the default state has to start as part of creating the copy.
  EXPECT_EQ(animA->currentState(), "Idle");
  EXPECT_EQ(anim->currentState(), "");  // the template itself never plays

  animA->Play("Attack1");
  // Flags at time 0 take effect inside Play itself, before any tick, and only on the copy that
  // plays.
  EXPECT_TRUE(a->GetComponent<AnimProbe>()->isDefend);
  EXPECT_FALSE(b->GetComponent<AnimProbe>()->isDefend);
  // The first tick leaves the playhead at 0 and each later one adds 1/60, so 0.2 is reached in
  // tick 13. The Kick at 0.3 would need tick 19 and must not appear yet.
  engine.RunTicks(13);
  EXPECT_EQ(a->GetComponent<AnimProbe>()->calls, std::vector<std::string>{"CastAttack@13"});
}

TEST(AnimatorTemplate, TemplateFilesCarryClipsAndNameTheFileOfAFault) {
  Engine engine;
  std::vector<std::string> errors;
  ASSERT_TRUE(LoadTemplatesFromText(engine, R"(<template name="Fireball">
  <component class="AnimProbe"/>
  <component class="Animator" speed="2" updateMode="1">
    <clip state="Fly" duration="0.5" end="loop" default="true">
      <event t="0.1" op="CastAttack"/>
    </clip>
  </component>
</template>)",
                                    "fireball.xml", errors))
      << (errors.empty() ? "" : errors.front());
  GameObject* ball = engine.Instantiate(*engine.FindTemplate("Fireball"));
  auto* anim = ball->GetComponent<Animator>();
  EXPECT_EQ(anim->updateMode, AnimatorUpdateMode::UnscaledTime);
  // With game time stopped, only an animator running on unscaled time moves, so the event below
  // also proves that the mode from the file is in force.
  engine.SetTimeScale(0);
  engine.RunTicks(4);  // double speed in unscaled time: 0.1 after three ticks of play
  EXPECT_EQ(ball->GetComponent<AnimProbe>()->calls, std::vector<std::string>{"CastAttack@4"});

  // Emptied so that the count below covers the second load alone.
  errors.clear();
  EXPECT_FALSE(LoadTemplatesFromText(engine, R"(<template name="Broken">
  <component class="Animator">
    <clip state="Fly" duration="fast"/>
  </component>
</template>)",
                                     "broken.xml", errors));
  ASSERT_EQ(errors.size(), 1u);
  // Searching backwards from position 0 can match only at the very start, so this asks whether the
  // message begins with the file name.
  EXPECT_EQ(errors[0].rfind("broken.xml:", 0), 0u) << errors[0];
  EXPECT_NE(errors[0].find("clip \"Fly\": duration=\"fast\" is not a number"), std::string::npos)
      << errors[0];
  // A template with a fault must not be registered, not even without its animator.
  EXPECT_FALSE(engine.FindTemplate("Broken"));
}

TEST(CheckEventsResolve, NamesEveryEventAndFlagThatReachesNothing) {
  Engine engine;
  GameObject* obj = engine.CreateObject("Fighter");
  obj->AddComponent<AnimProbe>();
  // Kick appears with and without an argument because an operation is looked up by name and
  // argument type together. The flags show which conversions fit: 1 goes into a bool field and 2
  // into a float one.
  auto ok = MakeController({ClipBuilder("A", 1)
                                .Event(0, "CastAttack")
                                .Event(0, "Kick")
                                .Event(0, "Kick", 1)
                                .RoutineEvent(1, "ReturnIdle")
                                .Flag(0, "isDefend", 1)
                                .Flag(0, "reach", 2)
                                .Build()});
  EXPECT_TRUE(CheckEventsResolve(*ok, *obj).empty());

  auto bad = MakeController({ClipBuilder("B", 1)
                                 .Event(0.5f, "CastAttack", 2.0f)
                                 .Event(0, "Fly")
                                 .RoutineEvent(1, "ReturnIdle", std::string("now"))
                                 .Flag(0, "isDefend", 0.5f)
                                 .Flag(0, "name", 1)
                                 .Flag(0, "missing", true)
                                 .Build()});
  std::vector<std::string> faults = CheckEventsResolve(*bad, *obj);
  // The whole list is compared, so wording and order both count. Events come first, by time: Fly
  // at 0 stands before CastAttack at 0.5 although it was added after it. The flags follow, and as
  // all of them are at 0 they keep the order in which they were added.
  const std::vector<std::string> expected = {
      "\"Fighter\": clip \"B\" at 0: operation Fly with argument none is on no component here",
      "\"Fighter\": clip \"B\" at 0.5: operation CastAttack with argument float is on no "
      "component here (it takes none on AnimProbe)",
      "\"Fighter\": clip \"B\" at 1: routine ReturnIdle with argument string is on no "
      "component here (it takes none on AnimProbe)",
      "\"Fighter\": clip \"B\" at 0: flag isDefend = 0.5 does not fit the field (bool on "
      "AnimProbe)",
      "\"Fighter\": clip \"B\" at 0: flag name = 1 does not fit the field (string on AnimProbe)",
      "\"Fighter\": clip \"B\" at 0: flag missing = true sets a field no component here has",
  };
  EXPECT_EQ(faults, expected);
}

TEST(ValidateController, CodeBuiltControllersAreCheckedToo) {
  // Building a controller in code skips the XML reader and its checks, so mistakes like these can
  // be put together without an error and are found only by ValidateController.
  auto c = MakeController({ClipBuilder("A", 1).Next("Nowhere").Event(2, "X").Build(),
                           ClipBuilder("L", 0).Loop().Build()},
                          "Z");
  std::vector<std::string> faults = ValidateController(*c);
  // The messages carry no line, as there is no file behind them. They go clip by clip, with a
  // clip's next state before its events, and the default state comes last because it concerns the
  // whole controller.
  const std::vector<std::string> expected = {
      "clip \"A\": next state \"Nowhere\" is not a state here",
      "clip \"A\": event at 2 lies outside 0..1",
      "clip \"L\": a looping clip needs a duration above 0",
      "default state \"Z\" is not a state here",
  };
  EXPECT_EQ(faults, expected);
}

}  // namespace
}  // namespace sl
