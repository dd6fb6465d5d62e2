/*
 * Checks how objects are found, arranged and replaced in the scene tree. The fixture builds one
 * small hierarchy with an inactive object and a disabled component, and the queries treat the two
 * differently: inactive objects are skipped unless asked for, disabled components are not. Marker
 * ids let results be compared as plain strings in hierarchy order. The other tests move, reorder,
 * swap or destroy parts of the tree and check that activity, handles and transforms follow.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "support/LifecycleProbe.h"
#include "support/SceneFixture.h"

using engine::Component;
using engine::GameObject;
using engine::Object;
using engine::ObjectRef;
using engine::Transform;
using testsupport::CallLog;
using testsupport::LifecycleProbe;

namespace {

// Has no tie to Component, so finding it through a component query depends on the real type of the
// component at run time.
struct IGreeter {
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};

class Marker : public Component {
public:
    explicit Marker(std::string id = "") : id(std::move(id)) {}
    std::string id;
};

// Being a Marker as well, it turns up in Marker queries, after the plain one on the same object.
class Greeter : public Marker, public IGreeter {
public:
    using Marker::Marker;
    std::string Greet() const override { return "hello from " + id; }
};

std::vector<std::string> Ids(const std::vector<Marker*>& markers) {
    std::vector<std::string> ids;
    for (auto* m : markers)
        ids.push_back(m->id);
    return ids;
}

class GameObjectTest : public testsupport::SceneFixture {
protected:
    // root(r) -> a(a1, a2) -> a-child(ac, inactive object); root -> b(b, disabled component)
    void SetUp() override {
        root = &GameObject::Create("root");
        root->AddComponent<Marker>("r");
        a = &GameObject::Create("a", *root);
        a->AddComponent<Marker>("a1");
        a->AddComponent<Greeter>("a2");
        aChild = &GameObject::Create("a-child", *a);
        aChild->AddComponent<Marker>("ac");
        aChild->SetActive(false);
        b = &GameObject::Create("b", *root);
        // Disables the component only. The object stays active, so "b" is still found by queries
        // that skip inactive objects.
        b->AddComponent<Marker>("b").setEnabled(false);
    }
    GameObject* root = nullptr;
    GameObject* a = nullptr;
    GameObject* aChild = nullptr;
    GameObject* b = nullptr;
};

TEST_F(GameObjectTest, ComponentQueriesFollowTheHierarchyAndTheActiveFlag) {
    EXPECT_EQ(a->GetComponent<Marker>()->id, "a1");
    EXPECT_EQ(Ids(a->GetComponents<Marker>()), (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(a->GetComponent<Greeter>()->id, "a2");
    EXPECT_EQ(a->GetComponent<LifecycleProbe>(), nullptr);
    EXPECT_NE(a->GetComponent<Transform>(), nullptr);

    EXPECT_EQ(Ids(root->GetComponentsInChildren<Marker>()), (std::vector<std::string>{"r", "a1", "a2", "b"}));
    // ac comes between a2 and b: a child's whole subtree is visited before the next sibling.
    EXPECT_EQ(Ids(root->GetComponentsInChildren<Marker>(true)),
              (std::vector<std::string>{"r", "a1", "a2", "ac", "b"}));
    // The start object is no exception: aChild is inactive, so its own Marker is skipped.
    EXPECT_EQ(aChild->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(aChild->GetComponentInChildren<Marker>(true)->id, "ac");
    EXPECT_EQ(root->GetComponentInChildren<Greeter>()->id, "a2");

    // The inactive object itself is skipped unless asked for; its active parent is not.
    EXPECT_EQ(aChild->GetComponentInParent<Marker>()->id, "a1");
    EXPECT_EQ(aChild->GetComponentInParent<Marker>(true)->id, "ac");
    EXPECT_EQ(aChild->GetComponentInParent<Greeter>()->id, "a2");
    EXPECT_EQ(b->GetComponentInParent<Marker>()->id, "b");
    // The search begins on the component's own object, whose second Marker is the Greeter.
    EXPECT_EQ(a->GetComponent<Marker>()->GetComponentInParent<Greeter>()->id, "a2");
}

TEST_F(GameObjectTest, FindObjectsOfTypeSeesEveryLiveObjectAndInactiveOnesWhenAsked) {
    EXPECT_EQ(Ids(Object::FindObjectsOfType<Marker>()), (std::vector<std::string>{"r", "a1", "a2", "b"}));
    EXPECT_EQ(Ids(Object::FindObjectsOfType<Marker>(true)),
              (std::vector<std::string>{"r", "a1", "a2", "ac", "b"}));
    EXPECT_EQ(Object::FindObjectOfType<Greeter>()->id, "a2");

    auto& lonely = GameObject::Create("lonely");
    lonely.SetActive(false);
    lonely.AddComponent<LifecycleProbe>(std::make_shared<CallLog>(), "x");
    EXPECT_EQ(Object::FindObjectOfType<LifecycleProbe>(), nullptr);
    EXPECT_NE(Object::FindObjectOfType<LifecycleProbe>(true), nullptr);

    Object::DestroyImmediate(*a);
    // a took its child with it, and the search sees neither although the frame has not ended.
    EXPECT_EQ(Ids(Object::FindObjectsOfType<Marker>(true)), (std::vector<std::string>{"r", "b"}));
    EXPECT_EQ(Object::FindObjectOfType<Greeter>(true), nullptr);
}

TEST_F(GameObjectTest, InterfaceLookupsAndHandles) {
    IGreeter* greeter = root->GetComponentInChildren<IGreeter>();
    ASSERT_NE(greeter, nullptr);
    EXPECT_EQ(greeter->Greet(), "hello from a2");
    ObjectRef<IGreeter> ref = greeter;
    // A handle may be typed as a base: the Greeter is held here as a Marker.
    ObjectRef<Marker> marker = a->GetComponent<Greeter>();
    EXPECT_TRUE(ref);
    EXPECT_EQ(ref->Greet(), "hello from a2");
    EXPECT_TRUE(ref == greeter);
    Object::Destroy(*root);
    RunFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(marker);
    EXPECT_THROW(ref->Greet(), engine::MissingReferenceError);
    EXPECT_FALSE(ObjectRef<IGreeter>());
    // A handle that was never set is false as well, so IsDestroyed is what tells the two cases
    // apart.
    EXPECT_FALSE(ObjectRef<IGreeter>().IsDestroyed());
}

TEST_F(GameObjectTest, ReparentingSwitchesActivityAndRefusesCycles) {
    auto log = std::make_shared<CallLog>();
    auto& mover = GameObject::Create("mover");
    mover.AddComponent<LifecycleProbe>(log, "m");
    mover.transform().SetParent(&aChild->transform());
    EXPECT_FALSE(mover.activeInHierarchy());
    mover.transform().SetParent(&b->transform());
    EXPECT_TRUE(mover.activeInHierarchy());
    // Adding the probe to an active object gives Awake and OnEnable, the move under the inactive
    // a-child gives OnDisable, and the move under b gives OnEnable. Awake is not repeated.
    EXPECT_EQ(*log, (CallLog{"m.Awake", "m.OnEnable", "m.OnDisable", "m.OnEnable"}));
    EXPECT_TRUE(mover.transform().IsChildOf(root->transform()));
    EXPECT_EQ(&mover.transform().root(), &root->transform());

    core::LogCapture capture;
    // mover sits under b and b under root, so this would close a loop. The call logs an error and
    // leaves both parents as they were.
    root->transform().SetParent(&mover.transform());
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Error, "own descendant"));
    EXPECT_EQ(root->transform().parent(), nullptr);
    EXPECT_EQ(mover.transform().parent(), &b->transform());
}

TEST_F(GameObjectTest, SiblingOrderOfChildrenAndRoots) {
    auto& c = GameObject::Create("c", *root);
    auto names = [&] {
        std::vector<std::string> out;
        for (Transform* t : root->transform().children())
            out.push_back(t->gameObject().name());
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(c.transform().GetSiblingIndex(), 2);
    c.transform().SetAsFirstSibling();
    EXPECT_EQ(names(), (std::vector<std::string>{"c", "a", "b"}));
    a->transform().SetAsLastSibling();
    EXPECT_EQ(names(), (std::vector<std::string>{"c", "b", "a"}));
    // An index past the end is cut to the last place: from c, b, a, the b moves behind a.
    b->transform().SetSiblingIndex(99);
    EXPECT_EQ(names(), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(&root->transform().GetChild(1), &a->transform());
    EXPECT_THROW(root->transform().GetChild(3), std::out_of_range);

    auto& second = GameObject::Create("second-root");
    // Roots are ordered among themselves too: root has index 0, so the second one starts at 1.
    EXPECT_EQ(second.transform().GetSiblingIndex(), 1);
    second.transform().SetAsFirstSibling();
    EXPECT_EQ(root->scene().GetRootGameObjects().front(), &second);
}

class WideTransform : public Transform {
public:
    float width = 100;
};

TEST_F(GameObjectTest, ASpecialisedTransformReplacesThePlainOneInPlace) {
    a->transform().setLocalPosition({1, 2, 3});
    a->transform().setLocalRotationZ(45);
    ObjectRef<Transform> oldTransform = a->transform();
    // The new transform takes the place of the old one instead of joining it. Position, rotation,
    // scale, parent and child carry over, while the handle to the old one goes dead.
    auto& wide = a->AddComponent<WideTransform>();
    EXPECT_EQ(&a->transform(), &wide);
    EXPECT_EQ(a->GetComponent<Transform>(), &wide);
    EXPECT_EQ(wide.localPosition(), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(wide.localRotationZ(), 45);
    EXPECT_EQ(wide.localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(wide.childCount(), 1);
    EXPECT_EQ(wide.parent(), &root->transform());
    EXPECT_FALSE(oldTransform);
    // Asking again returns the one already in place.
    EXPECT_EQ(&a->AddComponent<WideTransform>(), &wide);
}

TEST_F(GameObjectTest, CreatingUnderADestroyedParentFallsBackToTheSceneRoot) {
    Object::DestroyImmediate(*b);
    core::LogCapture capture;
    // The destroyed object's memory lasts until the end of the frame, so this is safe to ask.
    auto& orphan = GameObject::Create("orphan", *b);
    EXPECT_EQ(orphan.transform().parent(), nullptr);
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Warning, "destroyed object 'b'"));
    // Creating under a dead object only warns, but adding a component to it throws.
    EXPECT_THROW(b->AddComponent<Marker>(), engine::MissingReferenceError);
}

} // namespace
