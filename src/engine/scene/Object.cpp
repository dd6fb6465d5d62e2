/*
 * Numbers new objects and forwards requests to destroy or build them to the world concerned. A
 * parent decides the world; without one the current world is used.
 */
#include "engine/scene/Object.h"

#include "engine/scene/GameObject.h"

namespace engine {
namespace {
// A plain counter, so objects must be created on one thread at a time; the first gets 1.
int g_nextInstanceId = 0;
} // namespace

Object::Object() : instanceId_(++g_nextInstanceId) {}

void Object::Destroy(GameObject* obj) {
    // An object merely awaiting destruction still passes this test.
    if (!obj || obj->IsDestroyed()) return;
    obj->world().Destroy(*obj);
}

void Object::DestroyImmediate(GameObject* obj) {
    if (!obj || obj->IsDestroyed()) return;
    obj->world().DestroyImmediate(*obj);
}

void Object::DontDestroyOnLoad(GameObject& obj) {
    obj.world().DontDestroyOnLoad(obj);
}

GameObject& Object::Instantiate(const TemplateBuilder& builder, Transform* parent,
                                const InstantiateHook& prepare) {
    World& world = parent ? parent->gameObject().world() : World::Current();
    return world.Instantiate(builder, parent, prepare);
}

GameObject& Object::Instantiate(const TemplateBuilder& builder, GameObject& parent,
                                const InstantiateHook& prepare) {
    return Instantiate(builder, &parent.transform(), prepare);
}

} // namespace engine
