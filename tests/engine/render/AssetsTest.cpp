#include <gtest/gtest.h>

#include <tiny_gltf.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <glm/gtc/constants.hpp>
#include <limits>

#include "engine/render/MeshLibrary.h"
#include "engine/render/PngFile.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteLibrary.h"
#include "tests/engine/render/GltfFixture.h"
#include "tests/support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A scratch data folder for asset files written by the test.
class AssetDir {
  public:
    AssetDir() {
        fs::create_directories(tmp_.path() / "meshes");
        fs::create_directories(tmp_.path() / "sprites");
    }
    // The folder has to be meshes or sprites, since only those two are created and an ofstream
    // makes no missing folders. Writing the same name again replaces the old content, which the
    // bad-file tests depend on.
    std::string write(const std::string& folder, const std::string& name, const std::string& json) {
        const std::string file = tmp_.file(folder + "/" + name + ".json");
        // The stream is a temporary, so the file is flushed and closed when this statement ends
        // and a loader can read it straight away.
        std::ofstream(file) << json;
        return file;
    }
    std::string dir() const { return tmp_.path().string(); }

  private:
    test::TempDir tmp_;
};

// Signed volume: positive exactly when the triangles wind outward.
double volume(const MeshData& m) {
    double v = 0.0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const glm::dvec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                         c = m.positions[m.indices[i + 2]];
        // Each triangle adds the signed tetrahedron it forms with the origin. On a closed mesh the
        // parts outside the solid cancel, so the sum does not depend on where the origin lies;
        // reversed winding flips its sign.
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return v;
}

}  // namespace

TEST(Shapes, AreClosedOutwardSolidsOfTheirNamedSize) {
    const double pi = glm::pi<double>();
    struct Case {
        std::string name;
        double volume;
    };
    // The sphere has radius 0.5, so 4/3 * pi * 0.125 = pi / 6. The capsule is a cylinder of radius
    // 0.5 and height 1 plus that same sphere. The torus has ring radius 0.5 and tube radius 0.125,
    // put into 2 * pi^2 * R * r^2.
    const Case cases[] = {
        {"box", 1.0},
        {"sphere", pi / 6.0},
        {"capsule", pi * 0.25 * 1.0 + 4.0 / 3.0 * pi * 0.125},
        {"cylinder", pi * 0.25 * 2.0},
        {"cone", pi * 0.25 / 3.0},
        {"torus", 2.0 * pi * pi * 0.5 * 0.125 * 0.125},
    };
    for (const Case& c : cases) {
        MeshData m;
        ASSERT_TRUE(shapes::byName(c.name, m)) << c.name;
        // Flat facets only approximate a curved surface, hence the 6 percent of slack. A solid
        // wound inward would give a negative volume, far outside it.
        EXPECT_NEAR(volume(m), c.volume, c.volume * 0.06) << c.name;
        for (auto& n : m.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f) << c.name;
    }
    MeshData unknown;
    EXPECT_FALSE(shapes::byName("teapot", unknown));
}

// A flat sheet encloses no volume, so the winding is checked triangle by triangle: the cross
// product of two edges must point to the same side as the expected facing.
TEST(Shapes, FlatShapesFaceTheirDocumentedWay) {
    for (auto [name, facing] :
         {std::pair{"plane", glm::vec3(0, 1, 0)}, std::pair{"quad", glm::vec3(0, 0, -1)}}) {
        MeshData m;
        ASSERT_TRUE(shapes::byName(name, m));
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            const glm::vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                            c = m.positions[m.indices[i + 2]];
            EXPECT_GT(glm::dot(glm::cross(b - a, c - a), facing), 0.0f) << name;
        }
    }
}

// A tetrahedron with one corner at each axis.
const std::vector<glm::vec3> wedge = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
const std::vector<uint32_t> wedgeTriangles = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};

