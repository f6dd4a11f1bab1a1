// The connectivity probe against a local server: which answers count as a connection, the
// 80-character read, the time limit, and the menu's "more games" button, which probes off
// the main loop and acts on the answer there.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../menus/menu_harness.h"
#include "local_http_server.h"
#include "services/game_service.h"
#include "services/http_probe.h"

namespace sl::test {
namespace {

// Both fixtures look for this text. Their sign-in pages leave it out, so a 200 answer alone can't
// pass for a connection.
constexpr char kMarker[] = "success";

// GoogleTest builds a new fixture, and so a new server, for each test, and SetUp gives it the full
// set of routes again. No test sees another's connections.
class Probe : public ::testing::Test {
 public:
  static void SetUpTestSuite() { InitNetwork(); }
  void SetUp() override {
    server.Route("/ok", LocalHttpServer::Answer(200, "probe: success\n"));
    server.Route("/298", LocalHttpServer::Answer(298, "success"));
    server.Route("/299", LocalHttpServer::Answer(299, "success"));
    server.Route("/404", LocalHttpServer::Answer(404, "success"));
    // The target, /ok, holds the marker, so a probe that followed the redirect would count as
    // connected and the table below would catch it.
    server.Route("/redirect", LocalHttpServer::Answer(302, "success", "Location: /ok\r\n"));
    server.Route("/empty", LocalHttpServer::Answer(200, ""));
    // The two literals join at compile time into a body of 134 characters. The marker ends at
    // character 26, inside the limit, while the dots run past 80 so that the cut is tested too.
    server.Route("/pieces", LocalHttpServer::InPieces("<html><head><title>succ"
                                                      "ess</title>" +
                                                          std::string(100, '.'),
                                                      4));
    // The marker is split across two chunks, so it is found only if the chunks are joined with no
    // framing left between them.
    server.Route("/chunked",
                 LocalHttpServer::Chunked({"<html><title>succ", "ess</title>", "</html>"}));
    server.Route("/stalls", LocalHttpServer::ThenSilent("probe: success"));
    server.Route("/signin", LocalHttpServer::Answer(200, "<html>Please sign in</html>"));
    // The 80 fillers use up the whole read, and the marker starts at character 81.
    server.Route("/late", LocalHttpServer::Answer(200, std::string(80, 'x') + "success"));
    server.Route("/silent", LocalHttpServer::Silent());
  }
  LocalHttpServer server;
};

TEST_F(Probe, AnswersCountOnlyWithAGoodStatusAndTheMarkerInTheFirst80Characters) {
  struct Case {
    const char* name;
    std::string address;
    bool connected;
    // Tells the two kinds of "not connected" apart: an empty text means no answer was accepted,
    // while an accepted one without the marker still gives text. An empty 200 body is of the
    // second kind, since it comes back as 80 zeros.
    bool textEmpty;
  };
  const Case cases[] = {
      {"200 with the marker", server.Url("/ok"), true, false},
      {"298 counts", server.Url("/298"), true, false},
      {"299 does not", server.Url("/299"), false, true},
      {"404", server.Url("/404"), false, true},
      {"a redirect is not followed", server.Url("/redirect"), false, true},
      {"200 with an empty body", server.Url("/empty"), false, false},
      {"a body in small pieces", server.Url("/pieces"), true, false},
      {"a chunked body", server.Url("/chunked"), true, false},
      {"a page without the marker", server.Url("/signin"), false, false},
      {"the marker past 80 characters", server.Url("/late"), false, false},
      {"a refused connection", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", false,
       true},
      {"a malformed address", "http://[::1/bad", false, true},
      {"no http: a local file", "file:///etc/hostname", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = GetHtmlFromUri(c.address, 5);
    EXPECT_EQ(text.empty(), c.textEmpty);
    if (!text.empty()) {
      EXPECT_EQ(text.size(), kProbeChars);
    }
    // Runs for empty texts too, so a failed request must also read as holding no marker.
    EXPECT_EQ(HoldsMarker(text, kMarker), c.connected);
  }
}

TEST_F(Probe, TheReadKeeps80CharactersAndFillsTheRestWithZeros) {
  // The count constructor is needed here: a literal of zeros would end at its first one and
  // compare as an empty string.
  EXPECT_EQ(GetHtmlFromUri(server.Url("/empty"), 5), std::string(80, '\0'));
  const std::string ok = GetHtmlFromUri(server.Url("/ok"), 5);
  EXPECT_EQ(ok, std::string("probe: success\n") + std::string(80 - 15, '\0'));
  const std::string pieces = GetHtmlFromUri(server.Url("/pieces"), 5);
  // 34 characters of markup and 46 dots make up the 80, which leaves no room for zeros.
  EXPECT_EQ(pieces, ("<html><head><title>success</title>" + std::string(100, '.')).substr(0, 80))
      << "the pieces are read up to 80 characters, and stopping there is no failure";
}

TEST_F(Probe, AChunkedBodyIsReadAsItsChunksJoined) {
  EXPECT_EQ(GetHtmlFromUri(server.Url("/chunked"), 5),
            std::string("<html><title>success</title></html>") + std::string(80 - 35, '\0'));
}

// The marker arrives, then the server stalls: the read ends with the marker, well before the
// time limit would have made it no connection.
TEST_F(Probe, AServerThatStallsAfterTheMarkerCountsAsAConnection) {
  const std::string text = GetHtmlFromUri(server.Url("/stalls"), 10, nullptr, kMarker);
  // An early stop pads like a full read: 14 characters received, then 66 zeros.
  EXPECT_EQ(text, std::string("probe: success") + std::string(80 - 14, '\0'));
  EXPECT_TRUE(HoldsMarker(text, kMarker));
  ProbeWorker worker(server.Url("/stalls"), kMarker, 10);
  // The polling sleeps add up to about 5 seconds, half the worker's limit of 10, so a worker that
  // waited out its limit would normally fail the check below.
  for (int i = 0; i < 1000 && !worker.done(); ++i)  // a hang guard of a few seconds
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(worker.done());
  EXPECT_TRUE(worker.answer());
}

TEST_F(Probe, ASilentServerEndsAtTheTimeLimit) {
  const auto start = std::chrono::steady_clock::now();
  // A timeout gives an empty string, not 80 zeros, so it can't be mistaken for an empty page.
  EXPECT_EQ(GetHtmlFromUri(server.Url("/silent"), 1), "");
  // A hang guard only: the limit is curl's own.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

// The menu's button: "checking" while the worker probes, the answer acted on in a tick.
class MoreGames : public MenuHarness {
 public:
  void SetUp() override {
    MenuHarness::SetUp();
    server.Route("/ok", LocalHttpServer::Answer(200, "success"));
    server.Route("/signin", LocalHttpServer::Answer(200, "<html>Please sign in</html>"));
    // The delay keeps the probe pending long enough for a test to see the "checking" label, press
    // again or change the scene.
    server.Route("/slow", LocalHttpServer::After(300, LocalHttpServer::Answer(200, "success")));
    server.Route("/silent", LocalHttpServer::Silent());
  }
  GameService& Service() { return *GameService::Instance.get(); }
  void PointProbeAt(const std::string& path) {
    // Call this after Open, once the service exists, and before the tap that starts the probe. A
    // failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_NE(GameService::Instance.get(), nullptr);
    Service().probeAddress = server.Url(path);
    Service().probeMarker = kMarker;
  }
  // Ticks until the probe has answered (a hang guard of a few seconds of wall time).
  void TickUntilAnswered() {
    for (int i = 0; i < 1000 && Service().probing(); ++i) {
      // The sleep gives the worker real time to finish, and the tick after it lets the main loop
      // take up the answer. Ticks alone could use up all 1000 rounds before the server replies.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      engine->Tick();
    }
    // The loop also ends when its rounds run out, so this tells an answer from a hang.
    ASSERT_FALSE(Service().probing());
  }
  static constexpr char kLabel[] = "Canvas/BtnGroup1/MoreGamesBtn/Label";
  static constexpr char kDeveloperPage[] = "https://apps.strikeline.net/developer/strikeline-games";
  LocalHttpServer server;
};

TEST_F(MoreGames, ShowsCheckingAndOpensTheDeveloperPageWhenTheProbeAnswers) {
  Open();
  PointProbeAt("/slow");
  Tap("Canvas/BtnGroup1/MoreGamesBtn");
  EXPECT_EQ(TextOf(kLabel), "CHECKING") << "the menu keeps running while the probe waits";
  EXPECT_TRUE(opened.empty());
  Tap("Canvas/BtnGroup1/MoreGamesBtn");  // one probe at a time: ignored
  TickUntilAnswered();
  EXPECT_EQ(TextOf(kLabel), "MORE GAMES");
  ASSERT_EQ(opened.size(), 1u) << "once, though pressed twice";
  EXPECT_EQ(opened[0], kDeveloperPage);
  EXPECT_FALSE(Shown("Canvas/Notice"));
}

TEST_F(MoreGames, WithoutConnectionNothingOpensAndTheNoticeSaysWhy) {
  Open();
  PointProbeAt("/signin");
  Tap("Canvas/BtnGroup1/MoreGamesBtn");
  TickUntilAnswered();
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(Shown("Canvas/Notice"));
  EXPECT_EQ(TextOf("Canvas/Notice"), "NO CONNECTION");
  EXPECT_EQ(TextOf(kLabel), "MORE GAMES");
  // 240 ticks, four seconds of game time at 60 ticks a second.
  Ticks(60 * 4);
  EXPECT_FALSE(Shown("Canvas/Notice")) << "the notice goes after a few seconds";
}

TEST_F(MoreGames, AnAnswerForAMenuThatHasGoneIsDropped) {
  Open();
  PointProbeAt("/slow");
  Tap("Canvas/BtnGroup1/MoreGamesBtn");
  engine->LoadSceneNow(0);  // a new menu; the service stays
  engine->Tick();
  // Waiting for the answer gives the next check its meaning: before it arrives, nothing would have
  // opened anyway.
  TickUntilAnswered();
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(TextOf(kLabel), "MORE GAMES");
}

TEST_F(MoreGames, AProbeStillRunningWhenTheGameEndsIsAbandoned) {
  Open();
  PointProbeAt("/silent");
  // Twice the 30 seconds allowed below, so a Close that waited for the probe would fail the test.
  Service().timeoutSeconds = 60;
  Tap("Canvas/BtnGroup1/MoreGamesBtn");
  // Without a probe under way, Close would be quick anyway and the test would prove nothing.
  ASSERT_TRUE(Service().probing());
  const auto start = std::chrono::steady_clock::now();
  Close();
  // A hang guard: far below the probe's own limit, which it did not wait for.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_TRUE(opened.empty());
}

TEST_F(MoreGames, WithoutAnOpenerThePlayerIsTold) {
  Open();
  Application::SetUrlOpener(nullptr);
  Find("Menu")->GetComponent<MenuControler>()->fbUrl = "-not-an-address";
  Tap("Canvas/BtnGroup1/LikeBtn");
  // Checked straight after the tap, with no wait for a probe as in the tests above.
  EXPECT_TRUE(Shown("Canvas/Notice"));
  EXPECT_EQ(TextOf("Canvas/Notice"), "NO BROWSER TO OPEN THE PAGE");
}

TEST_F(MoreGames, LeaderboardOperationsDoNothingAndQuitFlushesTheStore) {
  Open();
  GameService& service = Service();
  service.ManualConnect();
  service.ShowLeaderBoard();
  service.SubmitScore();
  EXPECT_FALSE(service.HasConnected());
  store->SetInt("coin", 77);  // written, not yet flushed
  engine->persistentScene().Find("GameService")->GetComponent<ApplicationManager>()->Quit();
  EXPECT_TRUE(Application::quitRequested());
  // A second store on the same folder reads what reached the file, not the first store's memory,
  // so 77 shows up only if Quit flushed it.
  Store after(folder.path());
  EXPECT_EQ(after.GetInt("coin"), 77);
}

}  // namespace
}  // namespace sl::test
