#pragma once
// What the trailer buttons of the main menu and the content browser do: the
// advertising service's more-apps view when it offers one; else the trailer
// screen when the trailer text is set; else the trailer link opens in the
// system browser. A link that begins with "echo://" names the address of a
// text that holds the real link: while it is fetched the button shows
// selected, and when the fetch fails the button hides and the no-internet
// picture takes its place. In this build no trailer is offered: the text and
// the link are empty and the advertising service has no more-apps view.
#include <functional>
#include <memory>
#include <string>

namespace ui {
class Image;
}

namespace quadrel {

class IShell;
class TouchButton;

class TrailerAction {
public:
    /// The link the trailer buttons open when there is no trailer screen; empty in this build.
    static constexpr const char* TrailerLink = "";
    /// The prefix of a link that is the address of the real link.
    static constexpr const char* ECHO_PREFIX = "echo://";

    /// What opens a link in the system browser; false when it was not opened.
    using LinkOpener = std::function<bool(const std::string&)>;
    /// What fetches a text: onText with the text, or onFailed.
    using Fetch = std::function<void(const std::string& url, std::function<void(const std::string&)> onText,
                                     std::function<void()> onFailed)>;

    /// The action with the build's trailer text and link; texts are fetched through the content loaders.
    TrailerAction();
    ~TrailerAction();

    /// The application object whose trailer screen opens (not owning).
    void setShell(IShell* shell) { _shell = shell; }
    /// Whether a trailer button is offered: a more-apps view or a trailer text.
    bool offered() const;
    /// Runs the action for button; noInternet takes the button's place when a fetched link fails.
    void run(const std::shared_ptr<TouchButton>& button, const std::shared_ptr<ui::Image>& noInternet);

    /// Another build's trailer text and link (tests and automation).
    void setTrailerText(std::string text) { _trailerText = std::move(text); }
    void setTrailerLink(std::string link) { _trailerLink = std::move(link); }
    void setLinkOpener(LinkOpener opener) { _openLink = std::move(opener); }
    void setFetch(Fetch fetch) { _fetch = std::move(fetch); }

private:
    void open(const std::string& link) const;

    IShell* _shell = nullptr;
    std::string _trailerText;
    std::string _trailerLink = TrailerLink;
    LinkOpener _openLink;
    Fetch _fetch;
};

} // namespace quadrel
