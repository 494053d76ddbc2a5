// A movable pad on the null device: what it copies from its cell and its
// figure (wire, materials, sub-meshes, offset, radius, box), dummy pads and
// their pictures, how its states reach its wire and faces, its one transform
// with its physics box, its physics membership and collisions, its pushes,
// its pick distance with a mouse and on touch, and its refresh after the GPU
// context comes back.
#include "figure/PadObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/PadFlags.h"
#include "stores/Settings.h"
#include "gfx/BitmapMaterial.h"
#include "gfx/DirectionalLight.h"
#include "loader/SoundLoader.h"
#include "content/MeshTextReader.h"
#include "figure/MouseOverResult.h"
#include "figure/PadObj.h"
#include "physics/Energy.h"
#include "physics/OBB.h"
#include "physics/Physics.h"
#include "platform/Random.h"
#include "platform/Stores.h"
#include "scene3d/OpaqueBitmapMaterial.h"
#include "scene3d/OpaqueColorMaterial.h"
#include "figure/PadSubMesh.h"
#include "scene3d/ReusableSegmentSet.h"
#include "sound/Sounds.h"
#include "support/BoxGridMesh.h"
#include "support/FakeFigureView.h"
#include "gfx/NullDevice.h"
#include "support/PadHarness.h"
#include "support/RecordingAudio.h"
#include "view/Quadrel3DLights.h"
#include "view/Quadrel3DSetup.h"

namespace quadrel {
namespace {

std::shared_ptr<platform::Bitmap> picture(uint32_t rgba = 0xFF0000FF) {
    return std::make_shared<platform::Bitmap>(4, 4, rgba);
}

// Vertices are stored flat, three numbers each: vertex 2 is entries 6, 7 and 8.
glm::dvec3 at(const std::vector<double>& v, uint32_t i) { return {v[3 * i], v[3 * i + 1], v[3 * i + 2]}; }

// Shared ground for the pad tests: figures are loaded through the harness and pads are cloned from
// their cells. The device comes before the harness, which is built on it.
class PadObjectTest : public testing::Test {
protected:
    PadObjectTest() {
        // Two lights are installed for each test, so a lit material can be told by its count of 2
        // and an unlit one by an empty list.
        h.game().lights().setLights({std::make_shared<gfx::DirectionalLight>(), std::make_shared<gfx::DirectionalLight>()});
    }
    // A box figure of px × 1 × 1 cubes in the scene, its first cell placed, the rest opened by it.
    std::shared_ptr<PaddedObject> boxRow(uint32_t px, std::shared_ptr<MeshData> mesh = nullptr) {
        h.game().setup().setBoxObject(true);
        auto fig = h.figure.load(mesh ? mesh : BoxGridMesh::Make(px, 1, 1), {"M"}, {picture()});
        EXPECT_TRUE(fig);
        h.show(fig);
        h.place(*fig, {0});
        return fig;
    }
    // One flat triangle with legs of 45 units (corners (0, 0), (45, 0), (0, 45)) as a one-cell figure.
    std::shared_ptr<PaddedObject> triangle() {
        h.game().setup().setFlatObject(true);
        auto mesh = std::make_shared<MeshData>();
        std::string error;
        EXPECT_TRUE(MeshTextReader::read("1,1,1\r\n3\r\n0,0,0,0,0,-1,0,0\r\n1,0,0,0,0,-1,1,0\r\n0,1,0,0,0,-1,0,1\r\n"
                                         "M:0,1,2\r\n:a:0,1,2,0\r\n-",
                                         *mesh, error))
            << error;
        auto fig = h.figure.load(mesh, {"M"}, {picture()});
        EXPECT_TRUE(fig);
        h.show(fig);
        // No placed neighbour exists to open the single cell, so its distance is set by hand.
        fig->cells()[0]->distance = 1;
        return fig;
    }
    std::shared_ptr<PadObject> pad(const std::shared_ptr<PaddedObject>& fig, size_t cell) {
        return PadObject::CloneFrom(fig, fig->cells()[cell], &h.player);
    }

