// The offline rewarded video: a full-screen card with a countdown and a skip button, in the
// long-lived scene. While it shows it is modal: its backdrop takes every press, the keys
// read up and game time stands still. Run to the end it reports "finished", skipped
// "skipped"; the game losing focus interrupts it ("failed"). It reports once, then goes.
#pragma once
#include <functional>
#include <string>

#include "platform/engine.h"
#include "services/ad_service.h"

namespace sl {

class Image;
class Text;

class RewardVideoCard : public Component {
  SL_COMPONENT(RewardVideoCard, Component)
 public:
  Ref<Text> countdownTxt;
  std::string countdownPrefix = "REWARD IN ";
  Ref<Image> progressBar;  // fills as the video plays

  void Open(float seconds, std::function<void(ShowResult)> onResult);
  void Update() override;
  void OnDestroy() override;

  void Skip();
  float remaining() const { return remaining_; }
  bool open() const { return open_; }

 private:
  void ShowCountdown();
  void Close(ShowResult result);
  void Hold(bool on);
  float seconds_ = 0, remaining_ = 0;
  bool open_ = false;
  std::function<void(ShowResult)> onResult_;
};

}  // namespace sl
