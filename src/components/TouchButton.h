#pragma once
// The button control of the screens: a push, toggle or radio button. So far
// it holds only its selected state, which the settings load sets on the
// options screen's toggles and radio buttons.

namespace quadrel {

class TouchButton {
public:
    /// The selected state of a toggle or radio button.
    bool selected() const { return _selected; }
    /// Sets the selected state; sends no event.
    void setSelected(bool selected) { _selected = selected; }

private:
    bool _selected = false;
};

} // namespace quadrel
