#include "ui/TextureCache.h"

#include "platform/Log.h"
#include "ui/FontFace.h"

#include <functional>

namespace ui {

namespace {
constexpr int kMaxOwnSide = 4096;
constexpr uint64_t kSweepEvery = 30;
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
    slot.lastUse = _frame;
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
    if (texture < 0 || size_t(texture) >= _slots.size()) return;
    _slots[size_t(texture)] = Slot{};
}

std::optional<TextureRegion> TextureCache::place(const platform::Bitmap& picture, const platform::IntRect& source) {
    if (source.width <= kMaxPageSide && source.height <= kMaxPageSide && !_overflow) {
        size_t pages = 0;
        for (size_t i = 0; i < _slots.size(); ++i) {
            Slot& s = _slots[i];
            if (!s.page) continue;
            ++pages;
            if (const auto r = s.page->insert(picture, source)) {
                s.lastUse = _frame;
                const float n = float(s.page->size());
                return TextureRegion{int(i), r->x / n, r->y / n, (r->x + r->width) / n, (r->y + r->height) / n};
            }
        }
        if (pages < kMaxPages) {
            Slot s;
            s.page = std::make_unique<AtlasPage>(kPageSize);
            const auto r = s.page->insert(picture, source);
            const float n = float(kPageSize);
            const int texture = addSlot(std::move(s));
            return TextureRegion{texture, r->x / n, r->y / n, (r->x + r->width) / n, (r->y + r->height) / n};
        }
        _overflow = true; // this frame goes on with textures of their own; the pages are emptied after it
    }
    if (source.width > kMaxOwnSide || source.height > kMaxOwnSide) {
        platform::Log::error("ui: a picture of %dx%d pixels is too large to draw (at most %d a side)", source.width,
                             source.height, kMaxOwnSide);
        return std::nullopt;
    }
    platform::Bitmap copy(source.width, source.height);
    AtlasPage::CopyPremultiplied(picture, source, copy, 0, 0, 0);
    Slot s;
    s.own = std::make_unique<gfx::Texture>(std::make_shared<const platform::Bitmap>(std::move(copy)));
    return TextureRegion{addSlot(std::move(s)), 0, 0, 1, 1};
}

std::optional<TextureRegion> TextureCache::picture(const std::shared_ptr<const platform::Bitmap>& picture,
                                                   const platform::IntRect& source) {
    if (!picture || source.width <= 0 || source.height <= 0 || source.x < 0 || source.y < 0 ||
        source.x + source.width > picture->width() || source.y + source.height > picture->height())
        return std::nullopt;
    const PictureKey key{picture.get(), source.x, source.y, source.width, source.height};
    auto it = _pictures.find(key);
    if (it != _pictures.end()) {
        const auto& owner = it->second.owner;
        if (!owner.expired() && !owner.owner_before(picture) && !picture.owner_before(owner)) {
            it->second.lastUse = _frame;
            if (size_t(it->second.region.texture) < _slots.size()) _slots[size_t(it->second.region.texture)].lastUse = _frame;
            return it->second.region;
        }
        // Another picture now lives at the old one's address.
        if (!isPage(it->second.region.texture)) freeSlot(it->second.region.texture);
        _pictures.erase(it);
    }
    const auto region = place(*picture, source);
    if (!region) return std::nullopt;
    _pictures[key] = PictureEntry{picture, *region, _frame};
    return region;
}

std::optional<TextureRegion> TextureCache::text(const std::string& line, int pixels, int outline) {
    std::string key = std::to_string(pixels) + '/' + std::to_string(outline) + '/' + line;
    auto it = _texts.find(key);
    if (it != _texts.end()) {
        it->second.lastUse = _frame;
        if (it->second.region.texture < 0) return std::nullopt; // failed before: not tried every frame
        _slots[size_t(it->second.region.texture)].lastUse = _frame;
        return it->second.region;
    }
    const auto rendered = _face.render(line, pixels, outline);
    std::optional<TextureRegion> region;
    if (rendered) region = place(*rendered, {0, 0, rendered->width(), rendered->height()});
    _texts.emplace(std::move(key), TextEntry{region.value_or(TextureRegion{}), _frame});
    return region;
}

TextureRegion TextureCache::solid(int preferred) {
    int texture = isPage(preferred) ? preferred : -1;
    for (size_t i = 0; texture < 0 && i < _slots.size(); ++i)
        if (_slots[i].page) texture = int(i);
    if (texture < 0) {
        Slot s;
        s.page = std::make_unique<AtlasPage>(kPageSize);
        texture = addSlot(std::move(s));
    }
    const AtlasPage& page = *_slots[size_t(texture)].page;
    const float n = float(page.size());
    const platform::IntRect& w = page.white();
    // The middle of the block: bilinear samples there see white only.
    const float cu = (w.x + w.width * 0.5f) / n, cv = (w.y + w.height * 0.5f) / n;
    return TextureRegion{texture, cu, cv, cu, cv};
}

gfx::GpuHandle TextureCache::handle(gfx::GpuDevice& device, int texture) {
    if (texture < 0 || size_t(texture) >= _slots.size()) return 0;
    Slot& s = _slots[size_t(texture)];
    if (s.page) return s.page->handle(device);
    if (s.own) return s.own->handle(device);
    return 0;
}

void TextureCache::emptyPages() {
    for (Slot& s : _slots)
        if (s.page) s.page->clear();
    std::erase_if(_texts, [&](const auto& e) { return isPage(e.second.region.texture); });
    std::erase_if(_pictures, [&](const auto& e) { return isPage(e.second.region.texture); });
    ++_resets;
}

void TextureCache::endFrame() {
    if (_overflow) emptyPages();
    _overflow = false;
    if (_frame % kSweepEvery != 0) return;
    const auto stale = [&](uint64_t lastUse) { return _frame - lastUse > kKeepFrames; };
    std::erase_if(_pictures, [&](const auto& e) {
        const bool page = isPage(e.second.region.texture);
        if (!e.second.owner.expired() && (page || !stale(e.second.lastUse))) return false;
        if (!page) freeSlot(e.second.region.texture);
        return true;
    });
    std::erase_if(_texts, [&](const auto& e) {
        if (!stale(e.second.lastUse)) return false;
        if (e.second.region.texture >= 0 && !isPage(e.second.region.texture)) freeSlot(e.second.region.texture);
        return true;
    });
}

TextureCache::Stats TextureCache::stats() const {
    Stats st;
    for (const Slot& s : _slots) {
        if (s.page) ++st.pages;
        if (s.own) ++st.ownTextures;
    }
    st.pictures = _pictures.size();
    st.texts = _texts.size();
    st.resets = _resets;
    return st;
}

} // namespace ui
