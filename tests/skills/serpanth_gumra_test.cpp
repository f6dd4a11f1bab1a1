// Serpanth's and Gumra's skill classes on a real stage with the game's own templates: the
// flying sword's cut, the summons placed on the opponent, the stunning swarm, the charge that
// rams once and never hits its own carrier, the stretching leg and the fist that holds and
// bursts. Each is cast by either side.
#include "match/game_controller.h"
#include "platform/animation_clip.h"
#include "skills/catalogue/flauren_sumon_helper.h"
#include "skills/catalogue/gumra_body_part.h"
#include "skills/catalogue/gumra_fast_move_atk.h"
#include "skills/catalogue/gumra_leg.h"
#include "skills/catalogue/serpanth_sword.h"
#include "skills/catalogue/vermic_skill_helper.h"
#include "skills/skill_object_fixture.h"

namespace sl {

// Stands in for the special opponents that answer the tag-based pieces: it counts what it is
// told.
class DamageProbe : public Component {
  SL_COMPONENT(DamageProbe, Component)
 public:
  float taken = 0;
  int told = 0;
  // Keeps the sum and the number of calls apart, so one hit of 12 differs from two of 6.
  void GetDamage(float amount) { taken += amount, ++told; }
};

SL_DEFINE_COMPONENT(DamageProbe) { b.Op("GetDamage", &DamageProbe::GetDamage); }

namespace test {
namespace {

class SerpanthGumra : public SkillStage {
 protected:
  void SetUp() override {
    SkillStage::SetUp();
    if (HasFatalFailure()) return;
    // A skill lasts until the test ends it.
    auto clips = std::make_shared<AnimatorController>(*FighterClips());
    // rfind at position 0 is a prefix test: a state such as Skill1 matches. Such clips are swapped
    // for held ones, because the summons need a caster in its skill and a clip that ran out could
    // end it in mid-test.
    for (auto& clip : clips->clips)
      if (clip.state.rfind("Skill", 0) == 0) clip = ClipBuilder(clip.state, 1).Hold().Build();
    tmpl->GetComponent<Animator>()->SetController(clips);
    auto* gc = engine.CreateObject("GameController")->AddComponent<GameController>();
    // These limits are what the summon cases run into: 6 + 5 is cut to 8 and -5 - 5 to -8.
    gc->minPointX = -8;
    gc->maxPointX = 8;
    engine.Tick();
  }
  // Marks the first slot usable, whatever its state, and casts it. The assertion returns from this
  // helper alone, so tests check HasFatalFailure after it.
  void InSkill(PlayerController* p) {
    p->skillStatus[0]->canUseSkill = true;
    p->UseSkill(1);
    ASSERT_EQ(p->currentState, PlayerController::type_state::SKILL);
  }
  static float X(const PlayerController* p) { return p->gameObject()->transform.position().x; }
  static float X(const GameObject* o) { return o->transform.position().x; }
  GameObject* Find(const std::string& name) { return engine.activeScene().Find(name); }
  // Summoners hold their templates as the data loader gives them.
  Ref<GameObject> Tmpl(const std::string& name) {
    return Ref<GameObject>(const_cast<GameObject*>(engine.FindTemplate(name)));
  }
  static Side Other(Side s) { return s == Side::PLAYER ? Side::ENEMY : Side::PLAYER; }
  // Empties the stage between cases but leaves the GameController, and with it the stage limits.
  // The tick gives the removals a frame to take effect, so the next case's fighters and searches
  // by name do not meet the old ones.
  void Clear() {
    for (auto& root : engine.activeScene().roots())
      if (root->GetComponent<PlayerController>() || root->GetComponent<SkillObjectMaregal>() ||
          root->GetComponent<SkillObject>() || root->name.rfind("Post", 0) == 0)
        Destroy(root.get());
    engine.Tick();
  }
  // A still tagged box that answers "GetDamage".
  DamageProbe* Post(const std::string& tag, float x) {
    GameObject* o = engine.CreateObject("Post" + tag);
    o->tag = tag;
    o->transform.SetPosition({x, 0.8f, 0});
    // Posts of both sides share this layer, so it is the tag that tells them apart.
    o->SetLayer(NameToLayer("Player"));
    o->AddComponent<BoxCollider2D>()->size = {0.4f, 1.6f};
    return o->AddComponent<DamageProbe>();
  }
};

// ---- Serpanth ----

TEST_F(SerpanthGumra, TheSwordCutsTheFirstOpponentSettlesPastItAndKnocksItDown) {
  for (Side side : {Side::PLAYER, Side::ENEMY}) {
    for (bool left : {false, true}) {
      SCOPED_TRACE(std::string(side == Side::PLAYER ? "player" : "enemy") +
                   (left ? ", flying left" : ", flying right"));
      const float dir = left ? -1.0f : 1.0f;
      PlayerController* mate = Spawn(side, dir * 1.5f);
      PlayerController* foe = Spawn(Other(side), dir * 3.5f, !left);
      Settle();
      GameObject* sword = Cast("SerpanthSword", side, {0, 0.6f}, left);
      const auto* s = sword->GetComponent<SerpanthSword>();
      // Copied now because the sword is destroyed before the last check that needs the number.
      const float damage = s->damage;
      for (int i = 0; i < 40 && s->isMoving; ++i) engine.Tick();
      ASSERT_FALSE(s->isMoving) << "never reached the opponent";
      EXPECT_FLOAT_EQ(foe->health, 100 - s->damage) << "the touch is a light cut";
      EXPECT_NEAR(X(sword), X(foe) + dir * s->deltaX, 0.01f) << "settles past it along its flight";
      EXPECT_EQ(sword->GetComponent<Animator>()->currentState(), s->atkName);
      // The reference turns false once the object is gone; the raw pointer could not be asked.
      const Ref<GameObject> alive(sword);
      engine.RunTicks(40);
      EXPECT_FLOAT_EQ(foe->health, 100 - 3 * damage) << "the cut strikes twice more";
      EXPECT_TRUE(foe->unGetDamageWhileLying) << "the last blow knocks down";
      EXPECT_FALSE(alive) << "gone after its cut";
      EXPECT_FLOAT_EQ(mate->health, 100);
      Clear();
    }
  }
}

TEST_F(SerpanthGumra, SummonsAppearOnTheOpponentOrAtFullRangeOnTheStage) {
  // Both helpers go on the template, so a fighter spawned later can cast whichever piece the loop
  // asks for.
  auto* vermic = tmpl->AddComponent<VermicSkillHelper>();
  vermic->bugs = Tmpl("VermicBugs");
  vermic->maxRange = 5;
  vermic->deltaY = 0.4f;
  auto* flauren = tmpl->AddComponent<FlaurenSumonHelper>();
  flauren->sumonObjects = {Tmpl("SerpentCoil"), Tmpl("SerpentFang")};
  flauren->maxRange = 5;
  flauren->deltaY = 0.4f;
  struct Case {
    const char* name;
    float casterX;
    bool faceLeft;
    float foeX;  // NAN: nobody ahead
    bool foeUp;  // the opponent in the air
    float expectX;
  };
  // NaN marks the missing opponent because 0 is a valid place; it must be tested with isnan, since
  // NaN equals nothing, itself included.
  const float none = std::nanf("");
  // The expected x is the opponent's own when it is ahead and within 5 of the caster, otherwise
  // the caster's x plus or minus 5, cut to the stage. An opponent at 6 from a caster at 0
  // therefore gives 5, not 6.
  const Case cases[] = {
      {"opponent ahead", 0, false, 3, false, 3},
      {"opponent ahead in the air", 0, false, 2.5f, true, 2.5f},
      {"opponent ahead, facing left", 0, true, -4, false, -4},
      {"opponent beyond reach", 0, false, 6, false, 5},
      {"nobody ahead", 1, false, none, false, 6},
      {"nobody ahead near the edge", 6, false, none, false, 8},
      {"nobody ahead near the left edge", -5, true, none, false, -8},
  };
  for (Side side : {Side::PLAYER, Side::ENEMY}) {
    for (const Case& c : cases) {
      for (int piece = 0; piece < 3; ++piece) {
        SCOPED_TRACE(std::string(c.name) + (side == Side::ENEMY ? ", enemy" : ", player") +
                     " piece " + std::to_string(piece));
        PlayerController* p = Spawn(side, c.casterX, c.faceLeft);
        PlayerController* foe = std::isnan(c.foeX) ? nullptr : Spawn(Other(side), c.foeX, true);
        Settle();
        if (foe && c.foeUp) {
          // A static body does not fall, so the opponent stays at 1.5 while the piece is made. The
          // height check below then shows that y comes from the caster and not from the opponent.
          foe->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
          foe->gameObject()->transform.SetPosition({c.foeX, 1.5f, 0});
          engine.Tick();
        }
        InSkill(p);
        if (HasFatalFailure()) return;
        const float ownY = p->gameObject()->transform.position().y;
        // Piece 0 is the swarm; 1 and 2 become entries 0 and 1 of sumonObjects.
        if (piece == 0)
          p->GetComponent<VermicSkillHelper>()->GenBug();
        else
          p->GetComponent<FlaurenSumonHelper>()->SumonFlaurenObject(piece - 1);
        const char* names[] = {"VermicBugs", "SerpentCoil", "SerpentFang"};
        GameObject* made = Find(names[piece]);
        ASSERT_NE(made, nullptr);
        EXPECT_NEAR(X(made), c.expectX, 0.01f);
        EXPECT_NEAR(made->transform.position().y, ownY + 0.4f, 0.01f) << "the caster's height";
        EXPECT_EQ(made->transform.eulerAngles().y, c.faceLeft ? 180.0f : 0.0f);
        EXPECT_EQ(made->GetComponent<SkillObjectMaregal>()->skillType, side);
        Clear();
      }
    }
  }
}

TEST_F(SerpanthGumra, ASummonOutsideItsListOrOutOfASkillMakesNothing) {
  auto* flauren = tmpl->AddComponent<FlaurenSumonHelper>();
  // One entry makes 0 the sole valid index, so the first call is refused for want of a skill, and
  // -1, 1 and 7 are refused for their index.
  flauren->sumonObjects = {Tmpl("SerpentCoil")};
  flauren->maxRange = 5;
  PlayerController* p = Spawn(Side::PLAYER, 0);
  Settle();
  p->GetComponent<FlaurenSumonHelper>()->SumonFlaurenObject(0);
  EXPECT_EQ(Count("SerpentCoil"), 0) << "not in a skill";
  InSkill(p);
  for (int i : {-1, 1, 7}) p->GetComponent<FlaurenSumonHelper>()->SumonFlaurenObject(i);
  EXPECT_EQ(Count("SerpentCoil"), 0);
  EXPECT_TRUE(Log::Contains("SumonFlaurenObject: no piece 7"));
}

TEST_F(SerpanthGumra, TheSwarmBitesThenStunsAndLeavesTheFallenAlone) {
  struct Case {
    const char* name;
    // Runs after the swarm is cast and before the first tick, to change either fighter in the way
    // the row names.
    void (*before)(PlayerController* foe, PlayerController* caster);
    float health;  // the opponent's, after the swarm
    bool stunned;
  };
  // GetStrongAttack(0) knocks down without costing health, so 100 afterwards means no bite landed.
  // The 1000 is more than the caster has, and that row shows the bites going on without it while
  // the stun does not come.
  const Case cases[] = {
      {"standing", [](PlayerController*, PlayerController*) {}, 90, true},
      {"lying down", [](PlayerController* f, PlayerController*) { f->GetStrongAttack(0); }, 100,
       false},
      {"its caster knocked out",
       [](PlayerController*, PlayerController* c) { c->GetStrongAttack(1000); }, 90, false},
  };
  for (Side side : {Side::PLAYER, Side::ENEMY}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (side == Side::ENEMY ? ", enemy" : ", player"));
      PlayerController* caster = Spawn(side, -3);
      PlayerController* foe = Spawn(Other(side), 1, true);
      PlayerController* mate = Spawn(side, 1.3f);
      Settle();
      GameObject* bugs = CastBy("VermicBugs", caster, {1, 0.6f});
      c.before(foe, caster);
      // 55 ticks are 0.92 s: the stagger of the second bite is over at 0.45 + 0.4 = 0.85 s, so a
      // fighter still held now is held by the stun.
      engine.RunTicks(55);  // bites at 0.2 and 0.45 s (each a 0.4 s stagger), the stun at 0.7 s
      EXPECT_FLOAT_EQ(foe->health, c.health);
      EXPECT_EQ(foe->IsStun() && !foe->unGetDamageWhileLying, c.stunned);
      EXPECT_FLOAT_EQ(mate->health, 100);
      EXPECT_FALSE(mate->IsStun());
      if (c.stunned) {
        // Tick 100 is 1.67 s, inside the stun that runs from 0.7 to 1.8 s; tick 115, at 1.92 s, is
        // past it.
        engine.RunTicks(45);
        EXPECT_EQ(foe->currentState, PlayerController::type_state::STUN) << "stunned 1.1 s";
        engine.RunTicks(15);
        EXPECT_EQ(foe->currentState, PlayerController::type_state::IDLE);
      }
      (void)bugs;
      Clear();
    }
  }
}

// ---- Gumra ----

TEST_F(SerpanthGumra, TheChargeRamsWhatIsAheadOnceAndNeverItsCarrier) {
  auto* charge = tmpl->AddComponent<GumraFastMoveAtk>();
  charge->fastMoveSpeed = 8;
  charge->rayLength = 0.9f;
  charge->atkDamage = 12;
  charge->hitXForce = 200;
  charge->hitYForce = 300;
  for (Side side : {Side::PLAYER, Side::ENEMY}) {
    for (bool left : {false, true}) {
      SCOPED_TRACE(std::string(side == Side::PLAYER ? "player" : "enemy") +
                   (left ? ", facing left" : ", facing right"));
      const float dir = left ? -1.0f : 1.0f;
      PlayerController* gumra = Spawn(side, 0, left);
      PlayerController* behind = Spawn(Other(side), -dir * 2, !left);
      PlayerController* foe = Spawn(Other(side), dir * 3, !left);
      // A tagged piece of the other side ahead, and one of its own side in the way.
      DamageProbe* theirs = Post(side == Side::PLAYER ? "Enemy" : "Player", dir * 5);
      DamageProbe* ours = Post(side == Side::PLAYER ? "Player" : "Enemy", dir * 1);
      Settle();
      InSkill(gumra);
      if (HasFatalFailure()) return;
      auto* g = gumra->GetComponent<GumraFastMoveAtk>();
      g->EnableFastMove();
      // Follows the closest approach, because the recoil can widen the gap again before the loop
      // ends.
      float nearest = 100;
      for (int i = 0; i < 40; ++i) {
        engine.Tick();
        nearest = std::min(nearest, std::abs(X(foe) - X(gumra)));
      }
      EXPECT_FLOAT_EQ(gumra->health, 100) << "rammed itself";
      EXPECT_FLOAT_EQ(foe->health, 88) << "rammed once, not every frame";
      EXPECT_TRUE(foe->unGetDamageWhileLying) << "knocked down";
      EXPECT_FLOAT_EQ(behind->health, 100) << "looked backwards";
      EXPECT_EQ(ours->told, 0) << "its own side's tag";
      EXPECT_LT(g->movingSpeed, 0) << "recoils after the ram";
      EXPECT_LT(nearest, 1.5f);
      // Recoiling back to the post: it is told once, however long it stays on the ray.
      gumra->gameObject()->transform.SetPosition({dir * 4.4f, 0.3f, 0});
      // A small positive speed replaces the recoil: the charge goes on but hardly moves. From 4.4
      // the post's near face at 4.8 stays inside the ray of 0.9 for ten ticks in a row.
      g->movingSpeed = 0.0001f;
      engine.RunTicks(10);
      EXPECT_EQ(theirs->told, 1);
      EXPECT_FLOAT_EQ(theirs->taken, 12);
      gumra->GetStunForTime(0.2f);
      engine.Tick();
      EXPECT_FALSE(g->isMoving) << "a stun ends the charge";
      Clear();
    }
  }
}

TEST_F(SerpanthGumra, TheLegStretchesAlongItsFacingTellsTheOtherSidesTagAndEndsWithTheKick) {
  for (Side side : {Side::PLAYER, Side::ENEMY}) {
    for (bool left : {false, true}) {
      SCOPED_TRACE(std::string(side == Side::PLAYER ? "player" : "enemy") +
                   (left ? ", facing left" : ", facing right"));
      const float dir = left ? -1.0f : 1.0f;
      PlayerController* gumra = Spawn(side, 0, left);
      PlayerController* foe = Spawn(Other(side), dir * 2.2f, !left);
      DamageProbe* theirs = Post(side == Side::PLAYER ? "Enemy" : "Player", dir * 1.6f);
      // Stands nearer than the other post, so the leg comes to its own side's tag first.
      DamageProbe* ours = Post(side == Side::PLAYER ? "Player" : "Enemy", dir * 1.2f);
      Settle();
      InSkill(gumra);
      if (HasFatalFailure()) return;
      GameObject* leg = CastBy("GumraLeg", gumra, {dir * 0.6f, 0.6f}, left);
      // Read from the piece, so the check follows the template's stretch: the leg starts at 0.6
      // and has moved three steps after 30 ticks.
      const float step = leg->GetComponent<GumraLeg>()->deltaXMove;
      engine.RunTicks(30);  // three stretches and their kicks
      EXPECT_NEAR(X(leg), dir * (0.6f + 3 * step), 0.01f);
      EXPECT_EQ(theirs->told, 1);
      EXPECT_EQ(ours->told, 0);
      EXPECT_LT(foe->health, 100) << "the side-based kicks land on the fighter";
      EXPECT_TRUE(foe->unGetDamageWhileLying) << "the last kick knocks down";
      EXPECT_FLOAT_EQ(gumra->health, 100);
      // Cut short: the leg goes with the kick.
      const Ref<GameObject> alive(leg);
      // The held clip from SetUp keeps the skill from running out by itself, so it is the stun
      // that ends it and the leg along with it.
      gumra->GetStunForTime(0.3f);
      engine.Tick();
      EXPECT_FALSE(alive);
      Clear();
    }
  }
}

TEST_F(SerpanthGumra, TheFistHoldsItsCatchThenBurstsOrLetsGo) {
  enum class Then { Wait, KnockedDown, CasterOut, PieceGone };
  struct Case {
    const char* name;
    Then then;
    bool burstHit;  // the fist's own strong hit lands
  };
  // The catch takes 10, leaving 90; the burst takes 18 more, for 72. A knockdown in between costs
  // its own 5 and spares the burst, for 85, and the last two rows stay at 90.
  const Case cases[] = {
      {"held until it bursts", Then::Wait, true},
      {"knocked down meanwhile", Then::KnockedDown, false},
      {"its caster knocked out", Then::CasterOut, false},
      {"the fist destroyed", Then::PieceGone, false},
  };
  for (Side side : {Side::PLAYER, Side::ENEMY}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (side == Side::ENEMY ? ", enemy" : ", player"));
      PlayerController* gumra = Spawn(side, -3);
      PlayerController* mate = Spawn(side, -1);
      PlayerController* foe = Spawn(Other(side), 1.5f, true);
      Settle();
      GameObject* fist = CastBy("GumraFist", gumra, {-2, 0.6f});
      const auto* part = fist->GetComponent<GumraBodyPart>();
      const Ref<GameObject> alive(fist);
      for (int i = 0; i < 60 && !part->IsCatching(); ++i) engine.Tick();
      ASSERT_TRUE(part->IsCatching()) << "never caught";
      EXPECT_FLOAT_EQ(mate->health, 100) << "passed through the friend";
      EXPECT_FLOAT_EQ(foe->health, 90) << "10 at once";
      EXPECT_TRUE(foe->IsStun());
      engine.RunTicks(30);
      EXPECT_TRUE(foe->IsStun()) << "held";
      EXPECT_NEAR(X(fist), foe->box2D->bounds().center().x, 0.01f);
      switch (c.then) {
        case Then::Wait:
          break;
        case Then::KnockedDown:
          foe->GetStrongAttack(5);
          break;
        case Then::CasterOut:
          gumra->GetStrongAttack(1000);
          break;
        case Then::PieceGone:
          // Removes the holder itself; the last check then shows that the hold does not outlive
          // the fist.
          Destroy(fist);
          break;
      }
      engine.RunTicks(45);
      // `part` points into the fist and must not be read from here on.
      EXPECT_FALSE(alive);
      const float expected = 90 - (c.then == Then::KnockedDown ? 5 : 0) - (c.burstHit ? 18 : 0);
      EXPECT_FLOAT_EQ(foe->health, expected);
      // Two and a half seconds leave time to get up from a knockdown as well as from the hold.
      engine.RunTicks(150);
      EXPECT_EQ(foe->currentState, PlayerController::type_state::IDLE) << "back on its feet";
      Clear();
    }
  }
}

TEST_F(SerpanthGumra, AFlyingFistMeetingAHostileSkillBlowsUpBoth) {
  PlayerController* gumra = Spawn(Side::PLAYER, -6);
  Settle();
  // The two start 3 apart at the same height and fly at each other; the caster waits at -6, out of
  // the way.
  GameObject* fist = CastBy("GumraFist", gumra, {-2, 0.6f});
  GameObject* orb = Cast("EnergyBall", Side::ENEMY, {1, 0.6f}, true);
  ASSERT_NE(orb, nullptr);
  const Ref<GameObject> alive(fist);
  engine.RunTicks(30);
  EXPECT_FALSE(alive);
  // The fist is gone by now, but the orb is judged by its flag, so it must still exist after 30
  // ticks.
  EXPECT_TRUE(orb->GetComponent<SkillObjectMaregal>()->isExplosing);
}

}  // namespace
}  // namespace test
}  // namespace sl
