// Vertex and index buffers share one upload path: made on first use, refreshed
// in place after a change, 0 while the context is lost, made again after it.
#include "gfx/IndexBuffer.h"
#include "gfx/VertexBuffer.h"

#include <gtest/gtest.h>

#include <functional>

#include "gfx/NullDevice.h"

namespace gfx {
namespace {

// One buffer of either kind, reached through what both offer.
struct BufferCase {
    // Shown by the trace, so a failed count tells which of the two kinds broke.
    const char* name;
    HandleKind kind;
    // Takes the device because the buffer is made or refreshed during this call, which is why the
    // test asks for the handle after a change and before it reads the counts.
    std::function<GpuHandle(GpuDevice&)> handle;
    std::function<void()> change;
    std::function<void()> release;
};

// The lambdas share ownership of the two buffers, so both live as long as the returned list, past
// the end of this function.
std::vector<BufferCase> Cases() {
    auto vertices = std::make_shared<VertexBuffer>(3, std::vector<float>{0, 0, 0, 1, 0, 0, 0, 1, 0});
    auto indices = std::make_shared<IndexBuffer>(std::vector<uint32_t>{0, 1, 2});
    return {
        {"vertex buffer", HandleKind::VertexBuffer, [vertices](GpuDevice& d) { return vertices->handle(d); },
         [vertices] { vertices->setData({1, 1, 1}); }, [vertices] { vertices->releaseGpu(); }},
        {"index buffer", HandleKind::IndexBuffer, [indices](GpuDevice& d) { return indices->handle(d); },
         [indices] { indices->setIndices({2, 1, 0}); }, [indices] { indices->releaseGpu(); }},
    };
}

TEST(GpuBufferTest, EachKindIsMadeOnceRefreshedInPlaceAndRemadeAfterALostContext) {
    for (const BufferCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // A new device for each case starts its counters at zero, so the numbers below belong to
        // one buffer alone.
        NullDevice device;
        const GpuHandle first = c.handle(device);
        ASSERT_NE(first, 0u);
        EXPECT_EQ(c.handle(device), first) << "an unchanged buffer is neither made nor sent again";
        EXPECT_EQ(device.created[c.kind], 1);
        EXPECT_EQ(device.updated[c.kind], 0);

        c.change();
        EXPECT_EQ(c.handle(device), first) << "a change refreshes the same GPU buffer";
        EXPECT_EQ(device.created[c.kind], 1);
        EXPECT_EQ(device.updated[c.kind], 1);

        device.forceContextLoss();
        // The buffer is now both changed and lost. The new data goes up with the remade buffer, so
        // created moves from 1 to 2 while updated stays at 1.
        c.change();
        EXPECT_EQ(c.handle(device), 0u) << "nothing while the context is lost";
        device.forceContextRestore();
        const GpuHandle remade = c.handle(device);
        EXPECT_NE(remade, 0u);
        EXPECT_EQ(device.created[c.kind], 2) << "the lost buffer is made again, not refreshed";
        EXPECT_EQ(device.updated[c.kind], 1);
        EXPECT_EQ(device.live(c.kind), 1u);

        // The case list keeps the buffer alive beyond this iteration's device, so its GPU side is
        // given up here, while the device still exists.
        c.release();
        EXPECT_EQ(device.deleted[c.kind], 1);
        EXPECT_EQ(device.live(c.kind), 0u);
        EXPECT_EQ(device.staleUses, 0);
    }
}

} // namespace
} // namespace gfx
