#include <vector>

#include <gtest/gtest.h>

#include "engine/mesh/Mesh.h"

namespace {
using engine::Color;
using engine::Mesh;

TEST(MeshTest, VertexColoursMatchTheVertices) {
    Mesh mesh;
    mesh.setVertices({{0, 0, 0}, {1, 0, 0}});
    mesh.setColors({Color::red(), Color::blue()});
    EXPECT_EQ(mesh.colors(), (std::vector<Color>{Color::red(), Color::blue()}));

    // A list of the wrong length is refused; the old colours stay.
    mesh.setColors({Color::green()});
    EXPECT_EQ(mesh.colors().size(), 2u);
    mesh.setColors({});
    EXPECT_TRUE(mesh.colors().empty());

    // New vertices of another count drop colours that no longer fit.
    mesh.setColors({Color::red(), Color::blue()});
    mesh.setVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_EQ(mesh.vertexCount(), 3);
    EXPECT_TRUE(mesh.colors().empty());
}

} // namespace
