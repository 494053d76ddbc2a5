/*
 * Checks the view's registration as the single instance, which ends with its lifetime, and its
 * trace messages.
 */
#include "components/Quadrel3D.h"

#include "Quadrel.h"
#include "screens/GameScreen.h"

#include <gtest/gtest.h>

using namespace quadrel;

namespace {

TEST(Quadrel3D, RegistersItselfAsTheOneInstance) {
    EXPECT_EQ(Quadrel3D::Instance(), nullptr);
    {
        Quadrel3D view;
        EXPECT_EQ(Quadrel3D::Instance(), &view);
        EXPECT_EQ(view.gameFlags(), PadFlags::FLAG_BUY_OUTLINE_ENABLED);
    }
    EXPECT_EQ(Quadrel3D::Instance(), nullptr);
}

TEST(Quadrel3D, TraceReachesTheApplicationsLogAndKeepsEarlyMessages) {
    Quadrel app;
    app.errorLog().setViewCreated();
    GameScreen screen;
    Quadrel3D view;
    // A message needs the chain from view to screen to application. Until setQuadrel completes it,
    // messages wait in the view; the next trace then delivers them first, in their order.
    view._trace("before the screen knows the application");
    view.setGameScreen(&screen);
    view._trace("still unreachable");
    EXPECT_EQ(app.errorLog().text(), "");
    screen.setQuadrel(&app);
    view._trace("now reachable");
    EXPECT_EQ(app.errorLog().text(),
              "before the screen knows the application\r\nstill unreachable\r\nnow reachable\r\n");
}

} // namespace