    gfx::NullDevice device;
    PadHarness h{device};
};

// --- Making pads -------------------------------------------------------------------------------------------

TEST_F(PadObjectTest, CloneCopiesTheCellsLookAndSharesItsGeometry) {
    // Set before the figure is loaded, because a cell takes its colour index from the number of
    // colours when it is made: 11 * 1 mod 12 = 11.
    h.game().setup().setGamePadColors(12);
    auto fig = boxRow(2);
    const auto& cell = fig->cells()[1];  // (1, 0, 0): colour index 11
    auto p = pad(fig, 1);
    ASSERT_TRUE(p);
    // Cloning also registers the pad in the cell's slot 0, and the pad points back to the cell.
    EXPECT_EQ(cell->getPad(0), p);
    EXPECT_EQ(p->padObj(), cell);
    EXPECT_FALSE(p->visible());

    // The wire: a clone on the cell's lists, in the default colour and thickness.
    ASSERT_TRUE(p->parts().lines);
    // The list itself is shared, while colour, thickness and visibility belong to the pad's own
    // wire, so they can change without touching the cell's.
    EXPECT_EQ(p->parts().lines->vertexList(), cell->lines->vertexList());
    EXPECT_EQ(p->parts().lines->color(), PaddedObject::WireDefaultColor);
    EXPECT_EQ(p->parts().lines->thickness(), PaddedObject::DefaultWireThickness);
    EXPECT_EQ(p->parts().lines->thicknessScale(), cell->lines->thicknessScale());
    EXPECT_TRUE(p->parts().lines->visible());

    // The faces: the palette colour and the one picture, lit.
    EXPECT_EQ(p->parts().colorFaceMaterial->color(), PaddedObject::Colors[11]);
    EXPECT_EQ(p->parts().colorFaceMaterial->lights().size(), 2u);
    ASSERT_EQ(p->parts().bitmapMaterials.size(), 1u);
    EXPECT_EQ(p->parts().bitmapMaterials[0]->picture(), fig->bitmaps()[0]);
    EXPECT_EQ(p->parts().bitmapMaterials[0]->lights().size(), 2u);
    ASSERT_EQ(p->parts().boxes.size(), cell->meshes.size());
    for (size_t g = 0; g < p->parts().boxes.size(); ++g) {
        const PadSubMesh& mine = *p->parts().boxes[g];
        const PadSubMesh& theirs = *cell->meshes[g];
        EXPECT_EQ(mine.faceType(), theirs.faceType());
        EXPECT_EQ(mine.indexData(), theirs.indexData()) << "the very index list";
        EXPECT_EQ(mine.getIndexBufferIndex(), theirs.getIndexBufferIndex());
        // The front face carries the picture; the other faces share the one material in the
        // palette colour.
        const auto expected = theirs.faceType() == MeshData::FACE_FRONT
                                  ? std::shared_ptr<gfx::Material>(p->parts().bitmapMaterials[0])
                                  : std::shared_ptr<gfx::Material>(p->parts().colorFaceMaterial);
        EXPECT_EQ(mine.material(), expected) << "face " << g;
    }

    // A box object's cell stands about the middle of its box.
    const glm::dvec3 middle = (cell->minBox() + cell->maxBox()) / 2.0;
    EXPECT_EQ(cell->_offset, -middle);
    EXPECT_DOUBLE_EQ(cell->_radius, glm::length(cell->maxBox() - cell->minBox()) / 2);
    // The node keeps its position in floats and the cell its offset in doubles, hence the wider
    // tolerance.
    EXPECT_NEAR(glm::length(glm::dvec3(p->parts().padSubMeshes->position()) + middle), 0, 1e-4);
    EXPECT_EQ(p->box().halfSize(), (cell->maxBox() - cell->minBox()) / 2.0);
}

TEST_F(PadObjectTest, WireIsHiddenWhenEmptyCellsAreFilled) {
    h.game().setup().setBoxObject(true);
    // The flag is set before the pad is made, which is when the wire's visibility is checked here.
    h.game().setup().setGameFlags(PadFlags::FLAG_FILL_EMPTY_PADS);
    auto fig = h.figure.load(BoxGridMesh::Make(2, 1, 1), {"M"}, {picture()});
    auto p = pad(fig, 1);
    EXPECT_FALSE(p->parts().lines->visible());
}

TEST_F(PadObjectTest, CellOfAnOtherFigureStandsAboutTheMeanOfItsFaceVertices) {
    // The +x face counted twice pulls the mean towards +x.
    auto mesh = BoxGridMesh::Make(2, 1, 1);
    auto& plusX = *(*mesh->padFacesIndices[1])[0];
    plusX.insert(plusX.end(), plusX.begin(), plusX.end());
    h.game().setup().setBoxObject(false);
    auto fig = h.figure.load(mesh, {"M"}, {picture()});
    ASSERT_TRUE(fig);
    const auto& cell = fig->cells()[1];
    // The mean runs over the index lists, not over distinct vertices, so a vertex weighs as often
    // as the faces name it.
    glm::dvec3 sum(0.0);
    size_t n = 0;
    for (const auto& m : cell->meshes)
        for (uint32_t i : *m->indexData()) sum += at(*fig->_vertices, i), ++n;
    const glm::dvec3 mean = sum / double(n);
    // Makes sure that the mean differs from the box's middle; otherwise the checks below would
    // hold for either rule.
    ASSERT_GT(mean.x, (cell->minBox().x + cell->maxBox().x) / 2 + 1e-6);

    // The offset and the radius are read from the cell after a pad has been made from it.
    pad(fig, 1);
    EXPECT_NEAR(glm::length(cell->_offset + mean), 0, 1e-9);
    // With the mean moved towards +x, the farthest corners are those at the smallest x. In a unit
    // box with the mean at (0.6, 0.5, 0.5) they are about 0.93 away, those at the largest x about
    // 0.81.
    const glm::dvec3 farCorner(cell->minBox().x, cell->maxBox().y, cell->maxBox().z);
    EXPECT_NEAR(cell->_radius, glm::length(farCorner - mean), 1e-9) << "the farthest corner of the cell's box";
}

TEST_F(PadObjectTest, FlatFiguresPadsAreGreyAndUnlit) {
    auto fig = triangle();
    auto p = pad(fig, 0);
    EXPECT_EQ(p->parts().colorFaceMaterial->color(), PaddedObject::DefaultColor);
    // The fixture's two lights are installed here too, so the empty lists come from the figure
    // being flat.
    EXPECT_TRUE(p->parts().colorFaceMaterial->lights().empty());
    EXPECT_TRUE(p->parts().bitmapMaterials[0]->lights().empty());
}

TEST_F(PadObjectTest, FigureWithoutSurfacePicturesGivesPadsNoPictureMaterialAndAnimateCopes) {
    h.game().setup().setBoxObject(true);
    auto fig = h.figure.load(BoxGridMesh::Make(2, 1, 1), {}, {});
    ASSERT_TRUE(fig);
    auto p = pad(fig, 1);
    EXPECT_TRUE(p->parts().bitmapMaterials.empty());
    // Without a picture even the front face falls back to the colour material, so no sub-mesh is
    // left without one.
    for (const auto& mesh : p->parts().boxes) EXPECT_EQ(mesh->material(), p->parts().colorFaceMaterial);
    p->setInvisible(true);
    // The states have to reach the faces with the picture list empty; hiding takes full effect in
    // this one short step.
    p->animate(0.1);
    EXPECT_EQ(p->parts().colorFaceMaterial->alpha(), 0);
}

TEST_F(PadObjectTest, DummyPadShowsASiblingPictureChosenAtRandom) {
    h.game().setup().setBoxObject(true);
    // One picture of the object and two of other objects.
    auto fig = h.figure.load(BoxGridMesh::Make(2, 1, 1), {"M"}, {picture(), picture(0x00FF00FF), picture(0x0000FFFF)});
    const auto& cell = fig->cells()[1];
    for (const uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        platform::Random::Global().seed(seed);
        // A twin generator with the same seed repeats the draw that the dummy makes, so the choice
        // can be predicted.
        platform::Random same(seed);
        // Index 0 is the object's own picture and is left out. A draw of 0.25 gives 2530.75 mod 2
        // = 0.75, so picture 1; a draw of 0.5 gives 5061.5 mod 2 = 1.5, so picture 2.
        const size_t expected = 1 + size_t(std::fmod(same.next() * 10123, 2.0));
        auto dummy = PadObject::CloneDummyFrom(fig, cell, &h.player);
        EXPECT_TRUE(dummy->isDifferent());
        EXPECT_FALSE(dummy->visible());
        ASSERT_EQ(dummy->parts().bitmapMaterials.size(), 1u);
        EXPECT_EQ(dummy->parts().bitmapMaterials[0]->picture(), fig->bitmaps()[expected]);
        for (const auto& mesh : dummy->parts().boxes)
            if (mesh->faceType() < 0) {
                EXPECT_EQ(mesh->material(), dummy->parts().bitmapMaterials[0]);
            }
        // Dummies are kept in a list of their own, so the cell stays free for its real pad.
        EXPECT_EQ(cell->_dummies.back(), dummy);
        EXPECT_EQ(cell->getPad(0), nullptr) << "a dummy takes no slot";
    }
}

TEST_F(PadObjectTest, DummyPadOfAFigureWithoutSiblingsShowsItsOwnPictures) {
    auto fig = boxRow(2);
    platform::Random::Global().seed(7);
    auto dummy = PadObject::CloneDummyFrom(fig, fig->cells()[1], &h.player);
    // With no other picture to show, the dummy is not marked as different.
    EXPECT_FALSE(dummy->isDifferent());
    ASSERT_EQ(dummy->parts().bitmapMaterials.size(), 1u);
    EXPECT_EQ(dummy->parts().bitmapMaterials[0]->picture(), fig->bitmaps()[0]);
    // The global generator's next value is still the first one of its seed, so making the dummy
    // took no draw and later random choices are not shifted.
    EXPECT_EQ(platform::Random::Global().next(), platform::Random(7).next()) << "nothing was drawn";
}

TEST_F(PadObjectTest, PadsDrawTheFiguresPictureTexturesAndLeaveThemToTheFigure) {
    h.game().setup().setBoxObject(true);
    // One picture of the object and one of another object, which dummies may show.
    auto fig = h.figure.load(BoxGridMesh::Make(3, 1, 1), {"M"}, {picture(), picture(0x00FF00FF)});
    ASSERT_TRUE(fig);
    h.show(fig);
    // The figure is drawn once before the pads exist, so its textures are already on the device.
    ASSERT_TRUE(h.view().render());
    ASSERT_GT(device.live(gfx::HandleKind::Texture), 0u);
    const size_t pictures = fig->bitmaps().size();

    std::vector<std::shared_ptr<PadObject>> pads{pad(fig, 1), pad(fig, 2),
                                                 PadObject::CloneDummyFrom(fig, fig->cells()[1], &h.player)};
    for (const auto& p : pads) {
        ASSERT_EQ(p->parts().bitmapMaterials.size(), 1u);
        const auto& picture = p->parts().bitmapMaterials[0]->picture();
        const auto shown = std::find(fig->bitmaps().begin(), fig->bitmaps().end(), picture);
        ASSERT_NE(shown, fig->bitmaps().end());
        // The figure's materials stand in the same order as its pictures, so the index of the
        // picture found also finds the material that owns the texture.
        const auto& own = std::dynamic_pointer_cast<gfx::BitmapMaterial>(
            fig->materials()[size_t(shown - fig->bitmaps().begin())]);
        ASSERT_TRUE(own);
        EXPECT_EQ(p->parts().bitmapMaterials[0]->texture().get(), own->texture().get())
            << "the figure's texture, not a copy";
        h.figure.view.scene().addChild(p);
        p->setPosition({0, 0, 1000});
        p->setVisible(true);
    }
    ASSERT_TRUE(h.view().render());
    const size_t textures = device.live(gfx::HandleKind::Texture);
    EXPECT_LE(textures, pictures) << "at most one upload a picture, however many pads show it";

    // A pad that goes releases its own part only: the figure draws on without uploading its pictures again.
    const int uploads = device.created[gfx::HandleKind::Texture];
    // The pad is disposed before the reference to it is dropped, and the next render shows whether
    // it took a shared texture with it.
    pads[0]->dispose(true);
    pads.erase(pads.begin());
    ASSERT_TRUE(h.view().render());
    EXPECT_EQ(device.live(gfx::HandleKind::Texture), textures);
    // The live count alone would miss a texture that was freed and uploaded again; the count of
    // textures created would rise.
    EXPECT_EQ(device.created[gfx::HandleKind::Texture], uploads);
    EXPECT_EQ(device.staleUses, 0);
}

// --- States on the wire and the faces ------------------------------------------------------------------------

TEST_F(PadObjectTest, AnimateShowsTheStatesOnTheWireAndTheFaces) {
    h.game().setup().setGamePadColors(12);
    auto fig = boxRow(2);
    auto p = pad(fig, 1);
    p->setInvisible(true);
    // A step of no time is enough: hiding acts at once, while showing again fades in.
    p->animate(0);
    EXPECT_EQ(p->parts().lines->alpha(), 0);
    EXPECT_EQ(p->parts().colorFaceMaterial->alpha(), 0);
    EXPECT_EQ(p->parts().bitmapMaterials[0]->alpha(), 0);
    p->setInvisible(false);
    // The fade-in lasts 0.8 seconds, so 0.4 gives an alpha of 0.5; the second step of 0.4
    // completes it.
    p->animate(0.4);
    EXPECT_NEAR(p->parts().lines->alpha(), 0.5, 1e-6);
    EXPECT_NEAR(p->parts().bitmapMaterials[0]->alpha(), 0.5, 1e-6);
    p->animate(0.4);
    // Transparent here means a wire frame: the faces go to alpha 0 while the wire stays opaque and
    // takes the cell's palette colour.
    p->setTransparent(true);
    p->animate(0.25);
    EXPECT_EQ(p->parts().lines->color(), PaddedObject::Colors[11]) << "the cell's palette colour";
    EXPECT_EQ(p->parts().lines->alpha(), 1);
    EXPECT_EQ(p->parts().colorFaceMaterial->alpha(), 0);
    p->setTransparent(false);
    // Highlighting is checked with transparency switched off again, since both states set the
    // wire's colour.
    p->setHighlighted(true);
    p->animate(1);
    EXPECT_EQ(p->parts().lines->color(), PaddedObject::WireHighlightColor);
    EXPECT_NEAR(p->parts().lines->thickness(), 2 * PaddedObject::DefaultWireThickness, 1e-12);
}

TEST_F(PadObjectTest, CellAsSpecialGivesItsCountdown) {
    auto fig = boxRow(2);
    auto p = pad(fig, 1);
    const auto cell = fig->cells()[1];
    // The drop is set back by 3000 ms on the harness's clock, the one from which the cell's time
    // is taken, so 3 of the 12 seconds have gone.
    cell->dropTime = h.figure.tweens.clock.nowMs() - 3000;
    p->setSpecial(cell);
    EXPECT_EQ(p->special(), cell);
    EXPECT_DOUBLE_EQ(p->states().extraTime(), 3);
    EXPECT_EQ(p->states().extraLifeTime(), 12);
    EXPECT_EQ(p->states().extraColor(), 0xFF0000u);
    // Without a special the values return to their idle state, where the lifetime is 1 and not 0.
    p->setSpecial(nullptr);
    EXPECT_EQ(p->states().extraTime(), 0);
    EXPECT_EQ(p->states().extraLifeTime(), 1);
    EXPECT_EQ(p->states().extraColor(), 0u);
}

// --- Transform and physics -----------------------------------------------------------------------------------

TEST_F(PadObjectTest, PadAndBoxShareOneTransform) {
    auto fig = boxRow(2);
    auto p = pad(fig, 1);
    // Whole numbers like these are exact in float and double, so node and box can be compared for
    // equality.
    p->setPosition({10, 20, 30});
    EXPECT_EQ(p->box().position(), glm::dvec3(10, 20, 30));
    EXPECT_EQ(glm::dvec3(p->gfx::Node::position()), glm::dvec3(10, 20, 30));
    p->setY(-5);
    EXPECT_EQ(p->y(), -5);
    EXPECT_EQ(p->gfx::Node::position().y, -5);

    glm::dmat4 turned = glm::dmat4(glm::mat4_cast(glm::angleAxis(0.5, glm::dvec3(0, 1, 0)))) * 2.0;
    // The multiplication by 2 also scaled the w entry; the new last column sets it back to 1 and
    // brings a foreign position, which setOrientation must ignore.
    turned[3] = glm::dvec4(100, 100, 100, 1);
    p->setOrientation(turned);
    EXPECT_EQ(p->position(), glm::dvec3(10, -5, 30)) << "the orientation keeps the position";
    EXPECT_NEAR(p->scale(), 2, 1e-12);

    // The physics moves the pad by moving its box.
    glm::dmat4 moved = p->box().transform();
    moved[3] = glm::dvec4(1, 2, 3, 1);
    // The call goes to the box alone; the node has to follow it, since this is how a physics step
    // reaches the picture.
    p->box().setTransform(moved);
    // The node holds floats, so the expected matrix is rounded to float before it is compared.
    EXPECT_EQ(glm::dmat4(p->gfx::Node::transform()), glm::dmat4(glm::mat4(moved)));
    EXPECT_EQ(p->transform(), moved);
}

TEST_F(PadObjectTest, PhysicsMembershipAndLeavingTheScene) {
    auto fig = boxRow(2);
    auto p = pad(fig, 1);
    auto dummy = PadObject::CloneDummyFrom(fig, fig->cells()[1], &h.player);
    Physics& physics = *h.game().physics();
    p->setPosition({0, 100, 0});
    p->onCheckPhysics();
    // The check may run repeatedly; a pad that is already in the world must not be added again.
    p->onCheckPhysics();
    EXPECT_EQ(physics.elementCount(), 1u) << "joined once";
    physics.update(0.1);
    EXPECT_LT(p->y(), 100) << "falls under gravity, node and box together";
    EXPECT_EQ(p->gfx::Node::position().y, float(p->y()));

    // Picking up takes the pad out of the world and clears its velocity, so gravity does not pull
    // against the pointer and no old speed is left over.
    p->onAcquire(0);
    EXPECT_FALSE(physics.hasElement(p.get())) << "picked up";
    EXPECT_EQ(p->energy().velocity(), glm::dvec3(0.0));

    // The pad joins again, so that its removal further down has a membership to end.
    p->onCheckPhysics();
    // The dummy leaves first: the cell's slot belongs to the real pad and must survive that.
    dummy->onRemoveFromScene();
    EXPECT_EQ(dummy->padObj(), fig->cells()[1]) << "a dummy keeps its cell";
    EXPECT_EQ(fig->cells()[1]->getPad(0), p);
    // For a real pad, leaving the scene does three things: it ends the physics membership, frees
    // the cell's slot and drops the link to the cell.
    p->onRemoveFromScene();
    EXPECT_FALSE(physics.hasElement(p.get()));
    EXPECT_EQ(fig->cells()[1]->getPad(0), nullptr);
    EXPECT_EQ(p->padObj(), nullptr);

    // A pad that goes away leaves the world.
    auto other = pad(fig, 1);
    other->onCheckPhysics();
    EXPECT_EQ(physics.elementCount(), 1u);
    other->onRemoveFromScene();
    // The pad joins once more after it has left its cell, so the count falls from 1 to 0 through
    // its destruction alone.
    other->onCheckPhysics();
    other.reset();
    EXPECT_EQ(physics.elementCount(), 0u);
}

// A pad keeps the world it joined until it leaves it: a world that ends first is not met again, by the pad's
// leaving nor by its end.
TEST(PadPhysicsWorld, APadOutlivesTheWorldItJoined) {
    FakeFigureView view;
    auto world = std::make_unique<Physics>();
    view.world = world.get();
    // A pad without a figure is enough here; its host supplies just the view, through which it
    // finds the world.
    auto pad = std::make_shared<PadObject>(nullptr, FigureHost{nullptr, &view});
    pad->onCheckPhysics();
    ASSERT_TRUE(world->hasElement(pad.get()));
    // The world ends while the pad is still a member, so both the leaving and the destructor must
    // notice that it is gone.
    world.reset();
    view.world = nullptr;
    pad->ignorePhysics();
    pad.reset();

    // And one that is gone before its world leaves it.
    Physics next;
    view.world = &next;
    auto other = std::make_shared<PadObject>(nullptr, FigureHost{nullptr, &view});
    other->onCheckPhysics();
    // The pad has to remember which world it joined. Asking the view when it is destroyed would
    // find none and leave a dangling entry behind.
    view.world = nullptr;  // the view no longer names the world the pad is in
    other.reset();
    EXPECT_EQ(next.elementCount(), 0u);
    EXPECT_TRUE(next.obstacles().entries().empty()) << "its box went with it";
}

// Adds what a sound needs: stores held in memory, settings and an audio back end that records what
// is played.
class PadCollisionTest : public PadObjectTest {
protected:
    PadCollisionTest() {
        platform::Stores::useMemory();
        SoundLoader::SetAudio(&audio);
        // The settings are stored before Init, which is to find them, and after the switch to
        // memory, so no real store is touched.
        platform::Stores::open("quadrel/settings")->set("data", "1/1/1/1");
        Settings::Init({});
    }
    ~PadCollisionTest() override {
        Sounds::Reset();
        Settings::Reset();
        // The recorder is a member of this fixture and is about to be destroyed, so the loader's
        // pointer to it is cleared.
        SoundLoader::SetAudio(nullptr);
    }
    platform::RecordingAudio audio;
};

TEST_F(PadCollisionTest, CollisionsAreCountedAndStrongOnesHeard) {
    auto fig = boxRow(2);
    auto p = pad(fig, 1);
    struct Case {
        const char* name;
        double fallSpeed;   // vertical speed after the hit: 5 × potential = speed / 30
        glm::dvec3 movement;
        bool heard;
        double volume;      // before the effect volume (1) and the sound's own (0.3)
    };
    // A hit is heard from speed / 30 = 1 upwards, provided the pad moved: a movement of 0.01 is
    // too little, 0.02 is enough. The volume is atan(speed / 30 - 1) * 2 / π, so 30 gives 0, 60
    // gives 0.5 and 90, in either direction, about 0.705.
    const Case cases[] = {
        {"too weak", 29.9, {0, 1, 0}, false, 0},
        {"barely moved", 90, {0, 0.01, 0}, false, 0},
        {"just strong enough: silent volume", 30, {0, 1, 0}, true, 0},
        {"strong", 60, {0, -1, 0}, true, 0.5},
        {"upwards counts too", -90, {0.02, 0, 0}, true, std::atan(2.0) * 2 / std::numbers::pi},
    };
    int count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = audio.plays().size();
        p->energy().setVelocity({0, c.fallSpeed, 0});
        p->onCollision(c.movement);
        // Silent hits count as well, and the counter runs on across the cases until it is reset at
        // the end.
        ++count;
        EXPECT_TRUE(p->collided());
        // The flag reports a collision once; the first read takes it, so a second one finds
        // nothing.
        EXPECT_FALSE(p->collided()) << "reading clears the flag";
        EXPECT_EQ(p->collisions(), count);
        ASSERT_EQ(audio.plays().size(), before + (c.heard ? 1 : 0));
        if (c.heard) {
            // The sound's own factor of 0.3 still applies: a volume of 0.5 is played at 0.15.
            EXPECT_NEAR(audio.plays().back().startVolume, c.volume * 0.3, 1e-12);
        }
    }
    p->resetCollisions();
    EXPECT_EQ(p->collisions(), 0);
}

TEST_F(PadObjectTest, RandomFallPushesFromSixDrawsInOrder) {
    auto fig = boxRow(2);
    auto p = pad(fig, 1);
    platform::Random::Global().seed(42);
    platform::Random same(42);
    double r[6];
    // The six values are drawn one after another into an array, so that the order of the draws is
    // fixed and can be matched to the uses below.
    for (double& ri : r) ri = same.next();
    p->randomFall();
    // Sideways speeds lie between -25 and 25, the vertical one between -25 and 0, so the push does
    // not go upwards. Draws of 0.5 throughout give (0, -12.5, 0).
    EXPECT_EQ(p->energy().velocity(), glm::dvec3(r[0] - 0.5, -0.5 * r[1], r[2] - 0.5) * 50.0);
    // The push acts at a point up to 1.75 off the centre on each axis. The turn it causes is the
    // cross product of that point with the velocity, weighted by the inverse inertia.
    const glm::dvec3 point = glm::dvec3(r[3] - 0.5, r[4] - 0.5, r[5] - 0.5) * 3.5;
    const glm::dvec3 spin =
        glm::cross(point, p->energy().velocity()) * p->box().inverseInertia() * Energy::PUSH_SPIN;
    EXPECT_NEAR(glm::length(p->energy().angularVelocity() - spin), 0, 1e-12);
}

TEST_F(PadObjectTest, StylusPushesNearPadsAway) {
    auto fig = boxRow(2);
    auto p = pad(fig, 1);
    struct Case {
        glm::dvec3 stylus;
        glm::dvec3 push;
    };
    // The pad stands at the origin. Within 40 units it gets a push of 15 straight away from the
    // stylus, not weakened by distance, as 39.9 shows; at exactly 40 there is none. A stylus at
    // the pad's own centre gives no direction, and so no push.
    const Case cases[] = {
        {{-30, 0, 0}, {15, 0, 0}}, {{0, 0, 39.9}, {0, 0, -15}}, {{0, 40, 0}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 0}}};
    for (const Case& c : cases) {
        // Pushes add to the velocity, so each case starts from rest.
        p->energy().clear();
        p->onStylus(h.view(), c.stylus);
        EXPECT_NEAR(glm::length(p->energy().velocity() - c.push), 0, 1e-12)
            << c.stylus.x << "," << c.stylus.y << "," << c.stylus.z;
        EXPECT_EQ(p->energy().angularVelocity(), glm::dvec3(0.0)) << "no turn";
    }
}

