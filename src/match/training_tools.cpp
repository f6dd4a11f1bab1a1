// The training tools: overlay, dummy behaviour, recording and reset.
#include "match/training_tools.h"

#include "fighter/input_controller.h"
#include "fighter/skill_status.h"
#include "match/character_holder.h"
#include "match/player_spawner.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/collider2d.h"
#include "platform/debug_lines.h"
#include "platform/input_file.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/rigidbody2d.h"
#include "platform/scene_painter.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "skills/move_able_object.h"
#include "skills/skill_object_maregal.h"

namespace sl {

Ref<TrainingTools> TrainingTools::instance;

SL_DEFINE_COMPONENT(TrainingTools) {
  using T = TrainingTools;
  b.Field("dummyControls", &T::dummyControls);
  b.Field("readouts", &T::readouts);
  b.Field("frameDataText", &T::frameDataText);
  b.Field("comboText", &T::comboText);
  b.Field("dummyLabel", &T::dummyLabel);
  b.Field("recordLabel", &T::recordLabel);
  b.Field("inputIcons", &T::inputIcons);
  b.Field("recordSeconds", &T::recordSeconds);
  b.Field("jumpPause", &T::jumpPause);
  b.Op("ToggleOverlay", &T::ToggleOverlay);
  b.Op("NextDummy", &T::NextDummy);
  b.Op("DummyStand", &T::DummyStand);
  b.Op("DummyGuard", &T::DummyGuard);
  b.Op("DummyJump", &T::DummyJump);
  b.Op("DummyReplay", &T::DummyReplay);
  b.Op("Record", &T::Record);
  b.Op("Reset", &T::Reset);
}

namespace {

constexpr Color kBodyColour{0.2f, 1, 0.35f, 1};
constexpr Color kSkillColour{0.3f, 0.8f, 1, 1};

// Does nothing for an empty reference or an object already in the wanted state, so Update can call
// it every tick.
void Show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get(); g && g->activeSelf() != on) g->SetActive(on);
}

void SetText(const Ref<Text>& t, const std::string& s) {
  if (Text* text = t.get()) text->SetText(s);
}

const char* IconFor(const std::string& key) {
  if (key == commandkey::kLeft) return "btn_left";
  if (key == commandkey::kRight) return "btn_right";
  if (key == commandkey::kAttack) return "btn_attack";
  if (key == commandkey::kJump) return "btn_jump";
  if (key == commandkey::kGuard) return "btn_defend";
  if (key == commandkey::kCharge) return "btn_charge";
  if (key == commandkey::kTeleport) return "btn_teleport";
  if (key == "S") return "btn_skill1";
  if (key == "D") return "btn_skill2";
  if (key == "F") return "btn_skill3";
  return "";
}

bool IsSkillObject(const GameObject& g) {
  return g.CompareTag("Skill") || g.CompareTag("SkillEnemy") ||
         g.GetComponentInParent<SkillObjectMaregal>() || g.GetComponentInParent<MoveAbleObject>();
}

// Body boxes and skill-object boxes, read as they stand when the frame is drawn.
void PaintBoxes(Canvas& canvas, const Camera2D& cam) {
  if (!Engine::HasCurrent()) return;
  const int w = canvas.width(), h = canvas.height();
  Engine::Current().ForEachLive([&](Component& c) {
    auto* area = dynamic_cast<Collider2D*>(&c);
    if (!area || !area->enabled() || !area->inPhysics()) return;
    GameObject* g = area->gameObject();
    if (!g || !g->activeInHierarchy()) return;
    Color colour;
    // A skill object parented to a fighter also finds a PlayerController above it, so it is ruled
    // out here and gets the skill colour.
    if (g->GetComponentInParent<PlayerController>() && !IsSkillObject(*g))
      colour = kBodyColour;
    else if (IsSkillObject(*g))
      colour = kSkillColour;
    else
      return;
    const Bounds2 b = area->bounds();
    const Vec2 lo = cam.WorldToScreen({b.min.x, b.min.y, 0}, w, h);
    const Vec2 hi = cam.WorldToScreen({b.max.x, b.max.y, 0}, w, h);
    // The lower corner and absolute sizes give a proper rectangle whichever way the screen axes
    // run.
    canvas.DrawRect(
        {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)},
        colour, 2);
  });
}

}  // namespace

