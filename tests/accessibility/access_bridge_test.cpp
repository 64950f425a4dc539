/*
 * Tests the accessibility bridge. A click it accepts is posted through its callback into a
 * recorder, and it reaches the toolkit only in the frame whose input carries it. Ids outside the
 * last published frame are refused, publish reports structure and focus changes, and a client
 * thread may snapshot and click while frames are published.
 */
#include "accessibility/access_bridge.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "recorded_clicks.h"
#include "sample_records.h"
#include "ui/style.h"
#include "ui/ui.h"
#include "ui/widgets.h"

namespace lwk::accessibility {
namespace {

using namespace test;

class AccessBridgeTest : public ::testing::Test {
 protected:
  RecordedClicks clicks;
  // Each accepted click goes into `clicks` instead of a window handle.
  AccessBridge bridge{[this](Id id) { clicks.post(id); }};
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
  // The empty first frame publishes the button's record, so the bridge knows its id.
  frame({});
  ASSERT_TRUE(bridge.click(button));
  // `this->clicks` is the recorder; the local `clicks` counts toolkit clicks.
  const std::vector<Id> posted = this->clicks.take();
  ASSERT_EQ(posted, std::vector<Id>{button});

  ui::FrameInput input;
  input.time = 1;
  input.accessibility_click = posted[0];
  frame(input);
  EXPECT_EQ(clicks, 1);
  input.time = 2;
  // Without the id the following frame sees no click, so one posted click counts once.
  input.accessibility_click.reset();
  frame(input);
  EXPECT_EQ(clicks, 1);
}

TEST_F(AccessBridgeTest, OnlyControlsOfTheLastFrameCanBeClicked) {
  EXPECT_FALSE(bridge.click(ACTIVE));  // nothing published yet
  bridge.publish(sample_records(), SAMPLE_MAPPING);
  EXPECT_FALSE(bridge.click(Id::from("elsewhere")));
  EXPECT_TRUE(clicks.take().empty());

  ASSERT_TRUE(bridge.click(ACTIVE));
  ASSERT_TRUE(bridge.click(MOVE_NOW));
  EXPECT_EQ(clicks.take(), (std::vector<Id>{ACTIVE, MOVE_NOW}));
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
  std::size_t taken = 0;
  for (int frame = 0; frame < 2000; ++frame) {
    auto records = sample_records();
    // Record 7 moves by 0, 1 or 2 points in turn, so consecutive frames publish differing bounds.
    records[7].bounds = records[7].bounds.translate({0, static_cast<float>(frame % 3)});
    bridge.publish(std::move(records), SAMPLE_MAPPING);
    taken += clicks.take().size();
  }
  done = true;
  client.join();
  // At least one client click was taken, whether inside the loop or after it.
  EXPECT_GT(taken + clicks.take().size(), 0u);
}

}  // namespace
}  // namespace lwk::accessibility
