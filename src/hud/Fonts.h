#pragma once
// The font sizes of the screens' texts, in design units; a screen applies one
// with Background's transformFontSize, which scales it by the layout scale.

namespace quadrel {

class Fonts {
public:
    static constexpr int CreditsScreen1 = 24;     // the first credits text
    static constexpr int CreditsScreen2 = 36;     // the second and third credits texts
    static constexpr int GameScreenCoins = 25;    // the coins label and the two drag hint labels
    static constexpr int GameScreenInfo3 = 20;    // the info panel's small labels; the small score's height
    static constexpr int GameScreenInfo1 = 50;    // the big score labels; also their height
    static constexpr int Version = 20;            // the options screen's version label
    static constexpr int AdsTimer = 100;          // the countdown of an in-house advert screen
    static constexpr int AchievementScreen1 = 60; // the results tally's texts with one player
    static constexpr int AchievementScreen2 = 50; // the results tally's texts with two players
};

} // namespace quadrel