const char* TrainingTools::DummyName(Dummy d) {
  switch (d) {
    case Dummy::Stand:
      return "Stand";
    case Dummy::Guard:
      return "Guard";
    case Dummy::Jump:
      return "Jump";
    case Dummy::Replay:
      return "Replay";
  }
  return "";
}

void TrainingTools::Awake() { instance = Ref<TrainingTools>(this); }

void TrainingTools::OnDestroy() {
  if (overlayOn) RegisterOverlayPainter({});
  // The fighter holds a bare pointer to replay_, a member of this component, so it must be taken
  // back before replay_ goes. keysGivenTo_ remembers who got it, as DummyFighter() may by now
  // return another fighter or none.
  if (PlayerController* d = keysGivenTo_.get()) d->recordedKeys = nullptr;
}

bool TrainingTools::Training() const {
  const PlayerSpawner* spawner = PlayerSpawner::instance.get();
  return spawner && spawner->isTrainingMode;
}

PlayerController* TrainingTools::PlayerFighter() const {
  const InputController* controls = InputController::instance.get();
  return controls ? controls->player.get() : nullptr;
}

// The first enemy is the dummy; the result is null without a spawner, holder or enemy, which
// callers must allow for.
PlayerController* TrainingTools::DummyFighter() const {
  const PlayerSpawner* spawner = PlayerSpawner::instance.get();
  const CharacterHolder* holder = spawner ? spawner->characterHolder.get() : nullptr;
  if (!holder || holder->enemies.empty()) return nullptr;
  return holder->enemies[0].get();
}

// Also marks the overlay as decided, so the first Update does not replace an earlier choice with
// the default.
void TrainingTools::SetOverlay(bool on) {
  overlayOn = on;
  overlayDecided_ = true;
  RegisterOverlayPainter(on ? LayerPainter(PaintBoxes) : LayerPainter{});
  // The window under --dev keeps its rays whether or not the overlay shows.
  Engine& engine = Engine::Current();
  engine.debugLines().SetRecording(on || (engine.devMode() && engine.debugLines().recording()));
  Show(readouts, on);
}

void TrainingTools::ToggleOverlay() { SetOverlay(!overlayOn); }

// Undoes the old behaviour before taking up the new one. Choosing Guard while guarding keeps the
// guard up, whereas choosing Replay again starts the recording from its beginning.
void TrainingTools::SetDummy(Dummy d) {
  PlayerController* fighter = DummyFighter();
  if (fighter && dummy == Dummy::Guard && d != Dummy::Guard) fighter->ChangeToUnDefend();
  if (fighter && dummy == Dummy::Replay) {
    fighter->recordedKeys = nullptr;
    // Whatever the recording held is let go.
    fighter->isDoingCombo = false;
    if (fighter->currentState == PlayerController::type_state::MOVING) fighter->ChangeToIdle();
  }
  dummy = d;
  groundTicks_ = 0;
  if (d == Dummy::Replay) StartReplay();
  SetText(dummyLabel, std::string("Dummy: ") + DummyName(d));
}

// Steps through the values and wraps: from Replay, (3 + 1) % 4 is 0, Stand. The 4 has to match the
// number of Dummy values.
void TrainingTools::NextDummy() { SetDummy(static_cast<Dummy>((static_cast<int>(dummy) + 1) % 4)); }

void TrainingTools::Record() {
  if (!recording) {
    recording = true;
    recordStart_ = Engine::Current().frameCount() + 1;  // from the next whole tick
    SetText(recordLabel, "Stop");
    return;
  }
  FinishRecording();
}

