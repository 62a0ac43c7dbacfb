/*
 * Runs the gallery screen: a wall of cards for the saved tattoos and a detail view that shows one
 * of them, replays its strokes and exports it. Open reads the entries and ties card i to
 * entries_[i]; a tap on that card calls OpenPolaroid with the same index, which loads the picture
 * and starts the replay. Replay and Export then work from the picture, notes and export folder
 * that OpenPolaroid has set. Two routines run over several frames, one filling in thumbnails and
 * one drawing the replay, and Close stops both. Init has to run before the buttons react.
 */
#include "game/customers/GalleryController.h"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "game/catalogue/DesignTitle.h"
#include "game/core/SettingsKeys.h"
#include "game/customers/CustomerFolderWriter.h"
#include "game/customers/GalleryView.h"
#include "game/customers/PictureExport.h"
#include "game/customers/PolaroidView.h"
#include "game/drawing/DrawableInk.h"
#include "game/drawing/StrokeLog.h"

namespace {

void SetText(engine::ui::Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

void SetActive(engine::Object* object, bool active) {
    if (object) object->SetActive(active);
}

// Drops the last UTF-8 character of `text`.
void PopCharacter(std::string& text) {
    // For "é", the bytes C3 A9, the loop drops A9, finds the 10xxxxxx pattern of a continuation
    // byte, goes on to drop C3 and stops. An ASCII character takes one round.
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((byte & 0xC0) != 0x80) return;  // not a continuation byte: the character's start
    }
}

}  // namespace

// To be called once: a second call would add the listeners again, and one tap would act twice. A
// customersFolder set beforehand is kept.
void GalleryController::Init() {
    if (customersFolder.empty())
        customersFolder =
            engine::Platform::PersistentDataPath() + "/" + CustomerFolderWriter::kCustomersFolder;
    GalleryView* v = view.get();
    if (!v) {
        engine::Log::Assert("GalleryController::Init: no view is wired; the gallery cannot open");
        return;
    }
    // The listeners hold a Ref and ask it at the tap, so a tap after the controller has gone does
    // nothing.
    const engine::Ref<GalleryController> self(this);
    auto wire = [self](engine::ui::Button* button, void (GalleryController::*action)()) {
        if (!button) return;
        button->onClick.AddListener([self, action] {
            if (auto* c = self.get()) (c->*action)();
        });
    };
    wire(v->closeBtn.get(), &GalleryController::Close);
    wire(v->detailCloseBtn.get(), &GalleryController::ClosePolaroid);
    wire(v->replayBtn.get(), &GalleryController::Replay);
    wire(v->exportBtn.get(), &GalleryController::Export);
    wire(v->folderField.get(), &GalleryController::BeginEditingFolder);
    v->Hide();
}

bool GalleryController::IsShown() const {
    const GalleryView* v = view.get();
    return v && v->IsShown();
}

bool GalleryController::DetailShown() const {
    const GalleryView* v = view.get();
    return v && v->DetailShown();
}

bool GalleryController::Replaying() const {
    return IsRoutineRunning(replay_);
}

// The name saved with the picture wins; then customerName is asked for the id. A missing id, a
// missing lookup or an empty answer ends at the general wording.
std::string GalleryController::CustomerLine(const GalleryEntry& entry) const {
    if (!entry.notes.customer.empty()) return entry.notes.customer;
    if (customerName && !entry.customerId.empty()) {
        if (std::string name = customerName(entry.customerId); !name.empty()) return name;
    }
    return "A customer";
}

