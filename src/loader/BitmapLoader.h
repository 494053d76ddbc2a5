#pragma once
// The loader of one picture: object pictures, icons, folder backgrounds. An
// address with a query whose query-less form `Mapping` lists is mapped to that
// row's address and read from the package file of its self row; any other is
// fetched from the content server, query included. The process keeps one
// picture cache by loader address: each address is fetched once, and every
// loader of it receives the same picture. The cache holds its pictures weakly.
//
// A loader that finds its address's fetch under way polls the cache every
// POLL_MS. When that fetch fails, the waiting loaders learn of it at their next
// poll and end like a failed fetch: nothing delivered, onFailed called.
#include "loader/AbstractLoader.h"
#include "platform/Bitmap.h"
#include "platform/HttpClient.h"

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {
class Bitmap;
class Timers;
}

namespace quadrel {

class BitmapLoader : public AbstractLoader {
public:
    using Picture = std::shared_ptr<platform::Bitmap>;
    using PictureCallback = std::function<void(const Picture&)>;

    /// Milliseconds between two looks at the cache while another loader's fetch is under way.
    static constexpr double POLL_MS = 100;

    /// A loader of the picture at url (mapped when `Mapping` lists its query-less form);
    /// present at once when the cache holds the picture.
    explicit BitmapLoader(std::string url);
    /// Cancels its fetch and its poll; their callbacks never run.
    ~BitmapLoader() override;

    using AbstractLoader::load;
    /// Calls onLoaded once the picture is present.
    void load(const std::function<void()>& onLoaded) override;
    /// Hands the picture to callback once present (at once when it is). A failed fetch, also
    /// one another loader of the address waited for, delivers nothing and calls onFailed.
    void load(PictureCallback callback, std::function<void()> onFailed = {});
    /// True once the picture is present.
    bool loaded() const override { return _content != nullptr; }
    /// The present picture, or null.
    const Picture& content() const { return _content; }
    /// True when construction mapped the address to a packaged picture.
    bool local() const { return _local; }
    /// True when the fetch of the address failed and no picture is present.
    using AbstractLoader::failed;

    /// The mapped address of url: the `Mapping` row's value when url has a query after its
    /// first character and the part before it is a key, else url unchanged.
    static std::string MapURL(const std::string& url);
    /// The timers that run the polls (not owning), or null.
    static void SetTimers(platform::Timers* timers);
    /// Forgets every cache entry (a test aid; loaders keep what they hold).
    static void ClearCache();

private:
    struct CacheEntry {
        std::weak_ptr<platform::Bitmap> picture;
        bool received = false;  // a fetch delivered a picture (which may have gone since)
        bool failed = false;    // the fetch failed; the address is not fetched again
    };
    static std::map<std::string, CacheEntry>& Images();

    void fetch(const PictureCallback& callback, const std::function<void()>& onFailed);
    void fetchPackaged(const PictureCallback& callback, const std::function<void()>& onFailed);
    void decoded(std::span<const uint8_t> bytes, const std::string& what, const PictureCallback& callback,
                 const std::function<void()>& onFailed,
                 platform::Bitmap::Source source = {});
    void deliver(Picture picture, const PictureCallback& callback);
    void noteFailure() override;

    Picture _content;
    bool _local = false;
    std::vector<uint32_t> _polls;  // poll timers waiting
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

    struct State;  // the state of the run, kept in the current world
    static State& state();
};

} // namespace quadrel
