#pragma once
// What the start-up road and the application object ask of the content
// browser: start loading the catalogue, say when it has loaded, put its folder
// background up, and show itself; the choice screens ask it for the folder
// whose page shows.
#include <string>

namespace quadrel {

class IFolderDesc;

class IContentBrowser {
public:
    virtual ~IContentBrowser() = default;
    /// Starts loading the catalogue.
    virtual void loadObjects() = 0;
    /// True once the catalogue has loaded (every item answered, loaded or failed).
    virtual bool isLoaded() const = 0;
    /// The catalogue stands: the folder background replaces the start picture.
    virtual void onLoaded() = 0;
    /// Shows the browser ("selection").
    virtual void switchTo() = 0;
    /// What has not loaded yet, for the log when the start road stops waiting ("" when nothing is missing).
    virtual std::string pendingItems() const = 0;
    /// The folder whose page shows (where the choice screens start looking for their special folders);
    /// null while there is none.
    virtual IFolderDesc* activeFolder() const { return nullptr; }
    /// Whether the choice screens show themselves for any offer, also a single choice or none.
    virtual bool showAll() const { return false; }
};

} // namespace quadrel