// Rereads the folder each time but reuses the cards: with 5 cards from an earlier visit and 3
// entries now, cards 0 to 2 are filled and 3 and 4 are switched off. New cards are made only when
// there are more entries than cards.
void GalleryController::Open() {
    GalleryView* v = view.get();
    if (!v) return;
    entries_ = TattooGallery::List(customersFolder);
    const auto count = static_cast<int32_t>(entries_.size());
    while (static_cast<int32_t>(polaroids_.size()) < count && polaroidTemplate && v->wallContent) {
        PolaroidView& polaroid =
            polaroidTemplate(v->wallContent->gameObject(), static_cast<int32_t>(polaroids_.size()));
        // The position this card is about to take in polaroids_. Cards are not moved afterwards,
        // so the listener stays right whichever entry a later Open puts there.
        const int32_t index = static_cast<int32_t>(polaroids_.size());
        if (auto* button = polaroid.btn.get()) {
            const engine::Ref<GalleryController> self(this);
            button->onClick.AddListener([self, index] {
                if (auto* c = self.get()) c->OpenPolaroid(index);
            });
        }
        polaroids_.emplace_back(&polaroid);
    }
    for (int32_t i = 0; i < static_cast<int32_t>(polaroids_.size()); ++i) {
        PolaroidView* polaroid = polaroids_[static_cast<size_t>(i)].get();
        if (!polaroid) continue;
        const bool used = i < count;
        SetActive(&polaroid->gameObject(), used);
        if (!used) continue;
        const GalleryEntry& entry = entries_[static_cast<size_t>(i)];
        SetText(polaroid->design.get(), DesignTitle(entry.notes.design));
        SetText(polaroid->customer.get(), CustomerLine(entry));
        SetText(polaroid->date.get(), entry.notes.date);
        engine::ui::Image* stars[] = {polaroid->star0.get(), polaroid->star1.get(), polaroid->star2.get()};
        for (int32_t s = 0; s < 3; ++s) {
            if (!stars[s]) continue;
            // Without stars in its notes, a picture shows none rather than a made-up zero.
            SetActive(&stars[s]->gameObject(), entry.notes.stars.has_value());
            stars[s]->sprite = entry.notes.stars && s < *entry.notes.stars ? starFull : starEmpty;
        }
        // A reused card would otherwise show the previous entry's picture until LoadThumbnails
        // reaches it.
        if (auto* photo = polaroid->photo.get()) photo->sprite = nullptr;
    }
    if (v->wallContent && wallHeight) v->wallContent->sizeDelta.y = wallHeight(count);
    if (auto* wall = v->wall.get()) {
        wall->StopMovement();
        wall->SetVerticalNormalizedPosition(1);  // the newest, at the top
    }
    SetText(v->countText.get(), count == 1 ? "1 tattoo" : std::to_string(count) + " tattoos");
    SetActive(v->emptyNote.get(), count == 0);
    SetActive(v->detail.get(), false);
    opened_ = -1;
    v->Show();
    // A loader still running from an earlier Open is stopped, or two would fill the same cards.
    if (IsRoutineRunning(thumbnails_)) StopRoutine(thumbnails_);
    thumbnails_ = StartRoutine(LoadThumbnails());
}

engine::Routine GalleryController::LoadThumbnails() {
    for (size_t i = 0; i < entries_.size() && i < polaroids_.size(); ++i) {
        // Spreads the decoding over frames: if kThumbsPerFrame were 4, entries 0 to 3 would load
        // at once and the routine would wait before entry 4 and again before entry 8.
        if (i > 0 && i % kThumbsPerFrame == 0) co_await engine::NextFrame();
        PolaroidView* polaroid = polaroids_[i].get();
        if (!polaroid || !polaroid->photo) continue;
        auto picture = TattooGallery::Load(entries_[i]);
        if (!picture) {
            engine::Log::Error("Gallery: cannot show " + entries_[i].picture.string() + ": " + picture.error);
            continue;
        }
        // Only the reduced copy is kept; the full picture is freed at the end of each round, so a
        // long wall does not hold all pictures at full size.
        auto small = std::make_shared<engine::Texture2D>(Thumbnail(picture.value->texture, kThumbSize));
        polaroid->photo->sprite = engine::Sprite::Create(std::move(small), "Polaroid");
    }
}

// Ending the edit first saves the folder being typed. The replay routine is stopped before
// DropReplay, since it would otherwise go on with a replayer that is gone.
void GalleryController::Close() {
    EndEditingFolder();
    if (IsRoutineRunning(thumbnails_)) StopRoutine(thumbnails_);
    if (IsRoutineRunning(replay_)) StopRoutine(replay_);
    DropReplay();
    picture_.reset();
    opened_ = -1;
    if (GalleryView* v = view.get()) v->Hide();
}

