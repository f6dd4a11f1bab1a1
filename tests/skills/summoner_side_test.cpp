// Whatever a summoner places, shows or creates fights for the caster's side, whatever the
// template says: a fighter's summoner and the summoner on a skill object, every operation.
#include "fighter/skill_helper.h"
#include "fighter/skill_time.h"
#include "skill_helper_fixture.h"
#include "skills/skill_object.h"
#include "skills/skill_object_helper.h"
#include "skills/skill_object_maregal.h"

namespace sl::test {
namespace {

// Calls four summoning operations by name on two kinds of summoner, a fighter's SkillHelper and a
// SkillObjectHelper on a carrier, once for a caster of either side. Fill loads the summoner with
// pieces whose own side is the opposite of the caster's, so a right answer can come from the
// summoner alone. The piece that results, copied or merely shown, is then checked with its child
// part for side and caster. A separate test drives the slow-motion switches on the global time
// scale, running and paused.
class SummonerSideTest : public SkillHelperStage {
 public:
  // A piece of the given template side: a skill object with a tag-based part below it.
  GameObject* MakePiece(Scene& where, Side templateSide) {
    GameObject* piece = where.CreateObject("Piece");
    piece->AddComponent<SkillObjectMaregal>()->skillType = templateSide;
    // The child keeps its side as a bool while the parent keeps a Side value, so a summoner has to
    // convert one into the other and also reach below the root.
    piece->AddChild("Part")->AddComponent<SkillObject>()->isSkillOfEnemy =
        templateSide == Side::ENEMY;
    return piece;
  }

  // Index 0: a template to copy; index 1: a piece placed in the scene beforehand, hidden.
  template <class Summoner>
  GameObject* Fill(Summoner& s, Side templateSide) {
    GameObject* point = engine.CreateObject("Point");
    point->transform.SetPosition({2, 1, 0});
    GameObject* placed = MakePiece(engine.activeScene(), templateSide);
    // Hidden now, so the later activeSelf check proves that the operation switched the piece on.
    placed->SetActive(false);
    s.objects = {Ref<GameObject>(MakePiece(engine.templates(), templateSide)),
                 Ref<GameObject>(placed)};
    // Both indices lead to the same point, so index 0 and index 1 are equally valid for an
    // operation that looks up a place.
    s.transforms = {Ref<GameObject>(point), Ref<GameObject>(point)};
    return placed;
  }

  static GameObject* Newest(Scene& scene) {
    GameObject* last = nullptr;
    // The last match wins, which relies on roots being listed in order of creation. The placed
    // piece has the same name, so if a copying operation made nothing this would return that
    // hidden piece and the activeSelf check would fail.
    for (auto& r : scene.roots())
      if (r->name == "Piece") last = r.get();
    return last;
  }
};

TEST_F(SummonerSideTest, EveryOperationOfEitherSummonerGivesTheCastersSide) {
  struct Case {
    const char* name;
    Side caster;
    bool onSkillObject;
  };
  const Case summoners[] = {{"an opponent's summoner", Side::ENEMY, false},
                            {"a player's summoner", Side::PLAYER, false},
                            {"a summoner on an opponent's skill object", Side::ENEMY, true},
                            {"a summoner on a player's skill object", Side::PLAYER, true}};
  struct Operation {
    const char* name;
    int index;
    bool copies;
  };
  const Operation operations[] = {{"SumonObject", 1, false},
                                  {"SumonDestroyableObject", 0, true},
                                  {"SumonDumbObject", 0, true},
                                  {"ShowObject", 1, false}};
  for (const Case& c : summoners)
    for (const Operation& o : operations) {
      SCOPED_TRACE(std::string(c.name) + ", " + o.name);
      const Side other = c.caster == Side::ENEMY ? Side::PLAYER : Side::ENEMY;
      Component* summoner = nullptr;
      GameObject* placed = nullptr;
      PlayerController* fighter = Spawn(c.caster, 0);
      if (c.onSkillObject) {
        GameObject* carrier = engine.CreateObject("Carrier");
        auto* carried = carrier->AddComponent<SkillObjectMaregal>();
        carried->skillType = c.caster;
        carried->caster = Ref<PlayerController>(fighter);
        auto* s = carrier->AddComponent<SkillObjectHelper>();
        placed = Fill(*s, other);
        summoner = s;
      } else {
        auto* s = fighter->GetComponent<SkillHelper>();
        placed = Fill(*s, other);
        summoner = s;
      }
      Settle(1);
      const OpInfo* op = summoner->GetClass().FindOp(o.name, ArgType::Int);
      ASSERT_NE(op, nullptr);
      op->call(*summoner, o.index);
      GameObject* piece = o.copies ? Newest(engine.activeScene()) : placed;
      ASSERT_NE(piece, nullptr);
      EXPECT_TRUE(piece->activeSelf());
      const auto* skill = piece->GetComponent<SkillObjectMaregal>();
      const auto* part = piece->children().front()->GetComponent<SkillObject>();
      EXPECT_EQ(skill->skillType, c.caster);
      EXPECT_EQ(part->isSkillOfEnemy, c.caster == Side::ENEMY);
      EXPECT_EQ(skill->caster.get(), fighter);
      EXPECT_EQ(part->caster.get(), fighter);
      // Fighter, carrier, point and pieces all go, or a leftover Piece could be taken for the next
      // case's copy. The loop walks the scene's own list, so it relies on Destroy leaving that
      // list alone until the ticks below.
      for (auto& r : engine.activeScene().roots())
        if (r->name != "Ground" && r->name != "GameController") Destroy(r.get());
      engine.Tick();
      engine.Tick();
    }
}

TEST_F(SummonerSideTest, SlowMotionSwitchesLeaveStoppedTimeAlone) {
  GameObject* carrier = engine.CreateObject("Carrier");
  auto* s = carrier->AddComponent<SkillObjectHelper>();
  s->SlowTimeScale();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
  s->NormalTimeScale();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  controller->Pause();
  s->SlowTimeScale();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0) << "a skill must not restart a paused game";
  PlayerController* p = Spawn(Side::PLAYER, 0);
  // The fighter's helper is held to the same rule in the other direction: going back to normal
  // speed must not write 1 over the 0 of a pause. Only Resume brings the 1 back.
  p->GetComponent<SkillHelper>()->NormalTimeScale();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  controller->Resume();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

}  // namespace
}  // namespace sl::test
