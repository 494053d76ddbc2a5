#pragma once
// One playable object of the catalogue, made by its folder from a line of the
// folder's object list. It holds the object's settings, its two conditions and
// the loaders of its object text, pictures and icon. load fetches the text and
// the pictures; initialize turns the object text ("rectangle", "circle,<t>" or
// a mesh text) into a mesh record and the figure.
#include "core/IFolderDesc.h"
#include "core/IPadDesc.h"
#include "content/ObjectName.h"

#include <memory>
#include <string>
#include <vector>

namespace quadrel {

class BitmapLoader;
class MeshData;
class StringLoader;

/// One cut: x pieces across in the high 16 bits, y down in the low 16 bits.
using CutCode = uint32_t;

class PadDesc : public IPadDesc {
public:
    /// Fields of an object-list line.
    enum Field : size_t {
        NAME, PICTURE_TYPES, FLAGS, LEVEL_MASK, PAD_COLORS, ROTATION, TEXT_STAMP, PICTURE_STAMPS, ICON_STAMP,
        MODES, DEFAULT_MODE, DEFAULT_LEVEL, ROTATION_SPEED, ICON_X, ICON_Y, ENABLED, VISIBLE, FIRST_STAR,
        SECOND_STAR, THIRD_STAR, CUTS
    };
    /// Fields 0 to 19 must stand in the line (field 16 may be empty, field 20 is optional).
    static constexpr size_t REQUIRED_FIELDS = 20;
    /// The largest cut a "rectangle" object may ask for, per side and in all.
    static constexpr uint32_t MAX_RECT_SIDE = 64;
    static constexpr uint32_t MAX_RECT_CELLS = 32768;

    /// The object of a list line: parent the folder, path its folder key, args the line's fields,
    /// loader an already made loader of the object text (else a new one is made). The addresses
    /// take path in address form, read as names joined by "+" (names that hold no "+").
    PadDesc(IFolderDesc* parent, std::string path, std::vector<std::string> args,
            std::shared_ptr<StringLoader> loader = nullptr);
    /// The same with the folder key in address form given as addressPath (its folder's addressKey).
    PadDesc(IFolderDesc* parent, std::string path, std::string addressPath, std::vector<std::string> args,
            std::shared_ptr<StringLoader> loader = nullptr);

    // IDesc
    /// The base, one blank and the pads text.
    std::string name() const override { return _displayName; }
    /// The folder path, "+" and the list name; the list name alone at the top.
    std::string completeName() const override { return _completeName; }
    /// The folder that listed the object.
    IFolderDesc* parent() const override { return _parent; }
    /// Field 13.
    int32_t iconX() const override;
    /// Field 14.
    int32_t iconY() const override;
    /// The icon once it has arrived, else null.
    std::shared_ptr<platform::Bitmap> icon() const override;
    /// The pad count of the name.
    int32_t pads() const override { return _objectName.pads; }
    /// Does nothing.
    void setPads(int32_t) override {}
    /// The condition of field 15.
    std::shared_ptr<ICondition> enabledCondition() const override { return _enabled; }
    /// The condition of field 16.
    std::shared_ptr<ICondition> visibleCondition() const override { return _visible; }
    /// False.
    bool isFolder() const override { return false; }
    /// True.
    bool isObject() const override { return true; }
    /// Does nothing.
    void reset() override {}

    // IPadDesc
    /// The base of the name.
    std::string pureName() const override { return _objectName.base; }
    /// True without an icon or once it has arrived.
    bool iconLoaded() const override;
    /// One entry: pads.
    std::vector<int32_t> possiblePads() const override { return {pads()}; }
    /// One of nx, ny, nz is 1.
    bool flatObject() const override { return _objectName.flat(); }
    /// nx × ny × nz equals pads.
    bool boxObject() const override { return _objectName.box(); }
    /// Field 2.
    uint32_t gameFlags() const override;
    /// Field 4.
    uint32_t gamePadColors() const override;
    /// Field 3.
    uint32_t gameAvailableDiffLevels() const override;
    /// Field 9 split at ",".
    std::vector<std::string> gameAvailableModes() const override;
    /// Field 11.
    int32_t gameDefaultDiffLevel() const override;
    /// Field 10.
    std::string gameDefaultMode() const override;
    /// Field 12, degrees per second.
    double rotationSpeed() const override;
    /// The axis and angle of field 5; the angle is 0 for a flat object.
    glm::dvec4 startRotation() const override { return _startRotation; }
    /// The fifth number of field 5.
    double scale() const override { return _scale; }
    /// Field 17.
    int32_t score1stStar() const override;
    /// Field 18.
    int32_t score2ndStar() const override;
    /// Field 19.
    int32_t score3rdStar() const override;
    /// The display name.
    std::string toString() const override { return _displayName; }
    /// Fetches the object text and every picture; callback runs once all have arrived.
    void load(std::function<void()> callback) override;
    /// Builds the mesh record and hands the figure to onInited; false (and an error-log line)
    /// when the object text gives no record.
    bool initialize(const FigureHost& host, double padScale, uint32_t flags,
                    std::function<void(std::shared_ptr<PaddedObject>)> onInited) override;
    /// Picture 0, or null.
    std::shared_ptr<platform::Bitmap> image() const override { return getImage(0); }
    /// Does nothing.
    void setImages(std::vector<std::shared_ptr<platform::Bitmap>>) override {}
    /// Picture index once it has arrived; null past the last.
    std::shared_ptr<platform::Bitmap> getImage(int32_t index) const override;

    /// The folder path given at construction.
    const std::string& path() const { return _path; }
    /// The folder path in address form, as the object's addresses use it.
    const std::string& addressPath() const { return _addressPath; }
    /// The fields given at construction.
    const std::vector<std::string>& args() const { return _args; }
    /// The loader of the object text.
    const std::shared_ptr<StringLoader>& loader() const { return _textLoader; }
    /// The picture loaders, in picture order.
    const std::vector<std::shared_ptr<BitmapLoader>>& pictureLoaders() const { return _pictureLoaders; }
    /// The icon loader, or null when the object has no icon. A packaged icon is decoded at construction to
    /// learn whether it arrives, then let go; icon() decodes it again when first asked for.
    const std::shared_ptr<BitmapLoader>& iconLoader() const { return _iconLoader; }
    /// The offered cuts, ascending.
    const std::vector<CutCode>& gameAvailableCuts() const { return _cuts; }
    /// nx of the name.
    int32_t defaultCutX() const { return int32_t(_objectName.nx); }
    /// ny of the name.
    int32_t defaultCutY() const { return int32_t(_objectName.ny); }
    /// The mesh record of the loaded object text, or null (and an error-log line naming the
    /// address and the reason) when the text gives none. Doubles a single picture for the
    /// "rectangle" and "circle," forms.
    std::shared_ptr<MeshData> createMeshData();

private:
    const std::string& field(size_t i) const;
    void buildCuts();
    bool failInitialize(const std::string& why) const;

    IFolderDesc* _parent = nullptr;
    std::string _path, _addressPath;
    std::vector<std::string> _args;
    ObjectName _objectName;
    std::string _displayName, _completeName;
    glm::dvec4 _startRotation{};
    double _scale = 1;
    std::shared_ptr<ICondition> _enabled, _visible;
    std::shared_ptr<StringLoader> _textLoader;
    std::vector<std::shared_ptr<BitmapLoader>> _pictureLoaders;
    std::shared_ptr<BitmapLoader> _iconLoader;
    bool _iconArrived = false;  // a picture arrived for the icon (which the loader may hold again only when asked)
    std::vector<CutCode> _cuts;
};

} // namespace quadrel
