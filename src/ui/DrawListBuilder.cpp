/*
 * Flattens a node tree into a list of draw items by a depth-first walk. node() combines a node's
 * transform and alpha with its parent's, narrows the clip and branches on the node's kind.
 * Whatever that branch makes passes through emit(), which computes the stage bounds, drops what
 * cannot show and appends the rest. List order is paint order, so later children cover earlier
 * ones. Items hold plain pointers to their nodes and must not be used after the tree is gone.
 */
#include "ui/DrawListBuilder.h"

#include "ui/Group.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Line.h"
#include "ui/MaskArea.h"
#include "ui/Rect.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

bool finite(const platform::Affine& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

double unitClamp(double v) { return v >= 1 ? 1 : (v > 0 ? v : 0); } // not a number gives 0

} // namespace

// Holds what stays the same for the whole walk; transform, alpha and clip differ per node and
// travel as arguments.
struct DrawListBuilder::Walk {
    std::vector<DrawItem>& out;
    Box view;

    void emit(DrawItem&& item, const ClipSet& clip) {
        // The negated comparisons also turn away sizes and alphas that are not a number.
        if (!(item.width > 0 && item.height > 0) || !(item.alpha > 0)) return;
        item.bounds = Box::Bounds(item.transform, item.width, item.height);
        Box visible = item.bounds.intersect(view);
        // Tests against the clip's surrounding rectangle only, so an item in a corner outside a
        // turned region is still kept; the exact cut is left to the clip stored in the item.
        if (const auto b = clip.bounds()) visible = visible.intersect(*b);
        if (visible.empty()) return;
        item.visible = visible;
        item.clip = clip;
        out.push_back(std::move(item));
    }

    static DrawItem start(DrawKind kind, const Node& n, const platform::Affine& m, double w, double h, double alpha) {
        DrawItem item;
        item.kind = kind;
        item.node = &n;
        item.transform = m;
        item.width = w;
        item.height = h;
        item.alpha = alpha;
        return item;
    }

    void label(const Label& l, const platform::Affine& g, double alpha, const ClipSet& clip) {
        const TextMeasure::Layout& layout = l.layout();
        const double boxWidth = l.width();
        if (layout.outline > 0 && l.glow()) {
            const Label::Glow& glow = *l.glow();
            const double o = layout.outline;
            for (size_t i = 0; i < layout.lines.size(); ++i) {
                const TextMeasure::Line& line = layout.lines[i];
                // Skipped lines still count in i, so a blank line keeps its height between its
                // neighbours.
                if (line.text.empty()) continue;
                // The grown text starts one outline further left and up than the plain text, so
                // that both line up. With an outline of 3 and a line skip of 20, the second line's
                // outline is at y = 17 and its text at y = 20.
                const double x = TextMeasure::LineX(line.width, boxWidth, l.textAlign()) - o;
                const double y = double(i) * layout.lineSkip - o;
                DrawItem item = start(DrawKind::TextOutline, l, platform::Affine::translation(x, y).then(g),
                                      line.outlineWidth, line.outlineHeight, alpha * unitClamp(glow.alpha));
                item.color = glow.color & 0xFFFFFF;
                item.text = line.text;
                item.pixels = layout.pixels;
                item.outline = layout.outline;
                emit(std::move(item), clip);
            }
        }
        for (size_t i = 0; i < layout.lines.size(); ++i) {
            const TextMeasure::Line& line = layout.lines[i];
            if (line.text.empty()) continue;
            const double x = TextMeasure::LineX(line.width, boxWidth, l.textAlign());
            const double y = double(i) * layout.lineSkip;
            DrawItem item = start(DrawKind::Text, l, platform::Affine::translation(x, y).then(g), line.width,
                                  layout.lineHeight, alpha);
            item.color = l.color();
            item.text = line.text;
            item.pixels = layout.pixels;
            emit(std::move(item), clip);
        }
    }

    void line(const Line& l, const platform::Affine& g, double alpha, const ClipSet& clip) {
        const double dx = l.to().x - l.from().x, dy = l.to().y - l.from().y;
        const double length = std::hypot(dx, dy), t = l.thickness();
        // Ends that coincide give no direction to turn the band to.
        if (!(length > 0)) return;
        // The band starts out along the x axis; moving it up by half its thickness first makes it
        // turn about its middle line. From (10, 10) to (10, 50) with thickness 4, the length is 40
        // and the band covers x 8 to 12, y 10 to 50.
        const platform::Affine along = platform::Affine::translation(0, -t / 2)
                                           .then(platform::Affine::rotation(std::atan2(dy, dx)))
                                           .then(platform::Affine::translation(l.from().x, l.from().y));
        DrawItem item = start(DrawKind::Line, l, along.then(g), length, t, alpha);
        item.color = l.color();
        emit(std::move(item), clip);
    }

    // The clip is taken by value: what a node adds cuts itself and its descendants, never its
    // siblings.
    void node(const Node& n, const platform::Affine& parent, double parentAlpha, ClipSet clip) {
        if (!n.visible() || n.isMask()) return;
        const double alpha = parentAlpha * unitClamp(n.alpha());
        if (!(alpha > 0)) return;
        const platform::Affine g = n.localTransform().then(parent);
        // Checked after combining, because finite factors can still overflow in the product; the
        // whole subtree is then left out.
        if (!finite(g)) return;
        if (const auto mask = n.mask()) clip.add(MaskArea::Of(*mask));
        if (clip.empty()) return;
        switch (n.kind()) {
        case NodeKind::Group: {
            const auto& group = static_cast<const Group&>(n);
            if (group.clipContent()) {
                // Uses the group's own transform, so a turned group adds a turned region. A group
                // without width or height empties the clip, and its children are not visited.
                clip.add(ClipRegion::Of(g, n.width(), n.height()));
                if (clip.empty()) return;
            }
            for (const auto& child : group.children()) node(*child, g, alpha, clip);
            break;
        }
        case NodeKind::Image: {
            const auto& image = static_cast<const Image&>(n);
            const platform::IntRect source = image.source();
            if (!image.picture() || source.width <= 0 || source.height <= 0) return;
            DrawItem item = start(DrawKind::Image, n, g, n.width(), n.height(), alpha);
            item.picture = image.picture();
            item.source = source;
            emit(std::move(item), clip);
            break;
        }
        case NodeKind::Label: label(static_cast<const Label&>(n), g, alpha, clip); break;
        case NodeKind::Rect: {
            const auto& rect = static_cast<const Rect&>(n);
            DrawItem item = start(DrawKind::Rect, n, g, n.width(), n.height(), alpha);
            item.color = rect.color();
            // With 0.0 as the first argument, std::max gives 0 for a negative radius and also for
            // one that is not a number.
            item.cornerRadius = std::max(0.0, rect.cornerRadius());
            emit(std::move(item), clip);
            break;
        }
        case NodeKind::Line: line(static_cast<const Line&>(n), g, alpha, clip); break;
        }
    }
};

void DrawListBuilder::Build(const Node& root, int viewWidth, int viewHeight, std::vector<DrawItem>& out) {
    // A negative view size counts as 0, and then no item meets the view.
    Walk walk{out, Box{0, 0, double(std::max(0, viewWidth)), double(std::max(0, viewHeight))}};
    walk.node(root, platform::Affine{}, 1.0, ClipSet{});
}

} // namespace ui