// --- Picking -------------------------------------------------------------------------------------------------

TEST_F(PadObjectTest, PickRadiusIsTwelveOnTouchAndOneWithAMouse) {
    auto fig = triangle();
    auto p = pad(fig, 0);
    h.figure.view.scene().addChild(p);
    p->setPosition({0, 0, 1000});
    p->setVisible(true);
    // The triangle's centre in the pad's frame; the long edge passes 10.6 units from it, along (1, 1).
    const auto& v = *fig->_vertices;
    const auto& idx = *fig->cells()[0]->meshes[0]->indexData();
    // The corners average to (15, 15), and the long edge x + y = 45 lies (45 - 30) / √2 = 10.6
    // away.
    const glm::dvec3 centre = (at(v, idx[0]) + at(v, idx[1]) + at(v, idx[2])) / 3.0;
    const glm::dvec3 outward = glm::normalize(glm::dvec3(1, 1, 0));
    // Goes from the pad's frame through the transform of its sub-meshes, which includes the cell's
    // offset, to the pixel where the point appears.
    auto pointerAt = [&](double fromCentre) {
        const glm::dvec3 local = centre + outward * fromCentre;
        const glm::vec4 world = p->parts().padSubMeshes->sceneTransform() * glm::vec4(glm::vec3(local), 1.0f);
        return h.pixelOf(glm::dvec3(world));
    };
    struct Case {
        double fromCentre;
        bool touch, hit;
    };
    // Measured from the centre, 12.5 is 1.9 beyond the edge, too far for a mouse but within a
    // finger's 12; 25 is 14.4 beyond it, out of reach for both.
    const Case cases[] = {
        {5, false, true},    {5, true, true},     // on the triangle
        {12.5, false, false}, {12.5, true, true}, // beyond the edge: a finger reaches, a mouse does not
        {25, true, false},                        // beyond both
        {100, true, false},                       // beyond the pad's radius on screen
    };
    for (const Case& c : cases) {
        h.game().setup().setTouchInput(c.touch);
        const glm::dvec2 px = pointerAt(c.fromCentre);
        const double d = p->getMouseDistance(h.view(), px.x, px.y);
        EXPECT_EQ(d < MouseOverResult::NONE, c.hit) << c.fromCentre << (c.touch ? " touch" : " mouse");
        if (!c.hit) {
            // A miss returns exactly NONE, so callers can compare distances without a separate
            // flag.
            EXPECT_EQ(d, MouseOverResult::NONE);
        }
    }
    // A hit measures from the eye to the triangle's centre.
    h.game().setup().setTouchInput(false);
    const glm::dvec2 px = pointerAt(0);
    const glm::vec4 c = p->parts().padSubMeshes->sceneTransform() * glm::vec4(glm::vec3(centre), 1.0f);
    const double eyeToCentre = glm::length(glm::dvec3(c) - glm::dvec3(h.view().camera().scenePosition()));
    EXPECT_NEAR(p->getMouseDistance(h.view(), px.x, px.y), eyeToCentre, 0.5);
}

