/*
 * Sets up the application on memory stores and a recording audio device, and takes the shared
 * services down again afterwards. The stores and audio come first, the application next, then
 * settings and sounds.
 */
#include "support/ShellStage.h"
#include "support/WorldServices.h"

#include "stores/Settings.h"
#include "loader/SoundLoader.h"
#include "platform/Stores.h"
#include "sound/Sounds.h"
#include "tween/Tween.h"

namespace quadrel {

ShellStage::ShellStage(int width, int height, const std::string& settingsRecord) {
    platform::Stores::useMemory();
    // The record has to be in the store before Settings::Init() runs below.
    if (!settingsRecord.empty()) platform::Stores::open("quadrel/settings")->set("data", settingsRecord);
    SoundLoader::SetAudio(&audio);
    app = std::make_unique<Quadrel>(WorldServices());
    app->errorLog().setViewCreated();
    Tween::Detach(enterFrame);
    // The application pointer is tested first because the destructor empties it while this object
    // still exists.
    Tween::Attach(enterFrame, [this] { return app && app->deactivated(); });
    root->addChild(app->root());
    Settings::Init({});
    Sounds::UseSettings(Settings::Instance());
    Sounds::Init();
    resize(width, height);
}

ShellStage::~ShellStage() {
    Tween::Reset();
    // Has to precede app.reset(), since the node is reached through the application.
    root->removeChild(*app->root());
    app.reset();
    Sounds::Reset();
    Settings::Reset();
    SoundLoader::SetAudio(nullptr);
}

void ShellStage::resize(int width, int height) {
    // The new size is set before the application is told of the resize.
    root->setSize(width, height);
    app->onResize();
}

ui::Point ShellStage::centre(const ui::Node& node) {
    return node.localToGlobal({node.width() / 2, node.height() / 2});
}

void ShellStage::clickOn(const ui::Node& node) {
    const ui::Point p = centre(node);
    click(p.x, p.y);
}

// The pointers lead into the audio's vector, so a later play may invalidate them; fetch the list
// again after one.
std::vector<const platform::RecordingAudio::Play*> ShellStage::oncePlays() const {
    std::vector<const platform::RecordingAudio::Play*> plays;
    for (const auto& p : audio.plays())
        if (p.loops == 0) plays.push_back(&p);
    return plays;
}

std::vector<const platform::RecordingAudio::Play*> ShellStage::loopPlays() const {
    std::vector<const platform::RecordingAudio::Play*> plays;
    for (const auto& p : audio.plays())
        if (p.loops != 0) plays.push_back(&p);
    return plays;
}

} // namespace quadrel
