/*
 * Exercises how a World's objects are found, parented, copied, watched for movement and reached by
 * name through their class tables. Each test builds a small hierarchy in a World of its own and
 * checks pointers, positions or text against it. Linker supplies references for the copy and path
 * tests, and the small Machine family supplies inheritance for component lookup. Work that belongs
 * to a frame, such as destruction or a scene load, shows its result after a Tick.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/world_fixture.h"

namespace hh::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Holds references so copies can be checked for pointing into the copy.
class Linker : public Behaviour {
  HH_CLASS(Linker, Behaviour)
 public:
  Ref<GameObject> inside;
  Ref<GameObject> outside;
  Ref<Recorder> recorder;
  std::vector<Ref<GameObject>> list;
  int setting = 0;
  Event<> onPoke;
  void Poke() { onPoke.Invoke(); }
};
HH_BIND(Linker) {
  b.field("inside", &Linker::inside);
  b.field("outside", &Linker::outside);
  b.field("recorder", &Linker::recorder);
  b.field("list", &Linker::list);
  b.field("setting", &Linker::setting);
  b.field("onPoke", &Linker::onPoke);
  b.method("Poke", &Linker::Poke);
}

// For looking components up by class: a chain with its own tables, a class that only inherits one, and
// an interface beside the component base.
class Pinger {
 public:
  virtual ~Pinger() = default;
  virtual int Ping() const = 0;
};
class Machine : public Behaviour {
  HH_CLASS(Machine, Behaviour)
};
HH_BIND(Machine) {}
// Pinger is not a component class and does not appear in the class table entry, so a lookup by
// Pinger has to find it through the C++ type itself.
class Crane : public Machine, public Pinger {
  HH_CLASS(Crane, Machine)
 public:
  int Ping() const override { return 7; }
};
HH_BIND(Crane) {}
class SmallCrane : public Crane {};  // no table of its own: found as a Crane and as itself

struct ObjectsTest : ::testing::Test {
  World world{QuietOptions()};
};

TEST_F(ObjectsTest, FindSeesActiveObjectsOnly) {
  GameObject& truck = world.CreateObject("Truck");
  truck.SetTag("Vehicle");
  truck.AddComponent<Recorder>();
  GameObject& hidden = world.CreateObject("Hidden");
  hidden.SetTag("Vehicle");
  hidden.SetActive(false);
  // Under is not switched off itself; it is inactive because of its parent, and searches must
  // respect that too.
  GameObject& under = world.CreateObject("Under", &hidden.transform());

  EXPECT_EQ(world.FindWithTag("Vehicle"), &truck);
  EXPECT_EQ(world.FindWithTag("vehicle"), nullptr) << "tags are exact";
  std::vector<GameObject*> all;
  world.FindGameObjectsWithTag("Vehicle", all);
  EXPECT_EQ(all.size(), 1u);
  EXPECT_EQ(world.Find("Under"), nullptr) << "parent inactive";
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), truck.GetComponent<Recorder>());
  truck.SetActive(false);
  EXPECT_EQ(world.FindWithTag("Vehicle"), nullptr);
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
  // The true argument brings inactive objects into the search.
  EXPECT_NE(world.FindObjectOfType<Recorder>(true), nullptr);
  EXPECT_EQ(world.FindByPath("Hidden/Under"), &under) << "paths reach inactive objects";
}

TEST_F(ObjectsTest, PathsNumberSameNamedSiblings) {
  GameObject& canvas = world.CreateObject("Canvas");
  world.CreateObject("Button", &canvas.transform());
  GameObject& second = world.CreateObject("Button", &canvas.transform());
  GameObject& spaced = world.CreateObject("Main Panel", &canvas.transform());
  // The first Button goes by its plain name, and the number counts from 1 among siblings of the
  // same name, so the second is #2.
  EXPECT_EQ(world.PathOf(second), "Canvas/Button#2");
  EXPECT_EQ(world.FindByPath("Canvas/Button#2"), &second);
  // The name contains a space, and the path is given in quotes.
  EXPECT_EQ(world.FindByPath("\"Canvas/Main Panel\""), &spaced);
  EXPECT_EQ(world.FindByPath("Canvas/Button#3"), nullptr);
  EXPECT_EQ(world.FindByPath("Nope"), nullptr);
}

TEST_F(ObjectsTest, TemplatesAreNeverActiveAndInstantiateCopiesDeeplyWithReferencesRemapped) {
  GameObject& outside = world.CreateObject("Outside");
  GameObject& tpl = world.CreateTemplate("Car");
  // Wheel is an ordinary object, but being parented under the template makes it part of it, so it
  // must stay inactive as well.
  GameObject& wheel = world.CreateObject("Wheel", &tpl.transform());
  wheel.transform().SetLocalPosition({1, 0, 2});
  Recorder& rec = wheel.AddComponent<Recorder>();
  rec.updates = 7;  // configuration carried by the copy
  Linker& link = tpl.AddComponent<Linker>();
  link.inside = &wheel;
  link.outside = &outside;
  link.recorder = &rec;
  // One entry points into the template and one outside it, so the copy has to treat entries of the
  // same list differently.
  link.list = {Ref<GameObject>(&wheel), Ref<GameObject>(&outside)};
  link.setting = 42;
  // The event stores a target and a method name. The target lies inside the template, so the copy
  // must redirect it like any other reference.
  link.onPoke.AddPersistent(rec, "Ping");
  tpl.SetTag("Traffic");

  EXPECT_FALSE(tpl.activeInHierarchy());
  EXPECT_FALSE(wheel.activeInHierarchy());
  EXPECT_EQ(world.FindWithTag("Traffic"), nullptr);
  world.Tick(kFrame);
  EXPECT_EQ(rec.updates, 7) << "a template never runs";

  GameObject& copy = world.Instantiate(tpl, Vector3{10, 0, 0}, Quaternion::identity());
  EXPECT_TRUE(copy.activeInHierarchy());
  EXPECT_EQ(copy.tag(), "Traffic");
  Linker* cl = copy.GetComponent<Linker>();
  ASSERT_NE(cl, nullptr);
  EXPECT_EQ(cl->setting, 42);
  Transform* cw = copy.transform().Find("Wheel");
  ASSERT_NE(cw, nullptr);
  // References to something inside the template now lead to the matching part of the copy, while
  // those leading outside keep their target. Without this the copy would act on the template.
  EXPECT_EQ(cl->inside.get(), &cw->gameObject());
  EXPECT_EQ(cl->outside.get(), &outside);
  EXPECT_EQ(cl->recorder.get(), cw->gameObject().GetComponent<Recorder>());
  EXPECT_EQ(cl->list[0].get(), &cw->gameObject());
  EXPECT_EQ(cl->list[1].get(), &outside);
  // The wheel keeps its local offset: {10, 0, 0} + {1, 0, 2} = {11, 0, 2}.
  EXPECT_EQ(cw->position(), (Vector3{11, 0, 2}));
  cl->Poke();
  EXPECT_EQ(cw->gameObject().GetComponent<Recorder>()->pings, 1);
  EXPECT_EQ(rec.pings, 0) << "the copy's event calls the copy";
  world.Tick(kFrame);
  // The copy began with the template's 7 and has run one frame.
  EXPECT_EQ(cw->gameObject().GetComponent<Recorder>()->updates, 8);
}

TEST_F(ObjectsTest, SetParentKeepsWorldValuesUnlessTold) {
  GameObject& parent = world.CreateObject("Parent");
  parent.transform().SetPosition({5, 0, 0});
  parent.transform().SetRotation(Quaternion::Euler(0, 90, 0));
  parent.transform().SetLocalScale({2, 2, 2});
  GameObject& child = world.CreateObject("Child");
  child.transform().SetPosition({5, 0, 3});
  child.transform().SetParent(&parent.transform());
  EXPECT_EQ(child.transform().position(), (Vector3{5, 0, 3}));
  EXPECT_EQ(child.transform().lossyScale(), Vector3::one());
  // The child sits 3 along world forward from the parent. In the parent's frame, yawed by 90
  // degrees, that is -3 on x, and the scale of 2 halves it to -1.5.
  EXPECT_EQ(child.transform().localPosition(), (Vector3{-1.5f, 0, 0}));
  // With false the local values are kept instead, so the local position becomes the world position
  // once the parent is gone.
  child.transform().SetParent(nullptr, false);
  EXPECT_EQ(child.transform().position(), (Vector3{-1.5f, 0, 0}));
  EXPECT_EQ(world.activeScene().roots().back(), &child);
}

// Systems that follow moves get the watched transforms and those above them that changed, each once.
TEST_F(ObjectsTest, MovedListHoldsChangedWatchedTransformsAndTheirAncestorsOnce) {
  Transform& a = world.CreateObject("A").transform();
  Transform& b = world.CreateObject("B", &a).transform();
  Transform& c = world.CreateObject("C", &b).transform();
  Transform& d = world.CreateObject("D", &a).transform();
  Transform& e = world.CreateObject("E").transform();
  std::vector<Transform*> moved;
  // Fetches the list and returns the names sorted, so that the tests do not depend on the order in
  // which moves are reported. Calling it also empties the world's list, so each call shows the
  // moves since the last one.
  auto take = [&] {
    world.TakeMovedTransforms(moved);
    std::vector<std::string> names;
    for (Transform* t : moved) names.push_back(t->gameObject().name());
    std::sort(names.begin(), names.end());
    return names;
  };
  using Names = std::vector<std::string>;
  c.AddWatch();
  EXPECT_EQ(take(), Names{});
  d.SetLocalPosition({1, 0, 0});
  e.SetLocalPosition({1, 0, 0});
  EXPECT_EQ(take(), Names{}) << "nothing watched at or below D and E";
  c.SetLocalPosition({1, 0, 0});
  c.SetLocalRotation(Quaternion::Euler(0, 30, 0));
  a.SetLocalScale({2, 2, 2});
  b.SetLocalPosition({0, 1, 0});
  a.SetLocalPosition({0, 0, 1});
  // A and C changed twice and B once, yet each name appears once.
  EXPECT_EQ(take(), (Names{"A", "B", "C"}));
  EXPECT_EQ(take(), Names{}) << "the list starts empty after each take";
  // The watch moves with its transform to the new parent.
  c.SetParent(&e);
  EXPECT_EQ(take(), Names{"C"});
  a.SetLocalPosition({3, 0, 0});
  b.SetLocalPosition({0, 2, 0});
  e.SetLocalPosition({0, 0, 3});
  // A and B have nothing watched below them any more, so their moves go unreported, while E now
  // has C beneath it.
  EXPECT_EQ(take(), Names{"E"});
  c.RemoveWatch();
  e.SetLocalPosition({0, 0, 4});
  c.SetLocalPosition({0, 0, 4});
  EXPECT_EQ(take(), Names{});
  // A watched transform destroyed while on the list leaves it, and its watch leaves its parent's count.
  d.AddWatch();
  // Puts D on the list just before it is destroyed. The list hands out raw pointers, so an entry
  // left behind would dangle.
  d.SetLocalPosition({2, 0, 0});
  world.Destroy(d.gameObject());
  world.Tick(kFrame);
  EXPECT_EQ(take(), Names{});
  a.SetLocalPosition({4, 0, 0});
  EXPECT_EQ(take(), Names{});
  // The count must drop with the destroyed child; otherwise A would go on being reported for a
  // watch that no longer exists.
  EXPECT_EQ(a.watchedInSubtree(), 0);
}

TEST_F(ObjectsTest, ReparentingUnderInactiveParentDisables) {
  GameObject& off = world.CreateObject("Off");
  off.SetActive(false);
  Recorder& r = world.CreateObject("R").AddComponent<Recorder>();
  world.Tick(kFrame);
  EXPECT_TRUE(r.isActiveAndEnabled());
  r.transform().SetParent(&off.transform());
  // The change shows at once, without waiting for a Tick. The single update counted below is from
  // the frame before the move.
  EXPECT_FALSE(r.isActiveAndEnabled());
  world.Tick(kFrame);
  EXPECT_EQ(r.updates, 1);
}

TEST_F(ObjectsTest, RotateAroundAndLookAtFollowTheConventions) {
  Transform& t = world.CreateObject("Cam").transform();
  t.SetPosition({0, 0, -10});
  t.RotateAround(Vector3::zero(), Vector3::up(), 90);
  // A positive turn about up takes forward to right, so a point behind the centre moves to its
  // left.
  EXPECT_EQ(t.position(), (Vector3{-10, 0, 0}));
  t.LookAt(Vector3::zero());
  EXPECT_EQ(t.forward(), Vector3::right());
  // Looking from {-10, 0, 0} to the origin means facing right, which is a yaw of 90.
  EXPECT_NEAR(t.eulerAngles().y, 90.0f, 1e-3);
}

TEST_F(ObjectsTest, ClassTableReadsWritesAndCallsByName) {
  GameObject& o = world.CreateObject("O");
  Recorder& r = o.AddComponent<Recorder>();
  const ClassInfo& info = r.GetClass();
  EXPECT_TRUE(info.IsA("Behaviour"));
  ASSERT_NE(info.FindField("updates"), nullptr);
  EXPECT_TRUE(info.FindField("updates")->set(r, "12", &world));
  EXPECT_EQ(r.updates, 12);
  // Text that does not parse as the field's type is refused through the return value, which
  // callers need to check.
  EXPECT_FALSE(info.FindField("updates")->set(r, "twelve", &world));
  EXPECT_EQ(info.FindField("enabled")->get(r, &world), "true");
  const MethodInfo* twice = info.FindMethod("Twice");
  ASSERT_NE(twice, nullptr);
  EXPECT_EQ(twice->argKind, Arg::Kind::Int);
  // A method's argument arrives as text and is converted by the kind the table records before the
  // call. Parsing can fail, hence the optional, which is asserted before it is dereferenced.
  auto arg = ClassInfo::ParseArg(twice->argKind, "21", &world);
  ASSERT_TRUE(arg);
  // The result comes back as text as well: 21 doubled is "42".
  EXPECT_EQ(twice->call(r, *arg), std::optional<std::string>("42"));
  EXPECT_EQ(o.GetComponentByClass("Recorder"), &r);
  EXPECT_EQ(o.transform().GetClass().FindField("position")->get(o.transform(), &world), "(0, 0, 0)");
}

TEST_F(ObjectsTest, ComponentsAreFoundByTheirClassAndEveryBase) {
  GameObject& o = world.CreateObject("Site");
  Recorder& r = o.AddComponent<Recorder>();
  Machine& m = o.AddComponent<Machine>();
  GameObject& p = world.CreateObject("Pit");
  SmallCrane& small = p.AddComponent<SmallCrane>();
  const GameObject& constant = o;

  EXPECT_EQ(o.GetComponent<Recorder>(), &r);
  EXPECT_EQ(o.GetComponent<Machine>(), &m);
  EXPECT_EQ(o.GetComponent<Crane>(), nullptr) << "a base is not its derived class";
  EXPECT_EQ(o.GetComponent<Pinger>(), nullptr);
  EXPECT_EQ(constant.GetComponent<const Machine>(), &m);
  // Both added components are Behaviours, so the order of adding decides which one a single lookup
  // returns.
  EXPECT_EQ(o.GetComponent<Behaviour>(), &r) << "the first that is one, in order";
  std::vector<Behaviour*> all;
  o.GetComponents<Behaviour>(all);
  EXPECT_EQ(all, (std::vector<Behaviour*>{&r, &m}));

  EXPECT_EQ(p.GetComponent<SmallCrane>(), &small);
  // The same object answers to its own class, to Crane and to Machine, though SmallCrane has no
  // table.
  EXPECT_EQ(p.GetComponent<Crane>(), &small);
  EXPECT_EQ(p.GetComponent<Machine>(), &small);
  EXPECT_EQ(p.GetComponent<Recorder>(), nullptr);
  ASSERT_NE(p.GetComponent<Pinger>(), nullptr);
  EXPECT_EQ(p.GetComponent<Pinger>()->Ping(), 7);
  EXPECT_EQ(p.GetComponent<Component>(), &p.transform()) << "the transform comes first";
}

TEST_F(ObjectsTest, ReferenceFieldsPrintAndTakePaths) {
  GameObject& a = world.CreateObject("A");
  GameObject& b = world.CreateObject("B", &a.transform());
  b.AddComponent<Recorder>();
  Linker& l = a.AddComponent<Linker>();
  const FieldInfo* f = l.GetClass().FindField("recorder");
  EXPECT_EQ(f->get(l, &world), "null");
  // The path names an object, and the field takes the component of its own type found there.
  // Reading the field turns the reference back into the object's path.
  EXPECT_TRUE(f->set(l, "A/B", &world));
  EXPECT_EQ(l.recorder.get(), b.GetComponent<Recorder>());
  EXPECT_EQ(f->get(l, &world), "A/B");
  EXPECT_FALSE(f->set(l, "A/Missing", &world));
  world.Destroy(b);
  world.Tick(kFrame);
  EXPECT_EQ(f->get(l, &world), "null") << "a destroyed target reads as missing";
}

}  // namespace
}  // namespace hh::test

namespace hh::test {
namespace {

// A plain struct works as a set of per-world values; its member initialisers are the defaults the
// test expects on first use.
struct RunStatics {
  float fill = 0;
  bool loading = true;
};

TEST(WorldStatics, SurviveSceneLoadsAndStartFromTheirDefaults) {
  World world(QuietOptions());
  world.SetBuildList({{"A", [](World&) {}}, {"B", [](World&) {}}});
  // No earlier setup is needed: asking for the type is enough to get an instance with its
  // defaults.
  EXPECT_TRUE(world.Statics<RunStatics>().loading);
  world.Statics<RunStatics>().fill = 40;
  world.LoadScene(1);
  // The requested load takes place in this Tick, so the check after it really follows a scene
  // change.
  world.Tick(1.0 / 60);
  EXPECT_FLOAT_EQ(world.Statics<RunStatics>().fill, 40);
  World other(QuietOptions());
  EXPECT_FLOAT_EQ(other.Statics<RunStatics>().fill, 0) << "one set per world, no process globals";
}

}  // namespace
}  // namespace hh::test