// --- The GPU context -----------------------------------------------------------------------------------------

TEST_F(PadObjectTest, PadsAndDummiesGetNewProgramsWhenTheFigureIsRefreshed) {
    auto fig = boxRow(2);
    auto p = pad(fig, 1);
    auto dummy = PadObject::CloneDummyFrom(fig, fig->cells()[1], &h.player);
    // The figure is hidden, so any program built from here on belongs to a pad.
    fig->setVisible(false);
    for (const auto& each : {p, dummy}) {
        h.figure.view.scene().addChild(each);
        each->setPosition({0, 0, 1000});
        each->setVisible(true);
    }
    for (const auto& drawn : {p, dummy}) {
        SCOPED_TRACE(drawn == p ? "pad" : "dummy");
        (drawn == p ? dummy : p)->setVisible(false);
        drawn->setVisible(true);
        ASSERT_TRUE(h.view().render());
        // The first render may build programs; the second must not, which makes a later rise the
        // effect of the refresh alone.
        const int builds = device.programBuilds;
        ASSERT_TRUE(h.view().render());
        EXPECT_EQ(device.programBuilds, builds);
        // The refresh is called on the figure, which has to pass it on both to the pad in its
        // cell's slot and to the dummy.
        fig->onContextUpdate();
        ASSERT_TRUE(h.view().render());
        EXPECT_GT(device.programBuilds, builds);
    }
    // A real loss and its return: the pads draw again on fresh handles.
    device.forceContextLoss();
    // While the context is lost the render reports failure and does not draw.
    EXPECT_FALSE(h.view().render());
    device.forceContextRestore();
    ASSERT_TRUE(h.view().render());
    EXPECT_EQ(device.staleUses, 0);
    // Disposing after the loss must not release handles of the old context, which would count as
    // stale uses.
    p->dispose(true);
    dummy->dispose(true);
    EXPECT_EQ(device.staleUses, 0);
}

} // namespace
} // namespace quadrel
