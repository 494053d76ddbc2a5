// Pads of real catalogue figures, headless: built-in objects are loaded and
// cut as the game does, their first pads dealt, and one pad is dragged frame
// by frame to its cell's projected point, released there and set; the figure
// then opens the cells around it.
#include <gtest/gtest.h>

#include <functional>

#include "core/PadFlags.h"
#include "loader/BitmapLoader.h"
#include "loader/BitmapLoaderHelper.h"
#include "loader/ContentPackage.h"
#include "loader/ContentServer.h"
#include "loader/OfflineContentTable.h"
#include "descriptors/FolderDesc.h"
#include "figure/PadObj.h"
#include "figure/PadObject.h"
#include "figure/PaddedObject.h"
#include "figure/PadSubMesh.h"
#include "gfx/NullDevice.h"
#include "support/PadHarness.h"
#include "support/HostOf.h"
#include "view/Quadrel3DSetup.h"

namespace quadrel {
namespace {

// The catalogue object whose name is name and its pad count ("cube 8"), searched depth first.
std::shared_ptr<IPadDesc> find(const IFolderDesc& folder, const std::string& name) {
    for (const auto& o : folder.objects())
        if (o->name().starts_with(name + " ")) return o;
    for (const auto& sub : folder.folders())
        if (auto o = find(*sub, name)) return o;
    return nullptr;
}

class CataloguePadDragTest : public testing::Test {
protected:
    CataloguePadDragTest() {
        ContentPackage::useFolder("");
        ContentServer::setContentServerBase(ContentServer::DEFAULT_CONTENT_SERVER_BASE);
        OfflineContentTable::use(nullptr);
        BitmapLoaderHelper::use(nullptr);
        BitmapLoader::ClearCache();
        root = FolderDesc::CreateRoot(nullptr);
        root->loadContent();
    }
    ~CataloguePadDragTest() override { BitmapLoader::ClearCache(); }

    // Cuts the object with the flags of its default mode, puts the figure in the scene and deals the first pads,
    // as the game view's set-up does.
    std::shared_ptr<PaddedObject> setUp(IPadDesc& o) {
        bool loaded = false;
        o.load([&] { loaded = true; });
        EXPECT_TRUE(loaded);
        const auto masks = PadFlags::MasksOf(o.gameDefaultMode());
        EXPECT_TRUE(masks);
        flags = PadFlags::ApplyMode(PadFlags::ApplyLoadMask(o.gameFlags(), PadFlags::ALL_FLAGS), masks->orFlags,
                                    masks->andFlags, o.flatObject());
        Quadrel3D& game = h.game();
        game.setup().setGameFlags(flags);
        game.setup().setFlatObject(o.flatObject());
        game.setup().setBoxObject(o.boxObject());
        game.setup().setGamePadColors(o.flatObject() ? 1 : o.gamePadColors());
        game.setup().setPadScale(o.flatObject() ? 1 : o.scale());
        std::shared_ptr<PaddedObject> figure;
        EXPECT_TRUE(o.initialize(HostOf(game), game.padScale(), flags, [&](auto f) { figure = f; }));
        if (!figure) return nullptr;
        h.show(figure);
        if (flags & PadFlags::FLAG_SET_INNER_PADS) figure->findStartPads(flags & PadFlags::FLAG_RANDOM_START_PAD);
        else figure->findStartPad(flags & PadFlags::FLAG_RANDOM_START_PAD);
        afterPlacement(*figure);
        figure->setActualCenter(-figure->findCenter(), 0);
        return figure;
    }
    // What the game view recomputes after a placement (the slice intervals at the opened range).
    void afterPlacement(PaddedObject& figure) {
        figure.computeDistances(flags & PadFlags::FLAG_SET_INNER_PADS, false, flags & PadFlags::FLAG_FORWARD_PADS,
                                flags & PadFlags::FLAG_SINGLE_NEIGHBOUR);
        figure.checkVisibilities();
        const auto dealt = h.deal(figure, {0, -200, 3000}, flags & PadFlags::FLAG_SHOW_ALL_PADS);
        pads.insert(pads.end(), dealt.begin(), dealt.end());
        const auto counts = figure.getPartition();
        PaddedObject::GridIndices min{int32_t(counts[0]), int32_t(counts[1]), int32_t(counts[2])}, max{0, 0, 0};
        figure.getMinMaxVisible(min, max);
        for (int32_t& m : max) ++m;
        figure.setClip(min, max);
        figure.checkVisibilities();
    }

    gfx::NullDevice device;
    PadHarness h{device};
    std::shared_ptr<FolderDesc> root;
    uint32_t flags = 0;
    std::vector<std::shared_ptr<PadObject>> pads;
};

TEST_F(CataloguePadDragTest, PadDraggedToItsCellsPointIsSetThere) {
    for (const char* name : {"cube", "boat", "meadow"}) {
        SCOPED_TRACE(name);
        pads.clear();
        const auto o = find(*root, name);
        ASSERT_TRUE(o);
        const auto figure = setUp(*o);
        ASSERT_TRUE(figure);
        ASSERT_FALSE(pads.empty());

        // The first pad of an open cell that can be seen.
        std::shared_ptr<PadObject> pad;
        for (const auto& p : pads)
            if (p->padObj()->isOpen() && p->checkIfDestIsVisible(h.view(), *figure)) {
                pad = p;
                break;
            }
        ASSERT_TRUE(pad) << "no open cell in sight";
        const auto cell = pad->padObj();

        // Picked up, then dragged for half a second (a frame every 33 ms) with the pointer on the cell's point.
        const double t0 = 10000;
        pad->onAcquire(t0);
        const glm::dvec2 target = h.pixelOf(pad->destPosition());
        for (double t = 0; t <= 500; t += 33) pad->onRootMouseMove(h.view(), target.x, target.y, *figure, t0 + t);
        EXPECT_TRUE(pad->connected());
        EXPECT_TRUE(pad->snapped());
        EXPECT_LT(glm::length(pad->position() - pad->destPosition()), 1e-6) << "it sits on its destination";
        const glm::dvec3 eye(h.view().camera().scenePosition());
        const double depth = o->flatObject() ? glm::length(pad->position() - eye) /
                                                   glm::length(h.game().getActualPosition() - eye)
                                             : 1.0;
        const double held = h.game().zoomFactor() / std::min(1.0, h.game().padScale()) * depth;
        EXPECT_NEAR(pad->scale() / held, 1, 1e-5) << "at the held scale";

        ASSERT_TRUE(pad->onRelease(t0 + 500));
        const auto set = pad->setConnected(h.view(), target.x, target.y, *figure);
        ASSERT_TRUE(set);
        EXPECT_EQ(set->padObj(), cell);
        EXPECT_TRUE(cell->placed);

        // The set pad leaves the scene; the figure shows the cell and opens its neighbours.
        set->onRemoveFromScene();
        set->dispose(true);
        const int32_t remaining = figure->countRemainingPads();
        afterPlacement(*figure);
        EXPECT_LE(cell->distance, 0);
        EXPECT_FALSE(cell->linesVisible());
        EXPECT_EQ(cell->getPad(0), nullptr);
        EXPECT_EQ(figure->countRemainingPads(), remaining);
        bool facesShown = false;
        for (const auto& mesh : cell->meshes) facesShown |= mesh->visible();
        EXPECT_TRUE(facesShown);
        EXPECT_GT(figure->countNeighbouredPads(), 0) << "more cells to go";
    }
}

} // namespace
} // namespace quadrel