// Called by Record and, at the time limit, by Update. Clearing the flag first means a missing
// controller or a parse error still ends the recording.
void TrainingTools::FinishRecording() {
  recording = false;
  SetText(recordLabel, "Record");
  const InputController* controls = InputController::instance.get();
  if (!controls) return;
  const std::uint64_t now = Engine::Current().frameCount();
  // Both end ticks count: 101 to 700 is 600 ticks. Stopping in the tick that asked for the
  // recording gives 0, and the comparison keeps the unsigned subtraction from wrapping.
  const std::uint64_t length = now + 1 > recordStart_ ? now + 1 - recordStart_ : 0;
  // Written and read back in the replays' input form, so a recording is a file's worth.
  recordingText = SerializeInput(controls->commandLog.Since(recordStart_, length, true));
  std::string error;
  InputRecording parsed;
  // On a parse error dummyInput keeps the previous recording, though recordingText already holds
  // the new text.
  if (!ParseInput(recordingText, "recording", parsed, error)) {
    Log::Error("TrainingTools: " + error);
    return;
  }
  dummyInput = parsed;
  SetDummy(Dummy::Replay);
}

// Plays dummyInput from its start in a fresh Input, so no key state carries over from the previous
// pass. Assigning into replay_ keeps its address, which the fighter holds.
void TrainingTools::StartReplay() {
  replay_ = Input{};
  replay_.Play(dummyInput);
  replayTick_ = 0;
  // The dummy reads them in its own frame, where the player's fighter reads its keys.
  PlayerController* d = DummyFighter();
  if (d) d->recordedKeys = &replay_;
  keysGivenTo_ = Ref<PlayerController>(d);
}

// Index 0 is the player and 1 the dummy, for fighters and spawn points alike. A missing fighter is
// skipped, and one without a spawn point is restored where it stands.
void TrainingTools::Reset() {
  PlayerSpawner* spawner = PlayerSpawner::instance.get();
  PlayerController* fighters[2] = {PlayerFighter(), DummyFighter()};
  for (int i = 0; i < 2; ++i) {
    PlayerController* p = fighters[i];
    if (!p) continue;
    // Routines are stopped first, since one still running could change the state set below.
    p->StopAllRoutines();
    if (spawner && static_cast<std::size_t>(i) < spawner->spawnPoint.size())
      if (const GameObject* point = spawner->spawnPoint[static_cast<std::size_t>(i)].get()) {
        p->gameObject()->transform.SetPosition(point->transform.position());
        p->gameObject()->transform.SetEulerAngles(point->transform.eulerAngles());
      }
    p->isDoingCombo = false;
    p->isJumping = false;
    p->isJumpingAtk = false;
    p->currentNumJump = 0;
    p->currentTypeAtk = 0;
    p->currentComboTime = 0;
    p->unGetDamageWhileLying = false;
    p->isDefend = false;
    p->isImmortal = false;
    p->ChangeToNormalLayer();
    p->ChangeToDynamicBody();
    p->StopBody();
    // Only the dummy in training gets the training health; the player, and the opponent in other
    // modes, gets maxHealth.
    p->health = i == 1 && Training() ? PlayerSpawner::kTrainingHealth : p->maxHealth;
    p->currentTimeDefend = p->maxTimeDefend;
    for (auto& ref : p->skillStatus)
      if (SkillStatus* s = ref.get()) {
        s->cooldown = 0;
        s->canUseSkill = true;
      }
    p->ChangeToIdle();
    p->UpdateHealthBar();
  }
  // Refilled health would look like negative damage to the meters; after a reset the next sample
  // becomes their new baseline.
  meter_.Reset();
  combo_.Reset();
  if (dummy == Dummy::Replay) StartReplay();
  groundTicks_ = 0;
}

// The overlay key works in every mode, the other three only in training. Each takes a keyboard key
// or a button on any connected pad.
void TrainingTools::ReadKeys() {
  const Input& in = CurrentInput();
  auto pressed = [&](const char* key, const char* button) {
    if (in.GetKeyDown(key)) return true;
    for (int pad : in.connectedPads())
      if (in.GetPadButtonDown(pad, button)) return true;
    return false;
  };
  if (pressed("O", "DPadUp")) ToggleOverlay();
  if (!Training()) return;
  if (pressed("P", "DPadDown")) Reset();
  if (pressed("I", "LeftStick")) Record();
  if (pressed("U", "RightStick")) NextDummy();
}