// The picture is loaded before any state changes, so a failure leaves the detail view as it was.
void GalleryController::OpenPolaroid(int32_t index) {
    GalleryView* v = view.get();
    if (!v || index < 0 || index >= static_cast<int32_t>(entries_.size())) return;
    const GalleryEntry& entry = entries_[static_cast<size_t>(index)];
    auto picture = TattooGallery::Load(entry);
    if (!picture) {
        engine::Log::Error("Gallery: cannot open " + entry.picture.string() + ": " + picture.error);
        return;
    }
    opened_ = index;
    picture_ = std::make_shared<engine::Texture2D>(std::move(picture.value->texture));
    notes_ = entry.notes;
    SetText(v->detailDesign.get(), DesignTitle(notes_.design));
    SetText(v->detailCustomer.get(), CustomerLine(entry));
    SetText(v->detailDate.get(), notes_.date.empty() ? "" : "Finished " + notes_.date);
    engine::ui::Image* stars[] = {v->detailStar0.get(), v->detailStar1.get(), v->detailStar2.get()};
    for (int32_t s = 0; s < 3; ++s) {
        if (!stars[s]) continue;
        SetActive(&stars[s]->gameObject(), notes_.stars.has_value());
        stars[s]->sprite = notes_.stars && s < *notes_.stars ? starFull : starEmpty;
    }
    if (auto* image = v->detailPicture.get())
        image->sprite = engine::Sprite::Create(picture_, "GalleryPicture");
    folder_ = engine::Settings::GetString(SettingsKeys::GalleryExportFolder, "");
    if (folder_.empty()) folder_ = PictureExport::DefaultFolder();
    editing_ = false;
    lastExport_.clear();
    ShowFolder();
    SetText(v->exportStatus.get(), "");
    SetActive(v->detail.get(), true);
    Replay();
}

// Leaves the wall and its thumbnail routine running, unlike Close.
void GalleryController::ClosePolaroid() {
    EndEditingFolder();
    if (IsRoutineRunning(replay_)) StopRoutine(replay_);
    DropReplay();
    picture_.reset();
    opened_ = -1;
    if (GalleryView* v = view.get()) SetActive(v->detail.get(), false);
}

void GalleryController::Replay() {
    if (!picture_) return;
    if (IsRoutineRunning(replay_)) StopRoutine(replay_);
    DropReplay();
    replay_ = StartRoutine(PlayReplay());
}

GalleryController::GalleryController() = default;
GalleryController::~GalleryController() = default;

// Goes backwards through what PlayReplay built: the replayer was given the log, the ink and the
// outline, and the ink was given the layers and the mask, so each user goes before what it uses. A
// running replay has to be stopped first, unless the routine itself makes the call at its end.
void GalleryController::DropReplay() {
    replayer_.reset();
    replayInk_.reset();
    replayLayer1_.reset();
    replayLayer2_.reset();
    replayMask_.reset();
    replayLesson_.reset();
    replayLog_ = {};
}

// The common end of a replay, whether it finished or could not begin: the saved picture takes the
// place of the replay layer, and the working layer is hidden.
void GalleryController::ShowFinishedPicture(const std::string& status) {
    DropReplay();
    GalleryView* v = view.get();
    if (!v) return;
    if (auto* image = v->detailPicture.get())
        image->sprite = picture_ ? engine::Sprite::Create(picture_, "GalleryPicture") : nullptr;
    if (auto* working = v->detailWorking.get()) working->gameObject().SetActive(false);
    SetText(v->replayStatus.get(), status);
}

