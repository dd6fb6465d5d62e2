/*
 * Checks the colour helpers that act on live components: setters for UI images and sprite
 * renderers, and the reading and writing of mesh vertex colours. Within a test each step starts
 * from the colour the step before left, so the order matters. ChangeMeshColor reaches the mesh
 * through the object of whatever component it is given, while GetMeshColor takes the filter
 * itself.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/mesh/MeshFilter.h"
#include "engine/sprites/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "foundation/utils/ColorHelpers.h"
#include "support/SceneFixture.h"

namespace {
using namespace foundation;
using engine::Color;
using engine::GameObject;

class ColorSetterTest : public testsupport::SceneFixture {};

TEST_F(ColorSetterTest, GraphicAndSpriteRendererSetters) {
    auto& image = GameObject::Create("Image").AddComponent<engine::Image>();
    auto& sprite = GameObject::Create("Sprite").AddComponent<engine::SpriteRenderer>();
    image.setColor({1, 0, 0, 1});
    sprite.setColor({1, 0, 0, 1});

    SetAlpha(image, 0.25f);
    SetAlpha(sprite, 0.25f);
    EXPECT_EQ(image.color(), Color(1, 0, 0, 0.25f));
    EXPECT_EQ(sprite.color(), Color(1, 0, 0, 0.25f));

    // Pure red has a single lit channel, so a value of 0.5 halves just that one, and the alpha set
    // before survives.
    SetColorV(image, 0.5f);
    SetColorV(sprite, 0.5f);
    EXPECT_EQ(image.color(), Color(0.5f, 0, 0, 0.25f));
    EXPECT_EQ(sprite.color(), Color(0.5f, 0, 0, 0.25f));

    // Without saturation the three channels all equal the value, 0.5 from the step before.
    SetColorS(image, 0);
    SetColorS(sprite, 0);
    EXPECT_EQ(image.color(), Color(0.5f, 0.5f, 0.5f, 0.25f));
    EXPECT_EQ(sprite.color(), Color(0.5f, 0.5f, 0.5f, 0.25f));
}

TEST_F(ColorSetterTest, MeshVertexColours) {
    auto& go = GameObject::Create("Mesh");
    auto& filter = go.AddComponent<engine::MeshFilter>();
    auto& holder = go.AddComponent<engine::SpriteRenderer>(); // any component of the object will do

    // No mesh yet: nothing happens, and the colour reads as white.
    ChangeMeshColor(holder, Color::red());
    EXPECT_EQ(GetMeshColor(&filter), Color::white());
    EXPECT_EQ(GetMeshColor(nullptr), Color::white());

    auto mesh = std::make_shared<engine::Mesh>();
    mesh->setVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    filter.setMesh(mesh);
    EXPECT_EQ(GetMeshColor(&filter), Color::white()); // no vertex colours

    ChangeMeshColor(holder, Color(0, 1, 0, 0.5f));
    // The mesh had three vertices and no colours, so the list has to be created with one entry per
    // vertex, not merely overwritten.
    ASSERT_EQ(mesh->colors().size(), 3u);
    for (const Color& c : mesh->colors())
        EXPECT_EQ(c, Color(0, 1, 0, 0.5f));
    EXPECT_EQ(GetMeshColor(&filter), Color(0, 1, 0, 0.5f));

    ChangeMeshColor(holder, engine::Color32(255, 0, 0, 255));
    EXPECT_EQ(mesh->colors()[2], Color::red());
    // The packed form is read as RRGGBBAA: the third byte is blue, the last alpha.
    ChangeMeshColor(holder, 0x0000FFFFu);
    EXPECT_EQ(GetMeshColor(&filter), Color::blue());

    // An object without a mesh filter is left alone.
    auto& bare = GameObject::Create("Bare").AddComponent<engine::SpriteRenderer>();
    ChangeMeshColor(bare, Color::red());
}

} // namespace
