// The advertising platform pieces that scripts cannot reach: the real ping (loopback only), the
// second network's reward text, and the adaptive banner width.
#include <gtest/gtest.h>

#include <string>

#include "ads/admob_gp.h"
#include "ads/reward_event_text.h"
#include "platform/adsdk/ad_world.h"
#include "platform/adsdk/network_ping.h"
#include "platform/adsdk/reachability.h"

namespace {

// The third field must exist but may be empty, and extra fields are ignored. The amount must be a
// number to its last character, so "1x" fails, and "||" fails because its amount is empty.
TEST(RewardEventText, NeedsThreeFieldsAndANumericAmount) {
  struct Case {
    const char* text;
    bool reward;
  } cases[] = {
      {"REWARDAPPROVEDINFO|1|coins", true},
      {"REWARDAPPROVEDINFO|2.5|gems|extra", true},
      {"REWARDAPPROVEDINFO", false},
      {"REWARDAPPROVEDINFO|1", false},
      {"REWARDAPPROVEDINFO|1|", true},
      {"REWARDAPPROVEDINFO||coins", false},
      {"REWARDAPPROVEDINFO|x|coins", false},
      {"REWARDAPPROVEDINFO|1x|coins", false},
      {"||", false},
      {"|", false},
      {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(reward_event_text::isRewardApproved(c.text), c.reward) << '"' << c.text << '"';
}

// The width is divided by the scale and cut to an int: 1000 / 3 gives 333. A safe area above zero
// wins even when the screen is wider, as with 1079.9 against 2000.
TEST(AdaptiveBanner, SafeAreaFirstThenScreenTruncatedTowardZero) {
  EXPECT_EQ(AdMob_GP::adaptiveWidth(1079.9f, 2000.0f, 1.0f), 1079);
  EXPECT_EQ(AdMob_GP::adaptiveWidth(0.0f, 1079.9f, 1.0f), 1079);  // no safe area: the screen
  EXPECT_EQ(AdMob_GP::adaptiveWidth(2160.0f, 0.0f, 2.0f), 1080);
  EXPECT_EQ(AdMob_GP::adaptiveWidth(1000.0f, 0.0f, 3.0f), 333);
}

// A browser going offline and online again: while its link is down nothing is reachable and no
// ad fills, whatever the reachability says; once it is back, so is the reachability it had.
TEST(Reachability, ALinkDownReachesNothingAndTheReachabilityComesBackWithTheLink) {
  for (const pk::Reachability r : {pk::Reachability::Carrier, pk::Reachability::LocalNetwork}) {
    pk::NetReachability::set(r);
    pk::NetReachability::setLinkUp(false);
    EXPECT_EQ(pk::NetReachability::get(), pk::Reachability::NotReachable) << int(r);
    EXPECT_FALSE(pk::NetReachability::online()) << int(r);
    EXPECT_FALSE(pk::AdWorld::fills(pk::AdNetwork::First, pk::AdFormat::Interstitial)) << int(r);
    pk::NetReachability::setLinkUp(false);  // told again each frame while it stays down
    pk::NetReachability::setLinkUp(true);
    EXPECT_EQ(pk::NetReachability::get(), r);
    EXPECT_TRUE(pk::NetReachability::online());
    EXPECT_TRUE(pk::AdWorld::fills(pk::AdNetwork::First, pk::AdFormat::Interstitial)) << int(r);
  }
  pk::NetReachability::set(pk::Reachability::NotReachable);
  pk::NetReachability::setLinkUp(true);
  EXPECT_FALSE(pk::NetReachability::online());  // an offline setting stays offline
}

TEST(Ping, ScriptedAnswersInsideTheCallOrAfterFrames) {
  pk::PingService& s = pk::PingService::get();
  s.setMode(pk::PingService::Mode::Scripted);
  // The arguments are the reported time and the number of ticks to wait; with 0 ticks the ping is
  // done before start returns.
  s.scriptAnswer(0, 0);
  pk::Ping now = s.start("127.0.0.1");
  EXPECT_TRUE(now.isDone());
  EXPECT_EQ(now.time(), 0);
  s.scriptAnswer(119, 2);
  pk::Ping later = s.start("127.0.0.1");
  s.tick();
  EXPECT_FALSE(later.isDone());
  s.tick();
  EXPECT_TRUE(later.isDone());
  EXPECT_EQ(later.time(), 119);
  s.scriptTimeout();
  pk::Ping never = s.start("127.0.0.1");
  for (int i = 0; i < 10; ++i) s.tick();
  EXPECT_FALSE(never.isDone());
  // Counts the starts, so the ping that never finished is included.
  EXPECT_EQ(s.takeStarted().size(), 3u);
}

TEST(Ping, RealEchoToLoopback) {
  const int rtt = pk::PingService::echoOnce("127.0.0.1", 2000);
  // -2 reports that the machine forbids the socket, so the test is skipped there; -1, checked
  // below, covers text that is no address.
  if (rtt == -2) GTEST_SKIP() << "unprivileged ICMP sockets are not allowed here";
  ASSERT_GE(rtt, 0) << "no echo reply from 127.0.0.1";
  EXPECT_EQ(pk::PingService::echoOnce("not-an-address", 100), -1);
}

}  // namespace