engine::Routine GalleryController::PlayReplay() {
    GalleryView* v = view.get();
    if (!v || opened_ < 0 || opened_ >= static_cast<int32_t>(entries_.size())) co_return;
    // A reference into entries_, which Open replaces; it is not used after the first wait below.
    const GalleryEntry& entry = entries_[static_cast<size_t>(opened_)];
    auto loaded = TattooGallery::LoadStrokes(entry);
    if (!loaded) {
        engine::Log::Error("Gallery: cannot replay " + TattooGallery::StrokeLogPath(entry).string() + ": " +
                           loaded.error);
        ShowFinishedPicture("The recorded strokes cannot be read: this is the finished picture.");
        co_return;
    }
    // A missing log and a log without events are ordinary cases: they get a message on screen but
    // no error line, unlike a log that failed to load.
    if (!*loaded.value || (*loaded.value)->events.empty()) {
        ShowFinishedPicture("No strokes were recorded for this tattoo: this is the finished picture.");
        co_return;
    }
    DropReplay();
    replayLog_ = std::move(**loaded.value);
    const int32_t w = replayLog_.width, h = replayLog_.height;
    replayLayer1_ = std::make_shared<engine::Texture2D>(w, h, "GalleryReplay");
    replayLayer2_ = std::make_shared<engine::Texture2D>(w, h, "GalleryReplayWorking");
    // A mask of another size is refused by the ink itself (one error line, then none).
    if (designMask) replayMask_ = designMask(replayLog_.design);
    replayInk_ = std::make_unique<DrawableInk>(*replayLayer1_, *replayLayer2_, replayMask_.get());
    if (!replayInk_->Valid()) {
        engine::Log::Error("Gallery: cannot replay " + TattooGallery::StrokeLogPath(entry).string() +
                           ": a canvas of " + std::to_string(w) + " x " + std::to_string(h));
        ShowFinishedPicture("The recorded strokes cannot be read: this is the finished picture.");
        co_return;
    }
    // The fill lesson's outline, which the log's LessonInk event inks as the lesson did.
    std::span<const engine::Color32> lesson;
    // The outline is used only at the exact size of the canvas; otherwise lesson stays empty. The
    // span looks into replayLesson_, which therefore has to stay while the replayer runs.
    if (lessonInk) replayLesson_ = lessonInk(replayLog_.design);
    if (replayLesson_ && replayLesson_->width() == w && replayLesson_->height() == h)
        lesson = replayLesson_->Pixels();
    replayer_ = std::make_unique<StrokeReplayer>(replayLog_, *replayInk_, lesson);
    if (auto* image = v->detailPicture.get())
        image->sprite = engine::Sprite::Create(replayLayer1_, "GalleryReplay");
    if (auto* working = v->detailWorking.get()) {
        working->sprite = engine::Sprite::Create(replayLayer2_, "GalleryReplayWorking");
        working->gameObject().SetActive(true);
    }
    SetText(v->replayStatus.get(), "Replaying the strokes at the pace they were drawn");

    // The level's clock, from just before the first stroke; real time, so a paused game (an ad)
    // does not hold it up.
    float firstInk = replayer_->NextTime();
    for (const StrokeEvent& e : replayLog_.events) {
        if (e.op == StrokeOp::Pen || e.op == StrokeOp::FillStart || e.op == StrokeOp::ReleaseDot) {
            firstInk = e.time;
            break;
        }
    }
    float clock = firstInk - kReplayLeadIn;
    // Events from before the lead-in are played in one go. With the first ink at 5 and a
    // kReplayLeadIn of 1, the clock starts at 4 and what came earlier takes no waiting.
    replayer_->PlayUntil(clock);
    while (!replayer_->Finished()) {
        co_await engine::NextFrame();
        // With the clock at 10, the next event at 40 and a kMaxPause of 2, the clock jumps to 38,
        // so two seconds are waited instead of thirty. When the next event is nearer than
        // kMaxPause, max leaves the clock alone.
        clock += engine::Time::unscaledDeltaTime;
        // The player's long pauses are not worth watching again.
        clock = std::max(clock, replayer_->NextTime() - kMaxPause);
        replayer_->PlayUntil(clock);
    }
    // A moment on the last stroke, then the picture as it was saved.
    co_await engine::RealSeconds(0.5f);
    ShowFinishedPicture("Replayed as it was drawn. Tap Replay to watch it again.");
}

// Writes picture_ and not the replay layer, so an export in the middle of a replay still gives the
// finished tattoo. Folder editing is ended first, because that trims the path and puts the default
// in place of an empty one.
void GalleryController::Export() {
    GalleryView* v = view.get();
    if (!v || !picture_) return;
    EndEditingFolder();
    std::string stem = notes_.design.empty() ? "tattoo" : notes_.design;
    if (!notes_.date.empty()) stem += "-" + notes_.date;
    const auto written = PictureExport::Export(*picture_, notes_.ToPngText(), folder_, stem);
    if (!written) {
        lastExport_.clear();
        engine::Log::Error("Gallery: " + written.error);
        SetText(v->exportStatus.get(), written.error);
        return;
    }
    lastExport_ = written.value->string();
    engine::Log::Info("Gallery: exported the tattoo as " + lastExport_);
    SetText(v->exportStatus.get(), "Saved as " + lastExport_);
}

void GalleryController::BeginEditingFolder() {
    if (!DetailShown()) return;
    editing_ = true;
    ShowFolder();
}

