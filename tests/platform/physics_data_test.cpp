// Bodies and areas from template data: fields by name, layers by name, copies that land.
#include "physics_test_util.h"
#include "platform/data/template_loader.h"

namespace sl::test {
namespace {

class PhysicsDataTest : public PhysicsTest {};

// The template comes in as text, goes through a batch load and is then copied into the world, so
// this covers the path from data to moving body. The fist has no body of its own and is a trigger
// above the feet, which is why the landing adds no trigger line to the journal.
TEST_F(PhysicsDataTest, FighterTemplateLandsOnTheGroundAndMirrorsItsFist) {
  const char* text = R"(<template name="Brawler" tag="Player" layer="Player">
  <component class="Rigidbody2D" mass="70" gravityScale="1" fixedRotation="true" bodyType="0"/>
  <component class="BoxCollider2D" size="0.8 1.8" offset="0 0.9"/>
  <object name="Fist" position="0.6 1.2">
    <component class="BoxCollider2D" size="0.3 0.3" isTrigger="true"/>
  </object>
</template>)";
  TemplateBatch batch(engine);
  batch.AddText(text, "brawler.xml");
  std::vector<std::string> errors;
  // A failed load may leave errors empty, and front() on an empty vector is undefined, hence the
  // check before it.
  ASSERT_TRUE(batch.Load(errors)) << (errors.empty() ? "" : errors.front());
  Ground();
  GameObject* f = engine.Instantiate(*engine.FindTemplate("Brawler"), {2, 3, 0}, {0, 180, 0});
  f->AddComponent<ContactLog>()->label = "brawler";
  EXPECT_EQ(f->layer(), NameToLayer("Player"));
  auto* rb = f->GetComponent<Rigidbody2D>();
  EXPECT_EQ(rb->mass, 70);
  EXPECT_TRUE(rb->fixedRotation);
  // Two seconds at 60 ticks a second; the fall from 3 units at gravity 30 takes about 0.45 s, so
  // the body has long settled.
  engine.RunTicks(120);
  EXPECT_NEAR(f->transform.position().y, 0, 0.02f);  // the box's foot is at its origin
  EXPECT_EQ(Take(), (Events{"ground CollisionEnter Brawler", "brawler CollisionEnter ground"}));
  // The fist sits 0.6 to the side, and the half turn about y puts it at 2 - 0.6 = 1.4. The body's
  // own box spans 1.6 to 2.4 there, so the point probe meets the fist alone.
  auto hits = Physics2D::RaycastAll({1.4f, f->transform.position().y + 1.2f}, {0, 0}, 0);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject()->name, "Fist");
}

}  // namespace
}  // namespace sl::test
