/*
 * Keeps pictures and rendered text lines as textures, packed onto shared atlas pages or held in
 * textures of their own. A lookup goes from a key to its entry and, on a miss, through place and
 * copy into a slot, whose index is the texture number handed out. beginFrame advances the counter
 * that stamps each use. endFrame releases source pixels, repacks if the pages ran out of room, and
 * sweeps old entries from time to time. Packed entries move only there, so a region must be
 * fetched again in each frame.
 */
#include "ui/TextureCache.h"

#include "platform/Log.h"
#include "ui/FontFace.h"

#include <algorithm>
#include <functional>

namespace ui {

namespace {
constexpr int MAX_OWN_SIDE = 4096;
constexpr uint64_t SWEEP_EVERY = 30;
} // namespace

size_t TextureCache::PictureKeyHash::operator()(const PictureKey& k) const {
    size_t h = std::hash<const void*>()(k.picture);
    for (int v : {k.x, k.y, k.width, k.height}) h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

TextureCache::TextureCache(FontFace& face) : _face(face) {}

TextureCache::~TextureCache() = default;

void TextureCache::beginFrame() { ++_frame; }

bool TextureCache::isPage(int texture) const {
    return texture >= 0 && size_t(texture) < _slots.size() && _slots[size_t(texture)].page;
}

int TextureCache::addSlot(Slot slot) {
    // A slot with neither a page nor a texture is free. It is reused in place, since the other
    // slots' indices are in use as texture numbers.
    for (size_t i = 0; i < _slots.size(); ++i) {
        if (!_slots[i].page && !_slots[i].own) {
            _slots[i] = std::move(slot);
            return int(i);
        }
    }
    _slots.push_back(std::move(slot));
    return int(_slots.size() - 1);
}

void TextureCache::freeSlot(int texture) {
    // Emptied rather than erased, so the numbers of later slots do not shift.
    if (texture >= 0 && size_t(texture) < _slots.size()) _slots[size_t(texture)] = Slot{};
}

TextureRegion TextureCache::region(const Placed& p) const {
    const Slot& s = _slots[size_t(p.texture)];
    // A texture of its own is shown whole. On a page, pixels become fractions of its side: with a
    // side of 1024, x 256 and width 128 give u from 0.25 to 0.375.
    if (!s.page) return TextureRegion{p.texture, 0, 0, 1, 1};
    const float n = float(s.page->size());
    const platform::IntRect& r = p.rect;
    return TextureRegion{p.texture, r.x / n, r.y / n, (r.x + r.width) / n, (r.y + r.height) / n};
}

std::optional<TextureCache::Placed> TextureCache::place(const platform::Bitmap& picture,
                                                        const platform::IntRect& source,
                                                        const std::weak_ptr<const platform::Bitmap>& shared) {
    // Let go before, not merely never made yet (a picture decoded when first drawn).
    const bool wasLetGo = !picture.holdsPixels() && !picture.deferred();
    // wasLetGo has to be read before this call, as copying may make the pixels again.
    auto placed = copy(picture, source, shared);
    // The cache holds the pixels it needs now: a whole picture that can make its own again lets them go after
    // the frame. A sheet shown by parts keeps them, as its next part may come at any frame; so does a picture
    // that had to be made again to be placed once more (it comes and goes: it is not decoded again each time).
    const bool whole = source == platform::IntRect{0, 0, picture.width(), picture.height()};
    // Text has no shared owner, so its placement returns here.
    if (!placed || !whole || !picture.hasSource() || shared.expired()) return placed;
    if (wasLetGo) _keptPictures[&picture] = shared;
    const auto kept = _keptPictures.find(&picture);
    // Two weak pointers of which neither orders before the other share one owner. This keeps a new
    // picture at a reused address from passing for the one that was kept.
    const bool keeps = kept != _keptPictures.end() && !kept->second.owner_before(shared) &&
                       !shared.owner_before(kept->second);
    // Only noted here and released in endFrame, so the pixels remain for other uses in this frame.
    if (!keeps) _placedNow.push_back(shared);
    return placed;
}

std::optional<TextureCache::Placed> TextureCache::copy(const platform::Bitmap& picture,
                                                       const platform::IntRect& source,
                                                       const std::weak_ptr<const platform::Bitmap>& shared) {
    // Once _full is set, new pieces skip the pages for the rest of the frame, even small ones that
    // might still fit.
    if (source.width <= MAX_PAGE_SIDE && source.height <= MAX_PAGE_SIDE && !_full) {
        bool anyPage = false;
        for (size_t i = 0; i < _slots.size(); ++i) {
            if (!_slots[i].page) continue;
            anyPage = true;
            // The first page with room takes the piece.
            if (const auto r = _slots[i].page->insert(picture, source)) return Placed{int(i), *r};
        }
        // A page is added here only when there is none yet; further ones come from repack.
        if (!anyPage) {
            Slot s;
            s.page = std::make_unique<AtlasPage>(PAGE_SIZE);
            const auto r = s.page->insert(picture, source);
            return Placed{addSlot(std::move(s)), *r};
        }
        _full = true; // this frame goes on with textures of their own; the cache repacks after it
    }
    if (source.width > MAX_OWN_SIDE || source.height > MAX_OWN_SIDE) {
        platform::Log::error("ui: a picture of %dx%d pixels is too large to draw (at most %d a side)", source.width,
                             source.height, MAX_OWN_SIDE);
        return std::nullopt;
    }
    platform::Bitmap own = OwnCopy(picture, source);
    if (!shared.expired())
        // Cut again from the picture when it is uploaded anew (a picture that lets its pixels go makes them
        // again for that, one that cannot holds them anyway): the copy goes once it is on the GPU.
        own.setSource([shared, source]() -> std::optional<platform::Bitmap> {
            // The picture is held weakly, so the copy's source does not keep it alive. Once the
            // picture is gone there is nothing left to cut from.
            const auto from = shared.lock();
            if (!from) return std::nullopt;
            const bool held = from->holdsPixels();
            platform::Bitmap again = OwnCopy(*from, source);
            if (!held) from->releasePixels(); // made again only to be cut
            return std::optional<platform::Bitmap>(std::move(again));
        });
    Slot s;
    s.own = std::make_unique<gfx::Texture>(std::make_shared<const platform::Bitmap>(std::move(own)));
    // region ignores this rectangle for a texture of its own, but repack and sweep read the size
    // from it.
    return Placed{addSlot(std::move(s)), {0, 0, source.width, source.height}};
}

platform::Bitmap TextureCache::OwnCopy(const platform::Bitmap& picture, const platform::IntRect& source) {
    platform::Bitmap copy(source.width, source.height);
    AtlasPage::CopyPremultiplied(picture, source, copy, 0, 0, 0);
    return copy;
}

std::optional<TextureRegion> TextureCache::picture(const std::shared_ptr<const platform::Bitmap>& picture,
                                                   const platform::IntRect& source) {
    // The part must have an area and lie wholly inside the picture; anything else gives no region.
    if (!picture || source.width <= 0 || source.height <= 0 || source.x < 0 || source.y < 0 ||
        source.x + source.width > picture->width() || source.y + source.height > picture->height())
        return std::nullopt;
    const PictureKey key{picture.get(), source.x, source.y, source.width, source.height};
    auto it = _pictures.find(key);
    if (it != _pictures.end()) {
        // The key holds only the picture's address, which a later picture may get after the first
        // is destroyed. The entry therefore counts only if its owner is alive and is the same as
        // the caller's.
        const auto& owner = it->second.owner;
        if (!owner.expired() && !owner.owner_before(picture) && !picture.owner_before(owner)) {
            it->second.lastUse = _frame;
            return region(it->second.placed);
        }
        // Another picture now lives at the old one's address.
        if (!isPage(it->second.placed.texture)) freeSlot(it->second.placed.texture);
        _pictures.erase(it);
    }
    const auto placed = place(*picture, source, picture);
    if (!placed) return std::nullopt;
    _pictures[key] = PictureEntry{picture, *placed, _frame};
    return region(*placed);
}

std::optional<TextureRegion> TextureCache::text(const std::string& line, int pixels, int outline) {
    // The numbers come first, each closed by a slash, so text that itself contains slashes cannot
    // be mistaken for another key: "Play" at 24 pixels with outline 2 is "24/2/Play".
    std::string key = std::to_string(pixels) + '/' + std::to_string(outline) + '/' + line;
    auto it = _texts.find(key);
    if (it != _texts.end()) {
        it->second.lastUse = _frame;
        // A line that could not be rendered or placed is remembered as an empty entry, so it is
        // not rendered again on every frame.
        if (!it->second.placed) return std::nullopt;
        return region(*it->second.placed);
    }
    const auto rendered = _face.render(line, pixels, outline);
    std::optional<Placed> placed;
    if (rendered) placed = place(*rendered, {0, 0, rendered->width(), rendered->height()});
    _texts.emplace(std::move(key), TextEntry{placed, _frame});
    if (!placed) return std::nullopt;
    return region(*placed);
}

TextureRegion TextureCache::solid(int preferred) {
    // A page passed as preferred is used itself, so a caller that passes the texture it is drawing
    // with needs no switch. Otherwise the first page serves, and one is made if there is none.
    int texture = isPage(preferred) ? preferred : -1;
    for (size_t i = 0; texture < 0 && i < _slots.size(); ++i)
        if (_slots[i].page) texture = int(i);
    if (texture < 0) {
        Slot s;
        s.page = std::make_unique<AtlasPage>(PAGE_SIZE);
        texture = addSlot(std::move(s));
    }
    const AtlasPage& page = *_slots[size_t(texture)].page;
    const float n = float(page.size());
    const platform::IntRect& w = page.white();
    // The middle of the block: bilinear samples there see white only.
    const float cu = (w.x + w.width * 0.5f) / n, cv = (w.y + w.height * 0.5f) / n;
    // All four corners get the same point, so the size of the shape has no effect on what is
    // sampled.
    return TextureRegion{texture, cu, cv, cu, cv};
}

gfx::GpuHandle TextureCache::handle(gfx::GpuDevice& device, int texture) {
    // 0 stands for no texture, both for a number out of range and for an empty slot.
    if (texture < 0 || size_t(texture) >= _slots.size()) return 0;
    Slot& s = _slots[size_t(texture)];
    if (s.page) return s.page->handle(device);
    if (s.own) return s.own->handle(device);
    return 0;
}

// Rebuilds the pages from the entries still in use. The order is essential: pixels are copied
// while the old slots still exist, entries that lose their place are dropped before those slots
// are emptied, and the new placements are written last, because until then the old ones tell where
// the pixels lie and which slots to free.
void TextureCache::repack() {
    // What stays: entries drawn lately that fit on a page, most recent first, taller first.
    struct Live {
        Placed* placed;
        uint64_t lastUse;
    };
    std::vector<Live> live;
    const auto consider = [&](Placed& p, uint64_t lastUse) {
        // Pieces too large for a page stay in their own textures, and so do idle ones until a
        // sweep; idle entries on a page are dropped further down.
        if (_frame - lastUse >= LIVE_FRAMES || p.rect.width > MAX_PAGE_SIDE || p.rect.height > MAX_PAGE_SIDE) return;
        live.push_back({&p, lastUse});
    };
    for (auto& [key, e] : _pictures)
        if (!e.owner.expired()) consider(e.placed, e.lastUse);
    for (auto& [key, e] : _texts)
        if (e.placed) consider(*e.placed, e.lastUse);
    // If MAX_PAGES is reached, it is thus the least recently drawn entries that tend to go without
    // room.
    std::sort(live.begin(), live.end(), [](const Live& a, const Live& b) {
        if (a.lastUse != b.lastUse) return a.lastUse > b.lastUse;
        return a.placed->rect.height > b.placed->rect.height;
    });

    // Copy them onto fresh pages from where they lie now.
    std::vector<std::unique_ptr<AtlasPage>> fresh;
    std::vector<std::pair<Placed*, Placed>> moved; // fresh texture = index into fresh
    for (const Live& l : live) {
        const Slot& from = _slots[size_t(l.placed->texture)];
        // Pages and own textures both hold premultiplied pixels, hence insertPremultiplied;
        // multiplying by alpha a second time would darken soft edges.
        const platform::Bitmap& pixels = from.page ? from.page->pixels() : *from.own->picture();
        std::optional<platform::IntRect> r;
        for (size_t i = 0; i < fresh.size() && !r; ++i)
            if ((r = fresh[i]->insertPremultiplied(pixels, l.placed->rect))) moved.push_back({l.placed, {int(i), *r}});
        if (!r && fresh.size() < MAX_PAGES) {
            fresh.push_back(std::make_unique<AtlasPage>(PAGE_SIZE));
            if ((r = fresh.back()->insertPremultiplied(pixels, l.placed->rect)))
                moved.push_back({l.placed, {int(fresh.size() - 1), *r}});
        }
    }

    // What is drawn lately but found no room keeps its pixels in a texture of its own.
    std::vector<const Placed*> movedFrom;
    for (const auto& [placed, to] : moved) movedFrom.push_back(placed);
    std::sort(movedFrom.begin(), movedFrom.end());
    std::vector<std::pair<Placed*, Placed>> ownedNow;
    for (const Live& l : live) {
        // An entry that was not moved and has its own texture simply stays there. Only those on a
        // page need a copy, since all old pages go.
        if (!isPage(l.placed->texture) || std::binary_search(movedFrom.begin(), movedFrom.end(), l.placed)) continue;
        const platform::IntRect& r = l.placed->rect;
        platform::Bitmap copy(r.width, r.height);
        AtlasPage::CopyPremultiplied(_slots[size_t(l.placed->texture)].page->pixels(), r, copy, 0, 0, 0, true);
        Slot s;
        s.own = std::make_unique<gfx::Texture>(std::make_shared<const platform::Bitmap>(std::move(copy)));
        ownedNow.push_back({l.placed, Placed{addSlot(std::move(s)), {0, 0, r.width, r.height}}});
    }

    // Everything that was on a page, or moved off a texture of its own, leaves its old place.
    std::vector<bool> freed(_slots.size(), false);
    for (size_t i = 0; i < _slots.size(); ++i)
        if (_slots[i].page) freed[i] = true;
    // This reads the old texture numbers and therefore has to run before the placements are
    // rewritten.
    for (const auto& [placed, to] : moved)
        if (!isPage(placed->texture)) freed[size_t(placed->texture)] = true;
    std::vector<const Placed*> staying = movedFrom;
    for (const auto& [placed, to] : ownedNow) staying.push_back(placed);
    std::sort(staying.begin(), staying.end());
    const auto stays = [&](const Placed* p) { return std::binary_search(staying.begin(), staying.end(), p); };
    // Drops entries whose slot is about to be emptied and that got no new place; the next lookup
    // makes them again.
    std::erase_if(_pictures,
                  [&](auto& e) { return freed[size_t(e.second.placed.texture)] && !stays(&e.second.placed); });
    std::erase_if(_texts, [&](auto& e) {
        return e.second.placed && freed[size_t(e.second.placed->texture)] && !stays(&*e.second.placed);
    });
    for (size_t i = 0; i < freed.size(); ++i)
        if (freed[i]) _slots[i] = Slot{};
    // Maps an index into fresh to the slot the page ends up in: if fresh page 0 lands in slot 3, a
    // placement with texture 0 is written as texture 3.
    std::vector<int> slotOf;
    for (auto& page : fresh) {
        Slot s;
        s.page = std::move(page);
        slotOf.push_back(addSlot(std::move(s)));
    }
    for (const auto& [placed, to] : moved) *placed = Placed{slotOf[size_t(to.texture)], to.rect};
    for (const auto& [placed, to] : ownedNow) *placed = to;
    ++_repacks;
}

void TextureCache::sweep() {
    const auto stale = [&](uint64_t lastUse) { return _frame - lastUse > KEEP_FRAMES; };
    const auto staleOwn = [&](const Placed& p, uint64_t lastUse) {
        // Widened before multiplying, so the product cannot overflow an int. Large own textures
        // follow a limit of their own, KEEP_LARGE_FRAMES.
        const bool large = uint64_t(p.rect.width) * uint64_t(p.rect.height) >= LARGE_PIXELS;
        return large ? _frame - lastUse > KEEP_LARGE_FRAMES : stale(lastUse);
    };
    std::erase_if(_keptPictures, [](const auto& kept) { return kept.second.expired(); });
    std::erase_if(_pictures, [&](const auto& e) {
        const bool page = isPage(e.second.placed.texture);
        // A picture's entry goes once the picture is destroyed. While it lives, an entry on a page
        // stays here however old it is, and one with its own texture goes when stale.
        if (!e.second.owner.expired() && (page || !staleOwn(e.second.placed, e.second.lastUse))) return false;
        if (!page) freeSlot(e.second.placed.texture);
        return true;
    });
    std::erase_if(_texts, [&](const auto& e) {
        if (!stale(e.second.lastUse)) return false;
        // Only own textures are freed here; room on a page comes back with the next repack.
        if (e.second.placed && !isPage(e.second.placed->texture)) freeSlot(e.second.placed->texture);
        return true;
    });
}

void TextureCache::endFrame() {
    // Waiting until the frame is over lets a picture placed in several ways be decoded once. One
    // destroyed in the meantime locks to null and is skipped.
    for (const auto& placed : _placedNow)
        if (const auto picture = placed.lock()) picture->releasePixels();
    _placedNow.clear();
    if (_full) repack();
    _full = false;
    // Runs on every 30th frame, after any repack, so it sees the final placements.
    if (_frame % SWEEP_EVERY == 0) sweep();
}

TextureCache::Stats TextureCache::stats() const {
    Stats st;
    for (const Slot& s : _slots) {
        if (s.page) ++st.pages;
        if (s.own) ++st.ownTextures;
    }
    st.pictures = _pictures.size();
    st.texts = _texts.size();
    st.repacks = _repacks;
    return st;
}

} // namespace ui