// Return and Escape both come here, so either key keeps what was typed. Callers need not ask
// whether editing is on.
void GalleryController::EndEditingFolder() {
    if (!editing_) return;
    editing_ = false;
    // Surrounding spaces are a slip of the keyboard, not part of a folder's name.
    const size_t first = folder_.find_first_not_of(' ');
    // "  /a b " has its first other character at 2 and its last at 5, which gives 4 characters,
    // "/a b"; spaces inside stay.
    folder_ = first == std::string::npos ? std::string()
                                         : folder_.substr(first, folder_.find_last_not_of(' ') - first + 1);
    // Clearing the field is the way back to the default: the key is deleted rather than stored
    // empty.
    if (folder_.empty()) {
        engine::Settings::DeleteKey(SettingsKeys::GalleryExportFolder);
        folder_ = PictureExport::DefaultFolder();
    } else {
        engine::Settings::SetString(SettingsKeys::GalleryExportFolder, folder_);
    }
    ShowFolder();
}

// The bar stands for the cursor and is added for display only; it is not stored in folder_.
void GalleryController::ShowFolder() {
    if (GalleryView* v = view.get()) SetText(v->folderText.get(), editing_ ? folder_ + "|" : folder_);
}

void GalleryController::TypeIntoFolder() {
    bool changed = false;
    for (const char c : engine::Input::inputString()) {
        // Control characters never belong in a folder's name.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) continue;
        if (folder_.size() >= 1024) break;
        folder_ += c;
        changed = true;
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Backspace)) {
        PopCharacter(folder_);
        changed = true;
    }
    if (changed) ShowFolder();
    // Checked last, so characters typed in the same frame are in the text before it is saved.
    if (engine::Input::GetKeyDown(engine::KeyCode::Return)) EndEditingFolder();
}

void GalleryController::Update() {
    if (!IsShown()) return;
    // While the folder is edited the field takes all keys, and the return keeps the same Escape
    // from also closing the detail view. Each further Escape goes out one level.
    if (editing_) {
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
            EndEditingFolder();
            return;
        }
        TypeIntoFolder();
        return;
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        if (DetailShown())
            ClosePolaroid();
        else
            Close();
    }
}

engine::Texture2D GalleryController::Thumbnail(const engine::Texture2D& picture, int32_t size) {
    const int32_t w = picture.width(), h = picture.height();
    if (w <= 0 || h <= 0 || size <= 0) return engine::Texture2D();
    // Whole cells of the source per target pixel; a picture already small is kept as it is.
    const int32_t step = std::max(1, (std::max(w, h) + size - 1) / size);
    // 1000 x 500 at size 256 gives a step of (1000 + 255) / 256 = 4 and a result of 250 x 125.
    // Rounding the step up keeps the longer side within size; source pixels beyond the last whole
    // block are left out.
    const int32_t tw = std::max(1, w / step), th = std::max(1, h / step);
    engine::Texture2D out(tw, th);
    const auto src = picture.Pixels();
    auto dst = out.Pixels();
    for (int32_t y = 0; y < th; ++y) {
        for (int32_t x = 0; x < tw; ++x) {
            // Each colour sum grows by at most 255 * 255 per source pixel, which fits 32 bits up
            // to a step of 257.
            uint32_t r = 0, g = 0, b = 0, a = 0;
            for (int32_t dy = 0; dy < step; ++dy) {
                for (int32_t dx = 0; dx < step; ++dx) {
                    const engine::Color32 c = src[static_cast<size_t>((y * step + dy) * w + x * step + dx)];
                    // Weighted by alpha, so the transparent skin around the ink does not darken its edge.
                    r += uint32_t{c.r} * c.a;
                    g += uint32_t{c.g} * c.a;
                    b += uint32_t{c.b} * c.a;
                    a += c.a;
                }
            }
            const uint32_t n = static_cast<uint32_t>(step * step);
            engine::Color32 px{0, 0, 0, 0};
            // A 2 x 2 block with one opaque red pixel and three clear ones has r = 65025 and a =
            // 255: red stays 255 and the alpha becomes 255 / 4 = 63. A block without any alpha
            // stays clear, which also avoids dividing by zero.
            if (a > 0) {
                px.r = static_cast<uint8_t>(r / a);
                px.g = static_cast<uint8_t>(g / a);
                px.b = static_cast<uint8_t>(b / a);
                px.a = static_cast<uint8_t>(a / n);
            }
            dst[static_cast<size_t>(y * tw + x)] = px;
        }
    }
    out.Apply();
    return out;
}