TEST(MeshLibrary, ReadsTheTrianglesOfGltfFiles) {
    AssetDir d;
    test::writeMeshGltf(d.dir() + "/meshes/Wedge.glb", wedge, wedgeTriangles,
                        {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    // A node's own transform moves its mesh.
    test::writeMeshGltf(d.dir() + "/meshes/Raised.gltf", wedge, wedgeTriangles, {},
                        [](tinygltf::Model& m) {
                            m.nodes[0].translation = {0, 2, 0};
                        });
    MeshLibrary lib(d.dir());
    const MeshData* w = lib.find("Wedge");
    ASSERT_NE(w, nullptr);
    EXPECT_NEAR(volume(*w), 1.0 / 6.0, 1e-6);
    EXPECT_EQ(w->positions, wedge);
    EXPECT_EQ(w->uvs[3], glm::vec2(1, 1));
    EXPECT_EQ(w->colors.back(), glm::vec4(1.0f));
    const MeshData* raised = lib.find("Raised");
    ASSERT_NE(raised, nullptr);
    EXPECT_EQ(raised->boundsMin().y, 2.0f);
    EXPECT_EQ(lib.find("box"), lib.find("box"));  // built once
    EXPECT_EQ(lib.find("Nothing"), nullptr);
    EXPECT_TRUE(MeshLibrary::exists(d.dir(), "Raised"));
    EXPECT_TRUE(MeshLibrary::exists(d.dir(), "torus"));
    EXPECT_FALSE(MeshLibrary::exists(d.dir(), "Nothing"));
    EXPECT_EQ(MeshLibrary::fileNames(d.dir()), (std::vector<std::string>{"Raised", "Wedge"}));
}

TEST(MeshLibrary, BadFilesNameTheFileAndTheField) {
    struct Case {
        std::string what, field, reason;
        test::GltfEdit edit;
        std::vector<uint32_t> indices = wedgeTriangles;
    };
    const Case cases[] = {
        {"an index past the vertices",
         "meshes[0].primitives[0].indices",
         "index 4 past the 4",
         {},
         {0, 1, 4}},
        {"half a triangle", "meshes[0].primitives[0].indices", "whole triangles", {}, {0, 1}},
        {"no triangles", "", "no triangles", {}, {}},
        {"lines", "meshes[0].primitives[0]", "expected triangles",
         [](tinygltf::Model& m) { m.meshes[0].primitives[0].mode = TINYGLTF_MODE_LINE; }},
        {"more elements than bytes", "accessors[0]", "run past their buffer",
         [](tinygltf::Model& m) { m.accessors[0].count = 1000; }},
        {"positions of another type", "accessors[0]", "expected 3 components",
         [](tinygltf::Model& m) { m.accessors[0].type = TINYGLTF_TYPE_VEC2; }},
        {"a position that is not a number", "accessors[0]", "not a finite number",
         [](tinygltf::Model& m) {
             const float nan = std::numeric_limits<float>::quiet_NaN();
             std::memcpy(m.buffers[0].data.data() + 4, &nan, 4);
         }},
        {"a node that is not there", "nodes[3]", "no such node",
         [](tinygltf::Model& m) { m.scenes[0].nodes.push_back(3); }},
    };
    AssetDir d;
    const std::string file = d.dir() + "/meshes/Bad.glb";
    for (const Case& c : cases) {
        test::writeMeshGltf(file, wedge, c.indices, {}, c.edit);
        try {
            MeshLibrary::load(d.dir(), "Bad");
            ADD_FAILURE() << "accepted " << c.what;
        } catch (const DataError& e) {
            ASSERT_EQ(e.problems().size(), 1u);
            EXPECT_EQ(e.problems()[0].file, file);
            EXPECT_EQ(e.problems()[0].field, c.field) << c.what;
            EXPECT_NE(e.problems()[0].reason.find(c.reason), std::string::npos)
                << c.what << ": " << e.problems()[0].reason;
        }
    }
    std::ofstream(file) << "not glTF";
    EXPECT_EQ(MeshLibrary::validate(d.dir()).size(), 1u);
    EXPECT_NE(MeshLibrary::validate(d.dir())[0].reason.find("not a readable glTF file"),
              std::string::npos);
}

TEST(SpriteLibrary, RasterisesShapesInOrderWithSoftEdges) {
    AssetDir d;
    d.write("sprites", "Badge",
            R"({"size": [40, 20], "border": [4, 5, 6, 7], "shapes": [
                  {"type": "rect", "min": [0, 0], "max": [40, 20], "radius": 6, "color": "#ff0000ff"},
                  {"type": "circle", "centre": [10, 10], "radius": 5, "color": [0, 0, 255, 255]},
                  {"type": "star", "centre": [30, 10], "radius": 8, "color": [0, 255, 0, 128]}]})");
    SpriteLibrary lib(d.dir());
    const Sprite* s = lib.find("Badge");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->bitmap.width, 40);
    EXPECT_EQ(s->border, glm::vec4(4, 5, 6, 7));
    EXPECT_EQ(s->bitmap.at(10, 10), glm::u8vec4(0, 0, 255, 255));  // the circle over the rect
    EXPECT_EQ(s->bitmap.at(20, 10), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(s->bitmap.at(0, 0).a, 0);             // cut off by the rounded corner
    const glm::u8vec4 star = s->bitmap.at(30, 10);  // half-transparent green over red
    // Alpha 128 of 255 is about one half: red keeps 255 * 127 / 255 = 127 and green gains 128,
    // while the opaque rect below holds the alpha at 255.
    EXPECT_NEAR(star.r, 127, 2);
    EXPECT_NEAR(star.g, 128, 2);
    EXPECT_EQ(star.a, 255);
    // The circle's rim is partly covered.
    const uint8_t rim = s->bitmap.at(13, 13).b;
    // Pixel (13, 13) spans distances of about 4.2 to 5.7 from the centre at (10, 10), so the edge
    // at radius 5 runs through it.
    EXPECT_GT(rim, 0);
    EXPECT_LT(rim, 255);
    EXPECT_TRUE(SpriteLibrary::exists(d.dir(), "Badge"));
    EXPECT_FALSE(SpriteLibrary::exists(d.dir(), "Nope"));
    EXPECT_FALSE(SpriteLibrary::exists(d.dir(), ""));
    EXPECT_EQ(lib.find("Nope"), nullptr);
    EXPECT_EQ(SpriteLibrary::names(d.dir()), std::vector<std::string>{"Badge"});
}