// Runs once per Update in training. Guard is asked for again each time, so the dummy raises it
// anew whenever CanDefend() allows.
void TrainingTools::DriveDummy(PlayerController& d) {
  using S = PlayerController::type_state;
  switch (dummy) {
    case Dummy::Stand:
      break;
    case Dummy::Guard:
      if (d.CanDefend()) d.ChangeToDefend();
      break;
    case Dummy::Jump:
      // Counts unbroken idle ticks on the ground; any other state sets it back to 0. With
      // jumpPause 0.5 the jump comes on the 30th such tick.
      groundTicks_ = !d.isJumping && d.currentState == S::IDLE ? groundTicks_ + 1 : 0;
      if (groundTicks_ >= static_cast<int>(jumpPause * 60)) {
        d.Jump();
        groundTicks_ = 0;
      }
      break;
    case Dummy::Replay:
      // Compares before counting: a recording of 600 ticks lasts 600 calls, and the 601st starts
      // it over.
      if (replayTick_ >= dummyInput.ticks) StartReplay();  // over and over
      ++replayTick_;
      break;
  }
}

void TrainingTools::Update() {
  // Settles the default once: shown in dev mode, hidden otherwise.
  if (!overlayDecided_) SetOverlay(IsDevMode());
  Show(dummyControls, Training());
  ReadKeys();
  const std::uint64_t now = Engine::Current().frameCount();
  // With recordSeconds 10, a recording that starts at tick 101 ends itself at tick 700, since 700
  // + 1 - 101 is 600. ReadKeys comes earlier, so one stopped by key in this tick is not finished
  // twice.
  if (recording && now >= recordStart_ &&
      now + 1 - recordStart_ >= static_cast<std::uint64_t>(recordSeconds * 60))
    FinishRecording();
  if (Training())
    if (PlayerController* d = DummyFighter()) DriveDummy(*d);
}

// Takes one sample per tick, and none while either fighter is missing. The meters are fed even
// with the overlay hidden, so it shows current figures when switched on.
void TrainingTools::LateUpdate() {
  PlayerController* player = PlayerFighter();
  PlayerController* target = DummyFighter();
  if (!player || !target) return;
  TrainingSample s;
  s.tick = Engine::Current().frameCount();
  if (const Animator* a = player->GetComponent<Animator>()) s.clip = a->currentState();
  s.inSkill = player->currentState == PlayerController::type_state::SKILL;
  s.hitCasts = player->hitCasts;
  s.targetHealth = target->health;
  s.targetHits = target->hitsTaken;
  s.targetGuarded = target->guardedHitsTaken;
  combo_.SetComboSeconds(player->MAX_COMBO_TIME);
  meter_.Observe(s);
  combo_.Observe(s);
  if (overlayOn) ShowTexts();
}

void TrainingTools::ShowTexts() {
  SetText(frameDataText, FrameDataMeter::Describe(meter_.last()));
  SetText(comboText, combo_.Text());
  // The commands of the last second, newest on the right.
  std::vector<std::string> keys;
  if (const InputController* controls = InputController::instance.get()) {
    const std::uint64_t now = Engine::Current().frameCount();
    // Adding 60 to the event's tick, rather than taking it from now, avoids unsigned wrap-around
    // in the first second. At tick 700 this keeps events from tick 641 on.
    for (const TimedInputEvent& e : controls->commandLog.events())
      if (e.event.kind == InputEventKind::KeyDown && e.tick + 60 > now)
        keys.push_back(e.event.name);
  }
  const std::size_t n = inputIcons.size();
  // Drops the oldest keys when there are too many: 8 keys in 5 slots skip 3. With 2 keys the first
  // two slots fill and the rest turn transparent.
  const std::size_t skip = keys.size() > n ? keys.size() - n : 0;
  for (std::size_t i = 0; i < n; ++i) {
    Image* icon = inputIcons[i].get();
    if (!icon) continue;
    const std::size_t k = skip + i;
    const bool used = k < keys.size();
    icon->sprite = used ? IconFor(keys[k]) : "";
    icon->alpha = used ? 0.9f : 0;
  }
}

}  // namespace sl
