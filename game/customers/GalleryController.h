#pragma once
// The gallery of finished tattoos, opened from the home screen: a wall of polaroids of every
// tattoo kept in the returning customers' folders (TattooGallery), newest first, each with its
// customer, design, stars and date; a tap opens one large with a replay of how it was drawn and
// its export as a PNG into a folder the player picks (PictureExport).
//
// The folder field takes typed text once tapped (Backspace deletes, Return or a tap on export
// ends the editing); what the player leaves there is stored under
// SettingsKeys::GalleryExportFolder, and an empty field goes back to the desktop's pictures
// folder. Escape closes the open polaroid, then the wall.
//
// The wall reads the folders afresh at every opening; the photos are made small (kThumbSize)
// a few per frame after it shows, so a long wall opens at once.
//
// The replay plays the picture's stroke log (TattooGallery::LoadStrokes) through a canvas ink of
// its own over the design's mask, against the real clock at the recorded pace, from just before
// the first stroke; a pause longer than kMaxPause is cut to kMaxPause. Once played, the saved
// picture itself is shown again. A picture without a log, or with a damaged one (one error
// line), shows as it is and the line under it says so.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/customers/TattooGallery.h"

namespace engine {
class Object;
class Sprite;
class Texture2D;
}  // namespace engine
class DrawableInk;
class GalleryView;
class PolaroidView;
class StrokeReplayer;

class GalleryController : public engine::Behaviour {
  public:
    engine::Ref<GalleryView> view;
    // Builds polaroid `index` under the wall's content, placed in its cell of the grid.
    std::function<PolaroidView&(engine::Object& content, int32_t index)> polaroidTemplate;
    // The wall's content height for a number of polaroids (the grid is the layout's).
    std::function<float(int32_t count)> wallHeight;
    // The customer's display name for a customer id, for pictures saved before they carried it.
    std::function<std::string(const std::string& id)> customerName;
    std::shared_ptr<engine::Sprite> starFull, starEmpty;
    // The mask and the outline of a design by name, for the replay (the outline is what a fill
    // lesson's log inks first); null when there is none.
    std::function<std::shared_ptr<const engine::Texture2D>(const std::string& design)> designMask;
    std::function<std::shared_ptr<const engine::Texture2D>(const std::string& design)> lessonInk;
    // <data folder>/ZRT; set by Init from the persistent data folder unless set before.
    std::string customersFolder;

    static constexpr int32_t kThumbSize = 128;
    static constexpr int32_t kThumbsPerFrame = 3;
    static constexpr float kMaxPause = 1.5f;      // seconds
    static constexpr float kReplayLeadIn = 0.4f;  // seconds before the first stroke

    // Wires the buttons. Call once, after the view is bound.
    void Init();

    void Open();
    void Close();
    void OpenPolaroid(int32_t index);
    void ClosePolaroid();
    // Starts the opened tattoo's replay from a blank canvas (or says there is none to play).
    void Replay();
    // Exports the opened tattoo into the field's folder; the result is shown under the button.
    void Export();
    void BeginEditingFolder();
    // Stores the field's folder (an empty field: the desktop's pictures folder again).
    void EndEditingFolder();

    [[nodiscard]] bool IsShown() const;
    [[nodiscard]] bool DetailShown() const;
    [[nodiscard]] bool EditingFolder() const { return editing_; }
    [[nodiscard]] const std::vector<GalleryEntry>& entries() const { return entries_; }
    [[nodiscard]] const std::vector<engine::Ref<PolaroidView>>& polaroids() const { return polaroids_; }
    [[nodiscard]] int32_t openedIndex() const { return opened_; }
    // The folder the next export goes into, as the field holds it.
    [[nodiscard]] const std::string& folder() const { return folder_; }
    // The file the last export wrote; empty when it failed or none was made.
    [[nodiscard]] const std::string& lastExport() const { return lastExport_; }
    // Whether the opened tattoo's replay is running.
    [[nodiscard]] bool Replaying() const;
    // The replay's canvas while it runs (committed and working layers); null otherwise.
    [[nodiscard]] const engine::Texture2D* ReplayLayer1() const { return replayLayer1_.get(); }
    [[nodiscard]] const engine::Texture2D* ReplayLayer2() const { return replayLayer2_.get(); }

    // A picture made small for a polaroid: each side at most `size`, averaged over its cells.
    [[nodiscard]] static engine::Texture2D Thumbnail(const engine::Texture2D& picture, int32_t size);
    // What a polaroid's customer line says.
    [[nodiscard]] std::string CustomerLine(const GalleryEntry& entry) const;

    // Out of line: the replay's canvas types are only declared here.
    GalleryController();
    ~GalleryController() override;

  protected:
    void Update() override;

  private:
    engine::Routine LoadThumbnails();
    engine::Routine PlayReplay();
    void ShowFinishedPicture(const std::string& status);
    void DropReplay();
    void ShowFolder();
    void TypeIntoFolder();

    std::vector<GalleryEntry> entries_;
    std::vector<engine::Ref<PolaroidView>> polaroids_;
    engine::RoutineHandle thumbnails_;
    engine::RoutineHandle replay_;
    int32_t opened_ = -1;
    std::shared_ptr<engine::Texture2D> picture_;  // the opened tattoo, finished
    // The replay: its log, the canvas it draws on (the ink points into the textures and the log).
    StrokeLog replayLog_;
    std::shared_ptr<engine::Texture2D> replayLayer1_, replayLayer2_;
    std::shared_ptr<const engine::Texture2D> replayMask_, replayLesson_;
    std::unique_ptr<DrawableInk> replayInk_;
    std::unique_ptr<StrokeReplayer> replayer_;
    TattooNotes notes_;
    std::string folder_;
    bool editing_ = false;
    std::string lastExport_;
};
