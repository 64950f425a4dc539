#include "accessibility/access_bridge.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "sample_records.h"
#include "ui/style.h"
#include "ui/ui.h"
#include "ui/widgets.h"

namespace lwk::accessibility {
namespace {

using namespace test;

class AccessBridgeTest : public ::testing::Test {
 protected:
  std::atomic<int> frames_requested{0};
  AccessBridge bridge{[this] { ++frames_requested; }};
};

TEST_F(AccessBridgeTest, AClickReachesTheButtonInTheNextFrameAsAToolkitClick) {
  ui::Context ctx;
  ui::install_fonts(ctx);
  ui::install_theme_styles(ctx);
  int clicks = 0;
  Id button;
  const auto frame = [&](ui::FrameInput input) {
    ctx.begin_frame(input);
    ui::Ui root(ctx, Id::from("window"), input.screen);
    const ui::Response r = ui::text_button(root, "Move now", ui::ButtonStyle::Primary, 0);
    button = r.id;
    if (r.clicked) ++clicks;
    bridge.publish(ctx.end_frame().accessibility, {});
  };
  frame({});
  ASSERT_TRUE(bridge.click(button));
  EXPECT_EQ(frames_requested, 1);

  ui::FrameInput input;
  input.time = 1;
  input.accessibility_click = bridge.take_click();
  frame(input);
  EXPECT_EQ(clicks, 1);
  input.time = 2;
  input.accessibility_click = bridge.take_click();
  frame(input);
  EXPECT_EQ(clicks, 1);
}

TEST_F(AccessBridgeTest, ClicksWaitInOrderOnePerFrameAndOnlyForControlsOfTheLastFrame) {
  EXPECT_FALSE(bridge.click(ACTIVE));  // nothing published yet
  bridge.publish(sample_records(), SAMPLE_MAPPING);
  EXPECT_FALSE(bridge.click(Id::from("elsewhere")));
  EXPECT_EQ(frames_requested, 0);

  ASSERT_TRUE(bridge.click(ACTIVE));
  ASSERT_TRUE(bridge.click(MOVE_NOW));
  EXPECT_EQ(frames_requested, 2);
  EXPECT_EQ(bridge.take_click(), std::optional(ACTIVE));
  EXPECT_EQ(frames_requested, 3);  // one more frame for the click still waiting
  EXPECT_EQ(bridge.take_click(), std::optional(MOVE_NOW));
  EXPECT_EQ(bridge.take_click(), std::nullopt);
  EXPECT_EQ(frames_requested, 3);
}

TEST_F(AccessBridgeTest, PublishTellsWhatChangedSinceTheLastFrame) {
  const TreeChange first = bridge.publish(sample_records(), SAMPLE_MAPPING);
  EXPECT_TRUE(first.structure);
  EXPECT_EQ(first.focus, std::optional(ACTIVE));
  const TreeChange same = bridge.publish(sample_records(), SAMPLE_MAPPING);
  EXPECT_FALSE(same.structure);
  EXPECT_EQ(same.focus, std::nullopt);
}

// Clients call from their own threads while the UI thread publishes and takes clicks.
TEST_F(AccessBridgeTest, ClientsMayReadAndClickWhileFramesArePublished) {
  bridge.publish(sample_records(), SAMPLE_MAPPING);
  std::atomic<bool> done{false};
  std::thread client([&] {
    while (!done) {
      const auto snapshot = bridge.snapshot();
      if (snapshot->tree.find(MOVE_NOW)) (void)bridge.click(MOVE_NOW);
    }
  });
  int taken = 0;
  for (int frame = 0; frame < 2000; ++frame) {
    auto records = sample_records();
    records[7].bounds = records[7].bounds.translate({0, static_cast<float>(frame % 3)});
    bridge.publish(std::move(records), SAMPLE_MAPPING);
    if (bridge.take_click()) ++taken;
  }
  done = true;
  client.join();
  while (bridge.take_click()) ++taken;
  EXPECT_GT(taken, 0);
}

}  // namespace
}  // namespace lwk::accessibility
