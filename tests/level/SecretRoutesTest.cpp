// The shipped scenes: every secret level has its way in, a gem post keyed to a
// gem that is found somewhere else.
#include <gtest/gtest.h>

#include <map>

#include "LevelFixture.h"
#include "level/SecretLevelMaster.h"
#include "objects/GemPost.h"

namespace {

TEST(SecretRoutes, EverySecretLevelHasOneGemPostKeyedToAGemFoundElsewhere) {
  engine::Engine e({.contentFolder = std::string(TRICKSHOT_SOURCE_DIR) + "/content", .headless = true});
  ASSERT_TRUE(e.content().errors().empty());
  struct Post {
    int inScene, gem;
  };
  std::map<int, std::vector<Post>> postsTo;  // secret level's build index -> posts that open it
  std::map<int, int> gemOfSecret;            // secret level's build index -> the gem it awards
  for (int scene = 1; scene < static_cast<int>(e.content().scenes().size()); ++scene) {
    leveltest::ResetClassFields();
    ASSERT_TRUE(e.loadSceneNow(scene)) << scene;
    for (engine::Object* o : e.allObjects()) {
      if (auto* post = o->component<game::GemPost>()) postsTo[post->Level].push_back({scene, post->Gem});
      if (auto* master = o->component<game::SecretLevelMaster>()) gemOfSecret[scene] = master->GemID;
    }
  }
  ASSERT_EQ(gemOfSecret.size(), 8u);
  for (const auto& [secret, gem] : gemOfSecret) {
    SCOPED_TRACE("secret level at build index " + std::to_string(secret));
    ASSERT_EQ(postsTo[secret].size(), 1u);
    const Post& post = postsTo[secret].front();
    EXPECT_NE(post.inScene, secret);
    EXPECT_NE(post.gem, gem) << "the post would need the gem found behind it";
  }
  for (const auto& [target, posts] : postsTo) EXPECT_TRUE(gemOfSecret.count(target)) << "a post leads to " << target;
}

}  // namespace
