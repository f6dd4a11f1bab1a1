// The training mode's tools: the overlay (body boxes, hit rays, skill-object boxes, the frame
// data of the last move, the combo counter, the input strip), the dummy's behaviour (stand,
// guard, jump, replay the player's recording) and the reset. Under --dev the overlay shows
// in every mode. Buttons, keys and the pad all call the same operations.
#pragma once
#include <string>
#include <vector>

#include "fighter/player_controller.h"
#include "match/training_meter.h"
#include "platform/engine.h"
#include "platform/input.h"

namespace sl {

class Text;
class Image;

class TrainingTools : public Component {
  SL_COMPONENT(TrainingTools, Component)
 public:
  enum class Dummy { Stand = 0, Guard = 1, Jump = 2, Replay = 3 };

  Ref<GameObject> dummyControls;  // training only
  Ref<GameObject> readouts;       // shown with the overlay
  Ref<Text> frameDataText, comboText, dummyLabel, recordLabel;
  std::vector<Ref<Image>> inputIcons;  // oldest on the left
  float recordSeconds = 10;
  float jumpPause = 0.5f;  // the jumping dummy's rest between jumps

  bool overlayOn = false;
  Dummy dummy = Dummy::Stand;
  bool recording = false;
  std::string recordingText;  // the last recording in the input-file form
  InputRecording dummyInput;  // what the replaying dummy does

  static Ref<TrainingTools> instance;

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  void ToggleOverlay();
  void SetOverlay(bool on);
  void NextDummy();
  void SetDummy(Dummy d);
  void DummyStand() { SetDummy(Dummy::Stand); }
  void DummyGuard() { SetDummy(Dummy::Guard); }
  void DummyJump() { SetDummy(Dummy::Jump); }
  void DummyReplay() { SetDummy(Dummy::Replay); }
  // Starts a recording of the player's commands, or ends it and hands it to the dummy.
  void Record();
  // Both fighters back at their spawn points, full health, energy and cooldowns, idle.
  void Reset();

  const FrameDataMeter& frameData() const { return meter_; }
  const ComboCounter& combo() const { return combo_; }
  static const char* DummyName(Dummy d);

 private:
  PlayerController* PlayerFighter() const;
  PlayerController* DummyFighter() const;
  bool Training() const;
  void ReadKeys();
  void DriveDummy(PlayerController& d);
  void FinishRecording();
  void StartReplay();
  void ShowTexts();

  FrameDataMeter meter_;
  ComboCounter combo_;
  std::uint64_t recordStart_ = 0;
  Input replay_;
  Ref<PlayerController> keysGivenTo_;
  std::uint64_t replayTick_ = 0;
  int groundTicks_ = 0;
  bool overlayDecided_ = false;
};

}  // namespace sl