TEST(SpriteLibrary, ASpriteReadDrawsLargerAndMovedWithEdgesStillOnePixelSoft) {
    AssetDir d;
    d.write("sprites", "Dot",
            R"({"size": [16, 16], "shapes": [{"type": "circle", "centre": [8, 8], "radius": 6,
                  "stroke": 1}]})");
    const SpriteSource source = SpriteLibrary::read(d.dir(), "Dot");
    EXPECT_EQ(source.size, glm::vec2(16, 16));
    Bitmap big(100, 100, glm::u8vec4(255, 255, 255, 0));
    rasterise(source.shapes, big, 4.0f, glm::vec2(10, 20));
    // The ring, now centred at (42, 52), from radius 22 to 26; inside and outside it stay clear.
    EXPECT_EQ(big.at(42 + 24, 52).a, 255);
    EXPECT_EQ(big.at(42, 52 + 24).a, 255);
    EXPECT_EQ(big.at(42 + 20, 52).a, 0);
    EXPECT_EQ(big.at(42 + 27, 52).a, 0);
    EXPECT_EQ(big.at(42, 52).a, 0);
    // Its outer edge blends over one pixel of the larger bitmap, not over four.
    int soft = 0;
    for (int x = 42 + 24; x < 100; ++x) soft += big.at(x, 52).a > 0 && big.at(x, 52).a < 255;
    EXPECT_LE(soft, 1);
}

TEST(SpriteLibrary, BadFilesNameTheFileAndTheField) {
    struct Case {
        std::string json, field, reason;
    };
    // A border of 6 on two opposite sides needs 12 pixels, which a width of 10 cannot hold. For a
    // star, points is a count; for a polygon it is a list of coordinates.
    const Case cases[] = {
        {R"({"shapes": []})", "size", "missing"},
        {R"({"size": [0, 10], "shapes": []})", "size", "1 to 1024"},
        {R"({"size": [10, 10], "border": [6, 0, 6, 0], "shapes": []})", "border", "fit"},
        {R"({"size": [10, 10], "border": 1e300, "shapes": []})", "border", "too large"},
        {R"({"size": [1e300, 10], "shapes": []})", "size", "too large"},
        {R"({"size": [10, 10], "shapes": [{"type": "star", "points": 1000000}]})",
         "shapes[0].points", "from 2 to 512"},
        {R"({"size": [10, 10], "shapes": [{"type": "circle", "color": [1e300, 0, 0]}]})",
         "shapes[0].color", "0 to 255"},
        {R"({"size": [10, 10], "shapes": [{"type": "blob"}]})", "shapes[0].type",
         "unknown shape type"},
        {R"({"size": [10, 10], "shapes": [{"type": "circle", "color": [300, 0, 0]}]})",
         "shapes[0].color", "0 to 255"},
        {R"({"size": [10, 10], "shapes": [{"type": "polygon", "points": [[0, 0], [1, 1]]}]})",
         "shapes[0].points", "at least 3"},
        {R"({"size": [10, 10], "shapes": [{"type": "line", "form": [0, 0]}]})", "shapes[0].form",
         "unknown field"},
    };
    AssetDir d;
    for (const Case& c : cases) {
        const std::string file = d.write("sprites", "Bad", c.json);
        try {
            SpriteLibrary::load(d.dir(), "Bad");
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const DataError& e) {
            EXPECT_EQ(e.problems()[0].file, file);
            EXPECT_EQ(e.problems()[0].field, c.field) << c.json;
            EXPECT_NE(e.problems()[0].reason.find(c.reason), std::string::npos)
                << e.problems()[0].reason;
        }
    }
}

