// A won game on the real parts (view, screen, players and stages), played to its end and filed by the results
// step as the results screen files it, counted in writes of the results file on disk: the end of the game
// files nothing, the results step files the whole result (its bests, its marks and what it earns) in one write.
// Beside it the running star totals take one write per star the game added while it was played.
#include <gtest/gtest.h>

#include "modes/StackSearchMode.h"
#include "platform/FileStore.h"
#include "platform/Stores.h"
#include "shell/ResultTable.h"
#include "stores/Results.h"
#include "support/FakePadDesc.h"
#include "support/PlayedGame.h"
#include "support/ScratchDir.h"
#include "support/SoakPlayer.h"

#include <memory>
#include <string>
#include <sys/stat.h>
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DSetup.h"

namespace quadrel {
namespace {

const char* const CUBE = "Fixture+Shapes+cube-2-1-1-2";

// Counts the writes of one store file: each write replaces the file by a new one (a new inode).
class FileWrites {
public:
    explicit FileWrites(std::string path) : _path(std::move(path)), _last(inode()) {
        platform::FileStore::ObserveWriteSteps([this](platform::FileStore::WriteStep) { look(); });
    }
    ~FileWrites() { platform::FileStore::ObserveWriteSteps(nullptr); }
    FileWrites(const FileWrites&) = delete;
    FileWrites& operator=(const FileWrites&) = delete;

    /// The writes of the file so far.
    int count() {
        look();
        return _count;
    }

private:
    ino_t inode() const {
        struct stat s {};
        return ::stat(_path.c_str(), &s) == 0 ? s.st_ino : 0;
    }
    void look() {
        const ino_t now = inode();
        if (now == _last) return;
        _last = now;
        ++_count;
    }

    std::string _path;
    ino_t _last;
    int _count = 0;
};

TEST(OneResultWrite, AWonGameIsFiledInOneWriteOfTheResults) {
    PlayedGame g;
    platform::ScratchDir dir;
    platform::Stores::setDataDir(dir.path());
    Results::dropInstance();
    Results& results = Results::Instance();
    const std::string file = dir.path() + "/" + platform::Stores::fileName(Results::STORE_NAME);
    FileWrites writes(file);

    StackSearchMode mode;  // won with one tap on the correct pad, without a mistake
    mode.countStarsIn(results);
    g.view.setup().setDefaultSettings(true);
    ASSERT_TRUE(g.start(CUBE, mode)) << g.errors();
    ASSERT_TRUE(g.view.defaultSettings());
    const uint32_t starsBefore = results.sum4Stars() + results.sumGoldStars();
    int misses = 0;
    ASSERT_EQ(SoakPlayer::playToTheEnd(g, SoakPlayer::Play::TapResting, misses), "") << g.errors();
    ASSERT_TRUE(g.view.frameLoop().finished());
    ASSERT_TRUE(g.view.frameLoop().perfectGame()) << "the game this test needs: a perfect one, which is marked";
    const int starWrites = int(results.sum4Stars() + results.sumGoldStars() - starsBefore);
    EXPECT_EQ(writes.count(), starWrites) << "the end of the game files nothing of the result";

    ResultTable table;
    table.setDefaultSettings(true);
    mode.showAchievements(table);
    const FakePadDesc object("Fixture+Shapes+cube");
    table.storeResult(object, results, g.view.frameLoop().perfectGame());
    EXPECT_EQ(writes.count(), starWrites + 1) << "the result in one write";

    Results stored(std::make_shared<platform::FileStore>(Results::STORE_NAME, file));
    EXPECT_EQ(stored.getScore(object.completeName()), table.score());
    EXPECT_EQ(stored.getExperience(object.completeName()), table.experience());
    EXPECT_EQ(stored.getState(object.completeName()), ResultState::RESULT_STATE_OPENED | ResultState::RESULT_STATE_PERFECT);
    EXPECT_EQ(stored.achievements(), results.achievements()) << "what the result earned is in the same write";
}

} // namespace
} // namespace quadrel
