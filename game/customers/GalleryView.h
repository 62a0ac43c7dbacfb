#pragma once
// The gallery's widgets: the wall of polaroids (a scrolling grid) with its count and empty note,
// and the card of one polaroid opened large, with its replay, its export and the export folder's
// field. It only holds and switches them; GalleryController decides. Paths are those of the
// screen's layout (game/scenes/GalleryScreen.cpp).
#include "engine/core/Bound.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

class GalleryView : public engine::View {
  public:
    engine::Bound<engine::Object> bg{this, "Screen"};
    engine::Bound<engine::ui::Button> closeBtn{this, "Screen/Card/Close"};
    engine::Bound<engine::ui::Text> countText{this, "Screen/Card/Count"};
    engine::Bound<engine::Object> emptyNote{this, "Screen/Card/Empty"};
    engine::Bound<engine::ui::ScrollRect> wall{this, "Screen/Card/Wall"};
    // Holds the polaroids; as tall as their rows.
    engine::Bound<engine::ui::RectTransform> wallContent{this, "Screen/Card/Wall/Content"};

    engine::Bound<engine::Object> detail{this, "Screen/Detail"};
    engine::Bound<engine::ui::Button> detailCloseBtn{this, "Screen/Detail/Card/Close"};
    engine::Bound<engine::ui::Text> detailDesign{this, "Screen/Detail/Card/Design"};
    // The picture: the finished tattoo, or the canvas a replay draws on.
    engine::Bound<engine::ui::Image> detailPicture{this, "Screen/Detail/Card/Frame/Picture"};
    // Over it while a replay runs: the stroke in progress.
    engine::Bound<engine::ui::Image> detailWorking{this, "Screen/Detail/Card/Frame/Working"};
    engine::Bound<engine::ui::Text> detailCustomer{this, "Screen/Detail/Card/Frame/Customer"};
    engine::Bound<engine::ui::Image> detailStar0{this, "Screen/Detail/Card/Stars/Star0"};
    engine::Bound<engine::ui::Image> detailStar1{this, "Screen/Detail/Card/Stars/Star1"};
    engine::Bound<engine::ui::Image> detailStar2{this, "Screen/Detail/Card/Stars/Star2"};
    engine::Bound<engine::ui::Text> detailDate{this, "Screen/Detail/Card/Date"};
    engine::Bound<engine::ui::Text> replayStatus{this, "Screen/Detail/Card/ReplayStatus"};
    engine::Bound<engine::ui::Button> replayBtn{this, "Screen/Detail/Card/Replay"};
    engine::Bound<engine::ui::Button> exportBtn{this, "Screen/Detail/Card/Export"};
    engine::Bound<engine::ui::Button> folderField{this, "Screen/Detail/Card/Folder"};
    engine::Bound<engine::ui::Text> folderText{this, "Screen/Detail/Card/Folder/Label"};
    engine::Bound<engine::ui::Text> exportStatus{this, "Screen/Detail/Card/ExportStatus"};

    void Show();
    void Hide();
    [[nodiscard]] bool IsShown() const;
    [[nodiscard]] bool DetailShown() const;
};