TEST(Png, RoundTripsThePixelsExactly) {
    Bitmap b(37, 23);
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            b.set(x, y, glm::u8vec4(x * 7, y * 11, (x < 18 ? 200 : 10), (x + y) % 3 ? 255 : 128));
    const test::TempDir dir;
    const std::string path = dir.file("round.png");
    writePng(path, b);
    const Bitmap back = readPng(path);
    EXPECT_EQ(back.width, 37);
    EXPECT_EQ(back.height, 23);
    EXPECT_EQ(back.rgba, b.rgba);
    EXPECT_EQ(back.at(0, 0), b.at(0, 0));  // bottom row stays the bottom row
    EXPECT_EQ(pngSize(path), glm::ivec2(37, 23));
    EXPECT_THROW(writePng(dir.file("no-folder/x.png"), b), std::runtime_error);
}

TEST(Png, BadFilesNameTheFile) {
    const test::TempDir dir;
    Bitmap b(4, 4, glm::u8vec4(255));
    writePng(dir.file("good.png"), b);
    std::ifstream in(dir.file("good.png"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    struct Case {
        std::string name, bytes, reason;
    };
    const Case cases[] = {
        {"missing.png", "", "not a readable PNG"},
        {"text.png", "not a picture", "not a readable PNG"},
        {"cut.png", bytes.substr(0, bytes.size() - 20), "damaged"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file(c.name);
        if (!c.bytes.empty()) std::ofstream(path, std::ios::binary) << c.bytes;
        try {
            readPng(path);
            ADD_FAILURE() << "read " << c.name;
        } catch (const DataError& e) {
            EXPECT_EQ(e.problems()[0].file, path);
            EXPECT_NE(e.problems()[0].reason.find(c.reason), std::string::npos)
                << e.problems()[0].reason;
        }
    }
}

TEST(SpriteLibrary, APictureIsASpriteOfItsSize) {
    AssetDir d;
    Bitmap b(24, 16, glm::u8vec4(0, 0, 0, 0));
    b.set(3, 2, glm::u8vec4(10, 20, 30, 200));
    writePng(d.dir() + "/sprites/Icon.png", b);
    d.write("sprites", "Panel", R"({"size": [8, 8], "shapes": []})");
    SpriteLibrary lib(d.dir());
    const Sprite* s = lib.find("Icon");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(glm::ivec2(s->bitmap.width, s->bitmap.height), glm::ivec2(24, 16));
    EXPECT_EQ(s->bitmap.at(3, 2), glm::u8vec4(10, 20, 30, 200));
    EXPECT_EQ(s->border, glm::vec4(0.0f));
    EXPECT_TRUE(SpriteLibrary::exists(d.dir(), "Icon"));
    EXPECT_EQ(SpriteLibrary::names(d.dir()), (std::vector<std::string>{"Icon", "Panel"}));
    EXPECT_TRUE(SpriteLibrary::validate(d.dir()).empty());

    // Too large a picture, and one name that is both a picture and shapes.
    writePng(d.dir() + "/sprites/Huge.png", Bitmap(1025, 2));
    writePng(d.dir() + "/sprites/Panel.png", b);
    const auto problems = SpriteLibrary::validate(d.dir());
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].file, d.dir() + "/sprites/Huge.png");
    EXPECT_NE(problems[0].reason.find("1 to 1024"), std::string::npos) << problems[0].reason;
    EXPECT_EQ(problems[1].file, d.dir() + "/sprites/Panel.json");
    EXPECT_EQ(lib.find("Huge"), nullptr);
}
